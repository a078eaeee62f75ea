// Command lines are built without an application object: the client's folder comes from the
// settings document, which publishes it whenever it changes.
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "engine/SvnClient.h"
#include "framework/ui/Application.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(CommandBuilder, BuildsLinesWithoutAnApplicationObject)
{
    ASSERT_EQ(Application::Registered(), nullptr);
    const LocalRoot root(FolderItem(QStringLiteral("/wc")), QString(), QString());
    EXPECT_EQ(SubVersionShell::UpdateCommand(QStringLiteral("/wc"), -1, true, root),
              "'/usr/bin/svn' update --non-interactive -- '/wc@'");

    Settings settings;
    settings.SetSubversionPath(QStringLiteral("/opt/svn's client/"));
    EXPECT_EQ(SvnClient::Folder(), "/opt/svn's client/");
    EXPECT_EQ(SubVersionShell::VersionCommand(), "'/opt/svn'\\''s client/svn' --version --quiet --non-interactive");
    settings.SetSubversionPath(QStringLiteral("/usr/bin/"));
}
