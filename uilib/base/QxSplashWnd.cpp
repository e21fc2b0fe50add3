#include "uilib/base/QxSplashWnd.h"

#include <cstring>
#include <memory>
#include <new>

#include "framework/FwException.h"
#include "misc/core/ByteStream.h"

using qn::misc::ReadLe16;
using qn::misc::ReadLe32;

namespace {

BOOL g_showSplash = FALSE;
CQxSplashWnd* g_splash = nullptr;
char* g_splashPath = nullptr;

constexpr LONG kMaxPictureSide = 8192;


bool ReadExactly(CFwFile& file, void* buffer, UINT count) { return file.Read(buffer, count) == count; }

}  // namespace

// --- picture ---------------------------------------------------------------

void CQxDibPicture::Clear() {
    m_info.clear();
    m_bits.clear();
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
    m_hPalette = nullptr;
}

int CQxDibPicture::Width() const {
    return m_info.empty() ? 0 : reinterpret_cast<const BITMAPINFOHEADER*>(m_info.data())->biWidth;
}

int CQxDibPicture::Height() const {
    if (m_info.empty())
        return 0;
    LONG height = reinterpret_cast<const BITMAPINFOHEADER*>(m_info.data())->biHeight;
    return height < 0 ? -height : height;
}

bool CQxDibPicture::Read(CFwFile& file) {
    Clear();
    try {
        BYTE fileHeader[14];
        BYTE infoHeader[40];
        if (!ReadExactly(file, fileHeader, sizeof fileHeader) || ReadLe16(fileHeader) != 0x4D42 ||
            !ReadExactly(file, infoHeader, sizeof infoHeader))
            return false;
        DWORD fileSize = ReadLe32(fileHeader + 2);
        DWORD bitsOffset = ReadLe32(fileHeader + 10);
        DWORD headerSize = ReadLe32(infoHeader);
        auto width = static_cast<LONG>(ReadLe32(infoHeader + 4));
        auto height = static_cast<LONG>(ReadLe32(infoHeader + 8));
        WORD bitCount = ReadLe16(infoHeader + 14);
        DWORD compression = ReadLe32(infoHeader + 16);
        DWORD usedColours = ReadLe32(infoHeader + 32);
        LONG absHeight = height < 0 ? -height : height;
        if (headerSize != 40 || width <= 0 || width > kMaxPictureSide || absHeight == 0 ||
            absHeight > kMaxPictureSide || compression != BI_RGB ||
            (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32))
            return false;
        DWORD colours = bitCount <= 8 ? (usedColours ? usedColours : (1u << bitCount)) : 0;
        if (colours > 256)
            return false;
        DWORD stride = ((static_cast<DWORD>(width) * bitCount + 31) / 32) * 4;
        DWORD bitsSize = stride * static_cast<DWORD>(absHeight);
        DWORD infoSize = headerSize + colours * 4;
        if (bitsOffset < 14 + infoSize || fileSize < bitsOffset || fileSize - bitsOffset < bitsSize)
            return false;
        m_info.resize(infoSize);
        std::memcpy(m_info.data(), infoHeader, sizeof infoHeader);
        if (colours && !ReadExactly(file, m_info.data() + sizeof infoHeader, colours * 4))
            return false;
        if (DWORD gap = bitsOffset - 14 - infoSize)
            file.Seek(gap, CFwFile::current);
        m_bits.resize(bitsSize);
        if (!ReadExactly(file, m_bits.data(), bitsSize))
            return false;
        // The block that follows the picture starts at the file header's end.
        if (DWORD rest = fileSize - bitsOffset - bitsSize)
            file.Seek(rest, CFwFile::current);
        if (colours) {
            std::vector<BYTE> buffer(sizeof(LOGPALETTE) + colours * sizeof(PALETTEENTRY));
            auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
            palette->palVersion = 0x300;
            palette->palNumEntries = static_cast<WORD>(colours);
            const BYTE* quad = m_info.data() + headerSize;
            for (DWORD i = 0; i < colours; ++i, quad += 4)
                palette->palPalEntry[i] = {quad[2], quad[1], quad[0], 0};
            m_hPalette = ::CreatePalette(palette);
        }
        return true;
    } catch (CFwException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    Clear();
    return false;
}

void CQxDibPicture::Draw(HDC dc, int x, int y) const {
    if (m_info.empty())
        return;
    ::SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(Width()), static_cast<DWORD>(Height()), 0, 0, 0,
                        static_cast<UINT>(Height()), m_bits.data(),
                        reinterpret_cast<const BITMAPINFO*>(m_info.data()), DIB_RGB_COLORS);
}

// --- window ----------------------------------------------------------------

FW_BEGIN_MESSAGE_MAP(CQxSplashWnd, CFwWnd)
    FW_ON_WM_CREATE()
    FW_ON_WM_TIMER()
    FW_ON_WM_PAINT()
    FW_ON_WM_DESTROY()
    FW_ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
    FW_ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
FW_END_MESSAGE_MAP()

CQxSplashWnd::~CQxSplashWnd() {
    delete[] g_splashPath;
    g_splashPath = nullptr;
}

BOOL CQxSplashWnd::Create(CFwWnd* parent) {
    if (!g_splashPath)
        return FALSE;
    if (!m_file.Open(g_splashPath, CFwFile::modeRead | CFwFile::shareExclusive))
        return FALSE;
    if (!m_picture.Read(m_file)) {
        m_file.Abort();
        return FALSE;
    }
    try {
        if (m_file.Read(m_block, kBlockSize) != kBlockSize)
            std::memset(m_block, 0, sizeof m_block);
    } catch (CFwException* e) {
        e->Delete();
    }
    const char* className = FwMakeWindowClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW));
    if (!CreateEx(0, className, "", WS_POPUP | WS_VISIBLE, 0, 0, m_picture.Width(), m_picture.Height(),
                  FwHwndOf(parent), nullptr)) {
        m_file.Abort();
        return FALSE;
    }
    return TRUE;
}

void CQxSplashWnd::Hide() {
    HWND parent = ::GetParent(m_hWnd);
    ShowWindow(SW_HIDE);
    if (parent)
        ::UpdateWindow(parent);
    DestroyWindow();
}

int CQxSplashWnd::OnCreate(LPCREATESTRUCT) {
    if (Default() == -1)
        return -1;
    CenterWindow();
    SetTimer(1, 750);
    return 0;
}

void CQxSplashWnd::OnTimer(UINT_PTR) { Hide(); }

void CQxSplashWnd::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    HPALETTE old = m_picture.Palette() ? ::SelectPalette(dc, m_picture.Palette(), FALSE) : nullptr;
    if (old)
        ::RealizePalette(dc);
    m_picture.Draw(dc, 0, 0);
    if (old)
        ::SelectPalette(dc, old, FALSE);
    ::EndPaint(m_hWnd, &ps);
}

void CQxSplashWnd::OnDestroy() {
    if (m_file.IsOpen())
        m_file.Abort();
    Default();
}

BOOL CQxSplashWnd::RealizePicturePalette() {
    if (!m_picture.Palette())
        return FALSE;
    HDC dc = ::GetDC(m_hWnd);
    HPALETTE old = ::SelectPalette(dc, m_picture.Palette(), FALSE);
    UINT changed = ::RealizePalette(dc);
    ::SelectPalette(dc, old, FALSE);
    ::ReleaseDC(m_hWnd, dc);
    if (changed == 0 || changed == GDI_ERROR)
        return FALSE;
    Invalidate(TRUE);
    return TRUE;
}

LRESULT CQxSplashWnd::OnQueryNewPalette(WPARAM, LPARAM) { return RealizePicturePalette(); }

LRESULT CQxSplashWnd::OnPaletteChanged(WPARAM wParam, LPARAM) {
    if (reinterpret_cast<HWND>(wParam) != m_hWnd)
        RealizePicturePalette();
    return 0;
}

void CQxSplashWnd::PostNcDestroy() {
    if (g_splash == this)
        g_splash = nullptr;
    delete this;
}

// --- free functions ----------------------------------------------------------

CQxSplashWnd* CreateSplash(BOOL show) {
    g_showSplash = show;
    if (show && !g_splash) {
        try {
            g_splash = new CQxSplashWnd;
        } catch (CFwException* e) {
            e->Delete();  // no memory: no picture
        }
    }
    return show ? g_splash : nullptr;
}

void SetSplashFile(const char* path) {
    delete[] g_splashPath;
    g_splashPath = nullptr;
    if (!path)
        return;
    size_t length = std::strlen(path);
    g_splashPath = new (std::nothrow) char[length + 1];
    if (g_splashPath)
        std::memcpy(g_splashPath, path, length + 1);
}

CQxSplashWnd* GetSplash() { return g_splash; }

void ShowSplash(CFwWnd* mainFrame) {
    if (!g_showSplash || !g_splash || g_splash->m_hWnd)
        return;
    BOOL created = FALSE;
    try {
        created = g_splash->Create(mainFrame);
    } catch (CFwException* e) {
        e->Delete();
    }
    if (created) {
        g_splash->UpdateWindow();
        return;
    }
    delete g_splash;
    g_splash = nullptr;
}

void HideSplash() {
    if (g_splash && g_splash->m_hWnd)
        g_splash->Hide();
}

int DisplayBitsFromCaps(int rasterCaps, int sizePalette, int numColors, int bitsPixel, int planes) {
    if (rasterCaps & RC_PALETTE)
        return sizePalette >= 256 ? 8 : (sizePalette < 3 ? 1 : 4);
    int bits = numColors > 16 ? 8 : (numColors < 3 ? 1 : 4);
    int depth = bitsPixel * planes;
    int mapped = depth >= 9 ? 24 : depth >= 5 ? 8 : depth >= 2 ? 4 : 1;
    return mapped > bits ? mapped : bits;
}

int GetDisplayBitsPerPixel(HDC dc, int* bits) {
    *bits = DisplayBitsFromCaps(::GetDeviceCaps(dc, RASTERCAPS), ::GetDeviceCaps(dc, SIZEPALETTE),
                                ::GetDeviceCaps(dc, NUMCOLORS), ::GetDeviceCaps(dc, BITSPIXEL),
                                ::GetDeviceCaps(dc, PLANES));
    return 1;
}

BOOL IsLowColorDisplay() {
    HDC dc = ::GetDC(nullptr);
    int bits = 8;
    if (dc) {
        GetDisplayBitsPerPixel(dc, &bits);
        ::ReleaseDC(nullptr, dc);
    }
    return bits < 8;
}

CString GetSplashFileName(const char* folder, const char* appName, BOOL lowColor) {
    CString path(folder ? folder : "");
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\')
        path += "\\";
    CString name(appName ? appName : "");
    if (lowColor)
        name = name.Left(6) + "16";
    return path + name + ".TBL";
}
