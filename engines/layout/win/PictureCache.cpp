/*
 * Turns a picture's stored bytes into premultiplied 32-bit pixels ready for blitting, and keeps
 * the latest results. PictureCache::Get looks for the same bytes, turn and mirror first. On a miss
 * it reuses an upright copy or calls DecodePicture, then TurnPicture if needed, and finally makes
 * the DIB section. DecodePicture checks the bytes before it picks one of three routes: the
 * engine's own bitmap reader, metafile playback or GDI+. All three fill the same pixel layout, so
 * the later steps need not know the source.
 */
#include "layout/win/PictureCache.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "layout/core/PictureBitmap.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/PictureCheck.h"
#include "layout/core/PictureHeader.h"
#include "misc/win/GdiPlusStart.h"

namespace qn::pcx {
namespace {

// Packs one pixel with blue in the lowest byte and alpha in the highest, the order of a 32-bit
// DIB. Adding 127 before the division rounds to the nearest value: colour 200 at alpha 128 gives
// (25600 + 127) / 255 = 100. A colour never ends up above its alpha, which AlphaBlend relies on.
std::uint32_t Premultiply(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a)
{
    auto mul = [a](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
    return mul(b) | (mul(g) << 8) | (mul(r) << 16) | (static_cast<std::uint32_t>(a) << 24);
}

bool FromBitmapRecord(const BitmapRecord& picture, const BitmapRecord& mask, DecodedPicture& out)
{
    const PcxBitmapRecord* r = picture.Record();
    if (!r || r->width <= 0 || r->height <= 0)
        return false;
    // The record's offsets count bytes from its own start, so palette and pixels are found from
    // the same base. A palette offset of 0 means there is no palette.
    const auto* base = reinterpret_cast<const std::uint8_t*>(r);
    const std::uint8_t* palette = r->paletteOffset ? base + r->paletteOffset : nullptr;
    const std::uint8_t* pixels = base + r->pixelOffset;
    // The mask holds one alpha byte per pixel and has its own stride. It is read at the picture's
    // x and y, so it has to cover the same width and height. Without a mask every pixel gets alpha
    // 255.
    const PcxBitmapRecord* m = mask.Empty() ? nullptr : mask.Record();
    const std::uint8_t* alpha = m ? reinterpret_cast<const std::uint8_t*>(m) + m->pixelOffset : nullptr;
    out.width = r->width;
    out.height = r->height;
    out.hasAlpha = alpha != nullptr;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * r->stride;
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t b = 0, g = 0, red = 0;
            if (r->bitsPerPixel == 24) {
                b = row[3 * x];
                g = row[3 * x + 1];
                red = row[3 * x + 2];
            } else {
                // Depths that divide a byte, with the leftmost pixel in the highest bits. At 4
                // bits and x = 5 there are 2 pixels a byte, so byte 2 is read with shift (2 - 1 -
                // 1) * 4 = 0, its low half.
                const int bits = static_cast<int>(r->bitsPerPixel);
                const int perByte = 8 / bits;
                const int shift = (perByte - 1 - x % perByte) * bits;
                const unsigned index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
                // An index beyond the palette leaves the pixel black instead of reading past the
                // table.
                if (palette && index < r->paletteCount) {
                    b = palette[4 * index];
                    g = palette[4 * index + 1];
                    red = palette[4 * index + 2];
                }
            }
            const std::uint8_t a = alpha ? alpha[static_cast<std::size_t>(y) * m->stride + x] : 255;
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = Premultiply(b, g, red, a);
        }
    }
    return true;
}

bool ThroughGdiPlus(const PictureBytes& bytes, DecodedPicture& out)
{
    if (!StartGdiPlus() || bytes.size() > 0x7FFFFFFF)
        return false;
    // CreateStreamOnHGlobal needs a movable block, so the bytes are copied into one.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block)
        return false;
    if (void* data = GlobalLock(block)) {
        std::memcpy(data, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, which frees it on its last release. If the stream could
    // not be made, the block is still ours and is freed here.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return false;
    }
    bool ok = false;
    {
        // GDI+ may read from the stream for as long as the bitmap lives. The inner scope destroys
        // the bitmap before the stream is released below.
        Gdiplus::Bitmap bitmap(stream);
        const int w = static_cast<int>(bitmap.GetWidth()), h = static_cast<int>(bitmap.GetHeight());
        // The product is taken in 64 bits: 50000 x 50000 would overflow an int and could slip
        // under the limit.
        if (bitmap.GetLastStatus() == Gdiplus::Ok && w > 0 && h > 0 && static_cast<long long>(w) * h <= kMaxPicturePixels) {
            Gdiplus::BitmapData data{};
            Gdiplus::Rect all(0, 0, w, h);
            // Asking for PARGB makes GDI+ convert any source format to the premultiplied layout
            // that Premultiply produces.
            if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) == Gdiplus::Ok) {
                out.width = w;
                out.height = h;
                out.hasAlpha = (bitmap.GetFlags() & Gdiplus::ImageFlagsHasAlpha) != 0;
                out.pixels.resize(static_cast<std::size_t>(w) * h);
                // Copied row by row because the locked stride can differ from w * 4 and can be
                // negative, hence the signed offset.
                for (int y = 0; y < h; ++y)
                    std::memcpy(&out.pixels[static_cast<std::size_t>(y) * w],
                                static_cast<const std::uint8_t*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                                static_cast<std::size_t>(w) * 4);
                bitmap.UnlockBits(&data);
                ok = true;
            }
        }
    }
    stream->Release();
    return ok;
}

// A Windows metafile with its placeable header, played onto white at 96 pixels
// an inch: GDI+ gives no pixels for one here. Opaque, so a cutout mask keeps
// the picture where the metafile drew dark.
bool ThroughMetafile(const PictureBytes& bytes, DecodedPicture& out)
{
    constexpr std::size_t kPlaceableHeader = 22;
    const std::uint8_t* p = bytes.data();
    if (bytes.size() <= kPlaceableHeader || !(p[0] == 0xD7 && p[1] == 0xCD && p[2] == 0xC6 && p[3] == 0x9A))
        return false;
    // Reads a little-endian 16-bit word with its sign, since the edges of the bounding box may be
    // negative.
    const auto word = [p](std::size_t at) { return static_cast<std::int16_t>(p[at] | p[at + 1] << 8); };
    const int extentX = word(10) - word(6), extentY = word(12) - word(8);
    const int unitsPerInch = static_cast<std::uint16_t>(word(14));
    if (extentX <= 0 || extentY <= 0 || unitsPerInch <= 0)
        return false;
    // A box 2880 units wide at 1440 units an inch becomes 2880 * 96 / 1440 = 192 pixels. Very
    // small pictures are raised to one pixel, as a DIB section cannot be empty.
    const int w = std::max(1, extentX * 96 / unitsPerInch), h = std::max(1, extentY * 96 / unitsPerInch);
    if (static_cast<long long>(w) * h > kMaxPicturePixels)
        return false;
    METAFILEPICT picture{MM_ANISOTROPIC, extentX, extentY, nullptr};
    HENHMETAFILE metafile = SetWinMetaFileBits(static_cast<UINT>(bytes.size() - kPlaceableHeader), p + kPlaceableHeader,
                                               nullptr, &picture);
    if (!metafile)
        return false;
    const BITMAPINFO info = TopDownBitmapInfo(w, h, 32);
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP section = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    bool ok = false;
    if (section && bits) {
        HGDIOBJ old = SelectObject(dc, section);
        const RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ok = PlayEnhMetaFile(dc, metafile, &all) != FALSE;
        // GDI may batch its drawing, so the section's memory is complete only after the flush.
        GdiFlush();
        if (ok) {
            out.width = w;
            out.height = h;
            out.hasAlpha = false;
            out.pixels.assign(static_cast<const std::uint32_t*>(bits), static_cast<const std::uint32_t*>(bits) + static_cast<std::size_t>(w) * h);
            // GDI drawing does not keep the alpha byte meaningful, so every pixel is made opaque
            // here.
            for (std::uint32_t& pixel : out.pixels)
                pixel |= 0xFF000000u;
        }
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(dc, old);
    }
    if (section)
        DeleteObject(section);
    if (dc)
        DeleteDC(dc);
    DeleteEnhMetaFile(metafile);
    return ok;
}

// A DIB section holding the pixels, for AlphaBlend and StretchBlt.
HBITMAP MakeSection(const DecodedPicture& picture)
{
    const BITMAPINFO info = TopDownBitmapInfo(picture.width, picture.height, 32);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // At 32 bits a row has no padding, so the vector and the section have the same layout and one
    // copy is enough.
    if (section && bits)
        std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * 4);
    return section;
}

}  // namespace

bool StartGdiPlus() { return misc::StartGdiPlus(); }

DecodedPicture::~DecodedPicture()
{
    if (bitmap)
        DeleteObject(bitmap);
}

// The section has exactly one owner: the source is left with a null handle, so its destructor
// deletes nothing.
DecodedPicture::DecodedPicture(DecodedPicture&& other) noexcept
    : width(other.width), height(other.height), hasAlpha(other.hasAlpha), pixels(std::move(other.pixels)),
      bitmap(std::exchange(other.bitmap, nullptr))
{
}

DecodedPicture& DecodedPicture::operator=(DecodedPicture&& other) noexcept
{
    // Without this test, assigning a picture to itself would delete the section it is about to
    // keep.
    if (this != &other) {
        if (bitmap)
            DeleteObject(bitmap);
        width = other.width;
        height = other.height;
        hasAlpha = other.hasAlpha;
        pixels = std::move(other.pixels);
        bitmap = std::exchange(other.bitmap, nullptr);
    }
    return *this;
}

bool DecodePicture(const PictureBytes& bytes, DecodedPicture& out)
{
    // Resetting first frees a section that out may still hold and drops pixels of an earlier
    // picture.
    out = DecodedPicture();
    // Card files bring pictures too: never let a damaged one reach a decoder.
    if (bytes.empty() || CheckPictureBytes(bytes) != kOk)
        return false;
    BitmapRecord picture, mask;
    // Once the bytes are recognised as a bitmap, the result of this route is final, with no second
    // try through GDI+. A metafile that cannot be played does go on to GDI+.
    if (DecodeBitmap(bytes, picture, mask))
        return FromBitmapRecord(picture, mask, out);
    if (PictureFormatOf(bytes) == PictureFormat::Wmf && ThroughMetafile(bytes, out))
        return true;
    return ThroughGdiPlus(bytes, out);
}

DecodedPicture TurnPicture(const DecodedPicture& in, std::int32_t rotation, std::int32_t mirror)
{
    // Brings the turn into 0 to 3 clockwise quarters, negative ones too: -90 gives -1, then (-1 +
    // 4) % 4 = 3.
    const int quarters = ((rotation / 90) % 4 + 4) % 4;
    DecodedPicture out;
    out.hasAlpha = in.hasAlpha;
    out.width = quarters % 2 ? in.height : in.width;
    out.height = quarters % 2 ? in.width : in.height;
    out.pixels.resize(in.pixels.size());
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // The shown pixel (x, y) after the mirror, then back through the turn.
            const int mx = mirror == 1 ? out.width - 1 - x : x;
            // The mirror works on the picture as shown, after the turn, so left-right means the
            // viewer's left and right at any rotation.
            const int my = mirror == 2 ? out.height - 1 - y : y;
            int sx = mx, sy = my;
            // Each case finds the source pixel for a shown one. For a 3 x 2 picture turned one
            // quarter, the result is 2 x 3 and its (0, 0) comes from source (0, 1): the bottom
            // left corner moves to the top left.
            switch (quarters) {
            case 1: sx = my, sy = in.height - 1 - mx; break;
            case 2: sx = in.width - 1 - mx, sy = in.height - 1 - my; break;
            case 3: sx = in.width - 1 - my, sy = mx; break;
            default: break;
            }
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = in.pixels[static_cast<std::size_t>(sy) * in.width + sx];
        }
    }
    return out;
}

DecodedPicture FlattenOntoWhite(const DecodedPicture& in)
{
    DecodedPicture out;
    out.width = in.width;
    out.height = in.height;
    out.pixels.reserve(in.pixels.size());
    // Premultiplied: white shows through by what the alpha leaves.
    for (const std::uint32_t p : in.pixels) {
        // Adds white in proportion to the missing alpha: a stored channel of 100 at alpha 128
        // becomes 100 + 127 = 227. The cap at 255 keeps a sum from spilling into the next channel.
        const std::uint32_t white = 255 - (p >> 24);
        std::uint32_t flat = 0xFF000000u;
        for (int shift : {0, 8, 16})
            flat |= std::min<std::uint32_t>(((p >> shift) & 0xFF) + white, 255) << shift;
        out.pixels.push_back(flat);
    }
    out.bitmap = MakeSection(out);
    return out;
}

// The returned pointer belongs to the cache and stays valid only until its entry is dropped, so a
// caller must not keep it across many further calls.
const DecodedPicture* PictureCache::Get(const Picture& picture, std::int32_t rotation, std::int32_t mirror)
{
    const void* identity = picture.bytes.Identity();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->identity == identity && it->rotation == rotation && it->mirror == mirror) {
            // Moves the entry to the front without copying it, which keeps the list in order of
            // last use. The entry's picture may be null: a failed decode is remembered and not
            // tried again.
            entries_.splice(entries_.begin(), entries_, it);
            return entries_.front().picture.get();
        }
    }
    std::shared_ptr<DecodedPicture> decoded;
    // The upright picture may be kept already for another turn.
    for (const Entry& e : entries_) {
        if (e.identity == identity && e.rotation == 0 && e.mirror == 0 && e.picture) {
            decoded = e.picture;
            break;
        }
    }
    if (!decoded) {
        auto fresh = std::make_shared<DecodedPicture>();
        if (DecodePicture(picture.bytes, *fresh))
            decoded = std::move(fresh);
    }
    // The turn is made into a new object, because decoded may be shared with the upright entry. A
    // rotation of 360 has its own entry but shares the upright pixels.
    if (decoded && (rotation % 360 != 0 || mirror != 0))
        decoded = std::make_shared<DecodedPicture>(TurnPicture(*decoded, rotation, mirror));
    if (decoded && !decoded->bitmap)
        decoded->bitmap = MakeSection(*decoded);
    // Failures are stored as well, and the bytes are kept so that their identity cannot be reused
    // by another picture while the entry lives.
    entries_.push_front({identity, rotation, mirror, decoded, picture.bytes});
    if (entries_.size() > kKept)
        entries_.pop_back();
    return entries_.front().picture.get();
}

}  // namespace qn::pcx
