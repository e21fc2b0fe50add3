/*
 * Holds one reference to an OLE font object and gets GDI fonts from it at a requested scale.
 * InitializeFont clones a given font or builds one from a description, SetFont adopts one, and
 * both first release the font held before. If creation fails, m_pFont stays null and GetFontHandle
 * returns null.
 */
#include "framework/FwFontHolder.h"

#include <ole2.h>

namespace {
wchar_t g_defaultFace[] = L"MS UI Gothic";
// The size is a CY, which counts in ten-thousandths: 90000 is 9 points.
const FONTDESC g_defaultDesc = {sizeof(FONTDESC), g_defaultFace, {{90000, 0}}, FW_NORMAL, SHIFTJIS_CHARSET,
                                FALSE, FALSE, FALSE};
}  // namespace

const FONTDESC& CFwFontHolder::DefaultFontDesc() {
    return g_defaultDesc;
}

CFwFontHolder::CFwFontHolder() = default;

CFwFontHolder::~CFwFontHolder() {
    ReleaseFont();
}

void CFwFontHolder::ReleaseFont() {
    if (m_pFont) {
        m_pFont->Release();
        m_pFont = nullptr;
    }
}

void CFwFontHolder::SetFont(IFont* font) {
    // The held reference goes first, so passing the font already held needs an extra reference.
    ReleaseFont();
    m_pFont = font;
}

void CFwFontHolder::InitializeFont(const FONTDESC* desc, IDispatch* fontDispatch) {
    ReleaseFont();
    if (fontDispatch) {
        IFont* source = nullptr;
        if (SUCCEEDED(fontDispatch->QueryInterface(IID_IFont, reinterpret_cast<void**>(&source)))) {
            IFont* clone = nullptr;
            if (SUCCEEDED(source->Clone(&clone))) {
                m_pFont = clone;
            }
            source->Release();
            if (m_pFont) {
                return;
            }
        }
    }
    FONTDESC copy = desc ? *desc : g_defaultDesc;
    // The size is set here whatever the caller's structure says.
    copy.cbSizeofstruct = sizeof(FONTDESC);
    IFont* font = nullptr;
    if (SUCCEEDED(::OleCreateFontIndirect(&copy, IID_IFont, reinterpret_cast<void**>(&font)))) {
        m_pFont = font;
    }
}

HFONT CFwFontHolder::GetFontHandle() {
    if (!m_pFont) {
        return nullptr;
    }
    HDC screen = ::GetDC(nullptr);
    int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // One inch is 2540 HIMETRIC.
    return GetFontHandle(dpi, 2540);
}

HFONT CFwFontHolder::GetFontHandle(long cyLogical, long cyHimetric) {
    if (!m_pFont || cyLogical <= 0 || cyHimetric <= 0) {
        return nullptr;
    }
    // At 96 dots per 2540 HIMETRIC, one inch, a 9 point font becomes 12 pixels high.
    m_pFont->SetRatio(cyLogical, cyHimetric);
    HFONT font = nullptr;
    if (FAILED(m_pFont->get_hFont(&font))) {
        return nullptr;
    }
    return font;
}
