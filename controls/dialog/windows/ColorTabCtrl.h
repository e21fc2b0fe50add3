#pragma once
// CColorTabCtrl: an owner-drawn tab control with its own text, text
// background and face colours for the selected tab, the other tabs and a
// disabled control, and a font for the selected tab and one for the others.
#include <windows.h>

#include "framework/FwTabCtrl.h"

class CColorTabCtrl : public CFwTabCtrl {
    FW_DECLARE_DYNAMIC(CColorTabCtrl)
public:
    // Leaves the text background as it is.
    static constexpr COLORREF kKeepBackground = 0x80000000;
    enum Case { kSelected, kOther, kDisabled, kCaseCount };

    ~CColorTabCtrl() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    void SetTextColor(Case which, COLORREF color) { m_text[which] = color; }
    void SetTextBackground(Case which, COLORREF color) { m_textBack[which] = color; }
    void SetFaceColor(Case which, COLORREF color) { m_face[which] = color; }
    // The control deletes the fonts.
    void SetFonts(HFONT selected, HFONT other);

protected:
    COLORREF m_text[kCaseCount] = {::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNTEXT),
                                   ::GetSysColor(COLOR_GRAYTEXT)};
    COLORREF m_textBack[kCaseCount] = {kKeepBackground, kKeepBackground, kKeepBackground};
    COLORREF m_face[kCaseCount] = {::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE),
                                   ::GetSysColor(COLOR_BTNFACE)};
    HFONT m_hSelectedFont = nullptr;
    HFONT m_hOtherFont = nullptr;
};
