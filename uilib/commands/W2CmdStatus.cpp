/*
 * Decides which command conditions hold and turns them into menu texts, prompts, tooltips, key
 * commands and toolbar states. Setup conditions come from the condition source, while dynamic ones
 * are answered per id, where one question may settle a whole group of related ids. A set condition
 * generally marks something as unavailable and clearing it makes it available, but the mode and
 * undo conditions are plain flags. The override methods only read these conditions, so their
 * answers follow the last mode set by SetModeConditions. DecideCommandUI finally maps a command's
 * queried state to what the toolbar does.
 */
#include "uilib/commands/W2CmdStatus.h"
#include "commands/CommandIds.h"

#include <iterator>

using namespace w2cond;

namespace {
// Handed out as a bare pointer without a length, so the closing 0 is the only mark of the end.
constexpr std::uint32_t kSetupConditions[] = {0x0F800043, 0x0F800041, 0x0F800040, 0x0F800050,
                                              0x0F800051, 0x0F800055, 0};
// Also ended by 0. kNoAddressTab is not listed, because the query for kAddressField decides it as
// well.
constexpr std::uint32_t kDynamicConditions[] = {
    0x0101004F, 0x01010050, 0x01010051, 0x01010052, 0x01010053, 0x01010054, 0x01010055, 0x01010056,
    0x0101005A, 0x0101005B, 0x01010061, 0x01010062, 0x0F800008, 0x0F800009, 0x0F80000A, 0x0F80000B,
    0x0F800044, 0x0F800046, 0x0F80004A, 0x0F800056, 0x0F80005B, 0};
// Object kinds in the order the view is asked, with the condition each makes available.
struct ObjectKind {
    const wchar_t* progId;
    std::uint32_t condition;
};
constexpr ObjectKind kObjectKinds[] = {
    {L"QN.PictureCtrl.1", 0x01010050},      {L"QN.MovieCtrl.1", 0x01010055},
    {L"QN.ImitateJavaCtrl.1", 0x01010053},  {L"QN.ImitateMarqueeCtrl.1", 0x01010054},
    {L"QN.ImitatePlugInCtrl.1", 0x01010052}, {L"QN.Chart.1", 0x01010051}};
constexpr int kUndoCountCode = 1120;
constexpr int kObjectKindCode = 1003;
// Commands whose frame handler decides their toolbar state.
bool HandlerDecides(UINT id) { return id == ID_表示倍率_マイナス || id == ID_表示倍率_プラス; }

// The sense is inverted: making something available clears its condition.
void SetAvailable(CQxCmdStatus& status, std::uint32_t id, bool available) {
    if (available) status.ClearConditions(id); else status.SetConditions(id);
}
}  // namespace

const std::uint32_t* CW2CmdStatus::GetSetupConditionList() { return kSetupConditions; }
const std::uint32_t* CW2CmdStatus::GetDynamicConditionList() { return kDynamicConditions; }

// Slots 3 and 4 name the two ids that QueryDynamicCondition passes on to the base class; other
// slots have no id and give 0.
std::uint32_t CW2CmdStatus::GetStateId(int n) {
    return n == 3 ? 0x01010061 : n == 4 ? 0x01010062 : 0;
}

void CW2CmdStatus::ReadSetupState() {
    // Without a source each companion checked through it counts as missing. These direct checks
    // only set conditions, so one set earlier stays set on a repeated read unless something else
    // clears it.
    if (!m_pSource || m_pSource->GetPhotoRetouchCommand().empty()) SetConditions(0x0F800040);
    // Picture editing is not tied to the maker's retouch tool being set up:
    // the user may name any tool, and the command says when none will start.
    ReadSetupValue("10969", nullptr, 0x0F800051);
    if (!m_pSource || m_pSource->GetMapProgramLocation().empty()) SetConditions(kNoMapProgram);
    ReadSetupValue("12797", nullptr, 0x0F800043);
    if (!m_pSource || m_pSource->GetFontEffectClass().empty()) SetConditions(0x0F800041);
    if (!m_pSource || !m_pSource->IsMailProgramSufficient()) SetConditions(0x0F800066);
    SetConditions(kDialogNotBuilt);
}

// Leaves at most one object kind available. No object, or a blocked one, gives none; a locked one
// gives kObjectOther without asking the view; otherwise the first kind the view confirms wins,
// with kObjectOther as the fallback.
void CW2CmdStatus::DecideObjectKind(std::uint32_t& reported) {
    std::uint32_t available = 0;
    if (!IsCombinedSet(kHasObject) || IsCombinedSet(kObjectBlocked)) {
        // 0 matches no id of the range, so the loop below sets all seven conditions.
        available = 0;
    } else if (IsCombinedSet(kObjectLocked)) {
        available = kObjectOther;
    } else {
        available = kObjectOther;
        if (IQxStatusCallback* view = ActiveViewCallback()) {
            for (const ObjectKind& kind : kObjectKinds) {
                // Reset for each kind, so that an earlier answer cannot carry over into a call
                // that leaves it unwritten.
                long confirmed = 0;
                if (view->Invoke(kObjectKindCode, kind.progId, &confirmed) == 0 && confirmed) {
                    available = kind.condition;
                    break;
                }
            }
        }
    }
    // The whole range is written on each call, which also withdraws the kind available before. A
    // confirmed L"QN.MovieCtrl.1" clears 0x01010055 and sets 0x01010050 to 0x01010054 and
    // 0x01010056.
    for (std::uint32_t id = kObjectFirst; id <= kObjectOther; ++id) {
        if (id == available) ClearConditionIn(GetMainContext(), id, false);
        else SetConditionIn(GetMainContext(), id, false);
        reported |= DynamicBit(id);
    }
}

// Settles id and any conditions computed together with it, and adds the bit of each one decided to
// reported. An id that no branch handles is left alone and unreported.
void CW2CmdStatus::QueryDynamicCondition(std::uint32_t id, std::uint32_t& reported) {
    auto decide = [&](std::uint32_t condition, bool available) {
        if (available) ClearConditionIn(GetMainContext(), condition, false);
        else SetConditionIn(GetMainContext(), condition, false);
        reported |= DynamicBit(condition);
    };
    // Must stay ahead of the address mode test below, which returns before anything else is
    // computed.
    if (id == kAddressField) {
        decide(kAddressField, m_pSource && m_pSource->IsAddressFieldFocused());
        // Asked now rather than told by the list and the card as their
        // fields take the focus: a late notice of one undid the other's.
        decide(kNoAddressTab, m_pSource && m_pSource->IsAddressTabFocused());
        return;
    }
    // In the address book only the address field is computed.
    if (IsCombinedSet(kAddressMode)) return;
    if (id == GetStateId(3) || id == GetStateId(4)) {
        CQxCmdStatus::QueryDynamicCondition(id, reported);
    } else if (id == kUndo || id == kRedo) {
        // One call answers for both directions: the low word decides kUndo, the high word kRedo.
        // With counts 0x00020000 the low word is 0 and the high word 2, so kUndo is set and kRedo
        // cleared. Without a view, or when the call fails, both become unavailable.
        IQxStatusCallback* view = ActiveViewCallback();
        long counts = 0;
        bool ok = view && view->Invoke(kUndoCountCode, nullptr, &counts) == 0;
        decide(kUndo, ok && (counts & 0xFFFF) != 0);
        decide(kRedo, ok && ((static_cast<unsigned long>(counts) >> 16) & 0xFFFF) != 0);
    } else if (id >= kObjectFirst && id <= kObjectOther) {
        DecideObjectKind(reported);
    } else if (id >= 0x0F800008 && id <= 0x0F80000B) {
        // Asking for any of the four ids decides all four.
        for (std::uint32_t c = 0x0F800008; c <= 0x0F80000B; ++c) {
            int state = m_pSource ? m_pSource->GetCardCondition(c) : -1;
            // A negative state, from a missing source or card document, leaves the condition as it
            // was and does not report it.
            if (state >= 0) decide(c, state == 0);
        }
    } else if (id == 0x0F800044) {
        decide(id, m_pSource && m_pSource->HasAreaOfKind(0));
    } else if (id == 0x0F800046) {
        decide(id, m_pSource && m_pSource->SenderCheckAllows());
    } else if (id == 0x0F80004A) {
        // The source's -1 for no countable card fails this test just as 0 areas does.
        decide(id, m_pSource && m_pSource->GetAreaCount() >= 1);
    } else if (id == 0x0F80005B) {
        decide(id, m_pSource && m_pSource->BackgroundCheckAllows());
    }
}

namespace {
void SetCloseItem(HWND window, bool enabled) {
    // FALSE asks for the window's own copy of the system menu, so greying Close here does not
    // touch other windows. A null window or one without a system menu is skipped.
    if (HMENU menu = window ? GetSystemMenu(window, FALSE) : nullptr)
        EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}
}  // namespace

void CW2CmdStatus::AfterRefresh() {
    if (!m_hFrame) return;
    // Only the answer 1 enables Close; any other state greys it.
    SetCloseItem(m_hFrame, QueryCommand(ID_ポルタカードの終了) == 1);
    if (!m_hMdiClient) return;
    // Asked once, as the same answer applies to every child of the MDI client.
    bool childClose = QueryCommand(ID_閉じる) == 1;
    for (HWND child = GetWindow(m_hMdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SetCloseItem(child, childClose);
}

// Outside the two card modes the result is empty, which leaves the table's own text in place.
std::wstring CW2CmdStatus::ByCardMode(unsigned front, unsigned back) const {
    if (IsCombinedSet(kFrontMode)) return GetVariantText(front);
    if (IsCombinedSet(kBackMode)) return GetVariantText(back);
    return {};
}

int CW2CmdStatus::DecorationKind() const {
    // Tested first, so kind 2 wins when conditions of both kinds are set.
    if (IsCombinedSet(0x0F80000D))
        return 2;
    return IsCombinedSet(0x0F80000C) || IsCombinedSet(0x0F800052) ? 1 : 0;
}

std::wstring CW2CmdStatus::GetMenuTextOverride(UINT id) {
    switch (id) {
    case ID_はがき新規作成: return ByCardMode(6, 7);
    case ID_はがきorデザイン選択: return ByCardMode(8, 9);
    // The text must follow the same flag as GetKeyCommand, or the item would show the keys of the
    // opposite action.
    case ID_取り消し_取り消しを戻す: return GetVariantText(IsCombinedSet(kUndoing) ? 2 : 1);
    default: return {};
    }
}

// 取り消し stands for the undo of the mode while it undoes and for its redo
// otherwise: its item shows the keys of the one it stands for now.
UINT CW2CmdStatus::GetKeyCommand(UINT id) {
    if (id != ID_取り消し_取り消しを戻す)
        return id;
    // Two independent choices give four commands. In the address book with kUndoing clear, for
    // example, the result is ID_住所録データの取り消しを戻す.
    const bool book = IsCombinedSet(kAddressMode);
    if (IsCombinedSet(kUndoing))
        return book ? ID_住所録データの取り消し : ID_取り消し;
    return book ? ID_住所録データの取り消しを戻す : ID_取り消しを戻す;
}

std::wstring CW2CmdStatus::GetPromptOverride(UINT id) {
    switch (id) {
    case ID_はがき新規作成: return ByCardMode(10, 11);
    case ID_はがきorデザイン選択: return ByCardMode(12, 13);
    default: return {};
    }
}

std::wstring CW2CmdStatus::GetToolTipOverride(UINT id) {
    switch (id) {
    case ID_はがき新規作成: return ByCardMode(18, 19);
    case ID_はがきorデザイン選択: return ByCardMode(20, 21);
    case ID_フォント_書式: return IsCombinedSet(0x0F80005D) ? GetVariantText(17) : std::wstring();
    case ID_枠飾り: {
        // Kind 0 gives an empty string and so keeps the standard tooltip.
        const int kind = DecorationKind();
        return kind == 2 ? GetVariantText(16) : kind == 1 ? GetVariantText(15) : std::wstring();
    }
    case ID_住所録ファイル切替: return IsCombinedSet(kFrontMode) || IsCombinedSet(kBackMode) ? GetVariantText(14) : std::wstring();
    default: return {};
    }
}

// Each mode sets its own flag and the "not" flags of the other two, and clears the remaining
// three. Mode 1 sets kBackMode, kNotFront and kNotAddress, so nothing of the previous mode
// survives. Any other value changes nothing.
void SetModeConditions(CQxCmdStatus& status, int mode) {
    switch (mode) {
    case 0:
        status.SetConditions(kFrontMode, kNotBack, kNotAddress);
        status.ClearConditions(kBackMode, kAddressMode, kNotFront);
        break;
    case 1:
        status.SetConditions(kBackMode, kNotFront, kNotAddress);
        status.ClearConditions(kFrontMode, kAddressMode, kNotBack);
        break;
    case 2:
        status.SetConditions(kAddressMode, kNotFront, kNotBack);
        status.ClearConditions(kFrontMode, kBackMode, kNotAddress);
        break;
    default: break;
    }
}

void UpdateRecordPositionConditions(CQxCmdStatus& status, bool hasCurrent, bool isFirst, bool isLast,
                                    bool anySelected) {
    if (hasCurrent) {
        // The first two clear slots are fixed, and each position flag goes to one array or the
        // other. For a first but not last record, set becomes {kFirstRecord, 0} and clear ends
        // with kLastRecord, 0. Neither array can overflow, even when a single record is both first
        // and last.
        std::uint32_t set[2] = {}, clear[4] = {kNoRecord, kNoRecordNoSelection};
        int s = 0, c = 2;
        (isFirst ? set[s++] : clear[c++]) = kFirstRecord;
        (isLast ? set[s++] : clear[c++]) = kLastRecord;
        status.SetConditions(set[0], set[1]);
        status.ClearConditions(clear[0], clear[1], clear[2], clear[3]);
    } else if (anySelected) {
        // With no current record isFirst and isLast are ignored, and the selection alone decides
        // kNoRecordNoSelection.
        status.SetConditions(kNoRecord);
        status.ClearConditions(kFirstRecord, kLastRecord, kNoRecordNoSelection);
    } else {
        status.SetConditions(kNoRecord, kNoRecordNoSelection);
        status.ClearConditions(kFirstRecord, kLastRecord);
    }
}

void SetAddressListShownConditions(CQxCmdStatus& status) {
    status.SetConditions(0x0F800042, 0x0F80004D, 0x0F80002C, 0x0F800035);
    status.ClearConditions(0x0F80002B, 0x0F800034);
}

void SetObjectKindConditions(CQxCmdStatus& status, std::uint32_t available) {
    for (std::uint32_t id = kObjectFirst; id <= kObjectOther; ++id) SetAvailable(status, id, id == available);
}

// Menu items, and calls without a status, go on to the normal handling. For the rest 0 and 4
// disable, and 1 enables unless the frame's handler decides for itself; other answers leave the
// item to its handler.
W2CommandUI DecideCommandUI(CQxCmdStatus* status, UINT id, bool fromMenu) {
    if (fromMenu || !status) return W2CommandUI::Continue;
    int answer = status->QueryCommand(id);
    if (answer == 0 || answer == 4) return W2CommandUI::Disable;
    if (answer == 1) return HandlerDecides(id) ? W2CommandUI::Continue : W2CommandUI::Enable;
    return W2CommandUI::Continue;
}
