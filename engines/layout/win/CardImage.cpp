/*
 * Renders the card, or one label of a label sheet, into a 24-bit memory bitmap and stores it in
 * one of four picture formats. SaveCardImage checks its arguments and the encoder first, then
 * sizes the canvas from the shown rectangle and lets DrawPrintedCard paint through a scale whose
 * origin brings that rectangle to pixel 0,0. GDI+ then takes over the finished pixels and encodes
 * them into a temporary file, which replaces the target once it is complete.
 */
#include "layout/win/CardImage.h"

#include <windows.h>
#include <gdiplus.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "layout/core/PcxCodes.h"
#include "layout/core/PrintPlan.h"
#include "layout/core/PageExtent.h"
#include "layout/win/CardPainter.h"
#include "layout/win/CardPrinting.h"
#include "layout/win/PictureCache.h"

namespace qn::pcx {
namespace {

const wchar_t* MimeOf(int format)
{
    switch (format) {
    case kImageBmp:
        return L"image/bmp";
    case kImageGif:
        return L"image/gif";
    case kImageJpeg:
        return L"image/jpeg";
    case kImagePng:
        return L"image/png";
    default:
        return nullptr;
    }
}

bool EncoderOf(const wchar_t* mime, CLSID& out)
{
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0)
        return false;
    // The size is in bytes and larger than count records: the strings the records point to lie in
    // the same block, so the buffer must outlive the comparison below.
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok)
        return false;
    for (UINT i = 0; i < count; ++i) {
        if (codecs[i].MimeType && wcscmp(codecs[i].MimeType, mime) == 0) {
            out = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// Frees the GDI objects on every return path. The order matters: a bitmap still selected into a DC
// cannot be deleted, so the old one goes back first, then the DC goes, then the bitmap.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    ~Canvas()
    {
        if (dc) {
            SelectObject(dc, old);
            DeleteDC(dc);
        }
        if (bitmap)
            DeleteObject(bitmap);
    }
};

}  // namespace

std::uint32_t SaveCardImage(Document& document, int format, int percent, const std::filesystem::path& file)
{
    const wchar_t* mime = MimeOf(format);
    if (!mime || percent < 1 || percent > 1000 || file.empty())
        return kInvalidArgument;
    if (!StartGdiPlus())
        return kOutOfMemory;
    CLSID encoder{};
    if (!EncoderOf(mime, encoder))
        return kInvalidArgument;

    const PrintSheet sheet(document.Record());
    // One label of a label sheet; otherwise the card, beside an envelope's
    // opened flap (paper, not part of the picture).
    const PcxRect shown = sheet.IsLabelSheet() ? PcxRect{0, 0, sheet.CardWidth(), sheet.CardHeight()}
                                               : CardRectOnPage(document.Record());
    PaintScale scale = PaintScale::Of(percent, 96);
    scale.originX = -scale.Length(shown.left);
    scale.originY = -scale.Length(shown.top);
    // The 100 % size in whole pixels, times the ratio rounded up, as the
    // size dialog tells the user: 378 x 559 for a postcard, 284 x 420 at
    // 75 %, 756 x 1118 at 200 %.
    const PaintScale screen = PaintScale::Of(100, 96);
    // At 75 % a width of 378 gives (28350 + 99) / 100 = 284, and a height of 559 gives (41925 +
    // 99) / 100 = 420.
    const int width = (screen.X(shown.right - shown.left) * percent + 99) / 100;
    const int height = (screen.Y(shown.bottom - shown.top) * percent + 99) / 100;
    if (width <= 0 || height <= 0 || width > 20000 || height > 20000)
        return kInvalidArgument;

    Canvas canvas;
    const BITMAPINFO info = TopDownBitmapInfo(width, height, 24);
    void* bits = nullptr;
    canvas.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    canvas.dc = canvas.bitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!canvas.dc)
        return kOutOfMemory;
    canvas.old = SelectObject(canvas.dc, canvas.bitmap);
    CardPainter painter;
    DrawPrintedCard(canvas.dc, scale, painter, document, shown);
    // GDI may still hold batched calls; the pixels of the DIB section are complete for GDI+ to
    // read after the flush.
    GdiFlush();

    std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromHBITMAP(canvas.bitmap, nullptr));
    if (!image || image->GetLastStatus() != Gdiplus::Ok)
        return kOutOfMemory;
    if (format == kImageGif) {
        // GIF holds a palette: the encoder takes indexed pixels only.
        std::unique_ptr<Gdiplus::Bitmap> indexed(image->Clone(0, 0, width, height, PixelFormat8bppIndexed));
        if (!indexed || indexed->GetLastStatus() != Gdiplus::Ok)
            return kOutOfMemory;
        image = std::move(indexed);
    }
    // The picture keeps the screen resolution whatever its size.
    image->SetResolution(96.0f, 96.0f);
    Gdiplus::EncoderParameters parameters{};
    ULONG quality = 90;
    parameters.Count = 1;
    parameters.Parameter[0].Guid = Gdiplus::EncoderQuality;
    parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    parameters.Parameter[0].NumberOfValues = 1;
    // Value is a bare pointer, so quality must live until Save has returned; ULONG is the type
    // that EncoderParameterValueTypeLong stands for.
    parameters.Parameter[0].Value = &quality;

    std::filesystem::path temporary = file;
    // card.jpg becomes card.jpg.tmp in the same folder, so the move below is a rename within one
    // volume and an existing picture stays whole if encoding fails.
    temporary += L".tmp";
    const Gdiplus::Status status =
        image->Save(temporary.c_str(), &encoder, format == kImageJpeg ? &parameters : nullptr);
    if (status != Gdiplus::Ok) {
        DeleteFileW(temporary.c_str());
        return kWriteFailed;
    }
    if (!MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temporary.c_str());
        return kWriteFailed;
    }
    return kOk;
}

}  // namespace qn::pcx
