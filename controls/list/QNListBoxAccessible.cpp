/*
 * Answers accessibility requests about the rows of a list box from the state of its engine. Child
 * ids are one-based and engine positions zero-based, so the two differ by one throughout, and id 0
 * stands for the list itself. The calls that take a child pass it through CheckChild or StartState
 * first and stop there on failure. The engine's mode then decides roles, states and actions: 0 has
 * no check marks, and 2 adds multiple selection.
 */
#include "controls/list/QNListBoxAccessible.h"

#include <string>
#include <vector>

#include "controls/list/QNListBox.h"

namespace {
// Text ids given to LoadText: the first two name the action of a row with a check mark, the last
// the action of a row in mode 0.
constexpr UINT kActionCheck = 65458, kActionUncheck = 65459, kActionDoubleClick = 65463;
}

HWND CQNListBoxAccessible::Window() const { return m_list.m_hWnd; }
int CQNListBoxAccessible::ChildCount() const { return m_list.Engine().Count(); }
int CQNListBoxAccessible::GridColumns() const { return m_list.Engine().Layout().Columns(); }

bool CQNListBoxAccessible::ChildRect(long child, RECT& rc) const {
    return ::SendMessageW(Window(), LB_GETITEMRECT, static_cast<WPARAM>(child - 1), reinterpret_cast<LPARAM>(&rc)) !=
           LB_ERR;
}

// A hit on row 0 becomes child 1, and a result of -1 becomes 0, the list itself.
long CQNListBoxAccessible::ChildAt(POINT client) const { return m_list.Engine().HitTest(client) + 1; }

HRESULT CQNListBoxAccessible::get_accName(VARIANT child, BSTR* name) {
    if (HRESULT hr = CheckChild(child, name != nullptr); FAILED(hr))
        return hr;
    long id = ChildOf(child);
    if (id == 0)
        return CQxAccessibleObject::get_accName(child, name);
    HWND hwnd = Window();
    LRESULT length = ::SendMessageW(hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(id - 1), 0);
    if (length == LB_ERR)
        return E_INVALIDARG;
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, so a name of 5 characters
    // needs a buffer of 6; the BSTR is then made from the 5 alone and is the caller's to free.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(hwnd, LB_GETTEXT, static_cast<WPARAM>(id - 1), reinterpret_cast<LPARAM>(text.data()));
    *name = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(length));
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQNListBoxAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (HRESULT hr = CheckChild(child, role != nullptr); FAILED(hr))
        return hr;
    ::VariantInit(role);
    role->vt = VT_I4;
    if (ChildOf(child) == 0)
        role->lVal = ROLE_SYSTEM_LIST;
    else
        role->lVal = m_list.Engine().Mode() ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT CQNListBoxAccessible::get_accState(VARIANT child, VARIANT* state) {
    long id = 0;
    // Id 0 is the list itself, whose state StartState has already dealt with, so its result is
    // returned as it stands.
    if (HRESULT hr = StartState(child, state, id); FAILED(hr) || id == 0)
        return hr;
    const CQxListBoxEngine& e = m_list.Engine();
    CQxListBoxItem* item = e.At(id - 1);
    bool visible = e.Layout().VisibleOffset(id - 1, e.Count()) >= 0;
    DWORD bits = 0;
    if (!item->IsEnabled()) {
        // A disabled row reports nothing about focus, selection or its check mark, only that it is
        // unavailable and perhaps out of view.
        bits = STATE_SYSTEM_UNAVAILABLE | (visible ? 0 : STATE_SYSTEM_INVISIBLE);
    } else {
        bits = ChildBaseState(visible);
        // An enabled row can still come back as unavailable from ChildBaseState; it then loses
        // focus and selection here but keeps its check mark.
        if (!(bits & STATE_SYSTEM_UNAVAILABLE)) {
            if (item == e.Focus() && HasFocus())
                bits |= STATE_SYSTEM_FOCUSED;
            // In mode 2 selection is a property of each row, apart from focus. In the other modes
            // the focus row counts as selected, and only while kFocusSelected is set.
            if (e.Mode() == 2) {
                bits |= STATE_SYSTEM_EXTSELECTABLE;
                if (item->IsSelected())
                    bits |= STATE_SYSTEM_SELECTED;
            } else if (item == e.Focus() && (e.Flags() & CQxListBoxEngine::kFocusSelected)) {
                bits |= STATE_SYSTEM_SELECTED;
            }
        }
        if (e.Mode() && item->IsChecked())
            bits |= STATE_SYSTEM_CHECKED;
    }
    state->lVal = static_cast<long>(bits);
    return S_OK;
}

HRESULT CQNListBoxAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    if (!HasFocus())
        return S_FALSE;
    // With the window focused but no focus row the answer is child 0, the list itself; a focus row
    // at position 3 gives child 4.
    const CQxListBoxEngine& e = m_list.Engine();
    *child = ChildIdVariant(e.Focus() ? e.PositionOf(e.Focus()) + 1 : 0);
    return S_OK;
}

// The answer has three shapes: an enumerator of ids for two or more selected rows in mode 2, a
// plain id for a single row, and S_FALSE with an empty VARIANT when there is none.
HRESULT CQNListBoxAccessible::get_accSelection(VARIANT* children) {
    if (!children)
        return E_INVALIDARG;
    ::VariantInit(children);
    const CQxListBoxEngine& e = m_list.Engine();
    std::vector<int> selected = e.SelectedPositions();
    if (e.Mode() == 2 && selected.size() > 1) {
        SAFEARRAY* array = ::SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(selected.size()));
        if (!array)
            return E_OUTOFMEMORY;
        for (LONG i = 0; i < static_cast<LONG>(selected.size()); ++i) {
            VARIANT v = ChildIdVariant(selected[static_cast<size_t>(i)] + 1);
            // The element is copied into the array, so v may go out of scope; on failure the
            // half-filled array is destroyed before leaving.
            if (HRESULT hr = ::SafeArrayPutElement(array, &i, &v); FAILED(hr)) {
                ::SafeArrayDestroy(array);
                return hr;
            }
        }
        IEnumVARIANT* enumerator = nullptr;
        HRESULT hr = CreateVariantEnumerator(array, static_cast<ULONG>(selected.size()), &enumerator);
        ::SafeArrayDestroy(array);
        if (FAILED(hr))
            return hr;
        // The enumerator's reference passes to the caller, so it is not released here.
        children->vt = VT_UNKNOWN;
        children->punkVal = enumerator;
        return S_OK;
    }
    if (e.Mode() == 2 && selected.size() == 1) {
        *children = ChildIdVariant(selected[0] + 1);
        return S_OK;
    }
    // Reached outside mode 2, and also in mode 2 when no row is selected: the current row then
    // stands in for the selection.
    int current = e.GetCurSel();
    if (current < 0)
        return S_FALSE;
    *children = ChildIdVariant(current + 1);
    return S_OK;
}

HRESULT CQNListBoxAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (HRESULT hr = CheckChild(child, action != nullptr); FAILED(hr))
        return hr;
    *action = nullptr;
    long id = ChildOf(child);
    // The list itself and a disabled window have no default action; the string stays null.
    if (id == 0 || !::IsWindowEnabled(Window()))
        return S_FALSE;
    const CQxListBoxEngine& e = m_list.Engine();
    if (e.Mode() == 0)
        return LoadText(kActionDoubleClick, 0, action);
    return LoadText(e.At(id - 1)->IsChecked() ? kActionUncheck : kActionCheck, 0, action);
}

HRESULT CQNListBoxAccessible::accDoDefaultAction(VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    long id = ChildOf(child);
    if (id == 0 || !::IsWindowEnabled(Window()))
        return S_FALSE;
    CQxListBoxEngine& e = m_list.Engine();
    if (e.Mode() == 0) {
        m_list.FireDoubleClick();
    } else {
        CQxListBoxItem* item = e.At(id - 1);
        // Toggles the check mark, which is the act get_accDefaultAction names for this row.
        e.SetChecked(item, !item->IsChecked(), true);
    }
    return S_OK;
}

// Every refusal comes before the first change, so a call that returns E_INVALIDARG leaves focus
// and selection as they were.
HRESULT CQNListBoxAccessible::accSelect(long flags, VARIANT child) {
    if (HRESULT hr = CheckChild(child, true); FAILED(hr))
        return hr;
    const long extending = SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION | SELFLAG_EXTENDSELECTION;
    CQxListBoxEngine& e = m_list.Engine();
    if ((flags & SELFLAG_TAKESELECTION) && (flags & extending))
        return E_INVALIDARG;
    if ((flags & SELFLAG_ADDSELECTION) && (flags & SELFLAG_REMOVESELECTION))
        return E_INVALIDARG;
    // Outside mode 2 at least one of the two "take" flags is needed: SELFLAG_ADDSELECTION alone is
    // refused, but passes together with SELFLAG_TAKEFOCUS.
    if (e.Mode() != 2 && !(flags & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)))
        return E_INVALIDARG;
    long id = ChildOf(child);
    if (id == 0 || !::IsWindowEnabled(Window()) || ((flags & SELFLAG_TAKEFOCUS) && !HasFocus()))
        return E_INVALIDARG;
    CQxListBoxItem* item = e.At(id - 1);
    if (!item->IsEnabled())
        return E_INVALIDARG;
    // Without multiple selection both "take" flags lead to the same act: the row becomes the
    // current one and is scrolled into view.
    if (e.Mode() != 2) {
        e.SetCurSel(id - 1);
        e.EnsureVisible(item);
        return S_OK;
    }
    if (flags & SELFLAG_TAKEFOCUS) {
        e.SetFocusItem(item, true);
        e.EnsureVisible(item);
    }
    // The flags are tested one by one, so focus and selection can change in one call. Clearing
    // must come before selecting, or the row would lose its selection again.
    if (flags & SELFLAG_TAKESELECTION) {
        e.DeselectAll();
        e.SelectItem(item, true);
    }
    if (flags & SELFLAG_ADDSELECTION)
        e.SelectItem(item, true);
    if (flags & SELFLAG_REMOVESELECTION)
        e.SelectItem(item, false);
    if (flags & SELFLAG_EXTENDSELECTION)
        e.ExtendTo(item);
    return S_OK;
}
