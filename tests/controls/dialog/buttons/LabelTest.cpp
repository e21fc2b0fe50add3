// Bitmap, multi-bitmap and DIB labels: picture placement, click
// notifications, frames added by id ranges and their proxies.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "controls/dialog/buttons/QNBitmapLabel.h"
#include "controls/dialog/buttons/QNBitmapLabelProxy.h"
#include "controls/dialog/buttons/QNDIBLabel.h"
#include "controls/dialog/buttons/QNDIBLabelProxy.h"
#include "controls/dialog/buttons/QNMultiBitmapLabel.h"

namespace {

using LabelTest = ButtonDialogTest;

// Checks where a label puts its picture, what mouse input it reports, and how frames and pictures
// get into it. The placement test calls a static function with plain rectangles. The others use
// the dialog fixture, where control 130 is a bitmap label, 131 a multi-bitmap label and 132 a DIB
// label. Input is sent to the label's window, the parent dialog gathers the notifications in its
// heard list, and drawing is judged by rendering the window into pixels. Cases that share one
// label must clear that list first.
TEST(LabelPlacementTest, StyleBitsPlaceThePicture) {
    const RECT client = {0, 0, 100, 60};
    const SIZE picture = {20, 10};
    // With a 100 x 60 client and a 20 x 10 picture, centring gives left (100 - 20) / 2 = 40 and
    // top (60 - 10) / 2 = 25. Right alignment gives left 100 - 20 = 80, and bottom alignment gives
    // top 60 - 10 = 50.
    struct Case {
        DWORD style;
        RECT expected;
    } cases[] = {
        {0x00, {40, 25, 60, 35}},   // centred
        {0x08, {40, 25, 60, 35}},   // centred, overriding the others
        {0x18, {40, 25, 60, 35}},
        {0x10, {80, 25, 100, 35}},  // right, vertically centred
        {0x20, {40, 0, 60, 10}},    // top, horizontally centred
        {0x30, {40, 0, 60, 10}},    // top wins over right
        {0x40, {40, 50, 60, 60}},   // bottom
        {0x50, {80, 25, 100, 35}},  // right wins over bottom
        {0x04, {0, 0, 100, 60}},    // stretched to the client
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        RECT r = CQNLabel::PictureRect(client, picture, c.style);
        EXPECT_TRUE(::EqualRect(&r, &c.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST_F(LabelTest, ClicksAreReportedOnlyWithTheNotifyStyle) {
    HWND label = Item(130);
    auto* control = Control<CQNBitmapLabel>(130);
    struct Case {
        DWORD style;
        int releaseX;
        std::vector<UINT> codes;
    } cases[] = {
        {0x00, 3, {}},
        {0x80, 3, {STN_CLICKED}},
        {0x80, 400, {}},  // released outside
    };
    // The capture must be gone after a release outside too, or the label would keep swallowing the
    // mouse. That last case sends no code although its style asks for notifications.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style + c.releaseX);
        dialog.heard.clear();
        control->SetStyle(c.style, FALSE, FALSE);
        Press(label, 3, 3);
        EXPECT_EQ(::GetCapture(), label);
        EXPECT_NE(::GetFocus(), label) << "labels never take the focus";
        Release(label, c.releaseX, 3);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(Codes(130), c.codes);
    }
    // The notify style of the last case is still set here. The double-click message comes without
    // a press before it, so only its own code may appear.
    dialog.heard.clear();
    ::SendMessageA(label, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(Codes(130), (std::vector<UINT>{STN_DBLCLK}));
}

TEST_F(LabelTest, MultiBitmapLabelAddsAnIdRangeInOrder) {
    HWND label = Item(131);
    auto* control = Control<CQNMultiBitmapLabel>(131);
    // 201 to 205 with 203 missing: the others still come, in order.
    EXPECT_EQ(::SendMessageA(label, BM_SETIMAGE, 205, 201), 0);
    ASSERT_EQ(control->GetCount(), 4);
    // These are the colours of 201, 202, 204 and 205. The gap at 203 closes up, so 204 becomes
    // frame 3.
    const COLORREF expected[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(0, 0, 128)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(BitmapPixel(control->GetBitmapAt(i + 1)), expected[i]) << i + 1;
    // Frames count from 1, so with four of them both 0 and 5 are out of range and give null.
    EXPECT_EQ(control->GetBitmapAt(0), nullptr);
    EXPECT_EQ(control->GetBitmapAt(5), nullptr);
    EXPECT_EQ(control->GetCurrent(), 1);
    control->SetCurrent(5, FALSE);
    EXPECT_EQ(control->GetCurrent(), 1) << "beyond the count: ignored";
    control->SetCurrent(3, FALSE);
    Rendered shown = Render(label);
    EXPECT_EQ(shown.At(shown.width / 2, shown.height / 2), RGB(0, 0, 255)) << "the current frame is drawn";
    control->RemoveAll(FALSE);
    EXPECT_EQ(control->GetCount(), 0);
    // The current frame goes back to 1 even with no frames left, so the next one added is current
    // at once.
    EXPECT_EQ(control->GetCurrent(), 1);
}

TEST_F(LabelTest, FirstFrameAddedWithRedrawRepaints) {
    HWND label = Item(131);
    auto* control = Control<CQNMultiBitmapLabel>(131);
    ::UpdateWindow(label);
    // The UpdateWindow call before this empties the update region, so a region found afterwards
    // comes from adding the frame.
    ASSERT_TRUE(control->AddBitmap(201, TRUE));
    RECT update = {};
    EXPECT_TRUE(::GetUpdateRect(label, &update, FALSE)) << "the first frame is the current one";
    ::UpdateWindow(label);
    ASSERT_TRUE(control->AddBitmap(202, TRUE));
    EXPECT_FALSE(::GetUpdateRect(label, &update, FALSE)) << "a later frame is not shown";
}

TEST_F(LabelTest, ProxiesReachOnlyTheirOwnLabels) {
    CQNBitmapLabelProxy bitmapProxy;
    bitmapProxy.m_hWnd = Item(130);
    EXPECT_TRUE(bitmapProxy.SetBitmap(kPicNormal, FALSE));
    EXPECT_FALSE(bitmapProxy.SetBitmap(kPicMissing, FALSE));
    EXPECT_NE(Control<CQNBitmapLabel>(130)->GetLabelBitmap(), nullptr) << "the old bitmap stays";
    bitmapProxy.m_hWnd = Item(132);
    EXPECT_FALSE(bitmapProxy.SetBitmap(kPicNormal, FALSE)) << "a DIB label is not a bitmap label";
    // The proxy only borrows the dialog's control, so it lets go of the handle before it is
    // destroyed.
    bitmapProxy.m_hWnd = nullptr;

    CQNDIBLabelProxy dibProxy;
    dibProxy.m_hWnd = Item(132);
    EXPECT_TRUE(dibProxy.SetDib(kPicStrip48, FALSE));
    EXPECT_FALSE(dibProxy.SetDib(kPicMissing, FALSE));
    EXPECT_NE(Control<CQNDIBLabel>(132)->GetDib(), nullptr);
    dibProxy.m_hWnd = Item(130);
    EXPECT_FALSE(dibProxy.SetDib(kPicNormal, FALSE));
    dibProxy.m_hWnd = nullptr;
}

TEST_F(LabelTest, DibLabelDrawsTheMaskStripTransparently) {
    HWND label = Item(132);  // style 0x02: mask strip
    auto* control = Control<CQNDIBLabel>(132);
    ASSERT_TRUE(control->SetDib(kPicStrip48, FALSE));
    Rendered shown = Render(label);
    // The 48 x 24 strip holds two halves of 24 x 24, image and mask. The centre therefore falls
    // inside the picture and the corner outside its mask.
    int cx = shown.width / 2, cy = shown.height / 2;
    EXPECT_EQ(shown.At(cx, cy), RGB(0, 160, 0)) << "the image half inside its mask";
    EXPECT_NE(shown.At(0, 0), RGB(0, 160, 0)) << "the background around it";
    EXPECT_NE(shown.At(0, 0), RGB(0, 0, 0)) << "the masked-out image pixels do not show";
}

}  // namespace
