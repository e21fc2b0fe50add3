#pragma once
// CQNDropDownList ("QNDropDownList10"): the non-editable drop-down list: a
// field showing the current item with a drop button, and the shared popup
// list. Dialogs talk to it with CB_* messages (0-based) or call it directly
// (1-based, 0 = none). Events: 2 the list is about to open; 5 (index,
// reason) the list closed; 6 (old, new) the current item changed.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/dialog/dropdown/DropFieldAccessible.h"
#include "controls/list/DropComboBase.h"

class CQNDropDownList : public CQxDropComboBase, private IQxDropField {
    FW_DECLARE_DYNAMIC(CQNDropDownList)
public:
    CQNDropDownList();
    ~CQNDropDownList() override;

    // 1-based; 0 when none.
    int GetCurSel() const { return GetCurrent() + 1; }
    // 0 (nothing changes) for an index below 0 or above the count, or an empty list.
    int SetCurSel(int index);
    int GetCount() const { return Count(); }
    void ShowDropDown(BOOL show);
    void ResetContent();
    // The new item's 1-based position; 0 on failure.
    int AddString(const wchar_t* text);
    // Before the item at the 1-based position (past the count appends).
    int InsertString(const wchar_t* text, int position);
    // Empty outside 1 .. count.
    std::wstring GetItemText(int index) const { return Engine().Text(index - 1); }
    void DeleteItem(int index);
    void SetSorted(long mode);
    int PopupHeight() const override;

    void LoadProperties(CFwPropExchange* px) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void BeforeOpen() override;
    void OnSelChange(int oldIndex, int newIndex) override;
    void OnCloseUp(bool changed) override;

private:
    LRESULT OnComboMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool* handled);
    // 0-based: the item from after start on (wrapping) that matches; -1 none.
    int Find(int start, const wchar_t* text, bool exact) const;
    void Paint();
    void NotifyCreated(int position);

    // IQxDropField
    HWND FieldWindow() const override { return m_hWnd; }
    RECT ValueRect() const override { return FieldRect(); }
    RECT DropButtonArea() const override { return ButtonRect(); }
    bool IsPopupOpen() const override { return IsOpen(); }
    HWND PopupHandle() const override { return PopupWindow(); }
    bool IsButtonPressed() const override;
    void TogglePopup() override;
    bool ValueText(std::wstring& text) const override;

    std::unique_ptr<CQxDropFieldAccessible> m_accessible;
};
