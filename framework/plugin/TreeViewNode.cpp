/*
 * Resolves the node class's constructors, property accessors and methods from the host runtime
 * into one table, by their declarations, and exposes each as a member of the TreeViewNode handle.
 * Method calls go through Call, which answers a zero value when the member is unbound or the node
 * is nil, and runs the rest through PluginBoundary. Strings cross as StringRef, colours as
 * 0xRRGGBB and item data as a host Variant object, and results that carry a reference are adopted.
 * BindMembers must run before nodes are made or adopted, because Adopt and CreateOf both need the
 * node class it finds.
 */
#include "framework/plugin/TreeViewNode.h"

#include "framework/plugin/HostContainers.h"
#include "framework/plugin/MemberBinder.h"
#include "framework/plugin/NodePropertyAccess.h"
#include "framework/plugin/PluginBoundary.h"
#include "framework/ui/HostGraphics.h"

namespace {

struct NodeMembers {
    PluginFunction init = nullptr;
    PluginFunction exit = nullptr;
    void (*constructor)(PluginObject, PluginString) = nullptr;
    void (*constructor2)(PluginObject, PluginString, PluginObject) = nullptr;
    void (*constructor3)(PluginObject, PluginString, PluginObject, bool) = nullptr;
    HostProperty itemData, image;
#define TREEVIEW_NODE_PROPERTY(name, type, pluginType) HostProperty property##name;
#include "framework/plugin/TreeViewNodeProperties.inc"
#undef TREEVIEW_NODE_PROPERTY
    PluginObject (*node)(PluginObject, int32_t) = nullptr;
    int32_t (*nodeCount)(PluginObject) = nullptr;
    void (*appendNode)(PluginObject, PluginObject) = nullptr;
    void (*setExpanded)(PluginObject, bool, bool) = nullptr;
    bool (*expanded)(PluginObject) = nullptr;
    int32_t (*depth)(PluginObject) = nullptr;
    bool (*selected)(PluginObject) = nullptr;
    void (*addSubItem)(PluginObject, PluginString) = nullptr;
    PluginString (*itemText)(PluginObject, int32_t) = nullptr;
    void (*setItemText)(PluginObject, int32_t, PluginString) = nullptr;
    void (*removeChildAt)(PluginObject, int32_t) = nullptr;
    void (*removeChild)(PluginObject, PluginObject) = nullptr;
    void (*swap)(PluginObject, int32_t, int32_t) = nullptr;
    int32_t (*index)(PluginObject) = nullptr;
    const HostClass* nodeClass = nullptr;
};

// One table for the whole process; each pointer and property stays unbound until BindMembers fills
// it.
NodeMembers g_Node;

// Calls a node member; an exception of a handler it raised comes back here.
template <typename R, typename... P, typename... A>
R Call(R (*fn)(PluginObject, P...), PluginObject node, A... args)
{
    // An unbound member or a nil node answers R(): 0, false, nil, or nothing for void, so every
    // wrapper below is harmless before binding.
    if (!fn || !node)
        return R();
    return PluginBoundary::Call([&] { return fn(node, args...); });
}

// A plain property's value in the application's type, read and written through the plug-in's type.
template <typename T>
T ReadValue(const HostProperty& property, PluginObject node)
{
    return ReadNodeProperty<T>(property, node);
}

template <>
QString ReadValue<QString>(const HostProperty& property, PluginObject node)
{
    // The getter's result carries one reference, which StringRef::Adopt takes over, so the host
    // string is released once it has been turned into text.
    return StringRef::Adopt(ReadNodeProperty<PluginString>(property, node)).Text();
}

template <>
QColor ReadValue<QColor>(const HostProperty& property, PluginObject node)
{
    // fromRgb ignores the alpha byte, so a stored 0xFF0000 reads back as opaque red.
    return QColor::fromRgb(ReadNodeProperty<PluginColor>(property, node));
}

void WriteValue(const HostProperty& property, PluginObject node, bool value)
{
    WriteNodeProperty(property, node, value);
}
void WriteValue(const HostProperty& property, PluginObject node, const QString& value)
{
    WriteNodeProperty(property, node, StringRef::FromText(value).Get());
}
void WriteValue(const HostProperty& property, PluginObject node, const QColor& value)
{
    // Stripping the alpha byte leaves the 0xRRGGBB form: opaque red has rgb() 0xFFFF0000 and is
    // written as 0xFF0000.
    WriteNodeProperty<PluginColor>(property, node, value.rgb() & 0xFFFFFFu);
}

} // namespace

QString TreeViewNode::BindMembers(const HostRuntime& runtime)
{
    MemberBinder bind(runtime);
    NodeMembers& m = g_Node;
    // Method keys are the class name, a dot and the full declaration, and they must match the
    // plug-in's declarations exactly.
    const QString c = QStringLiteral("TreeViewNode.");
    bind.Bind(m.init, c + "__init");
    bind.Bind(m.exit, c + "__exit");
    bind.Bind(m.constructor, c + "TreeViewNode(text as String)");
    bind.Bind(m.constructor2, c + "TreeViewNode(text as String,image as Picture)");
    bind.Bind(m.constructor3, c + "TreeViewNode(text as String,image as Picture,hasExpander as Boolean)");
// One property binding for each entry of the properties list, keyed by class, name and the
// plug-in's type name.
#define TREEVIEW_NODE_PROPERTY(name, type, pluginType) bind.Bind(m.property##name, "TreeViewNode", #name, pluginType);
#include "framework/plugin/TreeViewNodeProperties.inc"
#undef TREEVIEW_NODE_PROPERTY
    bind.Bind(m.itemData, "TreeViewNode", "ItemData", "Variant");
    bind.Bind(m.image, "TreeViewNode", "Image", "Picture");
    bind.Bind(m.node, c + "Node(index as Integer) as TreeViewNode");
    bind.Bind(m.nodeCount, c + "NodeCount() as Integer");
    bind.Bind(m.appendNode, c + "AppendNode(node as TreeViewNode)");
    bind.Bind(m.setExpanded, c + "SetExpanded(value as Boolean,refresh as Boolean)");
    bind.Bind(m.expanded, c + "Expanded() as Boolean");
    bind.Bind(m.depth, c + "Depth() as Integer");
    bind.Bind(m.selected, c + "Selected() as Boolean");
    bind.Bind(m.addSubItem, c + "AddSubItem(text as String)");
    bind.Bind(m.itemText, c + "ItemText(columnIndex as Integer) as String");
    // The setter of the assignable ItemText method is bound under the getter's declaration with
    // ".Set" appended.
    bind.Bind(m.setItemText, c + "ItemText(columnIndex as Integer) as String.Set");
    bind.Bind(m.removeChildAt, c + "RemoveChildAt(index as Integer)");
    bind.Bind(m.removeChild, c + "RemoveChild(node as TreeViewNode)");
    bind.Bind(m.swap, c + "Swap(indexA as Integer,indexB as Integer)");
    bind.Bind(m.index, c + "Index() as Integer");
    // Adopt and CreateOf refuse every object while this is null, so a missing class leaves every
    // node nil.
    m.nodeClass = runtime.FindClass(QStringLiteral("TreeViewNode"));
    return bind.Missing();
}

TreeViewNode TreeViewNode::Adopt(PluginObject object)
{
    // The reference is taken into held before the checks, so an object rejected as a non-node
    // still has its reference dropped on return.
    ObjectRef held = ObjectRef::Adopt(object);
    if (!object || !g_Node.nodeClass || !object->IsA(*g_Node.nodeClass))
        return TreeViewNode();
    return TreeViewNode(std::move(held));
}

TreeViewNode TreeViewNode::Retain(PluginObject object)
{
    // Adds the reference Adopt will own, for an object that was only borrowed, such as an event
    // parameter.
    HostLockObject(object);
    return Adopt(object);
}

TreeViewNode TreeViewNode::Create(const QString& text, const QImage& image, bool hasExpander,
                                  std::unique_ptr<ObjectExtension> extension)
{
    return CreateOf(QStringLiteral("TreeViewNode"), text, PictureOf(image), hasExpander, std::move(extension));
}

ObjectRef TreeViewNode::PictureOf(const QImage& image)
{
    return image.isNull() ? ObjectRef() : HostPicture::New(image);
}

TreeViewNode TreeViewNode::CreateOf(const QString& className, const QString& text, const ObjectRef& picture,
                                    bool hasExpander, std::unique_ptr<ObjectExtension> extension)
{
    HostRuntime* runtime = HostRuntime::Current();
    if (!runtime || !g_Node.nodeClass)
        return TreeViewNode();
    // The node class itself is used directly; any other name is registered as a subclass whose
    // superclass is the node class's name.
    const HostClass* cls = className == g_Node.nodeClass->name
        ? g_Node.nodeClass
        : runtime->AddPluginSubclass(className, g_Node.nodeClass->name);
    if (!cls)
        return TreeViewNode();
    ObjectRef object = runtime->NewInstance(*cls);
    if (!object)
        return TreeViewNode();
    // The extension is attached before the constructor runs and is owned by the object from then
    // on, so the application's fields live as long as the node.
    object.Get()->SetExtension(std::move(extension));
    const StringRef textRef = StringRef::FromText(text);
    // Only the three-argument constructor is used, since text, picture and expander cover the
    // other two; textRef and picture stay alive across the borrowed call.
    Call(g_Node.constructor3, object.Get(), textRef.Get(), picture.Get(), hasExpander);
    return TreeViewNode(std::move(object));
}

bool TreeViewNode::IsA(const char* className) const
{
    if (!m_Object)
        return false;
    const QString wanted = QString::fromLatin1(className);
    // Walks from the object's own class up through its superclasses by name: a FolderNode whose
    // superclass is TreeViewNode answers true for both "FolderNode" and "TreeViewNode".
    for (const HostClass* cls = &m_Object.Get()->Class(); cls; cls = cls->super)
        if (cls->name == wanted)
            return true;
    return false;
}

#define TREEVIEW_NODE_PROPERTY(name, type, pluginType)                                                                 \
    type TreeViewNode::name() const { return ReadValue<type>(g_Node.property##name, Get()); }                          \
    void TreeViewNode::Set##name(In<type> value) { WriteValue(g_Node.property##name, Get(), value); }
#include "framework/plugin/TreeViewNodeProperties.inc"
#undef TREEVIEW_NODE_PROPERTY
QVariant TreeViewNode::ItemData() const
{
    // The property holds a host object that carries a reference; a nil value or one that is not a
    // Variant gives an invalid QVariant.
    const ObjectRef value = ObjectRef::Adopt(ReadNodeProperty<PluginObject>(g_Node.itemData, Get()));
    const HostVariant* variant = HostVariant::From(value.Get());
    return variant ? variant->value : QVariant();
}
void TreeViewNode::SetItemData(const QVariant& value)
{
    ObjectRef variant;
    // An invalid value, or no runtime, writes nil and so clears whatever item data was stored.
    if (value.isValid() && HostRuntime::Current()) {
        variant = HostRuntime::Current()->NewInstance(QStringLiteral("Variant"));
        if (HostVariant* held = HostVariant::From(variant.Get()))
            held->value = value;
    }
    WriteNodeProperty(g_Node.itemData, Get(), variant.Get());
}
ObjectRef TreeViewNode::Image() const { return ObjectRef::Adopt(ReadNodeProperty<PluginObject>(g_Node.image, Get())); }
// A null image writes a nil picture, which removes the node's image.
void TreeViewNode::SetImage(const QImage& image) { WriteNodeProperty(g_Node.image, Get(), PictureOf(image).Get()); }
// The child comes back with a reference that Adopt takes; an out-of-range index or a child that is
// not a node gives a nil handle.
TreeViewNode TreeViewNode::Node(int index) const { return Adopt(Call(g_Node.node, Get(), index)); }
int TreeViewNode::NodeCount() const { return Call(g_Node.nodeCount, Get()); }
void TreeViewNode::AppendNode(const TreeViewNode& node) { Call(g_Node.appendNode, Get(), node.Get()); }
void TreeViewNode::SetExpanded(bool value, bool refresh) { Call(g_Node.setExpanded, Get(), value, refresh); }
bool TreeViewNode::Expanded() const { return Call(g_Node.expanded, Get()); }
int TreeViewNode::Depth() const { return Call(g_Node.depth, Get()); }
bool TreeViewNode::Selected() const { return Call(g_Node.selected, Get()); }
// The temporary StringRef lives until the end of the full expression, so it covers the whole
// borrowed call.
void TreeViewNode::AddSubItem(const QString& text) { Call(g_Node.addSubItem, Get(), StringRef::FromText(text).Get()); }
QString TreeViewNode::ItemText(int columnIndex) const
{
    // The getter's result carries a reference, adopted here so it is released after the text is
    // copied out.
    return StringRef::Adopt(Call(g_Node.itemText, Get(), columnIndex)).Text();
}
void TreeViewNode::SetItemText(int columnIndex, const QString& text)
{
    Call(g_Node.setItemText, Get(), columnIndex, StringRef::FromText(text).Get());
}
void TreeViewNode::RemoveChildAt(int index) { Call(g_Node.removeChildAt, Get(), index); }
void TreeViewNode::RemoveChild(const TreeViewNode& node) { Call(g_Node.removeChild, Get(), node.Get()); }
void TreeViewNode::Swap(int indexA, int indexB) { Call(g_Node.swap, Get(), indexA, indexB); }
int TreeViewNode::Index() const { return Call(g_Node.index, Get()); }
