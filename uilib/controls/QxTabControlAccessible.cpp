/*
 * Answers accessibility calls for a tab strip and its tabs. Methods that take a child run
 * CheckChild before ChildIndex turns the child into a tab index, where -1 stands for the strip
 * itself, and then read the answer from m_control. Nothing is cached, so answers follow the
 * control's current tabs, selection and rectangles. Selection changes go through
 * m_control.SetCurSel and can be refused there. Child ids run one ahead of tab indices, so index
 * -1 comes out as CHILDID_SELF.
 */
#include "uilib/controls/QxTabControlAccessible.h"

#include "framework/FwState.h"
#include "framework/FwWinApp.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/controls/QxTabControl.h"
#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPage.h"
#include "uilib/dialog/QxTabbedPageAccessible.h"
#include "uilib/text/WideString.h"

namespace {

constexpr UINT kSwitchActionId = 65456;

// An empty text gives S_FALSE with a null BSTR. On S_OK the caller owns the string and frees it
// with SysFreeString.
HRESULT PutString(const std::wstring& text, BSTR* out) {
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

bool CQxTabControlAccessible::IsValidChild(const VARIANT& child) const {
    if (child.vt == VT_EMPTY || (child.vt == VT_ERROR && child.scode == DISP_E_PARAMNOTFOUND))
        return true;
    // Id 0 is the strip, so with three tabs the ids 0 to 3 pass and 4 fails.
    return child.vt == VT_I4 && child.lVal >= 0 && child.lVal <= m_control.GetItemCount();
}

// Needs a child that CheckChild has accepted, because lVal is read without looking at vt. Child 3
// becomes index 2.
long CQxTabControlAccessible::ChildIndex(const VARIANT& child) const {
    return IsSelfChildId(child) ? -1 : child.lVal - 1;
}

bool CQxTabControlAccessible::HasFocus() const { return ::GetFocus() == m_control.m_hWnd; }

// The library answers 0 for the state while the focus is somewhere in the
// parent window other than the strip itself.
bool CQxTabControlAccessible::FocusInParent() const {
    HWND focus = ::GetFocus();
    HWND parent = ::GetParent(m_control.m_hWnd);
    // IsChild also finds deeper descendants, so the focus may be several levels below the parent.
    return focus && focus != m_control.m_hWnd && parent && (focus == parent || ::IsChild(parent, focus));
}

HRESULT CQxTabControlAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    POINT point = {x, y};
    ::ScreenToClient(m_control.m_hWnd, &point);
    RECT client;
    ::GetClientRect(m_control.m_hWnd, &client);
    if (!::PtInRect(&client, point))
        return S_FALSE;
    // HitTest answers with negative codes for the arrows and for empty space, and those become the
    // strip itself; tab index 2 becomes child 3.
    int hit = m_control.HitTest(point);
    *child = ChildIdVariant(hit >= 0 ? hit + 1 : CHILDID_SELF);
    return S_OK;
}

HRESULT CQxTabControlAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = m_control.GetItemCount();
    return S_OK;
}

HRESULT CQxTabControlAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    long index = ChildIndex(child);
    *name = nullptr;
    return index < 0 ? S_FALSE : PutString(m_control.GetItemText(index), name);
}

HRESULT CQxTabControlAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    *value = nullptr;
    // Only the strip has a value, the caption of its current tab; a tab answers S_FALSE.
    return ChildIndex(child) >= 0 ? S_FALSE : PutString(m_control.GetItemText(m_control.GetCurSel()), value);
}

HRESULT CQxTabControlAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    *role = ChildIdVariant(ChildIndex(child) < 0 ? ROLE_SYSTEM_PAGETABLIST : ROLE_SYSTEM_PAGETAB);
    return S_OK;
}

HRESULT CQxTabControlAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    long index = ChildIndex(child);
    long value = 0;
    // Tested first, so the 0 takes precedence over the unavailable state of a disabled strip.
    if (FocusInParent()) {
        value = 0;
    } else if (!::IsWindowEnabled(m_control.m_hWnd)) {
        value = STATE_SYSTEM_UNAVAILABLE;
    } else if (index < 0) {
        value = STATE_SYSTEM_FOCUSABLE | (HasFocus() ? STATE_SYSTEM_FOCUSED : 0);
    } else {
        value = STATE_SYSTEM_SELECTABLE;
        if (HasFocus())
            value |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
        if (index == m_control.GetCurSel())
            value |= STATE_SYSTEM_SELECTED;
    }
    *state = ChildIdVariant(value);
    return S_OK;
}

HRESULT CQxTabControlAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    if (HRESULT hr = CheckChild(child, file != nullptr && topic != nullptr); FAILED(hr))
        return hr;
    *file = nullptr;
    *topic = 0;
    // No tab, or a tab whose data is 0, means no help topic; file and topic are already cleared by
    // then.
    const CQxTabItem* tab = m_control.GetItem(ChildIndex(child));
    if (!tab || !tab->data)
        return S_FALSE;
    CFwWinApp* app = FwGetApp();
    std::wstring path = app ? Cp932ToWide(static_cast<const char*>(app->m_strHelpFilePath)) : std::wstring();
    *file = ::SysAllocStringLen(path.c_str(), static_cast<UINT>(path.size()));
    *topic = static_cast<long>(tab->data);
    return S_OK;
}

HRESULT CQxTabControlAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    // Without the focus the answer is S_OK with an empty variant. With it the current tab is
    // named, or the strip itself when GetCurSel is -1, since -1 + 1 is CHILDID_SELF.
    if (HasFocus())
        *child = ChildIdVariant(m_control.GetCurSel() + 1);
    return S_OK;
}

HRESULT CQxTabControlAccessible::get_accSelection(VARIANT* children) {
    if (!children)
        return E_INVALIDARG;
    *children = ChildIdVariant(m_control.GetCurSel() + 1);
    return S_OK;
}

HRESULT CQxTabControlAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    CWideString text;
    if (ChildIndex(child) < 0 || !LoadChainStringWide(text, kSwitchActionId))
        return S_FALSE;
    return PutString(text.GetText(), action);
}

HRESULT CQxTabControlAccessible::accSelect(long flags, VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    if (flags >= 32)
        return E_INVALIDARG;
    long index = ChildIndex(child);
    // For the strip, the focus and selection flags (1 to 3) are accepted without doing anything,
    // while flags of 4 and above answer S_FALSE.
    if (index < 0)
        return flags >= 4 ? S_FALSE : S_OK;
    // Taking the focus selects the tab only while the strip already has the focus; the focus
    // itself is not moved here. Flags of 1 without the focus thus end in S_FALSE, while flags of 2
    // go on to SetCurSel.
    bool take = (flags & SELFLAG_TAKESELECTION) || ((flags & SELFLAG_TAKEFOCUS) && HasFocus());
    if (!take)
        return S_FALSE;
    return m_control.SetCurSel(index) ? S_OK : S_FALSE;
}

HRESULT CQxTabControlAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (HRESULT hr = CheckChild(child, left && top && width && height); FAILED(hr))
        return hr;
    long index = ChildIndex(child);
    if (index < 0)
        return CQxAccessibleObject::accLocation(left, top, width, height, child);
    RECT rc = m_control.GetItem(index)->rect;
    // The layout gives a tab scrolled out of view an empty rectangle. Such a tab has no place on
    // the screen, and the outputs are left unset.
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return S_FALSE;
    ::MapWindowPoints(m_control.m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    *left = rc.left;
    *top = rc.top;
    *width = rc.right - rc.left;
    *height = rc.bottom - rc.top;
    return S_OK;
}

HRESULT CQxTabControlAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end)
        return E_INVALIDARG;
    ::VariantInit(end);
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    if (HRESULT hr = CheckChild(start, true); FAILED(hr))
        return hr;
    long index = ChildIndex(start);
    int count = m_control.GetItemCount();
    if (index < 0) {
        HWND parent = ::GetParent(m_control.m_hWnd);
        switch (direction) {
        // The strip's next neighbour is the dialog's first page. A parent that is not a
        // CQxTabbedDialog, or one without pages, leaves first null.
        case NAVDIR_NEXT: {
            auto* dialog = dynamic_cast<CQxTabbedDialog*>(CFwWnd::FromHandlePermanent(parent));
            CQxTabbedPage* first = dialog && dialog->GetPageCount() ? dialog->GetPage(0) : nullptr;
            return CQxTabbedPageAccessible::PageVariant(first, end);
        }
        case NAVDIR_PREVIOUS:
            return WindowObjectVariant(parent, end);
        case NAVDIR_FIRSTCHILD:
            if (!count)
                return S_FALSE;
            *end = ChildIdVariant(1);
            return S_OK;
        case NAVDIR_LASTCHILD:
            if (!count)
                return S_FALSE;
            *end = ChildIdVariant(count);
            return S_OK;
        default:
            return S_FALSE;
        }
    }
    // From a tab, the first and last child directions leave target at -1 and end in S_FALSE. Steps
    // do not wrap: with three tabs, next from child 3 gives target 3, which is not below count.
    long target = -1;
    switch (direction) {
    case NAVDIR_UP:
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        target = index - 1;
        break;
    case NAVDIR_DOWN:
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        target = index + 1;
        break;
    default:
        break;
    }
    if (target < 0 || target >= count)
        return S_FALSE;
    *end = ChildIdVariant(target + 1);
    return S_OK;
}

HRESULT CQxTabControlAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    long index = ChildIndex(child);
    if (index < 0)
        return S_FALSE;
    // A refused change, such as one to a disabled tab, is reported as S_FALSE and not as an error.
    return m_control.SetCurSel(index) ? S_OK : S_FALSE;
}
