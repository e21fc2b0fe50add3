/*
 * Shows a line style as a dashed line and redraws after each change. Both setters store their
 * values and call Repaint, and Paint turns the stored pattern into run lengths that it lays end to
 * end across the client area. Loading persisted properties feeds the colours through the same
 * setter, while the window procedure keeps clicks and focus away.
 */
#include "controls/color/QNLineStyleView.h"

#include <algorithm>

#include "controls/color/ColorDrawing.h"
#include "controls/color/SelectFaces.h"
#include "controls/color/core/LineStyleLayout.h"

FW_IMPLEMENT_DYNAMIC(CQNLineStyleView, CGraphicControl)

CQNLineStyleView::CQNLineStyleView() = default;

CQNLineStyleView::~CQNLineStyleView() = default;

void CQNLineStyleView::SetPattern(std::uint32_t pattern, int count) {
    m_pattern = pattern;
    // The clamp comes before the narrowing to short, so a count of 40 is kept as 32 and a negative
    // one as 0, which draws no line.
    m_cellCount = static_cast<short>(std::clamp(count, 0, qn::color::kLineStyleCells));
    Repaint();
}

void CQNLineStyleView::SetColours(COLORREF fore, COLORREF back) {
    m_fore = fore;
    m_back = back;
    Repaint();
}

void CQNLineStyleView::LoadProperties(CFwPropExchange* px) {
    // The version is checked before anything else is read; on a mismatch the stock properties stay
    // unread too.
    if (!qn::color::LoadingVersion(px, 0x10000))
        return;
    CGraphicControl::LoadProperties(px);
    SetColours(m_xDispatch.TranslatedForeColor(), m_xDispatch.TranslatedBackColor());
}

void CQNLineStyleView::Paint(HDC dc, const RECT& client) {
    qn::color::FrameSolid(dc, client, 0);
    qn::color::FillSolid(dc, RECT{1, 1, client.right, client.bottom}, m_back);
    if (m_cellCount > 0) {
        // The runs repeat along the line, a cell as long as the line is thick.
        const int y = (client.bottom - 1) / 2, thickness = std::max<int>(client.bottom / 5, 1);
        const std::vector<int> runs = qn::color::DashRuns(m_pattern, m_cellCount);
        const int top = y - thickness / 2;
        int x = 1;
        // Even runs are drawn and odd ones skipped. With a height of 21 the thickness is 4, so
        // runs 8, 8 paint x 1 to 33 and leave a gap up to 65.
        for (std::size_t i = 0; x < client.right - 1; i = (i + 1) % runs.size()) {
            const int end = std::min<int>(x + runs[i] * thickness, client.right - 1);
            if (i % 2 == 0 && end > x)
                qn::color::FillSolid(dc, RECT{x, top, end, top + thickness}, m_fore);
            x = end;
        }
    }
}

LRESULT CQNLineStyleView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: Repaint(); return 0;
    case WM_ERASEBKGND: return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATEANDEAT;
    case WM_SETFOCUS: PassFocusOn(); return 0;
    default: return CGraphicControl::WindowProc(msg, wParam, lParam);
    }
}
