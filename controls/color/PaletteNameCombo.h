#pragma once
// CPaletteNameCombo: the palette names' drop-down list, always as wide as
// its widest entry.
#include <windows.h>

#include <string>

class CPaletteNameCombo {
public:
    void Attach(HWND combo) { m_combo = combo; }
    HWND Window() const { return m_combo; }
    // Adds at the end and widens the list when the entry needs it; its index.
    int AddString(const std::wstring& text);
    // Removes an entry and fits the list to the widest one left.
    void DeleteString(int index);
    void SetDroppedTextWidth(int width);
    int GetDroppedTextWidth() const;
    int Count() const;
    std::wstring Text(int index) const;
    // The entry whose whole text is text, -1 for none.
    int FindExact(const std::wstring& text) const;

private:
    int Measure(const std::wstring& text) const;
    static int Margin();
    HWND m_combo = nullptr;
};
