/*
 * Presents a table of gradations as a grid of cells and draws the current one in the control's own
 * colour course. The table is a private copy, filled from the store at construction and replaced
 * as a whole by SetGradations. Indices count from 0 inside, with -1 for no selection, and gain 1
 * on their way out through properties, events and names. Where the table changes, the selection is
 * first corrected quietly and the event follows once the grid is consistent.
 */
#include "controls/color/QNGradationSelect.h"

#include "controls/color/ColorDrawing.h"
#include "controls/color/PatternSelectBase.h"
#include "controls/color/SelectFaces.h"
#include "controls/color/core/GradationStore.h"
#include "uilib/controls/DispatchParams.h"

using namespace qn::color;

FW_IMPLEMENT_DYNAMIC(CQNGradationSelect, CCellGridControl)

CQNGradationSelect::CQNGradationSelect() : CCellGridControl(4, 3) {
    SetScrollDirection(1);
    LoadGradationTable(&m_table);
    SetCurrentQuietly(m_table.GetCount() > 0 ? 0 : -1);
}

// A null table is ignored. After the copy the selection returns to the first cell, or to -1 for an
// empty table. SelChange fires only if the index differs, so replacing the table while cell 0 is
// current raises none.
void CQNGradationSelect::SetGradations(const CxqnGradationTable* table) {
    if (!table)
        return;
    const int old = Current();
    m_table.Copy(*table);
    SetCurrentQuietly(m_table.GetCount() > 0 ? 0 : -1);
    ItemsChanged();
    if (m_hWnd && old != Current())
        OnSelected(old);
}

void CQNGradationSelect::DrawCell(HDC dc, const RECT& rect, int index, bool current) {
    FrameSolid(dc, rect, ::GetSysColor(COLOR_BTNFACE));
    RECT inner = rect;
    ::InflateRect(&inner, -1, -1);
    // Cells beyond the last gradation have no entry and are blanked with the button colour.
    if (m_table.GetAt(index))
        DrawGradationCell(dc, inner, m_table.GetAt(index), current ? &m_course : nullptr);
    else
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    // Drawn last so that the highlight lies over the gradation.
    if (current)
        FrameSolid(dc, RECT{rect.left + 2, rect.top + 2, rect.right - 1, rect.bottom - 1},
                   ::GetSysColor(COLOR_HIGHLIGHT), 2);
}

// Adding 1 turns "none" into 0: going from no selection to the first cell reports (0, 1).
void CQNGradationSelect::OnSelected(int oldIndex) {
    m_xDispatch.FireEvent(1, kI4I4, static_cast<long>(oldIndex + 1), static_cast<long>(Current() + 1));
}

// The parameter is left unused; the event reports the current cell.
void CQNGradationSelect::OnChoose(int) { m_xDispatch.FireEvent(2, kI4, static_cast<long>(Current() + 1)); }

HRESULT CQNGradationSelect::GetProperty(DISPID id, VARTYPE type, void* value) {
    auto asLong = [value](long v) { *static_cast<long*>(value) = v; };
    switch (id) {
    case kCellLines: asLong(Lines()); return S_OK;
    case kCellColumns: asLong(Columns()); return S_OK;
    case kSelectedIndex: asLong(Current() + 1); return S_OK;
    case kStartColor: asLong(static_cast<long>(m_course.GetStartColor())); return S_OK;
    case kEndColor: asLong(static_cast<long>(m_course.GetEndColor())); return S_OK;
    case kGradations: *static_cast<const CxqnGradationTable**>(value) = &m_table; return S_OK;
    case kTransitionColors: *static_cast<CQxTransitionColorTable**>(value) = &m_course; return S_OK;
    case kVisibleScrollBar: asLong(ScrollBarVisible()); return S_OK;
    case kScrollDirection: asLong(ScrollDirection()); return S_OK;
    default: return CCellGridControl::GetProperty(id, type, value);
    }
}

HRESULT CQNGradationSelect::PutProperty(DISPID id, VARTYPE type, va_list args) {
    va_list copy;
    // The cases read from a copy, so args is still unread when the default case passes it to the
    // base class.
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case kCellLines: SetLines(va_arg(copy, long)); break;
    case kCellColumns: SetColumns(va_arg(copy, long)); break;
    case kSelectedIndex: SelectIndex(va_arg(copy, long)); break;
    case kStartColor:
        // The mask drops the top byte, so 0x02336699 is stored as 0x00336699. Only the current
        // cell is drawn with the course, so it alone is repainted.
        if (m_course.SetStartColor(static_cast<ColorRef>(va_arg(copy, long)) & 0xFFFFFF))
            RepaintCell(Current());
        break;
    case kEndColor:
        if (m_course.SetEndColor(static_cast<ColorRef>(va_arg(copy, long)) & 0xFFFFFF))
            RepaintCell(Current());
        break;
    case kGradations: SetGradations(va_arg(copy, const CxqnGradationTable*)); break;
    case kTransitionColors:
        if (const auto* course = va_arg(copy, const CQxTransitionColorTable*)) {
            // Copying the contents leaves m_course in place, so pointers already handed out by
            // GetProperty stay valid.
            m_course.Copy(*course);
            if (m_hWnd)
                ::InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        break;
    case kVisibleScrollBar: SetScrollBarVisible(va_arg(copy, int) != 0); break;
    case kScrollDirection: SetScrollDirection(va_arg(copy, long)); break;
    default: hr = CCellGridControl::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

// Pulls the selection back when the table has shrunk: with index 11 and 5 items left it becomes 4,
// and with none left -1. The event waits until Reclamp has run, so a handler finds the grid
// already adjusted.
void CQNGradationSelect::RefreshGrid() {
    const int old = Current();
    if (Current() >= ItemCount())
        SetCurrentQuietly(ItemCount() - 1);
    Reclamp();
    if (m_hWnd && old != Current())
        OnSelected(old);
}

void CQNGradationSelect::LoadProperties(CFwPropExchange* px) { LoadGridProperties(px, 0x10000, nullptr); }

std::wstring CQNGradationSelect::ItemName(int index) const { return qn::color::GradationName(index + 1); }
