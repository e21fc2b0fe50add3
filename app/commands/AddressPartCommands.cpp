#include "app/commands/AddressPartCommands.h"
#include "uilib/dialog/QxMessageBox.h"

#include <optional>

#include "address/AddressUndoGroup.h"
#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "app/commands/BookCommandUi.h"
#include "app/commands/FocusedAddressTab.h"
#include "commands/CommandIds.h"
#include "runtime/core/SprArray.h"

namespace {

constexpr int kRolePostal = 105, kRoleLine1 = 106, kRoleLine2 = 107;
constexpr int kRoles[] = {kRolePostal, kRoleLine1, kRoleLine2};
constexpr int kTabHome = 11, kTabWork = 12;
constexpr DWORD kAskSwap = 0x0F8011A6;
constexpr std::uint32_t kNoAddressToPaste = 0x0F80004D;

// The copied address by role; empty until the first copy.
std::optional<CSprData> g_clipboard;

// Writes the roles' values (an empty list: empty texts) into the tab's
// items of a record as one change.
int WriteAddress(int record, int tab, const CSprData& byRole)
{
    CSprData values;
    auto& list = values.MakeAssoc();
    for (int role : kRoles)
        list.Insert(qn::spr::Key::Int(ADL_GetAddrTab2Item(tab, role))).SetText(TextOf(byRole, role));
    return ADL_ChgRecord(record, 2, values, 1);
}

}  // namespace

void CAddressPartCommands::ClearClipboard() { g_clipboard.reset(); }

bool CAddressPartCommands::Run(UINT id)
{
    switch (id) {
    case ID_住所コピー: Copy(); return true;
    case ID_住所切り取り: Cut(); return true;
    case ID_住所貼り付け: Paste(); return true;
    case ID_住所入れ替え: SwapHomeAndWork(); return true;
    default: return false;
    }
}

void CAddressPartCommands::FollowClipboard() { m_ui.SetCondition(kNoAddressToPaste, !g_clipboard); }

void CAddressPartCommands::Copy()
{
    m_ui.FinishPendingEdits();
    g_clipboard.reset();
    int record = 0, tab = 0;
    if (GetFocusedAddressTab(record, tab)) {
        CSprData part;
        if (ADL_GetAddrRecord(record, tab, part) == 0)
            g_clipboard = std::move(part);
        else
            ShowEngineError(m_ui);
    }
    FollowClipboard();
}

void CAddressPartCommands::Cut()
{
    m_ui.FinishPendingEdits();
    int record = 0, tab = 0;
    if (!GetFocusedAddressTab(record, tab) || ADL_ChkNullRecord(record) == 0)
        return;
    Copy();
    if (!g_clipboard)
        return;
    {
        CAddressUndoGroup undo;
        if (WriteAddress(record, tab, CSprData()) < 0) {
            ShowEngineError(m_ui);
            return;
        }
    }
    for (int role : kRoles)
        m_ui.NotifyItemChanged(ADL_GetAddrTab2Item(tab, role));
}

void CAddressPartCommands::Paste()
{
    m_ui.FinishPendingEdits();
    int record = 0, tab = 0;
    if (!g_clipboard || !GetFocusedAddressTab(record, tab))
        return;
    const bool newRecord = ADL_ChkNullRecordNow() == kOnNewLine;
    if (newRecord)
        m_ui.ClearCardFollow();
    {
        CAddressUndoGroup undo;
        if (WriteAddress(record, tab, *g_clipboard) < 0) {
            ShowEngineError(m_ui);
            return;
        }
    }
    if (newRecord) {
        m_ui.RefreshAllPanes(1, 0);
        return;
    }
    for (int role : kRoles)
        m_ui.NotifyItemChanged(ADL_GetAddrTab2Item(tab, role));
}

void CAddressPartCommands::SwapHomeAndWork()
{
    m_ui.FinishPendingEdits();
    const int record = ADL_GetRidNow(1);
    if (record <= 0 || ADL_ChkNullRecord(record) == 0)
        return;
    CSprData home, work;
    if (ADL_GetAddrRecord(record, kTabHome, home) != 0 || ADL_GetAddrRecord(record, kTabWork, work) != 0) {
        ShowEngineError(m_ui);
        return;
    }
    const int answer = m_ui.Ask(kAskSwap);
    if (answer == -1 || answer == kAnswerNo)
        return;
    // The companies stay with their tab.
    CSprData values;
    auto& list = values.MakeAssoc();
    for (int role : kRoles) {
        list.Insert(qn::spr::Key::Int(ADL_GetAddrTab2Item(kTabHome, role))).SetText(TextOf(work, role));
        list.Insert(qn::spr::Key::Int(ADL_GetAddrTab2Item(kTabWork, role))).SetText(TextOf(home, role));
    }
    {
        CAddressUndoGroup undo;
        if (ADL_ChgRecord(record, 2, values, 1) < 0) {
            ShowEngineError(m_ui);
            return;
        }
    }
    for (int tab : {kTabHome, kTabWork})
        for (int role : kRoles)
            m_ui.NotifyItemChanged(ADL_GetAddrTab2Item(tab, role));
}
