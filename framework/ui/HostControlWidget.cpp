/*
 * Hosts a plugin control in a QWidget. The constructor creates the object by class name through
 * the current HostRuntime and registers itself as the control's view. Qt's paint, mouse, wheel,
 * key, focus, drag and state events are forwarded to the control's behaviour functions, with most
 * positions converted to top-level-window coordinates. The control draws through HostGraphics into
 * a shared image that paintEvent copies to the screen. Any call into the control may delete this
 * widget, so handlers that touch members afterwards check a QPointer first.
 */
#include "framework/ui/HostControlWidget.h"

#include "framework/plugin/DragItem.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/ui/ContextualMenu.h"
#include "framework/ui/HostGraphics.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace {
// While a press is tracked the control gets a drag call this often even without movement: it drives
// the scroll bar's repeat.
constexpr int kDragRepeatMs = 50;

using DragOverHandler = bool (*)(PluginControl, int32_t, int32_t, PluginObject);
using DragHandler = void (*)(PluginControl, PluginObject);

} // namespace

HostControlWidget::HostControlWidget(const QString& className, QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // paintEvent always covers the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_DragRepeat.setInterval(kDragRepeatMs);
    connect(&m_DragRepeat, &QTimer::timeout, this, [this] { RepeatDrag(); });
    if (HostRuntime* runtime = HostRuntime::Current())
        m_Object = runtime->NewInstance(className);
    // m_Control stays null when no runtime is current or the object is no HostControl. Every
    // handler then does nothing, and the widget paints as a plain box.
    m_Control = HostControl::From(m_Object.Get());
    if (!m_Control)
        return;
    m_Control->SetView(this);
    // The widget is sized only after the control is known, so sizeHint gives the definition's
    // default size.
    resize(sizeHint());
}

HostControlWidget::~HostControlWidget()
{
    m_DragRepeat.stop();
    if (!m_Control)
        return;
    // The view is detached before Close runs.
    m_Control->SetView(nullptr);
    PluginBoundary::Guarded([&] { m_Control->Close(); });
    m_Control = nullptr;
    m_Object = ObjectRef();
}

void HostControlWidget::OpenControl()
{
    if (!m_Control || m_Control->IsOpen())
        return;
    // Open may destroy the widget, so AfterOpen runs only when the widget survived. An already
    // open control skips both hooks.
    QPointer<HostControlWidget> alive(this);
    BeforeOpen();
    m_Control->Open();
    if (alive)
        AfterOpen();
}

void HostControlWidget::CloseControl()
{
    if (m_Control)
        m_Control->Close();
}

QSize HostControlWidget::sizeHint() const
{
    if (!m_Control)
        return QWidget::sizeHint();
    return QSize(m_Control->Definition().defaultWidth, m_Control->Definition().defaultHeight);
}

// ---- ControlView

QPoint HostControlWidget::ToWindow(const QPoint& local) const
{
    // Controls take positions relative to the top-level window. A widget that is its own window
    // needs no mapping.
    return window() == this ? local : mapTo(window(), local);
}

PluginRect HostControlWidget::WindowBounds() const
{
    const QPoint topLeft = ToWindow(QPoint(0, 0));
    // The rectangle is stored as left, top, right, bottom. A widget at (10, 20) of size 100×30
    // gives {10, 20, 110, 50}.
    return PluginRect{topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height()};
}

bool HostControlWidget::IsVisible() const { return isVisible(); }
bool HostControlWidget::IsEnabled() const { return isEnabled(); }
bool HostControlWidget::IsWindowActive() const { return isActiveWindow(); }
bool HostControlWidget::IsShownOnPanel() const { return isVisible(); }

void HostControlWidget::FitBuffer()
{
    // The buffer is replaced only when the widget's size changed. A zero-sized widget still gets a
    // 1×1 image.
    if (m_Buffer && m_Buffer->size() == size())
        return;
    m_Buffer = std::make_shared<QImage>(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_Buffer->fill(palette().color(QPalette::Base));
}

ObjectRef HostControlWidget::NewGraphics()
{
    FitBuffer();
    ObjectRef graphics = HostGraphics::New(m_Buffer);
    // windowOrigin lets the graphics turn window coordinates into positions in the buffer.
    if (HostGraphics* g = HostGraphics::From(graphics.Get()))
        g->windowOrigin = ToWindow(QPoint(0, 0));
    return graphics;
}

void HostControlWidget::RequestRedraw() { update(); }
void HostControlWidget::TakeFocus() { setFocus(Qt::OtherFocusReason); }
void* HostControlWidget::WindowHandle() const { return window(); }

// ---- Forwarding

int32_t HostControlWidget::ModifierBits(Qt::KeyboardModifiers modifiers)
{
    // Qt's Control maps to COMMAND and Meta maps to CONTROL. Ctrl+Shift gives COMMAND | SHIFT.
    int32_t bits = 0;
    if (modifiers & Qt::ControlModifier)
        bits |= PLUGIN_MODIFIER_COMMAND;
    if (modifiers & Qt::ShiftModifier)
        bits |= PLUGIN_MODIFIER_SHIFT;
    if (modifiers & Qt::AltModifier)
        bits |= PLUGIN_MODIFIER_OPTION;
    if (modifiers & Qt::MetaModifier)
        bits |= PLUGIN_MODIFIER_CONTROL;
    return bits;
}

// This is a fixed table. Every key not listed answers 0, and the typed character travels
// separately as keyDown's charCode.
int32_t HostControlWidget::KeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return 123;
    case Qt::Key_Right:
        return 124;
    case Qt::Key_Down:
        return 125;
    case Qt::Key_Up:
        return 126;
    case Qt::Key_Space:
        return 49;
    case Qt::Key_Return:
        return 36;
    case Qt::Key_Enter:
        return 76;
    case Qt::Key_Tab:
        return 48;
    case Qt::Key_Backspace:
        return 51;
    case Qt::Key_Delete:
        return 117;
    case Qt::Key_Escape:
        return 53;
    case Qt::Key_Home:
        return 115;
    case Qt::Key_End:
        return 119;
    case Qt::Key_PageUp:
        return 116;
    case Qt::Key_PageDown:
        return 121;
    default:
        return 0;
    }
}

void HostControlWidget::paintEvent(QPaintEvent*)
{
    if (!m_Control) {
        // Without a control, the opaque widget must still paint its whole area.
        QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    QPointer<HostControlWidget> alive(this);
    FitBuffer();
    // This local copy keeps the drawn image alive should the redraw call resize the widget and
    // replace m_Buffer.
    std::shared_ptr<QImage> buffer = m_Buffer;
    m_Control->Call(m_Control->Behaviour().redrawFunction);
    if (alive)
        QPainter(this).drawImage(0, 0, *buffer);
}

void HostControlWidget::Press(QMouseEvent* event)
{
    if (!m_Control)
        return;
    QPointer<HostControlWidget> alive(this);
    const QPoint point = ToWindow(event->position().toPoint());
    const bool contextual = event->button() == Qt::RightButton;
    // The runtime learns whether the press is contextual before the control's click function runs.
    if (HostRuntime* runtime = HostRuntime::Current())
        runtime->SetContextualClick(contextual);
    const bool track =
        m_Control->Call(m_Control->Behaviour().clickFunction, point.x(), point.y(), ModifierBits(event->modifiers()));
    if (!alive)
        return;
    event->accept();
    // A right press that the control did not track is remembered for contextMenuEvent.
    m_ContextualPress = contextual && !track;
    m_Tracking = track;
    m_LastPoint = point;
    // While tracking, the timer repeats drag calls at the last point even when the mouse is still.
    if (track)
        m_DragRepeat.start();
}

void HostControlWidget::ShowContextualMenu(const QPoint& local)
{
    if (!ConstructContextualMenu)
        return;
    QPointer<HostControlWidget> alive(this);
    QMenu base;
    // No menu is shown when the builder declines, empties the menu, or destroyed the widget.
    if (!ConstructContextualMenu(base, local.x(), local.y()) || !alive || base.isEmpty())
        return;
    QAction* chosen = ContextualMenu::Run(base, mapToGlobal(local));
    if (chosen && alive && ContextualMenuAction)
        ContextualMenuAction(chosen);
}

// The window system asks for the menu of a contextual press once the press has been handled.
void HostControlWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // Only mouse-triggered menus are handled here. Keyboard requests go to QWidget's default.
    if (event->reason() != QContextMenuEvent::Mouse)
        return QWidget::contextMenuEvent(event);
    event->accept();
    // The flag is cleared as it is read, so one press shows at most one menu.
    if (std::exchange(m_ContextualPress, false))
        ShowContextualMenu(event->pos());
}

void HostControlWidget::mousePressEvent(QMouseEvent* event) { Press(event); }

// The control tells double clicks apart itself (by time and row): the second press is a press.
void HostControlWidget::mouseDoubleClickEvent(QMouseEvent* event) { Press(event); }

void HostControlWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_Control)
        return;
    // During a tracked press, moves become drag calls at the new window point.
    if (m_Tracking) {
        m_LastPoint = ToWindow(event->position().toPoint());
        RepeatDrag();
        return;
    }
    using MoveHandler = void (*)(PluginControl, int32_t, int32_t);
    const QPoint local = event->position().toPoint();
    // Untracked moves go to the MouseMove handler in the widget's own coordinates, not window
    // coordinates.
    m_Control->Call(reinterpret_cast<MoveHandler>(m_Control->EventInstance("MouseMove")), local.x(), local.y());
}

// A drag started from inside the call takes the press over: its release ends the drag, and the
// control gets no more calls for that press, not even from the repeat while the drag runs.
void HostControlWidget::RepeatDrag()
{
    if (!m_Control || !m_Tracking)
        return;
    // While a drag runs, the press is no longer tracked and the control is not called.
    if (DragItem::InProgress())
        return EndTracking();
    QPointer<HostControlWidget> alive(this);
    // A changed drag count after the call means the call started a drag, which ends tracking.
    const quint64 drags = DragItem::DragsRun();
    m_Control->Call(m_Control->Behaviour().mouseDragFunction, m_LastPoint.x(), m_LastPoint.y());
    if (alive && DragItem::DragsRun() != drags)
        EndTracking();
}

void HostControlWidget::EndTracking()
{
    m_Tracking = false;
    m_DragRepeat.stop();
}

void HostControlWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a tracked press gets a mouse-up call. Releases of untracked presses are dropped.
    if (!m_Control || !m_Tracking)
        return;
    EndTracking();
    const QPoint point = ToWindow(event->position().toPoint());
    m_Control->Call(m_Control->Behaviour().mouseUpFunction, point.x(), point.y());
}

void HostControlWidget::leaveEvent(QEvent*)
{
    if (m_Control)
        m_Control->Call(reinterpret_cast<void (*)(PluginControl)>(m_Control->EventInstance("MouseExit")));
}

void HostControlWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_Control)
        return;
    // Positive scrolls towards the end of the content: the wheel turned towards the user.
    const int turn = event->angleDelta().y();
    // Turns give a delta of -1, 0 or 1: an angle delta of -120 gives 1, +120 gives -1, and a
    // purely horizontal turn gives 0.
    const int32_t delta = turn < 0 ? 1 : turn > 0 ? -1 : 0;
    const QPoint point = ToWindow(event->position().toPoint());
    const bool taken = m_Control->Call(m_Control->Behaviour().mouseWheelFunction, point.x(), point.y(), delta);
    // An untaken wheel event stays ignored, so Qt passes it to the parent.
    event->setAccepted(taken);
}

// ---- Drag and drop: the control answers where a drop is refused; the drag is one DragItem from
// the time it enters until it leaves or drops.

void HostControlWidget::AcceptRawDataDrop(const QString& type)
{
    m_AcceptedDropTypes.insert(type);
    // Each call adds one type. Drops are enabled on the first call.
    setAcceptDrops(true);
}

void HostControlWidget::dragEnterEvent(QDragEnterEvent* event)
{
    ObjectRef item = DragItem::Of(event->mimeData());
    const DragItem* drag = DragItem::From(item.Get());
    // A drag enters only when a control exists, the mime data carries a DragItem, and that item
    // offers any of the registered types.
    const bool accepted = m_Control && drag &&
        std::any_of(m_AcceptedDropTypes.cbegin(), m_AcceptedDropTypes.cend(),
                    [&](const QString& type) { return drag->RawDataAvailable(type); });
    if (!accepted)
        return event->ignore();
    // The item is kept until the drag leaves or drops.
    m_IncomingDrag = std::move(item);
    // A move follows at once; it asks the control about the point.
    event->acceptProposedAction();
}

bool HostControlWidget::DragOver(const QPoint& local)
{
    auto handler = reinterpret_cast<DragOverHandler>(m_Control->EventInstance("DragOver"));
    const ObjectRef drag = m_IncomingDrag;
    // The local copy holds the item for the call. A true answer means the control refuses the drop
    // here.
    return m_Control->Call(handler, local.x(), local.y(), drag.Get());
}

void HostControlWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_Control || !m_IncomingDrag)
        return event->ignore();
    if (DragOver(event->position().toPoint()))
        event->ignore();
    else
        event->acceptProposedAction();
}

void HostControlWidget::dragLeaveEvent(QDragLeaveEvent*)
{
    // The item is cleared before DragExit runs, so no later event sees the finished drag.
    const ObjectRef drag = std::exchange(m_IncomingDrag, ObjectRef());
    if (m_Control && drag)
        m_Control->Call(reinterpret_cast<DragHandler>(m_Control->EventInstance("DragExit")), drag.Get());
}

void HostControlWidget::dropEvent(QDropEvent* event)
{
    const ObjectRef drag = std::exchange(m_IncomingDrag, ObjectRef());
    if (!m_Control || !drag)
        return event->ignore();
    // The drop is accepted before DropObject runs, whatever the control does with it.
    event->acceptProposedAction();
    m_Control->Call(reinterpret_cast<DragHandler>(m_Control->EventInstance("DropObject")), drag.Get());
}

void HostControlWidget::keyPressEvent(QKeyEvent* event)
{
    // Modifier keys alone are no key presses for the control: they come with the next key.
    const int key = event->key();
    const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
        key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
    // Lone modifier keys, and every key when there is no control, go to QWidget's default.
    if (!m_Control || modifierOnly)
        return QWidget::keyPressEvent(event);
    QPointer<HostControlWidget> alive(this);
    const QString text = event->text();
    // The first UTF-16 unit of the typed text is sent, or 0 when the key types nothing, such as an
    // arrow.
    const int32_t charCode = text.isEmpty() ? 0 : static_cast<int32_t>(text.at(0).unicode());
    const bool taken = m_Control->Call(m_Control->Behaviour().keyDownFunction, charCode, KeyCode(event->key()),
                                       ModifierBits(event->modifiers()));
    if (!alive)
        return;
    // An untaken key goes to QWidget's default, which ignores it so the parent can handle it.
    if (taken)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void HostControlWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_Control)
        m_Control->Call(m_Control->Behaviour().gotFocusFunction);
}

void HostControlWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (m_Control)
        m_Control->Call(m_Control->Behaviour().lostFocusFunction);
}

void HostControlWidget::StateChanged(uint32_t flags)
{
    if (m_Control)
        m_Control->Call(m_Control->Behaviour().stateChangedFunction, flags);
}

// Resizing and moving both report a change of bounds.
void HostControlWidget::resizeEvent(QResizeEvent*) { StateChanged(PLUGIN_STATE_BOUNDS); }
void HostControlWidget::moveEvent(QMoveEvent*) { StateChanged(PLUGIN_STATE_BOUNDS); }

// Only the widget's own showing and hiding count; the window system's (a window minimised and
// restored) leaves the control's visibility as it was.
void HostControlWidget::showEvent(QShowEvent* event)
{
    QPointer<HostControlWidget> alive(this);
    // The control is opened on the first show. Later shows find it open and skip this.
    OpenControl();
    if (alive && !event->spontaneous())
        StateChanged(PLUGIN_STATE_VISIBILITY);
}

void HostControlWidget::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        StateChanged(PLUGIN_STATE_VISIBILITY);
}

void HostControlWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only activation and enabled changes are reported. Other changes reach QWidget alone.
    if (event->type() == QEvent::ActivationChange)
        StateChanged(PLUGIN_STATE_ACTIVATION);
    else if (event->type() == QEvent::EnabledChange)
        StateChanged(PLUGIN_STATE_ENABLED);
}
