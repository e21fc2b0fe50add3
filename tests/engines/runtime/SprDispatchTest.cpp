/*
 * Passes values through COM automation and back, using a test object that stores a "Value"
 * property, counts its references and offers a few methods. A value is turned into a VARIANT for
 * the call, and the answer is turned back into a value. The round-trip table checks the VARIANT
 * type seen by the object as well as the value returned. The remaining tests cover reference
 * counts, argument order, write-back through references, and failures reported as an HRESULT.
 */
#include "runtime/win/SprDispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "TestDispatch.h"
#include "runtime/core/SprArray.h"
#include "runtime/win/SprInterface.h"
#include "runtime/win/SprVariant.h"

using namespace qn::spr;
using sprtest::TestDispatch;

namespace {

// `vt` is the VARIANT type that the object must receive for the value built by `make`.
struct VariantCase {
    const char* label;
    std::function<void(CSprData&)> make;
    VARTYPE vt;
};

void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.label; }

class SprVariantRoundTrip : public ::testing::TestWithParam<VariantCase> {};

}  // namespace

// Put through the test object's "Value" property and get it back: each kind
// crosses as the VARIANT type of the table and returns as the same value.
TEST_P(SprVariantRoundTrip, PutThenGet) {
    const VariantCase& c = GetParam();
    TestDispatch obj;
    CSprData value;
    c.make(value);
    // The call gets a copy, so `value` stays as the untouched reference for the comparisons below.
    CSprData arg(value);
    const CSprString name(u"Value");
    ASSERT_EQ(InvokeByName(&obj, name, kInvokePut, &arg, 1, nullptr), S_OK);
    // Looking inside the object catches a wrong VARIANT type that happens to convert back to the
    // right value.
    EXPECT_EQ(V_VT(&obj.value()), c.vt);
    CSprData back;
    // The old text must be replaced, also by NIL when the property is empty.
    back.SetText(u"stale");
    ASSERT_EQ(InvokeByName(&obj, name, kInvokeGet, nullptr, 0, &back), S_OK);
    EXPECT_EQ(back.Tag(), value.Tag());
    // Lists and binaries are compared by content, the other kinds through their text form. The
    // counts are asserted first, so that the element lookups and `memcmp` do not run past a
    // shorter result.
    if (value.Tag() == kTagAssoc) {
        ASSERT_EQ(back.Count(), value.Count());
        EXPECT_EQ(back.Find(1)->ToInt32(), value.Find(1)->ToInt32());
        EXPECT_EQ(back.Find(2)->TextView(), value.Find(2)->TextView());
    } else if (value.Tag() == kTagBinary) {
        ASSERT_EQ(back.u.bin.size, value.u.bin.size);
        EXPECT_EQ(memcmp(back.u.bin.data, value.u.bin.data, value.u.bin.size), 0);
    } else {
        EXPECT_EQ(back.ToText().View(), value.ToText().View());
    }
}

// An empty text must cross as an empty string and not as VT_EMPTY, or it would return as NIL. The
// binary starts with a zero byte, so treating it as terminated text would lose all 3 bytes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SprVariantRoundTrip,
    ::testing::Values(
        VariantCase{"nil", [](CSprData&) {}, VT_EMPTY},
        VariantCase{"bool", [](CSprData& v) { v.SetBool(true); }, VT_BOOL},
        VariantCase{"short", [](CSprData& v) { v.SetShort(-12); }, VT_I2},
        VariantCase{"long", [](CSprData& v) { v.SetLong(123456789); }, VT_I4},
        VariantCase{"double", [](CSprData& v) { v.SetDouble(2.25); }, VT_R8},
        VariantCase{"currency", [](CSprData& v) { v.SetCurrency(-12345); }, VT_CY},
        VariantCase{"date", [](CSprData& v) { v.SetDate(2027, 1, 1); }, VT_DATE},
        VariantCase{"text", [](CSprData& v) { v.SetText(u"年賀状 2027"); }, VT_BSTR},
        VariantCase{"empty_text", [](CSprData& v) { v.SetText(u""); }, VT_BSTR},
        VariantCase{"binary", [](CSprData& v) { v.SetBinary("\x00\x01\xFE", 3); }, VT_ARRAY | VT_UI1},
        VariantCase{"list",
                    [](CSprData& v) {
                        v.At(1).SetLong(7);
                        v.At(2).SetText(u"二");
                    },
                    VT_ARRAY | VT_VARIANT}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SprDispatch, ObjectValuesHoldOneReferenceAndCrossAsDispatch) {
    TestDispatch target;
    TestDispatch holder;
    {
        CSprData v;
        // The value adds its own reference to the one the test object starts with, giving 2.
        SetInterfaceValue(v, &target);
        EXPECT_EQ(target.refs(), 2);
        EXPECT_EQ(InterfaceOf(v), static_cast<IUnknown*>(&target));
        const CSprString name(u"Value");
        ASSERT_EQ(InvokeByName(&holder, name, kInvokePut, &v, 1, nullptr), S_OK);
        EXPECT_EQ(V_VT(&holder.value()), VT_DISPATCH);
        CSprData back;
        ASSERT_EQ(InvokeByName(&holder, name, kInvokeGet, nullptr, 0, &back), S_OK);
        EXPECT_EQ(back.header, kHeaderObject);
        EXPECT_EQ(InterfaceOf(back), static_cast<IUnknown*>(&target));
    }
    // The holder still keeps its copy; our values released theirs.
    EXPECT_EQ(target.refs(), 2);
}

TEST(SprDispatch, ArgumentsArriveInCallOrder) {
    // IDispatch expects its argument array last to first, so the call has to reverse `args`.
    // "Echo" gives back the first argument, which would be 3 instead of "first" if the order were
    // wrong.
    TestDispatch obj;
    CSprData args[3];
    args[0].SetText(u"first");
    args[1].SetLong(2);
    args[2].SetLong(3);
    CSprData result;
    ASSERT_EQ(InvokeByName(&obj, CSprString(u"Echo"), kInvokeMethod, args, 3, &result), S_OK);
    EXPECT_EQ(result.TextView(), u"first");
    EXPECT_EQ(obj.lastArgCount(), 3u);
}

TEST(SprDispatch, ReferenceArgumentsAreWrittenBack) {
    TestDispatch obj;
    CSprData counter;
    counter.SetLong(41);
    CSprData arg;
    // The argument refers to `counter` and does not copy it, so the change made by the method, 41
    // to 42, must land in `counter` itself.
    arg.SetObjectRef(&counter);
    ASSERT_EQ(InvokeByName(&obj, CSprString(u"Bump"), kInvokeMethod, &arg, 1, nullptr), S_OK);
    EXPECT_EQ(counter.ToInt32(), 42);
}

TEST(SprDispatch, UnknownNamesAndNullDispatchFail) {
    TestDispatch obj;
    CSprData result;
    // A failed lookup must also clear the result, so a caller that ignores the HRESULT does not
    // read the earlier 1.
    result.SetLong(1);
    EXPECT_EQ(InvokeByName(&obj, CSprString(u"NoSuchMember"), kInvokeGet, nullptr, 0, &result),
              DISP_E_UNKNOWNNAME);
    EXPECT_TRUE(result.IsNil());
    EXPECT_EQ(InvokeByName(nullptr, CSprString(u"Value"), kInvokeGet, nullptr, 0, &result), E_UNEXPECTED);
}

TEST(SprDispatch, DefaultMemberTakesTheArrayValue) {
    TestDispatch obj;
    // The whole list crosses as one array argument. The elements are 1 to 4, and the default
    // member answers 4.
    CSprData list;
    for (int i = 1; i <= 4; ++i) {
        list.At(i).SetLong(i);
    }
    CSprData result;
    ASSERT_EQ(InvokeDefaultWithArray(&obj, list, &result), S_OK);
    EXPECT_EQ(result.ToInt32(), 4);
}

TEST(SprDispatch, DispatchDataKeepsItsObjectAlive) {
    TestDispatch obj;
    {
        // The returned holder takes a reference, raising the count to 2, and gives it back when
        // the block ends. A null dispatch yields an empty holder, which callers can test before
        // use.
        auto data = MakeDispatchData(&obj);
        ASSERT_TRUE(data);
        EXPECT_EQ(obj.refs(), 2);
        CSprData v;
        v.SetLong(5);
        ASSERT_EQ(data->Invoke(CSprString(u"Value"), kInvokePut, &v, 1, nullptr), S_OK);
        CSprData back;
        ASSERT_EQ(data->Invoke(CSprString(u"Value"), kInvokeGet, nullptr, 0, &back), S_OK);
        EXPECT_EQ(back.ToInt32(), 5);
    }
    EXPECT_EQ(obj.refs(), 1);
    EXPECT_FALSE(MakeDispatchData(nullptr));
}

TEST(SprVariant, NullDispatchAndIUnknownReadAsSharedNullAndNil) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_DISPATCH;
    // With a null pointer inside, the VARIANT owns nothing, so its type can be changed by hand
    // below without clearing it first.
    V_DISPATCH(&v) = nullptr;
    CSprData out;
    ASSERT_EQ(VariantToValue(v, &out), S_OK);
    EXPECT_TRUE(IsNullObject(out));
    V_VT(&v) = VT_UNKNOWN;
    V_UNKNOWN(&v) = nullptr;
    ASSERT_EQ(VariantToValue(v, &out), S_OK);
    EXPECT_TRUE(out.IsNil());
}
