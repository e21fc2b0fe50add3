// Bitmap and DIB buttons on a real dialog: presses by mouse and keyboard,
// toggles, the default button, sizes, bitmap slots and their proxies.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "WindowTestKit.h"
#include "controls/dialog/buttons/QNBitmapButton.h"
#include "controls/dialog/buttons/QNBitmapButtonProxy.h"
#include "controls/dialog/buttons/QNBitmapLabel.h"
#include "controls/dialog/buttons/QNDIBButton.h"
#include "controls/dialog/buttons/QNDIBLabel.h"
#include "controls/dialog/buttons/QNMultiBitmapLabel.h"
#include "controls/dialog/buttons/QNPictureOptionButton.h"
#include "controls/dialog/buttons/QNPopupMenuButton.h"

namespace {

using BitmapButtonTest = ButtonDialogTest;

// Looks at each template item twice: the window class name shows what the dialog template asked
// for, and the dynamic_cast shows which C++ object was attached to the window. An item without an
// object also fails, because a dynamic_cast of null gives null.
TEST_F(BitmapButtonTest, TemplateItemsBecomeTheRealControls) {
    struct Case {
        int id;
        const char* className;
        bool (*is)(CFwWnd*);
    } cases[] = {
        {100, "QNBitmapButton10", [](CFwWnd* w) { return dynamic_cast<CQNBitmapButton*>(w) != nullptr; }},
        {110, "QNPictureOptionButton10", [](CFwWnd* w) { return dynamic_cast<CQNPictureOptionButton*>(w) != nullptr; }},
        {120, "QNPopupMenuButton10", [](CFwWnd* w) { return dynamic_cast<CQNPopupMenuButton*>(w) != nullptr; }},
        {130, "QNBitmapLabel10", [](CFwWnd* w) { return dynamic_cast<CQNBitmapLabel*>(w) != nullptr; }},
        {131, "QNMultiBitmapLabel10", [](CFwWnd* w) { return dynamic_cast<CQNMultiBitmapLabel*>(w) != nullptr; }},
        {132, "QNDIBLabel10", [](CFwWnd* w) { return dynamic_cast<CQNDIBLabel*>(w) != nullptr; }},
        {140, "QNDIBButton10", [](CFwWnd* w) { return dynamic_cast<CQNDIBButton*>(w) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        HWND window = Item(c.id);
        ASSERT_NE(window, nullptr);
        char name[64] = {};
        ::GetClassNameA(window, name, sizeof name);
        EXPECT_STREQ(name, c.className);
        EXPECT_TRUE(c.is(CFwWnd::FromHandlePermanent(window)));
    }
    // The creation style's low word became each control's style.
    EXPECT_EQ(Control<CQNBitmapButton>(101)->GetStyle(), 0x04u);
    EXPECT_EQ(Control<CQNDIBButton>(141)->GetStyle(), 0x11u);
    EXPECT_EQ(Control<CQNDIBLabel>(132)->GetStyle(), 0x02u);
}

// The mouse messages go straight to the button, so the real cursor plays no part. The button keeps
// the capture while the pointer is outside; the pressed look follows the pointer, and only the
// place of the release decides about the click.
TEST_F(BitmapButtonTest, PressFollowsThePointerAndClicksOnlyWhenReleasedInside) {
    HWND button = Item(100);
    auto* control = Control<CQNBitmapButton>(100);
    Press(button, 5, 5);
    EXPECT_TRUE(control->IsPressed());
    EXPECT_EQ(::GetCapture(), button);
    Move(button, 500, 5);
    EXPECT_FALSE(control->IsPressed());
    Move(button, 6, 6);
    EXPECT_TRUE(control->IsPressed());
    Release(button, 6, 6);
    EXPECT_FALSE(control->IsPressed());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(Codes(100), (std::vector<UINT>{BN_CLICKED}));

    // The list of codes still holds the click of the first half, so one entry here means that this
    // second press added none.
    Press(button, 5, 5);
    Move(button, -20, 5);
    Release(button, -20, 5);
    EXPECT_EQ(Codes(100), (std::vector<UINT>{BN_CLICKED})) << "released outside: no click";
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Windows sends WM_LBUTTONDBLCLK in place of the second WM_LBUTTONDOWN. The button has to take it
// as a press, or the second release would have nothing to finish and one click would be lost.
TEST_F(BitmapButtonTest, DoubleClickGivesTwoClicks) {
    HWND button = Item(100);
    Click(button);
    ::SendMessageA(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    Release(button, 3, 3);
    EXPECT_EQ(Codes(100), (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(BitmapButtonTest, SpaceKeyClicksUnlessTheMouseHoldsTheButton) {
    HWND button = Item(100);
    auto* control = Control<CQNBitmapButton>(100);
    ::SetFocus(button);
    ::SendMessageA(button, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(control->IsPressed());
    // Bit 0x4 is the pressed state and bit 0x8 the focus, as in the standard BM_GETSTATE answer.
    EXPECT_EQ(control->GetState() & 0xC, 0xCu) << "pressed and focused";
    ::SendMessageA(button, WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(control->IsPressed());
    EXPECT_EQ(Codes(100), (std::vector<UINT>{BN_CLICKED}));

    // The mouse holds it: space changes nothing, and the release outside
    // says nothing either.
    Press(button, 5, 5);
    // Moving outside makes IsPressed false while the capture stays, so a space key that wrongly
    // pressed the button would show up in the next check.
    Move(button, -9, 5);
    ::SendMessageA(button, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_FALSE(control->IsPressed());
    ::SendMessageA(button, WM_KEYUP, VK_SPACE, 0);
    Release(button, -9, 5);
    EXPECT_EQ(Codes(100), (std::vector<UINT>{BN_CLICKED}));
}

// Each message must end the press by itself. They are sent with wParam 0, which for WM_ENABLE
// means disabled, but the window is never really disabled, so the next round can press it again
// without any repair.
TEST_F(BitmapButtonTest, LosingTheFocusOrTheEnableEndsAPress) {
    HWND button = Item(100);
    auto* control = Control<CQNBitmapButton>(100);
    for (UINT message : {WM_CANCELMODE, WM_KILLFOCUS, WM_ENABLE}) {
        Press(button, 5, 5);
        ASSERT_TRUE(control->IsPressed());
        ::SendMessageA(button, message, 0, 0);
        EXPECT_FALSE(control->IsPressed()) << message;
        EXPECT_EQ(::GetCapture(), nullptr) << message;
        // The release comes at a point inside the button, where it would click if the press were
        // still alive.
        Release(button, 5, 5);
    }
    EXPECT_TRUE(Codes(100).empty()) << "a cancelled press never clicks";
}

// RecordingDialog reads the check state while it handles the notification, so checksSeen is what a
// parent finds at that moment. For the toggle the first BM_CLICK goes 0 to 1 and the parent sees
// 1, the second goes back and it sees 0. Notifying before flipping would give {0, 1}.
TEST_F(BitmapButtonTest, ToggleFlipsBeforeNotifying) {
    struct Case {
        int id;
        std::vector<int> checksSeen;
        int finalCheck;
    } cases[] = {
        {100, {0, 0}, 0},   // push button: GetCheck stays 0
        {101, {1, 0}, 0},   // toggle: the parent sees the new state
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The loop below takes every recorded event without looking at its id, so those of the
        // previous case have to go first.
        dialog.heard.clear();
        auto* control = Control<CQNBitmapButton>(c.id);
        for (int i = 0; i < 2; ++i)
            ::SendMessageA(Item(c.id), BM_CLICK, 0, 0);
        std::vector<int> seen;
        for (const Heard& h : dialog.heard)
            seen.push_back(h.check);
        EXPECT_EQ(seen, c.checksSeen);
        EXPECT_EQ(control->GetCheck(), c.finalCheck);
        EXPECT_EQ(Codes(c.id), (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
    }
    // A mouse click toggles too; dropping the toggle style clears the check.
    auto* toggle = Control<CQNBitmapButton>(101);
    Click(Item(101));
    EXPECT_EQ(toggle->GetCheck(), 1);
    toggle->SetButtonStyle(0, FALSE);
    // Bit 0 of the state is the check. The toggle was checked just above, so a 0 here comes from
    // the style change.
    EXPECT_EQ(toggle->GetState() & 1, 0u);
    EXPECT_EQ(::GetWindowLongA(Item(101), GWL_STYLE) & 0x7F, 0) << "the window style follows";
}

// The default flag arrives by BM_SETSTYLE, as a dialog sends it when the focus moves. It decides
// both the dialog code and whether Enter is taken: a default button eats the key and clicks, any
// other leaves it alone.
TEST_F(BitmapButtonTest, DialogCodeAndEnterFollowTheDefaultFlag) {
    HWND button = Item(100);
    auto* control = Control<CQNBitmapButton>(100);
    struct Case {
        DWORD style;
        WPARAM setStyle;
        LRESULT code;
        BOOL enterEaten;
    } cases[] = {
        {0x00, BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, FALSE},
        {0x00, BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON, TRUE},
        {0x10, BS_DEFPUSHBUTTON, DLGC_BUTTON, FALSE},  // never default: BM_SETSTYLE ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setStyle + c.style);
        dialog.heard.clear();
        // The library style has to be in place before BM_SETSTYLE is sent, because 0x10 makes the
        // button ignore that message. BM_SETSTYLE with BS_PUSHBUTTON at the end of the round
        // clears the flag, so no case inherits it.
        control->SetButtonStyle(c.style, FALSE);
        ::SendMessageA(button, BM_SETSTYLE, c.setStyle, 0);
        EXPECT_EQ(::SendMessageA(button, WM_GETDLGCODE, 0, 0), c.code);
        // The key is handed to PreTranslateMessage directly, since a sent WM_KEYDOWN would not
        // pass through the message loop where that method is called.
        MSG enter = {button, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
        EXPECT_EQ(control->PreTranslateMessage(&enter), c.enterEaten);
        EXPECT_EQ(Codes(100).size(), c.enterEaten ? 1u : 0u);
        ::SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, 0);
    }
}

// The first three cases use one 64 x 32 picture. As a mask strip it shows 64 / 2 = 32 pixels of
// width, and the edge adds 4 in each direction, giving 36 x 36. Style 0x40 drops the edge: 32 x
// 32. Style 0x20 uses the full width: 64 + 4 = 68 by 36. The DIB button follows the same sums, 24
// and 24 + 4 = 28.
TEST_F(BitmapButtonTest, SizeToContentTakesTheBitmapSize) {
    struct Case {
        int id;
        DWORD style;
        WORD picture;
        SIZE size;
    } cases[] = {
        {103, 0x01, kPicStrip64, {36, 36}},  // mask strip: half the width, plus the edge
        {103, 0x41, kPicStrip64, {32, 32}},  // flat: no edge
        {103, 0x21, kPicStrip64, {68, 36}},  // system colours: no strip
        {141, 0x11, kPicStrip48, {24, 24}},  // flat DIB strip
        {141, 0x01, kPicStrip48, {28, 28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style + c.picture);
        HWND window = Item(c.id);
        // The branch relies on Control giving null when the item is of another type, as it is for
        // 141.
        if (auto* bitmap = Control<CQNBitmapButton>(c.id)) {
            bitmap->SetButtonStyle(c.style, FALSE);
            ASSERT_TRUE(bitmap->SetBitmap(c.picture, 0, FALSE));
            EXPECT_TRUE(bitmap->SizeToContent(FALSE));
        } else {
            // This button gets its style through the window style instead of a method call. Only
            // the low word is replaced; the high word holds WS_CHILD, WS_VISIBLE and the like and
            // must survive.
            auto* dib = Control<CQNDIBButton>(c.id);
            ::SetWindowLongA(window, GWL_STYLE, (::GetWindowLongA(window, GWL_STYLE) & ~0xFFFF) | c.style);
            EXPECT_EQ(dib->GetStyle(), c.style) << "WM_STYLECHANGED applies the style";
            ASSERT_TRUE(dib->SetDibId(c.picture, 0, FALSE));
            EXPECT_TRUE(dib->SizeToContent(FALSE));
        }
        RECT rc = {};
        ::GetWindowRect(window, &rc);
        EXPECT_EQ(rc.right - rc.left, c.size.cx);
        EXPECT_EQ(rc.bottom - rc.top, c.size.cy);
    }
}

TEST_F(BitmapButtonTest, BitmapSlotsRefuseBadSlotsAndMissingBitmaps) {
    auto* control = Control<CQNBitmapButton>(100);
    ASSERT_TRUE(control->SetBitmap(kPicNormal, 0, FALSE));
    HBITMAP normal = control->GetBitmap(0);
    ASSERT_NE(normal, nullptr);
    // Slots run from 0 to 3, so 4 is the first one refused, even though this bitmap exists.
    EXPECT_FALSE(control->SetBitmap(kPicPressed, 4, FALSE));
    EXPECT_FALSE(control->SetBitmap(kPicMissing, 0, FALSE));
    EXPECT_EQ(control->GetBitmap(0), normal) << "a failed load keeps the slot";
    EXPECT_EQ(control->GetBitmap(4), nullptr);

    // One missing bitmap fails the whole call but the others still load.
    EXPECT_FALSE(control->SetBitmaps(kPicNormal, kPicMissing, kPicFocused, 0, FALSE));
    EXPECT_NE(control->GetBitmap(0), nullptr);
    EXPECT_EQ(control->GetBitmap(1), nullptr);
    EXPECT_NE(control->GetBitmap(2), nullptr);

    // A handle the caller keeps comes back when replaced; an owned one does not.
    HBITMAP mine = ::CreateBitmap(8, 8, 1, 32, nullptr);
    // The return value is the bitmap pushed out of the slot that the caller must now look after.
    // It is null when the slot was empty and also when the same handle is set again; otherwise a
    // caller who deletes what comes back would destroy the bitmap still in use.
    EXPECT_EQ(control->SetBitmapHandle(mine, 3, FALSE, FALSE), nullptr) << "the slot was empty";
    EXPECT_EQ(control->SetBitmapHandle(mine, 3, FALSE, FALSE), nullptr) << "already there";
    EXPECT_EQ(control->SetBitmapHandle(nullptr, 3, FALSE, FALSE), mine);
    EXPECT_NE(::GetObjectType(mine), 0u) << "not deleted: the caller owns it";
    ::DeleteObject(mine);
}

// A slot filled by resource id can be loaded again with the new system colours. A slot filled by
// handle has no id to load from, so it has to be left as it is.
TEST_F(BitmapButtonTest, SysColorChangeReloadsOnlyNamedSlots) {
    auto* control = Control<CQNBitmapButton>(103);
    control->SetButtonStyle(0x20, FALSE);
    ASSERT_TRUE(control->SetBitmap(kPicSysColor, 0, FALSE));
    HBITMAP given = ::CreateBitmap(8, 8, 1, 32, nullptr);
    // The TRUE hands the bitmap over to the button, which is why the test does not delete it.
    control->SetBitmapHandle(given, 1, TRUE, FALSE);
    HBITMAP before = control->GetBitmap(0);
    // The pixel is read before the colour change is sent. Afterwards the old bitmap may be gone,
    // and only its handle value is compared.
    EXPECT_EQ(BitmapPixel(before, 0, 0), ::GetSysColor(COLOR_BTNFACE)) << "the face grey follows the system";
    ::SendMessageA(Item(103), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_NE(control->GetBitmap(0), nullptr);
    EXPECT_NE(control->GetBitmap(0), before) << "loaded again";
    EXPECT_EQ(control->GetBitmap(1), given) << "a handed-in bitmap stays";
}

// The proxy works on whatever window its handle names. With a window that is not a bitmap button
// its calls give null, FALSE or 0, and with a real one they reach the control.
TEST_F(BitmapButtonTest, ProxyAnswersZeroForOtherWindows) {
    CQNBitmapButtonProxy proxy;
    proxy.m_hWnd = Item(113);  // a system push button
    EXPECT_EQ(proxy.GetBitmap(0), nullptr);
    EXPECT_FALSE(proxy.SetBitmap(kPicNormal, 0, FALSE));
    EXPECT_EQ(proxy.GetState(), 0u);
    EXPECT_FALSE(proxy.SizeToContent(FALSE));
    proxy.m_hWnd = Item(101);
    EXPECT_TRUE(proxy.SetBitmap(kPicNormal, 0, FALSE));
    EXPECT_NE(proxy.GetBitmap(0), nullptr);
    EXPECT_EQ(proxy.GetBitmap(4), nullptr);
    EXPECT_TRUE(proxy.SetCheck(1, FALSE));
    EXPECT_EQ(proxy.GetCheck(), 1);
    // The handle was only borrowed from the dialog, so it is cleared before the proxy goes out of
    // scope.
    proxy.m_hWnd = nullptr;
}

// Here BM_CLICK notifies the parent but leaves the check alone, unlike on the bitmap toggle, where
// the same message flips it. Only the real mouse click changes GetCheck to 1.
TEST_F(BitmapButtonTest, DibButtonClickMessageDoesNotToggle) {
    HWND button = Item(140);
    auto* control = Control<CQNDIBButton>(140);
    ::SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(control->GetCheck(), 0);
    EXPECT_EQ(Codes(140), (std::vector<UINT>{BN_CLICKED}));
    Click(button);
    EXPECT_EQ(control->GetCheck(), 1) << "a mouse click toggles";
    EXPECT_EQ(Codes(140), (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
}

TEST_F(BitmapButtonTest, DibPaletteIsBackgroundWhileTheDialogIsInactive) {
    auto* control = Control<CQNDIBButton>(140);
    ASSERT_TRUE(control->SetDibId(kPicNormal, 0, FALSE));
    EXPECT_NE(control->GetPalette(), nullptr);
    ::SetForegroundWindow(dialog.m_hWnd);
    pctest::PumpPending();
    // Windows may refuse to bring a window to the foreground, so the active case is checked only
    // when the dialog really got there.
    if (::GetForegroundWindow() == dialog.m_hWnd) {
        EXPECT_EQ(control->DrawFlags() & 0x80u, 0u);
    }
    // A second top-level window takes the activation away from the dialog. The pump after it lets
    // the activation messages arrive before the flag is read.
    CFwWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    ::SetForegroundWindow(other.m_hWnd);
    pctest::PumpPending();
    EXPECT_EQ(control->DrawFlags() & 0x80u, 0x80u);
    other.DestroyWindow();
}

}  // namespace
