/*
 * Exercises list values whose elements are found by integer or by name, from single lookups up to
 * writes along a path of keys. A NIL value becomes a list when an element is first requested, and
 * `Find` then reads it back, giving null for a missing key. `SetElementByPath` and `HasPath` take
 * an array of key pointers, outermost key first. Tests that expect an exception finish with
 * `ClearError`, since the error is also recorded outside the exception object.
 */
#include "runtime/core/SprArray.h"

#include <gtest/gtest.h>

#include "runtime/core/SprException.h"

using namespace qn::spr;

namespace {

// {1: "first", 2: {"name": "山田", 3: 7}}
CSprData NestedRecord() {
    // No setup call is needed: the first `At` turns the NIL value into a list, and `inner` becomes
    // one in the same way.
    CSprData v;
    v.At(1).SetText(u"first");
    CSprData& inner = v.At(2);
    inner.At(u"name").SetText(u"山田");
    inner.At(3).SetLong(7);
    return v;
}

}  // namespace

TEST(SprArray, KeysKeepInsertionOrderAndExactLookups) {
    CSprData v;
    v.At(5).SetLong(50);
    v.At(0).SetLong(0);
    v.At(-1).SetLong(-10);
    v.At(u"5").SetLong(500);   // a name is not the integer 5
    ASSERT_EQ(v.Count(), 4);
    const Assoc& a = *v.u.assoc;
    EXPECT_EQ(a.KeyAt(0).n, 5);
    EXPECT_EQ(a.KeyAt(1).n, 0);
    EXPECT_EQ(a.KeyAt(2).n, -1);
    EXPECT_TRUE(a.KeyAt(3).isName);
    EXPECT_EQ(v.Find(5)->ToInt32(), 50);
    EXPECT_EQ(v.Find(u"5")->ToInt32(), 500);
    EXPECT_EQ(v.Find(6), nullptr);
}

TEST(SprArray, ElementReferencesStayValidWhileTheListGrows) {
    CSprData v;
    // The reference is taken before 1998 further insertions, so growth must not move elements that
    // already exist.
    CSprData& first = v.At(1);
    first.SetText(u"keep");
    for (int i = 2; i < 2000; ++i) {
        v.At(i).SetLong(i);
    }
    EXPECT_EQ(first.TextView(), u"keep");
}

TEST(SprArray, ElementByIndexAndKeyCreateMissingSlots) {
    CSprData v;
    CSprData* slot = ElementByIndex(&v, 3);
    EXPECT_EQ(v.Tag(), kTagAssoc);
    EXPECT_TRUE(slot->IsNil());
    // Asking again for an existing index must give the same slot, not append a second one.
    EXPECT_EQ(ElementByIndex(&v, 3), slot);
    CSprString key(u"ImageFileName");
    CSprData* named = ElementByKey(&v, key.buf);
    named->SetText(u"a.jpg");
    EXPECT_EQ(v.Find(u"ImageFileName")->TextView(), u"a.jpg");
}

TEST(SprArray, SetElementByPathCreatesIntermediateRecords) {
    CSprData target;
    CSprData value;
    value.SetText(u"差出人");
    CSprData k1(2), k2;
    k2.SetTextRef(u"差出人情報");
    // Element 2 does not exist yet, so the call has to create it as a list before it can store
    // under the name.
    const CSprData* keys[] = {&k1, &k2};
    EXPECT_EQ(SetElementByPath(&target, &value, 2, keys), 0);
    EXPECT_TRUE(HasPath(&target, 2, keys));
    EXPECT_EQ(target.Find(2)->Find(u"差出人情報")->TextView(), u"差出人");
    EXPECT_EQ(value.TextView(), u"差出人");   // a copy was stored
}

TEST(SprArray, SetElementByPathRefusesToWalkThroughAScalar) {
    CSprData target;
    target.At(1).SetLong(5);
    CSprData value(1), k1(1), k2(2);
    const CSprData* keys[] = {&k1, &k2};
    // Element 1 holds a long, so the second key has nothing to descend into. The check after the
    // throw shows that the scalar was not replaced on the way.
    EXPECT_THROW(SetElementByPath(&target, &value, 2, keys), CSprException);
    EXPECT_EQ(target.Find(1)->ToInt32(), 5);
    ClearError();
}

TEST(SprArray, SetElementByPathAcceptsAValueFromInsideTheTarget) {
    CSprData target = NestedRecord();
    CSprData k(2);
    const CSprData* keys[] = {&k};
    // The source is an element of the list being written, so its text must stay readable while
    // element 2 gives up its nested record.
    SetElementByPath(&target, target.Find(1), 1, keys);
    EXPECT_EQ(target.Find(2)->TextView(), u"first");
}

TEST(SprArray, HasPathNeedsRecordsAlongTheWay) {
    const CSprData v = NestedRecord();
    CSprData one(1), two(2), three(3), four(4), name;
    name.SetTextRef(u"name");
    struct Row {
        std::vector<const CSprData*> keys;
        bool expected;
    };
    const Row rows[] = {
        {{&two, &name}, true}, {{&two, &three}, true}, {{&two, &four}, false},
        {{&one, &two}, false},   // element 1 is a text
        {{&four}, false},       {{}, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(HasPath(&v, static_cast<int>(r.keys.size()), r.keys.data()), r.expected);
    }
    CSprData scalar(1);
    const CSprData* k[] = {&one};
    EXPECT_FALSE(HasPath(&scalar, 1, k));
}

TEST(SprArray, CallObjectReadsElementsOfListsOnly) {
    const CSprData v = NestedRecord();
    CSprData result;
    // The old text shows whether the call really replaces the result. The failing calls below must
    // likewise leave NIL, not the previous value.
    result.SetText(u"stale");
    CSprData index(1);
    EXPECT_TRUE(CallObject(&v, &result, 1, &index));
    EXPECT_EQ(result.TextView(), u"first");
    EXPECT_EQ(result.header, kHeaderTextOwned);

    CSprData missing(9);
    EXPECT_FALSE(CallObject(&v, &result, 1, &missing));
    EXPECT_TRUE(result.IsNil());

    CSprData integer(5);
    result.SetLong(3);
    EXPECT_FALSE(CallObject(&integer, &result, 1, &index));
    EXPECT_EQ(result.header, kHeaderNil);

    CSprData fixed;
    // `items` counts from zero but the call index counts from one, so index 2 reads `items[1]`,
    // which is 22.
    fixed.MakeFixedArray(2).items[1].SetLong(22);
    CSprData two(2);
    EXPECT_TRUE(CallObject(&fixed, &result, 1, &two));
    EXPECT_EQ(result.ToInt32(), 22);
}

TEST(SprArray, CopiesAreDeepAndIndependent) {
    CSprData a = NestedRecord();
    CSprData b(a);
    b.At(2).At(u"name").SetText(u"田中");
    EXPECT_EQ(a.Find(2)->Find(u"name")->TextView(), u"山田");
    EXPECT_EQ(b.Find(2)->Find(u"name")->TextView(), u"田中");
}

TEST(SprArray, FillAssocFromAFixedArrayKeysFromOne) {
    CSprData fixed;
    Array& arr = fixed.MakeFixedArray(2);
    arr.items[0].SetLong(10);
    arr.items[1].SetText(u"b");
    CSprData v;
    InitAssoc(&v);
    FillAssoc(&v, &fixed);
    EXPECT_EQ(v.header, kHeaderAssoc);
    EXPECT_EQ(v.Find(1)->ToInt32(), 10);
    EXPECT_EQ(v.Find(2)->TextView(), u"b");
    CSprData scalar(3);
    EXPECT_THROW(FillAssoc(&v, &scalar), CSprException);
    ClearError();
}
