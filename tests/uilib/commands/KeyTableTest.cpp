/*
 * These tests follow a key press from the key table to the command it sends. SelectMap picks a key
 * set, RunKey or TranslateKey looks up the key there and in the set's parent, and the sink window
 * shows which command arrived, if any. Other tests edit the stored assignment bytes to check which
 * files are accepted, and read back key names. The last two connect a status bar and compare its
 * function-key guide with the selected set.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "CommandTestSupport.h"
#include "commands/CommandIds.h"
#include "uilib/bars/QxStatusBar.h"

using cmdtest::Frame;

namespace {
// These bits are also the high byte of a stored key code, so 0x0470 is Alt with F1.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// The result and the command are listed separately because a key can be used up without running
// anything. Result 1 with no command means the key was swallowed, and -1 means it is left for
// others to handle.
struct KeyCase {
    const char* label;
    int map;
    int key;
    int modifiers;
    std::uint32_t condition;  // set before the key, 0 for none
    int result;
    UINT sentToFrame;  // 0: nothing reaches the frame
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.label; }
class KeyTranslationTest : public ::testing::TestWithParam<KeyCase> {};
}  // namespace

INSTANTIATE_TEST_SUITE_P(Keys, KeyTranslationTest, ::testing::Values(
    KeyCase{"alt_f4_runs_exit", 1001, VK_F4, kAlt, 0, 1, ID_ポルタカードの終了},
    KeyCase{"ctrl_s_runs_save", 1002, 'S', kCtrl, 0, 1, ID_はがき上書き保存},
    KeyCase{"ctrl_s_swallowed_when_unavailable", 1002, 'S', kCtrl, 0x0F800003, 1, 0},
    KeyCase{"parent_map_key_runs", 1002, VK_F6, 0, 0, 1, ID_ビュー間移動_次へ},
    KeyCase{"shift_row_is_its_own_key", 1001, VK_F6, kShift, 0, 1, ID_ビュー間移動_前へ},
    KeyCase{"key_2f_is_looked_up_as_end", 1004, 0x2F, kCtrl, 0, 1, ID_末尾レコードへ},
    KeyCase{"list_alone_ctrl_z_undoes_the_book", 1003, 'Z', kCtrl, 0, 1, ID_住所録データの取り消し},
    KeyCase{"list_alone_ctrl_y_redoes_the_book", 1003, 'Y', kCtrl, 0, 1, ID_住所録データの取り消しを戻す},
    KeyCase{"list_and_card_ctrl_z_undoes_the_book", 1004, 'Z', kCtrl, 0, 1, ID_住所録データの取り消し},
    KeyCase{"list_and_card_ctrl_y_redoes_the_book", 1004, 'Y', kCtrl, 0, 1, ID_住所録データの取り消しを戻す},
    KeyCase{"card_print_panel_ctrl_z_undoes_the_card", 1008, 'Z', kCtrl, 0, 1, ID_取り消し},
    KeyCase{"card_print_panel_ctrl_y_redoes_the_card", 1008, 'Y', kCtrl, 0, 1, ID_取り消しを戻す},
    KeyCase{"card_print_panel_keeps_the_lists_keys", 1008, VK_F3, 0, 0, 1, ID_次検索},
    KeyCase{"samples_ctrl_z_undoes_the_card", 1005, 'Z', kCtrl, 0, 1, ID_取り消し},
    KeyCase{"samples_ctrl_y_redoes_the_card", 1005, 'Y', kCtrl, 0, 1, ID_取り消しを戻す},
    KeyCase{"blocked_key_is_swallowed", 1005, VK_ESCAPE, 0, 0, 1, 0},
    KeyCase{"unassigned_key_passes", 1001, 'Q', kCtrl, 0, -1, 0},
    KeyCase{"child_map_keys_not_in_parent", 1001, 'S', kCtrl, 0, -1, 0}));

TEST_P(KeyTranslationTest, RunsOnlyAvailableCommands) {
    const KeyCase& c = GetParam();
    Frame frame;
    frame.keys.SelectMap(c.map, 0);
    // The condition is set after the map is selected, so availability has to be judged when the
    // key is pressed and not when the map is chosen.
    if (c.condition) frame.status->SetCondition(c.condition);
    EXPECT_EQ(c.result, frame.keys.RunKey(frame.sink.hwnd(), c.key, c.modifiers));
    if (c.sentToFrame) {
        ASSERT_EQ(1u, frame.sink.commands.size());
        EXPECT_EQ(c.sentToFrame, frame.sink.commands[0].first);
        // The notification code 1 is the one Windows uses for commands that come from an
        // accelerator key.
        EXPECT_EQ(1u, frame.sink.commands[0].second);
    } else {
        EXPECT_TRUE(frame.sink.commands.empty());
    }
}

TEST(KeyTableTest, RawKeyCommandsGoToTheReceivingWindow) {
    Frame frame;
    cmdtest::CommandSink focused;
    frame.keys.SelectMap(1004, 0);
    // Enter is bound here to a raw command, 0xC00A, which lies outside the table's id range of
    // 0x8000 to 0x9FFF. It goes to the window that received the key, so an edit field can act on
    // it, and not to the frame.
    EXPECT_EQ(1, frame.keys.RunKey(focused.hwnd(), VK_RETURN, 0));
    ASSERT_EQ(1u, focused.commands.size());
    EXPECT_EQ(0xC00Au, focused.commands[0].first);
    EXPECT_TRUE(frame.sink.commands.empty());
}

TEST(KeyTableTest, TranslateKeyTakesOnlyKeyDowns) {
    Frame frame;
    MSG up{frame.sink.hwnd(), WM_KEYUP, VK_F1, 0, 0, {}};
    EXPECT_FALSE(frame.keys.TranslateKey(up));
    MSG down{frame.sink.hwnd(), WM_KEYDOWN, VK_F1, 0, 0, {}};
    EXPECT_TRUE(frame.keys.TranslateKey(down));
    ASSERT_EQ(1u, frame.sink.commands.size());
    EXPECT_EQ(static_cast<UINT>(ID_目次), frame.sink.commands[0].first);
    // A message without a window is refused even though F1 has an assignment.
    MSG nowhere{nullptr, WM_KEYDOWN, VK_F1, 0, 0, {}};
    EXPECT_FALSE(frame.keys.TranslateKey(nowhere));
}

TEST(KeyTableTest, KeyNames) {
    Frame frame;
    // The high byte holds the modifiers and the low byte the virtual key: 0x0325 is Shift and Ctrl
    // (1 + 2) with the left arrow, 0x25. Style 17 puts spaces around the plus sign and style 18
    // leaves the modifiers out. A key without a name gives an empty text.
    struct Case { std::uint16_t key; int style; const wchar_t* text; } cases[] = {
        {0x0470, 15, L"Alt+F1"}, {0x0470, 17, L"Alt + F1"}, {0x0470, 18, L"F1"},
        {0x020D, 16, L"Ctrl+Enter"}, {0x0325, 15, L"Shift+Ctrl+←"}, {0x0741, 15, L"Shift+Ctrl+Alt+A"},
        {0x0037, 15, L"7"}, {0x0060, 15, L"ﾃﾝｷｰの0"}, {0x0087, 15, L"F24"}, {0x0007, 15, L""}};
    for (const Case& c : cases) EXPECT_EQ(c.text, frame.keys.GetKeyText(c.key, c.style)) << c.key;

    std::wstring names;
    frame.keys.SelectMap(1004, 0);
    // Function keys first, then the others, in modifier-row order.
    EXPECT_EQ(1, frame.keys.GetKeyNames(ID_ビュー間移動_前へ, names, 15, -1));
    EXPECT_EQ(L"Shift+F6", names);
    EXPECT_EQ(0, frame.keys.GetKeyNames(ID_はがき上書き保存, names, 15, -1)) << "Ctrl+S is in another map";
    frame.keys.SelectMap(1002, 0);
    // The return value counts the names, which are joined with two spaces. The last argument
    // limits how many are listed, and -1 sets no limit.
    EXPECT_EQ(2, frame.keys.GetKeyNames(ID_印刷設定, names, 15, -1));
    EXPECT_EQ(L"F9  Ctrl+P", names);
    EXPECT_EQ(1, frame.keys.GetKeyNames(ID_印刷設定, names, 15, 1));
    EXPECT_EQ(L"F9", names);
}

namespace {
std::string DefaultAssignments() { return cmdtest::ResourceBytes(CQxKeyTable::kAssignmentType); }
// Writes the low byte first, as the stored format has it; both bytes must already exist in the
// string.
void Put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}
}  // namespace

TEST(KeyTableTest, AssignmentFilesAreCheckedBeforeTheyReplaceTheOldOnes) {
    Frame frame;
    std::string other = DefaultAssignments();
    ASSERT_GT(other.size(), CQxKeyTable::kPrefixSize);
    // Offset 38 lies inside the profile name, which must match the one Frame gave to SetProfile.
    other[38] = 'X';  // another profile name
    EXPECT_EQ(-11, frame.keys.LoadAssignmentData(other.data(), other.size()));
    std::string newer = DefaultAssignments();
    // Frame's profile has version 0x0100, so 0x0200 counts as newer and is refused with a code of
    // its own.
    Put16(newer, 70, 0x0200);  // a newer profile version
    EXPECT_EQ(-12, frame.keys.LoadAssignmentData(newer.data(), newer.size()));
    // Two extra bytes at the end are enough for a refusal, so the size has to match the contents
    // exactly.
    std::string longer = DefaultAssignments() + std::string(2, '\0');
    EXPECT_EQ(-13, frame.keys.LoadAssignmentData(longer.data(), longer.size()));
    std::string shorter = DefaultAssignments().substr(0, 60);
    EXPECT_EQ(-11, frame.keys.LoadAssignmentData(shorter.data(), shorter.size()));
    // The defaults are still in force.
    EXPECT_EQ(1, frame.keys.RunKey(frame.sink.hwnd(), VK_F1, 0));
    EXPECT_EQ(static_cast<UINT>(ID_目次), frame.sink.commands.at(0).first);
}

TEST(KeyTableTest, OlderFilesStoredFifteenBitCommandIds) {
    Frame frame;
    std::string old = DefaultAssignments();
    // The word at offset 34 is the format version, and 0x0101 makes the loader treat the ids as
    // the older kind.
    Put16(old, 34, 0x0101);
    // Every command value loses bit 15, as the older format wrote them.
    std::uint16_t h = static_cast<std::uint8_t>(old[0]);
    // The header takes 40 bytes from h. The word at h + 24 is the length of the block between the
    // header and the assignments, and the word at h + 30 is their count.
    std::uint32_t assignmentsAt = h + 40 + (static_cast<std::uint8_t>(old[h + 24]) | (static_cast<std::uint8_t>(old[h + 25]) << 8));
    std::uint16_t count = static_cast<std::uint8_t>(old[h + 30]) | (static_cast<std::uint8_t>(old[h + 31]) << 8);
    for (std::uint16_t i = 0; i < count; ++i) {
        std::size_t at = assignmentsAt + 8 * i;
        std::uint16_t kind = static_cast<std::uint8_t>(old[at + 2]);
        // Each record is 8 bytes, with its kind at offset 2 and its value at offsets 4 and 5, low
        // byte first. Clearing the top bit of the second value byte turns 0x809E into 0x009E.
        // Values of other kinds are not command ids and stay as they are.
        if (kind == 10 || kind == 50) old[at + 5] = static_cast<char>(old[at + 5] & 0x7F);
    }
    ASSERT_EQ(0, frame.keys.LoadAssignmentData(old.data(), old.size()));
    const QxKeyAssignment* f1 = frame.keys.FindAssignment(0x0070);
    ASSERT_NE(nullptr, f1);
    EXPECT_EQ(ID_目次, f1->value) << "0x009E reads as 32926";
    EXPECT_EQ(L"ﾍﾙﾌﾟ", frame.keys.GetAssignments()->Label(*f1));
}

TEST(KeyTableTest, MapSelection) {
    CQxKeyTable keys;
    EXPECT_EQ(CQxKeyTable::kNotLoaded, keys.GetMapId());
    EXPECT_EQ(CQxKeyTable::kNotLoaded, keys.SelectMapKind(1, 0)) << "nothing before a definition";
    Frame frame;
    EXPECT_EQ(1001, frame.keys.GetMapId());
    // SelectMap returns the map that was selected before the call, so a caller can put it back
    // later.
    EXPECT_EQ(1001, frame.keys.SelectMap(1003, 0));
    EXPECT_EQ(1, frame.keys.SelectMapKind(3, 0));
    EXPECT_EQ(1, frame.keys.GetMapKind());
    // The call returns the previous count. As the next call still reports 12, the 17 was refused
    // and not stored.
    EXPECT_EQ(12, frame.keys.SetGuideCount(17, 0));
    EXPECT_EQ(12, frame.keys.SetGuideCount(16, 0));
    EXPECT_EQ(-1, frame.keys.FindMap(1009));
    // FindMap turns a map id into its position counted from 0, and gives -1 for an unknown id.
    EXPECT_EQ(6, frame.keys.FindMap(1007));
    EXPECT_EQ(7, frame.keys.FindMap(1008));
}

namespace {

// One expected cell of the function-key guide. An empty label with command 0 stands for a key that
// has no assignment in the selected set.
struct GuideCase {
    int map;
    int row;  // 0 none, 1 Shift, 2 Ctrl, 3 Ctrl+Shift
    int key;  // 0 = F1
    const wchar_t* label;
    UINT command;
};

// Labels of the shipped key sets as a user sees them in the guide, with
// keys that a set inherits from the common set 1001.
const GuideCase kGuideCases[] = {
    {1002, 0, 0, L"ﾍﾙﾌﾟ", 32926},
    {1002, 0, 1, L"おもて", ID_おもて編集},
    {1002, 0, 2, L"うら", ID_うら編集},
    {1002, 0, 3, L"住所録", ID_住所録編集},
    {1002, 0, 5, L"次の画面へ", 32957},
    {1002, 1, 5, L"前の画面へ", 32958},
    {1002, 2, 3, L"閉じる", 32896},
    {1002, 0, 4, L"", 0},
    {1003, 0, 2, L"次検索", 32809},
    {1003, 1, 2, L"前検索", 32808},
    {1004, 0, 3, L"うら", ID_うら編集},
};

}  // namespace

TEST(KeyTableGuide, GuideCellsShowTheLabelsOfTheSelectedKeySet) {
    Frame frame;
    CQxStatusBar bar;
    ASSERT_TRUE(bar.AddGuideLines());
    // The bar is declared after the frame and so is destroyed first. The host is therefore set
    // back to null at the end, or the key table would keep a pointer to a bar that is gone.
    frame.keys.SetGuideHost(&bar);
    for (const GuideCase& c : kGuideCases) {
        // Selecting a map refills the guide by itself; no separate update call is needed.
        frame.keys.SelectMap(c.map, 0);
        const QxStatusPane* cell = bar.GetGuideCell(c.row, c.key);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.label) << c.map << " row " << c.row << " F" << c.key + 1;
        EXPECT_EQ(cell->command, c.command) << c.map << " row " << c.row << " F" << c.key + 1;
        // The id packs the modifier row above the key number: Shift with F6 is row 1 and key 5,
        // which gives 0x105.
        EXPECT_EQ(cell->id, (c.row << 8) | c.key);
    }
    // Ten keys in the set, twelve asked for by the frame: twelve are shown.
    EXPECT_TRUE(bar.IsGuideShown());
    EXPECT_EQ(bar.GetGuideKeyCount(), 12);
    frame.keys.SetGuideHost(nullptr);
}

TEST(KeyTableGuide, AnUnavailableCommandGreysItsCellUntilItIsAvailableAgain) {
    Frame frame;
    CQxStatusBar bar;
    ASSERT_TRUE(bar.AddGuideLines());
    frame.keys.SetGuideHost(&bar);
    frame.keys.SelectMap(1003, 0);
    // "次検索" on F3 needs a search to repeat.
    frame.status->SetCondition(0x0F800042);
    // The test asks for the guide update itself after changing the condition, and then looks at
    // the cell's style.
    frame.keys.UpdateGuideState();
    EXPECT_TRUE(bar.GetGuideCell(0, 2)->style & kPaneGreyed);
    // F2 serves as the control: its command does not depend on the condition, so its cell must
    // stay normal.
    EXPECT_FALSE(bar.GetGuideCell(0, 1)->style & kPaneGreyed);
    frame.status->ClearCondition(0x0F800042);
    frame.keys.UpdateGuideState();
    EXPECT_FALSE(bar.GetGuideCell(0, 2)->style & kPaneGreyed);
    frame.keys.SetGuideHost(nullptr);
}
