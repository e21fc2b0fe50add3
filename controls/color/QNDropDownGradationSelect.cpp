/*
 * Shows a table of gradations as cells in a popup grid and the chosen one on the face. The cells
 * come from m_table, a copy the control owns, and the face alone is drawn in the colours of
 * m_course. Indices count from 0 inside, but the selected index that a host reads, writes or
 * receives in events is one higher, with 0 for no selection. Property calls try the popup geometry
 * first, then the ids handled here, then the base class.
 */
#include "controls/color/QNDropDownGradationSelect.h"

#include "controls/color/ColorDrawing.h"
#include "controls/color/core/GradationStore.h"
#include "controls/color/SelectFaces.h"
#include "framework/FwPropExchange.h"
#include "uilib/controls/DispatchParams.h"

using namespace qn::color;

FW_IMPLEMENT_DYNAMIC(CQNDropDownGradationSelect, CPatternSelectBase)

CQNDropDownGradationSelect::CQNDropDownGradationSelect() {
    SetGeometry(4, 3, 48, 36);
    // The table must be filled before the first item can be selected, since GetCount reads it.
    LoadGradationTable(&m_table);
    if (m_table.GetCount() > 0)
        SetCurrentQuietly(0);
}

void CQNDropDownGradationSelect::SetGradations(const CxqnGradationTable* table) {
    // Refused while the popup is open, because DrawCell reads m_table by index and the cells would
    // change under the user.
    if (!table || IsPopupOpen())
        return;
    const int old = GetCurSel();
    m_table.Copy(*table);
    ItemsReplaced();
    if (!m_hWnd)
        return;
    RepaintAll();
    // Going from index 2 to no selection, -1, reports 3 and 0.
    if (GetCurSel() != old)
        m_xDispatch.FireEvent(kEventSelChange, kI4I4, static_cast<long>(old + 1), static_cast<long>(GetCurSel() + 1));
}

void CQNDropDownGradationSelect::DrawCell(HDC dc, const RECT& rect, int index, bool current, bool face) {
    DrawGradationCell(dc, rect, m_table.GetAt(index), face ? &m_course : nullptr);
    if (current)
        DrawCurrentCellFrame(dc, rect);
}

HRESULT CQNDropDownGradationSelect::GetProperty(DISPID id, VARTYPE type, void* value) {
    bool geometry = false;
    GetGeometry(kCellLines, id, value, &geometry);
    if (geometry)
        return S_OK;
    auto asLong = [value](long v) { *static_cast<long*>(value) = v; };
    switch (id) {
    case kSelectedIndex: asLong(GetCurSel() + 1); return S_OK;
    case kStartColor: asLong(static_cast<long>(m_course.GetStartColor())); return S_OK;
    case kEndColor: asLong(static_cast<long>(m_course.GetEndColor())); return S_OK;
    case kGradations: *static_cast<const CxqnGradationTable**>(value) = &m_table; return S_OK;
    // This points at the live course, not a copy, so it must not outlive the control.
    case kTransitionColors: *static_cast<CQxTransitionColorTable**>(value) = &m_course; return S_OK;
    default: return CPatternSelectBase::GetProperty(id, type, value);
    }
}

HRESULT CQNDropDownGradationSelect::PutProperty(DISPID id, VARTYPE type, va_list args) {
    if (PutGeometry(kCellLines, id, args))
        return S_OK;
    // Reading from a copy leaves args unread for the base class in the default case.
    va_list copy;
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case kSelectedIndex: {
        const long v = va_arg(copy, long);
        // With 12 items, 0 to 12 are accepted: 0 clears the selection and 12 picks index 11.
        if (v >= 0 && v <= GetCount() && v != GetCurSel() + 1)
            SetCurSel(static_cast<int>(v - 1), true);
        break;
    }
    case kStartColor:
        if (m_course.SetStartColor(static_cast<ColorRef>(va_arg(copy, long)) & 0xFFFFFF))
            RepaintAll();
        break;
    case kEndColor:
        if (m_course.SetEndColor(static_cast<ColorRef>(va_arg(copy, long)) & 0xFFFFFF))
            RepaintAll();
        break;
    case kGradations: SetGradations(va_arg(copy, const CxqnGradationTable*)); break;
    case kTransitionColors:
        if (const auto* course = va_arg(copy, const CQxTransitionColorTable*)) {
            m_course.Copy(*course);
            RepaintAll();
        }
        break;
    default: hr = CPatternSelectBase::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

HRESULT CQNDropDownGradationSelect::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                           const BYTE* paramTypes, va_list args) {
    if ((flags & DISPATCH_METHOD) && id == -550) {
        // Refresh may move the selection, so the old index is kept for the event.
        const int old = GetCurSel();
        Refresh();
        if (m_hWnd && old != GetCurSel())
            m_xDispatch.FireEvent(kEventSelChange, kI4I4, static_cast<long>(old + 1), static_cast<long>(GetCurSel() + 1));
        return S_OK;
    }
    return CPatternSelectBase::Invoke(id, flags, returnType, result, paramTypes, args);
}

void CQNDropDownGradationSelect::LoadProperties(CFwPropExchange* px) {
    // Without a passed version check nothing is read, not even the base class's properties.
    if (!qn::color::LoadingVersion(px, 0x10000))
        return;
    CPatternSelectBase::LoadProperties(px);
    LoadGeometry(px);
}
