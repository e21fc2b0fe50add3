/*
 * Gives tests a bitmap to draw on with GDI and read back as plain memory. Ink and ToCapture flush
 * first, because GDI may still hold batched drawing.
 */
#include "PaintTestSupport.h"

#include "layout/win/PictureCache.h"

namespace painttest {

Canvas::Canvas(int width, int height) : width_(width), height_(height)
{
    const BITMAPINFO info = qn::pcx::TopDownBitmapInfo(width, height, 32);
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint32_t*>(bits);
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

Canvas::~Canvas()
{
    // A bitmap cannot be deleted while selected into a DC, so the old one returns first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

bool Canvas::Ink(int x, int y) const
{
    GdiFlush();
    const std::uint32_t c = At(x, y);
    // The channels must sum below 480: 0x808080 gives 384 and counts, 0xC0C0C0 gives 576 and does
    // not.
    return ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) < 3 * 160;
}

pctest::Capture Canvas::ToCapture() const
{
    GdiFlush();
    pctest::Capture capture;
    capture.width = width_;
    capture.height = height_;
    capture.pixels.assign(bits_, bits_ + static_cast<std::size_t>(width_) * height_);
    return capture;
}

}  // namespace painttest
