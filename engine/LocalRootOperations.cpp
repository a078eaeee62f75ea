// Item operations of a working copy: locks, information and properties.
#include "InfoParser.h"
#include "LocalRoot.h"
#include "LockResultParser.h"
#include "PropertyCollection.h"
#include "SubVersionShell.h"

std::shared_ptr<PropertyCollection> LocalRoot::GetProperties(SubVersionShell& shell, const QString& path)
{
    // The shell is handed this root along with the path and answers the property collection.
    return shell.PropList(path, *this);
}

void LocalRoot::ReleaseLock(SubVersionShell& shell, const QString& path)
{
    // Result keeps svn's raw answer and TranslatedResult its meaning; the verdict is read right
    // after this run, before the shell runs anything else.
    Result = shell.Unlock(path, *this);
    TranslatedResult = LockResultParser::ReadUnlock(Result, shell.LastRunVerdict());
}

void LocalRoot::GetLock(SubVersionShell& shell, const QString& path, const QString& comment)
{
    Result = shell.Lock(path, *this, comment);
    TranslatedResult = LockResultParser::ReadLock(Result, shell.LastRunVerdict());
}

std::shared_ptr<FileInformation> LocalRoot::GetInformation(SubVersionShell& shell, const QString& path)
{
    // The answer and this run's verdict go to InfoParser together.
    const QString answer = shell.Info(path);
    return InfoParser::Parse(answer, shell.LastRunVerdict());
}

QDateTime LocalRoot::ConvertDate(const QString& text) const { return InfoParser::ConvertDate(text); }
