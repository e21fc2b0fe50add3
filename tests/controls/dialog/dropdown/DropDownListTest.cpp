// The drop-down list ("QNDropDownList10") on the shared drop-down base:
// its combo-box messages, keyboard and mouse, closing on focus loss, the
// wheel, placement on the screen and its accessible objects.
#include <oleacc.h>

#include <functional>
#include <string>
#include <vector>

#include "DropDownTestSupport.h"
#include "controls/dialog/dropdown/QNDropDownList.h"
#include "tests/common/WindowTestKit.h"
#include "uilib/accessibility/QxAccessibleBase.h"

namespace {

// Exercises the drop-down list through window messages, simulated keys and mouse, and its
// accessible objects, and checks selection, popup and parent events together. A test calls Create,
// usually then Fill, acts on control 300 and reads Events. In these records id 2 means opened, 6 a
// selection change with old and new item, and 5 closed with the current item and 1 if it was
// taken, 0 if not. Items in events and in GetCurSel count from 1, with 0 for none, while combo-box
// messages and CurrentIndex count from 0.
const wchar_t* const kPrefectures[] = {L"東京都", L"神奈川県", L"大阪府", L"京都府", L"三重県"};

// Holds two lists in one parent. The second is there to take the focus, and its events are left
// out by Events.
class DropDownListTest : public ::testing::Test {
protected:
    void SetUp() override { ::CoInitialize(nullptr); }
    // Kept out of SetUp because tests choose the position, or give the parent a font, before the
    // controls exist. The focus goes to the list under test, as losing it closes the popup.
    void Create(int x = 20, int y = 20) {
        ASSERT_TRUE(CreateDropParent(parent, x, y, 320, 50));
        window = CreateDropControl(parent.m_hWnd, "QNDropDownList10", 300, 10, 10, 160, 22);
        other = CreateDropControl(parent.m_hWnd, "QNDropDownList10", 301, 180, 10, 120, 22);
        ASSERT_NE(window, nullptr);
        list = ControlOf<CQNDropDownList>(window);
        ASSERT_NE(list, nullptr);
        ::SetFocus(window);
    }
    // The first string added becomes current, so a filled list starts with item 1 selected. Rows
    // past the five prefectures get numbered names; index 5 becomes 市区町村5. Events so far are
    // dropped so that tests see only their own.
    void Fill(int count = 5) {
        for (int i = 0; i < count; ++i) {
            std::wstring text = i < 5 ? kPrefectures[i] : L"市区町村" + std::to_wstring(i);
            list->AddString(text.c_str());
        }
        parent.events.clear();
    }
    // Accessible objects are released while their windows and COM still exist. An open list holds
    // the mouse, so a test that stopped halfway must not leave the capture behind.
    void TearDown() override {
        for (IAccessible* object : held)
            object->Release();
        if (::GetCapture())
            ::ReleaseCapture();
        parent.DestroyWindow();
        ::CoUninitialize();
    }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return ::SendMessageA(window, msg, wParam, lParam); }
    std::vector<ControlEvent> Events() const {
        std::vector<ControlEvent> events;
        for (const ControlEvent& e : parent.events)
            if (e.id == 300)
                events.push_back(e);
        return events;
    }
    // The centre of a row of the open list, in the control's client area.
    POINT RowPoint(int index) const {
        const CQxListLayout& rows = list->Engine().Layout();
        return MapPoint(list->PopupWindow(), window, Centre(rows.CellRect(index - list->Engine().Top())));
    }
    RECT PopupRect() const {
        RECT rc{};
        ::GetWindowRect(list->PopupWindow(), &rc);
        return rc;
    }
    bool PopupShown() const { return list->PopupWindow() && ::IsWindowVisible(list->PopupWindow()); }
    // Every object handed out is also put in held, which owns the reference. Callers must not
    // release it.
    IAccessible* Object(HWND hwnd) {
        IAccessible* object = nullptr;
        if (FAILED(CallAccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                                  reinterpret_cast<void**>(&object))))
            return nullptr;
        held.push_back(object);
        return object;
    }
    // Gives "(none)" both when the call fails and when it yields no string. The BSTR belongs to
    // the caller and is freed after copying.
    static std::wstring Name(IAccessible* object, long id) {
        BSTR name = nullptr;
        if (FAILED(object->get_accName(ChildIdVariant(id), &name)) || !name)
            return L"(none)";
        std::wstring text(name, ::SysStringLen(name));
        ::SysFreeString(name);
        return text;
    }
    // Takes the getter as a member pointer, so role and state share one path. Anything but a VT_I4
    // answer becomes -1.
    static long Long(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* object, long id) {
        VARIANT out;
        ::VariantInit(&out);
        (object->*get)(ChildIdVariant(id), &out);
        return out.vt == VT_I4 ? out.lVal : -1;
    }

    DropEventParent parent;
    HWND window = nullptr, other = nullptr;
    CQNDropDownList* list = nullptr;
    std::vector<IAccessible*> held;
};

TEST_F(DropDownListTest, ComboBoxMessagesAnswerInTheirOwnCounting) {
    Create();
    EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("\x93\x8c\x8b\x9e\x93\x73")), 0);  // 東京都 in code page 932
    EXPECT_EQ(Send(CB_GETCURSEL), 0);  // the first item becomes current
    EXPECT_TRUE(parent.events.empty());
    // This message takes UTF-16 text, where CB_ADDSTRING takes code page 932 bytes.
    EXPECT_EQ(Send(WM_USER + 256, 0, reinterpret_cast<LPARAM>(L"髙島屋")), 1);
    EXPECT_EQ(Send(CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("abc")), 0);
    EXPECT_EQ(Send(CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("abd")), 3);
    // The items are now abc, 東京都, 髙島屋, abd and xyz, at 0 to 4. The index checks and searches below
    // rely on this order.
    EXPECT_EQ(Send(CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("xyz")), 4);  // past the count: appended
    EXPECT_EQ(Send(CB_GETCOUNT), 5);
    EXPECT_EQ(Send(CB_GETCURSEL), 1);  // 東京都 moved down with the insertion
    // Counts from 1, so item 3 is the row the combo-box messages call 2.
    EXPECT_EQ(list->GetItemText(3), L"髙島屋");
    // Three characters of two bytes each; the length is in bytes, not characters.
    EXPECT_EQ(Send(CB_GETLBTEXTLEN, 2), 6);  // 髙島屋 as code page 932 bytes
    char buffer[32] = {};
    EXPECT_EQ(Send(CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "\x93\x8c\x8b\x9e\x93\x73");
    EXPECT_EQ(Send(CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(buffer)), CB_ERR);

    // A search begins after start, wraps round and tries start itself last. From 3 the order is 4,
    // 0, so "ab" finds abc at 0. The exact search for "ABC" from 0 goes all the way round before
    // it matches item 0. Case is ignored, and -1 begins at the first item.
    struct Find {
        UINT msg;
        int start;
        const char* text;
        LRESULT expected;
    } finds[] = {
        // From start 2 the order is 3, 4, 0, 1, 2.
        {CB_FINDSTRING, 2, "ab", 3},     {CB_FINDSTRING, 3, "ab", 0},        {CB_FINDSTRING, -1, "AB", 0},
        {CB_FINDSTRINGEXACT, -1, "ab", CB_ERR}, {CB_FINDSTRINGEXACT, 0, "ABC", 0},
        {CB_FINDSTRING, -1, "\x93\x8c\x8b\x9e", 1},  // 東京
        {CB_FINDSTRING, -1, "q", CB_ERR},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(testing::Message() << f.text << " from " << f.start);
        EXPECT_EQ(Send(f.msg, static_cast<WPARAM>(f.start), reinterpret_cast<LPARAM>(f.text)), f.expected);
    }
    EXPECT_EQ(Send(CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("xy")), 4);
    EXPECT_EQ(Send(CB_GETCURSEL), 4);
    // Selecting by text moves from 東京都 to xyz, combo-box indexes 1 and 4, which the event reports
    // as 2 and 5. None of the additions before it sent an event.
    EXPECT_EQ(Events(), (std::vector<ControlEvent>{{300, 6, 2, 5}}));

    EXPECT_EQ(list->SetCurSel(6), 0);  // one above the count: refused
    EXPECT_EQ(Send(CB_GETCURSEL), 4);
    // Index 5 equals the count and is out of range, and the refusal must leave the selection
    // alone.
    EXPECT_EQ(Send(CB_SETCURSEL, 5), CB_ERR);
    EXPECT_EQ(Send(CB_SETTOPINDEX, 2), 0);  // current without an event
    EXPECT_EQ(Send(CB_GETTOPINDEX), 2);
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_EQ(Send(CB_DELETESTRING, 5), CB_ERR);
    // The answer is the number of items left.
    EXPECT_EQ(Send(CB_DELETESTRING, 0), 4);
    EXPECT_EQ(Send(CB_GETITEMHEIGHT, 0), list->Engine().RowHeight());
    // Item 3 still exists among the four left, yet asking for its height is an error.
    EXPECT_EQ(Send(CB_GETITEMHEIGHT, 3), CB_ERR);
    Send(CB_RESETCONTENT);
    EXPECT_EQ(Send(CB_GETCOUNT), 0);
    EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
}

struct KeyStep {
    UINT vk;
    bool alt = false;
};

// The selected and expected rows count from 0, but the events beside them count from 1. Moving
// from row 0 to row 1 therefore appears as {300, 6, 1, 2}.
struct KeyCase {
    const char* name;
    int selected;  // 0-based before the keys
    std::vector<KeyStep> keys;
    int expected;
    bool open;
    std::vector<ControlEvent> events;
};

TEST_F(DropDownListTest, KeysOpenMoveChooseAndCancel) {
    // Moves in the open list change the selection at once, so Escape has to undo them: the second
    // case goes 1, 2, 3 and back to 1 before the close with 0. Left and Right work on the closed
    // list and wrap round, whereas Up in the open list stops at the first row.
    const KeyCase cases[] = {
        {"F4, Down, Enter", 0, {{VK_F4}, {VK_DOWN}, {VK_RETURN}}, 1, false,
         {{300, 2}, {300, 6, 1, 2}, {300, 5, 2, 1}}},
        {"Alt+Down, two Downs, Escape puts the first back", 0, {{VK_DOWN, true}, {VK_DOWN}, {VK_DOWN}, {VK_ESCAPE}}, 0,
         false, {{300, 2}, {300, 6, 1, 2}, {300, 6, 2, 3}, {300, 6, 3, 1}, {300, 5, 1, 0}}},
        {"Alt+Up on the open list closes it without a close reason", 0, {{VK_DOWN, true}, {VK_DOWN}, {VK_UP, true}},
         1, false, {{300, 2}, {300, 6, 1, 2}, {300, 5, 2, 0}}},
        {"F4 on the open list takes the row", 0, {{VK_F4}, {VK_END}, {VK_F4}}, 4, false,
         {{300, 2}, {300, 6, 1, 5}, {300, 5, 5, 1}}},
        {"End then Home", 2, {{VK_F4}, {VK_END}, {VK_HOME}}, 0, true, {{300, 2}, {300, 6, 3, 5}, {300, 6, 5, 1}}},
        {"Up at the first row stays", 0, {{VK_F4}, {VK_UP}}, 0, true, {{300, 2}}},
        {"Up opens a closed list", 3, {{VK_UP}}, 3, true, {{300, 2}}},
        {"Left on the first wraps to the last", 0, {{VK_LEFT}}, 4, false, {{300, 6, 1, 5}}},
        {"Right on the last wraps to the first", 4, {{VK_RIGHT}}, 0, false, {{300, 6, 5, 1}}},
        {"Enter on a closed list does nothing", 2, {{VK_RETURN}}, 2, false, {}},
    };
    Create();
    Fill();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Any list left open by the case before is closed first, then the start row is set.
        // Clearing the events comes last, so that neither step shows up in the comparison.
        list->ShowDropDown(FALSE);
        list->SetCurSel(c.selected + 1);
        parent.events.clear();
        for (const KeyStep& key : c.keys) {
            if (key.alt)
                PressAltKey(window, key.vk);
            else
                PressKey(window, key.vk);
        }
        EXPECT_EQ(list->GetCurSel(), c.expected + 1);
        EXPECT_EQ(list->IsOpen(), c.open);
        EXPECT_EQ(PopupShown(), c.open);
        EXPECT_EQ(::GetCapture() == window, c.open);  // the mouse is held exactly while open
        EXPECT_EQ(Events(), c.events);
    }
}

TEST_F(DropDownListTest, TypingNeverChangesTheSelection) {
    Create();
    Fill();
    // 神奈 begins the second row and 大 the third, so a list that searched while typing would leave
    // the first row.
    for (wchar_t ch : std::wstring(L"ka神奈"))
        Send(WM_CHAR, ch, 1);
    Send(WM_IME_CHAR, L'大', 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(Events().empty());
}

TEST_F(DropDownListTest, TheMouseOpensAndChooses) {
    Create();
    Fill();
    const POINT field{40, 10};
    // A click on the field opens; the release there keeps the list open.
    SendMouse(window, WM_LBUTTONDOWN, field, MK_LBUTTON);
    SendMouse(window, WM_LBUTTONUP, field);
    ASSERT_TRUE(list->IsOpen());
    EXPECT_EQ(::GetCapture(), window);
    // Over a row and a click on it: taken.
    SendMouse(window, WM_MOUSEMOVE, RowPoint(2));
    // The row under the pointer is index 2 here, and the same row is item 3 in GetCurSel once it
    // is taken.
    EXPECT_EQ(list->CurrentIndex(), 2);  // hot-tracked
    SendMouse(window, WM_LBUTTONDOWN, RowPoint(2), MK_LBUTTON);
    SendMouse(window, WM_LBUTTONUP, RowPoint(2));
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_NE(::GetCapture(), window);
    // The whole gesture gives one change, from item 1 to item 3, between opening and closing.
    EXPECT_EQ(Events(), (std::vector<ControlEvent>{{300, 2}, {300, 6, 1, 3}, {300, 5, 3, 1}}));

    // Pressing on the field, dragging onto a row and releasing takes it.
    parent.events.clear();
    // The release is over a row this time, not over the field, so a single press is enough to
    // open, choose and close.
    SendMouse(window, WM_LBUTTONDOWN, field, MK_LBUTTON);
    SendMouse(window, WM_MOUSEMOVE, RowPoint(4), MK_LBUTTON);
    SendMouse(window, WM_LBUTTONUP, RowPoint(4));
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->GetCurSel(), 5);
    EXPECT_EQ(Events(), (std::vector<ControlEvent>{{300, 2}, {300, 6, 3, 5}, {300, 5, 5, 1}}));

    // A click away from both closes without taking; so does a click on the
    // field after the pointer visited the list.
    struct Away {
        const char* name;
        bool visitFirst;
        POINT at;
    } aways[] = {{"outside", false, {400, 200}}, {"on the field", true, field}};
    for (const Away& a : aways) {
        SCOPED_TRACE(a.name);
        PressKey(window, VK_F4);
        ASSERT_TRUE(list->IsOpen());
        if (a.visitFirst)
            SendMouse(window, WM_MOUSEMOVE, RowPoint(1));
        // Cleared after the visit to the list, so that only what the click causes is compared.
        parent.events.clear();
        SendMouse(window, WM_LBUTTONDOWN, a.at, MK_LBUTTON);
        SendMouse(window, WM_LBUTTONUP, a.at);
        EXPECT_FALSE(list->IsOpen());
        // Item 5 was taken by the drag above. Having the pointer over row 1 on the way does not
        // take that row.
        EXPECT_EQ(list->GetCurSel(), 5);
        EXPECT_EQ(Events(), (std::vector<ControlEvent>{{300, 5, 5, 0}}));
    }
}

TEST_F(DropDownListTest, LosingTheFocusAlwaysCloses) {
    Create();
    Fill();
    // A top-level window of its own, so the second case moves activation away and not just the
    // focus inside the parent.
    HWND elsewhere = ::CreateWindowExA(0, "DialogTestParent", "elsewhere", WS_POPUP | WS_VISIBLE, 400, 300, 80, 40,
                                       nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    struct Case {
        const char* name;
        std::function<void()> leave;
    } cases[] = {
        {"another control", [&] { ::SetFocus(other); }},
        {"another window", [&] { ::SetForegroundWindow(elsewhere); ::SetActiveWindow(elsewhere); ::SetFocus(elsewhere); }},
    };
    // Each case must first bring the parent and the list back to the front, because the case
    // before has left the focus somewhere else.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetForegroundWindow(parent.m_hWnd);
        ::SetFocus(window);
        PressKey(window, VK_F4);
        // Moves off the starting row, so the list is left in the middle of a choice.
        PressKey(window, VK_DOWN);
        ASSERT_TRUE(list->IsOpen());
        parent.events.clear();
        c.leave();
        // Gives messages that arrive only after the focus change time to be handled.
        pctest::PumpFor(50);
        EXPECT_FALSE(list->IsOpen());
        EXPECT_FALSE(PopupShown());
        EXPECT_NE(::GetCapture(), window);
        ASSERT_FALSE(Events().empty());
        // Closing must be the last thing reported. Whether the row counted as taken is left open
        // here.
        EXPECT_EQ(Events().back().dispid, 5);
    }
    ::DestroyWindow(elsewhere);
}

TEST_F(DropDownListTest, TheWheelScrollsTheOpenListOnly) {
    Create();
    Fill(20);
    PressKey(window, VK_F4);
    ASSERT_TRUE(list->IsOpen());
    ASSERT_EQ(list->Engine().Top(), 0);
    UINT lines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // The highest top row that still fills the page: with 7 rows shown it would be 20 - 7 = 13.
    const int last = 20 - list->Engine().Layout().Rows();
    // The user can set the wheel to scroll by pages, for which Windows reports WHEEL_PAGESCROLL
    // instead of a line count. One notch is then a full page.
    const int down = lines == WHEEL_PAGESCROLL ? list->Engine().Layout().Rows() : static_cast<int>(lines);
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(list->Engine().Top(), std::min(down, last));
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(list->Engine().Top(), 0);
    EXPECT_TRUE(list->IsOpen());
    // Scrolling moves only the view. The selection stays at item 1 and no event follows the
    // opening.
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(Events(), (std::vector<ControlEvent>{{300, 2}}));
}

TEST_F(DropDownListTest, TheListIsSizedByItsRowsAndOpensAboveNearTheScreensBottom) {
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // Only 50 pixels are left below the parent's top, too few for three rows under the control, so
    // the list has to open upwards.
    Create(20, screenHeight - 50);
    list->AddString(L"様");
    list->AddString(L"殿");
    list->AddString(L"御中");
    PressKey(window, VK_F4);
    ASSERT_TRUE(list->IsOpen());
    RECT control{}, popup = PopupRect();
    ::GetWindowRect(window, &control);
    // Three rows with seven to show: three rows high, as wide as the control.
    EXPECT_EQ(popup.bottom - popup.top, 3 * list->Engine().RowHeight() + 2);
    EXPECT_EQ(popup.right - popup.left, 160);
    // Above the control the popup overlaps its top edge by one pixel.
    EXPECT_EQ(popup.bottom, control.top + 1);
    EXPECT_LT(popup.top, control.top);
    EXPECT_EQ(popup.left, control.left);
}

TEST_F(DropDownListTest, TheListKeepsItsOwnCopyOfTheDialogFont) {
    // The dialog's font names a family it is not; the face alone must choose.
    HFONT dialogFont = ::CreateFontW(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0,
                                     FF_ROMAN | VARIABLE_PITCH, L"IPAゴシック");
    // Set before the control exists, so that the list picks it up from its parent.
    parent.font = dialogFont;
    Create();
    Fill();
    PressKey(window, VK_F4);
    ASSERT_TRUE(list->IsOpen());
    HFONT rows = list->Engine().Font();
    ASSERT_NE(rows, nullptr);
    // A different handle with the same face and height shows that the list made its own font.
    // Pitch and family are zeroed in the copy, so they cannot outvote the face name.
    EXPECT_NE(rows, dialogFont);
    LOGFONTW copy{};
    ASSERT_EQ(::GetObjectW(rows, sizeof copy, &copy), static_cast<int>(sizeof copy));
    EXPECT_STREQ(copy.lfFaceName, L"IPAゴシック");
    EXPECT_EQ(copy.lfHeight, -20);
    EXPECT_EQ(copy.lfPitchAndFamily, 0);
    const int rowHeight = list->Engine().RowHeight();
    // The list is closed while the dialog's font is deleted, and reopening must neither need that
    // font nor build a new one.
    PressKey(window, VK_ESCAPE);
    // The dialog lets its font go; the list still has its own.
    parent.font = nullptr;
    ::DeleteObject(dialogFont);
    PressKey(window, VK_F4);
    ASSERT_TRUE(list->IsOpen());
    EXPECT_EQ(list->Engine().Font(), rows);
    // GetObjectW fills the structure only for a live font, so the full size as answer shows that
    // the copy survived.
    EXPECT_EQ(::GetObjectW(rows, sizeof copy, &copy), static_cast<int>(sizeof copy));
    EXPECT_EQ(list->Engine().RowHeight(), rowHeight);
    PressKey(window, VK_ESCAPE);
}

TEST(DropComboPlacementTest, BelowAboveAndInsideTheScreen) {
    const RECT screen{0, 0, 800, 600};
    // Near the bottom, 582 + 80 = 662 passes 600, so the popup goes above, ending at 560 + 1 = 561
    // and starting at 561 - 80 = 481. On the 100-high screen neither side fits; below has 58
    // against 20 above, so it stays below at full height and runs off the screen.
    struct Case {
        const char* name;
        RECT control, screen;
        int width, height;
        RECT expected;
    } cases[] = {
        {"room below", {10, 10, 170, 32}, screen, 160, 80, {10, 32, 170, 112}},
        {"near the bottom", {10, 560, 170, 582}, screen, 160, 80, {10, 481, 170, 561}},
        {"no fit, but more room below", {10, 20, 170, 42}, {0, 0, 800, 100}, 160, 80, {10, 42, 170, 122}},
        {"wider than the screen", {100, 10, 260, 32}, screen, 1000, 80, {0, 32, 800, 112}},
        {"past the right edge", {700, 10, 860, 32}, screen, 200, 80, {600, 32, 800, 112}},
        {"left of the screen", {-30, 10, 130, 32}, screen, 160, 80, {0, 32, 160, 112}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sideways the popup is first limited to the screen's width, 1000 becoming 800, and then
        // pushed inside: 700 + 200 = 900 is 100 too far, so left becomes 600, and a left of -30
        // becomes 0.
        RECT got = CQxDropComboBase::PlacePopupRect(c.control, c.screen, c.width, c.height);
        EXPECT_TRUE(::EqualRect(&got, &c.expected))
            << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
}

TEST_F(DropDownListTest, AccessibleChildrenOfTheFieldAndTheList) {
    Create();
    // Twelve rows are more than one page, so the last one exists without being visible.
    Fill(12);
    ASSERT_TRUE(IsAccessibilityAvailable());
    IAccessible* field = Object(window);
    ASSERT_NE(field, nullptr);
    long count = 0;
    field->get_accChildCount(&count);
    // Child 2 is the button and child 3 the list, which is reported as invisible while closed. Id
    // 0 stands for the field itself.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Long(&IAccessible::get_accRole, field, 0), ROLE_SYSTEM_COMBOBOX);
    EXPECT_EQ(Long(&IAccessible::get_accRole, field, 2), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Name(field, 2), L"開く");
    BSTR value = nullptr;
    ASSERT_EQ(field->get_accValue(ChildIdVariant(0), &value), S_OK);
    EXPECT_EQ(std::wstring(value, ::SysStringLen(value)), L"東京都");
    ::SysFreeString(value);
    EXPECT_NE(Long(&IAccessible::get_accState, field, 3) & STATE_SYSTEM_INVISIBLE, 0);

    ASSERT_EQ(field->accDoDefaultAction(ChildIdVariant(2)), S_OK);  // the button opens the list
    ASSERT_TRUE(list->IsOpen());
    // The button's name tells what pressing it would do, so it changes with the state of the list.
    EXPECT_EQ(Name(field, 2), L"閉じる");
    VARIANT last;
    ::VariantInit(&last);
    EXPECT_EQ(field->accNavigate(NAVDIR_LASTCHILD, ChildIdVariant(0), &last), S_OK);
    // The open list is an object of its own and not a plain child number. VariantClear releases
    // the reference it came with.
    EXPECT_EQ(last.vt, VT_DISPATCH);
    ::VariantClear(&last);

    IAccessible* rows = Object(list->PopupWindow());
    ASSERT_NE(rows, nullptr);
    rows->get_accChildCount(&count);
    // All rows count as children, including those outside the page. They are numbered from 1, so
    // child 2 is the second prefecture.
    EXPECT_EQ(count, 12);
    EXPECT_EQ(Name(rows, 2), L"神奈川県");
    EXPECT_EQ(Long(&IAccessible::get_accRole, rows, 0), ROLE_SYSTEM_LIST);
    EXPECT_EQ(Long(&IAccessible::get_accRole, rows, 2), ROLE_SYSTEM_LISTITEM);
    EXPECT_NE(Long(&IAccessible::get_accState, rows, 1) & STATE_SYSTEM_SELECTED, 0);
    EXPECT_EQ(Long(&IAccessible::get_accState, rows, 2) & STATE_SYSTEM_SELECTED, 0);
    EXPECT_NE(Long(&IAccessible::get_accState, rows, 0) & STATE_SYSTEM_FLOATING, 0);
    EXPECT_NE(Long(&IAccessible::get_accState, rows, 12) & STATE_SYSTEM_INVISIBLE, 0);  // below the page

    // The children enumerate as 1 .. count.
    IEnumVARIANT* items = nullptr;
    ASSERT_EQ(rows->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items)), S_OK);
    // Room for exactly the twelve children. Next answers S_OK only when it delivers as many as
    // were asked for.
    VARIANT out[12];
    ULONG fetched = 0;
    EXPECT_EQ(items->Next(12, out, &fetched), S_OK);
    ASSERT_EQ(fetched, 12u);
    EXPECT_EQ(out[0].lVal, 1);
    EXPECT_EQ(out[11].lVal, 12);
    items->Release();

    // Scrolled down by two rows, the first row lies above the popup.
    list->Engine().ShowFrom(2);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(rows->accLocation(&left, &top, &width, &height, ChildIdVariant(1)), S_OK);
    // A row scrolled out of view still reports where it would be, here two rows above the first
    // visible one, with its full height.
    EXPECT_LT(top, PopupRect().top);
    EXPECT_EQ(height, list->Engine().RowHeight());

    // The default action of a row takes it and closes the list.
    parent.events.clear();
    ASSERT_EQ(rows->accDoDefaultAction(ChildIdVariant(4)), S_OK);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(list->GetCurSel(), 4);
    // Child 4 is taken just as a click would take it: the change from item 1 to 4 is reported
    // first, then the close with 1.
    EXPECT_EQ(Events(), (std::vector<ControlEvent>{{300, 6, 1, 4}, {300, 5, 4, 1}}));
}

}  // namespace
