/*
 * Moves check box and radio group values between a dialog's items and the caller's variables, in
 * the direction m_bSaveAndValidate gives. An id that finds a windowless item is served by messages
 * sent to the item object; otherwise the framework's routine for the same kind of value does the
 * work.
 */
#include "uilib/dialog/QxDataExchange.h"

#include "uilib/windowless/QxDlgItemWindowless.h"

namespace {

CQxDlgItemWindowless* FindWindowlessItem(CFwDataExchange* dx, int id) {
    HWND dialog = dx->m_pDlgWnd ? dx->m_pDlgWnd->GetSafeHwnd() : nullptr;
    return dialog ? CQxDlgItemWindowless::Find(dialog, id) : nullptr;
}

}  // namespace

void DDX_QxCheck(CFwDataExchange* dx, int id, int& value) {
    CQxDlgItemWindowless* item = FindWindowlessItem(dx, id);
    if (!item) {
        DDX_Check(dx, id, value);
        return;
    }
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(item->SendItemMessage(BM_GETCHECK, 0, 0));
    } else {
        int check = value >= 0 && value <= 2 ? value : 0;
        item->SendItemMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
    }
}

void DDX_QxRadio(CFwDataExchange* dx, int firstId, int& value) {
    CQxDlgItemWindowless* first = FindWindowlessItem(dx, firstId);
    if (!first) {
        DDX_Radio(dx, firstId, value);
        return;
    }
    // Until FindDlgItemGroup widens it, the range holds the first item alone.
    CQxDlgItem *begin = first, *end = first->GetNext();
    if (first->GetList())
        FindDlgItemGroup(first, true, begin, end);
    if (dx->m_bSaveAndValidate)
        value = -1;
    int position = 0;
    // Only radio buttons advance the position: in a group of radio, label, radio, checking the
    // last one saves 1, not 2.
    for (CQxDlgItem* item = begin; item != end; item = item->GetNext()) {
        if (!(item->SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON))
            continue;
        if (dx->m_bSaveAndValidate) {
            if (value == -1 && item->SendMessage(BM_GETCHECK) != BST_UNCHECKED)
                value = position;
        } else {
            item->SendMessage(BM_SETCHECK, position == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++position;
    }
}
