/*
 * Lets a dialog drive a list box by three kinds of route. Some methods go through dispatch ids
 * whatever the host, some prefer the in-process object and fall back to dispatch, and some work
 * only in process. Callers count items from 1, while the engine's ByIndex counts from 0. The
 * engine also knows an item's position, which is separate from its index, so code that edits a row
 * first finds the item by index and then asks PositionOf for its place.
 */
#include "controls/dialog/proxies/QNListBoxProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/list/QNListBox.h"
#include "uilib/controls/ControlVariants.h"

namespace {

// The cast relies on wchar_t being 16 bits wide, as it is on Windows. The view owns nothing, so
// the text must outlive it; null gives an empty view.
std::u16string_view Utf16(const wchar_t* text) {
    return text ? std::u16string_view(reinterpret_cast<const char16_t*>(text)) : std::u16string_view();
}

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// Zero-terminated parameter type lists for InvokeHelper. The arguments at each call must agree
// with the list in number, order and type, which is why int indices are cast to long for VT_I4.
constexpr BYTE kIndex[] = {VT_I4, 0};
constexpr BYTE kIndexBool[] = {VT_I4, VT_BOOL, 0};
constexpr BYTE kIndexVariant[] = {VT_I4, VT_VARIANT, 0};
constexpr BYTE kIndexColumnVariant[] = {VT_I4, VT_I4, VT_VARIANT, 0};
constexpr BYTE kTwoIndices[] = {VT_I4, VT_I4, 0};
constexpr BYTE kVariant[] = {VT_VARIANT, 0};

// A VARIANT holding the text as a BSTR, cleared when it goes.
struct TextVariant {
    explicit TextVariant(const wchar_t* text) { MakeBstrVariant(text, &value); }
    // Frees the BSTR, so the object has to stay in scope until the dispatch call that takes its
    // address has returned.
    ~TextVariant() { ::VariantClear(&value); }
    VARIANT value;
};

}  // namespace

CQNListBox* CQNListBoxProxy::ListBox() const { return QN_PROXY_TARGET(CQNListBox, *this); }

void CQNListBoxProxy::SetNoEntryMessage(const wchar_t* text) {
    if (CQNListBox* list = ListBox()) {
        list->Engine().SetEmptyMessage(std::u16string(Utf16(text)));
        list->Engine().InvalidateItems();
        return;
    }
    TextVariant variant(text);
    SetProperty(6, VT_VARIANT, &variant.value);
}

long CQNListBoxProxy::GetCount() const {
    long count = 0;
    GetProperty(15, VT_I4, &count);
    return count;
}

void CQNListBoxProxy::AddString(const wchar_t* text) {
    // There is no dispatch route here: without an in-process list the text is dropped.
    if (CQNListBox* list = ListBox())
        list->AddItem(Utf16(text));
}

void CQNListBoxProxy::InsertString(const wchar_t* text, int position) {
    CQNListBox* list = ListBox();
    // With three items, positions 1 to 4 pass and 4 appends; 0 and 5 are ignored.
    if (!list || position < 1 || position > list->Engine().Count() + 1)
        return;
    list->InsertItem(position, Utf16(text));
}

void CQNListBoxProxy::ResetContent() { InvokeHelper(16, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

void CQNListBoxProxy::DeleteString(int index) {
    InvokeHelper(17, DISPATCH_METHOD, VT_EMPTY, nullptr, kIndex, static_cast<long>(index));
}

void CQNListBoxProxy::EnsureCurSelVisible() { InvokeHelper(18, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

long CQNListBoxProxy::GetCurSel() const {
    long index = 0;
    GetProperty(14, VT_I4, &index);
    return index;
}

long CQNListBoxProxy::SetCurSel(int index) {
    SetProperty(14, VT_I4, static_cast<long>(index));
    // Read back, so the caller gets the selection the control really has, which may differ from
    // the index asked for.
    return GetCurSel();
}

long CQNListBoxProxy::FindString(const wchar_t* text) const {
    // A null text answers -1, which keeps it apart from 0 for a text that was not found.
    if (!text)
        return -1;
    if (ListBox())
        return FindItemString(CWideString(text));
    TextVariant variant(text);
    long found = 0;
    // The cast is needed because InvokeHelper is not const, although this call only queries the
    // control.
    const_cast<CQNListBoxProxy*>(this)->InvokeHelper(20, DISPATCH_METHOD, VT_I4, &found, kVariant, &variant.value);
    return found;
}

long CQNListBoxProxy::FindItemString(const CWideString& text) const {
    CQNListBox* list = ListBox();
    if (!list)
        return 0;
    const CQxListBoxEngine& engine = list->Engine();
    int position = engine.FindText(-1, Utf16(text.GetText()), true, true);
    // FindText answers a position, but callers expect an item index. A match at position 0 whose
    // m_index is 4 is reported as 5.
    return position >= 0 ? engine.At(position)->m_index + 1 : 0;
}

BOOL CQNListBoxProxy::IsSelected(int index) const {
    if (CQNListBox* list = ListBox()) {
        // One selection: the current item is the selected one.
        if (list->Engine().Mode() != 2)
            return index > 0 && GetCurSel() == index;
        const CQxListBoxItem* item = list->Engine().ByIndex(index - 1);
        return item && item->IsSelected();
    }
    long selected = 0;
    const_cast<CQNListBoxProxy*>(this)->InvokeHelper(23, DISPATCH_PROPERTYGET, VT_BOOL, &selected, kIndex,
                                                     static_cast<long>(index));
    return selected != 0;
}

BOOL CQNListBoxProxy::SetSelected(int index, BOOL on) {
    if (CQNListBox* list = ListBox()) {
        CQxListBoxItem* item = list->Engine().ByIndex(index - 1);
        // A missing or disabled item is refused for switching off as well as for switching on.
        if (!item || !item->IsEnabled())
            return FALSE;
        // In mode 2 each item is switched by itself. Otherwise switching on moves the single
        // selection, passing the 0-based index when a sort order is set and the item's position
        // when not. Switching off clears the selection only if this item holds it, so another
        // item's selection is left alone.
        if (list->Engine().Mode() == 2)
            list->Engine().SelectItem(item, on != FALSE);
        else if (on)
            list->Engine().SetCurSel(list->Engine().SortOrder() ? index - 1 : list->Engine().PositionOf(item));
        else if (item->IsSelected())
            list->Engine().SetCurSel(-1);
        return TRUE;
    }
    InvokeHelper(23, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kIndexBool, static_cast<long>(index), on);
    return TRUE;
}

BOOL CQNListBoxProxy::GetCheck(int index) const {
    long checked = 0;
    const_cast<CQNListBoxProxy*>(this)->InvokeHelper(27, DISPATCH_PROPERTYGET, VT_BOOL, &checked, kIndex,
                                                     static_cast<long>(index));
    return checked != 0;
}

BOOL CQNListBoxProxy::SetCheck(int index, BOOL on) {
    InvokeHelper(27, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kIndexBool, static_cast<long>(index), on);
    // TRUE means the control now shows the requested state. Comparing with on != FALSE brings any
    // nonzero value to 1, the form GetCheck answers: on = 5 still matches a checked item.
    return GetCheck(index) == (on != FALSE);
}

std::wstring CQNListBoxProxy::GetItemText(int index) const {
    if (CQNListBox* list = ListBox()) {
        const CQxListBoxItem* item = list->Engine().ByIndex(index - 1);
        return item ? Wide(item->Label()) : std::wstring();
    }
    VARIANT text;
    ::VariantInit(&text);
    const_cast<CQNListBoxProxy*>(this)->InvokeHelper(25, DISPATCH_PROPERTYGET, VT_VARIANT, &text, kIndex,
                                                     static_cast<long>(index));
    // The detached BSTR belongs to this method and is freed below. Its length comes from
    // SysStringLen, so embedded nulls are kept; a null BSTR gives an empty string, and
    // SysFreeString accepts null.
    BSTR copy = DetachVariantBstr(&text);
    std::wstring result = copy ? std::wstring(copy, ::SysStringLen(copy)) : std::wstring();
    ::SysFreeString(copy);
    return result;
}

void CQNListBoxProxy::GetItemTextString(int index, CWideString& out) const {
    // Answers empty for a hosted control, even though GetItemText itself could fetch the text
    // through dispatch.
    out = CWideString(ListBox() ? GetItemText(index).c_str() : L"");
}

void CQNListBoxProxy::SetItemText(int index, const wchar_t* text) {
    if (CQNListBox* list = ListBox()) {
        // In process, a null text leaves the item as it was. SetText wants a position, hence
        // PositionOf; column 0 is the item's own text.
        if (const CQxListBoxItem* item = list->Engine().ByIndex(index - 1); item && text)
            list->Engine().SetText(list->Engine().PositionOf(item), 0, Utf16(text));
        return;
    }
    TextVariant variant(text);
    InvokeHelper(25, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kIndexVariant, static_cast<long>(index),
                 &variant.value);
}

void CQNListBoxProxy::GetSubItemText(int index, int column, CWideString& out) const {
    CQNListBox* list = ListBox();
    const CQxListBoxItem* item = list ? list->Engine().ByIndex(index - 1) : nullptr;
    // A negative column is turned away before Text is asked; a null answer from Text ends as an
    // empty string.
    const std::u16string* text = item && column >= 0 ? item->Text(column) : nullptr;
    out = CWideString(text ? Wide(*text).c_str() : L"");
}

void CQNListBoxProxy::SetSubItemText(int index, int column, const wchar_t* text) {
    if (CQNListBox* list = ListBox()) {
        // Unlike in SetItemText, a null text is not skipped: Utf16 turns it into an empty one,
        // which clears the cell.
        if (const CQxListBoxItem* item = list->Engine().ByIndex(index - 1); item && column >= 0)
            list->Engine().SetText(list->Engine().PositionOf(item), column, Utf16(text));
        return;
    }
    TextVariant variant(text);
    InvokeHelper(24, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kIndexColumnVariant, static_cast<long>(index),
                 static_cast<long>(column), &variant.value);
}

void CQNListBoxProxy::SetSubItemTextString(int index, int column, const CWideString& text) {
    // This test keeps the call in process; SetSubItemText alone would go on to dispatch.
    if (ListBox())
        SetSubItemText(index, column, text.GetText());
}

void CQNListBoxProxy::AddColumn(int position) {
    InvokeHelper(21, DISPATCH_METHOD, VT_EMPTY, nullptr, kIndex, static_cast<long>(position));
}

void CQNListBoxProxy::SetColumn(int column, int position) {
    InvokeHelper(29, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kTwoIndices, static_cast<long>(column),
                 static_cast<long>(position));
}

void CQNListBoxProxy::ResetColumns() { InvokeHelper(30, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

void CQNListBoxProxy::GetItemRect(int index, int column, RECT* rc) const {
    // The index is handed over as received, without the subtraction that ByIndex needs.
    if (CQNListBox* list = ListBox(); list && rc)
        *rc = list->ColumnRect(index, column);
}

long CQNListBoxProxy::GetNotify() const {
    CQNListBox* list = ListBox();
    return list ? list->GetNotifyTop() : 0;
}

void CQNListBoxProxy::SetNotify(long on) {
    if (CQNListBox* list = ListBox(); list && (on == 0 || on == 1))
        list->SetNotifyTop(static_cast<int>(on));
}
