/*
 * Raises the control's events by fetching the owner's handler from TreeViewData::EventHandlers and
 * calling it through the function type that event expects. Every raise skips the call when there
 * is no data or no handler, and the Boolean raises then answer false. While a handler runs, Held
 * locks the control and every object argument, and each lock is released in reverse order once the
 * handler returns.
 */
#include "Events.h"

#include "HostLink.h"

namespace {

// The cached entry is untyped, so each raise casts it to the signature of its event; pairing an
// event with the wrong handler type would call the owner's method with the wrong arguments.
template <typename Fn>
Fn Handler(const TreeViewData* data, TreeViewEvent event)
{
    // Null data answers no handler, so a raise on a control without data is skipped like an
    // unimplemented event.
    return data ? reinterpret_cast<Fn>(data->EventHandlers[event]) : nullptr;
}

// Holds a reference to an object for the length of an event call.
class Held {
public:
    // The lock is taken in the constructor and dropped in the destructor, so the reference
    // outlives the handler call even when the handler throws.
    explicit Held(PluginObject object) : m_Object(object) { LockObject(m_Object); }
    ~Held() { UnlockObject(m_Object); }
    // Copying is forbidden because each copy would unlock the object once more than it locked it.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    PluginObject m_Object;
};

using PlainHandler = void (*)(PluginControl);
using NodeHandler = void (*)(PluginControl, PluginObject, int32_t);
using PointHandler = void (*)(PluginControl, int32_t, int32_t);
using MouseDownHandler = bool (*)(PluginControl, int32_t, int32_t, bool);
using KeyDownHandler = bool (*)(PluginControl, int32_t, int32_t, int32_t);
using IndexHandler = void (*)(PluginControl, int32_t);
using NodeDragHandler = void (*)(PluginControl, PluginObject, int32_t, PluginObject);
using DragOverHandler = bool (*)(PluginControl, int32_t, int32_t, int32_t, PluginObject);
using DropHandler = void (*)(PluginControl, PluginObject, PluginObject);
using DragHandler = void (*)(PluginControl, PluginObject);

} // namespace

// Every event call also holds the control, so a handler that closes the control's window cannot have
// it destroyed while the control is still working.

bool Implements(const TreeViewData* data, TreeViewEvent event) { return data && data->EventHandlers[event]; }

void RaiseEvent(PluginControl instance, TreeViewData* data, TreeViewEvent event)
{
    if (auto handler = Handler<PlainHandler>(data, event)) {
        // Declared before the call, so the lock is taken first and released only when the handler
        // has returned.
        Held heldInstance(instance);
        handler(instance);
    }
}

void RaiseNodeEvent(PluginControl instance, TreeViewData* data, TreeViewEvent event, PluginObject node, int32_t row)
{
    if (auto handler = Handler<NodeHandler>(data, event)) {
        Held heldInstance(instance);
        // The node is locked after the control and released before it, because locals are
        // destroyed in reverse order.
        Held heldNode(node);
        handler(instance, node, row);
    }
}

void RaisePointEvent(PluginControl instance, TreeViewData* data, TreeViewEvent event, int32_t x, int32_t y)
{
    if (auto handler = Handler<PointHandler>(data, event)) {
        Held heldInstance(instance);
        handler(instance, x, y);
    }
}

bool RaiseMouseDown(PluginControl instance, TreeViewData* data, int32_t x, int32_t y, bool isRightButton)
{
    // Without a handler the press is reported as not handled (false).
    auto handler = Handler<MouseDownHandler>(data, kEventMouseDown);
    if (!handler)
        return false;
    Held heldInstance(instance);
    // The handler's answer is returned as it is; the caller decides what true means.
    return handler(instance, x, y, isRightButton);
}

bool RaiseKeyDown(PluginControl instance, TreeViewData* data, int32_t charCode, int32_t keyCode, int32_t modifiers)
{
    auto handler = Handler<KeyDownHandler>(data, kEventKeyDown);
    if (!handler)
        return false;
    Held heldInstance(instance);
    return handler(instance, charCode, keyCode, modifiers);
}

void RaiseHeaderClick(PluginControl instance, TreeViewData* data, int32_t headerIndex)
{
    if (auto handler = Handler<IndexHandler>(data, kEventHeaderClick)) {
        Held heldInstance(instance);
        handler(instance, headerIndex);
    }
}

void RaiseBeginDragNode(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row, PluginObject drag)
{
    if (auto handler = Handler<NodeDragHandler>(data, kEventBeginDragNode)) {
        Held heldInstance(instance);
        Held heldNode(node);
        // The drag item is locked too, so it stays alive even if the handler drops its last other
        // reference.
        Held heldDrag(drag);
        handler(instance, node, row, drag);
    }
}

bool RaiseDragOver(PluginControl instance, TreeViewData* data, int32_t x, int32_t y, int32_t part, PluginObject drag)
{
    // TreeView_DragOver returns this answer directly when a handler cancels the event.
    auto handler = Handler<DragOverHandler>(data, kEventDragOver);
    if (!handler)
        return false;
    Held heldInstance(instance);
    Held heldDrag(drag);
    return handler(instance, x, y, part, drag);
}

void RaiseDragOverNode(PluginControl instance, TreeViewData* data, PluginObject node, int32_t row, PluginObject drag)
{
    if (auto handler = Handler<NodeDragHandler>(data, kEventDragOverNode)) {
        Held heldInstance(instance);
        Held heldNode(node);
        Held heldDrag(drag);
        handler(instance, node, row, drag);
    }
}

void RaiseDropObject(PluginControl instance, TreeViewData* data, PluginObject dropOn, PluginObject drag)
{
    // dropOn can be the null target that TreeView_DropObject passes when the proposed node has
    // left the rows.
    if (auto handler = Handler<DropHandler>(data, kEventDropObject)) {
        Held heldInstance(instance);
        Held heldNode(dropOn);
        Held heldDrag(drag);
        handler(instance, dropOn, drag);
    }
}

void RaiseDragExit(PluginControl instance, TreeViewData* data, PluginObject drag)
{
    if (auto handler = Handler<DragHandler>(data, kEventDragExit)) {
        Held heldInstance(instance);
        Held heldDrag(drag);
        handler(instance, drag);
    }
}
