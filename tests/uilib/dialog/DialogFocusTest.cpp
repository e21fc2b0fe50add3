// The dialog's focus memory, the item focus notices through the message
// maps, combo boxes' focus notifications, item colours, enabling and the
// keys an OLE control's site takes first.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "KeyboardTestSupport.h"
#include "WindowTestKit.h"
#include "framework/FwDialogTemplateBuilder.h"
#include "framework/FwOleControlContainer.h"
#include "framework/FwOleControlSite.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/QxCurrentItem.h"
#include "uilib/controls/QxCustomControl.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/windowless/QxDlgItemWindowless.h"
#include "uilib/windowless/QxWindowlessButton.h"
#include "uilib/windowless/QxWindowlessItems.h"

namespace {

class FocusTestApp : public CFwWinApp {
public:
    FocusTestApp() : CFwWinApp("DialogFocusTest") {}
} g_app;

// What the notice handlers saw: 'G' got focus (by id), 'L' lost focus (no
// argument), 'l' lost focus in the combo range, 'D' the derived class's entry.
struct Note {
    char kind;
    WPARAM id;
    bool operator==(const Note& other) const { return kind == other.kind && id == other.id; }
};

// Google Test finds this by argument-dependent lookup and prints a failed comparison as, say,
// G1002 instead of raw bytes.
void PrintTo(const Note& note, std::ostream* os) { *os << note.kind << static_cast<int>(note.id); }

constexpr COLORREF kDialogStaticColour = RGB(200, 30, 40);

// A classic-mode dialog whose notices and colours come through its map.
class NoticeDialog : public CQxDialog {
public:
    BOOL Make(const CFwDialogTemplateBuilder& t) { return CreateFromTemplate(t.Get(), nullptr, ::GetModuleHandleA(nullptr)); }
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    // Null both for an unknown id and for an item that has a window, so callers use the result to
    // tell the two kinds of item apart.
    CQxDlgItemWindowless* Windowless(int id) const { return dynamic_cast<CQxDlgItemWindowless*>(FindDlgItem(id)); }

    std::vector<Note> notes;
    std::vector<int> clicks;
    // Owned by the dialog and returned from OnCtlColor again and again; whoever paints with it
    // must not delete it.
    HBRUSH staticBrush = ::CreateSolidBrush(kDialogStaticColour);
    ~NoticeDialog() override { ::DeleteObject(staticBrush); }

protected:
    void OnGotFocus(WPARAM id) { notes.push_back({'G', id}); }
    void OnLostFocus() { notes.push_back({'L', 0}); }
    void OnComboLostFocus(WPARAM id) { notes.push_back({'l', id}); }
    void OnClicked(UINT id) { clicks.push_back(static_cast<int>(id)); }
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) {
        if (kind == CTLCOLOR_STATIC)
            return staticBrush;
        return CQxDialog::OnCtlColor(dc, control, kind);
    }
    FW_DECLARE_MESSAGE_MAP()
};

// WM_USER - 1 reports a gained focus and WM_USER - 2 a lost one, with the item's id choosing the
// entries. The range 1050 to 1059 lies inside 1000 to 1099, so losing the focus from 1055 matches
// two entries and notes 'L' and then 'l', in map order. Id 1201 lies outside them and notes
// nothing, though its commands would still reach OnClicked.
FW_BEGIN_MESSAGE_MAP(NoticeDialog, CQxDialog)
    FW_ON_ID_MESSAGE_RANGE(WM_USER - 1, 1000, 1099, OnGotFocus)
    FW_ON_ID_MESSAGE_RANGE_VOID(WM_USER - 2, 1000, 1099, OnLostFocus)
    FW_ON_ID_MESSAGE_RANGE(WM_USER - 2, 1050, 1059, OnComboLostFocus)
    FW_ON_COMMAND_RANGE(1000, 2999, OnClicked)
    FW_ON_WM_CTLCOLOR()
FW_END_MESSAGE_MAP()

// Entries of a derived class and of its base are all called.
class DerivedNoticeDialog : public NoticeDialog {
protected:
    void OnFirstGotFocus(WPARAM id) { notes.push_back({'D', id}); }
    FW_DECLARE_MESSAGE_MAP()
};

// Only 1001 matches here. Its notice runs this entry first and the base class's after it, so the
// notes read 'D' and then 'G'.
FW_BEGIN_MESSAGE_MAP(DerivedNoticeDialog, NoticeDialog)
    FW_ON_ID_MESSAGE_RANGE(WM_USER - 1, 1001, 1001, OnFirstGotFocus)
FW_END_MESSAGE_MAP()

constexpr WORD kListBox = 0x0083;

// Two edits, a drop-down list, an edit outside the notice ranges, two
// windowless push buttons and a windowless static.
CFwDialogTemplateBuilder MixedTemplate(const wchar_t* title = L"focus") {
    // The order of the calls is the tab order the tests count on: 1001, 1002, 1055, 1201, 1003,
    // 1004. The label 1301 has no WS_TABSTOP and so is no stop.
    CFwDialogTemplateBuilder t(kTopStyle, title, 220, 140);
    t.Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1001, L"", 5, 5)
        .Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1002, L"", 5, 20)
        .Add(kCombo, kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 1055, L"", 5, 35, 80, 60)
        .Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1201, L"", 5, 55)
        .Add(kButton, kChild | WS_TABSTOP | BS_PUSHBUTTON, 1003, L"one", 100, 5, 50, 14)
        .Add(kButton, kChild | WS_TABSTOP | BS_PUSHBUTTON, 1004, L"two", 100, 25, 50, 14)
        .Add(kStatic, kChild | SS_LEFT, 1301, L"label", 100, 50, 80, 20);
    return t;
}

using pctest::PumpPending;

class DialogFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Make(MixedTemplate()));
        // The tests below depend on which items have windows, so a template that came out
        // otherwise stops them here.
        ASSERT_TRUE(dialog.Windowless(1003) && dialog.Windowless(1004) && dialog.Windowless(1301));
        ASSERT_NE(dialog.Item(1055), nullptr);
        ::SetActiveWindow(dialog.m_hWnd);
    }
    void TearDown() override {
        // The current item is shared between dialogs, so it is cleared before the item it may
        // point to goes away.
        SetCurrentItem(nullptr);
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    // Window items take the focus as windows do, windowless ones through
    // their item.
    void Focus(NoticeDialog& d, int id) {
        if (CQxDlgItemWindowless* item = d.Windowless(id))
            item->SetFocus();
        else
            ::SetFocus(d.Item(id));
    }
    // The focus as the dialog's items see it.
    static bool HasFocus(NoticeDialog& d, int id) {
        // A focused windowless item leaves the system focus on the dialog window, which alone does
        // not say which item has it; the current item settles that.
        if (CQxDlgItemWindowless* item = d.Windowless(id))
            return ::GetFocus() == d.m_hWnd && GetCurrentDlgItem() == item;
        return ::GetFocus() == d.Item(id) && GetCurrentDlgItem() == d.FindDlgItem(id);
    }

    DerivedNoticeDialog dialog;
};

TEST_F(DialogFocusTest, NoticesReachEveryMatchingEntryOnceAcrossItemKinds) {
    // Each step starts from where the one before it ended, so the rows cannot be reordered. Going
    // from 1201 to 1001, for instance, has no 'L' because 1201 is outside the notice ranges.
    struct Step {
        int to;
        std::vector<Note> notes;
    } steps[] = {
        {1002, {{'L', 0}, {'G', 1002}}},
        {1055, {{'L', 0}, {'G', 1055}}},  // the combo reports through CBN_SETFOCUS
        {1201, {{'L', 0}, {'l', 1055}}},  // nothing for an id outside the ranges
        {1001, {{'D', 1001}, {'G', 1001}}},
        {1003, {{'L', 0}, {'G', 1003}}},  // windowless
        {1004, {{'L', 0}, {'G', 1004}}},
        {1002, {{'L', 0}, {'G', 1002}}},  // one loss, though the dialog window lost the focus too
        {1055, {{'L', 0}, {'G', 1055}}},
        {1004, {{'L', 0}, {'l', 1055}, {'G', 1004}}},
    };
    // Gives the first step something to lose; without it there would be no 'L' before the notice
    // for 1002.
    Focus(dialog, 1001);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.to);
        dialog.notes.clear();
        Focus(dialog, s.to);
        EXPECT_EQ(dialog.notes, s.notes);
        EXPECT_TRUE(HasFocus(dialog, s.to));
    }
}

// A second library dialog and a plain window to lose the activation to.
struct Elsewhere {
    DerivedNoticeDialog other;
    HWND plain = nullptr;
    bool Make() {
        CFwDialogTemplateBuilder t(kTopStyle, L"other", 120, 60);
        t.Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 2001, L"", 5, 5);
        plain = ::CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 400, 300, 100, 30, nullptr,
                                  nullptr, ::GetModuleHandleA(nullptr), nullptr);
        // The plain window is tested first, so a failure there leaves the second dialog unmade;
        // the destructor copes with either being absent.
        return plain && other.Make(t);
    }
    ~Elsewhere() {
        if (plain)
            ::DestroyWindow(plain);
        if (other.m_hWnd)
            other.DestroyWindow();
    }
};

TEST_F(DialogFocusTest, FocusComesBackToItsItemAfterTheActivationWasElsewhere) {
    Elsewhere elsewhere;
    ASSERT_TRUE(elsewhere.Make());
    // The cases cover window and windowless items, and two ways of leaving: to a dialog that has a
    // current item of its own and to a bare system window.
    struct Case {
        int item;
        bool toLibraryDialog;
    } cases[] = {{1002, true}, {1002, false}, {1004, true}, {1004, false}, {1003, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << (c.toLibraryDialog ? " library dialog" : " plain window"));
        ::SetActiveWindow(dialog.m_hWnd);
        // Visiting 1001 first makes the move to the tested item a real focus change; the second
        // case would otherwise start with 1002 already focused.
        Focus(dialog, 1001);
        Focus(dialog, c.item);
        ASSERT_TRUE(HasFocus(dialog, c.item));
        HWND away = c.toLibraryDialog ? elsewhere.other.m_hWnd : elsewhere.plain;
        ::SetActiveWindow(away);
        // Focusing the other dialog's edit makes that the current item, so the way back has to
        // replace it and not just restore the window focus.
        if (c.toLibraryDialog)
            ::SetFocus(elsewhere.other.Item(2001));
        PumpPending();
        EXPECT_NE(::GetActiveWindow(), dialog.m_hWnd);
        EXPECT_FALSE(HasFocus(dialog, c.item));
        ::SetActiveWindow(dialog.m_hWnd);
        PumpPending();
        EXPECT_EQ(::GetActiveWindow(), dialog.m_hWnd);
        EXPECT_TRUE(HasFocus(dialog, c.item));
        // Restoring uses the memory up: an item left there could pull the focus back at a later,
        // unrelated moment.
        EXPECT_EQ(dialog.GetRememberedItem(), nullptr);
    }
}

TEST_F(DialogFocusTest, SetFocusOnTheDialogRestoresOrSkipsOnce) {
    struct Case {
        const char* label;
        int remembered;  // 0: none
        bool skip;
        int focused;     // 0: the dialog window keeps the focus, no item current
    } cases[] = {
        {"window item", 1002, false, 1002},
        {"windowless item", 1004, false, 1004},
        {"skipped once", 1002, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ::SetFocus(dialog.Item(1201));
        ::SetFocus(nullptr);
        // Moving the focus away may itself change the current and the remembered item, so both are
        // set by hand afterwards.
        SetCurrentItem(nullptr);
        dialog.RememberItem(dialog.FindDlgItem(c.remembered));
        if (c.skip)
            dialog.SkipFocusRestoreOnce();
        ::SetFocus(dialog.m_hWnd);
        if (c.focused) {
            EXPECT_TRUE(HasFocus(dialog, c.focused));
        } else {
            EXPECT_EQ(::GetFocus(), dialog.m_hWnd);
            EXPECT_EQ(GetCurrentDlgItem(), nullptr);
        }
        // This holds in the skipped case too, so skipping discards the remembered item and does
        // not just postpone its return.
        EXPECT_EQ(dialog.GetRememberedItem(), nullptr);
    }
}

TEST_F(DialogFocusTest, NextDlgCtlWithTheFocusElsewhereStartsAtTheRememberedItem) {
    Elsewhere elsewhere;
    ASSERT_TRUE(elsewhere.Make());
    // With the tab order 1001, 1002, 1055, 1201, 1003, 1004, going on from 1002 gives 1055 and
    // going back from 1004 gives 1003. With nothing remembered, going on starts at the first stop
    // and going back at the last.
    struct Case {
        int remembered;  // 0: none
        WPARAM previous;
        int focused;
    } cases[] = {{1002, 0, 1055}, {1004, 1, 1003}, {0, 0, 1001}, {0, 1, 1004}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remembered << (c.previous ? " back" : " on"));
        ::SetActiveWindow(elsewhere.plain);
        SetCurrentItem(nullptr);
        // FindDlgItem gives null for id 0, which clears whatever an earlier case left remembered.
        dialog.RememberItem(dialog.FindDlgItem(c.remembered));
        ::SendMessageA(dialog.m_hWnd, WM_NEXTDLGCTL, c.previous, FALSE);
        EXPECT_TRUE(HasFocus(dialog, c.focused));
    }
}

TEST_F(DialogFocusTest, ARememberedItemThatWentIsForgotten) {
    dialog.RememberItem(dialog.FindDlgItem(1201));
    ::DestroyWindow(dialog.Item(1201));
    // An item goes with its window, so a memory kept past this point would refer to a deleted
    // object.
    EXPECT_EQ(dialog.GetRememberedItem(), nullptr);
}

TEST_F(DialogFocusTest, KeysWhileAnotherDialogsItemIsCurrent) {
    DerivedNoticeDialog other;
    ASSERT_TRUE(other.Make(MixedTemplate(L"other")));
    auto* otherButton = dynamic_cast<CQxWindowlessButton*>(other.FindDlgItem(1003));
    ASSERT_NE(otherButton, nullptr);
    // The keys are sent straight to the first dialog's window while the focus is in the second,
    // which forces the dialog to decide whose item receives them: its own remembered one, the
    // current one of the other dialog, or none.
    struct Case {
        const char* label;
        bool remember, skip;
        bool pushedThere;        // the key down went to the other dialog's item
        std::vector<int> here;   // clicks after the key up
        CQxDlgItem* currentAfter;
    } cases[] = {
        {"the remembered item takes the focus and the keys", true, false, false, {1004}, dialog.FindDlgItem(1004)},
        // Skipping covers one message: the key up finds no item to give the focus back to.
        {"skip once leaves one key to the current item", true, true, true, {}, nullptr},
        {"without one the current item is cleared", false, false, false, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetCurrentItem(nullptr);
        if (c.remember)
            Focus(dialog, 1004);
        Focus(other, 1003);
        ASSERT_TRUE(HasFocus(other, 1003));
        // Losing the focus to the other dialog is what makes the dialog remember 1004; the test
        // does not call RememberItem here.
        EXPECT_EQ(dialog.GetRememberedItem(), c.remember ? dialog.FindDlgItem(1004) : nullptr);
        if (c.skip)
            dialog.SkipFocusRestoreOnce();
        dialog.clicks.clear();
        other.clicks.clear();
        ::SendMessageA(dialog.m_hWnd, WM_KEYDOWN, VK_SPACE, 1);
        EXPECT_EQ((otherButton->GetState() & CQxWindowlessButton::kPushed) != 0, c.pushedThere);
        ::SendMessageA(dialog.m_hWnd, WM_KEYUP, VK_SPACE, 0xC0000001);
        // A click needs both the key down and the key up at the same button, so only the first
        // case yields one: in the second, the down went to the other dialog's button and the up to
        // nothing.
        EXPECT_EQ(dialog.clicks, c.here);
        EXPECT_TRUE(other.clicks.empty());
        EXPECT_EQ(GetCurrentDlgItem(), c.currentAfter);
        if (c.currentAfter) {
            EXPECT_EQ(::GetFocus(), dialog.m_hWnd);
        }
        // A key up that found no item left the other button pushed.
        if (c.pushedThere)
            otherButton->SendItemMessage(WM_KEYUP, VK_SPACE, 0);
    }
    SetCurrentItem(nullptr);
    other.DestroyWindow();
}

TEST(DialogDefaultIdTest, WindowlessButtonsTakeTheDefaultLookFromTheDialog) {
    CFwDialogTemplateBuilder t(kTopStyle, L"default", 200, 80);
    t.Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1001, L"", 5, 5)
        .Add(kButton, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 1003, L"one", 5, 30, 50, 14)
        .Add(kButton, kChild | WS_TABSTOP | BS_PUSHBUTTON, 1004, L"two", 60, 30, 50, 14);
    NoticeDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    ASSERT_TRUE(dialog.Windowless(1003) && dialog.Windowless(1004));
    auto type = [&](int id) { return dialog.Windowless(id)->GetStyle() & BS_TYPEMASK; };
    // The default id and the default look can part for a while: in the fourth step the id is
    // already 1003, but 1004 has the focus and so keeps BS_DEFPUSHBUTTON. The look follows only in
    // the fifth step, when the focus goes to the edit.
    struct Step {
        const char* label;
        int focus, setDefault;  // 0: none
        int defaultId;
        DWORD first, second;
    } steps[] = {
        {"from the template", 1001, 0, 1003, BS_DEFPUSHBUTTON, BS_PUSHBUTTON},
        {"moved", 0, 1004, 1004, BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
        {"the same id changes nothing", 0, 1004, 1004, BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
        {"the focused old button keeps its look", 1004, 1003, 1003, BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
        {"until the focus leaves it", 1001, 0, 1003, BS_DEFPUSHBUTTON, BS_PUSHBUTTON},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        // Null also for 1001, which has a window and takes the focus through the system instead.
        CQxDlgItemWindowless* windowless = s.focus ? dialog.Windowless(s.focus) : nullptr;
        if (windowless) {
            windowless->SetFocus();
        } else if (s.focus) {
            ::SetFocus(dialog.Item(s.focus));
        }
        if (s.setDefault) {
            EXPECT_EQ(::SendMessageA(dialog.m_hWnd, DM_SETDEFID, s.setDefault, 0), TRUE);
        }
        EXPECT_EQ(::SendMessageA(dialog.m_hWnd, DM_GETDEFID, 0, 0), MAKELRESULT(s.defaultId, DC_HASDEFID));
        EXPECT_EQ(type(1003), s.first);
        EXPECT_EQ(type(1004), s.second);
    }
    // Enter in the edit sends the default id.
    dialog.clicks.clear();
    EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(dialog.clicks, std::vector<int>{1003});
    SetCurrentItem(nullptr);
    dialog.DestroyWindow();

    // Without windowless items the system moves the look and the dialog keeps the id.
    NoticeDialog plain;
    // Has to come before Make, because the items are made windowless, or not, while the dialog is
    // created.
    plain.m_dwOptions &= ~static_cast<DWORD>(kQxOptionClassic);
    ASSERT_TRUE(plain.Make(t));
    EXPECT_EQ(plain.m_nDefaultId, 1003);
    ::SendMessageA(plain.m_hWnd, DM_SETDEFID, 1004, 0);
    EXPECT_EQ(plain.m_nDefaultId, 1004);
    EXPECT_EQ(::GetWindowLongPtrA(plain.Item(1004), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    plain.DestroyWindow();
}

// --- Colours ------------------------------------------------------------------

// A static whose own object colours it (reflected WM_CTLCOLORSTATIC).
class SelfColouredStatic : public CFwWnd {
public:
    // Must last as long as the window it colours is attached, so a test detaches the object before
    // it goes out of scope.
    HBRUSH brush = ::CreateSolidBrush(RGB(20, 40, 220));
    ~SelfColouredStatic() override { ::DeleteObject(brush); }

protected:
    HBRUSH CtlColor(HDC, UINT) { return brush; }
    FW_DECLARE_MESSAGE_MAP()
};

FW_BEGIN_MESSAGE_MAP(SelfColouredStatic, CFwWnd)
    FW_ON_WM_CTLCOLOR_REFLECT(CtlColor)
FW_END_MESSAGE_MAP()

// Paints with paint into a memory bitmap of the dialog's client size and
// reads the colour at a client point.
template <class Paint>
COLORREF PaintedColour(HWND dialog, POINT at, Paint paint) {
    RECT client;
    ::GetClientRect(dialog, &client);
    HDC screen = ::GetDC(dialog);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made compatible with the window's DC and not with the memory one, which starts out with a
    // monochrome bitmap and would give a black and white picture.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    // The old bitmap is kept because a bitmap still selected into a DC cannot be deleted.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // Painting starts on white, so a paint function that draws nothing is seen as white and not as
    // the expected colour.
    paint(dc, client);
    COLORREF colour = ::GetPixel(dc, at.x, at.y);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(dialog, screen);
    return colour;
}

TEST_F(DialogFocusTest, ItemsGetTheBrushOfTheDialogsColourHandler) {
    CQxDlgItemWindowless* label = dialog.Windowless(1301);
    // A corner of the label, away from its text.
    POINT corner = {label->GetRect().right - 2, label->GetRect().bottom - 2};
    COLORREF painted = PaintedColour(dialog.m_hWnd, corner, [&](HDC dc, const RECT& client) {
        PaintWindowlessItems(dialog, dc, client);
    });
    EXPECT_EQ(painted, kDialogStaticColour);

    // A window static of a dialog without windowless items paints with it too.
    NoticeDialog plain;
    plain.m_dwOptions &= ~static_cast<DWORD>(kQxOptionClassic);
    CFwDialogTemplateBuilder t(kTopStyle, L"plain", 120, 60);
    t.Add(kStatic, kChild | SS_LEFT, 1301, L"label", 5, 5, 80, 20);
    ASSERT_TRUE(plain.Make(t));
    HWND window = plain.Item(1301);
    RECT rc;
    ::GetWindowRect(window, &rc);
    // The window rectangle is in screen coordinates and its right and bottom edges lie just
    // outside, so the point is taken two pixels in from them and then converted to the static's
    // own coordinates.
    POINT windowCorner = {rc.right - 2, rc.bottom - 2};
    ::ScreenToClient(window, &windowCorner);
    // WM_PRINTCLIENT makes the static draw into the DC handed over; PRF_ERASEBKGND adds the
    // background, which is what the corner shows.
    painted = PaintedColour(window, windowCorner, [&](HDC dc, const RECT&) {
        ::SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    });
    EXPECT_EQ(painted, kDialogStaticColour);
    plain.DestroyWindow();
}

TEST_F(DialogFocusTest, SendCtlColorAsksTheItemWindowOrTheDialog) {
    SelfColouredStatic coloured;
    ASSERT_TRUE(coloured.SubclassWindow(dialog.Item(1201)));
    HDC dc = ::GetDC(dialog.m_hWnd);
    struct Case {
        int id;
        HBRUSH expected;
    } cases[] = {
        {1301, dialog.staticBrush},  // windowless: the dialog's handler
        {1201, coloured.brush},      // a window whose object colours it
        {1002, nullptr},             // a window that colours nothing itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // For items with a window the dialog's own handler is not consulted: 1002 gives null even
        // though CTLCOLOR_STATIC would have got staticBrush there.
        EXPECT_EQ(dialog.SendCtlColor(dc, dialog.FindDlgItem(c.id), CTLCOLOR_STATIC), c.expected);
    }
    ::ReleaseDC(dialog.m_hWnd, dc);
    // The window lives on until TearDown, so the object must let go of it before it leaves scope.
    coloured.UnsubclassWindow();
}

TEST_F(DialogFocusTest, TheToolTipFollowsTheDialogsEnabling) {
    HWND tip = dialog.GetToolTip();
    ASSERT_NE(tip, nullptr);
    // Both directions are run twice, so a tool tip that follows only the first change is caught.
    for (BOOL enable : {FALSE, TRUE, FALSE, TRUE}) {
        SCOPED_TRACE(enable);
        ::EnableWindow(dialog.m_hWnd, enable);
        EXPECT_EQ(::IsWindowEnabled(tip) != FALSE, enable != FALSE);
    }
}

// --- OLE control sites ------------------------------------------------------------

// {4C7D2E91-0B3A-4F6E-8D15-2A9C3B7E6F04}
const CLSID kSiteControl = {0x4C7D2E91, 0x0B3A, 0x4F6E, {0x8D, 0x15, 0x2A, 0x9C, 0x3B, 0x7E, 0x6F, 0x04}};

// Makes a plain edit pose as the control whatever class id is asked for, and reports no dispatch
// interface. The control id travels in the menu argument, as it does for child windows, which is
// how GetDlgItem finds it later as 1010.
HWND CreateSiteControl(REFCLSID, const FwControlCreateParams& p, IDispatch** dispatch) {
    *dispatch = nullptr;
    return ::CreateWindowExA(0, "EDIT", p.windowName, p.style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, p.rect.left,
                             p.rect.top, p.rect.right - p.rect.left, p.rect.bottom - p.rect.top, p.parent,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(p.id)), nullptr, nullptr);
}

// An in-place active object that translates Enter and nothing else; no
// registered OLE control exists here to do it.
class EnterTranslator : public IOleInPlaceActiveObject {
public:
    // The pointer is handed out without counting, in keeping with the fixed counts below: the
    // object lives on the test's stack and is not deleted through Release.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IOleWindow || iid == IID_IOleInPlaceActiveObject) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetWindow(HWND* window) override {
        *window = nullptr;
        return E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG* msg) override {
        // The key is recorded before the answer, so the test can tell a control that was asked and
        // declined from one that was not asked. S_FALSE lets the dialog treat the key as usual.
        keys.push_back(msg->wParam);
        return msg->wParam == VK_RETURN ? S_OK : S_FALSE;
    }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    std::vector<WPARAM> keys;
};

TEST(DialogControlSiteTest, AFocusedSiteTakesKeysFirstAndIsToldOfTheFocus) {
    // Must precede CreateOleControl, which needs the class id registered; the revoke at the end
    // keeps the entry from reaching other tests.
    FwRegisterInProcControl(kSiteControl, &CreateSiteControl);
    CFwDialogTemplateBuilder t(kTopStyle, L"sites", 200, 80);
    t.Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1001, L"", 5, 5)
        .Add(kButton, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, L"OK", 5, 50);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    CFwWnd control;
    ASSERT_TRUE(control.CreateOleControl(kSiteControl, "", WS_VISIBLE, RECT{5, 25, 105, 45}, &dialog, 1010));
    CFwOleControlSite* site = dialog.m_pCtrlCont->FindSite(1010);
    ASSERT_NE(site, nullptr);
    EnterTranslator translator;
    // The edit behind the site offers no in-place object itself, so the test supplies one.
    site->m_pActiveObject = &translator;

    // Escape shows the middle way: the control is asked, declines with S_FALSE, and the dialog
    // then turns the key into IDCANCEL. Enter in the edit 1001 goes straight to the default
    // button, IDOK.
    struct Case {
        int focus;
        WPARAM key;
        std::vector<WPARAM> translated;
        std::vector<int> commands;
        bool siteHasFocus;
    } cases[] = {
        {1010, VK_RETURN, {VK_RETURN}, {}, true},  // the control took it
        {1010, VK_ESCAPE, {VK_ESCAPE}, {IDCANCEL}, true},
        {1001, VK_RETURN, {}, {IDOK}, false},  // not focused: not asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.focus << " key " << c.key);
        ::SetFocus(dialog.Item(c.focus));
        EXPECT_EQ(dialog.m_pCtrlCont->GetFocusSite(), c.siteHasFocus ? site : nullptr);
        translator.keys.clear();
        dialog.commands.clear();
        EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, c.key));
        EXPECT_EQ(translator.keys, c.translated);
        EXPECT_EQ(dialog.commands, c.commands);
    }
    // Taken back before the dialog goes, so that the site does not use the test's stack object
    // while closing.
    site->m_pActiveObject = nullptr;
    dialog.DestroyWindow();
    FwRevokeInProcControl(kSiteControl);
}

// A library control that records the mnemonics it is told of.
class MnemonicControl : public CQxCustomControl {
public:
    LRESULT OnMnemonic(UINT key) override {
        keys.push_back(key);
        return 0;
    }
    std::vector<UINT> keys;
};

TEST(DialogMnemonicControlTest, ALibraryControlIsToldOfItsMnemonic) {
    CFwDialogTemplateBuilder t(kTopStyle, L"mnemonics", 200, 80);
    t.Add(kStatic, kChild, 0xFFFF, L"&Name:", 5, 5)
        .Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1001, L"", 50, 5)
        .Add(kStatic, kChild, 0xFFFF, L"&Other:", 5, 25)
        .Add(kEdit, kChild | WS_TABSTOP | WS_BORDER, 1002, L"", 50, 25);
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    MnemonicControl control;
    ASSERT_TRUE(control.SubclassWindow(dialog.Item(1001)));
    // Each label's mnemonic moves on to the edit after it. 'n' leads to 1001, which the library
    // control has subclassed and so hears of it; 'o' leads to 1002, a bare edit, and nothing is
    // recorded.
    struct Case {
        WPARAM ch;
        int focus;
        std::vector<UINT> told;
    } cases[] = {{'n', 1001, {'n'}}, {'o', 1002, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.ch));
        ::SetFocus(dialog.Item(c.focus == 1001 ? 1002 : 1001));
        control.keys.clear();
        EXPECT_TRUE(PressKey(dialog, WM_SYSCHAR, c.ch));
        // The focus began in the other edit, so this holds only if the mnemonic moved it.
        EXPECT_EQ(::GetFocus(), dialog.Item(c.focus));
        EXPECT_EQ(control.keys, c.told);
    }
    control.UnsubclassWindow();
    dialog.DestroyWindow();
}

}  // namespace
