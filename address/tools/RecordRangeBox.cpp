/*
 * Runs the three range options and the two number fields inside a host dialog, reaching the
 * controls by the ids it was given. Init must come first: it stores the dialog's handle, takes the
 * counts from the engine and sets the starting option. The choice and the numbers live in the
 * controls alone, so Option, From and To must be read while the dialog exists. The host passes its
 * clicks to OnClicked, which keeps the buttons and the fields' enabled state in step through
 * Check.
 */
#include "address/tools/RecordRangeBox.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "addressbook/Adl.h"
#include "ime/core/ImeReading.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr UINT_PTR kClosedImeSubclass = 0x5242;

// The field's own input context goes with the field.
LRESULT CALLBACK FreeImeOnDestroy(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // The window still exists at this message, so its context can be freed; the subclass then
    // removes itself before the message goes on.
    if (message == WM_DESTROY) {
        ImeFreeInputMode(field);
        ::RemoveWindowSubclass(field, FreeImeOnDestroy, kClosedImeSubclass);
    }
    return ::DefSubclassProc(field, message, wParam, lParam);
}

}  // namespace

void CRecordRangeBox::Init(HWND dialog, int storedOption, bool hideEmptySelection)
{
    m_dialog = dialog;
    // A negative answer from the engine is taken as 0 here and in the next two counts.
    m_shown = std::max(0, ADL_GetRecordCount(-3, -3, -1));
    const int all = std::max(0, ADL_GetRecordCount(-2, -2, 0));
    const int selected = std::max(0, ADL_CntSelRecord());
    ::SetDlgItemTextW(dialog, m_ids.shownCount,
                      (L"(" + std::to_wstring(m_shown) + L"/" + std::to_wstring(all) + L"件)").c_str());
    ::SetDlgItemTextW(dialog, m_ids.selectedCount, (L"(" + std::to_wstring(selected) + L"件)").c_str());
    // Record numbers are digits: the input method stays closed in them (each
    // field keeps its own context, so this holds whenever it has the focus).
    for (int id : {m_ids.from, m_ids.to}) {
        ::SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, 6, 0);
        HWND field = ::GetDlgItem(dialog, id);
        // Only a field whose mode was really set gets the subclass, so nothing is freed for the
        // others.
        if (ImeSetInputMode(field, qn::ime::kImeModeClosed))
            ::SetWindowSubclass(field, FreeImeOnDestroy, kClosedImeSubclass, 0);
    }
    // With no records shown this gives 1 to 0, which CheckRun refuses.
    SetRun(1, m_shown);
    ::EnableWindow(::GetDlgItem(dialog, m_ids.selected), selected > 0);
    ::EnableWindow(::GetDlgItem(dialog, m_ids.selectedCount), selected > 0);
    if (hideEmptySelection && selected == 0)
        ::ShowWindow(::GetDlgItem(dialog, m_ids.selectedCount), SW_HIDE);
    // A stored 7 is clamped to 2, the selection; with nothing selected that becomes 0, all
    // displayed.
    int option = std::clamp(storedOption, 0, 2);
    if (selected > 0)
        option = kSelected;
    else if (option == kSelected)
        option = kAll;
    Check(option);
}

void CRecordRangeBox::Check(int option)
{
    // The order matches the Option values, so the index is the option; OnClicked relies on the
    // same order.
    const int buttons[] = {m_ids.all, m_ids.run, m_ids.selected};
    for (int i = 0; i < 3; ++i)
        ::CheckDlgButton(m_dialog, buttons[i], i == option ? BST_CHECKED : BST_UNCHECKED);
    for (int id : {m_ids.from, m_ids.to, m_ids.fromLabel, m_ids.toLabel})
        ::EnableWindow(::GetDlgItem(m_dialog, id), option == kRun);
}

bool CRecordRangeBox::OnClicked(int id)
{
    const int buttons[] = {m_ids.all, m_ids.run, m_ids.selected};
    for (int i = 0; i < 3; ++i)
        if (id == buttons[i]) {
            Check(i);
            return true;
        }
    return false;
}

int CRecordRangeBox::Option() const
{
    if (::IsDlgButtonChecked(m_dialog, m_ids.run) == BST_CHECKED)
        return kRun;
    if (::IsDlgButtonChecked(m_dialog, m_ids.selected) == BST_CHECKED)
        return kSelected;
    return kAll;
}

int CRecordRangeBox::Number(int id) const
{
    BOOL ok = FALSE;
    const UINT n = ::GetDlgItemInt(m_dialog, id, &ok, FALSE);
    // An empty or unreadable field counts as 0. The limit of six characters keeps the number well
    // within int.
    return ok ? static_cast<int>(n) : 0;
}

int CRecordRangeBox::From() const { return Number(m_ids.from); }
int CRecordRangeBox::To() const { return Number(m_ids.to); }

void CRecordRangeBox::SetRun(int from, int to)
{
    ::SetDlgItemInt(m_dialog, m_ids.from, static_cast<UINT>(std::max(from, 0)), FALSE);
    ::SetDlgItemInt(m_dialog, m_ids.to, static_cast<UINT>(std::max(to, 0)), FALSE);
}

bool CRecordRangeBox::CheckRun(bool onlyForRunOption) const
{
    if (onlyForRunOption && Option() != kRun)
        return true;
    // Equal ends are a run of one record: 5 to 5 passes, 5 to 4 does not.
    if (To() >= From())
        return true;
    ShowErrorCode(kBadRun);
    // Under the other options the field is disabled and could not take the focus.
    if (Option() == kRun)
        ::SetFocus(::GetDlgItem(m_dialog, m_ids.to));
    return false;
}
