/*
 * Checks the reader and writer of the parts file format on texts held in memory. Good files are
 * parsed into a tree of nodes, whose names, data and extra fields are compared, and then written
 * out and parsed again to show that nothing is lost on the way. Malformed files must be refused
 * with the number of the faulty line, and the caller's tree must stay as it was.
 */
#include <gtest/gtest.h>

#include "parts/core/PartsFile.h"
#include "tests/common/TestText.h"

using pctest::U;
using qn::parts::ParsePartsFile;
using qn::parts::PartsFileError;
using qn::parts::PartsNode;
using qn::parts::WritePartsFile;

namespace {

const char kSentenceFile[] =
    "#PORTACD-PARTS 1\n"
    "C\t年賀状\t\t\t00000000\t7\n"
    "\tC\t謹賀新年\t\t\t00000000\t7\n"
    "\t\tI\t\t謹んで新年のお慶びを申し上げます\\n旧年中はお世話になりました\t\t00000000\t7\n"
    "\t\tI\t\t𠮷田様 髙橋様にもよろしく〜\t\t00000000\t7\tkept\n"
    "C\t寒中見舞い\t\t\t00000000\t7\n"
    "\tI\t\t寒さ厳しき折\\tご自愛ください \\\\ ｶﾞｲﾄﾞ\t\t00000000\t7\n";

}  // namespace

TEST(PartsFileTest, ReadsTreeTextsAndEscapes) {
    PartsNode root;
    PartsFileError error;
    ASSERT_TRUE(ParsePartsFile(kSentenceFile, root, &error)) << error.line << " " << error.what;
    ASSERT_EQ(root.children.size(), 2u);
    const PartsNode& newYear = root.children[0];
    EXPECT_EQ(newYear.name, U("年賀状"));
    ASSERT_EQ(newYear.children.size(), 1u);
    const PartsNode& kinga = newYear.children[0];
    ASSERT_EQ(kinga.children.size(), 2u);
    EXPECT_TRUE(kinga.children[0].IsItem());
    // The two characters \n in the file become CR LF in memory.
    EXPECT_EQ(kinga.children[0].data, U("謹んで新年のお慶びを申し上げます\r\n旧年中はお世話になりました"));
    // Characters outside the BMP and the wave dash come through whole.
    EXPECT_EQ(kinga.children[1].data, U("𠮷田様 髙橋様にもよろしく〜"));
    // A field after the attribute is not interpreted but kept, so that writing the tree does not
    // drop it.
    EXPECT_EQ(kinga.children[1].extra, std::vector<std::string>{"kept"});
    EXPECT_EQ(root.children[1].children[0].data, U("寒さ厳しき折\tご自愛ください \\ ｶﾞｲﾄﾞ"));
}

TEST(PartsFileTest, WritesBackWhatItRead) {
    PartsNode root;
    ASSERT_TRUE(ParsePartsFile(kSentenceFile, root));
    EXPECT_EQ(WritePartsFile(root), kSentenceFile);
}

TEST(PartsFileTest, ExtraFieldsComeBackAsTheyWereRead) {
    // Empty extra fields, many of them, file names, a CR LF line end.
    const char* const lines[] = {
        "C\t生き物\t\t\t000\t4\topeI3.png\tbi\t\t\t\t03.png\t\t\n",
        "C\tはがき\t\t\t0\t7\t\t\t\t\n",
        "C\t鳥\t\t\t0\t7\tbirds/aquila_front.png\tOpenclipart (public domain)\r\n",
    };
    // Empty fields count: after the attribute 4 the first line holds eight extra fields, five of
    // them empty, two at the very end. Dropping those at the end would change the file.
    for (const char* line : lines) {
        PartsNode root;
        ASSERT_TRUE(ParsePartsFile(std::string("#PORTACD-PARTS 1\n") + line, root)) << line;
        const std::string written = WritePartsFile(root);
        PartsNode again;
        ASSERT_TRUE(ParsePartsFile(written, again)) << line;
        EXPECT_EQ(again.children[0].extra, root.children[0].extra) << line;
        // The second writing is compared with the first, not with the line as read, since flags
        // spelt 000 or a CR LF need not come back in that spelling.
        EXPECT_EQ(WritePartsFile(again), written) << line;
    }
}

TEST(PartsFileTest, EveryKindOfLineBreakIsWrittenAsOne) {
    PartsNode root;
    PartsNode item;
    item.type = 1;
    // Holds CR LF, LF alone and CR alone. Each comes back as CR LF, and the pair must count as one
    // break, or an empty line would appear after 一行目.
    item.data = U("一行目\r\n二行目\n三行目\r四行目");
    root.children.push_back(item);
    PartsNode again;
    ASSERT_TRUE(ParsePartsFile(WritePartsFile(root), again));
    EXPECT_EQ(again.children[0].data, U("一行目\r\n二行目\r\n三行目\r\n四行目"));
}

TEST(PartsFileTest, AcceptsCrLfLinesBomAndBlankLines) {
    // The mark before the header, the CR at each line end and the empty second line are passed
    // over. The flags may be a single digit.
    const std::string file = "\xEF\xBB\xBF#PORTACD-PARTS 1\r\n\r\nC\t暑中見舞い\t\t\t0\t7\r\n\tI\t\t暑中お見舞い申し上げます\t\t0\t7\r\n";
    PartsNode root;
    ASSERT_TRUE(ParsePartsFile(file, root));
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].children[0].data, U("暑中お見舞い申し上げます"));
}

TEST(PartsFileTest, RefusesMalformedFilesAndLeavesTheTreeAlone) {
    struct Case {
        const char* what;
        std::string bytes;
        int line;
    };
    const std::string header = "#PORTACD-PARTS 1\n";
    // A line may go at most one level deeper than the one before, and only below a category. In
    // the case of three CRs the last belongs to the line end, so the field would still end in CR.
    // The text with NULs is built with an explicit length, as a plain literal would end at the
    // first one.
    const Case cases[] = {
        {"empty", "", 0},
        {"other header", "#PORTACD-PARTS 2\nC\ta\t\t\t0\t7\n", 1},
        {"missing field", header + "C\ta\t\t\t0\n", 2},
        {"unknown kind", header + "X\ta\t\t\t0\t7\n", 2},
        {"bad hex", header + "C\ta\t\t\tZZ\t7\n", 2},
        {"bad attr", header + "C\ta\t\t\t0\t-1\n", 2},
        {"bad escape", header + "I\t\t文\\x\t\t0\t7\n", 2},
        {"escape at end", header + "I\t\t文\\\t\t0\t7\n", 2},
        {"skips a level", header + "C\ta\t\t\t0\t7\n\t\tI\t\tx\t\t0\t7\n", 3},
        {"starts indented", header + "\tC\ta\t\t\t0\t7\n", 2},
        {"child under item", header + "I\t\tx\t\t0\t7\n\tI\t\ty\t\t0\t7\n", 3},
        {"control character", header + "I\t\tx\x01y\t\t0\t7\n", 2},
        // A field after the known ones is written back as it stands: what
        // could not come back the same is refused, named by its line.
        {"CR ending the last extra field", header + "C\ta\t\t\t0\t7\tbi\tn)\r\r\r\n", 2},
        {"CR inside an extra field", header + "C\ta\t\t\t0\t7\tx\ry\n", 2},
        {"NUL and SOH in an extra field", header + "C\ta\t\t\t0\t7\t_" + std::string("\x01\0\0", 3) + "irds\n", 2},
        {"not UTF-8", header + "I\t\t\x82\xa0\t\t0\t7\n", 0},
        {"too deep", header + [] {
             std::string deep;
             for (int d = 0; d <= qn::parts::kMaxNodeDepth + 1; ++d)
                 deep += std::string(static_cast<std::size_t>(d), '\t') + "C\ta\t\t\t0\t7\n";
             return deep;
         }(), 2 + qn::parts::kMaxNodeDepth + 1},
    };
    for (const Case& c : cases) {
        PartsNode root;
        // One child is put in beforehand; with an empty tree a parser that cleared it before
        // failing would go unnoticed.
        root.children.emplace_back();
        PartsFileError error;
        EXPECT_FALSE(ParsePartsFile(c.bytes, root, &error)) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what;
        EXPECT_EQ(root.children.size(), 1u) << c.what;
    }
}
