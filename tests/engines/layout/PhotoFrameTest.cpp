// Photo frames and cutouts of picture frames: what the picture state word
// puts into the display list, the picture's outline and its metadata record,
// and the photo frame's pictures in card files.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "layout/core/CardFile.h"
#include "layout/core/Engine.h"
#include "layout/core/PictureOutline.h"

using namespace pcxtest;
// Rectangles compare as the engine compares them (found for the global record type).
using qn::pcx::operator==;
namespace fs = std::filesystem;
using qn::pcx::ImageItem;
using qn::pcx::ImageSource;

namespace {

// A 20 x 20 mm metafile shown whole in a 20 x 20 mm frame: page = picture units + 1000.
constexpr PcxRect kPhotoFrameRect{1000, 1000, 3000, 3000};

const ImageItem* ImageOf(const qn::pcx::DisplayList& list, ImageSource source)
{
    const auto it = std::find_if(list.images.begin(), list.images.end(),
                                 [&](const ImageItem& i) { return i.source == source; });
    return it == list.images.end() ? nullptr : &*it;
}

std::ptrdiff_t PositionOf(const qn::pcx::DisplayList& list, ImageSource source)
{
    return ImageOf(list, source) - list.images.data();
}

struct CutoutCase {
    const char* name;
    std::int32_t word;
    bool metafile;   // else a bitmap without an outline
    bool maskNamed;
    int cutoutMode;  // expected on the picture item
    bool photoFrame; // expected over the picture
};

void PrintTo(const CutoutCase& c, std::ostream* os) { *os << c.name; }

class Cutouts : public ::testing::TestWithParam<CutoutCase> {};

TEST_P(Cutouts, ClipAndPhotoFrameOnThePicture)
{
    const CutoutCase& c = GetParam();
    PictureCard card(c.metafile ? OutlineMetafile(false) : BitmapOf(8, 8, 3), c.metafile ? u"形.emf" : u"写真.bmp",
                     kPhotoFrameRect);
    PcxAreaRecord& r = card.Record();
    r.photoFrameCutout = c.word;
    Assign(r.photoFrameFile, qn::pcx::PathText(card.Write(u"額縁.bmp", BitmapOf(10, 10, 4))));
    if (c.maskNamed)
        Assign(r.maskFile, qn::pcx::PathText(card.Write(u"マスク.bmp", BitmapOf(10, 10, 5))));
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, card.frame)) << std::hex << PCX_GetLastError(card.doc);

    const qn::pcx::DisplayList& list = card.FrameArea().display;
    const ImageItem* picture = ImageOf(list, ImageSource::FramePicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->cutout.mode, c.cutoutMode);
    const int middle = 2000, corner = 1250;
    if (c.cutoutMode == 1) {
        EXPECT_EQ(picture->cutout.rect, kPhotoFrameRect);
    } else if (c.cutoutMode == 2) {
        // The ellipse (10, 10)-(90, 90) of the 100-unit picture over the frame.
        ASSERT_EQ(picture->cutout.shapes.size(), 1u);
        EXPECT_EQ(picture->cutout.shapes[0].points, (std::vector<std::int32_t>{1200, 1200, 2800, 2800}));
        EXPECT_TRUE(picture->cutout.Contains(middle, middle));
        EXPECT_FALSE(picture->cutout.Contains(corner, corner));
    } else {
        EXPECT_TRUE(picture->cutout.Contains(corner, corner));
    }

    const ImageItem* over = ImageOf(list, ImageSource::PhotoFrame);
    ASSERT_EQ(over != nullptr, c.photoFrame);
    if (over) {
        EXPECT_GT(PositionOf(list, ImageSource::PhotoFrame), PositionOf(list, ImageSource::FramePicture));
        EXPECT_EQ(over->dest, kPhotoFrameRect);
        EXPECT_EQ(over->viewport[2], 264);  // 10 pixels at 96 dpi
        EXPECT_EQ(over->cutout.mode, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StateWords, Cutouts,
    ::testing::Values(CutoutCase{"none", 0, true, true, 0, false},
                      CutoutCase{"mask", 1, false, true, 1, false},
                      CutoutCase{"mask_without_file", 1, false, false, 0, false},
                      CutoutCase{"outline", 2, true, false, 2, false},
                      CutoutCase{"outline_of_bitmap", 2, false, false, 0, false},
                      CutoutCase{"frame_only", 3, true, true, 0, true},
                      CutoutCase{"frame_and_mask", 4, false, true, 1, true},
                      CutoutCase{"frame_and_outline", 5, true, false, 2, true}));

// The photo frame's picture is read when the frame is switched on and its
// change is one undo step; a missing file fails the layout and changes nothing.
TEST(PhotoFrame, ReadOnLayoutUndoneAndMissingFileRefused)
{
    PictureCard card(BitmapOf(8, 8, 3), u"写真.bmp", kPhotoFrameRect);
    PcxAreaRecord& r = card.Record();
    r.photoFrameCutout = 3;
    Assign(r.photoFrameFile, qn::pcx::PathText(card.Write(u"額縁.bmp", BitmapOf(10, 10, 4))));
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, card.frame));
    ASSERT_NE(card.FrameArea().photoFrame.frame, nullptr);
    EXPECT_EQ(card.FrameArea().photoFrame.frame->bytes, BitmapOf(10, 10, 4));

    ASSERT_TRUE(PCX_Undo(card.doc));
    EXPECT_EQ(card.FrameArea().photoFrame.frame, nullptr);
    EXPECT_EQ(card.Record().photoFrameCutout, 0);
    ASSERT_TRUE(PCX_Redo(card.doc));
    ASSERT_NE(card.FrameArea().photoFrame.frame, nullptr);

    const auto kept = card.FrameArea().photoFrame.frame;
    Assign(card.Record().photoFrameFile, qn::pcx::PathText(card.dir.path() / "none.bmp"));
    EXPECT_FALSE(PCX_LayoutExecute(card.doc, card.frame));
    EXPECT_NE(PCX_GetLastError(card.doc), 0u);
    EXPECT_EQ(card.FrameArea().photoFrame.frame, kept);
}

struct PlaceCase {
    const char* name;
    std::int32_t rotation, mirror;
    std::int32_t x, y;  // where the picture point (10, 20) lands
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class OutlinePlacement : public ::testing::TestWithParam<PlaceCase> {};

// The outline turns and mirrors with the picture: turned first, then mirrored.
TEST_P(OutlinePlacement, PointFollowsThePicture)
{
    qn::pcx::PictureOutline outline;
    outline.bounds = {0, 0, 100, 100};
    outline.shapes.push_back({qn::pcx::kOutlinePolygon, {10, 20, 50, 50, 10, 50}});
    const auto placed = qn::pcx::PlaceOutline(outline, GetParam().rotation, GetParam().mirror, {0, 0, 1000, 1000});
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].points[0], GetParam().x);
    EXPECT_EQ(placed[0].points[1], GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Turns, OutlinePlacement,
                         ::testing::Values(PlaceCase{"upright", 0, 0, 100, 200}, PlaceCase{"right", 90, 0, 800, 100},
                                           PlaceCase{"half", 180, 0, 900, 800}, PlaceCase{"left", 270, 0, 200, 900},
                                           PlaceCase{"mirror_lr", 0, 1, 900, 200},
                                           PlaceCase{"mirror_ud", 0, 2, 100, 800},
                                           PlaceCase{"right_then_lr", 90, 1, 200, 100}));

// A turned ellipse keeps its box in order (left < right, top < bottom).
TEST(OutlinePlacementBox, TurnedEllipseStaysABox)
{
    qn::pcx::PictureOutline outline;
    outline.bounds = {0, 0, 100, 100};
    outline.shapes.push_back({qn::pcx::kOutlineEllipse, {10, 20, 30, 60}});
    const auto placed = qn::pcx::PlaceOutline(outline, 90, 0, {0, 0, 100, 100});
    EXPECT_EQ(placed[0].points, (std::vector<std::int32_t>{40, 10, 80, 30}));
}

// The metadata record as the program walks it: bounds, then records of kind,
// payload size and payload, the next one 8 + size (rounded down to 4) on.
TEST(PictureMetaData, RecordOfTheOutline)
{
    PictureCard card(OutlineMetafile(true), u"形.emf", kPhotoFrameRect);
    const PcxMetaData* meta = PCX_GetMetaData(card.doc, card.frame);
    ASSERT_NE(meta, nullptr) << std::hex << PCX_GetLastError(card.doc);
    EXPECT_EQ(meta->boundsLeft, 0);
    EXPECT_EQ(meta->boundsTop, 0);
    EXPECT_EQ(meta->boundsRight, 100);
    EXPECT_EQ(meta->boundsBottom, 100);
    ASSERT_EQ(meta->shapeCount, 2);

    const auto* at = static_cast<const std::uint8_t*>(meta->shapes);
    auto word = [&](std::size_t offset) {
        std::int32_t v = 0;
        std::memcpy(&v, at + offset, 4);
        return v;
    };
    EXPECT_EQ(word(0), 197);
    ASSERT_GE(word(4), 32);
    EXPECT_EQ((std::vector<std::int32_t>{word(8), word(12), word(16), word(20)}),
              (std::vector<std::int32_t>{10, 10, 90, 90}));
    at += 8 + (word(4) & ~3);
    EXPECT_EQ(word(0), 195);
    ASSERT_GE(word(4), 12);
    ASSERT_EQ(word(8), 3);
    const std::int32_t* points = nullptr;
    std::memcpy(&points, at + 16, sizeof points);
    EXPECT_EQ(std::vector<std::int32_t>(points, points + 6), (std::vector<std::int32_t>{0, 0, 50, 0, 0, 50}));

    // A bitmap has no outline.
    PictureCard plain(BitmapOf(8, 8, 3), u"写真.bmp", kPhotoFrameRect);
    EXPECT_EQ(PCX_GetMetaData(plain.doc, plain.frame), nullptr);
    EXPECT_NE(PCX_GetLastError(plain.doc), 0u);
}

// Damaged or foreign data gives no outline rather than a wrong one.
TEST(PictureOutlineReading, RefusesDamagedMetafiles)
{
    qn::pcx::PictureOutline outline;
    EXPECT_TRUE(qn::pcx::ReadPictureOutline(OutlineMetafile(true), outline));
    EXPECT_EQ(outline.shapes.size(), 2u);

    std::vector<std::uint8_t> cut = OutlineMetafile(true);
    cut.resize(100);  // the ellipse record runs past the end
    EXPECT_FALSE(qn::pcx::ReadPictureOutline(cut, outline));
    std::vector<std::uint8_t> overlong = OutlineMetafile(true);
    overlong[88 + 24 + 24] = 0xFF;  // the polygon claims 255 points in 12 bytes
    EXPECT_FALSE(qn::pcx::ReadPictureOutline(overlong, outline));
    EXPECT_FALSE(qn::pcx::ReadPictureOutline(BitmapOf(8, 8, 3), outline));
}

// Coordinates no picture has: header bounds that far out give way to the
// shapes' own box, and such a shape makes the file damaged.
TEST(PictureOutlineReading, HostileCoordinates)
{
    auto with = [](std::size_t at, std::int32_t v) {
        std::vector<std::uint8_t> b = OutlineMetafile(true);
        std::memcpy(b.data() + at, &v, 4);
        return b;
    };
    qn::pcx::PictureOutline outline;
    ASSERT_TRUE(qn::pcx::ReadPictureOutline(with(8, INT32_MIN), outline));
    EXPECT_EQ(outline.bounds.left, 0);
    EXPECT_EQ(outline.bounds.right, 90);
    const auto placed = qn::pcx::PlaceOutline(outline, 90, 1, {0, 0, 900, 900});
    ASSERT_EQ(placed.size(), 2u);
    for (const auto& shape : placed)
        for (std::int32_t v : shape.points) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 900);
        }
    const std::size_t ellipseLeft = 88 + 8;
    for (std::int32_t v : {INT32_MIN, INT32_MAX, -1000000001}) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(qn::pcx::ReadPictureOutline(with(ellipseLeft, v), outline));
    }
    EXPECT_TRUE(qn::pcx::ReadPictureOutline(with(ellipseLeft, -1000000000), outline));
}

// A card keeps its photo frame and mask pictures: they come back from the
// file after the source files are gone. A card without them has no such
// section (the older layout) and loads with none.
TEST(PhotoFrameCardFile, RoundTripAndCardWithout)
{
    PictureCard card(BitmapOf(8, 8, 3), u"写真.bmp", kPhotoFrameRect);
    PcxAreaRecord& r = card.Record();
    r.photoFrameCutout = 4;
    const fs::path frameFile = card.Write(u"額縁.bmp", BitmapOf(10, 10, 4));
    const fs::path maskFile = card.Write(u"マスク.bmp", BitmapOf(10, 10, 5));
    Assign(r.photoFrameFile, qn::pcx::PathText(frameFile));
    Assign(r.maskFile, qn::pcx::PathText(maskFile));
    ASSERT_TRUE(PCX_LayoutExecute(card.doc, card.frame));
    const fs::path file = card.dir.path() / qn::pcx::PathOf(u"額縁付き.pcx");
    ASSERT_TRUE(PCX_SaveAs(card.doc, Request(file).get(), 0)) << std::hex << PCX_GetLastError(card.doc);
    fs::remove(frameFile);
    fs::remove(maskFile);

    PCXDOC back = PCX_Open();
    ASSERT_TRUE(PCX_Load(back, Request(file).get(), nullptr)) << std::hex << PCX_GetLastError(back);
    const int frame = card.frame;
    qn::pcx::Area& area = *qn::pcx::Engine::Instance().Find(back)->AreaAt(frame);
    ASSERT_NE(area.photoFrame.frame, nullptr);
    ASSERT_NE(area.photoFrame.mask, nullptr);
    EXPECT_EQ(area.photoFrame.frame->bytes, BitmapOf(10, 10, 4));
    EXPECT_EQ(area.photoFrame.mask->bytes, BitmapOf(10, 10, 5));
    // Laid out again without the files: the stored pictures serve.
    ASSERT_TRUE(PCX_LayoutExecute(back, frame)) << std::hex << PCX_GetLastError(back);
    EXPECT_NE(ImageOf(area.display, ImageSource::PhotoFrame), nullptr);
    EXPECT_EQ(ImageOf(area.display, ImageSource::FramePicture)->cutout.mode, 1);
    PCX_Close(back);

    PictureCard plain(BitmapOf(8, 8, 3), u"写真.bmp", kPhotoFrameRect);
    const auto bytes = qn::pcx::SerializeCard(*qn::pcx::Engine::Instance().Find(plain.doc));
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), std::begin("PHFR"), std::begin("PHFR") + 4), bytes.end());
    qn::pcx::LoadedCard loaded;
    ASSERT_EQ(qn::pcx::ParseCard(bytes, loaded), 0u);
    EXPECT_EQ(loaded.areas.back().photoFrame.frame, nullptr);
    EXPECT_EQ(loaded.areas.back().photoFrame.mask, nullptr);
}

}  // namespace
