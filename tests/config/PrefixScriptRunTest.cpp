// The prefix script typed into the Preferences window, stored with CR LF line ends, saved and
// loaded again, runs in front of a real svn command through the runner.
#include "ConfigWindowTest.h"
#include "config/frmPreferences.h"
#include "engine/SubVersionShell.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

class PrefixScriptRun : public ConfigWindowTest {};

TEST_F(PrefixScriptRun, AVariableSetByTheTypedPrefixReachesSvn)
{
    // The first line sets a shell variable that the second exports as svn's HOME; a CR left at the
    // end of the first line would end up in the folder's name.
    const QString svnHome = Home() + QStringLiteral("/prefix home");
    QDir().mkpath(svnHome);
    const QStringList lines{QStringLiteral("PREFIX_HOME='") + svnHome + QStringLiteral("'"),
                            QStringLiteral("export HOME=\"$PREFIX_HOME\"")};
    {
        frmPreferences window;
        RunModal(window, [&] {
            auto* script = Control<QPlainTextEdit>(window, "tbPrefixScript");
            script->selectAll();
            QTest::keyClick(script, Qt::Key_Delete);
            QTest::keyClicks(script, lines[0]);
            QTest::keyClick(script, Qt::Key_Return);
            QTest::keyClicks(script, lines[1]);
            QTest::mouseClick(Control<QPushButton>(window, "btnOk"), Qt::LeftButton);
        });
    }
    const QString stored = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    EXPECT_EQ(Stored().PrefixScript(), stored);

    Stored().Save();
    App().SettingsManager = std::make_unique<Settings>();
    Stored().Load();
    Stored().SetSubversionPath(QStringLiteral("/usr/bin/"));
    EXPECT_EQ(Stored().PrefixScript(), stored);
    {
        frmPreferences reopened;
        EXPECT_EQ(Control<QPlainTextEdit>(reopened, "tbPrefixScript")->toPlainText(),
                  lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        EXPECT_FALSE(Control<QPushButton>(reopened, "btnOk")->isEnabled());
    }

    SubVersionShell shell(App().Log, Stored());
    const QString output = shell.RunCommand(SubVersionShell::VersionCommand());
    EXPECT_TRUE(output.startsWith(QStringLiteral("1."))) << output.toStdString();
    // svn makes its configuration folder in the HOME it was given.
    EXPECT_TRUE(QFileInfo(svnHome + QStringLiteral("/.subversion/config")).isFile());
    EXPECT_FALSE(QFileInfo::exists(Home() + QStringLiteral("/.subversion")));
}
