// Toolbar buttons take their state from the command status: a button whose
// command is disabled by a condition is disabled, and enabled again when the
// condition clears; menus are left to the status itself.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/frame/CommandUpdate.h"
#include "commands/CommandIds.h"
#include "framework/FwCmdTarget.h"
#include "framework/FwMenu.h"
#include "uilib/commands/QxCmdInfo.h"
#include "uilib/commands/QxCmdStatus.h"

namespace {

class RecordingCmdUI : public CFwCmdUI {
public:
    void Enable(BOOL on) override {
        enabled = on != FALSE;
        ++calls;
    }
    bool enabled = true;
    int calls = 0;
};

struct StatusFixture {
    StatusFixture() {
        EXPECT_EQ(0, info.LoadDefaultTable(108));
        EXPECT_TRUE(info.AttachStatus(&status));
    }
    ~StatusFixture() { info.DetachStatus(); }
    CQxCmdStatus status;
    CQxCmdInfo info;
};

struct ConditionCase {
    UINT command;
    std::uint32_t condition;  // the condition that disables it
};

// Buttons of the command bars, each with the condition its row of the
// command table names ("はがき上書き保存" is off in the address-book mode).
const ConditionCase kCases[] = {
    {ID_はがき上書き保存, 0x0F800003},
    {ID_うらレイアウト設定を表示, 0x0F800005},
    {ID_メール画像送信, 0x0F800005},
    {ID_カード表示On_Off, 0x0F800006},
};

TEST(ToolbarCommandState, AButtonIsDisabledByItsConditionAndEnabledWhenItClears) {
    StatusFixture fixture;
    for (const ConditionCase& c : kCases) {
        RecordingCmdUI ui;
        ui.m_nID = c.command;
        fixture.status.SetCondition(c.condition);
        UpdateCommandFromStatus(ui, &fixture.status);
        EXPECT_FALSE(ui.enabled) << c.command;
        fixture.status.ClearCondition(c.condition);
        UpdateCommandFromStatus(ui, &fixture.status);
        EXPECT_TRUE(ui.enabled) << c.command;
        EXPECT_FALSE(ui.m_bContinueRouting) << c.command;
    }
}

TEST(ToolbarCommandState, MenusAndAFrameWithoutStatusAreLeftToTheNextHandler) {
    StatusFixture fixture;
    RecordingCmdUI button;
    button.m_nID = ID_はがき上書き保存;
    UpdateCommandFromStatus(button, nullptr);
    EXPECT_EQ(button.calls, 0);
    EXPECT_TRUE(button.m_bContinueRouting);

    HMENU menu = ::CreatePopupMenu();
    RecordingCmdUI item;
    item.m_nID = ID_はがき上書き保存;
    item.m_pMenu = CFwMenu::FromHandle(menu);
    fixture.status.SetCondition(0x0F800003);
    UpdateCommandFromStatus(item, &fixture.status);
    EXPECT_EQ(item.calls, 0);
    EXPECT_TRUE(item.m_bContinueRouting);
    ::DestroyMenu(menu);
}

}  // namespace
