#pragma once
// CQNStandardCombo ("QNStandardCombo10"): a simple combo, an edit part drawn
// and edited by the text engine over an always visible, owner-drawn list
// (CQNStandardComboList, id 1). Typing scrolls the list to the first item
// that starts with the text; choosing an item copies its text up.
// Events: 1 the edit text changed, 2 (old, new) a list choice was taken.
#include <windows.h>

#include <list>
#include <memory>
#include <string>

#include "controls/dialog/text/QxEditEngine.h"
#include "uilib/controls/QxCustomControl.h"

class CQNStandardComboList {
public:
    enum SortMode { kInsertionOrder = 0, kAscending = 1, kDescending = 2 };

    void SetEngine(CQxEditEngine* engine) { m_engine = engine; }
    void SetSortMode(SortMode mode) { m_sort = mode; }
    void DrawItem(const DRAWITEMSTRUCT& item, HFONT font) const;
    int CompareItem(const COMPAREITEMSTRUCT& item) const;
    // WM_IME_STARTCOMPOSITION while the list has the focus: the composition
    // shows at the combo's caret.
    static POINT CompositionPoint(POINT caret, int comboTop, int listTop) {
        return {caret.x - 2, caret.y + comboTop - listTop - 2};
    }

    HWND m_hWnd = nullptr;

private:
    CQxEditEngine* m_engine = nullptr;
    SortMode m_sort = kInsertionOrder;
};

class CQNStandardComboAccessible;

class CQNStandardCombo : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CQNStandardCombo)
public:
    CQNStandardCombo();
    ~CQNStandardCombo() override;

    // Items (UTF-16; the combo keeps the text). The index, or -1.
    int AddItem(const wchar_t* text);
    int FindItem(const wchar_t* text, int start, bool whole, bool caseSensitive) const;
    std::wstring GetText() const { return m_engine.GetText(); }
    void SetText(const wchar_t* text) { m_engine.SetText(text); }
    CQxEditEngine& Engine() { return m_engine; }
    CQNStandardComboList& List() { return m_list; }
    int SelectionNumber() const { return m_selection; }
    const RECT& EditRect() const { return m_editRect; }
    int GetControlKind() override { return 2; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnCreate(LPARAM lParam);
    void OnTextChanged();
    void OnSelChange();
    LRESULT OnVKeyToItem(UINT vk);
    void Edited(bool changed);
    HFONT ParentFont() const;

    CQxEditEngine m_engine;
    CQNStandardComboList m_list;
    std::list<std::wstring> m_items;
    RECT m_editRect{};
    int m_lineHeight = 12;
    int m_selection = 0;
    std::unique_ptr<CQNStandardComboAccessible> m_accessible;
};
