#pragma once
// Pictures for the picture-frame tests: bitmaps of a given size and a small
// enhanced metafile with an outline, and a card with one picture frame.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "layout/core/Area.h"

namespace pcxtest {

// An uncompressed 24-bit BMP of w x h pixels at 96 dpi (no resolution given).
std::vector<std::uint8_t> BitmapOf(int w, int h, int seed);

// A 24-bit BMP of w x h pixels, black where dark(x, y) holds (rows counted
// from the top), white elsewhere: a mask or a plain picture.
std::vector<std::uint8_t> TwoToneBitmapOf(int w, int h, const std::function<bool(int, int)>& dark);

// 8 x 6 pictures (a red-blue gradient) as a picture program writes them.
std::vector<std::uint8_t> SmallJpeg();
std::vector<std::uint8_t> SmallPng();
std::vector<std::uint8_t> SmallGif();

// An enhanced metafile of 20 x 20 mm whose device bounds are (0, 0)-(99, 99),
// drawing an ellipse in (10, 10)-(90, 90) and, when withTriangle, the
// polygon (0, 0), (50, 0), (0, 50).
std::vector<std::uint8_t> OutlineMetafile(bool withTriangle);

// The card fixture plus one picture frame at `rect` showing the file `name`
// written with `bytes`, laid out, with undo and the edit flag cleared.
class PictureCard : public CardFixture {
public:
    PictureCard(const std::vector<std::uint8_t>& bytes, const char16_t* name, const PcxRect& rect);
    int frame = -1;
    std::filesystem::path Write(const char16_t* name, const std::vector<std::uint8_t>& bytes);
    qn::pcx::Area& FrameArea();
    PcxAreaRecord& Record() { return *PCX_GetAreaData(doc, frame); }
};

}  // namespace pcxtest
