/*
 * Tests the application class through one global object: taking over a command line from another
 * process, reading product detail from the settings, refusing to close, and ignoring unsuitable
 * module notices. The other cases test helpers beside it, namely key checks, command line switches
 * and User32 functions looked up at run time. The application object lives through the whole run,
 * so whatever one case leaves in it is there for the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "misc/win/Settings.h"
#include "uilib/base/QxAppSettings.h"
#include "uilib/base/QxCommandLineInfo.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/base/QxUser32Entries.h"
#include "uilib/base/QxWinApp.h"
#include "TestSupport.h"

namespace {

// Product name and version together form the settings key, here the unique name followed by
// "\1.0", which keeps the test's values apart from those of other programs.
class CTestApp : public CQxWinApp {
public:
    CTestApp() : CQxWinApp("uilibtest") {}
    void LoadProductName(char* buffer, unsigned size) override { lstrcpynA(buffer, name.c_str(), size); }
    void LoadProductVersion(char* buffer, unsigned size) override { lstrcpynA(buffer, "1.0", size); }
    std::string name = pctest::UniqueName("QxAppTest");
};

CTestApp theApp;

// A hand-over takes two steps: the sender asks with its process id, then passes an atom holding
// the text and a length. A refused or withdrawn query makes the second step fail and leaves the
// earlier command line in place.
TEST(QxWinAppTest, HandOverNeedsAnAcceptedQueryAndKeepsToTheAtom) {
    struct Case {
        const char* label;
        bool refuse;
        bool query;
        // The length is only an upper limit: 4 cuts "open me.pcd" to "open", the largest value
        // gives the whole text, and 0 is accepted and gives an empty command line.
        UINT_PTR length;
        const char* expected;  // null: refused, command line unchanged
    } cases[] = {
        {"Refused", true, true, 4, nullptr},
        {"NoQuery", false, false, 4, nullptr},
        {"CutAtLength", false, true, 4, "open"},
        {"HugeLength", false, true, static_cast<UINT_PTR>(-1), "open me.pcd"},
        {"ZeroLength", false, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        theApp.SetAcceptCommandLine(TRUE);
        ASSERT_TRUE(theApp.CanAcceptCommandLine(::GetCurrentProcessId()));
        ATOM before = ::GlobalAddAtomA("before");
        // Puts a known text in place first, so that a refusal can be recognised by "before" still
        // being there. Refusing is switched on only afterwards, or this step would fail too.
        ASSERT_TRUE(theApp.ReceiveCommandLine(before, 6));
        theApp.SetAcceptCommandLine(!c.refuse);
        EXPECT_EQ(theApp.CanAcceptCommandLine(::GetCurrentProcessId()), c.refuse ? FALSE : TRUE);
        if (!c.query)
            theApp.CanAcceptCommandLine(0);  // a stranger's query clears the way again
        ATOM atom = ::GlobalAddAtomA("open me.pcd");
        EXPECT_EQ(theApp.ReceiveCommandLine(atom, c.length), c.expected ? TRUE : FALSE);
        EXPECT_STREQ(theApp.GetCommandLineCopy(), c.expected ? c.expected : "before");
        char name[16];
        // Accepting a command line deletes the atom, so its name can no longer be read. After a
        // refusal the atom still belongs to the sender, which is why the test deletes it.
        EXPECT_EQ(::GlobalGetAtomNameA(atom, name, sizeof name) == 0, c.expected != nullptr);
        if (!c.expected)
            ::GlobalDeleteAtom(atom);
    }
    theApp.SetAcceptCommandLine(TRUE);
    EXPECT_FALSE(theApp.CanAcceptCommandLine(0));  // process 0 is not this program
}

TEST(QxWinAppTest, ProductDetailIsCutAtTheFirstBlank) {
    ASSERT_TRUE(theApp.CreateSettings());
    std::string key = theApp.name + "\\1.0";
    std::uint32_t store = qn::misc::OpenUserStore(key.c_str(), qn::misc::kStoreOpenWrite);
    ASSERT_NE(store, 0u);
    // Wine reuses process ids, so an earlier run may have left this key.
    qn::misc::DeleteUserTree(store, "USER\\System\\CmdLine");
    ASSERT_EQ(qn::misc::SetUserString(store, "SETUP\\ProductName", "Detail", "\x83\x7C\x83\x58\x83\x67 Card"), 0);
    qn::misc::CloseUser(store);
    ASSERT_TRUE(theApp.CreateSettings());
    // Shutting down drops the cached detail, as the end of this case checks, so the reads below
    // cannot return text cached earlier.
    SetLibraryStarted(TRUE);
    ShutdownLibrary();
    // The expected detail is 6 bytes and needs a seventh for the terminator. A buffer of 4 is left
    // as it was rather than filled with a cut text, which could split a double-byte character.
    char small[4] = "xx";
    theApp.GetProductDetail(small, sizeof small);
    EXPECT_STREQ(small, "xx");  // too small: untouched
    char buffer[64] = {};
    theApp.GetProductDetail(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "\x83\x7C\x83\x58\x83\x67");
    ShutdownLibrary();
    EXPECT_EQ(GetCachedProductDetail(), nullptr);
    // A missing value reads as the default.
    EXPECT_EQ(theApp.GetSettings()->GetCmdLineLeft(), 0);
    EXPECT_TRUE(theApp.GetSettings()->SetCmdLineLeft(100));
    EXPECT_EQ(theApp.GetSettings()->GetCmdLineLeft(), 100);
}

TEST(QxWinAppTest, HelpKeys) {
    struct Case {
        const char* label;
        UINT key;
        bool shift, ctrl, alt, repeat;
        // No row satisfies more than one of the three checks. Auto-repeat rules out End and plain
        // F1, and Ctrl or Alt rules out both F1 forms.
        BOOL end, shiftF1, plainF1;
    } cases[] = {
        {"End", VK_END, false, false, false, false, TRUE, FALSE, FALSE},
        {"EndRepeat", VK_END, false, false, false, true, FALSE, FALSE, FALSE},
        {"ShiftEnd", VK_END, true, false, false, false, FALSE, FALSE, FALSE},
        {"ShiftF1", VK_F1, true, false, false, false, FALSE, TRUE, FALSE},
        {"ShiftCtrlF1", VK_F1, true, true, false, false, FALSE, FALSE, FALSE},
        {"ShiftAltF1", VK_F1, true, false, true, false, FALSE, FALSE, FALSE},
        {"F1", VK_F1, false, false, false, false, FALSE, FALSE, TRUE},
        {"F1Repeat", VK_F1, false, false, false, true, FALSE, FALSE, FALSE},
        {"CtrlF1", VK_F1, false, true, false, false, FALSE, FALSE, FALSE},
        {"AltF1", VK_F1, false, false, true, false, FALSE, FALSE, FALSE},
        {"F2", VK_F2, false, false, false, false, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BYTE state[256] = {};
        // The high bit marks a key as held down. SetKeyboardState gives this table to the calling
        // thread, where GetKeyState reads it.
        state[VK_SHIFT] = c.shift ? 0x80 : 0;
        state[VK_CONTROL] = c.ctrl ? 0x80 : 0;
        state[VK_MENU] = c.alt ? 0x80 : 0;
        ASSERT_TRUE(::SetKeyboardState(state));
        MSG msg{};
        msg.message = WM_KEYDOWN;
        msg.wParam = c.key;
        // Bit 30 of lParam tells that the key was already down before this message, which is how
        // auto-repeat is recognised.
        msg.lParam = c.repeat ? (1 << 30) : 0;
        EXPECT_EQ(IsEndKeyDown(&msg), c.end);
        EXPECT_EQ(IsShiftF1KeyDown(&msg), c.shiftF1);
        EXPECT_EQ(IsPlainF1KeyDown(&msg), c.plainF1);
    }
    // Releases the modifiers again, since the keyboard state would otherwise stay with the thread
    // for later tests.
    BYTE clear[256] = {};
    ::SetKeyboardState(clear);
}

TEST(QxWinAppTest, CloseIsRefusedWhileABlockerIsListed) {
    EXPECT_TRUE(theApp.CanCloseMainFrame());
    // AddBlocker writes to the first DWORD, turning 1 into 0, and leaves the second alone, so a
    // blocker must keep its first DWORD free for the list. The array is local and has to be
    // removed before the case ends.
    DWORD blocker[2] = {1, 7};
    theApp.AddBlocker(blocker);
    EXPECT_FALSE(theApp.CanCloseMainFrame());
    EXPECT_EQ(blocker[0], 0u);
    EXPECT_EQ(blocker[1], 7u);
    theApp.RemoveBlocker(blocker);
    EXPECT_TRUE(theApp.CanCloseMainFrame());
}

TEST(QxWinAppTest, ResourceModuleNoticeOtherThanOneDoesNothing) {
    ATOM atom = ::GlobalAddAtomA("x.dll");
    // Each call breaks one condition: the first has a good atom but not the value 1, the second
    // has 1 but no atom.
    EXPECT_FALSE(theApp.OnResourceModuleChanged(2, atom));
    EXPECT_FALSE(theApp.OnResourceModuleChanged(1, 0));
    ::GlobalDeleteAtom(atom);
}

TEST(CommandLineSwitchTest, Switches) {
    struct Case {
        const char* param;
        bool isSwitch;
        int switches;
        // The number follows the slash and may be negative. "X" and "X/" have no number and do not
        // set the switch, so a left of 0 by itself does not mean that one was given.
        int left;
        BOOL splash;
    } cases[] = {
        {"nologo", true, kQxSwitchNoLogo, 0, FALSE},
        {"TSR", true, kQxSwitchTsr, 0, FALSE},
        {"exist", true, kQxSwitchExist, 0, TRUE},
        {"X/100", true, kQxSwitchLeft, 100, TRUE},
        {"x/-20", true, kQxSwitchLeft, -20, TRUE},
        {"X", true, 0, 0, TRUE},
        {"X/", true, 0, 0, TRUE},
        {"Embedding", true, 0, 0, FALSE},
        {"nologo", false, 0, 0, TRUE},  // a file name, not a switch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        CQxCommandLineInfo info;
        // The splash flag goes in as TRUE and comes back unchanged unless the switch turns it off,
        // as nologo, TSR and Embedding do.
        EXPECT_EQ(info.ParseParameter(c.param, c.isSwitch, TRUE), c.splash);
        EXPECT_EQ(info.m_nSwitches, c.switches);
        EXPECT_EQ(info.m_nLeft, c.left);
    }
    // ORGDLG clears bit 0 of options that belong to the whole library, not to the parsed object,
    // so they are saved here and put back.
    DWORD options = GetLibraryOptions();
    CQxCommandLineInfo info;
    EXPECT_EQ(info.ParseParameter("ORGDLG", TRUE, FALSE), 0);
    EXPECT_EQ(GetLibraryOptions(), options & ~1u);
    SetLibraryOptions(options);
}

}  // namespace

namespace {

TEST(User32EntriesTest, LooksUpAtEachCallAndNeverLoadsAgain) {
    CQxUser32Entries entries;
    HWND combo = ::CreateWindowA("COMBOBOX", "", CBS_DROPDOWN, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(combo, nullptr);
    COMBOBOXINFO info{};
    // Windows rejects the structure unless its size is filled in, and the first lookup would then
    // fail for the wrong reason.
    info.cbSize = sizeof info;
    EXPECT_TRUE(entries.GetComboBoxInfo(combo, &info));
    EXPECT_EQ(info.hwndCombo, combo);
    // Unloading succeeds once. The later failure comes from the entries object itself, because
    // user32 stays in the process and the combo box still exists.
    EXPECT_TRUE(entries.Unload());
    EXPECT_FALSE(entries.Unload());
    EXPECT_FALSE(entries.GetComboBoxInfo(combo, &info));  // not loaded again
    ::DestroyWindow(combo);
}

}  // namespace
