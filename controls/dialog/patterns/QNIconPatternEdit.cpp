/*
 * Edits a grid of coloured or unpainted cells with the mouse: pen, flood fill, colour replacement,
 * lines, ellipses and rectangles. WindowProc routes messages to the button and move handlers; pen
 * and fills change cells at once, while shapes show an XOR rubber band and are applied on release.
 * Mouse edits go through PaintCell into m_colours and m_painted, reach the screen by RedrawCell or
 * invalidation, and are reported as events. Button presses are ignored until OnPaint has set
 * m_bContextReady. TakeSnapshot must run before an edit for RestoreUndo to bring the old cells
 * back.
 */
#include "controls/dialog/patterns/QNIconPatternEdit.h"
#include "uilib/controls/DispatchParams.h"

#include <algorithm>
#include <cmath>
#include "misc/win/WindowsX.h"

#include "uilib/dialog/QxInputMethod.h"

FW_IMPLEMENT_DYNAMIC(CQNIconPatternEdit, CQxCustomControl)

namespace {

constexpr COLORREF kMarkerGrey = RGB(0x80, 0x80, 0x80);
// Zero-terminated argument type lists for FireEvent. The variadic arguments of a call must match
// its list in number, order and type.
const BYTE kNoParameters[] = {0};
const BYTE kBool[] = {VT_BOOL, 0};
const BYTE kCellColour[] = {VT_I4, VT_I4, VT_I4, VT_BOOL, 0};
const BYTE kReplaced[] = {VT_I4, VT_BOOL, VT_I4, VT_BOOL, 0};
const BYTE kLineShape[] = {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_BOOL, 0};
const BYTE kFilledShape[] = {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_BOOL, VT_BOOL, 0};

}  // namespace

CQNIconPatternEdit::CQNIconPatternEdit() {
    // The high bit marks an OLE colour that names a system colour index instead of an RGB value,
    // which is why painting asks for the translated colour.
    Dispatch().SetBackColor(0x80000000u | COLOR_BTNFACE);
    Dispatch().SetForeColor(RGB(255, 255, 255));
}

// A minimum of 1 keeps the divisions by columns and rows valid. The cell arrays are dropped
// because their length belongs to the old size.
void CQNIconPatternEdit::SetPatternSize(int columns, int rows) {
    m_nColumns = std::max(columns, 1);
    m_nRows = std::max(rows, 1);
    m_colours.clear();
    m_painted.clear();
}

void CQNIconPatternEdit::SetButton(bool left, BOOL erase, COLORREF colour) {
    (left ? m_leftButton : m_rightButton) = {erase, colour};
}

bool CQNIconPatternEdit::InPattern(POINT cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < m_nColumns && cell.y < m_nRows;
}

// Starts with all cells painted in the default colour. The auxiliary arrays hold three entries per
// cell, so a 32 by 32 pattern has 1024 cells and 3072 auxiliary entries.
void CQNIconPatternEdit::CreateBuffers() {
    size_t cells = static_cast<size_t>(m_nColumns) * static_cast<size_t>(m_nRows);
    m_colours.assign(cells, m_crDefault);
    m_painted.assign(cells, 1);
    m_auxColours.assign(cells * 3, m_crDefault);
    m_auxPainted.assign(cells * 3, 1);
}

// Keeps one level of undo: each call overwrites the previous copy. When the buffers have to be
// created first there is no earlier state to save, so the event reports FALSE.
void CQNIconPatternEdit::TakeSnapshot() {
    if (!HasBuffers()) {
        CreateBuffers();
        Dispatch().FireEvent(kEventUndoState, kBool, FALSE);
        return;
    }
    m_undoColours = m_colours;
    m_undoPainted = m_painted;
    m_undoAuxColours = m_auxColours;
    m_undoAuxPainted = m_auxPainted;
    Dispatch().FireEvent(kEventUndoState, kBool, TRUE);
}

BOOL CQNIconPatternEdit::RestoreUndo() {
    // Refuses when nothing was saved or when the saved cell count differs from the current one, as
    // it does right after SetPatternSize has emptied the arrays.
    if (m_undoColours.size() != m_colours.size() || m_undoColours.empty())
        return FALSE;
    m_colours = m_undoColours;
    m_painted = m_undoPainted;
    m_auxColours = m_undoAuxColours;
    m_auxPainted = m_undoAuxPainted;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return TRUE;
}

BOOL CQNIconPatternEdit::GetCell(int x, int y, COLORREF* colour, BOOL* painted) const {
    POINT cell = {x, y};
    if (!HasBuffers() || !InPattern(cell))
        return FALSE;
    if (colour)
        *colour = m_colours[Index(cell)];
    if (painted)
        *painted = m_painted[Index(cell)];
    return TRUE;
}

// Changes one cell from code, without an undo snapshot or an event. An unpainted cell stores
// colour 0, the same form PaintCell gives an erased cell, so their comparisons agree.
BOOL CQNIconPatternEdit::SetCell(int x, int y, COLORREF colour, BOOL painted) {
    POINT cell = {x, y};
    if (!HasBuffers() || !InPattern(cell))
        return FALSE;
    m_colours[Index(cell)] = painted ? colour : 0;
    m_painted[Index(cell)] = painted ? 1 : 0;
    InvalidateCells(cell, cell);
    return TRUE;
}

// Returns whether the cell really changed, which lets the fills and shapes invalidate only altered
// cells. The cell must lie in the pattern, as no bounds are checked here.
bool CQNIconPatternEdit::PaintCell(POINT cell, const ButtonState& button) {
    int i = Index(cell);
    COLORREF colour = button.erase ? 0 : button.colour;
    int painted = button.erase ? 0 : 1;
    if (m_colours[i] == colour && m_painted[i] == painted)
        return false;
    m_colours[i] = colour;
    m_painted[i] = painted;
    return true;
}

POINT CQNIconPatternEdit::CellFromPoint(POINT point) const {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    // Fractional cell sizes spread leftover pixels over the pattern: 162 pixels and 16 columns
    // give 10.125 per cell, so x = 50 falls in column 4. An empty client area yields {-1, -1},
    // which InPattern rejects.
    double width = static_cast<double>(client.right) / m_nColumns;
    double height = static_cast<double>(client.bottom) / m_nRows;
    if (width <= 0 || height <= 0)
        return {-1, -1};
    return {static_cast<int>(point.x / width), static_cast<int>(point.y / height)};
}

RECT CQNIconPatternEdit::CellsRect(POINT a, POINT b) const {
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    // With e + 1 equal to the f of DrawCell, this covers the same pixels that DrawCell fills.
    // Without a grid, a 162 pixel client and 16 columns give w = 10, so columns 2 to 4 span 20 to
    // 51.
    int e = (m_dwStyle & kStyleGrid) ? 0 : 1;
    int w = (client.right - (e + 1)) / m_nColumns, h = (client.bottom - (e + 1)) / m_nRows;
    return {std::min(a.x, b.x) * w, std::min(a.y, b.y) * h, (std::max(a.x, b.x) + 1) * w + e,
            (std::max(a.y, b.y) + 1) * h + e};
}

void CQNIconPatternEdit::InvalidateCells(POINT a, POINT b) {
    if (!m_hWnd)
        return;
    RECT rc = CellsRect(a, b);
    ::InvalidateRect(m_hWnd, &rc, FALSE);
}

// Resizes the window so that whole cells fill it, with f pixels left over for the edges. With the
// grid on, a 165 by 150 client and 16 by 16 cells leave 164 by 149; the larger quotient is 10, so
// the window becomes 161 by 161.
void CQNIconPatternEdit::FitToCells(const RECT& client) {
    int f = (m_dwStyle & kStyleGrid) ? 1 : 2;
    int width = client.right - f, height = client.bottom - f;
    if (width % m_nColumns == 0 && height % m_nRows == 0)
        return;
    int size = std::max(width / m_nColumns, height / m_nRows);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_nColumns * size + f, m_nRows * size + f,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Dispatch().FireEvent(kEventResized, kNoParameters);
}

// Draws one cell on a background the caller has already filled, because an unpainted cell gets
// just a grey frame in its middle third. The value f is 1 with the grid and 2 without.
void CQNIconPatternEdit::DrawCell(HDC dc, POINT cell, int f) const {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    int cw = (client.right - f) / m_nColumns, ch = (client.bottom - f) / m_nRows;
    RECT rc = {cell.x * cw, cell.y * ch, (cell.x + 1) * cw, (cell.y + 1) * ch};
    int i = Index(cell);
    if (m_painted[i]) {
        // For 10 pixel cells, column 0 fills pixels 1 to 9 with the grid, leaving pixel 10 for the
        // line, and 1 to 10 without it, so that neighbours touch.
        RECT fill = {rc.left + 1, rc.top + 1, rc.right + f - 1, rc.bottom + f - 1};
        HBRUSH brush = ::CreateSolidBrush(m_colours[i]);
        ::FillRect(dc, &fill, brush);
        ::DeleteObject(brush);
        return;
    }
    int dx = (rc.right - rc.left) / 3, dy = (rc.bottom - rc.top) / 3;
    RECT marker = {rc.left + dx, rc.top + dy, rc.right - dx, rc.bottom - dy};
    HBRUSH grey = ::CreateSolidBrush(kMarkerGrey);
    ::FrameRect(dc, &marker, grey);
    ::DeleteObject(grey);
}

void CQNIconPatternEdit::OnPaint() {
    PAINTSTRUCT ps;
    HDC windowDc = ::BeginPaint(m_hWnd, &ps);
    if (!HasBuffers())
        CreateBuffers();
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // This may change the window size, so the client rectangle is read again before the bitmap is
    // sized from it.
    FitToCells(client);
    ::GetClientRect(m_hWnd, &client);
    m_bContextReady = true;
    int f = (m_dwStyle & kStyleGrid) ? 1 : 2;
    HDC dc = ::CreateCompatibleDC(windowDc);
    // The bitmap is made from the window's DC because a new memory DC is still monochrome. The
    // minimum of 1 avoids asking for a bitmap with no area.
    HBITMAP bitmap = ::CreateCompatibleBitmap(windowDc, std::max<int>(client.right, 1), std::max<int>(client.bottom, 1));
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HBRUSH area = ::CreateSolidBrush(Dispatch().TranslatedBackColor());
    ::FillRect(dc, &client, area);
    for (int y = 0; y < m_nRows; ++y)
        for (int x = 0; x < m_nColumns; ++x)
            DrawCell(dc, {x, y}, f);
    if (m_dwStyle & kStyleGrid) {
        HPEN pen = ::CreatePen(PS_SOLID, 1, Dispatch().TranslatedForeColor());
        HGDIOBJ oldPen = ::SelectObject(dc, pen);
        // The lines combine with the background by XOR. They run through the pixels DrawCell
        // leaves free between cells.
        int oldRop = ::SetROP2(dc, R2_XORPEN);
        for (int i = 1; i < m_nRows; ++i) {
            int y = client.bottom * i / m_nRows;
            ::MoveToEx(dc, 0, y, nullptr);
            ::LineTo(dc, client.right, y);
        }
        for (int i = 1; i < m_nColumns; ++i) {
            int x = client.right * i / m_nColumns;
            ::MoveToEx(dc, x, 0, nullptr);
            ::LineTo(dc, x, client.bottom);
        }
        ::SetROP2(dc, oldRop);
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
    ::FrameRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::BitBlt(windowDc, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteObject(area);
    ::DeleteDC(dc);
    ::EndPaint(m_hWnd, &ps);
}

// Draws a cell straight to the window, so that a pen stroke shows without waiting for WM_PAINT.
// The clip rectangle equals the fill area of DrawCell and so protects the grid lines around it.
void CQNIconPatternEdit::RedrawCell(POINT cell) {
    HDC dc = ::GetDC(m_hWnd);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    int f = (m_dwStyle & kStyleGrid) ? 1 : 2;
    int cw = (client.right - f) / m_nColumns, ch = (client.bottom - f) / m_nRows;
    RECT rc = {cell.x * cw + 1, cell.y * ch + 1, (cell.x + 1) * cw + f - 1, (cell.y + 1) * ch + f - 1};
    ::IntersectClipRect(dc, rc.left, rc.top, rc.right, rc.bottom);
    // DrawCell paints no background for an unpainted cell, so the previous colour has to be wiped
    // first.
    if (!m_painted[Index(cell)]) {
        HBRUSH area = ::CreateSolidBrush(Dispatch().TranslatedBackColor());
        ::FillRect(dc, &rc, area);
        ::DeleteObject(area);
    }
    DrawCell(dc, cell, f);
    ::ReleaseDC(m_hWnd, dc);
}

POINT CQNIconPatternEdit::CellCentre(POINT cell) const {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    double width = static_cast<double>(client.right) / m_nColumns;
    double height = static_cast<double>(client.bottom) / m_nRows;
    return {static_cast<int>((cell.x + 0.5) * width), static_cast<int>((cell.y + 0.5) * height)};
}

// Drawing the same band twice restores the screen, since XOR with white inverts the pixels and
// then inverts them back. Both calls need the same cells and the same tool, or traces remain.
void CQNIconPatternEdit::DrawRubberBand(POINT from, POINT to) {
    POINT a = CellCentre(from), b = CellCentre(to);
    HDC dc = ::GetDC(m_hWnd);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    int oldRop = ::SetROP2(dc, R2_XORPEN);
    switch (m_nTool) {
    case kLine:
        ::MoveToEx(dc, a.x, a.y, nullptr);
        ::LineTo(dc, b.x, b.y);
        break;
    case kEllipse:
    case kFilledEllipse:
        ::Ellipse(dc, a.x, a.y, b.x, b.y);
        break;
    default:
        ::Rectangle(dc, a.x, a.y, b.x, b.y);
        break;
    }
    ::SetROP2(dc, oldRop);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::ReleaseDC(m_hWnd, dc);
}

void CQNIconPatternEdit::OnButtonDown(bool left, UINT, POINT point) {
    if (!HasBuffers() || !m_bContextReady)
        return;
    Drag& mine = left ? m_left : m_right;
    Drag& other = left ? m_right : m_left;
    // A second button pressed during a shape drag cancels it and erases its band. During other
    // drags the press is ignored. Either way the new button starts nothing.
    if (other.active) {
        if (m_nTool >= kLine && m_nTool <= kFilledRectangle) {
            other.active = false;
            ::ReleaseCapture();
            DrawRubberBand(other.start, other.last);
        }
        return;
    }
    mine.active = true;
    ::SetCapture(m_hWnd);
    POINT cell = CellFromPoint(point);
    // The cursor event counts cells from 1, whereas the editing events count from 0.
    Dispatch().FireEvent(kEventCursorCell, kI4I4, static_cast<long>(cell.x + 1), static_cast<long>(cell.y + 1));
    if (!InPattern(cell))
        return;
    const ButtonState& button = left ? m_leftButton : m_rightButton;
    switch (m_nTool) {
    case kPen:
        // The snapshot is taken at the press and not again while moving, so one undo takes back
        // the whole stroke.
        TakeSnapshot();
        mine.last = cell;
        PaintCell(cell, button);
        RedrawCell(cell);
        Dispatch().FireEvent(kEventPen, kCellColour, static_cast<long>(cell.x), static_cast<long>(cell.y),
                             static_cast<long>(m_colours[Index(cell)]), m_painted[Index(cell)]);
        break;
    case kFloodFill:
        TakeSnapshot();
        FloodFill(cell, button);
        break;
    case kReplace:
        TakeSnapshot();
        Replace(cell, button);
        break;
    default:
        // Shapes change no cell yet; the start cell and the last band end are kept for OnMouseMove
        // and OnButtonUp.
        mine.start = mine.last = cell;
        break;
    }
}

void CQNIconPatternEdit::OnMouseMove(POINT point) {
    Drag* drag = m_left.active ? &m_left : m_right.active ? &m_right : nullptr;
    if (!drag)
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // The capture also delivers moves from outside the window, which are ignored here, so the band
    // stays at the last cell inside.
    if (!::PtInRect(&client, point))
        return;
    POINT cell = CellFromPoint(point);
    Dispatch().FireEvent(kEventCursorCell, kI4I4, static_cast<long>(cell.x + 1), static_cast<long>(cell.y + 1));
    if (!InPattern(cell) || (cell.x == drag->last.x && cell.y == drag->last.y))
        return;
    if (m_nTool == kPen) {
        drag->last = cell;
        PaintCell(cell, m_left.active ? m_leftButton : m_rightButton);
        RedrawCell(cell);
        Dispatch().FireEvent(kEventPen, kCellColour, static_cast<long>(cell.x), static_cast<long>(cell.y),
                             static_cast<long>(m_colours[Index(cell)]), m_painted[Index(cell)]);
    } else if (m_nTool >= kLine && m_nTool <= kFilledRectangle) {
        // The first call erases the old band and the second draws the new one; last must be
        // updated afterwards so that the next erase matches what is on screen.
        DrawRubberBand(drag->start, drag->last);
        DrawRubberBand(drag->start, cell);
        drag->last = cell;
    }
}

void CQNIconPatternEdit::OnButtonUp(bool left, POINT point) {
    Drag& mine = left ? m_left : m_right;
    Drag& other = left ? m_right : m_left;
    // The other button's drag is still running, so the capture is taken again for it and this
    // release has no further effect.
    if (other.active) {
        ::SetCapture(m_hWnd);
        return;
    }
    if (!mine.active)
        return;
    mine.active = false;
    ::ReleaseCapture();
    if (m_nTool < kLine || m_nTool > kFilledRectangle)
        return;
    TakeSnapshot();
    POINT end = CellFromPoint(point);
    // The button can be released outside the window while captured. With 16 columns, a release at
    // column 19 ends the shape at column 15.
    end.x = std::clamp<LONG>(end.x, 0, m_nColumns - 1);
    end.y = std::clamp<LONG>(end.y, 0, m_nRows - 1);
    // The band is erased at mine.last, where it was last drawn, which can differ from the clamped
    // end cell.
    DrawRubberBand(mine.start, mine.last);
    if (end.x == mine.start.x && end.y == mine.start.y)
        return;
    const ButtonState& button = left ? m_leftButton : m_rightButton;
    ApplyShape(mine.start, end, button);
    long colour = button.erase ? 0 : static_cast<long>(button.colour);
    BOOL painted = !button.erase;
    // The events carry the start and end as dragged, so x2 may be smaller than x1.
    long x1 = mine.start.x, y1 = mine.start.y, x2 = end.x, y2 = end.y;
    switch (m_nTool) {
    case kLine:
        Dispatch().FireEvent(kEventLine, kLineShape, x1, y1, x2, y2, colour, painted);
        break;
    case kEllipse:
    case kFilledEllipse:
        Dispatch().FireEvent(kEventEllipse, kFilledShape, x1, y1, x2, y2, colour, painted,
                             static_cast<BOOL>(m_nTool == kFilledEllipse));
        break;
    default:
        Dispatch().FireEvent(kEventRectangle, kFilledShape, x1, y1, x2, y2, colour, painted,
                             static_cast<BOOL>(m_nTool == kFilledRectangle));
        break;
    }
}

// Lets GDI draw the shape in white on a black monochrome bitmap and then applies the button to the
// cells whose pixel is not black.
void CQNIconPatternEdit::ApplyShape(POINT start, POINT end, const ButtonState& button) {
    // The shape is rasterised at one pixel per cell.
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    HBITMAP mono = ::CreateBitmap(m_nColumns, m_nRows, 1, 1, nullptr);
    HGDIOBJ oldBitmap = ::SelectObject(dc, mono);
    RECT all = {0, 0, m_nColumns, m_nRows};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(WHITE_PEN));
    bool filled = m_nTool == kFilledEllipse || m_nTool == kFilledRectangle;
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(filled ? WHITE_BRUSH : NULL_BRUSH));
    // Ellipse and Rectangle leave out the right and bottom edges, hence the + 1: a drag from
    // column 5 to 2 gives left 2 and right 6, covering columns 2 to 5. LineTo likewise omits its
    // end point, which SetPixel adds.
    int left = std::min(start.x, end.x), right = std::max(start.x, end.x) + 1;
    int top = std::min(start.y, end.y), bottom = std::max(start.y, end.y) + 1;
    switch (m_nTool) {
    case kLine:
        ::MoveToEx(dc, start.x, start.y, nullptr);
        ::LineTo(dc, end.x, end.y);
        ::SetPixel(dc, end.x, end.y, RGB(255, 255, 255));
        break;
    case kEllipse:
    case kFilledEllipse:
        ::Ellipse(dc, left, top, right, bottom);
        break;
    default:
        ::Rectangle(dc, left, top, right, bottom);
        break;
    }
    for (int y = 0; y < m_nRows; ++y)
        for (int x = 0; x < m_nColumns; ++x)
            if (::GetPixel(dc, x, y) != RGB(0, 0, 0) && PaintCell({x, y}, button))
                InvalidateCells({x, y}, {x, y});
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(mono);
    ::DeleteDC(dc);
}

void CQNIconPatternEdit::FloodFill(POINT start, const ButtonState& button) {
    // The start values are copied first because painting the start cell overwrites them. Unpainted
    // cells match one another whatever colour they store.
    int startPainted = m_painted[Index(start)];
    COLORREF startColour = m_colours[Index(start)];
    auto matches = [&](POINT cell) {
        int i = Index(cell);
        return m_painted[i] == startPainted && (!startPainted || m_colours[i] == startColour);
    };
    // Cells are marked when first reached, so none is queued twice and the fill ends even if the
    // new colour equals the old one. Steps go sideways and up or down, so the fill does not leak
    // through diagonal gaps.
    std::vector<int> visited(m_colours.size(), 0);
    std::vector<POINT> pending = {start};
    visited[Index(start)] = 1;
    // Neighbours are visited right, left, down, up.
    const POINT steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!pending.empty()) {
        POINT cell = pending.back();
        pending.pop_back();
        if (PaintCell(cell, button))
            InvalidateCells(cell, cell);
        // The list is pushed in reverse because the last cell pushed is the first one taken off.
        for (auto it = std::rbegin(steps); it != std::rend(steps); ++it) {
            POINT next = {cell.x + it->x, cell.y + it->y};
            if (!InPattern(next) || visited[Index(next)])
                continue;
            visited[Index(next)] = 1;
            if (matches(next))
                pending.push_back(next);
        }
    }
    Dispatch().FireEvent(kEventFilled, kCellColour, static_cast<long>(start.x), static_cast<long>(start.y),
                         static_cast<long>(button.erase ? 0 : button.colour), static_cast<BOOL>(!button.erase));
}

// Changes all matching cells of the pattern, connected to the start or not. The old values are
// copied before the loop, since it also repaints the start cell and the event still needs them.
void CQNIconPatternEdit::Replace(POINT start, const ButtonState& button) {
    int oldPainted = m_painted[Index(start)];
    COLORREF oldColour = m_colours[Index(start)];
    for (int y = 0; y < m_nRows; ++y) {
        for (int x = 0; x < m_nColumns; ++x) {
            int i = Index({x, y});
            if (m_painted[i] != oldPainted || (oldPainted && m_colours[i] != oldColour))
                continue;
            if (PaintCell({x, y}, button))
                InvalidateCells({x, y}, {x, y});
        }
    }
    Dispatch().FireEvent(kEventReplaced, kReplaced, static_cast<long>(oldColour), static_cast<BOOL>(oldPainted),
                         static_cast<long>(button.erase ? 0 : button.colour), static_cast<BOOL>(!button.erase));
}

LRESULT CQNIconPatternEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The signed macros matter because captured mouse positions can be negative.
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // Events fired by the handlers run the container's code, which may destroy this window. The
    // local handle lets the check after the switch detect that without reading a member.
    HWND self = m_hWnd;
    switch (msg) {
    case WM_CREATE: {
        LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        // The editor takes no composed text.
        GetInputMethodCalls().associateContext(m_hWnd, nullptr);
        return result;
    }
    case WM_PAINT:
        // OnPaint has validated the window through BeginPaint and EndPaint, so the message is not
        // passed on, unlike the mouse messages.
        OnPaint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown(msg == WM_LBUTTONDOWN, static_cast<UINT>(wParam), point);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(msg == WM_LBUTTONUP, point);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        break;
    default:
        break;
    }
    if (!::IsWindow(self))
        return 0;
    return CQxCustomControl::WindowProc(msg, wParam, lParam);
}
