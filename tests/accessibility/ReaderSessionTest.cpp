// A screen reader reads every window of the program that shows a list, table or tree, and the
// program then ends cleanly: ReaderSession (a process of its own, see ReaderSession.cpp) runs the
// program's start-up with the reader active, opens and reads each window, closes it and quits.
#include "tests/support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The session's environment: a settings folder and runtime folder of its own. Freed memory is
// filled with a pattern (by AddressSanitizer in a sanitizer build, by the C library otherwise), so
// that code outside the program, such as Qt's accessibility cache, that reads an object after it
// was freed fails at once instead of reading what happens to be left there.
QProcessEnvironment SessionEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + (sanitizer.isEmpty() ? QString() : QStringLiteral(":")) +
                           QStringLiteral("max_free_fill_size=1048576:free_fill_byte=165"));
    environment.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
    return environment;
}

// The "read <window>: <entries> entries, <cells> cells" lines of the session, by window.
struct Reading {
    int Entries = 0;
    int Cells = 0;
};
QMap<QString, Reading> Readings(const QString& output)
{
    static const QRegularExpression line(QStringLiteral("^read (.+): (\\d+) entries, (\\d+) cells$"),
                                         QRegularExpression::MultilineOption);
    QMap<QString, Reading> readings;
    for (auto match = line.globalMatch(output); match.hasNext();) {
        const QRegularExpressionMatch read = match.next();
        readings[read.captured(1)] = {read.captured(2).toInt(), read.captured(3).toInt()};
    }
    return readings;
}

// How one session ended, and what it read.
struct Session {
    QProcess::ExitStatus ExitStatus = QProcess::CrashExit;
    int ExitCode = -1;
    QString Output;
    QString Errors;
    QByteArray StoredSettings; // the settings file the session's program left
};

Session RunSession(const QStringList& arguments)
{
    Session ended;
    QTemporaryDir home;
    if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral(".config")) ||
        !QDir(home.path()).mkpath(QStringLiteral("runtime")))
        return ended;
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess session;
    session.setProcessEnvironment(SessionEnvironment(home));
    session.start(QStringLiteral(READER_SESSION), arguments);
    if (!session.waitForFinished(Waiting::kHangGuardMs)) {
        session.kill();
        session.waitForFinished();
        ended.Errors = QStringLiteral("the session never ended: ") + QString::fromUtf8(session.readAllStandardError());
        return ended;
    }
    ended.ExitStatus = session.exitStatus();
    ended.ExitCode = session.exitCode();
    ended.Output = QString::fromUtf8(session.readAllStandardOutput());
    ended.Errors = QString::fromUtf8(session.readAllStandardError());
    QFile settings(home.filePath(QStringLiteral(".config/com.quenmark.subversionclient.xml")));
    if (settings.open(QIODevice::ReadOnly))
        ended.StoredSettings = settings.readAll();
    return ended;
}

// The session ended as the program does after Quit: status 0, no report of a sanitizer, the
// settings (with the working copy added) written by the application's Close.
void ExpectCleanEnd(const Session& session)
{
    EXPECT_EQ(session.ExitStatus, QProcess::NormalExit) << session.Errors.toStdString();
    EXPECT_EQ(session.ExitCode, 0) << session.Errors.toStdString();
    EXPECT_FALSE(session.Errors.contains(QLatin1String("Sanitizer")) ||
                 session.Errors.contains(QLatin1String("runtime error")))
        << session.Errors.toStdString();
    EXPECT_TRUE(session.StoredSettings.contains("/wc</ShellPath>")) << session.StoredSettings.toStdString();
}

// Each window with a list, table or tree had its visible cells read; the others were read as
// entries (the browser's tree is the plug-in's control, the preferences show tabs).
void ExpectRead(const Session& session, const QStringList& windowsWithCells, const QStringList& otherWindows)
{
    const QMap<QString, Reading> readings = Readings(session.Output);
    for (const QString& window : windowsWithCells)
        EXPECT_GT(readings.value(window).Cells, 0) << window.toStdString() << "\n" << session.Output.toStdString();
    for (const QString& window : otherWindows)
        EXPECT_GT(readings.value(window).Entries, 0) << window.toStdString() << "\n" << session.Output.toStdString();
}

const QStringList kListsBeforeTheLog = {QStringLiteral("folder chooser"), QStringLiteral("main window"),
                                        QStringLiteral("commit list"), QStringLiteral("update list"),
                                        QStringLiteral("log")};

} // namespace

TEST(ScreenReader, EveryWindowIsReadAndClosedThenTheProgramEndsCleanly)
{
    const Session session = RunSession({});
    ExpectCleanEnd(session);
    ExpectRead(session, kListsBeforeTheLog + QStringList{QStringLiteral("file information")},
               {QStringLiteral("browser"), QStringLiteral("preferences")});
}

TEST(ScreenReader, QuitWithTheBrowserAndTheLogOpenEndsCleanly)
{
    const Session session = RunSession({QStringLiteral("--quit-in-log")});
    ExpectCleanEnd(session);
    ExpectRead(session, kListsBeforeTheLog, {QStringLiteral("browser")});
}
