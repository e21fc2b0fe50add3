// A finder's list of found files (data code 2003) read from a block that
// comes from outside: well-formed lists with Japanese paths, and blocks cut
// short, lying about their count or running on, which must be refused
// without reading past their end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "filer/core/FoundFiles.h"
#include "misc/core/Cp932.h"

namespace {

using qn::misc::Utf8ToCp932;

// label, 0, count (little-endian), then each name in code page 932 with its 0.
std::string Block(const std::string& label, std::uint32_t count, const std::vector<std::u16string>& names)
{
    std::string block = label;
    block.push_back('\0');
    for (int i = 0; i < 4; ++i)
        block.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
    for (const std::u16string& name : names) {
        block += qn::misc::Utf16ToCp932(name);
        block.push_back('\0');
    }
    return block;
}

TEST(FoundFiles, ListsTheFullPathsInTheirOrder)
{
    const std::vector<std::u16string> names = {u"C:\\年賀状\\髙橋家.pab", u"D:\\ｶﾞｲﾄﾞ 2027.csv",
                                               u"\\\\server\\share\\三重県四日市市.qnr"};
    const std::string block = Block(Utf8ToCp932(":はがきファイル"), 3, names);
    const auto list = filer::ParseFoundFiles(block.data(), block.size());
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->label, Utf8ToCp932(":はがきファイル"));
    EXPECT_EQ(list->paths, names);  // ｶﾞ keeps its voicing mark, 髙 stays itself
}

TEST(FoundFiles, NamesThatAreNotFullPathsAreLeftOut)
{
    const std::string block =
        Block("", 4, {u"年賀状.pcu", u"..\\..\\Windows\\win.ini", u"C:\\住所録.qnr", u"C:relative.pcu"});
    const auto list = filer::ParseFoundFiles(block.data(), block.size());
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->paths, std::vector<std::u16string>{u"C:\\住所録.qnr"});
}

TEST(FoundFiles, AnEmptyListIsAList)
{
    const std::string block = Block("", 0, {});
    const auto list = filer::ParseFoundFiles(block.data(), block.size());
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->paths.empty());
}

TEST(FoundFiles, MalformedBlocksAreRefused)
{
    const std::string good = Block("x", 2, {u"C:\\a.pcu", u"C:\\b.pcu"});
    struct Case {
        const char* what;
        std::string block;
    };
    std::vector<Case> cases = {
        {"empty", ""},
        {"label without its zero", "abc"},
        {"count cut short", std::string("x\0\x02\x00", 4)},
        {"one name fewer than counted", Block("x", 3, {u"C:\\a.pcu", u"C:\\b.pcu"})},
        {"count beyond the block", Block("x", 0x7FFFFFFF, {u"C:\\a.pcu"})},
        {"count beyond the most shown", Block("x", filer::kMostFoundFiles + 1, {})},
        {"last name without its zero", good.substr(0, good.size() - 1)},
        {"bytes after the last name", good + "C:\\c.pcu"},
    };
    for (const Case& c : cases) {
        // A copy of exactly the block's size: reading past it shows under a checker.
        std::vector<char> exact(c.block.begin(), c.block.end());
        EXPECT_FALSE(filer::ParseFoundFiles(exact.data(), exact.size()).has_value()) << c.what;
    }
    EXPECT_FALSE(filer::ParseFoundFiles(nullptr, 16).has_value());
    // Every prefix of a good block is refused and none reads past its end.
    for (std::size_t size = 0; size < good.size(); ++size) {
        std::vector<char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(filer::ParseFoundFiles(cut.data(), cut.size()).has_value()) << size;
    }
}

TEST(FoundFiles, FullPathsAreKnownByTheirStart)
{
    const struct {
        const char16_t* path;
        bool full;
    } cases[] = {
        {u"C:\\年賀状", true},     {u"z:/cards/a.pcu", true}, {u"\\\\srv\\share", true},
        {u"C:", false},            {u"C:年賀状", false},       {u"\\年賀状", false},
        {u"\\\\\\x", false},       {u"1:\\a", false},           {u"年賀状\\a.pcu", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::IsFullPath(c.path), c.full) << qn::misc::Utf16ToUtf8(c.path);
}

}  // namespace
