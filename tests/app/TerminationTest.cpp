#include "TestSupport.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

// The real program, quit by SIGTERM or SIGINT with its main window open, writes its settings as
// the Quit command does and ends with status 0.
TEST(Termination, SignalQuitsTheProgramAndSavesTheSettings)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        PrivateConfigHome home;
        ClientFolders folders;
        StoreSubversionPath(folders.Folder("empty"));
        QProcess program;
        ASSERT_TRUE(StartUntilOpen(program, signal)) << "the program never handled the signal";
        kill(static_cast<pid_t>(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(Waiting::kHangGuardMs));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(StoredSubversionPath(), "/usr/bin/");
    }
}
