// The on-screen keyboard docked in the strip under the sender screen: where
// it stands, that every key fits the screen's width and reads whole, and
// 表示型切替 taking it between the strip and a window of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "SettingsTestRoot.h"
#include "WindowTestKit.h"
#include "address/assist/KanaKeyboard.h"
#include "address/assist/SenderPanel.h"
#include "address/assist/SenderStore.h"
#include "address/assist/core/AlphaKeyLayout.h"
#include "address/assist/core/KanaKeyLayout.h"
#include "services/senders/core/SenderFields.h"
#include "services/settings/CurrentSenderLayout.h"
#include "services/settings/UserSettings.h"

namespace {

// The window around the panel: the screen above, the strip below, as the
// sender view lays them out (the screen as narrow as the panel itself).
class StripHost final : public ISenderPanelHost {
public:
    StripHost() {
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = &DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            wc.lpszClassName = L"DockedKeyboardHost";
            return RegisterClassW(&wc);
        }();
        window = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)), L"差出人",
                                 WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 640, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        strip = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 640, 300, 0, window, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
    }
    ~StripHost() override {
        if (window)
            DestroyWindow(window);
    }
    StripHost(const StripHost&) = delete;
    StripHost& operator=(const StripHost&) = delete;

    void SenderChanged(int) override {}
    void SenderFrameChanged() override {}
    PCXDOC ActiveCard() override { return nullptr; }
    HWND KeyboardStrip() override { return withStrip ? strip : nullptr; }
    void SetKeyboardStripHeight(int height) override {
        heights.push_back(height);
        RECT client{};
        GetClientRect(window, &client);
        SetWindowPos(strip, nullptr, 0, client.bottom - height, client.right, height,
                     SWP_NOZORDER | (height > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }

    HWND window = nullptr;
    HWND strip = nullptr;
    bool withStrip = true;
    std::vector<int> heights;
};

// 表示型切替's notices to the panel, recorded on their way.
LRESULT CALLBACK RecordKeyboardNotices(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR data) {
    if (message == kMsgKanaKeyboard && wParam == kKanaReopen)
        reinterpret_cast<std::vector<std::pair<WPARAM, LPARAM>>*>(data)->push_back({wParam, lParam});
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK CountFocusLost(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message == WM_KILLFOCUS)
        ++*reinterpret_cast<int*>(data);
    return DefSubclassProc(window, message, wParam, lParam);
}

std::wstring DockedFieldText(HWND panel, int id) {
    wchar_t text[128] = {};
    GetDlgItemTextW(panel, id, text, 128);
    return text;
}

bool StyleHas(HWND window, DWORD bits) { return (GetWindowLongPtrW(window, GWL_STYLE) & bits) == bits; }

RECT RectIn(HWND window, HWND in) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, in, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Every shown button of the keyboard: inside width, apart from the others,
// and wide and high enough for its caption in the keyboard's font.
void ExpectButtonsFitAndRead(HWND frame, int width, const std::string& what) {
    std::vector<std::pair<HWND, RECT>> shown;
    for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[16] = {};
        GetClassNameW(child, cls, 16);
        if (lstrcmpiW(cls, L"Button") == 0 && StyleHas(child, WS_VISIBLE))
            shown.push_back({child, RectIn(child, frame)});
    }
    ASSERT_GT(shown.size(), 40u) << what;
    const RECT frameRect = RectIn(frame, GetParent(frame));
    HDC dc = GetDC(frame);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(frame, WM_GETFONT, 0, 0)));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& [button, rect] = shown[i];
        const int id = GetDlgCtrlID(button);
        EXPECT_LE(frameRect.left + rect.right, width) << what << ": button " << id << " beyond the screen's width";
        EXPECT_GE(rect.left, 0) << what << " " << id;
        wchar_t text[32] = {};
        GetWindowTextW(button, text, 32);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text, lstrlenW(text), &extent);
        // The button's frame takes about two pixels each side.
        EXPECT_LE(extent.cx, rect.right - rect.left - 2) << what << ": caption cut in " << id;
        EXPECT_LE(extent.cy, rect.bottom - rect.top - 2) << what << ": caption cut in " << id;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            // Dialog units round to pixels edge by edge: neighbours may share a pixel.
            RECT both{};
            IntersectRect(&both, &rect, &shown[j].second);
            EXPECT_TRUE(both.right - both.left <= 1 || both.bottom - both.top <= 1)
                << what << ": " << id << " covers " << GetDlgCtrlID(shown[j].first);
        }
    }
    SelectObject(dc, old);
    ReleaseDC(frame, dc);
}

class DockedKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        CurrentSenderLayout().Release();
        CSprData sender;
        ResetSenderRecord(sender);
        sender.At(10).SetText(u"髙橋　花子");
        ASSERT_TRUE(CSenderStore(settings).Save(u"実家", sender));
    }
    void TearDown() override { CurrentSenderLayout().Release(); }

    // The panel over the host, マウスで入力 pressed on a field.
    HWND OpenOn(CSenderPanel& panel, int field) {
        HWND window = panel.Create(host.window);
        if (!window)
            return nullptr;
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(host.window);
        SetFocus(GetDlgItem(window, field));
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kMouseInput, BN_CLICKED), 0);
        return window;
    }

    SettingsTestRoot root;
    CUserSettings settings;
    StripHost host;
};

// The keyboard opens docked: a child of the strip at x 0, y 4, the strip as
// high as it; every key inside the screen's width and readable, in each
// arrangement and on the alphanumeric panel.
TEST_F(DockedKeyboardTest, ItDocksInTheStripAndEveryKeyFitsTheScreen) {
    CSenderPanel panel(settings, host);
    HWND window = OpenOn(panel, 13);
    ASSERT_TRUE(window);
    ASSERT_TRUE(panel.Keyboard().IsOpen());
    CFloatingKanaKeyboardDlg& keyboard = *panel.Keyboard().Frame();
    HWND frame = keyboard.Window();
    EXPECT_TRUE(keyboard.Docked());
    EXPECT_EQ(GetParent(frame), host.strip);
    EXPECT_TRUE(StyleHas(frame, WS_CHILD | WS_VISIBLE));
    const RECT placed = RectIn(frame, host.strip);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 4);
    ASSERT_FALSE(host.heights.empty());
    EXPECT_EQ(host.heights.back(), placed.bottom) << "the strip is as high as the keyboard";
    EXPECT_EQ(panel.Keyboard().DockedHeight(), placed.bottom);
    EXPECT_TRUE(StyleHas(GetDlgItem(frame, CFloatingKanaKeyboardDlg::kDisplaySwitch), WS_VISIBLE));
    EXPECT_EQ(IsDlgButtonChecked(window, CSenderPanel::kMouseInput), BST_CHECKED);
    EXPECT_EQ(keyboard.Target(), GetDlgItem(window, 13));

    RECT screen{};
    GetWindowRect(window, &screen);
    const int width = screen.right - screen.left;  // the panel as made: the narrowest the screen gets
    for (int arrangement : {qn::assist::kKanaRows, qn::assist::kKanaColumnsLeft, qn::assist::kKanaColumnsRight}) {
        keyboard.SetArrangement(arrangement);
        ExpectButtonsFitAndRead(frame, width, "arrangement " + std::to_string(arrangement));
    }
    // The mirrored arrangement keeps あ at the right of the plain kana, above ゐ's band.
    RECT a = RectIn(keyboard.KeyOf(u"あ"), frame), wa = RectIn(keyboard.KeyOf(u"わ"), frame),
         wi = RectIn(keyboard.KeyOf(u"ゐ"), frame);
    EXPECT_GT(a.left, wa.left);
    EXPECT_GT(wi.top, a.bottom);
    for (const char16_t* kana : {u"ぁ", u"ゃ", u"ゑ", u"゛", u"ー"})
        EXPECT_TRUE(StyleHas(keyboard.KeyOf(kana), WS_VISIBLE)) << "docked keys are all shown";

    // The postal code's keys: digits, letters and the address symbols (丁目 two cells wide).
    keyboard.Place(GetDlgItem(window, 12), qn::assist::kAlphaPanel, 2, qn::assist::kKeyAddressSymbols);
    ExpectButtonsFitAndRead(frame, width, "postal code keys");
    keyboard.Place(GetDlgItem(window, 15), qn::assist::kAlphaPanel, 2, 18);
    ExpectButtonsFitAndRead(frame, width, "mail keys");  // http:// takes three cells
    DestroyWindow(window);
}

// 表示型切替 posts 105 to the panel: 2 (floating) from the strip, 1 (docked)
// from the window; the panel opens it the other way and keeps the choice when
// the keyboard is closed and opened again. Typing goes on into the same field.
TEST_F(DockedKeyboardTest, TheDisplaySwitchTakesItBetweenTheStripAndAWindow) {
    CSenderPanel panel(settings, host);
    HWND window = OpenOn(panel, 13);
    ASSERT_TRUE(window);
    std::vector<std::pair<WPARAM, LPARAM>> notices;
    ASSERT_TRUE(SetWindowSubclass(window, &RecordKeyboardNotices, 1, reinterpret_cast<DWORD_PTR>(&notices)));
    HWND address = GetDlgItem(window, 13);
    SetWindowTextW(address, L"三重県");
    SendMessageW(address, EM_SETSEL, 3, 3);
    const auto press = [&](int id) {
        HWND frame = panel.Keyboard().Frame()->Window();
        SendMessageW(frame, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(frame, id)));
    };
    const auto type = [&](std::u16string_view kana) {
        HWND key = panel.Keyboard().Frame()->KeyOf(kana);
        ASSERT_TRUE(key);
        press(GetDlgCtrlID(key));
    };
    press(CFloatingKanaKeyboardDlg::kHiragana);
    type(u"よ");

    press(CFloatingKanaKeyboardDlg::kDisplaySwitch);
    ASSERT_TRUE(pctest::PumpUntil([&] { return panel.Keyboard().IsOpen() && !panel.Keyboard().Frame()->Docked(); }, 3000));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, static_cast<WPARAM>(kKanaReopen));
    EXPECT_EQ(notices[0].second, kKanaFloating);
    HWND frame = panel.Keyboard().Frame()->Window();
    EXPECT_TRUE(StyleHas(frame, WS_POPUP | WS_VISIBLE));
    EXPECT_TRUE(StyleHas(GetDlgItem(frame, CFloatingKanaKeyboardDlg::kDisplaySwitch), WS_VISIBLE))
        << "a floating keyboard that can dock again";
    EXPECT_EQ(host.heights.back(), 0) << "the strip gives its room back";
    EXPECT_EQ(panel.KeyboardType(), kKanaFloating);
    EXPECT_EQ(panel.Keyboard().Frame()->Target(), address);
    press(CFloatingKanaKeyboardDlg::kHiragana);
    type(u"っ");

    // Closed and opened again: still floating.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kMouseInput, BN_CLICKED), 0);
    EXPECT_FALSE(panel.Keyboard().IsOpen());
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kMouseInput, BN_CLICKED), 0);
    ASSERT_TRUE(panel.Keyboard().IsOpen());
    EXPECT_FALSE(panel.Keyboard().Frame()->Docked());

    notices.clear();
    press(CFloatingKanaKeyboardDlg::kDisplaySwitch);
    ASSERT_TRUE(pctest::PumpUntil([&] { return panel.Keyboard().IsOpen() && panel.Keyboard().Frame()->Docked(); }, 3000));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].second, kKanaDocked);
    EXPECT_GT(host.heights.back(), 0);
    press(CFloatingKanaKeyboardDlg::kHiragana);
    type(u"か");
    EXPECT_EQ(DockedFieldText(window, 13), L"三重県よっか");
    RemoveWindowSubclass(window, &RecordKeyboardNotices, 1);
    DestroyWindow(window);
}

// Without a strip (the screen in a window of its own) the keyboard floats and
// offers no switch; the frame's own forms follow the type it is made with.
TEST_F(DockedKeyboardTest, WithoutAStripItFloatsWithoutTheSwitch) {
    host.withStrip = false;
    {
        CSenderPanel panel(settings, host);
        HWND window = OpenOn(panel, 10);
        ASSERT_TRUE(window);
        ASSERT_TRUE(panel.Keyboard().IsOpen());
        HWND frame = panel.Keyboard().Frame()->Window();
        EXPECT_FALSE(panel.Keyboard().Frame()->Docked());
        EXPECT_FALSE(StyleHas(GetDlgItem(frame, CFloatingKanaKeyboardDlg::kDisplaySwitch), WS_VISIBLE));
        EXPECT_EQ(panel.Keyboard().DockedHeight(), 0);
        DestroyWindow(window);
    }
    const struct {
        bool itemLine;
        int type;
        bool docked, switchShown;
    } forms[] = {
        {true, kKanaDocked, true, true},         {true, kKanaFloating, false, true},
        {true, kKanaFloatingOnly, false, false}, {false, kKanaFloating, false, true},
        {false, kKanaDocked, false, true},  // without the item line it never docks
    };
    for (const auto& form : forms) {
        CFloatingKanaKeyboardDlg keyboard(host.window);
        HWND frame = keyboard.Create(host.strip, L"差出人", form.itemLine, form.type);
        ASSERT_TRUE(frame) << form.type;
        EXPECT_EQ(keyboard.Docked(), form.docked) << form.itemLine << " " << form.type;
        EXPECT_EQ(StyleHas(frame, WS_CHILD), form.docked) << form.itemLine << " " << form.type;
        EXPECT_EQ(StyleHas(GetDlgItem(frame, CFloatingKanaKeyboardDlg::kDisplaySwitch), WS_VISIBLE), form.switchShown)
            << form.itemLine << " " << form.type;
        wchar_t caption[64] = {};
        GetWindowTextW(frame, caption, 64);
        EXPECT_EQ(std::wstring(caption), form.docked ? L"" : L"マウスで入力－差出人");
        if (form.docked) {
            const RECT placed = RectIn(frame, host.strip);
            EXPECT_EQ(placed.left, 0);
            EXPECT_EQ(placed.top, 4);
        }
        // Floating, its background drags it as its caption does; docked it stays put.
        POINT background{2, 2};
        ClientToScreen(frame, &background);
        EXPECT_EQ(SendMessageW(frame, WM_NCHITTEST, 0, MAKELPARAM(background.x, background.y)),
                  form.docked ? HTCLIENT : HTCAPTION)
            << form.itemLine << " " << form.type;
    }
}

// A key pressed with the mouse leaves the focus in the field: its text is
// typed without the field ever losing the focus (which would put in or drop
// unconfirmed text).
TEST_F(DockedKeyboardTest, AClickedKeyLeavesTheFocusInTheField) {
    CSenderPanel panel(settings, host);
    HWND window = OpenOn(panel, 13);
    ASSERT_TRUE(window);
    ASSERT_TRUE(panel.Keyboard().IsOpen());
    CFloatingKanaKeyboardDlg& keyboard = *panel.Keyboard().Frame();
    HWND address = GetDlgItem(window, 13);
    SetWindowTextW(address, L"");
    SendMessageW(keyboard.Window(), WM_COMMAND, MAKEWPARAM(CFloatingKanaKeyboardDlg::kHiragana, BN_CLICKED), 0);
    ASSERT_EQ(GetFocus(), address);
    int lost = 0;
    ASSERT_TRUE(SetWindowSubclass(address, &CountFocusLost, 1, reinterpret_cast<DWORD_PTR>(&lost)));
    for (const char16_t* kana : {u"よ", u"っ", u"か", u"い", u"ち"}) {
        HWND key = keyboard.KeyOf(kana);
        ASSERT_TRUE(key);
        SendMessageW(key, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        SendMessageW(key, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    }
    // Pressed, then let go outside the key: nothing typed.
    HWND key = keyboard.KeyOf(u"ゐ");
    SendMessageW(key, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    SendMessageW(key, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-40, 4));
    SendMessageW(key, WM_LBUTTONUP, 0, MAKELPARAM(-40, 4));
    EXPECT_EQ(DockedFieldText(window, 13), L"よっかいち");
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(GetFocus(), address);
    EXPECT_EQ(SendMessageW(key, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "the key springs back";
    RemoveWindowSubclass(address, &CountFocusLost, 1);
    DestroyWindow(window);
}

}  // namespace
