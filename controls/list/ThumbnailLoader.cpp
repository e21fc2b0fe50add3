/*
 * Turns a picture file into a 24-bit bitmap that fits a given box. LoadThumbnail takes the bytes
 * from the packed copy or the whole file and determines their format; plain bitmaps are then
 * scaled directly and the rest drawn by GDI+. The result field tells the outcome: 0 for success, 1
 * for an unknown format, 2 for an unreadable file and 3 for a box that is too small. Other
 * failures leave it at its initial value, with no bitmap.
 */
#include "controls/list/ThumbnailLoader.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "controls/list/ThumbnailPackFile.h"
#include "controls/list/core/ListGrid.h"
#include "controls/list/core/PictureFormat.h"
#include "controls/list/core/PlainBitmap.h"
#include "misc/win/GdiPlusStart.h"

namespace {
// Larger files are not pictures the lists show; they are refused unread.
constexpr LONGLONG kMaxPictureBytes = 64LL * 1024 * 1024;

std::wstring FullPathOf(const std::wstring& path) {
    wchar_t full[MAX_PATH * 2];
    DWORD length = ::GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr);
    // When the buffer is too small the call returns the size it needs, so a length at or above the
    // buffer's means nothing usable was written, and the path is kept as given.
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(full, length) : path;
}

bool ReadWholeFile(const std::wstring& path, std::vector<BYTE>& bytes, std::wstring& fullPath) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    // The limit also keeps the size within the DWORD that ReadFile takes.
    bool ok = ::GetFileSizeEx(file, &size) && size.QuadPart <= kMaxPictureBytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file succeeds without a read; for others, fewer bytes than expected count as a
        // failure.
        ok = bytes.empty() || (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    ::CloseHandle(file);
    // Set even when reading failed, but not when the file could not be opened.
    fullPath = FullPathOf(path);
    return ok;
}

IStream* StreamOf(const std::vector<BYTE>& bytes) {
    // CreateStreamOnHGlobal needs movable memory.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!memory)
        return nullptr;
    if (void* p = ::GlobalLock(memory)) {
        std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(p));
        ::GlobalUnlock(memory);
    }
    IStream* stream = nullptr;
    // TRUE makes the stream the owner of the memory, which goes with its last reference. Only when
    // no stream was made must it be freed here.
    if (FAILED(::CreateStreamOnHGlobal(memory, TRUE, &stream))) {
        ::GlobalFree(memory);
        return nullptr;
    }
    return stream;
}

// A 24-bit section of size, filled by fill(bits, stride); null when none can be made.
template <typename Fill>
HBITMAP MakeSection(ListSize size, Fill fill) {
    BITMAPINFO info = {};
    // The negative height puts the top row first in memory, so fill can write from the top down.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.width, -size.height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Rows of a section are padded to a multiple of 4 bytes: a width of 5 takes 15 bytes and gets
    // a stride of 16. If fill returns false the section is deleted and the caller gets null.
    if (bitmap && !fill(static_cast<std::uint8_t*>(bits), (static_cast<std::size_t>(size.width) * 3 + 3) / 4 * 4)) {
        ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
    return bitmap;
}

bool HasTransparency(Gdiplus::Image& image) {
    Gdiplus::PixelFormat format = image.GetPixelFormat();
    if (Gdiplus::IsAlphaPixelFormat(format))
        return true;
    // An indexed format does not show by itself whether it has alpha, so the palette's flags are
    // asked.
    if (!Gdiplus::IsIndexedPixelFormat(format))
        return false;
    INT size = image.GetPaletteSize();
    if (size <= 0)
        return false;
    std::vector<BYTE> buffer(static_cast<size_t>(size));
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    return image.GetPalette(palette, size) == Gdiplus::Ok && (palette->Flags & Gdiplus::PaletteFlagsHasAlpha);
}
}  // namespace

QxThumbnail LoadThumbnail(const std::wstring& path, int boxWidth, int boxHeight, COLORREF background) {
    QxThumbnail thumb;
    std::vector<BYTE> bytes;
    // Small cells take the library's packed copy: one file read for the whole grid.
    const bool packed = ReadPackedThumbnail(path, std::max(boxWidth, boxHeight), bytes);
    // ReadWholeFile also sets the full path, so it has to be filled in here when the packed copy
    // spares that call.
    if (packed)
        thumb.fullPath = FullPathOf(path);
    else if (!ReadWholeFile(path, bytes, thumb.fullPath)) {
        thumb.format = 0;
        thumb.result = 2;
        return thumb;
    }
    auto format = SniffPictureFormat(bytes.data(), bytes.size(),
                                     std::u16string_view(reinterpret_cast<const char16_t*>(path.c_str()), path.size()));
    if (format == PictureFormat::Unknown) {
        thumb.format = 0;
        thumb.result = 1;
        return thumb;
    }
    // Tested after reading and format detection, so an unreadable or unknown file is reported as
    // such even for a tiny box.
    if (boxWidth < 4 || boxHeight < 4) {
        thumb.result = 3;
        return thumb;
    }
    if (format == PictureFormat::Bmp) {
        // A plain bitmap needs no decoder: its pixels are averaged straight into the thumbnail.
        if (const std::optional<PlainBitmap> plain = ReadPlainBitmap(bytes.data(), bytes.size())) {
            const ListSize fit = FitAspect(plain->width, plain->height, boxWidth, boxHeight);
            thumb.bitmap = MakeSection(fit, [&](std::uint8_t* bits, std::size_t stride) {
                ScalePlainBitmap(*plain, fit.width, fit.height, bits, stride);
                return true;
            });
            if (!thumb.bitmap)
                return thumb;
            thumb.width = fit.width;
            thumb.height = fit.height;
            thumb.format = static_cast<int>(format);
            thumb.opaque = true;
            thumb.result = 0;
            return thumb;
        }
    }
    // GDI+ must be started before its first object is made; pictures settled above do not need it.
    qn::misc::StartGdiPlus();
    IStream* stream = StreamOf(bytes);
    if (!stream)
        return thumb;
    std::unique_ptr<Gdiplus::Image> image(format == PictureFormat::Metafile
                                              ? static_cast<Gdiplus::Image*>(new Gdiplus::Metafile(stream))
                                              : static_cast<Gdiplus::Image*>(new Gdiplus::Bitmap(stream)));
    // The image holds its own reference to the stream, so ours can go at once.
    stream->Release();
    if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0)
        return thumb;  // a broken picture: the placeholder, tried again only for another box
    ListSize fit = FitAspect(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()), boxWidth,
                             boxHeight);
    if (fit.width <= 1 || fit.height <= 1)
        return thumb;
    // Nothing to fill yet: the pixels are drawn through a device context below.
    HBITMAP bitmap = MakeSection(fit, [](std::uint8_t*, std::size_t) { return true; });
    if (!bitmap)
        return thumb;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    Gdiplus::Status drawn;
    {
        // The braces end the Graphics object before its device context is taken apart.
        Gdiplus::Graphics graphics(dc);
        // Transparent parts of the picture will show this colour.
        graphics.Clear(Gdiplus::Color(GetRValue(background), GetGValue(background), GetBValue(background)));
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        drawn = graphics.DrawImage(image.get(), 0, 0, fit.width, fit.height);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // The bitmap has not been handed to thumb yet, so it must be deleted here.
    if (drawn != Gdiplus::Ok) {
        ::DeleteObject(bitmap);
        return thumb;
    }
    thumb.bitmap = bitmap;
    thumb.width = fit.width;
    thumb.height = fit.height;
    thumb.format = static_cast<int>(format);
    // False means the background colour may show in the pixels, so the bitmap suits only the
    // background it was made for.
    thumb.opaque = !HasTransparency(*image);
    thumb.result = 0;
    return thumb;
}
