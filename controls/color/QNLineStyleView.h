#pragma once
// CQNLineStyleView ("QNLineStyleView10"): a line style (up to 32 cells,
// drawn or left out) shown as one dashed horizontal line. It never takes
// the focus: a click does not reach it and tabbing onto it moves on.
// Only stock properties; the owner sets the pattern on the object.
#include <windows.h>

#include <cstdint>

#include "controls/color/GraphicControl.h"

class CQNLineStyleView : public CGraphicControl {
    FW_DECLARE_DYNAMIC(CQNLineStyleView)
public:
    CQNLineStyleView();
    ~CQNLineStyleView() override;

    // count 0..32 cells of pattern (cell i is bit 7 - i mod 8 of byte i div 8).
    void SetPattern(std::uint32_t pattern, int count);
    std::uint32_t GetPattern() const { return m_pattern; }
    int GetCellCount() const { return m_cellCount; }
    void SetColours(COLORREF fore, COLORREF back);
    COLORREF ForeColour() const { return m_fore; }
    COLORREF BackColour() const { return m_back; }

    void LoadProperties(CFwPropExchange* px) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc, const RECT& client) override;

private:

    short m_cellCount = 0;
    std::uint32_t m_pattern = 0;
    COLORREF m_fore = 0, m_back = 0xFFFFFF;
};
