/*
 * These tests cover small system helpers and the hidden windows that the library places between
 * the application and its dialogs. The first group feeds tables of values to pure functions and
 * checks the answers against the running system. ThreadOwnerTest swaps the application's main
 * window and follows the owner window that GetThreadOwnerWindow keeps for it. The remaining tests
 * check that an alias object leaves its window alive and that program files resolve to the folder
 * of the running module.
 */
#include <gtest/gtest.h>

#include "framework/FwWinApp.h"
#include "uilib/base/QxAliasWnd.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/base/QxThreadOwnerWnd.h"
#include "uilib/base/SystemHelpers.h"

namespace {

TEST(SystemHelpersTest, Clamps) {
    struct Case {
        int value, a, b, expected;
    } ints[] = {{5, 10, 0, 5}, {-1, 10, 0, 0}, {11, 10, 0, 10}, {11, 0, 10, 10}, {3, 3, 3, 3}};
    // The bounds may come in either order: 11 is held to 10 both with 10, 0 and with 0, 10.
    for (const Case& c : ints)
        EXPECT_EQ(ClampInt(c.value, c.a, c.b), c.expected) << c.value << " " << c.a << " " << c.b;
    // The comparison uses the low 16 bits as a signed number, while the result is a full int. In
    // the last row 0x7FFF exceeds 20, and the answer 0x00050014 joins the low word of 20 to the
    // high word of the first bound.
    Case shorts[] = {
        {5, 10, 0, 5},
        {0x12340000 | 0xFFFF, 0, 10, 0},        // -1 on the low word
        {40000, -5, 100, -5},  // 40000 is negative as a short; -5 keeps its high word
        {0x7FFF, 0x00050000 | 10, 20, 0x0005'0014}};
    for (const Case& c : shorts)
        EXPECT_EQ(ClampShort(c.value, c.a, c.b), c.expected) << c.value << " " << c.a << " " << c.b;
}

TEST(SystemHelpersTest, VersionCodes) {
    struct Case {
        DWORD platform, major, minor;
        int code;
    } cases[] = {{VER_PLATFORM_WIN32_WINDOWS, 4, 10, 0}, {VER_PLATFORM_WIN32_NT, 3, 51, 0},
                 {VER_PLATFORM_WIN32_NT, 4, 0, 1},       {VER_PLATFORM_WIN32_NT, 5, 0, 2},
                 {VER_PLATFORM_WIN32_NT, 5, 1, 3},       {VER_PLATFORM_WIN32_NT, 6, 0, 3},
                 {VER_PLATFORM_WIN32_NT, 10, 0, 3}};
    // Code 0 covers both the non-NT platform and NT 3.51. From 5.1 upward the code stays at 3, so
    // 10.0 does not get a value of its own.
    for (const Case& c : cases)
        EXPECT_EQ(OsVersionCode(c.platform, c.major, c.minor), c.code) << c.major << "." << c.minor;
    EXPECT_TRUE(IsNtSystem());
    EXPECT_FALSE(IsOldSystem());
}

TEST(SystemHelpersTest, DllVersionIsZeroWithoutTheLibraryOrItsFunction) {
    // Zero means either that the library could not be loaded or that it has no version function,
    // and a caller cannot tell which.
    EXPECT_EQ(GetDllVersion("no-such-library.dll"), 0u);
    EXPECT_EQ(GetDllVersion("kernel32.dll"), 0u);  // no DllGetVersion
    EXPECT_GT(GetDllVersion("comctl32.dll"), 0u);
}

TEST(SystemHelpersTest, ClassicModeHidesVisualStyles) {
    // The classic bit wins even when the alternate classes are asked for as well.
    EXPECT_FALSE(IsVisualStyleActiveFor(kQxOptionClassic | kQxOptionAlternateClasses));
    EXPECT_FALSE(IsVisualStyleActiveFor(0));  // alternate classes never activated
}

// Each test points the application at one of two frames. The application object is shared by the
// whole test program, so its real main window is saved first and put back before the frames are
// destroyed.
class ThreadOwnerTest : public testing::Test {
protected:
    void SetUp() override {
        app = FwGetApp();
        ASSERT_NE(app, nullptr);
        saved = app->m_pMainWnd;
        for (CFwWnd& frame : frames)
            ASSERT_TRUE(frame.CreateEx(0, FwDefaultWindowClass(), "frame", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50,
                                       nullptr, nullptr));
    }
    void TearDown() override {
        app->m_pMainWnd = saved;
        for (CFwWnd& frame : frames)
            frame.DestroyWindow();
    }
    CFwWinApp* app = nullptr;
    CFwWnd* saved = nullptr;
    CFwWnd frames[2];
};

TEST_F(ThreadOwnerTest, ReplacedOnceTheMainWindowChanges) {
    app->m_pMainWnd = &frames[0];
    HWND first = GetThreadOwnerWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(::GetWindow(first, GW_OWNER), frames[0].m_hWnd);
    EXPECT_FALSE(::IsWindowVisible(first));
    // While the main window stays the same, repeated calls return the same window.
    EXPECT_EQ(GetThreadOwnerWindow(), first);

    app->m_pMainWnd = &frames[1];
    HWND second = GetThreadOwnerWindow();
    ASSERT_NE(second, nullptr);
    // The old owner is destroyed when the main window changes, so a caller must not hold on to the
    // handle across such a change.
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(::GetWindow(second, GW_OWNER), frames[1].m_hWnd);
    // The application's own dialogs are owned by the main window.
    EXPECT_EQ(GetDialogOwner(nullptr), frames[1].m_hWnd);
    ::DestroyWindow(second);
}

TEST_F(ThreadOwnerTest, DisablingItDisablesTheWindowsItOwns) {
    app->m_pMainWnd = &frames[0];
    HWND owner = GetThreadOwnerWindow();
    ASSERT_NE(owner, nullptr);
    // Windows does not disable owned popups along with their owner, as it does in effect with
    // child windows. The owner window has to pass the change on itself, in both directions.
    HWND owned = ::CreateWindowExA(0, FwDefaultWindowClass(), "owned", WS_POPUP, 0, 0, 10, 10, owner, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(owned, nullptr);
    ::EnableWindow(owner, FALSE);
    EXPECT_FALSE(::IsWindowEnabled(owned));
    ::EnableWindow(owner, TRUE);
    EXPECT_TRUE(::IsWindowEnabled(owned));
    ::DestroyWindow(owned);
    ::DestroyWindow(owner);
}

TEST(QxAliasWndTest, DeletingTheAliasLeavesTheWindow) {
    HWND hwnd = ::CreateWindowExA(0, FwDefaultWindowClass(), "real", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    auto* alias = new CQxAliasWnd;
    ASSERT_TRUE(alias->Attach(hwnd));
    // The modal state set through the alias acts on the real window, which is disabled until
    // EndModalState.
    alias->BeginModalState();
    EXPECT_FALSE(::IsWindowEnabled(hwnd));
    alias->EndModalState();
    EXPECT_TRUE(::IsWindowEnabled(hwnd));
    delete alias;
    EXPECT_TRUE(::IsWindow(hwnd));
    // The handle map must forget the alias as well, or a later lookup would return a deleted
    // object.
    EXPECT_EQ(CFwWnd::FromHandlePermanent(hwnd), nullptr);
    ::DestroyWindow(hwnd);
}

// The program's own files are found beside the running module, by full path.
TEST(SystemHelpersTest, ProgramFolderHoldsTheRunningModule) {
    wchar_t module[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
    // Taking the part after the last backslash leaves the bare file name.
    const std::wstring name = std::wstring(module).substr(std::wstring(module).find_last_of(L'\\') + 1);
    const std::wstring folder = GetProgramFolderPath();
    ASSERT_FALSE(folder.empty());
    // The folder comes without a trailing backslash, so callers add their own separator, as the
    // next check does.
    EXPECT_NE(folder.back(), L'\\');
    EXPECT_NE(::GetFileAttributesW((folder + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
    const CString file = GetProgramFolderFile("PO_JEM.TBL");
    // Just the two strings are compared, so the outcome does not depend on whether the file
    // exists.
    EXPECT_STREQ(file.GetString(), (GetProgramFolder() + "\\PO_JEM.TBL").GetString());
}

}  // namespace
