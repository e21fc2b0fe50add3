/*
 * Offers stock hatching patterns, the user patterns of a copied table, or both, in a popup grid.
 * Hosts work with pattern ids while the base class works with item indices; ValueOf and
 * SetPatternId convert between them according to m_view. The view therefore decides how many items
 * there are and what each index means. Property puts go through the setters, which drop values
 * that are out of range or unchanged before anything is repainted or selected.
 */
#include "controls/color/QNDropDownHatchingPatternSelect.h"

#include <oleacc.h>

#include "controls/color/ColorDrawing.h"
#include "controls/color/SelectFaces.h"
#include "framework/FwPropExchange.h"
#include <olectl.h>

#include "uilib/controls/DispatchParams.h"

using namespace qn::color;

FW_IMPLEMENT_DYNAMIC(CQNDropDownHatchingPatternSelect, CPatternSelectBase)


CQNDropDownHatchingPatternSelect::CQNDropDownHatchingPatternSelect() {
    SetGeometry(4, 4, 32, 32);
    // View 0 has 90 items from the start, so index 0 is valid here and stands for id 1.
    SetCurrentQuietly(0);
}

int CQNDropDownHatchingPatternSelect::GetCount() const {
    switch (m_view) {
    case 1: return m_table.GetCount();
    case 2: return kStockPatterns + m_table.GetCount();
    default: return kStockPatterns;
    }
}

long CQNDropDownHatchingPatternSelect::ValueOf(int index) const {
    if (index < 0 || index >= GetCount())
        return -1;
    // A user pattern keeps its id in both views that show it: the first is index 0 in view 1 and
    // index 90 in view 2, and each gives 91.
    return m_view == 1 ? index + 91 : index + 1;
}

void CQNDropDownHatchingPatternSelect::SetView(int view) {
    if (view < 0 || view > 2 || view == m_view)
        return;
    m_view = view;
    // Item count and ids both depend on m_view, so it has to be set before the refresh.
    Refresh();
}

void CQNDropDownHatchingPatternSelect::SetPatternId(long id) {
    // The reverse of ValueOf. In view 0, id 90 gives index 89 and id 0 gives -1, which clears the
    // selection.
    const long index = m_view == 1 ? id - 91 : id - 1;
    if (index >= -1 && index < GetCount() && index != GetCurSel())
        SetCurSel(static_cast<int>(index), true);
}

void CQNDropDownHatchingPatternSelect::SetPatterns(const CxqnHatchingPatternTable* table) {
    if (!table || IsPopupOpen())
        return;
    // The old id is read before the copy, because ValueOf checks the index against the current
    // item count.
    const long oldId = PatternId();
    m_table.Copy(*table);
    // Only view 1 with an empty table has no items, and then nothing is selected.
    SetCurrentQuietly(GetCount() > 0 ? 0 : -1);
    // The stock view shows no table items, so accessibility clients are told of a new order only
    // in views 1 and 2.
    if (m_view != 0 && Popup().Window())
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, Popup().Window(), OBJID_CLIENT, CHILDID_SELF);
    if (!m_hWnd)
        return;
    RepaintAll();
    // Only an old id above 90 came from the replaced table. In view 2, id 95 gives way to 1 and
    // the event carries both.
    if (oldId > kStockPatterns)
        m_xDispatch.FireEvent(kEventSelChange, kI4I4, oldId, PatternId());
}

void CQNDropDownHatchingPatternSelect::SetColours(COLORREF fore, COLORREF back) {
    if (fore == m_fore && back == m_back)
        return;
    m_fore = fore;
    m_back = back;
    RepaintAll();
}

void CQNDropDownHatchingPatternSelect::DrawCell(HDC dc, const RECT& rect, int index, bool current, bool face) {
    if (index < 0 || index >= GetCount())
        return;
    // Popup cells are black on white; the chosen colours appear on the face only.
    const COLORREF fore = face ? m_fore : 0, back = face ? m_back : 0xFFFFFF;
    if (!DrawHatchingById(dc, rect, ValueOf(index), m_table, fore, back))
        ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    if (current)
        DrawCurrentCellFrame(dc, rect);
}

HRESULT CQNDropDownHatchingPatternSelect::GetProperty(DISPID id, VARTYPE type, void* value) {
    bool geometry = false;
    GetGeometry(kCellLines, id, value, &geometry);
    if (geometry)
        return S_OK;
    auto asLong = [value](long v) { *static_cast<long*>(value) = v; };
    switch (id) {
    case kPatterns: *static_cast<const CxqnHatchingPatternTable**>(value) = &m_table; return S_OK;
    case kView: asLong(m_view); return S_OK;
    case kItemCount: asLong(GetCount()); return S_OK;
    case kPatternId: asLong(PatternId()); return S_OK;
    case DISPID_FORECOLOR: asLong(static_cast<long>(m_fore)); return S_OK;
    case DISPID_BACKCOLOR: asLong(static_cast<long>(m_back)); return S_OK;
    default: return CPatternSelectBase::GetProperty(id, type, value);
    }
}

HRESULT CQNDropDownHatchingPatternSelect::PutProperty(DISPID id, VARTYPE type, va_list args) {
    if (PutGeometry(kCellLines, id, args))
        return S_OK;
    va_list copy;
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case kPatterns: SetPatterns(va_arg(copy, const CxqnHatchingPatternTable*)); break;
    case kView: SetView(static_cast<int>(va_arg(copy, long))); break;
    case kPatternId: SetPatternId(va_arg(copy, long)); break;
    // SetColours takes both colours, so the one not being put is passed back unchanged. The mask
    // drops the top byte.
    case DISPID_FORECOLOR: SetColours(static_cast<COLORREF>(va_arg(copy, long)) & 0xFFFFFF, m_back); break;
    case DISPID_BACKCOLOR: SetColours(m_fore, static_cast<COLORREF>(va_arg(copy, long)) & 0xFFFFFF); break;
    default: hr = CPatternSelectBase::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

HRESULT CQNDropDownHatchingPatternSelect::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                                 const BYTE* paramTypes, va_list args) {
    if ((flags & DISPATCH_METHOD) && id == -550) {
        Refresh();
        return S_OK;
    }
    return CPatternSelectBase::Invoke(id, flags, returnType, result, paramTypes, args);
}

void CQNDropDownHatchingPatternSelect::LoadProperties(CFwPropExchange* px) {
    if (!qn::color::LoadingVersion(px, 0x10000))
        return;
    CPatternSelectBase::LoadProperties(px);
    LoadGeometry(px);
    long view = m_view;
    // SetView ignores anything but 0 to 2, so a bad stored value leaves the view as it was.
    if (px->ExchangeProp("View", VT_I4, &view))
        SetView(static_cast<int>(view));
}
