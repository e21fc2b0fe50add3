/*
 * Keeps a selection in a cell grid over a private copy of a palette; an optional lead cell takes
 * item 0 and moves the palette entries to items from 1 on. ValueOf turns an item into its colour,
 * with -1 for none, and GetColor, the cell drawing, the names and the events rest on it. Because
 * GetColor reads both the current item and the palette, a method that reports an old colour takes
 * it before it changes either. The dispatch methods unpack their variable arguments and pass them
 * to the plain setters.
 */
#include "controls/color/QNColorSelect.h"

#include "controls/color/QNDropDownColorSelect.h"
#include "controls/color/core/PaletteStore.h"
#include "controls/color/SelectFaces.h"
#include "framework/FwPropExchange.h"
#include "uilib/controls/DispatchParams.h"

using qn::color::CQxColorPalette;

FW_IMPLEMENT_DYNAMIC(CQNColorSelect, CCellGridControl)

CQNColorSelect::CQNColorSelect() : CCellGridControl(8, 8) {
    const CQxColorPalette* current = nullptr;
    // If the load fails, the palette stays as constructed, and the item count below decides
    // between the first item and none.
    if (qn::color::LoadCurrentPalette(&current) >= 0 && current)
        m_palette.Copy(*current);
    SetCurrentQuietly(ItemCount() > 0 ? 0 : -1);
}

long CQNColorSelect::ValueOf(int index) const {
    // With the lead cell shown, item 3 is palette entry 2. The lead cell itself and an index out
    // of range both give -1.
    if (index < 0 || index >= ItemCount() || (m_unchangeable && index == 0))
        return -1;
    return static_cast<long>(m_palette.GetColor(index - (m_unchangeable ? 1 : 0)));
}

bool CQNColorSelect::SelectColor(long colour) {
    // GetColor gives -1 for the lead cell and for no selection, so asking for -1 then succeeds
    // without a change.
    if (colour == GetColor())
        return true;
    if (m_palette.GetColorCount() == 0)
        return false;
    // The unsigned cast makes negative values large, so they skip the lookup just as values above
    // 0xFFFFFF do.
    const int found = static_cast<unsigned long>(colour) <= 0xFFFFFF
                          ? m_palette.Find(static_cast<qn::color::ColorRef>(colour))
                          : -1;
    // SelectIndex counts from 1, with 0 for no selection: entry 4 behind a lead cell is passed as
    // 6, and a colour that is not found clears the selection.
    SelectIndex(found < 0 ? 0 : found + (m_unchangeable ? 1 : 0) + 1);
    return found >= 0;
}

void CQNColorSelect::SetPalette(const CQxColorPalette* palette) {
    if (!palette)
        return;
    const long old = GetColor();
    m_palette.Copy(*palette);
    SetCurrentQuietly(ItemCount() > 0 ? 0 : -1);
    ItemsChanged();
    // The event goes out even for an equal colour while an item is current. The old index would
    // now be looked up in the new palette, so -2 is passed and OnSelected reports -1 as the old
    // colour.
    if (m_hWnd && (old != GetColor() || Current() >= 0))
        OnSelected(-2);
}

void CQNColorSelect::TakeCurrentPalette() {
    const CQxColorPalette* current = qn::color::CurrentPalette();
    if (!current)
        return;
    const long colour = GetColor();
    // Read before the copy below: the lead cell has no colour to search for, so it is kept by
    // position.
    const bool unchanged = m_unchangeable && Current() == 0;
    m_palette.Copy(*current);
    if (!unchanged) {
        const int found = colour < 0 ? -1 : m_palette.Find(static_cast<qn::color::ColorRef>(colour));
        SetCurrentQuietly(found < 0 ? (ItemCount() > 0 ? 0 : -1) : found + (m_unchangeable ? 1 : 0));
    }
    ItemsChanged();
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CQNColorSelect::SetUnchangeable(bool on) {
    if (on == m_unchangeable)
        return;
    // Taken before the flag changes. Item 3 becomes 4 when the lead cell appears and 4 becomes 3
    // when it goes; a selected lead cell gives way to the first colour, or to -1 if the palette is
    // empty.
    const int current = Current();
    m_unchangeable = on;
    // The same colour stays selected.
    if (on && current >= 0)
        SetCurrentQuietly(current + 1);
    else if (!on && current > 0)
        SetCurrentQuietly(current - 1);
    else if (!on && current >= ItemCount())
        SetCurrentQuietly(ItemCount() - 1);
    Reclamp();
}

void CQNColorSelect::Refresh() {
    const long old = GetColor();
    // An index past the end already reads as -1, so a clamp to a real colour is reported below as
    // a change from -1. An empty grid ends at -1.
    if (Current() >= ItemCount())
        SetCurrentQuietly(ItemCount() - 1);
    Reclamp();
    if (m_hWnd && old != GetColor())
        m_xDispatch.FireEvent(kEventColorChange, kI4I4, old, GetColor());
}

void CQNColorSelect::OnSelected(int oldIndex) {
    if (m_unchangeable && Current() == 0)
        m_xDispatch.FireEvent(kEventUnchangedSelect, kNoParams);
    else
        m_xDispatch.FireEvent(kEventColorChange, kI4I4, oldIndex == -2 ? -1L : ValueOf(oldIndex), GetColor());
}

void CQNColorSelect::OnChoose(int index) {
    const bool unchanged = m_unchangeable && index == 0;
    static constexpr BYTE kI4Bool2[] = {VT_I4, VT_BOOL, 0};
    // The lead cell is told by the flag and sends 0 as its value, not the -1 that GetColor gives.
    m_xDispatch.FireEvent(kEventChoose, kI4Bool2, unchanged ? 0L : ValueOf(index),
                          unchanged ? VARIANT_TRUE : VARIANT_FALSE);
}

std::wstring CQNColorSelect::ItemName(int index) const {
    if (m_unchangeable && index == 0)
        return L"なし";
    return qn::color::ColourName(static_cast<COLORREF>(ValueOf(index)));
}

void CQNColorSelect::DrawCell(HDC dc, const RECT& rect, int index, bool current) {
    if (m_unchangeable && index == 0)
        DrawUnchangedCell(dc, rect, current);
    else
        DrawColorCell(dc, rect, static_cast<COLORREF>(ValueOf(index)), current);
}

HRESULT CQNColorSelect::GetProperty(DISPID id, VARTYPE type, void* value) {
    auto asLong = [value](long v) { *static_cast<long*>(value) = v; };
    switch (id) {
    // Hands out the control's own palette, not a copy, so the pointer must not outlive the
    // control.
    case kPalette: *static_cast<const CQxColorPalette**>(value) = &m_palette; return S_OK;
    case kCellLines: asLong(Lines()); return S_OK;
    case kCellColumns: asLong(Columns()); return S_OK;
    case kSelectedIndex: asLong(Current() + 1); return S_OK;
    case kVisibleScrollBar: asLong(ScrollBarVisible()); return S_OK;
    case kScrollDirection: asLong(ScrollDirection()); return S_OK;
    case kUnchangeable: asLong(m_unchangeable); return S_OK;
    default: return CCellGridControl::GetProperty(id, type, value);
    }
}

HRESULT CQNColorSelect::PutProperty(DISPID id, VARTYPE type, va_list args) {
    va_list copy;
    // The values are read from a copy, so that the base class still finds the list at its start in
    // the default case.
    va_copy(copy, args);
    HRESULT hr = S_OK;
    switch (id) {
    case kPalette: SetPalette(va_arg(copy, const CQxColorPalette*)); break;
    case kCellLines: SetLines(va_arg(copy, long)); break;
    case kCellColumns: SetColumns(va_arg(copy, long)); break;
    case kSelectedIndex: SelectIndex(va_arg(copy, long)); break;
    case kVisibleScrollBar: SetScrollBarVisible(va_arg(copy, int) != 0); break;
    case kScrollDirection: SetScrollDirection(va_arg(copy, long)); break;
    case kUnchangeable: SetUnchangeable(va_arg(copy, int) != 0); break;
    default: hr = CCellGridControl::PutProperty(id, type, args); break;
    }
    va_end(copy);
    return hr;
}

HRESULT CQNColorSelect::Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                               va_list args) {
    if (!(flags & DISPATCH_METHOD))
        return CCellGridControl::Invoke(id, flags, returnType, result, paramTypes, args);
    va_list copy;
    va_copy(copy, args);
    long answer = 0;
    HRESULT hr = S_OK;
    switch (id) {
    case kSelectColor: answer = SelectColor(va_arg(copy, long)) ? TRUE : FALSE; break;
    case kGetColor: answer = GetColor(); break;
    default: hr = CCellGridControl::Invoke(id, flags, returnType, result, paramTypes, args); break;
    }
    va_end(copy);
    // Written only for the two methods answered here; a result filled in by the base class is left
    // alone.
    if (hr == S_OK && result && (id == kSelectColor || id == kGetColor))
        *static_cast<long*>(result) = answer;
    return hr;
}

void CQNColorSelect::LoadProperties(CFwPropExchange* px) {
    if (!LoadGridProperties(px, 0x10000, nullptr))
        return;
    BOOL unchangeable = m_unchangeable;
    if (px->ExchangeProp("Unchangeable", VT_BOOL, &unchangeable))
        SetUnchangeable(unchangeable != FALSE);
}
