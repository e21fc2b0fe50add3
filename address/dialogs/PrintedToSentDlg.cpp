/*
 * Collects the kind, year, printed side and value for one bulk change of the send records.
 * OnInitDialog fills the kind box from the engine and notes each line's slot in m_slots, which
 * later turns a box line back into an engine slot. FollowKind keeps the value box in step with the
 * kind. OnOK only stores the choice and the profile; the records change when ApplyPrintedToSent is
 * called with that choice.
 */
#include "address/dialogs/PrintedToSentDlg.h"
#include "address/dialogs/DialogFailed.h"

#include <commctrl.h>

#include <algorithm>

#include "address/EngineValues.h"
#include "address/card/core/MimaiMarks.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kFirstSendRecvItem = 163;
constexpr int kMaxKinds = 10;
constexpr const wchar_t* kTargets[] = {L"表もしくは裏が印刷済み", L"表が印刷済み", L"裏が印刷済み",
                                       L"表・裏両面が印刷済み"};

LRESULT Send(HWND dialog, int id, UINT msg, WPARAM w = 0, LPARAM l = 0)
{
    return ::SendDlgItemMessageW(dialog, id, msg, w, l);
}

void AddChoice(HWND dialog, int id, const wchar_t* text)
{
    Send(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

}  // namespace

CPrintedToSentProfile::CPrintedToSentProfile() : CDialogProfile(kId) { Load(kExchangeLoad); }

void CPrintedToSentProfile::ExchangeItem(int id, int kind, int mode)
{
    // The order is the stored format: ids 1, 2 and 3 are kindIndex, year and target, and a
    // reordering would load old values into the wrong fields.
    std::int32_t* const numbers[] = {&kindIndex, &year, &target};
    if (kind == kItemInt && id >= 1 && id <= 3)
        ExchangeInt(id, *numbers[id - 1], kind, mode);
}

int GreetingYear(const SYSTEMTIME& now) { return CardYear(now.wYear, now.wMonth); }

int ApplyPrintedToSent(const PrintedToSent& c)
{
    // The engine numbers differ from the dialog's. Slot 3 with value 1 and target 2 becomes item
    // 166, value 2 and target 3.
    return ADL_SetDataMimaiSendByDocPrt(kFirstSendRecvItem + c.slot, c.year, c.value == 1 ? 2 : 1, c.target + 1);
}

BOOL CPrintedToSentDlg::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    HWND d = m_hWnd;
    CSprData all;
    if (ADL_GetMimaiInfoAll(all) == -1) {
        SetPendingErrorCode(ADL_GetLastError());
        EndDialog(kDialogFailed);
        return TRUE;
    }
    for (int slot = 1; slot <= kMaxKinds; ++slot) {
        const CSprData* row = all.Deref().Find(slot);
        // The first missing or unused slot ends the list, so no slot after a gap is offered.
        if (!row || IntOf(*row, 1) != 1)
            break;
        const std::u16string name = TextOf(*row, 3);
        AddChoice(d, kKindBox, std::wstring(name.begin(), name.end()).c_str());
        m_slots.push_back(slot);
        // Only the first kind so marked counts. 0 can stand for none because slots start at 1.
        if (m_mourningSlot == 0 && IntOf(*row, 2) == 1)
            m_mourningSlot = slot;
    }
    for (const wchar_t* target : kTargets)
        AddChoice(d, kTargetBox, target);
    AddChoice(d, kValueBox, L"送");
    // Next year's cards can be recorded before this year ends.
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const int last = LastMimaiYear(ThisCalendarYear());
    const int year = m_profile.year ? m_profile.year : GreetingYear(now);
    Send(d, kYearSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(d, kYear)));
    Send(d, kYearSpin, UDM_SETRANGE32, kFirstMimaiYear, last);
    // A stored year wins over the greeting year, and either is brought into the spin range.
    Send(d, kYearSpin, UDM_SETPOS32, 0, std::clamp(year, kFirstMimaiYear, last));
    const int kinds = static_cast<int>(m_slots.size());
    // Without kinds, -1 selects nothing; clamping to an upper bound of -1 would be undefined.
    Send(d, kKindBox, CB_SETCURSEL, static_cast<WPARAM>(kinds ? std::clamp(m_profile.kindIndex, 0, kinds - 1) : -1));
    Send(d, kTargetBox, CB_SETCURSEL, static_cast<WPARAM>(std::clamp(m_profile.target, 0, 3)));
    Send(d, kValueBox, CB_SETCURSEL, 0);
    // Needs the kind selected and 送 already in the value box, since it reads both.
    FollowKind();
    return TRUE;
}

void CPrintedToSentDlg::FollowKind()
{
    const int line = static_cast<int>(Send(m_hWnd, kKindBox, CB_GETCURSEL));
    const bool mourning = line >= 0 && line < static_cast<int>(m_slots.size()) &&
                          m_slots[static_cast<std::size_t>(line)] == m_mourningSlot;
    // 送 is there from the start, so more than one line means 喪 was added before and must not be
    // added twice.
    const bool offered = Send(m_hWnd, kValueBox, CB_GETCOUNT) > 1;
    if (mourning && !offered)
        AddChoice(m_hWnd, kValueBox, L"喪");
    if (!mourning) {
        // The selection returns to 送 before 喪 is removed, so the box is not left without a choice.
        Send(m_hWnd, kValueBox, CB_SETCURSEL, 0);
        if (offered)
            Send(m_hWnd, kValueBox, CB_DELETESTRING, 1);
    }
}

BOOL CPrintedToSentDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kKindBox && HIWORD(wParam) == CBN_SELCHANGE) {
        FollowKind();
        return TRUE;
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CPrintedToSentDlg::OnOK()
{
    HWND d = m_hWnd;
    const int line = static_cast<int>(Send(d, kKindBox, CB_GETCURSEL));
    // With no kind selected OK does nothing and the dialog stays open.
    if (line < 0 || line >= static_cast<int>(m_slots.size()))
        return;
    BOOL bad = FALSE;
    const int year = static_cast<int>(Send(d, kYearSpin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&bad)));
    // CB_GETCURSEL gives -1 without a selection, which becomes the first choice.
    m_choice.target = std::max(0, static_cast<int>(Send(d, kTargetBox, CB_GETCURSEL)));
    m_choice.slot = m_slots[static_cast<std::size_t>(line)];
    m_choice.year = year;
    m_choice.value = std::max(0, static_cast<int>(Send(d, kValueBox, CB_GETCURSEL)));
    // The profile keeps the box line, not the slot. The value is not kept, so the dialog opens
    // with 送 each time.
    m_profile.kindIndex = line;
    m_profile.year = year;
    m_profile.target = m_choice.target;
    m_profile.Save();
    EndDialog(IDOK);
}
