/*
 * Shows the palette in a grid of 16 columns and asks the owner for a background of kind 1 when a
 * colour is chosen. Two paths lead to OnChosen: the grid's own event 3, and a press on the current
 * colour, which arrives as WM_PARENTNOTIFY, passes OnGridPress and is posted back as kApplyColour.
 * The call to the owner carries no colour; CurrentColor gives it out. The colour is loaded when
 * the page opens and saved on WM_DESTROY.
 */
#include "card/message/background/ColorPanel.h"

#include <algorithm>

#include "card/message/background/BackgroundPanel.h"
#include "card/message/background/BackgroundProfiles.h"
#include "controls/color/QNColorSelect.h"

namespace {
// The first opening since the program started offers the first colour.
bool g_colourFirstOpening = true;
constexpr UINT kApplyColour = WM_APP + 1;

// Null when the page has no window, the control is missing or it is of another class, so callers
// test the result.
CQNColorSelect* GridOf(HWND page) {
    HWND grid = page ? ::GetDlgItem(page, CColorPanel::kGrid) : nullptr;
    return grid ? dynamic_cast<CQNColorSelect*>(CQxCustomControl::FromHandle(grid)) : nullptr;
}
}  // namespace

FW_BEGIN_EVENTSINK_MAP(CColorPanel, CBackgroundPage)
    FW_ON_EVENT(CColorPanel, CColorPanel::kGrid, 3, OnChosen, nullptr)
FW_END_EVENTSINK_MAP()

CColorPanel::CColorPanel() : CBackgroundPage(kTemplateId) {}

BOOL CColorPanel::OnInitDialog() {
    CBackgroundPage::OnInitDialog();
    m_gridRect = ItemRectIn(m_hWnd, kGrid);
    CColorPanelProfile profile;
    profile.Load(kExchangeLoad);
    HWND grid = ::GetDlgItem(m_hWnd, kGrid);
    // The grid tells of a press on it, so that a press on the current colour chooses it.
    ::SetWindowLongPtrW(grid, GWL_EXSTYLE, ::GetWindowLongPtrW(grid, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY);
    // One sixteenth of the width left beside a scroll bar and 8 pixels: 153 wide with a bar of 17
    // gives 128 / 16 = 8.
    m_cellSize = std::max(4, static_cast<int>((m_gridRect.right - m_gridRect.left - ::GetSystemMetrics(SM_CXVSCROLL) - 8) / 16));
    if (CQNColorSelect* select = GridOf(m_hWnd)) {
        select->SetScrollDirection(2);
        LayoutGrid();
        // SelectColor fails for a colour the palette lacks, and the first colour is taken instead.
        // SelectIndex counts from 1.
        if (g_colourFirstOpening || !select->SelectColor(profile.colour))
            select->SelectIndex(1);
    }
    g_colourFirstOpening = false;
    return TRUE;
}

void CColorPanel::LayoutGrid() {
    CQNColorSelect* select = GridOf(m_hWnd);
    if (!select)
        return;
    RECT client{};
    ::GetClientRect(select->m_hWnd, &client);
    // Read before the columns and lines change and selected again afterwards, so that a new layout
    // keeps the current colour. A negative value means there is none.
    const long colour = select->GetColor();
    select->SetColumns(16);
    select->SetLines(std::max(1L, static_cast<long>(client.bottom / m_cellSize)));
    if (colour >= 0)
        select->SelectColor(colour);
    select->Refresh();
}

bool CColorPanel::CurrentColor(COLORREF& colour) const {
    const CQNColorSelect* select = GridOf(m_hWnd);
    if (!select || select->Current() < 0 || select->GetColor() < 0)
        return false;
    colour = static_cast<COLORREF>(select->GetColor());
    return true;
}

void CColorPanel::OnPaletteChanged() {
    if (CQNColorSelect* select = GridOf(m_hWnd)) {
        select->TakeCurrentPalette();
        select->Refresh();
    }
}

BOOL CColorPanel::OnChosen() {
    if (m_owner)
        m_owner->ApplyBackground(1);
    return TRUE;
}

// The notice of a press reaches the page before the grid handles the press itself. The choice is
// therefore posted and not made at once, so that the grid finishes with the press first.
void CColorPanel::OnGridPress(POINT screen) {
    CQNColorSelect* select = GridOf(m_hWnd);
    if (!select)
        return;
    POINT point = screen;
    ::ScreenToClient(select->m_hWnd, &point);
    // Counts from 1 while Current() counts from 0: with the third colour current, a hit of 3
    // matches 2 + 1.
    const long hit = select->HitTestIndex(point);
    // Only the colour already current: a press elsewhere only selects.
    if (hit > 0 && hit == select->Current() + 1)
        ::PostMessageW(m_hWnd, kApplyColour, 0, 0);
}

void CColorPanel::OnSized(int width, int height) {
    if (m_initialClient.cx == 0)
        return;
    (void)width;
    const int dy = std::max(0, height - static_cast<int>(m_initialClient.cy));
    // The 8 pixels are the part of the grid's height not taken by cells, and the new height holds
    // whole rows only. A grid 72 high that grows by 20 with cells of 8 has room for 84, so 10 rows
    // and a height of 88.
    const int room = static_cast<int>(m_gridRect.bottom - m_gridRect.top) + dy - 8;
    const int rows = std::min(16, std::max(1, room / m_cellSize));
    ::SetWindowPos(::GetDlgItem(m_hWnd, kGrid), nullptr, 0, 0, m_gridRect.right - m_gridRect.left, 8 + m_cellSize * rows,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutGrid();
}

LRESULT CColorPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_LBUTTONDOWN) {
            // The casts through short keep the sign of negative coordinates.
            POINT point{static_cast<LONG>(static_cast<short>(LOWORD(lParam))), static_cast<LONG>(static_cast<short>(HIWORD(lParam)))};
            ::ClientToScreen(m_hWnd, &point);
            HWND grid = ::GetDlgItem(m_hWnd, kGrid);
            RECT rect{};
            ::GetWindowRect(grid, &rect);
            if (::PtInRect(&rect, point))
                OnGridPress(point);
        }
        break;
    case kApplyColour: OnChosen(); return 0;
    // The grid still exists at this point, as children are destroyed after their parent gets this
    // message.
    case WM_DESTROY: {
        CColorPanelProfile profile;
        if (const CQNColorSelect* select = GridOf(m_hWnd))
            profile.colour = select->GetColor() >= 0 ? static_cast<std::int32_t>(select->GetColor()) : 0;
        profile.Load(kExchangeSave);
        break;
    }
    default: break;
    }
    const LRESULT result = CBackgroundPage::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        OnSized(LOWORD(lParam), HIWORD(lParam));
    return result;
}
