#pragma once
// CQNCombo ("QNCombo10"): an editable drop-down combo. The edit part is the
// text engine; the list opens in a popup below it. Dialogs talk to it with
// CB_* messages (0-based) and through CQNComboProxy (1-based).
// Events: 2 (old, new) the current item changed; 4 (index, committed) the
// list closed; 5 the user changed the edit text; 8 the list is about to open.
#include <windows.h>

#include <string>
#include <vector>

#include "controls/dialog/text/QxEditEngine.h"
#include "uilib/controls/QxCustomControl.h"

class CQNCombo : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CQNCombo)
public:
    enum : DWORD { kTyped = 0x01, kSelNotified = 0x02, kFocusSelect = 0x08 };

    CQNCombo();
    ~CQNCombo() override;

    // Direct operations (0-based here; the proxy adds one).
    int InsertItem(int index, const wchar_t* text);  // -1 appends
    int DeleteItem(int index);
    void ResetContent();
    int Count() const { return static_cast<int>(m_items.size()); }
    int CurrentIndex() const { return m_current; }
    void SelectIndex(int index);  // -1: none
    std::wstring GetEditText() const { return m_engine.GetText(); }
    void SetEditText(const wchar_t* text);
    bool ReplaceSelection(const wchar_t* text);
    void SetVisibleItems(int count);
    // CB_FINDSTRING / CB_FINDSTRINGEXACT: from after start (-1: the first), wrapping.
    int Find(int start, const wchar_t* text, bool whole) const;
    const std::wstring& ItemText(int index) const { return m_items[static_cast<size_t>(index)]; }

    bool IsOpen() const { return m_popup && ::IsWindowVisible(m_popup); }
    void Open();
    void Close(bool committed, bool takeHighlighted);
    int Highlighted() const;
    CQxEditEngine& Engine() { return m_engine; }
    HWND Popup() const { return m_popup; }
    RECT ButtonRect() const { return m_button; }
    int GetControlKind() override { return 2; }

    // The popup list's own messages (its window procedure forwards them).
    LRESULT PopupMessage(HWND popup, UINT msg, WPARAM wParam, LPARAM lParam);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnComboMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool* handled);
    void OnSelChanged(int oldIndex, int newIndex);
    void OnEditChanged();
    void OnCloseUp(bool committed);
    int FindItemByPrefix(const std::wstring& text) const;
    void Highlight(int index);
    void Layout();
    void Edited(bool changed);
    void KeyDown(UINT vk);
    void Paint();

    CQxEditEngine m_engine;
    std::vector<std::wstring> m_items;
    int m_current = -1;
    int m_highlighted = -1;  // the list's highlight, kept while the list has no window
    HWND m_popup = nullptr;
    WNDPROC m_popupProc = nullptr;
    RECT m_button{};
    bool m_buttonPressed = false;
    int m_visibleItems = 7;
    DWORD m_state = 0;
    bool m_menuEnabled = true;
    bool m_takenWhileOpen = false;
};
