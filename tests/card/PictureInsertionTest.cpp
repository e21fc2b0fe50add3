// Pictures from files on a card: a new picture frame from a folder with a
// Japanese name, the picture of a frame replaced and fitted, the paper's
// background, the underlay taken off when the paper changes, and files the
// engine must refuse without leaving anything behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "card/PaperUnderlay.h"
#include "card/PictureFitting.h"
#include "card/PictureInsertion.h"
#include "layout/core/PcxCodes.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The viewport of a frame as the engine keeps it.
PcxXYWH Viewport(PCXDOC doc, int area) {
    PcxPoint origin{};
    PcxSize extent{};
    EXPECT_EQ(PCX_GetPictureViewport(doc, area, &origin, &extent), 0);
    return {origin.x, origin.y, extent.cx, extent.cy};
}

PcxSize PictureSize(PCXDOC doc, int area) {
    PcxSize size{};
    EXPECT_EQ(PCX_GetPictureSize(doc, area, &size), 0);
    return size;
}

class PictureInsertionTest : public ::testing::Test {
public:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
        PCX_UndoClear(doc);
        PCX_SetEditFlag(doc, 0);
        // A family's folder, as a user names it; 𠮷 lies outside Shift-JIS.
        folder = dir.path() / std::filesystem::path(L"\U00020BB7田家の写真");
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { PCX_Close(doc); }

    std::wstring Write(const wchar_t* name, const Bytes& bytes) const {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        return path.wstring();
    }

    pctest::TempDir dir;
    std::filesystem::path folder;
    PCXDOC doc = nullptr;
};

TEST_F(PictureInsertionTest, NewFrameHoldsThePictureOfEachFormat) {
    struct Case {
        const wchar_t* name;
        Bytes bytes;
        PcxSize pixels;
    };
    const Case cases[] = {
        {L"富士山.jpg", pcxtest::SmallJpeg(), {8, 6}},
        {L"紅葉.bmp", pcxtest::BitmapOf(40, 30, 7), {40, 30}},
        {L"梅の花.png", pcxtest::SmallPng(), {8, 6}},
        {L"雪だるま.gif", pcxtest::SmallGif(), {8, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::filesystem::path(c.name).string());
        const std::wstring path = Write(c.name, c.bytes);
        const int before = PCX_GetAreaCount(doc);
        int index = -1;
        ASSERT_EQ(InsertPictureFrameFromFile(doc, path, -1, -1, &index), 0u);
        ASSERT_EQ(PCX_GetAreaCount(doc), before + 1);
        EXPECT_EQ(index, before);
        const PcxAreaRecord& record = *PCX_GetAreaData(doc, index);
        EXPECT_EQ(record.areaType, 5);
        EXPECT_EQ(WideBufferText(record.frameText), path) << "the file name kept exactly";
        EXPECT_TRUE(PCX_IsImageDataStoredFrame(doc, index)) << "the card keeps the picture itself";
        EXPECT_TRUE(PCX_IsSelected(doc, index));
        // 96 dpi when the file gives none: 2540 / 96 units a pixel.
        const PcxSize size = PictureSize(doc, index);
        EXPECT_EQ(size.cx, c.pixels.cx * 2540 / 96);
        EXPECT_EQ(size.cy, c.pixels.cy * 2540 / 96);
        // The whole picture shows, in a frame of its own shape (to the unit
        // the frame's size was rounded to).
        const PcxXYWH v = Viewport(doc, index);
        EXPECT_NEAR(v.x, 0, 1);
        EXPECT_NEAR(v.y, 0, 1);
        EXPECT_NEAR(v.w, size.cx, 1);
        EXPECT_NEAR(v.h, size.cy, 1);
        const PcxRect r = record.rect;
        EXPECT_NEAR(static_cast<double>(r.right - r.left) / (r.bottom - r.top),
                    static_cast<double>(c.pixels.cx) / c.pixels.cy, 0.01);
    }
    EXPECT_TRUE(PCX_GetEditFlag(doc));
}

TEST_F(PictureInsertionTest, RefusedFilesLeaveTheCardAsItWas) {
    Bytes jpeg = pcxtest::SmallJpeg();
    Bytes cut(jpeg.begin(), jpeg.end() - 40);
    Bytes huge = pcxtest::SmallPng();
    huge[16] = 0;  // 9000 x 9000 over a few bytes
    huge[17] = 0;
    huge[18] = 0x23;
    huge[19] = 0x28;
    huge[20] = 0;
    huge[21] = 0;
    huge[22] = 0x23;
    huge[23] = 0x28;
    const std::string words = "届いた年賀状の一覧";
    struct Case {
        const wchar_t* name;
        std::wstring path;
        std::uint32_t code;
    };
    const Case cases[] = {
        {L"cut JPEG", Write(L"途中まで.jpg", cut), qn::pcx::kPictureDamaged},
        {L"text named .png", Write(L"一覧.png", Bytes(words.begin(), words.end())), qn::pcx::kPictureDamaged},
        {L"huge PNG", Write(L"大きな写真.png", huge), qn::pcx::kPictureTooLarge},
        {L"missing file", (folder / L"ない写真.jpg").wstring(), qn::pcx::kFileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::filesystem::path(c.name).string());
        int index = 7;
        EXPECT_EQ(InsertPictureFrameFromFile(doc, c.path, -1, -1, &index), c.code);
        EXPECT_EQ(PCX_GetAreaCount(doc), 0) << "no frame left behind";
        EXPECT_EQ(index, 7);
        EXPECT_FALSE(PCX_GetEditFlag(doc));
        EXPECT_FALSE(PCX_Undo(doc)) << "no undo step for nothing";
    }
}

// A frame twice as wide as high: a new photo fills it as a centred band, a
// drawing shows whole between blank bands; a refused file keeps the old picture.
TEST_F(PictureInsertionTest, ReplacedPictureIsFittedToTheFrame) {
    const std::wstring first = Write(L"年賀状の絵.bmp", pcxtest::BitmapOf(30, 30, 2));
    int frame = -1;
    ASSERT_EQ(InsertPictureFrameFromFile(doc, first, -1, -1, &frame), 0u);
    PcxAreaRecord* record = PCX_GetAreaData(doc, frame);
    record->rect = {1000, 1000, 9000, 5000};
    ASSERT_TRUE(CCardDocument::LayoutArea(doc, frame));

    ASSERT_EQ(SetAreaPictureFromFile(doc, frame, Write(L"富士山.jpg", pcxtest::SmallJpeg()), true), 0u);
    const PcxSize photo = PictureSize(doc, frame);
    const PcxXYWH band = Viewport(doc, frame);
    EXPECT_EQ(band.w, photo.cx) << "the full width";
    EXPECT_LT(band.h, photo.cy);
    EXPECT_NEAR(band.y, (photo.cy - band.h) / 2, 1) << "centred";
    EXPECT_NEAR(static_cast<double>(band.w) / band.h, 2.0, 0.05) << "the frame's shape";

    const std::wstring drawing = Write(L"干支.gif", pcxtest::SmallGif());
    ASSERT_EQ(SetAreaPictureFromFile(doc, frame, drawing, true), 0u);
    const PcxXYWH whole = Viewport(doc, frame);
    const PcxSize gif = PictureSize(doc, frame);
    EXPECT_EQ(whole.h, gif.cy) << "the full height";
    EXPECT_GT(whole.w, gif.cx);
    EXPECT_LT(whole.x, 0) << "blank bands left and right";
    EXPECT_NEAR(whole.x, -(whole.w - gif.cx) / 2, 1);

    Bytes jpeg = pcxtest::SmallJpeg();
    const std::wstring broken = Write(L"壊れた写真.jpg", Bytes(jpeg.begin(), jpeg.begin() + 100));
    EXPECT_EQ(SetAreaPictureFromFile(doc, frame, broken, true), qn::pcx::kPictureDamaged);
    EXPECT_EQ(WideBufferText(PCX_GetAreaData(doc, frame)->frameText), drawing);
    EXPECT_EQ(PictureSize(doc, frame).cx, gif.cx);
    // The next layout does not try the refused file again.
    EXPECT_TRUE(CCardDocument::LayoutArea(doc, frame));
}

TEST_F(PictureInsertionTest, BackgroundPictureIsKeptWithTheCard) {
    const std::wstring path = Write(L"桜の背景.png", pcxtest::SmallPng());
    ASSERT_EQ(SetBackgroundPicture(doc, path, 1), 0u);
    const PcxDocBackground& bg = PCX_GetDocumentData(doc)->documentBackground;
    EXPECT_EQ(bg.kind, 3);
    EXPECT_EQ(bg.singlePicture, 1);
    EXPECT_EQ(WideBufferText(bg.picturePath), path);
    EXPECT_TRUE(PCX_GetEditFlag(doc));
    HGLOBAL stored = static_cast<HGLOBAL>(PCX_GetBGImageData(doc, -1));
    ASSERT_NE(stored, nullptr) << "the picture's bytes are in the card";
    EXPECT_EQ(GlobalSize(stored), pcxtest::SmallPng().size());
    GlobalFree(stored);

    // The file may go away: the card still has its background.
    std::filesystem::remove(path);
    const Bytes png = pcxtest::SmallPng();
    const std::wstring broken = Write(L"壊れた背景.png", Bytes(png.begin(), png.begin() + 40));
    EXPECT_EQ(SetBackgroundPicture(doc, broken, 0), qn::pcx::kPictureDamaged);
    EXPECT_EQ(WideBufferText(PCX_GetDocumentData(doc)->documentBackground.picturePath), path) << "unchanged";
}

// Message boxes answered with one button while this lives.
int g_pictureButton = IDC_QX_MSG_BUTTON1;
int g_pictureAsked = 0;
void AnswerPictureQuestion(HWND box, const MessageBoxData&) {
    ++g_pictureAsked;
    ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(g_pictureButton), 0);
}
struct ScriptedAnswer {
    explicit ScriptedAnswer(int button) {
        FreeMessageTables();
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        g_pictureButton = button;
        g_pictureAsked = 0;
        SetMessageBoxObserver(&AnswerPictureQuestion);
    }
    ~ScriptedAnswer() { SetMessageBoxObserver(nullptr); }
};

TEST_F(PictureInsertionTest, PaperChangeTakesOffUnderlayBackgroundAndDesignFrames) {
    const int name = pcxtest::AddArea(doc, 2, {3000, 9000, 7000, 14000});
    int picture = -1;
    ASSERT_EQ(InsertPictureFrameFromFile(doc, Write(L"富士山.jpg", pcxtest::SmallJpeg()), -1, -1, &picture), 0u);
    ASSERT_EQ(SetBackgroundPicture(doc, Write(L"背景.bmp", pcxtest::BitmapOf(10, 10, 3)), 1), 0u);
    ASSERT_TRUE(PCX_SetSitae(doc, reinterpret_cast<const PcxChar*>(Write(L"下絵.bmp", pcxtest::BitmapOf(5, 5, 1)).c_str())));
    PCX_GetAreaData(doc, name)->visibility = 2;
    ASSERT_TRUE(CCardDocument::LayoutArea(doc, name));
    EXPECT_EQ(CountNonLayoutFrames(doc), 1);

    {
        ScriptedAnswer no(IDC_QX_MSG_BUTTON1 + 1);
        EXPECT_TRUE(ResetPaperUnderlay(doc, false));
        EXPECT_EQ(g_pictureAsked, 1);
    }
    EXPECT_EQ(PCX_GetAreaCount(doc), 2) << "no: the design stays";
    EXPECT_FALSE(PCX_IsOrgSitae(doc));
    EXPECT_EQ(PCX_GetAreaData(doc, name)->visibility, 0) << "the name frame shows as its side says";

    {
        ScriptedAnswer yes(IDC_QX_MSG_BUTTON1);
        EXPECT_TRUE(ResetPaperUnderlay(doc, false));
        EXPECT_EQ(g_pictureAsked, 1);
    }
    ASSERT_EQ(PCX_GetAreaCount(doc), 1) << "the picture frame went, the name frame stays";
    EXPECT_EQ(PCX_GetAreaData(doc, 0)->areaType, 2);
    EXPECT_EQ(PCX_GetDocumentData(doc)->documentBackground.kind, 0);
    EXPECT_TRUE(PCX_IsOrgSitae(doc)) << "the paper's own underlay again";

    // Nothing left to take off: no question.
    ScriptedAnswer none(IDC_QX_MSG_BUTTON1);
    EXPECT_TRUE(ResetPaperUnderlay(doc, false));
    EXPECT_EQ(g_pictureAsked, 0);
}

TEST(PictureFitting, ViewportAfterChange) {
    struct Case {
        const char* what;
        PcxSize picture;
        PcxXYWH frame;
        bool fill;
        PcxXYWH expected;
    };
    const Case cases[] = {
        {"photo in a frame twice as wide: a centred band", {400, 200}, {0, 0, 8000, 2000}, true, {0, 50, 400, 100}},
        {"drawing in the same frame: whole, bands left and right", {400, 200}, {0, 0, 8000, 2000}, false,
         {-200, 0, 800, 200}},
        {"photo in a square frame: a centred column", {400, 200}, {0, 0, 2000, 2000}, true, {100, 0, 200, 200}},
        {"drawing in the square frame: bands above and below", {400, 200}, {0, 0, 2000, 2000}, false,
         {0, -100, 400, 400}},
        {"the frame's own shape: the whole picture", {400, 200}, {0, 0, 4000, 2000}, true, {0, 0, 400, 200}},
    };
    for (const Case& c : cases) {
        PictureGeometry g;
        g.picture = c.picture;
        g.shown = g.placed = c.frame;
        const PcxXYWH v = ViewportAfterChange(g, c.fill);
        EXPECT_EQ(v.x, c.expected.x) << c.what;
        EXPECT_EQ(v.y, c.expected.y) << c.what;
        EXPECT_EQ(v.w, c.expected.w) << c.what;
        EXPECT_EQ(v.h, c.expected.h) << c.what;
    }
}

TEST(PictureFitting, ZoomIsLimitedTo1600PercentWithOneUnitMore) {
    PictureGeometry g;
    g.picture = {1000, 1000};
    g.shown = g.placed = {0, 0, 20000, 1000};  // a 2000 % band
    const PcxXYWH v = ViewportAfterChange(g, true);
    EXPECT_EQ(v.h, 1000 * 100 / 1600 + 1);
    EXPECT_NEAR(v.w, 1260, 1) << "the frame's shape kept";
}

TEST(PictureFitting, ViewportForRegions) {
    PictureGeometry g;
    g.picture = {1000, 800};
    g.shown = g.placed = {0, 0, 2000, 1000};
    struct Case {
        const char* what;
        PcxRect keep, show;
        PcxXYWH expected;
    };
    const Case cases[] = {
        {"no regions: the middle band in the frame's shape", {}, {}, {0, 150, 1000, 500}},
        {"a face to show, widened to the frame and kept in the picture", {}, {100, 100, 500, 500},
         {0, 125, 700, 350}},
        {"a region near the bottom kept in sight", {100, 700, 200, 780}, {}, {0, 280, 1000, 500}},
        {"a region already in sight changes nothing", {600, 200, 700, 300}, {}, {0, 150, 1000, 500}},
    };
    for (const Case& c : cases) {
        const PcxXYWH v = ViewportForRegions(g, &c.keep, &c.show);
        EXPECT_EQ(v.x, c.expected.x) << c.what;
        EXPECT_EQ(v.y, c.expected.y) << c.what;
        EXPECT_EQ(v.w, c.expected.w) << c.what;
        EXPECT_EQ(v.h, c.expected.h) << c.what;
    }
}

}  // namespace
