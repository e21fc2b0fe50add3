// The file dialogs' folder history: what may be added, the order it keeps
// and how it is stored.
#include <gtest/gtest.h>

#include "filer/core/FolderHistory.h"
#include "misc/core/MemoryKeyStore.h"

namespace {

using Entries = std::vector<std::u16string>;

TEST(FolderHistory, AddingPutsTheFolderFirstOnce)
{
    const Entries kept{u"C:\\Users\\髙橋\\Documents\\年賀状2027", u"D:\\𠮷田家", u"C:\\ﾃﾞｰﾀ\\ｶﾅ"};
    const struct {
        const char* label;
        std::u16string folder;
        Entries expected;
    } cases[] = {
        {"new folder", u"C:\\三重県", {u"C:\\三重県", kept[0], kept[1], kept[2]}},
        {"kept folder moves up", u"D:\\𠮷田家", {u"D:\\𠮷田家", kept[0], kept[2]}},
        {"letters compared without case", u"c:\\users\\髙橋\\documents\\年賀状2027", {u"c:\\users\\髙橋\\documents\\年賀状2027", kept[1], kept[2]}},
        // Another width is another folder on the disk: nothing is lost.
        {"full-width letter", u"Ｃ:\\ﾃﾞｰﾀ\\ｶﾅ", {u"Ｃ:\\ﾃﾞｰﾀ\\ｶﾅ", kept[0], kept[1], kept[2]}},
        {"katakana of the other width", u"C:\\データ\\カナ", {u"C:\\データ\\カナ", kept[0], kept[1], kept[2]}},
        {"voiced mark kept apart", u"C:\\ﾃｰﾀ\\ｶﾅ", {u"C:\\ﾃｰﾀ\\ｶﾅ", kept[0], kept[1], kept[2]}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::WithFolderFirst(kept, c.folder), c.expected) << c.label;
}

TEST(FolderHistory, RoomAndCapacity)
{
    const struct {
        const char* label;
        std::optional<std::u16string> stored;
        std::size_t entries;
        std::u16string folder;
        std::uint32_t message;
    } cases[] = {
        {"default capacity", std::nullopt, 19, u"C:\\a", 0},
        {"default capacity full", std::nullopt, 20, u"C:\\a", filer::kMsgFolderHistoryFull},
        {"three of three, even a kept one", u"3", 3, u"C:\\a", filer::kMsgFolderHistoryFull},
        {"capacity 0", u"0", 0, u"C:\\a", filer::kMsgFolderHistoryFull},
        {"capacity no number", u"many", 0, u"C:\\a", filer::kMsgFolderHistoryFull},
        {"no folder listed", u"5", 0, u"", filer::kMsgNoFolderToKeep},
        {"larger capacity", u"30", 25, u"C:\\a", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filer::CheckFolderToKeep(c.folder, c.entries, filer::FolderCapacity(c.stored)), c.message) << c.label;
}

TEST(FolderHistory, StoredAsNumberedTextsReadToTheFirstGap)
{
    qn::misc::MemoryKeyStore store;
    EXPECT_EQ(filer::ReadFolderCapacity(store), filer::kDefaultFolderCapacity);
    EXPECT_TRUE(filer::ReadFolderHistory(store, 20).empty());
    const Entries folders{u"D:\\𠮷田家", u"C:\\住所録（家族）", u"C:\\ﾃﾞｰﾀ"};
    ASSERT_TRUE(filer::WriteFolderHistory(store, folders));
    EXPECT_EQ(store.GetValue(filer::kFolderHistoryKey, u"Folder1")->text, u"D:\\𠮷田家");
    EXPECT_FALSE(store.GetValue(filer::kFolderHistoryKey, u"FolderCount"));  // the capacity is the user's
    EXPECT_EQ(filer::ReadFolderHistory(store, 20), folders);
    EXPECT_EQ(filer::ReadFolderHistory(store, 2), (Entries{folders[0], folders[1]}));
    store.SetValue(filer::kFolderHistoryKey, u"Folder5", qn::misc::KeyValue::String(u"E:\\gap"));
    EXPECT_EQ(filer::ReadFolderHistory(store, 20), folders);
    store.SetValue(filer::kFolderHistoryKey, u"FolderCount", qn::misc::KeyValue::String(u"3"));
    EXPECT_EQ(filer::ReadFolderCapacity(store), 3);
}

}  // namespace
