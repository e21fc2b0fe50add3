// The edit menu (menu 32000) as a user works it: opened on a selection,
// items enabled by what can be done, a choice by its access key run on the
// selection.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TextControlTestSupport.h"
#include "WindowTestKit.h"
#include "controls/dialog/text/QNCombo.h"
#include "controls/dialog/text/QNEditText.h"

namespace {

// Carries one menu session between Open and the timer callbacks: the key goes in, and what the
// menu showed comes out.
struct MenuRun {
    wchar_t key = 0;       // access key typed into the menu; 0: closed without a choice
    UINT enabled = 0;      // bit i: item 32001 + i enabled
    std::wstring copyText;  // the text of item 32003 as shown
    bool sawMenu = false;
    UINT_PTR stuckTimer = 0;
};
// A timer callback gets no pointer of the caller's, so the current run is reached through this
// global. It is set only while Open is running, and ReadAndChoose uses it without a null check.
MenuRun* g_run = nullptr;

BOOL CALLBACK FindMenu(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    // #32768 is the system's window class for menus. Returning FALSE at the first visible one ends
    // the enumeration.
    if (::IsWindowVisible(window) && std::wstring(name) == L"#32768") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK EndStuckMenu(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    ::EndMenu();
}

// Runs from the menu's own message loop while Open is still waiting in SendMessageW. Killing the
// timer first makes it fire just once.
void CALLBACK ReadAndChoose(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    HWND window = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindMenu, reinterpret_cast<LPARAM>(&window));
    HMENU menu = window ? reinterpret_cast<HMENU>(::SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
    g_run->sawMenu = menu != nullptr;
    // Without a menu or a key there is nothing to choose; ending the menu lets Open return, with
    // no item marked enabled.
    if (!menu || !g_run->key) {
        ::EndMenu();
        return;
    }
    // GetMenuState answers -1 for an item that does not exist, which has the grey bits set too, so
    // a missing item counts as not enabled.
    for (UINT i = 0; i < 6; ++i)
        if (!(::GetMenuState(menu, 32001 + i, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
            g_run->enabled |= 1u << i;
    wchar_t text[32] = {};
    ::GetMenuStringW(menu, 32003, text, 32, MF_BYCOMMAND);
    // The menu is read before the key goes out, because the choice closes it. The key is posted,
    // not sent, so the menu's loop handles it after this callback returns.
    g_run->copyText = text;
    ::PostMessageW(window, WM_CHAR, g_run->key, 0);
    g_run->stuckTimer = ::SetTimer(nullptr, 0, 1000, EndStuckMenu);  // a refused key leaves the menu open
}

void SetClipboardText(HWND owner, const wchar_t* text) {
    // A failure here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    // The clipboard requires movable memory and owns the block once SetClipboardData succeeds, so
    // it is not freed here.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(::GlobalLock(memory), text, bytes);
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
}

class EditMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateTextParent(parent, 420, 200));
        edit = CreateTextControl(parent.m_hWnd, "QNEditText10", 100, 10, 10, 300, 24);
        combo = CreateTextControl(parent.m_hWnd, "QNCombo10", 101, 10, 50, 300, 24);
        ASSERT_TRUE(edit && combo);
    }
    void TearDown() override { parent.DestroyWindow(); }

    // Opens the menu from the keyboard (Shift+F10's message) with the run steering it.
    MenuRun Open(HWND window, wchar_t key) {
        MenuRun run;
        run.key = key;
        // The timer has to be set before the message is sent, since the send does not return until
        // the menu has closed.
        g_run = &run;
        ::SetTimer(nullptr, 0, 200, ReadAndChoose);
        ::SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1);
        // After a normal choice the one-second timer is still pending and could end a later menu,
        // so it is stopped here.
        if (run.stuckTimer)
            ::KillTimer(nullptr, run.stuckTimer);
        g_run = nullptr;
        pctest::PumpPending();
        return run;
    }

    TextEventParent parent;
    HWND edit = nullptr, combo = nullptr;
};

// 三重県[津市]〜髙田: the selection is 津市.
constexpr const wchar_t* kAddress = L"三重県津市〜髙田";

TEST_F(EditMenuTest, ChoicesRunOnTheSelection) {
    struct Case {
        const char* label;
        wchar_t key;
        const wchar_t* text;       // afterwards
        const wchar_t* clipboard;  // afterwards
        const wchar_t* selected;   // afterwards
    } cases[] = {
        {"cut", L't', L"三重県〜髙田", L"津市", L""},
        {"copy", L'c', kAddress, L"津市", L"津市"},
        {"paste over the selection", L'p', L"三重県四日市市〜髙田", L"四日市市", L""},
        {"delete keeps the clipboard", L'd', L"三重県〜髙田", L"四日市市", L""},
        {"select all", L'a', kAddress, L"四日市市", kAddress},
    };
    for (HWND window : {edit, combo}) {
        CQxEditEngine& engine =
            window == edit ? ControlOf<CQNEditText>(edit)->Engine() : ControlOf<CQNCombo>(combo)->EditEngine();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(window == edit ? "text edit: " : "combo: ") + c.label);
            // Cut and copy overwrite the clipboard, so each case fills it again. Finding 四日市市
            // afterwards shows that the command left it alone.
            SetClipboardText(parent.m_hWnd, L"四日市市");
            engine.SetText(kAddress);
            ::SetFocus(window);
            // Selected after the focus is set, because a text edit that gains the focus selects
            // everything. Caret positions 3 to 5 cover 津市.
            engine.Core().MoveCaret(3, false);
            engine.Core().MoveCaret(5, true);
            MenuRun run = Open(window, c.key);
            ASSERT_TRUE(run.sawMenu);
            EXPECT_EQ(Utf8(run.copyText), "ｺﾋﾟｰ(&C)");
            // The mask leaves out bit 0, undo, and requires bits 1 to 5.
            EXPECT_EQ(run.enabled & 0x3E, 0x3Eu);  // cut, copy, paste, delete and select all
            EXPECT_EQ(Utf8(engine.GetText()), Utf8(c.text));
            EXPECT_EQ(Utf8(ClipboardUnicode()), Utf8(c.clipboard));
            EXPECT_EQ(Utf8(engine.GetSelectedText()), Utf8(c.selected));
        }
    }
}

TEST_F(EditMenuTest, UndoBringsBackWhatTheMenuDeleted) {
    auto* control = ControlOf<CQNEditText>(edit);
    control->SetText(kAddress);
    ::SetFocus(edit);
    control->Engine().Core().MoveCaret(3, false);
    control->Engine().Core().MoveCaret(5, true);
    Open(edit, L'd');
    ASSERT_EQ(Utf8(control->GetText()), "三重県〜髙田");
    // The menu is opened a second time, now with undo available: one step puts 津市 back between 県
    // and 〜.
    MenuRun run = Open(edit, L'u');
    EXPECT_TRUE(run.enabled & 0x01);
    EXPECT_EQ(Utf8(control->GetText()), Utf8(kAddress));
}

TEST_F(EditMenuTest, ReadOnlyTextOffersOnlyCopyAndSelectAll) {
    auto* control = ControlOf<CQNEditText>(edit);
    control->SetText(kAddress);
    control->SetReadOnly(true);
    ::SetFocus(edit);
    control->Engine().Core().MoveCaret(3, false);
    control->Engine().Core().MoveCaret(5, true);
    // With text on the clipboard, a greyed paste can only be due to the read-only state.
    SetClipboardText(parent.m_hWnd, L"四日市市");
    // The refused key leaves the menu open, so this run ends through EndStuckMenu after about a
    // second.
    MenuRun run = Open(edit, L't');  // cut is greyed: the key does nothing
    ASSERT_TRUE(run.sawMenu);
    // The whole mask is compared: bit 2 is copy (32003), bit 5 is select all (32006), and every
    // other item must be off.
    EXPECT_EQ(run.enabled, 0x04u | 0x20u);
    EXPECT_EQ(Utf8(control->GetText()), Utf8(kAddress));
    EXPECT_EQ(Utf8(ClipboardUnicode()), "四日市市");
}

}  // namespace
