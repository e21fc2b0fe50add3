/*
 * Shows a pattern as a framed, tiled preview without editing it. The picture and the two colours
 * are the whole state: SetPicture, LoadStockPattern and SetColours change them and ask for a
 * repaint, and Paint draws from them.
 */
#include "controls/color/QNHatchingPatternView.h"

#include "controls/color/ColorDrawing.h"
#include "controls/color/SelectFaces.h"
#include "controls/list/ListMessages.h"

FW_IMPLEMENT_DYNAMIC(CQNHatchingPatternView, CGraphicControl)

CQNHatchingPatternView::CQNHatchingPatternView() { m_picture.Create(8, FALSE); }

CQNHatchingPatternView::~CQNHatchingPatternView() = default;

void CQNHatchingPatternView::SetPicture(const CQxBitPattern& picture) {
    m_picture = picture;
    Repaint();
}

long CQNHatchingPatternView::LoadStockPattern(long n) {
    // SetFromHatchStyle is tried after the range test, and a refusal by either returns before the
    // repaint.
    if (n < 1 || n > 90 || !m_picture.SetFromHatchStyle(static_cast<int>(n)))
        return 0;
    Repaint(true);
    return 1;
}

void CQNHatchingPatternView::SetColours(COLORREF fore, COLORREF back) {
    m_fore = fore;
    m_back = back;
    Repaint();
}

HRESULT CQNHatchingPatternView::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                       const BYTE* paramTypes, va_list args) {
    if (!(flags & DISPATCH_METHOD) || id != kLoadStockPattern)
        return CGraphicControl::Invoke(id, flags, returnType, result, paramTypes, args);
    va_list copy;
    va_copy(copy, args);
    // A number out of range is not a dispatch error: the stored result is 0 and the call still
    // answers S_OK.
    StoreLong(result, LoadStockPattern(va_arg(copy, long)));
    va_end(copy);
    return S_OK;
}

void CQNHatchingPatternView::LoadProperties(CFwPropExchange* px) {
    if (!qn::color::LoadingVersion(px, 0x10000))
        return;
    // Must precede SetColours, which takes its values from the stock properties held in
    // m_xDispatch.
    CGraphicControl::LoadProperties(px);
    SetColours(m_xDispatch.TranslatedForeColor(), m_xDispatch.TranslatedBackColor());
}

void CQNHatchingPatternView::Paint(HDC dc, const RECT& client) {
    // Keeps the tiles inside the client area. In a client 100 wide the frame takes columns 0 and
    // 99 and the picture gets 1 to 98, both included.
    HRGN clip = ::CreateRectRgnIndirect(&client);
    ::SelectClipRgn(dc, clip);
    // The picture's rectangle takes its right and bottom edges in.
    m_picture.Draw(dc, RECT{1, 1, client.right - 2, client.bottom - 2}, m_fore, m_back);
    ::FrameRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(clip);
}

LRESULT CQNHatchingPatternView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Paint covers the area itself, so erasing first would merely add flicker.
    case WM_ERASEBKGND: return 0;
    case WM_SETFOCUS: PassFocusOn(); return 0;
    default: return CGraphicControl::WindowProc(msg, wParam, lParam);
    }
}
