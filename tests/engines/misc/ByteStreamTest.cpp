// The little-endian reader and writer the file formats share: round trips,
// the byte order on disk, and a damaged length that must fail without
// reading past the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "misc/core/ByteStream.h"

using namespace qn::misc;

namespace {

std::span<const std::uint8_t> Bytes(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(ByteStream, WritesLittleEndianAndReadsItBack)
{
    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    w.U8(0x01);
    w.U16(0x0302);
    w.U32(0x07060504);
    w.I32(-2);
    w.U64(0x0F0E0D0C0B0A0908ull);
    w.Text(u"山田");
    w.Utf16Field(u"東京都", 2);
    EXPECT_EQ((std::vector<std::uint8_t>(out.begin(), out.begin() + 7)),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7}));

    ByteReader r(out);
    EXPECT_EQ(r.U8(), 0x01);
    EXPECT_EQ(r.U16(), 0x0302);
    EXPECT_EQ(r.U32(), 0x07060504u);
    EXPECT_EQ(r.I32(), -2);
    EXPECT_EQ(r.U64(), 0x0F0E0D0C0B0A0908ull);
    std::u16string name;
    EXPECT_TRUE(r.Text(name, 10));
    EXPECT_EQ(name, u"山田");
    EXPECT_EQ(r.Utf16(2), u"東京");  // the field holds only what fits
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(r.Ok());
}

TEST(ByteStream, FieldPadsWithZerosAndPatchOverwrites)
{
    std::vector<std::uint8_t> out;
    ByteWriter w(out);
    w.U32(0);
    w.Utf16Field(u"A", 3);
    w.PatchU32(0, 0x11223344);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0x44, 0x33, 0x22, 0x11, 'A', 0, 0, 0, 0, 0}));
    EXPECT_EQ(ReadLe32(out.data()), 0x11223344u);
    EXPECT_EQ(ReadLe16(out.data() + 4), u'A');
}

// A read past the end fails, yields zeros and leaves every later read failed
// (even one that would fit), so a parser checks once at the end.
TEST(ByteStream, ReadPastTheEndFailsAndYieldsZeros)
{
    const std::uint8_t three[] = {0xAA, 0xBB, 0xCC};
    ByteReader r(three);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.U8(), 0);
    EXPECT_EQ(r.U16(), 0);
    EXPECT_TRUE(r.Bytes(1).empty());
    EXPECT_EQ(r.Remaining(), 3u);
}

TEST(ByteStream, DamagedTextLengthsFail)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t maxUnits;
    };
    const Case cases[] = {
        {"count beyond the bytes", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, 1u << 30},
        {"count above the limit", {2, 0, 0, 0, 'a', 0, 'b', 0}, 1},
        {"odd byte short", {1, 0, 0, 0, 'a'}, 10},
        {"count itself cut", {1, 0}, 10},
    };
    for (const Case& c : cases) {
        ByteReader r(c.bytes);
        std::u16string text = u"kept";
        EXPECT_FALSE(r.Text(text, c.maxUnits)) << c.what;
        EXPECT_FALSE(r.Ok()) << c.what;
    }
    ByteReader units(Bytes("ab"));
    EXPECT_TRUE(units.Utf16(2).empty());
    EXPECT_FALSE(units.Ok());
}

// The counter gives a large part its room before it is written: it must
// count what the writer appends, or the part is copied as it grows.
TEST(ByteStream, CounterCountsWhatTheWriterAppends)
{
    const std::u16string texts[] = {u"", u"山", u"東京都千代田区千代田１－１", u"𠮷野家", std::u16string(300, u'あ')};
    auto write = [&](auto& w) {
        w.U8(1);
        w.U16(2);
        w.U32(3);
        w.I32(-4);
        w.U64(5);
        for (const std::u16string& t : texts) w.Text(t);
    };
    std::vector<std::uint8_t> out;
    ByteWriter writer(out);
    ByteCounter counter;
    write(writer);
    write(counter);
    EXPECT_EQ(counter.Size(), out.size());

    // The span writer fills the counted room with the writer's very bytes.
    std::vector<std::uint8_t> room(counter.Size(), 0xEE);
    SpanWriter span(room);
    write(span);
    EXPECT_TRUE(span.Filled());
    EXPECT_EQ(room, out);
}

// Room that does not match what is written is a fault the caller must see:
// a field that does not fit is dropped whole, nothing lands past the room,
// and room left over is not "filled" either.
TEST(ByteStream, SpanWriterReportsRoomThatDoesNotMatch)
{
    struct Case {
        const char* what;
        std::size_t room;  // bytes given for U32(7) and Text(u"山田"): 4 + 4 + 4 bytes
        std::size_t written;
    };
    const Case cases[] = {
        {"exact", 12, 12},
        {"text one byte short", 11, 4},
        {"count itself short", 3, 0},
        {"two bytes over", 14, 12},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(c.room + 4, 0xEE);  // four guard bytes after the room
        SpanWriter w(std::span<std::uint8_t>(bytes).first(c.room));
        w.U32(7);
        w.Text(u"山田");
        EXPECT_EQ(w.Filled(), c.room == c.written) << c.what;
        EXPECT_EQ(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(c.written), bytes.end(), 0xEE),
                  static_cast<std::ptrdiff_t>(bytes.size() - c.written))
            << c.what;
    }
}

TEST(Crc32, MatchesCheckValueAndContinues)
{
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes("")), 0u);
    EXPECT_EQ(Crc32(Bytes("6789"), Crc32(Bytes("12345"))), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

// The CRC takes eight bytes a step, and 64 a step by carry-less folding where
// the processor has it: every length around either step (and around the 16
// bytes the folding ends on), at every start within a word, split anywhere,
// matches the CRC computed a bit at a time.
TEST(Crc32, EightByteStepsMatchBitwiseCrc)
{
    auto bitwise = [](const std::uint8_t* p, std::size_t n) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (std::size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k) c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        }
        return ~c;
    };
    std::vector<std::uint8_t> data(5000);
    std::uint32_t seed = 12345;
    for (std::uint8_t& b : data) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    for (std::size_t start = 0; start < 8; ++start)
        for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 64u, 65u, 79u, 80u, 81u, 127u, 128u, 129u, 191u,
                              192u, 1000u, 4096u + 13u, 4990u}) {
            const std::span<const std::uint8_t> part(data.data() + start, n);
            EXPECT_EQ(Crc32(part), bitwise(part.data(), n)) << start << "+" << n;
            const std::size_t cut = n / 3;
            EXPECT_EQ(Crc32(part.subspan(cut), Crc32(part.first(cut))), bitwise(part.data(), n)) << start << "+" << n;
        }
}

}  // namespace
