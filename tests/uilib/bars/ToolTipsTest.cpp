// The toolbar window's own tooltip window (one tool per item, texts asked
// from the notify window, other tooltips ignored) and palette mode.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include <gtest/gtest.h>

#include "uilib/bars/QxToolMessages.h"
#include "uilib/bars/QxToolPalette.h"

namespace {

class ToolTipsTest : public ::testing::Test {
protected:
    static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == TWN_GETTIPTEXTW) {
            auto* ask = reinterpret_cast<ToolTipTextNotifyW*>(lParam);
            ++s_asked;
            // The tip names the button's command, as a client would look it up.
            const UINT command = UnpackToolItemInfo(ask->item, sizeof ask->item).command;
            const std::wstring text = command == 32772 ? L"はがき上書き保存" : L"住所録編集";
            wcscpy(ask->request.szText, text.c_str());
            ask->request.lpszText = ask->request.szText;
            return 0;
        }
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    void SetUp() override {
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        ASSERT_TRUE(RegisterToolWindowClass(instance));
        WNDCLASSW wc{};
        wc.lpfnWndProc = &OwnerProc;
        wc.hInstance = instance;
        wc.lpszClassName = L"ToolTipsTestOwner";
        ::RegisterClassW(&wc);
        s_asked = 0;
        owner = ::CreateWindowExW(0, L"ToolTipsTestOwner", L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr,
                                  instance, nullptr);
        bar = ::CreateWindowExW(0, kToolWindowClassW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 280, 30, owner, nullptr, instance,
                                nullptr);
        ASSERT_NE(bar, nullptr);
        Insert(32903);
        Insert(32772);
    }
    void TearDown() override { ::DestroyWindow(owner); }
    int Insert(UINT command) {
        std::uint8_t bytes[kButtonInfoSize];
        PackToolItemInfo(NewButtonInfo(command, 0, kButtonText, kButtonEnabled, 0, 0, 0), bytes, sizeof bytes);
        return static_cast<int>(::SendMessageW(bar, TWM_INSERTBUTTON, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(bytes)));
    }
    HWND Tips() const { return reinterpret_cast<HWND>(::SendMessageW(bar, TWM_GETTOOLTIPS, 0, 0)); }
    LRESULT ToolCount() const { return ::SendMessageW(Tips(), TTM_GETTOOLCOUNT, 0, 0); }
    UINT_PTR ItemId(int index) const {
        std::uint8_t bytes[kItemInfoSize] = {};
        ::SendMessageW(bar, TWM_GETITEMINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(bytes));
        return UnpackToolItemInfo(bytes, sizeof bytes).itemId;
    }

    HWND owner = nullptr, bar = nullptr;
    static inline int s_asked = 0;
};

TEST_F(ToolTipsTest, EveryItemIsAToolOfItsOwnTooltipWindow) {
    EXPECT_EQ(::SendMessageW(bar, TWM_CREATETOOLTIPS, 0, 0), 0) << "no instance";
    ASSERT_EQ(::SendMessageW(bar, TWM_CREATETOOLTIPS, reinterpret_cast<WPARAM>(::GetModuleHandleA(nullptr)), 0), 1);
    EXPECT_EQ(::SendMessageW(bar, TWM_CREATETOOLTIPS, reinterpret_cast<WPARAM>(::GetModuleHandleA(nullptr)), 0), 0)
        << "only one";
    EXPECT_EQ(ToolCount(), 2);
    Insert(32842);
    EXPECT_EQ(ToolCount(), 3);
    ::SendMessageW(bar, TWM_DELETEITEM, 0, 0);
    EXPECT_EQ(ToolCount(), 2);
    ::SendMessageW(bar, TWM_DESTROYTOOLTIPS, 0, 0);
    EXPECT_EQ(Tips(), nullptr);
}

TEST_F(ToolTipsTest, OnlyItsOwnTooltipIsAnsweredAndTheOwnerGivesTheText) {
    ASSERT_EQ(::SendMessageW(bar, TWM_CREATETOOLTIPS, reinterpret_cast<WPARAM>(::GetModuleHandleA(nullptr)), 0), 1);
    NMTTDISPINFOW ask{};
    ask.hdr = {Tips(), ItemId(1), TTN_NEEDTEXTW};
    ::SendMessageW(bar, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ask));
    ASSERT_NE(ask.lpszText, nullptr);
    EXPECT_STREQ(ask.lpszText, L"はがき上書き保存");
    EXPECT_EQ(ask.lpszText, ask.szText) << "the text stays in the request, not in the owner's copy";
    NMTTDISPINFOW stranger{};
    stranger.hdr = {owner, ItemId(1), TTN_NEEDTEXTW};
    ::SendMessageW(bar, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&stranger));
    EXPECT_EQ(stranger.lpszText, nullptr);
    EXPECT_EQ(s_asked, 1);
}

TEST_F(ToolTipsTest, PaletteModeIsKeptAndGivesNoPaletteOnATrueColourScreen) {
    EXPECT_EQ(::SendMessageW(bar, TWM_GETPALETTEMODE, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(bar, TWM_SETPALETTEMODE, 0, MAKELPARAM(1, 1)), 1);
    EXPECT_EQ(::SendMessageW(bar, TWM_GETPALETTEMODE, 0, 0), MAKELONG(1, 1));
    if (!ToolScreenHasPalette()) {
        EXPECT_EQ(::SendMessageW(bar, TWM_GETPALETTE, 0, 0), 0);
    }
    ::SendMessageW(bar, TWM_SETPALETTEMODE, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(::SendMessageW(bar, TWM_GETPALETTE, 0, 0), 0);
}

TEST(ToolPalette, AnEightBitPictureGivesItsOwnColourTable) {
    // The toolbar pictures are 8-bit with the drawing's twelve colours first.
    HPALETTE palette = CreateBitmapPalette(::GetModuleHandleW(nullptr), "TB24HELP");
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[12] = {};
    ASSERT_EQ(::GetPaletteEntries(palette, 0, 12, entries), 12u);
    const struct {
        int index;
        BYTE r, g, b;
    } expected[] = {{0, 192, 192, 192}, {3, 128, 128, 128}, {4, 200, 40, 40}, {11, 100, 190, 230}};
    for (const auto& e : expected) {
        EXPECT_EQ(entries[e.index].peRed, e.r) << e.index;
        EXPECT_EQ(entries[e.index].peGreen, e.g) << e.index;
        EXPECT_EQ(entries[e.index].peBlue, e.b) << e.index;
    }
    ::DeleteObject(palette);
    EXPECT_EQ(CreateBitmapPalette(::GetModuleHandleW(nullptr), "NO_SUCH_PICTURE"), nullptr);
    EXPECT_EQ(CreateBitmapPalette(nullptr, "TB24HELP"), nullptr);
}

TEST(ToolPalette, StartsWithTheStaticColoursAndHasAllEntries) {
    HPALETTE palette = CreateToolPalette();
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[256] = {};
    EXPECT_EQ(::GetPaletteEntries(palette, 0, 256, entries), 256u);
    PALETTEENTRY system[20] = {};
    ::GetPaletteEntries(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), 0, 20, system);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(entries[i].peRed, system[i].peRed) << i;
        EXPECT_EQ(entries[i].peBlue, system[i].peBlue) << i;
    }
    // Pure red of the colour cube is there for pictures to map to.
    bool red = false;
    for (const PALETTEENTRY& e : entries)
        red = red || (e.peRed == 255 && e.peGreen == 0 && e.peBlue == 0);
    EXPECT_TRUE(red);
    ::DeleteObject(palette);
}

}  // namespace
