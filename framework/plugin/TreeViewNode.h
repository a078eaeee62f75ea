#pragma once
#include "framework/plugin/ObjectRef.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>

class HostRuntime;

// A node of the tree-view plug-in as the application holds it: one reference to the node object.
// Copies share the node. An application subclass of the node class (a folder node, a repository
// node) keeps its own fields in an ObjectExtension owned by the node object, so they live exactly as
// long as the node does and come back with any node the control hands out.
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
    bool operator==(const TreeViewNode& other) const { return m_Object == other.m_Object; }
    // The application's fields of the node, nil when it has none of that type.
    template <typename T>
    T* Extension() const
    {
        return m_Object ? dynamic_cast<T*>(m_Object.Get()->Extension()) : nullptr;
    }

    QString Text() const;
    void SetText(const QString& text);
    ObjectRef Image() const;
    void SetImage(const QImage& image);
    bool HasExpander() const;
    void SetHasExpander(bool value);
    bool FontBold() const;
    void SetFontBold(bool value);
    bool FontItalic() const;
    void SetFontItalic(bool value);
    bool FontUnderline() const;
    void SetFontUnderline(bool value);
    QColor TextColor() const;
    void SetTextColor(const QColor& color);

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

private:
    explicit TreeViewNode(ObjectRef object) : m_Object(std::move(object)) {}
    ObjectRef m_Object;
};
