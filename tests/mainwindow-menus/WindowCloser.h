#pragma once
// Closes the windows that a command of the main window opens, as a user would, and records each.
#include "config/frmEditRoot.h"
#include "dialogs/frmChooseFile.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmGetFile.h"
#include "dialogs/frmLog.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmNewFolder.h"
#include "dialogs/frmProperties.h"
#include "dialogs/frmSelectRevision.h"
#include "dialogs/frmUpdateList.h"
#include "framework/ui/BusyWindow.h"
#include "repobrowser/frmRespositoryBrowser.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <typeinfo>

// Records every window but the main one as it shows and closes it: a revision chooser is answered
// with its preset (HEAD), an output window with OK once its run has ended. A file fetch ends by
// itself and the busy window of a long svn run with its run; neither counts.
class WindowCloser {
public:
    WindowCloser(QWidget& main, std::function<void(const QString&)> record) : m_Main(main), m_Record(std::move(record))
    {
        QObject::connect(&m_Poll, &QTimer::timeout, [this] { Look(); });
        m_Poll.start(10);
    }
    // Every window but the main one has closed, and the repository browser, which deletes itself
    // once closed, is gone.
    bool AllGone() const
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return Open().isEmpty() && std::none_of(windows.begin(), windows.end(), [](QWidget* window) {
                   return dynamic_cast<frmRespositoryBrowser*>(window) != nullptr;
               });
    }

private:
    QList<QWidget*> Open() const
    {
        QList<QWidget*> open;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &m_Main && window->isVisible() && !qobject_cast<QMenu*>(window) &&
                !dynamic_cast<BusyWindow*>(window) && !dynamic_cast<frmGetFile*>(window))
                open << window;
        return open;
    }
    void Look()
    {
        for (QWidget* window : Open()) {
            if (!m_Seen.contains(window)) {
                m_Seen << window;
                m_Record("window: " + ClassOf(*window));
            }
            auto* ok = window->findChild<QPushButton*>("btnOk");
            if (dynamic_cast<frmSelectRevision*>(window))
                ok->click();
            else if (dynamic_cast<frmUpdateList*>(window)) {
                if (ok->isEnabled())
                    ok->click();
            } else
                window->close();
        }
    }
    static QString ClassOf(QWidget& window)
    {
        const std::pair<const char*, bool> kinds[] = {
            {"frmChooseFile", dynamic_cast<frmChooseFile*>(&window) != nullptr},
            {"frmCommit", dynamic_cast<frmCommit*>(&window) != nullptr},
            {"frmEditRoot", dynamic_cast<frmEditRoot*>(&window) != nullptr},
            {"frmLog", dynamic_cast<frmLog*>(&window) != nullptr},
            {"frmLogMessages", dynamic_cast<frmLogMessages*>(&window) != nullptr},
            {"frmNewFolder", dynamic_cast<frmNewFolder*>(&window) != nullptr},
            {"frmProperties", dynamic_cast<frmProperties*>(&window) != nullptr},
            {"frmRespositoryBrowser", dynamic_cast<frmRespositoryBrowser*>(&window) != nullptr},
            {"frmSelectRevision", dynamic_cast<frmSelectRevision*>(&window) != nullptr},
            {"frmUpdateList", dynamic_cast<frmUpdateList*>(&window) != nullptr},
        };
        for (const auto& [name, is] : kinds)
            if (is)
                return name;
        return typeid(window).name();
    }

    QWidget& m_Main;
    std::function<void(const QString&)> m_Record;
    QTimer m_Poll;
    QList<QPointer<QWidget>> m_Seen;
};
