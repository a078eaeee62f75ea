// Where smart tagging puts a tag, in both layouts, on a tree that lists folders as it expands them.
#include "repobrowser/SmartTagSearch.h"
#include "tests/support/QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A tree of named entries below a hidden root with an empty text, always expanded.
class FakeTree {
public:
    // One node of the tree. Children are owned by their parent, and Parent is null only for the
    // hidden root.
    struct Entry {
        QString Text;
        bool Folder = false;
        bool Expanded = false;
        Entry* Parent = nullptr;
        std::vector<std::unique_ptr<Entry>> Children;
    };
    using Node = Entry*;

    // Entries by their paths below the hidden root; a folder's path ends with "/".
    explicit FakeTree(const QStringList& paths)
    {
        // The hidden root starts expanded, so the top entries can be seen without a listing being
        // recorded.
        m_Hidden.Folder = true;
        m_Hidden.Expanded = true;
        for (const QString& path : paths) {
            Entry* parent = &m_Hidden;
            const QStringList names = path.split('/', Qt::SkipEmptyParts);
            for (int i = 0; i < names.size(); ++i) {
                // Every name but the last is a folder, and the last is a folder only when the path
                // ends with a slash. For example, "repo/Alpha/trunk/a.c" gives three folders and
                // the file a.c.
                bool folder = i + 1 < names.size() || path.endsWith('/');
                // Named reuses an entry with the same text, so paths that share a beginning build
                // one tree.
                parent = Named(parent, names[i], folder);
            }
        }
    }

    // The entry at `path`, with every folder above it expanded, as a visible selection is.
    Entry* Visible(const QString& path)
    {
        Entry* entry = &m_Hidden;
        for (const QString& name : path.split('/', Qt::SkipEmptyParts)) {
            // Folders above the entry are expanded directly, not through SetExpanded, so they are
            // not recorded in Listed. The entry itself stays as it was.
            entry->Expanded = true;
            // A name missing from the tree is added as a file.
            entry = Named(entry, name, false);
        }
        return entry;
    }
    static QString PathOf(const Entry* entry)
    {
        QString path;
        // The hidden root has no parent and adds nothing, and each folder adds a slash. So trunk
        // below Alpha below repo gives "repo/Alpha/trunk/", and a null entry gives an empty path.
        for (; entry && entry->Parent; entry = entry->Parent)
            path = entry->Text + (entry->Folder ? "/" : "") + path;
        return path;
    }

    Node Parent(const Node& node) { return node->Parent; }
    bool IsNull(const Node& node) { return node == nullptr; }
    // A collapsed folder reports no children, like a tree that lists a folder only once it is
    // expanded. The search therefore sees into a folder only after expanding it.
    int NodeCount(const Node& node) { return node->Expanded ? int(node->Children.size()) : 0; }
    Node Child(const Node& node, int index) { return node->Children[size_t(index)].get(); }
    QString Text(const Node& node) { return node->Text; }
    bool HasExpander(const Node& node) { return node->Folder; }
    bool Expanded(const Node& node) { return node->Expanded; }
    void SetExpanded(const Node& node, bool value)
    {
        // Only a change from collapsed to expanded is recorded, in the order it happens.
        if (value && !node->Expanded)
            Listed << PathOf(node);
        node->Expanded = value;
    }

    QStringList Listed;

private:
    Entry* Named(Entry* parent, const QString& name, bool folder)
    {
        for (auto& child : parent->Children)
            if (child->Text == name)
                return child.get();
        auto child = std::make_unique<Entry>();
        child->Text = name;
        child->Folder = folder;
        child->Parent = parent;
        parent->Children.push_back(std::move(child));
        return parent->Children.back().get();
    }

    Entry m_Hidden;
};

// This text is appended to every refusal message the cases expect.
const QString kAdvice = "\r\rTry using the Copy feature to Tag this item if the automatic smart tag mechanism does "
                        "not work for you.";

struct Case {
    const char* name;
    int layout;
    QString tagsName;
    QStringList tree;
    QString selected;
    // Destination and project are compared only when message is empty.
    QString destination; // empty when a message is expected
    QString project;
    QString message;
};

} // namespace

TEST(SmartTagSearch, PlacesInBothLayouts)
{
    // Holds both layouts at once: a tags folder inside Alpha, and a top-level tags folder with
    // Alpha inside it.
    const QStringList products = {"repo/Alpha/trunk/a.c", "repo/Alpha/Tags/", "repo/Tags/Alpha/"};
    // In the layout 1 cases, the destination is the tags folder in the selected entry's parent
    // folder, and the project is that parent's name. In layout 0, the destination lies below the
    // tags folder and its name matches the entry's.
    const std::vector<Case> cases = {
        {"per product: the tags folder beside the entry", 1, "Tags", products, "repo/Alpha/trunk/", "repo/Alpha/Tags/",
         "Alpha", ""},
        {"per product: a file is tagged like a folder",
         1,
         "Tags",
         {"repo/Alpha/main.c", "repo/Alpha/Tags/"},
         "repo/Alpha/main.c",
         "repo/Alpha/Tags/",
         "Alpha",
         ""},
        {"per product: only the parent folder is searched",
         1,
         "Tags",
         {"repo/Alpha/trunk/", "repo/Tags/"},
         "repo/Alpha/trunk/",
         "",
         "",
         "Tags directory Not found." + kAdvice},
        {"many products: the folder named after the entry", 0, "Tags", products, "repo/Alpha/", "repo/Tags/Alpha/", "",
         ""},
        {"many products: nearest tags folder wins", 0, "Tags", products, "repo/Alpha/trunk/a.c", "repo/Alpha/Tags/", "",
         "Could not find a match to: a.c." + kAdvice},
        {"many products: the path below must end in the entry",
         0,
         "Tags",
         {"repo/Alpha/trunk/", "repo/Tags/Alpha/"},
         "repo/Alpha/trunk/",
         "",
         "",
         "Could not find a match to: trunk." + kAdvice},
        {"many products: an unmatched folder on the way is passed over",
         0,
         "Tags",
         {"repo/Alpha/trunk/", "repo/Tags/trunk/"},
         "repo/Alpha/trunk/",
         "repo/Tags/trunk/",
         "",
         ""},
        {"many products: the whole path is followed",
         0,
         "Tags",
         {"repo/Alpha/trunk/", "repo/Tags/Alpha/trunk/"},
         "repo/Alpha/trunk/",
         "repo/Tags/Alpha/trunk/",
         "",
         ""},
        {"letter case of the tags folder is ignored",
         0,
         "Tags",
         {"repo/Alpha/", "repo/tags/ALPHA/"},
         "repo/Alpha/",
         "repo/tags/ALPHA/",
         "",
         ""},
        {"an empty tags name finds nothing", 0, "", products, "repo/Alpha/", "", "",
         "Tags directory Not found." + kAdvice},
        {"the root entry has no folder above it", 0, "Tags", products, "repo/", "", "",
         "Tags directory Not found." + kAdvice},
        {"another layout value searches upwards and names the product",
         2,
         "Tags",
         {"repo/Alpha/trunk/", "repo/Tags/"},
         "repo/Alpha/trunk/",
         "repo/Tags/",
         "Alpha",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTree tree(c.tree);
        SmartTagSearch<FakeTree> search(tree, c.tagsName, c.layout);
        // The selection is made visible first, with its folders expanded, as a selected row in the
        // real tree is.
        auto place = search.Find(tree.Visible(c.selected));
        EXPECT_EQ(place.Message, c.message);
        // When a message is expected, destination and project are not checked, so those fields of
        // such a case give no verdict.
        if (c.message.isEmpty()) {
            EXPECT_EQ(FakeTree::PathOf(place.Destination), c.destination);
            // The search leaves the destination folder expanded.
            EXPECT_TRUE(place.Destination->Expanded);
            EXPECT_EQ(place.ProjectName, c.project);
        }
    }
}

TEST(SmartTagSearch, ExpandsTheFoldersOnTheWayToTheDestination)
{
    FakeTree tree({"repo/Alpha/trunk/", "repo/Tags/Alpha/trunk/", "repo/Tags/Beta/"});
    // Layout 0 with the tags name "Tags", as in the layout 0 cases of the table above.
    SmartTagSearch<FakeTree> search(tree, "Tags", 0);
    FakeTree::Entry* selected = tree.Visible("repo/Alpha/trunk/");
    search.Find(selected);
    // Only the folders on the way to "repo/Tags/Alpha/trunk/" are listed, from the top down.
    // "repo/" and "repo/Alpha/" were already expanded by Visible, and "repo/Tags/Beta/" is never
    // opened.
    EXPECT_EQ(tree.Listed, QStringList({"repo/Tags/", "repo/Tags/Alpha/", "repo/Tags/Alpha/trunk/"}));
}
