#include "card/PngDibReader.h"

#include <png.h>

#include <cstring>

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Pictures beyond this are refused before anything is allocated.
constexpr png_uint_32 kMaxSide = 20000;

struct MemorySource {
    std::span<const std::uint8_t> bytes;
    size_t position = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->bytes.size() - source->position)
        png_error(png, "cut short");
    std::memcpy(out, source->bytes.data() + source->position, length);
    source->position += length;
}

// Damaged files end the decoding through the jump, never the process.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The DIB's bit count for the file's depth and colour type; 0: refused.
// Colour type 6 (RGB with alpha) decodes as 2, 4 (grey with alpha) as 0.
int BitCountFor(int depth, int colourType) {
    if (colourType == PNG_COLOR_TYPE_RGB_ALPHA)
        colourType = PNG_COLOR_TYPE_RGB;
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        colourType = PNG_COLOR_TYPE_GRAY;
    struct Entry {
        int depth, colourType, bitCount;
    } const table[] = {{4, PNG_COLOR_TYPE_PALETTE, 4}, {8, PNG_COLOR_TYPE_PALETTE, 8}, {8, PNG_COLOR_TYPE_RGB, 24},
                       {1, PNG_COLOR_TYPE_GRAY, 1},    {4, PNG_COLOR_TYPE_GRAY, 4},    {8, PNG_COLOR_TYPE_GRAY, 8},
                       {16, PNG_COLOR_TYPE_GRAY, 8}};
    for (const Entry& e : table)
        if (e.depth == depth && e.colourType == colourType)
            return e.bitCount;
    return 0;
}

}  // namespace

bool CPngDibReader::Open(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return false;
    m_bytes = bytes;
    return true;
}

namespace {

// The decoding proper. Everything that outlives a longjmp lives in the
// caller's objects, so the jump skips no destructor and clobbers nothing.
bool Decode(png_structp png, png_infop info, MemorySource& source, COLORREF background,
            std::vector<std::uint8_t>& dib, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, &ReadFromMemory);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    const int bitCount = BitCountFor(depth, colourType);
    if (bitCount == 0 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return false;
    const std::uint32_t colours = DibColourCount(bitCount);
    const std::uint32_t rowSize = DibRowSize(bitCount, static_cast<int>(width));
    dib.assign(sizeof(BITMAPINFOHEADER) + 4ull * colours + static_cast<size_t>(rowSize) * height, 0);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = static_cast<LONG>(height);
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = BI_RGB;
    header.biSizeImage = rowSize * height;
    header.biClrUsed = colours;
    png_uint_32 resX = 0, resY = 0;
    int unit = 0;
    if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
        header.biXPelsPerMeter = static_cast<LONG>(resX);
        header.biYPelsPerMeter = static_cast<LONG>(resY);
    }
    std::memcpy(dib.data(), &header, sizeof header);
    auto* table = reinterpret_cast<RGBQUAD*>(dib.data() + sizeof header);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &palette, &count);
        for (int i = 0; i < count && i < static_cast<int>(colours); ++i)
            table[i] = RGBQUAD{palette[i].blue, palette[i].green, palette[i].red, 0};
    } else if (colours) {
        for (std::uint32_t i = 0; i < colours; ++i) {
            const auto grey = static_cast<BYTE>(i * 255 / (colours - 1));
            table[i] = RGBQUAD{grey, grey, grey, 0};
        }
    }
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_strip_alpha(png);
    if (colourType == PNG_COLOR_TYPE_RGB_ALPHA) {
        png_color_16 colour{};
        colour.red = GetRValue(background);
        colour.green = GetGValue(background);
        colour.blue = GetBValue(background);
        png_set_background(png, &colour, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    }
    // Sixteen-bit grey is read as eight bits: a DIB has no 16-bit grey.
    if (depth == 16)
        png_set_strip_16(png);
    png_set_bgr(png);
    rows.resize(height);
    std::uint8_t* pixels = dib.data() + sizeof header + 4ull * colours;
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = pixels + static_cast<size_t>(height - 1 - i) * rowSize;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool CPngDibReader::Read(COLORREF background) {
    m_dib.clear();
    if (m_bytes.empty())
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnError, &OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    MemorySource source{m_bytes, 0};
    std::vector<std::uint8_t> dib;
    std::vector<png_bytep> rows;
    const bool ok = Decode(png, info, source, background, dib, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (ok)
        m_dib = std::move(dib);
    return ok;
}

CPictureDib CPngDibReader::CopyDib() const { return CopyToDib(m_dib); }

CPictureDib LoadPngPicture(std::span<const std::uint8_t> bytes, COLORREF background) {
    CPngDibReader reader;
    if (!reader.Open(bytes) || !reader.Read(background))
        return {};
    return reader.CopyDib();
}
