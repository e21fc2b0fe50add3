// Start-up pieces: switches, token splitting, the start-up lock, busy scopes
// and the card year.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/startup/CmdLineTokens.h"
#include "app/startup/DeferScope.h"
#include "app/startup/InitLock.h"
#include "app/startup/WrenApp.h"
#include "app/startup/WrenCmdLineInfo.h"
#include "commands/CommandIds.h"
#include "common/TestSupport.h"

namespace {

// Hands each token of line to info in order, as the framework does at a start: "/AMJ a.pcd"
// becomes ParseParam("AMJ", true, false), then ParseParam("a.pcd", false, true). A line without
// tokens makes no call at all.
void Parse(CWrenCmdLineInfo& info, const char* line) {
    for (const CmdLineToken& t : CCmdLineTokens::Split(line))
        info.ParseParam(t.text.c_str(), t.isSwitch, t.isLast);
}

TEST(CmdLineTokens, SplitsSwitchesQuotedAndPlainParameters) {
    // Blanks at either end make no token, quotes keep the space in "My Cards" inside one token,
    // and the slash within -dlr/x,1 starts no new switch, so the line gives four tokens.
    const auto tokens = CCmdLineTokens::Split("  /AMJ \"C:\\My Cards\\a.pcd\" -dlr/x,1 b.qnr\t");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].text, "AMJ");
    EXPECT_TRUE(tokens[0].isSwitch);
    EXPECT_EQ(tokens[1].text, "C:\\My Cards\\a.pcd");
    EXPECT_FALSE(tokens[1].isSwitch);
    EXPECT_EQ(tokens[2].text, "dlr/x,1");
    EXPECT_TRUE(tokens[2].isSwitch);
    EXPECT_EQ(tokens[3].text, "b.qnr");
    EXPECT_TRUE(tokens[3].isLast);
    EXPECT_FALSE(tokens[2].isLast);
    EXPECT_TRUE(CCmdLineTokens::Split("   ").empty());
}

// Parameters are made whole against the start folder (the resolver stands in
// for the system's); switches and addresses stay as written.
TEST(CmdLineTokens, ParametersBecomeWholePathsAndSwitchesStay) {
    // A name with a colon as its second character counts as whole already and comes back
    // unchanged. The size is tested first so that p[1] is read only where there is a second
    // character.
    const auto resolve = [](const std::string& p) {
        return p.size() > 1 && p[1] == ':' ? p : "C:\\Users\\taro\\" + p;
    };
    struct Case {
        const char* line;
        const char* expected;
    };
    // Either switch mark is written back as a slash, and only the first mark is replaced:
    // --exit-after=6000 becomes /-exit-after=6000. Parameters come out quoted whether or not they
    // were quoted before.
    const Case cases[] = {
        {"book.qnr", "\"C:\\Users\\taro\\book.qnr\""},
        {"/AMJ \"My Book.qnr\" --exit-after=6000",
         "/AMJ \"C:\\Users\\taro\\My Book.qnr\" /-exit-after=6000"},
        {"\"D:\\年賀\\住所録.qnr\"", "\"D:\\年賀\\住所録.qnr\""},
        // A double-byte name whose second byte is a backslash stays whole.
        {"\x95\x5C.qnr", "\"C:\\Users\\taro\\\x95\x5C.qnr\""},
        {"-DLR/sample,0,1 http://example.jp/a.qnr", "/DLR/sample,0,1 \"http://example.jp/a.qnr\""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCmdLineTokens::WithFullPaths(c.line, resolve), c.expected) << c.line;
    // What it writes reads back as the same switches and files.
    const auto again = CCmdLineTokens::Split(
        CCmdLineTokens::WithFullPaths("/AMJ a.qnr -EXIST", resolve).c_str());
    ASSERT_EQ(again.size(), 3u);
    EXPECT_TRUE(again[0].isSwitch);
    EXPECT_EQ(again[1].text, "C:\\Users\\taro\\a.qnr");
    EXPECT_FALSE(again[1].isSwitch);
    EXPECT_EQ(again[2].text, "EXIST");
}

// The program's own line comes in UTF-16: switches are written in code page
// 932 and each parameter as the resolver gives it (a short form for a name
// code page 932 lacks), so nothing of the line is lost on the way to 8 bits.
TEST(CmdLineTokens, TheUtf16LineKeepsEveryParameter) {
    // Collects what the resolver is asked for, to show that switches and the http address never
    // reach it.
    std::vector<std::wstring> asked;
    // 𠮷 has no place in code page 932, so a path holding it gets a fixed short form. The other
    // branch narrows character by character, which is right only for ASCII names such as a.pco.
    const auto resolve = [&](const std::wstring& p) {
        asked.push_back(p);
        return p.find(L"𠮷") != std::wstring::npos ? std::string("C:\\YOSHID~1\\BOOK~1.QNR")
                                                          : "C:\\" + std::string(p.begin(), p.end());
    };
    EXPECT_EQ(CCmdLineTokens::WithFullPaths(L"/AMJ \"D:\\𠮷田家\\住所録.qnr\" -EXIST a.pco http://example.jp/x",
                                            resolve),
              "/AMJ \"C:\\YOSHID~1\\BOOK~1.QNR\" /EXIST \"C:\\a.pco\" \"http://example.jp/x\"");
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"D:\\𠮷田家\\住所録.qnr", L"a.pco"}));
    // A switch with Japanese text reaches the 8-bit line in code page 932.
    EXPECT_EQ(CCmdLineTokens::WithFullPaths(L"/DLR/年賀,1", resolve), "/DLR/\x94\x4E\x89\xEA,1");
    // The cast picks the UTF-16 overload, as a bare nullptr names no character type. A null line
    // gives an empty one.
    EXPECT_EQ(CCmdLineTokens::WithFullPaths(static_cast<const wchar_t*>(nullptr), resolve), "");
}

// One line and what a parse must leave: mode is -1 when no mode switch was given, and request is
// empty when no content was asked for.
struct SwitchCase {
    const char* line;
    int mode;
    bool exist;
    bool enji;
    const char* request;
};

TEST(WrenCmdLineInfo, SwitchesChooseTheFirstModeAndRequests) {
    // The first mode switch wins, so "-AmU /AMJ" gives 1. Mode switches, Exist and enji match in
    // either case but only as whole words (EXISTS sets nothing), while DLR must be in capitals and
    // its request is the text after the slash.
    const SwitchCase cases[] = {
        {"/AMO /AMU", 0, false, false, ""},
        {"/amj", 2, false, false, ""},
        {"-AmU /AMJ", 1, false, false, ""},
        {"/Exist /enji", -1, true, true, ""},
        {"/EXISTS", -1, false, false, ""},
        {"/DLR/name,0,3", -1, false, false, "name,0,3"},
        {"/dlr/name,0,3", -1, false, false, ""},
        {"/DLR/", -1, false, false, ""},
        {"/DLRX/a", -1, false, false, "a"},
        {"", -1, false, false, ""},
    };
    for (const SwitchCase& c : cases) {
        // A new object for each row, as a mode kept from the row before would win over this one's.
        CWrenCmdLineInfo info(true);
        Parse(info, c.line);
        EXPECT_EQ(info.RequestedMode(), c.mode) << c.line;
        // The mode commands follow one another from ID_おもて編集, so mode 2 is that id plus 2. No mode
        // must give 0, not the id below the first.
        EXPECT_EQ(info.ModeCommand(), c.mode < 0 ? 0 : ID_おもて編集 + c.mode) << c.line;
        EXPECT_EQ(info.m_bExist, c.exist) << c.line;
        EXPECT_EQ(info.m_bEnji, c.enji) << c.line;
        EXPECT_STREQ(info.m_strContentRequest, c.request) << c.line;
        EXPECT_EQ(info.m_nShellCommand, CFwCommandLineInfo::FileNew) << c.line;
    }
}

TEST(WrenCmdLineInfo, FurtherFilesAreCollectedOnlyByAFullParse) {
    CWrenCmdLineInfo full(true);
    Parse(full, "a.pcd b.pcd \"c d.qnr\"");
    EXPECT_STREQ(full.m_strFileName, "a.pcd");
    EXPECT_EQ(full.m_nShellCommand, CFwCommandLineInfo::FileOpen);
    ASSERT_EQ(full.m_furtherFiles.size(), 2u);
    EXPECT_STREQ(full.m_furtherFiles[1], "c d.qnr");

    CWrenCmdLineInfo quick(false);
    Parse(quick, "/AMU a.pcd b.pcd");
    EXPECT_TRUE(quick.m_furtherFiles.empty());
    EXPECT_EQ(quick.m_nShellCommand, CFwCommandLineInfo::FileNew);  // nothing is opened
    EXPECT_EQ(quick.RequestedMode(), 1);

    // A print switch ahead of the files keeps its command: a.pcd does not turn it into FileOpen,
    // and b.pcd is still collected.
    CWrenCmdLineInfo print(true);
    Parse(print, "/p a.pcd b.pcd");
    EXPECT_EQ(print.m_nShellCommand, CFwCommandLineInfo::FilePrint);
    EXPECT_EQ(print.m_furtherFiles.size(), 1u);
}

// Takes the mutex named by param and ends without ReleaseMutex. Closing the handle does not
// release it; Windows marks it abandoned when the owning thread ends.
DWORD WINAPI TakeAndDie(LPVOID param) {
    HANDLE mutex = ::CreateMutexA(nullptr, FALSE, static_cast<const char*>(param));
    ::WaitForSingleObject(mutex, INFINITE);
    ::CloseHandle(mutex);  // ends owning it: the mutex is abandoned
    return 0;
}

// Lives on the test's stack, so the test must wait for the thread to end before leaving.
struct HoldArgs {
    const char* name;
    HANDLE held;
    HANDLE release;
};

// Owns the mutex from its creation and sets held only then, so a test that has waited for held
// knows the mutex is taken. The release is done here because only the owning thread can release a
// mutex.
DWORD WINAPI HoldUntilTold(LPVOID param) {
    auto* args = static_cast<HoldArgs*>(param);
    HANDLE mutex = ::CreateMutexA(nullptr, TRUE, args->name);
    ::SetEvent(args->held);
    ::WaitForSingleObject(args->release, INFINITE);
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
    return 0;
}

TEST(InitLock, TakesOverAnAbandonedMutex) {
    std::string name = pctest::UniqueName("PortacdInitAbandoned");
    HANDLE keep = ::CreateMutexA(nullptr, FALSE, name.c_str());  // keeps the object alive
    HANDLE thread = ::CreateThread(nullptr, 0, &TakeAndDie, const_cast<char*>(name.c_str()), 0, nullptr);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    {
        // The inner block ends this lock before the next is made. Windows reports an abandoned
        // mutex to one waiter only, so the second lock must see an ordinary one.
        CInitLock lock(name.c_str(), 5000);
        EXPECT_TRUE(lock.Owned());
        EXPECT_TRUE(lock.TookOverAbandoned());
    }
    CInitLock again(name.c_str(), 5000);  // released cleanly by the first
    EXPECT_TRUE(again.Owned());
    EXPECT_FALSE(again.TookOverAbandoned());
    ::CloseHandle(keep);
}

TEST(InitLock, AHeldMutexDelaysTheStartOnlyUntilItsTimeOut) {
    std::string name = pctest::UniqueName("PortacdInitHeld");
    HoldArgs args{name.c_str(), ::CreateEventA(nullptr, TRUE, FALSE, nullptr),
                  ::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    HANDLE thread = ::CreateThread(nullptr, 0, &HoldUntilTold, &args, 0, nullptr);
    ::WaitForSingleObject(args.held, INFINITE);
    {
        // The holder lets go only after release is set, which happens below this block, so the 100
        // ms must run out.
        CInitLock lock(name.c_str(), 100);
        EXPECT_FALSE(lock.Owned());
    }
    ::SetEvent(args.release);
    ::WaitForSingleObject(thread, INFINITE);
    CInitLock lock(name.c_str(), 5000);
    EXPECT_TRUE(lock.Owned());
    ::CloseHandle(thread);
    ::CloseHandle(args.held);
    ::CloseHandle(args.release);
}

// Global because the runner is a plain function without arguments and has no other way to hand its
// lines to the test.
std::vector<std::string> g_ran;

// Empties the queue oldest first, until TakePendingCommandLine finds nothing more.
void RecordPending() {
    std::string line;
    while (TakePendingCommandLine(line))
        g_ran.push_back(line);
}

TEST(DeferScope, HandedOverLinesRunWhenTheOutermostScopeEnds) {
    g_ran.clear();
    SetPendingLinesRunner(&RecordPending);
    {
        CDeferScope outer;
        {
            CDeferScope inner;
            AddPendingCommandLine("a.pcd /AMJ");
            AddPendingCommandLine("/exist b.pcd");
        }
        // The inner scope has ended, but the depth only fell from 2 to 1, so both lines still
        // wait.
        EXPECT_TRUE(g_ran.empty());
        EXPECT_EQ(CDeferScope::Depth(), 1);
    }
    // Taken off before the checks, so that a failing ASSERT cannot leave the runner set for later
    // tests.
    SetPendingLinesRunner(nullptr);
    EXPECT_EQ(CDeferScope::Depth(), 0);
    ASSERT_EQ(g_ran.size(), 2u);
    // A line handed over without the exist switch gets /Exist in front; the second has it already,
    // in small letters, and stays as it was.
    EXPECT_EQ(g_ran[0], "/Exist a.pcd /AMJ");
    EXPECT_EQ(g_ran[1], "/exist b.pcd");
}

TEST(CardYear, TurnsToTheNextYearInSeptember) {
    const struct {
        WORD year, month, day;
        int expected;
    } cases[] = {{2026, 8, 31, 2026}, {2026, 9, 1, 2027}, {2026, 12, 31, 2027}, {2027, 1, 1, 2027}};
    // The date is passed in, so the result does not hang on the day the test runs: 31 August 2026
    // still gives 2026, 1 September gives 2027, and January 2027 adds no further year.
    for (const auto& c : cases) {
        SYSTEMTIME t{};
        t.wYear = c.year;
        t.wMonth = c.month;
        t.wDay = c.day;
        EXPECT_EQ(CWrenApp::CardYearFor(t), c.expected) << c.month << "/" << c.day;
    }
}

}  // namespace
