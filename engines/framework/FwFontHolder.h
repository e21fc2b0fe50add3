#pragma once
// Font holder: an OLE font object (IFont) with the window font made from it.
#include <windows.h>
#include <olectl.h>

class CFwFontHolder {
public:
    CFwFontHolder();
    ~CFwFontHolder();
    CFwFontHolder(const CFwFontHolder&) = delete;
    CFwFontHolder& operator=(const CFwFontHolder&) = delete;

    // A new font from desc (the default font when null), or a clone of the
    // font behind fontDispatch when given.
    void InitializeFont(const FONTDESC* desc = nullptr, IDispatch* fontDispatch = nullptr);
    void Init(const FONTDESC* desc = nullptr, IDispatch* fontDispatch = nullptr) { InitializeFont(desc, fontDispatch); }
    // Takes over font (adds no reference).
    void SetFont(IFont* font);
    void ReleaseFont();

    // The font's GDI handle (owned by the font object); null without a font.
    HFONT GetFontHandle();
    // Scaled so that cyHimetric HIMETRIC units take cyLogical pixels.
    HFONT GetFontHandle(long cyLogical, long cyHimetric);
    HFONT GetHFont() { return GetFontHandle(); }
    HFONT GetHFont(long cyLogical, long cyHimetric) { return GetFontHandle(cyLogical, cyHimetric); }

    static const FONTDESC& DefaultFontDesc();

    IFont* m_pFont = nullptr;
};
