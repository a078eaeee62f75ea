#pragma once
#include "framework/plugin/ControlView.h"
#include "framework/plugin/HostControl.h"

#include <QImage>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;

// One widget per plug-in control instance. It creates the control by class name from the current
// HostRuntime (constructed at once, sized from the control record), opens it before it is first
// shown, and forwards paint, mouse, key, wheel, focus and state changes to the control's behaviour
// callbacks, pointer moves and drags arriving from Qt's drag and drop to the control's handlers of
// the host events (MouseMove, MouseExit, DragOver, DragExit, DropObject). The widget holds one
// reference to the control; when the widget goes, the control is closed, and destroyed with its last
// reference. A callback in progress keeps the control alive, so a handler may delete the widget's
// window from inside any callback.
class HostControlWidget : public QWidget, public ControlView {
public:
    explicit HostControlWidget(const QString& className, QWidget* parent = nullptr);
    ~HostControlWidget() override;

    // nil when the class is not registered.
    HostControl* Control() const { return m_Control; }
    PluginControl Instance() const { return m_Control; }
    bool IsOpen() const { return m_Control && m_Control->IsOpen(); }
    // Runs the control's open (once); showing the widget does it when nobody did before.
    void OpenControl();
    void CloseControl();

    QSize sizeHint() const override;

    // Drags that carry raw data of this type (DragItem) may be dropped on the control.
    void AcceptRawDataDrop(const QString& type);

    // The host's context-menu events, raised when the window system asks for the menu of a contextual
    // click (the right button) that the control did not take for tracking: the owner adds its items
    // to the base menu (x and y in control coordinates) and answers true to show it; the item chosen
    // (ContextualMenu runs the menu) then goes to ContextualMenuAction.
    std::function<bool(QMenu& base, int x, int y)> ConstructContextualMenu;
    std::function<bool(QAction* item)> ContextualMenuAction;

    // ControlView
    PluginRect WindowBounds() const override;
    bool IsVisible() const override;
    bool IsEnabled() const override;
    bool IsWindowActive() const override;
    bool IsShownOnPanel() const override;
    ObjectRef NewGraphics() override;
    void RequestRedraw() override;
    void TakeFocus() override;
    void* WindowHandle() const override;

    // The modifier bits of the plug-in interface for Qt's modifiers (Ctrl is the command key).
    static int32_t ModifierBits(Qt::KeyboardModifiers modifiers);
    // The key code of the plug-in interface for a Qt key (0 for keys without one).
    static int32_t KeyCode(int qtKey);

protected:
    // The owner installs its event handlers here, just before the control opens.
    virtual void BeforeOpen() {}
    // The owner's Open event, right after the control opened.
    virtual void AfterOpen() {}

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPoint ToWindow(const QPoint& local) const;
    void StateChanged(uint32_t flags);
    void Press(QMouseEvent* event);
    void RepeatDrag();
    void EndTracking();
    void ShowContextualMenu(const QPoint& local);
    // The control's answer to a drag over the point: true refuses the drop there.
    bool DragOver(const QPoint& local);
    // The screen buffer the control's graphics draw on, the widget's size.
    void FitBuffer();

    ObjectRef m_Object;
    HostControl* m_Control = nullptr;
    std::shared_ptr<QImage> m_Buffer;
    bool m_Tracking = false;
    bool m_ContextualPress = false; // the last press was a contextual click the control did not track
    QPoint m_LastPoint;             // window coordinates of the tracked press
    QTimer m_DragRepeat;
    QSet<QString> m_AcceptedDropTypes;
    ObjectRef m_IncomingDrag; // the DragItem of the drag over the control
};
