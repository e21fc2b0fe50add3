#pragma once
// The address list's grid window ("QNAdlGrid10"): draws the displayed records
// of the open book (header, row headers with the selection, cells, the
// current cell), moves the cursor by keyboard and mouse, and raises the
// list's events to whoever owns it. It holds no data of its own: every paint
// reads the engine's book, so an engine call only has to ask for a redraw.
#include <windows.h>
#include <oaidl.h>

#include <array>
#include <span>

#include "addressbook/win/GridLayout.h"
#include "addressbook/win/GridScrollBar.h"

namespace qn::adl {

// Event numbers of the list control.
enum GridEvent : DISPID {
    kGridCellChanged = 1,
    kGridActivate = 2,
    kGridPositionChanged = 3,
    kGridColumnClick = 4,
    kGridImeStart = 5,
    kGridSelectionChanged = 6,
    kGridContextMenu = 7,
    kGridCellClick = 8,
    kGridKeyPress = -603,
};

// Focus reports to the parent (wParam: the control id).
inline constexpr UINT kGridGotFocus = 0x3FF;
inline constexpr UINT kGridLostFocus = 0x3FE;

class GridEvents {
public:
    // Arguments in call order; answers the handler's result.
    virtual long Fire(DISPID id, std::span<VARIANT> args) = 0;
    virtual void GridDestroyed() = 0;

protected:
    ~GridEvents() = default;
};

class AdlGrid {
public:
    explicit AdlGrid(GridEvents& events) : events_(events) {}
    AdlGrid(const AdlGrid&) = delete;
    AdlGrid& operator=(const AdlGrid&) = delete;

    bool Create(HWND parent, const RECT& rect, UINT id, DWORD style);
    HWND Window() const { return window_; }

    // The in-place editor the owner shows over the current cell (0: none).
    void SetEditor(HWND editor);
    HWND Editor() const { return editor_; }

    // After an engine call: redraws (unless display is held) and reports
    // cursor, selection and position changes as events.
    // forced: the program asked for the list to be shown again (ADL_ExeDisplay),
    // after a change of its own settings; the mark pictures setting is read again.
    void BookChanged(bool forced);
    // The current cell's rectangle in screen coordinates; false when hidden.
    bool CurrentCellOnScreen(RECT& out);
    const GridLayout& Layout() const { return layout_; }
    // The face the list is drawn in, at its zoom.
    HFONT Font() const { return font_; }
    // The list's own scroll bars (drawn with the rows: the system's bar costs
    // a page's time of its own to redraw under Wine).
    const GridScrollBar& VerticalBar() const { return vbar_; }
    const GridScrollBar& HorizontalBar() const { return hbar_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const RECT& area);
    void PaintHeader(HDC dc, int width);
    void PaintRow(HDC dc, int row, int width);
    void PaintColumnLines(HDC dc, int bottom);
    void PaintCursor(HDC dc);
    int FixedRight() const;
    int ColumnsRight() const;
    bool ColumnBox(int column, int top, int bottom, RECT& box) const;
    void Relayout();
    void UpdateFont();
    void UpdateScrollBars();
    // The bars at the right and bottom edges; the rest of the client is the list's.
    void PlaceBars(int width, int height);
    void Scrolled();
    // A press, drag, held button or release on one of the bars.
    bool BarMouse(UINT msg, POINT at);
    void BarStep();
    void EndBarPress();
    void OnKey(WPARAM key);
    void OnChar(WPARAM ch);
    void OnButton(UINT msg, LPARAM lParam);
    // SB_* of WM_VSCROLL / WM_HSCROLL; track is the thumb's position.
    void OnScroll(int bar, WORD code, int track);
    // Moves the cursor to a display row and column; events follow from BookChanged.
    void MoveTo(int row, int column);
    int CurrentRow();
    int CurrentColumn();
    void FireCellEvent(DISPID id, std::span<VARIANT> rest, bool cellFirst, int row, int column);
    void KeepEditorOnCell();

    GridEvents& events_;
    HWND window_ = nullptr;
    HWND editor_ = nullptr;
    HFONT font_ = nullptr;
    int fontZoom_ = 0;
    GridLayout layout_;
    // What the events last reported.
    int seenRid_ = -2, seenItem_ = -1;
    int visibleRid_ = -2, visibleItem_ = -1;  // the cursor last scrolled into view
    bool seenSelection_ = false;
    RECT seenCell_{};
    bool reporting_ = false;
    GridScrollBar vbar_{true}, hbar_{false};
    GridScrollBar* pressedBar_ = nullptr;  // the bar a button is held on
    GridScrollBar::Part pressedPart_ = GridScrollBar::Part::None;
    int thumbGrip_ = 0;  // where along the thumb the drag holds it
    POINT barMouse_{};   // the mouse over the held bar
    int resizing_ = -1;  // column whose border is dragged
    int pressedRow_ = -1, pressedColumn_ = -1;
    bool wasCurrent_ = false;
    bool icons_ = true;  // marks as pictures
    bool iconsStale_ = false;  // the setting is read again at the next redraw
};

}  // namespace qn::adl
