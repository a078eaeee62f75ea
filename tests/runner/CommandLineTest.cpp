// Every svn command line, word for word, and the quoting that keeps each argument one word.
#include "app/App.h"
#include "engine/LocalRoot.h"
#include "engine/ShellQuoting.h"
#include "engine/SubVersionShell.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Every expected line starts with the client path, single-quoted and followed by a space; the
// client-folder test sets "/usr/bin/" back so that this prefix holds.
const QString C = QStringLiteral("'/usr/bin/svn' ");
// The password holds a space, a quote, a dollar sign and backticks, so any trace of it on a line
// would show; the first test checks that "pa ss" never appears.
const QString kPassword = QStringLiteral("pa ss'$`x`");
// The credentials piece for the user al'ice.
const QString CR = QStringLiteral("--username 'al'\\''ice' --password-from-stdin --no-auth-cache ");

// The two roots share the working copy "/wc" and the password; only the user differs, and the user
// alone decides whether the credentials piece appears.
LocalRoot WithUser() { return LocalRoot(FolderItem(QStringLiteral("/wc")), QStringLiteral("al'ice"), kPassword); }
LocalRoot WithoutUser() { return LocalRoot(FolderItem(QStringLiteral("/wc")), QString(), kPassword); }

// One expectation: a name for SCOPED_TRACE, the line a builder produced, and the exact text it
// must equal.
struct Case {
    const char* name;
    QString line;
    QString expected;
};

// Covers every builder at head and at fixed revisions, with and without a user, and with output
// files whose names need quoting.
std::vector<Case> Cases()
{
    using S = SubVersionShell;
    // With a user, the credentials piece CR follows the command's own fixed options and the
    // password goes to svn on standard input; without a user CR is left out, though mkdir still
    // adds --no-auth-cache.
    const LocalRoot user = WithUser();
    const LocalRoot none = WithoutUser();
    const QString url = QStringLiteral("file:///r/a b");
    const QString path = QStringLiteral("/wc/it's $HOME `id`");
    // Quoting wraps a word in single quotes and writes each inner quote as '\'' (close, escaped
    // quote, reopen), so "$HOME" and the backticks stay literal; the trailing "@" keeps the path's
    // own "@" from being read as a peg.
    const QString quotedPath = QStringLiteral("'/wc/it'\\''s $HOME `id`@'");
    // Files given with -F, --targets or ">" are quoted like any word but never get an "@".
    const FolderItem message(QStringLiteral("/tmp/m'sg $x"));
    StringArray three;
    // The three paths are a plain one, one starting with a dash and one holding an "@".
    for (const char* p : {"/wc/a", "/wc/-b", "/wc/c@2"})
        three.Append(QString::fromLatin1(p));
    // Most lines end their options with "--", so "/wc/-b" stays an operand. Checkout, switch and
    // move targets are quoted without a peg, while a copy target gets one. Log uses "-r N:1" above
    // 0, "-r 0" at 0, and no -r at -1 or -2. The commit and window cat lines keep their doubled or
    // trailing spaces exactly.
    return {
        {"add", S::AddCommand(path), C + "add --non-interactive --non-recursive -- " + quotedPath},
        {"delete path", S::DeleteCommand(path, user), C + "delete --non-interactive " + CR + "-- " + quotedPath},
        {"delete path without user", S::DeleteCommand(path, none), C + "delete --non-interactive -- " + quotedPath},
        {"add of items named in a file", S::AddItemsCommand(message),
         C + "add --non-interactive --depth empty --targets '/tmp/m'\\''sg $x'"},
        {"delete of items named in a file", S::DeleteItemsCommand(message, user),
         C + "delete --non-interactive " + CR + "--targets '/tmp/m'\\''sg $x'"},
        {"delete of items named in a file without user", S::DeleteItemsCommand(FolderItem("/tmp/t"), none),
         C + "delete --non-interactive --targets '/tmp/t'"},
        {"delete url", S::DeleteCommand(url, message, user),
         C + "delete --non-interactive " + CR + "-F '/tmp/m'\\''sg $x' -- 'file:///r/a b@'"},
        {"mkdir", S::MkDirCommand(url, message, user),
         C + "mkdir --non-interactive " + CR + "-F '/tmp/m'\\''sg $x' -- 'file:///r/a b@'"},
        {"mkdir without user", S::MkDirCommand(url, FolderItem("/tmp/m"), none),
         C + "mkdir --non-interactive --no-auth-cache -F '/tmp/m' -- 'file:///r/a b@'"},
        {"cleanup", S::CleanupCommand(path), C + "cleanup --non-interactive -- " + quotedPath},
        {"resolved", S::ResolvedCommand(path), C + "resolve --non-interactive --accept working -- " + quotedPath},
        {"information as xml", S::InfoXmlCommand(path), C + "info --non-interactive --xml -- " + quotedPath},
        {"information as xml of several items", S::InfoXmlCommand(QStringList{path, "/w/b c"}),
         C + "info --non-interactive --xml -- " + quotedPath + " '/w/b c@'"},
        {"url of a folder", S::UrlCommand(path), C + "info --non-interactive --show-item url -- " + quotedPath},
        {"kind of an item", S::KindCommand(url, user),
         C + "info --non-interactive --show-item kind " + CR + "-- 'file:///r/a b@'"},
        {"root of a repository at a revision", S::RootUrlCommand(url, 3, user),
         C + "info --non-interactive --show-item repos-root-url " + CR + "-- 'file:///r/a b@3'"},
        {"roots of several urls at head", S::RootUrlCommand(QStringList{url, "file:///r"}, -1, user),
         C + "info --non-interactive --show-item repos-root-url " + CR + "-- 'file:///r/a b@' 'file:///r@'"},
        {"copy at revision 0", S::CopyCommand(url, 0, "file:///r/t@x", message, user),
         C + "copy --non-interactive " + CR + "-r 0 -F '/tmp/m'\\''sg $x' -- 'file:///r/a b@0' 'file:///r/t@x@'"},
        {"move at head", S::MoveCommand(url, -1, "file:///r/m@x", FolderItem("/tmp/m"), user),
         C + "move --non-interactive " + CR + "-F '/tmp/m' -- 'file:///r/a b@' 'file:///r/m@x'"},
        {"propget", S::PropGetCommand("svn:ignore", path),
         C + "propget --non-interactive -- 'svn:ignore' " + quotedPath},
        {"propset, the value in a file", S::PropSetCommand(path, "svn:ignore", message),
         C + "propset --non-interactive -F '/tmp/m'\\''sg $x' -- 'svn:ignore' " + quotedPath},
        {"propset on a url, the value in a file", S::PropSetUrlCommand(url, "p", message, user),
         C + "propset --non-interactive " + CR + "-F '/tmp/m'\\''sg $x' -- 'p' 'file:///r/a b@'"},
        {"propdel", S::PropDelCommand("svn:needs-lock", path),
         C + "propdel --non-interactive -- 'svn:needs-lock' " + quotedPath},
        {"proplist", S::PropListCommand(path, user),
         C + "proplist --non-interactive --verbose --xml " + CR + "-- " + quotedPath},
        {"status, no flags", S::StatusCommand(path, false, false, false, user),
         C + "status --non-interactive --xml -- " + quotedPath},
        {"status, all flags", S::StatusCommand(path, true, true, true, user),
         C + "status --non-interactive --xml -u " + CR + "-N --no-ignore -- " + quotedPath},
        {"status, all flags, no user", S::StatusCommand(path, true, true, true, none),
         C + "status --non-interactive --xml -u -N --no-ignore -- " + quotedPath},
        {"status into a file", S::StatusCommand(path, true, true, true, user, FolderItem("/tmp/st'at")),
         C + "status --non-interactive --xml -u " + CR + "-N --no-ignore -- " + quotedPath + " > '/tmp/st'\\''at'"},
        {"list", S::ListCommand(url, 5, true, true, user),
         C + "list --non-interactive " + CR + "-r 5 -R -v -- 'file:///r/a b@5'"},
        {"list at head", S::ListCommand(url, -1, false, false, none), C + "list --non-interactive -- 'file:///r/a b@'"},
        {"list as xml into a file", S::ListXmlCommand(url, 3, true, true, user, FolderItem("/tmp/l'st")),
         C + "list --non-interactive --xml " + CR + "-r 3 -R -- 'file:///r/a b@3' > '/tmp/l'\\''st'"},
        {"list of several folders as xml into a file",
         S::ListXmlCommand(QStringList{url, "svn://h/-r/it's@2x/"}, 3, false, user, FolderItem("/tmp/l")),
         C + "list --non-interactive --xml " + CR + "-r 3 -- 'file:///r/a b@3' 'svn://h/-r/it'\\''s@2x/@3' > '/tmp/l'"},
        {"list of several folders at head",
         S::ListXmlCommand(QStringList{url, "file:///r/%25"}, -1, false, none, FolderItem("/tmp/l")),
         C + "list --non-interactive --xml -- 'file:///r/a b@' 'file:///r/%25@' > '/tmp/l'"},
        {"version", S::VersionCommand(), C + "--version --quiet --non-interactive"},
        {"lock", S::LockCommand(path, user), C + "lock --non-interactive " + CR + "-- " + quotedPath},
        {"unlock", S::UnlockCommand(path, user), C + "unlock --non-interactive " + CR + "-- " + quotedPath},
        {"checkout", S::CheckOutCommand(url, "/co/-x@1", 3, user),
         C + "checkout --non-interactive -r 3 " + CR + "-- 'file:///r/a b@3' '/co/-x@1'"},
        {"cat to a file", S::CatCommand(url, 2, FolderItem("/tmp/o'ut"), user),
         C + "cat --non-interactive -r 2 " + CR + "-- 'file:///r/a b@2' > '/tmp/o'\\''ut'"},
        {"cat of a url at head", S::CatCommand("svn://h/r/f", -1, FolderItem("/tmp/o"), none),
         C + "cat --non-interactive -- 'svn://h/r/f@' > '/tmp/o'"},
        {"cat of a working-copy item at a revision", S::CatCommand(path, 2, FolderItem("/tmp/o"), user),
         C + "cat --non-interactive -r 2 " + CR + "-- " + quotedPath + " > '/tmp/o'"},
        {"cat of a working-copy item at head", S::CatCommand(path, -1, FolderItem("/tmp/o"), none),
         C + "cat --non-interactive -r HEAD -- " + quotedPath + " > '/tmp/o'"},
        {"cat of a working-copy item whose name looks like a url",
         S::CatCommand("/wc/x://y", 3, FolderItem("/tmp/o"), none),
         C + "cat --non-interactive -r 3 -- '/wc/x://y@' > '/tmp/o'"},
        {"update, not recursive", S::UpdateCommand(path, -1, false, user),
         C + "update --non-interactive " + CR + "-N -- " + quotedPath},
        {"update at revision", S::UpdateCommand(path, 12, true, none),
         C + "update --non-interactive -r 12 -- " + quotedPath},
        {"switch", S::SwitchCommand(url, "/wc/s@1", 7, user),
         C + "switch --non-interactive -r 7 " + CR + "-- 'file:///r/a b@7' '/wc/s@1'"},
        {"commit of three paths", S::CommitCommand(three, message, user),
         C + "commit --non-interactive " + CR + "-F '/tmp/m'\\''sg $x' -N --  '/wc/a@' '/wc/-b@' '/wc/c@2@'"},
        {"commit of no path", S::CommitCommand(StringArray(), FolderItem("/tmp/m"), none),
         C + "commit --non-interactive -F '/tmp/m' -N -- "},
        {"log up to a revision", S::LogCommand(url, 4, true, user),
         C + "log --non-interactive --xml " + CR + "-r 4:1 -v -- 'file:///r/a b@4'"},
        {"log at revision 0", S::LogCommand(url, 0, false, none),
         C + "log --non-interactive --xml -r 0 -- 'file:///r/a b@0'"},
        {"log of a working-copy item up to a revision", S::LogCommand(path, 4, false, none),
         C + "log --non-interactive --xml -r 4:1 -- " + quotedPath},
        {"log of the repository's top up to a revision", S::LogCommand("^/t", 4, false, none),
         C + "log --non-interactive --xml -r 4:1 -- '^/t@4'"},
        {"log at head", S::LogCommand(path, -1, true, user),
         C + "log --non-interactive --xml " + CR + "-v -- " + quotedPath},
        {"log below revision -1", S::LogCommand(path, -2, false, none),
         C + "log --non-interactive --xml -- " + quotedPath},
        {"log into a file", S::LogCommand(url, 4, true, user, FolderItem("/tmp/o'ut")),
         C + "log --non-interactive --xml " + CR + "-r 4:1 -v -- 'file:///r/a b@4' > '/tmp/o'\\''ut'"},
        {"checkout for a window", S::CheckOutAsyncCommand("'svn://h/r@'", -1, "/co", false, user),
         C + "checkout --non-interactive -N " + CR + "-- 'svn://h/r@' '/co'"},
        {"cat for a window", S::CatToOutputCommand(url, 1, user),
         C + "cat --non-interactive -r 1 " + CR + "-- 'file:///r/a b@1' "},
        {"cat for a window at head", S::CatToOutputCommand(url, -1, none),
         C + "cat --non-interactive -- 'file:///r/a b@' "},
        {"cat of a working-copy item for a window", S::CatToOutputCommand(path, 2, none),
         C + "cat --non-interactive -r 2 -- " + quotedPath + " "},
        {"cat of a working-copy item at head for a window", S::CatToOutputCommand(path, -1, none),
         C + "cat --non-interactive -r HEAD -- " + quotedPath + " "},
    };
}

} // namespace

// Besides matching its text exactly, each line is checked for the password, which reaches svn only
// through standard input.
TEST(CommandLines, EveryLineWordForWord)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.line, c.expected);
        EXPECT_FALSE(c.line.contains(QStringLiteral("pa ss"))); // the password is never on a line
    }
}

// The shell's asynchronous operations must build the very lines the static builders make for the
// same arguments.
TEST(CommandLines, ShellOperationsBuildTheSameLines)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    LocalRoot user = WithUser();
    StringArray paths;
    paths.Append(QStringLiteral("/wc/a"));
    EXPECT_EQ(shell.UpdateAsync("/wc", 3, false, user), SubVersionShell::UpdateCommand("/wc", 3, false, user));
    EXPECT_EQ(shell.SwitchAsync("svn://h/r", "/wc", 3, user),
              SubVersionShell::SwitchCommand("svn://h/r", "/wc", 3, user));
    // CommitAsync writes the message "m" to a file of its own choosing, so that file's name is
    // read back from the line.
    const QString commit = shell.CommitAsync(paths, "m", user);
    // The name starts five characters after the start of " -F '", the length of that marker, and
    // runs to the next quote; rebuilding the line with it makes the comparison exact.
    const qsizetype file = commit.indexOf(" -F '") + 5;
    EXPECT_EQ(
        commit,
        SubVersionShell::CommitCommand(paths, FolderItem(commit.mid(file, commit.indexOf(u'\'', file) - file)), user));
    EXPECT_EQ(shell.LogAsync("/wc", -1, true, user), SubVersionShell::LogCommand("/wc", -1, true, user));
    EXPECT_EQ(shell.LogAsync("/wc", 3, true, user, FolderItem("/tmp/o")),
              SubVersionShell::LogCommand("/wc", 3, true, user, FolderItem("/tmp/o")));
    // Without a file, CatAsync matches the window form, which ends in a space; with a file, it
    // matches the form that redirects with ">".
    EXPECT_EQ(shell.CatAsync("svn://h/r/f", 2, user), SubVersionShell::CatToOutputCommand("svn://h/r/f", 2, user));
    EXPECT_EQ(shell.CatAsync("svn://h/r/f", 2, FolderItem("/tmp/f"), user),
              SubVersionShell::CatCommand("svn://h/r/f", 2, FolderItem("/tmp/f"), user));
    // With the flag set, no -N appears, and revision 2 shows both as "-r 2" and as the peg "@2".
    EXPECT_EQ(shell.CheckOutAsync("svn://h/r", 2, "/co", true, user),
              C + "checkout --non-interactive -r 2 " + CR + "-- 'svn://h/r@2' '/co'");
    // Export yields no line for this call; the test asks only that the result be empty.
    EXPECT_TRUE(shell.Export("svn://h/r", "/x", 1, user).isEmpty());
}

TEST(CommandLines, ClientFolderIsReadForEveryLineAndQuoted)
{
    // The client folder is read each time a line is built, and "svn" is appended and quoted with
    // the rest. The folder is set back before the check, so a failure cannot leave it set for
    // other tests.
    App().SettingsManager->SetSubversionPath(QStringLiteral("/opt/my svn's/"));
    QString line = SubVersionShell::InfoXmlCommand(QStringLiteral("/x"));
    App().SettingsManager->SetSubversionPath(QStringLiteral("/usr/bin/"));
    EXPECT_EQ(line, QStringLiteral("'/opt/my svn'\\''s/svn' info --non-interactive --xml -- '/x@'"));
}

// For svn+ssh URLs the root's user is put in front of the host, and the result is quoted with a
// peg like any other URL.
TEST(CommandLines, ProcessServerPathRewritesSshUrls)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    LocalRoot bob(FolderItem(QStringLiteral("/wc")), QStringLiteral("bob"), QStringLiteral("pw"));
    LocalRoot nobody(FolderItem(QStringLiteral("/wc")), QString(), QStringLiteral("pw"));
    EXPECT_EQ(shell.ProcessServerPath("svn+ssh://host.example/repo/trunk", bob),
              "'svn+ssh://bob@host.example/repo/trunk@'");
    // The scheme matches whatever its case, and the rewritten URL has it in lower case.
    EXPECT_EQ(shell.ProcessServerPath("SVN+SSH://host", bob), "'svn+ssh://bob@host@'");
    // A URL that names its user already, and one for a working copy without a user, stay as they are.
    EXPECT_EQ(shell.ProcessServerPath("svn+ssh://carol@host/r", bob), "'svn+ssh://carol@host/r@'");
    EXPECT_EQ(shell.ProcessServerPath("svn+ssh://host/r", nobody), "'svn+ssh://host/r@'");
    // Only svn+ssh URLs gain a user; an https URL only gets its quotes and the "@".
    EXPECT_EQ(shell.ProcessServerPath("https://host/r", bob), "'https://host/r@'");
    // The third argument becomes the peg revision after "@".
    EXPECT_EQ(shell.ProcessServerPath("svn+ssh://host/r", bob, 4), "'svn+ssh://bob@host/r@4'");
}

// A value after --password, whether quoted, quoted with an escaped quote inside, or bare, becomes
// a quoted run of asterisks; --password-from-stdin has no value and stays as it is.
TEST(CommandLines, LogMasksAnyPasswordOption)
{
    struct {
        QString line;
        QString masked;
    } cases[] = {
        {"svn ls --password 'a b' -- 'u@'", "svn ls --password '********' -- 'u@'"},
        {"svn ls --password 'it'\\''s' x", "svn ls --password '********' x"},
        {"svn ls --password plain x", "svn ls --password '********' x"},
        {"svn ls --username 'u' --password-from-stdin x", "svn ls --username 'u' --password-from-stdin x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubVersionShell::MaskPassword(c.line), c.masked);
}

// Each word goes through PreProcessPath and then printf in a real shell, and the bracketed output
// must equal the word. This shows the quoting survives quotes, expansions, globs, a leading dash,
// an empty word and non-ASCII text.
TEST(CommandLines, QuotedWordsReachTheProgramUnchanged)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    const QString words[] = {"it's",        "$HOME", "`id`", "$(echo x)", "a\nb", "-n", "@",   "a@b@",
                             "back\\slash", "\"q\"", "",     "ü€",        "'",    "*",  "a  b"};
    for (const QString& word : words) {
        QString expected = QStringLiteral("[") + word + QStringLiteral("]");
        // RunCommand gives back the newline in "a\nb" as a carriage return, so the expected text
        // is changed to match.
        expected.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        // PreProcessPath adds no "@", so "@" and "a@b@" must come back exactly as they went in.
        EXPECT_EQ(shell.RunCommand(QStringLiteral("printf '[%s]' ") + Utilities::PreProcessPath(word)), expected)
            << word.toStdString();
    }
}
