#pragma once
#include "framework/plugin/ObjectRef.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>
#include <type_traits>

class HostRuntime;

// A node of the tree-view plug-in as the application holds it: one reference to the node object.
// Copies share the node. An application subclass of the node class (a folder node, a repository
// node) is made with TreeViewNodeSubclass below: its class is registered with the host under the
// superclass "TreeViewNode" and its fields live in an ObjectExtension owned by the node object, so
// they live exactly as long as the node does and come back with any node the control hands out.
class TreeViewNode {
public:
    TreeViewNode() = default;
    // Holds an object the plug-in handed out; anything but a node becomes nil.
    static TreeViewNode Adopt(PluginObject object);
    static TreeViewNode Retain(PluginObject object);

    // A new node (constructor "TreeViewNode(text as String,image as Picture,hasExpander as Boolean)"),
    // with the extension attached; a null image is no image.
    static TreeViewNode Create(const QString& text, const QImage& image = QImage(), bool hasExpander = false,
                               std::unique_ptr<ObjectExtension> extension = nullptr);

    // Binds the node members from the runtime; answers the first missing key, empty when all exist.
    static QString BindMembers(const HostRuntime& runtime);

    PluginObject Get() const { return m_Object.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_Object); }
    // Whether the node's class is className or derives from it (false for nil).
    bool IsA(const char* className) const;
    bool operator==(const TreeViewNode& other) const { return m_Object == other.m_Object; }
    // The application's fields of the node, nil when it has none of that type.
    template <typename T>
    T* Extension() const
    {
        return m_Object ? dynamic_cast<T*>(m_Object.Get()->Extension()) : nullptr;
    }

    // The plain properties (framework/plugin/TreeViewNodeProperties.inc): `T Name() const` and
    // `void SetName(value)`, taking a class type by const reference.
    template <typename T>
    using In = std::conditional_t<std::is_class_v<T>, const T&, T>;
#define TREEVIEW_NODE_PROPERTY(name, type, pluginType)                                                                 \
    type name() const;                                                                                                 \
    void Set##name(In<type> value);
#include "framework/plugin/TreeViewNodeProperties.inc"
#undef TREEVIEW_NODE_PROPERTY
    // A value kept for the application (the host's Variant); an invalid value stores none.
    QVariant ItemData() const;
    void SetItemData(const QVariant& value);
    ObjectRef Image() const;
    void SetImage(const QImage& image);

    TreeViewNode Node(int index) const;
    int NodeCount() const;
    void AppendNode(const TreeViewNode& node);
    void SetExpanded(bool value, bool refresh);
    bool Expanded() const;
    int Depth() const;
    bool Selected() const;
    void AddSubItem(const QString& text);
    QString ItemText(int columnIndex) const;
    void SetItemText(int columnIndex, const QString& text);
    void RemoveChildAt(int index);
    void RemoveChild(const TreeViewNode& node);
    void Swap(int indexA, int indexB);
    int Index() const;

protected:
    explicit TreeViewNode(ObjectRef object) : m_Object(std::move(object)) {}
    // The host picture of an image; nil for a null image.
    static ObjectRef PictureOf(const QImage& image);
    // A new node of className through the three-argument constructor; a class other than
    // "TreeViewNode" is registered under it first. Nil when the class cannot be made.
    static TreeViewNode CreateOf(const QString& className, const QString& text, const ObjectRef& picture,
                                 bool hasExpander, std::unique_ptr<ObjectExtension> extension);

private:
    ObjectRef m_Object;
};

// The base of an application's own kind of node, a handle like TreeViewNode that adds no data
// members of its own:
//     struct FolderFields { QString ShellPath; };
//     class FolderNode : public TreeViewNodeSubclass<FolderNode, FolderFields> {
//     public:
//         static constexpr const char* kClassName = "FolderNode";
//     };
// FolderNode::New makes a node of the class "FolderNode" (superclass "TreeViewNode") carrying one
// FolderFields; FolderNode::From turns a node that arrives in an event back into a FolderNode, nil
// when it is of another kind.
template <typename Derived, typename Fields>
class TreeViewNodeSubclass : public TreeViewNode {
public:
    static Derived New(const QString& text, const QImage& image = QImage(), bool hasExpander = false)
    {
        return New(text, PictureOf(image), hasExpander);
    }
    // With a picture made once (HostPicture::New) and shared by every node that shows it: many rows
    // of one picture then cost no picture each.
    static Derived New(const QString& text, const ObjectRef& picture, bool hasExpander)
    {
        static_assert(sizeof(Derived) == sizeof(TreeViewNode), "a node handle keeps its data in Fields");
        static const QString className = QString::fromLatin1(Derived::kClassName);
        Derived node;
        static_cast<TreeViewNode&>(node) = CreateOf(className, text, picture, hasExpander, std::make_unique<Holder>());
        return node;
    }
    static Derived From(const TreeViewNode& node)
    {
        Derived derived;
        if (node.IsA(Derived::kClassName) && node.Extension<Holder>())
            static_cast<TreeViewNode&>(derived) = node;
        return derived;
    }
    // The node's own fields; nil for a nil node.
    Fields* Data() const
    {
        Holder* holder = Extension<Holder>();
        return holder ? &holder->fields : nullptr;
    }

private:
    struct Holder : ObjectExtension {
        Fields fields{};
    };
};
