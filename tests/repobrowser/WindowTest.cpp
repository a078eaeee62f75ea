// The window: results of OK and Cancel, the enabling rule in browsing and picker mode, the
// geometry kept in the settings, and a screenshot for review.
#include "BrowserFixture.h"

#include "app/App.h"
#include "engine/XmlUtilities.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Adds two helpers to the browser fixture: one reads what the window stored in the settings, and
// one moves the tree's selection onto a given URL.
class Window : public BrowserFixture {
public:
    static QString Stored(const char* name)
    {
        // Reads one attribute of the "RepositoryBrowser" settings node, with "none" passed as the
        // fallback value.
        return Utilities::GetNamedNodeValue(App().SettingsManager->GetNamedNode("RepositoryBrowser"), name, "none");
    }

    // Selects the node of that URL among the rows.
    static void SelectUrl(frmRespositoryBrowser& browser, const QString& url)
    {
        // Tries rows 0 to 99 in order and stops at the first whose selected node has exactly that
        // path, trailing slash included.
        for (int row = 0; row < 100; ++row) {
            browser.Tree().SetSelectedIndex(row);
            if (Selected(browser).Path() == url)
                return;
        }
        // FAIL ends only this helper, so the calling test goes on with the last row that was tried
        // still selected.
        FAIL() << "no row " << url.toStdString();
    }
};

// Builds the StringArray of path steps that the picker-mode constructors take, one entry per name,
// in order.
StringArray Steps(const QStringList& names)
{
    StringArray steps;
    for (const QString& name : names)
        steps.Append(name);
    return steps;
}

TEST_F(Window, OkHandsBackTheSelectedFolderAndTheRevision)
{
    // Revision 2 goes in, and OK must hand it back unchanged together with the folder that the
    // opening selected.
    frmRespositoryBrowser browser(parent.get(), Url() + "/Alpha/trunk", 2, Root(true));
    // The zero-delay timer fires inside ShowModal's event loop, so the opening and the OK click
    // both happen while the window is modal.
    QTimer::singleShot(0, &browser, [&] {
        Open(&browser);
        browser.findChild<QPushButton*>("btnOk")->click();
    });
    browser.ShowModal();
    EXPECT_TRUE(browser.ModalResult);
    EXPECT_EQ(browser.SelectedPath, Url() + "/Alpha/trunk/");
    EXPECT_EQ(browser.Revision(), 2);
}

TEST_F(Window, CancelEscapeAndTheCloseBoxHandBackNothing)
{
    // Each way of closing gets a fresh browser, so the result of one way cannot carry into the
    // next.
    for (const char* way : {"Cancel", "Escape", "close box"}) {
        SCOPED_TRACE(way);
        frmRespositoryBrowser browser(parent.get(), Url() + "/Alpha", -1, Root(true));
        Open(&browser);
        QApplication::setActiveWindow(&browser);
        // Escape is sent to the tree, so the tree must hold the focus for that key press to match
        // a real one.
        EXPECT_TRUE(browser.Tree().hasFocus()) << "the tree takes the keys first";
        if (way == std::string("Cancel"))
            browser.findChild<QPushButton*>("btnCancel")->click();
        else if (way == std::string("Escape"))
            QTest::keyClick(&browser.Tree(), Qt::Key_Escape);
        else
            browser.close();
        EXPECT_FALSE(browser.isVisible());
        EXPECT_FALSE(browser.ModalResult);
        EXPECT_TRUE(browser.SelectedPath.isEmpty());
    }
}

TEST_F(Window, EnablingFollowsTheSelectionTheRevisionAndPickerMode)
{
    struct Case {
        const char* name;
        bool picker;
        int revision;
        QString selected;
        // OK, Delete, New Folder, Copy To, Move To, Tag, revision button, Show Log
        QString enabled;
    };
    const QString trunk = Url() + "/Alpha/trunk/";
    // Each enabling string follows the order in the comment above. For example, "01011111" for a
    // file at head means OK and New Folder are off and the rest are on; in picker mode the source
    // and anything below it turn off OK, Delete and the revision button.
    const Case cases[] = {
        {"a folder at head", false, -1, Url() + "/Alpha/", "11111111"},
        {"a file at head", false, -1, trunk + "a.txt", "01011111"},
        {"a folder at a revision", false, 2, Url() + "/Alpha/", "10011111"},
        {"picker: the source", true, -1, trunk, "00111101"},
        {"picker: below the source", true, -1, trunk + "sub/", "00111101"},
        {"picker: the source's parent", true, -1, Url() + "/Alpha/", "10111111"},
        {"picker: a folder beside", true, -1, Url() + "/Alpha/Tags/", "10111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both kinds of browser open at Alpha/trunk through the same steps; the picker form
        // differs only by the extra trunk argument.
        std::unique_ptr<frmRespositoryBrowser> browser = c.picker
            ? std::make_unique<frmRespositoryBrowser>(parent.get(), c.revision, Root(false), Steps({"Alpha", "trunk"}),
                                                      trunk)
            : std::make_unique<frmRespositoryBrowser>(parent.get(), c.revision, Root(false), Steps({"Alpha", "trunk"}));
        Open(browser.get());
        ASSERT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
        // Every case opens with trunk selected, so the enabling states are read only after
        // SelectUrl has moved the selection.
        EXPECT_EQ(Selected(*browser).Path(), trunk);
        SelectUrl(*browser, c.selected);
        QString enabled;
        for (const char* name : {"btnOk", "btnDelete", "btnNewFolder", "btnCopyTo", "btnMoveTo", "btnTag"}) {
            QObject* control = browser->findChild<QObject*>(name);
            // Push buttons and actions both expose an "enabled" property, so one loop reads either
            // kind through QObject.
            enabled += control->property("enabled").toBool() ? '1' : '0';
        }
        enabled += browser->findChild<QToolButton*>("btnRevision")->isEnabled() ? '1' : '0';
        enabled += browser->findChild<QAction*>("btnShowLogs")->isEnabled() ? '1' : '0';
        EXPECT_EQ(enabled, c.enabled);
        // FolderIsSelected must agree with the trailing slash that marks a folder URL.
        EXPECT_EQ(browser->FolderIsSelected, c.selected.endsWith('/'));
        // In picker mode Copy To and Move To are hidden, yet their enabled state still counts in
        // the enabling string.
        EXPECT_EQ(browser->findChild<QPushButton*>("btnCopyTo")->isVisible(), !c.picker);
        EXPECT_EQ(browser->findChild<QPushButton*>("btnMoveTo")->isVisible(), !c.picker);
    }
}

TEST_F(Window, GeometryIsRecordedAtFirstAndKeptAtClosing)
{
    {
        frmRespositoryBrowser browser(parent.get(), Url(), -1, Root(true));
        Open(&browser);
        // Opening the first browser already stores Left and Top as -1 and the default size of 628
        // by 425, before any close.
        EXPECT_EQ(Stored("Left"), "-1");
        EXPECT_EQ(Stored("Top"), "-1");
        EXPECT_EQ(Stored("Width"), "628");
        EXPECT_EQ(Stored("Height"), "425");
        EXPECT_EQ(browser.size(), QSize(628, 425));
    }
    const QDomElement node = App().SettingsManager->GetNamedNode("RepositoryBrowser");
    Utilities::SetNamedNodeValue(node, "Left", "30");
    Utilities::SetNamedNodeValue(node, "Top", "40");
    Utilities::SetNamedNodeValue(node, "Width", "700");
    // A height that does not parse leaves the default of 425, while the stored position and width
    // still apply.
    Utilities::SetNamedNodeValue(node, "Height", "not a number");
    frmRespositoryBrowser browser(parent.get(), Url(), -1, Root(true));
    Open(&browser);
    EXPECT_EQ(browser.pos(), QPoint(30, 40));
    EXPECT_EQ(browser.size(), QSize(700, 425));
    browser.resize(800, 500);
    browser.close();
    // Closing writes the new size; Left stays at 30 because the restored position was not changed.
    EXPECT_EQ(Stored("Left"), "30");
    EXPECT_EQ(Stored("Width"), "800");
    EXPECT_EQ(Stored("Height"), "500");
}

TEST_F(Window, Screenshot)
{
    frmRespositoryBrowser browser(parent.get(), Url() + "/Alpha/trunk", -1, Root(false));
    Open(&browser);
    Selected(browser).SetExpanded(true, true);
    // The screenshot goes into the folder named by TEST_OUTPUT_DIR, which mkpath creates if
    // needed.
    const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR");
    QDir().mkpath(folder);
    EXPECT_TRUE(browser.grab().save(folder + "/repository-browser.png"));
    const QStringList rows = Rows(browser);
    // The a.txt row, with its revision and author, shows only after the selected trunk node has
    // been expanded.
    EXPECT_TRUE(rows.contains("      a.txt|1|alexandra_longname")) << rows.join("\n").toStdString();
}

} // namespace
