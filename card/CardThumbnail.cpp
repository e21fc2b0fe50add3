/*
 * Draws a card into an off-screen bitmap and packs the pixels as PNG in memory. PaintCardThumbnail
 * fits the paper into a square box, paints the outline there and hands the raw rows to EncodePng.
 * That drives libpng, whose output is collected in a byte vector through a write callback. The
 * bitmap is laid out as the encoder reads it: four bytes a pixel, top row first, no gaps between
 * rows.
 */
#include "card/CardThumbnail.h"

#include <windows.h>

#include <png.h>

#include "card/CardOutlinePainter.h"

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the vector given to png_set_write_fn; libpng calls this repeatedly, so each
    // piece is appended.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

namespace {

bool Encode(png_structp png, png_infop info, const std::uint8_t* bgrx, int width, int height,
            std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& row) {
    // A libpng error jumps back here and ends in false. The jump skips destructors, so the vectors
    // belong to the caller and this function creates no object that needs one.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &bytes, &AppendBytes, &NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = bgrx + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            // Blue and red change places and the fourth byte is dropped: 10 20 30 0 becomes 30 20
            // 10.
            row[static_cast<size_t>(x) * 3 + 0] = src[x * 4 + 2];
            row[static_cast<size_t>(x) * 3 + 1] = src[x * 4 + 1];
            row[static_cast<size_t>(x) * 3 + 2] = src[x * 4 + 0];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool EncodePng(const std::uint8_t* bgrx, int width, int height, std::vector<std::uint8_t>& out) {
    if (!bgrx || width <= 0 || height <= 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Reached when either structure could not be made; the destroy call accepts a null png.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> row(static_cast<size_t>(width) * 3);
    const bool ok = Encode(png, info, bgrx, width, height, bytes, row);
    png_destroy_write_struct(&png, &info);
    // The caller's vector is replaced only on success and keeps its content after a failure.
    if (ok)
        out = std::move(bytes);
    return ok;
}

bool PaintCardThumbnail(const void* handle, std::vector<std::uint8_t>& png) {
    PCXDOC document = static_cast<PCXDOC>(const_cast<void*>(handle));
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record)
        return false;
    const RECT paper = FitPaperIntoBox(*record, RECT{0, 0, kThumbnailLongSide, kThumbnailLongSide});
    const int width = paper.right - paper.left, height = paper.bottom - paper.top;
    if (width <= 0 || height <= 0)
        return false;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // The negative height puts the top row first in memory; a positive one would turn the picture
    // upside down.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    // At 32 bits a row is a multiple of four bytes for any width, so the bitmap adds no padding
    // and EncodePng can step by width * 4.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = bitmap ? ::CreateCompatibleDC(nullptr) : nullptr;
    // Covers both failures, as no device context is made without a bitmap.
    if (!dc) {
        if (bitmap)
            ::DeleteObject(bitmap);
        return false;
    }
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    PaintCardOutline(dc, RECT{0, 0, width, height}, document);
    ::GdiFlush();
    // GDI batches its drawing, so the pixels may be read only after the flush above.
    const bool ok = EncodePng(static_cast<const std::uint8_t*>(bits), width, height, png);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
    return ok;
}
