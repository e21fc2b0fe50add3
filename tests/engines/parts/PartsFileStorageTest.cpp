/*
 * Checks the storage of parts files and the list engine against real files on disc. The fixture
 * gives each test an empty temporary folder with the path of one dictionary file in it, and
 * removes the folder afterwards. The tests write through the storage or through the engine, then
 * read the bytes back to see what really reached the disc. The last test needs no fixture: it
 * parses a sentence file named by an environment variable and checks what it holds.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "parts/Pcxp.h"
#include "parts/core/PartsFile.h"
#include "parts/win/PartsFileStorage.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TestText.h"

namespace fs = std::filesystem;
using pctest::U;

namespace {

// Reads past the storage class, so that a test does not check the class with itself. Binary mode
// keeps line ends as they are on disc; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PartsFileStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name ends in the last digit of the process id, so 1234 gives 4. Digits repeat from
        // run to run, which is why leftovers are removed before the folder is created. The
        // katakana in the name sends non-ASCII paths through the code.
        folder = fs::temp_directory_path() / fs::path(U("parts-テスト-") + std::u16string(1, u'0' + static_cast<char16_t>(::GetCurrentProcessId() % 10)));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / U("POTEXT.DIC");
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    fs::path file;
};

}  // namespace

TEST_F(PartsFileStorageTest, WritesReplaceTheFileWholeAndLeaveNoTemporary) {
    qn::parts::PartsFileStorage storage;
    const std::u16string path = file.u16string();
    ASSERT_TRUE(storage.Write(path, "first"));
    ASSERT_TRUE(storage.Write(path, "#PORTACD-PARTS 1\n"));
    std::string read;
    ASSERT_TRUE(storage.Read(path, read));
    EXPECT_EQ(read, "#PORTACD-PARTS 1\n");
    // One entry means that the dictionary stands alone and the temporary file of the write is
    // gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_FALSE(storage.Read((folder / "missing.dic").u16string(), read));
    // The string still held the text of the read before; a failed read must empty it.
    EXPECT_TRUE(read.empty());
}

TEST_F(PartsFileStorageTest, AWriteThatCannotHappenKeepsTheOldFile) {
    qn::parts::PartsFileStorage storage;
    ASSERT_TRUE(storage.Write(file.u16string(), "old"));
    // The temporary name is taken by a folder: the write fails, the file stays.
    fs::create_directories(fs::path(file.u16string() + u".new"));
    EXPECT_FALSE(storage.Write(file.u16string(), "new"));
    EXPECT_EQ(ReadAll(file), "old");
}

TEST_F(PartsFileStorageTest, TheEngineEditsASentenceFileOnDisc) {
    {
        std::ofstream out(file, std::ios::binary);
        out << "#PORTACD-PARTS 1\nC\t転居\t\t\t00000000\t7\n\tI\t\tこのたび下記に転居いたしました\t\t00000000\t7\n";
    }
    PCXP_HANDLE list = PCXP_OpenList();
    ASSERT_NE(list, 0);
    // Classes are numbered from 1 in the order they are added, so four calls are needed before
    // class 4 can be opened.
    for (int i = 0; i < 4; ++i)
        PCXP_AddClass(list);
    ASSERT_TRUE(PCXP_Open2(list, 4, file.u16string().c_str()));
    std::u16string text = U("お近くにお越しの際はぜひお立ち寄りください〜");
    PCXP_ITEMDATA record{};
    record.type = kPcxpItem;
    record.data = text.data();
    // Paths count slots from 0, so class 4 is slot 3. Then comes category 0, and -1 ends the path;
    // the depth passed below, 2, leaves the -1 out.
    std::int32_t moving[] = {3, 0, -1};
    ASSERT_TRUE(PCXP_AddItem(list, 2, moving, &record));
    PCXP_CloseList(list);
    qn::parts::PartsNode root;
    ASSERT_TRUE(qn::parts::ParsePartsFile(ReadAll(file), root));
    ASSERT_EQ(root.children[0].children.size(), 2u);
    EXPECT_EQ(root.children[0].children[1].data, text);
}

// The example sentences the program ships: they read, and every category a
// user looks for is there with sentences in it.
TEST(ShippedSentences, ReadWholeWithTheExpectedCategories) {
    // The test fails, and is not skipped, when the variable is not set.
    const char* where = std::getenv("PC_SAMPLE_SENTENCES");
    ASSERT_NE(where, nullptr);
    qn::parts::PartsNode root;
    qn::parts::PartsFileError error;
    ASSERT_TRUE(qn::parts::ParsePartsFile(ReadAll(fs::path(where)), root, &error)) << error.line << ": " << error.what;
    std::vector<std::u16string> names;
    std::size_t sentences = 0;
    bool waveDash = false;
    std::size_t longest = 0;
    for (const auto& top : root.children) {
        names.push_back(top.name);
        for (const auto& child : top.children) {
            // Sentences may lie directly in a top category or one category deeper. If the child is
            // itself a sentence, its siblings are the leaves.
            const auto& leaves = child.IsItem() ? top.children : child.children;
            for (const auto& s : leaves) {
                if (!s.IsItem())
                    continue;
                ++sentences;
                EXPECT_FALSE(s.data.empty()) << pctest::Utf8(top.name);
                waveDash = waveDash || s.data.find(u'〜') != std::u16string::npos;
                longest = std::max(longest, s.data.size());
            }
            // The siblings were just counted together. Going on would count them again for each
            // one, 25 times for five sentences.
            if (child.IsItem())
                break;
        }
    }
    for (const char* wanted : {"年賀状", "寒中見舞い", "暑中見舞い", "残暑見舞い", "喪中・年賀欠礼", "転居", "結婚・出産", "お礼"})
        EXPECT_NE(std::find(names.begin(), names.end(), U(wanted)), names.end()) << wanted;
    EXPECT_GE(sentences, 40u);
    EXPECT_TRUE(waveDash);
    EXPECT_GE(longest, 60u) << "some sentences run long";
}
