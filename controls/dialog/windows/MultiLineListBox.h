#pragma once
// CMultiLineListBox: a list box whose items are texts of several lines
// (separated by line feeds), drawn line by line with a grey separator under
// each item; the horizontal scroll range follows the widest line added.
#include <windows.h>

#include <string>

#include "framework/FwListBox.h"

class CMultiLineListBox : public CFwListBox {
    FW_DECLARE_DYNAMIC(CMultiLineListBox)
public:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // The styles the list needs, added to or removed from style.
    static DWORD ForcedStyle(DWORD style);

    int AddString(const wchar_t* text);
    int InsertString(int index, const wchar_t* text);
    int DeleteString(UINT index) { return CFwListBox::DeleteString(index); }
    void ResetContent();
    int GetHorizontalExtent() const { return m_nHorzExtent; }

    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Line position (from 1) of text into line; the position after it, 0
    // with an empty line at or beyond the end.
    static size_t GetLine(size_t position, const std::wstring& text, std::wstring& line);
    // 1 + the line feeds that are not the last character.
    static int CountLines(const std::wstring& text);

private:
    std::wstring ItemText(int index) const;
    void MeasureLines(const wchar_t* text);

    int m_nLineHeight = 0;
    RECT m_rcFocus = {0, -1, 0, 0};
    int m_nHorzExtent = 0;
};
