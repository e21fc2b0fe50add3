#pragma once
// CCellGridControl: the always-open grid of cells behind the colour,
// gradation and hatching grids: the geometry of CellGridLayout, selection by
// keys and mouse, scrolling (bar and wheel), Enter and double click choosing,
// painting. A subclass gives the items, draws a cell and raises the events.
#include <windows.h>

#include <memory>
#include <string>

#include "controls/color/CellGridAccessible.h"
#include "controls/color/core/CellGridLayout.h"
#include "uilib/controls/QxCustomControl.h"

class CCellGridControl : public CQxCustomControl, private IQxGridCells {
    FW_DECLARE_DYNAMIC(CCellGridControl)
public:
    CCellGridControl(int lines, int columns);
    ~CCellGridControl() override;

    virtual int ItemCount() const = 0;
    int Current() const { return m_current; }
    // 1-based, 0 for none: the selection procedure (ignored outside or when unchanged).
    void SelectIndex(long k);
    // The 1-based index of the cell at a client point, 0 for none.
    long HitTestIndex(POINT client) const;
    int Lines() const { return m_layout.lines; }
    int Columns() const { return m_layout.columns; }
    void SetLines(long lines);
    void SetColumns(long columns);
    bool ScrollBarVisible() const { return m_scrollBar; }
    void SetScrollBarVisible(bool visible);
    int ScrollDirection() const { return m_layout.rowMajor ? 2 : 1; }
    void SetScrollDirection(long direction);
    int FirstVisible() const { return m_layout.first; }
    const qn::color::CellGridLayout& Layout() const;

    int GetControlKind() override { return 4; }
    // Methods -550 Refresh (through RefreshGrid) and 10 HitTest(x, y, screen).
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    // The persisted grid properties when the control data is of version
    // expected: "CellLines", "CellColumns", (with view) "View", then
    // "VisibleScrollBar" and "ScrollDirection". Counts below 1 read as 1.
    // False (nothing read) for another version or while saving.
    bool LoadGridProperties(CFwPropExchange* px, unsigned long expected, long* view);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    virtual void DrawCell(HDC dc, const RECT& rect, int index, bool current) = 0;
    virtual COLORREF Background() const { return ::GetSysColor(COLOR_BTNFACE); }
    // Whether the border follows the visual style (the hatching grid keeps the plain one).
    virtual bool ThemesBorder() const { return true; }
    // After a selection that reached a window.
    virtual void OnSelected(int oldIndex) = 0;
    virtual void OnChoose(int index) = 0;
    virtual void RefreshGrid() { Reclamp(); }
    // The accessible name of item index.
    virtual std::wstring ItemName(int index) const = 0;
    // What HitTest answers for a 1-based cell (0 none): the index itself by default.
    virtual long HitValue(long cell) const { return cell; }
    // Sets the current item without events (table replacements).
    void SetCurrentQuietly(int index) { m_current = index; }
    void ItemsChanged();
    void RepaintCell(int index);
    void Reclamp();
    void UpdateScrollBar();
    // Choose for index, then WM_COMMAND code 2 to the parent.
    void ChooseAndNotify(int index);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void OnKey(UINT vk);
    void OnScroll(int code, int bar);
    void OnDrag(POINT point);
    // The neighbour past the edge the point lies beyond, -1 inside.
    int BeyondEdge(POINT point) const;
    void StopAutoScroll();
    void ScrollSteps(int delta);
    // Brings the view from first item oldFirst to the layout's first item.
    void ShowScrolledFrom(int oldFirst);
    qn::color::CellGridLayout& Synced() const;

    // IQxGridCells: the accessible list's view of the grid.
    const qn::color::CellGridLayout& GridLayout() const override { return Synced(); }
    HWND PopupWindow() const override { return m_hWnd; }
    HWND OwnerWindow() const override { return m_hWnd; }
    int CellCount() const override { return ItemCount(); }
    int CellColumns() const override { return m_layout.columns; }
    int CurrentCell() const override { return m_current; }
    bool CellRect(int index, RECT& rc) const override;
    bool CellShown(int index) const override { return Synced().IsShown(index); }
    int CellAt(POINT client) const override { return static_cast<int>(HitTestIndex(client)) - 1; }
    std::wstring CellName(int index) const override { return ItemName(index); }
    void SelectCell(int index) override { SelectIndex(index + 1); }
    // The default action chooses the current item, whichever child it was asked of.
    void ChooseCell(int) override {
        if (m_current >= 0)
            ChooseAndNotify(m_current);
    }

    mutable qn::color::CellGridLayout m_layout;
    std::unique_ptr<CCellGridAccessible> m_accessible;
    int m_current = -1;
    bool m_scrollBar = true;
    bool m_dragging = false;
    bool m_autoScroll = false;
    bool m_themed = false;
    static constexpr UINT_PTR kAutoScrollTimer = 100;
};
