// Picture files that are refused before they reach a card or a decoder:
// whole files of each format pass; cut, inconsistent and oversized ones are
// refused with the code the user is shown.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/PictureCheck.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using qn::pcx::kOk;
using qn::pcx::kPictureDamaged;
using qn::pcx::kPictureTooLarge;

void PutBe32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * (3 - i)));
}
void PutLe32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Bytes Cut(Bytes b, std::size_t keep)
{
    b.resize(keep);
    return b;
}

// The small PNG claiming another size in its header, its data unchanged.
Bytes PngClaiming(std::uint32_t w, std::uint32_t h)
{
    Bytes b = pcxtest::SmallPng();
    PutBe32(b, 16, w);
    PutBe32(b, 20, h);
    return b;
}

// A BMP header claiming w x h at 24 bits over a few bytes of pixels.
Bytes BmpClaiming(std::uint32_t w, std::uint32_t h)
{
    Bytes b = pcxtest::BitmapOf(4, 4, 1);
    PutLe32(b, 18, w);
    PutLe32(b, 22, h);
    return b;
}

struct Case {
    const char* name;
    Bytes bytes;
    std::uint32_t code;
};

TEST(PictureCheck, RefusesDamagedAndOversizedFiles)
{
    const Bytes jpeg = pcxtest::SmallJpeg(), png = pcxtest::SmallPng(), gif = pcxtest::SmallGif();
    const std::string words = "年賀状の文面です。";
    const Bytes textFile(words.begin(), words.end());
    Bytes gifWithoutImage(gif.begin(), gif.begin() + 13 + 3 * 8);  // header and colour table only
    gifWithoutImage.push_back(0x3B);
    Bytes placeableWmf(22, 0);
    PutLe32(placeableWmf, 0, 0x9AC6CDD7);
    const Case cases[] = {
        {"whole JPEG", jpeg, kOk},
        {"whole PNG", png, kOk},
        {"whole GIF", gif, kOk},
        {"whole BMP", pcxtest::BitmapOf(37, 23, 4), kOk},
        {"metafile", placeableWmf, kOk},
        {"GIF without its trailer", Cut(gif, gif.size() - 1), kOk},
        {"JPEG cut in its scan", Cut(jpeg, jpeg.size() - 40), kPictureDamaged},
        {"JPEG without its end marker", Cut(jpeg, jpeg.size() - 2), kPictureDamaged},
        {"JPEG cut in its headers", Cut(jpeg, 30), kPictureDamaged},
        {"PNG cut before its end", Cut(png, png.size() - 12), kPictureDamaged},
        {"PNG cut in a chunk", Cut(png, png.size() - 20), kPictureDamaged},
        {"GIF cut in its image", Cut(gif, gif.size() - 10), kPictureDamaged},
        {"GIF without an image", gifWithoutImage, kPictureDamaged},
        {"BMP with rows missing", Cut(pcxtest::BitmapOf(37, 23, 4), 54 + 112 * 20), kPictureDamaged},
        {"text file", textFile, kPictureDamaged},
        {"empty file", Bytes{}, kPictureDamaged},
        // A header claiming far more than the data could hold.
        {"PNG claiming 100000 x 100000", PngClaiming(100000, 100000), kPictureDamaged},
        {"PNG claiming 4000 x 3000 over 20 bytes", PngClaiming(4000, 3000), kPictureDamaged},
        {"PNG claiming 9000 x 9000", PngClaiming(9000, 9000), kPictureTooLarge},
        {"BMP claiming 20000 x 20000", BmpClaiming(20000, 20000), kPictureTooLarge},
        {"BMP claiming 3000 x 2000", BmpClaiming(3000, 2000), kPictureDamaged},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qn::pcx::CheckPictureBytes(c.bytes), c.code) << c.name;
}

// A large picture within the limit passes: the limit is not a guess at
// "photos are small".
TEST(PictureCheck, PassesLargeWholeBitmap)
{
    EXPECT_EQ(qn::pcx::CheckPictureBytes(pcxtest::BitmapOf(4000, 3000, 9)), kOk);
}

}  // namespace
