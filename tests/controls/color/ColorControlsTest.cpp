// The colour pickers under Wine on a settings store of the test's own: the
// drop-down colour, gradation and hatching selects and the three cell grids
// through their properties, methods, keys and mouse, the events their parent
// receives, drawing into a metafile, and the screenshots of both kinds.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <map>
#include <string>
#include <vector>

#include "DialogTestKit.h"
#include "controls/color/ColorControls.h"
#include "controls/color/ColorDrawing.h"
#include "controls/color/QNColorSelect.h"
#include "controls/color/QNDropDownColorSelect.h"
#include "controls/color/QNDropDownGradationSelect.h"
#include "controls/color/QNDropDownHatchingPatternSelect.h"
#include "controls/color/QNGradationSelect.h"
#include "controls/color/QNHatchingPatternSelect.h"
#include "controls/color/TransitionColorNotifier.h"
#include "controls/color/core/ColorStoreKey.h"
#include "controls/color/core/PaletteStore.h"
#include "controls/list/DropButtonPart.h"
#include "framework/FwEventSinkMap.h"
#include "framework/FwPropExchange.h"
#include "uilib/accessibility/QxAccessibleBase.h"
#include "uilib/base/SystemHelpers.h"
#include "misc/core/MemoryKeyStore.h"
#include "tests/common/WindowTestKit.h"

using qn::color::CQxColorPalette;

namespace {

// Control ids: 100s colour drop-downs, 200s colour grids, 300s pattern
// drop-downs, 400s pattern grids; events are recorded as (id, dispid, a, b).
constexpr BYTE kNone[] = "";
// Each list names the parameters one VARTYPE per byte, 3 being VT_I4 and 0x0B VT_BOOL, and the
// literal's own closing zero ends it.
constexpr BYTE kLong2[] = "\x03\x03";
constexpr BYTE kLongBool[] = "\x03\x0B";
constexpr BYTE kLongBool2[] = "\x03\x0B\x0B";
constexpr BYTE kLong1[] = "\x03";
// Brace-initialised, so the ending zero must be written out; the string literals above get theirs
// from the compiler.
constexpr BYTE kI4I4Bool[] = {VT_I4, VT_I4, VT_BOOL, 0};

// Parent window of all controls under test. The event sink map turns each fired event into a call
// of one E method, which appends it to events in order of arrival; the WM_COMMAND notifications
// are collected separately, so a test can check both channels.
class EventParent : public CFwWnd {
public:
    std::vector<ControlEvent> events;
    std::vector<WPARAM> commands;
    BOOL E1(UINT id) { return Add(id, 1); }
    BOOL E3(UINT id) { return Add(id, 3); }
    BOOL E2ll(UINT id, long a, long b) { return Add(id, 2, a, b); }
    // The second BOOL is received because the signature carries it, but it is not recorded. The
    // first is reduced to 0 or 1, so a test can compare with 1 whatever non-zero value stands for
    // true.
    BOOL E4lbb(UINT id, long a, BOOL b, BOOL) { return Add(id, 4, a, b ? 1 : 0); }
    BOOL E1ll(UINT id, long a, long b) { return Add(id, 1, a, b); }
    BOOL E2(UINT id) { return Add(id, 2); }
    BOOL E3lb(UINT id, long a, BOOL b) { return Add(id, 3, a, b ? 1 : 0); }
    BOOL E2lb(UINT id, long a, BOOL b) { return Add(id, 2, a, b ? 1 : 0); }
    BOOL E3ll(UINT id, long a, long b) { return Add(id, 3, a, b); }
    BOOL E2l(UINT id, long a) { return Add(id, 2, a); }
    // Called after a test's preparations, so that the lists hold only what the following steps
    // cause.
    void Clear() {
        events.clear();
        commands.clear();
    }

protected:
    // Answers the font query with the test dialog font and notes each WM_COMMAND before it goes on
    // to the base class, which still sees it.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_GETFONT)
            return reinterpret_cast<LRESULT>(TestDialogFont());
        if (msg == WM_COMMAND)
            commands.push_back(wParam);
        return CFwWnd::WindowProc(msg, wParam, lParam);
    }

private:
    // Events without parameters are recorded with zeros. TRUE reports the event as handled.
    BOOL Add(UINT id, DISPID dispid, long a = 0, long b = 0) {
        events.push_back({id, dispid, a, b});
        return TRUE;
    }
    FW_DECLARE_EVENTSINK_MAP()
};

// The same dispid has another signature in each family, so the id range picks the handler. Dispid
// 2, for example, carries two longs from 100 to 199, nothing from 200 to 299, a long and a flag
// from 300 to 399, and one long from 400 to 499. A control created with an id of the wrong range
// would have its event read with the wrong parameters.
FW_BEGIN_EVENTSINK_MAP(EventParent, CFwWnd)
    FW_ON_EVENT_RANGE(EventParent, 100, 199, 1, E1, kNone)
    FW_ON_EVENT_RANGE(EventParent, 100, 199, 2, E2ll, kLong2)
    FW_ON_EVENT_RANGE(EventParent, 100, 199, 3, E3, kNone)
    FW_ON_EVENT_RANGE(EventParent, 100, 199, 4, E4lbb, kLongBool2)
    FW_ON_EVENT_RANGE(EventParent, 200, 299, 1, E1ll, kLong2)
    FW_ON_EVENT_RANGE(EventParent, 200, 299, 2, E2, kNone)
    FW_ON_EVENT_RANGE(EventParent, 200, 299, 3, E3lb, kLongBool)
    FW_ON_EVENT_RANGE(EventParent, 300, 399, 1, E1, kNone)
    FW_ON_EVENT_RANGE(EventParent, 300, 399, 2, E2lb, kLongBool)
    FW_ON_EVENT_RANGE(EventParent, 300, 399, 3, E3ll, kLong2)
    FW_ON_EVENT_RANGE(EventParent, 400, 499, 1, E1ll, kLong2)
    FW_ON_EVENT_RANGE(EventParent, 400, 499, 2, E2l, kLong1)
FW_END_EVENTSINK_MAP()

using Events = std::vector<ControlEvent>;

// A method of a control as its dispatch calls it.
long CallMethod(CQxCustomControl* control, DISPID id, const BYTE* types, ...) {
    // Stays -1 if the call writes no result, which no caller here expects: HitTest is compared
    // with 0 or a positive number.
    long answer = -1;
    va_list args;
    va_start(args, types);
    // The arguments are taken from the variable list as the type bytes say, so the callers must
    // pass exactly as many as the list names and of those types; the compiler checks nothing here.
    // That is why the coordinates are cast to long at the calls.
    control->Invoke(id, DISPATCH_METHOD, VT_I4, &answer, types, args);
    va_end(args);
    return answer;
}

// The accessible name (or value) of a child of a window's client object.
std::wstring AccessibleText(HWND window, long child, bool value = false) {
    IAccessible* accessible = nullptr;
    // OBJID_CLIENT is a negative constant, hence the cast to DWORD.
    if (CallAccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                       reinterpret_cast<void**>(&accessible)) != S_OK)
        return L"<no object>";
    VARIANT id;
    id.vt = VT_I4;
    id.lVal = child;
    BSTR text = nullptr;
    const HRESULT hr = value ? accessible->get_accValue(id, &text) : accessible->get_accName(id, &text);
    std::wstring out = hr == S_OK && text ? text : L"<none>";
    ::SysFreeString(text);
    accessible->Release();
    return out;
}

// Gives each test a fresh pair of stores, the colour settings on top of them and a parent window,
// so nothing a test stores reaches the next one.
class ColorControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are set before the first control exists, since the selects start on the
        // current palette as soon as they are created.
        qn::color::SetColorSettings(&settings);
        ASSERT_TRUE(CreateTestParent(parent, 30, 30, 520, 360));
        InstallColorControls();
    }
    void TearDown() override {
        // A test that stops at a failed assertion in the middle of a drag leaves the mouse
        // captured, which would disturb the tests after it.
        if (::GetCapture())
            ::ReleaseCapture();
        // The order matters: the window goes first and takes its child controls with it, then the
        // colour model, and the settings pointer is cleared last, while the settings object it
        // points to still exists.
        parent.DestroyWindow();
        qn::color::ReleaseColorModel();
        qn::color::SetColorSettings(nullptr);
    }
    // Creates a control by its window class and returns its object. A failure is recorded with the
    // system error but does not end the test, so callers must assert on the pointer before using
    // it.
    template <class T>
    T* Make(const char* className, int id, int x, int y, int cx, int cy) {
        HWND window = CreateTableControl(parent.m_hWnd, className, id, x, y, cx, cy);
        EXPECT_NE(window, nullptr) << className << " error " << ::GetLastError();
        return window ? ControlOf<T>(window) : nullptr;
    }
    // The colours keep the order of the list, so their position in it is the index the tests count
    // with.
    static CQxColorPalette Palette(std::initializer_list<COLORREF> colours) {
        CQxColorPalette palette;
        for (COLORREF c : colours)
            palette.AddColor(c);
        return palette;
    }
    // All entries hold the same pattern; the tests use only how many there are and which ids they
    // get.
    static qn::color::CxqnHatchingPatternTable UserPatterns(int count) {
        qn::color::CxqnHatchingPatternTable users;
        for (int i = 0; i < count; ++i)
            users.Add("FF,00,FF,00,FF,00,FF,00", nullptr, nullptr, nullptr);
        return users;
    }

    // Declaration order counts: the settings are built from the two stores, so these must come
    // first, and the parent window, declared last, is destroyed before them.
    qn::misc::MemoryKeyStore user, machine;
    qn::misc::SettingsStore settings{user, machine};
    EventParent parent;
};

TEST_F(ColorControlsTest, DropDownColorSelectStartsOnTheCurrentPalette) {
    auto* select = Make<CQNDropDownColorSelect>("QNDropDownColorSelect10", 100, 10, 10, 120, 22);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->Palette().GetName(), "ｽﾀﾝﾀﾞｰﾄﾞ");
    // Without the leave-unchanged item the count is that of the palette alone, and item 0 is its
    // first colour, white.
    EXPECT_EQ(select->GetCount(), 144);
    EXPECT_EQ(select->GetCurSel(), 0);
    EXPECT_EQ(select->GetColor(), 0xFFFFFF);
}

// The select's accessible value names the colour, the leave-unchanged text or nothing.
TEST_F(ColorControlsTest, DropDownColorSelectTellsItsValue) {
    ::CoInitialize(nullptr);
    auto* select = Make<CQNDropDownColorSelect>("QNDropDownColorSelect10", 102, 10, 10, 120, 22);
    ASSERT_NE(select, nullptr);
    IAccessible* accessible = nullptr;
    ASSERT_TRUE(IsAccessibilityAvailable());
    ASSERT_EQ(CallAccessibleObjectFromWindow(select->m_hWnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                             reinterpret_cast<void**>(&accessible)),
              S_OK);
    // Asks the one object fetched above again after every change, so it also shows that the object
    // follows the control and keeps no old text.
    const auto value = [&] {
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        std::wstring out = accessible->get_accValue(self, &text) == S_OK && text ? text : L"<none>";
        ::SysFreeString(text);
        return out;
    };
    select->SelectColor(RGB(255, 128, 0));
    EXPECT_EQ(value(), L"赤=255,緑=128,青=0");
    // -1 is no colour of the palette, so nothing is selected; the value is then an empty string
    // with S_OK, not a failure.
    select->SelectColor(-1);
    EXPECT_EQ(value(), L"");
    select->SetUnchangeable(true);
    select->SetUnchangeableText(L"標準");
    // With Unchangeable on, item 0 is the leave-unchanged item and the colours start at item 1, so
    // the value is the text set just above.
    select->SetCurSel(0, true);
    EXPECT_EQ(value(), L"標準");
    accessible->Release();
    ::CoUninitialize();
}

TEST_F(ColorControlsTest, DropDownColorSelectEdgeCases) {
    auto* select = Make<CQNDropDownColorSelect>("QNDropDownColorSelect10", 101, 10, 10, 120, 22);
    ASSERT_NE(select, nullptr);
    const CQxColorPalette empty;
    select->SetPalette(&empty);
    EXPECT_EQ(select->GetCount(), 0);
    EXPECT_EQ(select->GetCurSel(), -1);
    EXPECT_EQ(select->GetColor(), -1);
    EXPECT_FALSE(select->OpenPopup());
    // The leave-unchanged item counts as an item of its own, so even an empty palette now has one
    // entry.
    select->SetUnchangeable(true);
    EXPECT_EQ(select->GetCount(), 1);

    select->SetUnchangeable(false);
    const CQxColorPalette five = Palette({0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x808080});
    select->SetPalette(&five);
    parent.Clear();
    // A colour from outside the palette: 0, no selection; opening and a Refresh bring it back.
    EXPECT_EQ(select->SelectColor(0x123456), 0);
    // The colour is kept although no item shows it: the index is -1 while GetColor still answers
    // 0x123456.
    EXPECT_EQ(select->GetCurSel(), -1);
    EXPECT_EQ(select->GetColor(), 0x123456);
    EXPECT_EQ(select->SelectColor(0x123456), 1);  // already current
    ASSERT_TRUE(select->OpenPopup());
    // With no item selected the first key press lands on the first colour of the palette.
    PressKey(select->m_hWnd, VK_DOWN);
    EXPECT_EQ(select->GetColor(), 0x0000FF);
    // Refresh closes the popup without choosing and puts back the colour from before it opened,
    // undoing the move to 0x0000FF.
    select->Refresh();
    EXPECT_FALSE(select->IsPopupOpen());
    EXPECT_EQ(select->GetColor(), 0x123456);
    // Dispid 2 carries the old colour, then the new one. The first entry leaves 0x0000FF, which
    // the new palette had selected; then come the opening, the move by the Down key, the way back
    // by Refresh and the closing, whose 0 says that nothing was chosen.
    EXPECT_EQ(parent.events, (Events{{101, 2, 0x0000FF, 0x123456},
                                     {101, 1},
                                     {101, 2, 0x123456, 0x0000FF},
                                     {101, 2, 0x0000FF, 0x123456},
                                     {101, 4, -1, 0}}));
    EXPECT_EQ(select->SelectColor(-1), 0);
    EXPECT_EQ(select->GetColor(), -1);

    // Unchangeable on keeps colour 3 selected as item 4, with an equal change.
    EXPECT_EQ(select->SelectColor(0x00FFFF), 1);
    // 0x00FFFF is the fourth of the five colours, so its index is 3 as long as no leave-unchanged
    // item stands before it.
    EXPECT_EQ(select->GetCurSel(), 3);
    parent.Clear();
    select->SetUnchangeable(true);
    EXPECT_EQ(select->GetCurSel(), 4);
    EXPECT_EQ(parent.events, (Events{{101, 2, 0x00FFFF, 0x00FFFF}}));
    // While open, palette, Unchangeable and geometry puts change nothing.
    ASSERT_TRUE(select->OpenPopup());
    select->SetPalette(&empty);
    select->SetUnchangeable(false);
    EXPECT_FALSE(select->Popup().SetColumns(3));
    // Still the five colours and the leave-unchanged item, so neither the empty palette nor the
    // switch got through while the popup was open.
    EXPECT_EQ(select->GetCount(), 6);
    EXPECT_TRUE(select->IsUnchangeable());
    // Keys move the colour; Enter closes with the chosen one.
    parent.Clear();
    PressKey(select->m_hWnd, VK_HOME);
    PressKey(select->m_hWnd, VK_RETURN);
    // Home goes to the leave-unchanged item, which is told as dispid 3 and not as a colour change.
    // Enter then closes with -1 for that item and 1 for chosen, where the Refresh above gave 0.
    EXPECT_EQ(parent.events, (Events{{101, 3}, {101, 4, -1, 1}}));
    EXPECT_EQ(select->GetColor(), -1);
}

TEST_F(ColorControlsTest, GradationAndHatchingSelects) {
    auto* gradations = Make<CQNDropDownGradationSelect>("QNDropDownGradationSelect10", 300, 10, 10, 80, 30);
    auto* hatching = Make<CQNDropDownHatchingPatternSelect>("QNDropDownHatchingPatternSelect10", 301, 100, 10, 80, 30);
    ASSERT_NE(gradations, nullptr);
    ASSERT_NE(hatching, nullptr);
    EXPECT_EQ(gradations->GetCount(), 24);
    EXPECT_EQ(hatching->GetCount(), 90);
    // Index 2 is gradation 3, as the values told to the parent count from 1.
    gradations->SetCurSel(2, true);
    parent.Clear();
    const qn::color::CxqnGradationTable none;
    gradations->SetGradations(&none);
    EXPECT_EQ(gradations->GetCount(), 0);
    EXPECT_FALSE(gradations->OpenPopup());
    // Emptying the table drops the selection, told as a change from gradation 3 to 0, which stands
    // for none.
    EXPECT_EQ(parent.events, (Events{{300, 3, 3, 0}}));

    const qn::color::CxqnHatchingPatternTable users = UserPatterns(6);
    hatching->SetPatternId(7);
    parent.Clear();
    hatching->SetPatterns(&users);  // a stock pattern was selected: no change told
    EXPECT_TRUE(parent.events.empty());
    EXPECT_EQ(hatching->PatternId(), 1);
    hatching->SetPatternId(95);  // view 0: beyond the 90 stock items
    EXPECT_EQ(hatching->PatternId(), 1);
    // View 0 shows the stock patterns, view 1 the user's and view 2 both, stock first: 90 + 6 = 96
    // items.
    hatching->SetView(2);
    EXPECT_EQ(hatching->GetCount(), 96);
    hatching->SetPatternId(95);
    // Ids count from 1 across both kinds, so in view 2 the index is the id less one: 95 gives 94,
    // the fifth user pattern.
    EXPECT_EQ(hatching->GetCurSel(), 94);
    parent.Clear();
    hatching->SetPatterns(&users);  // a user pattern was selected: told
    // The selected user pattern may have been replaced, so the selection returns to pattern 1 and
    // the parent gets the old id 95 and the new id 1.
    EXPECT_EQ(parent.events, (Events{{301, 3, 95, 1}}));
    hatching->SetView(1);
    EXPECT_EQ(hatching->GetCount(), 6);
    // In the user view the index no longer follows from the id by subtracting one: item 0 is id
    // 91, the first after the 90 stock patterns.
    EXPECT_EQ(hatching->ValueOf(0), 91);
}

// The open popups name their cells as the grids do; the pattern selects
// tell their value by the same names.
TEST_F(ColorControlsTest, SelectPopupsNameTheirCells) {
    ::CoInitialize(nullptr);
    ASSERT_TRUE(IsAccessibilityAvailable());
    auto* colours = Make<CQNDropDownColorSelect>("QNDropDownColorSelect10", 110, 10, 10, 120, 22);
    auto* gradations = Make<CQNDropDownGradationSelect>("QNDropDownGradationSelect10", 310, 10, 40, 80, 30);
    auto* hatching = Make<CQNDropDownHatchingPatternSelect>("QNDropDownHatchingPatternSelect10", 311, 100, 40, 80, 30);
    ASSERT_TRUE(colours && gradations && hatching);
    const CQxColorPalette three = Palette({RGB(255, 0, 0), RGB(0, 128, 255), RGB(1, 2, 3)});
    colours->SetPalette(&three);
    colours->SetUnchangeable(true);
    const qn::color::CxqnHatchingPatternTable users = UserPatterns(3);
    hatching->SetPatterns(&users);
    hatching->SetView(2);
    hatching->SetPatternId(93);
    gradations->SetCurSel(4, true);
    // Children count from 1. With the leave-unchanged item as child 1, child 3 of the colour popup
    // is the second palette colour; in the hatching popup the user patterns start at child 91, so
    // child 93 is the third of them.
    struct Case {
        CQNDropDownSelectBase* select;
        long child;
        const wchar_t* name;
    } cases[] = {
        {colours, 1, L"変更しない"},
        {colours, 3, L"赤=0,緑=128,青=255"},
        {colours, 4, L"赤=1,緑=2,青=3"},
        {gradations, 1, L"グラデーション1"},
        {gradations, 24, L"グラデーション24"},
        {hatching, 90, L"ストック塗りつぶしパターン90"},
        {hatching, 91, L"ユーザー塗りつぶしパターン1"},
        {hatching, 93, L"ユーザー塗りつぶしパターン3"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.select->OpenPopup());
        EXPECT_EQ(AccessibleText(c.select->Popup().Window(), c.child), c.name) << "child " << c.child;
        // Closes on the current item without choosing, so that the selections made above still
        // hold for the value checks after the loop.
        c.select->ClosePopup(c.select->GetCurSel(), false);
    }
    EXPECT_EQ(AccessibleText(gradations->m_hWnd, CHILDID_SELF, true), L"グラデーション5");
    EXPECT_EQ(AccessibleText(hatching->m_hWnd, CHILDID_SELF, true), L"ユーザー塗りつぶしパターン3");
    hatching->SetView(1);
    // Id 90 is a stock pattern and view 1 holds only the user's three, so no item matches and the
    // value becomes empty.
    hatching->SetPatternId(90);  // in the user view: no selection
    EXPECT_EQ(AccessibleText(hatching->m_hWnd, CHILDID_SELF, true), L"");
    ::CoUninitialize();
}

TEST_F(ColorControlsTest, ColourGridKeysMouseAndChoosing) {
    auto* grid = Make<CQNColorSelect>("QNColorSelect10", 200, 10, 10, 36, 164);
    ASSERT_NE(grid, nullptr);
    CQxColorPalette twenty;
    for (int i = 0; i < 20; ++i)
        twenty.AddColor(RGB(i * 10, 255 - i * 10, 100));
    // Two columns of 8 are shown and the items run down the columns, so the 20 colours take three
    // columns of 8, 8 and 4 and the last one starts out of view.
    grid->SetLines(8);
    grid->SetColumns(2);
    grid->SetScrollDirection(1);
    grid->SetPalette(&twenty);
    // SelectIndex counts from 1, while Current and the cell rectangles count from 0.
    grid->SelectIndex(11);  // item 10
    parent.Clear();
    ::SetFocus(grid->m_hWnd);
    PressKey(grid->m_hWnd, VK_RIGHT);
    // One column to the right is 8 items on: 10 + 8 = 18. That lies in the third column, so the
    // view moves on and starts at item 8.
    EXPECT_EQ(grid->Current(), 18);
    EXPECT_EQ(grid->FirstVisible(), 8);  // scrolled one column on
    grid->SelectIndex(14);
    PressKey(grid->m_hWnd, VK_RIGHT);
    // From item 13 a full column on would be 21, past the end, so the move stops at the last item,
    // 19. The next press changes nothing and raises no event.
    EXPECT_EQ(grid->Current(), 19);
    PressKey(grid->m_hWnd, VK_RIGHT);
    EXPECT_EQ(grid->Current(), 19);
    // The three changes are 10 to 18, 18 to 13 by SelectIndex and 13 to 19. The first event holds
    // the colours of items 10 and 18: RGB(100, 155, 100) and RGB(180, 75, 100).
    ASSERT_EQ(parent.events.size(), 3u);
    EXPECT_EQ(parent.events[0], (ControlEvent{200, 1, RGB(100, 155, 100), RGB(180, 75, 100)}));

    // A drag past the right edge moves along the current line and keeps moving on the timer.
    grid->SelectIndex(3);  // item 2, first column
    const qn::color::GridRect start = grid->Layout().CellRect(2);
    ::SendMessageW(grid->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.left + 1, start.top + 1));
    ::SendMessageW(grid->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, start.top + 1));
    EXPECT_EQ(grid->Current(), 10) << "one column on";
    // Sent mouse messages do not move the cursor and a timer message carries no position, so the
    // real cursor is put to the right of the window for the scrolling that goes on by itself.
    RECT window{};
    ::GetWindowRect(grid->m_hWnd, &window);
    ::SetCursorPos(window.right + 40, window.top + 20);
    // Messages must be pumped for the timer to run. Each step adds a column of 8, so 18 follows
    // 10; the wait gives up after two seconds.
    EXPECT_TRUE(pctest::PumpUntil([&] { return grid->Current() == 18; }, 2000)) << grid->Current();
    ::SendMessageW(grid->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(200, start.top + 1));
    // Releasing the button must end the capture, or the grid would go on taking the mouse input of
    // the other windows.
    EXPECT_EQ(::GetCapture(), nullptr);

    // Enter without a current item selects the first shown cell, without choosing.
    grid->SelectIndex(0);
    parent.Clear();
    PressKey(grid->m_hWnd, VK_RETURN);
    EXPECT_EQ(grid->Current(), grid->FirstVisible());
    ASSERT_EQ(parent.events.size(), 1u);
    EXPECT_EQ(parent.events[0].dispid, 1);

    // A double click on the leave-unchanged cell.
    grid->SetUnchangeable(true);
    grid->SetScrollDirection(2);
    parent.Clear();
    const qn::color::GridRect cell = grid->Layout().CellRect(0);
    pctest::SendClick(grid->m_hWnd, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, true);
    // Only the first and last events are pinned down, so further ones between them would be
    // accepted. First the leave-unchanged cell is selected, then it is chosen, with 0 in place of
    // a colour and 1 as the mark of that cell.
    ASSERT_GE(parent.events.size(), 2u);
    EXPECT_EQ(parent.events.front(), (ControlEvent{200, 2}));
    EXPECT_EQ(parent.events.back(), (ControlEvent{200, 3, 0, 1}));
    ASSERT_EQ(parent.commands.size(), 1u);
    // Choosing also sends a WM_COMMAND, with the control id 200 in the low word and the code 2 in
    // the high word.
    EXPECT_EQ(parent.commands[0], MAKEWPARAM(200, 2));
    EXPECT_EQ(grid->GetColor(), -1);
    // -1 finds the leave-unchanged cell and succeeds. A colour that is not in the palette fails
    // and also clears the selection, so Current falls to -1.
    EXPECT_TRUE(grid->SelectColor(-1));
    EXPECT_FALSE(grid->SelectColor(0x010203));
    EXPECT_EQ(grid->Current(), -1);
}

// The grids' accessible lists: children named by colour or pattern, the
// default action chooses the current item.
TEST_F(ColorControlsTest, GridsAnswerAsAccessibleLists) {
    ::CoInitialize(nullptr);
    ASSERT_TRUE(IsAccessibilityAvailable());
    auto* grid = Make<CQNColorSelect>("QNColorSelect10", 230, 10, 10, 140, 140);
    auto* hatching = Make<CQNHatchingPatternSelect>("QNHatchingPatternSelect10", 430, 160, 10, 140, 140);
    ASSERT_TRUE(grid && hatching);
    const CQxColorPalette three = Palette({RGB(255, 0, 0), RGB(0, 128, 255), RGB(1, 2, 3)});
    grid->SetPalette(&three);
    grid->SetUnchangeable(true);
    const qn::color::CxqnHatchingPatternTable users = UserPatterns(3);
    hatching->SetPatterns(&users);
    hatching->SetView(2);
    const auto nameOf = [](HWND window, long child) { return AccessibleText(window, child); };
    // The grid calls its leave-unchanged cell "なし", where the popup of the drop-down says "変更しない".
    EXPECT_EQ(nameOf(grid->m_hWnd, 1), L"なし");
    EXPECT_EQ(nameOf(grid->m_hWnd, 3), L"赤=0,緑=128,青=255");
    EXPECT_EQ(nameOf(hatching->m_hWnd, 5), L"ストック塗りつぶしパターン5");
    EXPECT_EQ(nameOf(hatching->m_hWnd, 93), L"ユーザー塗りつぶしパターン3");

    IAccessible* accessible = nullptr;
    ASSERT_EQ(CallAccessibleObjectFromWindow(grid->m_hWnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                             reinterpret_cast<void**>(&accessible)),
              S_OK);
    grid->SelectIndex(3);
    parent.Clear();
    VARIANT five;
    five.vt = VT_I4;
    // Child 4 is asked while item 3 is current. The action goes by the current item, so the event
    // carries RGB(0, 128, 255), the colour of child 3, and not that of child 4.
    five.lVal = 4;
    EXPECT_EQ(accessible->accDoDefaultAction(five), S_OK);
    EXPECT_EQ(parent.events, (Events{{230, 3, static_cast<long>(RGB(0, 128, 255)), 0}})) << "the current item";
    EXPECT_EQ(parent.commands, (std::vector<WPARAM>{MAKEWPARAM(230, 2)}));

    // The colour grid fills column by column: down moves within a column,
    // right jumps a column of 8 (none here), and the control itself has no
    // neighbours of its own.
    struct Nav {
        // A target of 0 stands for no neighbour in that direction. The grid has four children, the
        // leave-unchanged cell and three colours, so moving down from 4 leads nowhere and the last
        // child is 4.
        long from, direction, to;
    } navs[] = {{1, NAVDIR_DOWN, 2}, {2, NAVDIR_UP, 1}, {1, NAVDIR_UP, 0}, {1, NAVDIR_RIGHT, 0},
                {4, NAVDIR_DOWN, 0}, {3, NAVDIR_NEXT, 4}, {0, NAVDIR_UP, 0}, {0, NAVDIR_LASTCHILD, 4}};
    for (const Nav& n : navs) {
        VARIANT from, to;
        from.vt = VT_I4;
        from.lVal = n.from;
        const HRESULT hr = accessible->accNavigate(n.direction, from, &to);
        // A failed call and an answer that is not a number both count as 0, matching the table.
        EXPECT_EQ(hr == S_OK && to.vt == VT_I4 ? to.lVal : 0, n.to) << n.from << " towards " << n.direction;
        ::VariantClear(&to);
    }
    // States: the grid never floats; children off the page are invisible.
    const auto stateOf = [](IAccessible* object, long child) {
        // Gives -1 when the state cannot be read. That has every bit set, so the checks below that
        // expect a bit to be clear fail in that case.
        VARIANT id, state;
        id.vt = VT_I4;
        id.lVal = child;
        return object->get_accState(id, &state) == S_OK && state.vt == VT_I4 ? state.lVal : -1L;
    };
    EXPECT_EQ(stateOf(accessible, 0) & STATE_SYSTEM_FLOATING, 0);
    EXPECT_EQ(stateOf(accessible, 3) & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_INVISIBLE), STATE_SYSTEM_SELECTED);
    EXPECT_EQ(stateOf(accessible, 4) & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_INVISIBLE), 0);
    accessible->Release();
    IAccessible* patterns = nullptr;
    ASSERT_EQ(CallAccessibleObjectFromWindow(hatching->m_hWnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                             reinterpret_cast<void**>(&patterns)),
              S_OK);
    // The grid shows 16 patterns at a time, so child 16 is the last in view and child 17 the first
    // out of it.
    EXPECT_EQ(stateOf(patterns, 16) & STATE_SYSTEM_INVISIBLE, 0) << "the last child of the 4 x 4 page";
    EXPECT_EQ(stateOf(patterns, 17) & STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_INVISIBLE);
    patterns->Release();
    ::CoUninitialize();
}

// Under a visual style the colour and gradation grids' outer edge is the list
// view's frame, drawn after the default border; the hatching grid keeps the plain one.
TEST_F(ColorControlsTest, GridEdgeFollowsTheVisualStyle) {
    auto* colours = Make<CQNColorSelect>("QNColorSelect10", 240, 10, 10, 140, 140);
    auto* gradations = Make<CQNGradationSelect>("QNGradationSelect10", 440, 160, 10, 140, 140);
    auto* hatching = Make<CQNHatchingPatternSelect>("QNHatchingPatternSelect10", 441, 310, 10, 140, 140);
    ASSERT_TRUE(colours && gradations && hatching);
    if (!IsVisualStyleActive())
        GTEST_SKIP() << "no visual style in this session";
    // Has the frame repainted at once and reads its top left pixel through the window DC, as the
    // client DC does not cover the border.
    const auto corner = [](HWND window) {
        ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = ::GetWindowDC(window);
        const COLORREF pixel = ::GetPixel(dc, 0, 0);
        ::ReleaseDC(window, dc);
        return pixel;
    };
    // The frame the theme gives a window of this size, drawn off screen.
    RECT outer{};
    ::GetWindowRect(colours->m_hWnd, &outer);
    ::OffsetRect(&outer, -outer.left, -outer.top);
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    // Made compatible with the screen and not with the new memory DC, which still holds a one-bit
    // bitmap and would give a monochrome one.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, outer.right, outer.bottom);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ASSERT_TRUE(DrawThemePart(colours->m_hWnd, memory, L"LISTVIEW", 1, 1, outer, nullptr));
    const COLORREF themed = ::GetPixel(memory, 0, 0);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(corner(colours->m_hWnd), themed);
    EXPECT_EQ(corner(gradations->m_hWnd), themed);
    // If the theme's frame happens to have the colour of the button shadow, the two borders cannot
    // be told apart by this pixel and the check is left out.
    if (themed != ::GetSysColor(COLOR_BTNSHADOW)) {
        EXPECT_NE(corner(hatching->m_hWnd), themed);
    }
}

// Scrolling by less than a page less one shifts the cells still in view on
// the screen and paints only the strip that came into view; longer moves
// repaint the grid. A marker painted over a shown cell tells them apart.
TEST_F(ColorControlsTest, GridScrollingRepaintsOnlyWhatCameIntoView) {
    auto* grid = Make<CQNColorSelect>("QNColorSelect10", 250, 10, 10, 140, 140);
    ASSERT_NE(grid, nullptr);
    CQxColorPalette many;
    // Every item gets a colour of its own, so a pixel tells which item was painted there. Green
    // stays between 129 and 255 and so never matches the marker, whose green is 0.
    for (int i = 0; i < 64; ++i)
        many.AddColor(RGB(i * 3, 255 - i * 2, 40 + i));
    grid->SetPalette(&many);
    grid->SetScrollDirection(2);
    grid->SetLines(4);
    ::UpdateWindow(grid->m_hWnd);
    constexpr COLORREF kMarker = RGB(255, 0, 255);
    // Row r, column 1 of the view (off the current cell 0).
    const auto centre = [&](int row) {
        const qn::color::GridRect r = grid->Layout().CellRect(grid->FirstVisible() + row * 8 + 1);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const auto pixelAt = [&](int row) {
        HDC dc = ::GetDC(grid->m_hWnd);
        const POINT p = centre(row);
        const COLORREF pixel = ::GetPixel(dc, p.x, p.y);
        ::ReleaseDC(grid->m_hWnd, dc);
        return pixel;
    };
    const auto mark = [&](int row) {
        HDC dc = ::GetDC(grid->m_hWnd);
        const POINT p = centre(row);
        // Three pixels square around the centre, as the right and bottom edges are exclusive.
        const RECT spot{p.x - 1, p.y - 1, p.x + 2, p.y + 2};
        qn::color::FillSolid(dc, spot, kMarker);
        ::ReleaseDC(grid->m_hWnd, dc);
    };
    const auto colourOf = [](int item) { return RGB(item * 3, 255 - item * 2, 40 + item); };
    // One line down moves the view by a row of 8 items, which carries the marker from row 2 to row
    // 1. Row 3 is new and shows item 8 + 24 + 1 = 33.
    mark(2);
    ::SendMessageW(grid->m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid->FirstVisible(), 8);
    EXPECT_EQ(pixelAt(1), kMarker) << "moved with the cells, not repainted";
    EXPECT_EQ(pixelAt(3), colourOf(8 + 3 * 8 + 1)) << "the row that came into view";
    // A page of 4 rows scrolls by 3, so a shift would carry this marker to row 0. Three rows are
    // no longer less than a page less one, so the whole grid is repainted and row 0 shows item 32
    // + 1 = 33 instead.
    mark(3);
    ::SendMessageW(grid->m_hWnd, WM_VSCROLL, SB_PAGEDOWN, 0);  // page 4: three rows on
    EXPECT_EQ(grid->FirstVisible(), 32);
    EXPECT_EQ(pixelAt(0), colourOf(33)) << "repainted whole";
    // Item 16 lies two rows above the first visible item 32, few enough for a shift. The marker on
    // item 41 moves from row 1 to row 3, since 16 + 24 + 1 = 41, and row 1 is painted with item
    // 25.
    mark(1);
    grid->SelectIndex(17);  // above the view: scrolled back by two rows
    EXPECT_EQ(grid->FirstVisible(), 16);
    EXPECT_EQ(pixelAt(3), kMarker);
    EXPECT_EQ(pixelAt(1), colourOf(25));
}

TEST_F(ColorControlsTest, PatternGrids) {
    auto* hatching = Make<CQNHatchingPatternSelect>("QNHatchingPatternSelect10", 400, 10, 10, 140, 140);
    auto* gradations = Make<CQNGradationSelect>("QNGradationSelect10", 401, 160, 10, 150, 140);
    ASSERT_NE(hatching, nullptr);
    ASSERT_NE(gradations, nullptr);
    EXPECT_EQ(hatching->ItemCount(), 90);
    EXPECT_EQ(hatching->PatternId(), 1);
    // No user patterns were set, so the user view is empty and the id falls to 0, meaning none.
    hatching->SetView(1);
    EXPECT_EQ(hatching->ItemCount(), 0);
    EXPECT_EQ(hatching->PatternId(), 0);
    hatching->SetView(0);
    hatching->SetPatternId(90);
    EXPECT_EQ(hatching->PatternId(), 90);
    // 0 is accepted as an id and clears the selection.
    hatching->SetPatternId(0);
    EXPECT_EQ(hatching->PatternId(), 0);
    EXPECT_EQ(gradations->ItemCount(), 24);
    // HitTest answers the pattern id of the hatching grid's cell and the
    // 1-based cell of the gradation grid's, in client or screen points.
    hatching->SetView(2);
    const int shown = hatching->FirstVisible() + 4;  // the fifth cell shown
    const qn::color::GridRect fifth = hatching->Layout().CellRect(shown);
    // The point lies one pixel inside the cell. The answer is a pattern id, one more than the
    // cell's index counted from 0.
    EXPECT_EQ(CallMethod(hatching, 10, kI4I4Bool, static_cast<long>(fifth.left + 1), static_cast<long>(fifth.top + 1),
                         FALSE),
              shown + 1);
    // One pixel into the client area is still outside the first cell, so the answer is 0; at 5, 5
    // the point is inside cell 1. The last argument TRUE says that the point is given in screen
    // coordinates.
    POINT screen{1, 1};
    ::ClientToScreen(gradations->m_hWnd, &screen);
    EXPECT_EQ(CallMethod(gradations, 10, kI4I4Bool, screen.x, screen.y, TRUE), 0) << "the margin";
    screen = {5, 5};
    ::ClientToScreen(gradations->m_hWnd, &screen);
    EXPECT_EQ(CallMethod(gradations, 10, kI4I4Bool, screen.x, screen.y, TRUE), 1);
    parent.Clear();
    ::SetFocus(gradations->m_hWnd);
    PressKey(gradations->m_hWnd, VK_DOWN);
    PressKey(gradations->m_hWnd, VK_RETURN);
    // The key moves from gradation 1 to 2, told as old and new, and Enter then chooses gradation
    // 2. Both count from 1.
    EXPECT_EQ(parent.events, (Events{{401, 1, 1, 2}, {401, 2, 2}}));
}

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Outside the fixture because the window procedure is a plain function with no object to reach. It
// outlives a test, so the test empties it first.
std::vector<Received> received;

LRESULT CALLBACK CourseListenerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages from RegisterWindowMessage have numbers from 0xC000 up; the lower ones, such as
    // those of creating and destroying the window, are left out.
    if (msg >= 0xC000)
        received.push_back({msg, wParam, lParam});
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A course's changes reach its window as the registered messages, one per
// change and only while the window exists.
TEST_F(ColorControlsTest, CourseChangesAreSentAsRegisteredMessages) {
    received.clear();
    WNDCLASSW wc{};
    wc.lpfnWndProc = &CourseListenerProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CourseListener";
    ::RegisterClassW(&wc);
    HWND window = ::CreateWindowW(L"CourseListener", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    CTransitionColorNotifier notifier;
    notifier.SetWindow(window);
    qn::color::CQxTransitionColorTable course, other;
    course.SetListener(&notifier);
    using C = qn::color::ITransitionColorListener;
    course.SetStartColor(0x00FF00);
    course.AddColor(0x0000FF, 40);
    course.AddColor(0xFF0000, 70);
    course.GetAt(2)->SetPosition(75);
    course.RemoveColor(1);
    // This table has no listener, so filling it sends nothing; only the copy into the watched
    // course does, and as a single message.
    other.AddColor(1, 10);
    course.Copy(other);
    course.RemoveAll();
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {notifier.MessageOf(C::kColorInfo), 0}, {notifier.MessageOf(C::kAddColor), 1},
        {notifier.MessageOf(C::kAddColor), 2},  {notifier.MessageOf(C::kColorInfo), 3},
        {notifier.MessageOf(C::kRemoveColor), 1}, {notifier.MessageOf(C::kCopy), 1},
        {notifier.MessageOf(C::kRemoveAll), 0}};
    // The loop below indexes both lists by the same number, so a differing length has to end the
    // test here.
    ASSERT_EQ(received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(received[i].message, expected[i].first) << i;
        EXPECT_EQ(received[i].wParam, expected[i].second) << i;
    }
    EXPECT_NE(received[3].lParam, 0) << "a stop's change carries the stop";
    ::DestroyWindow(window);
    // The notifier has noticed the end of its window by itself; nobody called SetWindow again. The
    // next change therefore has no receiver and the count stays.
    EXPECT_EQ(notifier.GetNotifyWindow(), nullptr);
    course.SetEndColor(0x123456);
    EXPECT_EQ(received.size(), expected.size()) << "nothing after the window went";
}

// Control data read from a template: named longs and a version.
class DataExchange : public CFwPropExchange {
public:
    explicit DataExchange(std::map<std::string, long> values) : m_values(std::move(values)) {}
    // Looks a property up by name and returns FALSE if it is missing. Only for a VT_UI4 is the
    // default then written; any other value is left as it was, which lets the cases below see that
    // a control keeps what it had.
    BOOL ExchangeProp(const char* name, VARTYPE type, void* value, const void* def) override {
        const auto it = m_values.find(name);
        if (it == m_values.end()) {
            if (def && type == VT_UI4)
                *static_cast<DWORD*>(value) = *static_cast<const DWORD*>(def);
            return FALSE;
        }
        if (type == VT_BOOL)
            *static_cast<BOOL*>(value) = it->second != 0;
        else
            *static_cast<long*>(value) = it->second;
        return TRUE;
    }
    BOOL ExchangeBlobProp(const char*, HGLOBAL*, HGLOBAL) override { return FALSE; }
    BOOL ExchangeFontProp(const char*, CFwFontHolder&, const FONTDESC*) override { return FALSE; }

private:
    std::map<std::string, long> m_values;
};

// Damaged or foreign control data: counts below 1 read as 1, a view outside
// 0..2 keeps the view, and data of another version is not read at all.
TEST_F(ColorControlsTest, PersistedPropertiesAreReadOnlyInTheirVersionAndKeptInRange) {
    auto* grid = Make<CQNColorSelect>("QNColorSelect10", 220, 10, 10, 140, 140);
    auto* hatching = Make<CQNHatchingPatternSelect>("QNHatchingPatternSelect10", 420, 160, 10, 140, 140);
    auto* select = Make<CQNDropDownColorSelect>("QNDropDownColorSelect10", 120, 310, 10, 100, 22);
    ASSERT_TRUE(grid && hatching && select);
    struct Case {
        const char* what;
        std::map<std::string, long> data;
        int lines, columns, direction, view;
    } cases[] = {
        {"version 1.0", {{"_Version", 0x10000}, {"CellLines", 12}, {"CellColumns", 16}, {"ScrollDirection", 2}}, 12, 16, 2, 0},
        {"counts of 0 and below", {{"_Version", 0x10000}, {"CellLines", 0}, {"CellColumns", -3}}, 1, 1, 2, 0},
        {"another version", {{"_Version", 0x20000}, {"CellLines", 5}, {"CellColumns", 5}}, 1, 1, 2, 0},
    };
    // All cases load into the same grid, so each starts from what the one before left. The second
    // gives no ScrollDirection and keeps 2 from the first; the third must change nothing and so
    // shows the 1, 1 and 2 of the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataExchange data(c.data);
        grid->LoadProperties(&data);
        EXPECT_EQ(grid->Lines(), c.lines);
        EXPECT_EQ(grid->Columns(), c.columns);
        EXPECT_EQ(grid->ScrollDirection(), c.direction);
        EXPECT_GE(grid->Layout().CellWidth(), 1);
    }
    DataExchange view({{"_Version", 0x10001}, {"View", 7}, {"CellLines", 0}});
    hatching->LoadProperties(&view);
    EXPECT_EQ(hatching->ItemCount(), 90) << "view 7 ignored";
    EXPECT_EQ(hatching->Lines(), 1);
    DataExchange user({{"_Version", 0x10001}, {"View", 2}});
    hatching->LoadProperties(&user);
    // View 2 is accepted, but with no user patterns it shows just the 90 stock ones.
    EXPECT_EQ(hatching->ItemCount(), 90);
    DataExchange popup({{"_Version", 0x10000}, {"CellColumns", 0}, {"CellLines", 4}, {"Unchangeable", 1}});
    select->LoadProperties(&popup);
    // The popup treats a count of 0 differently from the grids: it keeps its 8 columns and does
    // not fall back to 1.
    EXPECT_EQ(select->Popup().Columns(), 8) << "0 ignored";
    EXPECT_EQ(select->Popup().VisibleRows(), 4);
    EXPECT_TRUE(select->IsUnchangeable());
    pctest::PumpFor(50);  // repaints with the read geometry do not fail
}

// A gradation and a hatching drawn into a metafile play back as drawn directly.
TEST_F(ColorControlsTest, MetafileDrawingMatchesScreenDrawing) {
    const RECT rect{0, 0, 64, 48};
    const qn::color::CxqnGradation radial(2, 30, 70, 0);
    qn::color::CQxTransitionColorTable course;
    course.SetStartColor(RGB(255, 0, 0));
    course.AddColor(RGB(0, 255, 0), 50);
    const auto desc = qn::color::BuildGradientSpec(radial, &course);
    // The start colour, the stop added at 50 and the end colour, which the course has without
    // being given one.
    ASSERT_EQ(desc.count, 3);
    EXPECT_EQ(desc.stops[0].position, 50);
    EXPECT_EQ(desc.stops[2].position, 100);
    // The same steps serve both runs, so any difference comes from the metafile. The hatching
    // covers the lower left part of the gradient, 32 by 16 pixels.
    auto draw = [&](HDC dc) {
        qn::color::FillGradient(dc, rect, desc);
        qn::color::DrawStockHatch(dc, RECT{0, 32, 32, 48}, 5, RGB(0, 0, 128), RGB(255, 255, 0));
    };
    auto pixels = [&](auto paint) {
        HDC screen = ::GetDC(nullptr);
        HDC mem = ::CreateCompatibleDC(screen);
        BITMAPINFO info{};
        // The negative height makes the rows run from top to bottom, so the pixel at x, y is
        // element y * 64 + x. With 32 bits a pixel the rows need no padding.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -48, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP dib = ::CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = ::SelectObject(mem, dib);
        paint(mem);
        ::GdiFlush();
        // The bits are read directly, which is only right after the GdiFlush above, as GDI may
        // still hold drawing calls in its batch.
        std::vector<DWORD> out(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + 64 * 48);
        ::SelectObject(mem, old);
        ::DeleteObject(dib);
        ::DeleteDC(mem);
        ::ReleaseDC(nullptr, screen);
        return out;
    };
    const std::vector<DWORD> direct = pixels(draw);
    // A frame of exactly the picture, so that playing it back maps pixel to pixel.
    HDC reference = ::GetDC(nullptr);
    // The frame is measured in hundredths of a millimetre, so the pixels are converted by the size
    // and resolution of the screen. On a screen 508 mm and 1920 pixels wide, 64 pixels become 64 *
    // 50800 / 1920, rounded to 1693.
    const RECT frame{0, 0,
                     ::MulDiv(64, ::GetDeviceCaps(reference, HORZSIZE) * 100, ::GetDeviceCaps(reference, HORZRES)),
                     ::MulDiv(48, ::GetDeviceCaps(reference, VERTSIZE) * 100, ::GetDeviceCaps(reference, VERTRES))};
    // Without a file name the metafile is kept in memory. Closing the recorder ends the recording
    // and gives the handle that is played and then deleted.
    HDC recorder = ::CreateEnhMetaFileW(reference, nullptr, &frame, nullptr);
    ::ReleaseDC(nullptr, reference);
    draw(recorder);
    HENHMETAFILE metafile = ::CloseEnhMetaFile(recorder);
    ASSERT_NE(metafile, nullptr);
    const std::vector<DWORD> played = pixels([&](HDC dc) { ::PlayEnhMetaFile(dc, metafile, &rect); });
    ::DeleteEnhMetaFile(metafile);
    int differing = 0;
    // Only the colour bytes are compared, as the fourth byte of a pixel has no defined content.
    // Every differing pixel is counted, but only the first six are printed.
    for (std::size_t i = 0; i < direct.size(); ++i)
        if ((direct[i] & 0xFFFFFF) != (played[i] & 0xFFFFFF) && differing++ < 6)
            fprintf(stderr, "%zu,%zu: %06lx %06lx\n", i % 64, i / 64, direct[i] & 0xFFFFFFul, played[i] & 0xFFFFFFul);
    EXPECT_EQ(differing, 0);
    // The hatching drew both of its colours.
    int navy = 0, yellow = 0;
    // A DIB pixel holds red in the high byte and blue in the low one, the reverse of a COLORREF,
    // so RGB(0, 0, 128) reads as 0x000080 and RGB(255, 255, 0) as 0xFFFF00.
    for (int y = 32; y < 48; ++y)
        for (int x = 0; x < 32; ++x) {
            navy += (direct[y * 64 + x] & 0xFFFFFF) == 0x000080;
            yellow += (direct[y * 64 + x] & 0xFFFFFF) == 0xFFFF00;
        }
    EXPECT_GT(navy, 0);
    EXPECT_GT(yellow, 0);
    // Together the two colours fill all 512 pixels, so the hatching is opaque and nothing of the
    // gradient shows through.
    EXPECT_EQ(navy + yellow, 32 * 16);
}

TEST_F(ColorControlsTest, Screenshots) {
    auto* colour = Make<CQNDropDownColorSelect>("QNDropDownColorSelect10", 110, 10, 10, 110, 22);
    auto* gradation = Make<CQNDropDownGradationSelect>("QNDropDownGradationSelect10", 310, 140, 10, 80, 30);
    auto* hatching = Make<CQNDropDownHatchingPatternSelect>("QNDropDownHatchingPatternSelect10", 311, 240, 10, 60, 30);
    ASSERT_TRUE(colour && gradation && hatching);
    colour->SetUnchangeable(true);
    colour->SelectColor(0x0000FF);
    gradation->SetCurSel(6, true);
    ::SetFocus(colour->m_hWnd);
    ASSERT_TRUE(colour->OpenPopup());
    pctest::PumpFor(200);
    // The popup is a window of its own, so it has to be named to appear in the picture with the
    // parent.
    pctest::Capture shot = pctest::CaptureWithPopups(parent.m_hWnd, {colour->Popup().Window()});
    RECT cell{};
    // Cell 0 is the leave-unchanged item and shifts the colours by one. The rectangle is in the
    // popup's coordinates and is mapped to the parent's, in which the picture is taken.
    ASSERT_TRUE(colour->Popup().GetCellRect(3, cell));  // palette colour 2, red
    ::MapWindowPoints(colour->Popup().Window(), parent.m_hWnd, reinterpret_cast<POINT*>(&cell), 2);
    EXPECT_EQ(shot.At((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2), RGB(255, 0, 0));
    EXPECT_TRUE(pctest::SaveScreenshot(shot, "colour-selects"));
    colour->ClosePopup(colour->GetCurSel(), false);

    auto* grid = Make<CQNColorSelect>("QNColorSelect10", 210, 10, 60, 196, 170);
    auto* gradations = Make<CQNGradationSelect>("QNGradationSelect10", 410, 220, 60, 150, 130);
    auto* patterns = Make<CQNHatchingPatternSelect>("QNHatchingPatternSelect10", 411, 380, 60, 130, 130);
    ASSERT_TRUE(grid && gradations && patterns);
    grid->SetColumns(16);
    grid->SetLines(9);
    grid->SetScrollDirection(2);
    grid->SelectColor(0x00FFFF);
    gradations->Course().SetEndColor(RGB(0, 0, 255));
    gradations->SelectIndex(5);
    patterns->SetPatternId(6);
    ::SetFocus(grid->m_hWnd);
    pctest::PumpFor(200);
    pctest::Capture grids = pctest::CaptureClient(parent.m_hWnd);
    // This grid has no leave-unchanged cell, so cell 2 is palette colour 2 itself. The 10 and 60
    // added below are the grid's position in the parent.
    const qn::color::GridRect first = grid->Layout().CellRect(2);  // red
    EXPECT_EQ(grids.At(10 + (first.left + first.right) / 2, 60 + (first.top + first.bottom) / 2), RGB(255, 0, 0));
    EXPECT_TRUE(pctest::SaveScreenshot(grids, "colour-grids"));

    // Disabled, the colour grid keeps its cells and greys the margin around them.
    ::EnableWindow(grid->m_hWnd, FALSE);
    pctest::PumpFor(100);
    pctest::Capture disabled = pctest::CaptureClient(parent.m_hWnd);
    EXPECT_EQ(disabled.At(10 + (first.left + first.right) / 2, 60 + (first.top + first.bottom) / 2), RGB(255, 0, 0));
    // Two neighbouring pixels of a halftone differ, and one of them has the shadow colour. Which
    // one depends on how the pattern is aligned, so either is accepted.
    const COLORREF corner = disabled.At(10 + 0, 60 + 0), next = disabled.At(10 + 1, 60 + 0);
    EXPECT_NE(corner, next) << "a halftone";
    EXPECT_TRUE(corner == ::GetSysColor(COLOR_BTNSHADOW) || next == ::GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace
