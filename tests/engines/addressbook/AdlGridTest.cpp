// The address-list control: events from scripted input, the editor kept on
// the current cell, geometry under zoom and fixed columns, and painting held
// while the engine's display is off.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AdlTestValues.h"
#include "addressbook/Adl.h"
#include "addressbook/api/AdlViewSupport.h"
#include "addressbook/win/AdlGridControl.h"
#include "addressbook/win/AdlGrid.h"
#include "WindowTestKit.h"
#include "framework/FwOleControlSite.h"
#include "runtime/win/SprDispatch.h"

using namespace qn::adl;

namespace {

// The id the control is created with; ParentProc compares wParam with it, so a notification from
// any other child is not counted.
constexpr UINT kGridId = 7011;

// One Invoke call flattened into plain values, so a test can compare it after the call's own
// arguments are gone.
struct Event {
    DISPID id;
    std::vector<long> numbers;  // integer and Boolean arguments in call order
    int cellItem = 0;           // item of the cell argument, when there is one
    // Stays -9 when the event carried no cell. Zero would not do as a marker, because 0 is what
    // the engine gives for the null line.
    int cellRid = -9;
};

// Records every event the control raises.
class Recorder final : public IDispatch {
public:
    std::vector<Event> events;
    short replaceKey = 0;

    // Only the two base interfaces are offered; for any other id the out pointer is cleared, as
    // COM requires. No reference is taken, since the object is not counted.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        *out = (iid == IID_IUnknown || iid == IID_IDispatch) ? static_cast<IDispatch*>(this) : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    // The counts are constants: the recorder is a member of the fixture, which owns it, so Release
    // must never delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        Event e{id, {}};
        // DISPPARAMS holds the arguments last first, so the loop runs from the highest index down
        // and numbers ends up in call order. With three arguments i goes 2, 1, 0; a null p gives
        // none.
        for (UINT i = p ? p->cArgs : 0; i-- > 0;) {
            VARIANT& v = p->rgvarg[i];
            if (v.vt == VT_DISPATCH) {
                // The cell is asked for its item (1) and record id (22) while the event is
                // running, so its pointer need not be kept or counted.
                e.cellItem = Number(v.pdispVal, 1);
                e.cellRid = Number(v.pdispVal, 22);
            } else if (v.vt == (VT_BYREF | VT_I2)) {
                // Stored before anything is written back, so numbers holds the code as the control
                // sent it.
                e.numbers.push_back(*v.piVal);
                if (replaceKey) *v.piVal = replaceKey;
            } else if (v.vt == VT_BOOL) {
                // VARIANT_TRUE is -1; it is stored as 1 so that tests can compare with plain 1 and
                // 0.
                e.numbers.push_back(v.boolVal ? 1 : 0);
            } else {
                e.numbers.push_back(v.lVal);
            }
        }
        events.push_back(e);
        return S_OK;
    }
    // Copies the events with this id in the order they were raised and leaves the record as it is.
    // Counts therefore go on growing through a test, unless the test clears events itself.
    std::vector<Event> Take(DISPID id) const
    {
        std::vector<Event> found;
        for (const Event& e : events)
            if (e.id == id) found.push_back(e);
        return found;
    }

private:
    // Reads one number from a cell object through its default member (dispatch id 0), with what as
    // the only argument. Both the method and the property-get flag are set, so either way of
    // exposing that member will answer.
    static int Number(IDispatch* cell, int what)
    {
        VARIANT arg;
        arg.vt = VT_I4;
        arg.lVal = what;
        DISPPARAMS params{&arg, nullptr, 1, 0};
        VARIANT result;
        VariantInit(&result);
        cell->Invoke(0, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr);
        return result.lVal;
    }
};

// A global because the window procedure has no pointer to the fixture. SetUp empties it, so one
// test does not see another's messages.
std::vector<UINT> g_parentMessages;

LRESULT CALLBACK ParentProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Notes the grid's focus messages and still passes them on, so the parent otherwise behaves
    // like an ordinary window.
    if ((msg == kGridGotFocus || msg == kGridLostFocus) && wParam == kGridId) g_parentMessages.push_back(msg);
    return DefWindowProcW(window, msg, wParam, lParam);
}

// Realistic rows: name, reading, postal code, first address line.
struct Person {
    const char16_t* name;
    const char16_t* reading;
    const char16_t* postal;
    const char16_t* line1;
};
// The tests count on there being five: the first is display position 1, the last is position 5,
// and the null line comes after it.
constexpr Person kPeople[] = {
    {u"山田 太郎", u"ヤマダ タロウ", u"100-0001", u"東京都千代田区千代田1-1"},
    {u"佐藤 花子", u"サトウ ハナコ", u"530-0001", u"大阪府大阪市北区梅田3-1-1"},
    {u"鈴木 一郎", u"スズキ イチロウ", u"460-0008", u"愛知県名古屋市中区栄2-2"},
    {u"高橋 美咲", u"タカハシ ミサキ", u"812-0011", u"福岡県福岡市博多区博多駅前1-1"},
    {u"渡辺 健", u"ワタナベ ケン", u"514-0004", u"三重県津市栄町1-891"},
};

// Gives each test a fresh engine with five records, the control in a visible parent window and a
// recorder connected to its events. Tests drive the control with window messages or the engine
// with ADL_ calls, and check the result on the other side.
class GridTest : public ::testing::Test {
protected:
    // The order matters: the engine and its records come first, then the window and control, then
    // the event connection, and only then is the control handed to the engine. What all this
    // raises is thrown away at the end.
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        // The item numbers of the postal code and the first address line are asked of the engine
        // and then used both to fill the records and to choose the columns.
        postal_ = ADL_GetAddrTab2Item(11, 105);
        line1_ = ADL_GetAddrTab2Item(11, 106);
        for (const Person& p : kPeople) {
            // Record id 0 asks for a new record, and the call returns the id it got. The next
            // three calls need that id to fill the same record.
            const int rid = ADL_ChgRecordItem(0, 2, kItemName, adltest::Text(p.name), 0);
            ASSERT_GT(rid, 0);
            ADL_ChgRecordItem(rid, 2, kItemReading, adltest::Text(p.reading), 0);
            ADL_ChgRecordItem(rid, 2, postal_, adltest::Text(p.postal), 0);
            ADL_ChgRecordItem(rid, 2, line1_, adltest::Text(p.line1), 0);
        }
        ADL_JmpRecordTop();
        // Sets the column order the tests index by: 0 is the name, 1 the reading, 2 the postal
        // code, 3 the first address line.
        ADL_EditMandataCol(adltest::Ints({kItemName, kItemReading, postal_, line1_}));
        ADL_JmpItemBottom();
        CSprData cell;
        ASSERT_EQ(ADL_GetRecordItemNow(cell), 0);
        // The last column is found by going there and asking, not taken to be line1_: the list can
        // show more than the four columns named above, as the heading test does with items 103 and
        // 104.
        lastItem_ = qn::adl::api::IntAt(cell, 1);
        ADL_JmpRecordTopItemTop();

        // A static local, so the class is registered once for the whole run. Registering the same
        // name again would fail and return 0, and every test after the first would stop at the
        // assertion below.
        static const ATOM cls = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = ParentProc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"AdlGridTestParent";
            return RegisterClassW(&wc);
        }();
        ASSERT_NE(cls, 0);
        // A popup without a border, so its client area is the full 640 by 300 that the control
        // fills; the fixed-column test relies on 640 as the right edge.
        parent_ = CreateWindowExW(0, L"AdlGridTestParent", L"grid", WS_POPUP | WS_VISIBLE, 0, 0, 640, 300, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        // Has to come before the lookup, which finds the creating function by class id.
        RegisterAddressListControl();
        FwCreateInProcControlProc create = FwFindInProcControl(kAddressListClsid);
        ASSERT_NE(create, nullptr);
        FwControlCreateParams params{"", WS_VISIBLE, RECT{0, 0, 640, 300}, parent_, kGridId, nullptr, 0};
        // Returns the window and fills dispatch_ with a reference that TearDown releases.
        grid_ = create(kAddressListClsid, params, &dispatch_);
        ASSERT_NE(grid_, nullptr);
        IConnectionPointContainer* points = nullptr;
        ASSERT_EQ(dispatch_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points)), S_OK);
        IConnectionPoint* point = nullptr;
        ASSERT_EQ(points->FindConnectionPoint(kAddressListEventsIid, &point), S_OK);
        DWORD cookie = 0;
        // Both connection interfaces are released straight afterwards; the recorder stays
        // connected for the life of the control.
        ASSERT_EQ(point->Advise(&recorder_, &cookie), S_OK);
        point->Release();
        points->Release();
        auto data = qn::spr::MakeDispatchData(dispatch_);
        ASSERT_EQ(ADL_SetBookObj(data.get()), 0);
        // Messages still waiting from the creation are handled first, and only then are the lists
        // emptied. The other way round, late setup events would be counted as the test's own.
        pctest::PumpPending();
        recorder_.events.clear();
        g_parentMessages.clear();
    }
    void TearDown() override
    {
        // Null when SetUp stopped at a failed assertion before the control was created; TearDown
        // runs in that case too. The engine is ended last, after the windows that show its data.
        if (dispatch_) dispatch_->Release();
        DestroyWindow(parent_);
        ADL_AppTerm();
    }

    // The engine gives the current cell in screen coordinates. The RECT is mapped as two points
    // into the grid's client area, where it can be compared with the layout's cells.
    RECT Current()
    {
        RECT r{};
        EXPECT_EQ(ADL_GetCurrentPosition(&r), 0);
        MapWindowPoints(nullptr, grid_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // Row and column count from 0, so CellCentre(2, 1) is the reading of the third record while
    // the list is not scrolled. EXPECT is used because an ASSERT cannot stand in a function that
    // returns a value.
    POINT CellCentre(int row, int column)
    {
        AdlGrid* grid = AttachedGrid();
        GridRect r;
        EXPECT_TRUE(grid->Layout().cellRect(row, column, r));
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Sent, not posted, so the control has dealt with the key when this returns. No WM_CHAR
    // follows, since no message loop translates it; a typed character has to be sent separately.
    void Key(WPARAM key) { SendMessageW(grid_, WM_KEYDOWN, key, 0); }
    // The point is in the grid's client coordinates. wParam is 0, so no button or modifier flags
    // come with the message.
    void Mouse(UINT msg, POINT p) { SendMessageW(grid_, msg, 0, MAKELPARAM(p.x, p.y)); }
    // Gives 0 when the cursor is on the null line, which has no record.
    int CurrentRid() { return ADL_GetRidNow(1); }

    int postal_ = 0, line1_ = 0, lastItem_ = 0;
    HWND parent_ = nullptr;
    HWND grid_ = nullptr;
    IDispatch* dispatch_ = nullptr;
    // Must outlive the control that calls it: TearDown destroys the windows before the fixture's
    // members go.
    Recorder recorder_;
};

TEST_F(GridTest, ScriptedInputRaisesTheListEvents)
{
    // Arrow keys move the cursor: cell changed (1) and its new place (3).
    Key(VK_DOWN);
    // From display position 1, one step down gives 2.
    EXPECT_EQ(ADL_ChgRid2Rdno(CurrentRid(), -3, -3, -1), 2);
    EXPECT_EQ(recorder_.Take(kGridCellChanged).size(), 1u);
    ASSERT_EQ(recorder_.Take(kGridPositionChanged).size(), 1u);
    RECT screen{};
    ASSERT_EQ(ADL_GetCurrentPosition(&screen), 0);
    // The event carries the left and top of the cell in screen coordinates, the same numbers the
    // engine reports for the current cell.
    EXPECT_EQ(recorder_.Take(kGridPositionChanged)[0].numbers, (std::vector<long>{screen.left, screen.top}));

    // A typed character is KeyPress with its code, which the handler may change.
    SendMessageW(grid_, WM_CHAR, L'や', 0);
    ASSERT_EQ(recorder_.Take(kGridKeyPress).size(), 1u);
    EXPECT_EQ(recorder_.Take(kGridKeyPress)[0].numbers[0], static_cast<long>(L'や'));

    // Clicks: press moves, release raises 8 (with "already current"), double click 2.
    const POINT third = CellCentre(2, 1);
    // Three messages in the order Windows sends them. The press moves the cursor to the third row,
    // the release raises the click event, and the double click raises its own event without adding
    // a second release.
    Mouse(WM_LBUTTONDOWN, third);
    Mouse(WM_LBUTTONUP, third);
    Mouse(WM_LBUTTONDBLCLK, third);
    const int rid3 = ADL_ChgRdno2Rid(3, -3, -3, -1);
    EXPECT_EQ(CurrentRid(), rid3);
    const auto released = recorder_.Take(kGridCellClick);
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].cellRid, rid3);
    EXPECT_EQ(released[0].cellItem, kItemReading);
    // The cursor stood on another cell before this press, so "already current" is 0. The second
    // press and release on the same cell, just below, give 1.
    EXPECT_EQ(released[0].numbers, std::vector<long>{0});
    Mouse(WM_LBUTTONDOWN, third);
    Mouse(WM_LBUTTONUP, third);
    EXPECT_EQ(recorder_.Take(kGridCellClick).back().numbers, std::vector<long>{1});
    ASSERT_EQ(recorder_.Take(kGridActivate).size(), 1u);
    EXPECT_EQ(recorder_.Take(kGridActivate)[0].cellItem, kItemReading);

    // Header click: 4 with the column's cell.
    const GridMetrics& m = AttachedGrid()->Layout().metrics();
    // Same x as the cell in column 1 and half the header's height for y, so the click falls in the
    // heading of the reading column.
    const POINT header{third.x, m.headerHeight / 2};
    Mouse(WM_LBUTTONDOWN, header);
    ASSERT_EQ(recorder_.Take(kGridColumnClick).size(), 1u);
    EXPECT_EQ(recorder_.Take(kGridColumnClick)[0].cellItem, kItemReading);

    // Right clicks: 7 with kinds 1 cell, 2 header, 3 row header and screen points.
    const POINT rowHeader{m.rowHeaderWidth / 2, third.y};
    for (POINT p : {third, header, rowHeader}) Mouse(WM_RBUTTONUP, p);
    const auto menus = recorder_.Take(kGridContextMenu);
    ASSERT_EQ(menus.size(), 3u);
    // The menu event has screen coordinates, because a popup menu is placed in them, while the
    // mouse message had client ones.
    POINT onScreen = third;
    ClientToScreen(grid_, &onScreen);
    EXPECT_EQ(menus[0].numbers, (std::vector<long>{1, onScreen.x, onScreen.y}));
    EXPECT_EQ(menus[1].numbers[0], 2);
    EXPECT_EQ(menus[2].numbers[0], 3);
    EXPECT_EQ(menus[0].cellRid, rid3);

    // Row header clicks toggle the record's selection: 6 with TRUE, then FALSE.
    Mouse(WM_LBUTTONDOWN, rowHeader);
    // The selection is checked in the engine as well as in the event, so the two cannot drift
    // apart unnoticed.
    EXPECT_EQ(ADL_ChkSelRecord(rid3), 1);
    Mouse(WM_LBUTTONDOWN, rowHeader);
    const auto selection = recorder_.Take(kGridSelectionChanged);
    ASSERT_EQ(selection.size(), 2u);
    EXPECT_EQ(selection[0].numbers, std::vector<long>{1});
    EXPECT_EQ(selection[1].numbers, std::vector<long>{0});

    // Composition on the grid: 5. Engine moves raise 1 as well.
    SendMessageW(grid_, WM_IME_STARTCOMPOSITION, 0, 0);
    EXPECT_EQ(recorder_.Take(kGridImeStart).size(), 1u);
    // The earlier steps have already left cell changes in the record, so only the difference can
    // be tested: exactly one more.
    const size_t before = recorder_.Take(kGridCellChanged).size();
    ADL_JmpRecordBottom();
    EXPECT_EQ(recorder_.Take(kGridCellChanged).size(), before + 1);
}

// A right press on one cell and its release on another: the menu comes for
// the cell released on, and the cursor is there for its commands.
TEST_F(GridTest, TheRightClickMenuIsForTheCursorsCell)
{
    // The record at display position 3, which is row 2 in the layout.
    const int rid3 = ADL_ChgRdno2Rid(3, -3, -3, -1);
    Mouse(WM_RBUTTONDOWN, CellCentre(0, 0));
    Mouse(WM_RBUTTONUP, CellCentre(2, 1));
    const auto menus = recorder_.Take(kGridContextMenu);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].cellRid, rid3);
    EXPECT_EQ(menus[0].cellItem, kItemReading);
    EXPECT_EQ(CurrentRid(), rid3);
    CSprData cell;
    // The event names the cell, but a menu command works on the engine's cursor; record and column
    // are therefore both checked there too.
    ASSERT_EQ(ADL_GetRecordItemNow(cell), 0);
    EXPECT_EQ(qn::adl::api::IntAt(cell, 1), kItemReading);
}

TEST_F(GridTest, KeysMoveOverRowsColumnsAndTheNullLine)
{
    // Stands for lastItem_ in the table and is replaced by it when the result is compared.
    constexpr int kLast = -1;  // the last shown column
    struct Case {
        WPARAM key;
        bool ctrl, shift;
        int position;  // display position afterwards (0: the null line)
        int item;
    };
    // One continuous walk: each row starts where the one before left the cursor, so rows cannot be
    // moved or dropped alone. Tab after End goes from record 1 to the name of record 2, and
    // Shift+Tab comes back. Ctrl+End lands on the null line (0), from which Up gives record 5.
    // Left and Up in the first cell stay put. Page Down from record 1 reaches the null line at
    // once, since all rows fit on one page.
    const Case cases[] = {
        {VK_RIGHT, false, false, 1, kItemReading}, {VK_END, false, false, 1, kLast},
        {VK_TAB, false, false, 2, kItemName},      {VK_TAB, false, true, 1, kLast},
        {VK_HOME, false, false, 1, kItemName},     {VK_END, true, false, 0, kLast},
        {VK_UP, false, false, 5, kLast},           {VK_HOME, true, false, 1, kItemName},
        {VK_LEFT, false, false, 1, kItemName},     {VK_UP, false, false, 1, kItemName},
        {VK_TAB, false, false, 1, kItemReading},   {VK_NEXT, false, false, 0, kItemReading},
        {VK_DOWN, false, false, 0, kItemReading},  {VK_PRIOR, false, false, 1, kItemReading},
    };
    for (const Case& c : cases) {
        // WM_KEYDOWN says nothing about Ctrl or Shift, so their state is set before the key is
        // sent. Both are let go straight afterwards, or the next case would inherit them.
        pctest::SetKeyHeld(VK_CONTROL, c.ctrl);
        pctest::SetKeyHeld(VK_SHIFT, c.shift);
        Key(c.key);
        pctest::SetKeyHeld(VK_CONTROL, false);
        pctest::SetKeyHeld(VK_SHIFT, false);
        const int rid = CurrentRid();
        // The null line has no record id to convert, so 0 is compared as it is.
        EXPECT_EQ(rid == 0 ? 0 : ADL_ChgRid2Rdno(rid, -3, -3, -1), c.position) << "key " << c.key;
        CSprData cell;
        ASSERT_EQ(ADL_GetRecordItemNow(cell), 0);
        EXPECT_EQ(qn::adl::api::IntAt(cell, 1), c.item == kLast ? lastItem_ : c.item) << "key " << c.key;
    }
}

TEST_F(GridTest, FocusIsReportedToTheParent)
{
    // A second window that can take the focus, so that the grid has somewhere to lose it to.
    HWND other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent_, nullptr, nullptr,
                                 nullptr);
    SetFocus(grid_);
    SetFocus(other);
    // The whole list is compared: one message for each change, in this order and nothing else.
    EXPECT_EQ(g_parentMessages, (std::vector<UINT>{kGridGotFocus, kGridLostFocus}));
}

TEST_F(GridTest, EditorStaysOnTheCurrentCellWhileScrolling)
{
    // Forty more records than the window has room for, so Page Down has to scroll the rows and not
    // just move the cursor.
    for (int i = 0; i < 40; ++i) ADL_ChgRecordItem(0, 2, kItemName, adltest::Text(u"追加 さん"), 0);
    ADL_JmpRecordTopItemTop();
    // A plain edit field beside the grid, a child of the parent window. The control is given its
    // handle below and has to move it.
    HWND editor = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent_, nullptr, nullptr,
                                  nullptr);
    VARIANT handle;
    handle.vt = VT_I4;
    // Window handles have only 32 significant bits, on 64-bit Windows too, so a VT_I4 can carry
    // one.
    handle.lVal = static_cast<LONG>(reinterpret_cast<LONG_PTR>(editor));
    // Automation wants the new value of a property put to be a named argument with this id.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{&handle, &put, 1, 1};
    ASSERT_EQ(dispatch_->Invoke(kGridEditorWindow, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                                nullptr),
              S_OK);
    // Two pages down scroll the list, then a line down and a page up move the cursor both ways.
    // The editor must be in place after each key, not only at the end.
    for (WPARAM key : {VK_NEXT, VK_NEXT, VK_DOWN, VK_PRIOR}) {
        Key(key);
        RECT cell{}, placed{};
        // Both rectangles are in screen coordinates, so they can be compared directly.
        ASSERT_EQ(ADL_GetCurrentPosition(&cell), 0);
        GetWindowRect(editor, &placed);
        EXPECT_EQ(placed.left, cell.left);
        EXPECT_EQ(placed.top, cell.top);
        EXPECT_EQ(placed.right, cell.right);
    }
    // Proves that the list really scrolled; without it the loop would also pass on a list that
    // stood still.
    EXPECT_GT(AttachedGrid()->Layout().firstRow(), 0);
}

// The list draws its own scroll bars: a click on an arrow scrolls a row, on
// the track a page, a held arrow repeats, the thumb follows a drag to either
// end; the wheel and the keys move the bars with the rows; a press on a bar
// never moves the cursor.
TEST_F(GridTest, TheListsOwnScrollBarsScrollAsAUserExpects)
{
    for (int i = 0; i < 60; ++i) ADL_ChgRecordItem(0, 2, kItemName, adltest::Text(u"髙橋　一郎"), 0);
    ADL_JmpRecordTopItemTop();
    pctest::PumpPending();
    EXPECT_EQ(GetWindowLongW(grid_, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0) << "no system scroll bar";
    AdlGrid& grid = *AttachedGrid();
    // References to the live objects, so every later read shows the state after the latest
    // message.
    const GridLayout& layout = grid.Layout();
    const GridScrollBar& bar = grid.VerticalBar();
    const int page = layout.pageRows();
    // Leaves room for a whole page step: on a shorter list the end would cut it off, and the first
    // row would not be equal to page.
    ASSERT_GT(layout.lastFirstRow(), 2 * page);
    const int rid = CurrentRid();
    // Emptied so that the check after the steps sees only what the scroll bar and the wheel
    // caused.
    recorder_.events.clear();
    // The part's place is asked afresh each time, because the thumb and the track on either side
    // of it move with every scroll.
    const auto centre = [&](GridScrollBar::Part part) {
        const RECT r = bar.partRect(part);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const auto click = [&](GridScrollBar::Part part) {
        const POINT at = centre(part);
        Mouse(WM_LBUTTONDOWN, at);
        Mouse(WM_LBUTTONUP, at);
    };
    // The target is counted from the top of the bar, not from the thumb: -40 is above the bar, and
    // the bar's bottom plus 40 is past its end. The move is sent before the release, since it is
    // the move that drags.
    const auto drag = [&](int along) {
        const POINT from = centre(GridScrollBar::Part::Thumb);
        Mouse(WM_LBUTTONDOWN, from);
        Mouse(WM_MOUSEMOVE, POINT{from.x, bar.rect().top + along});
        Mouse(WM_LBUTTONUP, POINT{from.x, bar.rect().top + along});
    };
    using Part = GridScrollBar::Part;
    // The steps build on each other, and firstRow is the value after each. From 0 the arrows give
    // 1, 0 and again 0 at the stop; the track gives a page and back to 0; the thumb goes to the
    // last possible first row and back; one wheel notch is three rows.
    const struct {
        const char* what;
        std::function<void()> act;
        int firstRow;
    } steps[] = {
        {"down arrow", [&] { click(Part::LineForward); }, 1},
        {"up arrow", [&] { click(Part::LineBack); }, 0},
        {"up arrow at the top", [&] { click(Part::LineBack); }, 0},
        {"track under the thumb", [&] { click(Part::PageForward); }, page},
        {"track over the thumb", [&] { click(Part::PageBack); }, 0},
        {"thumb dragged past the end", [&] { drag(bar.rect().bottom + 40); }, layout.lastFirstRow()},
        {"thumb dragged back to the start", [&] { drag(-40); }, 0},
        {"wheel down", [&] { SendMessageW(grid_, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0); }, 3},
        {"wheel up", [&] { SendMessageW(grid_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); }, 0},
    };
    for (const auto& step : steps) {
        // Names the step in any failure inside the loop, which would otherwise show only the
        // shared line.
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(layout.firstRow(), step.firstRow);
        EXPECT_EQ(bar.pos(), step.firstRow) << "the thumb goes with the rows";
        EXPECT_EQ(CurrentRid(), rid) << "the cursor stays";
    }
    for (const auto& event : recorder_.events)
        EXPECT_NE(event.id, kGridCellChanged) << "a press on the bar is no cell change";
    // The thumb stands where its position says, from the top to the bottom.
    click(Part::PageForward);
    // thumbStart is measured from the top of the bar, so the bottom of the up arrow is converted
    // to the same origin before comparing.
    const int middle = bar.thumbStart();
    EXPECT_GT(middle, bar.partRect(Part::LineBack).bottom - bar.rect().top);
    drag(bar.rect().bottom);
    EXPECT_GT(bar.thumbStart(), middle);
    // At the end of the list the thumb touches the down arrow, with no track left between them.
    EXPECT_EQ(bar.partRect(Part::Thumb).bottom, bar.partRect(Part::LineForward).top);
    drag(0);

    // Held, the arrow goes on scrolling until it is let go.
    const POINT arrow = centre(Part::LineForward);
    Mouse(WM_LBUTTONDOWN, arrow);
    // The messages must be pumped while the button is down, or the repeats would never arrive. At
    // least three rows are asked for, a lower bound and not an exact rate.
    pctest::PumpFor(800);
    Mouse(WM_LBUTTONUP, arrow);
    const int held = layout.firstRow();
    EXPECT_GE(held, 3);
    pctest::PumpFor(200);
    EXPECT_EQ(layout.firstRow(), held) << "let go, it stops";

    // The keys move the cursor, and the rows and the thumb follow it.
    Key(VK_NEXT);
    Key(VK_NEXT);
    EXPECT_GT(layout.firstRow(), held);
    EXPECT_EQ(bar.pos(), layout.firstRow());
    RedrawWindow(grid_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pctest::SaveScreenshot(pctest::CaptureClient(parent_), "address-list-scroll-bars");

    // Sideways: a zoomed list is wider than the window; the arrows step a column.
    ASSERT_EQ(ADL_SetViewZoom(300), 0);
    pctest::PumpPending();
    const GridScrollBar& side = grid.HorizontalBar();
    ASSERT_TRUE(side.enabled());
    // Read after the zoom, which changes the column widths and with them the sideways bar.
    const RECT right = side.partRect(Part::LineForward);
    Mouse(WM_LBUTTONDOWN, POINT{(right.left + right.right) / 2, (right.top + right.bottom) / 2});
    Mouse(WM_LBUTTONUP, POINT{(right.left + right.right) / 2, (right.top + right.bottom) / 2});
    // Fixed columns do not scroll, so the first scrolling column starts at fixedCount and one step
    // makes it fixedCount + 1.
    EXPECT_EQ(layout.firstColumn(), layout.fixedCount() + 1);
    EXPECT_EQ(side.pos(), layout.firstColumn());
    ASSERT_EQ(ADL_SetViewZoom(100), 0);
}

TEST_F(GridTest, ZoomAndFixedColumnsChangeThePaintedGeometry)
{
    ASSERT_EQ(ADL_SetViewZoom(100), 0);
    const RECT at100 = Current();
    ASSERT_EQ(ADL_SetViewZoom(50), 0);
    const RECT at50 = Current();
    ASSERT_EQ(ADL_SetViewZoom(400), 0);
    const RECT at400 = Current();
    const auto height = [](const RECT& r) { return r.bottom - r.top; };
    const auto width = [](const RECT& r) { return r.right - r.left; };
    EXPECT_LT(height(at50), height(at100));
    // Four times the size is tested as more than three, which leaves room for rounding: a row 20
    // high at 100 must be over 60 at 400.
    EXPECT_GT(height(at400), 3 * height(at100));
    EXPECT_LT(width(at50), width(at100));
    EXPECT_GT(width(at400), 3 * width(at100));
    ASSERT_EQ(ADL_SetViewZoom(100), 0);

    // With the name fixed, moving right keeps the name column where it was
    // while the others scroll under the window's right edge.
    ASSERT_EQ(ADL_SetFixLeft(2, kItemName), 0);
    // The reference for what follows: the name column must have this left edge whatever the scroll
    // position.
    const RECT name = Current();
    Key(VK_END);
    ADL_JmpItemBottom();
    const RECT last = Current();
    // The last column is scrolled fully into the window, whose client area is 640 wide.
    EXPECT_LE(last.right, 640);
    Key(VK_HOME);
    EXPECT_EQ(Current().left, name.left);
    Key(VK_END);
    GridRect fixed;
    // The cursor is at the far end now, so the name's place is asked of the layout and not through
    // Current().
    ASSERT_TRUE(AttachedGrid()->Layout().cellRect(0, 0, fixed));
    EXPECT_EQ(fixed.left, name.left);
    // The scrolled column begins where the fixed one ends or further right, so it is not hidden
    // under it.
    EXPECT_GE(last.left, name.right);
}

TEST_F(GridTest, DisplayOffHoldsThePicture)
{
    // Paints whatever is still waiting, so the first capture is a finished picture.
    UpdateWindow(grid_);
    const pctest::Capture before = pctest::CaptureClient(grid_);
    ASSERT_EQ(ADL_SetDispMode(0), 0);
    ADL_ChgRecordItem(ADL_GetRidNow(1), 2, kItemName, adltest::Text(u"書き換え 済み"), 0);
    // Asks for a real repaint while the display is off. The record has changed, so a list that
    // painted now would give different pixels.
    InvalidateRect(grid_, nullptr, FALSE);
    UpdateWindow(grid_);
    EXPECT_EQ(pctest::CaptureClient(grid_).pixels, before.pixels);
    ASSERT_EQ(ADL_SetDispMode(1), 0);
    // Nothing is invalidated by hand here: switching the display on must itself mark the window
    // for painting, or the old picture would stay.
    UpdateWindow(grid_);
    EXPECT_NE(pctest::CaptureClient(grid_).pixels, before.pixels);
}

}  // namespace

namespace {

// The columns of a cell where two pictures of the grid differ: first and
// last, {-1, -1} when they agree.
std::pair<int, int> DifferingColumns(const pctest::Capture& a, const pctest::Capture& b, const GridRect& cell)
{
    // Both ends are inclusive. -1 means nothing found yet, which is also what the caller gets for
    // two equal pictures.
    std::pair<int, int> span{-1, -1};
    // Also stops at the edge of the picture, for a cell that reaches beyond it.
    for (int y = cell.top; y < cell.bottom && y < a.height; ++y)
        for (int x = cell.left; x < cell.right && x < a.width; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            if (span.first < 0 || x < span.first) span.first = x;
            span.second = std::max(span.second, x);
        }
    return span;
}

}  // namespace

// A character outside the basic plane (𠮷, 𩸽) takes one place on the list,
// like its everyday look-alike: the rest of the name is drawn where the
// look-alike's would be, untouched.
TEST_F(GridTest, ACharacterOutsideTheBasicPlaneTakesOnePlace)
{
    struct Case {
        const char16_t* name;
        const char16_t* lookAlike;
    };
    const Case cases[] = {
        {u"𠮷田　太郎", u"吉田　太郎"},
        {u"佐藤　𩸽子", u"佐藤　魚子"},
        {u"𠮷𠮷𠮷", u"吉吉吉"},
        {u"髙橋　一郎", u"高橋　一郎"},
    };
    // The record is remembered before the cursor goes two rows down. Row 0 is then drawn without
    // the cursor on it, and the pictures differ only in the name.
    const int rid = ADL_GetRidNow(1);
    Key(VK_DOWN);
    Key(VK_DOWN);
    GridRect cell;
    ASSERT_TRUE(AttachedGrid()->Layout().cellRect(0, 0, cell));
    // Writes the name into the first record, paints at once and returns the picture. The same cell
    // is used for both names, so everything around the text is equal.
    const auto pictureOf = [&](const char16_t* name) {
        EXPECT_GT(ADL_ChgRecordItem(rid, 2, kItemName, adltest::Text(name), 0), 0);
        InvalidateRect(grid_, nullptr, FALSE);
        UpdateWindow(grid_);
        return pctest::CaptureClient(grid_);
    };
    const int oneCharacter = cell.bottom - cell.top;  // a full-width character is narrower than a row is high
    for (const Case& c : cases) {
        const pctest::Capture lookAlike = pictureOf(c.lookAlike);
        const pctest::Capture name = pictureOf(c.name);
        const auto [first, last] = DifferingColumns(lookAlike, name, cell);
        // Each character outside the basic plane takes two UTF-16 units and its look-alike one, so
        // the difference in length counts them: 𠮷𠮷𠮷 is 6 - 3 = 3. 髙 is inside the plane and gives
        // 0, which the next line raises to 1.
        const int characters = static_cast<int>(std::u16string(c.name).size() - std::u16string(c.lookAlike).size());
        EXPECT_LT(last - first, std::max(1, characters) * oneCharacter) << "case " << (&c - cases);
    }
}

#include "addressbook/win/PostalCandidateDialog.h"

namespace {

// What the scripted user does once the candidate question is up.
enum class CandidateAnswer { TakeFirst, ChooseSecond, Skip, Stop, Close };
// Globals, since a timer callback gets no pointer of ours: the test sets the answer before asking
// and reads the lines and the record afterwards.
CandidateAnswer g_candidateAnswer = CandidateAnswer::TakeFirst;
std::vector<std::wstring> g_candidateLines;
std::wstring g_candidateRecord;

// Plays the user. The dialog runs its own message loop, and that loop delivers this timer. Until
// the dialog is visible the callback just returns and is called again; then it stops the timer,
// notes what the dialog shows and posts one answer.
void CALLBACK AnswerCandidates(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(L"#32770", L"郵便番号一括入力");
    if (!dialog || !IsWindowVisible(dialog)) return;
    // Stopped first, so that a question is answered once only. The id comes from the system, as
    // the timer was set without a window.
    KillTimer(nullptr, timer);
    HWND list = GetDlgItem(dialog, qn::adl::kPostalChoiceList);
    g_candidateLines.clear();
    for (int i = 0; i < static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
        wchar_t line[128] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
        g_candidateLines.push_back(line);
    }
    wchar_t record[128] = {};
    GetDlgItemTextW(dialog, qn::adl::kPostalChoiceRecord, record, 128);
    g_candidateRecord = record;
    switch (g_candidateAnswer) {
    // Posted and not sent, so the callback has returned before the dialog begins to close.
    case CandidateAnswer::TakeFirst: PostMessageW(dialog, WM_COMMAND, IDOK, 0); break;
    case CandidateAnswer::ChooseSecond:
        // Moves the selection to the second line (index 1) before pressing OK; TakeFirst relies on
        // the first line being selected from the start.
        SendMessageW(list, LB_SETCURSEL, 1, 0);
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pctest::SaveScreenshot(pctest::CaptureClient(dialog), "postal-candidates");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        break;
    case CandidateAnswer::Skip: PostMessageW(dialog, WM_COMMAND, qn::adl::kPostalChoiceSkipButton, 0); break;
    case CandidateAnswer::Stop: PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); break;
    case CandidateAnswer::Close: PostMessageW(dialog, WM_CLOSE, 0, 0); break;
    }
}

}  // namespace

// The question among several postal codes answers what the user pressed.
TEST(PostalCandidateDialog, AnswersTheChosenLineSkipOrStop)
{
    const qn::adl::AddressData record{u"北海道札幌市中央区大通西1丁目", u"", u"𠮷田　太郎", u"", u"", 1};
    // The expected answer is an index into this list: 0 for the first code, 1 for the second.
    const std::vector<qn::adl::PostalCandidate> found{{u"060-0042", u"北海道札幌市中央区大通西（１～１９丁目）"},
                                                      {u"064-0820", u"北海道札幌市中央区大通西（２０丁目以降）"}};
    // Closing the window must count as Stop, not as Skip.
    const struct {
        CandidateAnswer answer;
        int expected;
    } cases[] = {
        {CandidateAnswer::TakeFirst, 0},
        {CandidateAnswer::ChooseSecond, 1},
        {CandidateAnswer::Skip, qn::adl::kPostalChoiceSkip},
        {CandidateAnswer::Stop, qn::adl::kPostalChoiceStop},
        {CandidateAnswer::Close, qn::adl::kPostalChoiceStop},
    };
    for (const auto& c : cases) {
        g_candidateAnswer = c.answer;
        // Set before the question, because the next call does not return until the dialog has been
        // answered.
        SetTimer(nullptr, 0, 50, &AnswerCandidates);
        EXPECT_EQ(qn::adl::ChoosePostalCandidate(nullptr, record, found), c.expected)
            << static_cast<int>(c.answer);
    }
    // The callback fills the list anew each time, so these are the lines of the last case. A line
    // is 〒, the code, a full-width space and the address.
    EXPECT_EQ(g_candidateLines, (std::vector<std::wstring>{L"〒060-0042　北海道札幌市中央区大通西（１～１９丁目）",
                                                            L"〒064-0820　北海道札幌市中央区大通西（２０丁目以降）"}));
    // The record is shown as the name, a full-width space and the address.
    EXPECT_EQ(g_candidateRecord, L"𠮷田　太郎　北海道札幌市中央区大通西1丁目");
    // Nothing to choose from: nobody is asked.
    EXPECT_EQ(qn::adl::ChoosePostalCandidate(nullptr, record, {}), qn::adl::kPostalChoiceSkip);
}

#include "addressbook/win/MarkIcon.h"

namespace {

// Which picture a mark gets: by what the mark means, not by its column.
TEST(MarkIcon, EachMeaningHasItsPicture)
{
    using qn::adl::ItemDef;
    using qn::adl::Kind;
    using qn::adl::MarkIcon;
    // Sets only what the choice of picture depends on: the kind, the role and, for tabs that were
    // renamed, their names.
    const auto mark = [](int role, std::vector<std::u16string> marks = {}) {
        ItemDef d;
        d.kind = Kind::Mark;
        d.role = role;
        d.marks = std::move(marks);
        return d;
    };
    // These two differ from the marks in kind alone and have no role set, so they show that the
    // same ○ gives a picture for one kind and none for another.
    ItemDef mimai;
    mimai.kind = Kind::MimaiMark;
    ItemDef relation;
    relation.kind = Kind::Choice;
    struct Case {
        ItemDef def;
        const char16_t* text;
        MarkIcon icon;
    };
    // Tab names go by their place in the list: 本社 is the second and gets the work picture, 別荘 the
    // third and gets none. With no names given, 自宅 and 勤務先 are recognised as they are.
    const Case cases[] = {
        {mark(305), u"済", MarkIcon::Printed},
        {mark(305), u"×", MarkIcon::Excluded},
        {mark(305), u"", MarkIcon::None},
        {mark(303), u"○", MarkIcon::On},
        {mark(307), u"○", MarkIcon::On},
        {mark(301), u"自宅", MarkIcon::Home},
        {mark(301), u"勤務先", MarkIcon::Work},
        {mark(301, {u"実家", u"本社", u"別荘"}), u"本社", MarkIcon::Work},  // renamed tabs keep their pictures
        {mark(301, {u"実家", u"本社", u"別荘"}), u"別荘", MarkIcon::None},  // further tabs keep their names
        {mark(308), u"連名1", MarkIcon::None},
        {mark(309), u"③", MarkIcon::None},  // the document's number says more than a picture
        {mimai, u"○", MarkIcon::On},
        {mimai, u"喪", MarkIcon::None},  // the character itself, never a box
        {relation, u"○", MarkIcon::None},  // only marks become pictures
    };
    for (const Case& c : cases)
        EXPECT_EQ(qn::adl::MarkIconOf(c.def, c.text), c.icon) << "role " << c.def.role << " case " << (&c - cases);
}

// A new book's send/receive columns show their whole headings
// ("2027年賀状送", "2027年賀状受"), in the face the list draws them with.
TEST_F(GridTest, SendReceiveHeadingsFitTheirColumns)
{
    const GridLayout& layout = AttachedGrid()->Layout();
    const auto& columns = layout.columns();
    HDC dc = GetDC(grid_);
    // A fresh device context has the system's default font, so the list's own must be selected or
    // the widths would be measured in the wrong face. The old one is put back before the release.
    HGDIOBJ old = SelectObject(dc, AttachedGrid()->Font());
    for (int item : {103, 104}) {  // shown in a new book
        // Negative when the column is not shown; asserted because it is used as an index below.
        const int c = layout.columnOf(item);
        ASSERT_GE(c, 0) << item;
        CSprData name;
        ASSERT_EQ(ADL_GetMandataOne(2, item, 20, name), 0);
        const std::u16string text = name.ToText().Str();
        // Copied unit by unit, which keeps the text intact because wchar_t is 16 bits on Windows.
        const std::wstring heading(text.begin(), text.end());
        // Four digits and four characters: 2027 and 年賀状送 make 8.
        EXPECT_EQ(heading.size(), 8u) << "2027年賀状送 and the like";
        SIZE extent{};
        GetTextExtentPoint32W(dc, heading.c_str(), static_cast<int>(heading.size()), &extent);
        EXPECT_GE(columns[c].width, extent.cx) << columns[c].item;
    }
    SelectObject(dc, old);
    ReleaseDC(grid_, dc);
    pctest::SaveScreenshot(pctest::CaptureClient(grid_), "address-list-send-receive-headings");
}

// With pictures wanted, the printed mark "済" is a green tick and "×" a red
// cross; switched off (the program's 住所録アイコン表示), both are text again.
TEST_F(GridTest, MarksArePicturesUnlessTheUserWantsTexts)
{
    constexpr wchar_t kState[] = L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\State";
    // Stores the setting under the current user, then has the engine display the list again and
    // paints it at once. The value must be written before the display call, so that the new
    // picture is drawn with it.
    const auto setIcons = [&](DWORD on) {
        HKEY key = nullptr;
        // A failure here leaves only the lambda, not the test.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kState, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, L"AddressIcon", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
        RegCloseKey(key);
        ASSERT_EQ(ADL_ExeDisplay(), 0);
        UpdateWindow(grid_);
    };
    // The order fixes the columns used below: name 0, item 10 in 1, item 11 in 2 and item 103 in
    // 3.
    ADL_EditMandataCol(adltest::Ints({kItemName, 10, 11, 103}));
    const int first = ADL_ChgRdno2Rid(1, -3, -3, -1);
    ASSERT_GT(ADL_ChgRecordItem(first, 2, 10, adltest::Text(u"済"), 0), 0);
    ASSERT_GT(ADL_ChgRecordItem(first, 2, 11, adltest::Text(u"×"), 0), 0);
    ASSERT_GT(ADL_ChgRecordItem(first, 2, 103, adltest::Text(u"喪"), 0), 0);
    ADL_JmpRecordTopItemTop();
    GridRect front, back, sent;
    ASSERT_TRUE(AttachedGrid()->Layout().cellRect(0, 1, front));
    ASSERT_TRUE(AttachedGrid()->Layout().cellRect(0, 2, back));
    ASSERT_TRUE(AttachedGrid()->Layout().cellRect(0, 3, sent));
    const RECT frontBox{front.left, front.top, front.right, front.bottom};
    const RECT backBox{back.left, back.top, back.right, back.bottom};
    // The cell's pixels, to compare the 喪 mark drawn with and without pictures.
    const auto cell = [&](const pctest::Capture& picture) {
        std::vector<COLORREF> out;
        for (int y = sent.top; y < sent.bottom; ++y)
            for (int x = sent.left; x < sent.right; ++x) out.push_back(picture.At(x, y));
        return out;
    };
    // The exact colours of the tick and the cross; finding one in a cell tells a picture from
    // text.
    const COLORREF green = RGB(0x1E, 0x8C, 0x3C), red = RGB(0xD0, 0x20, 0x20);
    // An empty rectangle means that the colour does not occur in the box.
    const auto holds = [](const pctest::Capture& picture, const RECT& box, COLORREF colour) {
        const RECT found = picture.Find(box, colour);
        return !IsRectEmpty(&found);
    };

    setIcons(1);
    const pctest::Capture pictures = pctest::CaptureClient(grid_);
    pctest::SaveScreenshot(pictures, "address-list-icons");
    EXPECT_TRUE(holds(pictures, frontBox, green)) << "済 as a tick";
    // The tick's cell has no red, so the two pictures have not been mixed up.
    EXPECT_FALSE(holds(pictures, frontBox, red));
    EXPECT_TRUE(holds(pictures, backBox, red)) << "× as a cross";

    // The same records and cells again, now as text: neither colour may be left.
    setIcons(0);
    const pctest::Capture texts = pctest::CaptureClient(grid_);
    EXPECT_FALSE(holds(texts, frontBox, green));
    EXPECT_FALSE(holds(texts, backBox, red));
    EXPECT_NE(texts.pixels, pictures.pixels);
    const std::vector<COLORREF> written = cell(texts);
    // All three channels must be low, so the background and the pale edges of the strokes do not
    // count.
    const auto dark = [](COLORREF c) { return GetRValue(c) < 0x60 && GetGValue(c) < 0x60 && GetBValue(c) < 0x60; };
    // Guards the comparison below, which two empty cells would pass as well.
    EXPECT_GT(std::count_if(written.begin(), written.end(), dark), 10) << "喪 written in the cell";
    EXPECT_EQ(cell(pictures), cell(texts)) << "喪 is the same character with pictures on";
    // Removed because it lies in the real settings of the user running the tests and would outlast
    // this test.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kState, L"AddressIcon");
}

}  // namespace
