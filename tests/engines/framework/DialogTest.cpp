// Dialogs from templates in memory: the modal run, EndDialog inside and
// after WM_INITDIALOG, the owner's state, the default OK and Cancel, data
// exchange and WM_DISABLEMODAL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FwTestSupport.h"
#include "framework/FwButton.h"
#include "framework/FwDialog.h"

namespace {

using fwtest::DialogTemplate;
using fwtest::TestApp;

// WM_INITDIALOG is handled before the modal loop starts, and a posted message is only fetched once
// that loop runs. A handler for kAct therefore sees the dialog in its running state.
constexpr UINT kAct = WM_APP + 10;  // posted by OnInitDialog: the loop is running

// The buttons carry the standard ids IDOK and IDCANCEL, so the dialog's default handling can end
// it without any handler in the test class.
DialogTemplate SimpleTemplate() {
    DialogTemplate t(WS_POPUP | WS_CAPTION | DS_MODALFRAME, L"test");
    t.Add(0x0080, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, L"OK", 10, 90, 50, 14);
    t.Add(0x0080, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, L"Cancel", 70, 90, 50, 14);
    return t;
}

// A dialog that acts from inside its modal loop.
class ActingDialog : public CFwDialog {
public:
    int endInInit = 0;                 // EndDialog(value) inside OnInitDialog when non-zero
    // Read only while postInLoop is zero, and then passed to EndDialog as it stands, zero
    // included.
    int endLater = 0;                  // EndDialog(value) from the loop when non-zero
    UINT postInLoop = 0;               // or post this message (with lParam 0) to itself
    WPARAM postWParam = 0;
    HWND owner = nullptr;
    // Starts as TRUE so that a run in which the loop never looked at the owner fails the test that
    // expects it disabled.
    BOOL ownerEnabledInLoop = TRUE;
    int loopCalls = 0;
    std::vector<HWND> watch;           // windows whose enabled state is recorded in the loop
    // Filled in the order of watch, so the two vectors can be compared by position.
    std::vector<BOOL> watchEnabled;

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override {
        CFwDialog::OnInitDialog();
        if (endInInit) {
            EndDialog(endInInit);
            // Leaves before kAct is posted, so OnAct has nothing to answer and loopCalls stays 0.
            return TRUE;
        }
        PostMessage(kAct);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM) {
        ++loopCalls;
        if (owner) {
            ownerEnabledInLoop = ::IsWindowEnabled(owner);
        }
        for (HWND hwnd : watch) {
            watchEnabled.push_back(::IsWindowEnabled(hwnd));
        }
        if (postInLoop) {
            // In this mode the handler does not end the dialog itself. Ending it is left to
            // whatever the dialog does with the posted message.
            PostMessage(postInLoop, postWParam, 0);
        } else {
            EndDialog(endLater);
        }
        return 0;
    }
};

FW_BEGIN_MESSAGE_MAP(ActingDialog, CFwDialog)
    FW_ON_MESSAGE(kAct, OnAct)
FW_END_MESSAGE_MAP()

TEST(DoModal, EndDialogInsideOnInitDialogReturnsWithoutTheLoop) {
    TestApp app;
    DialogTemplate t = SimpleTemplate();
    ActingDialog dialog;
    dialog.InitModalIndirect(t.Get());
    dialog.endInInit = 7;
    // The value given to EndDialog comes back as the result of DoModal even though the loop never
    // ran.
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(dialog.loopCalls, 0);
    // The C++ object outlives its window: by the time DoModal returns, the window is gone and the
    // handle is cleared.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(DoModal, OwnerIsDisabledDuringTheLoopAndEnabledAfterwards) {
    TestApp app;
    CFwWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    DialogTemplate t = SimpleTemplate();
    ActingDialog dialog;
    dialog.InitModalIndirect(t.Get(), &owner);
    // This only tells OnAct which window to look at. The ownership itself comes from the second
    // argument of InitModalIndirect.
    dialog.owner = owner.m_hWnd;
    dialog.endLater = 5;
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_EQ(dialog.loopCalls, 1);
    // Recorded inside the loop, because the owner is enabled again by the time DoModal returns.
    EXPECT_FALSE(dialog.ownerEnabledInLoop);
    EXPECT_TRUE(::IsWindowEnabled(owner.m_hWnd));
    owner.DestroyWindow();
}

// What a user types into a framework dialog: the dialog and its edit boxes
// are UTF-16 windows, so a character code page 932 has no form for reaches
// the edit through the modal loop (a surrogate pair as two WM_CHARs), and a
// control the framework subclassed sees each character once.
class TypingDialog : public CFwDialog {
public:
    static constexpr int kName = 100, kChoice = 101;
    // Counts the WM_CHARs that reach the subclassed edit. Each one is still passed to the base,
    // otherwise the edit would never insert the character and the text check would fail.
    struct Counter : CFwWnd {
        int chars = 0;
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
            if (msg == WM_CHAR)
                ++chars;
            return CFwWnd::WindowProc(msg, wParam, lParam);
        }
    } name;
    std::wstring typed;
    std::wstring shown;
    // WM_CHAR imitates the keyboard and WM_IME_CHAR an input method.
    UINT message = WM_CHAR;
    bool settled = false;
    BOOL dialogUnicode = FALSE, nameUnicode = FALSE, choiceUnicode = FALSE;

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override {
        CFwDialog::OnInitDialog();
        // Must come before the characters are posted, so that all of them pass through the
        // Counter.
        name.SubclassDlgItem(kName, this);
        dialogUnicode = ::IsWindowUnicode(m_hWnd);
        nameUnicode = ::IsWindowUnicode(name.m_hWnd);
        choiceUnicode = ::IsWindowUnicode(::GetDlgItem(m_hWnd, kChoice));
        // Queued as typing is, behind it the step that reads the result.
        for (wchar_t unit : typed)
            ::PostMessageW(name.m_hWnd, message, unit, 1);
        // Posted messages are fetched in the order they were queued, so this one arrives after the
        // characters.
        PostMessage(kAct);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM) {
        if (!settled) {
            // The system hands WM_IME_CHAR on as WM_CHARs queued behind this step.
            settled = true;
            // With two WM_IME_CHARs the queue first holds both and then kAct. Handling them
            // appends their WM_CHARs behind kAct, so the first kAct would read an empty edit. The
            // second one is queued behind those WM_CHARs and sees the finished text.
            PostMessage(kAct);
            return 0;
        }
        // Room for 31 units and the terminator; the longest text in the rows has seven.
        wchar_t text[32] = {};
        ::GetWindowTextW(name.m_hWnd, text, 32);
        shown = text;
        EndDialog(IDOK);
        return 0;
    }
};

FW_BEGIN_MESSAGE_MAP(TypingDialog, CFwDialog)
    FW_ON_MESSAGE(kAct, OnAct)
FW_END_MESSAGE_MAP()

TEST(Typing, CharactersOutsideCodePage932ReachTheEditOnce) {
    TestApp app;
    DialogTemplate t = SimpleTemplate();
    t.Add(0x0081, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, TypingDialog::kName, L"", 10, 10, 120, 14);
    // Nothing is typed into the combo box. It is there to check that a control the framework did
    // not subclass is a UTF-16 window as well.
    t.Add(0x0085, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, TypingDialog::kChoice, L"", 10, 30, 120, 60);
    struct Row {
        const char* label;
        UINT message;
        std::wstring typed;
    };
    // In the first row one character lies outside the basic plane and takes two UTF-16 units, so
    // two characters are posted as three messages.
    const Row rows[] = {
        {"surrogate pair", WM_CHAR, L"𠮷田"},
        {"input method", WM_IME_CHAR, L"𠮷田　髙橋"},
        {"code page 932 text", WM_CHAR, L"髙橋ﾀﾞｲｽｹ"},
    };
    for (const Row& row : rows) {
        // A new dialog for each row, because settled, shown and the character count carry over
        // within one object.
        TypingDialog dialog;
        dialog.InitModalIndirect(t.Get());
        dialog.typed = row.typed;
        dialog.message = row.message;
        EXPECT_EQ(dialog.DoModal(), IDOK) << row.label;
        EXPECT_TRUE(dialog.dialogUnicode) << row.label;
        EXPECT_TRUE(dialog.nameUnicode) << row.label;
        EXPECT_TRUE(dialog.choiceUnicode) << row.label;
        EXPECT_EQ(dialog.shown, row.typed) << row.label;
        // The counter looks at WM_CHAR alone, so the count is compared only where the row posts
        // that message itself. For the first row it must be 3, and a character delivered twice
        // would raise it.
        if (row.message == WM_CHAR) {
            EXPECT_EQ(dialog.name.chars, static_cast<int>(row.typed.size())) << row.label;
        }
    }
}

// The framework's 8-bit text calls still give code page 932, and say "?"
// only for what that code page cannot hold (one for each unit, as Windows does).
TEST(Typing, EightBitCallersReadCodePage932) {
    TestApp app;
    CFwWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    // The title is passed as 8-bit text, yet the window itself must be a UTF-16 one.
    EXPECT_TRUE(::IsWindowUnicode(window.m_hWnd));
    ::SetWindowTextW(window.m_hWnd, L"髙橋 𠮷");
    CString text;
    window.GetWindowText(text);
    // The last character is a surrogate pair, and each of its two units becomes one question mark.
    // The characters before it exist in code page 932 and survive the round trip.
    EXPECT_EQ(text.ToWide(), L"髙橋 ??");
    // The opposite direction: 8-bit text goes in, and the wide read below must give back the same
    // characters.
    window.SetWindowText(CString(L"三重県"));
    wchar_t wide[16] = {};
    ::GetWindowTextW(window.m_hWnd, wide, 16);
    EXPECT_STREQ(wide, L"三重県");
    window.DestroyWindow();
}

// One message to post into the running dialog and the result DoModal should then return.
struct EndCase {
    const char* name;
    UINT msg;
    WPARAM wParam;
    int expected;
};

class DefaultButtons : public testing::TestWithParam<EndCase> {};

TEST_P(DefaultButtons, OkAndCancelEndWithOneAndTwo) {
    TestApp app;
    DialogTemplate t = SimpleTemplate();
    ActingDialog dialog;
    dialog.InitModalIndirect(t.Get());
    // With this set OnAct never calls EndDialog, so only the dialog's own handling of the message
    // can finish the loop. Without that handling DoModal would not return.
    dialog.postInLoop = GetParam().msg;
    dialog.postWParam = GetParam().wParam;
    EXPECT_EQ(dialog.DoModal(), GetParam().expected);
}

// The lambda turns the name field into the test's name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultButtons,
                         testing::Values(EndCase{"Ok", WM_COMMAND, IDOK, IDOK},
                                         EndCase{"Cancel", WM_COMMAND, IDCANCEL, IDCANCEL},
                                         EndCase{"Close", WM_CLOSE, 0, IDCANCEL}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Covers a number that matches no resource, a name that matches none, and a dialog that was given
// no template at all. In each case DoModal fails with -1 instead of opening a window.
TEST(DoModal, MissingTemplateGivesMinusOne) {
    TestApp app;
    CFwDialog byId(61234);
    EXPECT_EQ(byId.DoModal(), -1);
    CFwDialog byName("NO_SUCH_DIALOG");
    EXPECT_EQ(byName.DoModal(), -1);
    CFwDialog none;
    EXPECT_EQ(none.DoModal(), -1);
}

// ---------------------------------------------------------------------------
// Where a dialog opens: centred on its owner unless its OnInitDialog placed it
// or its template places it itself.

class PlacedDialog : public CFwDialog {
public:
    // Only x is tested, so an x of -1 means no move whatever y holds.
    POINT moveTo{-1, -1};  // moved here in OnInitDialog when not -1
    RECT seen{};           // the window in the modal loop

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override {
        CFwDialog::OnInitDialog();
        // Moves the window during WM_INITDIALOG. The framework has to respect this place and must
        // not centre the dialog over it afterwards.
        if (moveTo.x != -1)
            ::SetWindowPos(m_hWnd, nullptr, moveTo.x, moveTo.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The position is read in the loop, so any placement that follows OnInitDialog is already
        // included.
        PostMessage(kAct);
        return TRUE;
    }
    LRESULT OnAct(WPARAM, LPARAM) {
        ::GetWindowRect(m_hWnd, &seen);
        EndDialog(IDOK);
        return 0;
    }
};

FW_BEGIN_MESSAGE_MAP(PlacedDialog, CFwDialog)
    FW_ON_MESSAGE(kAct, OnAct)
FW_END_MESSAGE_MAP()

struct PlacementCase {
    const char* label;
    DWORD extraStyle;    // added to the template's style
    POINT moveTo;        // OnInitDialog's own placement, or -1
    bool centred;        // on the owner; else at moveTo or, with DS_ABSALIGN, at the screen's origin
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.label; }
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, ModalDialogOpensCentredOnItsOwnerUnlessPlaced) {
    const PlacementCase& c = GetParam();
    TestApp app;
    CFwWnd owner;
    // The owner stands well away from the screen's corner, so a centred dialog cannot be mistaken
    // for one at the origin or at the place OnInitDialog chose.
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 220, 160, 560, 420, nullptr,
                               nullptr));
    RECT ownerRect{};
    ::GetWindowRect(owner.m_hWnd, &ownerRect);
    DialogTemplate t(WS_POPUP | WS_CAPTION | DS_MODALFRAME | c.extraStyle, L"placed", 120, 60);
    t.Add(0x0080, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, L"OK", 10, 40, 50, 14);
    PlacedDialog dialog;
    dialog.InitModalIndirect(t.Get(), &owner);
    dialog.moveTo = c.moveTo;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const RECT& r = dialog.seen;
    // An empty rectangle would mean that OnAct never measured the window, and the comparisons
    // below would then say nothing.
    ASSERT_GT(r.right - r.left, 0);
    if (c.centred) {
        // Integer halving can lose half a pixel on either side, hence the tolerance of 1. For an
        // owner from 220 to 780 the middle is 500, and 499 to 501 pass.
        EXPECT_NEAR((r.left + r.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
        EXPECT_NEAR((r.top + r.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
    } else if (c.moveTo.x != -1) {
        EXPECT_EQ(r.left, c.moveTo.x);
        EXPECT_EQ(r.top, c.moveTo.y);
    } else {
        // DS_ABSALIGN makes the template's coordinates relative to the screen. Without it they
        // would count from the owner, which stands at 220, 160.
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
    }
    owner.DestroyWindow();
}

// The labels double as test names, which is why they use underscores and no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, Placement,
                         testing::Values(PlacementCase{"plain", 0, {-1, -1}, true},
                                         PlacementCase{"moved_by_init", 0, {30, 40}, false},
                                         PlacementCase{"screen_coordinates", DS_ABSALIGN, {-1, -1}, false}),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.label); });

// A dialog procedure that leaves everything to the system (named: on x86 a
// lambda does not convert to a stdcall procedure).
INT_PTR CALLBACK NothingHandled(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The expected place is measured and not written down, because it depends on the owner's frame and
// on how the system positions the template.
TEST(Placement, ModelessDialogBesideAnEnabledOwnerKeepsItsTemplatePlace) {
    TestApp app;
    CFwWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 220, 160, 560, 420, nullptr,
                               nullptr));
    DialogTemplate t(WS_POPUP | WS_CAPTION, L"modeless", 120, 60);
    // Where the system itself puts the template beside this owner.
    HWND plain = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), t.Get(), owner.m_hWnd,
                                              NothingHandled, 0);
    // This plain window is only a reference made from the same template and owner. It is measured
    // and destroyed before the framework's dialog is created.
    ASSERT_NE(plain, nullptr);
    RECT system{};
    ::GetWindowRect(plain, &system);
    ::DestroyWindow(plain);
    CFwDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t.Get(), &owner));
    RECT r{};
    ::GetWindowRect(dialog.m_hWnd, &r);
    // Only the position is compared. A dialog centred on its owner would differ here, so this
    // separates the modeless case from the modal one.
    EXPECT_EQ(r.left, system.left);
    EXPECT_EQ(r.top, system.top);
    dialog.DestroyWindow();
    owner.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Data exchange.

constexpr int kCheck = 100;
// The value of a radio group is an index counted from its first button: kRadio1 is 0, kRadio2 is
// 1, kRadio3 is 2, and -1 stands for none checked.
constexpr int kRadio1 = 200, kRadio2 = 201, kRadio3 = 202, kOtherGroup = 300;

DialogTemplate ExchangeTemplate() {
    DialogTemplate t(WS_POPUP | WS_CAPTION, L"ddx", 200, 120);
    t.Add(0x0080, BS_AUTO3STATE | WS_TABSTOP, kCheck, L"check", 5, 5);
    // WS_GROUP here opens the group, and the next control with WS_GROUP closes it, so exactly
    // three buttons belong to the value.
    t.Add(0x0080, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kRadio1, L"r1", 5, 20);
    t.Add(0x0080, BS_AUTORADIOBUTTON, kRadio2, L"r2", 5, 35);
    t.Add(0x0080, BS_AUTORADIOBUTTON, kRadio3, L"r3", 5, 50);
    t.Add(0x0080, BS_AUTORADIOBUTTON | WS_GROUP, kOtherGroup, L"other", 5, 65);
    t.Add(0x0080, BS_DEFPUSHBUTTON | WS_GROUP, IDOK, L"OK", 100, 90, 50, 14);
    return t;
}

// The fields follow one run: the In values are loaded into the controls, the middle two are what
// the user leaves, and the Out values are what the members hold after OK. radioIn and radioOut are
// indexes, while radioClick is a control id.
struct ExchangeCase {
    int checkIn;
    int radioIn;
    int checkSetTo;   // state the user leaves
    int radioClick;   // control id checked by the user, 0 = none
    int checkOut;
    int radioOut;
};

class ExchangeDialog : public CFwDialog {
public:
    ExchangeCase c{};
    int m_check = 0;
    int m_radio = 0;
    // 99 is no state a button can report, so a value that was never read fails the comparison.
    UINT shownCheck = 99;
    std::vector<UINT> shownRadios;

protected:
    FW_DECLARE_MESSAGE_MAP()
    void DoDataExchange(CFwDataExchange* dx) override {
        // The same two calls serve loading and saving. The direction is carried by dx, so a
        // control has to be listed only once.
        DDX_Check(dx, kCheck, m_check);
        DDX_Radio(dx, kRadio1, m_radio);
    }
    BOOL OnInitDialog() override {
        CFwDialog::OnInitDialog();  // load direction
        // Must be read after the base call has loaded the members and before the simulated user
        // changes anything.
        shownCheck = IsDlgButtonChecked(kCheck);
        for (int id : {kRadio1, kRadio2, kRadio3}) {
            shownRadios.push_back(IsDlgButtonChecked(id));
        }
        // What the user does before pressing OK.
        CheckDlgButton(kCheck, static_cast<UINT>(c.checkSetTo));
        // The id 0 matches none of the three buttons, so this clears them all. The loop after it
        // checks one at most, or none when radioClick is 0.
        CheckRadioButton(m_hWnd, kRadio1, kRadio3, 0);
        for (int id : {kRadio1, kRadio2, kRadio3}) {
            CheckDlgButton(id, id == c.radioClick ? BST_CHECKED : BST_UNCHECKED);
        }
        // If saving ran past the end of the group, the case with no button checked would find this
        // one and give an index instead of -1.
        CheckDlgButton(kOtherGroup, BST_CHECKED);  // another group: not part of the value
        // Posted and not sent, so OK is handled in the modal loop after OnInitDialog has returned.
        // That is where the controls are saved back into the members.
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
};

FW_BEGIN_MESSAGE_MAP(ExchangeDialog, CFwDialog)
FW_END_MESSAGE_MAP()

void PrintTo(const ExchangeCase& c, std::ostream* os) {
    *os << "check" << c.checkIn << "-radio" << c.radioIn << "-click" << c.radioClick;
}

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class Exchange : public testing::TestWithParam<ExchangeCase> {};

TEST_P(Exchange, CheckAndRadioLoadAndSave) {
    TestApp app;
    DialogTemplate t = ExchangeTemplate();
    ExchangeDialog dialog;
    dialog.c = GetParam();
    dialog.m_check = GetParam().checkIn;
    dialog.m_radio = GetParam().radioIn;
    dialog.InitModalIndirect(t.Get());
    // Has to stop the test on failure, because shownRadios is indexed below and stays empty if
    // OnInitDialog never ran.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.shownCheck, static_cast<UINT>(GetParam().checkIn));
    for (int i = 0; i < 3; ++i) {
        // With radioIn at -1 no index matches, so all three buttons must be shown unchecked.
        EXPECT_EQ(dialog.shownRadios[static_cast<size_t>(i)], i == GetParam().radioIn ? 1u : 0u) << i;
    }
    EXPECT_EQ(dialog.m_check, GetParam().checkOut);
    EXPECT_EQ(dialog.m_radio, GetParam().radioOut);
}

// In the first case the check box goes from 0 to 1 and the radio value from 0 to 1, since kRadio2
// is clicked. The third case loads the third state of the check box and a group with nothing
// selected.
INSTANTIATE_TEST_SUITE_P(Cases, Exchange,
                         testing::Values(ExchangeCase{0, 0, 1, kRadio2, 1, 1},
                                         ExchangeCase{1, 2, 0, kRadio3, 0, 2},
                                         ExchangeCase{2, -1, 2, kRadio1, 2, 0},
                                         ExchangeCase{0, 1, 0, 0, 0, -1}));  // none checked -> -1

TEST(Exchange, ControlIsBoundOnceAndLetGoWithItsWindow) {
    TestApp app;
    class Bound : public CFwDialog {
    public:
        CFwButton check;
        HWND boundFirst = nullptr;
        BOOL secondBind = FALSE;
        void DoDataExchange(CFwDataExchange* dx) override { DDX_Control(dx, kCheck, check); }
        BOOL OnInitDialog() override {
            CFwDialog::OnInitDialog();
            // Kept aside because the handle in check is cleared again before DoModal returns. The
            // base call above has already run the exchange once and bound the control.
            boundFirst = check.m_hWnd;
            secondBind = UpdateData(FALSE);  // bound already: nothing happens
            EndDialog(4);
            return TRUE;
        }
    };
    DialogTemplate t = ExchangeTemplate();
    Bound dialog;
    dialog.InitModalIndirect(t.Get());
    EXPECT_EQ(dialog.DoModal(), 4);
    EXPECT_NE(dialog.boundFirst, nullptr);
    EXPECT_TRUE(dialog.secondBind);
    EXPECT_EQ(dialog.check.m_hWnd, nullptr);  // detached when the dialog's children went
}

TEST(Exchange, MissingControlFailsTheExchange) {
    TestApp app;
    class Broken : public CFwDialog {
    public:
        int value = 0;
        BOOL result = TRUE;
        // No control in the template has the id 4242, so the exchange cannot find it and must
        // report failure.
        void DoDataExchange(CFwDataExchange* dx) override { DDX_Check(dx, 4242, value); }
        BOOL OnInitDialog() override {
            // The base OnInitDialog is not called, so this is the only exchange before the dialog
            // ends. result starts as TRUE, which makes the FALSE checked below come from this
            // call.
            result = UpdateData(FALSE);
            EndDialog(3);
            return TRUE;
        }
    };
    DialogTemplate t = ExchangeTemplate();
    Broken dialog;
    dialog.InitModalIndirect(t.Get());
    EXPECT_EQ(dialog.DoModal(), 3);
    EXPECT_FALSE(dialog.result);
}

// ---------------------------------------------------------------------------
// WM_DISABLEMODAL: modeless windows are disabled while a modal dialog runs,
// unless they answer non-zero.

class ModelessWnd : public CFwWnd {
public:
    // Zero lets the window be disabled; anything else keeps it enabled while a modal dialog runs.
    LRESULT answer = 0;

protected:
    FW_DECLARE_MESSAGE_MAP()
    LRESULT OnDisableModal(WPARAM, LPARAM) { return answer; }
};

FW_BEGIN_MESSAGE_MAP(ModelessWnd, CFwWnd)
    FW_ON_MESSAGE(WM_DISABLEMODAL, OnDisableModal)
FW_END_MESSAGE_MAP()

TEST(DisableModal, NonZeroAnswerKeepsAModelessWindowEnabled) {
    TestApp app;
    CFwWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                              nullptr));
    // The dialog below is given no owner, so the application's main window takes that part and is
    // disabled during the loop.
    app.m_pMainWnd = &main;
    ModelessWnd keeps, yields;
    keeps.answer = 1;
    // Both are popups without a parent, so they do not become disabled through the main window.
    // What happens to them depends on their answer alone.
    ASSERT_TRUE(keeps.CreateEx(0, nullptr, "keeps", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, nullptr, nullptr));
    ASSERT_TRUE(yields.CreateEx(0, nullptr, "yields", WS_POPUP | WS_VISIBLE, 70, 10, 50, 50, nullptr, nullptr));

    DialogTemplate t = SimpleTemplate();
    ActingDialog dialog;
    dialog.InitModalIndirect(t.Get());
    dialog.owner = main.m_hWnd;
    // The order matters for the expected result: keeps comes first and stays TRUE, yields comes
    // second and reads FALSE.
    dialog.watch = {keeps.m_hWnd, yields.m_hWnd};
    dialog.endLater = IDOK;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.ownerEnabledInLoop);  // owned by the main window
    EXPECT_EQ(dialog.watchEnabled, (std::vector<BOOL>{TRUE, FALSE}));
    EXPECT_TRUE(::IsWindowEnabled(keeps.m_hWnd));
    EXPECT_TRUE(::IsWindowEnabled(yields.m_hWnd));
    EXPECT_TRUE(::IsWindowEnabled(main.m_hWnd));

    // Nested calls: only the last TRUE enables again.
    app.EnableModeless(FALSE);
    // Two disabling calls need two enabling ones. After the first TRUE one call is still open and
    // the window stays disabled, and the second one enables it.
    app.EnableModeless(FALSE);
    app.EnableModeless(TRUE);
    EXPECT_FALSE(::IsWindowEnabled(yields.m_hWnd));
    app.EnableModeless(TRUE);
    EXPECT_TRUE(::IsWindowEnabled(yields.m_hWnd));

    // main is a local that is destroyed before app, so the application must let go of the pointer
    // first.
    app.m_pMainWnd = nullptr;
    keeps.DestroyWindow();
    yields.DestroyWindow();
    main.DestroyWindow();
}

}  // namespace
