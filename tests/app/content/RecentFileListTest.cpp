// Recent-file lists in the user settings: adding, moving to the top, the two
// list keys and the number of entries shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings/ProfileStore.h"
#include "app/content/RecentFileList.h"
#include "misc/core/SettingsStore.h"
#include "tests/app/SettingsTestRoot.h"

namespace {

// Adds paths through CRecentFileList and reads the raw values back from the CProfileStore, so most
// checks see what was stored and not the list's own memory. The number passed to AddToRecentFiles
// picks the settings key: 1 for kRecentFileListKey, 2 for kRecentFileListQnrKey. The settings root
// is declared before the store, so it is built first and destroyed last, and SetUp opens the store
// before a test makes a list on it.
class RecentFileListTest : public ::testing::Test {
protected:
    SettingsTestRoot root;
    CProfileStore store;
    void SetUp() override { ASSERT_TRUE(store.Open("PORTACD\\1.0", qn::misc::kStoreOpenCreate)); }

    std::vector<std::string> Stored(const char* key, int count) {
        std::vector<std::string> out;
        for (int i = 1; i <= count; ++i) {
            char buffer[MAX_PATH + 1] = {};
            std::string name = "File" + std::to_string(i);
            store.GetString(key, name.c_str(), buffer, sizeof buffer, "<none>");
            out.push_back(buffer);
        }
        return out;
    }
};

TEST_F(RecentFileListTest, AddCases) {
    struct Case {
        const char* what;
        std::vector<const char*> adds;
        std::vector<std::string> expected;  // the first three entries
    };
    // In the second case the third path matches the first without regard to case: it moves to the
    // top in its new spelling and the old spelling disappears.
    const Case cases[] = {
        {"newest first", {"C:\\a.qnr", "C:\\b.qnr"}, {"C:\\b.qnr", "C:\\a.qnr", ""}},
        {"an existing path moves up, no duplicate",
         {"C:\\a.qnr", "C:\\b.qnr", "c:\\A.QNR"},
         {"c:\\A.QNR", "C:\\b.qnr", ""}},
        {"ftp and http kept as written",
         {"ftp://host/x/../y.qnr", "HTTP://host/z.qnr"},
         {"HTTP://host/z.qnr", "ftp://host/x/../y.qnr", ""}},
        {"a local path is made full", {"C:\\dir\\sub\\..\\c.qnr"}, {"C:\\dir\\c.qnr", "", ""}},
        {"empty adds nothing", {""}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one store, so entries of the previous row must go before the new list is
        // made.
        store.DeleteKey(kRecentFileListKey);
        CRecentFileList list(store, 9);
        for (const char* path : c.adds)
            list.AddToRecentFiles(path, 1);
        std::vector<std::string> got = Stored(kRecentFileListKey, 3);
        // The table writes unused places as "", so an absent value and an empty one are treated
        // alike here.
        for (std::string& entry : got)
            entry = entry == "<none>" ? "" : entry;
        EXPECT_EQ(c.expected, got);
    }
}

TEST_F(RecentFileListTest, FullListDropsTheOldest) {
    CRecentFileList list(store, 9);
    for (int i = 1; i <= 10; ++i)
        list.AddToRecentFiles(("C:\\f" + std::to_string(i) + ".qnr").c_str(), 1);
    std::vector<std::string> got = Stored(kRecentFileListKey, 9);
    // Ten adds into nine places push out f1, leaving f10 in File1 and f2 in File9.
    EXPECT_EQ("C:\\f10.qnr", got.front());
    EXPECT_EQ("C:\\f2.qnr", got.back());
}

TEST_F(RecentFileListTest, TwoKeysAreSeparateLists) {
    CRecentFileList list(store, 4);
    list.AddToRecentFiles("C:\\card.qnr", 1);
    list.AddToRecentFiles("C:\\book.qnr", 2);
    EXPECT_EQ("C:\\card.qnr", Stored(kRecentFileListKey, 1)[0]);
    EXPECT_EQ("C:\\book.qnr", Stored(kRecentFileListQnrKey, 1)[0]);
    // The list stays on the key of its latest add, so reading the first list back needs SelectKey
    // before ReadList.
    EXPECT_STREQ(kRecentFileListQnrKey, list.GetKey());
    // Reading a list back gives what was written.
    list.SelectKey(1);
    list.ReadList();
    EXPECT_STREQ("C:\\card.qnr", list[0]);
    EXPECT_TRUE(list[1].IsEmpty());
}

TEST_F(RecentFileListTest, SizeIsCutTo16) {
    CRecentFileList list(store, 40);
    EXPECT_EQ(16, list.GetSize());
}

TEST_F(RecentFileListTest, DisplayNumClamped) {
    struct Case {
        int stored;  // -1: none
        int expected;
    };
    // The accepted range is 1 to 9: 0 and -5 rise to 1, 40 drops to 9, and an absent value gives
    // 9. Since -1 marks "none", it cannot serve as a stored value.
    const Case cases[] = {{-1, 9}, {3, 3}, {0, 1}, {-5, 1}, {40, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store.DeleteKey(kRecentFileListKey);
        if (c.stored != -1)
            store.SetInt(kRecentFileListKey, "DisplayNum", c.stored);
        CRecentFileList list(store, 9);
        list.ReadList();
        EXPECT_EQ(c.expected, list.GetDisplayNum());
    }
    CRecentFileList list(store, 9);
    // 12 is accepted but cut before it is written. The read below defaults to 0, so a value that
    // was never stored could not pass for 9.
    ASSERT_TRUE(list.SetDisplayNum(12));
    int stored = 0;
    store.GetInt(kRecentFileListKey, "DisplayNum", &stored, 0);
    EXPECT_EQ(9, stored);
}

}  // namespace
