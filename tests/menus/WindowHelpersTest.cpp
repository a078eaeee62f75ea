/*
 * Checks MacOS::SetWindowModality against live Qt windows. Made window-modal, a dialog is parented
 * to the given window and blocks that window alone. A null parent throws std::invalid_argument,
 * and an unknown kind returns kParameterError and leaves the dialog untouched. BlockWatch records
 * Qt's WindowBlocked and WindowUnblocked events, so blocking is read from what Qt told each
 * window.
 */
#include "app/MacOS.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Remembers whether a window was told that a modal window blocks it.
class BlockWatch : public QObject {
public:
    explicit BlockWatch(QWidget* window) { window->installEventFilter(this); }
    bool Blocked() const { return m_Blocked; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            m_Blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            m_Blocked = false;
        // Returning false passes every event on; the filter only observes.
        return false;
    }

private:
    bool m_Blocked = false;
};

}

TEST(SetWindowModality, MakesADialogModalToItsParentWindowOnly)
{
    QMainWindow opener;
    QMainWindow other;
    opener.show();
    other.show();
    BlockWatch openerWatch(&opener);
    BlockWatch otherWatch(&other);

    // Allocated on the heap because it gets opener as its parent, and Qt deletes a widget's
    // children along with it.
    auto* dialog = new QDialog;
    EXPECT_EQ(MacOS::SetWindowModality(dialog, MacOS::kWindowModalityWindowModal, &opener), 0);
    EXPECT_EQ(dialog->parentWidget(), &opener);
    EXPECT_TRUE(dialog->isWindow());
    dialog->show();

    EXPECT_TRUE(openerWatch.Blocked());
    EXPECT_FALSE(otherWatch.Blocked());
    dialog->close();
}

TEST(SetWindowModality, AMissingParentIsAnErrorAndAnUnknownKindChangesNothing)
{
    QDialog dialog;
    QMainWindow opener;
    EXPECT_THROW(MacOS::SetWindowModality(&dialog, MacOS::kWindowModalityWindowModal, nullptr), std::invalid_argument);
    EXPECT_EQ(MacOS::SetWindowModality(&dialog, 7, &opener), MacOS::kParameterError);
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
}
