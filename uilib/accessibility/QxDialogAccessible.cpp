/*
 * Answers accessibility calls for a dialog by mapping child ids to dialog items and items to their
 * IAccessible objects. Calls about the dialog itself mostly go to the base class, while calls
 * about an item run through RouteToItem, ResolveAccChild, FindChildItem and ItemObject, then on to
 * that item's object. ItemObject hands out one reference per non-null result, which its caller
 * must release or pass on. Nothing is cached: the item list is read afresh on each call, so the
 * dialog behind m_dialog must still exist whenever a method runs.
 */
#include "uilib/accessibility/QxDialogAccessible.h"

#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxDlgItem.h"

namespace {

// Two interface pointers may differ although they belong to one object; COM only guarantees that
// the IUnknown pointers match, so those are compared. Null never matches, not even another null.
bool SameObject(IUnknown* a, IUnknown* b) {
    if (!a || !b)
        return false;
    IUnknown* left = nullptr;
    IUnknown* right = nullptr;
    a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&left));
    b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&right));
    // Testing left keeps two failed queries, both null, from counting as a match.
    bool same = left && left == right;
    if (left)
        left->Release();
    if (right)
        right->Release();
    return same;
}

}  // namespace

// Both paths return one reference: GetItemAccessible lends its pointer, hence the AddRef, while
// the window path receives a reference already added. An item that implements IQxAccessibleItem
// but returns null gets no fallback to its window.
IAccessible* CQxDialogAccessible::ItemObject(CQxDlgItem* item) {
    if (!item)
        return nullptr;
    if (auto* own = dynamic_cast<IQxAccessibleItem*>(item)) {
        IAccessible* object = own->GetItemAccessible();
        if (object)
            object->AddRef();
        return object;
    }
    void* object = nullptr;
    if (HWND window = item->GetSafeHwnd())
        if (FAILED(CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), kIAccessible, &object)))
            object = nullptr;
    return static_cast<IAccessible*>(object);
}

// Ids are looked up directly, but an object has to be compared with that of each item in turn, so
// this costs a walk through the list. Variants of other types match nothing.
CQxDlgItem* CQxDialogAccessible::FindChildItem(const VARIANT& child) const {
    if (IsSelfChildId(child))
        return nullptr;
    if (child.vt == VT_I4)
        return m_dialog.FindDlgItem(child.lVal);
    if (child.vt == VT_DISPATCH && child.pdispVal) {
        for (CQxDlgItem* item = m_dialog.GetItemList().GetFirst(); item; item = item->GetNext()) {
            IAccessible* object = ItemObject(item);
            bool same = SameObject(object, child.pdispVal);
            // ItemObject added a reference for this comparison only, so it is dropped before
            // either leaving or going on.
            if (object)
                object->Release();
            if (same)
                return item;
        }
    }
    return nullptr;
}

IAccessible* CQxDialogAccessible::ResolveAccChild(const VARIANT& child) const {
    return ItemObject(FindChildItem(child));
}

bool CQxDialogAccessible::IsValidChild(const VARIANT& child) const {
    return IsSelfChildId(child) || FindChildItem(child) != nullptr;
}

// The item's object does not know the dialog's child ids, so it is asked about itself: a call for
// child 1001 reaches item 1001's object with VT_I4 0. An unknown child and an item without an
// object both give E_INVALIDARG. The object is released after the call, so the callable must not
// keep the pointer.
template <typename Call>
HRESULT CQxDialogAccessible::RouteToItem(const VARIANT& child, bool outPresent, Call call) const {
    if (!outPresent)
        return E_INVALIDARG;
    IAccessible* object = ResolveAccChild(child);
    if (!object)
        return E_INVALIDARG;
    HRESULT hr = call(object, ChildIdVariant(CHILDID_SELF));
    object->Release();
    return hr;
}

// The item must not be null. The reference from ItemObject moves into the variant, and the
// receiver frees it with VariantClear. An item without an object is named by its control id
// instead.
HRESULT CQxDialogAccessible::PutItem(CQxDlgItem* item, VARIANT* out) const {
    ::VariantInit(out);
    if (IAccessible* object = ItemObject(item)) {
        out->vt = VT_DISPATCH;
        out->pdispVal = object;
    } else {
        out->vt = VT_I4;
        out->lVal = item->GetId();
    }
    return S_OK;
}

HRESULT CQxDialogAccessible::QueryInterface(REFIID iid, void** object) {
    // The enumerator is a separate object built from the item list at this moment; later changes
    // to the dialog do not show in it.
    if (object && iid == IID_IEnumVARIANT)
        return GetItemsAsVariants(reinterpret_cast<IEnumVARIANT**>(object));
    return CQxAccessibleObject::QueryInterface(iid, object);
}

HRESULT CQxDialogAccessible::GetItemsAsVariants(IEnumVARIANT** items) const {
    if (!items)
        return E_INVALIDARG;
    *items = nullptr;
    const CQxDlgItemList& list = m_dialog.GetItemList();
    ULONG count = static_cast<ULONG>(list.GetCount());
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_VARIANT, 0, count);
    if (!array)
        return E_OUTOFMEMORY;
    LONG index = 0;
    for (CQxDlgItem* item = list.GetFirst(); item; item = item->GetNext(), ++index) {
        VARIANT element;
        ::VariantInit(&element);
        int id = item->GetId();
        // An id of 0 would read as the dialog itself, so such an item has to be given as an
        // object. With ids 5 and 0 the array holds VT_I4 5, then VT_DISPATCH.
        if (id != 0 && id != 0x7C00) {
            element.vt = VT_I4;
            element.lVal = id;
        } else if (IAccessible* object = ItemObject(item)) {
            element.vt = VT_DISPATCH;
            element.pdispVal = object;
        } else {
            ::SafeArrayDestroy(array);
            return E_INVALIDARG;
        }
        // SafeArrayPutElement stores its own copy and adds a reference to an object, so the local
        // element is cleared whether or not the call succeeded.
        HRESULT hr = ::SafeArrayPutElement(array, &index, &element);
        ::VariantClear(&element);
        if (FAILED(hr)) {
            ::SafeArrayDestroy(array);
            return hr;
        }
    }
    // The enumerator works on its own copy, so the array is destroyed on success and failure
    // alike.
    HRESULT hr = CreateVariantEnumerator(array, count, items);
    ::SafeArrayDestroy(array);
    return hr;
}

HRESULT CQxDialogAccessible::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    *count = static_cast<long>(m_dialog.GetItemList().GetCount());
    return S_OK;
}

// An unknown child is an error, but a known item without an object gives S_FALSE and a null
// pointer; the caller can still address it by its id.
HRESULT CQxDialogAccessible::get_accChild(VARIANT child, IDispatch** object) {
    if (IsSelfChildId(child))
        return CQxAccessibleObject::get_accChild(child, object);
    if (!object)
        return E_INVALIDARG;
    CQxDlgItem* item = FindChildItem(child);
    if (!item)
        return E_INVALIDARG;
    *object = nullptr;
    IAccessible* found = ItemObject(item);
    if (!found)
        return S_FALSE;
    // The query adds the caller's reference, so the one from ItemObject is released even when the
    // query fails.
    HRESULT hr = found->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object));
    found->Release();
    return hr;
}

// Calls about an item go to its object asking about itself; calls about the
// dialog get the base answer.
#define QX_ROUTED_STRING(name)                                                                     \
    HRESULT CQxDialogAccessible::name(VARIANT child, BSTR* text) {                                 \
        if (IsSelfChildId(child))                                                                  \
            return CQxAccessibleObject::name(child, text);                                         \
        return RouteToItem(child, text != nullptr,                                                 \
                           [&](IAccessible* object, VARIANT self) { return object->name(self, text); }); \
    }
// A null text pointer is refused by RouteToItem for items and left to the base class for the
// dialog.
QX_ROUTED_STRING(get_accName)
QX_ROUTED_STRING(get_accValue)
QX_ROUTED_STRING(get_accDescription)
QX_ROUTED_STRING(get_accHelp)
QX_ROUTED_STRING(get_accKeyboardShortcut)
QX_ROUTED_STRING(get_accDefaultAction)
#undef QX_ROUTED_STRING

HRESULT CQxDialogAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (IsSelfChildId(child))
        return CQxAccessibleObject::get_accRole(child, role);
    return RouteToItem(child, role != nullptr,
                       [&](IAccessible* object, VARIANT self) { return object->get_accRole(self, role); });
}

HRESULT CQxDialogAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!IsSelfChildId(child))
        return RouteToItem(child, state != nullptr,
                           [&](IAccessible* object, VARIANT self) { return object->get_accState(self, state); });
    if (!state)
        return E_INVALIDARG;
    HWND dialog = m_dialog.GetSafeHwnd();
    ::VariantInit(state);
    state->vt = VT_I4;
    // An enabled dialog starts as focusable and a disabled one as unavailable, never both.
    state->lVal = ::IsWindowEnabled(dialog) ? STATE_SYSTEM_FOCUSABLE : STATE_SYSTEM_UNAVAILABLE;
    CQxDlgItem* current = GetCurrentDlgItem();
    if (::GetFocus() == dialog && current && current->GetDialog() != dialog)
        state->lVal |= STATE_SYSTEM_FOCUSED;
    return S_OK;
}

HRESULT CQxDialogAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    if (!IsSelfChildId(child))
        return RouteToItem(child, file && topic, [&](IAccessible* object, VARIANT self) {
            return object->get_accHelpTopic(file, self, topic);
        });
    HRESULT hr = CQxAccessibleObject::get_accHelpTopic(file, child, topic);
    // A topic of -1 is turned into S_FALSE, so callers need not know that value; the topic is read
    // only after success.
    if (SUCCEEDED(hr) && topic && *topic == -1)
        hr = S_FALSE;
    return hr;
}

HRESULT CQxDialogAccessible::get_accFocus(VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    HWND dialog = m_dialog.GetSafeHwnd();
    // GetFocus reports only the calling thread's focus, so the answer is meaningful on the
    // dialog's own thread.
    HWND focus = ::GetFocus();
    CQxDlgItem* current = GetCurrentDlgItem();
    // A windowless item has no window to compare with the focus, so being the current item of this
    // dialog is enough. An item with a window must also hold the focus itself.
    if (current && current->GetDialog() == dialog && (!current->GetSafeHwnd() || current->GetSafeHwnd() == focus))
        return PutItem(current, child);
    ::VariantInit(child);
    // With the focus anywhere else the variant stays empty, which together with S_OK means that
    // nothing here has it.
    if (focus == dialog) {
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
    }
    return S_OK;
}

HRESULT CQxDialogAccessible::accSelect(long flags, VARIANT child) {
    if (IsSelfChildId(child))
        return CQxAccessibleObject::accSelect(flags, child);
    // There is no out pointer to check, so true is passed.
    return RouteToItem(child, true, [&](IAccessible* object, VARIANT self) { return object->accSelect(flags, self); });
}

HRESULT CQxDialogAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (IsSelfChildId(child))
        return CQxAccessibleObject::accLocation(left, top, width, height, child);
    return RouteToItem(child, left && top && width && height, [&](IAccessible* object, VARIANT self) {
        return object->accLocation(left, top, width, height, self);
    });
}

// The directions run from NAVDIR_UP (1) to NAVDIR_LASTCHILD (8). For the dialog, 1 to 4 go to the
// base class, 5 and 6 find nothing, and 7 and 8 search the item list.
HRESULT CQxDialogAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    if (!IsSelfChildId(start))
        return RouteToItem(start, end != nullptr, [&](IAccessible* object, VARIANT self) {
            return object->accNavigate(direction, self, end);
        });
    if (!end)
        return E_INVALIDARG;
    if (direction <= NAVDIR_RIGHT)
        return CQxAccessibleObject::accNavigate(direction, start, end);
    ::VariantInit(end);
    if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS)
        return S_FALSE;
    // The first (or last) item that answers for itself.
    const CQxDlgItemList& list = m_dialog.GetItemList();
    bool last = direction == NAVDIR_LASTCHILD;
    // Items without an object are skipped, so the result may not be the outermost entry of the
    // list. If none has one, end stays empty with S_FALSE.
    for (CQxDlgItem* item = last ? list.GetLast() : list.GetFirst(); item; item = last ? item->GetPrev() : item->GetNext()) {
        if (IAccessible* object = ItemObject(item)) {
            end->vt = VT_DISPATCH;
            end->pdispVal = object;
            return S_OK;
        }
    }
    return S_FALSE;
}

HRESULT CQxDialogAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child)
        return E_INVALIDARG;
    ::VariantInit(child);
    HWND dialog = m_dialog.GetSafeHwnd();
    POINT point = {x, y};
    ::ScreenToClient(dialog, &point);
    RECT client;
    ::GetClientRect(dialog, &client);
    // The right and bottom edges lie outside: in a client area 200 wide, x = 199 hits and x = 200
    // leaves the variant empty.
    if (!::PtInRect(&client, point))
        return S_OK;
    // The test with 4 takes precedence; the one with 0 runs only when it finds no item.
    CQxDlgItem* item = m_dialog.HitTestItem(point.x, point.y, 4);
    if (!item)
        item = m_dialog.HitTestItem(point.x, point.y, 0);
    if (item)
        return PutItem(item, child);
    // A point inside the client area but on no item belongs to the dialog itself.
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT CQxDialogAccessible::accDoDefaultAction(VARIANT child) {
    if (IsSelfChildId(child))
        return CQxAccessibleObject::accDoDefaultAction(child);
    return RouteToItem(child, true, [&](IAccessible* object, VARIANT self) { return object->accDoDefaultAction(self); });
}
