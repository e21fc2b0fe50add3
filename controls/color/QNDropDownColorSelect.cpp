/*
 * Shows one colour in a closed face and lets the user pick another from a popup grid over a
 * private copy of a palette. The choice is held twice: as the current item and as m_color, which
 * may be a colour that no item has, in which case the item is -1. An optional lead item without a
 * colour comes before the palette entries, which Offset accounts for. BeforeOpen remembers the
 * colour, and ClosePopup settles the final choice and reports it through OnCloseUp. While the
 * popup is open, the palette and the lead item cannot be changed.
 */
#include "controls/color/QNDropDownColorSelect.h"

#include <oleacc.h>

#include "controls/color/ColorDrawing.h"
#include "controls/color/SelectFaces.h"
#include "controls/color/core/PaletteStore.h"
#include "framework/FwPropExchange.h"
#include "uilib/controls/DispatchParams.h"
#include "controls/dialog/text/ControlText.h"
#include "ime/win/ImeLibrary.h"

using qn::color::CQxColorPalette;

FW_IMPLEMENT_DYNAMIC(CQNDropDownColorSelect, CQNDropDownSelectBase)

namespace {

constexpr COLORREF kWhite = 0xFFFFFF, kSilver = 0xC0C0C0, kGrey = 0x808080, kBlack = 0;
// The closing zero ends the list of parameter types.
constexpr BYTE kI4BoolBool[] = {VT_I4, VT_BOOL, VT_BOOL, 0};

}  // namespace

void DrawColorCell(HDC dc, const RECT& rect, COLORREF colour, bool current)
{
    using namespace qn::color;
    // One pixel in from the cell's edge: the area of the colour in a current cell, and the place
    // of the frame in a white one.
    RECT inner = rect;
    ::InflateRect(&inner, -1, -1);
    if (current) {
        // The fill under the colour must differ from it, so a white cell gets silver here and the
        // others get white. The black frame comes last, over both fills.
        FillSolid(dc, rect, colour == kWhite ? kSilver : kWhite);
        FillSolid(dc, inner, colour);
        FrameSolid(dc, rect, kBlack);
    } else if (colour == kWhite) {
        FillSolid(dc, rect, kWhite);
        // White would vanish among white surroundings, so a white cell is marked by a silver frame
        // one pixel in.
        FrameSolid(dc, inner, kSilver);
    } else {
        FillSolid(dc, rect, colour);
        FrameSolid(dc, rect, kWhite);
    }
}

void DrawUnchangedCell(HDC dc, const RECT& rect, bool current)
{
    using namespace qn::color;
    FillSolid(dc, rect, kWhite);
    // LineTo leaves out its end point. In a cell from 0 to 10 the first line covers (2,2) to (7,7)
    // and the second (2,7) to (7,2), so the cross is symmetrical.
    HPEN pen = ::CreatePen(PS_SOLID, 1, kGrey);
    // The former pen is kept so that it can be put back; a pen still selected into a DC must not
    // be deleted.
    HGDIOBJ old = ::SelectObject(dc, pen);
    ::MoveToEx(dc, rect.left + 2, rect.top + 2, nullptr);
    ::LineTo(dc, rect.right - 2, rect.bottom - 2);
    ::MoveToEx(dc, rect.left + 2, rect.bottom - 3, nullptr);
    ::LineTo(dc, rect.right - 2, rect.top + 1);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    RECT inner = rect;
    ::InflateRect(&inner, -1, -1);
    FrameSolid(dc, inner, current ? kSilver : kGrey);
    FrameSolid(dc, rect, current ? kBlack : kWhite);
}

// The popup has to be of this type, because IsUnchangeable and SetUnchangeable cast Popup() to it
// without a check.
CQNDropDownColorSelect::CQNDropDownColorSelect() : CQNDropDownSelectBase(std::make_unique<CQNLeadItemSelectPopup>()) {
    const CQxColorPalette* current = nullptr;
    if (qn::color::LoadCurrentPalette(&current) >= 0 && current)
        m_palette.Copy(*current);
    if (GetCount() > 0) {
        SetCurrentQuietly(0);
        // The item and the colour are separate state, so both are set here. An empty palette
        // leaves them at their initial values.
        m_color = static_cast<long>(m_palette.GetColor(0));
    }
}

int CQNDropDownColorSelect::GetCount() const { return m_palette.GetColorCount() + Offset(); }

bool CQNDropDownColorSelect::IsUnchangeable() const {
    // The popup alone holds the lead item flag. The cast away from const only serves to reach
    // Popup(); nothing is changed.
    return static_cast<const CQNLeadItemSelectPopup&>(const_cast<CQNDropDownColorSelect*>(this)->Popup()).HasLeadItem();
}

long CQNDropDownColorSelect::ColourOfItem(int index) const {
    if (index < 0 || (index == 0 && IsUnchangeable()))
        return -1;
    // With the lead item on, item 3 is palette entry 2. An index past the last entry gives -1,
    // like the lead item.
    const int p = index - Offset();
    return p < m_palette.GetColorCount() ? static_cast<long>(m_palette.GetColor(p)) : -1;
}

bool CQNDropDownColorSelect::ValueText(std::wstring& text) const {
    // The lead item must be tested first: its m_color is -1 too, and the tests below would leave
    // the text empty.
    if (GetCurSel() == 0 && IsUnchangeable())
        text = m_unchangedText;
    else if (m_color != -1)
        text = qn::color::ColourName(static_cast<COLORREF>(m_color));
    else
        text.clear();
    return true;
}

std::wstring CQNDropDownColorSelect::ItemName(int index) const {
    if (index == 0 && IsUnchangeable())
        return m_unchangedText;
    return qn::color::ColourName(static_cast<COLORREF>(ColourOfItem(index)));
}

void CQNDropDownColorSelect::RepaintFace() {
    if (!m_hWnd)
        return;
    // Only the value part is invalidated, and UpdateWindow paints it at once instead of waiting
    // for the message loop.
    RECT value = ValueRect();
    ::InvalidateRect(m_hWnd, &value, FALSE);
    ::UpdateWindow(m_hWnd);
}

void CQNDropDownColorSelect::FireColorChange(long oldColour, long newColour) {
    m_xDispatch.FireEvent(kEventColorChange, kI4I4, oldColour, newColour);
}

void CQNDropDownColorSelect::OnSelChange(int, int newIndex) {
    // The lead item has an event of its own without arguments, so the colour that was given up is
    // not reported.
    if (newIndex == 0 && IsUnchangeable()) {
        m_color = -1;
        m_xDispatch.FireEvent(kEventUnchangedSelect, kNoParams);
        return;
    }
    const long old = m_color;
    const int p = newIndex - Offset();
    // An index without a palette entry, such as -1, leaves m_color alone, and the event then
    // carries the same colour twice.
    if (newIndex >= 0 && p >= 0 && p < m_palette.GetColorCount())
        m_color = static_cast<long>(m_palette.GetColor(p));
    FireColorChange(old, m_color);
}

void CQNDropDownColorSelect::BeforeOpen() {
    // Saved before the event, so a handler that changes the colour does not alter what ClosePopup
    // may go back to.
    m_colorAtOpen = m_color;
    m_xDispatch.FireEvent(kEventDropDown, kNoParams);
}

void CQNDropDownColorSelect::ClosePopup(int index, bool accepted) {
    Popup().Close();
    // Only a capture held by this window is released; another window's stays.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (index != GetCurSel()) {
        // The popup was opened with no current item, so no index can bring the old colour back. It
        // is restored from m_colorAtOpen and reported with one event.
        if (index == -1 && IndexAtOpen() == -1) {
            // Back to a colour from outside the palette.
            const long before = m_color;
            SetCurrentQuietly(-1);
            m_color = m_colorAtOpen;
            FireColorChange(before, m_colorAtOpen);
            RepaintFace();
        } else {
            SetCurSel(index, true);
        }
    }
    // Runs even if the selection did not change, so that each close is reported.
    OnCloseUp(index, accepted);
}

void CQNDropDownColorSelect::OnCloseUp(int index, bool accepted) {
    const BOOL flag = accepted ? VARIANT_TRUE : VARIANT_FALSE;
    // The lead item is sent as -1 with the first flag true; other items send their colour with it
    // false. The last flag tells whether the choice was accepted.
    if (index == 0 && IsUnchangeable())
        m_xDispatch.FireEvent(kEventCloseUp, kI4BoolBool, -1L, VARIANT_TRUE, flag);
    else
        m_xDispatch.FireEvent(kEventCloseUp, kI4BoolBool, ColourOfItem(index), VARIANT_FALSE, flag);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

long CQNDropDownColorSelect::SelectColor(long colour) {
    // A colour from outside the palette also answers 1 here if it is already the current one.
    if (static_cast<unsigned long>(colour) <= 0xFFFFFF && colour == m_color)
        return 1;
    // As an unsigned number a negative value exceeds 0xFFFFFF, so -1 is not searched for and ends
    // up as no colour below.
    if (static_cast<unsigned long>(colour) <= 0xFFFFFF) {
        const int found = m_palette.Find(static_cast<qn::color::ColorRef>(colour));
        if (found >= 0) {
            SetCurSel(found + Offset(), true);
            return 1;
        }
    }
    const long old = m_color;
    const int oldSelection = GetCurSel();
    // From here on the colour has no item. A valid one is kept and shown by itself; anything else
    // becomes -1, which is drawn as the question face.
    m_color = static_cast<unsigned long>(colour) > 0xFFFFFF ? -1 : colour;
    if (oldSelection != -1)
        SetCurrentQuietly(-1);  // the colour change below tells it
    // Without a window the new state is stored, but no event is sent.
    if (!m_hWnd)
        return 0;
    // Losing the item counts as a change even when the colour stays the same.
    if (old != m_color || oldSelection != -1) {
        FireColorChange(old, m_color);
        RepaintFace();
    }
    return 0;
}

void CQNDropDownColorSelect::SetPalette(const CQxColorPalette* palette) {
    if (!palette || IsPopupOpen())
        return;
    const long old = m_color;
    m_palette.Copy(*palette);
    int selection = GetCount() < 1 ? -1 : 0;
    // The first item becomes current: either the lead item, which has no colour, or palette entry
    // 0.
    m_color = selection < 0 || IsUnchangeable() ? -1 : static_cast<long>(m_palette.GetColor(0));
    SetCurrentQuietly(selection);
    // The popup's cells have been replaced, so accessibility clients are told to read its children
    // again.
    if (Popup().Window())
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, Popup().Window(), OBJID_CLIENT, CHILDID_SELF);
    if (!m_hWnd)
        return;
    // One of the two events is sent even if the first colour equals the old one.
    if (selection == 0 && IsUnchangeable())
        m_xDispatch.FireEvent(kEventUnchangedSelect, kNoParams);
    else
        FireColorChange(old, m_color);
    RepaintFace();
}

void CQNDropDownColorSelect::TakeCurrentPalette() {
    const CQxColorPalette* current = qn::color::CurrentPalette();
    if (!current || IsPopupOpen())
        return;
    // Tested before the copy. The lead item stays current under any palette, so it needs no
    // search.
    const bool unchanged = GetCurSel() == 0 && IsUnchangeable();
    m_palette.Copy(*current);
    if (!unchanged) {
        const int found = m_color < 0 ? -1 : m_palette.Find(static_cast<qn::color::ColorRef>(m_color));
        // m_color is not touched, so a colour that the new palette lacks stays on the face with no
        // item selected.
        SetCurrentQuietly(found < 0 ? -1 : found + Offset());
    }
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNDropDownColorSelect::SetUnchangeable(bool on) {
    if (on == IsUnchangeable() || IsPopupOpen())
        return;
    // Must come before the selection is moved, because GetCount and Offset depend on this flag.
    static_cast<CQNLeadItemSelectPopup&>(Popup()).SetLeadItem(on);
    const int selection = GetCurSel();
    if (on && selection >= 0) {
        // The same colour stays selected, one item further on.
        SetCurrentQuietly(-1);
        // For example, item 2 becomes item 3.
        SetCurSel(selection + 1, true);
    } else if (!on && selection > 0) {
        SetCurrentQuietly(-1);
        SetCurSel(selection - 1, true);
    }
    // With the lead item gone and an empty palette there is nothing left to select.
    if (!on && GetCount() == 0)
        SetCurrentQuietly(-1);
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNDropDownColorSelect::SetUnchangeableText(const std::wstring& text) {
    m_unchangedText = text;
    if (GetCurSel() == 0 && IsUnchangeable())
        RepaintFace();
}

void CQNDropDownColorSelect::Refresh() {
    // Closed as not accepted, going back to the item that was current on opening, before the state
    // is compared below.
    if (IsPopupOpen())
        ClosePopup(IndexAtOpen(), false);
    const long old = m_color;
    bool clamped = false;
    if (GetCurSel() >= GetCount()) {
        // With no items left this gives -1.
        SetCurrentQuietly(GetCount() - 1);
        clamped = true;
    }
    const int selection = GetCurSel();
    // Without a current item m_color is kept, so a colour from outside the palette survives a
    // refresh.
    if (selection >= 0)
        m_color = ColourOfItem(selection);
    if (Popup().Window())
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, Popup().Window(), OBJID_CLIENT, CHILDID_SELF);
    // A clamped selection is reported even if its colour equals the old one.
    if (m_hWnd && (old != m_color || clamped)) {
        FireColorChange(old, m_color);
        RepaintFace();
    }
}

// ---- dispatch ----

HRESULT CQNDropDownColorSelect::GetProperty(DISPID id, VARTYPE type, void* value) {
    auto asLong = [value](long v) { *static_cast<long*>(value) = v; };
    switch (id) {
    case kPalette: *static_cast<const CQxColorPalette**>(value) = &m_palette; return S_OK;
    case kCellLines:
    case kCellColumns:
    case kCellWidth:
    // The four cases share one call that takes the distance from kCellLines, so their ids have to
    // stay consecutive and in order.
    case kCellHeight: asLong(qn::color::PopupGeometry(Popup(), static_cast<int>(id - kCellLines))); return S_OK;
    case kSelectedIndex: asLong(GetCurSel() + 1); return S_OK;
    case kUnchangeable: asLong(IsUnchangeable() ? TRUE : FALSE); return S_OK;
    case kUnchangeableText: *static_cast<CString*>(value) = ToAnsiText(m_unchangedText).c_str(); return S_OK;
    default: return CQNDropDownSelectBase::GetProperty(id, type, value);
    }
}

HRESULT CQNDropDownColorSelect::PutProperty(DISPID id, VARTYPE type, va_list args) {
    va_list copy;
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case kPalette: SetPalette(va_arg(copy, const CQxColorPalette*)); break;
    case kCellLines:
    case kCellColumns:
    case kCellWidth:
    case kCellHeight:
        qn::color::SetPopupGeometry(Popup(), static_cast<int>(id - kCellLines), va_arg(copy, long));
        break;
    case kSelectedIndex: {
        const long v = va_arg(copy, long);
        // Counted from 1, with 0 for no selection: 5 selects item 4. A value out of range or equal
        // to the current one is ignored, and the put still succeeds.
        if (v >= 0 && v <= GetCount() && v != GetCurSel() + 1)
            SetCurSel(static_cast<int>(v - 1), true);
        break;
    }
    case kUnchangeable: SetUnchangeable(va_arg(copy, int) != 0); break;
    case kUnchangeableText: SetUnchangeableText(FromAnsiText(va_arg(copy, const char*))); break;
    default: hr = CQNDropDownSelectBase::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

HRESULT CQNDropDownColorSelect::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result,
                                       const BYTE* paramTypes, va_list args) {
    if (!(flags & DISPATCH_METHOD))
        return CQNDropDownSelectBase::Invoke(id, flags, returnType, result, paramTypes, args);
    va_list copy;
    va_copy(copy, args);
    HRESULT hr = S_OK;
    long answer = 0;
    switch (id) {
    // The standard DISPID for Refresh. It has no result, so the result pointer is not written
    // below.
    case -550: Refresh(); break;
    case kSelectColor: answer = SelectColor(va_arg(copy, long)); break;
    case kGetColor: answer = m_color; break;
    default: hr = CQNDropDownSelectBase::Invoke(id, flags, returnType, result, paramTypes, args); break;
    }
    va_end(copy);
    if (hr == S_OK && result && id != -550 && (id == kSelectColor || id == kGetColor))
        *static_cast<long*>(result) = answer;
    return hr;
}

void CQNDropDownColorSelect::LoadProperties(CFwPropExchange* px) {
    if (!qn::color::LoadingVersion(px, 0x10000))
        return;
    CQNDropDownSelectBase::LoadProperties(px);
    qn::color::LoadPopupGeometry(px, Popup());
    // Starts from the present state, so a failed exchange changes nothing.
    BOOL unchangeable = IsUnchangeable() ? TRUE : FALSE;
    if (px->ExchangeProp("Unchangeable", VT_BOOL, &unchangeable))
        SetUnchangeable(unchangeable != FALSE);
}

// ---- drawing and messages ----

void CQNDropDownColorSelect::DrawValue(HDC dc, const RECT& rect) {
    if (::IsRectEmpty(&rect))
        return;
    // Tested before the colour, since the lead item also has -1 and would otherwise show the
    // question face.
    if (GetCurSel() == 0 && IsUnchangeable())
        qn::color::DrawTextFace(m_hWnd, dc, rect, m_unchangedText);
    else if (m_color == -1)
        qn::color::DrawQuestionFace(m_hWnd, dc, rect);
    else
        DrawColorCell(dc, rect, static_cast<COLORREF>(m_color), false);
    // Drawn last, over whichever face was chosen, and given the popup's open state.
    qn::color::DrawFaceFrame(m_hWnd, dc, rect, IsPopupOpen());
}

void CQNDropDownColorSelect::DrawItem(HDC dc, int index, const RECT& rect, bool selected) {
    if (index == 0 && IsUnchangeable())
        DrawUnchangedCell(dc, rect, selected);
    else if (index >= 0 && index < GetCount())
        DrawColorCell(dc, rect, static_cast<COLORREF>(ColourOfItem(index)), selected);
}

void CQNDropDownColorSelect::PaintBackground(HDC dc, const RECT& rect) {
    ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
}

LRESULT CQNDropDownColorSelect::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        const LRESULT result = CQNDropDownSelectBase::WindowProc(msg, wParam, lParam);
        // A result of -1 means that creation failed, so the input context is set only for a window
        // that will live.
        if (result != -1)
            ImeAssociateContext(m_hWnd, nullptr);
        return result;
    }
    case WM_SIZE:
        CQNDropDownSelectBase::WindowProc(msg, wParam, lParam);
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_PALETTECHANGED:
        // wParam names the window that changed the palette. Skipping its own message keeps the
        // control from answering its own change with another repaint.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    default:
        return CQNDropDownSelectBase::WindowProc(msg, wParam, lParam);
    }
}
