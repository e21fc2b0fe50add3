/*
 * Checks the byte layout of the object descriptors that BuildObjectDescriptor makes, and how the
 * older link blocks are split into class, document and item. The expected offsets are written out
 * as numbers, so a change of layout fails here even if writer and reader change together. The link
 * tests also cover the source text joined from a parsed link and the class names that force a
 * descriptor to be built.
 */
#include "uilib/ole/core/OleDescriptor.h"

#include <gtest/gtest.h>

namespace {

using qx::ole::BuildObjectDescriptor;

// Reads a little-endian value; at + 3 must lie inside the block. The top byte is widened first
// because shifting an int by 24 would overflow from 0x80 on.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Reads UTF-16 up to the zero character, and fails the test if the block ends before one is found.
std::u16string TextAt(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::u16string out;
    for (; at + 1 < b.size(); at += 2) {
        const char16_t c = static_cast<char16_t>(b[at] | (b[at + 1] << 8));
        if (!c)
            return out;
        out += c;
    }
    ADD_FAILURE() << "unterminated text";
    return out;
}

// The bytes all differ, so a swapped or shifted class id cannot pass.
constexpr std::array<std::uint8_t, 16> kClass = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                                 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x0F};

TEST(ObjectDescriptor, LayoutWithAndWithoutSourceText)
{
    const struct {
        std::u16string name;
        std::optional<std::u16string> source;
    } rows[] = {
        {u"ペイント画像", std::nullopt},
        {u"ペイント画像", u"C:\\年賀状\\絵.bmp"},
        {u"Microsoft Word 文書", u"C:\\docs\\手紙.doc!段落1"},
        {u"", u"D:\\link.txt"},
        {u"", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto block = BuildObjectDescriptor(kClass, row.name, row.source);
        // For ペイント画像 with the 12-character bitmap path: the name takes 14 bytes, the source 26, so
        // the block has 52 + 14 + 26 = 92 bytes and the source starts at 66. An empty name still
        // takes its 2-byte terminator, which puts the source at 54.
        const std::size_t nameBytes = 2 * (row.name.size() + 1);
        const std::size_t expected = 52 + nameBytes + (row.source ? 2 * (row.source->size() + 1) : 0);
        ASSERT_EQ(block.size(), expected);
        EXPECT_EQ(U32(block, 0), expected);
        EXPECT_TRUE(std::equal(kClass.begin(), kClass.end(), block.begin() + 4));
        EXPECT_EQ(U32(block, 20), 1u);
        for (std::size_t at : {24u, 28u, 32u, 36u})
            EXPECT_EQ(U32(block, at), 0u);
        EXPECT_EQ(U32(block, 40), 8u);
        EXPECT_EQ(U32(block, 44), row.name.empty() ? 0u : 52u);
        if (!row.name.empty()) {
            EXPECT_EQ(TextAt(block, 52), row.name);
        }
        if (row.source) {
            EXPECT_EQ(U32(block, 48), 52 + nameBytes);
            EXPECT_EQ(TextAt(block, U32(block, 48)), *row.source);
        } else {
            EXPECT_EQ(U32(block, 48), 0u);
        }
    }
}

TEST(ObjectDescriptor, LongUserTypeNameIsCutTo127Characters)
{
    const std::u16string name(300, u'名');
    const auto block = BuildObjectDescriptor(kClass, name, std::nullopt);
    // 127 characters and the terminator make 128 units, so 52 + 256 = 308 bytes.
    EXPECT_EQ(block.size(), 52u + 2 * 128);
    EXPECT_EQ(TextAt(block, 52), std::u16string(127, u'名'));
}

TEST(Ole1Link, StringsAndSourceText)
{
    // Lengths are passed because a string made from the bare pointer would end at the first zero.
    // Document and item are joined with nothing between them, and without a document there is no
    // source text, even if an item is present. A block that ends without a zero ends its last
    // string.
    const struct {
        std::string bytes;
        std::string cls, doc, item;
        std::optional<std::string> source;
    } rows[] = {
        {std::string("Paint.Picture\0C:\\pics\\a.bmp\0\0", 30), "Paint.Picture", "C:\\pics\\a.bmp", "",
         "C:\\pics\\a.bmp"},
        {std::string("ExcelWorksheet\0C:\\book.xls\0R1C1:R3C4\0", 38), "ExcelWorksheet", "C:\\book.xls",
         "R1C1:R3C4", "C:\\book.xlsR1C1:R3C4"},
        {std::string("Word.Document\0\0item\0", 20), "Word.Document", "", "item", std::nullopt},
        {std::string("OnlyClass", 9), "OnlyClass", "", "", std::nullopt},
        {std::string(), "", "", "", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(row.bytes.data());
        const qx::ole::Ole1Link link = qx::ole::ParseOle1Link({p, row.bytes.size()});
        EXPECT_EQ(link.className, row.cls);
        EXPECT_EQ(link.document, row.doc);
        EXPECT_EQ(link.item, row.item);
        EXPECT_EQ(qx::ole::Ole1SourceText(link), row.source);
    }
}

TEST(Ole1Link, ListedSourcesForceSynthesis)
{
    // Case does not matter, but the whole name does: RODA.DOCUMENT.2 is listed while the same name
    // ending in 3 is not.
    EXPECT_TRUE(qx::ole::ForcesDescriptorSynthesis("ZEGRAPH.Graph.1"));
    EXPECT_TRUE(qx::ole::ForcesDescriptorSynthesis("zegraph.graph.1"));
    EXPECT_TRUE(qx::ole::ForcesDescriptorSynthesis("RODA.DOCUMENT.2"));
    EXPECT_FALSE(qx::ole::ForcesDescriptorSynthesis("RODA.Document.3"));
    EXPECT_FALSE(qx::ole::ForcesDescriptorSynthesis("Paint.Picture"));
    EXPECT_FALSE(qx::ole::ForcesDescriptorSynthesis(""));
}

}  // namespace
