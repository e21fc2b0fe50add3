#pragma once
// CQNDIBLabel ("QNDIBLabel10"): a label that draws its picture straight from
// a bitmap resource with the picture's own palette.
#include <windows.h>

#include "controls/dialog/buttons/QNLabel.h"

class CQNDIBLabel : public CQNLabel {
    FW_DECLARE_DYNAMIC(CQNDIBLabel)
public:
    CQNDIBLabel() : CQNLabel(256) {}
    ~CQNDIBLabel() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void SetLabelStyle(DWORD style, BOOL redraw);
    // Null id empties the label; false when the resource cannot be used.
    BOOL SetDib(WORD id, BOOL redraw);
    const BITMAPINFOHEADER* GetDib() const { return m_pDib; }
    // The DrawDib flags of the current look.
    UINT DrawFlags() const;

protected:
    void PaintPicture(HDC dc, const RECT& client) override;

private:
    const BITMAPINFOHEADER* m_pDib = nullptr;
    HPALETTE m_hPalette = nullptr;
};
