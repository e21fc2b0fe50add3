/*
 * Wraps a combo box and fits the width of its dropped list to the texts in it. Widths are kept in
 * text pixels: the margin is added when a width is sent and taken off when it is read back, so it
 * compares directly with a measured text. Adding can only widen the list, while deleting measures
 * the remaining entries again. Attach must come before the other calls.
 */
#include "controls/color/PaletteNameCombo.h"

#include <algorithm>

int CPaletteNameCombo::Margin() { return ::GetSystemMetrics(SM_CXHSCROLL) + 2 * ::GetSystemMetrics(SM_CXFRAME); }

int CPaletteNameCombo::Measure(const std::wstring& text) const {
    HDC dc = ::GetDC(m_combo);
    // A DC from GetDC starts with the system font; without the combo's own font the extents would
    // not match the drawn entries.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(m_combo, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_combo, dc);
    return size.cx;
}

void CPaletteNameCombo::SetDroppedTextWidth(int width) {
    ::SendMessageW(m_combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width + Margin()), 0);
}

int CPaletteNameCombo::GetDroppedTextWidth() const {
    const int width = static_cast<int>(::SendMessageW(m_combo, CB_GETDROPPEDWIDTH, 0, 0)) - Margin();
    // A list narrower than the margin would give a negative text width.
    return std::max(width, 0);
}

int CPaletteNameCombo::AddString(const std::wstring& text) {
    const int index = static_cast<int>(::SendMessageW(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    const int width = Measure(text);
    if (width > GetDroppedTextWidth())
        SetDroppedTextWidth(width);
    return index;
}

void CPaletteNameCombo::DeleteString(int index) {
    ::SendMessageW(m_combo, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    // The removed entry may have been the widest, so the old width says nothing; an empty list
    // ends at the margin alone.
    int widest = 0;
    for (int i = 0; i < Count(); ++i)
        widest = std::max(widest, Measure(Text(i)));
    SetDroppedTextWidth(widest);
}

int CPaletteNameCombo::Count() const { return static_cast<int>(::SendMessageW(m_combo, CB_GETCOUNT, 0, 0)); }

std::wstring CPaletteNameCombo::Text(int index) const {
    const LRESULT length = ::SendMessageW(m_combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        return {};
    // CB_GETLBTEXTLEN does not count the closing null, but CB_GETLBTEXT writes it; the resize
    // below drops it again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(m_combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int CPaletteNameCombo::FindExact(const std::wstring& text) const {
    // Compared here because CB_FINDSTRINGEXACT ignores case, which would make "Red" and "red" one
    // name.
    for (int i = 0; i < Count(); ++i)
        if (Text(i) == text)
            return i;
    return -1;
}
