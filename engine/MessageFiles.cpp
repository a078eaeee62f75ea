/*
 * Writes texts to temporary files inside one private folder made on first use. Each file waits
 * until a command line naming it starts, then belongs to that run. A QTemporaryFile removes its
 * file when destroyed, so dropping it from either list deletes it.
 */
#include "MessageFiles.h"

#include "ShellQuoting.h"

#include <QDir>

#include <algorithm>

MessageFiles::MessageFiles() = default;

MessageFiles::~MessageFiles() = default;

QString MessageFiles::Write(const QString& message)
{
    if (!m_Folder)
        m_Folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vorlane-messages-XXXXXX"));
    if (!m_Folder->isValid())
        return {};
    auto file = std::make_unique<QTemporaryFile>(m_Folder->path() + QStringLiteral("/message-XXXXXX"));
    const QByteArray bytes = message.toUtf8();
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush())
        return {};
    file->close();
    const QString path = file->fileName();
    m_Waiting.push_back(std::move(file));
    return path;
}

std::vector<MessageFiles::File> MessageFiles::TakeNamedBy(const QString& line)
{
    std::vector<File> taken;
    // A file counts as named when the line contains its path after Utilities::PreProcessPath.
    auto named = [&line](const File& file) { return line.contains(Utilities::PreProcessPath(file->fileName())); };
    for (File& file : m_Waiting)
        if (named(file))
            taken.push_back(std::move(file));
    // The moved-from entries are null and are erased in one pass.
    m_Waiting.erase(std::remove(m_Waiting.begin(), m_Waiting.end(), nullptr), m_Waiting.end());
    return taken;
}

// The assignment destroys the previous run's files.
void MessageFiles::RunStarts(const QString& line) { m_Running = TakeNamedBy(line); }

void MessageFiles::RunEnded() { m_Running.clear(); }

void MessageFiles::Discard(const QString& line) { TakeNamedBy(line); }
