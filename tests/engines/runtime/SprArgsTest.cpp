/*
 * Checks the shared argument array and the conversion that fills it. GetSprArgs hands out one
 * global array that grows on demand, ConvertSprArgs writes descriptors into its elements, and
 * ReleaseSprArgs frees what they own and resets them. A descriptor is a kind, a sub-kind and a
 * payload, and the table tests run each kind through SprValueToData. Because the array is global,
 * the fixture drops it before and after every test.
 */
#include "runtime/win/SprArgs.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "framework/FwTime.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprScratch.h"
#include "runtime/win/SprInterface.h"

using namespace qn::spr;

namespace {

// Each test starts without the shared array.
class SprArgs : public ::testing::Test {
protected:
    void SetUp() override { ReleaseGlobalSprDataArray(); }
    void TearDown() override { ReleaseGlobalSprDataArray(); }
};

// Counts references without ever deleting itself, so it can live on the stack. It starts at 1 for
// the test's own reference.
class CountingUnknown final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
    LONG refs = 1;
};

SprArgValue Arg(std::uint32_t kind, std::uint64_t raw = 0, std::uint32_t sub = 0) {
    SprArgValue d{};
    d.kind = kind;
    d.subKind = sub;
    d.payload.raw = raw;
    return d;
}

// Stores the address only, so whatever it points to has to live until the conversion has run. This
// is why the table below uses static data inside its lambdas.
SprArgValue Ptr(std::uint32_t kind, const void* p, std::uint32_t sub = 0) {
    SprArgValue d{};
    d.kind = kind;
    d.subKind = sub;
    d.payload.p = p;
    return d;
}

}  // namespace

// A first request for 1 still makes 2 elements. Asking for 5 grows the array, and a later request
// for 3 gets the same 5 elements back. The first pointer is not used after the growth.
TEST_F(SprArgs, ArrayStartsAtTwoAndOnlyGrows) {
    CSprData* first = GetSprArgs(1);
    EXPECT_EQ(SprArgsCapacity(), 2);
    EXPECT_EQ(ArgsCount(first), 2u);
    CSprData* five = GetSprArgs(5);
    EXPECT_EQ(ArgsCount(five), 5u);
    EXPECT_EQ(GetSprArgs(3), five);
    EXPECT_EQ(SprArgsCapacity(), 5);
}

TEST_F(SprArgs, FirstUseWithFourMakesFour) {
    EXPECT_EQ(ArgsCount(GetSprArgs(4)), 4u);
    EXPECT_EQ(SprArgsCapacity(), 4);
}

// Elements are not cleared between uses, so a caller has to fill or release each one it passes on.
TEST_F(SprArgs, ElementsKeepWhatTheLastUseLeft) {
    CSprData* a = GetSprArgs(2);
    a[1].SetLong(9);
    EXPECT_EQ(GetSprArgs(2)[1].ToInt32(), 9);
}

TEST_F(SprArgs, ReleaseFreesOwnedTextOnceAndResetsHeaders) {
    CSprData* a = GetSprArgs(2);
    const SprArgValue text = Ptr(kTagString, u"所有");
    const SprArgValue number = Arg(kTagLong, 7);
    const SprArgValue* ds[] = {&text, &number};
    ConvertSprArgs(a, 2, ds);
    EXPECT_EQ(a[0].header, kHeaderTextOwned);
    ReleaseSprArgs(2);
    EXPECT_EQ(a[0].header, kHeaderNil);
    EXPECT_EQ(a[1].header, kHeaderNil);
    // The first release set the headers to nil, so the same text cannot be freed twice. Zero and
    // negative counts do nothing.
    ReleaseSprArgs(2);   // nothing left to release
    ReleaseSprArgs(0);
    ReleaseSprArgs(-3);
    ReleaseSprArgs(1000);   // clamped to the array
    EXPECT_EQ(a[0].header, kHeaderNil);
}

TEST_F(SprArgs, ReleaseLeavesUnownedValuesAlone) {
    CountingUnknown unk;
    CSprData* a = GetSprArgs(2);
    // An interface header without the owned bit: the array only borrows the object, so its count
    // has to stay at 1 while the element is still reset.
    a[0].header = kHeaderUnknown & ~kOwnedBit;
    a[0].u.obj.ptr = &unk;
    a[0].u.obj.ops = ComInterfaceOps();
    ReleaseSprArgs(1);
    EXPECT_EQ(unk.refs, 1);
    EXPECT_EQ(a[0].header, kHeaderNil);
}

// One row of the conversion table. The descriptor comes from a function, so its static data is set
// up when the test runs; check may be null when the header says enough.
struct DescriptorCase {
    const char* label;
    std::function<SprArgValue()> make;
    std::uint32_t header;
    std::function<void(const CSprData&)> check;
};

void PrintTo(const DescriptorCase& c, std::ostream* os) { *os << c.label; }

class SprValueToDataTable : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(SprValueToDataTable, WritesTheElement) {
    const DescriptorCase& c = GetParam();
    // Starts out nil, so the rows for unwritten kinds expect to find exactly that.
    CSprData e;
    const SprArgValue d = c.make();
    SprValueToData(e, d);
    EXPECT_EQ(e.header, c.header);
    if (c.check) {
        c.check(e);
    }
}

// Both have static storage because the descriptors only keep their addresses.
static const std::uint32_t kWord = 0xA1B2C3D4u;
static const std::uint32_t kTwoWords[2] = {11, 22};

// The less obvious rows: a bool of 7 is stored as 1, across the whole long as well. A date reads
// its payload by sub-kind, 1 for a packed word and 2 for a CFwTime, and sub-kind 3 writes nothing.
// Null and empty text both become the shared empty text, borrowed and not owned. A null object
// keeps an object header, while a null interface becomes nil. Unsupported kinds leave the element
// as it was.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SprValueToDataTable,
    ::testing::Values(
        DescriptorCase{"nil", [] { return Arg(1); }, kHeaderNil, nullptr},
        DescriptorCase{"bool_7_is_1", [] { return Arg(2, 7); }, kHeaderBool,
                       [](const CSprData& e) { EXPECT_EQ(e.u.c, 1); EXPECT_EQ(e.u.l, 1); }},
        DescriptorCase{"bool_0", [] { return Arg(2, 0); }, kHeaderBool, [](const CSprData& e) { EXPECT_EQ(e.u.l, 0); }},
        DescriptorCase{"char", [] { return Arg(3, 0x41); }, kHeaderChar, [](const CSprData& e) { EXPECT_EQ(e.u.c, 0x41); }},
        DescriptorCase{"short", [] { SprArgValue d = Arg(4); d.payload.s = -5; return d; }, kHeaderShort,
                       [](const CSprData& e) { EXPECT_EQ(e.u.s, -5); }},
        DescriptorCase{"long", [] { SprArgValue d = Arg(5); d.payload.i = -70000; return d; }, kHeaderLong,
                       [](const CSprData& e) { EXPECT_EQ(e.u.l, -70000); }},
        DescriptorCase{"float", [] { SprArgValue d = Arg(6); d.payload.f = 1.5f; return d; }, kHeaderFloat,
                       [](const CSprData& e) { EXPECT_EQ(e.u.f, 1.5f); }},
        DescriptorCase{"double", [] { SprArgValue d = Arg(7); d.payload.d = -0.25; return d; }, kHeaderDouble,
                       [](const CSprData& e) { EXPECT_EQ(e.u.d, -0.25); }},
        DescriptorCase{"currency", [] { return Ptr(8, kTwoWords); }, kHeaderCurrency,
                       [](const CSprData& e) { EXPECT_EQ(e.u.w[0], 11u); EXPECT_EQ(e.u.w[1], 22u); }},
        DescriptorCase{"date_word", [] { return Ptr(10, &kWord, 1); }, kHeaderDate,
                       [](const CSprData& e) { EXPECT_EQ(e.u.w[0], kWord); }},
        DescriptorCase{"date_from_time",
                       [] {
                           static const CFwTime t(2027, 1, 2, 10, 0, 0);
                           return Ptr(10, &t, 2);
                       },
                       kHeaderDate, [](const CSprData& e) { EXPECT_EQ(e.u.w[0], PackDate(2027, 1, 2)); }},
        DescriptorCase{"date_unknown_subkind_not_written", [] { return Ptr(10, &kWord, 3); }, kHeaderNil, nullptr},
        DescriptorCase{"time", [] { return Ptr(11, &kWord); }, kHeaderTime, nullptr},
        DescriptorCase{"datetime", [] { return Ptr(12, kTwoWords); }, kHeaderDateTime,
                       [](const CSprData& e) { EXPECT_EQ(e.u.w[1], 22u); }},
        DescriptorCase{"interval", [] { return Ptr(13, kTwoWords); }, kHeaderInterval, nullptr},
        DescriptorCase{"text_empty_shared", [] { return Ptr(14, u""); }, kHeaderTextBorrowed,
                       [](const CSprData& e) { EXPECT_EQ(e.u.text, SharedEmptyText()); }},
        DescriptorCase{"text_null_shared", [] { return Ptr(14, nullptr); }, kHeaderTextBorrowed, nullptr},
        DescriptorCase{"text_owned", [] { return Ptr(14, u"はがき"); }, kHeaderTextOwned,
                       [](const CSprData& e) { EXPECT_EQ(e.TextView(), u"はがき"); }},
        DescriptorCase{"binary_shared",
                       [] {
                           static const char bytes[] = "xyz";
                           // The first field decides ownership: 1 lends the bytes, and 2 in the
                           // next row copies them. The length of 3 leaves out the terminator.
                           static const BinaryRecord rec{1, 3, bytes};
                           return Ptr(15, &rec);
                       },
                       kHeaderBinaryBorrowed, [](const CSprData& e) { EXPECT_EQ(e.u.bin.size, 3u); }},
        DescriptorCase{"binary_copied",
                       [] {
                           static const char bytes[] = "xyz";
                           static const BinaryRecord rec{2, 3, bytes};
                           return Ptr(15, &rec);
                       },
                       kHeaderBinaryOwned,
                       [](const CSprData& e) { EXPECT_EQ(std::string(reinterpret_cast<char*>(e.u.bin.data), 3), "xyz"); }},
        DescriptorCase{"object_null_shared", [] { return Ptr(16, nullptr); }, NullObjectHeader() | kBorrowedBit,
                       [](const CSprData& e) { EXPECT_TRUE(IsNullObject(e)); }},
        DescriptorCase{"assoc",
                       [] {
                           // Filled again on each call with the same element, which changes
                           // nothing.
                           static CSprData src;
                           src.At(1).SetText(u"a");
                           return Ptr(19, &src);
                       },
                       kHeaderAssoc, [](const CSprData& e) { EXPECT_EQ(e.Find(1)->TextView(), u"a"); }},
        DescriptorCase{"reference",
                       [] {
                           // The element refers to this value instead of copying it, and ToInt32
                           // on the element reads through to the 3.
                           static CSprData target(3);
                           return Ptr(22, &target);
                       },
                       kHeaderReference, [](const CSprData& e) { EXPECT_EQ(e.ToInt32(), 3); }},
        DescriptorCase{"unknown_null_is_empty", [] { return Ptr(23, nullptr); }, kHeaderNil, nullptr},
        DescriptorCase{"kind_17_not_written", [] { return Arg(17, 1); }, kHeaderNil, nullptr},
        DescriptorCase{"kind_30_not_written", [] { return Arg(30, 1); }, kHeaderNil, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SprValueToData, InterfacesAreReferencedOnceMoreAndReleasedWithTheValue) {
    CountingUnknown unk;
    {
        // The inner scope ends the value's life before the last check, so the count shows the
        // reference being given back.
        CSprData e;
        // The cast comes first because the descriptor keeps an untyped pointer, which has to be
        // the address of the IUnknown part.
        SprValueToData(e, Ptr(23, static_cast<IUnknown*>(&unk)));
        EXPECT_EQ(e.header, kHeaderUnknown);
        EXPECT_EQ(unk.refs, 2);
    }
    EXPECT_EQ(unk.refs, 1);
}

TEST(FormatSprInt, GivesTheRunTimeTextOfALong) {
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
    for (int v : {0, -1, 2147483647, -2147483647 - 1}) {
        CString s("stale");
        FormatSprInt(v, s);
        CSprData d;
        d.SetLong(v);
        const std::u16string expected(d.ToText().View());
        // Narrowing each character is lossless here, as the text holds only digits and a minus
        // sign.
        EXPECT_EQ(std::string(s.GetString()), std::string(expected.begin(), expected.end()));
    }
}
