#pragma once
// CDrawListView: a report list view with whole-row selection that stays
// visible while the dialog's focus is elsewhere. Where the list view takes
// extended styles it uses full-row select; otherwise, or when the owner
// asks, it draws its rows itself as an owner-drawn list.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/FwListCtrl.h"

class CDrawListView : public CFwListCtrl {
    FW_DECLARE_DYNAMIC(CDrawListView)
public:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    void SetFullRowSelect(int mode);
    void SetShowSelAlways(int mode);
    // Only with the selection shown always: 1 never uses the extended
    // styles and draws the rows itself.
    void SetOwnerDrawMode(int on);
    // 1 small icons, 2 list, 3 report, icons otherwise.
    void SetViewStyle(int type);
    int GetFocusedItem() const;
    void SelectAndFocusItem(int index);
    // The width of the last column (0 when none) and, when asked, its index.
    int GetLastColumnWidth(int* lastIndex = nullptr) const;
    // text, or its start with "..." when it does not fit width less padding.
    static std::wstring FitTextWithEllipsis(HDC dc, const std::wstring& text, int width, int padding);

    bool ExtendedStylesAvailable() const { return m_bExtendedAvailable; }
    bool DrawsRowsItself() const { return (GetStyle() & LVS_OWNERDRAWFIXED) != 0; }

    int m_nEnabledAtCreation = 1;
    int m_nHeaderDrag = 0;
    int m_nApplyOnClick = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool IsReport() const { return (GetStyle() & LVS_TYPEMASK) == LVS_REPORT; }
    void Probe();
    void ApplyRowStyle(DWORD style);
    DWORD RowStyle(DWORD current) const;
    void Repaint() { ::InvalidateRect(m_hWnd, nullptr, TRUE); }
    int ColumnsRight() const;
    LRESULT ClickBesideColumns(UINT msg, WPARAM wParam, LPARAM lParam);
    void InvalidateRows(bool selectedToo);
    // With the list view's own full-row selection: the selected rows carried
    // on to the client's right edge.
    void PaintStripBesideColumns();

    int m_nRowSelect = 0;
    int m_nShowSelection = 0;
    int m_nOwnerDraw = 0;
    int m_nApplied = 0;
    DWORD m_dwStyle = 0;  // the extended style kept for the first click
    bool m_bExtendedAvailable = false;
    COLORREF m_text = 0, m_back = 0;
    int m_nLastWidth = 1;  // from the last WM_SIZE: the least right edge of a repainted row
};
