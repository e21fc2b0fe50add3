/*
 * Edits a line style as one row of cells, each standing for a bit of m_pattern. Mouse and keys go
 * through SetCell, which toggles the bit, redraws that cell and fires PatternChange. Drawing
 * mostly goes straight to the window, so m_drawnCount records how many cells are on screen and
 * DrawCursor can wipe its own cross. m_layout is cached and has to be refreshed by UpdateLayout
 * whenever the window is created, attached or resized. Accessibility clients use the same paths
 * with cells numbered from 1.
 */
#include "controls/color/QNLineStyleEdit.h"

#include <algorithm>

#include "controls/color/ColorDrawing.h"
#include "controls/color/SelectFaces.h"
#include "controls/color/core/HatchingPattern.h"
#include "controls/list/ListMessages.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/controls/DispatchParams.h"

using qn::color::FillSolid;
using qn::color::SolidLine;

FW_IMPLEMENT_DYNAMIC(CQNLineStyleEdit, CQxCustomControl)

CQNLineStyleEdit::CQNLineStyleEdit()
    : m_setColour(::GetSysColor(COLOR_WINDOWTEXT)), m_clearColour(::GetSysColor(COLOR_WINDOW)),
      m_background(::GetSysColor(COLOR_BTNFACE)) {}

CQNLineStyleEdit::~CQNLineStyleEdit() = default;

// Needs a window, and must run before any drawing or hit test that follows a change of size.
void CQNLineStyleEdit::UpdateLayout() {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    m_layout = {client.right, client.bottom};
}

void CQNLineStyleEdit::PreSubclassWindow() {
    CQxCustomControl::PreSubclassWindow();
    UpdateLayout();
    ImeAssociateContext(m_hWnd, nullptr);
}

bool CQNLineStyleEdit::IsSet(int cell) const { return qn::color::TestPatternBit(m_pattern, cell) == 1; }

void CQNLineStyleEdit::FirePatternChange() { m_xDispatch.FireEvent(kEventPatternChange, kNoParams); }

// ---- drawing ----

void CQNLineStyleEdit::DrawCell(HDC dc, int cell) const {
    const qn::color::GridRect r = m_layout.CellRect(cell);
    // The last column of the cell is its separator. A cell from 10 to 20 has the line at 19 and
    // its box over 10 to 18; a set cell fills 11 to 17, leaving a rim in the clear colour.
    const int separator = r.right - 1;
    SolidLine(dc, separator, 1, separator, r.bottom, 0);
    const RECT box{r.left, 1, separator, r.bottom};
    FillSolid(dc, box, m_clearColour);
    if (IsSet(cell))
        FillSolid(dc, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, m_setColour);
}

// Draws the cross in the opposite colour to show it, or in the cell's own colour to wipe it, which
// saves redrawing the cell. It acts on m_cursor and needs m_focus, so wiping has to come before
// either of them changes.
void CQNLineStyleEdit::DrawCursor(HDC dc, bool show) const {
    if (!m_focus || m_cursor >= m_cellCount)
        return;
    const bool set = IsSet(m_cursor);
    const COLORREF cell = set ? m_setColour : m_clearColour;
    const COLORREF colour = !show ? cell : set ? m_clearColour : m_setColour;
    const int left = m_layout.Edit().left, bottom = m_layout.Edit().bottom;
    const int x0 = left + m_layout.CellX(m_cursor), x1 = left + m_layout.CellX(m_cursor + 1);
    const int x = x0 + m_layout.CursorOffset(), y = m_layout.MiddleY();
    SolidLine(dc, x, 2, x, bottom - 1, colour);
    SolidLine(dc, x0 + 2, y, x1 - 2, y, colour);
}

void CQNLineStyleEdit::RedrawCell(int cell) {
    if (!m_hWnd || cell < 0 || cell >= m_cellCount)
        return;
    HDC dc = ::GetDC(m_hWnd);
    DrawCell(dc, cell);
    // DrawCell has just painted over the cross.
    if (cell == m_cursor)
        DrawCursor(dc, true);
    ::ReleaseDC(m_hWnd, dc);
}

void CQNLineStyleEdit::ShowCursor(bool show) {
    if (!m_hWnd)
        return;
    HDC dc = ::GetDC(m_hWnd);
    DrawCursor(dc, show);
    ::ReleaseDC(m_hWnd, dc);
}

void CQNLineStyleEdit::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    FillSolid(dc, client, m_background);
    const qn::color::GridRect edit = m_layout.Edit();
    qn::color::FrameSolid(dc, RECT{edit.left, edit.top, edit.right + 1, edit.bottom + 1}, 0);
    for (int i = 0; i < m_cellCount; ++i)
        DrawCell(dc, i);
    DrawCursor(dc, true);
    // From here on SetCellCount can work out which cells to add or erase without a full paint.
    m_drawnCount = m_cellCount;
    ::EndPaint(m_hWnd, &ps);
}

// ---- cells ----

void CQNLineStyleEdit::SetCell(int cell, Action action) {
    if (cell < 0 || cell >= m_cellCount)
        return;
    // Setting a set cell or clearing a clear one ends here with no redraw and no event, so
    // repeated mouse moves over one cell are harmless. What is left is a real change, and a toggle
    // does it for all three actions.
    if ((action == kSet && IsSet(cell)) || (action == kClear && !IsSet(cell)))
        return;
    qn::color::TogglePatternBit(m_pattern, cell);
    RedrawCell(cell);
    FirePatternChange();
}

// Fires no event; ClearPattern and InvertPattern add their own after calling it.
void CQNLineStyleEdit::SetPattern(std::uint32_t pattern) {
    m_pattern = pattern;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNLineStyleEdit::ClearPattern() {
    SetPattern(0);
    FirePatternChange();
}

void CQNLineStyleEdit::InvertPattern() {
    // Flips the bits beyond the visible cells too; they show up if the cell count grows later.
    SetPattern(~m_pattern);
    FirePatternChange();
}

// Changes how many cells are shown and leaves the pattern's bits alone, so cells hidden by a
// smaller count come back with their old values. A count out of range or equal to the present one
// is ignored.
void CQNLineStyleEdit::SetCellCount(int n) {
    if (n < 1 || n > qn::color::kLineStyleCells || n == m_cellCount)
        return;
    m_cellCount = static_cast<short>(n);
    if (m_hWnd) {
        HDC dc = ::GetDC(m_hWnd);
        // Growing from 10 to 20 draws cells 10 to 19. Shrinking back fills the strip from just
        // after the start of cell 10 to the end of the last drawn cell with the background, held
        // within the edit's frame.
        if (n > m_drawnCount) {
            for (int i = m_drawnCount; i < n; ++i)
                DrawCell(dc, i);
        } else {
            const int left = m_layout.Edit().left;
            const int right = std::min(left + m_layout.CellX(m_drawnCount) + 1, m_layout.Edit().right + 1);
            FillSolid(dc, RECT{left + m_layout.CellX(n) + 1, 1, right, m_layout.Edit().bottom}, m_background);
        }
        ::ReleaseDC(m_hWnd, dc);
    }
    m_drawnCount = n;
    // The cell under the cursor is gone: at cell 12 with 10 cells left, the cursor starts again at
    // 0.
    if (m_cursor >= n) {
        m_cursor = 0;
        ShowCursor(true);
    }
    FirePatternChange();
}

// ---- mouse and keys ----

void CQNLineStyleEdit::MoveCursorTo(long child) {
    ShowCursor(false);
    m_cursor = static_cast<int>(child - 1);
    ShowCursor(true);
}

void CQNLineStyleEdit::PutCell(long child, bool set) {
    SetCell(static_cast<int>(child - 1), set ? kSet : kClear);
}

void CQNLineStyleEdit::OnButton(bool left, POINT point) {
    if (!left)
        ::SetFocus(m_hWnd);
    const qn::color::GridRect edit = m_layout.Edit();
    // The layout's CellAt looks at x alone, so the height is checked through Contains.
    const int cell = m_layout.CellAt(point.x, m_cellCount);
    if (!edit.Contains(point.x, point.y) || cell < 0)
        return;
    SetCell(cell, left ? kSet : kClear);
    MoveCursorTo(cell + 1);
}

void CQNLineStyleEdit::OnMove(WPARAM keys, POINT point) {
    // The button state comes from the message itself, so no drag mode is kept. With both buttons
    // down the left one wins.
    const bool left = (keys & MK_LBUTTON) != 0, right = (keys & MK_RBUTTON) != 0;
    if (!m_focus || (!left && !right))
        return;
    const int cell = m_layout.CellAt(point.x, m_cellCount);
    if (!m_layout.Edit().Contains(point.x, point.y) || cell < 0)
        return;
    SetCell(cell, left ? kSet : kClear);
    if (cell != m_cursor)
        MoveCursorTo(cell + 1);
}

void CQNLineStyleEdit::OnKeyDown(UINT key, LPARAM flags) {
    const bool repeat = (flags & 0x40000000) != 0;
    switch (key) {
    case VK_SHIFT:
    case VK_SPACE:
        m_keyDown = true;
        // Auto-repeat is skipped here, or a held key would make the cell blink; Delete can repeat
        // because clearing twice does nothing.
        if (!repeat) {
            SetCell(m_cursor, kToggle);
            ShowCursor(true);
        }
        return;
    case VK_DELETE:
        m_keyDown = true;
        SetCell(m_cursor, kClear);
        ShowCursor(true);
        return;
    case VK_LEFT:
    case VK_RIGHT: {
        m_keyDown = true;
        if (m_cellCount < 1)
            return;
        // Must come before m_cursor changes, or the cross would stay behind on the old cell.
        ShowCursor(false);
        const int from = m_cursor;
        // Wraps at both ends: with 10 cells, left from 0 goes to 9 and right from 9 goes to (9 +
        // 1) % 10 = 0.
        m_cursor = key == VK_LEFT ? (from == 0 ? m_cellCount - 1 : from - 1) : (from + 1) % m_cellCount;
        // With Shift held the cell just left is copied along; as the two values differ, one toggle
        // makes them equal.
        if (::GetKeyState(VK_SHIFT) < 0 && IsSet(m_cursor) != IsSet(from))
            SetCell(m_cursor, kToggle);
        ShowCursor(true);
        // The event is raised only once the accessible object exists.
        if (m_accessible)
            ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, m_cursor + 1);
        return;
    }
    default: return;
    }
}

// ---- dispatch ----

HRESULT CQNLineStyleEdit::GetProperty(DISPID id, VARTYPE type, void* value) {
    if (id == kCellCount) {
        StoreLong(value, m_cellCount);
        return S_OK;
    }
    return CQxCustomControl::GetProperty(id, type, value);
}

HRESULT CQNLineStyleEdit::PutProperty(DISPID id, VARTYPE type, va_list args) {
    if (id != kCellCount)
        return CQxCustomControl::PutProperty(id, type, args);
    va_list copy;
    va_copy(copy, args);
    // A count that SetCellCount refuses still answers S_OK and keeps the old one.
    SetCellCount(va_arg(copy, int));
    va_end(copy);
    return S_OK;
}

HRESULT CQNLineStyleEdit::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                                 va_list args) {
    if (!(flags & DISPATCH_METHOD) || (id != kClearPattern && id != kInvertPattern))
        return CQxCustomControl::Invoke(id, flags, returnType, result, paramTypes, args);
    // Neither method takes arguments, so args is not read, and both answer 1.
    id == kClearPattern ? ClearPattern() : InvertPattern();
    StoreLong(result, 1);
    return S_OK;
}

void CQNLineStyleEdit::LoadProperties(CFwPropExchange* px) {
    if (!qn::color::LoadingVersion(px, 0x10000))
        return;
    // Loads the stock colours that the next two lines translate; the background comes from the
    // system instead.
    CQxCustomControl::LoadProperties(px);
    m_setColour = m_xDispatch.TranslatedForeColor();
    m_clearColour = m_xDispatch.TranslatedBackColor();
    m_background = ::GetSysColor(COLOR_BTNFACE);
}

bool CQNLineStyleEdit::CellRect(long child, RECT& rc) const {
    const int cell = static_cast<int>(child - 1);
    if (cell < 0 || cell >= m_cellCount)
        return false;
    const qn::color::GridRect edit = m_layout.Edit();
    // Runs from the start of this cell to the start of the next, so neighbouring rectangles meet
    // without a gap.
    rc = {edit.left + m_layout.CellX(cell), edit.top, edit.left + m_layout.CellX(cell + 1), edit.bottom};
    return true;
}

long CQNLineStyleEdit::CellAt(POINT client) const {
    // 0 means no cell, as children count from 1.
    if (!m_layout.Edit().Contains(client.x, client.y))
        return 0;
    return m_layout.CellAt(client.x, m_cellCount) + 1;
}

LRESULT CQNLineStyleEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Client coordinates are signed and can be negative, which the casts to short preserve.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_CREATE: {
        const LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        if (result != -1) {
            // The base class has finished creating the window by now; a result of -1 means
            // creation failed and there is nothing to measure.
            UpdateLayout();
            ImeAssociateContext(m_hWnd, nullptr);
        }
        return result;
    }
    case WM_SIZE:
        UpdateLayout();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 0;
    // Asks the dialog to leave the arrows and typed characters to this control.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        // Set before drawing, since DrawCursor does nothing without it; losing the focus goes in
        // reverse order so that the cross can still be wiped.
        m_focus = true;
        ShowCursor(true);
        return 0;
    case WM_KILLFOCUS:
        ShowCursor(false);
        m_focus = false;
        return 0;
    case WM_LBUTTONDOWN: OnButton(true, point); return 0;
    case WM_RBUTTONDOWN: OnButton(false, point); return 0;
    case WM_MOUSEMOVE: OnMove(wParam, point); return 0;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), lParam); return 0;
    case WM_KEYUP: m_keyDown = false; return 0;
    case WM_SYSCOLORCHANGE:
        m_background = ::GetSysColor(COLOR_BTNFACE);
        return 0;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, static_cast<IDotCells&>(*this), m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        // Cuts the accessible object off before the base class handles the end of the window it
        // reports on.
        DisconnectAccessible(m_accessible);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    default: return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}
