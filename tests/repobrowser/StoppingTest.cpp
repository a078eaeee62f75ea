// The browser against a server that takes connections and never says a word (a host whose svnserve
// hangs): one Stop in the busy window ends the browser's whole opening.
#include "BrowserFixture.h"
#include "app/App.h"
#include "tests/support/BusyWindowStopper.h"
#include "tests/support/SilentServer.h"
#include "tests/support/Waiting.h"

#include <limits>

namespace {

using Stopping = BrowserFixture;

} // namespace

// The opening looks for the repository's top level by level and then lists the root: each of
// those queries would hang. After one Stop no query starts and no busy window comes back; the
// browser closes, as after any root that cannot be listed.
TEST_F(Stopping, OneStopEndsTheOpeningOfABrowserWhoseServerNeverAnswers)
{
    SilentServer server;
    ASSERT_TRUE(server.Listening());
    // Stop is pressed once svn has reached the server: a busy machine may show the busy window
    // before svn has even connected.
    BusyWindowStopper stopper(std::numeric_limits<int>::max(), [&server] { return server.Connections() > 0; });
    App().Log = StringArray();
    auto* browser = new frmRespositoryBrowser(parent.get(), server.Url() + "/repo/trunk/src", -1, Root(false));
    QPointer<frmRespositoryBrowser> window(browser);
    browser->Show();
    // The opening runs in one call after the first paint: once the window has closed, it has ended.
    Waiting::Until([&] { return !window || !window->isVisible(); });

    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(stopper.Stopped(), 1);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(App().Log.Count(), 1);
    for (const QString& message : messages)
        EXPECT_EQ(message, "The command was stopped by the user");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
