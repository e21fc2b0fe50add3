/*
 * Runs an owner-drawn list of arrowheads whose rows carry no text: the row number alone decides
 * the shape drawn and the name given. Selection changes come from the list box through
 * OnCommandCode or from the program through SetCurrentIndex, and both compare with m_nLast so that
 * an unchanged row raises no event. Indexes are 1-based toward the program and 0-based inside,
 * with 0 meaning no selection. The dot row exists only while m_bDot is set, and EnsureRows adds it
 * once the plain rows are there.
 */
#include "controls/list/QNArrowStyleList.h"
#include "uilib/controls/DispatchParams.h"

#include <cmath>

#include "controls/list/ListMessages.h"
#include "controls/list/StylePainter.h"
#include "framework/FwPropExchange.h"

FW_IMPLEMENT_DYNAMIC(CQNArrowStyleList, CQNStyleControl)

namespace {
constexpr UINT kArrowName = 65507;
constexpr int kPlainRows = 4;

// Polyline does not close a figure, so a caller wanting a closed outline repeats the first point;
// a filled shape is closed by GDI. The old pen and brush go back into the DC first because a
// selected object must not be deleted.
void Polygon(HDC dc, const POINT* points, int count, COLORREF outline, COLORREF fill, bool filled) {
    HPEN pen = ::CreatePen(PS_SOLID, 1, outline);
    HBRUSH brush = filled ? ::CreateSolidBrush(fill) : nullptr;
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : ::GetStockObject(NULL_BRUSH));
    if (filled)
        ::Polygon(dc, points, count);
    else
        ::Polyline(dc, points, count);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    if (brush)
        ::DeleteObject(brush);
}
}  // namespace

// Can be called repeatedly: plain rows go only into an empty list and the dot row only into one of
// exactly four, so nothing is doubled.
void CQNArrowStyleList::EnsureRows() {
    if (RowCount() == 0)
        for (int i = 0; i < kPlainRows; ++i)
            AddRow(L"", 0);
    if (m_bDot && RowCount() == kPlainRows)
        AddRow(L"", 0);
    m_nRows = RowCount();
}

void CQNArrowStyleList::OnAttached() {
    CQNStyleControl::OnAttached();
    EnsureRows();
}

void CQNArrowStyleList::SetCurrentIndex(long n) {
    if (n < 0 || n > m_nRows)
        return;
    // For n = 0 a false result is let pass, since a list box answers with an error code even when
    // -1 clears its selection as asked.
    if (!SetCurSel(static_cast<int>(n) - 1) && n != 0)
        return;
    if (n - 1 != m_nLast) {
        m_xDispatch.FireEvent(kEventChange, kI4, n);
        m_nLast = static_cast<int>(n) - 1;
    }
}

void CQNArrowStyleList::SetVisibleDot(bool visible) {
    if (visible == m_bDot)
        return;
    m_bDot = visible;
    if (visible) {
        EnsureRows();
    } else if (RowCount() == kPlainRows + 1) {
        // The selection leaves the dot before its row goes, as a list box that loses its selected
        // row has no selection left. Row 3 becomes current and the event carries 4.
        if (CurSel() == kPlainRows) {
            SetCurSel(kPlainRows - 1);
            if (m_nLast != kPlainRows - 1) {
                m_nLast = kPlainRows - 1;
                m_xDispatch.FireEvent(kEventChange, kI4, static_cast<long>(kPlainRows));
            }
        }
        DeleteRow(kPlainRows);
        m_nRows = RowCount();
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CQNArrowStyleList::OnCommandCode(UINT code) {
    if (code != LBN_SELCHANGE)
        return false;
    int row = CurSel();
    // A click on the row already reported also sends LBN_SELCHANGE, hence the comparison; -1 means
    // nothing is selected and is not reported.
    if (row != -1 && row != m_nLast) {
        m_nLast = row;
        m_xDispatch.FireEvent(kEventChange, kI4, static_cast<long>(row + 1));
    }
    return true;
}

bool CQNArrowStyleList::RowName(int row, std::wstring& name) const {
    name = LibraryText(kArrowName) + std::to_wstring(row + 1);
    return true;
}

void CQNArrowStyleList::DrawItem(const DRAWITEMSTRUCT& item) {
    int row = static_cast<int>(item.itemID);
    // A list box without rows asks for item -1 when only its focus is to be drawn.
    if (item.itemID == static_cast<UINT>(-1) || row >= m_nRows)
        return;
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    RowColours colours = ColoursFor(item.itemState);
    StylePainter::FillSolid(dc, {r.left, r.top, r.right + 1, r.bottom + 1}, colours.background);
    double h = 0.6 * TextHeight();
    int y = (r.top + r.bottom) / 2;
    int x0 = r.left + r.right / 10, x1 = r.right - 1;
    StylePainter::FillSolid(dc, {x0, y, x1 + 1, y + 1}, colours.foreground);
    if (row < kPlainRows) {
        const double pi = 3.14159265358979323846;
        // Each side of the head is h long and leaves the line at 30 degrees. With a text height of
        // 15, h is 9, the back of the head lies 7 pixels right of the tip, and its corners 4 above
        // and below the line.
        int bx = x0 + static_cast<int>(h * std::cos(pi / 6));
        int d = static_cast<int>(h * std::sin(pi / 6));
        POINT open[] = {{bx, y - d}, {x0, y}, {bx, y + d}};
        POINT triangle[] = {{x0, y}, {bx, y - d}, {bx, y + d}, {x0, y}};
        switch (row) {
        case 0: Polygon(dc, open, 3, colours.foreground, 0, false); break;
        case 1: Polygon(dc, triangle, 4, colours.foreground, 0, false); break;
        case 2: Polygon(dc, triangle, 3, colours.foreground, colours.foreground, true); break;
        // The background fill hides the line inside the head, which the unfilled outline of row 1
        // leaves visible.
        default: Polygon(dc, triangle, 3, colours.foreground, colours.background, true); break;
        }
    } else {
        // Ellipse leaves out the right and bottom edges of its box, so the extra pixel centres the
        // dot on the line: h = 9 gives a radius of 4 and a box 9 wide.
        int radius = static_cast<int>(h) / 2;
        HBRUSH brush = ::CreateSolidBrush(colours.foreground);
        HPEN pen = ::CreatePen(PS_SOLID, 1, colours.foreground);
        HGDIOBJ oldBrush = ::SelectObject(dc, brush), oldPen = ::SelectObject(dc, pen);
        ::Ellipse(dc, x0, y - radius, x0 + 2 * radius + 1, y + radius + 1);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(pen);
        ::DeleteObject(brush);
    }
    if (item.itemState & ODS_FOCUS)
        DrawFocus(dc, r);
}

HRESULT CQNArrowStyleList::GetProperty(DISPID id, VARTYPE type, void* value) {
    switch (id) {
    case kDispCurrentIndex: StoreLong(value, CurSel() + 1); return S_OK;
    case kDispVisibleDot: StoreLong(value, m_bDot ? 1 : 0); return S_OK;
    default: return CQNStyleControl::GetProperty(id, type, value);
    }
}

HRESULT CQNArrowStyleList::PutProperty(DISPID id, VARTYPE type, va_list args) {
    switch (id) {
    case kDispCurrentIndex: SetCurrentIndex(va_arg(args, long)); return S_OK;
    // A truth value passed through a variable argument list arrives widened to int, so it must be
    // read as one.
    case kDispVisibleDot: SetVisibleDot(va_arg(args, int) != 0); return S_OK;
    default: return CQNStyleControl::PutProperty(id, type, args);
    }
}

void CQNArrowStyleList::LoadProperties(CFwPropExchange* px) {
    DWORD version = 0x10002;
    px->ExchangeVersion(version, 0x10002, TRUE);
    CQNStyleControl::LoadProperties(px);
    BOOL ambient = TRUE, dot = m_bDot ? TRUE : FALSE;
    const BOOL yes = TRUE, no = FALSE;
    px->ExchangeProp("Ambient", VT_BOOL, &ambient, &yes);
    px->ExchangeProp("VisibleDotArrowStyle", VT_BOOL, &dot, &no);
    // Before the window exists only the flag is set; OnAttached then adds the row through
    // EnsureRows.
    if (px->IsLoading() && dot && !m_bDot) {
        m_bDot = true;
        if (m_hWnd)
            EnsureRows();
    }
}
