#pragma once
// Typed proxies of the text controls: how a dialog member reaches the control
// behind its window. Each looks the control up and calls it directly; on a
// window that is not such a control they answer 0 (or nothing), except the
// text-edit accessors, which callers use only on text edits.
#include <windows.h>

#include <string>

#include "uilib/controls/QxControlProxy.h"

class CQNEditText;
class CQNEditValue;
class CQNCombo;
class CComboBoxEx;

class CQNEditTextProxy : public CQxControlProxy {
public:
    void SetMultiLine(BOOL on);
    void SetLimitText(int length);
    void SetScrollBars(int mode);
    void SetPermitString(const wchar_t* chars);
    std::wstring GetTextString() const;
    // Replaces the whole text unless read-only; then modified and event 1.
    void SetText(const wchar_t* text);
    void SetEnabledKana(BOOL on);
    void SetReadOnly(BOOL on);
    BOOL GetModify() const;
    void SetModify(BOOL on);
    void SetPasswordMode(BOOL on);
    int GetLineCount() const;
    int GetLineEndPosition(int line) const;
    int GetLineLength(int line) const;
    void SetSel(int start, int end);
    int GetCaretLine() const;
    int GetCaretColumn() const;
    void GetCaretPos(int* line, int* column) const;
    void SetCaretPos(int line, int column);
    void DeleteSelection();
    int GetTextLength() const;
    std::wstring GetSelectedText() const;
    std::wstring GetLineText(int line) const;

private:
    CQNEditText* Edit() const;
};

class CQNEditValueProxy : public CQxControlProxy {
public:
    long GetValue() const;   // dispatch id 0; 0 when absent
    void SetValue(long value);
    void SetValueShown(BOOL shown);
    // The alternate numeric edit's spin window while it is shown, else null.
    HWND GetSpinButton() const;
    // The alternate numeric edit moves with its spin button beside it.
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);

private:
    CQNEditValue* Value() const;
};

class CQNComboProxy : public CQxControlProxy {
public:
    // Indices are 1-based; 0 is no item.
    int GetSelectedItem() const;  // -1 without items or control
    void SelectItem(int index);
    std::wstring GetEditText() const;
    int GetCount() const;
    void SetAllowedChars(const wchar_t* chars);
    void SetDropDownLines(int count);
    void ResetContent();
    void DeleteString(int index);
    void ReplaceSelString(const wchar_t* text);
    void SetEditSel(int start, int end);
    // Also for the library's wide-character combo box and, through method 17
    // and 19, for a hosted OLE combo.
    void SetEditText(const wchar_t* text);
    void SetCaretPos(int position);
    int AddString(const wchar_t* text);  // 1-based index, 0 when refused

private:
    CQNCombo* Combo() const;
    CComboBoxEx* WideCombo() const;
};
