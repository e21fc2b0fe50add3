#include "runtime/core/SprSerializer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

using namespace qn::spr;

namespace {

// A sender-like record: keyed 0, 1, 2 and by name, with texts, numbers, dates.
CSprData SenderRecord() {
    CSprData v;
    for (int key = 0; key < 3; ++key) {
        CSprData& sender = v.At(key);
        sender.At(u"差出人情報").SetText(u"山田 太郎");
        sender.At(1).SetLong(-123456);
        sender.At(2).SetShort(-2);
        sender.At(3).SetDate(2026, 12, 14);
        sender.At(4).SetDouble(0.1);
        sender.At(5).SetBool(true);
        sender.At(6).SetText(u"");
        sender.At(7).SetBinary("\x00\xFF", 2);
        sender.At(8).SetCurrency(-15000);
        sender.At(9).SetChar(-1);
        sender.At(10).SetFloat(1.5f);
    }
    v.At(u"empty list").MakeAssoc();
    v.At(u"fixed").MakeFixedArray(2).items[1].SetLong(9);
    return v;
}

void ExpectSame(const CSprData& a, const CSprData& b) {
    ASSERT_EQ(a.header, b.header);
    switch (a.Tag()) {
    case kTagString:
        EXPECT_EQ(a.TextView(), b.TextView());
        break;
    case kTagBinary:
        ASSERT_EQ(a.u.bin.size, b.u.bin.size);
        EXPECT_EQ(std::memcmp(a.u.bin.data, b.u.bin.data, a.u.bin.size), 0);
        break;
    case kTagAssoc:
        ASSERT_EQ(a.u.assoc->Size(), b.u.assoc->Size());
        for (std::size_t i = 0; i < a.u.assoc->Size(); ++i) {
            EXPECT_EQ(a.u.assoc->KeyAt(i), b.u.assoc->KeyAt(i));
            ExpectSame(a.u.assoc->ValueAt(i), b.u.assoc->ValueAt(i));
        }
        break;
    case kTagFixedArray:
        ASSERT_EQ(a.Count(), b.Count());
        for (int i = 1; i <= a.Count(); ++i) {
            ExpectSame(*a.Find(i), *b.Find(i));
        }
        break;
    default:
        EXPECT_EQ(std::memcmp(&a.u, &b.u, sizeof a.u), 0);
    }
}

}  // namespace

TEST(SprSerializer, NestedRecordRoundTrips) {
    const CSprData original = SenderRecord();
    const std::vector<std::uint8_t> bytes = Serialize(original);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::memcmp(bytes.data(), "SPR1", 4), 0);
    EXPECT_EQ(SerializedSize(&original), bytes.size());
    CSprData back;
    EXPECT_EQ(Deserialize(&back, bytes.data(), bytes.size()), bytes.size());
    ExpectSame(original, back);
}

TEST(SprSerializer, BufferTooSmallWritesNothing) {
    const CSprData v = SenderRecord();
    std::vector<std::uint8_t> buf(SerializedSize(&v));
    EXPECT_EQ(Serialize(buf.data(), buf.size() - 1, &v), 0u);
    EXPECT_EQ(Serialize(buf.data(), buf.size(), &v), buf.size());
}

TEST(SprSerializer, ObjectsAndReferencesAreWrittenAsNil) {
    CSprData target(5);
    CSprData v;
    v.At(1).SetObjectRef(&target);
    CSprData back;
    const auto bytes = Serialize(v);
    Deserialize(&back, bytes.data(), bytes.size());
    EXPECT_EQ(back.Find(1)->header, kHeaderNil);
}

TEST(SprSerializer, EveryTruncationRaisesPastEnd) {
    const auto bytes = Serialize(SenderRecord());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        CSprData out;
        out.SetText(u"previous");
        try {
            Deserialize(&out, bytes.data(), n);
            ADD_FAILURE() << "no error at " << n;
        } catch (const CSprException& e) {
            EXPECT_EQ(e.Record().second, kErrPastEnd) << n;
        }
        EXPECT_TRUE(out.IsNil());
    }
    ClearError();
}

TEST(SprSerializer, TrailingBytesAreReportedThroughTheConsumedCount) {
    auto bytes = Serialize(SenderRecord());
    const std::size_t exact = bytes.size();
    bytes.push_back(0);
    CSprData out;
    EXPECT_EQ(Deserialize(&out, bytes.data(), bytes.size()), exact);
}

TEST(SprSerializer, MalformedBlocksRaiseTypeErrors) {
    struct Row {
        const char* label;
        std::vector<std::uint8_t> bytes;
    };
    const Row rows[] = {
        {"bad magic", {'S', 'P', 'R', '2', 1}},
        {"unknown tag", {'S', 'P', 'R', '1', 30}},
        {"object tag", {'S', 'P', 'R', '1', 16}},
        {"bad key kind", {'S', 'P', 'R', '1', 19, 1, 0, 0, 0, 7, 0, 0, 0, 0, 1}},
        {"key twice", {'S', 'P', 'R', '1', 19, 2, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1}},
    };
    for (const Row& r : rows) {
        CSprData out;
        try {
            Deserialize(&out, r.bytes.data(), r.bytes.size());
            ADD_FAILURE() << r.label;
        } catch (const CSprException& e) {
            EXPECT_EQ(e.Record().second, kErrType) << r.label;
        }
    }
    ClearError();
}

TEST(SprSerializer, DeepNestingIsRefusedNotOverflowed) {
    std::vector<std::uint8_t> bytes = {'S', 'P', 'R', '1'};
    for (int i = 0; i < 100000; ++i) {
        bytes.insert(bytes.end(), {18, 1, 0, 0, 0});
    }
    bytes.push_back(1);
    CSprData out;
    EXPECT_THROW(Deserialize(&out, bytes.data(), bytes.size()), CSprException);
    ClearError();
}

TEST(SprSerializer, HugeCountsFailBeforeAllocating) {
    const std::vector<std::uint8_t> bytes = {'S', 'P', 'R', '1', 18, 0xFF, 0xFF, 0xFF, 0xFF, 1};
    CSprData out;
    try {
        Deserialize(&out, bytes.data(), bytes.size());
        ADD_FAILURE();
    } catch (const CSprException& e) {
        EXPECT_EQ(e.Record().second, kErrPastEnd);
    }
    ClearError();
}
