#pragma once
// A TreeView of the real library with a view that draws into an image the size of its window, and
// nodes made by writing their records directly (painting does not depend on how the tree was built).
#include "../plugin/PluginTestSupport.h"

#include "NodeRecords.h"
#include "ScrollBar.h"
#include "TreeViewData.h"
#include "framework/plugin/HostContainers.h"
#include "framework/ui/HostGraphics.h"

#include <QImage>
#include <memory>

// The control at `bounds` in a window `windowSize` large; drawing lands on `window` at its place.
class PaintedView : public FakeView {
public:
    PaintedView(const PluginRect& at, QSize windowSize)
        : window(std::make_shared<QImage>(windowSize, QImage::Format_ARGB32_Premultiplied))
    {
        bounds = at;
        window->fill(Qt::magenta);
    }
    // The control's graphics: control coordinates on the control's part of the window.
    ObjectRef NewGraphics() override
    {
        control = std::make_shared<QImage>(bounds.right - bounds.left, bounds.bottom - bounds.top,
                                           QImage::Format_ARGB32_Premultiplied);
        control->fill(Qt::magenta);
        ObjectRef graphics = HostGraphics::New(control);
        HostGraphics::From(graphics.Get())->windowOrigin = QPoint(bounds.left, bounds.top);
        return graphics;
    }
    // The control's pixel (x, y) in control coordinates, as its last paint left it.
    QRgb Pixel(int x, int y) const { return control ? control->pixel(x, y) : 0; }

    std::shared_ptr<QImage> window;
    std::shared_ptr<QImage> control;
};

class PaintedTree {
public:
    explicit PaintedTree(const PluginRect& bounds = PluginRect{0, 0, 100, 100}, QSize windowSize = QSize(400, 400))
        : library(2006), runtime(*library.runtime), view(bounds, windowSize)
    {
        object = runtime.NewInstance("TreeView");
        host = HostControl::From(object.Get());
        host->SetView(&view);
        host->Open();
    }
    ~PaintedTree()
    {
        host->Close();
        host->SetView(nullptr);
    }
    TreeViewData& Data() const { return *static_cast<TreeViewData*>(host->InstanceData()); }
    PluginControl Get() const { return object.Get(); }

    template <typename Fn>
    Fn Member(const char* key) const
    {
        return MemberOf<Fn>(runtime, QString::fromLatin1(key));
    }
    template <typename T>
    void Set(const char* property, T value)
    {
        runtime.Property(QStringLiteral("TreeView"), QString::fromLatin1(property)).Set<T>(Get(), value);
    }
    template <typename T>
    T Read(const char* property) const
    {
        return runtime.Property(QStringLiteral("TreeView"), QString::fromLatin1(property)).Get<T>(Get());
    }

    // The host's redraw of the control (the first one creates the scroll bar).
    void Paint() { host->Call(host->Behaviour().redrawFunction); }

    // A node of the control, not yet on a row.
    ObjectRef Node(const QString& text, int16_t level = 2, const char* className = "TreeViewNode")
    {
        ObjectRef node = runtime.NewInstance(QString::fromLatin1(className));
        TreeViewNodeRecord* record = Record(node.Get());
        record->Text = HostNewString(text);
        record->Level = level;
        record->Owner = Get();
        record->TextColor = 0x000000;
        return node;
    }
    TreeViewNodeRecord* Record(PluginObject node) const
    {
        auto classData = ServiceOf<PluginGetClassDataFn>(runtime, "GetClassData");
        return static_cast<TreeViewNodeRecord*>(classData(node, runtime.PluginClass(QStringLiteral("TreeViewNode"))));
    }
    TreeViewCheckboxNodeRecord* CheckboxRecord(PluginObject node) const
    {
        auto classData = ServiceOf<PluginGetClassDataFn>(runtime, "GetClassData");
        return static_cast<TreeViewCheckboxNodeRecord*>(
            classData(node, runtime.PluginClass(QStringLiteral("TreeViewCheckboxNode"))));
    }
    // Makes child a child of parent (which gets an expander).
    void Adopt(PluginObject parent, PluginObject child)
    {
        TreeViewNodeRecord* p = Record(parent);
        if (!p->Children)
            p->Children = runtime.NewInstance(QStringLiteral("ObjectArray")).Release();
        HostObjectArray::From(p->Children)->Append(child);
        Record(child)->Parent = parent;
    }
    // Shows the node on the next row.
    void AddRow(PluginObject node) { HostObjectArray::From(Data().ScreenVector)->Append(node); }
    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            AddRow(Node(QStringLiteral("Row %1").arg(i)).Get());
    }

    LoadedLibrary library;
    HostRuntime& runtime;
    PaintedView view;
    ObjectRef object;
    HostControl* host = nullptr;
};
