/*
 * Presents a page to accessibility tools as a page tab. The role is given for any page, but state
 * and location only for the active one. Next and Previous go through the owner's page list, past
 * pages that have no window, and leave it at the tab strip or at the dialog's next tab stop.
 * Questions about child elements go to the base class.
 */
#include "uilib/dialog/QxTabbedPageAccessible.h"

#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPage.h"

CQxTabbedPageAccessible::CQxTabbedPageAccessible(CQxTabbedPage& page) : CQxDialogAccessible(page), m_page(page) {}

HRESULT CQxTabbedPageAccessible::PageVariant(CQxTabbedPage* page, VARIANT* out) {
    ::VariantInit(out);
    if (!page || !page->m_hWnd)
        return S_FALSE;
    CQxDialogAccessible& object = page->GetPageAccessible();
    // A tool can arrive here by navigation before the page has handled a WM_GETOBJECT, so the
    // object is attached on demand.
    if (!object.IsAttached() && FAILED(object.Attach(page->m_hWnd, OBJID_CLIENT)))
        return S_FALSE;
    IDispatch* dispatch = nullptr;
    // The reference added by QueryInterface passes to the caller inside the variant, and
    // VariantClear releases it.
    if (FAILED(object.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) || !dispatch)
        return S_FALSE;
    out->vt = VT_DISPATCH;
    out->pdispVal = dispatch;
    return S_OK;
}

bool CQxTabbedPageAccessible::IsCurrent() const {
    return m_page.GetOwner() && m_page.GetOwner()->GetActivePage() == &m_page;
}

HRESULT CQxTabbedPageAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!IsSelfChildId(child))
        return CQxDialogAccessible::get_accRole(child, role);
    if (!role)
        return E_INVALIDARG;
    *role = ChildIdVariant(ROLE_SYSTEM_PAGETAB);
    return S_OK;
}

HRESULT CQxTabbedPageAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (IsSelfChildId(child) && !IsCurrent()) {
        if (state)
            ::VariantInit(state);
        // S_FALSE with an empty variant, not an error: a page that is not shown has no state to
        // give.
        return S_FALSE;
    }
    return CQxDialogAccessible::get_accState(child, state);
}

HRESULT CQxTabbedPageAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    // The output values are left untouched here, so a caller has to check for S_FALSE before using
    // them.
    if (IsSelfChildId(child) && !IsCurrent())
        return S_FALSE;
    return CQxDialogAccessible::accLocation(left, top, width, height, child);
}

HRESULT CQxTabbedPageAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    CQxTabbedDialog* dialog = m_page.GetOwner();
    if (!IsSelfChildId(start) || !dialog || (direction != NAVDIR_NEXT && direction != NAVDIR_PREVIOUS))
        return CQxDialogAccessible::accNavigate(direction, start, end);
    if (!end)
        return E_INVALIDARG;
    int index = dialog->FindPage(&m_page);
    int step = direction == NAVDIR_NEXT ? 1 : -1;
    // With pages 0 to 3 and no window yet for page 2, Next from page 1 lands on page 3.
    for (int i = index + step; i >= 0 && i < dialog->GetPageCount(); i += step)
        if (CQxTabbedPage* page = dialog->GetPage(i); page->m_hWnd)
            return PageVariant(page, end);
    if (direction == NAVDIR_PREVIOUS)
        return WindowObjectVariant(dialog->GetTabControl().m_hWnd, end);
    return WindowObjectVariant(::GetNextDlgTabItem(dialog->m_hWnd, m_page.m_hWnd, FALSE), end);
}
