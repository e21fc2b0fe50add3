#pragma once
// CPanelTabCtrl: how the panels' owner-drawn tab controls draw their tabs.
// The selected tab is filled and lettered in its own colours and font, in
// the middle of the tab; the others sit lower with the other font; a
// disabled control draws every tab in the third fill colour with grey text.
#include <windows.h>
#include <commctrl.h>

class CPanelTabCtrl {
public:
    // A text background of kNoColour leaves the tab's fill behind the text.
    static constexpr COLORREF kNoColour = CLR_NONE;
    enum State { kSelected = 0, kUnselected = 1, kDisabled = 2 };

    CPanelTabCtrl();
    ~CPanelTabCtrl();
    CPanelTabCtrl(const CPanelTabCtrl&) = delete;
    CPanelTabCtrl& operator=(const CPanelTabCtrl&) = delete;

    // The tab control this draws (made with TCS_OWNERDRAWFIXED).
    void Attach(HWND tabs) { m_tabs = tabs; }
    HWND GetSafeHwnd() const { return m_tabs; }

    COLORREF m_textColour[3];
    COLORREF m_textBackground[3];
    COLORREF m_fillColour[3];
    // The fonts of the selected tab and of the others; not owned, null for
    // the control's own font.
    HFONT m_selectedFont = nullptr;
    HFONT m_font = nullptr;

    // Draws one tab (WM_DRAWITEM of the control).
    void DrawItem(const DRAWITEMSTRUCT& item) const;
    HIMAGELIST GetImageList() const;

private:
    HWND m_tabs = nullptr;
};
