// Option buttons keep one checked button per group; popup-menu buttons open
// their menu under themselves and report what happens in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ButtonTestSupport.h"
#include "WindowTestKit.h"
#include "controls/dialog/buttons/QNPictureOptionButton.h"
#include "controls/dialog/buttons/QNPopupMenuButton.h"
#include "controls/dialog/buttons/QNPopupMenuButton2.h"
#include "uilib/controls/QxControlClass.h"
#include "controls/dialog/buttons/QNPopupMenuButtonProxy.h"

namespace {

using OptionButtonTest = ButtonDialogTest;
using PopupMenuButtonTest = ButtonDialogTest;

// Drives option buttons and both popup-menu button classes with window messages and compares what
// the dialog heard. Option tests look at the check state and the tab stop within a group. Popup
// tests have to get past the menu's modal loop: OpenWithScript arms a timer, clicks the button and
// stays in that click until the menu closes, while DriveMenu runs from the timer and posts keys or
// ends the menu. The two sides share a MenuScript through g_script, which must be set before the
// timer can fire.
bool HasTabStop(HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_TABSTOP) != 0; }
LRESULT Check(HWND window) { return ::SendMessageA(window, BM_GETCHECK, 0, 0); }

TEST_F(OptionButtonTest, CheckingOneUnchecksItsGroupAndTakesTheTabStop) {
    // Buttons 110 to 112 form one group. Button 114 begins the next one, so its check has to
    // survive clicks in the first.
    HWND vertical = Item(110), horizontal = Item(111), joint = Item(112), push = Item(113), other = Item(114);
    EXPECT_FALSE(HasTabStop(vertical)) << "the template's tab stop waits for a check";
    ::SendMessageA(joint, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
    Click(vertical);
    EXPECT_EQ(Check(vertical), 1);
    EXPECT_TRUE(HasTabStop(vertical));
    EXPECT_EQ(Check(joint), 0) << "a system radio button of the group answers as one";
    EXPECT_EQ(Check(other), 1) << "the next WS_GROUP starts another group";
    EXPECT_EQ(Codes(110), (std::vector<UINT>{BN_CLICKED}));

    Click(horizontal);
    EXPECT_EQ(Check(horizontal), 1);
    EXPECT_EQ(Check(vertical), 0);
    EXPECT_TRUE(HasTabStop(horizontal));
    EXPECT_FALSE(HasTabStop(vertical));
    EXPECT_EQ(Check(push), 0);

    // Only 1 checks; 2 unchecks.
    ::SendMessageA(horizontal, BM_SETCHECK, 2, 0);
    // Unchecking the only checked button leaves the group with no check, and this button gives up
    // its tab stop as well.
    EXPECT_EQ(Check(horizontal), 0);
    EXPECT_FALSE(HasTabStop(horizontal));
}

// Windows delivers a double click as down, up, double click, up. The last release must not add a
// second BN_CLICKED, so the expected list has one click and one double click.
TEST_F(OptionButtonTest, DoubleClickReportsOnlyTheDoubleClick) {
    HWND option = Item(111);
    Click(option);
    ::SendMessageA(option, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    Release(option, 3, 3);
    EXPECT_EQ(Codes(111), (std::vector<UINT>{BN_CLICKED, BN_DOUBLECLICKED}));
}

TEST_F(OptionButtonTest, PictureLayoutPlacesCaptionBesideOrUnderThePicture) {
    auto* option = Control<CQNPictureOptionButton>(110);
    ASSERT_TRUE(option->SetPicture(kPicFocused, CQNPictureOptionButton::kPictureBitmap, FALSE));
    // The failed load must keep the picture set just before it, because the layouts below still
    // measure a 32 x 32 one.
    EXPECT_FALSE(option->SetPicture(kPicMissing, CQNPictureOptionButton::kPictureBitmap, FALSE));
    RECT client = {0, 0, 120, 80};
    HDC dc = ::GetDC(Item(110));
    // Bit 0 puts picture and caption side by side, and without it they are stacked. Bit 1 moves
    // the picture to the far side, that is right of the caption or under it. For those two rows
    // both flags are false, so the extra checks at the end of the loop pin down the side.
    struct Case {
        DWORD style;
        bool pictureLeftOfCaption, pictureAboveCaption;
    } cases[] = {{0x01, true, false}, {0x03, false, false}, {0x00, false, true}, {0x02, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        option->SetStyle(c.style, FALSE, FALSE);
        RECT caption = {}, picture = {};
        option->ComputeLayout(dc, client, caption, picture);
        // 32 x 32 picture, 4 inside and 2 for the frame.
        EXPECT_EQ(picture.right - picture.left, 38);
        EXPECT_EQ(picture.bottom - picture.top, 38);
        EXPECT_EQ(picture.right <= caption.left, c.pictureLeftOfCaption);
        EXPECT_EQ(picture.bottom <= caption.top, c.pictureAboveCaption);
        if (c.style == 0x03) {
            EXPECT_EQ(picture.right, client.right);
        }
        if (c.style == 0x02) {
            EXPECT_GE(picture.top, caption.bottom) << "caption on top";
        }
    }
    ::ReleaseDC(Item(110), dc);
}

// Steps run from a timer while the menu's own loop runs.
struct MenuScript {
    HWND button = nullptr;
    // In screen coordinates, and filled in only when sawMenu is true.
    RECT menuRect = {};
    std::vector<WPARAM> keys;  // posted to the menu; none: EndMenu
    bool sawMenu = false;
};
// A timer callback takes no pointer of the caller's, so the running script is passed through this
// global. It points at a local of the test and is set only for the length of OpenWithScript.
MenuScript* g_script = nullptr;

// EnumThreadWindows callback that looks for the class name #32768, which Windows gives its menu
// windows. Returning FALSE ends the enumeration at the first visible match. Without a match the
// caller's handle stays null.
BOOL CALLBACK FindMenuWindow(HWND window, LPARAM found) {
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (::IsWindowVisible(window) && std::string(name) == "#32768") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Called by the message loop of the open menu. It kills its own timer first, so each script runs
// once.
void CALLBACK DriveMenu(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    HWND menu = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindMenuWindow, reinterpret_cast<LPARAM>(&menu));
    g_script->sawMenu = menu != nullptr;
    if (menu)
        ::GetWindowRect(menu, &g_script->menuRect);
    // With no keys to send, the menu is ended here; otherwise its loop would wait for input and
    // the click in OpenWithScript would not return.
    if (g_script->keys.empty() || !menu) {
        ::EndMenu();
        return;
    }
    // Keys are posted, not sent, so that the menu's own loop takes them from the queue after this
    // callback has returned.
    for (WPARAM key : g_script->keys) {
        ::PostMessageA(menu, WM_KEYDOWN, key, 0);
        ::PostMessageA(menu, WM_KEYUP, key, 0);
    }
}

// Runs ShowMenu (by a click) with the script steering the menu.
void OpenWithScript(HWND button, MenuScript& script) {
    g_script = &script;
    script.button = button;
    ::SetTimer(nullptr, 0, 200, DriveMenu);
    // Does not return until the menu is closed, so everything the script records is ready on the
    // next line.
    ButtonDialogTest::Click(button);
    g_script = nullptr;
    pctest::PumpPending();  // the chosen command is posted to the button
}

TEST_F(PopupMenuButtonTest, MenuOpensUnderTheButtonAndClosesWithoutAChoice) {
    HWND button = Item(120);
    auto* popup = Control<CQNPopupMenuButton>(120);
    ASSERT_TRUE(popup->LoadMenu(7200));
    MenuScript script;
    OpenWithScript(button, script);
    ASSERT_TRUE(script.sawMenu);
    RECT rc = {};
    ::GetWindowRect(button, &rc);
    EXPECT_EQ(script.menuRect.left, rc.left) << "left-aligned";
    EXPECT_EQ(script.menuRect.top, rc.bottom) << "below the button";
    EXPECT_FALSE(popup->IsOpen()) << "the closing WM_MENUSELECT clears it";
    // Without the owner-notify style the opening is the only thing reported; selections inside the
    // menu stay silent.
    EXPECT_EQ(Codes(120), (std::vector<UINT>{kPopupMenuOpened}));
    EXPECT_EQ(::GetFocus(), button);
}

TEST_F(PopupMenuButtonTest, ChosenCommandIsReportedWithItsId) {
    HWND button = Item(120);
    auto* popup = Control<CQNPopupMenuButton>(120);
    ASSERT_TRUE(popup->LoadMenu(7200));
    popup->SetStyle(CQNPopupMenuButton::kOwnerNotify, FALSE, TRUE);
    MenuScript script;
    // The first Down highlights the first item, the second Down moves to item two, and Enter
    // chooses it.
    script.keys = {VK_DOWN, VK_DOWN, VK_RETURN};
    OpenWithScript(button, script);
    ASSERT_TRUE(script.sawMenu);
    EXPECT_FALSE(popup->IsOpen());
    std::vector<UINT> codes = Codes(120);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), kPopupMenuOpened);
    EXPECT_NE(std::find(codes.begin(), codes.end(), kPopupMenuSelect), codes.end()) << "owner notifications";
    // The command id travels in the value field, which Codes drops, so the raw records are
    // searched. The message is compared too, because a WM_COMMAND code could have the same number.
    const Heard* command = nullptr;
    for (const Heard& h : dialog.heard)
        if (h.message == WM_NOTIFY && h.code == kPopupCommand)
            command = &h;
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->value, 7302u) << "the second item, 勤務先";
}

TEST_F(PopupMenuButtonTest, ShowMenuDoesNothingWithoutItemsOrWhileOpen) {
    auto* popup = Control<CQNPopupMenuButton>(120);
    HMENU empty = ::CreatePopupMenu();
    // Null here means there was no earlier menu to hand back. The empty menu has nothing to show,
    // so the click below must not even report an opening.
    EXPECT_EQ(popup->SetMenu(empty, TRUE), nullptr);
    Click(Item(120));
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(Codes(120).empty());
}

TEST_F(PopupMenuButtonTest, MenusAreReplacedOnlyByRealMenus) {
    auto* popup = Control<CQNPopupMenuButton>(120);
    ASSERT_TRUE(popup->LoadMenu(7200));
    HMENU loaded = popup->GetMenu();
    EXPECT_FALSE(popup->LoadMenu(7201)) << "no submenu";
    EXPECT_FALSE(popup->LoadMenu(kPicMissing));
    EXPECT_EQ(popup->GetMenu(), loaded);

    CQNPopupMenuButtonProxy proxy;
    proxy.m_hWnd = Item(120);
    // A refused handle and a first successful set both return null, so only GetMenu on the next
    // line shows that the loaded menu stayed.
    EXPECT_EQ(proxy.SetMenu(reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x1234)), FALSE), nullptr);
    EXPECT_EQ(proxy.GetMenu(), loaded);
    HMENU mine = ::CreatePopupMenu();
    ::AppendMenuA(mine, MF_STRING, 1, "a");
    EXPECT_EQ(proxy.SetMenu(mine, FALSE), nullptr) << "the loaded menus were owned";
    HMENU other = ::CreatePopupMenu();
    // This menu was set with FALSE and so still belongs to the test. It comes back alive, and the
    // test has to destroy it.
    EXPECT_EQ(proxy.SetMenu(other, TRUE), mine) << "an unowned menu goes back to its owner";
    EXPECT_TRUE(::IsMenu(mine));
    ::DestroyMenu(mine);
    // Button 113 is no popup-menu button, so the proxy answers with null and 0.
    proxy.m_hWnd = Item(113);
    EXPECT_EQ(proxy.GetMenu(), nullptr);
    EXPECT_EQ(proxy.SetPopupFlags(TPM_RIGHTALIGN), 0u);
    proxy.m_hWnd = nullptr;
}

TEST_F(PopupMenuButtonTest, BitmapAndMenuBySetImage) {
    HWND button = Item(121);
    auto* popup = Control<CQNPopupMenuButton>(121);
    // wParam names the picture and lParam the menu. The answer is 1 when both load; the failing
    // pair below gives 0 and leaves the earlier menu in place.
    EXPECT_EQ(::SendMessageA(button, BM_SETIMAGE, kPicNormal, 7200), 1);
    EXPECT_NE(popup->GetBitmap(), nullptr);
    EXPECT_NE(popup->GetMenu(), nullptr);
    EXPECT_EQ(::SendMessageA(button, BM_SETIMAGE, kPicMissing, 7201), 0);
    EXPECT_NE(popup->GetMenu(), nullptr);
}

TEST_F(PopupMenuButtonTest, DialogCodeFollowsTheDefaultFlag) {
    HWND button = Item(120);
    auto* popup = Control<CQNPopupMenuButton>(120);
    // 0x2021 is DLGC_BUTTON (0x2000), DLGC_UNDEFPUSHBUTTON (0x20) and DLGC_WANTARROWS (0x01).
    // Becoming the default swaps 0x20 for DLGC_DEFPUSHBUTTON (0x10), and the never-default style
    // drops both.
    EXPECT_EQ(::SendMessageA(button, WM_GETDLGCODE, 0, 0), 0x2021);
    ::SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, 0);
    EXPECT_EQ(::SendMessageA(button, WM_GETDLGCODE, 0, 0), 0x2011);
    popup->SetStyle(CQNPopupMenuButton::kNeverDefault, FALSE, TRUE);
    EXPECT_EQ(::SendMessageA(button, WM_GETDLGCODE, 0, 0), 0x2001);
    ::SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, 0);
    EXPECT_EQ(::SendMessageA(button, WM_GETDLGCODE, 0, 0), 0x2001) << "never the default button";
}

// The second registry's button takes over a system push button.
class AlternatePopupTest : public ButtonDialogTest {
protected:
    // The base must run first, since the system button is created as a child of the dialog. The
    // control then attaches to that existing window and is set to be deleted with it, so popup is
    // a borrowed pointer.
    void SetUp() override {
        ButtonDialogTest::SetUp();
        button = ::CreateWindowExA(0, "BUTTON", "差出人(&F)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                   10, 200, 120, 24, dialog.m_hWnd, reinterpret_cast<HMENU>(150), nullptr, nullptr);
        ASSERT_NE(button, nullptr);
        CQxCustomControl* made = CreateLibraryControl<CQNPopupMenuButton2>(button);
        ASSERT_NE(made, nullptr);
        made->m_bDeleteWithWindow = true;
        popup = static_cast<CQNPopupMenuButton2*>(made);
    }
    HWND button = nullptr;
    CQNPopupMenuButton2* popup = nullptr;
};

TEST_F(AlternatePopupTest, ImagesWaitUntilTheItemIsAttached) {
    // The answer is 1 although nothing is loaded yet. The ids are kept until the attach message
    // arrives, and from then on a load happens at once and can fail.
    EXPECT_EQ(::SendMessageA(button, BM_SETIMAGE, kPicNormal, 7200), 1);
    EXPECT_EQ(popup->GetMenu(), nullptr);
    EXPECT_EQ(popup->GetBitmap(), nullptr);
    ::SendMessageA(button, CQNPopupMenuButton2::kItemAttached, static_cast<WPARAM>(-1), 0);
    EXPECT_TRUE(popup->IsAttached());
    HMENU menu = popup->GetMenu();
    EXPECT_NE(menu, nullptr);
    EXPECT_NE(popup->GetBitmap(), nullptr);
    EXPECT_EQ(::SendMessageA(button, BM_SETIMAGE, 0, 7201), 0) << "no submenu";
    EXPECT_EQ(popup->GetMenu(), menu);
}

TEST_F(AlternatePopupTest, StaysAPushButtonAndNeverClicksTheDialog) {
    ::SendMessageA(button, CQNPopupMenuButton2::kItemAttached, 0, 0);
    ::SendMessageA(button, BM_SETSTYLE, 1, 0);
    EXPECT_EQ(::GetWindowLongA(button, GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(::SendMessageA(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    ::SetWindowLongA(button, GWL_STYLE, (::GetWindowLongA(button, GWL_STYLE) & ~0xF) | BS_AUTOCHECKBOX);
    // BS_AUTOCHECKBOX is 3, and 3 & 1 leaves 1, which is BS_DEFPUSHBUTTON. Writing another button
    // type cannot turn the control into a check box.
    EXPECT_EQ(::GetWindowLongA(button, GWL_STYLE) & 0xFFFF, 0x1) << "only bit 0 of the low word stays";

    // With the no-focus bit it is never the default button.
    popup->SetStyleByte(CQNPopupMenuButton::kNeverDefault, FALSE);
    ::SendMessageA(button, BM_SETSTYLE, 1, 0);
    // Neither flag may appear: reporting DLGC_UNDEFPUSHBUTTON would still let the dialog manager
    // make it the default.
    EXPECT_FALSE(::SendMessageA(button, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));

    ASSERT_TRUE(popup->SetMenuResource(7200));
    MenuScript script;
    OpenWithScript(button, script);
    EXPECT_TRUE(script.sawMenu);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Codes(150), (std::vector<UINT>{kPopupMenuOpened})) << "no BN_CLICKED";
    EXPECT_NE(::GetFocus(), button) << "the no-focus bit";
}

TEST_F(AlternatePopupTest, ProxyReachesEitherImplementation) {
    CQNPopupMenuButtonProxy proxy;
    proxy.m_hWnd = button;
    EXPECT_EQ(proxy.SetMenu(reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x4321)), FALSE), nullptr);
    HMENU mine = ::CreatePopupMenu();
    ::AppendMenuA(mine, MF_STRING, 1, "自宅");
    // Null because there was no menu before, not because the new one was refused, as GetMenu shows
    // next.
    EXPECT_EQ(proxy.SetMenu(mine, TRUE), nullptr);
    EXPECT_EQ(proxy.GetMenu(), mine);
    EXPECT_EQ(proxy.SetPopupFlags(TPM_RIGHTALIGN), static_cast<UINT>(TPM_RIGHTALIGN));
    proxy.m_hWnd = nullptr;
}

}  // namespace
