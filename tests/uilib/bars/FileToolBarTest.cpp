// The file dialogs' toolbar: the buttons the dialog asks for from the fixed
// table, the normalised button height, tool tips by command, and the view
// button's palette sending the dialog the chosen view.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/WindowTestKit.h"
#include "framework/FwWnd.h"
#include "uilib/bars/QxFileToolBarCtrl.h"

namespace {

// The dialog: a framework window that hands the toolbar its reflected
// notifications and records the commands it receives.
class FileDialogStandIn : public CFwWnd {
public:
    // Low words of the WM_COMMAND parameters, in order of arrival.
    std::vector<UINT> commands;

protected:
    // Answers TRUE without calling the base class, so a command ends here and is merely recorded.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// Owns the dialog window that the bars are created in. The bars themselves are locals of the test
// bodies, so their objects are gone before TearDown destroys the dialog.
class FileToolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Create makes its windows of this class, so it has to be registered first.
        ASSERT_TRUE(RegisterToolWindowClass(::GetModuleHandleA(nullptr)));
        ASSERT_TRUE(dialog.CreateEx(0, nullptr, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 600, 240, nullptr,
                                    nullptr));
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so the window may not
        // exist.
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    // The height is passed as it is; the tests expect the bar to have a normalised one after
    // Setup.
    bool Create(CQxFileToolBarCtrl& bar, int height) {
        return bar.CreateEx(0, kToolWindowClass, "", WS_CHILD | WS_VISIBLE, CFwRect(0, 0, 560, height), &dialog, 2092) !=
               FALSE;
    }
    // Reads the command of each item by index, so the result shows the order on the bar as well as
    // the choice. It takes the base class so that it also works on the view button's palette.
    static std::vector<UINT> Commands(CQxToolBarCtrl& bar) {
        std::vector<UINT> commands;
        const LRESULT count = bar.SendMessage(TWM_GETITEMCOUNT);
        for (LRESULT i = 0; i < count; ++i) {
            // Zeroed for each item, so nothing is carried over from the one before.
            std::uint8_t bytes[kButtonInfoSize] = {};
            bar.SendMessage(TWM_GETBUTTONINFO, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(bytes));
            commands.push_back(UnpackToolItemInfo(bytes, sizeof bytes).command);
        }
        return commands;
    }
    static ToolItemInfo Info(CQxToolBarCtrl& bar, int index) {
        std::uint8_t bytes[kButtonInfoSize] = {};
        bar.SendMessage(TWM_GETBUTTONINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bytes));
        return UnpackToolItemInfo(bytes, sizeof bytes);
    }
    static std::wstring Text(CQxToolBarCtrl& bar, int index) {
        // The message is given no buffer length, so the array has to be large enough for the
        // longest text.
        wchar_t text[300] = {};
        bar.SendMessage(TWM_GETBUTTONTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }

    FileDialogStandIn dialog;
};

TEST_F(FileToolBarTest, TheWantedButtonsComeInTableOrderWithTheirLooks) {
    CQxFileToolBarCtrl bar;
    ASSERT_TRUE(Create(bar, 24));
    // Asked in another order, one of them twice, and one the table lacks.
    const UINT wanted[] = {60278, 60212, 60198, 60276, 60212, 12345, 0};
    ASSERT_TRUE(bar.Setup(wanted, TRUE, FALSE));
    // Of the six commands before the closing 0, the repeated 60212 appears once and the unknown
    // 12345 is dropped, which leaves four in the table's order rather than the order asked for.
    EXPECT_EQ(Commands(bar), (std::vector<UINT>{60212, 60276, 60278, 60198}));
    // The three bits of the mask must be set together; other style bits are left open.
    EXPECT_EQ(bar.SendMessage(TWM_GETSTYLE) & 0x013, 0x013);
    const ToolItemInfo clip = Info(bar, 1), view = Info(bar, 2);
    EXPECT_EQ(clip.markMode, 1) << "a special button without a drop-down part shows its corner mark";
    EXPECT_EQ(clip.triggers, 0x1A);
    EXPECT_EQ(clip.userData, 0xB8C66713u);
    EXPECT_NE(view.buttonStyle & kButtonDropDown, 0);
    EXPECT_NE(view.layoutFlags & kItemOwnerDraw, 0) << "the dialog's toolbar draws its own arrow";
    EXPECT_EQ(view.triggers, kTriggerArrowPress);
    EXPECT_NE(Info(bar, 3).layoutFlags & kItemGroupStart, 0);
    // Every button has its picture.
    for (int i = 0; i < 4; ++i) {
        SIZE content{};
        bar.SendMessage(TWM_GETBUTTONCONTENTSIZE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&content));
        EXPECT_EQ(content.cx, 24) << i;
    }
    // Afterwards the client area must end exactly where the fourth button, index 3, ends.
    bar.SizeToLastItem();
    RECT window{}, last{};
    ::GetClientRect(bar.m_hWnd, &window);
    bar.SendMessage(TWM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&last));
    EXPECT_EQ(window.right, last.right);
    // Without a view button the palette never comes.
    EXPECT_EQ(bar.GetPopupCtrl(), nullptr);
}

TEST_F(FileToolBarTest, ButtonsAreAsHighAsTheWindowAfterNormalising) {
    const struct {
        // Normalising goes both ways: 20 is raised to 24 and 26 to 27, but 28 is lowered to 27,
        // while 24, 25 and 29 stay as they are.
        int height, button;
    } cases[] = {{20, 24}, {24, 24}, {25, 25}, {26, 27}, {28, 27}, {29, 29}};
    for (const auto& c : cases) {
        // The function is checked by itself first; then a real bar must show the same number as
        // the width and height of its button and as the height of its window.
        EXPECT_EQ(CQxFileToolBarCtrl::NormalisedHeight(c.height), c.button) << c.height;
        CQxFileToolBarCtrl bar;
        ASSERT_TRUE(Create(bar, c.height));
        const UINT wanted[] = {60212, 0};
        ASSERT_TRUE(bar.Setup(wanted, FALSE, FALSE));
        SIZE button{};
        bar.SendMessage(TWM_GETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(button.cx, c.button) << c.height;
        EXPECT_EQ(button.cy, c.button) << c.height;
        RECT window{};
        ::GetWindowRect(bar.m_hWnd, &window);
        EXPECT_EQ(window.bottom - window.top, c.button) << c.height;
    }
}

// The first part runs before Setup, when the bar has been given no buttons, so the tips must be
// found from the command alone. The second part needs the buttons, because it asks by position.
TEST_F(FileToolBarTest, ToolTipsNameTheCommand) {
    CQxFileToolBarCtrl bar;
    ASSERT_TRUE(Create(bar, 24));
    const struct {
        UINT command;
        const wchar_t* tip;
    } cases[] = {{60212, L"1つ上のﾌｫﾙﾀﾞへ (BS)"}, {60191, L"新規ﾌｫﾙﾀﾞ作成 (Ctrl+W)"}, {60280, L"一覧切替"},
                 {60294, L"ﾌﾛｯﾋﾟｨﾃﾞｨｽｸへ"}, {60202, L""}};
    for (const auto& c : cases) {
        // The text is expected in the structure's own szText buffer, which is what the checks
        // read.
        NMTTDISPINFOW info{};
        // From the tool tip window: the dialog stands in for it.
        info.hdr = NMHDR{dialog.m_hWnd, c.command, static_cast<UINT>(TTN_NEEDTEXTW)};
        bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(info.szText, c.tip) << c.command;
        NMTTDISPINFOA ansi{};
        ansi.hdr = NMHDR{dialog.m_hWnd, c.command, static_cast<UINT>(TTN_NEEDTEXTA)};
        bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ansi));
        // The ANSI answer is converted back before comparing, so this check needs a system code
        // page that can hold the Japanese text.
        wchar_t back[100] = {};
        ::MultiByteToWideChar(CP_ACP, 0, ansi.szText, -1, back, 100);
        EXPECT_STREQ(back, c.tip) << c.command << " (ANSI)";
    }
    // The hit test names the button's command.
    const UINT wanted[] = {60212, 60209, 0};
    ASSERT_TRUE(bar.Setup(wanted, TRUE, FALSE));
    RECT second{};
    bar.SendMessage(TWM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    // Two pixels inside the second button. The command must come back both as the result and in
    // uId, with the rectangle in the same client coordinates as TWM_GETITEMRECT.
    EXPECT_EQ(bar.OnToolHitTest(CFwPoint(second.left + 2, second.top + 2), &tool), 60209);
    EXPECT_EQ(tool.uId, 60209u);
    EXPECT_EQ(tool.rect.left, second.left);
}

// Plays the whole choice with sent mouse messages: a press on the button's arrow opens the
// palette, a release over one of its items picks that view, and the dialog and the button must
// both show the result. The second case runs the palette with just two views.
TEST_F(FileToolBarTest, TheViewPaletteSendsTheChosenViewAndTheButtonTakesItsLook) {
    const struct {
        bool twoViews;
        int choose;
        size_t offered;
    } cases[] = {{false, 2, 4}, {true, 1, 2}};
    for (const auto& c : cases) {
        // The dialog is shared by both cases, so the first one's command must not be left in the
        // list.
        dialog.commands.clear();
        CQxFileToolBarCtrl bar;
        ASSERT_TRUE(Create(bar, 26));
        const UINT wanted[] = {60212, 60278, 0};
        ASSERT_TRUE(bar.Setup(wanted, TRUE, c.twoViews));
        RECT view{};
        bar.SendMessage(TWM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&view));
        // Three pixels in from the right edge and halfway down, which is on the drop-down part and
        // not on the picture.
        const LPARAM arrow = MAKELPARAM(view.right - 3, (view.top + view.bottom) / 2);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, arrow);
        // The press was sent, not posted, so the palette must already be up when the call returns.
        CQxToolBarCtrl* palette = bar.GetPopupCtrl();
        ASSERT_NE(palette, nullptr);
        ASSERT_TRUE(::IsWindowVisible(palette->m_hWnd));
        EXPECT_EQ(Commands(*palette).size(), c.offered);
        EXPECT_EQ(Text(*palette, 0), L"一覧(Ctrl+L)");
        EXPECT_EQ(Text(*palette, 1), L"詳細一覧(Ctrl+D)");
        SIZE button{};
        palette->SendMessage(TWM_GETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&button));
        EXPECT_EQ(button.cy, 27);
        // The palette fits its items in a column inside its frame.
        RECT client{}, last{};
        ::GetClientRect(palette->m_hWnd, &client);
        palette->SendMessage(TWM_GETITEMRECT, static_cast<WPARAM>(c.offered - 1), reinterpret_cast<LPARAM>(&last));
        EXPECT_EQ(client.bottom, last.bottom);
        EXPECT_EQ(client.right, last.right);
        RECT item{};
        palette->SendMessage(TWM_GETITEMRECT, static_cast<WPARAM>(c.choose), reinterpret_cast<LPARAM>(&item));
        // The coordinates are the palette's own client coordinates, at the middle of the chosen
        // item.
        palette->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2));
        // Lets messages that are still queued be handled before the results are read.
        pctest::PumpPending();
        EXPECT_FALSE(::IsWindowVisible(palette->m_hWnd));
        // Choosing item 2 must send 60204, once and with nothing else, and leave the button with
        // command 60280; choosing item 1 gives 60203 and 60279.
        EXPECT_EQ(dialog.commands, (std::vector<UINT>{60202 + static_cast<UINT>(c.choose)}));
        EXPECT_EQ(Info(bar, 1).command, 60278u + static_cast<UINT>(c.choose));
    }
}

TEST_F(FileToolBarTest, TheViewButtonDrawsItsOwnArrow) {
    CQxFileToolBarCtrl bar;
    ASSERT_TRUE(Create(bar, 24));
    const UINT wanted[] = {60278, 0};
    ASSERT_TRUE(bar.Setup(wanted, FALSE, FALSE));
    ::RedrawWindow(bar.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT view{};
    bar.SendMessage(TWM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&view));
    // A capture of the client area has the same origin as the item rectangle, so the part to
    // search needs no conversion.
    const pctest::Capture shot = pctest::CaptureClient(bar.m_hWnd);
    // The part right of the picture: 13 wide (its first column shared with
    // the main part); its arrow is drawn in the text colour.
    const RECT part{view.right - 12, view.top, view.right, view.bottom};
    const RECT arrow = shot.Find(part, ::GetSysColor(COLOR_BTNTEXT));
    ASSERT_FALSE(::IsRectEmpty(&arrow));
    // d = 6 made odd = 5: three rows, the top one six wide, narrowing.
    EXPECT_EQ(arrow.bottom - arrow.top, 3);
    EXPECT_EQ(arrow.right - arrow.left, 6);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "file-toolbar"));
}

}  // namespace
