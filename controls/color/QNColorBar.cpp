/*
 * Paints 32 bands of falling value with an arrow beside them and turns the pointer's height into a
 * value. The geometry is worked out from the client area at each use, so it follows a resize
 * without stored state. A press on the track confines the cursor, takes the value and starts the
 * drag; moves take further values, and a release on the track frees the cursor.
 */
#include "controls/color/QNColorBar.h"

#include <cwchar>

#include "controls/color/ColorDrawing.h"
#include "controls/color/core/HsvGeometry.h"

using qn::color::HsvBarGeometry;
using qn::color::HsvRecord;

FW_IMPLEMENT_DYNAMIC(CQNColorBar, CHsvControl)

namespace {

HsvBarGeometry BarOf(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return HsvBarGeometry(client.right, client.bottom);
}

}  // namespace

CQNColorBar::CQNColorBar() : CHsvControl(HsvRecord{0, 0, 0}) {}

// Hue and saturation are carried over from the present record. TakeHsv only notes that something
// moved; the event waits for RaiseIfChanged, which the callers run last.
void CQNColorBar::TakeValue(int y) {
    HsvRecord next = Hsv();
    next.value = static_cast<std::int16_t>(BarOf(m_hWnd).ValueAt(y));
    TakeHsv(next);
}

void CQNColorBar::OnButtonDown(POINT p) {
    const HsvBarGeometry bar = BarOf(m_hWnd);
    if (!bar.InTrack(p.y))
        return;
    // The cursor goes into the arrow column and stays on the track.
    ConfineCursor(qn::color::ToRect(bar.Track()));
    TakeValue(p.y);
    // Drawn straight to the window, so the arrow follows the pointer without waiting for a paint
    // message.
    DrawArrowNow(p.y);
    SetDragging(true);
    RaiseIfChanged();
}

void CQNColorBar::OnMove(POINT p) {
    const HsvBarGeometry bar = BarOf(m_hWnd);
    if (!bar.InTrack(p.y) || p.x < bar.Track().left || p.x > bar.Track().right)
        return;
    DrawArrowNow(p.y);
    TakeValue(p.y);
    RaiseIfChanged();
}

void CQNColorBar::OnButtonUp(POINT p) {
    if (BarOf(m_hWnd).InTrack(p.y)) {
        DrawArrowNow(p.y);
        ::ClipCursor(nullptr);
    }
    SetDragging(false);
}

void CQNColorBar::DrawArrowNow(int y) {
    HDC dc = ::GetDC(m_hWnd);
    DrawArrow(dc, y);
    ::ReleaseDC(m_hWnd, dc);
}

void CQNColorBar::DrawArrow(HDC dc, int y) {
    const RECT column = qn::color::ToRect(BarOf(m_hWnd).ArrowColumn());
    // Clearing the whole column removes the arrow from its former place, since DrawArrowNow runs
    // without a background erase.
    qn::color::FillSolid(dc, {column.left, column.top, column.right + 1, column.bottom + 1},
                         ::GetSysColor(COLOR_BTNFACE));
    const LONG r = column.right;
    // The tip points left: with r = 20 and y = 50 the corners are (18, 46), (18, 54) and (12, 50).
    const POINT triangle[] = {{r - 2, y - 4}, {r - 2, y + 4}, {r - 8, y}};
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    HPEN pen = ::CreatePen(PS_SOLID, 0, ::GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    // The pen is made in both cases and deleted below, even when the stock pen is drawn with. The
    // old objects go back first, because GDI objects must not be deleted while selected.
    HGDIOBJ oldPen = ::SelectObject(dc, m_themed ? pen : ::GetStockObject(BLACK_PEN));
    ::Polygon(dc, triangle, 3);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

void CQNColorBar::Paint(HDC dc) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const HsvBarGeometry bar = BarOf(m_hWnd);
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, client.left, client.top, client.right + 1, client.bottom + 1);
    qn::color::FillSolid(dc, client, ::GetSysColor(COLOR_BTNFACE));
    DrawArrow(dc, bar.ArrowY(Hsv().value));
    DrawHsvFrame(dc, qn::color::ToRect(bar.Bar()), false);
    // Band k shows the value 255 - 8k: band 0 is 255, band 1 is 247 and band 31 is 7.
    for (int k = 0; k < 32; ++k) {
        const COLORREF colour = qn::color::HsvValuesToRgb(Hsv().hue, Hsv().saturation,
                                                          static_cast<std::int16_t>(255 - 8 * k));
        qn::color::FillSolid(dc, qn::color::ToRect(bar.Band(k)), colour);
    }
    ::RestoreDC(dc, saved);
}

HRESULT CQNColorBar::PutValueText(const std::wstring& text) {
    const long number = std::wcstol(text.c_str(), nullptr, 10);
    const short value = static_cast<short>(number);
    // Both ends are valid: 0 and 255 pass, -1 and 256 are refused before the control changes.
    if (value < 0 || value > 255)
        return E_INVALIDARG;
    PutHsv(kValue, value);
    return S_OK;
}
