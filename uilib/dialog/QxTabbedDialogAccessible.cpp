#include "uilib/dialog/QxTabbedDialogAccessible.h"

#include "uilib/dialog/QxDlgItem.h"
#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPage.h"
#include "uilib/dialog/QxTabbedPageAccessible.h"

CQxTabbedDialogAccessible::CQxTabbedDialogAccessible(CQxTabbedDialog& dialog)
    : CQxDialogAccessible(dialog), m_tabbed(dialog) {}

HRESULT CQxTabbedDialogAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (direction != NAVDIR_LASTCHILD || !IsSelfChildId(start))
        return CQxDialogAccessible::accNavigate(direction, start, end);
    if (!end)
        return E_INVALIDARG;
    ::VariantInit(end);
    // A page window is made after the template's items, so it stands last
    // among the visible children. The tools walk back from the last page
    // made (Previous goes page by page to the strip), so that page is the
    // one reported, hidden or not.
    CQxTabbedPage* current = m_tabbed.GetActivePage();
    if (current && current->m_hWnd && (current->GetStyle() & WS_VISIBLE)) {
        for (int i = m_tabbed.GetPageCount() - 1; i >= m_tabbed.GetActiveIndex(); --i)
            if (CQxTabbedPage* page = m_tabbed.GetPage(i); page->m_hWnd)
                return CQxTabbedPageAccessible::PageVariant(page, end);
    }
    const CQxDlgItemList& list = m_tabbed.GetItemList();
    for (CQxDlgItem* item = list.GetLast(); item; item = item->GetPrev()) {
        if (!(item->GetStyle() & WS_VISIBLE))
            continue;
        if (IAccessible* object = ItemObject(item)) {
            end->vt = VT_DISPATCH;
            end->pdispVal = object;
            return S_OK;
        }
    }
    return S_FALSE;
}
