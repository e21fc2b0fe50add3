// libpng and zlib as linked into the program: a picture written to memory reads
// back pixel for pixel, and a damaged stream is refused instead of crashing.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

namespace {

// Passes a 2x2 RGBA picture through libpng's simplified in-memory API and back. EncodeRgba's bytes
// feed DecodeRgba directly in the round trip, while the damage test first alters copies of them.
// Both helpers report failure by their return value, an empty vector or false.
std::vector<std::uint8_t> EncodeRgba(const std::vector<std::uint8_t>& pixels, unsigned w, unsigned h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer the call just computes the size needed; the second call writes into a
    // buffer of that size and stores the number of bytes really written.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
        return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

bool DecodeRgba(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& pixels, unsigned& w, unsigned& h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    // The format has to be set first, because the size depends on it: 2 x 2 pixels of 4 bytes give
    // 16.
    pixels.assign(PNG_IMAGE_SIZE(image), 0);
    const bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    w = image.width;
    h = image.height;
    png_image_free(&image);
    return ok;
}

// The third pixel keeps its blue under alpha 0, so a conversion that multiplied colour by alpha
// would fail the comparison.
const std::vector<std::uint8_t> kPixels = {
    255, 0, 0, 255,   0, 255, 0, 128,
    0, 0, 255, 0,     12, 34, 56, 255,
};

}  // namespace

TEST(Png, MemoryRoundTripKeepsPixelsAndAlpha)
{
    // Catches headers of one libpng version used with a library of another.
    EXPECT_STREQ(png_get_libpng_ver(nullptr), PNG_LIBPNG_VER_STRING);
    const auto file = EncodeRgba(kPixels, 2, 2);
    ASSERT_FALSE(file.empty());
    std::vector<std::uint8_t> back;
    unsigned w = 0, h = 0;
    ASSERT_TRUE(DecodeRgba(file, back, w, h));
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(h, 2u);
    EXPECT_EQ(back, kPixels);
}

TEST(Png, DamagedStreamsAreRefused)
{
    const auto file = EncodeRgba(kPixels, 2, 2);
    ASSERT_GT(file.size(), 40u);
    std::vector<std::uint8_t> back;
    unsigned w = 0, h = 0;

    auto truncated = file;
    truncated.resize(file.size() / 2);
    EXPECT_FALSE(DecodeRgba(truncated, back, w, h));

    auto badSignature = file;
    badSignature[1] ^= 0xFF;
    EXPECT_FALSE(DecodeRgba(badSignature, back, w, h));

    auto badData = file;
    // The last 12 bytes, the closing IEND chunk, stay whole.
    for (std::size_t i = 37; i < badData.size() - 12; ++i)  // inside IDAT, CRC now wrong
        badData[i] ^= 0x5A;
    EXPECT_FALSE(DecodeRgba(badData, back, w, h));
}
