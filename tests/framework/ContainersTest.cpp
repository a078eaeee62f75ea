/*
 * Tests three containers on literal values. StringTokenizerArray splits text on a separator and
 * numbers its fields from one. StringArray is indexed from zero and walked with MoveFirst, GetNext
 * and HasNext. ObjectCollection holds shared pointers under string keys.
 */
#include "framework/containers/ObjectCollection.h"
#include "framework/containers/StringArray.h"
#include "framework/containers/StringTokenizer.h"

#include <gtest/gtest.h>

TEST(StringTokenizerArray, KeepsEmptyFieldsAndCountsFromOne)
{
    struct Case {
        QString text;
        QStringList fields;
    };
    // "a,,b" gives three fields a, "" and b; "" gives one empty field, so the count here is never
    // zero.
    const Case cases[] = {
        {"a,b", {"a", "b"}}, {",a", {"", "a"}}, {"a,", {"a", ""}}, {"", {""}}, {"a,,b", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        StringTokenizerArray tokens(c.text, ",");
        ASSERT_EQ(tokens.TokenCount(), c.fields.size()) << c.text.toStdString();
        for (int i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(tokens.TokenAt(i + 1), c.fields[i]);
        // Index 0 lies before the first field and answers an empty QString.
        EXPECT_EQ(tokens.TokenAt(0), QString());
        // Before any other call, GetNext starts at the first field.
        EXPECT_EQ(tokens.GetNext(), c.fields.first());
    }
}

TEST(StringArray, InsertAtCountAppendsAndRemoveShiftsDown)
{
    StringArray list;
    list.Append("b");
    list.Insert(0, "a");
    // Insert at Count() appends, giving a, b, c; Remove(1) then drops b, leaving a, c.
    list.Insert(list.Count(), "c");
    list.Remove(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item(0), "a");
    EXPECT_EQ(list.Item(1), "c");
    list.MoveFirst();
    EXPECT_EQ(list.GetNext(), "a");
    EXPECT_EQ(list.GetNext(), "c");
    EXPECT_FALSE(list.HasNext());
}

TEST(ObjectCollection, KeepsInsertionOrderAndFirstItemOfAKey)
{
    ObjectCollection<int> items;
    items.Add(std::make_shared<int>(2), "two");
    items.Add(std::make_shared<int>(1), "one");
    // The key "two" repeats, so the count stays 2 and the key still finds 2, not 3.
    items.Add(std::make_shared<int>(3), "two");
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(*items.Item(0), 2);
    EXPECT_EQ(*items.Item("two"), 2);
    EXPECT_FALSE(items.Exists("three"));
    // An index past the end answers nullptr.
    EXPECT_EQ(items.Item(5), nullptr);
}
