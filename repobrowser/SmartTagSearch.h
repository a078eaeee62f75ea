#pragma once
#include "framework/containers/StringArray.h"

#include <QString>

// Where smart tagging puts the tag of a selected tree entry. The tags folder is found by its name
// alone (letter case ignored) in one of two layouts:
// - one tags folder per product (layout 1): a child of the selected entry's parent folder; the
//   tag goes straight into it and its name starts with that parent's name, the product;
// - one tags folder for many products (layout 0, and any other value): a child of the nearest
//   folder above the selected entry that holds one; inside it, the path from that folder down to
//   the selected entry is followed, and the tag goes into the folder at its end.
//
// `Tree` is the tree as the search sees it: a node type `Tree::Node` and the members
//   Node Parent(const Node&) (a null node above the top), bool IsNull(const Node&),
//   int NodeCount(const Node&), Node Child(const Node&, int), QString Text(const Node&),
//   bool HasExpander(const Node&), bool Expanded(const Node&), void SetExpanded(const Node&, bool).
// Expanding a folder lists it afresh; a folder the search expanded only to look into it is
// collapsed again when it did not hold the tags folder.
template <class Tree>
class SmartTagSearch {
public:
    using Node = typename Tree::Node;

    // The answer: the folder that receives the tag and the project name (per product only), or
    // the message that says why no place was found.
    struct Place {
        Node Destination{};
        QString ProjectName;
        QString Message;
        bool Found() const { return Message.isEmpty(); }
    };

    SmartTagSearch(Tree& tree, const QString& tagsFolderName, int smartTagsType)
        : m_Tree(tree), m_TagsFolderName(tagsFolderName), m_PerProduct(smartTagsType == 1),
          m_ProjectFromParent(smartTagsType != 0)
    {}

    static QString Advice()
    {
        return QStringLiteral("Try using the Copy feature to Tag this item if the automatic smart tag mechanism does "
                              "not work for you.");
    }

    // The tags folder, searched from `node` upwards; appends the text of every folder searched in
    // vain to `names`. A null node when none is in reach.
    Node LookForTagsNode(Node node, StringArray& names)
    {
        while (true) {
            bool expandedHere = false;
            if (!m_Tree.Expanded(node)) {
                m_Tree.SetExpanded(node, true);
                expandedHere = true;
            }
            Node tags = NamedChild(node, m_TagsFolderName);
            if (!m_Tree.IsNull(tags))
                return tags;
            if (expandedHere)
                m_Tree.SetExpanded(node, false);
            names.Append(m_Tree.Text(node));
            Node parent = m_Tree.Parent(node);
            if (m_Tree.IsNull(parent) || m_PerProduct)
                return Node{};
            node = parent;
        }
    }

    // The place of the tag of `selected`.
    Place Find(const Node& selected)
    {
        Place place;
        StringArray names;
        names.Append(m_Tree.Text(selected));
        Node tags = LookForTagsNode(m_Tree.Parent(selected), names);
        if (m_Tree.IsNull(tags)) {
            place.Message = QStringLiteral("Tags directory Not found.\r\r") + Advice();
            return place;
        }
        if (m_Tree.HasExpander(tags))
            m_Tree.SetExpanded(tags, true);
        place.Destination = tags;
        if (m_ProjectFromParent) {
            place.ProjectName = m_Tree.Text(m_Tree.Parent(selected));
            return place;
        }
        // Down the path of the searched folders, nearest the tags folder first; only the last
        // name, the selected entry's own, must be found.
        bool matched = true;
        QString name;
        while (names.Count() > 0) {
            name = names.Item(names.Count() - 1);
            names.Remove(names.Count() - 1);
            Node next = NamedChild(place.Destination, name);
            matched = !m_Tree.IsNull(next);
            if (!matched)
                continue;
            if (m_Tree.HasExpander(next))
                m_Tree.SetExpanded(next, true);
            place.Destination = next;
        }
        if (!matched)
            place.Message = QStringLiteral("Could not find a match to: ") + name + QStringLiteral(".\r\r") + Advice();
        return place;
    }

private:
    // The first child of `node` whose text is `name`, letter case ignored; a null node when none.
    Node NamedChild(const Node& node, const QString& name)
    {
        for (int i = 0; i < m_Tree.NodeCount(node); ++i) {
            Node child = m_Tree.Child(node, i);
            if (m_Tree.Text(child).compare(name, Qt::CaseInsensitive) == 0)
                return child;
        }
        return Node{};
    }

    Tree& m_Tree;
    QString m_TagsFolderName;
    bool m_PerProduct;
    bool m_ProjectFromParent;
};
