/*
 * Edits a square bit picture on screen, one enlarged cell per bit. WindowProc turns mouse and key
 * messages into calls that change m_picture and m_cursor, repaint from them, then fire CellChange
 * and raise accessibility events. m_mode keeps the two kinds of input apart: bit 0 marks a mouse
 * drag, bit 1 a held key, and the press, move and key-down handlers back off while the other kind
 * is at work. Layout() is worked out from the current client size and side, so drawing and hit
 * tests agree. Accessibility clients come in through IDotCells, with cells numbered from 1.
 */
#include "controls/color/QNHatchingPatternEdit.h"

#include <vector>

#include "controls/color/ColorDrawing.h"
#include "controls/color/SelectFaces.h"
#include "controls/list/ListMessages.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/controls/DispatchParams.h"

using qn::color::CellPoint;
using qn::color::FillSolid;
using qn::color::SolidLine;
using qn::color::ToRect;

FW_IMPLEMENT_DYNAMIC(CQNHatchingPatternEdit, CQxCustomControl)

namespace {

bool IsArrow(WPARAM key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

// Complements each channel, so RGB(0, 0, 128) gives RGB(255, 255, 127); DrawCell takes the cross
// colour from it for set and clear cells alike.
COLORREF Inverse(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

}  // namespace

CQNHatchingPatternEdit::CQNHatchingPatternEdit() { m_picture.Create(8, FALSE); }

CQNHatchingPatternEdit::~CQNHatchingPatternEdit() = default;

// Computed on each call and not cached, since both the window size and the picture's side can
// change. Before the window exists it is built from a client size of 0 by 0.
qn::color::HatchGridLayout CQNHatchingPatternEdit::Layout() const {
    RECT client{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    return {client.right, client.bottom, GetSide()};
}

// Takes the IME off the window, as WM_CREATE does too, so that keys such as Space reach OnKeyDown
// as plain key codes.
void CQNHatchingPatternEdit::PreSubclassWindow() {
    CQxCustomControl::PreSubclassWindow();
    ImeAssociateContext(m_hWnd, nullptr);
}

BOOL CQNHatchingPatternEdit::PreTranslateMessage(MSG* msg) {
    // The arrows are the edit's own; the dialog never sees them.
    if (msg->hwnd == m_hWnd && (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && IsArrow(msg->wParam)) {
        ::TranslateMessage(msg);
        ::DispatchMessageW(msg);
        return TRUE;
    }
    return CQxCustomControl::PreTranslateMessage(msg);
}

// Inverse of ChildOf: children count from 1, row by row. With side 8, child 10 gives column 9 % 8
// = 1 and row 9 / 8 = 1, and ChildOf turns (1, 1) back into 8 + 1 + 1 = 10. Callers recognise a
// child out of range by a negative x.
CellPoint CQNHatchingPatternEdit::CellOf(long child) const {
    const int side = GetSide();
    if (side < 1 || child < 1 || child > side * side)
        return {};
    return {static_cast<int>((child - 1) % side), static_cast<int>((child - 1) / side)};
}

// ---- drawing ----

void CQNHatchingPatternEdit::DrawCell(HDC dc, CellPoint cell, bool mark) const {
    const qn::color::HatchGridLayout l = Layout();
    if (l.Empty() || cell.x < 0)
        return;
    const RECT r = ToRect(l.CellRect(cell));
    const COLORREF colour = IsSet(cell) ? m_fore : m_back;
    FillSolid(dc, r, colour);
    if (!mark)
        return;
    // Middle row and column of the half-open rectangle: top 10 and bottom 20 cover rows 10 to 19,
    // and 10 + 9 / 2 gives row 14.
    const int y = r.top + (r.bottom - r.top - 1) / 2, x = r.left + (r.right - r.left - 1) / 2;
    SolidLine(dc, r.left, y, r.right, y, Inverse(colour));
    SolidLine(dc, x, r.top, x, r.bottom, Inverse(colour));
}

// Draws straight to the window instead of invalidating, so a single changed cell appears at once
// and the rest of the grid is left alone. The bit and m_cursor must be up to date before the call.
void CQNHatchingPatternEdit::RepaintCell(CellPoint cell) {
    if (!m_hWnd)
        return;
    HDC dc = ::GetDC(m_hWnd);
    DrawCell(dc, cell, cell == m_cursor && Focused());
    ::ReleaseDC(m_hWnd, dc);
}

// Enough when bits change but the side does not: the outline and the inner lines stay as OnPaint
// left them.
void CQNHatchingPatternEdit::RepaintCells() {
    if (!m_hWnd)
        return;
    HDC dc = ::GetDC(m_hWnd);
    for (int y = 0; y < GetSide(); ++y)
        for (int x = 0; x < GetSide(); ++x)
            DrawCell(dc, {x, y}, CellPoint{x, y} == m_cursor && Focused());
    ::ReleaseDC(m_hWnd, dc);
}

// Goes through OnPaint, which a new side needs because the grid lines move as well; UpdateWindow
// makes the paint happen before the call returns.
void CQNHatchingPatternEdit::RepaintAll() {
    if (!m_hWnd)
        return;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
}

void CQNHatchingPatternEdit::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // WM_ERASEBKGND does nothing, so the margin around the grid has to be filled here.
    FillSolid(dc, client, ::GetSysColor(COLOR_BTNFACE));
    const qn::color::HatchGridLayout l = Layout();
    if (l.Empty()) {
        ::FrameRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    } else {
        const RECT grid = ToRect(l.Grid());
        HRGN clip = ::CreateRectRgnIndirect(&grid);
        ::SelectClipRgn(dc, clip);
        for (int y = 0; y < GetSide(); ++y)
            for (int x = 0; x < GetSide(); ++x)
                DrawCell(dc, {x, y}, CellPoint{x, y} == m_cursor && Focused());
        // The extra 1 makes room for the closing line on the right and bottom: 8 cells of width 10
        // from left 0 give a right edge of 81, so the last line lies at x = 80.
        const RECT outline{grid.left, grid.top, grid.left + l.CellWidth() * GetSide() + 1,
                           grid.top + l.CellHeight() * GetSide() + 1};
        ::FrameRect(dc, &outline, ::GetSysColorBrush(COLOR_WINDOWFRAME));
        const COLORREF inner = ::GetSysColor(COLOR_BTNSHADOW);
        for (int k = 1; k < GetSide(); ++k) {
            const int x = grid.left + l.CellWidth() * k, y = grid.top + l.CellHeight() * k;
            SolidLine(dc, x, outline.top + 1, x, outline.bottom - 1, inner);
            SolidLine(dc, outline.left + 1, y, outline.right - 1, y, inner);
        }
        ::SelectClipRgn(dc, nullptr);
        ::DeleteObject(clip);
    }
    ::EndPaint(m_hWnd, &ps);
}

// ---- cells and cursor ----

void CQNHatchingPatternEdit::FireCellChange(CellPoint cell) {
    m_xDispatch.FireEvent(kEventCellChange, kI4I4, static_cast<long>(cell.x + 1), static_cast<long>(cell.y + 1));
}

void CQNHatchingPatternEdit::NotifyValue(CellPoint cell) const {
    if (m_hWnd)
        ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, ChildOf(cell));
}

// m_cursor has to change before the repaints, because RepaintCell compares its cell with it to
// decide on the cross. Both repaints run even if the cursor stays put; OnButtonDown relies on that
// to show a bit it has just changed. The focus event is raised for a real move only.
void CQNHatchingPatternEdit::MoveCursor(CellPoint cell) {
    const CellPoint old = m_cursor;
    m_cursor = cell;
    RepaintCell(old);
    RepaintCell(cell);
    if (!(old == cell) && m_hWnd)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, ChildOf(cell));
}

// Entry for accessibility clients. Unlike a mouse press it reports the cell even if the bit
// already had that value, and it leaves the cursor where it is.
void CQNHatchingPatternEdit::PutCell(long child, bool set) {
    const CellPoint cell = CellOf(child);
    if (cell.x < 0)
        return;
    m_picture.SetBit(cell.x, cell.y, set ? TRUE : FALSE);
    RepaintCell(cell);
    FireCellChange(cell);
    NotifyValue(cell);
}

void CQNHatchingPatternEdit::SetPicture(const CQxBitPattern& picture) {
    m_picture = picture;
    m_cursor = {0, 0};
    RepaintAll();
}

void CQNHatchingPatternEdit::SetSide(int side) {
    if ((side != 8 && side != 16 && side != 24 && side != 32) || side == GetSide())
        return;
    m_picture.Resize(side);
    // A smaller side could leave the old cursor outside the picture: (20, 5) has no cell once 32
    // becomes 8.
    m_cursor = {0, 0};
    RepaintAll();
}

// Like Invert, Rotate and LoadStockPattern, this repaints without firing CellChange; a caller
// learns the outcome from the return value, here 1 even if there was nothing to clear.
long CQNHatchingPatternEdit::Clear() {
    if (m_picture.HasBits()) {
        m_picture.FreeBits();
        RepaintCells();
    }
    return 1;
}

long CQNHatchingPatternEdit::Invert() {
    if (!m_picture.Invert())
        return 0;
    RepaintCells();
    return 1;
}

long CQNHatchingPatternEdit::Rotate() {
    // A uniform picture looks the same after a turn, so the work and the repaint are spared; the
    // answer is 1 all the same.
    if (!m_picture.IsAllSet() && !m_picture.IsAllClear() && m_picture.HasBits()) {
        m_picture.Rotate();
        RepaintCells();
    }
    return 1;
}

long CQNHatchingPatternEdit::LoadStockPattern(long n) {
    // Taken before loading, because the stock pattern may bring its own size. A new size needs the
    // cursor at home and new grid lines, an equal one just the cells.
    const int side = GetSide();
    if (n < 1 || n > 90 || !m_picture.SetFromHatchStyle(static_cast<int>(n)))
        return 0;
    if (side != GetSide()) {
        m_cursor = {0, 0};
        RepaintAll();
    } else {
        RepaintCells();
    }
    return 1;
}

void CQNHatchingPatternEdit::SetColours(COLORREF fore, COLORREF back) {
    m_fore = fore;
    m_back = back;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// ---- mouse and keys ----

void CQNHatchingPatternEdit::OnButtonDown(bool left, POINT point) {
    // A held key blocks the mouse. During a drag the other button is still accepted and takes
    // over: the mode follows the latest press, and OnButtonUp then waits for that button's
    // release.
    if (m_mode & 2)
        return;
    const CellPoint cell = Layout().CellFromPoint(point.x, point.y);
    if (cell.x < 0)
        return;
    m_mode = left ? kLeftPaint : kRightPaint;
    ::SetCapture(m_hWnd);
    ::SetFocus(m_hWnd);
    // The old value is read before SetBit so that pressing on a cell that already has the wanted
    // value moves the cursor without firing CellChange.
    const bool was = IsSet(cell);
    m_picture.SetBit(cell.x, cell.y, left ? TRUE : FALSE);
    MoveCursor(cell);
    if (was != left) {
        FireCellChange(cell);
        NotifyValue(cell);
    }
}

void CQNHatchingPatternEdit::OnMouseMove(POINT point) {
    if (m_mode & 2)
        return;
    const CellPoint cell = Layout().CellFromPoint(point.x, point.y);
    if (cell.x < 0)
        return;
    m_xDispatch.FireEvent(kEventCellHover, kI4I4, static_cast<long>(cell.x + 1), static_cast<long>(cell.y + 1));
    // Hovering has been reported by now; painting goes on only in a drag (17 and 33 both have bit
    // 0) and once the pointer has reached another cell.
    if (!(m_mode & 1) || cell == m_cursor)
        return;
    // Fast drags skip cells, so a line is drawn from the last cell to this one. The buffer holds
    // one point per column or row, and the count is capped at the side before the resize.
    std::vector<POINT> line(static_cast<std::size_t>(GetSide()));
    const int count = m_picture.DrawLine(POINT{m_cursor.x, m_cursor.y}, POINT{cell.x, cell.y},
                                         m_mode == kLeftPaint ? TRUE : FALSE, line.data(), GetSide());
    line.resize(static_cast<std::size_t>(std::min(count, GetSide())));
    // Moved before the repaint so the cross lands on the new cell. CellChange then fires once, for
    // the end of the line, while accessibility clients hear of each recorded cell.
    m_cursor = cell;
    RepaintCells();
    FireCellChange(cell);
    if (m_hWnd)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, ChildOf(cell));
    for (const POINT& p : line)
        NotifyValue({p.x, p.y});
}

void CQNHatchingPatternEdit::OnButtonUp(bool left) {
    if (::GetCapture() == m_hWnd && m_mode == (left ? kLeftPaint : kRightPaint)) {
        m_mode = kIdle;
        ::ReleaseCapture();
    }
}

void CQNHatchingPatternEdit::OnKeyDown(UINT key, LPARAM flags) {
    // Keys are ignored during a drag, and without a visible grid there is nothing to edit.
    if ((m_mode & 1) || Layout().Empty())
        return;
    const int side = GetSide();
    bool changed = false;
    if (key == VK_SHIFT || key == VK_SPACE) {
        m_mode = kKeyboard;
        // Bit 30 is set when the key was already down, so auto-repeat does not flip the cell back
        // and forth.
        if (!(flags & 0x40000000)) {
            m_picture.SetBit(m_cursor.x, m_cursor.y, IsSet(m_cursor) ? FALSE : TRUE);
            RepaintCell(m_cursor);
            changed = true;
        }
    } else if (IsArrow(key)) {
        m_mode = kKeyboard;
        // Adding side - 1 before the remainder steps back without going negative: with side 8,
        // column 0 becomes 7 % 8 = 7.
        CellPoint to = m_cursor;
        if (key == VK_LEFT)
            to.x = (to.x + side - 1) % side;
        else if (key == VK_RIGHT)
            to.x = (to.x + 1) % side;
        else if (key == VK_UP)
            to.y = (to.y + side - 1) % side;
        else
            to.y = (to.y + 1) % side;
        // m_cursor is still the cell being left, so its value can be copied to the target. This
        // must come before MoveCursor, which repaints the target with its new bit.
        if (::GetKeyState(VK_SHIFT) < 0 && IsSet(to) != IsSet(m_cursor)) {
            m_picture.SetBit(to.x, to.y, IsSet(m_cursor) ? TRUE : FALSE);
            changed = true;
        }
        MoveCursor(to);
    }
    if (changed) {
        FireCellChange(m_cursor);
        NotifyValue(m_cursor);
    }
}

// ---- dispatch ----

HRESULT CQNHatchingPatternEdit::GetProperty(DISPID id, VARTYPE type, void* value) {
    if (id != kPatternSide)
        return CQxCustomControl::GetProperty(id, type, value);
    StoreLong(value, GetSide());
    return S_OK;
}

HRESULT CQNHatchingPatternEdit::PutProperty(DISPID id, VARTYPE type, va_list args) {
    if (id != kPatternSide)
        return CQxCustomControl::PutProperty(id, type, args);
    va_list copy;
    // Reading from a copy leaves the caller's argument list where it was. A side that SetSide
    // refuses still answers S_OK and changes nothing.
    va_copy(copy, args);
    SetSide(va_arg(copy, int));
    va_end(copy);
    return S_OK;
}

HRESULT CQNHatchingPatternEdit::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                       const BYTE* paramTypes, va_list args) {
    // The range test relies on the four method ids being consecutive, 3 to 6. Of these, loading a
    // stock pattern is the one that reads an argument.
    if (!(flags & DISPATCH_METHOD) || id < kClear || id > kLoadStockPattern)
        return CQxCustomControl::Invoke(id, flags, returnType, result, paramTypes, args);
    va_list copy;
    va_copy(copy, args);
    long answer = 0;
    switch (id) {
    case kClear: answer = Clear(); break;
    case kInvert: answer = Invert(); break;
    case kRotate: answer = Rotate(); break;
    default: answer = LoadStockPattern(va_arg(copy, long)); break;
    }
    va_end(copy);
    StoreLong(result, answer);
    return S_OK;
}

void CQNHatchingPatternEdit::LoadProperties(CFwPropExchange* px) {
    if (!qn::color::LoadingVersion(px, 0x10000))
        return;
    // The base class goes first, since the translated colours are read from m_xDispatch
    // afterwards.
    CQxCustomControl::LoadProperties(px);
    SetColours(m_xDispatch.TranslatedForeColor(), m_xDispatch.TranslatedBackColor());
}

bool CQNHatchingPatternEdit::CellRect(long child, RECT& rc) const {
    const CellPoint cell = CellOf(child);
    if (cell.x < 0 || Layout().Empty())
        return false;
    rc = ToRect(Layout().CellRect(cell));
    return true;
}

long CQNHatchingPatternEdit::CellAt(POINT client) const {
    const CellPoint cell = Layout().CellFromPoint(client.x, client.y);
    return cell.x < 0 ? 0 : ChildOf(cell);
}

LRESULT CQNHatchingPatternEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The casts keep the sign: with the mouse captured, a pointer left of the window arrives as
    // 0xFFFB, which has to be -5 and not 65531.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (msg) {
    case WM_CREATE: {
        const LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        if (result != -1)
            ImeAssociateContext(m_hWnd, nullptr);
        return result;
    }
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: OnButtonDown(true, point); return 0;
    case WM_RBUTTONDOWN: OnButtonDown(false, point); return 0;
    case WM_LBUTTONUP: OnButtonUp(true); return 0;
    case WM_RBUTTONUP: OnButtonUp(false); return 0;
    case WM_MOUSEMOVE: OnMouseMove(point); return 0;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), lParam); return 0;
    case WM_KEYUP:
        if (m_mode == kKeyboard)
            m_mode = kIdle;
        return 0;
    case WM_CANCELMODE:
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        m_mode = kIdle;
        return 0;
    case WM_SETFOCUS: RepaintCell(m_cursor); return 0;
    // Leaving the mode idle matters because the key's release may go to another window; a stale
    // kKeyboard would keep the mouse locked out.
    case WM_KILLFOCUS:
        RepaintCell(m_cursor);
        m_mode = kIdle;
        return 0;
    case WM_GETOBJECT:
        return AnswerGetObject(m_accessible, static_cast<IDotCells&>(*this), m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        DisconnectAccessible(m_accessible);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    default: return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}
