/*
 * Composes the command bar's bitmaps by laying a resource picture over a tiled background that
 * depends on the button's state. Get looks a bitmap up under m_lock and calls Compose only when
 * its slot is still empty. Bitmaps from Get stay the property of this object and are deleted in
 * its destructor, while one from Tiled is not cached and is the caller's to delete. Pixels are
 * handled as 32-bit values, top row first, both when read and when written.
 */
#include "app/frame/CommandBarImages.h"

#include <vector>

#include "uilib/bars/QxToolMessages.h"

namespace {

// The pictures' own background, left out so that the state's shows.
constexpr std::uint32_t kSilver = 0xC0C0C0;

// The description of a 32-bit picture stored top row first.
BITMAPINFO TopDown32(SIZE size) {
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = size.cx;
    // The negative height puts the top row first, so pixel (x, y) is at y * width + x. ReadPixels
    // and Compose both count on this.
    header.bmiHeader.biHeight = -size.cy;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    return header;
}

// A bitmap's pixels as 32-bit 0x00RRGGBB, top row first.
std::vector<std::uint32_t> ReadPixels(HBITMAP bitmap, SIZE& size) {
    BITMAP info{};
    if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info) || info.bmWidth < 1 || info.bmHeight < 1)
        return {};
    size = SIZE{info.bmWidth, info.bmHeight};
    BITMAPINFO header = TopDown32(size);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    // A bitmap read only in part counts as unreadable, and the empty result makes Compose return
    // null.
    return rows == info.bmHeight ? pixels : std::vector<std::uint32_t>{};
}

// Covers the rectangle of the device context with the tile bitmap.
bool FillWithTile(HDC dc, HBITMAP tile, const RECT& area) {
    HBRUSH brush = tile ? ::CreatePatternBrush(tile) : nullptr;
    if (!brush)
        return false;
    ::FillRect(dc, &area, brush);
    ::DeleteObject(brush);
    return true;
}

// A disabled picture: its colours as light greys, so that it reads as out of use.
std::uint32_t Greyed(std::uint32_t pixel) {
    const std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    // The weights add up to 100, so dividing by 200 gives half the brightness, 0 to 127. Black
    // becomes 128, pure red 128 + 38 = 166 and white 255.
    const std::uint32_t level = 128 + (r * 30 + g * 59 + b * 11) / 200;
    return (level << 16) | (level << 8) | level;
}

}  // namespace

CCommandBarImages::CCommandBarImages(HINSTANCE module, SIZE button) : m_module(module), m_button(button) {}

// Handles given out by Get end here, so whatever shows them has to be gone first.
CCommandBarImages::~CCommandBarImages() {
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto& [name, states] : m_pictures)
        for (HBITMAP bitmap : states)
            if (bitmap)
                ::DeleteObject(bitmap);
}

// Disabled wins over pressed, and pressed over hot: a checked button under the mouse still looks
// pressed.
CCommandBarImages::State CCommandBarImages::StateOf(std::uint16_t buttonState, bool hot) {
    if (!(buttonState & kButtonEnabled))
        return kDisabled;
    if (buttonState & (kButtonPressed | kButtonChecked | kButtonIndeterminate))
        return kPressed;
    return hot ? kHot : kNormal;
}

// Rows and columns are indexed by the enum values, so their order must follow Backdrop and State.
const char* CCommandBarImages::BackgroundName(Backdrop backdrop, State state) {
    static const char* const kNames[][kStateCount] = {
        {"TBBACKFACE", "TBBACKHOT", "TBBACKDOWN", "TBBACKFACE"},
        {"TBBACKMODE", "TBBACKMODEHOT", "TBBACKMODEDOWN", "TBBACKFACE"},
        {"TBBACKMODE", "TBBACKMODE", "TBBACKMODE", "TBBACKMODE"},
    };
    return kNames[backdrop][state];
}

HBITMAP CCommandBarImages::Get(const std::string& picture, Backdrop backdrop, State state, Fit fit) {
    std::lock_guard<std::mutex> hold(m_lock);
    // A new entry starts with null slots. A failed Compose leaves its slot null, so the next call
    // tries again.
    HBITMAP& slot = m_pictures[{picture, backdrop, fit}][state];
    if (!slot)
        slot = Compose(picture, backdrop, state, fit);
    return slot;
}

HBITMAP CCommandBarImages::Compose(const std::string& picture, Backdrop backdrop, State state, Fit fit) const {
    // Loading as a DIB section keeps the picture's own colours instead of converting them to the
    // display's, which the exact comparison with kSilver needs.
    HBITMAP source = static_cast<HBITMAP>(::LoadImageA(m_module, picture.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    HBITMAP tile = static_cast<HBITMAP>(::LoadImageA(m_module, BackgroundName(backdrop, state), IMAGE_BITMAP, 0, 0, 0));
    SIZE size{};
    const std::vector<std::uint32_t> pixels = ReadPixels(source, size);
    HBITMAP canvas = nullptr;
    std::uint32_t* bits = nullptr;
    const SIZE box = fit == kOwnWidth ? SIZE{size.cx, m_button.cy} : m_button;
    if (!pixels.empty() && tile) {
        BITMAPINFO header = TopDown32(box);
        canvas = ::CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    }
    if (canvas) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, canvas);
        // The tile goes in first and GDI is flushed, because GDI may hold the fill back while the
        // loop writes straight into bits.
        FillWithTile(dc, tile, RECT{0, 0, box.cx, box.cy});
        ::GdiFlush();
        // Centred as the toolbar centres its pictures; a pressed one sinks a pixel.
        const int shift = state == kPressed ? 1 : 0;
        // A picture of 32 in a box of 40 starts at 4, or at 5 when pressed. One larger than the
        // box gets a negative start, and the loop skips the pixels outside.
        const int left = (box.cx - size.cx) / 2 + shift, top = (box.cy - size.cy) / 2 + shift;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                const std::uint32_t pixel = pixels[static_cast<size_t>(y) * size.cx + x] & 0xFFFFFF;
                if (pixel == kSilver || left + x < 0 || top + y < 0 || left + x >= box.cx || top + y >= box.cy)
                    continue;
                bits[static_cast<size_t>(top + y) * box.cx + left + x] = state == kDisabled ? Greyed(pixel) : pixel;
            }
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    if (source)
        ::DeleteObject(source);
    if (tile)
        ::DeleteObject(tile);
    return canvas;
}

HBITMAP CCommandBarImages::Tiled(const char* tile, SIZE size) const {
    if (size.cx < 1 || size.cy < 1)
        return nullptr;
    HBITMAP pattern = static_cast<HBITMAP>(::LoadImageA(m_module, tile, IMAGE_BITMAP, 0, 0, 0));
    // The screen's context gives a colour bitmap; a fresh memory context would give a monochrome
    // one.
    HDC screen = ::GetDC(nullptr);
    HBITMAP canvas = pattern ? ::CreateCompatibleBitmap(screen, size.cx, size.cy) : nullptr;
    ::ReleaseDC(nullptr, screen);
    if (canvas) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, canvas);
        FillWithTile(dc, pattern, RECT{0, 0, size.cx, size.cy});
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    if (pattern)
        ::DeleteObject(pattern);
    return canvas;
}
