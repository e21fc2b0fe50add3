/*
 * Wraps one IPicture reference: the public Create functions fill a PICTDESC and pass it to the
 * private Create, which asks OLE for the picture and stores it through SetPicture. Measuring and
 * drawing work on the stored picture and return FALSE while there is none.
 */
#include "framework/FwPictureHolder.h"

#include <ole2.h>

CFwPictureHolder::~CFwPictureHolder() {
    SetPicture(nullptr);
}

// Stores picture without AddRef and releases the one held before; null just empties the holder, as
// the destructor does.
void CFwPictureHolder::SetPicture(IPicture* picture) {
    if (m_pPict) {
        m_pPict->Release();
    }
    m_pPict = picture;
}

BOOL CFwPictureHolder::Create(PICTDESC& desc, BOOL ownership) {
    desc.cbSizeofstruct = sizeof(PICTDESC);
    // The new picture goes to a local first, so a failed call leaves the one already held in
    // place.
    IPicture* picture = nullptr;
    if (FAILED(::OleCreatePictureIndirect(&desc, IID_IPicture, ownership, reinterpret_cast<void**>(&picture)))) {
        return FALSE;
    }
    SetPicture(picture);
    return TRUE;
}

// Gives a real IPicture of type PICTYPE_NONE, which differs from holding no picture, where GetType
// answers PICTYPE_UNINITIALIZED.
BOOL CFwPictureHolder::CreateEmpty() {
    PICTDESC desc{};
    desc.picType = PICTYPE_NONE;
    return Create(desc, FALSE);
}

BOOL CFwPictureHolder::CreateFromBitmap(HBITMAP bitmap, HPALETTE palette, BOOL ownership) {
    if (!bitmap) {
        return FALSE;
    }
    PICTDESC desc{};
    desc.picType = PICTYPE_BITMAP;
    desc.bmp.hbitmap = bitmap;
    desc.bmp.hpal = palette;
    return Create(desc, ownership);
}

BOOL CFwPictureHolder::CreateFromIcon(HICON icon, BOOL ownership) {
    if (!icon) {
        return FALSE;
    }
    PICTDESC desc{};
    desc.picType = PICTYPE_ICON;
    desc.icon.hicon = icon;
    return Create(desc, ownership);
}

short CFwPictureHolder::GetType() const {
    short type = PICTYPE_UNINITIALIZED;
    if (m_pPict) {
        m_pPict->get_Type(&type);
    }
    return type;
}

BOOL CFwPictureHolder::GetSize(long* width, long* height) const {
    if (!m_pPict) {
        return FALSE;
    }
    OLE_XSIZE_HIMETRIC w = 0;
    OLE_YSIZE_HIMETRIC h = 0;
    // Both calls must succeed before the caller's variables are written.
    if (FAILED(m_pPict->get_Width(&w)) || FAILED(m_pPict->get_Height(&h))) {
        return FALSE;
    }
    *width = w;
    *height = h;
    return TRUE;
}

BOOL CFwPictureHolder::GetPixelSize(HDC dc, SIZE* size) const {
    long w = 0;
    long h = 0;
    if (!GetSize(&w, &h)) {
        return FALSE;
    }
    HDC screen = dc ? dc : ::GetDC(nullptr);
    int dpiX = ::GetDeviceCaps(screen, LOGPIXELSX);
    int dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
    if (!dc) {
        ::ReleaseDC(nullptr, screen);
    }
    // HIMETRIC is 0.01 mm, so an inch is 2540 units: a width of 5080 at 96 dpi gives 192 pixels.
    // MulDiv rounds and multiplies in 64 bits.
    size->cx = ::MulDiv(w, dpiX, 2540);
    size->cy = ::MulDiv(h, dpiY, 2540);
    return TRUE;
}

BOOL CFwPictureHolder::Render(HDC dc, const RECT& target) {
    long w = 0;
    long h = 0;
    if (!dc || !GetSize(&w, &h)) {
        return FALSE;
    }
    // HIMETRIC runs upwards: start at the bottom with a negative height.
    return SUCCEEDED(m_pPict->Render(dc, target.left, target.top, target.right - target.left,
                                     target.bottom - target.top, 0, h, w, -h, nullptr));
}
