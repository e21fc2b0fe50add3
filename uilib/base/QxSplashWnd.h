#pragma once
// The start-up picture: a borderless popup centred over the main frame while
// it is created, closed 750 ms after it shows or when the start ends.
#include <windows.h>

#include <vector>

#include "framework/FwFile.h"
#include "framework/FwWnd.h"
#include "framework/String.h"

// A device-independent bitmap read from a stream of bytes: a bitmap file
// header, the info header with its colours, then the bits.
class CQxDibPicture {
public:
    ~CQxDibPicture() { Clear(); }
    // Reads one picture from the file's current position; false (and empty)
    // when it is malformed or cut short. The file is left after the picture.
    bool Read(CFwFile& file);
    void Clear();
    int Width() const;
    int Height() const;
    bool IsEmpty() const { return m_info.empty(); }
    void Draw(HDC dc, int x, int y) const;
    HPALETTE Palette() const { return m_hPalette; }

private:
    std::vector<BYTE> m_info;  // BITMAPINFOHEADER and colour table
    std::vector<BYTE> m_bits;
    HPALETTE m_hPalette = nullptr;
};

class CQxSplashWnd : public CFwWnd {
public:
    CQxSplashWnd() = default;
    ~CQxSplashWnd() override;
    // Opens the picture file (read, exclusive), reads the picture and the
    // block after it and shows the window; false when the file cannot be
    // opened or read.
    BOOL Create(CFwWnd* parent);
    void Hide();

    static constexpr UINT kBlockSize = 56;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnDestroy();
    LRESULT OnQueryNewPalette(WPARAM, LPARAM);
    LRESULT OnPaletteChanged(WPARAM, LPARAM);
    void PostNcDestroy() override;
    FW_DECLARE_MESSAGE_MAP()

private:
    BOOL RealizePicturePalette();
    CQxDibPicture m_picture;
    CFwFile m_file;
    BYTE m_block[kBlockSize] = {};
};

// Records the show flag; when set, makes the one splash object (no window yet).
CQxSplashWnd* CreateSplash(BOOL show);
void SetSplashFile(const char* path);
// From the main frame's WM_CREATE: shows the picture when asked for; on
// failure the object is deleted and forgotten.
void ShowSplash(CFwWnd* mainFrame);
// At the end of the start: hides and destroys the window when shown.
void HideSplash();
// The splash object, or null.
CQxSplashWnd* GetSplash();

// Bits per pixel from the device capabilities (RASTERCAPS, SIZEPALETTE,
// NUMCOLORS, BITSPIXEL, PLANES).
int DisplayBitsFromCaps(int rasterCaps, int sizePalette, int numColors, int bitsPixel, int planes);
// Always 1; bits per pixel of the device, as the picture file choice sees them.
int GetDisplayBitsPerPixel(HDC dc, int* bits);
BOOL IsLowColorDisplay();
// "<folder>\<name>.TBL", or "<folder>\<first 6 of name>16.TBL" for a low-colour display.
CString GetSplashFileName(const char* folder, const char* appName, BOOL lowColor);
