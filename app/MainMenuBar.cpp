/*
 * Builds the shared bar from a table of rows, moves the application commands into place, and wires
 * each entry to Choose and each menu's opening to the enabling pass. States come from a chain of
 * handler tables: the focused control and its ancestors up to its window, the active window, then
 * the application object. Choose reruns the pass, sends Quit to the application, lets a focused
 * text field serve edit commands itself, and otherwise runs the first handler that accepts the
 * name.
 */
#include "MainMenuBar.h"

#include "app/MenuHandlers.h"
#include "app/localization/Localization.h"
#include "framework/ui/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

using Kind = MenuItem::Kind;

// One row of the menu table: a menu (no `menu`) or an entry of the named menu.
// A row without caption is a separator; it has neither text nor shortcut.
struct MenuRow {
    // Name of the menu this entry goes into; nullptr makes the row a top-level menu.
    const char* menu;
    const char* name;
    Kind kind;
    // Produces the localized text; nullptr makes the entry a separator.
    QString (*caption)();
    // Shortcut text given to SetKeyboardShortcut; empty for none.
    const char* shortcut;
    // When false the enabling pass never enables the entry by itself; only an EnableMenuItems
    // handler, such as the application's for Preferences and About, can turn it on.
    bool autoEnable;
};

// Menus come before their entries; entries are appended in this order.
const MenuRow kMenuTable[] = {
    {nullptr, "FileMenu", Kind::Plain, &Localization::FileMenuText, "", true},
    {"FileMenu", "FileUpdate", Kind::Plain, &Localization::UpdateButtonText, "Cmd+U", true},
    {"FileMenu", "FileUpdateToRevision", Kind::Plain, &Localization::UpdateToRevision, "", false},
    {"FileMenu", "FileCommit", Kind::Plain, &Localization::Commit, "", false},
    {"FileMenu", "UntitledMenu9", Kind::Plain, nullptr, "", false},
    {"FileMenu", "FileIgnore", Kind::Plain, &Localization::Ignore, "", false},
    {"FileMenu", "FileCompareWithRevision", Kind::Plain, &Localization::CompareWithRevision, "", false},
    {"FileMenu", "WorkingCopyNewFolder", Kind::Plain, &Localization::NewFolder, "", true},
    {"FileMenu", "WorkingCopyDelete", Kind::Plain, &Localization::Delete, "", true},
    {"FileMenu", "FileSaveAs", Kind::Plain, &Localization::SaveAs, "Cmd+S", true},
    {"FileMenu", "UntitledMenu8", Kind::Plain, nullptr, "", false},
    {"FileMenu", "FileFileInformation", Kind::Plain, &Localization::FileInformation2, "Cmd+I", true},
    {"FileMenu", "FileShowInFinder", Kind::Plain, &Localization::ShowInFinder, "", false},
    {"FileMenu", "FileShowLog", Kind::Plain, &Localization::ShowLog, "", false},
    {"FileMenu", "UntitledMenu7", Kind::Plain, nullptr, "", true},
    {"FileMenu", "RootBrowseRepository", Kind::Plain, &Localization::BrowseRepository, "Cmd+R", true},
    {"FileMenu", "UntitledMenu6", Kind::Plain, nullptr, "", true},
    {"FileMenu", "FileQuit", Kind::Quit, &Localization::Quit, "Cmd+Q", true},
    {"FileMenu", "FilePreferences", Kind::Preferences, &Localization::Preferences, "Cmd+,", false},

    {nullptr, "EditMenu", Kind::Plain, &Localization::EditMenuText, "", true},
    {"EditMenu", "EditUndo", Kind::Plain, &Localization::UndoMenuText, "Cmd+Z", true},
    {"EditMenu", "UntitledMenu5", Kind::Plain, nullptr, "", true},
    {"EditMenu", "EditCut", Kind::Plain, &Localization::CutMenuText, "Cmd+X", true},
    {"EditMenu", "EditCopy", Kind::Plain, &Localization::CopyMenuText, "Cmd+C", true},
    {"EditMenu", "EditPaste", Kind::Plain, &Localization::PasteMenuText, "Cmd+V", true},
    {"EditMenu", "EditClear", Kind::Plain, &Localization::ClearMenuText, "", true},
    {"EditMenu", "UntitledMenu4", Kind::Plain, nullptr, "", true},
    {"EditMenu", "EditSelectAll", Kind::Plain, &Localization::SelectAll, "Cmd+A", true},

    {nullptr, "ToolsMenu", Kind::Plain, &Localization::ToolsMenu, "", false},
    {"ToolsMenu", "RootSwitch", Kind::Plain, &Localization::Switch, "", false},
    {"ToolsMenu", "ToolsCleanup", Kind::Plain, &Localization::CleanUp, "", true},
    {"ToolsMenu", "UntitledMenu3", Kind::Plain, nullptr, "", true},
    {"ToolsMenu", "ToolsGetLock", Kind::Plain, &Localization::GetLockFile, "", true},
    {"ToolsMenu", "ToolsReleaseLock", Kind::Plain, &Localization::ReleaseLockFile, "", true},
    {"ToolsMenu", "UntitledMenu2", Kind::Plain, nullptr, "", true},
    {"ToolsMenu", "RootAddRoot", Kind::Plain, &Localization::AddWorkingCopy, "", true},
    {"ToolsMenu", "RootEditRoot", Kind::Plain, &Localization::EditWorkingCopy, "", true},
    {"ToolsMenu", "WorkingCopyRemove", Kind::Plain, &Localization::RemoveWorkingCopyText, "", false},
    {"ToolsMenu", "UntitledMenu1", Kind::Plain, nullptr, "", true},
    {"ToolsMenu", "FileViewLog", Kind::Plain, &Localization::ViewDebugLog, "", true},

    {nullptr, "ConflictMenu", Kind::Plain, &Localization::Conflict, "", true},
    {"ConflictMenu", "ConflictEdit", Kind::Plain, &Localization::ConflictEdit, "", false},
    {"ConflictMenu", "ConflictChooseCopy", Kind::Plain, &Localization::ConflictChooseCopyText, "", false},
    {"ConflictMenu", "UntitledMenu0", Kind::Plain, nullptr, "", false},
    {"ConflictMenu", "ConflictMarkResolved", Kind::Plain, &Localization::MarkResolved, "", false},
    {"ConflictMenu", "AppleAbout", Kind::ApplicationMenu, &Localization::About, "", true},
    {"ConflictMenu", "UntitledMenu11", Kind::ApplicationMenu, nullptr, "", false},
};

// The menu that holds the application-menu items on this desktop.
const char* const kHelpMenuName = "HelpMenu";

// The edit commands that the desktop serves itself in a focused text field.
bool IsEditCommand(const QString& name)
{
    // Built once at the first call; any other name, EditSelectAll among them, goes to the handler
    // chain.
    static const QStringList names{QStringLiteral("EditUndo"), QStringLiteral("EditCut"), QStringLiteral("EditCopy"),
                                   QStringLiteral("EditPaste"), QStringLiteral("EditClear")};
    return names.contains(name);
}

struct EditCommandStates {
    bool undo, cut, copy, paste, clear;
};

void SetEditCommandStates(class MainMenuBar& bar, const EditCommandStates& states)
{
    bar.Item(QStringLiteral("EditUndo"))->setEnabled(states.undo);
    bar.Item(QStringLiteral("EditCut"))->setEnabled(states.cut);
    bar.Item(QStringLiteral("EditCopy"))->setEnabled(states.copy);
    bar.Item(QStringLiteral("EditPaste"))->setEnabled(states.paste);
    bar.Item(QStringLiteral("EditClear"))->setEnabled(states.clear);
}

// Calls `action` with the widget as the multi-line text field it is: QTextEdit and QPlainTextEdit
// share their interface. Answers false when it is neither.
template <typename Action>
bool WithTextArea(QWidget* widget, Action action)
{
    if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        action(text);
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        action(plain);
        return true;
    }
    return false;
}

// Answers false when `widget` is no text field.
bool EnableEditCommands(QWidget* widget, class MainMenuBar& bar)
{
    // Cut and copy also need Normal echo mode, so hidden text never reaches the clipboard; clear
    // needs only a selection in an editable field. A read-only field with text selected gets only
    // Copy enabled.
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        const bool editable = !line->isReadOnly();
        const bool selection = line->hasSelectedText();
        const bool shown = line->echoMode() == QLineEdit::Normal;
        const bool clipboardText = !QGuiApplication::clipboard()->text().isEmpty();
        SetEditCommandStates(bar,
                             {editable && line->isUndoAvailable(), editable && selection && shown, selection && shown,
                              editable && clipboardText, editable && selection});
        return true;
    }
    // Text areas report their own paste ability through canPaste and have no echo mode.
    return WithTextArea(widget, [&bar](auto* field) {
        const bool selection = field->textCursor().hasSelection();
        const bool editable = !field->isReadOnly();
        SetEditCommandStates(bar,
                             {editable && field->document()->isUndoAvailable(), editable && selection, selection,
                              editable && field->canPaste(), editable && selection});
    });
}

// Runs the edit command `name` in a text field; the clear command of each kind of field is given.
template <typename Field, typename Clear>
void RunEditCommandOf(Field* field, const QString& name, Clear clear)
{
    if (name == QLatin1String("EditUndo"))
        field->undo();
    else if (name == QLatin1String("EditCut"))
        field->cut();
    else if (name == QLatin1String("EditCopy"))
        field->copy();
    else if (name == QLatin1String("EditPaste"))
        field->paste();
    else if (name == QLatin1String("EditClear"))
        clear(field);
}

// Answers false when `widget` is no text field.
bool RunEditCommand(QWidget* widget, const QString& name)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // QLineEdit::del removes the selection; Clear is enabled only with one, so it never
        // deletes the character after the cursor here.
        RunEditCommandOf(line, name, [](QLineEdit* field) { field->del(); });
        return true;
    }
    return WithTextArea(widget, [&name](auto* field) {
        // The copied cursor still edits the field's document, so removing its selection clears the
        // field's selection.
        RunEditCommandOf(field, name, [](auto* area) { area->textCursor().removeSelectedText(); });
    });
}

// Quits through the application object, which closes every window (each one storing what it
// keeps) before the settings are written.
void QuitApplication()
{
    // Without a registered application object the Qt event loop is ended directly.
    if (Application* application = Application::Registered())
        application->Quit(0);
    else
        QCoreApplication::quit();
}

// Answers nullptr when no application object is registered or its menu bar is not a MainMenuBar.
MenuItem* FindInApplicationBar(const QString& name)
{
    const Application* application = Application::Registered();
    const auto* bar = application ? dynamic_cast<const class MainMenuBar*>(application->MenuBar()) : nullptr;
    return bar ? bar->Item(name) : nullptr;
}

// The shared bar. The application object deletes the bar it holds when it ends.
QPointer<class MainMenuBar> g_Bar;

}

MainMenuBar::MainMenuBar()
{
    // Each row becomes a MenuItem owned by the bar; rows are handled in table order, so lookups by
    // menu name find menus created earlier.
    for (const MenuRow& row : kMenuTable) {
        auto* item = new MenuItem(QString::fromLatin1(row.name), row.kind, this);
        item->SetAutoEnable(row.autoEnable);
        if (!row.caption) {
            item->setSeparator(true);
        } else {
            item->setText(row.caption());
            item->SetKeyboardShortcut(QString::fromLatin1(row.shortcut));
        }
        if (!row.menu) {
            item->MakeMenu();
            m_Menus.append(item);
        } else {
            // Relies on the table listing each menu before its entries; Item answers the top-level
            // menu of that name.
            Item(QString::fromLatin1(row.menu))->Menu()->addAction(item);
        }
    }
    // Runs before the wiring below, so the Help menu it creates and the entries moved into it are
    // connected like the others.
    PlaceApplicationCommands();

    for (MenuItem* menu : std::as_const(m_Menus)) {
        addAction(menu);
        connect(menu->Menu(), &QMenu::aboutToShow, this, &MainMenuBar::RunEnablingPass);
        for (QAction* action : menu->Menu()->actions()) {
            auto* entry = static_cast<MenuItem*>(action);
            // Separators get no triggered connection; every other entry goes through Choose, which
            // rechecks its state.
            if (!entry->isSeparator())
                connect(entry, &QAction::triggered, this, [this, entry] { Choose(entry); });
        }
    }
    // Moves of the focus into a menu bar or menu are not remembered, so m_LastFocus keeps the
    // control the commands concern; every focus change reruns the pass.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && !qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenu*>(now))
            m_LastFocus = now;
        RunEnablingPass();
    });
    // A shortcut is matched right after its key's ShortcutOverride has been delivered; the states
    // must be current by then.
    qApp->installEventFilter(this);
}

MainMenuBar::~MainMenuBar() = default;

// Looks one level deep: top-level menus first, then their direct entries, in bar order; the first
// item with the name wins.
MenuItem* MainMenuBar::Item(const QString& name) const
{
    for (MenuItem* menu : m_Menus) {
        if (menu->Name() == name)
            return menu;
        for (QAction* action : menu->Menu()->actions()) {
            auto* entry = static_cast<MenuItem*>(action);
            if (entry->Name() == name)
                return entry;
        }
    }
    return nullptr;
}

// Moves every ApplicationMenu entry, in order, into a Help menu created at the first one and
// appended last to the bar, and moves each Quit entry to the end of its menu. Here AppleAbout and
// the separator after it leave the Conflict menu, and File, which ended with Quit then
// Preferences, ends with Preferences then Quit.
void MainMenuBar::PlaceApplicationCommands()
{
    MenuItem* help = nullptr;
    for (MenuItem* menu : std::as_const(m_Menus)) {
        QList<MenuItem*> quitItems;
        // actions() answers a copy of the list, so removing entries while looping over it is
        // allowed.
        for (QAction* action : menu->Menu()->actions()) {
            auto* entry = static_cast<MenuItem*>(action);
            if (entry->ItemKind() == Kind::ApplicationMenu) {
                if (!help) {
                    help = new MenuItem(QString::fromLatin1(kHelpMenuName), Kind::Plain, this);
                    help->setText(Localization::HelpMenuText());
                    help->MakeMenu();
                }
                menu->Menu()->removeAction(entry);
                help->Menu()->addAction(entry);
            } else if (entry->ItemKind() == Kind::Quit) {
                quitItems.append(entry);
            }
        }
        // Removing and re-adding puts each Quit entry last, keeping their relative order.
        for (MenuItem* quit : std::as_const(quitItems)) {
            menu->Menu()->removeAction(quit);
            menu->Menu()->addAction(quit);
        }
    }
    if (help)
        m_Menus.append(help);
}

void MainMenuBar::ShowIn(QMainWindow* window)
{
    // The new bar is a child of `window` and holds the same QAction objects, so an item's state
    // shows in every window at once.
    auto* bar = new QMenuBar(window);
    for (MenuItem* menu : std::as_const(m_Menus))
        bar->addAction(menu);
    window->setMenuBar(bar);
}

QWidget* MainMenuBar::FocusedControl() const
{
    const QWidget* focus = QApplication::focusWidget();
    // Goes through the window of the application's focus widget, so focus held by a menu bar is
    // mapped back to the control it came from.
    return focus ? FocusedControlOf(focus->window()) : nullptr;
}

QWidget* MainMenuBar::FocusedControlOf(const QWidget* window) const
{
    QWidget* focus = window->focusWidget();
    // While the menu bar or a menu is worked from the keyboard it holds the focus; the commands
    // still concern the control that had it before.
    if (focus && (qobject_cast<QMenuBar*>(focus) || qobject_cast<QMenu*>(focus)))
        return m_LastFocus && m_LastFocus->window() == window ? m_LastFocus.data() : nullptr;
    return focus;
}

QList<QObject*> MainMenuBar::HandlerChain() const
{
    QList<QObject*> chain;
    // Walks from the focused control up through its parents, stopping at the first widget that is
    // a window. For a line edit in a dialog the chain is the line edit, its containers, the
    // dialog, the active window if another, then the application.
    for (QWidget* widget = FocusedControl(); widget; widget = widget->parentWidget()) {
        chain.append(widget);
        if (widget->isWindow())
            break;
    }
    if (QWidget* window = QApplication::activeWindow(); window && !chain.contains(window))
        chain.append(window);
    if (Application* application = Application::Registered())
        chain.append(application);
    return chain;
}

void MainMenuBar::RunEnablingPass()
{
    const QList<QObject*> chain = HandlerChain();
    for (MenuItem* menu : std::as_const(m_Menus)) {
        for (QAction* action : menu->Menu()->actions()) {
            auto* entry = static_cast<MenuItem*>(action);
            if (entry->isSeparator())
                continue;
            // An entry counts as served when any object in the chain binds its name, at any
            // position.
            bool served = false;
            for (QObject* object : chain) {
                const MenuHandlers* handlers = MenuHandlers::Find(object);
                served = served || (handlers && handlers->Handles(entry->Name()));
            }
            // Entries with AutoEnable off end this step disabled, whether served or not.
            entry->setEnabled(entry->AutoEnable() && served);
        }
    }
    // Asked from the application object back to the focused control, so a closer object's
    // EnableMenuItems runs later and its setting of a shared item wins.
    for (auto object = chain.crbegin(); object != chain.crend(); ++object) {
        if (const MenuHandlers* handlers = MenuHandlers::Find(*object))
            handlers->EnableMenuItems();
    }
    Item(QStringLiteral("FileQuit"))->setEnabled(true);
    // Only while a text field has the focus are the five edit states overwritten; otherwise they
    // keep what the handlers decided.
    EnableEditCommands(FocusedControl(), *this);
}

void MainMenuBar::Choose(MenuItem* item)
{
    // Recomputes the states first, so an entry that became disabled since its menu was shown or
    // its shortcut was matched does nothing.
    RunEnablingPass();
    if (!item->isEnabled())
        return;
    if (item->ItemKind() == Kind::Quit) {
        QuitApplication();
        return;
    }
    // A focused text field serves the edit commands itself; elsewhere these names go to the
    // handler chain like any other.
    if (IsEditCommand(item->Name()) && RunEditCommand(FocusedControl(), item->Name()))
        return;
    const QList<QObject*> chain = HandlerChain();
    // The first table whose action answers true ends the search; an action answering false lets
    // the next object in the chain try the same name.
    for (QObject* object : chain) {
        const MenuHandlers* handlers = MenuHandlers::Find(object);
        if (handlers && handlers->Handles(item->Name()) && handlers->Run(item->Name()))
            return;
    }
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // Reruns the pass for every ShortcutOverride anywhere in the application; the event itself is
    // never consumed.
    if (event->type() == QEvent::ShortcutOverride)
        RunEnablingPass();
    return QObject::eventFilter(watched, event);
}

class MainMenuBar& MainMenuBar()
{
    // Built at the first call, and again if the previous bar was deleted, since the QPointer then
    // reads null.
    if (!g_Bar) {
        g_Bar = new class MainMenuBar();
        // A bar that no application object took over must still go while the application exists.
        static const bool cleanupAdded = [] {
            qAddPostRoutine([] { delete g_Bar.data(); });
            return true;
        }();
        Q_UNUSED(cleanupAdded);
    }
    return *g_Bar;
}

MenuItem* AppleAbout() { return FindInApplicationBar(QStringLiteral("AppleAbout")); }
MenuItem* EditSelectAll() { return FindInApplicationBar(QStringLiteral("EditSelectAll")); }
MenuItem* FilePreferences() { return FindInApplicationBar(QStringLiteral("FilePreferences")); }
MenuItem* FileShowLog() { return FindInApplicationBar(QStringLiteral("FileShowLog")); }
MenuItem* FileSaveAs() { return FindInApplicationBar(QStringLiteral("FileSaveAs")); }
