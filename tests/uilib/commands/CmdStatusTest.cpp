/*
 * These tests check how conditions, held as bits in contexts, decide whether a command is
 * available. SetCondition and ClearCondition change a bit, and QueryCommand compares the bits with
 * the mask stored in the command's row. Program conditions live in the main context, while some
 * library conditions belong to a view and need an open view context first. Further tests cover
 * refresh counting, the lifetime of shared document contexts, features read from the registry
 * while the status is attached, and the updating of popup menus.
 */
#include <gtest/gtest.h>

#include "CommandTestSupport.h"
#include "TestSupport.h"
#include "commands/CommandIds.h"
#include "misc/win/Settings.h"

using cmdtest::Frame;

namespace {
// This is the upper half of the library's condition ids, such as 0x0101005A.
constexpr std::uint32_t kLibrary = 0x0101;

// A view context of the library group, where the view-kind conditions live.
int OpenView(CQxCmdStatus& status, std::uint32_t viewKey, std::uint32_t documentKey,
             IQxStatusCallback* callback = nullptr) {
    // Views that pass the same document key share one document context. The window key is just the
    // view number turned into a pointer: it serves as an identity to compare, and OnViewEvent must
    // be given the same value to find the view again.
    QxContextRequest request;
    request.owner = kLibrary;
    request.kind = 3;
    request.viewKey = viewKey;
    request.documentKey = documentKey;
    request.windowKey = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(viewKey));
    request.callback = callback;
    return status.FindOrCreateContext(request);
}

// Pairs one condition with a command that it blocks and one that it must leave alone. The second
// command catches a condition that lands in the wrong word or bit and so blocks too much.
struct GateCase {
    const char* label;
    std::uint32_t condition;
    UINT gated;       // holds the condition in its mask
    UINT unaffected;  // does not
    bool needsView;   // the condition's word is kept by a view
};
// googletest finds this by its name and argument type, and prints the label instead of the raw
// bytes of the struct.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.label; }

class CmdStatusGateTest : public ::testing::TestWithParam<GateCase> {};
}  // namespace

// Words of both groups and all kinds: program words 0-3 and library words
// 0-2 (view kind) and 3 (main kind).
INSTANTIATE_TEST_SUITE_P(Conditions, CmdStatusGateTest, ::testing::Values(
    GateCase{"program_word0_address_mode", 0x0F800003, ID_はがき上書き保存, ID_はがきファイル開く, false},
    GateCase{"program_word1_no_record", 0x0F80002D, ID_レコード切り取り, ID_レコード貼り付け, false},
    GateCase{"program_word1_first_record", 0x0F80003C, ID_先頭レコードへ, ID_末尾レコードへ, false},
    GateCase{"program_word2_search_again", 0x0F800042, ID_次検索, ID_文字検索, false},
    GateCase{"program_word3_map_program", 0x0F800069, ID_テラノート, ID_設定画面を最大表示, false},
    GateCase{"library_word2_undo_view", 0x0101005A, ID_取り消し, ID_枠の切り取り, true},
    GateCase{"library_word3_paste_main", 0x01010061, ID_枠の貼り付け, ID_枠のコピー, false}));

TEST_P(CmdStatusGateTest, AvailableExactlyWhileTheConditionIsClear) {
    const GateCase& c = GetParam();
    Frame frame;
    CQxCmdStatus& status = *frame.status;
    // Setting a view condition with no view open is refused with 0 and leaves nothing behind, so
    // opening the view later does not bring it back.
    if (c.needsView) {
        EXPECT_EQ(0, status.SetCondition(c.condition)) << "no view context keeps it yet";
        EXPECT_EQ(0, status.IsConditionSet(c.condition));
        ASSERT_NE(0, OpenView(status, 1, 1));
    }
    EXPECT_EQ(1, status.QueryCommand(c.gated));
    // The low half of an id is a bit number that starts at 1. For 0x0F80002D that is 45, so the
    // zero-based bit is 44, which is bit 12 of word 1.
    EXPECT_EQ(CQxCmdStatus::kChanged, status.SetCondition(c.condition));
    EXPECT_EQ(1, status.IsConditionSet(c.condition));
    EXPECT_EQ(0, status.QueryCommand(c.gated));
    EXPECT_EQ(1, status.QueryCommand(c.unaffected));
    EXPECT_EQ(CQxCmdStatus::kChanged, status.ClearCondition(c.condition));
    EXPECT_EQ(1, status.QueryCommand(c.gated));
}

TEST(CmdStatusTest, ACommandWithTwoConditionsNeedsBothClear) {
    Frame frame;
    CQxCmdStatus& status = *frame.status;
    status.SetConditions(0x0F80003A, 0x0F80003D);
    EXPECT_EQ(0, status.QueryCommand(ID_後ろのレコードへ));
    status.ClearConditions(0x0F80003A);
    // One remaining condition is enough to block the command, so clearing the first changes
    // nothing yet.
    EXPECT_EQ(0, status.QueryCommand(ID_後ろのレコードへ));
    status.ClearConditions(0x0F80003D);
    EXPECT_EQ(1, status.QueryCommand(ID_後ろのレコードへ));
}

TEST(CmdStatusTest, ChangesRefreshOnceAndOnlyWhenSomethingChanged) {
    Frame frame;
    CQxCmdStatus& status = *frame.status;
    // The count is read first so that refreshes made while Frame was set up do not matter.
    int before = status.GetRefreshCount();
    EXPECT_EQ(CQxCmdStatus::kChanged, status.SetCondition(0x0F800003));
    EXPECT_EQ(before + 1, status.GetRefreshCount());
    // A call that changes nothing returns 0 and leaves the refresh count alone, so callers may
    // repeat it freely.
    EXPECT_EQ(0, status.SetCondition(0x0F800003)) << "already set";
    EXPECT_EQ(0, status.ClearCondition(0x0F800042)) << "already clear";
    EXPECT_EQ(before + 1, status.GetRefreshCount());

    // Zeros are skipped and do not end the list: the ninth argument still takes effect after five
    // of them.
    EXPECT_EQ(CQxCmdStatus::kChanged, status.SetConditions(0x0F800042, 0, 0x0F800069, 0, 0, 0, 0, 0x0F80003C));
    EXPECT_EQ(before + 2, status.GetRefreshCount()) << "one refresh for the batch";
    EXPECT_EQ(1, status.IsConditionSet(0x0F800042));
    EXPECT_EQ(1, status.IsConditionSet(0x0F800069));
    EXPECT_EQ(1, status.IsConditionSet(0x0F80003C));
    EXPECT_EQ(CQxCmdStatus::kChanged, status.ClearConditions(0x0F800042, 0x0F800069, 0x0F80003C));
    EXPECT_EQ(before + 3, status.GetRefreshCount());

    // Batch mode holds back the redraw but not the change itself, so a query made straight after
    // it sees the new state.
    status.SetBatch(true);
    EXPECT_EQ(CQxCmdStatus::kChanged, status.SetCondition(0x0F800042));
    EXPECT_EQ(before + 3, status.GetRefreshCount()) << "nothing is redrawn in a batch";
    status.SetBatch(false);
    EXPECT_EQ(0, status.QueryCommand(ID_次検索)) << "yet the state already counts";
}

TEST(CmdStatusTest, UnknownIdsAndTheStateBeforeAttach) {
    CQxCmdStatus detached;
    EXPECT_EQ(0, detached.SetCondition(0x0F800003));
    EXPECT_EQ(0, detached.IsConditionSet(0x0F800003));
    // An id outside the command range gives 2 even with no table attached.
    EXPECT_EQ(2, detached.QueryCommand(0x7FFF));

    Frame frame;
    CQxCmdStatus& status = *frame.status;
    // The answers differ by cause: 2 for ids outside 0x8000 to 0x9FFF, here one on each side, and
    // 4 for an id within the range that has no row. Real commands answer 0 or 1.
    EXPECT_EQ(2, status.QueryCommand(0x7FFF));
    EXPECT_EQ(2, status.QueryCommand(0xA000));
    EXPECT_EQ(4, status.QueryCommand(32769)) << "in range, not in the table";
    EXPECT_EQ(0, status.SetCondition(0));
    EXPECT_EQ(0, status.SetCondition(0x0F800000)) << "bit numbers start at 1";
    // A group has four words, so its bit numbers run from 1 to 128.
    EXPECT_EQ(0, status.SetCondition(0x0F800081)) << "bit 129 has no word";
    EXPECT_EQ(0, status.SetCondition(0x12340001)) << "unknown group";
}

TEST(CmdStatusTest, ContextsOfViewsAndDocuments) {
    Frame frame;
    CQxCmdStatus& status = *frame.status;
    // Attaching the status has already given the program group its main context, so a second
    // request of kind 1 is refused.
    QxContextRequest second;
    second.owner = 0x0F80;
    second.kind = 1;
    EXPECT_EQ(0, status.FindOrCreateContext(second)) << "a group has one main context";

    int live = status.GetLiveContextCount();
    int first = OpenView(status, 10, 77);
    int other = OpenView(status, 11, 77);
    ASSERT_NE(0, first);
    ASSERT_NE(0, other);
    // The three new contexts are the two views and the one document, key 77, that they share.
    EXPECT_EQ(live + 3, status.GetLiveContextCount()) << "two views share one document context";
    EXPECT_EQ(other, status.GetActiveViewContext());

    // A document-kind condition (word 1 of the library group is kind 3 here,
    // so use the view word) set in one view is hidden when the other is active.
    status.SetCondition(0x0101005A);
    EXPECT_EQ(0, status.QueryCommand(ID_取り消し));
    // The pointer value 10 is the window key that OpenView derived from the first view's number.
    status.OnViewEvent(1, 1, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(10)));
    EXPECT_EQ(first, status.GetActiveViewContext());
    EXPECT_EQ(1, status.QueryCommand(ID_取り消し)) << "the first view's own words";

    // The second view still uses the document context, so just one context goes away here.
    // Destroying that view then releases the document too, and the count falls by two to its
    // starting value.
    status.DestroyContext(first);
    EXPECT_EQ(live + 2, status.GetLiveContextCount()) << "the document context lives on";
    status.DestroyContext(other);
    EXPECT_EQ(live, status.GetLiveContextCount());
    EXPECT_EQ(0, status.GetActiveViewContext());
}

namespace {
// Overrides the two hooks through which a program tells the status about its optional features.
// ReadSetupState runs while the status is being attached, so value and the setup key have to be in
// place before Frame is constructed.
class SetupStatus : public CQxCmdStatus {
public:
    std::string value;
    void ReadSetupState() override {
        // Each call gives a value name, a fallback name and the condition to set when the feature
        // is not installed. The three calls cover a value found directly, one found through the
        // fallback, and one found nowhere.
        ReadSetupValue(value.c_str(), nullptr, 0x0F800050);
        ReadSetupValue("missing-value", value.c_str(), 0x0F800051);
        ReadSetupValue("missing-value", nullptr, 0x0F800043);
    }
    const std::uint32_t* GetSetupConditionList() override {
        // The list ends with 0, which cannot be mistaken for a condition. It is static so that the
        // returned pointer stays valid after the call.
        static const std::uint32_t list[] = {0x0F800050, 0x0F800043, 0};
        return list;
    }
};
}  // namespace

TEST(CmdStatusTest, InstalledFeaturesComeFromTheSetupKey) {
    // A fresh name gives the test a registry key of its own, and the whole key is deleted at the
    // end.
    std::string store = pctest::UniqueName("CmdStatusSetup");
    std::string key = "Software\\Corvanta\\" + store + "\\SETUP\\FileGroupSelection";
    HKEY hkey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &hkey, nullptr));
    DWORD one = 1, zero = 0;
    RegSetValueExA(hkey, "10968", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegSetValueExA(hkey, "10970", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), sizeof zero);
    RegCloseKey(hkey);

    auto* setup = new SetupStatus;
    setup->value = "10968";
    // The key has to be named before the next line, because Frame's constructor attaches the
    // status and the registry is read then.
    setup->SetSetupKey(store.c_str(), "SETUP\\FileGroupSelection");
    Frame frame(setup);
    // Frame keeps just a plain pointer to a status passed in, so ownership is handed over here. As
    // ownStatus is Frame's first member it is destroyed last, after the command information that
    // still refers to the status.
    frame.ownStatus.reset(setup);
    EXPECT_EQ(0, setup->IsConditionSet(0x0F800050)) << "value 1: installed";
    EXPECT_EQ(0, setup->IsConditionSet(0x0F800051)) << "fallback value 1: installed";
    EXPECT_EQ(1, setup->IsConditionSet(0x0F800043)) << "missing: not installed";

    // Only conditions set at attach exclude commands from customisation.
    std::uint32_t mask[8] = {};
    // The four library words come first, so program word 2 has index 4 + 2 = 6. For 0x43 the
    // zero-based bit is 66, and 66 & 31 = 2.
    mask[6] = 1u << ((0x43 - 1) & 31);  // program word 2 is the seventh descriptor
    EXPECT_EQ(0, setup->IsInstalledCommand(mask));
    mask[6] = 1u << ((0x50 - 1) & 31);
    // Condition 0x50 was found installed and is clear, so a command that depends on it still
    // counts as installed.
    EXPECT_EQ(1, setup->IsInstalledCommand(mask));
    RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\Corvanta\\" + store).c_str());
}

TEST(CmdStatusTest, PopupMenusFollowConditionsAndKeys) {
    Frame frame;
    CQxCmdStatus& status = *frame.status;
    HMENU popup = CreatePopupMenu();
    // The item is added without a shortcut; UpdateMenu appends the tab and key name from the key
    // table.
    AppendMenuW(popup, MF_STRING, ID_目次, L"目次(&H)");
    AppendMenuW(popup, MF_STRING, ID_次検索, L"次検索");
    auto text = [&](int position) {
        wchar_t buffer[128] = {};
        GetMenuStringW(popup, position, buffer, 128, MF_BYPOSITION);
        return std::wstring(buffer);
    };
    auto greyed = [&](int position) { return (GetMenuState(popup, position, MF_BYPOSITION) & MF_GRAYED) != 0; };

    status.SetCondition(0x0F800042);
    status.UpdateMenu(popup);
    EXPECT_EQ(L"目次(&H)\tF1", text(0));
    EXPECT_FALSE(greyed(0));
    EXPECT_TRUE(greyed(1));

    // Removing the assignment drops the key part at the next update.
    ASSERT_TRUE(frame.keys.GetAssignments()->Assign(frame.keys.FindMap(1001), 0x0070, 0, 0));
    frame.keys.SelectMap(1001, 1);
    status.ClearCondition(0x0F800042);
    status.UpdateMenu(popup);
    EXPECT_EQ(L"目次(&H)", text(0));
    EXPECT_FALSE(greyed(1));
    // The menu does not belong to a window, so nothing else would free it.
    DestroyMenu(popup);
}
