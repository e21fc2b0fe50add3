#pragma once
// CQNLineStyleEdit ("QNLineStyleEdit10"): the cells of a line style as a
// strip of boxes across 32 places. The left button sets cells, the right
// button clears them (dragging too while the edit has the focus); Shift or
// Space toggles the cursor cell, Left and Right move the cursor (with Shift
// held carrying the cell's value along), Delete clears. Property 1
// CellCount (1..32); methods 3 ClearPattern, 4 InvertPattern; event 2
// PatternChange. The owner reads and sets the pattern on the object.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "controls/color/DotCellsAccessible.h"
#include "controls/color/core/LineStyleLayout.h"
#include "uilib/controls/QxCustomControl.h"

class CQNLineStyleEdit : public CQxCustomControl, private IDotCells {
    FW_DECLARE_DYNAMIC(CQNLineStyleEdit)
public:
    enum : DISPID { kCellCount = 1, kClearPattern = 3, kInvertPattern = 4 };
    enum : DISPID { kEventPatternChange = 2 };
    enum Action { kSet, kClear, kToggle };

    CQNLineStyleEdit();
    ~CQNLineStyleEdit() override;

    std::uint32_t GetPattern() const { return m_pattern; }
    // The whole pattern from the owner: redrawn, no event.
    void SetPattern(std::uint32_t pattern);
    int GetCellCount() const { return m_cellCount; }
    void SetCellCount(int n);
    int GetCursor() const { return m_cursor; }
    bool IsSet(int cell) const;
    void SetCell(int cell, Action action);
    void ClearPattern();
    void InvertPattern();
    qn::color::LineStyleLayout Layout() const { return m_layout; }

    void PreSubclassWindow() override;
    HRESULT GetProperty(DISPID id, VARTYPE type, void* value) override;
    HRESULT PutProperty(DISPID id, VARTYPE type, va_list args) override;
    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // IDotCells
    HWND CellsWindow() const override { return m_hWnd; }
    int CellCount() const override { return m_cellCount; }
    int CellColumns() const override { return m_cellCount; }
    bool CellRect(long child, RECT& rc) const override;
    long CellAt(POINT client) const override;
    bool IsCellSet(long child) const override { return IsSet(static_cast<int>(child - 1)); }
    void PutCell(long child, bool set) override;
    long CursorChild() const override { return m_cursor + 1; }
    void MoveCursorTo(long child) override;
    UINT ControlRole() const override { return 65499; }
    UINT CellRole() const override { return 65500; }

    void UpdateLayout();
    void FirePatternChange();
    void DrawCell(HDC dc, int cell) const;
    // The cursor in its contrasting colour, or erased in the cell's own.
    void DrawCursor(HDC dc, bool show) const;
    void RedrawCell(int cell);
    void ShowCursor(bool show);
    void OnButton(bool left, POINT point);
    void OnMove(WPARAM keys, POINT point);
    void OnKeyDown(UINT key, LPARAM flags);
    void OnPaint();

    short m_cellCount = 16;
    std::uint32_t m_pattern = 0xFFFF0000;
    int m_cursor = 0;
    int m_drawnCount = 16;
    qn::color::LineStyleLayout m_layout;
    bool m_focus = false;
    COLORREF m_setColour, m_clearColour, m_background;
    bool m_keyDown = false;
    std::unique_ptr<CDotCellsAccessible> m_accessible;
};
