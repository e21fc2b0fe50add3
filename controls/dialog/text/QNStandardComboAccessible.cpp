/*
 * Presents the combo to accessibility clients with the edit part as child 1 and the list as a
 * separate object supplied by its own window. Text, rectangles and the list handle are read from
 * the control on each call, with no copy kept here. Methods that take a child validate it with
 * CheckChild before they write a result, and accNavigate reaches the list through SecondObject.
 */
#include "controls/dialog/text/QNStandardComboAccessible.h"

#include "controls/dialog/text/QNStandardCombo.h"
#include "controls/dialog/text/TextAccessibility.h"

HWND CQNStandardComboAccessible::Window() const { return m_control.m_hWnd; }

RECT CQNStandardComboAccessible::TextRect() const { return m_control.EditRect(); }

HRESULT CQNStandardComboAccessible::SecondObject(VARIANT* out) const {
    return ClientObjectVariant(m_control.List().m_hWnd, out);
}

HRESULT CQNStandardComboAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 2;
    return S_OK;
}

HRESULT CQNStandardComboAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    return StoreText(m_control.GetText(), value);
}

HRESULT CQNStandardComboAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    // Any child that passed CheckChild and isn't the text part is answered as the combo itself.
    StoreRole(role, ChildIdOf(child) == kText ? ROLE_SYSTEM_TEXT : ROLE_SYSTEM_COMBOBOX);
    return S_OK;
}

HRESULT CQNStandardComboAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    const long from = ChildIdOf(start);
    if (from == 0 && direction == NAVDIR_FIRSTCHILD) {
        *end = ChildIdVariant(kText);
        return S_OK;
    }
    // Down counts as next here because the list lies directly below the edit part.
    if ((from == 0 && direction == NAVDIR_LASTCHILD) ||
        (from == kText && (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)))
        return SecondObject(end);
    return S_FALSE;
}

HRESULT CQNStandardComboAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    HWND list = m_control.List().m_hWnd;
    RECT rc{};
    // The list is tested first, since it lies inside the combo's window and the later test would
    // report the combo itself for it.
    if (list && ::GetWindowRect(list, &rc) && ::PtInRect(&rc, POINT{x, y}))
        return CQxAccessibleObject::accHitTest(x, y, child);
    ::GetWindowRect(m_control.m_hWnd, &rc);
    if (!::PtInRect(&rc, POINT{x, y}))
        return S_FALSE;
    *child = ChildIdVariant(ScreenPointIn(m_control.m_hWnd, TextRect(), x, y) ? kText : CHILDID_SELF);
    return S_OK;
}

HRESULT CQNStandardComboAccessible::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    // This writes the engine directly: the combo fires no event 1, and the list keeps its choice
    // and scroll position.
    m_control.SetText(value ? value : L"");
    return S_OK;
}
