// The start screen of the running program: it comes up when the program
// starts with no mode asked for, each choice leads where it says, closing it
// ends the program, and "do not show" keeps it away from the next start.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/SampleSwitchDialog.h"
#include "card/startscreen/StartModuleAbi.h"
#include "card/startscreen/StartScreenWindow.h"
#include "commands/CommandIds.h"

namespace {

constexpr int kFirstScreenAction = CStartScreenWindow::kFirstActionId;

std::string Utf8(const std::wstring& text) {
    std::string out(text.size() * 4 + 1, '\0');
    out.resize(static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                                                         static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

BOOL CALLBACK FindSheetView(HWND window, LPARAM data) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"PORTACD.PostCardView" && ::IsWindowVisible(window)) {
        *reinterpret_cast<bool*>(data) = true;
        return FALSE;
    }
    return TRUE;
}

bool ShowsACard(HWND frame) {
    bool found = false;
    ::EnumChildWindows(frame, &FindSheetView, reinterpret_cast<LPARAM>(&found));
    return found;
}

class StartScreenProgram : public ::testing::Test {
protected:
    void SetUp() override {
        savedMode = running::ReadState(L"Mode");
        savedSound = running::ReadState(L"Sound");
        running::SetStartScreenShown(true);
        running::ForgetStartAddressBook();
    }
    void TearDown() override {
        running::WriteState(L"Mode", savedMode);
        running::WriteState(L"Sound", savedSound);
        running::SetStartScreenShown(false);
    }
    // Starts the program and waits for its start screen.
    HWND StartWithScreen(running::Program& program) {
        program = running::LaunchAsSet();
        if (!program.frame)
            return nullptr;
        return running::WaitForOtherWindow(program, L"", 20000, kFirstScreenAction + 6);
    }
    static void Click(HWND screen, int id) { ::PostMessageW(::GetDlgItem(screen, id), BM_CLICK, 0, 0); }

    std::optional<DWORD> savedMode, savedSound;
};

TEST_F(StartScreenProgram, EachChoiceOpensItsMode) {
    const struct {
        int action;
        DWORD modeBefore;
        DWORD mode;
        bool card;
    } cases[] = {
        {0, 2, 0, true},   // 宛名面を作る: a new front card
        {4, 0, 1, true},   // 文面を作る: a new back card
        {6, 0, 2, false},  // 住所録
    };
    for (const auto& c : cases) {
        // The last run's mode differs, so that only the choice can give the mode.
        running::WriteState(L"Mode", c.modeBefore);
        running::Program program;
        HWND screen = StartWithScreen(program);
        ASSERT_NE(screen, nullptr) << c.action;
        if (c.action == 0) {
            // Nothing is kept yet to continue; the card designs installed
            // with the program are the sample set, and can be switched.
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(screen, kFirstScreenAction + 8)));
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(screen, kFirstScreenAction + 5)));
            wchar_t sample[64] = {};
            ::GetDlgItemTextW(screen, CStartScreenWindow::kSampleTextId, sample, 64);
            EXPECT_STREQ(sample, L"サンプル：ポルタカード");
            pctest::SaveScreenshot(pctest::CaptureClient(screen), "start-screen");
        }
        Click(screen, kFirstScreenAction + c.action);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(screen); }, 10000)) << c.action;
        if (c.card) {
            EXPECT_TRUE(pctest::WaitUntil([&] { return ShowsACard(program.frame); }, 10000)) << c.action;
            if (c.action == 0) {
                // The card is drawn once the program has laid out its panes.
                ::WaitForInputIdle(program.process.Handle(), 5000);
                ::Sleep(1000);
                pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "start-screen-front-card");
            }
        }
        // Only the frame is left: no message came with the choice.
        EXPECT_TRUE(running::OtherWindows(program).empty()) << c.action;
        running::Close(program);
        EXPECT_EQ(running::ReadState(L"Mode"), c.mode) << c.action;
        // Shown again at the next start: the box was not ticked.
        EXPECT_EQ(running::ReadState(L"StartScreen"), std::nullopt) << c.action;
    }
}

// The new front card's settings are reached from the 書式 menu, as the user
// reads it: the number conversion and both layout dialogs open on the card.
TEST_F(StartScreenProgram, TheFormatMenuOfANewFrontCardOpensItsSettings) {
    const struct {
        const wchar_t* item;
        const wchar_t* caption;
    } settings[] = {
        {L"宛先・差出人の数字変換設定", L"宛先・差出人の数字変換設定"},
        {L"差出人のレイアウト", L"差出人のレイアウト"},
        {L"宛先のレイアウト", L"宛先のレイアウト"},
    };
    running::ForgetNewCardPaper();  // a postcard, with its sender
    running::Program program;
    HWND screen = StartWithScreen(program);
    ASSERT_NE(screen, nullptr);
    Click(screen, kFirstScreenAction);  // 宛名面を作る
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(screen) && ShowsACard(program.frame); }, 10000));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    for (const auto& [item, caption] : settings) {
        const UINT id = running::MenuCommand(108, {L"書式", item});
        ASSERT_NE(id, 0u) << "no 書式 > " << Utf8(item);
        ::PostMessageW(program.frame, WM_COMMAND, id, 0);
        HWND dialog = nullptr;
        ASSERT_TRUE(pctest::WaitUntil(
            [&] {
                for (HWND window : running::OtherWindows(program))
                    if (running::FrameTitle(window) == caption)
                        dialog = window;
                return dialog != nullptr;
            },
            10000))
            << Utf8(item) << ": " << Utf8(running::OtherWindowTexts(program));
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}),
                               "format-menu-" + std::to_string(id));
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000)) << Utf8(item);
    }
    EXPECT_TRUE(running::OtherWindows(program).empty()) << Utf8(running::OtherWindowTexts(program));
    running::Close(program);
}

// 住所録を作る・開く on a later start opens the book the user saved last; a
// kept book that was deleted is said so and the book switch is offered, once:
// the start after that begins as a first start.
TEST_F(StartScreenProgram, TheAddressBookChoiceOpensTheBookSavedLast) {
    constexpr int kSwitchDialogList = 11155;
    // A name code page 932 cannot carry is kept in its short form: once the
    // file is gone, the message can name only its folder.
    // Another program may close the frame while the start asks (taskkill
    // posts WM_CLOSE): the close waits for the answers, then the program ends.
    const struct {
        const wchar_t* name;
        bool namedWhenGone;
        bool closedWhileAsking;
    } books[] = {{L"家族の住所録.qnr", true, false}, {L"𠮷田家と髙橋家.qnr", false, true}};
    for (const auto& [name, namedWhenGone, closedWhileAsking] : books) {
        running::ForgetStartAddressBook();  // each name starts a user's first run
        pctest::TempDir dir;
        const std::filesystem::path book = dir.path() / name;
        running::Program program;
        HWND screen = StartWithScreen(program);
        ASSERT_NE(screen, nullptr);
        Click(screen, kFirstScreenAction + 6);
        ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(screen); }, 10000));
        ::PostMessageW(program.frame, WM_COMMAND, ID_住所録名前を付けて保存, 0);
        ASSERT_TRUE(running::AnswerFileDialog(program, book.wstring()));
        HWND details = running::WaitForOtherWindow(program, L"キーワード");
        ASSERT_NE(details, nullptr) << "no save details";
        ::PostMessageW(details, WM_COMMAND, IDOK, 0);
        const std::wstring title = std::wstring(L"ポルタカード - [") + name + L"]";
        ASSERT_TRUE(pctest::WaitUntil([&] { return running::FrameTitle(program.frame) == title; }, 10000))
            << "the book was not saved: " << Utf8(running::FrameTitle(program.frame)) << " | " << Utf8(running::OtherWindowTexts(program));
        running::Close(program);

        screen = StartWithScreen(program);
        ASSERT_NE(screen, nullptr);
        Click(screen, kFirstScreenAction + 6);
        EXPECT_TRUE(pctest::WaitUntil([&] { return running::FrameTitle(program.frame) == title; }, 10000))
            << "the second start did not open the book saved last";
        running::Close(program);

        std::filesystem::remove(book);
        screen = StartWithScreen(program);
        ASSERT_NE(screen, nullptr);
        Click(screen, kFirstScreenAction + 6);
        HWND box = running::WaitForOtherWindow(program, L"見つかりません");
        ASSERT_NE(box, nullptr) << "a kept book that is gone was not reported";
        const std::wstring said = running::WindowTexts(box);
        EXPECT_NE(said.find(dir.path().wstring()), std::wstring::npos) << Utf8(said);
        if (namedWhenGone) {
            EXPECT_NE(said.find(name), std::wstring::npos) << Utf8(said);
        }
        if (closedWhileAsking)
            ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        HWND choice = running::WaitForOtherWindow(program, L"", 10000, kSwitchDialogList);
        ASSERT_NE(choice, nullptr) << "the book switch was not offered";
        if (closedWhileAsking)
            ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
        ::PostMessageW(choice, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(choice); }, 10000));
        if (closedWhileAsking) {
            const std::optional<DWORD> code = program.process.WaitForExit(30000);
            ASSERT_TRUE(code.has_value()) << "the close from outside was lost";
            EXPECT_LT(*code, 0xC0000000u) << "the program ended by an exception: " << std::hex << *code;
        } else {
            EXPECT_NE(running::FrameTitle(program.frame).find(L"新規住所録"), std::wstring::npos);
            running::Close(program);
        }

        // Said once: the start after it is a first start again, with the
        // new book, no message and no book switch.
        screen = StartWithScreen(program);
        ASSERT_NE(screen, nullptr);
        Click(screen, kFirstScreenAction + 6);
        ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(screen); }, 10000));
        running::WaitUntilQuiet(program, 10000);
        EXPECT_EQ(running::OtherWindowTexts(program), L"") << "the gone book was reported again";
        EXPECT_EQ(running::WaitForOtherWindow(program, L"", 1000, kSwitchDialogList), nullptr);
        EXPECT_NE(running::FrameTitle(program.frame).find(L"新規住所録"), std::wstring::npos)
            << Utf8(running::FrameTitle(program.frame));
        running::Close(program);
    }
}

// The help and the two web pages of the screen, in a copy whose help file
// and page addresses were not installed: each says what is missing, and the
// screen stays for the next choice.
TEST_F(StartScreenProgram, TheHelpAndThePagesSayWhatIsMissingAndTheScreenStays) {
    using namespace startmodule;
    const struct {
        int action;
        const wchar_t* notice;
    } cases[] = {
        {kTroubleHelp, L"ヘルプファイルが見つからない"},
        {kZipCodeData, L"設定が見つからない"},
        {kModuleLink, L"設定が見つからない"},
    };
    running::Program program;
    HWND screen = StartWithScreen(program);
    ASSERT_NE(screen, nullptr);
    for (const auto& c : cases) {
        ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(screen, kFirstScreenAction + c.action))) << c.action;
        Click(screen, kFirstScreenAction + c.action);
        HWND box = running::WaitForOtherWindow(program, c.notice, 10000);
        ASSERT_NE(box, nullptr) << c.action << ": " << Utf8(running::OtherWindowTexts(program));
        if (c.action == kModuleLink)
            pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {screen, box}), "start-screen-link-missing");
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 5000)) << c.action;
        EXPECT_TRUE(::IsWindow(screen)) << c.action;
    }
    Click(screen, IDCANCEL);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

TEST_F(StartScreenProgram, ClosingTheScreenEndsTheProgramWithoutAMessage) {
    running::Program program;
    HWND screen = StartWithScreen(program);
    ASSERT_NE(screen, nullptr);
    Click(screen, IDCANCEL);
    ASSERT_TRUE(program.process.WaitForExit(20000).has_value()) << "the program went on after the screen closed";
}

TEST_F(StartScreenProgram, AFrameClosedUnderTheScreenEndsTheProgramCleanly) {
    // The program's own timer closes the frame while the screen waits.
    running::Program program = running::LaunchAsSet(L"--exit-after=4000");
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(running::WaitForOtherWindow(program, L"", 20000, kFirstScreenAction + 6), nullptr);
    const std::optional<DWORD> code = program.process.WaitForExit(30000);
    ASSERT_TRUE(code.has_value()) << "the program went on without its frame";
    EXPECT_LT(*code, 0xC0000000u) << "the program ended by an exception: " << std::hex << *code;
}

TEST_F(StartScreenProgram, SoundSwitchIsTheProgramsSetting) {
    running::WriteState(L"Sound", 1u);
    running::Program program;
    HWND screen = StartWithScreen(program);
    ASSERT_NE(screen, nullptr);
    const int sound = kFirstScreenAction + 12;
    EXPECT_EQ(::IsDlgButtonChecked(screen, sound), BST_CHECKED);
    Click(screen, sound);
    EXPECT_TRUE(pctest::WaitUntil([&] { return running::ReadState(L"Sound") == 0u; }, 10000));
    EXPECT_EQ(::IsDlgButtonChecked(screen, sound), BST_UNCHECKED);
    Click(screen, kFirstScreenAction + 6);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(screen); }, 10000));
    running::Close(program);
}

TEST_F(StartScreenProgram, DoNotShowKeepsItAwayAndTheLastModeComesBack) {
    running::WriteState(L"Mode", 0u);
    running::Program program;
    HWND screen = StartWithScreen(program);
    ASSERT_NE(screen, nullptr);
    Click(screen, CStartScreenWindow::kDoNotShowId);
    Click(screen, kFirstScreenAction + 4);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(screen); }, 10000));
    running::Close(program);
    EXPECT_EQ(running::ReadState(L"StartScreen"), 0u);
    EXPECT_EQ(running::ReadState(L"Mode"), 1u);

    // The next start goes straight to the mode of the last run.
    program = running::LaunchAsSet();
    ASSERT_NE(program.frame, nullptr);
    EXPECT_EQ(running::WaitForOtherWindow(program, L"", 3000, kFirstScreenAction + 6), nullptr);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ShowsACard(program.frame); }, 10000));
    running::Close(program);
    EXPECT_EQ(running::ReadState(L"Mode"), 1u);
}

TEST_F(StartScreenProgram, AModeAskedForOnTheCommandLineSkipsTheScreen) {
    running::WriteState(L"Mode", 0u);
    running::Program program = running::LaunchAsSet(L"/AMJ");
    ASSERT_NE(program.frame, nullptr);
    EXPECT_EQ(running::WaitForOtherWindow(program, L"", 3000, kFirstScreenAction + 6), nullptr);
    running::Close(program);
    EXPECT_EQ(running::ReadState(L"Mode"), 2u);
}

// 他形式の住所録を取り込む: the address-book mode comes up with the import
// navigator over it.
TEST_F(StartScreenProgram, ImportChoiceOpensTheNavigatorOverTheAddressBook) {
    running::WriteState(L"Mode", 0u);
    running::Program program;
    HWND screen = StartWithScreen(program);
    ASSERT_NE(screen, nullptr);
    const int import = kFirstScreenAction + startmodule::kImportOtherFormat;
    ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(screen, import)));
    pctest::SaveScreenshot(pctest::CaptureClient(screen), "start-screen-choices");
    Click(screen, import);
    HWND formats = running::WaitForOtherWindow(program, L"取り込む住所録の形式を選んで", 20000);
    ASSERT_NE(formats, nullptr);
    EXPECT_FALSE(::IsWindow(screen));
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::RedrawWindow(formats, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {formats}), "start-screen-import-navigator");
    ::PostMessageW(formats, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(formats); }, 10000));
    running::Close(program);
    EXPECT_EQ(running::ReadState(L"Mode"), 2u);
}

// Two back-side sample sets installed: サンプル切替 lists them, and the one
// chosen is the set the screen names when it comes back.
class StartScreenSamples : public StartScreenProgram {
protected:
    static constexpr wchar_t kMachineBack[] = L"Software\\Corvanta\\Common\\PtaSamples\\Template";
    static constexpr wchar_t kUserBack[] = L"Software\\Corvanta\\Common\\PtaSamples\\Template";
    void SetUp() override {
        StartScreenProgram::SetUp();
        for (const wchar_t* set : kSets) {
            const std::wstring key = std::wstring(kMachineBack) + L"\\" + set;
            ASSERT_EQ(::RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &keys.emplace_back(),
                                        nullptr),
                      ERROR_SUCCESS);
            const std::wstring kind = L"QN PostCardUra,2,0";
            ::RegSetValueExW(keys.back(), L"pcard", 0, REG_SZ, reinterpret_cast<const BYTE*>(kind.c_str()),
                             static_cast<DWORD>((kind.size() + 1) * sizeof(wchar_t)));
            ::RegCloseKey(keys.back());
        }
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kUserBack, L"PtaPta5");
    }
    void TearDown() override {
        for (const wchar_t* set : kSets)
            ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, (std::wstring(kMachineBack) + L"\\" + set).c_str());
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kUserBack, L"PtaPta5");
        StartScreenProgram::TearDown();
    }
    static std::wstring UserChoice() {
        wchar_t value[64] = {};
        DWORD size = sizeof value;
        if (::RegGetValueW(HKEY_CURRENT_USER, kUserBack, L"PtaPta5", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
            return L"<none>";
        return value;
    }
    static std::wstring SampleText(HWND screen) {
        wchar_t text[64] = {};
        ::GetDlgItemTextW(screen, CStartScreenWindow::kSampleTextId, text, 64);
        return text;
    }

    static constexpr const wchar_t* kSets[] = {L"ポルタカード", L"季節の便り"};
    std::vector<HKEY> keys;
};

TEST_F(StartScreenSamples, SampleSwitchChangesTheSetTheScreenNames) {
    running::Program program;
    HWND screen = StartWithScreen(program);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SampleText(screen), L"サンプル：ポルタカード") << "the default set while the user chose none";
    const int sample = kFirstScreenAction + startmodule::kSampleSwitch;
    ASSERT_TRUE(::IsWindowEnabled(::GetDlgItem(screen, sample)));
    Click(screen, sample);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, CSampleSwitchDialog::kList);
    ASSERT_NE(dialog, nullptr);
    HWND list = ::GetDlgItem(dialog, CSampleSwitchDialog::kList);
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    const LRESULT current = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    ASSERT_GE(current, 0) << "the current set is chosen";
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(1 - current), 0);
    ::WaitForInputIdle(program.process.Handle(), 5000);
    ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(screen, {dialog}), "start-screen-sample-switch");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);

    // The screen comes back naming the new set, which the program keeps.
    HWND again = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            again = running::WaitForOtherWindow(program, L"", 500, kFirstScreenAction + 6);
            return again && SampleText(again) == L"サンプル：季節の便り";
        },
        15000));
    EXPECT_EQ(UserChoice(), L"季節の便り");
    ::RedrawWindow(again, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(again), "start-screen-sample-switched");
    Click(again, IDCANCEL);
    ASSERT_TRUE(program.process.WaitForExit(20000).has_value());
}

}  // namespace
