/*
 * Answers accessibility queries for a drop-down field as the field itself plus three simple
 * children. Nothing is cached: text, rectangles and popup state are read through IQxDropField on
 * each call. The methods that take a child id validate it first, reduce it to a number with IdOf
 * and branch on that. The popup list is described only briefly as child 3; while it is open,
 * accNavigate hands out the popup's own accessible object instead.
 */
#include "controls/dialog/dropdown/DropFieldAccessible.h"

#include "controls/list/ListAccessible.h"

namespace {

constexpr UINT kOpenText = 65461;   // "開く"
constexpr UINT kCloseText = 65462;  // "閉じる"


HRESULT ResourceText(UINT id, BSTR* text) {
    const wchar_t* resource = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself and
    // returns its length. That text need not end in a null, so the length has to go along to
    // SysAllocStringLen. A missing string leaves the pointer null and yields an empty BSTR with
    // S_OK.
    int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&resource), 0);
    *text = ::SysAllocStringLen(resource ? resource : L"", resource ? static_cast<UINT>(length) : 0);
    return *text ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

bool CQxDropFieldAccessible::IsValidChild(const VARIANT& child) const {
    // Ids 0 to 3 pass, while -1 and 4 are refused. The role table is indexed with the id, so this
    // range must not grow without it.
    return IsSelfChildId(child) || (child.vt == VT_I4 && child.lVal >= 0 && child.lVal <= kList);
}

HRESULT CQxDropFieldAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 3;
    return S_OK;
}

HRESULT CQxDropFieldAccessible::ButtonName(BSTR* text) const {
    // The name says what a press would do next: close while the popup is open, open otherwise. The
    // same text serves as the default action.
    return ResourceText(m_field.IsPopupOpen() ? kCloseText : kOpenText, text);
}

HRESULT CQxDropFieldAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    if (IdOf(child) == kButton)
        return ButtonName(name);
    return CQxAccessibleObject::get_accName(child, name);
}

HRESULT CQxDropFieldAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    *value = nullptr;
    long id = IdOf(child);
    std::wstring text;
    // The button and the list never reach ValueText and answer S_FALSE with a null string. The
    // field and its value area fall back to the base class when the field has no text value.
    if ((id != 0 && id != kValue) || !m_field.ValueText(text))
        return id == 0 || id == kValue ? CQxAccessibleObject::get_accValue(child, value) : S_FALSE;
    *value = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQxDropFieldAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    // Indexed by child id, so the order must stay field, value, button, list.
    static const long roles[] = {ROLE_SYSTEM_COMBOBOX, ROLE_SYSTEM_STATICTEXT, ROLE_SYSTEM_PUSHBUTTON,
                                 ROLE_SYSTEM_LIST};
    ::VariantInit(role);
    role->vt = VT_I4;
    role->lVal = roles[IdOf(child)];
    return S_OK;
}

HRESULT CQxDropFieldAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(state);
    state->vt = VT_I4;
    HWND window = m_field.FieldWindow();
    const bool enabled = ::IsWindowEnabled(window) != FALSE;
    const bool open = m_field.IsPopupOpen();
    const long id = IdOf(child);
    DWORD bits = 0;
    // The focus is read from the field window, so the field, the value area and an open list all
    // report the same focus bits.
    auto focusBits = [&] {
        DWORD b = 0;
        if (Focused())
            b |= STATE_SYSTEM_FOCUSED;
        if (ActiveWindowIsOurs())
            b |= STATE_SYSTEM_FOCUSABLE;
        return b;
    };
    // The list is marked invisible only when the field is enabled and closed; a disabled field
    // reports it as floating and unavailable, whether open or not.
    if (id == kList) {
        bits = STATE_SYSTEM_FLOATING;
        if (!enabled)
            bits |= STATE_SYSTEM_UNAVAILABLE;
        else if (open)
            bits |= focusBits();
        else
            bits |= STATE_SYSTEM_INVISIBLE;
    } else {
        if (!enabled)
            bits |= STATE_SYSTEM_UNAVAILABLE;
        else if (id == kButton)
            bits |= m_field.IsButtonPressed() ? STATE_SYSTEM_PRESSED : 0;
        else
            bits |= focusBits();
        // Visibility is added on top of the other bits, so a hidden, disabled field reports both.
        if (!::IsWindowVisible(window))
            bits |= STATE_SYSTEM_INVISIBLE;
    }
    state->lVal = static_cast<long>(bits);
    return S_OK;
}

HRESULT CQxDropFieldAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    // Focus belongs to the field as a whole. Without it the variant stays empty and the answer is
    // S_FALSE.
    if (!Focused())
        return S_FALSE;
    *child = ChildIdVariant(CHILDID_SELF);
    return S_OK;
}

HRESULT CQxDropFieldAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    // Only the button has an action, and only while the field is enabled; accDoDefaultAction
    // applies the same test, so an action that is named can also be carried out.
    if (IdOf(child) != kButton || !::IsWindowEnabled(m_field.FieldWindow()))
        return S_FALSE;
    return ButtonName(action);
}

HRESULT CQxDropFieldAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    if (IdOf(child) != kButton || !::IsWindowEnabled(m_field.FieldWindow()))
        return S_FALSE;
    m_field.TogglePopup();
    return S_OK;
}

HRESULT CQxDropFieldAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height || !IsValidChild(child))
        return E_INVALIDARG;
    long id = IdOf(child);
    if (id == 0)
        return CQxAccessibleObject::accLocation(left, top, width, height, child);
    *left = *top = *width = *height = 0;
    // Child 3 succeeds with an all-zero rectangle, even while the popup is open.
    if (id == kList)
        return S_OK;
    RECT rc = id == kValue ? m_field.ValueRect() : m_field.DropButtonArea();
    // An empty area returns zeros here; mapping it to the screen would give it a position it does
    // not have.
    if (::IsRectEmpty(&rc))
        return S_OK;
    ::MapWindowPoints(m_field.FieldWindow(), nullptr, reinterpret_cast<POINT*>(&rc), 2);
    *left = rc.left;
    *top = rc.top;
    *width = rc.right - rc.left;
    *height = rc.bottom - rc.top;
    return S_OK;
}

HRESULT CQxDropFieldAccessible::ListObject(VARIANT* end) const {
    IDispatch* object = nullptr;
    HRESULT hr = CallAccessibleObjectFromWindow(m_field.PopupHandle(), static_cast<DWORD>(OBJID_CLIENT),
                                                kIAccessible, reinterpret_cast<void**>(&object));
    // A failure code is passed on, and success without an object becomes S_FALSE. In both cases
    // the caller's variant is still empty. Otherwise the reference to the object goes to the
    // caller, who must release it.
    if (FAILED(hr) || !object)
        return FAILED(hr) ? hr : S_FALSE;
    end->vt = VT_DISPATCH;
    end->pdispVal = object;
    return S_OK;
}

HRESULT CQxDropFieldAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    const long from = IdOf(start);
    const bool open = m_field.IsPopupOpen();
    long to = 0;
    bool list = false;
    // From the field, the last child is the button (2) while closed and the popup's object while
    // open. Among the children, next leads from 1 to 2, and from 2 to the list only when open.
    // Down reaches the list from either one, again only when open.
    if (from == 0) {
        if (direction == NAVDIR_FIRSTCHILD)
            to = kValue;
        else if (direction == NAVDIR_LASTCHILD && open)
            list = true;
        else if (direction == NAVDIR_LASTCHILD)
            to = kButton;
    } else {
        if (from == kValue && (direction == NAVDIR_RIGHT || direction == NAVDIR_NEXT))
            to = kButton;
        else if (from == kButton && (direction == NAVDIR_LEFT || direction == NAVDIR_PREVIOUS))
            to = kValue;
        else if (open && (direction == NAVDIR_DOWN || (direction == NAVDIR_NEXT && from != kValue)))
            list = true;
    }
    if (list)
        return ListObject(end);
    // Zero can stand for "no such neighbour" because no direction leads back to the field itself.
    if (to == 0)
        return S_FALSE;
    *end = ChildIdVariant(to);
    return S_OK;
}

HRESULT CQxDropFieldAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    HWND window = m_field.FieldWindow();
    RECT rc{};
    POINT point{x, y};
    // The window rectangle and the incoming point are both in screen coordinates. The point is
    // converted to client coordinates only afterwards, to match the two areas tested below.
    if (!::GetWindowRect(window, &rc) || !::PtInRect(&rc, point))
        return S_FALSE;
    ::ScreenToClient(window, &point);
    RECT value = m_field.ValueRect(), button = m_field.DropButtonArea();
    // A point inside the window but in neither area, such as on the border, reports the field
    // itself. The list is never reported here.
    long id = 0;
    if (::PtInRect(&value, point))
        id = kValue;
    else if (::PtInRect(&button, point))
        id = kButton;
    *child = ChildIdVariant(id);
    return S_OK;
}
