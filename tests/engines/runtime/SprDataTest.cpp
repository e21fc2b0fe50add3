/*
 * Checks the tagged value type: its header word, who frees its payload, how it converts by tag,
 * and which errors it raises. The header carries both the kind and the ownership bits, so the
 * ownership tests write headers by hand and then observe `Release`, copying and `Resolve`.
 * Conversions and errors run as tables: a row's function builds the value or makes the failing
 * call, and one shared test body checks the outcome. Errors are visible both in the thrown
 * exception and in a separate record, which is cleared around each error case.
 */
#include "runtime/core/SprData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "SprTestSupport.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

using namespace qn::spr;
using sprtest::FakeObject;
using sprtest::kFakeOps;

TEST(SprData, LayoutIsTwentyFourBytes) {
    EXPECT_EQ(sizeof(CSprData), 24u);
    CSprData v;
    // A default value has the NIL header, while the integer constructor gives 5, the plain tag
    // with no ownership bits set.
    EXPECT_EQ(v.header, 0x00400001u);
    EXPECT_EQ(CSprData(7).header, 5u);
}

// The ownership rule: release frees exactly what bit 31 marks owned. Interface
// values show it by count; texts and buffers show it under the sanitizers (a
// borrowed stack buffer that were freed, or an owned one freed twice or never).
TEST(SprDataOwnership, ReleaseFreesOnlyValuesWithBit31) {
    struct Row {
        const char* label;
        std::uint32_t header;
        bool owned;
    };
    const Row rows[] = {
        {"owned object", kHeaderObject, true},
        {"owned IUnknown", kHeaderUnknown, true},
        {"object without bit 31", kHeaderObject & ~kOwnedBit, false},
        {"borrowed object", (kHeaderObject & ~kOwnedBit) | kBorrowedBit, false},
        {"caller reference (bit 23 only)", 0x00800010u, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // A fresh object for each row keeps the release count from carrying over.
        FakeObject obj;
        {
            CSprData v;
            // Header and payload are set directly to reach bit combinations that the setters may
            // not produce. `ops` must be filled in, because the owned rows release the object
            // through it.
            v.header = row.header;
            v.u.obj.ptr = &obj;
            v.u.obj.ops = &kFakeOps;
            v.Release();
            // Release has to reset the header as well as drop the payload. Without that, the
            // second call and the destructor would release the object again and the count would
            // reach 3 for an owned row.
            EXPECT_EQ(v.header, kHeaderNil);
            v.Release();   // a second release is a no-op
        }   // and so is the destructor
        EXPECT_EQ(obj.releases, row.owned ? 1 : 0);
    }
}

TEST(SprDataOwnership, BorrowedAndCallerTextsAreNeverFreed) {
    // Not heap memory: freeing any of these would be reported by the sanitizer.
    struct {
        // The count includes the terminator: 4 units are stored, and the view has the 3 characters
        // of "abc".
        std::uint32_t count = 4;
        char16_t text[4] = {u'a', u'b', u'c', 0};
    } stackBuf;
    auto* buf = reinterpret_cast<TextBuf*>(&stackBuf);
    const std::uint32_t headers[] = {kHeaderTextBorrowed, 0x0080000Eu, 0x0000000Eu};
    for (std::uint32_t h : headers) {
        CSprData v;
        v.header = h;
        // The header decides which union member is valid. With the heap kind bit the pointer leads
        // to a counted buffer, otherwise directly to the characters, and `TextView` has to follow
        // the same choice.
        if (h & kHeapKindBit) {
            v.u.text = buf;
        } else {
            v.u.chars = buf->text;
        }
        EXPECT_EQ(v.TextView(), u"abc");
        ReleaseValue(&v);
        EXPECT_EQ(v.header, kHeaderNil);
    }
    CSprData shared;
    // An empty text points at one shared buffer and is marked borrowed, so releasing one empty
    // value cannot free the buffer under another.
    shared.SetText(u"");
    EXPECT_EQ(shared.header, kHeaderTextBorrowed);
    EXPECT_EQ(shared.u.text, SharedEmptyText());
}

TEST(SprDataOwnership, OwnedHeapValuesAreFreedExactlyOnce) {
    CSprData text;
    text.SetText(u"住所");
    CSprData bin;
    bin.SetBinary("\x01\x02", 2);
    CSprData list;
    list.At(1).SetText(u"x");
    list.At(u"name").SetBinary("z", 1);
    // The list owns a text and a binary element, so releasing it must free those too. The second
    // `Release` on each value would show up as a double free if the first had left the header
    // owned.
    for (CSprData* v : {&text, &bin, &list}) {
        EXPECT_TRUE(v->IsOwned());
        v->Release();
        v->Release();
    }
}

TEST(SprDataOwnership, CopyOfABorrowedTextOwnsANewBuffer) {
    // The test owns this buffer. `borrowed` only points at it, so its destructor leaves it alone
    // and the `FreeText` at the end is the single free.
    TextBuf* foreign = MakeTextBuf(u"借用");
    CSprData borrowed;
    borrowed.header = kHeaderTextBorrowed;
    borrowed.u.text = foreign;
    CSprData copy(borrowed);
    EXPECT_EQ(copy.header, kHeaderTextOwned);
    EXPECT_NE(copy.u.text, foreign);
    EXPECT_EQ(copy.TextView(), u"借用");

    CSprData callerRef;
    callerRef.SetTextRef(u"stack");
    // The target already owns a buffer here, so the copy has to free the old one and allocate a
    // new one. Keeping the caller's pointer would tie the value to memory it does not control.
    CopyInto(&copy, &callerRef);
    EXPECT_EQ(copy.header, kHeaderTextOwned);
    EXPECT_EQ(copy.TextView(), u"stack");
    FreeText(foreign);
}

TEST(SprDataOwnership, CopiedObjectsAreReferencedOnceMore) {
    // The object starts with one reference of its own. `a` raises it to 2 and `b` to 3; when the
    // block ends both are released, leaving 1 with 2 releases counted.
    FakeObject obj;
    {
        CSprData a;
        a.SetInterface(&obj, &kFakeOps);
        EXPECT_EQ(obj.refs, 2);
        CSprData b(a);
        EXPECT_EQ(obj.refs, 3);
    }
    EXPECT_EQ(obj.refs, 1);
    EXPECT_EQ(obj.releases, 2);
}

TEST(SprDataOwnership, NullInterfaceBecomesTheSharedNullObjectOrNil) {
    CSprData object;
    // A null pointer of object kind stays recognisable as an object without being owned, so
    // release has no reference to drop. The same null with the last argument true becomes plain
    // NIL instead.
    object.SetInterface(nullptr, &kFakeOps);
    EXPECT_EQ(object.header, NullObjectHeader() | kBorrowedBit);
    EXPECT_TRUE(IsNullObject(object));
    EXPECT_FALSE(object.IsOwned());
    CSprData unk;
    unk.SetInterface(nullptr, &kFakeOps, true);
    EXPECT_EQ(unk.header, kHeaderNil);
}

TEST(SprDataOwnership, ResolveTurnsOnlyCallerReferencesIntoOwnedValues) {
    TextBuf* foreign = MakeTextBuf(u"caller");
    CSprData ref;
    ref.header = 0x0080000Eu;   // bit 23, bits 30-31 clear
    ref.u.text = foreign;
    // Resolving replaces the caller's buffer by a private copy, so the value can outlive the
    // caller's memory. The different pointer proves that the text was copied and not just marked
    // as owned.
    Resolve(&ref);
    EXPECT_EQ(ref.header, kHeaderTextOwned);
    EXPECT_NE(ref.u.text, foreign);

    CSprData borrowed;
    borrowed.header = kHeaderTextBorrowed;
    borrowed.u.text = foreign;
    Resolve(&borrowed);
    EXPECT_EQ(borrowed.u.text, foreign);
    // This must leave the buffer alone, because `FreeText` on the next line frees it.
    borrowed.Release();
    FreeText(foreign);
}

TEST(SprDataOwnership, AssigningAnElementToItsOwnListKeepsTheValue) {
    CSprData list;
    list.At(1).SetText(u"inner");
    // The source sits inside the destination. Releasing the list first would destroy the text
    // before it is copied, so the value has to be taken out before the old content goes.
    CopyInto(&list, list.Find(1));
    EXPECT_EQ(list.TextView(), u"inner");
}

// --- conversions by tag ----------------------------------------------------------------------

struct ConversionCase {
    const char* label;
    std::function<void(CSprData&)> make;
    std::int32_t asInt;
    bool asBool;
    const char16_t* asText;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.label; }

class SprDataConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(SprDataConversion, IntBoolAndTextByTag) {
    const ConversionCase& c = GetParam();
    CSprData v;
    c.make(v);
    EXPECT_EQ(ToInt32(&v), c.asInt);
    EXPECT_EQ(ToBool(&v) != 0, c.asBool);
    // Starting with old text shows that the conversion writes its result even when that is empty,
    // as it is for NIL.
    CSprString s(u"old");
    ToText(&v, &s);
    EXPECT_EQ(s.View(), std::u16string_view(c.asText));
}

// The results are not derived from each other. A BOOL holding 1234 reads as 1234 but prints as
// "1". Currency counts ten-thousandths, so 12345000 prints as 1234.5 and gives the integer 1234.
// Fractions are cut towards zero, so -7.9 gives -7. A date reads as year, month and day packed
// into one integer: 2027/01/05 gives 132841733.
INSTANTIATE_TEST_SUITE_P(
    Tags, SprDataConversion,
    ::testing::Values(
        ConversionCase{"nil", [](CSprData&) {}, 0, false, u""},
        ConversionCase{"bool_true", [](CSprData& v) { v.SetBool(true); }, 1, true, u"1"},
        ConversionCase{"bool_kind_int", [](CSprData& v) { v.SetInt(1234); }, 1234, true, u"1"},
        ConversionCase{"char", [](CSprData& v) { v.SetChar(-5); }, -5, true, u"-5"},
        ConversionCase{"short", [](CSprData& v) { v.SetShort(-300); }, -300, true, u"-300"},
        ConversionCase{"long", [](CSprData& v) { v.SetLong(2147483647); }, 2147483647, true, u"2147483647"},
        ConversionCase{"long_zero", [](CSprData& v) { v.SetLong(0); }, 0, false, u"0"},
        ConversionCase{"stack_int", [](CSprData& v) { v = CSprData(-42); }, -42, true, u"-42"},
        ConversionCase{"float", [](CSprData& v) { v.SetFloat(2.5f); }, 2, true, u"2.5"},
        ConversionCase{"double_truncates", [](CSprData& v) { v.SetDouble(-7.9); }, -7, true, u"-7.9"},
        ConversionCase{"currency", [](CSprData& v) { v.SetCurrency(12345000); }, 1234, true, u"1234.5"},
        ConversionCase{"date", [](CSprData& v) { v.SetDate(2027, 1, 5); }, (2027 << 16) | (1 << 8) | 5, true,
                       u"2027/01/05"},
        ConversionCase{"text_number", [](CSprData& v) { v.SetText(u" -17 "); }, -17, true, u" -17 "},
        ConversionCase{"text_zero_is_false", [](CSprData& v) { v.SetText(u"0"); }, 0, false, u"0"},
        ConversionCase{"text_empty", [](CSprData& v) { v.SetText(u""); }, 0, false, u""},
        ConversionCase{"text_ref", [](CSprData& v) { v.SetTextRef(u"12"); }, 12, true, u"12"},
        ConversionCase{"reference_follows_target",
                       [](CSprData& v) {
                           // The reference keeps pointing at its target after this function
                           // returns, so the target is static; a local would be gone by the time
                           // the conversions read it.
                           static CSprData target;
                           target.SetLong(99);
                           v.SetObjectRef(&target);
                       },
                       99, true, u"99"}),
    [](const auto& info) { return std::string(info.param.label); });

// `call` must throw, and `second` is the code expected in the second field of the error record.
struct ErrorCase {
    const char* label;
    std::function<void()> call;
    std::uint32_t second;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

class SprDataErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SprDataErrors, RaiseAndRecord) {
    const ErrorCase& c = GetParam();
    // Clearing first keeps an error left by an earlier case from satisfying the checks.
    ClearError();
    try {
        c.call();
        // Reached only when the call returned normally, so a missing exception fails the case
        // instead of passing unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const CSprException& e) {
        EXPECT_EQ(e.Record().second, c.second);
        // The recorded error must agree with the exception, because code may ask for the current
        // error without having caught anything.
        EXPECT_EQ(GetError().second, c.second);
        EXPECT_EQ(CurrentErrorCode(), c.second);
    }
    ClearError();
    EXPECT_EQ(GetError().second, 0u);
}

// Range errors mean that the value has a usable kind but does not fit: 70000 exceeds the 16-bit
// maximum of 32767, and the text 2147483648 is one above the largest 32-bit integer. Type errors
// mean that the kind or the spelling cannot be converted at all, as with "12a" or a list. Index 3
// in a fixed array of 2 is a range error, since fixed arrays do not grow as lists do.
INSTANTIATE_TEST_SUITE_P(
    Cases, SprDataErrors,
    ::testing::Values(
        ErrorCase{"ToShort_70000_range",
                  [] {
                      CSprData v;
                      v.SetLong(70000);
                      (void)v.ToShort();
                  },
                  kErrRange},
        ErrorCase{"GetChar_300_range",
                  [] {
                      CSprData v;
                      v.SetLong(300);
                      (void)v.GetChar();
                  },
                  kErrRange},
        ErrorCase{"double_out_of_int_range",
                  [] {
                      CSprData v;
                      v.SetDouble(3e10);
                      (void)v.ToInt32();
                  },
                  kErrRange},
        ErrorCase{"double_nan",
                  [] {
                      CSprData v;
                      v.SetDouble(std::nan(""));
                      (void)v.ToInt32();
                  },
                  kErrRange},
        ErrorCase{"text_not_a_number_type",
                  [] {
                      CSprData v;
                      v.SetText(u"12a");
                      (void)v.ToInt32();
                  },
                  kErrType},
        ErrorCase{"text_overflow_range",
                  [] {
                      CSprData v;
                      v.SetText(u"2147483648");
                      (void)v.ToInt32();
                  },
                  kErrRange},
        ErrorCase{"list_to_int_type",
                  [] {
                      CSprData v;
                      v.MakeAssoc();
                      (void)v.ToInt32();
                  },
                  kErrType},
        ErrorCase{"TextView_of_long_type",
                  [] {
                      CSprData v;
                      v.SetLong(1);
                      (void)v.TextView();
                  },
                  kErrType},
        ErrorCase{"CopyChecked_outside_mask",
                  [] {
                      CSprData src, dst;
                      src.SetText(u"x");
                      // The mask has one bit per tag, at the position of the tag number. A text is
                      // refused here because only the bit for long is set.
                      CopyChecked(&dst, &src, 1u << kTagLong);
                  },
                  kErrType},
        ErrorCase{"Convert_text_to_bad_date",
                  [] {
                      CSprData src, dst;
                      // The text has the shape of a date, but month 13 does not exist, so it
                      // counts as a type error and not a range error.
                      src.SetText(u"2027/13/01");
                      Convert(&dst, &src, kTagDate);
                  },
                  kErrType},
        ErrorCase{"null_value", [] { (void)ToInt32(nullptr); }, kErrNullObject},
        ErrorCase{"fixed_array_index_range",
                  [] {
                      CSprData v;
                      v.MakeFixedArray(2);
                      (void)v.At(3);
                  },
                  kErrRange},
        ErrorCase{"element_of_a_scalar_type",
                  [] {
                      CSprData v;
                      v.SetLong(1);
                      (void)v.At(1);
                  },
                  kErrType}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SprDataConvert, DoubleBecomesAnIntegerThenADateText) {
    CSprData d;
    // A double represents each 32-bit integer exactly, so the packed date passes through it
    // unchanged.
    d.SetDouble(static_cast<double>(PackDate(2026, 12, 31)));
    CSprData date;
    Convert(&date, &d, kTagDate);
    EXPECT_EQ(date.header, kHeaderDate);
    CSprData text;
    Convert(&text, &date, kTagString);
    EXPECT_EQ(text.header, kHeaderTextOwned);
    EXPECT_EQ(text.TextView(), u"2026/12/31");
    // and back from the text
    CSprData again;
    Convert(&again, &text, kTagDate);
    EXPECT_EQ(again.u.w[0], PackDate(2026, 12, 31));
}

TEST(SprDataConvert, ConvertingAValueIntoItselfIsSafe) {
    CSprData v;
    v.SetText(u"42");
    // Source and destination are the same value, so the number must be read from the text before
    // the text is released and the header overwritten.
    Convert(&v, &v, kTagLong);
    EXPECT_EQ(v.header, kHeaderLong);
    EXPECT_EQ(v.u.l, 42);
}

TEST(SprDataConvert, CopyCheckedAcceptsTagsInTheMask) {
    CSprData src, dst;
    src.SetShort(7);
    CopyChecked(&dst, &src, (1u << kTagShort) | (1u << kTagLong));
    EXPECT_EQ(dst.ToInt32(), 7);
}

TEST(SprDataException, CodeTakesTheSecondCodeOnlyAboveFFFF) {
    // The boundary is strict: 0x8001 is not above 0xFFFF, so the first code 5 is reported, while
    // 0x10000 is the smallest second code that replaces it.
    EXPECT_EQ(CSprException(ErrorRecord{5, 0x8001, "x"}).Code(), 5u);
    EXPECT_EQ(CSprException(ErrorRecord{5, 0x10000, "x"}).Code(), 0x10000u);
    EXPECT_EQ(CSprException(ErrorRecord{5, 0, "x"}).Code(), 5u);
}
