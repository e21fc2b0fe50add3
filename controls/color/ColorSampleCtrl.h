#pragma once
// CColorSampleCtrl: the colour edit dialog's sample patch (1214), a square
// of the colour inside a white margin with a black outline.
#include <windows.h>

#include "framework/FwWnd.h"

class CColorSampleCtrl : public CFwWnd {
public:
    static constexpr int kId = 1214;
    static constexpr DWORD kHelpId = 0xB8C66622;

    bool Create(CFwWnd* parent, const RECT& rect, COLORREF colour);
    COLORREF Colour() const { return m_colour; }
    // Stored and painted at once.
    void SetColour(COLORREF colour);

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    COLORREF m_colour = 0;
};
