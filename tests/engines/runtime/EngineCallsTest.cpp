/*
 * Checks how engine code reads run-time values and calls COM objects through them. Rows are read
 * by index with SprCallObject, and properties and methods of a TestDispatch are reached by name.
 * Most failures come back as a false or non-zero result with the output emptied, while a wrong
 * kind of key throws CSprException. The run-time error state is shared between tests, so the test
 * that provokes an exception clears it afterwards.
 */
#include "runtime/win/EngineCalls.h"

#include <gtest/gtest.h>

#include <array>

#include "SprTestSupport.h"
#include "TestDispatch.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"
#include "runtime/win/SprStringOps.h"

using namespace qn::spr;

namespace {

// A definition row as the address-book engine hands it out: {1: kind, 2: id, 3: name}.
CSprData Row() {
    CSprData row;
    row.At(1).SetLong(2);
    row.At(2).SetLong(14);
    row.At(3).SetText(u"氏名");
    return row;
}

}  // namespace

TEST(EngineValues, EmptyTextNeverAllocatesAndReleasesNothing) {
    CSprString s;
    SetSprStringText(s, u"");
    EXPECT_EQ(s.kind, kStringBorrowed);
    EXPECT_EQ(s.buf, SharedEmptyText());
    // Releasing leaves the shared empty text in place rather than a null pointer, so the string
    // can be used again at once.
    s.Release();
    EXPECT_EQ(s.buf, SharedEmptyText());
    s.AssignW(u"x");
    s.AssignW(nullptr);
    EXPECT_EQ(s.buf, SharedEmptyText());
}

TEST(EngineValues, ReleasingAnUnownedValueDoesNotCallTheRunTime) {
    sprtest::FakeObject obj;
    CSprData v;
    // Same object header without the owned bit: Release may only reset the value and must not call
    // the object's operations, so the counter stays 0.
    v.header = kHeaderObject & ~kOwnedBit;
    v.u.obj.ptr = &obj;
    v.u.obj.ops = &sprtest::kFakeOps;
    v.Release();
    EXPECT_EQ(obj.releases, 0);
    EXPECT_EQ(v.header, kHeaderNil);
    const CSprData stackInt(5);
    EXPECT_EQ(stackInt.header, 5u);
}

TEST(SprCallObject, ReadsElementsByOneBasedIndex) {
    const CSprData row = Row();
    CSprData cell;
    ASSERT_TRUE(SprCallObject(row, cell, CSprData(3)));
    EXPECT_EQ(cell.TextView(), u"氏名");
    ASSERT_TRUE(SprCallObject(row, cell, CSprData(2)));
    EXPECT_EQ(cell.ToInt32(), 14);
    // One past the last element. The cell still holds 14 from the call before, so this also shows
    // that a miss empties it.
    EXPECT_FALSE(SprCallObject(row, cell, CSprData(4)));
    EXPECT_TRUE(cell.IsNil());
}

TEST(SprCallObject, NonDataObjectsAnswerFalseWithAnEmptyResult) {
    CSprData result;
    result.SetText(u"stale");
    EXPECT_FALSE(SprCallObject(CSprData(5), result, CSprData(1)));
    EXPECT_EQ(result.header, kHeaderNil);
    CSprData text;
    text.SetText(u"abc");
    // The status form turns the meaning round: 1 is failure and 0 is success.
    EXPECT_EQ(SprCallObjectStatus(text, result, 1, &result), 1);
    // The temporary array lives until the end of the full expression, long enough for the call.
    EXPECT_EQ(SprCallObjectStatus(Row(), result, 1, std::array<CSprData, 1>{CSprData(1)}.data()), 0);
}

TEST(SprCallObject, RunTimeErrorsPassThrough) {
    CSprData listArg;
    listArg.MakeAssoc();   // not a key
    CSprData result;
    EXPECT_THROW(SprCallObject(Row(), result, listArg), CSprException);
    EXPECT_TRUE(result.IsNil());
    // The exception leaves its error recorded; without this the next test would start with it.
    ClearError();
}

TEST(SprDispatchCalls, PutGetAndCallByName) {
    sprtest::TestDispatch obj;
    CSprData v;
    v.SetLong(2027);
    EXPECT_TRUE(SprPutProperty(&obj, u"Value", 1, &v));
    CSprData result;
    EXPECT_TRUE(SprGetProperty(&obj, u"Value", result, 0, nullptr));
    EXPECT_EQ(result.ToInt32(), 2027);
    CSprData arg;
    arg.SetText(u"echo");
    EXPECT_TRUE(SprCallMethod(&obj, u"Echo", result, 1, &arg));
    EXPECT_EQ(result.TextView(), u"echo");
    // An unknown name is an ordinary false, and the result still holding "echo" is emptied.
    EXPECT_FALSE(SprGetProperty(&obj, u"Nothing", result, 0, nullptr));
    EXPECT_TRUE(result.IsNil());
    EXPECT_FALSE(SprGetProperty(&obj, u"", result, 0, nullptr));
    EXPECT_FALSE(SprPutProperty(nullptr, u"Value", 1, &v));
    EXPECT_EQ(GetError().second, 0u);   // the error state was cleared
}

// The checked form tells failures apart: -1 for a null object, 0 for success, otherwise the
// HRESULT of the failed call. It also leaves no error behind.
TEST(SprDispatchCalls, PutPropertyCheckedReportsTheErrorRecordCode) {
    sprtest::TestDispatch obj;
    CSprData v(1);
    EXPECT_EQ(SprPutPropertyChecked(nullptr, u"Value", 1, &v), -1);
    EXPECT_EQ(SprPutPropertyChecked(&obj, u"Value", 1, &v), 0);
    EXPECT_EQ(SprPutPropertyChecked(&obj, u"Nothing", 1, &v), static_cast<int>(DISP_E_UNKNOWNNAME));
    EXPECT_EQ(SprPutPropertyChecked(&obj, u"Value", 0, nullptr), static_cast<int>(DISP_E_BADPARAMCOUNT));
    EXPECT_EQ(GetError().second, 0u);
}

TEST(SprDispatchCalls, InvokeWithArrayPacksTheArguments) {
    sprtest::TestDispatch obj;
    const CSprData args[3] = {CSprData(1), CSprData(2), CSprData(3)};
    CSprData result;
    ASSERT_TRUE(SprInvokeWithArray(&obj, result, 3, args));
    EXPECT_EQ(result.ToInt32(), 3);
}
