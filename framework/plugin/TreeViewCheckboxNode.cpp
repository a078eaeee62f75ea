/*
 * Binds the check-box node's constructor and its three properties from the host runtime into one
 * table, then makes, recognizes, reads and writes check-box nodes through that table. BindMembers
 * must run first: until it does, the constructor pointer is null and Create answers a nil node.
 */
#include "framework/plugin/TreeViewCheckboxNode.h"

#include "framework/plugin/MemberBinder.h"
#include "framework/plugin/NodePropertyAccess.h"
#include "framework/plugin/PluginBoundary.h"
#include "framework/ui/HostGraphics.h"

namespace {

struct CheckboxMembers {
    void (*constructor)(PluginObject, PluginString, PluginObject, bool, bool) = nullptr;
    HostProperty state, checked, enabled;
};

// Filled by BindMembers and shared by every check-box node; each member stays unbound until then.
CheckboxMembers g_Checkbox;

const char* const kClassName = "TreeViewCheckboxNode";

} // namespace

QString TreeViewCheckboxNode::BindMembers(const HostRuntime& runtime)
{
    MemberBinder bind(runtime);
    CheckboxMembers& m = g_Checkbox;
    bind.Bind(m.constructor,
              QStringLiteral("TreeViewCheckboxNode.TreeViewCheckboxNode(text as String,image as "
                             "Picture,hasExpander as Boolean,checked as Boolean)"));
    // The plug-in's Integer crosses as int32_t and Boolean as bool, which is why State is read and
    // written as int32_t.
    bind.Bind(m.state, kClassName, "State", "Integer");
    bind.Bind(m.checked, kClassName, "Checked", "Boolean");
    bind.Bind(m.enabled, kClassName, "Enabled", "Boolean");
    return bind.Missing();
}

TreeViewCheckboxNode TreeViewCheckboxNode::Create(const QString& text, const QImage& image, bool hasExpander,
                                                  bool checked)
{
    HostRuntime* runtime = HostRuntime::Current();
    ObjectRef object = runtime ? runtime->NewInstance(QString::fromLatin1(kClassName)) : ObjectRef();
    // A missing runtime, a failed instance or an unbound constructor each answer a nil node,
    // before any string or picture is made.
    if (!object || !g_Checkbox.constructor)
        return TreeViewCheckboxNode();
    const StringRef textRef = StringRef::FromText(text);
    const ObjectRef picture = image.isNull() ? ObjectRef() : HostPicture::New(image);
    // textRef and picture keep their references for the whole call, because the constructor only
    // borrows its arguments.
    PluginBoundary::Call(
        [&] { g_Checkbox.constructor(object.Get(), textRef.Get(), picture.Get(), hasExpander, checked); });
    TreeViewCheckboxNode node;
    // Release hands the object's reference to Adopt, which keeps it only when the object is a
    // TreeViewNode; the cast lets the base handle be assigned into the derived one.
    static_cast<TreeViewNode&>(node) = TreeViewNode::Adopt(object.Release());
    return node;
}

TreeViewCheckboxNode TreeViewCheckboxNode::From(const TreeViewNode& node)
{
    TreeViewCheckboxNode checkbox;
    // The class chain decides, so a nil or plain node leaves the result nil, while a match shares
    // the same node object.
    if (node.IsA(kClassName))
        static_cast<TreeViewNode&>(checkbox) = node;
    return checkbox;
}

int TreeViewCheckboxNode::State() const { return ReadNodeProperty<int32_t>(g_Checkbox.state, Get()); }
void TreeViewCheckboxNode::SetState(int value) { WriteNodeProperty<int32_t>(g_Checkbox.state, Get(), value); }
bool TreeViewCheckboxNode::Checked() const { return ReadNodeProperty<bool>(g_Checkbox.checked, Get()); }
void TreeViewCheckboxNode::SetChecked(bool value) { WriteNodeProperty(g_Checkbox.checked, Get(), value); }
bool TreeViewCheckboxNode::Enabled() const { return ReadNodeProperty<bool>(g_Checkbox.enabled, Get()); }
void TreeViewCheckboxNode::SetEnabled(bool value) { WriteNodeProperty(g_Checkbox.enabled, Get(), value); }
