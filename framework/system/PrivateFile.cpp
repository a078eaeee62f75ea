#include "PrivateFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>
#include <sys/stat.h>

namespace {
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, reason).toStdString());
}

// The temporary file takes the old file's permissions, or the umask's when there is none: tighten
// both so its contents are never open to others, not even for a moment.
bool OpenOwnerOnly(QSaveFile& file, const QString& path)
{
    if (QFileInfo::exists(path) && QFile::permissions(path) != OwnerOnly)
        QFile::setPermissions(path, OwnerOnly);
    const mode_t oldMask = ::umask(077);
    const bool opened = file.open(QIODevice::WriteOnly);
    ::umask(oldMask);
    return opened && file.setPermissions(OwnerOnly);
}
}

void WritePrivateFile(const QString& path, const QByteArray& data)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        Fail(path, QStringLiteral("the folder cannot be created"));
    QSaveFile file(path);
    if (!OpenOwnerOnly(file, path))
        Fail(path, file.errorString());
    if (file.write(data) != data.size())
        Fail(path, file.errorString());
    if (!file.commit())
        Fail(path, file.errorString());
}
