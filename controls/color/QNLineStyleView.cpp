#include "controls/color/QNLineStyleView.h"

#include <algorithm>

#include "controls/color/ColorDrawing.h"
#include "controls/color/DotCellsAccessible.h"
#include "controls/color/SelectFaces.h"
#include "controls/color/core/LineStyleLayout.h"
#include "controls/list/ListMessages.h"
#include "ime/win/ImeLibrary.h"

FW_IMPLEMENT_DYNAMIC(CQNLineStyleView, CQxCustomControl)

CQNLineStyleView::CQNLineStyleView() = default;

CQNLineStyleView::~CQNLineStyleView() = default;

void CQNLineStyleView::SetPattern(std::uint32_t pattern, int count) {
    m_pattern = pattern;
    m_cellCount = static_cast<short>(std::clamp(count, 0, qn::color::kLineStyleCells));
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNLineStyleView::SetColours(COLORREF fore, COLORREF back) {
    m_fore = fore;
    m_back = back;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNLineStyleView::PreSubclassWindow() {
    CQxCustomControl::PreSubclassWindow();
    ImeAssociateContext(m_hWnd, nullptr);
}

void CQNLineStyleView::LoadProperties(CFwPropExchange* px) {
    if (!qn::color::LoadingVersion(px, 0x10000))
        return;
    CQxCustomControl::LoadProperties(px);
    SetColours(m_xDispatch.TranslatedForeColor(), m_xDispatch.TranslatedBackColor());
}

void CQNLineStyleView::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    qn::color::FrameSolid(dc, client, 0);
    qn::color::FillSolid(dc, RECT{1, 1, client.right, client.bottom}, m_back);
    if (m_cellCount > 0) {
        // The runs repeat along the line, a cell as long as the line is thick.
        const int y = (client.bottom - 1) / 2, thickness = std::max<int>(client.bottom / 5, 1);
        const std::vector<int> runs = qn::color::DashRuns(m_pattern, m_cellCount);
        const int top = y - thickness / 2;
        int x = 1;
        for (std::size_t i = 0; x < client.right - 1; i = (i + 1) % runs.size()) {
            const int end = std::min<int>(x + runs[i] * thickness, client.right - 1);
            if (i % 2 == 0 && end > x)
                qn::color::FillSolid(dc, RECT{x, top, end, top + thickness}, m_fore);
            x = end;
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CQNLineStyleView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        const LRESULT result = CQxCustomControl::WindowProc(msg, wParam, lParam);
        if (result != -1)
            ImeAssociateContext(m_hWnd, nullptr);
        return result;
    }
    case WM_PAINT: OnPaint(); return 0;
    case WM_SIZE: ::InvalidateRect(m_hWnd, nullptr, FALSE); return 0;
    case WM_ERASEBKGND: return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATEANDEAT;
    case WM_SETFOCUS:
        // The dialog moves the focus on to the next control.
        ::PostMessageW(m_hWnd, WM_KEYDOWN, VK_TAB, 1);
        ::PostMessageW(m_hWnd, WM_KEYUP, VK_TAB, 0xC0000001);
        return 0;
    case WM_GETOBJECT: return AnswerGetObject(m_accessible, m_hWnd, m_hWnd, wParam, lParam);
    case WM_NCDESTROY:
        DisconnectAccessible(m_accessible);
        return CQxCustomControl::WindowProc(msg, wParam, lParam);
    default: return CQxCustomControl::WindowProc(msg, wParam, lParam);
    }
}
