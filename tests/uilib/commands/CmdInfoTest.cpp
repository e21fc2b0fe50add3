/*
 * These tests read the command table that is built into the test program and check it through
 * CQxCmdInfo. Some load the table alone and walk its rows; others use Frame, which also attaches
 * the key table and status that menu texts, tooltips and category lists draw on. One test edits
 * the raw bytes to imitate a table with fewer columns, and another goes through the error codes of
 * failed loads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>

#include "CommandTestSupport.h"
#include "TestSupport.h"
#include "commands/CommandIds.h"
#include "uilib/commands/QxCmdInfo.h"

using cmdtest::Frame;

TEST(CmdInfoTest, EveryGeneratedRowIsWellFormed) {
    CQxCmdInfo info;
    ASSERT_EQ(0, info.LoadDefaultTable(cmdtest::kTableName));
    ASSERT_GT(info.GetCommandCount(), 400);
    UINT previous = 0;
    for (int i = 0; i < info.GetCommandCount(); ++i) {
        UINT id = info.GetIdAt(i);
        SCOPED_TRACE(id);
        // Strictly rising ids rule out duplicates as well as disorder.
        EXPECT_GT(id, previous);
        EXPECT_GE(id, 0x8000u);
        EXPECT_LE(id, 0x9FFFu);
        previous = id;
        // Each lookup must lead back to the row it started from, so ids, codes and names are all
        // unique.
        EXPECT_EQ(i, info.IndexOfCommand(id));
        std::string code = info.GetCode(id);
        EXPECT_EQ(static_cast<int>(id), CQxCmdInfo::FindByCode(code.c_str()));
        std::wstring name = info.GetName(id);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(i, info.FindIndexByName(name.c_str()));
        // The stored hash comes from the table itself, so a change to HashName without a new table
        // shows up here.
        EXPECT_EQ(info.HashName(name.c_str()), info.GetStoredHash(i));
        QxMaskRecord mask;
        ASSERT_NE(nullptr, info.GetMaskRecord(i, mask));
    }
    EXPECT_EQ(8, info.GetWordCount());
    // The two group numbers are the upper halves of condition ids, as in 0x0101005A and
    // 0x0F800003.
    EXPECT_EQ(0x0101u, info.GetLibraryGroup());
    EXPECT_EQ(0x0F80u, info.GetProgramGroup());
}

TEST(CmdInfoTest, CodesAndIds) {
    // A code is a three-digit number in base 26 added to 0x8000: ZZZ is 25 * 676 + 25 * 26 + 25 =
    // 17575. Lower case, digits and any other length give -1.
    struct Case { const char* code; int id; } cases[] = {
        {"AAA", ID_ポルタカードの終了}, {"AAD", ID_はがきファイル開く}, {"AFE", ID_うら編集}, {"ZZZ", 0x8000 + 17575},
        {"AF", -1}, {"afe", -1}, {"AFEE", -1}, {"A1B", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(c.id, CQxCmdInfo::FindByCode(c.code)) << c.code;
    CQxCmdInfo info;
    // FindByCode is static and works without a table, whereas GetCode needs the row to be loaded.
    EXPECT_EQ("", info.GetCode(ID_ポルタカードの終了)) << "no code without a table";
    ASSERT_EQ(0, info.LoadDefaultTable(cmdtest::kTableName));
    EXPECT_EQ("AAA", info.GetCode(ID_ポルタカードの終了));
    EXPECT_EQ(ID_ZoomIn, info.FindByAnsiName("ZoomIn"));
    EXPECT_EQ(-1, info.FindByAnsiName("zoomin")) << "names compare exactly";
    EXPECT_EQ(-1, info.FindByAnsiName(""));
    EXPECT_EQ(-1, info.IndexOfCommand(32769));
}

TEST(CmdInfoTest, TextsFallBackAndCarryKeys) {
    Frame frame;
    CQxCmdInfo& info = frame.info;
    // Help has the access key H and F1 in the common key map.
    EXPECT_EQ(L"目次(&H)\tF1", info.GetMenuText(ID_目次, 5));
    // The flags 5 and 7 differ by 2, which selects the menu-text column. That column is empty here
    // and the name does not replace it, so just the access key and shortcut remain.
    EXPECT_EQ(L"(&H)\tF1", info.GetMenuText(ID_目次, 7)) << "the menu-text column is empty";
    EXPECT_EQ(L"目次", info.GetMenuText(ID_目次, 0));
    EXPECT_EQ(L"ヘルプ (F1)", info.GetToolTip(ID_目次, 1));
    EXPECT_EQ(L"ヘルプ", info.GetToolTip(ID_目次, 0));
    // No tooltip column text: the name, or nothing with flags 2.
    EXPECT_EQ(L"取り消し", info.GetToolTip(ID_取り消し, 0));
    EXPECT_EQ(L"", info.GetToolTip(ID_枠の切り取り, 2));
    EXPECT_EQ(L"枠の切り取り", info.GetToolTip(ID_枠の切り取り, 0));
    EXPECT_EQ(L"選択したはがきファイルを開きます｡", info.GetPrompt(ID_はがきファイル開く, 1));
    EXPECT_EQ(L"", info.GetPrompt(32769, 1)) << "unknown command";
    EXPECT_STREQ(L"%sを閉じる", info.GetVariantText(5));
    // An index without a text gives a null pointer, while the prompt, tooltip and name lookups
    // give an empty string.
    EXPECT_EQ(nullptr, info.GetVariantText(0));
    EXPECT_EQ(nullptr, info.GetVariantText(22));
}

TEST(CmdInfoTest, AShortHeaderMakesLaterEntriesAbsent) {
    std::string bytes = cmdtest::ResourceBytes(CQxCmdInfo::kResourceType);
    ASSERT_FALSE(bytes.empty());
    // Header size covering entries 0-15 only: prompts (16) and tooltips (17) are gone.
    std::uint16_t h = static_cast<std::uint8_t>(bytes[0]) | (static_cast<std::uint8_t>(bytes[1]) << 8);
    // The first word of the data says where the header starts. The header is 8 bytes plus 8 for
    // each entry, so sixteen entries take 136.
    std::uint32_t size = 0, shortSize = 8 + 8 * 16;
    std::memcpy(&size, &bytes[h], 4);
    std::memcpy(&bytes[h], &shortSize, 4);
    // Offsets count from the header's end, which moved.
    for (int i = 0; i < 16; ++i) {
        std::uint32_t offset = 0;
        // The bytes are copied in and out because a position inside a string need not be aligned
        // for a 32-bit read.
        std::memcpy(&offset, &bytes[h + 8 + 8 * i], 4);
        // Shrinking the header moves its end back, so each offset grows by the same amount to
        // reach the same data. A 152-byte header cut to 136 would add 16.
        offset += size - shortSize;
        std::memcpy(&bytes[h + 8 + 8 * i], &offset, 4);
    }
    CQxCmdInfo info;
    ASSERT_EQ(0, info.LoadTableData(bytes.data(), bytes.size()));
    EXPECT_EQ(L"はがきファイル開く", info.GetPrompt(ID_はがきファイル開く, 0));
    // With flag 2 an absent column gives nothing, while flag 0 above falls back to the command
    // name.
    EXPECT_EQ(L"", info.GetPrompt(ID_はがきファイル開く, 2));
    EXPECT_EQ(L"はがき上書き保存", info.GetToolTip(ID_はがき上書き保存, 0));
    EXPECT_EQ(static_cast<UINT>(ID_うら編集), info.GetIdAt(info.IndexOfCommand(ID_うら編集)));
}

TEST(CmdInfoTest, LoadFailuresLeaveItUnloaded) {
    pctest::TempDir dir;
    std::string notModule = (dir / "plain.txt").string();
    pctest::WriteFileBytes(notModule, "not a module");
    CQxCmdInfo info;
    EXPECT_EQ(-11, info.LoadDefaultTable(109));
    // A missing file gives -1 and a missing folder -2. A file that is no module gives -11, the
    // same as a table number that is not found.
    EXPECT_EQ(-1, info.LoadTable((dir / "missing.dll").string().c_str(), 108, 1041));
    EXPECT_EQ(-2, info.LoadTable((dir / "no-folder" / "missing.dll").string().c_str(), 108, 1041));
    EXPECT_EQ(-11, info.LoadTable(notModule.c_str(), 108, 1041));
    EXPECT_FALSE(info.IsLoaded());
    EXPECT_EQ(L"", info.GetName(ID_ポルタカードの終了));
    // The length is passed because the literal contains a zero byte. The two bytes place the
    // header at offset 2, which is already the end of the data.
    std::string tiny("\x02\x00", 2);
    EXPECT_EQ(-11, info.LoadTableData(tiny.data(), tiny.size()));
}

TEST(CmdInfoTest, CategoriesListInstalledCommands) {
    Frame frame;
    std::vector<std::wstring> names;
    EXPECT_GT(frame.info.ListCategories(1, names), 5);
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), L"共通")) << "an empty category is left out";
    std::vector<std::wstring> help;
    frame.info.ListCategoryCommands(1, L"ﾍﾙﾌﾟ", help);
    EXPECT_NE(help.end(), std::find(help.begin(), help.end(), L"目次"));
    // An unknown kind of category list counts as empty and is not an error.
    EXPECT_EQ(0, frame.info.ListCategories(9, names));
}
