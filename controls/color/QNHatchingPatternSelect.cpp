/*
 * Offers stock and user hatching patterns in a scrolling grid and reports the choice by pattern
 * id. The base grid works with item indexes, while callers and events use ids; IdOf and
 * SetPatternId translate between them according to m_view. Ids 1 to 90 are stock patterns and 91
 * onwards are entries of m_table, so a user pattern keeps its id in both views that show it.
 * Changing the view or the table can leave the current index out of range, so both setters correct
 * it before they call Reclamp and fire the selection event.
 */
#include "controls/color/QNHatchingPatternSelect.h"

#include "controls/color/ColorDrawing.h"
#include "controls/color/SelectFaces.h"
#include <olectl.h>

#include "uilib/controls/DispatchParams.h"

using namespace qn::color;

FW_IMPLEMENT_DYNAMIC(CQNHatchingPatternSelect, CCellGridControl)

namespace {
constexpr int kStock = 90;
}  // namespace

CQNHatchingPatternSelect::CQNHatchingPatternSelect() : CCellGridControl(4, 4) {
    SetScrollDirection(1);
    SetCurrentQuietly(0);
}

// View 1 holds the table alone, view 2 the stock patterns followed by the table, view 0 the stock
// patterns alone.
int CQNHatchingPatternSelect::ItemCount() const {
    return m_view == 1 ? m_table.GetCount() : m_view == 2 ? kStock + m_table.GetCount() : kStock;
}

// The first user pattern is index 0 in view 1 and index 90 in view 2, and gets id 91 in both. An
// index outside the items, such as -1 for no selection, gives 0.
long CQNHatchingPatternSelect::IdOf(int index) const {
    if (index < 0 || index >= ItemCount())
        return 0;
    return m_view == 1 ? index + 91 : index + 1;
}

// SelectIndex counts from 1, hence the final + 1: id 95 is index 4 in view 1 and passes 5, but
// index 94 in view 2 and passes 95. An id with no item in this view is ignored.
void CQNHatchingPatternSelect::SetPatternId(long id) {
    const long index = m_view == 1 ? id - 91 : id - 1;
    if (index < -1 || index >= ItemCount())
        return;
    SelectIndex(index + 1);
}

void CQNHatchingPatternSelect::SetView(long view) {
    if (view < 0 || view > 2 || view == m_view)
        return;
    // The old id has to be read before m_view changes, because IdOf depends on the view. From view
    // 2 at index 95, a switch to view 0 falls back to index 89 and reports ids 96 and 90.
    const long oldId = PatternId();
    const int old = Current();
    m_view = static_cast<int>(view);
    if (Current() >= ItemCount())
        SetCurrentQuietly(ItemCount() - 1);
    Reclamp();
    if (m_hWnd && old != Current())
        m_xDispatch.FireEvent(1, kI4I4, oldId, PatternId());
}

void CQNHatchingPatternSelect::SetPatterns(const CxqnHatchingPatternTable* table) {
    if (!table)
        return;
    // Both are read while the old table is in place. A selection past the new end returns to the
    // first item, and an empty list leaves -1.
    const int old = Current();
    const long oldId = PatternId();
    m_table.Copy(*table);
    if (ItemCount() == 0)
        SetCurrentQuietly(-1);
    else if (ItemCount() <= old)
        SetCurrentQuietly(0);
    Reclamp();
    // A selected user pattern is reported even if its id stays the same, since the pattern behind
    // that id may be different now. Stock patterns do not depend on the table.
    if (m_hWnd && oldId > kStock)
        m_xDispatch.FireEvent(1, kI4I4, oldId, PatternId());
}

std::wstring CQNHatchingPatternSelect::ItemName(int index) const {
    return qn::color::HatchingName(IdOf(index));
}

void CQNHatchingPatternSelect::DrawCell(HDC dc, const RECT& rect, int index, bool current) {
    // The chosen colours show on the current cell alone; the others stay black on white.
    const COLORREF fore = current ? m_fore : 0, back = current ? m_back : 0xFFFFFF;
    const long id = IdOf(index);
    RECT inner = rect;
    ::InflateRect(&inner, -1, -1);
    if (DrawHatchingById(dc, inner, id, m_table, fore, back))
        FrameSolid(dc, rect, ::GetSysColor(COLOR_BTNFACE));
    else
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    if (current)
        FrameSolid(dc, RECT{rect.left + 2, rect.top + 2, rect.right - 1, rect.bottom - 1},
                   ::GetSysColor(COLOR_HIGHLIGHT), 2);
}

void CQNHatchingPatternSelect::OnSelected(int oldIndex) { m_xDispatch.FireEvent(1, kI4I4, IdOf(oldIndex), PatternId()); }

void CQNHatchingPatternSelect::OnChoose(int) { m_xDispatch.FireEvent(2, kI4, PatternId()); }

HRESULT CQNHatchingPatternSelect::GetProperty(DISPID id, VARTYPE type, void* value) {
    auto asLong = [value](long v) { *static_cast<long*>(value) = v; };
    switch (id) {
    case kCellLines: asLong(Lines()); return S_OK;
    case kCellColumns: asLong(Columns()); return S_OK;
    // Hands out the address of the control's own table, not a copy, so what the caller sees
    // changes with the next SetPatterns.
    case kPatterns: *static_cast<const CxqnHatchingPatternTable**>(value) = &m_table; return S_OK;
    case kView: asLong(m_view); return S_OK;
    case kItemCount: asLong(ItemCount()); return S_OK;
    case kPatternId: asLong(PatternId()); return S_OK;
    case kVisibleScrollBar: asLong(ScrollBarVisible()); return S_OK;
    case kScrollDirection: asLong(ScrollDirection()); return S_OK;
    case DISPID_FORECOLOR: asLong(static_cast<long>(m_fore)); return S_OK;
    case DISPID_BACKCOLOR: asLong(static_cast<long>(m_back)); return S_OK;
    default: return CCellGridControl::GetProperty(id, type, value);
    }
}

HRESULT CQNHatchingPatternSelect::PutProperty(DISPID id, VARTYPE type, va_list args) {
    // Each case must read the type its caller passed, which is long except for the table pointer
    // and the int of the scroll bar flag. The base class receives the untouched args.
    va_list copy;
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case kCellLines: SetLines(va_arg(copy, long)); break;
    case kCellColumns: SetColumns(va_arg(copy, long)); break;
    case kPatterns: SetPatterns(va_arg(copy, const CxqnHatchingPatternTable*)); break;
    case kView: SetView(va_arg(copy, long)); break;
    case kPatternId: SetPatternId(va_arg(copy, long)); break;
    case kVisibleScrollBar: SetScrollBarVisible(va_arg(copy, int) != 0); break;
    case kScrollDirection: SetScrollDirection(va_arg(copy, long)); break;
    case DISPID_FORECOLOR:
    case DISPID_BACKCOLOR: {
        const COLORREF colour = static_cast<COLORREF>(va_arg(copy, long)) & 0xFFFFFF;
        COLORREF& field = id == DISPID_FORECOLOR ? m_fore : m_back;
        if (colour != field) {
            field = colour;
            // No other cell uses these colours, so one repaint is enough.
            RepaintCell(Current());
        }
        break;
    }
    default: hr = CCellGridControl::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

void CQNHatchingPatternSelect::LoadProperties(CFwPropExchange* px) {
    long view = m_view;
    if (LoadGridProperties(px, 0x10001, &view))
        SetView(view);  // a value outside 0..2 keeps the view
}
