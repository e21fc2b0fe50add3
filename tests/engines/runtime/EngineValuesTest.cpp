/*
 * Checks the helpers that build and unpack run-time values: nested records, argument arrays,
 * dates, binaries and checked reads. It also covers the calls by name that report a null object as
 * a framework exception. Two error styles meet here: run-time errors are thrown as CSprException
 * objects, framework errors as pointers that the catcher has to delete.
 */
#include "runtime/win/EngineValues.h"

#include <gtest/gtest.h>

#include "TestDispatch.h"
#include "runtime/win/EngineCalls.h"
#include "framework/FwException.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

using namespace qn::spr;

TEST(MakeSprDataList, FillsRecordItemsByPath) {
    CSprData record;
    CSprData name;
    name.SetText(u"山田");
    // The value comes first and the path to it after: this stores the name at 12, and the call
    // below stores 7 at 2 and then under the text key.
    MakeSprDataList(record, name, CSprData(12));
    CSprData key;
    key.SetTextRef(u"差出人情報");
    MakeSprDataList(record, CSprData(7), CSprData(2), key);
    EXPECT_EQ(record.Find(12)->TextView(), u"山田");
    EXPECT_TRUE(SprHasPath(record, CSprData(2), key));
    EXPECT_FALSE(SprHasPath(record, CSprData(12), key));   // element 12 is text
    EXPECT_FALSE(SprHasPath(record, CSprData(3)));
}

TEST(FillSprArgs, SlotsBeyondTheListAreEmpty) {
    CSprData values;
    values.At(1).SetText(u"a");
    values.At(2).SetLong(2);
    CSprData args[4];
    // Left over on purpose, to show that slots without a list element are reset and not skipped.
    args[3].SetText(u"left over");
    FillSprArgs(args, 4, values);
    EXPECT_EQ(args[0].TextView(), u"a");
    EXPECT_EQ(args[1].ToInt32(), 2);
    EXPECT_EQ(args[2].header, kHeaderNil);
    EXPECT_EQ(args[3].header, kHeaderNil);
}

TEST(SprInvoke, PutGetAndMethodByName) {
    sprtest::TestDispatch obj;
    CSprData v;
    v.SetText(u"値");
    EXPECT_TRUE(SprInvokePut(&obj, u"Value", 1, &v));
    CSprData out;
    out.SetLong(1);
    EXPECT_TRUE(SprInvokeGet(&obj, u"Value", out, 0, nullptr));
    EXPECT_EQ(out.TextView(), u"値");
    EXPECT_TRUE(SprInvoke(&obj, u"Echo", nullptr, 1, &v));   // temporary result released
    EXPECT_FALSE(SprInvokeGet(&obj, u"Missing", out, 0, nullptr));
    EXPECT_TRUE(out.IsNil());
}

TEST(SprInvoke, NullObjectRaisesTheFrameworkError) {
    try {
        SprInvokePut(nullptr, u"Value", 0, nullptr);
        // Reached only if nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (CFwException* e) {
        auto* ole = dynamic_cast<CFwOleException*>(e);
        ASSERT_NE(ole, nullptr);
        EXPECT_EQ(ole->m_sc, E_UNEXPECTED);
        // Framework exceptions are caught by pointer and have to be released by whoever handles
        // them.
        e->Delete();
    }
}

TEST(SprValueFromTime, LocalDayMonthYear) {
    // Half past midnight on New Year's Day: in a zone ahead of UTC, such as Japan's, the UTC date
    // is still 31 December 2026, so reading the time as UTC would fail.
    const CFwTime t(2027, 1, 1, 0, 30, 0);
    CSprDate d{};
    SprValueFromTime(d, t);
    EXPECT_EQ(d.year, 2027);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.Packed(), PackDate(2027, 1, 1));
}

TEST(SprBinaryFromString, BorrowsKindOneCopiesKindTwo) {
    const CSprString owned(u"ab");
    CSprData v;
    SprBinaryFromString(v, owned);
    EXPECT_EQ(v.header, kHeaderBinaryOwned);
    // Two UTF-16 units make 4 bytes; the terminator is not counted.
    EXPECT_EQ(v.u.bin.size, 4u);
    EXPECT_NE(static_cast<const void*>(v.u.bin.data), static_cast<const void*>(owned.Text()));
    CSprString borrowed;
    borrowed.Borrow(owned.buf);
    SprBinaryFromString(v, borrowed);
    EXPECT_EQ(v.header, kHeaderBinaryBorrowed);
    // The borrowed value points into the buffer of the owned string, which therefore has to
    // outlive it.
    EXPECT_EQ(static_cast<const void*>(v.u.bin.data), static_cast<const void*>(owned.Text()));
    v.Release();   // borrowed: nothing freed
    EXPECT_EQ(owned.View(), u"ab");
    borrowed.Release();
}

TEST(SprDataChecks, CopyCheckedAndGetCharRaiseRunTimeErrors) {
    CSprData v;
    // 300 does not fit in one byte, so reading it as a character must throw rather than cut it
    // down to 44.
    v.SetLong(300);
    EXPECT_THROW(SprDataGetChar(v), CSprException);
    v.SetLong(65);
    EXPECT_EQ(SprDataGetChar(v), 'A');
    CSprData out;
    // The mask has one bit for each permitted tag. A long is refused where only strings are
    // allowed, and accepted below.
    EXPECT_THROW(SprDataCopyChecked(out, v, 1u << kTagString), CSprException);
    SprDataCopyChecked(out, v, 1u << kTagLong);
    EXPECT_EQ(out.ToInt32(), 65);
    ClearError();
}
