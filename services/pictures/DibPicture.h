#pragma once
// CDibPicture: a device-independent bitmap read from a .bmp stream (the
// splash picture), kept in a DIB section with its palette, or in a heap
// block when no section can be made.
#include <windows.h>

#include <vector>

class CFwFile;

class CDibPicture {
public:
    CDibPicture() = default;
    virtual ~CDibPicture();
    CDibPicture(const CDibPicture&) = delete;
    CDibPicture& operator=(const CDibPicture&) = delete;

    // False for a stream that is not a whole bitmap file; the object is
    // then empty.
    virtual bool Load(CFwFile& stream);
    // Draws the picture in its own size with its top-left at (x, y).
    virtual void Draw(HDC dc, int x, int y);

    bool IsEmpty() const { return m_pInfo == nullptr; }
    const BITMAPINFOHEADER* Header() const { return m_pInfo ? &m_pInfo->bmiHeader : nullptr; }
    HPALETTE Palette() const { return m_hPalette; }
    bool HasSection() const { return m_hSection != nullptr; }
    void Free();

private:
    bool Fail();

    BITMAPINFO* m_pInfo = nullptr;      // header and up to 256 colours
    void* m_pBits = nullptr;            // in the section, or m_heapBits
    HBITMAP m_hSection = nullptr;
    HDC m_hMemoryDc = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    HPALETTE m_hPalette = nullptr;
    std::vector<BYTE> m_infoBlock;
    std::vector<BYTE> m_heapBits;
};
