/*
 * Gives a dialog member access to an item that can disappear before it. A windowless item knows
 * its members through AddProxyRef and RemoveProxyRef, while an item with a window is checked
 * against its window handle each time GetItem runs. The operations start with GetItem rather than
 * reading m_pItem directly, and where the two kinds differ they use the windowless item's own
 * methods or the Win32 call on the item's window.
 */
#include "uilib/dialog/QxDlgItemRef.h"


#include "framework/FwDialog.h"
#include "framework/FwWindowText.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/windowless/QxDlgItemWindowless.h"

CQxDlgItemRef::~CQxDlgItemRef() {
    // A windowless item outlives a member of a dialog class being destroyed
    // (the items go with the dialog's base), so it must not call back here.
    if (auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(GetItem()))
        windowless->RemoveProxyRef(this);
}

CQxDlgItem* CQxDlgItemRef::GetItem() const {
    // The item may already be deleted, so its pointer is only compared, not followed; Windows can
    // also give the same handle value to a new window. Windowless items have no handle stored and
    // skip this check.
    if (m_pItem && m_hItemWindow && CQxDlgItemWindow::FromHandle(m_hItemWindow) != m_pItem)
        m_pItem = nullptr, m_hItemWindow = nullptr;
    return m_pItem;
}

void CQxDlgItemRef::Bind(CQxDlgItem* item) {
    m_pItem = item;
    m_hItemWindow = nullptr;
    if (auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(item)) {
        windowless->AddProxyRef(this);
    } else if (item) {
        m_hItemWindow = item->GetSafeHwnd();
        // Without a window nothing could tell the member the item is gone.
        if (!m_hItemWindow || CQxDlgItemWindow::FromHandle(m_hItemWindow) != item)
            m_pItem = nullptr, m_hItemWindow = nullptr;
    }
}

void BindDlgWindowlessItem(CFwDataExchange* dx, int id, CQxDlgItemRef& member) {
    // Data exchange can run repeatedly; a live binding stays, while a member whose item is gone
    // can be bound again.
    if (member.GetItem() || !dx)
        return;
    auto* dialog = dynamic_cast<CQxDialog*>(dx->m_pDlgWnd);
    if (CQxDlgItem* item = dialog ? dialog->FindDlgItem(id) : nullptr)
        member.Bind(item);
}

LRESULT CQxDlgItemRef::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    CQxDlgItem* item = GetItem();
    return item ? item->SendMessage(msg, wParam, lParam) : 0;
}

int CQxDlgItemRef::GetWindowText(CString& text) const {
    CQxDlgItem* item = GetItem();
    if (auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(item)) {
        text = windowless->GetText();
    } else if (item) {
        text = FwGetWindowTextAnsi(item->GetSafeHwnd());
    } else {
        // Clears what the caller's string held before, so the length returned is 0.
        text = "";
    }
    return text.GetLength();
}

// Null becomes an empty text for a windowless item but is passed on unchanged for a window.
void CQxDlgItemRef::SetWindowText(const char* text) const {
    CQxDlgItem* item = GetItem();
    if (auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(item))
        windowless->SetText(text ? text : "");
    else if (item)
        FwSetWindowTextAnsi(item->GetSafeHwnd(), text);
}

BOOL EnableDlgItem(CQxDlgItem& item, BOOL enable) {
    // Read before the change, because the result is the earlier state.
    BOOL wasDisabled = (item.GetStyle() & WS_DISABLED) != 0;
    if (auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(&item))
        windowless->SendItemMessage(WM_ENABLE, enable ? TRUE : FALSE, 0);
    else
        ::EnableWindow(item.GetSafeHwnd(), enable);
    return wasDisabled;
}

BOOL CQxDlgItemRef::EnableWindow(BOOL enable) const {
    CQxDlgItem* item = GetItem();
    return item ? EnableDlgItem(*item, enable) : FALSE;
}

BOOL CQxDlgItemRef::IsWindowEnabled() const {
    CQxDlgItem* item = GetItem();
    return item && !(item->GetStyle() & WS_DISABLED);
}

BOOL CQxDlgItemRef::ShowWindow(int command) const {
    CQxDlgItem* item = GetItem();
    if (!item)
        return FALSE;
    if (auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(item)) {
        // As ShowWindow: whether the item was visible before.
        BOOL wasVisible = windowless->IsVisible();
        // Any command but SW_HIDE shows a windowless item, SW_MINIMIZE included.
        windowless->Show(command != SW_HIDE);
        return wasVisible;
    }
    return ::ShowWindow(item->GetSafeHwnd(), command);
}

BOOL CQxDlgItemRef::IsWindowVisible() const {
    CQxDlgItem* item = GetItem();
    return item && item->IsWindowVisible();
}

void CQxDlgItemRef::SetFocus() const {
    CQxDlgItem* item = GetItem();
    if (auto* windowless = dynamic_cast<CQxDlgItemWindowless*>(item))
        windowless->SetFocus();
    else if (item)
        ::SetFocus(item->GetSafeHwnd());
}
