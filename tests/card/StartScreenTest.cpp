// The start screen in-process: what each result starts, the module loaded
// with all its entry points, and its screen driven as the main window
// answers it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "services/commands/StartFlags.h"
#include "card/DraftInfoLibrary.h"
#include "card/StartScreenResult.h"
#include "card/startscreen/StartScreenWindow.h"
#include "misc/core/Cp932.h"

namespace {

using startmodule::Callback;

TEST(StartChoice, EachResultStartsItsScreenOrEndsTheProgram) {
    const struct {
        int result;
        StartState state;
        bool again;
        unsigned flags;
    } cases[] = {
        {0, kStartFront, false, 0},
        {3, kStartFront, false, 0},
        {4, kStartBack, false, 0},
        {5, kStartEnd, true, 0},
        {6, kStartAddressBook, false, 0},
        {7, kStartNewCard, false, 0},
        {8, kStartWorkFile, false, 0},
        {14, kStartAddressBook, false, kStartFlagImport},
        {15, kStartBack, false, kStartFlagB},
        {16, kStartAddressBook, false, kStartFlagDeposit},
        {17, kStartBack, false, kStartFlagD},
        {9, kStartEnd, false, 0},
        {13, kStartEnd, false, 0},
        {18, kStartEnd, false, 0},
        {-1, kStartEnd, false, 0},
    };
    for (const auto& c : cases) {
        const StartChoice choice = StartChoiceForResult(c.result);
        EXPECT_EQ(choice.state, c.state) << c.result;
        EXPECT_EQ(choice.showAgain, c.again) << c.result;
        EXPECT_EQ(choice.flags, c.flags) << c.result;
    }
}

std::string ModulePath(const char* variable) { return pctest::WindowsPath(pctest::PathFromEnvironment(variable)); }

TEST(StartModuleLibrary, LoadsOnlyAModuleWithAllNineEntryPoints) {
    CDraftInfoLibrary library;
    EXPECT_EQ(library.DoModal(nullptr, 0, 0), -1);
    EXPECT_EQ(library.EnableSound(true), 0);
    EXPECT_FALSE(library.SetInfoText("x"));

    ASSERT_TRUE(library.Load(ModulePath("PC_START_MODULE")));
    EXPECT_EQ(library.GetBaseName(), "PTADEFGM");
    EXPECT_NE(library.GetCallback(), nullptr);

    // A module without GM_SetInfoData is not kept, and the one before is gone.
    EXPECT_FALSE(library.Load(ModulePath("PC_START_MODULE_WITHOUT_SET_INFO")));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.GetBaseName(), "");
    EXPECT_EQ(library.DoModal(nullptr, 0, 0), -1) << "a refused module must not be called";

    // Names that would be looked for in the current folder are refused.
    for (const char* name : {"", "PTADEFGM.DLL", "GM\\PTADEFGM.DLL", "..\\GM\\PTADEFGM.DLL"})
        EXPECT_FALSE(library.Load(name)) << name;
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "無い\\PTANULGM.DLL";
    EXPECT_FALSE(library.Load(missing.string()));
}

// The main window as the screen sees it: which actions it offers, and the
// actions it was asked to run. Actions in `finishing` are handed back to the
// module's callback, as the program does for the screen's own choices.
struct FakeMainWindow {
    std::set<int> offered;
    std::set<int> finishing;
    std::vector<int> asked;
    std::vector<int> run;
    Callback* callback = nullptr;
    int soundSwitches = 0;
    CDraftInfoLibrary* library = nullptr;
    bool soundOn = true;
};
FakeMainWindow* g_window = nullptr;

LRESULT CALLBACK FakeMainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT command = ::RegisterWindowMessageA(startmodule::kCommandMessage);
    if (message != command || !g_window)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    std::int32_t action = 0;
    Callback* callback = nullptr;
    std::memcpy(&action, reinterpret_cast<const char*>(lParam) + startmodule::kRecordActionOffset, sizeof action);
    std::memcpy(&callback, reinterpret_cast<const char*>(lParam) + startmodule::kRecordCallbackOffset,
                sizeof callback);
    g_window->callback = callback;
    if (wParam == startmodule::kAskAction) {
        g_window->asked.push_back(action);
        return g_window->offered.count(action) ? 1 : 0;
    }
    g_window->run.push_back(action);
    if (action == startmodule::kSoundSwitch) {
        g_window->soundOn = !g_window->soundOn;
        g_window->library->EnableSound(g_window->soundOn);
        return 1;
    }
    if (g_window->finishing.count(action)) {
        callback->done(callback, action);
        return 1;
    }
    return 0;
}

struct ScreenSeen {
    bool shown = false;
    std::wstring sample;
    std::set<int> enabled;
    bool soundChecked = false;
    bool soundCheckedAfterClick = false;
};
ScreenSeen g_seen;
std::vector<int> g_clicks;  // control ids, in order

// As a mouse click: a greyed button takes none.
void Click(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (std::wstring(name) != L"#32770" || !::IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The screen this test shows: another process's screen (the running
// program of the program tests) has the same caption.
HWND OwnScreen() {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

void CALLBACK DriveScreen(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = OwnScreen();
    if (!dialog)
        return;
    ::KillTimer(nullptr, timer);
    g_seen.shown = true;
    wchar_t text[128] = {};
    ::GetDlgItemTextW(dialog, CStartScreenWindow::kSampleTextId, text, 128);
    g_seen.sample = text;
    for (int action : {0, 4, 5, 6, 8, 12})
        if (::IsWindowEnabled(::GetDlgItem(dialog, CStartScreenWindow::kFirstActionId + action)))
            g_seen.enabled.insert(action);
    const int sound = CStartScreenWindow::kFirstActionId + startmodule::kSoundSwitch;
    g_seen.soundChecked = ::IsDlgButtonChecked(dialog, sound) == BST_CHECKED;
    for (int id : g_clicks) {
        Click(dialog, id);
        if (id == sound)
            g_seen.soundCheckedAfterClick = ::IsDlgButtonChecked(dialog, sound) == BST_CHECKED;
    }
}

class StartModuleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.Load(ModulePath("PC_START_MODULE")));
        WNDCLASSW wc{};
        wc.lpfnWndProc = &FakeMainWindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"StartScreenTestOwner";
        ::RegisterClassW(&wc);
        owner = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                                  nullptr);
        ASSERT_NE(owner, nullptr);
        window.library = &library;
        g_window = &window;
        g_seen = {};
    }
    void TearDown() override {
        g_window = nullptr;
        ::DestroyWindow(owner);
    }
    int Show(std::vector<int> clicks) {
        g_clicks = std::move(clicks);
        ::SetTimer(nullptr, 0, 50, &DriveScreen);
        return library.DoModal(owner, 0, 0);
    }
    static int Id(int action) { return CStartScreenWindow::kFirstActionId + action; }

    CDraftInfoLibrary library;
    FakeMainWindow window;
    HWND owner = nullptr;
};

TEST_F(StartModuleScreen, ShowsTheSampleAndOffersWhatTheProgramCanDo) {
    // A sample name with voiced kana and a kanji whose second byte is '\'.
    const std::string sample = qn::misc::Utf8ToCp932("年賀状ポーズ・ソフト表");
    ASSERT_TRUE(library.SetInfoText(sample));
    window.offered = {0, 4, 6, 12};
    window.finishing = {0, 4, 6};
    library.EnableSound(false);
    EXPECT_EQ(Show({Id(4)}), 4);
    ASSERT_TRUE(g_seen.shown);
    EXPECT_EQ(g_seen.sample, L"サンプル：年賀状ポーズ・ソフト表");
    // No sample set and no unfinished card: both choices are greyed.
    EXPECT_EQ(g_seen.enabled, (std::set<int>{0, 4, 6, 12}));
    EXPECT_FALSE(g_seen.soundChecked);
    EXPECT_EQ(window.run, std::vector<int>{4});
    // The records carry the callback the module names, the one the program accepts.
    EXPECT_EQ(window.callback, library.GetCallback());
    EXPECT_EQ(library.GetRequest().flags, 0);

    // "サンプルなし" from the program is shown as it is.
    ASSERT_TRUE(library.SetInfoText(qn::misc::Utf8ToCp932("サンプルなし")));
    window.offered = {0, 4, 5, 6, 8, 12};
    EXPECT_EQ(Show({Id(0)}), 0) << "front is action 0, not a cancel";
    EXPECT_EQ(g_seen.sample, L"サンプル：サンプルなし");
    EXPECT_EQ(g_seen.enabled, (std::set<int>{0, 4, 5, 6, 8, 12}));
}

TEST_F(StartModuleScreen, ChoicesTheProgramDoesNotFinishKeepTheScreenUp) {
    window.offered = {0, 4, 5, 6, 8, 12};
    window.finishing = {6};
    library.EnableSound(true);
    // The sample switch and the draft list run in the program and, refused,
    // leave the screen up; the sound box shows what the program made of it.
    EXPECT_EQ(Show({Id(5), Id(8), Id(12), CStartScreenWindow::kDoNotShowId, Id(6)}), 6);
    EXPECT_EQ(window.run, (std::vector<int>{5, 8, 12, 6}));
    EXPECT_TRUE(g_seen.soundChecked);
    EXPECT_FALSE(g_seen.soundCheckedAfterClick);
    EXPECT_EQ(OwnScreen(), nullptr);
    EXPECT_EQ(library.GetRequest().flags, startmodule::kRequestDoNotShowAgain);

    // Closing the screen is no choice; a second showing starts with a clear request.
    EXPECT_EQ(Show({IDCANCEL}), -1);
    EXPECT_EQ(library.GetRequest().flags, 0);
}

TEST_F(StartModuleScreen, AWindowThatDoesNotAnswerGetsNothingRun) {
    // A screen whose records nobody takes: every choice is greyed, and the
    // screen ends only by its close button.
    window.offered = {};
    EXPECT_EQ(Show({Id(0), Id(6), IDCANCEL}), -1);
    EXPECT_TRUE(g_seen.enabled.empty());
    EXPECT_TRUE(window.run.empty()) << "a greyed choice was still sent";
}

}  // namespace
