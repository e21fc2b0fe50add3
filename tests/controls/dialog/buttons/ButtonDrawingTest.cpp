// What the buttons and labels draw in each state, the shared drawing
// helpers, what accessibility tools read, and a screenshot of the dialog.
#include <gtest/gtest.h>

#include "ButtonTestSupport.h"
#include "WindowTestKit.h"
#include "controls/dialog/buttons/ButtonDrawing.h"
#include "controls/dialog/buttons/QNBitmapButton.h"
#include "controls/dialog/buttons/QNBitmapLabel.h"
#include "controls/dialog/buttons/QNDIBButton.h"
#include "controls/dialog/buttons/QNMultiBitmapLabel.h"
#include "controls/dialog/buttons/QNPictureOptionButton.h"
#include "controls/dialog/buttons/QNPopupMenuButton.h"
#include "uilib/accessibility/QxAccessibleBase.h"

namespace {

using ButtonDrawingTest = ButtonDialogTest;

// A colour without any hue has three equal channels, whatever its brightness.
bool IsGrey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

// Each case brings the same button into a state, renders it and then undoes the state with leave,
// so the next case starts from normal. The pictures have different colours, so the centre pixel
// tells which slot was drawn.
TEST_F(ButtonDrawingTest, BitmapButtonShowsTheSlotOfItsState) {
    HWND button = Item(101);  // toggle
    auto* control = Control<CQNBitmapButton>(101);
    struct Case {
        const char* state;
        bool withDisabledSlot;
        void (*enter)(HWND);
        void (*leave)(HWND);
        // RGB() leaves the top byte zero, so this marker cannot be mistaken for a real colour.
        COLORREF centre;  // 0xFFFFFFFF: a faded grey
    } cases[] = {
        {"normal", true, [](HWND) {}, [](HWND) {}, kBlue},
        {"pressed", true, [](HWND b) { Press(b, 5, 5); }, [](HWND b) { ::SendMessageA(b, WM_CANCELMODE, 0, 0); }, kRed},
        {"checked", true, [](HWND b) { ::SendMessageA(b, BM_CLICK, 0, 0); },
         [](HWND b) { ::SendMessageA(b, BM_CLICK, 0, 0); }, kRed},
        {"focused", true, [](HWND b) { ::SetFocus(b); }, [](HWND b) { ::SetFocus(::GetParent(b)); }, kGreen},
        {"disabled", true, [](HWND b) { ::EnableWindow(b, FALSE); }, [](HWND b) { ::EnableWindow(b, TRUE); },
         RGB(128, 128, 128)},
        {"disabled, faded", false, [](HWND b) { ::EnableWindow(b, FALSE); },
         [](HWND b) { ::EnableWindow(b, TRUE); }, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // An id of 0 counts as no picture and not as a failed load. It must also empty the slot,
        // since the faded case comes right after one that filled it.
        ASSERT_TRUE(control->SetBitmaps(kPicNormal, kPicPressed, kPicFocused, c.withDisabledSlot ? kPicDisabled : 0,
                                        FALSE));
        c.enter(button);
        Rendered shown = Render(button);
        COLORREF centre = shown.At(shown.width / 2, shown.height / 2);
        if (c.centre == 0xFFFFFFFF) {
            EXPECT_TRUE(IsGrey(centre)) << std::hex << centre;
            // The disabled picture is grey 128, so a brighter grey proves that the normal picture
            // was faded and the old slot is not still in use.
            EXPECT_GT(GetRValue(centre), 128) << "lighter than the disabled slot's grey";
        } else {
            // Pressed and checked content moves one pixel; the centre stays inside the square.
            EXPECT_EQ(centre, c.centre) << std::hex << centre;
        }
        c.leave(button);
    }
}

// The opposite corners show which way the edge is lit. A raised face has the highlight at the top
// left and the dark shadow at the bottom right; a checked one has them swapped.
TEST_F(ButtonDrawingTest, PressedAndCheckedFacesAreSunken) {
    HWND button = Item(101);
    ASSERT_TRUE(Control<CQNBitmapButton>(101)->SetBitmap(kPicNormal, 0, FALSE));
    COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT), dark = ::GetSysColor(COLOR_3DDKSHADOW);
    Rendered up = Render(button);
    EXPECT_EQ(up.At(0, 0), highlight);
    EXPECT_EQ(up.At(up.width - 1, up.height - 1), dark);
    ::SendMessageA(button, BM_CLICK, 0, 0);
    Rendered checked = Render(button);
    EXPECT_EQ(checked.At(0, 0), dark);
    EXPECT_EQ(checked.At(checked.width - 1, checked.height - 1), highlight);
}

TEST_F(ButtonDrawingTest, TextButtonDrawsItsCaptionEmbossedWhenDisabled) {
    HWND button = Item(102);  // "印刷(&P)", text style
    Rendered enabled = Render(button);
    RECT all = {0, 0, enabled.width, enabled.height};
    // Contains looks for an exact match, so one pixel in the pure text colour is enough and
    // blended edge pixels do not count.
    EXPECT_TRUE(enabled.Contains(all, ::GetSysColor(COLOR_BTNTEXT)));
    ::EnableWindow(button, FALSE);
    Rendered disabled = Render(button);
    EXPECT_FALSE(disabled.Contains(all, ::GetSysColor(COLOR_BTNTEXT)));
    EXPECT_TRUE(disabled.Contains(all, ::GetSysColor(COLOR_GRAYTEXT)));
}

// The caption is emptied first, so any pixel in the text colour must belong to the arrow. The
// second half makes the button 20 x 40, narrower than it is high, where the arrow has to
// disappear.
TEST_F(ButtonDrawingTest, PopupCaptionFaceHasAnArrowOnlyWhenWide) {
    HWND button = Item(120);
    COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    ::SetWindowTextW(button, L"");
    Rendered wide = Render(button);
    // The arrow is looked for in the square at the right end, as wide as the button is high.
    RECT square = {wide.width - wide.height, 0, wide.width, wide.height};
    EXPECT_TRUE(wide.Contains(square, text)) << "the drop arrow";
    ::SetWindowPos(button, nullptr, 0, 0, 20, 40, SWP_NOMOVE | SWP_NOZORDER);
    Rendered tall = Render(button);
    // Three pixels are left out on each side, because the colours of the edge could match the text
    // colour.
    RECT inner = {3, 3, tall.width - 3, tall.height - 3};
    EXPECT_FALSE(tall.Contains(inner, text)) << "no arrow, no caption";
}

TEST(ButtonDrawingHelpersTest, OutOfRangeFlagsDrawNothingAndMaskStripsDrawHalfWidth) {
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // The bitmaps are made from the screen DC. A new memory DC holds a monochrome bitmap, and one
    // compatible with it would have no colours.
    HBITMAP target = ::CreateCompatibleBitmap(screen, 64, 64);
    // 32 x 16 mask strip: left half black mask (all opaque), right half red.
    HBITMAP strip = ::CreateCompatibleBitmap(screen, 32, 16);
    ::ReleaseDC(nullptr, screen);
    // The strip is selected only while it is painted. A bitmap can be in just one DC at a time, so
    // it has to leave this one before the helpers get it.
    HGDIOBJ old = ::SelectObject(dc, strip);
    RECT left = {0, 0, 16, 16}, right = {16, 0, 32, 16};
    ::FillRect(dc, &left, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(dc, &right, red);
    ::SelectObject(dc, target);
    RECT all = {0, 0, 64, 64};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    // The flags 32 and 256 lie outside what the helpers accept. Both frames start at (0, 0), and
    // the valid strip call below draws from there too, so that one pixel shows whether something
    // was painted.
    RECT frame = {0, 0, 40, 40};
    DrawButtonFrame(dc, &frame, 32);
    DrawButtonEdge(dc, &frame, 32);
    DrawStateBitmap(dc, all, strip, 256);
    DrawBitmapFaded(dc, all, strip, 256);
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(255, 255, 255)) << "nothing drawn";

    DrawStateBitmap(dc, all, strip, kBitmapMaskStrip);
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(255, 0, 0));
    // (15, 15) is the last pixel of the 16 x 16 picture; (16, 0) and (0, 16) are the first ones
    // beyond it to the right and below.
    EXPECT_EQ(::GetPixel(dc, 15, 15), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 16, 0), RGB(255, 255, 255)) << "16 x 16, not 32";
    EXPECT_EQ(::GetPixel(dc, 0, 16), RGB(255, 255, 255));

    ::SelectObject(dc, old);
    ::DeleteObject(red);
    ::DeleteObject(strip);
    ::DeleteObject(target);
    ::DeleteDC(dc);
}

// The states are set up before the table is checked: 100 becomes the default button, 111 is
// checked and 130 is disabled. The shortcut is built from the letter that the name shows in
// brackets, so a control without a caption has neither.
TEST_F(ButtonDrawingTest, AccessibilityToolsReadJapaneseCaptionsAndStates) {
    ::SendMessageA(Item(100), BM_SETSTYLE, BS_DEFPUSHBUTTON, 0);
    ::SendMessageA(Item(111), BM_SETCHECK, BST_CHECKED, 0);
    ::EnableWindow(Item(130), FALSE);
    struct Case {
        int id;
        const wchar_t* name;
        const wchar_t* shortcut;
        long role;
        long stateSet, stateClear;
        const wchar_t* action;
    } cases[] = {
        {100, L"保存(S)", L"Alt+S", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_DEFAULT | STATE_SYSTEM_FOCUSABLE,
         STATE_SYSTEM_PRESSED, L"押す"},
        {111, L"横書き(H)", L"Alt+H", ROLE_SYSTEM_RADIOBUTTON, STATE_SYSTEM_CHECKED, STATE_SYSTEM_PRESSED,
         L"選択する"},
        {120, L"差出人(F)", L"Alt+F", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_DEFAULT, L""},
        {130, L"", L"", ROLE_SYSTEM_GRAPHIC, STATE_SYSTEM_READONLY | STATE_SYSTEM_UNAVAILABLE,
         STATE_SYSTEM_FOCUSABLE, L""},
        {140, L"", L"", ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_DEFAULT, L"押す"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        IAccessible* acc = AccessibleOf(Item(c.id));
        ASSERT_NE(acc, nullptr);
        EXPECT_EQ(AccName(acc), c.name);
        EXPECT_EQ(AccShortcut(acc), c.shortcut);
        EXPECT_EQ(AccRole(acc), c.role);
        long state = AccState(acc);
        // All bits of stateSet must be present and none of stateClear; other bits are left open.
        EXPECT_EQ(state & c.stateSet, c.stateSet) << std::hex << state;
        EXPECT_EQ(state & c.stateClear, 0) << std::hex << state;
        EXPECT_EQ(AccDefaultAction(acc), c.action);
        // Child ids start at 1, while 0 stands for the control itself, so 1 is the first id that
        // has to be refused.
        VARIANT child = ChildIdVariant(1);
        BSTR name = nullptr;
        EXPECT_EQ(acc->get_accName(child, &name), E_INVALIDARG) << "no children";
        acc->Release();
    }
    // A popup button with a menu offers to open it.
    ASSERT_TRUE(Control<CQNPopupMenuButton>(120)->LoadMenu(7200));
    IAccessible* popup = AccessibleOf(Item(120));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(AccDefaultAction(popup), L"開く");
    popup->Release();
}

// One accessible object is kept across the disabling, so its second answers must come from the
// button's present state and not from values stored when it was made.
TEST_F(ButtonDrawingTest, DefaultActionClicksOnlyEnabledButtons) {
    IAccessible* acc = AccessibleOf(Item(101));
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->accDoDefaultAction(ChildIdVariant(0)), S_OK);
    EXPECT_EQ(Control<CQNBitmapButton>(101)->GetCheck(), 1) << "the toggle flips";
    EXPECT_EQ(Codes(101), (std::vector<UINT>{BN_CLICKED}));
    ::EnableWindow(Item(101), FALSE);
    // S_FALSE reports that nothing was done without being a failure code; the count of events
    // below stays at 1.
    EXPECT_EQ(acc->accDoDefaultAction(ChildIdVariant(0)), S_FALSE);
    EXPECT_EQ(AccDefaultAction(acc), L"");
    EXPECT_EQ(Codes(101).size(), 1u);
    acc->Release();
}

// Puts the controls into differing states so that one picture shows many of them at once. The test
// checks that the capture can be taken and saved; it does not compare pixels.
TEST_F(ButtonDrawingTest, ScreenshotOfEveryControl) {
    Control<CQNBitmapButton>(100)->SetBitmaps(kPicNormal, kPicPressed, kPicFocused, kPicDisabled, FALSE);
    Control<CQNBitmapButton>(100)->SetButtonStyle(0x08, FALSE);  // caption face
    Control<CQNBitmapButton>(101)->SetBitmaps(kPicNormal, kPicPressed, kPicFocused, 0, FALSE);
    ::SendMessageA(Item(101), BM_CLICK, 0, 0);
    Control<CQNBitmapButton>(103)->SetBitmap(kPicStrip64, 0, FALSE);
    ::EnableWindow(Item(103), FALSE);
    Control<CQNPictureOptionButton>(110)->SetPicture(kPicFocused, CQNPictureOptionButton::kPictureBitmap, FALSE);
    Control<CQNPictureOptionButton>(111)->SetPicture(kPicNormal, CQNPictureOptionButton::kPictureBitmap, FALSE);
    ::SendMessageA(Item(110), BM_SETCHECK, BST_CHECKED, 0);
    Control<CQNPictureOptionButton>(114)->SetPicture(kPicPressed, CQNPictureOptionButton::kPictureBitmap, FALSE);
    ::EnableWindow(Item(114), FALSE);
    Control<CQNPopupMenuButton>(121)->SetBitmap(kPicSysColor, FALSE);
    Control<CQNBitmapLabel>(130)->SetBitmap(kPicFocused, FALSE);
    ::SendMessageA(Item(131), BM_SETIMAGE, 201, 205);
    ::SendMessageA(Item(132), BM_SETIMAGE, 0, kPicStrip48);
    ::SendMessageA(Item(140), BM_SETIMAGE, 0, kPicNormal);
    ::SendMessageA(Item(141), BM_SETIMAGE, 0, kPicStrip48);
    ::SetFocus(Item(120));
    ::SetWindowPos(dialog.m_hWnd, HWND_TOPMOST, 40, 30, 0, 0, SWP_NOSIZE);
    ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The dialog has just been made topmost, so other windows should not cover it. Pumping for a
    // while lets the remaining paint messages run before the capture.
    pctest::PumpFor(300);
    pctest::Capture capture = pctest::CaptureClient(dialog.m_hWnd);
    ASSERT_GT(capture.width, 0);
    EXPECT_TRUE(pctest::SaveScreenshot(capture, "controls-buttons"));
}

}  // namespace
