#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "address/assist/core/FieldLineText.h"

namespace {

using namespace qn::assist;

constexpr FieldLineFormat kNamesFormat{"#pnmdb 1", "#source "};

struct FieldLineRead {
    bool ok = false;
    std::vector<std::vector<std::string>> lines;
    std::string source;
};

// Takes every line, refusing one whose first field is "bad".
FieldLineRead ReadAllLines(const std::string& text) {
    FieldLineRead read;
    read.ok = ReadFieldLines(
        text, kNamesFormat,
        [&](const std::vector<std::string_view>& fields) {
            if (fields[0] == "bad")
                return false;
            read.lines.emplace_back(fields.begin(), fields.end());
            return true;
        },
        read.source);
    return read;
}

TEST(FieldLineTextTest, LinesAreSplitAtTabsAfterTheHeader) {
    const FieldLineRead read = ReadAllLines("#pnmdb 1\n#source mecab-ipadic 2.7.0\n#entries 2\n"
                                            "1\tﾖｼﾀﾞ\t120\t𠮷田\n"
                                            "1\tﾀｶﾊｼ\t\t髙橋\n"
                                            "2\n");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.source, "mecab-ipadic 2.7.0");
    const std::vector<std::vector<std::string>> expected{
        {"1", "ﾖｼﾀﾞ", "120", "𠮷田"}, {"1", "ﾀｶﾊｼ", "", "髙橋"}, {"2"}};
    EXPECT_EQ(read.lines, expected);
}

TEST(FieldLineTextTest, AWrongHeaderACutLineOrARefusedLineFailsTheRead) {
    struct Case {
        const char* why;
        std::string text;
        bool ok;
    } cases[] = {
        {"header only", "#pnmdb 1\n", true},
        {"no header", "1\tﾀﾅｶ\t10\t田中\n", false},
        {"another version", "#pnmdb 10\n1\tﾀﾅｶ\t10\t田中\n", false},
        {"header cut short", "#pnmdb 1", false},
        {"last line cut short", "#pnmdb 1\n1\tﾀﾅｶ\t10\t田中\n2\tｻﾌﾞﾛｳ\t3\t三", false},
        {"refused line", "#pnmdb 1\n1\tﾀﾅｶ\t10\t田中\nbad\n1\tﾔﾏﾀﾞ\t9\t山田\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAllLines(c.text).ok, c.ok) << c.why;
}

TEST(FieldLineTextTest, TheFileIsReadWholeOrNotAtAll) {
    pctest::TempDir folder;
    const std::string bytes = std::string("#pnmdb 1\n1\tｶﾞｲﾄﾞ\t1\t外戸\n") + '\0' + "\xFF\n";
    pctest::WriteFileBytes(folder / "pnmdb.dic", bytes);
    EXPECT_EQ(ReadDictionaryFile(folder / "pnmdb.dic"), bytes);
    EXPECT_EQ(ReadDictionaryFile(folder / "missing.dic"), std::nullopt);
}

}  // namespace
