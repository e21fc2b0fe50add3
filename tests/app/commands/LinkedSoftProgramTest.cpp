// ツール - 連携ソフトの設定 in the running program, reached by the menu keys
// alone: the maker's retouch tool, not installed here, is not offered; a
// tool typed by the user is kept after OK and shown when the dialog opens
// again, and キャンセル keeps nothing of what was changed; the phone
// dictionary page offers its dictionaries with none chosen.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "app/frame/RunningProgram.h"
#include "common/WindowTestKit.h"
#include "MenuKeysKit.h"

namespace {

constexpr int kMakerTool = 11131, kAssociatedTool = 11127, kOwnTool = 11130, kToolText = 11145, kBrowse = 11132;
constexpr int kPhoneDictionaryList = 11171;

using menukeys::PressKey;

// A new user's start: no linked software chosen by an earlier run, and the
// card mode whose ツール menu holds the command (an earlier case may have
// ended in the address book).
void ForgetLinkedSoft() {
    running::ForgetLastMode();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\102");
}

// A control's text as it holds it (GetWindowText reads no other program's box).
std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    ::SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

// A click in the middle of a box, as the user puts the caret there.
void ClickInto(HWND box) {
    RECT rc{};
    ::GetWindowRect(box, &rc);
    ::SetForegroundWindow(::GetAncestor(box, GA_ROOT));
    pctest::MoveMouse({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    pctest::PumpFor(100);
    pctest::MouseButton(MOUSEEVENTF_LEFTDOWN);
    pctest::MouseButton(MOUSEEVENTF_LEFTUP);
    pctest::PumpFor(200);
}

// Opens the dialog from the ツール menu; the dialog, or null.
HWND OpenLinkedSoft(const running::Program& program) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        menukeys::MenuKeys(program.frame, {'T', 'K'});
        HWND dialog = nullptr;
        pctest::WaitUntil(
            [&] {
                for (HWND window : running::OtherWindows(program))
                    if (pctest::FindDescendantById(window, kOwnTool))
                        return (dialog = window) != nullptr;
                return false;
            },
            8000);
        if (dialog)
            return dialog;
    }
    return nullptr;
}

HWND Control(HWND dialog, int id) { return pctest::FindDescendantById(dialog, id); }


TEST(LinkedSoftProgram, AToolTypedByTheUserIsKeptAndAToolNotInstalledIsNotOffered) {
    const std::wstring tool = L"C:\\Program Files\\表示ツール\\edit.exe %1";
    ForgetLinkedSoft();
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);

    HWND dialog = OpenLinkedSoft(program);
    ASSERT_NE(dialog, nullptr);
    HWND own = nullptr, text = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (own = Control(dialog, kOwnTool)) && (text = Control(dialog, kToolText)); },
                                  5000));
    EXPECT_FALSE(::IsWindowEnabled(Control(dialog, kMakerTool))) << "the maker's tool is not installed here";
    EXPECT_FALSE(::IsWindowEnabled(Control(dialog, kAssociatedTool))) << "no tool is registered for its documents";
    EXPECT_EQ(::SendMessageW(own, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(::IsWindowEnabled(Control(dialog, kBrowse)));
    EXPECT_EQ(TextOf(text), L"");

    // Typed again (the box emptied first) when a busy machine gave the keys
    // before the box had the caret.
    bool typed = false;
    for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
        ClickInto(text);
        PressKey(VK_END);
        menukeys::SendKeys({{VK_SHIFT, false}, {VK_HOME, false}, {VK_HOME, true}, {VK_SHIFT, true}});
        PressKey(VK_DELETE);
        pctest::PressKeysOf(tool);
        typed = pctest::WaitUntil([&] { return TextOf(text) == tool; }, 10000);
    }
    ASSERT_TRUE(typed) << running::Utf8(TextOf(text));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "linked-soft");
    PressKey(VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));

    // Again: the tool is there; a change cancelled is not kept.
    dialog = OpenLinkedSoft(program);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (text = Control(dialog, kToolText)) != nullptr; }, 5000));
    EXPECT_EQ(TextOf(text), tool);
    ClickInto(text);
    pctest::PressKeysOf(L"x");
    ASSERT_TRUE(pctest::WaitUntil([&] { return TextOf(text) != tool; }, 5000));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));

    dialog = OpenLinkedSoft(program);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (text = Control(dialog, kToolText)) != nullptr; }, 5000));
    EXPECT_EQ(TextOf(text), tool);

    // The phone dictionary page, two tabs on: no dictionary chosen yet.
    HWND list = nullptr;
    for (int tab = 0; tab < 2; ++tab) {
        ::SetForegroundWindow(dialog);
        pctest::PumpFor(100);
        menukeys::SendKeys({{VK_CONTROL, false}, {VK_TAB, false}, {VK_TAB, true}, {VK_CONTROL, true}});
        pctest::PumpFor(200);
    }
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return (list = Control(dialog, kPhoneDictionaryList)) != nullptr && ::IsWindowVisible(list); }, 5000));
    EXPECT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(TextOf(list), L"使用しない");
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "linked-soft-phone");
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));
    running::Close(program);
    ForgetLinkedSoft();
}

// 参照 beside the user's own tool opens the file dialog; F1 there asks for
// its help topic, and the settings dialog is still there afterwards.
TEST(LinkedSoftProgram, F1InTheToolsFileDialogAsksForItsHelp) {
    ForgetLinkedSoft();
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND dialog = OpenLinkedSoft(program);
    ASSERT_NE(dialog, nullptr);
    HWND browse = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (browse = Control(dialog, kBrowse)) && ::IsWindowEnabled(browse); }, 5000));
    HWND files = running::ClickForFileDialog(program, browse);
    ASSERT_NE(files, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_TRUE(running::F1InFileDialogSaysTheHelpFileIsMissing(program, files, "linked-soft-browse-help"))
        << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_TRUE(::IsWindowVisible(dialog));
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));
    running::Close(program);
    ForgetLinkedSoft();
}

}  // namespace
