// CQxDialog: the focus the dialog keeps for its items (the remembered item,
// the item focus notices 0x3FF/0x3FE, combo boxes' focus notifications),
// item colours and enabling.
#include "uilib/dialog/QxDialog.h"

#include <commctrl.h>

#include <utility>

#include "uilib/dialog/QxCurrentItem.h"
#include "uilib/dialog/QxDialogKeyboard.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/windowless/QxDlgItemWindowless.h"
#include "uilib/dialog/QxInputMethod.h"

namespace {


// Focus that moves to a library dialog or to an item window keeps the
// current item: the receiver makes its own item current.
bool KeepsCurrentItem(HWND next) {
    return next && (CQxDialogKeyboard::FindLibraryDialog(next) || CQxDlgItemWindow::FromHandle(next));
}

bool IsUsable(const CQxDlgItem& item) { return (item.GetStyle() & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

// A windowless item current in dialog: the dialog window holds the focus for it.
CQxDlgItemWindowless* CurrentWindowlessOf(HWND dialog) {
    auto* item = dynamic_cast<CQxDlgItemWindowless*>(GetCurrentDlgItem());
    return item && item->GetDialog() == dialog ? item : nullptr;
}

bool IsComboBoxWindow(HWND window) {
    char name[16] = {};
    if (!window || !::GetClassNameA(window, name, sizeof name))
        return false;
    return ::lstrcmpiA(name, "ComboBox") == 0 || ::lstrcmpiA(name, "ComboBoxEx32") == 0;
}

}  // namespace

void CQxDialog::RememberItem(CQxDlgItem* item) {
    m_pRememberedItem = item;
    m_bSkipFocusRestore = false;
}

CQxDlgItem* CQxDialog::GetRememberedItem() const {
    // Items leave the list when they are deleted: one still listed is alive.
    return m_pRememberedItem && m_items.IndexOf(m_pRememberedItem) >= 0 ? m_pRememberedItem : nullptr;
}

bool CQxDialog::RestoreRememberedItem() {
    CQxDlgItem* item = GetRememberedItem();
    m_pRememberedItem = nullptr;
    if (!item || !IsUsable(*item))
        return false;
    if (HWND window = item->GetSafeHwnd()) {
        ::SetFocus(window);
        return true;
    }
    auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(item);
    if (!windowless)
        return false;
    windowless->SetFocus();
    return true;
}

void CQxDialog::OnSetFocus(HWND) {
    if (std::exchange(m_bSkipFocusRestore, false))
        return;
    if (RestoreRememberedItem() || CurrentWindowlessOf(m_hWnd))
        return;
    Default();
}

void CQxDialog::OnActivate(UINT state, HWND, BOOL minimized) {
    // The system's dialog manager knows only windows: it would give the
    // focus to the last child window it saw focused, also while a windowless
    // item takes the focus in a dialog that was not active.
    if (state != WA_INACTIVE && !minimized && (RestoreRememberedItem() || CurrentWindowlessOf(m_hWnd)))
        return;
    Default();
}

void CQxDialog::OnKillFocus(HWND next) {
    Default();
    if (!KeepsCurrentItem(next)) {
        // A windowless item has no window the system could give the focus
        // back to: the dialog keeps it for the next WM_SETFOCUS.
        if (CQxDlgItemWindowless* current = CurrentWindowlessOf(m_hWnd))
            RememberItem(current);
        SetCurrentItem(nullptr);
    }
    if (CQxDlgItemWindowless::GetCaptureItem(m_hWnd))
        CQxDlgItemWindowless::SetCaptureItem(m_hWnd, nullptr);
}

void CQxDialog::SettleForeignCurrentItem() {
    auto* current = dynamic_cast<CQxDlgItemWindowless*>(GetCurrentDlgItem());
    if (!current || !current->IsEnabled())
        return;
    HWND owner = current->GetDialog();
    if (owner == m_hWnd || ::IsChild(owner, m_hWnd) || ::IsChild(m_hWnd, owner))
        return;
    if (std::exchange(m_bSkipFocusRestore, false))
        return;
    if (!RestoreRememberedItem())
        SetCurrentItem(nullptr);
}

void CQxDialog::DispatchItemFocusNotice(UINT notice, WPARAM id) { DispatchIdMessage(notice, static_cast<UINT>(id), id); }

bool CQxDialog::OnComboFocus(HWND combo, WORD code) {
    if ((code != CBN_SETFOCUS && code != CBN_KILLFOCUS) || !IsComboBoxWindow(combo))
        return false;
    CQxDlgItemWindow* item = CQxDlgItemWindow::FromHandle(combo);
    WPARAM id = static_cast<WPARAM>(item ? item->GetId() : ::GetDlgCtrlID(combo));
    WORD imeMode = item ? item->m_wImeMode : 0;
    if (code == CBN_SETFOCUS) {
        if (item)
            SetCurrentItem(item);
        DispatchItemFocusNotice(kItemGotFocus, id);
        // The edit of a drop-down combo holds the focus inside it.
        HWND focus = ::GetFocus();
        ApplyInputMethodMode(focus && (focus == combo || ::IsChild(combo, focus)) ? focus : combo, imeMode);
        return true;
    }
    if (!KeepsCurrentItem(::GetFocus()))
        SetCurrentDlgItem(nullptr);
    DispatchItemFocusNotice(kItemLostFocus, id);
    if (imeMode == 0)
        SaveInputMethodState(combo);
    return true;
}

HBRUSH CQxDialog::SendCtlColor(HDC dc, const CQxDlgItem* control, UINT kind) {
    UINT msg = WM_CTLCOLORMSGBOX + kind;
    if (HWND window = control ? control->GetSafeHwnd() : nullptr) {
        LRESULT brush = 0;
        return ReflectToChild(window, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window), &brush)
                   ? reinterpret_cast<HBRUSH>(brush)
                   : nullptr;
    }
    return reinterpret_cast<HBRUSH>(
        ::SendMessageA(m_hWnd, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
}

void CQxDialog::OnEnable(BOOL enable) {
    // No tips over a dialog that takes no input.
    if (m_hToolTip && ::IsWindow(m_hToolTip)) {
        ::EnableWindow(m_hToolTip, enable);
        ::SendMessageA(m_hToolTip, TTM_ACTIVATE, enable, 0);
    }
    Default();
}

LRESULT CQxDialog::OnGetDefId(WPARAM, LPARAM) {
    if (UsesWindowlessItems())
        return MAKELRESULT(m_nDefaultId, DC_HASDEFID);
    return Default();
}

LRESULT CQxDialog::OnSetDefId(WPARAM wParam, LPARAM) {
    int id = static_cast<int>(wParam);
    if (!UsesWindowlessItems() && !((GetStyle() & WS_CHILD) && (GetExStyle() & WS_EX_CONTROLPARENT))) {
        LRESULT result = Default();
        LRESULT defId = ::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0);
        if (HIWORD(defId) == DC_HASDEFID)
            m_nDefaultId = LOWORD(defId);
        return result;
    }
    if (id == m_nDefaultId)
        return TRUE;
    CQxDlgItem* oldButton = FindDlgItem(m_nDefaultId);
    // The current item keeps its look while it has the focus.
    if (!oldButton || oldButton != GetCurrentDlgItem()) {
        auto code = [](CQxDlgItem* item) { return item ? static_cast<UINT>(item->SendMessage(WM_GETDLGCODE)) : 0u; };
        if ((code(oldButton) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON)) == (DLGC_BUTTON | DLGC_DEFPUSHBUTTON))
            oldButton->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        CQxDlgItem* newButton = FindDlgItem(id);
        if ((code(newButton) & (DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON)) == (DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON))
            newButton->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    m_nDefaultId = id;
    return TRUE;
}
