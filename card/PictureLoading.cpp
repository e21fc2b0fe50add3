/*
 * Turns a picture file into a packed DIB: header, colour table and pixel rows in one global memory
 * block. LoadPictureFile reads the file whole and picks the loader by its first bytes. Bitmaps are
 * checked for completeness and copied, or widened from the OS/2 header; JPEG and GIF share one WIC
 * decoder that blends transparency into the background. Whatever matches no signature is tried as
 * a metafile, which is played into a DIB section and copied out.
 */
#include "card/PictureLoading.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
// Tested before the read buffer is allocated, so an oversized file costs no memory.
constexpr std::size_t kMaxPictureFile = 256u * 1024 * 1024;

// Little-endian, built byte by byte so p needs no alignment. Each byte is widened first, because
// shifting a promoted int left by 24 could run into its sign bit.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Placeable bounds can lie left of or above the origin: the bytes FF FF read as -1, not 65535.
std::int16_t S16(const std::uint8_t* p) { return static_cast<std::int16_t>(U16(p)); }

// The pixel bytes a header needs, or 0 for a header no DIB of ours may have.
std::uint64_t NeededPixelBytes(const BITMAPINFOHEADER& h) {
    // A negative height marks a top-down bitmap and is allowed, so its magnitude is what gets
    // limited. The width must be positive.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768 || std::abs(h.biHeight) > 32768 || h.biPlanes != 1)
        return 0;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return h.biSizeImage;  // compressed rows: their stated size
    // Multiplied in 64 bits: 32768 rows of 131072 bytes (32768 pixels at 32 bits) make 4294967296,
    // which would wrap to 0 in 32 bits.
    return static_cast<std::uint64_t>(DibRowSize(h.biBitCount, h.biWidth)) *
           static_cast<std::uint64_t>(std::abs(h.biHeight));
}

// Releases a COM object at the end of a scope.
template <typename T>
struct ComRef {
    T* p = nullptr;
    ~ComRef() {
        if (p)
            p->Release();
    }
    // Lets the reference be passed straight to a call that fills in a pointer. A pointer already
    // held is not released first, so fill each reference once.
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// The imaging component's first frame as a 24-bit DIB with its resolution.
CPictureDib DecodeWithWic(std::span<const std::uint8_t> bytes, const GUID& container, COLORREF background) {
    // The WIC stream takes its length as a DWORD, so larger input has to be refused before the
    // cast.
    if (bytes.empty() || bytes.size() > 0xFFFFFFFFu)
        return {};
    // This can fail when the thread already runs COM in another mode; decoding is still tried
    // then. CoUninitialize must match a successful call, hence the test of init at the end.
    const HRESULT init = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    CPictureDib result;
    {
        // The inner block releases these references before CoUninitialize runs; releasing them
        // after COM has shut down would be too late.
        ComRef<IWICImagingFactory> factory;
        ComRef<IWICStream> stream;
        ComRef<IWICBitmapDecoder> decoder;
        ComRef<IWICBitmapFrameDecode> frame;
        ComRef<IWICFormatConverter> converter;
        GUID format{};
        UINT width = 0, height = 0;
        double dpiX = 0, dpiY = 0;
        // Each step needs the one before, and the first failure leaves result empty. The stream
        // reads the caller's bytes in place, so they must outlive it. A container other than the
        // one asked for is refused even if WIC can decode it, and the size limits come before the
        // pixel buffer is allocated.
        if (SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
            SUCCEEDED(factory->CreateStream(&stream)) &&
            SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))) &&
            SUCCEEDED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
            SUCCEEDED(decoder->GetContainerFormat(&format)) && format == container &&
            SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) && width > 0 &&
            height > 0 && width <= 32768 && height <= 32768 &&
            SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
            SUCCEEDED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                            0.0, WICBitmapPaletteTypeCustom))) {
            frame->GetResolution(&dpiX, &dpiY);
            std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4);
            if (SUCCEEDED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bgra.size()), bgra.data()))) {
                CPictureDib dib = CreateEmptyDib(static_cast<int>(width), static_cast<int>(height), 24);
                auto* p = dib ? static_cast<std::uint8_t*>(::GlobalLock(dib.Get())) : nullptr;
                if (p) {
                    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(p);
                    header->biXPelsPerMeter = PelsPerMetre(dpiX);
                    header->biYPelsPerMeter = PelsPerMetre(dpiY);
                    const std::uint32_t row = DibRowSize(24, static_cast<int>(width));
                    // A 24-bit DIB has no colour table, so the rows start right behind the header.
                    std::uint8_t* pixels = p + sizeof(BITMAPINFOHEADER);
                    // Blue, green, red: the order of both the BGRA source and the 24-bit rows, so
                    // one index c serves all three arrays.
                    const int bg[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
                    for (UINT y = 0; y < height; ++y) {
                        const std::uint8_t* src = bgra.data() + static_cast<std::size_t>(y) * width * 4;
                        // WIC delivers the top row first while this DIB stores the bottom row
                        // first: with height 3, source row 0 goes to row 2. The step is the padded
                        // row size, 16 bytes for 5 pixels rather than 15.
                        std::uint8_t* dst = pixels + static_cast<std::size_t>(height - 1 - y) * row;
                        for (UINT x = 0; x < width; ++x) {
                            const int alpha = src[x * 4 + 3];
                            // Adding 127 rounds to the nearest value: source 1 with alpha 128 over
                            // 255 gives (128 + 32385 + 127) / 255 = 128, where plain division
                            // gives 127. Alpha 255 keeps the source value exactly.
                            for (int c = 0; c < 3; ++c)
                                dst[x * 3 + c] = static_cast<std::uint8_t>(
                                    (src[x * 4 + c] * alpha + bg[c] * (255 - alpha) + 127) / 255);
                        }
                    }
                    ::GlobalUnlock(dib.Get());
                    result = std::move(dib);
                }
            }
        }
    }
    if (SUCCEEDED(init))
        ::CoUninitialize();
    return result;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    // A failed tellg gives -1, which is refused here before the cast to an unsigned size.
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxPictureFile)
        return false;
    in.seekg(0);
    out.resize(static_cast<std::size_t>(size));
    // An empty file counts as read, so callers must test the size before they index into out.
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

// A placeable metafile: the 22-byte header with the key, then the Windows metafile.
HENHMETAFILE OpenPlaceable(const std::vector<std::uint8_t>& file, RECT& bounds) {
    // The 22-byte header and the 18-byte metafile header make 40 bytes, so at least one byte must
    // follow them.
    if (file.size() < 41 || U32(file.data()) != kPlaceableKey)
        return nullptr;
    // The size in the metafile's own header (words) may claim more than the file holds.
    const std::uint64_t claimed = static_cast<std::uint64_t>(U32(file.data() + 22 + 6)) * 2;
    const std::size_t available = file.size() - 22;
    // The smaller size wins: a claim of 600 words is 1200 bytes, but a file of 1022 bytes has 1000
    // left after the header, so 1000 are passed on.
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(claimed, available));
    if (size < 18)
        return nullptr;
    // Left, top, right and bottom as stored, without conversion to pixels; the caller uses their
    // differences as the picture's own size.
    bounds = RECT{S16(file.data() + 6), S16(file.data() + 8), S16(file.data() + 10), S16(file.data() + 12)};
    return ::SetWinMetaFileBits(static_cast<UINT>(size), file.data() + 22, nullptr, nullptr);
}

}  // namespace

// Skips the 14-byte file header and tells the header kinds apart by the size field that follows
// it. The pixel offset in the file header is not consulted.
CPictureDib LoadBmpFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 14 + 4)
        return {};
    const std::uint32_t infoSize = U32(bytes.data() + 14);
    const std::span<const std::uint8_t> rest = bytes.subspan(14);
    if (infoSize == 12) {
        // OS/2: widen the core header and its RGB triples.
        if (rest.size() < 12)
            return {};
        const int width = U16(rest.data() + 4), height = U16(rest.data() + 6), bitCount = U16(rest.data() + 10);
        const std::uint32_t colours = DibColourCount(bitCount);
        const std::uint32_t row = DibRowSize(bitCount, width);
        const std::uint64_t pixels = static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(height);
        // Everything the copy below reads is checked here: 10 x 10 pixels at 8 bits need 12 + 768
        // + 120 = 900 bytes after the file header.
        if (width <= 0 || height <= 0 || row == 0 || bitCount > 24 || rest.size() < 12 + 3ull * colours + pixels)
            return {};
        std::vector<RGBQUAD> table(colours);
        for (std::uint32_t i = 0; i < colours; ++i) {
            const std::uint8_t* t = rest.data() + 12 + 3 * i;
            // The triples are stored blue, green, red, the same order as the first members of
            // RGBQUAD.
            table[i] = RGBQUAD{t[0], t[1], t[2], 0};
        }
        CPictureDib dib = CreateEmptyDib(width, height, bitCount, colours ? table.data() : nullptr);
        auto* p = dib ? static_cast<std::uint8_t*>(::GlobalLock(dib.Get())) : nullptr;
        if (!p)
            return {};
        // Source and target offsets differ because a table entry grows from 3 to 4 bytes; the
        // pixel rows are copied unchanged.
        std::memcpy(p + sizeof(BITMAPINFOHEADER) + 4 * colours, rest.data() + 12 + 3 * colours,
                    static_cast<std::size_t>(pixels));
        ::GlobalUnlock(dib.Get());
        return dib;
    }
    // Windows headers are kept as they stand, once they are seen to be whole.
    if (infoSize < sizeof(BITMAPINFOHEADER) || infoSize > rest.size())
        return {};
    BITMAPINFOHEADER header{};
    // Copied out rather than cast, since the header sits at offset 14 and need not be aligned for
    // its 32-bit members.
    std::memcpy(&header, rest.data(), sizeof header);
    const std::uint64_t needed = NeededPixelBytes(header);
    if (needed == 0)
        return {};
    std::uint64_t colours = header.biClrUsed ? header.biClrUsed : DibColourCount(header.biBitCount);
    // Above 8 bits there is normally no table. With BI_BITFIELDS and the plain 40-byte header,
    // three 4-byte colour masks follow it and are counted like entries; a longer header holds the
    // masks itself.
    if (header.biBitCount > 8 && header.biClrUsed == 0)
        colours = header.biCompression == BI_BITFIELDS && infoSize == sizeof header ? 3 : 0;
    if (colours > 256 && header.biBitCount <= 8)
        return {};
    // The sum is formed in 64 bits, so a huge biClrUsed cannot wrap it. A 100 x 50 picture at 24
    // bits needs 40 + 15000 bytes.
    if (rest.size() < infoSize + 4 * colours + needed)
        return {};
    return CopyToDib(rest);
}

// JPEG has no transparency, so every pixel arrives with alpha 255 and the white never shows.
CPictureDib LoadJpegPicture(std::span<const std::uint8_t> bytes) {
    return DecodeWithWic(bytes, GUID_ContainerFormatJpeg, RGB(255, 255, 255));
}

CPictureDib LoadGifPicture(std::span<const std::uint8_t> bytes, COLORREF background) {
    return DecodeWithWic(bytes, GUID_ContainerFormatGif, background);
}

CPictureDib RenderEmfToDib(HENHMETAFILE metafile, int width, int height, int bitCount, COLORREF background) {
    CPictureDib dib = CreateEmptyDib(width, height, bitCount);
    if (!dib || !metafile)
        return {};
    auto* p = static_cast<std::uint8_t*>(::GlobalLock(dib.Get()));
    if (!p)
        return {};
    // The new DIB's own header and colour table describe the section, so both have the same row
    // layout and the pixels can be copied in one block.
    const auto* header = reinterpret_cast<const BITMAPINFO*>(p);
    const std::uint32_t colours = DibColourCount(header->bmiHeader.biBitCount);
    HDC screen = ::GetDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(screen, header, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section) {
        HDC dc = ::CreateCompatibleDC(screen);
        // The previous bitmap is kept to be selected again before the section is deleted; GDI does
        // not delete a bitmap still selected into a device context.
        HGDIOBJ old = ::SelectObject(dc, section);
        HBRUSH brush = ::CreateSolidBrush(background);
        RECT all{0, 0, width, height};
        ::FillRect(dc, &all, brush);
        // PlayEnhMetaFile includes the right and bottom edges, unlike FillRect: a width of 100 is
        // drawn over 0 to 99 here, but filled with 0 to 100 above.
        RECT target{0, 0, width - 1, height - 1};
        ::PlayEnhMetaFile(dc, metafile, &target);
        ::GdiFlush();
        // GDI may batch drawing, so the section's bits are read after the flush. The length comes
        // from biSizeImage, which CreateEmptyDib must therefore have filled in.
        std::memcpy(p + sizeof(BITMAPINFOHEADER) + 4 * colours, bits, header->bmiHeader.biSizeImage);
        ::SelectObject(dc, old);
        ::DeleteObject(brush);
        ::DeleteDC(dc);
        ::DeleteObject(section);
    }
    ::ReleaseDC(nullptr, screen);
    ::GlobalUnlock(dib.Get());
    return dib;
}

// Tries the path as an enhanced metafile first, then the file's bytes as a placeable one, then as
// a plain Windows metafile. Each route yields an enhanced metafile handle and its bounds, so the
// drawing below is common to all three.
CPictureDib LoadMetafilePicture(const std::filesystem::path& path, SIZE box, int bitCount, COLORREF background,
                                bool fit) {
    RECT bounds{};
    HENHMETAFILE metafile = ::GetEnhMetaFileW(path.c_str());
    if (metafile) {
        ENHMETAHEADER header{};
        ::GetEnhMetaFileHeader(metafile, sizeof header, &header);
        bounds = RECT{header.rclBounds.left, header.rclBounds.top, header.rclBounds.right, header.rclBounds.bottom};
    } else {
        std::vector<std::uint8_t> file;
        if (!ReadWholeFile(path, file))
            return {};
        metafile = OpenPlaceable(file, bounds);
        // A plain Windows metafile has no key; it is recognised by a type word of 1 or 2 at the
        // start of its 18-byte header.
        if (!metafile && file.size() >= 18 && (U16(file.data()) == 1 || U16(file.data()) == 2)) {
            metafile = ::SetWinMetaFileBits(static_cast<UINT>(file.size()), file.data(), nullptr, nullptr);
            ENHMETAHEADER header{};
            if (metafile && ::GetEnhMetaFileHeader(metafile, sizeof header, &header))
                bounds = RECT{header.rclBounds.left, header.rclBounds.top, header.rclBounds.right,
                              header.rclBounds.bottom};
        }
    }
    if (!metafile)
        return {};
    const SIZE own{bounds.right - bounds.left, bounds.bottom - bounds.top};
    const SIZE target = FitPictureSize(own, box, fit);
    CPictureDib dib;
    // A target without area skips the drawing, but the metafile handle must still be deleted
    // before the empty DIB is returned.
    if (target.cx >= 1 && target.cy >= 1)
        dib = RenderEmfToDib(metafile, target.cx, target.cy, bitCount, background);
    ::DeleteEnhMetaFile(metafile);
    return dib;
}

CPictureDib LoadPictureFile(const std::filesystem::path& path, COLORREF background) {
    std::vector<std::uint8_t> bytes;
    // The signature tests below index up to the third byte, so shorter files stop here.
    if (!ReadWholeFile(path, bytes) || bytes.size() < 4)
        return {};
    if (bytes[0] == 'B' && bytes[1] == 'M')
        return LoadBmpFile(bytes);
    if (bytes[0] == 0x89 && bytes[1] == 'P')
        return LoadPngPicture(bytes, background);
    if (bytes[0] == 0xFF && bytes[1] == 0xD8)
        return LoadJpegPicture(bytes);
    if (bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F')
        return LoadGifPicture(bytes, background);
    // Metafiles are opened by path, not from the bytes already read. The empty box asks for the
    // picture's own size.
    return LoadMetafilePicture(path, SIZE{0, 0}, 24, background, false);
}
