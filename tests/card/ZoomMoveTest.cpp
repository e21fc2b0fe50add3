// ズーム・移動: the picture inside a picture frame moved by millimetres and
// zoomed in 5 % steps, what the card shows and when, and Cancel.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/LongDialogProfile.h"
#include "card/PictureInsertion.h"
#include "card/ZoomMoveDialog.h"
#include "card/ZoomMoveViewport.h"

namespace {

struct ZoomMoveCase {
    const char* what;
    PcxSize picture;
    PcxPoint origin;
    PcxSize extent;
    int zoom;
    PcxPoint offset;
};

TEST(ZoomMoveViewport, ZoomAndOffsetOfTheShownPart) {
    const ZoomMoveCase cases[] = {
        {"whole picture", {10000, 7500}, {0, 0}, {10000, 7500}, 100, {0, 0}},
        {"centre half", {10000, 7500}, {2500, 1875}, {5000, 3750}, 200, {0, 0}},
        {"moved right by a tenth", {10000, 7500}, {-1000, 0}, {10000, 7500}, 100, {1000, 0}},
        {"moved up by a fifth", {10000, 7500}, {0, 1500}, {10000, 7500}, 100, {0, -2000}},
        // A picture wider than its frame: the smaller axis zoom counts.
        {"wide picture, whole", {10000, 5000}, {0, -2500}, {10000, 10000}, 50, {0, 0}},
    };
    for (const ZoomMoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CZoomMoveViewport v(c.picture, c.origin, c.extent);
        EXPECT_EQ(v.Zoom(), c.zoom);
        EXPECT_EQ(v.Offset().x, c.offset.x);
        EXPECT_EQ(v.Offset().y, c.offset.y);
        EXPECT_EQ(v.OffsetLimit(), (c.zoom + 100) * 50);
        // The offset read back places the picture where it was.
        CZoomMoveViewport again(c.picture, {12345, -678}, c.extent);
        again.SetOffset(c.offset);
        EXPECT_NEAR(again.Origin().x, c.origin.x, 1);
        EXPECT_NEAR(again.Origin().y, c.origin.y, 1);
    }
}

TEST(ZoomMoveViewport, FiveMillimetresRightOnAFrameFiftyWide) {
    CZoomMoveViewport v({10000, 7500}, {0, 0}, {10000, 7500});
    const int step = ZoomMoveStep(5, 5000);
    EXPECT_EQ(step, 1000) << "a tenth of the frame";
    v.Move(step, 0);
    EXPECT_EQ(v.Origin().x, -1000) << "the picture shows a tenth further right";
    // At 100 % the picture goes at most one shown width from the centre.
    v.Move(50 * step, 0);
    EXPECT_EQ(v.Offset().x, 10000);
    v.Move(0, -50 * step);
    EXPECT_EQ(v.Offset().y, -10000);
    EXPECT_EQ(ZoomMoveStep(5, 0), 0);
}

TEST(ZoomMoveViewport, ZoomKeepsTheShapeAndThePlace) {
    // A wide picture shown whole keeps its 2:1 when zoomed.
    CZoomMoveViewport wide({10000, 5000}, {0, -2500}, {10000, 10000});
    wide.SetZoom(100);
    EXPECT_EQ(wide.Zoom(), 100);
    EXPECT_EQ(wide.AxisZoomX(), 200);
    EXPECT_EQ(wide.AxisZoomY(), 100);
    EXPECT_EQ(wide.Offset().x, 0);
    EXPECT_EQ(wide.Offset().y, 0);

    // Zoomed in, a picture moved off the centre stays off it by the same share.
    CZoomMoveViewport moved({10000, 7500}, {0, 0}, {10000, 7500});
    moved.Move(2000, 1000);
    moved.SetZoom(150);
    EXPECT_EQ(moved.Zoom(), 150);
    EXPECT_NEAR(moved.Offset().x, 2000, 2);
    EXPECT_NEAR(moved.Offset().y, 1000, 2);

    // 1600 % is the most; the extent gets its extra unit there.
    CZoomMoveViewport most({10000, 5000}, {0, -2500}, {10000, 10000});
    most.SetZoom(1600);
    EXPECT_EQ(most.Extent().cx, 1000000 / 1600 + 1);
    EXPECT_EQ(most.Extent().cy, 500000 / 1600 + 1);
    EXPECT_LE(most.AxisZoomX(), 1600);
    EXPECT_LE(most.Zoom(), 1600);
}

class ZoomMoveDialogTest : public ::testing::Test {
public:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
        const std::filesystem::path photo = dir.path() / std::filesystem::path(L"富士山.bmp");
        const auto bytes = pcxtest::BitmapOf(80, 60, 3);
        std::ofstream(photo, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(InsertPictureFrameFromFile(doc, photo.wstring(), -1, -1, &area), 0u);
        ASSERT_EQ(PCX_GetPictureViewport(doc, area, &startOrigin, &startExtent), 0);
    }
    void TearDown() override { PCX_Close(doc); }
    PcxXYWH Shown() const {
        PcxPoint origin{};
        PcxSize extent{};
        PCX_GetPictureViewport(doc, area, &origin, &extent);
        return {origin.x, origin.y, extent.cx, extent.cy};
    }
    static void Press(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

    SettingsTestRoot root;
    pctest::TempDir dir;
    PCXDOC doc = nullptr;
    int area = -1;
    PcxPoint startOrigin{};
    PcxSize startExtent{};
};

TEST_F(ZoomMoveDialogTest, TheCardFollowsHalfASecondAfterTheLastPress) {
    CZoomMoveDialog dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_EQ(::GetDlgItemInt(window, CZoomMoveDialog::kZoomPercent, nullptr, FALSE), 100u);
    EXPECT_EQ(::GetDlgItemInt(window, CZoomMoveDialog::kMoveAmount, nullptr, FALSE), 5u);
    EXPECT_FALSE(Enabled(window, CZoomMoveDialog::kCentre)) << "already centred";
    EXPECT_FALSE(Enabled(window, CZoomMoveDialog::kWholeZoom));

    Press(window, CZoomMoveDialog::kZoomIn);
    Press(window, CZoomMoveDialog::kRight);
    EXPECT_EQ(::GetDlgItemInt(window, CZoomMoveDialog::kZoomPercent, nullptr, FALSE), 105u);
    EXPECT_TRUE(Enabled(window, CZoomMoveDialog::kCentre));
    EXPECT_EQ(Shown().w, startExtent.cx) << "not yet on the card";
    ASSERT_TRUE(pctest::PumpUntil([&] { return Shown().w != startExtent.cx; }, 3000));
    const CZoomMoveViewport* working = dialog.Working();
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(Shown().x, working->Origin().x);
    EXPECT_EQ(Shown().w, working->Extent().cx);
    EXPECT_FALSE(dialog.IsWaiting());

    // The centre button puts the picture back at once.
    Press(window, CZoomMoveDialog::kCentre);
    EXPECT_EQ(working->Offset().x, 0);
    EXPECT_EQ(Shown().x, working->Origin().x);
    Press(window, IDCANCEL);
    EXPECT_EQ(dialog.GetResult(), IDCANCEL);
    EXPECT_EQ(Shown().x, startOrigin.x) << "Cancel shows the first view again";
    EXPECT_EQ(Shown().w, startExtent.cx);
}

TEST_F(ZoomMoveDialogTest, OkKeepsAChangeMadeJustBefore) {
    CZoomMoveDialog dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    ::SetDlgItemTextW(window, CZoomMoveDialog::kMoveAmount, L"12");
    Press(window, CZoomMoveDialog::kDown);
    ASSERT_TRUE(dialog.IsWaiting());
    const PcxPoint origin = dialog.Working()->Origin();
    Press(window, IDOK);
    EXPECT_EQ(dialog.GetResult(), IDOK);
    EXPECT_EQ(Shown().y, origin.y) << "the last press reached the card";
    EXPECT_EQ(CLongDialogProfile<3>(68).item[3], 12) << "the move amount for next time";
}

TEST_F(ZoomMoveDialogTest, TypedZoomIsKeptWithinItsRangeAndResetCentres) {
    CZoomMoveDialog dialog(doc);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    HWND zoom = ::GetDlgItem(window, CZoomMoveDialog::kZoomPercent);
    const auto type = [&](const wchar_t* text) {
        ::SetWindowTextW(zoom, text);
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(CZoomMoveDialog::kZoomPercent, EN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(zoom));
    };
    // The shown part is whole units: at 1600 % of a small picture the
    // zoom comes out a little under.
    type(L"2000");
    EXPECT_LE(dialog.Working()->Zoom(), 1600);
    EXPECT_GE(dialog.Working()->Zoom(), 1580);
    EXPECT_EQ(::GetDlgItemInt(window, CZoomMoveDialog::kZoomPercent, nullptr, FALSE),
              static_cast<UINT>(dialog.Working()->Zoom()));
    type(L"5");
    EXPECT_EQ(dialog.Working()->Zoom(), 10);
    EXPECT_FALSE(Enabled(window, CZoomMoveDialog::kZoomOut)) << "no further out";
    EXPECT_TRUE(Enabled(window, CZoomMoveDialog::kZoomIn));
    Press(window, CZoomMoveDialog::kLeft);
    Press(window, CZoomMoveDialog::kReset);
    EXPECT_EQ(dialog.Working()->Zoom(), 100);
    EXPECT_EQ(dialog.Working()->Offset().x, 0);
    EXPECT_TRUE(dialog.IsWaiting()) << "the card follows after the pause";
    Press(window, IDCANCEL);
}

TEST_F(ZoomMoveDialogTest, OnlyAPictureFrameWithItsPicture) {
    PCX_ReleaseSelect(doc);
    CZoomMoveDialog nothing(doc);
    EXPECT_FALSE(::IsWindow(nothing.CreateModeless(nullptr)));
    EXPECT_EQ(nothing.GetResult(), CZoomMoveDialog::kPendingError);
    EXPECT_EQ(nothing.PendingError(), 0x0F8010AFu);

    const int text = pcxtest::AddArea(doc, 6, {1000, 1000, 5000, 3000});
    PCX_SelectArea(doc, text, 1);
    CZoomMoveDialog onText(doc);
    EXPECT_FALSE(::IsWindow(onText.CreateModeless(nullptr)));
    EXPECT_EQ(onText.PendingError(), 0x0F8010AFu) << "a text frame";
}

}  // namespace
