// Popup palettes: a button's trigger opens a popup toolbar next to it, the
// user's choice replaces the button or lends it its look, and a popup closed
// without a choice leaves the button as it was. Driven by the mouse
// messages the windows would receive.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/WindowTestKit.h"
#include "uilib/bars/QxToolMessages.h"

namespace {

// The view choices of a file dialog's palette.
const struct {
    // An entry's place in this table is also its index in the popup, the number the toolbar
    // reports for a choice: index 1 stands for 60279.
    UINT command;
    const wchar_t* text;
} kViews[] = {{60278, L"一覧(Ctrl+L)"}, {60279, L"詳細一覧(Ctrl+D)"}, {60280, L"文書情報付き一覧"}, {60281, L"ビューア付き一覧"}};

class ToolPopupTest : public ::testing::Test {
protected:
    // The parent's window procedure, acting as the owner: it names the popup to open, answers what
    // to do with a choice and records what it is told. A WM_COMMAND is recorded and then still
    // goes on to DefWindowProcW.
    static LRESULT CALLBACK NotifyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_COMMAND)
            s_commands.push_back(LOWORD(wParam));
        if (msg != WM_NOTIFY)
            return ::DefWindowProcW(hwnd, msg, wParam, lParam);
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        switch (header->code) {
        case TWN_GETPOPUP: {
            auto* ask = reinterpret_cast<ToolPopupNotify*>(lParam);
            s_triggers.push_back(ask->trigger);
            // The popup's window handle is the answer itself. Tests change s_answer to offer
            // something else.
            return reinterpret_cast<LRESULT>(s_answer);
        }
        case TWN_GETPOPUPPLACE: reinterpret_cast<ToolPopupNotify*>(lParam)->popupItem = s_shownPressed; return 0;
        // The value is the index of the chosen popup item. The reply decides its use: 1 puts the
        // chosen item in the button's place, 0 keeps the button and gives it the item's look and
        // command.
        case TWN_POPUPRESULT: s_chosen.push_back(reinterpret_cast<ToolPopupOutcomeNotify*>(lParam)->value); return s_reply;
        // How the popup ended: 1 for a replaced button, 0 for a copied look, 2 for closed without
        // a choice.
        case TWN_POPUPCLOSED: s_outcomes.push_back(reinterpret_cast<ToolPopupOutcomeNotify*>(lParam)->value); return 0;
        // The item index is read as the 32-bit number straight after the notification header.
        case TWN_DROPDOWN: s_dropDowns.push_back(reinterpret_cast<const std::int32_t*>(header + 1)[0]); return 0;
        default: return 0;
        }
    }
    void SetUp() override {
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        ASSERT_TRUE(RegisterToolWindowClass(instance));
        WNDCLASSW wc{};
        wc.lpfnWndProc = &NotifyProc;
        wc.hInstance = instance;
        wc.lpszClassName = L"ToolPopupTestParent";
        ::RegisterClassW(&wc);
        // Static for the window procedure's sake, so whatever the previous test recorded or set
        // has to be cleared.
        s_commands.clear();
        s_triggers.clear();
        s_chosen.clear();
        s_outcomes.clear();
        s_dropDowns.clear();
        s_reply = 1;
        s_shownPressed = -1;
        parent = ::CreateWindowExW(0, L"ToolPopupTestParent", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 500, 300,
                                   nullptr, nullptr, instance, nullptr);
        bar = ::CreateWindowExW(0, kToolWindowClassW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 480, 40, parent, nullptr,
                                instance, nullptr);
        ASSERT_NE(bar, nullptr);
        // The bar's three items: 0 is a plain button, 1 a check button whose palette opens on the
        // press, 2 a drop-down button whose palette opens on a click on its arrow. The tests refer
        // to them by these indexes.
        Insert(bar, 60212, kButtonText, kButtonEnabled);
        Insert(bar, 60278, kButtonText | kButtonCheck, kButtonEnabled, kItemGroupStart, kTriggerPress);
        Insert(bar, 60201, kButtonText | kButtonDropDown, kButtonEnabled, kItemGroupStart, kTriggerArrowClick);
        // Item 1 starts with the command and text of the first view, so any later difference comes
        // from a choice.
        SendText(bar, 1, kViews[0].text);
        Commit(bar, kLayoutRow);
        const ToolPopupCreate create{instance, 1};
        // The popup is made by the toolbar on request, and its window comes back as the message's
        // result.
        popup = reinterpret_cast<HWND>(::SendMessageW(bar, TWM_CREATEPOPUP, 0, reinterpret_cast<LPARAM>(&create)));
        ASSERT_NE(popup, nullptr);
        for (const auto& view : kViews) {
            const int index = Insert(popup, view.command, kButtonText, kButtonEnabled);
            SendText(popup, index, view.text);
        }
        SIZE wide{140, 24};
        ::SendMessageW(popup, TWM_SETBUTTONSIZE, 0, reinterpret_cast<LPARAM>(&wide));
        // Four items of 24 pixels in a column take 96 pixels. The window is then made 126 high,
        // which leaves 30 free below them.
        Commit(popup, kLayoutColumn);
        // Room below the items: a release there is over no item.
        ::SetWindowPos(popup, nullptr, 0, 0, 140, 4 * 24 + 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Set last, when the popup exists; from here on the owner offers it whenever a trigger
        // asks.
        s_answer = popup;
    }
    void TearDown() override {
        // The popup may never have been created if SetUp stopped early; IsWindow is false for a
        // null handle.
        if (::IsWindow(popup))
            ::DestroyWindow(popup);
        ::DestroyWindow(parent);
    }

    // Appends an item and returns its index. The triggers say which mouse actions ask the owner
    // for a palette; 0 means none.
    static int Insert(HWND toolbar, UINT command, std::uint16_t style, std::uint16_t state, std::uint16_t flags = 0,
                      std::uint16_t triggers = 0) {
        std::uint8_t bytes[kButtonInfoSize];
        PackToolItemInfo(NewButtonInfo(command, flags, style, state, triggers, 0, 0), bytes, sizeof bytes);
        return static_cast<int>(::SendMessageW(toolbar, TWM_INSERTBUTTON, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(bytes)));
    }
    static void SendText(HWND toolbar, int index, const wchar_t* text) {
        ::SendMessageW(toolbar, TWM_SETBUTTONTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    }
    static void Commit(HWND toolbar, std::uint16_t mode) {
        ToolLayoutRequest request{static_cast<std::uint16_t>(mode | kLayoutCommit), 0, 0, 0};
        ::SendMessageW(toolbar, TWM_CALCLAYOUT, 0, reinterpret_cast<LPARAM>(&request));
    }
    // A snapshot of the item as it is now, so it has to be read again after each change.
    static ToolItemInfo Info(HWND toolbar, int index) {
        std::uint8_t bytes[kButtonInfoSize] = {};
        ::SendMessageW(toolbar, TWM_GETBUTTONINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bytes));
        return UnpackToolItemInfo(bytes, sizeof bytes);
    }
    static std::wstring Text(HWND toolbar, int index) {
        wchar_t text[300] = {};
        ::SendMessageW(toolbar, TWM_GETBUTTONTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static RECT ItemRect(HWND toolbar, int index) {
        RECT rect{};
        ::SendMessageW(toolbar, TWM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // Packs the point as mouse messages carry it, x in the low word and y in the high one, in the
    // toolbar's own client coordinates.
    static LPARAM Centre(const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    // Sent, not posted, so the toolbar has handled the press on return and the tests can look for
    // an open popup at once.
    static void Press(HWND toolbar, LPARAM at) { ::SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, at); }
    static void Release(HWND toolbar, LPARAM at) {
        ::SendMessageW(toolbar, WM_LBUTTONUP, 0, at);
        pctest::PumpPending();  // the popup posts that it is done
    }
    // Both must hold: the bar names this popup as its open one, and the popup is on the screen.
    bool PopupOpen() const {
        return ::SendMessageW(bar, TWM_GETOPENPOPUP, 0, 0) == reinterpret_cast<LRESULT>(popup) && ::IsWindowVisible(popup);
    }

    HWND parent = nullptr, bar = nullptr, popup = nullptr;
    static inline std::vector<UINT> s_commands;
    static inline std::vector<std::uint16_t> s_triggers;
    static inline std::vector<int> s_chosen, s_outcomes, s_dropDowns;
    static inline HWND s_answer = nullptr;
    static inline LRESULT s_reply = 1;
    static inline int s_shownPressed = -1;
};

TEST_F(ToolPopupTest, APressOpensThePaletteBelowAndTheChoiceTakesTheButtonsPlace) {
    EXPECT_EQ(::SendMessageW(popup, TWM_ISPOPUP, 0, 0), kPopupAnswer);
    EXPECT_EQ(::SendMessageW(bar, TWM_ISPOPUP, 0, 0), 0);
    // Read before the press, to compare with the item that takes this place later.
    const std::uint32_t id = Info(bar, 1).itemId;
    Press(bar, Centre(ItemRect(bar, 1)));
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(s_triggers, (std::vector<std::uint16_t>{kTriggerPress}));
    EXPECT_NE(Info(bar, 1).state & kButtonPressed, 0) << "the button shows pressed while its palette is open";
    // Below the button, client areas lined up.
    RECT button = ItemRect(bar, 1), shown{};
    ::MapWindowPoints(bar, nullptr, reinterpret_cast<POINT*>(&button), 2);
    ::GetWindowRect(popup, &shown);
    // The button's rectangle has been mapped to the screen by now, so both sides are in the same
    // coordinates.
    EXPECT_EQ(shown.top, button.bottom);
    EXPECT_EQ(shown.left, button.left);

    // The release over 詳細一覧 chooses it; the owner answers "replace".
    Release(popup, Centre(ItemRect(popup, 1)));
    EXPECT_FALSE(::IsWindowVisible(popup));
    // The two ones differ in meaning: here it is the index of the chosen item, in the next line
    // the outcome "replaced".
    EXPECT_EQ(s_chosen, (std::vector<int>{1}));
    EXPECT_EQ(s_outcomes, (std::vector<int>{1}));
    const ToolItemInfo now = Info(bar, 1);
    EXPECT_EQ(now.command, 60279u);
    EXPECT_EQ(now.itemId, id) << "the new item keeps the old one's id";
    EXPECT_NE(now.layoutFlags & kItemGroupStart, 0) << "and its group start";
    EXPECT_EQ(now.state & (kButtonPressed | kButtonArrowPressed), 0);
    EXPECT_EQ(Text(bar, 1), L"詳細一覧(Ctrl+D)");
    // The chosen item took the old one's place and was not added beside it.
    EXPECT_EQ(::SendMessageW(bar, TWM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_TRUE(s_commands.empty()) << "a press that opened a palette is no click";
}

TEST_F(ToolPopupTest, CopyingTheLookKeepsTheButtonAndTakesTheChosenCommand) {
    s_reply = 0;
    Press(bar, Centre(ItemRect(bar, 1)));
    ASSERT_TRUE(PopupOpen());
    Release(popup, Centre(ItemRect(popup, 3)));
    EXPECT_EQ(s_outcomes, (std::vector<int>{0}));
    EXPECT_EQ(Info(bar, 1).command, 60281u);
    EXPECT_EQ(Text(bar, 1), L"ビューア付き一覧");
    // Item 1 was inserted with kButtonCheck, so taking over a look also checks it.
    EXPECT_NE(Info(bar, 1).state & kButtonChecked, 0) << "a check button shows the choice checked";
}

TEST_F(ToolPopupTest, PressDragReleaseKeepsThePaletteOpenUntilAPressOutsideItsItems) {
    Press(bar, Centre(ItemRect(bar, 1)));
    ASSERT_TRUE(PopupOpen());
    RECT client{};
    ::GetClientRect(popup, &client);
    // Five pixels above the popup's lower edge, in the free strip under the last item.
    const LPARAM empty = MAKELPARAM(20, client.bottom - 5);
    Release(popup, empty);
    EXPECT_TRUE(PopupOpen()) << "the release that ends the opening press";
    // The same point as the release before, but a new press outside the items counts as turning
    // the palette down.
    Press(popup, empty);
    // Press does not pump as Release does, so the posted closing has to be fetched here.
    pctest::PumpPending();
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(s_chosen.empty());
    EXPECT_EQ(s_outcomes, (std::vector<int>{2}));
    EXPECT_EQ(Info(bar, 1).command, 60278u);
    // The button showed pressed while the palette was open; closing without a choice must take
    // that back and leave no check mark.
    EXPECT_EQ(Info(bar, 1).state & (kButtonChecked | kButtonPressed), 0) << "unchecked as before";
}

TEST_F(ToolPopupTest, EscapeInTheToolbarClosesThePaletteWithoutAChoice) {
    Press(bar, Centre(ItemRect(bar, 1)));
    ASSERT_TRUE(PopupOpen());
    ::SendMessageW(bar, WM_KEYDOWN, VK_ESCAPE, 0);
    // The key went to the bar, not to the popup, and the closing is again finished by a posted
    // message.
    pctest::PumpPending();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(s_outcomes, (std::vector<int>{2}));
    // The palette opens again on the next press.
    Press(bar, Centre(ItemRect(bar, 1)));
    // Closing only hides the popup, so the same window can be shown again.
    EXPECT_TRUE(PopupOpen());
    ::SendMessageW(bar, TWM_CLOSEPOPUP, 0, 0);
    pctest::PumpPending();
    EXPECT_FALSE(PopupOpen());
}

TEST_F(ToolPopupTest, WithoutAPaletteThePressIsAnOrdinaryClick) {
    // The handle is valid, so the bar has to notice that it is no popup and treat the press as if
    // no palette had been offered.
    s_answer = parent;  // a window, but no toolbar popup
    const LPARAM at = Centre(ItemRect(bar, 1));
    Press(bar, at);
    EXPECT_FALSE(PopupOpen());
    Release(bar, at);
    // The click completes on the release over the same button and sends its own command.
    EXPECT_EQ(s_commands, (std::vector<UINT>{60278}));
    // The owner was asked once, on the press; the release does not ask again.
    EXPECT_EQ(s_triggers.size(), 1u);
}

TEST_F(ToolPopupTest, TheDropDownPartOpensItsPaletteAndTheMainPartClicks) {
    const RECT r = ItemRect(bar, 2);
    // Four pixels in from the left edge is the button proper, and three in from the right edge is
    // its arrow.
    const LPARAM main = MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2);
    const LPARAM arrow = MAKELPARAM(r.right - 3, (r.top + r.bottom) / 2);
    Press(bar, main);
    Release(bar, main);
    EXPECT_EQ(s_commands, (std::vector<UINT>{60201}));
    EXPECT_FALSE(PopupOpen());
    Press(bar, arrow);
    // The arrow has a pressed state of its own, shown from the press until the click completes.
    EXPECT_NE(Info(bar, 2).state & kButtonArrowPressed, 0);
    EXPECT_FALSE(PopupOpen()) << "the arrow opens its palette on the click, not the press";
    Release(bar, arrow);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(s_triggers, (std::vector<std::uint16_t>{kTriggerArrowClick}));
    // Opening a palette takes the place of the drop-down notification, so the owner is not told
    // twice.
    EXPECT_TRUE(s_dropDowns.empty());
    ::SendMessageW(bar, TWM_CLOSEPOPUP, 0, 0);
    pctest::PumpPending();
    // Without a trigger, a click on the arrow is a drop-down click.
    ::SendMessageW(bar, TWM_SETBUTTONTRIGGERS, 2, 0);
    Press(bar, arrow);
    Release(bar, arrow);
    // The value is the item's index, 2.
    EXPECT_EQ(s_dropDowns, (std::vector<int>{2}));
    // Still only the click on the main part; neither click on the arrow sent a command.
    EXPECT_EQ(s_commands.size(), 1u);
}

}  // namespace
