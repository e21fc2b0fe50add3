// Pictures of picture frames through the C interface: size, viewport, press
// rectangles, turning and mirroring with their undo, and the picture blocks
// handed to the program.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PictureFixtures.h"
#include "layout/core/Engine.h"
#include "layout/core/FileBytes.h"
#include "layout/core/MemoryBlock.h"

using namespace pcxtest;
// Rectangles compare as the engine compares them (found for the global record type).
using qn::pcx::operator==;
using qn::pcx::Engine;

namespace {

// A 16 x 8 pixel picture at 96 dpi is 423 x 211 units; the frame is 40 x 20 mm.
constexpr PcxRect kPictureRect{1000, 2000, 5000, 4000};
constexpr PcxRect kTurnedFrame{2000, 1000, 4000, 5000};

PictureCard WideCard() { return PictureCard(BitmapOf(16, 8, 1), u"横長.bmp", kPictureRect); }

struct PictureState {
    int rotation, mirror;
    PcxSize size;
    PcxRect frame;
    std::int32_t viewport[4];
};

PictureState PictureStateOf(PCXDOC doc, int area)
{
    PictureState s{PCX_GetRotatePicture(doc, area), PCX_GetMirrorPicture(doc, area), {}, PCX_GetAreaData(doc, area)->rect,
            {}};
    EXPECT_EQ(PCX_GetPictureSize(doc, area, &s.size), 0);
    PcxPoint origin{};
    PcxSize extent{};
    EXPECT_EQ(PCX_GetPictureViewport(doc, area, &origin, &extent), 0);
    const std::int32_t v[4] = {origin.x, origin.y, extent.cx, extent.cy};
    std::memcpy(s.viewport, v, sizeof v);
    return s;
}

void ExpectPictureState(const PictureState& s, const PictureState& want)
{
    EXPECT_EQ(s.rotation, want.rotation);
    EXPECT_EQ(s.mirror, want.mirror);
    EXPECT_EQ(s.size.cx, want.size.cx);
    EXPECT_EQ(s.size.cy, want.size.cy);
    EXPECT_EQ(s.frame, want.frame);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s.viewport[i], want.viewport[i]) << "viewport word " << i;
}

enum class Op { Right, Left, MirrorLR, MirrorUD, ResetTurns, ResetMirror };

struct Step {
    Op op;
    int value = 0;
};

int Apply(PCXDOC doc, int area, Step s)
{
    switch (s.op) {
    case Op::Right: return PCX_RotatePicture(doc, area, 1);
    case Op::Left: return PCX_RotatePicture(doc, area, -1);
    case Op::MirrorLR: return PCX_MirrorPicture(doc, area, 1);
    case Op::MirrorUD: return PCX_MirrorPicture(doc, area, 2);
    case Op::ResetTurns: return PCX_ResetRotatePicture(doc, area, s.value);
    case Op::ResetMirror: return PCX_ResetMirrorPicture(doc, area, s.value);
    }
    return -1;
}

struct PictureTurnCase {
    const char* name;
    std::vector<Step> steps;
    PictureState after;
};

void PrintTo(const PictureTurnCase& c, std::ostream* os) { *os << c.name; }

class PictureTurns : public ::testing::TestWithParam<PictureTurnCase> {};

// Each call is one undo step; undoing them all gives back the picture and
// the frame as they were, redoing them all the end state.
TEST_P(PictureTurns, EndStateAndUndo)
{
    PictureCard card = WideCard();
    const PictureState start = PictureStateOf(card.doc, card.frame);
    ExpectPictureState(start, {0, 0, {423, 211}, kPictureRect, {0, 0, 423, 211}});
    for (const Step& s : GetParam().steps)
        ASSERT_EQ(Apply(card.doc, card.frame, s), 0) << std::hex << PCX_GetLastError(card.doc);
    ExpectPictureState(PictureStateOf(card.doc, card.frame), GetParam().after);
    EXPECT_TRUE(PCX_GetEditFlag(card.doc));

    const int steps = static_cast<int>(GetParam().steps.size());
    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(PCX_Undo(card.doc));
    ExpectPictureState(PictureStateOf(card.doc, card.frame), start);
    for (int i = 0; i < steps; ++i)
        ASSERT_TRUE(PCX_Redo(card.doc));
    ExpectPictureState(PictureStateOf(card.doc, card.frame), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PictureTurns,
    ::testing::Values(
        PictureTurnCase{"right", {{Op::Right}}, {90, 0, {211, 423}, kTurnedFrame, {0, 0, 211, 423}}},
        PictureTurnCase{"left", {{Op::Left}}, {270, 0, {211, 423}, kTurnedFrame, {0, 0, 211, 423}}},
        PictureTurnCase{"right_twice", {{Op::Right}, {Op::Right}}, {180, 0, {423, 211}, kPictureRect, {0, 0, 423, 211}}},
        PictureTurnCase{"left_then_right", {{Op::Left}, {Op::Right}}, {0, 0, {423, 211}, kPictureRect, {0, 0, 423, 211}}},
        PictureTurnCase{"four_rights",
                 {{Op::Right}, {Op::Right}, {Op::Right}, {Op::Right}},
                 {0, 0, {423, 211}, kPictureRect, {0, 0, 423, 211}}},
        PictureTurnCase{"mirror_twice", {{Op::MirrorLR}, {Op::MirrorLR}}, {0, 0, {423, 211}, kPictureRect, {0, 0, 423, 211}}},
        PictureTurnCase{"mirror_both_is_half_turn", {{Op::MirrorLR}, {Op::MirrorUD}}, {180, 0, {423, 211}, kPictureRect, {0, 0, 423, 211}}},
        // Turned and then mirrored is how the program redraws it: flipping
        // up-down and then turning right is a right turn flipped left-right.
        PictureTurnCase{"mirror_then_turn", {{Op::MirrorUD}, {Op::Right}}, {90, 1, {211, 423}, kTurnedFrame, {0, 0, 211, 423}}},
        PictureTurnCase{"reset_to_three_quarters", {{Op::ResetTurns, 3}}, {270, 0, {211, 423}, kTurnedFrame, {0, 0, 211, 423}}},
        PictureTurnCase{"reset_turns_from_half", {{Op::Right}, {Op::Right}, {Op::ResetTurns, 1}},
                 {90, 0, {211, 423}, kTurnedFrame, {0, 0, 211, 423}}},
        PictureTurnCase{"reset_mirror_swaps_axis", {{Op::MirrorUD}, {Op::ResetMirror, 1}}, {0, 1, {423, 211}, kPictureRect, {0, 0, 423, 211}}},
        PictureTurnCase{"reset_mirror_off", {{Op::MirrorLR}, {Op::ResetMirror, 0}}, {0, 0, {423, 211}, kPictureRect, {0, 0, 423, 211}}},
        // Orientation 5 of a photo: mirrored left-right and turned three quarters.
        PictureTurnCase{"photo_orientation_5", {{Op::ResetMirror, 1}, {Op::ResetTurns, 3}},
                 {270, 1, {211, 423}, kTurnedFrame, {0, 0, 211, 423}}}));

// The part of the picture shown turns and mirrors with it: the left part
// of a wide picture is its top part after a right turn.
TEST(PictureViewport, FollowsTurnAndMirror)
{
    PictureCard card = WideCard();
    ASSERT_EQ(PCX_SetPictureViewport(card.doc, card.frame, 0, 0, 200, 211), 0);
    ASSERT_EQ(PCX_RotatePicture(card.doc, card.frame, 1), 0);
    ExpectPictureState(PictureStateOf(card.doc, card.frame), {90, 0, {211, 423}, kTurnedFrame, {0, 0, 211, 200}});
    ASSERT_EQ(PCX_MirrorPicture(card.doc, card.frame, 2), 0);
    ExpectPictureState(PictureStateOf(card.doc, card.frame), {90, 2, {211, 423}, kTurnedFrame, {0, 223, 211, 200}});
}

// A viewport larger than the picture leaves blank margins: the displayed
// part A is smaller than the frame B and centred in it.
TEST(PictureViewport, PressRectanglesShowMargins)
{
    PictureCard card = WideCard();
    ASSERT_EQ(PCX_SetPictureViewport(card.doc, card.frame, -423, 0, 1269, 211), 0);
    PcxXYWH a{}, b{};
    ASSERT_EQ(PCX_GetPicturePress(card.doc, card.frame, &a, &b), 0);
    EXPECT_EQ(b.x, 1000);
    EXPECT_EQ(b.y, 2000);
    EXPECT_EQ(b.w, 4000);
    EXPECT_EQ(b.h, 2000);
    EXPECT_NEAR(a.x, 1333, 1);
    EXPECT_EQ(a.y, 0);
    EXPECT_NEAR(a.w, 1333, 1);
    EXPECT_EQ(a.h, 2000);

    const PcxXYWH placed{500, 600, 2000, 1000};
    ASSERT_EQ(PCX_SetPictureZoomXY(card.doc, card.frame, &placed, 0), 0);
    ASSERT_EQ(PCX_GetPicturePress(card.doc, card.frame, &a, &b), 0);
    EXPECT_EQ(b.x, 500);
    EXPECT_EQ(b.w, 2000);
    EXPECT_NEAR(a.w, 666, 1);
    PcxPoint origin{};
    PcxSize extent{};
    ASSERT_EQ(PCX_GetPictureViewport(card.doc, card.frame, &origin, &extent), 0);
    EXPECT_EQ(extent.cx, 1269);
}

struct RefusedPictureCase {
    const char* name;
    bool textFrame;
    int (*call)(PCXDOC, int);
};

void PrintTo(const RefusedPictureCase& c, std::ostream* os) { *os << c.name; }

class PictureRefusals : public ::testing::TestWithParam<RefusedPictureCase> {};

// A refused call answers a code, leaves it as the last error and records nothing.
TEST_P(PictureRefusals, CodeAndNoChange)
{
    PictureCard card = WideCard();
    const int area = GetParam().textFrame ? 4 : card.frame;
    const PictureState before = PictureStateOf(card.doc, card.frame);
    const int code = GetParam().call(card.doc, area);
    EXPECT_NE(code, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(code), PCX_GetLastError(card.doc));
    EXPECT_EQ(Engine::Instance().Find(card.doc)->UndoCount(), 0);
    EXPECT_FALSE(PCX_GetEditFlag(card.doc));
    ExpectPictureState(PictureStateOf(card.doc, card.frame), before);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PictureRefusals,
    ::testing::Values(
        RefusedPictureCase{"turn_by_zero", false, [](PCXDOC d, int a) { return PCX_RotatePicture(d, a, 0); }},
        RefusedPictureCase{"turn_by_two", false, [](PCXDOC d, int a) { return PCX_RotatePicture(d, a, 2); }},
        RefusedPictureCase{"mirror_axis_3", false, [](PCXDOC d, int a) { return PCX_MirrorPicture(d, a, 3); }},
        RefusedPictureCase{"reset_turns_4", false, [](PCXDOC d, int a) { return PCX_ResetRotatePicture(d, a, 4); }},
        RefusedPictureCase{"reset_turns_negative", false, [](PCXDOC d, int a) { return PCX_ResetRotatePicture(d, a, -1); }},
        RefusedPictureCase{"reset_mirror_3", false, [](PCXDOC d, int a) { return PCX_ResetMirrorPicture(d, a, 3); }},
        RefusedPictureCase{"empty_viewport", false, [](PCXDOC d, int a) { return PCX_SetPictureViewport(d, a, 0, 0, 0, 10); }},
        RefusedPictureCase{"zoom_without_rect", false, [](PCXDOC d, int a) { return PCX_SetPictureZoomXY(d, a, nullptr, 0); }},
        RefusedPictureCase{"size_without_out", false, [](PCXDOC d, int a) { return PCX_GetPictureSize(d, a, nullptr); }},
        RefusedPictureCase{"turn_text_frame", true, [](PCXDOC d, int a) { return PCX_RotatePicture(d, a, 1); }},
        RefusedPictureCase{"size_of_text_frame", true,
                    [](PCXDOC d, int a) {
                        PcxSize s{};
                        return PCX_GetPictureSize(d, a, &s);
                    }},
        RefusedPictureCase{"turn_missing_area", false, [](PCXDOC d, int) { return PCX_RotatePicture(d, 99, 1); }}));

// A picture whose file carries a resolution has its natural size in 0.01 mm.
TEST(PictureSize, FollowsResolution)
{
    std::vector<std::uint8_t> bmp = BitmapOf(16, 8, 2);
    for (std::size_t at : {38u, 42u}) {  // 7874 pixels per metre: 200 dpi
        bmp[at] = 0xC2;
        bmp[at + 1] = 0x1E;
    }
    PictureCard card(bmp, u"高解像度.bmp", kPictureRect);
    PcxSize size{};
    ASSERT_EQ(PCX_GetPictureSize(card.doc, card.frame, &size), 0);
    EXPECT_EQ(size.cx, 203);
    EXPECT_EQ(size.cy, 101);

    // A metafile's frame is already in 0.01 mm.
    PictureCard emf(OutlineMetafile(false), u"形.emf", kPictureRect);
    ASSERT_EQ(PCX_GetPictureSize(emf.doc, emf.frame, &size), 0);
    EXPECT_EQ(size.cx, 2000);
    EXPECT_EQ(size.cy, 2000);
}

// Blocks of picture data: exactly the stored bytes (with a leading count
// where the program expects one), or null when there is nothing stored.
struct BlockCase {
    const char* name;
    void* (*get)(PictureCard&);
    bool withCount;
    bool keptByEngine;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class PictureBlocks : public ::testing::TestWithParam<BlockCase> {};

// Every stored picture of the card, each its own bytes.
std::vector<std::uint8_t> StorePictures(PictureCard& card, std::vector<std::uint8_t>& photoFrame)
{
    const std::vector<std::uint8_t> paper = BitmapOf(5, 3, 11);
    PcxDocBackground bg{};
    bg.kind = 4;
    const std::u16string paperName = qn::pcx::PathText(card.Write(u"背景.bmp", paper));
    bg.picturePath.text = const_cast<PcxChar*>(P(paperName.c_str()));
    bg.picturePath.length = static_cast<std::int32_t>(paperName.size());
    EXPECT_TRUE(PCX_SetDocumentBackground(card.doc, &bg));
    EXPECT_TRUE(PCX_SetSitae(card.doc, P(qn::pcx::PathText(card.Write(u"下絵.bmp", BitmapOf(3, 5, 12))).c_str())));

    auto stored = [](std::vector<std::uint8_t> bytes) {
        auto p = std::make_shared<qn::pcx::Picture>();
        p->bytes = std::move(bytes);
        return p;
    };
    qn::pcx::Area& text = *Engine::Instance().Find(card.doc)->AreaAt(4);
    text.background.type = qn::pcx::FrameBackground::PictureFile;
    text.background.picture = stored(BitmapOf(6, 2, 13));
    text.letterPaper.type = qn::pcx::LetterPaper::PictureLine;
    text.letterPaper.picture = stored(BitmapOf(2, 6, 14));

    photoFrame = BitmapOf(7, 7, 15);
    card.Record().photoFrameCutout = 3;
    Assign(card.Record().photoFrameFile, qn::pcx::PathText(card.Write(u"額.bmp", photoFrame)));
    EXPECT_TRUE(PCX_LayoutExecute(card.doc, card.frame));
    return paper;
}

std::vector<std::uint8_t> Expected(PictureCard& card, const char* name, const std::vector<std::uint8_t>& photoFrame)
{
    const std::string n = name;
    std::vector<std::uint8_t> bytes;
    if (n == "document_background")
        qn::pcx::ReadWholeFile(card.dir.path() / qn::pcx::PathOf(u"背景.bmp"), bytes);
    else if (n == "underlay")
        qn::pcx::ReadWholeFile(card.dir.path() / qn::pcx::PathOf(u"下絵.bmp"), bytes);
    else if (n == "frame_background")
        bytes = BitmapOf(6, 2, 13);
    else if (n == "letter_paper")
        bytes = BitmapOf(2, 6, 14);
    else if (n == "photo_frame")
        bytes = photoFrame;
    else if (n == "frame_picture")
        bytes = BitmapOf(16, 8, 1);
    return bytes;
}

TEST_P(PictureBlocks, ExactlyTheStoredBytes)
{
    PictureCard card = WideCard();
    // Nothing stored yet: no block, and the cause is left.
    if (std::string(GetParam().name) != "frame_picture") {
        EXPECT_EQ(GetParam().get(card), nullptr);
        EXPECT_NE(PCX_GetLastError(card.doc), 0u);
    }
    std::vector<std::uint8_t> photoFrame;
    StorePictures(card, photoFrame);
    const std::vector<std::uint8_t> want = Expected(card, GetParam().name, photoFrame);
    ASSERT_FALSE(want.empty());

    void* block = GetParam().get(card);
    ASSERT_NE(block, nullptr) << std::hex << PCX_GetLastError(card.doc);
    const std::size_t head = GetParam().withCount ? 4 : 0;
    ASSERT_EQ(qn::pcx::MemoryBlockSize(block), want.size() + head);
    const auto* bytes = static_cast<const std::uint8_t*>(qn::pcx::LockMemoryBlock(block));
    if (GetParam().withCount) {
        std::uint32_t count = 0;
        std::memcpy(&count, bytes, 4);
        EXPECT_EQ(count, want.size());
    }
    EXPECT_EQ(std::vector<std::uint8_t>(bytes + head, bytes + head + want.size()), want);
    qn::pcx::UnlockMemoryBlock(block);
    if (!GetParam().keptByEngine)
        qn::pcx::FreeMemoryBlock(block);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PictureBlocks,
    ::testing::Values(
        BlockCase{"document_background", [](PictureCard& c) { return PCX_GetBGImageData(c.doc, -1); }, false, false},
        BlockCase{"frame_background", [](PictureCard& c) { return PCX_GetBGImageData(c.doc, 4); }, false, false},
        BlockCase{"letter_paper", [](PictureCard& c) { return PCX_GetVincenImageData(c.doc, 4); }, false, false},
        BlockCase{"underlay", [](PictureCard& c) { return PCX_GetRSImageData(c.doc); }, false, false},
        BlockCase{"photo_frame", [](PictureCard& c) { return PCX_GetPFImageData(c.doc, c.frame); }, true, true},
        BlockCase{"frame_picture", [](PictureCard& c) { return PCX_GetImageData(c.doc, c.frame); }, true, false}));

// The photo frame's block is the engine's: a second request replaces it, and
// a frame whose state word is below 3 gives none even with a stored picture.
TEST(PhotoFrameBlock, KeptAndOnlyWhileOn)
{
    PictureCard card = WideCard();
    std::vector<std::uint8_t> photoFrame;
    StorePictures(card, photoFrame);
    void* first = PCX_GetPFImageData(card.doc, card.frame);
    ASSERT_NE(first, nullptr);
    void* second = PCX_GetPFImageData(card.doc, card.frame);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(qn::pcx::MemoryBlockSize(second), photoFrame.size() + 4);

    for (std::int32_t word : {0, 1, 2}) {
        card.Record().photoFrameCutout = word;
        ASSERT_TRUE(PCX_LayoutExecute(card.doc, card.frame));
        EXPECT_EQ(PCX_GetPFImageData(card.doc, card.frame), nullptr) << word;
    }
}

}  // namespace

namespace {

// A bottom-up BI_RGB bitmap of w x h at `bits` with `palette` (RGBQUADs) and
// the file's rows as given (each already padded to a multiple of 4).
std::vector<std::uint8_t> BitmapFile(int w, int h, int bits, const std::vector<std::uint8_t>& palette,
                                     const std::vector<std::uint8_t>& rows)
{
    std::vector<std::uint8_t> b(54, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(10, static_cast<std::uint32_t>(54 + palette.size()));
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(bits);
    put32(46, static_cast<std::uint32_t>(palette.size() / 4));
    b.insert(b.end(), palette.begin(), palette.end());
    b.insert(b.end(), rows.begin(), rows.end());
    put32(2, static_cast<std::uint32_t>(b.size()));
    return b;
}

std::vector<std::uint8_t> Bytes(const PcxBitmapRecord* r, std::uint32_t offset, std::uint32_t size)
{
    const auto* at = reinterpret_cast<const std::uint8_t*>(r) + offset;
    return std::vector<std::uint8_t>(at, at + size);
}

struct PixelCase {
    const char* name;
    std::vector<std::uint8_t> file;
    std::int32_t width, height;
    std::uint32_t bits;
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> topDown;   // the record's rows
    std::vector<std::uint8_t> maskRows;  // empty: no mask
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class PicturePixels : public ::testing::TestWithParam<PixelCase> {};

// The records are the file's pixels top-down with offsets from the record's
// start; the mask carries a 32-bit picture's alpha and is absent when opaque.
TEST_P(PicturePixels, RecordsAsTheProgramReadsThem)
{
    const PixelCase& c = GetParam();
    PictureCard card(c.file, u"画素.bmp", kPictureRect);
    const PcxBitmapRecord* r = PCX_GetBmdData(card.doc, card.frame);
    ASSERT_NE(r, nullptr) << std::hex << PCX_GetLastError(card.doc);
    EXPECT_EQ(r->layoutFlag, 0);
    EXPECT_EQ(r->width, c.width);
    EXPECT_EQ(r->height, c.height);
    EXPECT_EQ(r->bitsPerPixel, c.bits);
    EXPECT_EQ(r->stride % 4, 0u);
    EXPECT_EQ(r->pixelSize, r->stride * static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(r->paletteCount, c.palette.size() / 4);
    if (!c.palette.empty()) {
        EXPECT_EQ(Bytes(r, r->paletteOffset, r->paletteCount * 4), c.palette);
    }
    EXPECT_EQ(Bytes(r, r->pixelOffset, r->pixelSize), c.topDown);

    const PcxBitmapRecord* m = PCX_GetMaskData(card.doc, card.frame);
    ASSERT_EQ(m != nullptr, !c.maskRows.empty());
    if (m) {
        EXPECT_EQ(m->bitsPerPixel, 8u);
        EXPECT_EQ(Bytes(m, m->pixelOffset, m->pixelSize), c.maskRows);
        // Asking for the mask leaves the picture's record in place.
        EXPECT_EQ(Bytes(r, r->pixelOffset, r->pixelSize), c.topDown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, PicturePixels,
    ::testing::Values(
        PixelCase{"rgb24", BitmapFile(1, 2, 24, {}, {1, 2, 3, 0, 4, 5, 6, 0}), 1, 2, 24, {}, {4, 5, 6, 0, 1, 2, 3, 0}, {}},
        PixelCase{"palette8",
                  BitmapFile(2, 2, 8, {0, 0, 0, 0, 255, 255, 255, 0}, {0, 1, 0, 0, 1, 0, 0, 0}),
                  2, 2, 8, {0, 0, 0, 0, 255, 255, 255, 0}, {1, 0, 0, 0, 0, 1, 0, 0}, {}},
        PixelCase{"mono", BitmapFile(3, 1, 1, {0, 0, 0, 0, 9, 9, 9, 0}, {0xA0, 0, 0, 0}), 3, 1, 1,
                  {0, 0, 0, 0, 9, 9, 9, 0}, {0xA0, 0, 0, 0}, {}},
        PixelCase{"argb32", BitmapFile(2, 1, 32, {}, {1, 2, 3, 0x80, 4, 5, 6, 0xFF}), 2, 1, 24, {},
                  {1, 2, 3, 4, 5, 6, 0, 0}, {0x80, 0xFF, 0, 0}},
        PixelCase{"rgb32_without_alpha", BitmapFile(2, 1, 32, {}, {1, 2, 3, 0, 4, 5, 6, 0}), 2, 1, 24, {},
                  {1, 2, 3, 4, 5, 6, 0, 0}, {}}));

// Pictures this engine cannot decode, and damaged bitmaps, give no record.
TEST(PicturePixelsRefused, OtherFormatsAndDamage)
{
    PictureCard emf(OutlineMetafile(false), u"形.emf", kPictureRect);
    EXPECT_EQ(PCX_GetBmdData(emf.doc, emf.frame), nullptr);
    EXPECT_NE(PCX_GetLastError(emf.doc), 0u);

    std::vector<std::uint8_t> cut = BitmapOf(16, 8, 1);
    cut.resize(cut.size() - 10);  // the last row is short
    PictureCard shortRows(cut, u"欠け.bmp", kPictureRect);
    EXPECT_EQ(PCX_GetBmdData(shortRows.doc, shortRows.frame), nullptr);
}

}  // namespace
