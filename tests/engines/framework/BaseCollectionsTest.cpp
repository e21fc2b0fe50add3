// Arrays, lists and maps: growth rules, node blocks, removal in the middle and
// the map's inserting subscript.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

#include "framework/FwArray.h"
#include "framework/FwList.h"
#include "framework/FwMap.h"

namespace {

// Makes a recognisable pointer value out of a number. The containers only store and compare these
// pointers, so they must not be dereferenced.
void* P(UINT_PTR v) { return reinterpret_cast<void*>(v); }

// ---------------------------------------------------------------------------
// Arrays

struct GrowCase {
    const char* label;
    INT_PTR growBy;
    INT_PTR initialSize;      // SetSize(initialSize, growBy) first
    INT_PTR capacityBefore;   // after SetSize
    INT_PTR capacityAfter;    // after one more Add
};
void PrintTo(const GrowCase& c, std::ostream* os) { *os << c.label; }

class ArrayGrowth : public ::testing::TestWithParam<GrowCase> {};

// The capacity is checked before and after a single Add, so each case shows one growth step.
// Growing from 100 adds 100 / 8 = 12, 10 / 8 = 1 is raised to 4, and 9000 / 8 = 1125 is cut to
// 1024. An empty array is the exception and gets exactly one slot. With size 5 and step 10 the
// first block already holds 10, so the Add does not grow it.
TEST_P(ArrayGrowth, FollowsTheGrowByRule) {
    const GrowCase& c = GetParam();
    CFwDWordArray a;
    a.SetSize(c.initialSize, c.growBy);
    EXPECT_EQ(a.GetCapacity(), c.capacityBefore);
    a.Add(7);
    EXPECT_EQ(a.GetSize(), c.initialSize + 1);
    EXPECT_EQ(a.GetCapacity(), c.capacityAfter);
    EXPECT_EQ(a[c.initialSize], 7u);
    for (INT_PTR i = 0; i < c.initialSize; ++i) {
        ASSERT_EQ(a[i], 0u) << "new slots start empty";
    }
}

// Grow-by 0: the step is size / 8, at least 4 and at most 1024.
INSTANTIATE_TEST_SUITE_P(Cases, ArrayGrowth, ::testing::Values(
    GrowCase{"EmptyAllocatesExactly", 0, 0, 0, 1},
    GrowCase{"SmallStepIsFour", 0, 10, 10, 14},
    GrowCase{"StepIsAnEighth", 0, 100, 100, 112},
    GrowCase{"StepAtMost1024", 0, 9000, 9000, 10024},
    GrowCase{"ExplicitStep", 10, 10, 10, 20},
    GrowCase{"FirstBlockAtLeastStep", 10, 5, 10, 10},
    GrowCase{"StepOfOne", 1, 3, 3, 4}));

TEST(Array, InsertAndRemoveInTheMiddle) {
    CFwStringArray a;
    for (const char* s : {"a", "b", "c", "d", "e"}) {
        a.Add(s);
    }
    // Removes b and c, so d and e move down to indices 1 and 2.
    a.RemoveAt(1, 2);
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_STREQ(a[0], "a");
    EXPECT_STREQ(a[1], "d");
    EXPECT_STREQ(a[2], "e");
    // The last argument is a repeat count, so x goes in twice and d moves from index 1 to 3.
    a.InsertAt(1, CString("x"), 2);
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_STREQ(a[1], "x");
    EXPECT_STREQ(a[2], "x");
    EXPECT_STREQ(a[3], "d");
    a.RemoveAt(3, 99);  // the part past the end is ignored
    EXPECT_EQ(a.GetSize(), 3);
    // Source and target are the same array, so the elements must not be lost or read after they
    // have moved. The result is a x x twice, which puts the second a at index 3.
    a.InsertAt(0, &a);  // itself
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_STREQ(a[3], "a");
}

TEST(Array, SetAtGrowLeavesEmptySlots) {
    CFwPtrArray a;
    // Writing past the end of an empty array makes it five long, and the four skipped slots read
    // as null.
    a.SetAtGrow(4, P(0x40));
    ASSERT_EQ(a.GetSize(), 5);
    for (INT_PTR i = 0; i < 4; ++i) {
        EXPECT_EQ(a[i], nullptr);
    }
    EXPECT_EQ(a.GetAt(4), P(0x40));
    EXPECT_EQ(a.GetData()[4], P(0x40));
}

TEST(Array, BadIndexRaisesInsteadOfTouchingMemory) {
    CFwPtrArray a;
    a.Add(nullptr);
    // With one element only index 0 is valid. The values cover a negative index, the first one
    // past the end and one far beyond it.
    for (INT_PTR index : {INT_PTR(-1), INT_PTR(1), INT_PTR(100)}) {
        try {
            a.GetAt(index);
            ADD_FAILURE() << "index " << index;
        } catch (CFwNotSupportedException* e) {
            e->Delete();
        }
    }
}

// ---------------------------------------------------------------------------
// Lists

std::vector<UINT_PTR> Forward(const CFwPtrList& list) {
    std::vector<UINT_PTR> out;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext() returns the current element and moves pos to the next one, which becomes null
        // after the last.
        out.push_back(reinterpret_cast<UINT_PTR>(list.GetNext(pos)));
    }
    return out;
}

std::vector<UINT_PTR> Backward(const CFwPtrList& list) {
    std::vector<UINT_PTR> out;
    for (POSITION pos = list.GetTailPosition(); pos;) {
        // Each element goes in at the front, so the result has the same order as Forward().
        // Comparing both with one expected list checks the links in each direction.
        out.insert(out.begin(), reinterpret_cast<UINT_PTR>(list.GetPrev(pos)));
    }
    return out;
}

class PtrListBlocks : public ::testing::TestWithParam<int> {};

TEST_P(PtrListBlocks, RemoveInTheMiddleAcrossBlocks) {
    CFwPtrList list(GetParam());
    std::vector<UINT_PTR> expected;
    for (UINT_PTR v = 1; v <= 25; ++v) {
        list.AddTail(P(v));
        expected.push_back(v);
    }
    // Remove every third element, walking the list.
    int index = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++index) {
        // The position is saved and pos moved on before the removal, because RemoveAt() frees the
        // node and its link to the next one could no longer be followed.
        POSITION here = pos;
        list.GetNext(pos);
        // Indices 1, 4, 7 up to 22 go, which are the values 2, 5, 8 up to 23. Of the 25 elements
        // 17 stay.
        if (index % 3 == 1) {
            list.RemoveAt(here);
        }
    }
    std::vector<UINT_PTR> kept;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i % 3 != 1) {
            kept.push_back(expected[i]);
        }
    }
    EXPECT_EQ(Forward(list), kept);
    EXPECT_EQ(Backward(list), kept);
    EXPECT_EQ(list.GetCount(), static_cast<INT_PTR>(kept.size()));

    // Freed nodes are reused; new nodes go where they are asked to.
    list.AddHead(P(100));
    // After 100 at the head, index 1 is the old first element 1, so the list begins 100, 1, 101.
    list.InsertAfter(list.FindIndex(1), P(101));
    list.InsertBefore(list.GetTailPosition(), P(102));
    // The vector repeats the three insertions in the same order, since each position depends on
    // the one before.
    kept.insert(kept.begin(), 100);
    kept.insert(kept.begin() + 2, 101);
    kept.insert(kept.end() - 1, 102);
    EXPECT_EQ(Forward(list), kept);
    EXPECT_EQ(list.Find(P(101)), list.FindIndex(2));
    EXPECT_EQ(list.Find(P(999)), nullptr);

    // Emptying the list node by node must also clear both ends, or the AddTail that follows would
    // link to a freed node.
    while (!list.IsEmpty()) {
        list.RemoveHead();
    }
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddTail(P(5));
    EXPECT_EQ(Forward(list), std::vector<UINT_PTR>{5});
}

// A block size of 1 gives each node its own block. With 3 and 10 the 25 elements leave the last
// block partly used.
INSTANTIATE_TEST_SUITE_P(BlockSizes, PtrListBlocks, ::testing::Values(1, 3, 10));

TEST(StringList, KeepsOrderAndOwnsCopies) {
    CFwStringList list;
    CString text("first");
    list.AddTail(text);
    // The list holds its own copy, so changing the variable after AddTail leaves the stored text
    // at first.
    text = "changed";
    list.AddTail("second");
    list.AddHead("zero");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_STREQ(list.RemoveHead(), "zero");
    EXPECT_STREQ(list.RemoveTail(), "second");
    EXPECT_STREQ(list.GetHead(), "first");
    // The search compares text, since this CString is a different object from the stored one.
    EXPECT_NE(list.Find(CString("first")), nullptr);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    try {
        list.RemoveHead();
        ADD_FAILURE() << "removing from an empty list must raise";
    } catch (CFwNotSupportedException* e) {
        e->Delete();
    }
}

// ---------------------------------------------------------------------------
// Maps

TEST(Map, SubscriptInsertsNullForANewKey) {
    CFwMapPtrToPtr map;
    // Starts out non-null so that the later lookup visibly replaces it with the stored null.
    void* found = P(1);
    EXPECT_FALSE(map.Lookup(P(0x1230), found));
    // The subscript inserts a missing key with a null value and returns a reference to it. Even a
    // plain read through it therefore adds an entry; Lookup() is the way to ask without inserting.
    void*& slot = map[P(0x1230)];
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(map.GetCount(), 1);
    EXPECT_TRUE(map.Lookup(P(0x1230), found));
    EXPECT_EQ(found, nullptr);
    slot = P(0x77);
    EXPECT_TRUE(map.Lookup(P(0x1230), found));
    EXPECT_EQ(found, P(0x77));
    EXPECT_EQ(map[P(0x1230)], P(0x77));  // an existing key is not reset
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(Map, ManyKeysAcrossBlocks) {
    // Blocks of 4 make the 60 entries span several blocks, and the removals then free nodes in the
    // middle of them.
    CFwMapPtrToPtr map(4);
    for (UINT_PTR k = 1; k <= 60; ++k) {
        map.SetAt(P(k * 16), P(k));
    }
    for (UINT_PTR k = 2; k <= 60; k += 2) {
        EXPECT_TRUE(map.RemoveKey(P(k * 16)));
    }
    // A key that was already removed returns false and leaves the count alone.
    EXPECT_FALSE(map.RemoveKey(P(2 * 16)));
    EXPECT_EQ(map.GetCount(), 30);
    std::map<UINT_PTR, UINT_PTR> seen;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        void* key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        // emplace() reports false for a key already seen, so an entry visited twice fails here.
        EXPECT_TRUE(seen.emplace(reinterpret_cast<UINT_PTR>(key), reinterpret_cast<UINT_PTR>(value)).second);
    }
    ASSERT_EQ(seen.size(), 30u);
    for (auto [key, value] : seen) {
        EXPECT_EQ(key, value * 16);
        // Only the even values were removed, so each survivor is odd and still paired with its own
        // key.
        EXPECT_EQ(value % 2, 1u);
    }
    map.RemoveAll();
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(Map, BucketIsKeyOver16AndNewKeysGoFirst) {
    CFwMapDWordToPtr map;
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    // 0x10 and 0x10 + 16 * 17 share bucket 1; 0x20 is in bucket 2.
    map[0x20] = P(3);
    map[0x10] = P(1);
    // This key is 0x120, or 288. 288 / 16 = 18, and 18 modulo 17 buckets is 1, the same bucket as
    // 0x10.
    map[0x10 + 16 * 17] = P(2);
    std::vector<DWORD> order;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        DWORD key;
        void* value;
        map.GetNextAssoc(pos, key, value);
        order.push_back(key);
    }
    // The walk goes bucket by bucket with the newest key first in each, so 0x20 comes last
    // although it was inserted first.
    EXPECT_EQ(order, (std::vector<DWORD>{0x10 + 16 * 17, 0x10, 0x20}));
}

TEST(Map, ThirtyTwoBitKeysStayDistinct) {
    CFwMapDWordToPtr map;
    map[0x00010010] = P(1);
    map[0x00020010] = P(2);  // same low half
    void* value = nullptr;
    ASSERT_TRUE(map.Lookup(0x00010010, value));
    EXPECT_EQ(value, P(1));
    ASSERT_TRUE(map.Lookup(0x00020010, value));
    EXPECT_EQ(value, P(2));
    EXPECT_EQ(map.GetCount(), 2);
}

TEST(Map, BucketCountChangeKeepsEntries) {
    CFwMapWordToPtr map;
    for (WORD k = 0; k < 40; ++k) {
        // Values start at 1 so that key 0 also has a non-null value to compare.
        map[k] = P(k + 1u);
    }
    // Changing the bucket count of a filled map has to place all 40 entries again, or lookups
    // would search the wrong bucket.
    map.SetBucketCount(5);
    EXPECT_EQ(map.GetHashTableSize(), 5u);
    for (WORD k = 0; k < 40; ++k) {
        void* value = nullptr;
        ASSERT_TRUE(map.Lookup(k, value)) << k;
        EXPECT_EQ(value, P(k + 1u));
    }
}

}  // namespace
