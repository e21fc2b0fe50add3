#pragma once
// CQNIconPatternEdit ("QNIconPatternEdit10"): a zoomed pixel editor for
// small pictures. Every pixel is a cell that is painted with a colour or
// transparent; the two mouse buttons paint with colours of their own (or
// erase) using one of eight tools, with one level of undo.
#include <windows.h>

#include <vector>

#include "uilib/controls/QxCustomControl.h"

class CQNIconPatternEdit : public CQxCustomControl {
    FW_DECLARE_DYNAMIC(CQNIconPatternEdit)
public:
    enum Tool { kPen, kLine, kEllipse, kFilledEllipse, kRectangle, kFilledRectangle, kFloodFill, kReplace };
    enum Event : DISPID {
        kEventUndoState = 1, kEventReplaced = 2, kEventPen = 3, kEventEllipse = 4, kEventFilled = 5,
        kEventLine = 6, kEventRectangle = 7, kEventResized = 8, kEventCursorCell = 10,
    };
    static constexpr DWORD kStyleGrid = 0x1;

    CQNIconPatternEdit();

    // What the hosting dialog sets: the pattern's columns and rows (at
    // least 1 each), the tool, each button's colour and erase flag, the
    // colour of new cells.
    void SetPatternSize(int columns, int rows);
    void SetGridMode(BOOL on) { m_dwStyle = on ? kStyleGrid : 0; }
    void SetTool(int tool) { m_nTool = tool; }
    void SetButton(bool left, BOOL erase, COLORREF colour);
    void SetDefaultColour(COLORREF colour) { m_crDefault = colour; }
    // The buffers made fresh (every cell painted with the default colour).
    void CreateBuffers();
    // Puts the undo copy back; FALSE when there is none.
    BOOL RestoreUndo();
    // A cell's state; FALSE outside the pattern or before the buffers exist.
    BOOL GetCell(int x, int y, COLORREF* colour, BOOL* painted) const;
    BOOL SetCell(int x, int y, COLORREF colour, BOOL painted);
    bool HasBuffers() const { return !m_colours.empty(); }
    SIZE GetPatternSize() const { return {m_nColumns, m_nRows}; }
    // The cell of a client point.
    POINT CellFromPoint(POINT point) const;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    struct Drag {
        bool active = false;
        POINT start = {}, last = {};
    };
    struct ButtonState {
        BOOL erase = FALSE;
        COLORREF colour = 0;
    };

    int Index(POINT cell) const { return cell.x + cell.y * m_nColumns; }
    bool InPattern(POINT cell) const;
    void TakeSnapshot();
    // Paints or erases the cell with the button's settings; true when it changed.
    bool PaintCell(POINT cell, const ButtonState& button);
    RECT CellsRect(POINT a, POINT b) const;
    void InvalidateCells(POINT a, POINT b);
    void OnPaint();
    void FitToCells(const RECT& client);
    void DrawCell(HDC dc, POINT cell, int f) const;
    void RedrawCell(POINT cell);
    void DrawRubberBand(POINT from, POINT to);
    POINT CellCentre(POINT cell) const;
    void OnButtonDown(bool left, UINT keys, POINT point);
    void OnMouseMove(POINT point);
    void OnButtonUp(bool left, POINT point);
    void ApplyShape(POINT start, POINT end, const ButtonState& button);
    void FloodFill(POINT start, const ButtonState& button);
    void Replace(POINT start, const ButtonState& button);

    DWORD m_dwStyle = 0;
    int m_nColumns = 16, m_nRows = 16;
    std::vector<COLORREF> m_colours;  // columns x rows, 0 when transparent
    std::vector<int> m_painted;
    std::vector<COLORREF> m_auxColours;  // columns x 3 x rows, kept with the cells for undo
    std::vector<int> m_auxPainted;
    std::vector<COLORREF> m_undoColours, m_undoAuxColours;
    std::vector<int> m_undoPainted, m_undoAuxPainted;
    bool m_bContextReady = false;  // the drawing context exists from the first paint
    Drag m_left, m_right;
    int m_nTool = kPen;
    ButtonState m_leftButton, m_rightButton = {FALSE, RGB(255, 255, 255)};
    COLORREF m_crDefault = RGB(255, 255, 255);
};
