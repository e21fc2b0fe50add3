// Starts PORTACD.exe with --exit-after and checks that its main window comes
// up with its title and that it ends by itself with exit code 0; a second
// start while it runs hands its command line over and ends; and that the
// test kit ends a program a case let go of, so the next case starts afresh.
#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include <gtest/gtest.h>

#include "RunningProgram.h"
#include "TestSupport.h"
#include "WindowTestKit.h"

namespace {

// The start screen stays away: these starts are about the frame.
pctest::ChildProcess Start(const std::wstring& arguments) {
    running::SetStartScreenShown(false);
    running::ForgetStartAddressBook();
    const std::string exe = pctest::WindowsPath(pctest::PathFromEnvironment("PC_PORTACD_EXE"));
    return pctest::ChildProcess::Start(L"\"" + std::wstring(exe.begin(), exe.end()) + L"\" " + arguments);
}

TEST(Program, ShowsTitledMainWindowAndExitsCleanlyAfterTimer) {
    pctest::ChildProcess process = Start(L"--exit-after=1500");
    ASSERT_TRUE(process.Started());

    // The main window appears while the program runs.
    HWND found = pctest::WaitForProcessWindow(process.Id(), nullptr, 10000);
    ASSERT_NE(found, nullptr);
    char className[64] = {};
    ::GetClassNameA(found, className, sizeof className);
    EXPECT_STREQ(className, "qn:PORTACD");
    // The caption names the program, then what is being worked on.
    std::wstring title;
    for (int i = 0; i < 400 && title.rfind(L"ポルタカード - [", 0) != 0; ++i) {
        wchar_t text[128] = {};
        ::GetWindowTextW(found, text, 128);
        title = text;
        ::Sleep(25);
    }
    EXPECT_EQ(title.rfind(L"ポルタカード - [", 0), 0u) << "caption";
    EXPECT_NE(title.find(L"新規住所録]"), std::wstring::npos) << "caption";

    EXPECT_EQ(process.WaitForExit(60000), 0u);
}

TEST(Program, SecondStartHandsItsCommandLineOverAndEnds) {
    pctest::ChildProcess first = Start(L"--exit-after=10000");
    ASSERT_TRUE(first.Started());
    ASSERT_NE(pctest::WaitForProcessWindow(first.Id(), nullptr, 10000), nullptr);

    pctest::ChildProcess second = Start(L"/AMJ --exit-after=1000");
    ASSERT_TRUE(second.Started());
    // It ends by itself, long before its own timer could have closed a window of its own.
    ASSERT_TRUE(second.WaitForExit(30000).has_value());
    EXPECT_EQ(pctest::FindProcessWindow(second.Id()), nullptr);
    EXPECT_TRUE(first.Running());

    EXPECT_EQ(first.WaitForExit(60000), 0u);
}

// A case that stops early (a failed assertion) drops its program without
// closing it. Left running for its minute, it would take the next case's
// start over as the one instance, and that start would show no window.
TEST(Program, AProgramDroppedWithoutClosingIsEndedAndTheNextStartShowsItsWindow) {
    DWORD dropped = 0;
    {
        running::Program program = running::Launch();
        ASSERT_NE(program.frame, nullptr);
        dropped = program.process.Id();
    }
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, dropped);
    if (process) {
        EXPECT_EQ(::WaitForSingleObject(process, 0), WAIT_OBJECT_0) << "still running";
        ::CloseHandle(process);
    }
    running::Program next = running::Launch();
    ASSERT_NE(next.frame, nullptr);
    EXPECT_NE(next.process.Id(), dropped);
    running::Close(next);
}

// A start lays its first screen out once: the MDI client made with its
// scroll bars showing kept them until its first posted layout, so the first
// screen was laid out and painted beside them, then again without them.
TEST(Program, AStartNeverShowsTheMdiClientsScrollBars) {
    for (const wchar_t* mode : {L"/AMO", L"/AMJ"}) {
        SCOPED_TRACE(std::string(mode, mode + 4));
        running::Program program = running::Launch(mode);
        ASSERT_NE(program.frame, nullptr);
        HWND client = nullptr;
        LONG bars = 0;
        // Watched from the frame's showing until well after its first screen.
        for (const DWORD end = ::GetTickCount() + 2000; ::GetTickCount() < end; ::Sleep(1)) {
            if (!client)
                client = ::FindWindowExW(program.frame, nullptr, L"MDIClient", nullptr);
            if (client)
                bars |= ::GetWindowLongW(client, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL);
        }
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(bars, 0);
        running::Close(program);
    }
}

// The first shown window of a class under parent, or null.
HWND ShownDescendant(HWND parent, const char* cls) {
    return running::FindVisibleChild(parent, [cls](HWND child) {
        char name[64] = {};
        ::GetClassNameA(child, name, sizeof name);
        return ::lstrcmpA(name, cls) == 0;
    });
}

// A front start shows the front layout screen with its paper page in place
// from the first: made on the message loop after the start's first paint,
// the page came in a second round of layout and paint of the screen.
TEST(Program, AFrontStartShowsTheLayoutScreenWithItsPaperPageFromTheFirst) {
    running::Program program = running::Launch(L"/AMO");
    ASSERT_NE(program.frame, nullptr);
    HWND view = nullptr, page = nullptr;
    RECT viewAt{}, pageAt{};
    int looksWithoutPage = 0;
    // Watched from the frame's showing until well after its first screen.
    for (const DWORD end = ::GetTickCount() + 2000; ::GetTickCount() < end; ::Sleep(1)) {
        if (!view)
            view = ShownDescendant(program.frame, "PortacdFrontSelectView");
        if (!view || !::IsWindowVisible(view))
            continue;
        HWND shown = ShownDescendant(view, "PortacdPaperPanel");
        if (!shown) {
            ++looksWithoutPage;
        } else if (!page) {
            page = shown;
            ::GetWindowRect(view, &viewAt);
            ::GetWindowRect(page, &pageAt);
        }
    }
    ASSERT_NE(view, nullptr) << "the front layout screen is shown";
    EXPECT_EQ(looksWithoutPage, 0) << "the screen is seen shown without its paper page";
    ASSERT_NE(page, nullptr);
    EXPECT_GT(pageAt.right - pageAt.left, 100);
    EXPECT_GT(pageAt.bottom - pageAt.top, 100);

    // Once the start has settled, the screen and its page stand where they
    // were first seen.
    ::WaitForInputIdle(program.process.Handle(), 20000);
    DWORD_PTR answer = 0;
    ASSERT_NE(::SendMessageTimeoutW(program.frame, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answer), 0);
    RECT viewNow{}, pageNow{};
    ::GetWindowRect(view, &viewNow);
    ::GetWindowRect(page, &pageNow);
    EXPECT_TRUE(::EqualRect(&viewAt, &viewNow));
    EXPECT_TRUE(::EqualRect(&pageAt, &pageNow));
    EXPECT_EQ(ShownDescendant(view, "PortacdPaperPanel"), page);
    running::Close(program);
}

// Whether a library is loaded in another process, from its module list.
bool LoadsModule(DWORD process, const wchar_t* name) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = ::Module32FirstW(snapshot, &entry); more && !found; more = ::Module32NextW(snapshot, &entry))
        found = ::lstrcmpiW(entry.szModule, name) == 0;
    ::CloseHandle(snapshot);
    return found;
}

// The print spooler and the common dialogs are loaded when first used: the
// spooler asks the print system for its printers as it loads, at every start
// that imports it (the common dialogs import it too).
TEST(Program, AStartToItsFirstScreenLoadsNeitherThePrintSpoolerNorTheCommonDialogs) {
    for (const wchar_t* mode : {L"/AMO", L"/AMJ"}) {
        SCOPED_TRACE(std::string(mode, mode + 4));
        running::Program program = running::Launch(mode);
        ASSERT_NE(program.frame, nullptr);
        // Its start has run to the message loop.
        ::WaitForInputIdle(program.process.Handle(), 20000);
        DWORD_PTR answer = 0;
        ASSERT_NE(::SendMessageTimeoutW(program.frame, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answer), 0);
        ASSERT_TRUE(LoadsModule(program.process.Id(), L"user32.dll")) << "the module list is read";
        EXPECT_FALSE(LoadsModule(program.process.Id(), L"winspool.drv"));
        EXPECT_FALSE(LoadsModule(program.process.Id(), L"comdlg32.dll"));
        running::Close(program);
    }
}

}  // namespace

namespace {

// The ヘルプ menu's commands in a program installed without its help file
// and manual: each says what it looked for, and the version dialog comes up.
TEST(ProgramHelp, EachHelpCommandSaysWhatIsMissingOrShowsItsDialog) {
    const struct {
        UINT command;
        const wchar_t* says;
        const wchar_t* names;
    } cases[] = {
        {34542, L"ヘルプファイルが見つからない", L"PORTACD.CHM"},        // ポルタカードのヘルプ
        {35016, L"ヘルプファイルが見つからない", L"PORTACD.CHM"},        // 困ったときは
        {35236, L"マニュアルのファイルが見つからない", L"PORTACD.PDF"},  // マニュアル
        {32900, L"はがき・年賀状作成ソフト", L"バージョン： 2016.0.1.0"},  // バージョン情報
    };
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    for (const auto& c : cases) {
        ::PostMessageW(program.frame, WM_COMMAND, c.command, 0);
        HWND box = running::WaitForOtherWindow(program, c.says);
        ASSERT_NE(box, nullptr) << "command " << c.command << " showed nothing";
        EXPECT_NE(running::WindowTexts(box).find(c.names), std::wstring::npos) << "command " << c.command;
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 5000)) << "command " << c.command;
    }
    running::Close(program);
}

}  // namespace
