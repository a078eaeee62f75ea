/*
 * Implements the host's DragItem over a Qt drag. New ties an item to the control that made it, the
 * application fills public and private raw data, and Drag packs the public data as MIME formats
 * under one prefix and runs QDrag::exec. While exec runs, g_Running remembers the item, its MIME
 * data and the QDrag. Of can then hand a drop inside the program that very item, private data
 * included, and SetDragCursor can change the running drag's pointer. A drag from elsewhere gets a
 * fresh item holding only the prefixed formats.
 */
#include "framework/plugin/DragItem.h"

#include "framework/plugin/ControlView.h"
#include "framework/plugin/HostControl.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginBoundary.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

const char* const kNewDragItem =
    "NewDragItem(x as Integer,y as Integer,width as Integer,height as Integer) as DragItem";

// Raised once for each drag that reaches exec and read by DragsRun.
quint64 g_DragsRun = 0;

// The drag this program runs now: a drop inside the program gets its item back by its MIME data.
struct RunningDrag {
    DragItem* item = nullptr;
    const QMimeData* data = nullptr;
    QDrag* drag = nullptr;
};
RunningDrag g_Running;

PluginObject NewDragItem(PluginControl control, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return PluginBoundary::Guarded(PluginObject(nullptr),
                                   [&] { return DragItem::New(control, QRect(x, y, width, height)).Release(); });
}

QWidget* WidgetOf(PluginObject control)
{
    HostControl* host = HostControl::From(control);
    // A missing control, or a view that is not a QWidget, gives null, and Drag then refuses to
    // start.
    return host ? dynamic_cast<QWidget*>(host->View()) : nullptr;
}

// A pointer as a drag shows it. Qt takes a drag pointer's hot spot at the centre of its picture,
// so the picture is widened with transparent space until the hot spot is its centre.
QPixmap CentredOnHotSpot(const QCursor& cursor)
{
    const QPixmap picture = cursor.pixmap();
    if (picture.isNull())
        return picture;
    const QPoint hot = cursor.hotSpot();
    // A 32x32 picture with its hot spot at (4,4) gives half = max(4,28,4,28) = 28: a 56x56 canvas
    // with the picture drawn at (24,24), which puts the hot spot at (28,28), the centre.
    const int half = std::max({hot.x(), picture.width() - hot.x(), hot.y(), picture.height() - hot.y()});
    QPixmap centred(2 * half, 2 * half);
    centred.fill(Qt::transparent);
    QPainter painter(&centred);
    painter.drawPixmap(half - hot.x(), half - hot.y(), picture);
    return centred;
}

// The same pointer for every action a target can answer, refusal included; a pointer without a
// picture leaves Qt's own.
void ShowCursor(QDrag& drag, const QCursor& cursor)
{
    const QPixmap shown = CentredOnHotSpot(cursor);
    for (Qt::DropAction action : {Qt::IgnoreAction, Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
        drag.setDragCursor(shown, action);
}

} // namespace

DragItem::DragItem(const HostClass& cls) : HostObject(cls) {}

DragItem* DragItem::From(PluginObject object) { return dynamic_cast<DragItem*>(object); }

ObjectRef DragItem::New(PluginControl source, const QRect& windowBounds)
{
    HostRuntime* runtime = HostRuntime::Current();
    // Made through the runtime so the registered DragItem factory builds it. Without a runtime, or
    // with an instance of another class, From fails and nothing is set.
    ObjectRef item = runtime ? runtime->NewInstance(QStringLiteral("DragItem")) : ObjectRef();
    if (DragItem* drag = From(item.Get())) {
        // The item holds its own reference to the control, so Drag can still find its widget
        // later.
        drag->m_Source = ObjectRef::Retain(source);
        drag->m_Bounds = windowBounds;
    }
    return item;
}

ObjectRef DragItem::Of(const QMimeData* data)
{
    if (!data)
        return ObjectRef();
    // The data pointer matches the one Drag handed Qt only for this program's own running drag, so
    // the same item comes back with its private data.
    if (g_Running.item && g_Running.data == data)
        return ObjectRef::Retain(g_Running.item);
    HostRuntime* runtime = HostRuntime::Current();
    ObjectRef item = runtime ? runtime->NewInstance(QStringLiteral("DragItem")) : ObjectRef();
    if (DragItem* drag = From(item.Get())) {
        // MimeFormat of an empty type is the bare prefix. Each format with that prefix becomes a
        // public entry named by the rest, so the format for "Rova" comes back as "Rova".
        const QString prefix = MimeFormat(QString());
        for (const QString& format : data->formats())
            if (format.startsWith(prefix))
                drag->m_Public.insert(format.mid(prefix.size()), data->data(format));
    }
    return item;
}

QString DragItem::MimeFormat(const QString& type) { return QStringLiteral("application/x-vorlane-rawdata.") + type; }

void DragItem::SetRawData(const QString& type, const QByteArray& data) { m_Public.insert(type, data); }

void DragItem::SetPrivateRawData(const QString& type, const QByteArray& data) { m_Private.insert(type, data); }

bool DragItem::RawDataAvailable(const QString& type) const
{
    return m_Public.contains(type) || m_Private.contains(type);
}

// Private data wins over public data of the same type; a type in neither gives an empty array.
QByteArray DragItem::RawData(const QString& type) const { return m_Private.value(type, m_Public.value(type)); }

void DragItem::SetDragCursor(const QCursor& cursor)
{
    m_Cursor = cursor;
    // Only the running item updates the live QDrag; any other item keeps the pointer for its own
    // Drag.
    if (g_Running.item == this && g_Running.drag)
        ShowCursor(*g_Running.drag, m_Cursor);
}

Qt::DropAction DragItem::Drag()
{
    QWidget* source = WidgetOf(m_Source.Get());
    // Drags do not nest: Drag while another drag from here runs answers IgnoreAction.
    if (!source || g_Running.item)
        return Qt::IgnoreAction;
    auto* data = new QMimeData;
    for (auto it = m_Public.cbegin(); it != m_Public.cend(); ++it)
        data->setData(MimeFormat(it.key()), it.value());
    // Qt deletes the drag (and with it the data) once it has ended.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    // m_Bounds is in window coordinates, so it is mapped into the source widget for grab.
    const QRect row(source->mapFrom(source->window(), m_Bounds.topLeft()), m_Bounds.size());
    if (row.isValid()) {
        drag->setPixmap(source->grab(row));
        // The picture sits so the pointer keeps the spot within the rectangle where it is now.
        drag->setHotSpot(source->mapFromGlobal(QCursor::pos()) - row.topLeft());
    }
    ShowCursor(*drag, m_Cursor);
    ++g_DragsRun;
    // Keeps the item alive through exec, whose nested event loop may run code that drops other
    // references to it.
    ObjectRef self = ObjectRef::Retain(this);
    g_Running = RunningDrag{this, data, drag};
    // Offers copy or move, with copy as the default, and blocks in Qt's own event loop until the
    // drop or a cancel.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // Cleared at once after exec, so InProgress turns false and Of no longer matches data Qt
    // deletes with the drag.
    g_Running = RunningDrag{};
    return action;
}

quint64 DragItem::DragsRun() { return g_DragsRun; }

bool DragItem::InProgress() { return g_Running.item != nullptr; }

namespace HostServices {

void InstallDragAndDrop(HostRuntime& runtime, HostClass& rectControl)
{
    runtime.AddHostClass(QStringLiteral("DragItem"), QString(),
                         [](const HostClass& cls) -> HostObject* { return new DragItem(cls); });
    // Method tables hold every entry as the generic PluginFunction, keyed by the full declaration
    // string.
    rectControl.methods[kNewDragItem] = reinterpret_cast<PluginFunction>(&NewDragItem);
}

} // namespace HostServices
