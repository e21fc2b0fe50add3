// Picture sizes read from file headers: each format, resolutions, and the
// headers that must be refused.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "layout/core/PictureHeader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutLe(Bytes& b, std::size_t at, std::uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutBe(Bytes& b, std::size_t at, std::uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
}
Bytes Ascii(const char* s, std::size_t n) { return Bytes(s, s + n); }
void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

Bytes BmpWithDensity(std::int32_t height, std::uint32_t perMetre)
{
    Bytes b = pcxtest::Bitmap8x8(3);
    PutLe(b, 22, static_cast<std::uint32_t>(height), 4);
    PutLe(b, 38, perMetre, 4);
    PutLe(b, 42, perMetre, 4);
    return b;
}

Bytes CoreBmp()
{
    Bytes b(26, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLe(b, 14, 12, 4);
    PutLe(b, 18, 640, 2);
    PutLe(b, 20, 480, 2);
    return b;
}

Bytes PngChunk(const char* type, const Bytes& data)
{
    Bytes c(8, 0);
    PutBe(c, 0, static_cast<std::uint32_t>(data.size()), 4);
    std::copy(type, type + 4, c.begin() + 4);
    Append(c, data);
    Append(c, Bytes(4, 0));  // CRC, not checked for the size
    return c;
}

Bytes Png(std::uint32_t w, std::uint32_t h, std::uint32_t perMetre)
{
    Bytes b = Ascii("\x89PNG\r\n\x1a\n", 8);
    Bytes ihdr(13, 0);
    PutBe(ihdr, 0, w, 4);
    PutBe(ihdr, 4, h, 4);
    Append(b, PngChunk("IHDR", ihdr));
    if (perMetre) {
        Bytes phys(9, 0);
        PutBe(phys, 0, perMetre, 4);
        PutBe(phys, 4, perMetre, 4);
        phys[8] = 1;
        Append(b, PngChunk("pHYs", phys));
    }
    Append(b, PngChunk("IDAT", Bytes(4, 0)));
    return b;
}

Bytes JpegSegment(std::uint8_t marker, const Bytes& data)
{
    Bytes s{0xFF, marker, 0, 0};
    PutBe(s, 2, static_cast<std::uint32_t>(data.size() + 2), 2);
    Append(s, data);
    return s;
}

Bytes Jpeg(std::uint8_t frameMarker, std::uint16_t w, std::uint16_t h, std::uint8_t units, std::uint16_t density)
{
    Bytes b{0xFF, 0xD8};
    Bytes jfif = Ascii("JFIF\0", 5);
    Append(jfif, Bytes{1, 2, units, 0, 0, 0, 0, 0, 0});
    PutBe(jfif, 8, density, 2);
    PutBe(jfif, 10, density, 2);
    Append(b, JpegSegment(0xE0, jfif));
    Append(b, JpegSegment(0xDB, Bytes(65, 0)));  // a quantisation table before the frame
    Bytes sof(6, 0);
    sof[0] = 8;
    PutBe(sof, 1, h, 2);
    PutBe(sof, 3, w, 2);
    Append(b, JpegSegment(frameMarker, sof));
    Append(b, Bytes{0xFF, 0xD9});
    return b;
}

Bytes Gif(std::uint16_t w, std::uint16_t h)
{
    Bytes b = Ascii("GIF89a", 6);
    Append(b, Bytes(7, 0));
    PutLe(b, 6, w, 2);
    PutLe(b, 8, h, 2);
    return b;
}

struct HeaderCase {
    const char* name;
    Bytes bytes;
    bool ok;
    qn::pcx::PictureHeader expected;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class PictureHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaders, GiveSizeAndResolutionOrRefuse)
{
    qn::pcx::PictureHeader h{1, 1, 1, 1};
    ASSERT_EQ(qn::pcx::ReadPictureHeader(GetParam().bytes, h), GetParam().ok);
    const qn::pcx::PictureHeader& e = GetParam().expected;
    EXPECT_EQ(h.width, e.width);
    EXPECT_EQ(h.height, e.height);
    EXPECT_EQ(h.dpiX, e.dpiX);
    EXPECT_EQ(h.dpiY, e.dpiY);
}

Bytes CutTo(Bytes b, std::size_t n)
{
    b.resize(n);
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PictureHeaders,
    ::testing::Values(
        HeaderCase{"BmpWithoutDensity", pcxtest::Bitmap8x8(1), true, {8, 8, 0, 0}},
        HeaderCase{"Bmp96Dpi", BmpWithDensity(8, 3780), true, {8, 8, 96, 96}},
        HeaderCase{"BmpTopDown", BmpWithDensity(-8, 11811), true, {8, 8, 300, 300}},
        HeaderCase{"BmpCoreHeader", CoreBmp(), true, {640, 480, 0, 0}},
        HeaderCase{"Png", Png(300, 200, 0), true, {300, 200, 0, 0}},
        HeaderCase{"Png300Dpi", Png(300, 200, 11811), true, {300, 200, 300, 300}},
        HeaderCase{"JpegBaseline72Dpi", Jpeg(0xC0, 640, 480, 1, 72), true, {640, 480, 72, 72}},
        HeaderCase{"JpegProgressiveDotsPerCm", Jpeg(0xC2, 100, 50, 2, 118), true, {100, 50, 300, 300}},
        HeaderCase{"JpegAspectOnly", Jpeg(0xC1, 100, 50, 0, 1), true, {100, 50, 0, 0}},
        HeaderCase{"Gif", Gif(3, 5), true, {3, 5, 0, 0}},
        HeaderCase{"Empty", {}, false, {}},
        HeaderCase{"UnknownFormat", Ascii("%PDF-1.4 ....", 13), false, {}},
        HeaderCase{"BmpCutShort", CutTo(pcxtest::Bitmap8x8(1), 30), false, {}},
        HeaderCase{"BmpZeroWidth", [] { auto b = pcxtest::Bitmap8x8(1); PutLe(b, 18, 0, 4); return b; }(), false, {}},
        HeaderCase{"BmpHugeHeight", BmpWithDensity(100000, 0), false, {}},
        HeaderCase{"PngWithoutIhdr", CutTo(Png(3, 3, 0), 16), false, {}},
        HeaderCase{"PngZeroHeight", Png(3, 0, 0), false, {}},
        HeaderCase{"JpegCutInFrameHeader", CutTo(Jpeg(0xC0, 640, 480, 1, 72), 95), false, {}},
        HeaderCase{"JpegWithoutFrame", Bytes{0xFF, 0xD8, 0xFF, 0xD9, 0, 0}, false, {}},
        HeaderCase{"JpegHuffmanTableIsNoFrame", Jpeg(0xC4, 640, 480, 1, 72), false, {}},
        HeaderCase{"GifCutShort", CutTo(Gif(3, 5), 8), false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
