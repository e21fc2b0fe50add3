/*
 * Builds dialogs from in-memory templates and checks that buttons and statics without windows
 * behave much as child windows would. Input enters as a message to an item, as mouse and key
 * messages to the dialog window, or as keys given to PreTranslateMessage, and the dialog passes it
 * on to the item concerned. The test dialog records commands, focus notes and context menu
 * requests, which the tests compare along with item state, pending paint areas and accessibility
 * events. Creation itself produces some of these records, so the fixtures clear the lists before a
 * test body runs. Many tables are sequences on one dialog, where a row builds on the state left by
 * earlier rows, so their order matters. The last test reads pixels from the painted window.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "WinEventRecorder.h"
#include "WindowTestKit.h"
#include "framework/FwDialogTemplateBuilder.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/DialogTemplateFont.h"
#include "uilib/dialog/QxDataExchange.h"
#include "uilib/dialog/QxDialog.h"
#include "uilib/dialog/QxDlgItemList.h"
#include "uilib/windowless/QxWindowlessButton.h"
#include "uilib/windowless/QxWindowlessItems.h"
#include "uilib/windowless/QxWindowlessStatic.h"

namespace {

// The framework's windows need an application.
class WindowlessTestApp : public CFwWinApp {
public:
    WindowlessTestApp() : CFwWinApp("WindowlessTest") {}
} g_app;

// The ordinals by which a dialog template names the predefined button, edit and static classes.
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;
// Visible from the start, because focus, update regions and screenshots need a window that is
// shown.
constexpr DWORD kTopStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION;

using pctest::PumpPending;
using EventRecorder = pctest::WinEventRecorder;

// Records the commands and item focus notes it gets instead of acting on them.
class ClassicDialog : public CQxDialog {
public:
    // Only commands without a control window stop here, so a click on OK does not reach the base
    // class. Focus notes and context menu requests are recorded and still passed on, leaving the
    // dialog's own handling in place.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_COMMAND && lParam == 0) {
            commands.push_back(wParam);
            return 0;
        }
        // WM_USER - 1 tells that an item got the focus and WM_USER - 2 that it lost it; wParam is
        // the item's id.
        if (msg == WM_USER - 1 || msg == WM_USER - 2)
            focusNotes.push_back({msg, static_cast<int>(wParam)});
        if (msg == WM_CONTEXTMENU)
            contextMenus.push_back(lParam);
        return CQxDialog::WindowProc(msg, wParam, lParam);
    }
    BOOL Make(const CFwDialogTemplateBuilder& t) {
        return CreateFromTemplate(t.Get(), nullptr, ::GetModuleHandleA(nullptr));
    }
    // Null for an item with a window, which is what the conversion test uses to tell the two kinds
    // apart.
    CQxDlgItemWindowless* Item(int id) { return dynamic_cast<CQxDlgItemWindowless*>(FindDlgItem(id)); }
    CQxWindowlessButton* Button(int id) { return dynamic_cast<CQxWindowlessButton*>(FindDlgItem(id)); }
    // The midpoint in client coordinates, packed as mouse messages carry it. Edges 10 and 70 give
    // 40.
    LPARAM Centre(int id) {
        const RECT& rc = Item(id)->GetRect();
        return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    // The same point in screen coordinates, as WM_NCHITTEST and WM_CONTEXTMENU carry it. LOWORD
    // and HIWORD are unsigned, which suits items inside the client area.
    LPARAM ScreenCentre(int id) {
        POINT p = {LOWORD(Centre(id)), HIWORD(Centre(id))};
        ::ClientToScreen(m_hWnd, &p);
        return MAKELPARAM(p.x, p.y);
    }

    std::vector<WPARAM> commands;
    // Message first, item id second, in order of arrival, so a test can check that loss comes
    // before gain.
    std::vector<std::pair<UINT, int>> focusNotes;
    std::vector<LPARAM> contextMenus;
};

// BN_CLICKED is 0, so the value equals the plain id: Clicked(604) is 604.
WPARAM Clicked(int id) { return MAKEWPARAM(id, BN_CLICKED); }

// WS_GROUP on 611, 614 and 620 splits the radio buttons into the group 611 to 613 and the single
// 614. The static 621 lies exactly over button 622, and 610 surrounds the radio buttons, to test
// which item gets a click. The edit 630 keeps its window, and 602 is the first enabled tab stop,
// so it has the focus after creation.
CFwDialogTemplateBuilder ClassicTemplate() {
    CFwDialogTemplateBuilder t(kTopStyle, L"classic", 220, 150);
    t.Add(kStatic, SS_CENTER | WS_DISABLED, 601, L"Disabled centre", 10, 6, 120, 12)
        .Add(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 602, L"Checked", 10, 22, 80, 12)
        .Add(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, 603, L"Unchecked", 10, 36, 80, 12)
        .Add(kButton, BS_AUTO3STATE | WS_TABSTOP, 604, L"Three state", 10, 50, 80, 12)
        .Add(kButton, BS_GROUPBOX, 610, L"Group", 100, 20, 110, 74)
        .Add(kButton, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 611, L"One", 108, 32, 90, 12)
        .Add(kButton, BS_AUTORADIOBUTTON, 612, L"Two", 108, 46, 90, 12)
        .Add(kButton, BS_AUTORADIOBUTTON, 613, L"Three", 108, 60, 90, 12)
        .Add(kButton, BS_AUTORADIOBUTTON | WS_GROUP, 614, L"Alone", 108, 76, 90, 12)
        .Add(kButton, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 620, L"Push", 10, 68, 60, 14)
        .Add(kStatic, SS_LEFT, 621, L"Over", 10, 88, 60, 14)
        .Add(kButton, BS_PUSHBUTTON, 622, L"Under", 10, 88, 60, 14)
        .Add(kEdit, WS_BORDER | WS_TABSTOP, 630, L"", 10, 108, 60, 12)
        .Add(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, L"OK", 150, 126, 60, 14);
    return t;
}

class WindowlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Make(ClassicTemplate()));
        ::SetWindowPos(dialog.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // Creation already focused the first tab stop and left a note about it; the tests want
        // their own records only.
        dialog.commands.clear();
        dialog.focusNotes.clear();
    }
    void TearDown() override {
        // Tests may destroy the dialog themselves, which leaves the handle null.
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    bool HasUpdate() {
        RECT rc;
        // FALSE leaves the background alone: asking for the area must not erase it.
        return ::GetUpdateRect(dialog.m_hWnd, &rc, FALSE) != FALSE;
    }
    // The parts of rc (client coordinates) that are waiting to be painted.
    bool IsInvalid(const RECT& rc) {
        // GetUpdateRgn fills an existing region, hence the empty one made first. RectInRegion is
        // true for any overlap, so a partly invalid rectangle counts as invalid.
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(dialog.m_hWnd, region, FALSE);
        bool inside = ::RectInRegion(region, &rc) != FALSE;
        ::DeleteObject(region);
        return inside;
    }

    ClassicDialog dialog;
};

// --- Which template items lose their windows ---------------------------------

TEST(WindowlessConversionTest, PlainButtonsAndStaticsOnlyAndOnlyInClassicMode) {
    struct Case {
        WORD atom;
        DWORD style;
        // What is expected in classic mode. Ordinary button kinds and statics are converted, while
        // owner-drawn, picture, push-like, multi-line and flat buttons, and some static kinds,
        // keep their windows.
        bool windowless;
    } cases[] = {
        {kButton, BS_PUSHBUTTON, true},        {kButton, BS_DEFPUSHBUTTON, true},
        {kButton, BS_AUTOCHECKBOX, true},      {kButton, BS_AUTORADIOBUTTON, true},
        {kButton, BS_GROUPBOX, true},          {kButton, BS_OWNERDRAW, false},
        {kButton, BS_USERBUTTON, false},       {kButton, BS_PUSHBUTTON | BS_BITMAP, false},
        {kButton, BS_PUSHBUTTON | BS_ICON, false}, {kButton, BS_AUTOCHECKBOX | BS_PUSHLIKE, false},
        {kButton, BS_PUSHBUTTON | BS_MULTILINE, false}, {kButton, BS_PUSHBUTTON | BS_FLAT, false},
        {kStatic, SS_LEFT, true},              {kStatic, SS_ETCHEDHORZ, true},
        {kStatic, SS_OWNERDRAW, false},        {kStatic, SS_ENHMETAFILE, false},
        {kStatic, SS_USERITEM, false},         {kEdit, WS_BORDER, false},
    };
    CFwDialogTemplateBuilder t(kTopStyle, L"kinds", 200, 200);
    // The index gives both id and row: entry 3 becomes id 903 at y = 35. The loop below finds each
    // item again by the same sum.
    for (size_t i = 0; i < std::size(cases); ++i)
        t.Add(cases[i].atom, cases[i].style, static_cast<WORD>(900 + i), L"x", 5, static_cast<short>(5 + 10 * i), 40, 9);
    struct Mode {
        const char* name;
        bool classic;
        // Any nonzero value here is expected to keep all windows, even while classic mode is on.
        WORD dialogOptions;
    } modes[] = {{"classic", true, 0}, {"dialog opts out", true, 0x2}, {"classic off", false, 0}};
    // The switch below changes options shared by the whole library, so they are saved and put back
    // for the tests that follow.
    DWORD saved = GetLibraryOptions();
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        SetVisualStyleDisabled(mode.classic);
        ClassicDialog dialog;
        // Has to be set before Make, since the choice between window and windowless item is made
        // during creation.
        dialog.m_wDialogOptions = mode.dialogOptions;
        ASSERT_TRUE(dialog.Make(t));
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(i);
            int id = static_cast<int>(900 + i);
            // All three must agree: the item's kind, the library switch and the dialog's own
            // options.
            bool expected = cases[i].windowless && mode.classic && !mode.dialogOptions;
            ASSERT_NE(dialog.FindDlgItem(id), nullptr);
            EXPECT_EQ(dialog.Item(id) != nullptr, expected);
            // An item is either windowless or a child window, so GetDlgItem finds nothing exactly
            // when Item finds something. FindDlgItem knows both kinds.
            EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, id) == nullptr, expected);
            if (expected && cases[i].atom == kStatic) {
                // The template rows do not ask for this style; the conversion adds it to statics.
                EXPECT_TRUE(dialog.Item(id)->GetStyle() & SS_CENTERIMAGE);
            }
        }
        dialog.DestroyWindow();
    }
    SetLibraryOptions(saved);
}

TEST_F(WindowlessTest, CreationMapsTheRectangleAndTakesFontAndRole) {
    // Item 620 is at (10, 68) with size 60 by 14 in dialog units, which gives the edges 70 and 82.
    // MapDialogRect turns them into pixels with the dialog's font, as creation must have done.
    RECT expected = {10, 68, 70, 82};
    ::MapDialogRect(dialog.m_hWnd, &expected);
    EXPECT_TRUE(::EqualRect(&dialog.Item(620)->GetRect(), &expected));
    // The item uses the dialog's font handle itself and not a copy of the font.
    EXPECT_EQ(dialog.Item(620)->GetFontHandle(), reinterpret_cast<HFONT>(::SendMessageA(dialog.m_hWnd, WM_GETFONT, 0, 0)));
    EXPECT_TRUE(dialog.Item(620)->IsBound());
    // The standard id OK gets a role during creation, while an ordinary push button has 0.
    EXPECT_EQ(dialog.Item(IDOK)->GetRole(), 0xB95ED581u);
    EXPECT_EQ(dialog.Item(620)->GetRole(), 0u);
    // SetRole returns the role before the call: first 0, then the 7 just set. The second call also
    // restores the item.
    EXPECT_EQ(dialog.Item(620)->SetRole(7), 0u);
    EXPECT_EQ(dialog.Item(620)->SetRole(0), 7u);
    EXPECT_EQ(dialog.Item(620)->GetText().Compare("Push"), 0);
}

TEST(WindowlessCreationTest, CreateEventAndCancelHelpRoles) {
    // Created before the dialog, because the creation events are raised while Make runs.
    EventRecorder events;
    CFwDialogTemplateBuilder t(kTopStyle, L"roles");
    t.Add(kButton, BS_PUSHBUTTON, IDCANCEL, L"Cancel", 5, 5).Add(kButton, BS_PUSHBUTTON, IDHELP, L"Help", 5, 20);
    ClassicDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    EXPECT_EQ(dialog.Item(IDCANCEL)->GetRole(), 0xB95ED582u);
    EXPECT_EQ(dialog.Item(IDHELP)->GetRole(), 0xB95ED583u);
    // Exactly one create event, reported for the dialog's window with the item's id, since the
    // item has no window to report for.
    EXPECT_EQ(events.For(dialog.m_hWnd, IDCANCEL), std::vector<DWORD>{EVENT_OBJECT_CREATE});
    dialog.DestroyWindow();
}

TEST(WindowlessTemplateTest, ExtendedTemplateTitleOrdinalHelpIdAndImage) {
    ClassicDialog dialog;
    // Loads template 700 from the program's resources, which covers the extended format with a
    // numbered title and a help id.
    ASSERT_TRUE(dialog.Create(700));
    CQxDlgItemWindowless* picture = dialog.Item(701);
    CQxDlgItemWindowless* check = dialog.Item(702);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(check, nullptr);
    auto bitmap = reinterpret_cast<HBITMAP>(picture->SendItemMessage(STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm = {};
    ::GetObjectW(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    // The static holds a bitmap, so asking for an icon gives 0 and not the bitmap's handle.
    EXPECT_EQ(picture->SendItemMessage(STM_GETIMAGE, IMAGE_ICON, 0), 0);
    // The title is a resource number, which selects the picture and must not show up as text.
    EXPECT_TRUE(picture->GetText().IsEmpty());
    EXPECT_EQ(check->GetWindowContextHelpId(), 4242u);
    EXPECT_TRUE(check->GetExStyle() & WS_EX_TRANSPARENT);
    EXPECT_EQ(check->GetText().Compare("extended"), 0);
    dialog.DestroyWindow();
}

// --- Message emulation ----------------------------------------------------------

struct MessageRow {
    const char* name;
    UINT msg;
    WPARAM wParam;
    // A function, because some values, such as screen positions, exist only once the dialog does.
    std::function<LPARAM(ClassicDialog&)> lParam;
    // Also a function, so it can look at the item as earlier rows left it.
    std::function<LRESULT(CQxDlgItemWindowless&)> expected;
    // Runs after the reply was compared, for effects that the return value does not show.
    std::function<void(ClassicDialog&, CQxDlgItemWindowless&)> check;
};

LPARAM NoParam(ClassicDialog&) { return 0; }
// Makes an expectation that ignores the item, for the rows whose reply is a constant.
std::function<LRESULT(CQxDlgItemWindowless&)> Is(LRESULT value) {
    return [value](CQxDlgItemWindowless&) { return value; };
}
void NoCheck(ClassicDialog&, CQxDlgItemWindowless&) {}

// The rows run in order on push button 620 and build on one another. WM_SETTEXT stores "New", so
// the length row expects 3, and WM_SETFONT returns the dialog's font, after which WM_GETFONT gives
// the new one. WM_GETTEXT differs from a window's reply: it returns a pointer to the item's own
// text and copies nothing.
TEST_F(WindowlessTest, BaseMessagesOnePerRow) {
    // Static, so that the lambda in the table can use it without a capture; with one fixed address
    // it also stays valid for the whole run.
    static const char kNewText[] = "New";
    HFONT font = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    // Read before the table runs, because the WM_SETFONT row replaces it.
    HFONT dialogFont = dialog.Item(620)->GetFontHandle();
    const MessageRow rows[] = {
        {"WM_SETFOCUS", WM_SETFOCUS, 0, NoParam, Is(0),
         [](ClassicDialog& d, CQxDlgItemWindowless& item) {
             ASSERT_FALSE(d.focusNotes.empty());
             // Compares just the newest note, since earlier rows and focus changes may have added
             // others.
             EXPECT_EQ(d.focusNotes.back(), std::make_pair(UINT{WM_USER - 1}, 620));
             EXPECT_EQ(GetCurrentDlgItem(), &item);
         }},
        {"WM_KILLFOCUS", WM_KILLFOCUS, 0, NoParam, Is(0),
         [](ClassicDialog& d, CQxDlgItemWindowless&) {
             ASSERT_FALSE(d.focusNotes.empty());
             EXPECT_EQ(d.focusNotes.back(), std::make_pair(UINT{WM_USER - 2}, 620));
         }},
        {"WM_ENABLE off", WM_ENABLE, 0, NoParam, Is(0),
         [](ClassicDialog&, CQxDlgItemWindowless& item) { EXPECT_TRUE(item.GetStyle() & WS_DISABLED); }},
        {"WM_ENABLE on", WM_ENABLE, 1, NoParam, Is(0),
         [](ClassicDialog&, CQxDlgItemWindowless& item) { EXPECT_FALSE(item.GetStyle() & WS_DISABLED); }},
        {"WM_SETTEXT", WM_SETTEXT, 0, [](ClassicDialog&) { return reinterpret_cast<LPARAM>(kNewText); }, Is(1),
         [](ClassicDialog&, CQxDlgItemWindowless& item) { EXPECT_EQ(item.GetText().Compare("New"), 0); }},
        {"WM_GETTEXT", WM_GETTEXT, 0, NoParam,
         [](CQxDlgItemWindowless& item) { return reinterpret_cast<LRESULT>(item.GetText().GetString()); }, NoCheck},
        {"WM_GETTEXTLENGTH", WM_GETTEXTLENGTH, 0, NoParam, Is(3), NoCheck},
        {"WM_MOUSEACTIVATE", WM_MOUSEACTIVATE, 0, NoParam, Is(1), NoCheck},
        {"WM_SETFONT", WM_SETFONT, reinterpret_cast<WPARAM>(font), NoParam, Is(reinterpret_cast<LRESULT>(dialogFont)),
         NoCheck},
        {"WM_GETFONT", WM_GETFONT, 0, NoParam, Is(reinterpret_cast<LRESULT>(font)), NoCheck},
        {"WM_CONTEXTMENU", WM_CONTEXTMENU, 0, [](ClassicDialog&) { return MAKELPARAM(12, 34); }, Is(0),
         [](ClassicDialog& d, CQxDlgItemWindowless&) {
             ASSERT_FALSE(d.contextMenus.empty());
             // The dialog gets the item's lParam unchanged.
             EXPECT_EQ(d.contextMenus.back(), MAKELPARAM(12, 34));
         }},
        {"WM_NCHITTEST inside", WM_NCHITTEST, 0, [](ClassicDialog& d) { return d.ScreenCentre(620); }, Is(1), NoCheck},
        {"WM_NCHITTEST outside", WM_NCHITTEST, 0, [](ClassicDialog& d) { return d.ScreenCentre(IDOK); }, Is(0), NoCheck},
        {"other", WM_USER + 77, 1, NoParam, Is(0), NoCheck},
    };
    CQxDlgItemWindowless& item = *dialog.Item(620);
    for (const MessageRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The parameter is computed for the current dialog at this point, and the row's follow-up
        // check runs straight after the reply.
        EXPECT_EQ(item.SendItemMessage(row.msg, row.wParam, row.lParam(dialog)), row.expected(item));
        row.check(dialog, item);
    }
}

TEST(WindowlessButtonTest, DialogCodeByButtonType) {
    // Indexed by the button type, the low four bits of the style. Entry 0, a push button, is
    // DLGC_BUTTON with DLGC_UNDEFPUSHBUTTON; entry 1 has the default push button flag instead; 4
    // and 9 are the radio kinds, and 7, the group box, answers as a static.
    const LRESULT expected[16] = {0x2020, 0x2010, 0x2000, 0x2000, 0x2040, 0x2000, 0x2000, 0x100,
                                  0,      0x2040, 0,      0,      0,      0,      0,      0};
    CFwDialogTemplateBuilder t(kTopStyle, L"types");
    // Covers all sixteen values, including those that are not ordinary kinds, whose expected code
    // is 0.
    for (WORD type = 0; type < 16; ++type)
        t.Add(kButton, type, static_cast<WORD>(100 + type), L"b");
    const BYTE* data = reinterpret_cast<const BYTE*>(t.Get());
    size_t size = DialogTemplateSize(data, 0x10000);
    QxTemplateHeader header;
    std::vector<QxTemplateItem> items;
    // Reads the items from the template's bytes without creating a dialog, so types that would
    // become windows can be tried as well.
    ASSERT_TRUE(ReadTemplateItems(data, size, header, items));
    for (size_t type = 0; type < 16; ++type) {
        SCOPED_TRACE(type);
        CQxWindowlessButton button;
        // The button belongs to no dialog here, which shows that its dialog code depends on its
        // style alone.
        ASSERT_TRUE(button.InitFromTemplate(items[type], data, size, nullptr));
        EXPECT_EQ(button.SendItemMessage(WM_GETDLGCODE, 0, 0), expected[type]);
    }
}

TEST_F(WindowlessTest, ButtonMessagesOnePerRow) {
    // Starts unchecked. The rows then check it, focus it, hold space down and let it go, so the
    // one click takes it from checked back to unchecked.
    CQxDlgItemWindowless& check = *dialog.Item(603);
    CQxDlgItemWindowless& box = *dialog.Item(610);
    struct Row {
        const char* name;
        // The row names its item, because most rows follow one check box while the hit tests use
        // others.
        CQxDlgItemWindowless& item;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        // The group box answers HTTRANSPARENT for a point within it, so the search can go on to
        // items it surrounds, and 0 for a point outside. The image messages give 0, as these
        // buttons hold no picture.
        LRESULT expected;
    } rows[] = {
        {"BM_SETCHECK", check, BM_SETCHECK, BST_CHECKED, 0, 0},
        {"BM_GETCHECK", check, BM_GETCHECK, 0, 0, BST_CHECKED},
        {"WM_SETFOCUS", check, WM_SETFOCUS, 0, 0, 0},
        {"BM_GETSTATE focused", check, BM_GETSTATE, 0, 0, BST_CHECKED | BST_FOCUS},
        {"WM_KEYDOWN space", check, WM_KEYDOWN, VK_SPACE, 0, 0},
        {"BM_GETSTATE pushed", check, BM_GETSTATE, 0, 0, BST_CHECKED | BST_FOCUS | BST_PUSHED},
        {"WM_KEYUP space", check, WM_KEYUP, VK_SPACE, 0, 0},
        {"BM_GETCHECK after click", check, BM_GETCHECK, 0, 0, BST_UNCHECKED},
        {"BM_GETIMAGE", check, BM_GETIMAGE, IMAGE_BITMAP, 0, 0},
        {"BM_SETIMAGE", check, BM_SETIMAGE, IMAGE_BITMAP, 1, 0},
        {"WM_NCHITTEST push", *dialog.Item(620), WM_NCHITTEST, 0, dialog.ScreenCentre(620), 1},
        {"WM_NCHITTEST group hit", box, WM_NCHITTEST, 0, dialog.ScreenCentre(610), HTTRANSPARENT},
        {"WM_NCHITTEST group miss", box, WM_NCHITTEST, 0, dialog.ScreenCentre(IDOK), 0},
        {"BM_SETSTYLE", check, BM_SETSTYLE, BS_AUTORADIOBUTTON, 0, 0},
        {"WM_GETDLGCODE restyled", check, WM_GETDLGCODE, 0, 0, DLGC_BUTTON | DLGC_RADIOBUTTON},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.item.SendItemMessage(row.msg, row.wParam, row.lParam), row.expected);
    }
    // Only the release of space counts as a click. Setting the check by message and changing the
    // style send no command.
    EXPECT_EQ(dialog.commands, std::vector<WPARAM>{Clicked(603)});
}

TEST_F(WindowlessTest, StaticMessagesOnePerRow) {
    CQxDlgItemWindowless& label = *dialog.Item(621);
    // The test keeps ownership of the bitmap. By the end of the table the label has let go of it,
    // so it can be deleted.
    HBITMAP bitmap = ::CreateBitmap(4, 4, 1, 1, nullptr);
    // A shared system icon, which must not be destroyed.
    HICON icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    // The label holds one picture with its type. Setting the icon replaces the bitmap and returns
    // 0, since the old picture was of another type, whereas setting an image of the same type
    // returns the old handle. Type 7 is refused and stores nothing.
    struct Row {
        const char* name;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    } rows[] = {
        {"WM_NCHITTEST inside", WM_NCHITTEST, 0, dialog.ScreenCentre(621), HTTRANSPARENT},
        {"WM_GETDLGCODE", WM_GETDLGCODE, 0, 0, DLGC_STATIC},
        {"STM_SETIMAGE bitmap", STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap), 0},
        {"STM_GETIMAGE bitmap", STM_GETIMAGE, IMAGE_BITMAP, 0, reinterpret_cast<LRESULT>(bitmap)},
        {"STM_GETIMAGE other type", STM_GETIMAGE, IMAGE_ICON, 0, 0},
        {"STM_GETICON of a bitmap", STM_GETICON, 0, 0, 0},
        {"STM_SETICON", STM_SETICON, reinterpret_cast<WPARAM>(icon), 0, 0},
        {"STM_GETICON", STM_GETICON, 0, 0, reinterpret_cast<LRESULT>(icon)},
        {"STM_SETIMAGE same type", STM_SETIMAGE, IMAGE_ICON, 0, reinterpret_cast<LRESULT>(icon)},
        {"STM_SETIMAGE bad type", STM_SETIMAGE, 7, reinterpret_cast<LPARAM>(bitmap), 0},
        {"STM_GETIMAGE after bad type", STM_GETIMAGE, 7, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(label.SendItemMessage(row.msg, row.wParam, row.lParam), row.expected);
    }
    ::DeleteObject(bitmap);
}

// --- Clicks, groups, mouse and keys ---------------------------------------------

TEST_F(WindowlessTest, ThreeStateCyclesWithOneNotificationPerClick) {
    // Starts unchecked; each turn is one full click.
    CQxWindowlessButton& three = *dialog.Button(604);
    std::vector<LRESULT> seen;
    for (int i = 0; i < 3; ++i) {
        three.SendItemMessage(BM_CLICK, 0, 0);
        seen.push_back(three.SendItemMessage(BM_GETCHECK, 0, 0));
    }
    // The cycle goes from unchecked to indeterminate, then checked, then unchecked. It does not
    // count upwards, which would give checked first.
    EXPECT_EQ(seen, (std::vector<LRESULT>{BST_INDETERMINATE, BST_CHECKED, BST_UNCHECKED}));
    EXPECT_EQ(dialog.commands, (std::vector<WPARAM>{Clicked(604), Clicked(604), Clicked(604)}));
    dialog.Button(602)->SendItemMessage(BM_CLICK, 0, 0);
    dialog.Button(620)->SendItemMessage(BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.Button(602)->SendItemMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    // The push button was clicked like the check box, but has no check state to change.
    EXPECT_EQ(dialog.Button(620)->SendItemMessage(BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(WindowlessTest, AutoRadioUnchecksOnlyWithinItsGroup) {
    // Checks one button in each of two groups, so the click below can show where its effect ends.
    dialog.Item(611)->SendItemMessage(BM_SETCHECK, BST_CHECKED, 0);
    dialog.Item(614)->SendItemMessage(BM_SETCHECK, BST_CHECKED, 0);
    // The template gives 612 no tab stop; it must gain one by being checked.
    EXPECT_FALSE(dialog.Item(612)->GetStyle() & WS_TABSTOP);
    dialog.Item(612)->SendItemMessage(BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.Item(611)->SendItemMessage(BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(dialog.Item(612)->SendItemMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    // 614 begins a group of its own, so it stays checked.
    EXPECT_EQ(dialog.Item(614)->SendItemMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(dialog.Item(612)->GetStyle() & WS_TABSTOP);
    // The button that lost its check sends no command.
    EXPECT_EQ(dialog.commands, std::vector<WPARAM>{Clicked(612)});
}

// Mouse messages go to the dialog window, since the item has none; the dialog finds the item and
// remembers it until the button is released.
TEST_F(WindowlessTest, DraggingOutReleasesWithoutClick) {
    HWND hwnd = dialog.m_hWnd;
    CQxWindowlessButton& push = *dialog.Button(620);
    ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, dialog.Centre(620));
    EXPECT_TRUE(push.GetState() & CQxWindowlessButton::kPushed);
    // The window holds the system's mouse capture, and the item is noted beside it. That keeps
    // moves outside the button's rectangle going to the button.
    EXPECT_EQ(::GetCapture(), hwnd);
    EXPECT_EQ(CQxDlgItemWindowless::GetCaptureItem(hwnd), &push);
    ::SendMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, dialog.Centre(IDOK));
    // Leaving the rectangle lifts the button, although it still has the capture.
    EXPECT_FALSE(push.GetState() & CQxWindowlessButton::kPushed);
    ::SendMessageA(hwnd, WM_LBUTTONUP, 0, dialog.Centre(IDOK));
    EXPECT_TRUE(dialog.commands.empty());
    // The release outside frees both captures even though no click was made; otherwise later mouse
    // messages would still go to this button.
    EXPECT_EQ(CQxDlgItemWindowless::GetCaptureItem(hwnd), nullptr);
    EXPECT_NE(::GetCapture(), hwnd);

    ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, dialog.Centre(620));
    ::SendMessageA(hwnd, WM_LBUTTONUP, 0, dialog.Centre(620));
    EXPECT_EQ(dialog.commands, std::vector<WPARAM>{Clicked(620)});
    // The press that became a click also gave the button the focus.
    EXPECT_EQ(GetCurrentDlgItem(), &push);
}

// A static and a group box answer hit tests as transparent, so a click reaches the button below or
// inside them.
TEST_F(WindowlessTest, ClicksFallThroughStaticsAndGroupBoxes) {
    HWND hwnd = dialog.m_hWnd;
    ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, dialog.Centre(621));
    ::SendMessageA(hwnd, WM_LBUTTONUP, 0, dialog.Centre(621));
    ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, dialog.Centre(613));
    ::SendMessageA(hwnd, WM_LBUTTONUP, 0, dialog.Centre(613));
    // 622 lies under the static 621, and 613 lies within the group box 610.
    EXPECT_EQ(dialog.commands, (std::vector<WPARAM>{Clicked(622), Clicked(613)}));
    // A disabled item takes no clicks.
    dialog.Item(620)->SendItemMessage(WM_ENABLE, 0, 0);
    ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, dialog.Centre(620));
    ::SendMessageA(hwnd, WM_LBUTTONUP, 0, dialog.Centre(620));
    // Still the two commands from before: the press on the disabled button added none.
    EXPECT_EQ(dialog.commands.size(), 2u);
}

// Only the button-down message is sent, so the request must come at once and not wait for the
// release.
TEST_F(WindowlessTest, RightClickAsksForTheContextMenuFirst) {
    ::SendMessageA(dialog.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, dialog.Centre(620));
    ASSERT_EQ(dialog.contextMenus.size(), 1u);
    // The press arrived in client coordinates, but the request carries the same point in screen
    // coordinates.
    EXPECT_EQ(dialog.contextMenus[0], dialog.ScreenCentre(620));
}

TEST_F(WindowlessTest, SpaceOnTheFocusItemClicks) {
    CQxWindowlessButton& push = *dialog.Button(620);
    // The key goes to the dialog window, which passes it to its current item, so the focus has to
    // be set first.
    push.SetFocus();
    ::SendMessageA(dialog.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
    // Space presses on key down and clicks on key up, as a real button does.
    EXPECT_TRUE(push.GetState() & CQxWindowlessButton::kPushed);
    ::SendMessageA(dialog.m_hWnd, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(dialog.commands, std::vector<WPARAM>{Clicked(620)});
}

// Follows the focus from a window item to one windowless item, to a second one, and back.
TEST_F(WindowlessTest, FocusMovesBetweenItemsWithNotes) {
    CQxWindowlessButton& first = *dialog.Button(602);
    CQxWindowlessButton& second = *dialog.Button(603);
    using Note = std::pair<UINT, int>;
    // The dialog starts on its first tab stop, which is first: start elsewhere.
    ::SetFocus(::GetDlgItem(dialog.m_hWnd, 630));
    first.SetFocus();
    // The system focus stays on the dialog window; which item has it is known only through
    // GetCurrentDlgItem.
    EXPECT_EQ(::GetFocus(), dialog.m_hWnd);
    EXPECT_EQ(GetCurrentDlgItem(), &first);
    EXPECT_TRUE(first.GetState() & CQxWindowlessButton::kFocused);
    ASSERT_FALSE(dialog.focusNotes.empty());
    EXPECT_EQ(dialog.focusNotes.back(), (Note{WM_USER - 1, 602}));
    dialog.focusNotes.clear();
    // Returns the item that had the focus before, as the Win32 function does with windows.
    EXPECT_EQ(second.SetFocus(), &first);
    EXPECT_EQ(::GetFocus(), dialog.m_hWnd);
    EXPECT_FALSE(first.GetState() & CQxWindowlessButton::kFocused);
    EXPECT_TRUE(second.GetState() & CQxWindowlessButton::kFocused);
    // The first item loses the focus before the second gets it. Both notes arrive although the
    // system focus never left the dialog window.
    EXPECT_EQ(dialog.focusNotes, (std::vector<Note>{{WM_USER - 2, 602}, {WM_USER - 1, 603}}));
    // Focus going to a window item takes the focus look away.
    ::SetFocus(::GetDlgItem(dialog.m_hWnd, 630));
    // The dialog window really loses the focus here, and the item must drop its focused look
    // without another item taking over.
    EXPECT_FALSE(second.GetState() & CQxWindowlessButton::kFocused);
}

// --- Keyboard over window and windowless items ----------------------------------

// The message a key makes for the focused window, given to the dialog.
BOOL PressKey(CQxDialog& dialog, UINT message, WPARAM key) {
    // The target is whatever window has the focus, which is the dialog itself while a windowless
    // item is current. The lParam of 1 is a repeat count of one.
    MSG msg = {::GetFocus(), message, key, 1, 0, {}};
    // Alt messages carry the context flag in bit 29. KF_ALTDOWN describes the high word, hence the
    // shift by 16.
    if (message == WM_SYSKEYDOWN || message == WM_SYSCHAR)
        msg.lParam |= KF_ALTDOWN << 16;
    // A nonzero result means the dialog used the key, so it would not be dispatched further.
    return dialog.PreTranslateMessage(&msg);
}

// Changes the calling thread's key table, where the high bit 0x80 means down. The real keyboard is
// untouched, so the value stays until it is set back.
void SetShift(bool down) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// An edit, two push buttons and a check box; all but the edit are windowless.
class WindowlessKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        CFwDialogTemplateBuilder t(kTopStyle, L"keys", 200, 100);
        // 702 and 703 form one group and 704 starts the next, which bounds the arrow keys. The
        // label stands just before the edit, so its access key leads there.
        t.Add(kStatic, SS_LEFT, 700, L"&Label", 10, 4, 40, 10)
            .Add(kEdit, WS_BORDER | WS_TABSTOP, 701, L"", 10, 16, 80, 12)
            .Add(kButton, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 702, L"&Go", 10, 34, 50, 14)
            .Add(kButton, BS_PUSHBUTTON | WS_TABSTOP, 703, L"&Stop", 70, 34, 50, 14)
            .Add(kButton, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 704, L"&Keep", 10, 54, 80, 12);
        ASSERT_TRUE(dialog.Make(t));
        // The tests are about mixed dialogs; if the buttons had windows, or the edit had none,
        // they would prove nothing.
        ASSERT_TRUE(dialog.Button(702) && dialog.Button(703) && dialog.Button(704));
        ASSERT_NE(::GetDlgItem(dialog.m_hWnd, 701), nullptr);
        dialog.commands.clear();
    }
    void TearDown() override {
        // A test that ended early may have left Shift down, which would turn Tab round in later
        // tests.
        SetShift(false);
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    // The id of the item with the focus: the current windowless item while
    // the dialog window holds the focus, else the focused window's.
    int FocusId() {
        HWND focus = ::GetFocus();
        // The dialog window with the focus but no current item gives 0, as does having no focus at
        // all.
        if (focus == dialog.m_hWnd)
            return GetCurrentDlgItem() ? GetCurrentDlgItem()->GetId() : 0;
        return focus ? ::GetDlgCtrlID(focus) : 0;
    }

    ClassicDialog dialog;
};

TEST_F(WindowlessKeyboardTest, TabWalksWindowAndWindowlessItemsInOrder) {
    struct Case {
        bool shift;
        // The stops after each Tab, starting from the edit 701. The fifth repeats the first, which
        // shows the wrap at the end; the static 700 is passed over in both directions.
        std::vector<int> order;
    } cases[] = {{false, {702, 703, 704, 701, 702}}, {true, {704, 703, 702, 701, 704}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        ::SetFocus(::GetDlgItem(dialog.m_hWnd, 701));
        SetShift(c.shift);
        std::vector<int> seen;
        for (size_t i = 0; i < c.order.size(); ++i) {
            EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, VK_TAB));
            seen.push_back(FocusId());
        }
        // Let go before comparing, so the state does not leak into the next direction.
        SetShift(false);
        EXPECT_EQ(seen, c.order);
    }
    // Only the last of them looks focused.
    EXPECT_TRUE(dialog.Button(704)->GetState() & CQxWindowlessButton::kFocused);
    // The backward pass ended on 704, so the others must have dropped the focused look on the way.
    EXPECT_FALSE(dialog.Button(702)->GetState() & CQxWindowlessButton::kFocused);
}

TEST_F(WindowlessKeyboardTest, NextDlgCtlAndArrowsLeaveWindowlessItems) {
    dialog.Button(703)->SetFocus();
    ::SendMessageA(dialog.m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
    // With lParam FALSE, wParam is a direction: 0 moves to the next tab stop and nonzero to the
    // previous one.
    EXPECT_EQ(FocusId(), 704);
    ::SendMessageA(dialog.m_hWnd, WM_NEXTDLGCTL, 1, FALSE);
    EXPECT_EQ(FocusId(), 703);
    // Arrows stay within the buttons' group and wrap in it.
    EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, VK_DOWN));
    // 703 is the last of its group, so down wraps to 702 instead of going on to 704. Up from 702
    // wraps back the same way.
    EXPECT_EQ(FocusId(), 702);
    EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, VK_UP));
    EXPECT_EQ(FocusId(), 703);
}

TEST_F(WindowlessKeyboardTest, SpaceTogglesTheFocusedCheckBox) {
    CQxWindowlessButton& box = *dialog.Button(704);
    box.SetFocus();
    // Two full presses, so the second must undo the first.
    for (LRESULT expected : {BST_CHECKED, BST_UNCHECKED}) {
        ::SendMessageA(dialog.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
        ::SendMessageA(dialog.m_hWnd, WM_KEYUP, VK_SPACE, 0);
        EXPECT_EQ(box.SendItemMessage(BM_GETCHECK, 0, 0), expected);
    }
}

TEST_F(WindowlessKeyboardTest, MnemonicsReachWindowlessItems) {
    struct Case {
        int from;
        // Lower case, although the labels have capitals: the match ignores case.
        WPARAM ch;
        std::vector<WPARAM> commands;
        // The item with the focus afterwards, which is not always the one whose letter was
        // pressed: the label passes it to the edit.
        int focus;
    } cases[] = {
        {701, 's', {Clicked(703)}, 703},  // a push button is clicked, which focuses it
        {701, 'k', {Clicked(704)}, 704},  // a lone check box gets the focus and is toggled
        {702, 'l', {}, 701},              // a windowless label passes on to the next tab stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.ch));
        // The edit has a window and takes the focus through the system; the others take it through
        // their item.
        if (c.from == 701)
            ::SetFocus(::GetDlgItem(dialog.m_hWnd, 701));
        else
            dialog.Button(c.from)->SetFocus();
        dialog.commands.clear();
        EXPECT_TRUE(PressKey(dialog, WM_SYSCHAR, c.ch));
        EXPECT_EQ(dialog.commands, c.commands);
        EXPECT_EQ(FocusId(), c.focus);
    }
    // Checked exactly once by the 'k' row; a second toggle would have cleared it again.
    EXPECT_EQ(dialog.Button(704)->SendItemMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(WindowlessKeyboardTest, EnterClicksTheFocusedWindowlessButton) {
    dialog.Button(703)->SetFocus();
    EXPECT_TRUE(PressKey(dialog, WM_KEYDOWN, VK_RETURN));
    // The command is the bare id, which is the same value as a click notification from 703.
    EXPECT_EQ(dialog.commands, std::vector<WPARAM>{703});
}

TEST(WindowlessFirstFocusTest, FirstTabStopWindowlessGetsTheFocus) {
    CFwDialogTemplateBuilder t(kTopStyle, L"first", 150, 60);
    // The first tab stop, 711, is disabled and must be skipped. The edit 713 is the only tab stop
    // with a window, so a search through child windows alone would choose it wrongly.
    t.Add(kStatic, SS_LEFT, 710, L"text", 4, 4, 60, 10)
        .Add(kButton, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 711, L"Off", 4, 16, 50, 14)
        .Add(kButton, BS_PUSHBUTTON | WS_TABSTOP, 712, L"On", 60, 16, 50, 14)
        .Add(kEdit, WS_BORDER | WS_TABSTOP, 713, L"", 4, 34, 60, 12);
    ClassicDialog dialog;
    ASSERT_TRUE(dialog.Make(t));
    ASSERT_TRUE(dialog.Button(712));
    // The dialog window takes the system focus on behalf of the item.
    EXPECT_EQ(::GetFocus(), dialog.m_hWnd);
    EXPECT_EQ(GetCurrentDlgItem(), dialog.FindDlgItem(712));
    EXPECT_TRUE(dialog.Button(712)->GetState() & CQxWindowlessButton::kFocused);
    dialog.DestroyWindow();
}

// --- Placement, visibility and events --------------------------------------------

TEST_F(WindowlessTest, ShowRaisesEventsOnlyOnChange) {
    EventRecorder events;
    CQxDlgItemWindowless& push = *dialog.Item(620);
    ::ValidateRect(dialog.m_hWnd, nullptr);
    // Returns TRUE whether or not anything changed, as the same call below shows, so the events
    // and the update area are what tell the two apart.
    EXPECT_TRUE(push.Show(FALSE));
    // Hiding leaves the old picture on screen until this area is painted again.
    EXPECT_TRUE(IsInvalid(push.GetRect()));
    ::ValidateRect(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(push.Show(FALSE));
    EXPECT_FALSE(HasUpdate());
    EXPECT_TRUE(push.Show(TRUE));
    // Three calls but two events: hiding a hidden item raises none.
    EXPECT_EQ(events.For(dialog.m_hWnd, 620), (std::vector<DWORD>{EVENT_OBJECT_HIDE, EVENT_OBJECT_SHOW}));
    EXPECT_FALSE(push.HitTest({-1, -1}));
}

TEST_F(WindowlessTest, SetPosMovesResizesAndInvalidatesUnlessNoRedraw) {
    CQxDlgItemWindowless& push = *dialog.Item(620);
    // A copy, because GetRect returns a reference that would follow the moves below.
    RECT old = push.GetRect();
    ::ValidateRect(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(push.SetPos(nullptr, 150, 5, 40, 20, SWP_NOZORDER | SWP_NOREDRAW));
    EXPECT_FALSE(HasUpdate());
    // From position 150, 5 and size 40 by 20: right is 190 and bottom 25.
    RECT moved = {150, 5, 190, 25};
    EXPECT_TRUE(::EqualRect(&push.GetRect(), &moved));

    EXPECT_TRUE(push.SetPos(nullptr, 0, 0, 30, 10, SWP_NOZORDER | SWP_NOMOVE));
    // SWP_NOMOVE ignores the two zeros, so the corner stays at 150, 5 and the size of 30 by 10
    // gives 180 and 15.
    RECT resized = {150, 5, 180, 15};
    EXPECT_TRUE(::EqualRect(&push.GetRect(), &resized));
    // The item shrank, so the area it covered before has to be painted again.
    EXPECT_TRUE(IsInvalid(moved));

    ::ValidateRect(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(push.SetPos(nullptr, old.left, old.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_HIDEWINDOW));
    // Moving and hiding in one call must still clear the place the item came from.
    EXPECT_TRUE(IsInvalid(resized));
    EXPECT_FALSE(push.IsVisible());
    // With position, size and order all left alone, the call just shows the item.
    EXPECT_TRUE(push.SetPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW));
    EXPECT_TRUE(push.IsVisible());
}

// BM_SETCHECK by button kind: a check box or radio button asked for more
// than checked is checked, a three-state box asked past indeterminate is
// indeterminate, a push button or group box keeps its state; a checked
// automatic radio button is its group's tab stop.
TEST_F(WindowlessTest, SetCheckFollowsTheButtonKind) {
    const struct {
        const char* label;
        int id;
        // Taken as unsigned, so -1 is a very large value and is limited from above like any other.
        WPARAM requested;
        LRESULT check;
    } cases[] = {
        {"check box checked", 602, BST_CHECKED, BST_CHECKED},
        {"check box cleared", 602, BST_UNCHECKED, BST_UNCHECKED},
        {"check box asked for indeterminate", 602, BST_INDETERMINATE, BST_CHECKED},
        {"check box asked for -1", 602, WPARAM(-1), BST_CHECKED},
        {"three-state indeterminate", 604, BST_INDETERMINATE, BST_INDETERMINATE},
        {"three-state asked for 5", 604, 5, BST_INDETERMINATE},
        {"three-state cleared", 604, BST_UNCHECKED, BST_UNCHECKED},
        {"radio asked for 3", 612, 3, BST_CHECKED},
        {"radio cleared", 612, BST_UNCHECKED, BST_UNCHECKED},
        {"push button", 620, BST_CHECKED, BST_UNCHECKED},
        {"group box", 610, BST_CHECKED, BST_UNCHECKED},
    };
    for (const auto& c : cases) {
        dialog.Item(c.id)->SendItemMessage(BM_SETCHECK, c.requested, 0);
        EXPECT_EQ(dialog.Item(c.id)->SendItemMessage(BM_GETCHECK, 0, 0), c.check) << c.label;
        // The state word holds the check in its low bits, so both ways of asking must agree. A
        // push button asked to be checked still reads 0 in both.
        EXPECT_EQ(dialog.Button(c.id)->GetState() & CQxWindowlessButton::kCheckMask, DWORD(c.check)) << c.label;
    }
    CQxDlgItemWindowless& two = *dialog.Item(612);
    // The last radio row cleared 612, which took its tab stop away as well.
    EXPECT_FALSE(two.GetStyle() & WS_TABSTOP);
    two.SendItemMessage(BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(two.GetStyle() & WS_TABSTOP) << "checked: Tab enters the group here";
    two.SendItemMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_FALSE(two.GetStyle() & WS_TABSTOP);
    // A check box keeps its own tab stop whatever its state.
    dialog.Item(602)->SendItemMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_TRUE(dialog.Item(602)->GetStyle() & WS_TABSTOP);
}

TEST_F(WindowlessTest, SetPosReordersBehindAnItemOfTheSameDialogOnly) {
    CQxDlgItemList& list = dialog.GetItemList();
    CQxDlgItemWindowless& push = *dialog.Item(620);
    EXPECT_TRUE(push.SetPos(dialog.Item(602), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    // The item given is the one to go behind, so the new index is one past it.
    EXPECT_EQ(list.IndexOf(&push), list.IndexOf(dialog.Item(602)) + 1);
    // Stand for the end and the start of the item list, as HWND_BOTTOM and HWND_TOP do for
    // windows.
    EXPECT_TRUE(push.SetPos(&g_itemBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(list.GetLast(), &push);
    EXPECT_TRUE(push.SetPos(&g_itemTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(list.GetFirst(), &push);

    CFwDialogTemplateBuilder t(kTopStyle, L"other");
    t.Add(kButton, BS_PUSHBUTTON, 700, L"Other", 5, 5);
    ClassicDialog other;
    ASSERT_TRUE(other.Make(t));
    // An item of another dialog makes the whole call fail: the order stays, and so does the
    // position, although a new one was passed along.
    EXPECT_FALSE(push.SetPos(other.Item(700), 1, 1, 0, 0, SWP_NOSIZE));
    EXPECT_EQ(list.GetFirst(), &push);
    EXPECT_NE(push.GetRect().left, 1);
    other.DestroyWindow();
}

TEST_F(WindowlessTest, MovingUpdatesTheToolRectangleAndKeepsItsText) {
    // The tooltip is owned by the dialog window. SetPos below is given no handle to it, so the
    // item has to find it by itself.
    HWND tooltip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, dialog.m_hWnd, nullptr,
                                     nullptr, nullptr);
    ASSERT_NE(tooltip, nullptr);
    char tip[] = "tip text";
    TTTOOLINFOA tool = {};
    // The structure size that ends with the text pointer, without the fields added later.
    tool.cbSize = TTTOOLINFOA_V1_SIZE;
    tool.hwnd = dialog.m_hWnd;
    // The tool is identified by the dialog window together with the item's id, as there is no item
    // window to name.
    tool.uId = 620;
    tool.rect = dialog.Item(620)->GetRect();
    tool.lpszText = tip;
    ASSERT_TRUE(::SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool)));
    ASSERT_TRUE(dialog.Item(620)->SetPos(nullptr, 40, 50, 30, 10, SWP_NOZORDER));
    char text[80] = {};
    TTTOOLINFOA read = {};
    read.cbSize = TTTOOLINFOA_V1_SIZE;
    read.hwnd = dialog.m_hWnd;
    read.uId = 620;
    // The control copies the text here, so it needs a buffer of its own, apart from the string
    // used to add the tool.
    read.lpszText = text;
    ASSERT_TRUE(::SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&read)));
    // From position 40, 50 and size 30 by 10: right is 70 and bottom 60.
    RECT moved = {40, 50, 70, 60};
    EXPECT_TRUE(::EqualRect(&read.rect, &moved));
    // Updating the rectangle must not overwrite the tool's text.
    EXPECT_STREQ(text, "tip text");
    ::DestroyWindow(tooltip);
}

TEST_F(WindowlessTest, SetTextRaisesNameChange) {
    EventRecorder events;
    dialog.Item(621)->SetText("Renamed");
    EXPECT_EQ(dialog.Item(621)->GetText().Compare("Renamed"), 0);
    // One event for one change, reported with the item's id on the dialog's window.
    EXPECT_EQ(events.For(dialog.m_hWnd, 621), std::vector<DWORD>{EVENT_OBJECT_NAMECHANGE});
}

TEST_F(WindowlessTest, WindowLikeOperations) {
    CQxDlgItemWindowless& label = *dialog.Item(621);
    // Gives 0 and not the earlier style. The new value replaces the whole style, as the equality
    // check below shows.
    EXPECT_EQ(label.SetWindowLong(GWL_STYLE, WS_VISIBLE | SS_RIGHT), 0);
    EXPECT_EQ(label.GetStyle(), static_cast<DWORD>(WS_VISIBLE | SS_RIGHT));
    // Only the low 16 bits are kept, so 0x10641 becomes 0x641.
    EXPECT_EQ(label.SetWindowLong(GWL_ID, 0x10641), 0);
    EXPECT_EQ(label.GetId(), 0x641);

    // "あい" in code page 932: a buffer of 4 holds one character, not a half.
    label.SetText("\x82\xA0\x82\xA2");
    char buffer[8];
    // A size of 4 leaves three bytes beside the terminator. The first character takes two, and the
    // second would need two more, so it is dropped whole. The result counts bytes.
    EXPECT_EQ(label.GetWindowText(buffer, 4), 2);
    EXPECT_STREQ(buffer, "\x82\xA0");
    EXPECT_EQ(label.GetWindowText(buffer, 8), 4);
    // No room even for a terminator, so nothing is copied.
    EXPECT_EQ(label.GetWindowText(buffer, 0), 0);

    WINDOWPLACEMENT placement = {};
    ASSERT_TRUE(label.GetWindowPlacement(&placement));
    // The size of the structure, filled in by the item although the caller left it 0.
    EXPECT_EQ(placement.length, 44u);
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_TRUE(::EqualRect(&placement.rcNormalPosition, &label.GetRect()));
    EXPECT_FALSE(label.GetWindowPlacement(nullptr));
    WINDOWPLACEMENT wrong = placement;
    // Setting, unlike reading, requires the right length. The hide command is there so that a
    // wrongly accepted structure would be noticed in the visibility check below.
    wrong.length = 40;
    wrong.showCmd = SW_HIDE;
    EXPECT_FALSE(label.SetWindowPlacement(&wrong));
    wrong.length = 44;
    // The right length, but with a flag that an item without a minimised position does not accept.
    wrong.flags = WPF_SETMINPOSITION;
    EXPECT_FALSE(label.SetWindowPlacement(&wrong));
    EXPECT_TRUE(label.IsVisible());
    // The valid structure changes visibility and rectangle in one call.
    placement.showCmd = SW_HIDE;
    ::OffsetRect(&placement.rcNormalPosition, 5, 0);
    EXPECT_TRUE(label.SetWindowPlacement(&placement));
    EXPECT_FALSE(label.IsVisible());
    EXPECT_TRUE(::EqualRect(&placement.rcNormalPosition, &label.GetRect()));

    // SS_RIGHT is already set, so nothing changes and the result is FALSE. The next call swaps the
    // alignment and reports TRUE.
    EXPECT_FALSE(label.ModifyStyle(0, SS_RIGHT, 0));
    EXPECT_TRUE(label.ModifyStyle(SS_RIGHT, SS_CENTER, 0));
    EXPECT_EQ(label.GetStyle() & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));
}

TEST_F(WindowlessTest, AccessKeyOfTheItemText) {
    struct Case {
        const char* text;
        char key;
        // A doubled "&" is a literal sign and names no key, so "Save && &Close" answers to c and
        // not to s. Case is ignored: 'c' matches the capital C.
        BOOL matches;
    } cases[] = {{"Save && &Close", 'c', TRUE}, {"Save && &Close", 's', FALSE},
                 {"Only && doubled", 'd', FALSE}, {"&Push", 'P', TRUE}};
    CQxDlgItemWindowless& push = *dialog.Item(620);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        push.SetText(c.text);
        MSG msg = {};
        msg.hwnd = dialog.m_hWnd;
        // An access key arrives as a system character, with the letter in wParam.
        msg.message = WM_SYSCHAR;
        msg.wParam = static_cast<WPARAM>(c.key);
        EXPECT_EQ(push.IsMnemonic(&msg), c.matches);
    }
}

// --- Data exchange -----------------------------------------------------------------

TEST_F(WindowlessTest, CheckExchangeClampsOnLoad) {
    struct Case {
        int loaded;
        // Values outside 0 to 2 show as unchecked, while 2 is within that range and shows as
        // checked on a box with two states.
        int shown;
    } cases[] = {{3, 0}, {2, 1}, {-1, 0}, {1, 1}};  // 602 has two states: 2 shows checked
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        // Starts the box from the other state where it can, so that loading 3 has to clear a
        // checked box and loading 1 has to check an empty one.
        dialog.Item(602)->SendItemMessage(BM_SETCHECK, c.loaded == 1 ? 0 : 1, 0);
        // FALSE moves the value into the item; TRUE below reads it back.
        CFwDataExchange load(&dialog, FALSE);
        int value = c.loaded;
        DDX_QxCheck(&load, 602, value);
        EXPECT_EQ(dialog.Item(602)->SendItemMessage(BM_GETCHECK, 0, 0), c.shown);
        CFwDataExchange save(&dialog, TRUE);
        DDX_QxCheck(&save, 602, value);
        // Saving gives what the box shows, so a loaded 2 comes back as 1 and a loaded 3 as 0.
        EXPECT_EQ(value, c.shown);
    }
}

TEST_F(WindowlessTest, RadioExchangeWithinTheGroup) {
    CFwDataExchange save(&dialog, TRUE);
    // An arbitrary start, to show that saving writes -1 when no button of the group is checked.
    int value = 5;
    DDX_QxRadio(&save, 611, value);
    EXPECT_EQ(value, -1);
    dialog.Item(614)->SendItemMessage(BM_SETCHECK, BST_CHECKED, 0);
    CFwDataExchange load(&dialog, FALSE);
    // A zero-based position in the group that begins at 611, so 2 means 613.
    value = 2;
    DDX_QxRadio(&load, 611, value);
    std::vector<LRESULT> checks;
    for (int id : {611, 612, 613, 614})
        checks.push_back(dialog.Item(id)->SendItemMessage(BM_GETCHECK, 0, 0));
    // 614 was checked beforehand and keeps its check, because the exchange ends where its group
    // begins.
    EXPECT_EQ(checks, (std::vector<LRESULT>{0, 0, 1, 1}));
    // Reset, so that the 2 below can only come from the buttons.
    value = -1;
    DDX_QxRadio(&save, 611, value);
    EXPECT_EQ(value, 2);
}

TEST(WindowlessExchangeTest, WindowItemsGoThroughTheFramework) {
    CFwDialogTemplateBuilder t(kTopStyle, L"windows");
    t.Add(kButton, BS_AUTOCHECKBOX, 801, L"c", 5, 5)
        .Add(kButton, BS_AUTORADIOBUTTON | WS_GROUP, 802, L"r1", 5, 20)
        .Add(kButton, BS_AUTORADIOBUTTON, 803, L"r2", 5, 35);
    ClassicDialog dialog;
    // Keeps real windows for all the items, so the same exchange functions now meet ordinary
    // controls.
    dialog.m_wDialogOptions = 0x2;
    ASSERT_TRUE(dialog.Make(t));
    ASSERT_NE(::GetDlgItem(dialog.m_hWnd, 801), nullptr);
    ::SendMessageA(::GetDlgItem(dialog.m_hWnd, 801), BM_SETCHECK, BST_CHECKED, 0);
    CFwDataExchange load(&dialog, FALSE);
    // Out of range. The box was checked just before, so its being cleared shows that the value was
    // limited here too.
    int value = 3;
    DDX_QxCheck(&load, 801, value);
    EXPECT_EQ(::SendMessageA(::GetDlgItem(dialog.m_hWnd, 801), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    CFwDataExchange save(&dialog, TRUE);
    DDX_QxRadio(&save, 802, value);
    // Neither radio window is checked, and the 3 left in the variable must be replaced.
    EXPECT_EQ(value, -1);
    dialog.DestroyWindow();
}

// --- Painting -------------------------------------------------------------------------

using pctest::Capture;
using pctest::CaptureClient;

TEST_F(WindowlessTest, ClassicDialogPaintsItsItems) {
    dialog.Item(602)->SendItemMessage(BM_SETCHECK, BST_CHECKED, 0);
    // The mixed box, the checked radio button and the focus are not tested below; they are there
    // for the saved picture.
    dialog.Item(604)->SendItemMessage(BM_SETCHECK, BST_INDETERMINATE, 0);
    dialog.Item(612)->SendItemMessage(BM_SETCHECK, BST_CHECKED, 0);
    dialog.Button(620)->SetFocus();
    ::RedrawWindow(dialog.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Handles what is still waiting in the queue before the pixels are read.
    PumpPending();
    Capture shot = CaptureClient(dialog.m_hWnd);
    EXPECT_TRUE(pctest::SaveScreenshot(shot, "classic-dialog"));

    // The disabled centred static: its text once in the highlight colour,
    // one pixel down and right of the grey copy, centred in the item.
    const RECT& label = dialog.Item(601)->GetRect();
    RECT grey = shot.Find(label, ::GetSysColor(COLOR_GRAYTEXT));
    RECT light = shot.Find(label, ::GetSysColor(COLOR_3DHILIGHT));
    ASSERT_FALSE(::IsRectEmpty(&grey));
    ASSERT_FALSE(::IsRectEmpty(&light));
    // Compares the right and bottom edges of the two colours' areas. The light copy is drawn one
    // pixel further on, so its edges stick out by one.
    EXPECT_EQ(light.right, grey.right + 1);
    EXPECT_EQ(light.bottom, grey.bottom + 1);
    // The sums are twice the centre positions, so a difference of 4 allows the text to be two
    // pixels off centre.
    EXPECT_LE(std::abs((grey.left + grey.right) - (label.left + label.right)), 4);

    // Check glyphs: 13 x 13 at the left, vertically centred; a mark only
    // in the checked box.
    auto glyphInside = [&](int id) {
        const RECT& rc = dialog.Item(id)->GetRect();
        // For an item 21 pixels high with its top at 50, the glyph starts at 50 + (21 - 13) / 2 =
        // 54.
        int top = rc.top + (rc.bottom - rc.top - 13) / 2;
        // Three pixels are left out on each side, so the frame cannot be mistaken for a mark; 7 by
        // 7 pixels remain.
        RECT inner = {rc.left + 3, top + 3, rc.left + 10, top + 10};
        return shot.Find(inner, ::GetSysColor(COLOR_WINDOWTEXT));
    };
    // The unchecked box goes through the same search, to show that the text colour found in the
    // first is the mark itself.
    RECT checkedMark = glyphInside(602), uncheckedMark = glyphInside(603);
    EXPECT_FALSE(::IsRectEmpty(&checkedMark));
    EXPECT_TRUE(::IsRectEmpty(&uncheckedMark));
    // The box itself is filled with the window colour at the glyph's centre.
    const RECT& unchecked = dialog.Item(603)->GetRect();
    // Column 6 is the middle of the 13 columns 0 to 12.
    EXPECT_EQ(shot.At(unchecked.left + 6, (unchecked.top + unchecked.bottom) / 2), ::GetSysColor(COLOR_WINDOW));
    // Nothing of the window colour to the right of the glyph before the text.
    RECT gap = {unchecked.left + 14, unchecked.top, unchecked.left + 17, unchecked.bottom};
    RECT inGap = shot.Find(gap, ::GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(::IsRectEmpty(&inGap));
}

}  // namespace
