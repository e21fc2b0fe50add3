// Recent-file lists in the user settings: adding, moving to the top, the two
// list keys and the number of entries shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/settings/ProfileStore.h"
#include "services/content/RecentFileList.h"
#include "misc/core/SettingsStore.h"
#include "tests/app/SettingsTestRoot.h"

namespace {

// Gives each test an open settings store and a way to look at the entries a list has written
// there. Tests change a CRecentFileList, then check either the stored "File1", "File2" and so on
// through Stored, or what the list holds after ReadList. The second argument of AddToRecentFiles
// picks the key: 1 for kRecentFileListKey, 2 for kRecentFileListQnrKey. Adding writes to the store
// at once, so the tests read it back without calling WriteList.
class RecentFileListTest : public ::testing::Test {
protected:
    // Keep this above store: members are built in order and destroyed in reverse, so root exists
    // before the store and outlives it.
    SettingsTestRoot root;
    CProfileStore store;
    void SetUp() override { ASSERT_TRUE(store.Open("PORTACD\\1.0", qn::misc::kStoreOpenCreate)); }

    std::vector<std::string> Stored(const char* key, int count) {
        std::vector<std::string> out;
        for (int i = 1; i <= count; ++i) {
            char buffer[MAX_PATH + 1] = {};
            std::string name = "File" + std::to_string(i);
            // The default text tells a missing value from one stored as an empty string.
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
    // Paths are matched without regard to case, and the newest spelling wins: adding c:\A.QNR
    // after C:\a.qnr and C:\b.qnr leaves two entries, with c:\A.QNR first. Resolving ".." applies
    // to local paths only; in a URL it stays.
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
        // The rows share one store, so entries from the row before must go before the new list is
        // made.
        store.DeleteKey(kRecentFileListKey);
        CRecentFileList list(store, 9);
        for (const char* path : c.adds)
            list.AddToRecentFiles(path, 1);
        std::vector<std::string> got = Stored(kRecentFileListKey, 3);
        // A slot never written and one written empty both count as unused here.
        for (std::string& entry : got)
            entry = entry == "<none>" ? "" : entry;
        EXPECT_EQ(c.expected, got);
    }
}

TEST_F(RecentFileListTest, FullListDropsTheOldest) {
    CRecentFileList list(store, 9);
    // Ten adds to a list of nine push out f1, leaving f10 first and f2 last.
    for (int i = 1; i <= 10; ++i)
        list.AddToRecentFiles(("C:\\f" + std::to_string(i) + ".qnr").c_str(), 1);
    std::vector<std::string> got = Stored(kRecentFileListKey, 9);
    EXPECT_EQ("C:\\f10.qnr", got.front());
    EXPECT_EQ("C:\\f2.qnr", got.back());
}

TEST_F(RecentFileListTest, TwoKeysAreSeparateLists) {
    CRecentFileList list(store, 4);
    list.AddToRecentFiles("C:\\card.qnr", 1);
    list.AddToRecentFiles("C:\\book.qnr", 2);
    EXPECT_EQ("C:\\card.qnr", Stored(kRecentFileListKey, 1)[0]);
    EXPECT_EQ("C:\\book.qnr", Stored(kRecentFileListQnrKey, 1)[0]);
    // The list stays on the key of its last add, so SelectKey and ReadList are needed to get back
    // to the first one.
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
    // The number shown is held between 1 and the list size: 0 and -5 become 1, 40 becomes 9, and
    // with no stored value it is the full 9.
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
    ASSERT_TRUE(list.SetDisplayNum(12));
    int stored = 0;
    store.GetInt(kRecentFileListKey, "DisplayNum", &stored, 0);
    // The limit applies on writing too: 12 is stored as 9. The default of 0 shows that the 9 was
    // really stored.
    EXPECT_EQ(9, stored);
}

// Paths code page 932 cannot hold come back whole; lists written before
// the UTF-16 entries, or changed by a program that writes only "File%d",
// read by their 8-bit names.
TEST_F(RecentFileListTest, AnyPathSurvivesAndTheOldFormStillReads) {
    const std::wstring kinds[] = {
        L"C:\\Users\\髙橋\\𠮷田家\\年賀状2027.pco",  // 𠮷 is outside code page 932
        L"C:\\データ\\住所録（家族）.qnr",
        L"C:\\ﾃﾞｰﾀ\\ｶﾅ名簿.qnr",                    // half-width kana with its voicing mark
        L"C:\\三重県\\四日市市.qnr",
    };
    store.DeleteKey(kRecentFileListQnrKey);
    {
        CRecentFileList list(store, 9);
        // Each add goes to the top, so adding in reverse leaves kinds[i] at index i.
        for (auto it = std::rbegin(kinds); it != std::rend(kinds); ++it)
            ASSERT_TRUE(list.AddToRecentFiles(*it, 2));
    }
    // A new list starts without the entries added above, so the paths checked next must come from
    // the store.
    CRecentFileList list(store, 9);
    list.SelectKey(2);
    list.ReadList();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.PathAt(i), kinds[i]) << i;
    EXPECT_EQ(list.PathAt(4), L"");
    // The same file in other letters moves up; removing keeps the rest in order.
    ASSERT_TRUE(list.AddToRecentFiles(L"c:\\users\\髙橋\\𠮷田家\\年賀状2027.PCO", 2));
    // If the other spelling were not recognised as the same file, kinds[0] would now be here and
    // the rest one place lower.
    EXPECT_EQ(list.PathAt(1), kinds[1]);
    EXPECT_EQ(list.PathAt(3), kinds[3]);
    list.Remove(0);
    list.WriteList();
    list.ReadList();
    EXPECT_EQ(list.PathAt(0), kinds[1]);
    EXPECT_EQ(list.PathAt(2), kinds[3]);
    EXPECT_EQ(list.PathAt(3), L"");

    // Only "File1" (an older list) or a "File1" that no longer matches its UTF-16 entry.
    store.DeleteKey(kRecentFileListQnrKey);
    // The key was just deleted, so File1 has no UTF-16 entry and its bytes must be read as code
    // page 932.
    ASSERT_TRUE(store.SetString(kRecentFileListQnrKey, "File1", "C:\\\x8e\x4f\x8f\x64\x8c\xa7\\\x89\xc6\x91\xb0.qnr"));
    ASSERT_TRUE(store.SetString(kRecentFileListQnrKey, "File2", "C:\\b.qnr"));
    const std::wstring stale = L"C:\\𠮷.qnr";
    // The length is in bytes without a terminator. The character outside code page 932 takes two
    // UTF-16 units, so the path is 9 units or 18 bytes. It does not match File2, so File2 wins.
    ASSERT_TRUE(store.SetBinary(kRecentFileListQnrKey, "FileW2", stale.data(), static_cast<std::uint32_t>(stale.size() * 2)));
    list.ReadList();
    EXPECT_EQ(list.PathAt(0), L"C:\\三重県\\家族.qnr");
    EXPECT_EQ(list.PathAt(1), L"C:\\b.qnr");
}

}  // namespace
