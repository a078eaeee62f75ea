#include "DeleteTree.h"
#include "framework/system/Utf8Text.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_Fd(fd) {}
    ~FileDescriptor()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_Fd; }

private:
    int m_Fd;
};

bool Fail(const QString& path, int error, FileFailure* failure)
{
    if (failure)
        *failure = FileFailure{path, FileFailure::Reason::Refused, QString::fromLocal8Bit(std::strerror(error))};
    return false;
}

// Names in the folder open at `dirFd`, without "." and "..".
bool ReadEntries(int dirFd, QList<QByteArray>& names)
{
    const int copy = ::dup(dirFd);
    if (copy < 0)
        return false;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return true;
}

// Removes `name` in the folder open at `parentFd`; `path` is its full path for the report.
// Every step works relative to an open folder and never follows a link, so a link swapped in
// for a folder while we work cannot lead the deletion elsewhere.
bool RemoveEntry(int parentFd, const QByteArray& name, const QString& path, FileFailure* failure)
{
    struct stat info {};
    if (::fstatat(parentFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? true : Fail(path, errno, failure);
    if (S_ISDIR(info.st_mode)) {
        FileDescriptor dirFd(::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (dirFd.Get() < 0)
            return Fail(path, errno, failure);
        QList<QByteArray> names;
        if (!ReadEntries(dirFd.Get(), names))
            return Fail(path, errno, failure);
        for (const QByteArray& child : names) {
            if (!RemoveEntry(dirFd.Get(), child, path + QLatin1Char('/') + Utf8Text::Decode(child), failure))
                return false;
        }
        if (::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) != 0)
            return Fail(path, errno, failure);
        return true;
    }
    if (::unlinkat(parentFd, name.constData(), 0) != 0 && errno != ENOENT)
        return Fail(path, errno, failure);
    return true;
}

}

bool DeleteTree(const FolderItem& item, FileFailure* failure)
{
    if (!item.Exists())
        return true;
    // The item must be named by a real entry of its folder: "/", "." or ".." are not.
    const QString name = item.Name();
    const FolderItem parent = item.Parent();
    if (!parent.IsValid() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return Fail(item.ShellPath(), EINVAL, failure);
    FileDescriptor parentFd(
        ::open(QFile::encodeName(parent.ShellPath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parentFd.Get() < 0)
        return Fail(parent.ShellPath(), errno, failure);
    return RemoveEntry(parentFd.Get(), QFile::encodeName(name), item.ShellPath(), failure);
}
