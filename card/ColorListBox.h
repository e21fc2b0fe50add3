#pragma once
// CColorListBox: the owner-drawn list of colours on the frame decoration
// pages. Each item's data is a colour 0x00BBGGRR; the item is filled with it,
// white gets a grey inner rectangle so that it shows on the white list, and
// the selected item is framed in the inverted colour.
#include <windows.h>

#include <cstdint>

inline constexpr int kColorItemHeight = 20;

// Draws one item as WM_DRAWITEM asks (ODA_DRAWENTIRE, ODA_SELECT).
void DrawColorItem(HDC dc, const RECT& item, COLORREF colour, UINT action, UINT state);
// The list's order: the darker (smaller R + G + B) first; -1, 0 or 1.
int CompareColors(COLORREF first, COLORREF second);

class CColorListBox {
public:
    // The list box is created with LBS_OWNERDRAWFIXED (and LBS_SORT to sort).
    explicit CColorListBox(HWND list = nullptr) : m_list(list) {}
    void Attach(HWND list) { m_list = list; }
    HWND GetSafeHwnd() const { return m_list; }

    // The index of the new colour, or LB_ERR.
    int AddColor(COLORREF colour);
    COLORREF ColorAt(int index) const;

    // The owner's answers to the list's messages.
    static void OnMeasureItem(MEASUREITEMSTRUCT& measure);
    static void OnDrawItem(const DRAWITEMSTRUCT& draw);
    static int OnCompareItem(const COMPAREITEMSTRUCT& compare);

private:
    HWND m_list;
};
