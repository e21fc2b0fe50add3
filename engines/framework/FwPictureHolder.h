#pragma once
// Picture holder: an OLE picture (IPicture) made from a bitmap or an icon.
#include <windows.h>
#include <olectl.h>

class CFwPictureHolder {
public:
    CFwPictureHolder() = default;
    ~CFwPictureHolder();
    CFwPictureHolder(const CFwPictureHolder&) = delete;
    CFwPictureHolder& operator=(const CFwPictureHolder&) = delete;

    BOOL CreateEmpty();
    // ownership TRUE: the picture deletes the handle with itself.
    BOOL CreateFromBitmap(HBITMAP bitmap, HPALETTE palette = nullptr, BOOL ownership = TRUE);
    BOOL CreateFromIcon(HICON icon, BOOL ownership = TRUE);
    // PICTYPE_NONE, PICTYPE_BITMAP, PICTYPE_ICON ...; PICTYPE_UNINITIALIZED without a picture.
    short GetType() const;
    // Size in HIMETRIC; FALSE without a picture.
    BOOL GetSize(long* width, long* height) const;
    // Size in pixels of dc (the screen when null).
    BOOL GetPixelSize(HDC dc, SIZE* size) const;
    // Draws the whole picture into target of dc.
    BOOL Render(HDC dc, const RECT& target);
    void SetPicture(IPicture* picture);  // takes over the reference

    IPicture* m_pPict = nullptr;

private:
    BOOL Create(PICTDESC& desc, BOOL ownership);
};
