/*
 * Answers accessibility calls for a grid of two-state cells and, in a second class, for a plain
 * picture. The cell object keeps no cell state: it reads and changes cells through the IDotCells
 * interface, so the edit must outlive its use. Calls that take a child check it first; child 0 is
 * the control itself, mostly left to the list base class, and ids from 1 are cells.
 */
#include "controls/color/DotCellsAccessible.h"

#include <cwchar>

#include "controls/color/GradationBarAccessible.h"

namespace {

constexpr UINT kDotName = 65493, kSetValue = 65495, kClearValue = 65496, kToSet = 65497, kToClear = 65498;

// The text of a string resource, empty when missing.
std::wstring Resource(UINT id) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself. That text
    // need not end in a null, so the returned length sets the string's end.
    const int length = ::LoadStringW(::GetModuleHandleW(nullptr), id, reinterpret_cast<wchar_t*>(&text), 0);
    return text ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

}  // namespace

HRESULT CDotCellsAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    if (ChildOf(child) == 0)
        return CQxListAccessible::get_accName(child, name);
    return LoadText(kDotName, 0, name);
}

HRESULT CDotCellsAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (HRESULT hr = CheckChild(child, value != nullptr); FAILED(hr))
        return hr;
    const long id = ChildOf(child);
    if (id == 0)
        return CQxListAccessible::get_accValue(child, value);
    return LoadText(m_cells.IsCellSet(id) ? kSetValue : kClearValue, 0, value);
}

HRESULT CDotCellsAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    return CustomRole(ChildOf(child) == 0 ? m_cells.ControlRole() : m_cells.CellRole(), role);
}

HRESULT CDotCellsAccessible::get_accState(VARIANT child, VARIANT* state) {
    long id = 0;
    // Returns here on failure, and also for the control itself, whose state StartState has then
    // dealt with; only cells go on.
    if (HRESULT hr = StartState(child, state, id); FAILED(hr) || id == 0)
        return hr;
    DWORD bits = 0;
    if (!::IsWindowEnabled(Window()))
        bits |= STATE_SYSTEM_UNAVAILABLE;
    // IsWindowVisible is also false when a parent window is hidden, so the cells then count as
    // invisible too.
    if (!::IsWindowVisible(Window()))
        bits |= STATE_SYSTEM_INVISIBLE;
    // Cells are reported as focusable only while the edit has the focus, and just the cursor cell
    // as focused.
    if (HasFocus()) {
        bits |= STATE_SYSTEM_FOCUSABLE;
        if (id == m_cells.CursorChild())
            bits |= STATE_SYSTEM_FOCUSED;
    }
    state->lVal = static_cast<long>(bits);
    return S_OK;
}

HRESULT CDotCellsAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    // The result was emptied above, so a caller gets an empty variant along with S_FALSE.
    if (!HasFocus())
        return S_FALSE;
    *child = ChildIdVariant(m_cells.CursorChild());
    return S_OK;
}

HRESULT CDotCellsAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    const long id = ChildOf(child);
    if (id == 0)
        return CQxListAccessible::get_accDefaultAction(child, action);
    // Names what the action would do, the opposite of the present state: a set cell offers to be
    // cleared.
    return LoadText(m_cells.IsCellSet(id) ? kToClear : kToSet, 0, action);
}

HRESULT CDotCellsAccessible::accSelect(long flags, VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const long id = ChildOf(child);
    // Only the take-focus flag is served, and only while the edit already has the focus. The call
    // moves the cursor and does not bring the focus to the window.
    if (id == 0 || !(flags & SELFLAG_TAKEFOCUS) || !HasFocus())
        return S_FALSE;
    m_cells.MoveCursorTo(id);
    return S_OK;
}

HRESULT CDotCellsAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const long id = ChildOf(child);
    if (id == 0)
        return CQxListAccessible::accDoDefaultAction(child);
    if (!::IsWindowEnabled(Window()))
        return S_FALSE;
    // Flips the cell through PutCell, the same way put_accValue changes it, so redrawing and
    // telling the owner stay with the edit.
    m_cells.PutCell(id, !m_cells.IsCellSet(id));
    return S_OK;
}

HRESULT CDotCellsAccessible::put_accValue(VARIANT child, BSTR value) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const long id = ChildOf(child);
    const std::wstring text = value ? value : L"";
    const bool set = text == Resource(kSetValue);
    // The text must equal one of the two value texts exactly. The check for empty text is needed
    // because a missing resource also reads as empty, and a null value would otherwise match it.
    // This comes before the enabled test, so a wrong text is an error even on a disabled control.
    if (id == 0 || (!set && text != Resource(kClearValue)) || text.empty())
        return E_INVALIDARG;
    if (!::IsWindowEnabled(Window()))
        return S_FALSE;
    m_cells.PutCell(id, set);
    return S_OK;
}

HRESULT CGraphicAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(role);
    role->vt = VT_I4;
    role->lVal = ROLE_SYSTEM_GRAPHIC;
    return S_OK;
}

HRESULT CGraphicAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (HRESULT hr = CheckChild(child, state != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(state);
    // Begins with the bits of the subclass and adds to them, so an override need not repeat the
    // disabled and hidden tests.
    DWORD bits = ExtraState();
    if (!::IsWindowEnabled(m_window))
        bits |= STATE_SYSTEM_UNAVAILABLE;
    if (!::IsWindowVisible(m_window))
        bits |= STATE_SYSTEM_INVISIBLE;
    state->vt = VT_I4;
    state->lVal = static_cast<long>(bits);
    return S_OK;
}
