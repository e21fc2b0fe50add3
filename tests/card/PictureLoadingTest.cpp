#include "card/PictureLoading.h"

#include <gtest/gtest.h>
#include <png.h>
#include <wincodec.h>

#include <cstring>
#include <fstream>

#include "TestSupport.h"

namespace {

// Little-endian writing of the headers the tests build by hand.
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// A 24-bit BMP with a Windows header at the given pixels per metre.
std::vector<std::uint8_t> Bmp24(int w, int h, std::uint32_t ppm) {
    const std::uint32_t row = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    std::vector<std::uint8_t> v{'B', 'M'};
    Put32(v, 54 + row * static_cast<std::uint32_t>(h));
    Put32(v, 0);
    Put32(v, 54);
    Put32(v, 40);
    Put32(v, static_cast<std::uint32_t>(w));
    Put32(v, static_cast<std::uint32_t>(h));
    Put16(v, 1);
    Put16(v, 24);
    Put32(v, 0);
    Put32(v, row * static_cast<std::uint32_t>(h));
    Put32(v, ppm);
    Put32(v, ppm);
    Put32(v, 0);
    Put32(v, 0);
    v.resize(v.size() + row * static_cast<std::size_t>(h), 0x80);
    return v;
}

// An OS/2 BMP: 12-byte core header, 8 bits, 256 RGB triples.
std::vector<std::uint8_t> Os2Bmp8(int w, int h) {
    const std::uint32_t row = (static_cast<std::uint32_t>(w) + 3) & ~3u;
    std::vector<std::uint8_t> v{'B', 'M'};
    Put32(v, 14 + 12 + 768 + row * static_cast<std::uint32_t>(h));
    Put32(v, 0);
    Put32(v, 14 + 12 + 768);
    Put32(v, 12);
    Put16(v, static_cast<std::uint32_t>(w));
    Put16(v, static_cast<std::uint32_t>(h));
    Put16(v, 1);
    Put16(v, 8);
    for (int i = 0; i < 256; ++i) {
        v.push_back(static_cast<std::uint8_t>(i));  // blue
        v.push_back(0);
        v.push_back(static_cast<std::uint8_t>(255 - i));  // red
    }
    v.resize(v.size() + row * static_cast<std::size_t>(h), 7);
    return v;
}

struct PngFormat {
    int width, height, depth, colourType;
    std::uint32_t ppm;  // 0: no resolution chunk
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

// A PNG in the given format whose pixels are all transparent where there is alpha.
std::vector<std::uint8_t> MakePng(const PngFormat& s) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, &AppendBytes, &NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), s.depth,
                 s.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (s.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
        png_set_PLTE(png, info, palette, 2);
    }
    if (s.ppm)
        png_set_pHYs(png, info, s.ppm, s.ppm, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    const int channels = s.colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : s.colourType == PNG_COLOR_TYPE_RGB ? 3
                         : s.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(s.width) * channels * (s.depth == 16 ? 2 : 1) + 8, 0);
    for (int y = 0; y < s.height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A picture encoded by the imaging component at a resolution.
std::vector<std::uint8_t> EncodeWithWic(const GUID& container, int w, int h, double dpi) {
    std::vector<std::uint8_t> bytes;
    IWICImagingFactory* factory = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                  reinterpret_cast<void**>(&factory))))
        return bytes;
    IStream* stream = nullptr;
    ::CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    IPropertyBag2* options = nullptr;
    if (SUCCEEDED(factory->CreateEncoder(container, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) && SUCCEEDED(frame->Initialize(options))) {
        frame->SetSize(static_cast<UINT>(w), static_cast<UINT>(h));
        frame->SetResolution(dpi, dpi);
        WICPixelFormatGUID format = container == GUID_ContainerFormatGif ? GUID_WICPixelFormat8bppIndexed
                                                                         : GUID_WICPixelFormat24bppBGR;
        frame->SetPixelFormat(&format);
        const UINT stride = format == GUID_WICPixelFormat8bppIndexed ? static_cast<UINT>(w)
                                                                     : static_cast<UINT>(w) * 3;
        std::vector<BYTE> pixels(stride * static_cast<UINT>(h), 0x40);
        if (format == GUID_WICPixelFormat8bppIndexed) {
            IWICPalette* palette = nullptr;
            factory->CreatePalette(&palette);
            WICColor colours[2] = {0xFF000000, 0xFFFFFFFF};
            palette->InitializeCustom(colours, 2);
            frame->SetPalette(palette);
            palette->Release();
            std::fill(pixels.begin(), pixels.end(), 1);
        }
        if (SUCCEEDED(frame->WritePixels(static_cast<UINT>(h), stride, static_cast<UINT>(pixels.size()),
                                         pixels.data())) &&
            SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit())) {
            HGLOBAL memory = nullptr;
            ::GetHGlobalFromStream(stream, &memory);
            STATSTG stat{};
            stream->Stat(&stat, STATFLAG_NONAME);
            const auto* p = static_cast<const std::uint8_t*>(::GlobalLock(memory));
            bytes.assign(p, p + stat.cbSize.QuadPart);
            ::GlobalUnlock(memory);
        }
    }
    if (options)
        options->Release();
    if (frame)
        frame->Release();
    if (encoder)
        encoder->Release();
    stream->Release();
    factory->Release();
    return bytes;
}

class PictureLoadingTest : public ::testing::Test {
protected:
    void SetUp() override { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { ::CoUninitialize(); }
    pctest::TempDir dir;
};

void ExpectPicture(const CPictureDib& dib, int w, int h, int dpi, const char* what) {
    ASSERT_TRUE(dib) << what;
    EXPECT_EQ(dib.Width(), w) << what;
    EXPECT_EQ(dib.Height(), h) << what;
    EXPECT_EQ(dib.DpiX(), dpi) << what;
    EXPECT_EQ(dib.DpiY(), dpi) << what;
}

TEST_F(PictureLoadingTest, EachFormatLoadsAtItsSizeAndResolution) {
    ExpectPicture(LoadBmpFile(Bmp24(7, 3, 11811)), 7, 3, 300, "bmp");
    ExpectPicture(LoadPngPicture(MakePng({9, 5, 8, PNG_COLOR_TYPE_RGB, 5906}), 0), 9, 5, 150, "png");
    ExpectPicture(LoadPngPicture(MakePng({4, 4, 8, PNG_COLOR_TYPE_RGB, 0}), 0), 4, 4, 0, "png without pHYs");
    const auto jpeg = EncodeWithWic(GUID_ContainerFormatJpeg, 12, 6, 200);
    ASSERT_FALSE(jpeg.empty()) << "the imaging component cannot write JPEG here";
    ExpectPicture(LoadJpegPicture(jpeg), 12, 6, 200, "jpeg");
    const auto gif = EncodeWithWic(GUID_ContainerFormatGif, 5, 8, 72);
    ASSERT_FALSE(gif.empty()) << "the imaging component cannot write GIF here";
    const CPictureDib gifDib = LoadGifPicture(gif, RGB(255, 255, 255));
    ASSERT_TRUE(gifDib);
    EXPECT_EQ(gifDib.Width(), 5);
    EXPECT_EQ(gifDib.Height(), 8);
}

TEST_F(PictureLoadingTest, Os2BitmapGetsAWindowsHeaderAndItsColourTable) {
    const CPictureDib dib = LoadBmpFile(Os2Bmp8(5, 2));
    ASSERT_TRUE(dib);
    const BITMAPINFOHEADER h = dib.Header();
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biClrUsed, 256u);
    const auto* p = static_cast<const std::uint8_t*>(::GlobalLock(dib.Get()));
    const auto* table = reinterpret_cast<const RGBQUAD*>(p + 40);
    EXPECT_EQ(table[10].rgbBlue, 10);
    EXPECT_EQ(table[10].rgbRed, 245);
    EXPECT_EQ(p[40 + 1024], 7);  // the pixels follow the widened table
    ::GlobalUnlock(dib.Get());
}

TEST_F(PictureLoadingTest, PngDepthsAndColourTypes) {
    struct Case {
        PngFormat format;
        int bitCount;  // 0: refused
    } const cases[] = {
        {{3, 3, 4, PNG_COLOR_TYPE_PALETTE, 0}, 4},  {{3, 3, 8, PNG_COLOR_TYPE_PALETTE, 0}, 8},
        {{3, 3, 8, PNG_COLOR_TYPE_RGB, 0}, 24},     {{3, 3, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0}, 24},
        {{3, 3, 1, PNG_COLOR_TYPE_GRAY, 0}, 1},     {{3, 3, 4, PNG_COLOR_TYPE_GRAY, 0}, 4},
        {{3, 3, 8, PNG_COLOR_TYPE_GRAY_ALPHA, 0}, 8}, {{3, 3, 16, PNG_COLOR_TYPE_GRAY, 0}, 8},
        {{3, 3, 2, PNG_COLOR_TYPE_GRAY, 0}, 0},     {{3, 3, 16, PNG_COLOR_TYPE_RGB, 0}, 0},
    };
    for (const Case& c : cases) {
        const CPictureDib dib = LoadPngPicture(MakePng(c.format), 0);
        EXPECT_EQ(dib ? dib.BitCount() : 0, c.bitCount) << c.format.depth << "/" << c.format.colourType;
    }
}

TEST_F(PictureLoadingTest, TransparentPngShowsTheBackground) {
    // Every pixel of the test PNG is fully transparent.
    const CPictureDib dib = LoadPngPicture(MakePng({2, 2, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0}), RGB(0, 0, 255));
    ASSERT_TRUE(dib);
    const auto* p = static_cast<const std::uint8_t*>(::GlobalLock(dib.Get()));
    EXPECT_EQ(p[40], 255);     // blue
    EXPECT_EQ(p[40 + 1], 0);   // green
    EXPECT_EQ(p[40 + 2], 0);   // red
    ::GlobalUnlock(dib.Get());
}

TEST_F(PictureLoadingTest, CutAndDamagedPicturesLoadNothing) {
    const auto bmp = Bmp24(6, 6, 0);
    const auto png = MakePng({6, 6, 8, PNG_COLOR_TYPE_RGB, 0});
    const auto jpeg = EncodeWithWic(GUID_ContainerFormatJpeg, 16, 16, 96);
    for (std::size_t cut : {std::size_t{10}, std::size_t{30}, bmp.size() - 1})
        EXPECT_FALSE(LoadBmpFile(std::span(bmp).first(cut))) << cut;
    for (std::size_t cut : {std::size_t{7}, std::size_t{20}, png.size() / 2, png.size() - 13})
        EXPECT_FALSE(LoadPngPicture(std::span(png).first(cut), 0)) << cut;
    EXPECT_FALSE(LoadJpegPicture(std::span(jpeg).first(jpeg.size() / 3)));
    auto badCrc = png;
    badCrc[30] ^= 0xFF;
    EXPECT_FALSE(LoadPngPicture(badCrc, 0));
    // A header that claims more pixels than the file holds.
    auto huge = bmp;
    huge[18] = 0xFF;
    huge[19] = 0x7F;
    EXPECT_FALSE(LoadBmpFile(huge));
    // A JPEG is no GIF, and the reverse.
    EXPECT_FALSE(LoadGifPicture(jpeg, 0));
    EXPECT_FALSE(LoadJpegPicture(png));
}

TEST_F(PictureLoadingTest, MetafilesAreDrawnAtTheirOwnOrTheFittedSize) {
    const auto emfPath = dir / "枠.emf";
    HDC recording = ::CreateEnhMetaFileW(nullptr, emfPath.wstring().c_str(), nullptr, nullptr);
    ASSERT_NE(recording, nullptr);
    ::Rectangle(recording, 0, 0, 81, 41);  // bounds (0, 0)-(80, 40), inclusive
    ::DeleteEnhMetaFile(::CloseEnhMetaFile(recording));

    const CPictureDib own = LoadMetafilePicture(emfPath, SIZE{0, 0}, 24, RGB(255, 255, 255), false);
    ASSERT_TRUE(own);
    EXPECT_EQ(own.Width(), 80);
    EXPECT_EQ(own.Height(), 40);
    const CPictureDib fitted = LoadMetafilePicture(emfPath, SIZE{40, 40}, 24, RGB(255, 255, 255), true);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted.Width(), 40);
    EXPECT_EQ(fitted.Height(), 20);
    const CPictureDib stretched = LoadMetafilePicture(emfPath, SIZE{30, 50}, 8, RGB(255, 255, 255), false);
    ASSERT_TRUE(stretched);
    EXPECT_EQ(stretched.Width(), 30);
    EXPECT_EQ(stretched.Height(), 50);
    EXPECT_EQ(stretched.BitCount(), 8);
}

TEST_F(PictureLoadingTest, PlaceableMetafileTakesItsBoundingBox) {
    // A Windows metafile recorded to memory, behind the 22-byte placeable header.
    HDC recording = ::CreateMetaFileW(nullptr);
    ::Rectangle(recording, 0, 0, 100, 50);
    HMETAFILE wmf = ::CloseMetaFile(recording);
    std::vector<std::uint8_t> bits(::GetMetaFileBitsEx(wmf, 0, nullptr));
    ::GetMetaFileBitsEx(wmf, static_cast<UINT>(bits.size()), bits.data());
    ::DeleteMetaFile(wmf);
    std::vector<std::uint8_t> file;
    Put32(file, 0x9AC6CDD7);
    Put16(file, 0);
    for (std::uint32_t v : {0u, 0u, 120u, 60u})  // left, top, right, bottom
        Put16(file, v);
    Put16(file, 1440);
    Put32(file, 0);
    Put16(file, 0);
    file.insert(file.end(), bits.begin(), bits.end());
    const auto path = dir / "placeable.wmf";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    const CPictureDib dib = LoadMetafilePicture(path, SIZE{60, 60}, 24, RGB(255, 255, 255), true);
    ASSERT_TRUE(dib);
    EXPECT_EQ(dib.Width(), 60);
    EXPECT_EQ(dib.Height(), 30);

    // Cut below 41 bytes, or another key: nothing.
    const auto shortPath = dir / "short.wmf";
    std::ofstream(shortPath, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), 40);
    EXPECT_FALSE(LoadMetafilePicture(shortPath, SIZE{60, 60}, 24, 0, true));
    file[0] ^= 1;
    const auto keyPath = dir / "key.wmf";
    std::ofstream(keyPath, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                   static_cast<std::streamsize>(file.size()));
    EXPECT_FALSE(LoadMetafilePicture(keyPath, SIZE{60, 60}, 24, 0, true));
}

TEST(PictureSize, FitKeepsProportionsAndEmptyBoxesKeepTheOwnSize) {
    struct Case {
        SIZE picture, box;
        bool fit;
        SIZE expected;
    } const cases[] = {
        {{200, 100}, {0, 50}, true, {200, 100}},   {{200, 100}, {100, 100}, true, {100, 50}},
        {{200, 100}, {100, 100}, false, {100, 100}}, {{1, 1000}, {10, 10}, true, {1, 10}},
        {{1000, 1}, {10, 10}, true, {10, 1}},
    };
    for (const Case& c : cases) {
        const SIZE got = FitPictureSize(c.picture, c.box, c.fit);
        EXPECT_EQ(got.cx, c.expected.cx);
        EXPECT_EQ(got.cy, c.expected.cy);
    }
}

}  // namespace
