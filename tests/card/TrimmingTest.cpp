// トリミング: the dialog over a real picture frame: OK shows the cropped
// part, Cancel the old view.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "SettingsTestRoot.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/LongDialogProfile.h"
#include "card/PictureInsertion.h"
#include "card/TrimmingDialog.h"

namespace {

class TrimmingDialogTest : public ::testing::Test {
public:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
        const std::filesystem::path photo = dir.path() / std::filesystem::path(L"謹賀新年.bmp");
        const auto bytes = pcxtest::BitmapOf(80, 60, 3);
        std::ofstream(photo, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_EQ(InsertPictureFrameFromFile(doc, photo.wstring(), -1, -1, &area), 0u);
        ASSERT_EQ(PCX_GetPictureViewport(doc, area, &startOrigin, &startExtent), 0);
        picture = LoadTrimPicture(doc, area);
        ASSERT_FALSE(picture.Empty());
    }
    void TearDown() override { PCX_Close(doc); }
    PcxXYWH Shown() const {
        PcxPoint origin{};
        PcxSize extent{};
        PCX_GetPictureViewport(doc, area, &origin, &extent);
        return {origin.x, origin.y, extent.cx, extent.cy};
    }
    PcxRect Frame() const { return PCX_GetAreaData(doc, area)->rect; }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
    static void Press(HWND dialog, int id) { ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    SettingsTestRoot root;
    pctest::TempDir dir;
    PCXDOC doc = nullptr;
    int area = -1;
    PcxPoint startOrigin{};
    PcxSize startExtent{};
    TrimPicture picture;
};

TEST_F(TrimmingDialogTest, ThePictureIsLoadedAsTheFrameShowsIt) {
    EXPECT_EQ(picture.width, 80);
    EXPECT_EQ(picture.height, 60);
    ASSERT_EQ(PCX_RotatePicture(doc, area, 1), 0);
    const TrimPicture turned = LoadTrimPicture(doc, area);
    EXPECT_EQ(turned.width, 60) << "a quarter turn stands the photo up";
    EXPECT_EQ(turned.height, 80);
    // The top-left pixel of the turned picture is the bottom-left of the original.
    EXPECT_EQ(turned.pixels[0] & 0xFFFFFF,
              picture.pixels[static_cast<std::size_t>(59) * 80] & 0xFFFFFF);
}

TEST_F(TrimmingDialogTest, OkShowsTheCroppedPartAndTheFrameKeepsItsArea) {
    const PcxRect frameBefore = Frame();
    CTrimmingDialog dialog(doc, area, picture, false);
    HWND window = dialog.CreateModeless(nullptr);
    ASSERT_TRUE(::IsWindow(window));
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    EXPECT_FALSE(Enabled(window, CTrimmingDialog::kOriginalRatio)) << "an undistorted picture";
    EXPECT_TRUE(dialog.KeepsOriginalRatio());
    EXPECT_EQ(dialog.DisplayZoom() % 5, 0);
    EXPECT_GE(dialog.DisplayZoom(), 5);
    for (int id : {CTrimmingDialog::kUp, CTrimmingDialog::kDown, CTrimmingDialog::kLeft, CTrimmingDialog::kRight})
        EXPECT_FALSE(Enabled(window, id)) << "the whole picture cannot move";

    // The mouse takes the bottom-right corner half way in.
    CTrimView* view = dialog.View();
    ASSERT_NE(view, nullptr);
    const RECT crop = view->CropInClient();
    const POINT corner{crop.right - 2, crop.bottom - 2};
    ASSERT_EQ(view->HitTest(corner), 2);
    const LPARAM from = MAKELPARAM(corner.x, corner.y);
    const LPARAM to = MAKELPARAM(corner.x - (crop.right - crop.left) / 2, corner.y - (crop.bottom - crop.top) / 2);
    ::PostMessageW(view->GetHwnd(), WM_MOUSEMOVE, MK_LBUTTON, to);
    ::PostMessageW(view->GetHwnd(), WM_LBUTTONUP, 0, to);
    ::SendMessageW(view->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, from);
    pctest::PumpFor(100);
    const PcxRect cropped = view->GetCropInPicture();
    PcxSize whole{};
    ASSERT_EQ(PCX_GetPictureSize(doc, area, &whole), 0);
    EXPECT_NEAR(cropped.right - cropped.left, whole.cx / 2, whole.cx / 40) << "half the picture";
    EXPECT_NEAR(cropped.bottom - cropped.top, whole.cy / 2, whole.cy / 40);
    EXPECT_EQ(cropped.left, 0);
    EXPECT_TRUE(Enabled(window, CTrimmingDialog::kRight)) << "the arrows follow the drag";
    EXPECT_FALSE(Enabled(window, CTrimmingDialog::kLeft));
    pctest::SaveScreenshot(pctest::CaptureClient(window), "card-editing-trimming-dialog");

    Press(window, CTrimmingDialog::kRight);
    const PcxRect nudged = view->GetCropInPicture();
    EXPECT_GT(nudged.left, 0);
    Press(window, IDOK);
    EXPECT_EQ(dialog.GetResult(), IDOK);
    const PcxXYWH shown = Shown();
    EXPECT_EQ(shown.x, nudged.left);
    EXPECT_EQ(shown.w, nudged.right - nudged.left);
    EXPECT_EQ(shown.h, nudged.bottom - nudged.top);
    const PcxRect frame = Frame();
    EXPECT_EQ(frame.left, frameBefore.left);
    EXPECT_EQ(frame.top, frameBefore.top);
    const double areaBefore = static_cast<double>(frameBefore.right - frameBefore.left) * (frameBefore.bottom - frameBefore.top);
    const double areaAfter = static_cast<double>(frame.right - frame.left) * (frame.bottom - frame.top);
    EXPECT_NEAR(areaAfter, areaBefore, areaBefore * 0.03) << "the same shape: the frame keeps its area";
}

TEST_F(TrimmingDialogTest, CancelPutsTheFirstViewBackAndWrongFramesFail) {
    {
        CTrimmingDialog dialog(doc, area, picture, false);
        HWND window = dialog.CreateModeless(nullptr);
        ASSERT_TRUE(::IsWindow(window));
        Press(window, CTrimmingDialog::kZoomIn);
        Press(window, IDCANCEL);
        EXPECT_EQ(dialog.GetResult(), IDCANCEL);
        EXPECT_EQ(Shown().x, startOrigin.x);
        EXPECT_EQ(Shown().w, startExtent.cx);
        EXPECT_EQ(CLongDialogProfile<5>(122).item[5], 0) << "zoom link as it was";
    }
    // A text frame is no picture frame.
    const std::int32_t text[2] = {6, 0};
    const int textArea = PCX_CreateNewArea(doc, text);
    ASSERT_GE(textArea, 0);
    CTrimmingDialog dialog(doc, textArea, picture, false);
    dialog.CreateModeless(nullptr);
    EXPECT_EQ(dialog.GetResult(), CTrimmingDialog::kPendingError);
    EXPECT_EQ(dialog.PendingError(), 0x0F8010AFu);
}

}  // namespace
