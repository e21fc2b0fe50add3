// The application: the message loop's idle counts, WM_IDLEUPDATECMDUI and
// the kick-idle message, command-line parsing, shell commands, profile
// values, the recent-file list and the wait cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FwTestSupport.h"
#include "TestSupport.h"
#include "framework/FwCommandLineInfo.h"
#include "framework/FwRecentFileList.h"
#include "framework/FwWnd.h"

namespace {

using fwtest::TestApp;

// Both handlers only count and return 0, so the Run tests can tell idle updates apart from
// messages that were really posted. The map below ties WM_IDLEUPDATECMDUI to the first counter and
// WM_APP to the second.
class IdleCountingWnd : public CFwWnd {
public:
    int idleUpdates = 0;
    int realMessages = 0;

protected:
    FW_DECLARE_MESSAGE_MAP()
    LRESULT OnIdleUpdate(WPARAM, LPARAM) {
        ++idleUpdates;
        return 0;
    }
    LRESULT OnReal(WPARAM, LPARAM) {
        ++realMessages;
        return 0;
    }
};

FW_BEGIN_MESSAGE_MAP(IdleCountingWnd, CFwWnd)
    FW_ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
    FW_ON_MESSAGE(WM_APP, OnReal)
FW_END_MESSAGE_MAP()

// Each idle burst ends with an action: a real message, the kick-idle
// message, then the end of the loop.
class LoopApp : public TestApp {
public:
    // The argument of every OnIdle call in order, stored before the base class runs.
    std::vector<LONG> counts;
    // Goes up each time the base OnIdle reports that no idle work is left; its value picks the
    // next action.
    int bursts = 0;
    // Not owned. It must be set before Run, because the end of the first burst posts through it
    // without a null check.
    IdleCountingWnd* wnd = nullptr;

    // The base class decides when a burst is over, and its answer is returned unchanged so that
    // the loop behaves as it would without this override. With the framework's idle work a burst
    // is two calls: count 0 asks for more, count 1 does not.
    BOOL OnIdle(LONG count) override {
        counts.push_back(count);
        BOOL more = TestApp::OnIdle(count);
        // Each burst has to leave something behind for the loop. With an empty queue Run would
        // wait for a message and the test would hang.
        if (!more) {
            ++bursts;
            if (bursts == 1) {
                // A posted message that the window handles; dispatching it must start the idle
                // count again at 0.
                wnd->PostMessage(WM_APP);
            } else if (bursts == 2) {
                // Starts a new burst as well, but without reaching OnReal, which is why
                // realMessages ends at 1 and not 2.
                FwKickIdle();
            } else {
                ::PostQuitMessage(17);
            }
        }
        return more;
    }
};

TEST(Run, IdleCountsRestartAfterMessagesAndIdleUpdateComesOncePerBurst) {
    LoopApp app;
    IdleCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                             nullptr));
    app.m_pMainWnd = &wnd;
    app.wnd = &wnd;
    fwtest::PumpPending();  // creation messages are not part of the test

    // Run returns the exit code given to PostQuitMessage in the third burst.
    EXPECT_EQ(app.Run(), 17);
    // Three bursts of two passes: the first ended by WM_APP, the second by the kick, the third by
    // the quit message.
    EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 0, 1, 0, 1}));
    // One update per burst although OnIdle ran six times, so only one of the two passes in a burst
    // sends it.
    EXPECT_EQ(wnd.idleUpdates, 3);
    EXPECT_EQ(wnd.realMessages, 1);
    // Cleared before the window goes, so that destroying it is not taken for the main window
    // closing, which ends a loop as the next test shows.
    app.m_pMainWnd = nullptr;
    wnd.DestroyWindow();
}

TEST(Run, ClosingTheMainWindowEndsTheLoop) {
    TestApp app;
    auto* wnd = new IdleCountingWnd;
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    app.m_pMainWnd = wnd;
    // Posted and not sent, so that Run itself fetches the message and the window is destroyed from
    // inside the loop.
    wnd->PostMessage(WM_CLOSE);
    EXPECT_EQ(app.Run(), 0);
    // The framework clears the pointer while the window is destroyed. The C++ object still belongs
    // to the test, which deletes it below.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    delete wnd;  // its window is gone already
}

// ---------------------------------------------------------------------------
// Command line.

struct Call {
    std::string text;
    // Set for text that began with '/' or '-' outside quotes. That one character is cut off:
    // "/X/100" arrives as "X/100", while a quoted "-name" keeps its dash and counts as a file.
    bool isSwitch;
    // Set on the final argument alone. In "/pt file prn drv port" that is "port"; the four before
    // it have false.
    bool isLast;
    bool operator==(const Call&) const = default;
};

// Records each argument and then passes it to the base class, so one parse checks both the
// sequence of calls and the fields that result from it.
class RecordingInfo : public CFwCommandLineInfo {
public:
    std::vector<Call> calls;
    void ParseParam(const char* text, BOOL isSwitch, BOOL isLast) override {
        // The text is copied into a std::string, so the record does not depend on how long the
        // parser's buffer lives. The flags are compared with FALSE because a BOOL may hold any
        // nonzero value for true.
        calls.push_back({text, isSwitch != FALSE, isLast != FALSE});
        CFwCommandLineInfo::ParseParam(text, isSwitch, isLast);
    }
};

// One command line with everything expected from it: the shell command, the four strings, the
// embedded flag and the exact ParseParam calls. In an empty line no call is made and the command
// stays FileNew.
struct LineCase {
    const char* name;
    const char* line;
    int command;
    const char* file;
    const char* printer;
    const char* driver;
    const char* port;
    bool embedded;
    std::vector<Call> calls;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, ParsesIntoTheInformation) {
    TestApp app;
    // A local copy, because m_lpCmdLine takes a pointer to writable characters and the table holds
    // literals. The string has to outlive the parse.
    std::string line = GetParam().line;
    app.m_lpCmdLine = line.data();
    RecordingInfo info;
    app.ParseCommandLine(info);
    const LineCase& c = GetParam();
    EXPECT_EQ(info.calls, c.calls);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_STREQ(info.m_strFileName, c.file);
    EXPECT_STREQ(info.m_strPrinterName, c.printer);
    EXPECT_STREQ(info.m_strDriverName, c.driver);
    EXPECT_STREQ(info.m_strPortName, c.port);
    EXPECT_EQ(info.m_bRunEmbedded != FALSE, c.embedded);
    // The embedded switch must reach the application as well as the information object, so both
    // are asked.
    EXPECT_EQ(app.StartedEmbedded() != FALSE, c.embedded);
}

using Info = CFwCommandLineInfo;
// "表示" in code page 932 is 0x95 0x5C 0x8E 0xA6: its first trail byte is '\'.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(
        LineCase{"Empty", "", Info::FileNew, "", "", "", "", false, {}},
        LineCase{"File", "file.qnr", Info::FileOpen, "file.qnr", "", "", "", false, {{"file.qnr", false, true}}},
        LineCase{"QuotedWithBlank", "  \"a b.pcx\"  ", Info::FileOpen, "a b.pcx", "", "", "", false,
                 {{"a b.pcx", false, true}}},
        LineCase{"Print", "/p file", Info::FilePrint, "file", "", "", "", false,
                 {{"p", true, false}, {"file", false, true}}},
        LineCase{"PrintTo", "/pt file prn drv port", Info::FilePrintTo, "file", "prn", "drv", "port", false,
                 {{"pt", true, false}, {"file", false, false}, {"prn", false, false}, {"drv", false, false},
                  {"port", false, true}}},
        LineCase{"Embedding", "-Embedding", Info::FileNothing, "", "", "", "", true, {{"Embedding", true, true}}},
        LineCase{"UnknownSwitchWithSlash", "/X/100", Info::FileNew, "", "", "", "", false,
                 {{"X/100", true, true}}},
        LineCase{"QuotedDashIsAFile", "\"-name\"", Info::FileOpen, "-name", "", "", "", false,
                 {{"-name", false, true}}},
        LineCase{"ShiftJisTrailBytes", "\"C:\\\x95\x5C\x8E\xA6 x\\\x95\x5C.qnr\" /AMJ", Info::FileOpen,
                 "C:\\\x95\x5C\x8E\xA6 x\\\x95\x5C.qnr", "", "", "", false,
                 {{"C:\\\x95\x5C\x8E\xA6 x\\\x95\x5C.qnr", false, false}, {"AMJ", true, true}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

class DocumentApp : public TestApp {
public:
    std::vector<std::string> opened;
    int newCalls = 0;
    CFwDocument* OpenDocumentFile(const char* path) override {
        opened.push_back(path);
        // A non-null pointer stands for success. This one does not point to a document, so it may
        // be compared with null but never dereferenced.
        return opened.back() == "bad" ? nullptr : reinterpret_cast<CFwDocument*>(this);
    }
    void OnFileNew() override { ++newCalls; }
};

TEST(ShellCommand, OpensThroughTheApplicationsOwnOpen) {
    DocumentApp app;
    CFwCommandLineInfo info;
    info.m_nShellCommand = CFwCommandLineInfo::FileOpen;
    info.m_strFileName = "card.pcx";
    EXPECT_TRUE(app.ProcessShellCommand(info));
    // The override returns null for this name, and the failure has to come back out of
    // ProcessShellCommand.
    info.m_strFileName = "bad";
    EXPECT_FALSE(app.ProcessShellCommand(info));
    EXPECT_EQ(app.opened, (std::vector<std::string>{"card.pcx", "bad"}));
    info.m_nShellCommand = CFwCommandLineInfo::FileNew;
    EXPECT_TRUE(app.ProcessShellCommand(info));
    // FileNothing succeeds without opening or creating anything, so newCalls stays at the 1 left
    // by FileNew.
    info.m_nShellCommand = CFwCommandLineInfo::FileNothing;
    EXPECT_TRUE(app.ProcessShellCommand(info));
    EXPECT_EQ(app.newCalls, 1);
}

// ---------------------------------------------------------------------------
// Profile values live in the registry under the application's key.

class Profile : public testing::Test {
protected:
    // The root has to be set before the first profile call, or the values would go to another
    // place than the one TearDown removes.
    void SetUp() override { app.SetProfileRoot(root.c_str()); }
    // GoogleTest runs this after a failed ASSERT too, so a broken test leaves no key behind.
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, root.c_str()); }
    // TearDown deletes this whole tree, so it must never name a key that holds real settings.
    std::string root = "Software\\Corvanta\\" + pctest::UniqueName("FwProfileTest");
    TestApp app;
};

TEST_F(Profile, ValuesRoundTripAndMissingOnesGiveTheDefault) {
    EXPECT_EQ(app.GetProfileInt("Settings", "PreviewPages", 3), 3u);
    EXPECT_STREQ(app.GetProfileString("Settings", "Name", "dflt"), "dflt");
    BYTE* data = nullptr;
    UINT bytes = 0;
    EXPECT_FALSE(app.GetProfileBinary("Settings", "Blob", &data, &bytes));

    // A negative number comes back from GetProfileInt as an unsigned one, 4294967294 for -2; the
    // cast to int below restores the sign.
    ASSERT_TRUE(app.WriteProfileInt("Settings", "PreviewPages", -2));
    ASSERT_TRUE(app.WriteProfileString("Settings", "Name", "\x95\x5C\x8E\xA6"));
    // Zero bytes inside and at the end show that the stored length counts and that nothing is cut
    // at the first zero.
    const BYTE blob[5] = {0, 1, 2, 0xFF, 0};
    ASSERT_TRUE(app.WriteProfileBinary("Settings", "Blob", blob, sizeof(blob)));

    EXPECT_EQ(static_cast<int>(app.GetProfileInt("Settings", "PreviewPages", 0)), -2);
    EXPECT_STREQ(app.GetProfileString("Settings", "Name"), "\x95\x5C\x8E\xA6");
    ASSERT_TRUE(app.GetProfileBinary("Settings", "Blob", &data, &bytes));
    ASSERT_EQ(bytes, sizeof(blob));
    // Both strings are built with a length, so the comparison covers all five bytes, zeros
    // included.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), bytes), std::string(reinterpret_cast<const char*>(blob), 5));
    // GetProfileBinary hands the buffer to the caller, who frees it with delete[].
    delete[] data;

    // A null value removes the entry.
    ASSERT_TRUE(app.WriteProfileString("Settings", "Name", nullptr));
    EXPECT_STREQ(app.GetProfileString("Settings", "Name", "gone"), "gone");

    // The values are in the registry under the key, never in a file.
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, (root + "\\Settings").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    ::RegCloseKey(key);
}

TEST_F(Profile, StandardProfileKeepsPreviewPagesAndTheRecentFiles) {
    // A value other than 0, so that the check below proves the load overwrote it.
    app.m_nNumPreviewPages = 2;
    app.LoadStandardProfile(0);
    EXPECT_EQ(app.m_nNumPreviewPages, 0);  // nothing stored yet
    EXPECT_EQ(app.m_pRecentFileList, nullptr);

    app.m_nNumPreviewPages = 4;
    app.LoadStandardProfile(3);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    // Set again because the load above has just put back 0; without this line SaveStandardProfile
    // would store 0 and the second application could not read 4.
    app.m_nNumPreviewPages = 4;
    app.AddToRecentFileList("C:\\cards\\a.pcx");
    app.SaveStandardProfile();

    // A separate application object on the same root has only the registry to read from, so what
    // it shows was really saved.
    TestApp second;
    second.SetProfileRoot(root.c_str());
    second.LoadStandardProfile(3);
    EXPECT_EQ(second.m_nNumPreviewPages, 4);
    EXPECT_STREQ((*second.m_pRecentFileList)[0], "C:\\cards\\a.pcx");
    // Stored entries count from 1 while the list counts from 0: index 0 is written as "File1".
    EXPECT_STREQ(second.GetProfileString("Recent File List", "File1"), "C:\\cards\\a.pcx");
}

// ---------------------------------------------------------------------------

TEST(RecentFileList, NewestFirstNoDuplicatesAndRemovalMovesUp) {
    TestApp app;
    CFwRecentFileList list(0xE110, "Recent", "File%d", 3);
    list.Add("C:\\a.pcx");
    list.Add("C:\\b.pcx");
    // Paths are compared without regard to case, and the newer spelling replaces the older: the
    // list goes from b, a to A, b.
    list.Add("C:\\A.PCX");  // the same file: moves to the front
    EXPECT_STREQ(list[0], "C:\\A.PCX");
    EXPECT_STREQ(list[1], "C:\\b.pcx");
    EXPECT_STREQ(list[2], "");
    // Now the list is c, A, b, and after the next Add it is d, c, A. The entry lost is b and not
    // a, because adding a again had moved it ahead of b.
    list.Add("C:\\c.pcx");
    list.Add("C:\\d.pcx");  // the oldest falls off
    EXPECT_STREQ(list[0], "C:\\d.pcx");
    EXPECT_STREQ(list[2], "C:\\A.PCX");
    list.Remove(0);
    EXPECT_STREQ(list[0], "C:\\c.pcx");
    EXPECT_STREQ(list[1], "C:\\A.PCX");
    EXPECT_STREQ(list[2], "");
}

// One path shown against one current folder. An empty expected string would mean that
// GetDisplayName has to return FALSE.
struct DisplayCase {
    const char* name;
    const char* path;
    const char* curDir;
    const char* expected;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayName : public testing::TestWithParam<DisplayCase> {};

// Only a file directly in the current folder loses its path. The folder is compared without regard
// to case, so C:\WORK matches C:\work, and a file one folder deeper keeps its full path.
TEST_P(DisplayName, TitleRelativeToTheCurrentFolder) {
    CFwRecentFileList list(0xE110, "Recent", "File%d", 2, 30);
    // Entry 0 is written directly, without Add; entry 1 stays empty for the last check.
    list[0] = GetParam().path;
    CString name;
    const char* dir = GetParam().curDir;
    BOOL ok = list.GetDisplayName(name, 0, dir, static_cast<int>(std::strlen(dir)));
    EXPECT_EQ(ok != FALSE, *GetParam().expected != '\0');
    EXPECT_STREQ(name, GetParam().expected);
    EXPECT_FALSE(list.GetDisplayName(name, 1, dir, static_cast<int>(std::strlen(dir))));  // empty entry
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayName,
    testing::Values(DisplayCase{"InCurrentFolder", "C:\\work\\a.pcx", "C:\\WORK", "a.pcx"},
                    DisplayCase{"Elsewhere", "D:\\x\\a.pcx", "C:\\work", "D:\\x\\a.pcx"},
                    DisplayCase{"SubFolderKeepsPath", "C:\\work\\sub\\a.pcx", "C:\\work", "C:\\work\\sub\\a.pcx"},
                    // "表\" : the trail byte 0x5C is not a separator.
                    DisplayCase{"TrailByteIsNoSeparator", "C:\\work\\\x95\x5C.pcx", "C:\\work", "\x95\x5C.pcx"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

class FilterApp : public TestApp {
public:
    std::vector<int> codes;
    BOOL ProcessMessageFilter(int code, MSG* msg) override {
        codes.push_back(code);
        // F1 alone is claimed. The result travels back through the hook and becomes the return
        // value of CallMsgFilterA.
        return msg->message == WM_KEYDOWN && msg->wParam == VK_F1;
    }
};

TEST(MessageFilter, HookHandsSystemLoopMessagesToTheApplication) {
    FilterApp app;
    FwInstallMessageFilterHook();
    MSG f1{nullptr, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
    MSG other{nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    // CallMsgFilterA is what the system's own menu and dialog loops use to run message filter
    // hooks, so no real menu has to be opened.
    EXPECT_TRUE(::CallMsgFilterA(&f1, MSGF_MENU));
    EXPECT_FALSE(::CallMsgFilterA(&other, MSGF_DIALOGBOX));
    FwRemoveMessageFilterHook();
    // With the hook gone the same F1 message is no longer claimed, and codes gets no third entry.
    EXPECT_FALSE(::CallMsgFilterA(&f1, MSGF_MENU));
    EXPECT_EQ(app.codes, (std::vector<int>{MSGF_MENU, MSGF_DIALOGBOX}));
}

TEST(WaitCursor, CountedAcrossNestedCalls) {
    TestApp app;
    CFwCmdTarget target;
    // The count is kept by the application and not by the target, so calls through different
    // targets would add up.
    target.BeginWaitCursor();
    target.BeginWaitCursor();
    EXPECT_EQ(app.GetWaitCursorCount(), 2);
    // Shows the wait cursor again without opening a further level; the count stays at 2.
    target.RestoreWaitCursor();
    EXPECT_EQ(app.GetWaitCursorCount(), 2);
    target.EndWaitCursor();
    target.EndWaitCursor();
    EXPECT_EQ(app.GetWaitCursorCount(), 0);
    target.EndWaitCursor();  // an extra end never goes below zero
    EXPECT_EQ(app.GetWaitCursorCount(), 0);
}

}  // namespace
