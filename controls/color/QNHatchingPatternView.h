#pragma once
// CQNHatchingPatternView ("QNHatchingPatternView10"): a hatching pattern
// (a square picture of 8 to 32 cells a side) tiled over the control in two
// colours. Method 2 loads stock pattern 1..90; only stock properties. The
// owner reads and sets the picture on the object. It passes the focus on.
#include <windows.h>

#include "controls/color/GraphicControl.h"
#include "controls/dialog/patterns/QxBitPattern.h"

class CQNHatchingPatternView : public CGraphicControl {
    FW_DECLARE_DYNAMIC(CQNHatchingPatternView)
public:
    enum : DISPID { kLoadStockPattern = 2 };

    CQNHatchingPatternView();
    ~CQNHatchingPatternView() override;

    const CQxBitPattern& Picture() const { return m_picture; }
    void SetPicture(const CQxBitPattern& picture);
    // 1 for stock pattern 1..90, 0 (nothing changed) otherwise.
    long LoadStockPattern(long n);
    void SetColours(COLORREF fore, COLORREF back);

    HRESULT Invoke(DISPID id, WORD flags, VARTYPE returnType, void* result, const BYTE* paramTypes,
                   va_list args) override;
    void LoadProperties(CFwPropExchange* px) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc, const RECT& client) override;

private:
    CQxBitPattern m_picture;
    COLORREF m_fore = 0, m_back = 0xFFFFFF;
};
