// TList walks under removal, links, and TMap.
#include "fw/list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Through an optional counter, counts how many Items are alive, so tests can see when the list has
// dropped its last reference.
struct Item : fw::Object {
    explicit Item(int v, int* alive = nullptr) : value(v), alive(alive) {
        if (alive) ++*alive;
    }
    ~Item() override {
        if (alive) --*alive;
    }
    int value;
    int* alive;
};

using List = fw::TList<Item>;

// Reads ->value from every element, so only use it on lists without null elements.
std::vector<int> Values(const List& list) {
    std::vector<int> out;
    for (auto e = list.ObjectEnumerator(); e.HasNext();)
        out.push_back(e.NextObject()->value);
    return out;
}

// Appends Items valued 0 to n-1 in order and returns the caller's own references. Tests that count
// live Items clear that vector so only the list keeps them.
std::vector<std::shared_ptr<Item>> Fill(List& list, int n, int* alive = nullptr) {
    std::vector<std::shared_ptr<Item>> items;
    for (int i = 0; i < n; ++i) {
        items.push_back(std::make_shared<Item>(i, alive));
        list.AddLast(items.back());
    }
    return items;
}

TEST(TList, WalkRemovingWhatItReturnsVisitsEveryElement) {
    // Remove every element the walk returns, or every other, or some: the walk must still see
    // all of them once, in order, and keep the others.
    struct Case {
        std::string name;
        bool (*removes)(int);
    };
    const Case cases[] = {
        {"all", [](int) { return true; }},
        {"even", [](int v) { return v % 2 == 0; }},
        {"first and last", [](int v) { return v == 0 || v == 5; }},
        {"none", [](int) { return false; }},
    };
    for (const Case& c : cases) {
        List list;
        Fill(list, 6);
        std::vector<int> seen, kept;
        for (auto e = list.ObjectEnumerator(); e.HasNext();) {
            auto item = e.NextObject();
            seen.push_back(item->value);
            if (c.removes(item->value)) {
                // Removing the element just returned succeeds, and the walk still moves on to the
                // element after it.
                EXPECT_TRUE(list.Remove(item));
            } else {
                kept.push_back(item->value);
            }
        }
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5})) << c.name;
        EXPECT_EQ(Values(list), kept) << c.name;
        EXPECT_EQ(list.Count(), static_cast<int>(kept.size())) << c.name;
    }
}

// At 1, removing 2, 3 and 5 leaves 0, 1, 4, so the walk goes next to 4. There it removes 0, which
// lies behind it, leaving 1, 4; so it sees 0, 1, 4.
TEST(TList, WalkSkipsElementsRemovedAheadOfIt) {
    List list;
    auto items = Fill(list, 6);
    std::vector<int> seen;
    for (auto e = list.ObjectEnumerator(); e.HasNext();) {
        auto item = e.NextObject();
        seen.push_back(item->value);
        // Element 1 removes the next two and the last; element 3 removes itself and element 0.
        if (item->value == 1) {
            list.Remove(items[2]);
            list.Remove(items[3]);
            list.Remove(items[5]);
        }
        if (item->value == 4) list.Remove(items[0]);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(Values(list), (std::vector<int>{1, 4}));
}

// The null element is walked like any other and counted as 0. Only the non-null ones are removed,
// so the null stays and the count is 1.
TEST(TList, RangeForSurvivesRemovalAndNullElements) {
    List list;
    list.AddLast(std::make_shared<Item>(1));
    list.AddLast(nullptr);
    list.AddLast(std::make_shared<Item>(3));
    std::vector<int> seen;
    for (const auto& item : list) {
        seen.push_back(item ? item->value : 0);
        if (item) list.Remove(item);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(list.Count(), 1);
}

TEST(TList, ClearDuringAWalkEndsItAndReleasesTheElements) {
    int alive = 0;
    List list;
    Fill(list, 5, &alive).clear();
    ASSERT_EQ(alive, 5);
    std::vector<int> seen;
    for (auto e = list.ObjectEnumerator(); e.HasNext();) {
        auto item = e.NextObject();
        seen.push_back(item->value);
        // After Clear the walk stops. Once item leaves scope at the end of the pass, no Item is
        // left alive.
        if (item->value == 1) list.Clear();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(list.IsEmpty());
    // The list works as new afterwards.
    list.AddLast(std::make_shared<Item>(7));
    EXPECT_EQ(Values(list), (std::vector<int>{7}));
}

// An enumerator made before Clear, and not yet advanced, reports nothing left afterwards.
TEST(TList, ClearOfALongListUnderAParkedWalkIsSafe) {
    List list;
    Fill(list, 200000);
    auto e = list.ObjectEnumerator();
    ASSERT_TRUE(e.HasNext());
    list.Clear();
    EXPECT_FALSE(e.HasNext());
}

TEST(TList, RemoveIsByIdentityAndFirstOccurrence) {
    List list;
    auto a = std::make_shared<Item>(1);
    auto twin = std::make_shared<Item>(1);
    list.AddLast(a);
    list.AddLast(twin);
    list.AddLast(a);
    // An Item equal in value but distinct in identity is not found.
    EXPECT_FALSE(list.Remove(std::make_shared<Item>(1)));
    // Only the first of the two entries for a is removed, leaving twin, a.
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FirstLink()->Value(), twin);
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(a));
    EXPECT_EQ(list.Count(), 1);
}

TEST(TList, FirstLinkRemoveDropsTheOldestAndReleasesIt) {
    int alive = 0;
    List list;
    Fill(list, 6, &alive).clear();
    // Keep five, as a history of lines does.
    while (list.Count() > 5)
        list.FirstLink()->Remove();
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(alive, 5);
    auto link = list.FirstLink();
    // A link removed twice shrinks the list only once, and it then holds null.
    link->Remove();
    link->Remove();  // a second removal does nothing
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(link->Value(), nullptr);
    while (list.FirstLink())
        list.FirstLink()->Remove();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(alive, 0);
    // Appending after emptying links from scratch.
    list.AddLast(std::make_shared<Item>(9));
    list.AddLast(std::make_shared<Item>(10));
    EXPECT_EQ(Values(list), (std::vector<int>{9, 10}));
}

// A link kept after its list is destroyed can still be removed, and then holds null.
TEST(TList, LinksOutliveTheirList) {
    std::shared_ptr<fw::TLink<Item>> link;
    {
        List list;
        Fill(list, 2);
        link = list.FirstLink();
    }
    link->Remove();
    EXPECT_EQ(link->Value(), nullptr);
}

TEST(TList, AppendDuringAWalkIsVisitedWhenAheadOfTheEnd) {
    List list;
    Fill(list, 3);
    std::vector<int> seen;
    for (auto e = list.ObjectEnumerator(); e.HasNext();) {
        auto item = e.NextObject();
        seen.push_back(item->value);
        // The appended 10 comes after 2, so a walk still at 0 reaches it.
        if (item->value == 0) list.AddLast(std::make_shared<Item>(10));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 10}));
}

// Keys match by content, not by identity: the concatenated "grunt" replaces the first entry,
// leaving two keys. Lookups are case-sensitive, and iteration gives "boss" before "grunt".
TEST(TMap, InsertReplacesAnEqualKeyAndAbsentKeysGiveNull) {
    fw::TMap<Item> map;
    map.Insert("grunt", std::make_shared<Item>(1));
    map.Insert("boss", std::make_shared<Item>(2));
    map.Insert(fw::String("gru") + fw::String("nt"), std::make_shared<Item>(3));
    EXPECT_EQ(map.Count(), 2);
    ASSERT_NE(map.ValueForKey("grunt"), nullptr);
    EXPECT_EQ(map.ValueForKey("grunt")->value, 3);
    EXPECT_EQ(map.ValueForKey("Grunt"), nullptr);
    EXPECT_EQ(map.ValueForKey(""), nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key.Bytes());
    EXPECT_EQ(keys, (std::vector<std::string>{"boss", "grunt"}));
    map.Clear();
    EXPECT_EQ(map.ValueForKey("boss"), nullptr);
}

}  // namespace
