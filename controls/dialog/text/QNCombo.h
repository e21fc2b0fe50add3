#pragma once
// CQNCombo ("QNCombo10"): an editable drop-down combo. The edit part is the
// text engine; the list is the shared drop-down popup below (or above) it.
// Dialogs talk to it with CB_* messages (0-based) and through CQNComboProxy
// (1-based).
// Events: 2 (old, new) the current item changed; 4 (index, committed) the
// list closed; 5 the user changed the edit text; 8 the list is about to open.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/dialog/text/QxEditEngine.h"
#include "controls/dialog/dropdown/DropFieldAccessible.h"
#include "controls/list/DropComboBase.h"

class CQNComboAccessible;

class CQNCombo : public CQxDropComboBase, private IQxDropField {
    FW_DECLARE_DYNAMIC(CQNCombo)
public:
    enum : DWORD { kTyped = 0x01, kSelNotified = 0x02, kFocusSelect = 0x08 };

    CQNCombo();
    ~CQNCombo() override;

    // Direct operations (0-based here; the proxy adds one).
    int InsertItem(int index, const wchar_t* text);  // -1 appends
    int DeleteItem(int index);
    void ResetContent();
    void SelectIndex(int index);  // -1: none
    std::wstring GetEditText() const { return m_engine.GetText(); }
    void SetEditText(const wchar_t* text);
    bool ReplaceSelection(const wchar_t* text);
    void SetVisibleItems(int count) { SetVisibleRows(count); }
    // CB_FINDSTRING / CB_FINDSTRINGEXACT: from after start (-1: the first), wrapping.
    int Find(int start, const wchar_t* text, bool whole) const;
    const std::wstring& ItemText(int index) const { return Engine().Text(index); }

    // The list's highlighted row (-1 none).
    int Highlighted() const { return CurrentIndex(); }
    CQxEditEngine& EditEngine() { return m_engine; }
    int GetControlKind() override { return 2; }

    void CloseUp(bool committed, bool takeHighlighted) override;
    int PopupHeight() const override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void BeforeOpen() override;
    void AfterOpen() override;
    void OnSelChange(int oldIndex, int newIndex) override;
    // A click released on a row commits it.
    void OnPopupTake() override { CloseUp(true, true); }
    void OnPopupEnter() override { CloseUp(true, true); }
    void OnPopupEscape() override { CloseUp(false, false); }

private:
    LRESULT OnComboMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool* handled);
    void OnEditChanged();
    void FireCloseUp(bool committed);
    int FindItemByPrefix(const std::wstring& text) const;
    void Highlight(int index) { Engine().SetCurrentIndex(index); }
    void Layout();
    void Edited(bool changed);
    void KeyDown(UINT vk);
    void Paint();

    // IQxDropField
    HWND FieldWindow() const override { return m_hWnd; }
    RECT ValueRect() const override { return FieldRect(); }
    RECT DropButtonArea() const override { return ButtonRect(); }
    bool IsPopupOpen() const override { return IsOpen(); }
    HWND PopupHandle() const override { return PopupWindow(); }
    bool IsButtonPressed() const override;
    void TogglePopup() override;
    bool ValueText(std::wstring& text) const override;

    CQxEditEngine m_engine;
    DWORD m_state = 0;
    bool m_menuEnabled = true;
    std::unique_ptr<CQNComboAccessible> m_accessible;
};
