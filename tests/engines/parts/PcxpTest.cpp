/*
 * Drives the C-style list functions from opening a list to closing it, with library files kept in
 * memory. The fixture opens a picture library and a sentence library in two slots of one list, and
 * the tests then address nodes by paths of indexes. The file map is shared between the fixture and
 * the storage that the list owns, so a test can look at the stored bytes, count the writes or make
 * them fail. Sentence edits must reach the file at once or be undone, while picture edits stay in
 * memory.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "parts/Pcxp.h"
#include "parts/core/PartsFile.h"
#include "parts/core/PcxpLists.h"
#include "tests/common/TestText.h"

using pctest::U;

namespace {

// Library files in memory; a write can be made to fail.
struct MemoryFiles {
    std::map<std::u16string, std::string> files;
    bool failWrites = false;
    // Counts successful writes; a refused one returns before the counter.
    int writes = 0;
};

// The list takes ownership of the storage object, so the files themselves sit behind a shared
// pointer that the test keeps as well.
class MemoryPartsStorage : public qn::parts::IPartsStorage {
public:
    explicit MemoryPartsStorage(std::shared_ptr<MemoryFiles> files) : m_files(std::move(files)) {}
    bool Read(const std::u16string& path, std::string& bytes) override {
        auto it = m_files->files.find(path);
        if (it == m_files->files.end())
            return false;
        bytes = it->second;
        return true;
    }
    bool Write(const std::u16string& path, std::string_view bytes) override {
        // Must come before the counter and the map, so that a failed write leaves the old bytes in
        // place, which the undo test relies on.
        if (m_files->failWrites)
            return false;
        ++m_files->writes;
        m_files->files[path] = std::string(bytes);
        return true;
    }

private:
    std::shared_ptr<MemoryFiles> m_files;
};

// Pictures of both orientations under two levels, and a sentence library.
const char kPictures[] =
    "#PORTACD-PARTS 1\n"
    "C\t干支\t\t\t00000000\t7\n"
    "\tC\t午\t\t\t00000000\t7\n"
    "\t\tI\t縦の馬\tuma-tate.png\tuma-tate-s.png\t00000000\t1\n"
    "\t\tI\t横の馬\tuma-yoko.png\tuma-yoko-s.png\t00000000\t2\n"
    "\t\tI\tどちらでも\tC:\\\\sozai\\\\uma.png\tuma-s.png\t40000000\t4\n"
    "\tC\t未\t\t\t00000000\t7\n"
    "C\t花\t\t\t00000000\t7\n"
    "\tI\t梅（横）\tume.png\tume-s.png\t00000001\t2\n"
    "\tI\t桜（縦）\tsakura.png\tsakura-s.png\t80000000\t1\n";

// Two shapes on purpose for the kind test: the first category holds categories, the second holds
// its sentence directly.
const char kSentences[] =
    "#PORTACD-PARTS 1\n"
    "C\t年賀状\t\t\t00000000\t7\n"
    "\tC\t謹賀新年\t\t\t00000000\t7\n"
    "\t\tI\t\t謹賀新年\t\t00000000\t7\n"
    "\t\tI\t\t旧年中はお世話になりました\t\t00000000\t7\n"
    "\tC\t賀正\t\t\t00000000\t7\n"
    "\t\tI\t\t賀正 𠮷田 三郎様のご健勝をお祈りします\t\t00000000\t7\n"
    "C\t寒中見舞い\t\t\t00000000\t7\n"
    "\tI\t\t寒中お見舞い申し上げます\t\t00000000\t7\n";

// Slots count from 0 and are the first index of a path; class numbers count from 1. Functions that
// open or close a class therefore get the slot plus one.
constexpr int kPicturesSlot = 2;
constexpr int kSentenceSlot = 3;

class PcxpTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = std::make_shared<MemoryFiles>();
        files->files[u"illust.dic"] = kPictures;
        files->files[u"text.dic"] = kSentences;
        list = qn::parts::OpenPartsList(std::make_unique<MemoryPartsStorage>(files));
        ASSERT_NE(list, 0);
        // Each call must hand out the next number in turn; the list is then full for the tests
        // that follow.
        for (int i = 1; i <= kPcxpClassCount; ++i)
            ASSERT_EQ(PCXP_AddClass(list), i);
        ASSERT_TRUE(PCXP_Open2(list, kPicturesSlot + 1, u"illust.dic"));
        ASSERT_TRUE(PCXP_Open2(list, kSentenceSlot + 1, u"text.dic"));
        // Clears the flag last, so that a flag seen in a test comes from an edit made there.
        PCXP_ClearEditFlag(list);
    }
    void TearDown() override { PCXP_CloseList(list); }

    // The data (or name, for a category) of the node at a path.
    std::u16string TextAt(std::vector<std::int32_t> path) {
        path.push_back(-1);
        PCXP_ITEMDATA record;
        if (!PCXP_GetItemData(list, static_cast<int>(path.size()) - 1, path.data(), &record))
            return u"<none>";
        // The record's strings are released by the call below, so the text is copied first. Only
        // items are read by their data; a category is known by its name.
        std::u16string text = record.type == kPcxpItem ? record.data : record.name;
        PCXP_FreeItemData(&record);
        return text;
    }
    int Count(std::vector<std::int32_t> path) {
        // Taken before the end mark is added, since the level counts the indexes without the -1:
        // {2, 0, 0} has level 3.
        const int level = static_cast<int>(path.size());
        path.push_back(-1);
        return PCXP_GetCount(list, level, path.data());
    }
    // The sentence file as it stands on "disc", read again.
    qn::parts::PartsNode Saved() {
        // Parses the stored bytes afresh, so it shows what was written and not what the list holds
        // in memory.
        qn::parts::PartsNode root;
        EXPECT_TRUE(qn::parts::ParsePartsFile(files->files[u"text.dic"], root));
        return root;
    }

    std::shared_ptr<MemoryFiles> files;
    PCXP_HANDLE list = 0;
};

}  // namespace

TEST_F(PcxpTest, ClassesAreNumberedOneToTenThenNoMore) {
    EXPECT_EQ(PCXP_AddClass(list), 0);
    EXPECT_FALSE(PCXP_Open2(list, 11, u"text.dic"));
    EXPECT_FALSE(PCXP_Open2(list, 0, u"text.dic"));
}

TEST_F(PcxpTest, CountsFollowTheViewAttribute) {
    struct Case {
        std::uint32_t view;
        int horses;
        int flowers;
    };
    // The view is a mask that shares a bit with each item it shows: 1 portrait, 2 landscape, 4
    // neutral. The horses have 1, 2 and 4, the flowers 2 and 1. View 5 (1 + 4) thus shows two
    // horses and one flower, view 7 three and two.
    for (const Case& c : {Case{5, 2, 1}, Case{6, 2, 1}, Case{7, 3, 2}, Case{1, 1, 1}}) {
        PCXP_SetAttribute(list, c.view);
        EXPECT_EQ(PCXP_GetAttribute(list), c.view);
        EXPECT_EQ(Count({kPicturesSlot}), 2) << "categories are always seen, view " << c.view;
        EXPECT_EQ(Count({kPicturesSlot, 0, 0}), c.horses) << c.view;
        EXPECT_EQ(Count({kPicturesSlot, 1}), c.flowers) << c.view;
    }
}

TEST_F(PcxpTest, TheIthVisibleItemIsTheOneRead) {
    PCXP_SetAttribute(list, 6);  // landscape and neutral
    // Indexes count visible items only. View 6 hides the portrait horse that stands first in the
    // file, so index 0 is the landscape one and index 2 is already past the end.
    EXPECT_EQ(TextAt({kPicturesSlot, 0, 0, 0}), u"uma-yoko.png");
    EXPECT_EQ(TextAt({kPicturesSlot, 0, 0, 1}), u"C:\\sozai\\uma.png");
    EXPECT_EQ(TextAt({kPicturesSlot, 0, 0, 2}), u"<none>");
    PCXP_SetAttribute(list, 5);
    EXPECT_EQ(TextAt({kPicturesSlot, 0, 0, 0}), u"uma-tate.png");
    EXPECT_EQ(TextAt({kPicturesSlot, 1, 0}), u"sakura.png");
}

TEST_F(PcxpTest, ItemRecordsCarryFlagsAndCategoriesNoData) {
    std::int32_t item[] = {kPicturesSlot, 0, 0, 2, -1};
    PCXP_ITEMDATA record;
    ASSERT_TRUE(PCXP_GetItemData(list, 4, item, &record));
    EXPECT_EQ(record.type, kPcxpItem);
    EXPECT_EQ(std::u16string(record.name), U("どちらでも"));
    EXPECT_EQ(std::u16string(record.thumb), u"uma-s.png");
    EXPECT_EQ(record.flags, kPcxpDataIsFullPath);
    EXPECT_EQ(record.attr, kPcxpNeutral);
    PCXP_FreeItemData(&record);
    // Freeing sets the pointers to null, which is what makes the second call harmless.
    EXPECT_EQ(record.name, nullptr);
    PCXP_FreeItemData(&record);  // a second free does nothing

    std::int32_t category[] = {kPicturesSlot, 0, 0, -1};
    ASSERT_TRUE(PCXP_GetItemData(list, 3, category, &record));
    EXPECT_EQ(record.type, kPcxpCategory);
    EXPECT_EQ(std::u16string(record.name), U("午"));
    // A category's data is an empty string and not null, so callers can read it without a check.
    EXPECT_EQ(std::u16string(record.data), u"");
    PCXP_FreeItemData(&record);
}

TEST_F(PcxpTest, PathsThatNameNothingGiveNothing) {
    PCXP_ITEMDATA record;
    struct Case {
        const char* what;
        std::vector<std::int32_t> path;
        int depth;
    };
    // The depth is passed apart from the path, so the two can disagree: "ended early" asks for
    // three indexes but meets the -1 after two. The negative index is -2 because -1 would be the
    // end mark. The path of zeros is longer than its depth, so that the depth alone is at fault.
    const Case cases[] = {
        {"past the last category", {kPicturesSlot, 2, -1}, 2},
        {"negative index", {kPicturesSlot, -2, 0, -1}, 3},
        {"ended early", {kPicturesSlot, 0, -1}, 3},
        {"below an item", {kPicturesSlot, 1, 0, 0, -1}, 4},
        {"closed slot", {5, 0, -1}, 2},
        {"slot out of range", {12, 0, -1}, 2},
        {"too deep", std::vector<std::int32_t>(20, 0), 17},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(PCXP_GetItemData(list, c.depth, c.path.data(), &record)) << c.what;
        EXPECT_EQ(PCXP_GetCount(list, c.depth, c.path.data()), 0) << c.what;
    }
    EXPECT_FALSE(PCXP_GetItemData(list, 2, nullptr, &record));
    EXPECT_EQ(PCXP_GetCount(list + 8, 1, cases[0].path.data()), 0) << "a handle never made";
}

TEST_F(PcxpTest, ItemKindTellsSentencesFromCategories) {
    std::int32_t root[] = {kSentenceSlot, -1};
    std::int32_t newYear[] = {kSentenceSlot, 0, -1};
    std::int32_t kinga[] = {kSentenceSlot, 0, 0, -1};
    std::int32_t sentence[] = {kSentenceSlot, 0, 0, 0, -1};
    std::int32_t winter[] = {kSentenceSlot, 1, -1};
    // The answer is 2 where the children are categories, and 1 where they are sentences or the
    // node is a sentence itself. A depth of 5 on a path of four indexes names nothing and gives 0.
    EXPECT_EQ(PCXP_GetItemKind(list, 1, root, 1), 2);
    EXPECT_EQ(PCXP_GetItemKind(list, 2, newYear, 1), 2);
    EXPECT_EQ(PCXP_GetItemKind(list, 3, kinga, 1), 1);
    EXPECT_EQ(PCXP_GetItemKind(list, 4, sentence, 1), 1);
    EXPECT_EQ(PCXP_GetItemKind(list, 2, winter, 1), 1);
    EXPECT_EQ(PCXP_GetItemKind(list, 5, sentence, 1), 0);
}

TEST_F(PcxpTest, ALibraryOfSentencesAtTheTopIsOfKindOne) {
    files->files[u"flat.dic"] = "#PORTACD-PARTS 1\nI\t\t謹賀新年\t\t0\t7\nI\t\t賀正\t\t0\t7\n";
    // Opening a class that is already open replaces its library, so the count below sees only the
    // two new sentences.
    ASSERT_TRUE(PCXP_Open2(list, kSentenceSlot + 1, u"flat.dic"));
    std::int32_t root[] = {kSentenceSlot, -1};
    EXPECT_EQ(PCXP_GetItemKind(list, 1, root, 1), 1);
    EXPECT_EQ(Count({kSentenceSlot}), 2);
}

TEST_F(PcxpTest, SentenceEditsAreWrittenAtOnceAndSurviveReopening) {
    PCXP_ITEMDATA added{};
    std::u16string text = U("本年もどうぞよろしくお願い申し上げます〜");
    added.type = kPcxpItem;
    added.data = text.data();
    // Adding takes the path of the parent and puts the record at its end. Inserting, setting and
    // deleting take the path of the record itself, one index longer.
    std::int32_t kinga[] = {kSentenceSlot, 0, 0, -1};
    ASSERT_TRUE(PCXP_AddItem(list, 3, kinga, &added));
    EXPECT_EQ(files->writes, 1);
    EXPECT_TRUE(PCXP_GetEditFlag(list));

    std::u16string first = U("謹んで新春のお慶びを申し上げます");
    added.data = first.data();
    // Inserting at index 0 moves the others up. From [old 1, old 2, added] the list becomes
    // [first, old 1, old 2, added], so index 2 below is old 2 and index 1 is old 1. After the
    // change and the deletion, [first, changed, added] is left.
    std::int32_t before[] = {kSentenceSlot, 0, 0, 0, -1};
    ASSERT_TRUE(PCXP_InsertItemData(list, 4, before, &added));

    std::u16string changed = U("旧年中は大変お世話になりました");
    added.data = changed.data();
    std::int32_t third[] = {kSentenceSlot, 0, 0, 2, -1};
    ASSERT_TRUE(PCXP_SetItemData(list, 4, third, &added));

    std::int32_t second[] = {kSentenceSlot, 0, 0, 1, -1};
    ASSERT_TRUE(PCXP_Delete(list, 4, second));
    // One write for each of the four edits, none of them held back until closing.
    EXPECT_EQ(files->writes, 4);

    // Reopening drops the tree in memory, so the texts checked next come from the file.
    ASSERT_TRUE(PCXP_Open2(list, kSentenceSlot + 1, u"text.dic"));
    EXPECT_EQ(Count({kSentenceSlot, 0, 0}), 3);
    EXPECT_EQ(TextAt({kSentenceSlot, 0, 0, 0}), first);
    EXPECT_EQ(TextAt({kSentenceSlot, 0, 0, 1}), changed);
    EXPECT_EQ(TextAt({kSentenceSlot, 0, 0, 2}), U("本年もどうぞよろしくお願い申し上げます〜"));
    EXPECT_EQ(Saved().children.size(), 2u);
}

TEST_F(PcxpTest, AnEditThatCannotBeWrittenIsUndone) {
    files->failWrites = true;
    const std::string before = files->files[u"text.dic"];
    PCXP_ITEMDATA added{};
    std::u16string text = U("賀正");
    added.type = kPcxpItem;
    added.data = text.data();
    std::int32_t kinga[] = {kSentenceSlot, 0, 0, -1};
    std::int32_t first[] = {kSentenceSlot, 0, 0, 0, -1};
    EXPECT_FALSE(PCXP_AddItem(list, 3, kinga, &added));
    EXPECT_FALSE(PCXP_InsertItemData(list, 4, first, &added));
    EXPECT_FALSE(PCXP_SetItemData(list, 4, first, &added));
    EXPECT_FALSE(PCXP_Delete(list, 4, first));
    // An undone edit must not count as one: the flag stays clear, and tree and file are as before.
    EXPECT_FALSE(PCXP_GetEditFlag(list));
    EXPECT_EQ(Count({kSentenceSlot, 0, 0}), 2);
    EXPECT_EQ(TextAt({kSentenceSlot, 0, 0, 0}), U("謹賀新年"));
    EXPECT_EQ(files->files[u"text.dic"], before);
}

TEST_F(PcxpTest, PictureEditsStayInMemoryAndCloseWritesNothing) {
    PCXP_ITEMDATA added{};
    std::u16string name = U("鶴");
    added.type = kPcxpItem;
    added.name = name.data();
    std::int32_t flowers[] = {kPicturesSlot, 1, -1};
    ASSERT_TRUE(PCXP_AddItem(list, 2, flowers, &added));
    EXPECT_EQ(Count({kPicturesSlot, 1}), 3);
    // The flag tells of the edit although nothing is stored; for pictures it does not mean that
    // the file has changed.
    EXPECT_TRUE(PCXP_GetEditFlag(list));
    PCXP_Close2(list, kPicturesSlot + 1);
    PCXP_Close3(list, kSentenceSlot + 1, u"text.dic");
    EXPECT_EQ(files->writes, 0);
    EXPECT_EQ(files->files[u"illust.dic"], kPictures);
    EXPECT_EQ(Count({kPicturesSlot}), 0) << "closed";
}

TEST_F(PcxpTest, EditsRefuseBadRecordsAndPaths) {
    PCXP_ITEMDATA bad{};
    bad.type = 3;
    std::int32_t kinga[] = {kSentenceSlot, 0, 0, -1};
    std::int32_t sentence[] = {kSentenceSlot, 0, 0, 0, -1};
    std::int32_t past[] = {kSentenceSlot, 0, 0, 9, -1};
    EXPECT_FALSE(PCXP_AddItem(list, 3, kinga, &bad));
    EXPECT_FALSE(PCXP_AddItem(list, 3, kinga, nullptr));
    PCXP_ITEMDATA good{};
    good.type = kPcxpItem;
    // This record is acceptable in itself, with its strings left null, so here and below it is the
    // path that causes the refusal.
    EXPECT_FALSE(PCXP_AddItem(list, 4, sentence, &good)) << "nothing goes under a sentence";
    EXPECT_FALSE(PCXP_InsertItemData(list, 4, past, &good));
    EXPECT_FALSE(PCXP_Delete(list, 4, past));
    // With depth 1 only the slot index of the path counts, which names the root of the library.
    EXPECT_FALSE(PCXP_Delete(list, 1, kinga)) << "the slot's root stays";
    EXPECT_EQ(files->writes, 0);
    EXPECT_FALSE(PCXP_GetEditFlag(list));
}

TEST_F(PcxpTest, AFailedOpenLeavesTheClassClosedAndTheListUsable) {
    files->files[u"broken.dic"] = "#PORTACD-PARTS 1\nC\tno fields\n";
    // The slot held a library from the set-up. A failed open does not bring it back: the slot is
    // empty afterwards, while the other one keeps its two categories.
    EXPECT_FALSE(PCXP_Open2(list, kSentenceSlot + 1, u"broken.dic"));
    EXPECT_FALSE(PCXP_Open2(list, kSentenceSlot + 1, u"missing.dic"));
    EXPECT_EQ(Count({kSentenceSlot}), 0);
    EXPECT_EQ(Count({kPicturesSlot}), 2);
    EXPECT_FALSE(PCXP_GetEditFlag(list));
}
