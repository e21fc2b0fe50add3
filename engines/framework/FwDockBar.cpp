/*
 * Keeps docked bars in one flat list where a null slot ends a row, and turns that list into window
 * positions. Docking takes a bar out of its old dock bar, re-parents its window, picks a slot from
 * the drop rectangle and then has the frames lay themselves out again. The layout walks the slots,
 * wraps bars that do not fit and returns the space the rows need. Bars are not owned; each points
 * back through m_pDockBar, which has to agree with the list.
 */
#include "framework/FwDockBar.h"

#include <algorithm>

#include "framework/FwDockContext.h"
#include "framework/FwFrameWnd.h"
#include "framework/FwMiniDockFrameWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwDockBar, CFwControlBar)

CFwDockBar::CFwDockBar(BOOL floating) : m_bFloating(floating) {
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CFwDockBar::~CFwDockBar() {
    // Bars can outlive the dock bar. Only links that still lead here are cleared, as a bar may
    // have moved on.
    for (CFwControlBar* bar : m_arrBars) {
        if (bar && bar->m_pDockBar == this) {
            bar->m_pDockBar = nullptr;
        }
    }
}

BOOL CFwDockBar::Create(CFwWnd* parent, DWORD style, UINT id) {
    const char* cls = FwMakeWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)),
                                        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    return CreateBar(0, cls, style, parent, id);
}

int CFwDockBar::GetDockedCount() const {
    return static_cast<int>(std::count_if(m_arrBars.begin(), m_arrBars.end(), [](CFwControlBar* b) { return b; }));
}

int CFwDockBar::GetDockedVisibleCount() const {
    return static_cast<int>(std::count_if(m_arrBars.begin(), m_arrBars.end(),
                                          [](CFwControlBar* b) { return b && b->IsVisible(); }));
}

// Places the visible bars row by row and returns the size taken. "Along" runs in the direction of
// a row and "across" over the rows, so one pass serves both orientations.
CFwSize CFwDockBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
    CFwSize maxSize;
    if (!m_rectLayout.IsRectEmpty()) {
        maxSize = m_rectLayout.Size();
    } else if (m_bFloating) {
        // The floating frame takes its size from the bars, so its present size must not limit a
        // row; in practice only null slots end rows here.
        maxSize = CFwSize(32767, 32767);
    } else if (HWND parent = ::GetParent(m_hWnd)) {
        CFwRect client;
        ::GetClientRect(parent, &client);
        maxSize = client.Size();
    }
    const LONG maxLength = horz ? maxSize.cx : maxSize.cy;
    LONG along = 0;      // position along the row
    LONG across = 0;     // start of the current row
    LONG rowThick = 0;
    LONG extent = 0;
    BOOL rowHasBar = FALSE;
    auto endRow = [&]() {
        across += rowThick;
        along = 0;
        rowThick = 0;
        rowHasBar = FALSE;
    };
    for (CFwControlBar* bar : m_arrBars) {
        if (!bar) {
            endRow();
            continue;
        }
        // Hidden bars keep their slot but take no space; a row with only hidden bars has zero
        // thickness.
        if (!bar->IsVisible()) {
            continue;
        }
        CFwSize size = bar->CalcDynamicLayout(-1, bar->GetDockedLayoutMode());
        const LONG length = horz ? size.cx : size.cy;
        const LONG thick = horz ? size.cy : size.cx;
        // With a maxLength of 300 and bars of 120, 120 and 100, the third would end at 340 and
        // wraps. The rowHasBar test lets a bar longer than the whole row stay where it is instead
        // of leaving an empty row before it. The list itself gets no break for such a wrap.
        if (rowHasBar && along + length > maxLength) {
            endRow();  // the bar does not fit: it wraps to a row of its own
        }
        CFwRect place = horz ? CFwRect(along, across, along + length, across + thick)
                             : CFwRect(across, along, across + thick, along + length);
        // A layout query only measures and must not move windows. Otherwise bars already in place
        // are left alone, which spares needless moves.
        if (!m_bLayoutQuery) {
            CFwRect current;
            bar->GetWindowRect(&current);
            ScreenToClient(&current);
            if (current != place) {
                bar->SetWindowPos(static_cast<HWND>(nullptr), place.left, place.top, place.Width(), place.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
        along += length;
        rowThick = std::max(rowThick, thick);
        extent = std::max(extent, along);
        rowHasBar = TRUE;
    }
    endRow();
    CFwSize result = horz ? CFwSize(stretch ? 32767 : extent, across) : CFwSize(across, stretch ? 32767 : extent);
    CFwSize borders = CFwControlBar::CalcFixedLayout(FALSE, horz);
    // A stretched length is already the 32767 limit, so borders are added only to the other
    // direction.
    if (!(stretch && horz)) {
        result.cx += borders.cx;
    }
    if (!(stretch && !horz)) {
        result.cy += borders.cy;
    }
    // With no visible bar the borders alone would still leave a strip, so the thickness is forced
    // to zero.
    if (across == 0) {
        result = horz ? CFwSize(result.cx, 0) : CFwSize(0, result.cy);
    }
    return result;
}

// Chooses a slot by comparing the top left corner of screenRect with the bars' present window
// positions. It changes only the list; DockControlBar sets the parent and m_pDockBar.
void CFwDockBar::InsertBar(CFwControlBar* bar, const RECT& screenRect) {
    const BOOL horz = m_bFloating || (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CFwRect target(screenRect);
    ScreenToClient(&target);
    const LONG along = horz ? target.left : target.top;
    const LONG across = horz ? target.top : target.left;
    // Find the row whose band holds the drop point.
    size_t rowStart = 0;
    // Runs one step past the end because the last row has no closing null slot.
    for (size_t i = 0; i <= m_arrBars.size(); ++i) {
        if (i < m_arrBars.size() && m_arrBars[i]) {
            continue;
        }
        // These start values leave lo above hi for a row without bars, so neither test below can
        // match it.
        LONG lo = LONG_MAX;
        LONG hi = LONG_MIN;
        for (size_t j = rowStart; j < i; ++j) {
            CFwRect r;
            m_arrBars[j]->GetWindowRect(&r);
            ScreenToClient(&r);
            lo = std::min(lo, horz ? r.top : r.left);
            hi = std::max(hi, horz ? r.bottom : r.right);
        }
        if (lo <= hi && across >= lo && across < hi) {
            // The bar goes before the first one that starts beyond the drop point. With bars
            // starting at 0 and 100, a drop at 60 lands between them.
            size_t pos = rowStart;
            while (pos < i) {
                CFwRect r;
                m_arrBars[pos]->GetWindowRect(&r);
                ScreenToClient(&r);
                if ((horz ? r.left : r.top) > along) {
                    break;
                }
                ++pos;
            }
            m_arrBars.insert(m_arrBars.begin() + static_cast<std::ptrdiff_t>(pos), bar);
            return;
        }
        if (lo <= hi && across < lo) {
            // Above (or left of) this row: a row of its own.
            m_arrBars.insert(m_arrBars.begin() + static_cast<std::ptrdiff_t>(rowStart), {bar, nullptr});
            return;
        }
        rowStart = i + 1;
    }
    // The drop lies past every row: close the last row first, or the bar would join it.
    if (!m_arrBars.empty() && m_arrBars.back()) {
        m_arrBars.push_back(nullptr);
    }
    m_arrBars.push_back(bar);
}

// Removes the slot and keeps the breaks tidy. From A, null, B, removing A also drops the null and
// leaves B; removing B leaves a trailing null, which is popped. FALSE when the bar is not in the
// list.
BOOL CFwDockBar::RemoveBar(CFwControlBar* bar) {
    auto it = std::find(m_arrBars.begin(), m_arrBars.end(), bar);
    if (it == m_arrBars.end()) {
        return FALSE;
    }
    const bool startsRow = it == m_arrBars.begin() || *(it - 1) == nullptr;
    const bool endsRow = it + 1 == m_arrBars.end() || *(it + 1) == nullptr;
    it = m_arrBars.erase(it);
    if (startsRow && endsRow && it != m_arrBars.end()) {
        m_arrBars.erase(it);  // the row is empty now: drop its break
    }
    if (!m_arrBars.empty() && !m_arrBars.back()) {
        m_arrBars.pop_back();
    }
    if (bar->m_pDockBar == this) {
        bar->m_pDockBar = nullptr;
    }
    return TRUE;
}

void CFwDockBar::DockControlBar(CFwControlBar* bar, const RECT* rect) {
    CFwDockBar* old = bar->m_pDockBar;
    CFwFrameWnd* oldMini = old && old->m_bFloating ? static_cast<CFwFrameWnd*>(CFwWnd::FromHandlePermanent(
                                                          ::GetParent(old->m_hWnd)))
                                                    : nullptr;
    if (old) {
        // Remember where the bar floated while its frame still exists; ToggleDocking floats it
        // there again.
        if (old->m_bFloating && bar->m_pDockContext && oldMini) {
            CFwRect r;
            oldMini->GetWindowRect(&r);
            bar->m_pDockContext->m_ptMRUFloatPos = r.TopLeft();
        }
        // Removal comes before insertion, so a bar moved within this same dock bar does not end up
        // in two slots.
        old->RemoveBar(bar);
    }
    // The bar takes over the side of its new dock bar; inside a floating frame it counts as
    // top-aligned, which gives it a horizontal layout.
    DWORD style = bar->GetBarStyle() & ~static_cast<DWORD>(CBRS_ALIGN_ANY | CBRS_FLOATING);
    style |= m_bFloating ? (CBRS_ALIGN_TOP | CBRS_FLOATING) : (m_dwStyle & CBRS_ALIGN_ANY);
    bar->SetBarStyle(style);
    if (::GetParent(bar->m_hWnd) != m_hWnd) {
        ::SetParent(bar->m_hWnd, m_hWnd);
    }
    bar->m_pDockBar = this;
    if (rect) {
        // The bar stands where it was dropped until the layout places it.
        CFwRect place(*rect);
        ScreenToClient(&place);
        bar->SetWindowPos(static_cast<HWND>(nullptr), place.left, place.top, place.Width(), place.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
        InsertBar(bar, *rect);
    } else {
        m_arrBars.push_back(bar);
    }
    if (!m_bFloating && bar->m_pDockContext) {
        // Only docking at a frame side is recorded, so toggling a floating bar leads back to that
        // side.
        bar->m_pDockContext->m_uMRUDockID = static_cast<UINT>(GetDlgCtrlID());
        if (rect) {
            bar->m_pDockContext->m_rectMRUDockPos = *rect;
        }
    }
    // Must follow the re-parenting above: destroying the old floating frame while the bar's window
    // was still inside would destroy that window too.
    if (old && old != this && old->m_bFloating && old->GetDockedCount() == 0 && oldMini) {
        oldMini->DestroyWindow();
    }
    if (m_bFloating) {
        if (CFwWnd* mini = CFwWnd::FromHandlePermanent(::GetParent(m_hWnd))) {
            static_cast<CFwFrameWnd*>(mini)->RecalcLayout();
        }
    }
    if (m_pDockSite) {
        m_pDockSite->RecalcLayout();
    }
}
