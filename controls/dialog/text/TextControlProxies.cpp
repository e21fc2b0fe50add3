/*
 * Forwards calls from a dialog to the control behind its window. Each typed call looks the control
 * up again through a dynamic cast, so no pointer is kept between calls and a missing or different
 * control ends in a default answer or no action. Numeric values go through dispatch property 0
 * instead of the class. The combo part converts between 1-based indices outside and 0-based ones
 * inside, and its text and caret setters try three kinds of target in turn.
 */
#include "controls/dialog/text/TextControlProxies.h"
#include "uilib/controls/DispatchParams.h"

#include "controls/dialog/text/QNCombo.h"
#include "controls/dialog/text/QNEditText.h"
#include "controls/dialog/text/QNEditValue.h"
#include "controls/dialog/text/QNEditValue2.h"
#include "uilib/controls/ComboBoxEx.h"
#include "uilib/controls/ControlVariants.h"

namespace {
// Null covers both cases: no control at all, and a control of another class.
template <class T>
T* ControlAs(const CQxControlProxy& proxy) {
    return dynamic_cast<T*>(proxy.Control());
}
// Copies unit by unit, which loses nothing because wchar_t is 16 bits wide on Windows; surrogate
// pairs stay intact.
std::wstring W(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
// A null pointer becomes an empty string, so callers may pass null for the character lists.
std::u16string U16(const wchar_t* text) { return text ? std::u16string(text, text + wcslen(text)) : std::u16string(); }
}  // namespace

// ---- text edit ----

CQNEditText* CQNEditTextProxy::Edit() const { return ControlAs<CQNEditText>(*this); }

void CQNEditTextProxy::SetMultiLine(BOOL on) {
    if (CQNEditText* edit = Edit())
        edit->SetMultiLine(on != FALSE);
}
void CQNEditTextProxy::SetLimitText(int length) {
    if (CQNEditText* edit = Edit())
        edit->SetMaxLength(length);
}
void CQNEditTextProxy::SetScrollBars(int mode) {
    // A mode with bit 0x8000 set is ignored altogether, leaving the current scroll bars as they
    // are.
    if (CQNEditText* edit = Edit(); edit && !(mode & 0x8000))
        edit->SetScrollBars(mode);
}
void CQNEditTextProxy::SetPermitString(const wchar_t* chars) {
    if (CQNEditText* edit = Edit())
        edit->Engine().Core().SetAllowedChars(U16(chars));
}
std::wstring CQNEditTextProxy::GetTextString() const {
    CQNEditText* edit = Edit();
    return edit ? edit->GetText() : std::wstring();
}
void CQNEditTextProxy::SetText(const wchar_t* text) {
    CQNEditText* edit = Edit();
    // The read-only check applies before the window exists as well, so a text set after
    // SetReadOnly(TRUE) is dropped.
    if (!edit || edit->Engine().Core().IsReadOnly())
        return;
    // Without a window the text is only handed to the control; ReplaceAll is kept for a control
    // whose window exists.
    if (!edit->m_hWnd) {
        edit->SetText(text);
        return;
    }
    edit->ReplaceAll(text);
}
void CQNEditTextProxy::SetEnabledKana(BOOL on) {
    if (CQNEditText* edit = Edit())
        edit->SetEnabledKana(on != FALSE);
}
void CQNEditTextProxy::SetReadOnly(BOOL on) {
    if (CQNEditText* edit = Edit())
        edit->SetReadOnly(on != FALSE);
}
BOOL CQNEditTextProxy::GetModify() const {
    CQNEditText* edit = Edit();
    return edit && edit->Engine().Core().IsModified();
}
void CQNEditTextProxy::SetModify(BOOL on) {
    if (CQNEditText* edit = Edit())
        edit->Engine().Core().SetModify(on != FALSE);
}
void CQNEditTextProxy::SetPasswordMode(BOOL on) {
    if (CQNEditText* edit = Edit())
        edit->SetPasswordMode(on != FALSE);
}
int CQNEditTextProxy::GetLineCount() const {
    CQNEditText* edit = Edit();
    return edit ? edit->Engine().Core().LineCount() : 0;
}
int CQNEditTextProxy::GetLineEndPosition(int line) const {
    CQNEditText* edit = Edit();
    return edit ? edit->Engine().Core().LineEndOffset(line) : 0;
}
int CQNEditTextProxy::GetLineLength(int line) const {
    CQNEditText* edit = Edit();
    // A missing control gives -1 here, unlike the 0 of the neighbouring getters.
    return edit ? edit->Engine().Core().LineLengthWithBreak(line) : -1;
}
void CQNEditTextProxy::SetSel(int start, int end) {
    if (CQNEditText* edit = Edit())
        edit->Engine().SetSel(start, end);
}
int CQNEditTextProxy::GetCaretLine() const {
    CQNEditText* edit = Edit();
    return edit ? edit->Engine().Core().CaretLine() : 0;
}
int CQNEditTextProxy::GetCaretColumn() const {
    CQNEditText* edit = Edit();
    return edit ? edit->Engine().Core().CaretColumn() : 0;
}
void CQNEditTextProxy::GetCaretPos(int* line, int* column) const {
    // Either pointer may be null when the caller wants only the other value.
    if (line)
        *line = GetCaretLine();
    if (column)
        *column = GetCaretColumn();
}
void CQNEditTextProxy::SetCaretPos(int line, int column) {
    if (CQNEditText* edit = Edit())
        edit->Engine().SetCaret(line, column);
}
void CQNEditTextProxy::DeleteSelection() {
    if (CQNEditText* edit = Edit())
        edit->DeleteSelection();
}
int CQNEditTextProxy::GetTextLength() const {
    CQNEditText* edit = Edit();
    // Counts wchar_t units, so a character stored as a surrogate pair counts as two. The whole
    // text is fetched to measure it.
    return edit ? static_cast<int>(edit->GetText().size()) : 0;
}
std::wstring CQNEditTextProxy::GetSelectedText() const {
    CQNEditText* edit = Edit();
    return edit ? edit->Engine().GetSelectedText() : std::wstring();
}
std::wstring CQNEditTextProxy::GetLineText(int line) const {
    CQNEditText* edit = Edit();
    return edit ? W(edit->Engine().Core().LineText(line, true)) : std::wstring();
}

// ---- numeric edit ----

CQNEditValue* CQNEditValueProxy::Value() const { return ControlAs<CQNEditValue>(*this); }

long CQNEditValueProxy::GetValue() const {
    // Starting from 0 gives the answer for a property read that stores nothing.
    long value = 0;
    GetProperty(0, VT_I4, &value);
    return value;
}
void CQNEditValueProxy::SetValue(long value) {
    // Without a dispatch interface or a control site there is nothing to receive the property, so
    // the value is dropped silently.
    if (ControlDispatch() || m_pCtrlSite)
        SetProperty(0, VT_I4, value);
}
void CQNEditValueProxy::SetValueShown(BOOL shown) {
    // The two numeric edits are looked up as separate classes, so the second is tried when the
    // first cast fails.
    if (CQNEditValue* edit = Value())
        edit->SetValueShown(shown != FALSE);
    else if (auto* other = ControlAs<CQNEditValue2>(*this))
        other->SetValueShown(shown != FALSE);
}
void CQNEditValueProxy::MoveWindow(const RECT& rect, BOOL repaint) {
    // Only CQNEditValue2 places its spin button along with itself; other controls take the plain
    // move.
    if (auto* edit = ControlAs<CQNEditValue2>(*this))
        edit->MoveWithSpin(rect, repaint != FALSE);
    else
        CQxControlProxy::MoveWindow(rect, repaint);
}
HWND CQNEditValueProxy::GetSpinButton() const {
    auto* edit = ControlAs<CQNEditValue2>(*this);
    return edit ? edit->SpinWindow() : nullptr;
}

// ---- combo ----

CQNCombo* CQNComboProxy::Combo() const { return ControlAs<CQNCombo>(*this); }

int CQNComboProxy::GetSelectedItem() const {
    CQNCombo* combo = Combo();
    // An empty combo answers -1, the same as a missing one. With items, a current index of 2
    // becomes 3, and -1 for no selection would become 0.
    if (!combo || combo->Count() == 0)
        return -1;
    return combo->GetCurrent() + 1;
}
void CQNComboProxy::SelectItem(int index) {
    // Item 1 becomes index 0, and 0, meaning no item, is passed on as -1.
    if (CQNCombo* combo = Combo())
        combo->SelectIndex(index - 1);
}
std::wstring CQNComboProxy::GetEditText() const {
    CQNCombo* combo = Combo();
    return combo ? combo->GetEditText() : std::wstring();
}
int CQNComboProxy::GetCount() const {
    CQNCombo* combo = Combo();
    return combo ? combo->Count() : 0;
}
void CQNComboProxy::SetAllowedChars(const wchar_t* chars) {
    if (CQNCombo* combo = Combo())
        combo->EditEngine().Core().SetAllowedChars(U16(chars));
}
void CQNComboProxy::SetDropDownLines(int count) {
    if (CQNCombo* combo = Combo())
        combo->SetVisibleItems(count);
}
void CQNComboProxy::ResetContent() {
    if (CQNCombo* combo = Combo())
        combo->ResetContent();
}
void CQNComboProxy::DeleteString(int index) {
    // Takes the same 1-based index as SelectItem: 3 deletes the item at index 2.
    if (CQNCombo* combo = Combo())
        combo->DeleteItem(index - 1);
}
void CQNComboProxy::ReplaceSelString(const wchar_t* text) {
    if (CQNCombo* combo = Combo())
        combo->ReplaceSelection(text);
}
void CQNComboProxy::SetEditSel(int start, int end) {
    // The selection is ignored until the combo has a window.
    if (CQNCombo* combo = Combo(); combo && combo->m_hWnd)
        combo->EditEngine().SetSel(start, end);
}
// The library's wide-character combo box behind the window, if that is what it is.
CComboBoxEx* CQNComboProxy::WideCombo() const {
    // The handle is checked before the lookup and the runtime class before the static cast, so
    // null comes back for a window of another kind.
    CFwWnd* window = m_hWnd ? CFwWnd::FromHandlePermanent(m_hWnd) : nullptr;
    return window && window->IsKindOf(FW_RUNTIME_CLASS(CComboBoxEx)) ? static_cast<CComboBoxEx*>(window) : nullptr;
}
void CQNComboProxy::SetEditText(const wchar_t* text) {
    // The order matters: the wide combo box is recognised by its window, then the CQNCombo by its
    // control. Only when there is no control object at all does the call go out through dispatch;
    // a control of some other class is left untouched.
    if (CComboBoxEx* wide = WideCombo()) {
        wide->SetEditText(text);
    } else if (CQNCombo* combo = Combo()) {
        combo->SetEditText(text);
    } else if (!Control()) {
        VARIANT value;
        // If the string variant cannot be made, the call is dropped without telling the caller.
        if (!MakeBstrVariant(text, &value))
            return;
        // The parameter list is terminated by 0 and names one argument, a VARIANT, which is passed
        // by address and stays ours to clear.
        static const BYTE kVariant[] = {VT_VARIANT, 0};
        InvokeHelper(17, DISPATCH_METHOD, VT_EMPTY, nullptr, kVariant, &value);
        ::VariantClear(&value);
    }
}
void CQNComboProxy::SetCaretPos(int position) {
    if (CComboBoxEx* wide = WideCombo()) {
        wide->SetCaretPos(position);
    } else if (CQNCombo* combo = Combo()) {
        if (combo->m_hWnd)
            combo->EditEngine().SetCaret(0, position);
    } else if (!Control()) {
        BOOL dropped = FALSE;
        // The method returns a BOOL, which is received only to match the call and then ignored.
        InvokeHelper(19, DISPATCH_METHOD, VT_BOOL, &dropped, kI4I4, 0L, static_cast<long>(position));
    }
}
int CQNComboProxy::AddString(const wchar_t* text) {
    CQNCombo* combo = Combo();
    // Inserting at -1 asks for the end of the list. The returned index is shifted by one, so 0
    // becomes 1 and a refusal of -1 becomes 0.
    return combo ? combo->InsertItem(-1, text) + 1 : 0;
}
