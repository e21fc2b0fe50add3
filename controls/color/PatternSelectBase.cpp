/*
 * Turns the general drop-down select into a picker of cells that a subclass draws. The face and
 * the popup cells both end in DrawCell, told apart by its last argument. The popup holds the grid
 * geometry, and four consecutive property ids read and write it there. The events carry the number
 * ValueOf gives for an item, not its index.
 */
#include "controls/color/PatternSelectBase.h"

#include <oleacc.h>

#include "controls/color/ColorDrawing.h"
#include "controls/color/SelectFaces.h"
#include "framework/FwPropExchange.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/controls/DispatchParams.h"

FW_IMPLEMENT_DYNAMIC(CPatternSelectBase, CQNDropDownSelectBase)

bool CPatternSelectBase::ValueText(std::wstring& text) const {
    text = GetCurSel() < 0 ? std::wstring() : ItemName(GetCurSel());
    return true;
}

void DrawCurrentCellFrame(HDC dc, const RECT& rect) {
    // Left and top move in by one pixel while right and bottom stay: a cell from 0 to 20 is framed
    // from 1 to 20.
    qn::color::FrameSolid(dc, RECT{rect.left + 1, rect.top + 1, rect.right, rect.bottom}, ::GetSysColor(COLOR_HIGHLIGHT),
                          2);
}

CPatternSelectBase::CPatternSelectBase() : CQNDropDownSelectBase(std::make_unique<CQNSelectPopup>()) {}

void CPatternSelectBase::SetGeometry(int rows, int columns, int cellWidth, int cellHeight) {
    Popup().SetVisibleRows(rows);
    Popup().SetColumns(columns);
    Popup().SetCellWidth(cellWidth);
    Popup().SetCellHeight(cellHeight);
}

void CPatternSelectBase::RepaintAll() {
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    if (IsPopupOpen())
        ::InvalidateRect(Popup().Window(), nullptr, FALSE);
}

void CPatternSelectBase::ItemsReplaced() {
    // An index into the old list means nothing in the new one, so the selection starts again at
    // the first item.
    SetCurrentQuietly(GetCount() > 0 ? 0 : -1);
    if (Popup().Window())
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, Popup().Window(), OBJID_CLIENT, CHILDID_SELF);
}

void CPatternSelectBase::Refresh() {
    if (IsPopupOpen())
        ClosePopup(IndexAtOpen(), false);
    // With 5 items left, index 7 becomes 4; with none left the result is -1, which is also the
    // mark for no selection.
    if (GetCurSel() >= GetCount())
        SetCurrentQuietly(GetCount() - 1);
    if (Popup().Window())
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, Popup().Window(), OBJID_CLIENT, CHILDID_SELF);
    RepaintAll();
}

// The ids first to first + 3 become the parts 0 to 3. For another id value stays untouched and the
// result is still S_OK, so the caller has to look at handled.
HRESULT CPatternSelectBase::GetGeometry(DISPID first, DISPID id, void* value, bool* handled) {
    *handled = id >= first && id < first + 4;
    if (*handled)
        *static_cast<long*>(value) = qn::color::PopupGeometry(Popup(), static_cast<int>(id - first));
    return S_OK;
}

bool CPatternSelectBase::PutGeometry(DISPID first, DISPID id, va_list args) {
    if (id < first || id >= first + 4)
        return false;
    va_list copy;
    // Reading from a copy leaves the caller's argument list at its place, so it can still be read
    // after this call.
    va_copy(copy, args);
    qn::color::SetPopupGeometry(Popup(), static_cast<int>(id - first), va_arg(copy, long));
    va_end(copy);
    return true;
}

void CPatternSelectBase::LoadGeometry(CFwPropExchange* px) { qn::color::LoadPopupGeometry(px, Popup()); }

void CPatternSelectBase::BeforeOpen() { m_xDispatch.FireEvent(kEventDropDown, kNoParams); }

void CPatternSelectBase::OnSelChange(int oldIndex, int newIndex) {
    // No item is -1 in ValueOf but 0 in the events: with values of index + 1, going from no
    // selection to the first item sends (0, 1).
    m_xDispatch.FireEvent(kEventSelChange, kI4I4, ValueOf(oldIndex) < 0 ? 0L : ValueOf(oldIndex),
                          ValueOf(newIndex) < 0 ? 0L : ValueOf(newIndex));
}

void CPatternSelectBase::OnCloseUp(int index, bool accepted) {
    m_xDispatch.FireEvent(kEventCloseUp, kI4Bool, ValueOf(index) < 0 ? 0L : ValueOf(index),
                          accepted ? VARIANT_TRUE : VARIANT_FALSE);
    // The face frame depends on whether the popup is open, so closing needs a repaint even when
    // the selection stayed.
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPatternSelectBase::DrawValue(HDC dc, const RECT& rect) {
    if (::IsRectEmpty(&rect))
        return;
    // An index past the end counts as no selection here, so DrawCell gets only indexes that exist.
    if (GetCurSel() >= 0 && GetCurSel() < GetCount())
        DrawCell(dc, rect, GetCurSel(), false, true);
    else
        qn::color::DrawQuestionFace(m_hWnd, dc, rect);
    // The frame comes last, so that the cell cannot paint over it.
    qn::color::DrawFaceFrame(m_hWnd, dc, rect, IsPopupOpen());
}

void CPatternSelectBase::DrawItem(HDC dc, int index, const RECT& rect, bool selected) {
    // The cell is one pixel smaller on each side, which leaves room for the outline in the button
    // colour.
    RECT inner = rect;
    ::InflateRect(&inner, -1, -1);
    DrawCell(dc, inner, index, selected, false);
    qn::color::FrameSolid(dc, rect, ::GetSysColor(COLOR_BTNFACE));
}

void CPatternSelectBase::PaintBackground(HDC dc, const RECT& rect) {
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CPatternSelectBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        const LRESULT result = CQNDropDownSelectBase::WindowProc(msg, wParam, lParam);
        // A result of -1 makes the window creation fail, so the input context is only taken away
        // from a window that stays.
        if (result != -1)
            ImeAssociateContext(m_hWnd, nullptr);
        return result;
    }
    if (msg == WM_SIZE) {
        // The face is drawn to the size of the window, so a new size needs all of it repainted,
        // not just the uncovered strip.
        CQNDropDownSelectBase::WindowProc(msg, wParam, lParam);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    }
    return CQNDropDownSelectBase::WindowProc(msg, wParam, lParam);
}
