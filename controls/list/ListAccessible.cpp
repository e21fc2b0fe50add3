/*
 * Answers accessibility calls for a list whose children are numbered from 1 in display order, with
 * 0 for the control itself. Derived classes supply the window, the child count, the columns and
 * the cell rectangles; the code here turns them into navigation, hit testing, locations and the
 * shared state bits. Questions about the control as a whole or about its child windows go on to
 * CQxAccessibleObject.
 */
#include "controls/list/ListAccessible.h"

#include <cwchar>
#include <string>

// A VARIANT of another type gives 0, the control, so callers have to check validity first.
long CQxListAccessible::ChildOf(const VARIANT& child) { return child.vt == VT_I4 ? child.lVal : 0; }

bool CQxListAccessible::IsValidChild(const VARIANT& child) const {
    if (IsSelfChildId(child))
        return true;
    return child.vt == VT_I4 && child.lVal >= 0 && child.lVal <= ChildCount();
}

HRESULT CQxListAccessible::QueryInterface(REFIID iid, void** object) {
    if (!object || iid != IID_IEnumVARIANT)
        return CQxAccessibleObject::QueryInterface(iid, object);
    *object = nullptr;
    // The enumerator is built from the child count at the time of the call: element 0 holds child
    // id 1, element 1 holds id 2, and so on.
    ULONG count = static_cast<ULONG>(ChildCount());
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_VARIANT, 0, count);
    if (!array)
        return E_OUTOFMEMORY;
    for (LONG i = 0; i < static_cast<LONG>(count); ++i) {
        VARIANT v = ChildIdVariant(i + 1);
        if (HRESULT hr = ::SafeArrayPutElement(array, &i, &v); FAILED(hr)) {
            ::SafeArrayDestroy(array);
            return hr;
        }
    }
    IEnumVARIANT* enumerator = nullptr;
    HRESULT hr = CreateVariantEnumerator(array, count, &enumerator);
    ::SafeArrayDestroy(array);
    *object = enumerator;
    return hr;
}

HRESULT CQxListAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = ChildCount();
    return S_OK;
}

HRESULT CQxListAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (HRESULT hr = CheckChild(start, end != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(end);
    long c = ChildOf(start);
    // A column count of zero or less is treated as one, which keeps the remainders below from
    // dividing by zero.
    long n = ChildCount(), columns = GridColumns() > 0 ? GridColumns() : 1;
    long to = 0;
    if (c == 0) {
        if (direction == NAVDIR_FIRSTCHILD && n > 0)
            to = 1;
        else if (direction == NAVDIR_LASTCHILD && n > 0)
            to = n;
    } else {
        // Moves do not wrap, and 0 means there is no neighbour. With 3 columns and 8 children,
        // down from 5 gives 8, down from 6 gives nothing, and right from 3 or left from 4 stops at
        // the edge of the line.
        switch (direction) {
        case NAVDIR_UP: to = c - columns > 0 ? c - columns : 0; break;
        case NAVDIR_DOWN: to = c + columns <= n ? c + columns : 0; break;
        case NAVDIR_LEFT: to = (c - 1) % columns != 0 ? c - 1 : 0; break;
        case NAVDIR_RIGHT: to = c % columns != 0 && c < n ? c + 1 : 0; break;
        case NAVDIR_NEXT: to = c < n ? c + 1 : 0; break;
        case NAVDIR_PREVIOUS: to = c > 1 ? c - 1 : 0; break;
        default: break;
        }
    }
    if (to == 0)
        return S_FALSE;
    *end = ChildIdVariant(to);
    return S_OK;
}

HRESULT CQxListAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    HWND hwnd = Window();
    RECT window;
    POINT screen = {x, y};
    // A point outside the window leaves the result empty and returns S_FALSE.
    if (!hwnd || !::GetWindowRect(hwnd, &window) || !::PtInRect(&window, screen))
        return S_FALSE;
    POINT client = screen;
    ::ScreenToClient(hwnd, &client);
    // A visible child window under the point is left to the base class. Elsewhere the grid
    // answers, with 0 for the control when no item is there.
    HWND under = ::ChildWindowFromPointEx(hwnd, client, CWP_SKIPINVISIBLE);
    if (under && under != hwnd)
        return CQxAccessibleObject::accHitTest(x, y, child);
    *child = ChildIdVariant(ChildAt(client));
    return S_OK;
}

HRESULT CQxListAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height)
        return E_INVALIDARG;
    if (!IsValidChild(child))
        return E_INVALIDARG;
    long id = ChildOf(child);
    if (id == 0)
        return CQxAccessibleObject::accLocation(left, top, width, height, child);
    RECT rc;
    // A child without a cell gives S_FALSE, and the four outputs are left unwritten.
    if (!ChildRect(id, rc))
        return S_FALSE;
    POINT origin = {rc.left, rc.top};
    ::ClientToScreen(Window(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = rc.right - rc.left;
    *height = rc.bottom - rc.top;
    return S_OK;
}

bool ActiveWindowIsOurs() {
    HWND active = ::GetActiveWindow();
    DWORD process = 0;
    if (active)
        ::GetWindowThreadProcessId(active, &process);
    return active && process == ::GetCurrentProcessId();
}

HRESULT CQxListAccessible::StartState(const VARIANT& child, VARIANT* state, long& id) const {
    // The id is cleared first, so it has a defined value even when the check fails. For a child,
    // only the type of the result is set and the caller must fill in lVal.
    id = 0;
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(state);
    state->vt = VT_I4;
    id = ChildOf(child);
    if (id == 0)
        state->lVal = static_cast<long>(ControlState());
    return S_OK;
}

DWORD CQxListAccessible::ControlState() const {
    HWND hwnd = Window();
    DWORD state = 0;
    if (HasFocus())
        state |= STATE_SYSTEM_FOCUSED;
    if (::IsWindowEnabled(hwnd)) {
        if (ActiveWindowIsOurs())
            state |= STATE_SYSTEM_FOCUSABLE;
    } else {
        state |= STATE_SYSTEM_UNAVAILABLE;
    }
    if (!::IsWindowVisible(hwnd))
        state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

DWORD CQxListAccessible::ChildBaseState(bool visible) const {
    HWND hwnd = Window();
    DWORD state = 0;
    if (!::IsWindowEnabled(hwnd))
        state |= STATE_SYSTEM_UNAVAILABLE;
    else {
        state |= STATE_SYSTEM_SELECTABLE;
        if (ActiveWindowIsOurs())
            state |= STATE_SYSTEM_FOCUSABLE;
    }
    // A child outside the page is reported as invisible but keeps its selectable and focusable
    // bits.
    if (!visible || !::IsWindowVisible(hwnd))
        state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

HRESULT CQxListAccessible::LoadText(UINT id, long number, BSTR* text) {
    if (!text)
        return E_INVALIDARG;
    const wchar_t* resource = nullptr;
    // With a buffer length of 0, LoadStringW stores a pointer to the resource text itself and
    // returns its length. That text need not end in a null, so the string is built from the
    // length.
    int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&resource), 0);
    std::wstring value(resource ? resource : L"", resource ? static_cast<size_t>(length) : 0);
    if (number > 0)
        value += std::to_wstring(number);
    *text = ::SysAllocStringLen(value.c_str(), static_cast<UINT>(value.size()));
    return *text ? S_OK : E_OUTOFMEMORY;
}
