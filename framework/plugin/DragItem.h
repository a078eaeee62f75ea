#pragma once
#include "framework/plugin/ObjectRef.h"

#include <QByteArray>
#include <QCursor>
#include <QMap>
#include <QRect>
#include <QString>
#include <Qt>

class HostClass;
class HostRuntime;
class QMimeData;

// The host's "DragItem": what one drag carries (raw data by a short type name such as "Rova") and
// the rectangle it starts from, in window coordinates of the control that made it. A control makes
// one with its "NewDragItem(...)" method; the application fills it and starts the drag with Drag().
// Underneath it is a Qt drag: public raw data travels as MIME data, private raw data stays inside the
// program. A drag started here arrives at a control of this program as the very item that started
// it; a drag from another program arrives as a new item over its MIME data.
class DragItem : public HostObject {
public:
    explicit DragItem(const HostClass& cls);
    static DragItem* From(PluginObject object);
    // A new item (one reference) made by the control for the rectangle.
    static ObjectRef New(PluginControl source, const QRect& windowBounds);
    // The item of an arriving drag (one reference), nil when the data is nil.
    static ObjectRef Of(const QMimeData* data);

    QRect Bounds() const { return m_Bounds; }

    void SetRawData(const QString& type, const QByteArray& data);
    // Data only a control of this program can receive.
    void SetPrivateRawData(const QString& type, const QByteArray& data);
    bool RawDataAvailable(const QString& type) const;
    QByteArray RawData(const QString& type) const;

    // The pointer the drag shows from now on, whatever the target under it answers: Qt's drag
    // pointers cover every widget's own pointer while a drag runs. A running drag shows it from its
    // next move.
    void SetDragCursor(const QCursor& cursor);
    QCursor DragCursor() const { return m_Cursor; }

    // Runs the drag from the control that made the item and answers the action the drop took
    // (Qt::IgnoreAction when nothing took it, or when the control is gone).
    Qt::DropAction Drag();
    // The number of drags run so far: a control widget tells by it that a drag took over the press
    // it was tracking (the release then goes to the drag).
    static quint64 DragsRun();
    // Whether a drag started here is under way (its event loop runs).
    static bool InProgress();

    // The MIME format that carries public raw data of a type.
    static QString MimeFormat(const QString& type);

private:
    ObjectRef m_Source; // the control that made the item
    QRect m_Bounds;
    QMap<QString, QByteArray> m_Public;
    QMap<QString, QByteArray> m_Private;
    QCursor m_Cursor;
};

namespace HostServices {
// The "DragItem" class and the controls' "NewDragItem(...)" method.
void InstallDragAndDrop(HostRuntime& runtime, HostClass& rectControl);
} // namespace HostServices
