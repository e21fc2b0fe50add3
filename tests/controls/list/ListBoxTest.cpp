// The list box: its list-box messages in code page 932 with Japanese rows,
// the selection modes by mouse and keyboard, the events in order, type-ahead
// and scrolling to an item.
#include <string>
#include <tuple>
#include <vector>

#include "ListTestSupport.h"
#include "WindowTestKit.h"
#include "controls/list/ListScrollBars.h"
#include "controls/list/QNListBox.h"

namespace {

// Code page 932 bytes of UTF-8 source text.
std::string Sjis(const char* utf8) {
    int wide = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(static_cast<size_t>(wide), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), wide);
    int bytes = ::WideCharToMultiByte(932, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(932, 0, text.c_str(), -1, out.data(), bytes, nullptr, nullptr);
    out.pop_back();
    return out;
}

class ListBoxTest : public ListWindowTest {
protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        hwnd = Create("QNListBox10", 200, 10, 10, 240, 180);
        ASSERT_NE(hwnd, nullptr);
        list = dynamic_cast<CQNListBox*>(CQxCustomControl::FromHandle(hwnd));
        ASSERT_NE(list, nullptr);
    }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return ::SendMessageA(hwnd, msg, wParam, lParam); }
    LRESULT Add(const char* utf8) { return Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Sjis(utf8).c_str())); }
    void AddNames() {
        for (const char* name : {"佐藤 花子", "鈴木 一郎", "髙橋 健太", "田中 美咲", "渡邊 翔", "伊藤 さくら", "山本 大輔",
                                 "中村 優子"})
            Add(name);
    }
    void SetMode(long mode) { list->Dispatch().CallPutProperty(CQNListBox::kDispSelectMode, VT_I4, mode); }
    // The client point in the middle of row position's text.
    POINT RowPoint(int position, int x = 60) {
        RECT rc = {};
        Send(LB_GETITEMRECT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&rc));
        return {x, (rc.top + rc.bottom) / 2};
    }
    void Click(int position, int x = 60) {
        POINT p = RowPoint(position, x);
        pctest::SendClick(hwnd, p.x, p.y);
    }
    void Key(int key, bool shift = false, bool ctrl = false) {
        pctest::SetKeyHeld(VK_SHIFT, shift);
        pctest::SetKeyHeld(VK_CONTROL, ctrl);
        Send(WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        pctest::SetKeyHeld(VK_SHIFT, false);
        pctest::SetKeyHeld(VK_CONTROL, false);
    }
    std::vector<int> Checked() {
        std::vector<int> checked(static_cast<size_t>(Send(LB_GETCOUNT)));
        for (size_t i = 0; i < checked.size(); ++i)
            checked[i] = static_cast<int>(Send(LB_GETSEL, i));
        return checked;
    }
    std::vector<int> Selected() {
        std::vector<int> positions = list->Engine().SelectedPositions();
        return positions;
    }

    HWND hwnd = nullptr;
    CQNListBox* list = nullptr;
};

TEST_F(ListBoxTest, JapaneseTextsGoInAndOutInCodePage932) {
    const char* names[] = {"佐藤 花子", "髙橋 健太", "ｻﾄｳ ﾊﾅｺ", "三重県津市", "ヴァイオリン教室"};
    for (const char* name : names) {
        LRESULT position = Add(name);
        ASSERT_GE(position, 0) << name;
        std::string bytes = Sjis(name);
        EXPECT_EQ(Send(LB_GETTEXTLEN, static_cast<WPARAM>(position)), static_cast<LRESULT>(bytes.size())) << name;
        std::vector<char> buffer(bytes.size() + 1, 'x');
        EXPECT_EQ(Send(LB_GETTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(buffer.data())),
                  static_cast<LRESULT>(bytes.size()));
        EXPECT_EQ(std::string(buffer.data()), bytes) << name;
    }
    // The list is a UTF-16 window: an 8-bit sender's bytes are converted by the
    // system on the way in, so only a missing text is the list's to refuse.
    EXPECT_EQ(Send(LB_ADDSTRING, 0, 0), LB_ERR);
    EXPECT_EQ(Send(LB_GETCOUNT), 5);
    // The UTF-16 entry takes text that code page 932 cannot hold.
    EXPECT_EQ(Send(CQNListBox::kMsgAddWide, 0, reinterpret_cast<LPARAM>(L"𠮷野家")), 5);
    EXPECT_EQ(list->Engine().At(5)->Label(), u"𠮷野家");
}

TEST_F(ListBoxTest, MessagesAnswerAsTheirTableSays) {
    AddNames();
    int count = static_cast<int>(Send(LB_GETCOUNT));
    std::string kana = Sjis("ｻﾄｳ");
    Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kana.c_str()));
    std::string tanaka = Sjis("田中"), tanakaFull = Sjis("田中 美咲"), ga = Sjis("が"), ka = Sjis("か");
    Add("がっこう");
    count += 2;
    struct Case {
        const char* what;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    } cases[] = {
        {"insert at the count does not append", LB_INSERTSTRING, static_cast<WPARAM>(count),
         reinterpret_cast<LPARAM>(tanaka.c_str()), LB_ERR},
        {"find after the last row", LB_FINDSTRING, static_cast<WPARAM>(count - 1),
         reinterpret_cast<LPARAM>(tanaka.c_str()), LB_ERR},
        {"find from the start", LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(tanaka.c_str()), 3},
        {"find cyclically", LB_FINDSTRING, 5, reinterpret_cast<LPARAM>(tanaka.c_str()), 3},
        {"exact needs the whole text", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
         reinterpret_cast<LPARAM>(tanaka.c_str()), LB_ERR},
        {"exact whole text", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
         reinterpret_cast<LPARAM>(tanakaFull.c_str()), 3},
        {"half-width kana prefix", LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kana.c_str()), 8},
        {"voiced kana finds its own row", LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(ga.c_str()), 9},
        {"unvoiced kana does not find the voiced", LB_FINDSTRING, static_cast<WPARAM>(-1),
         reinterpret_cast<LPARAM>(ka.c_str()), LB_ERR},
        {"selection count in mode 0", LB_GETSELCOUNT, 0, 0, LB_ERR},
        {"caret not supported", LB_SETCARETINDEX, 1, 0, LB_ERR},
        {"delete out of range", LB_DELETESTRING, static_cast<WPARAM>(count), 0, LB_ERR},
        {"set top out of range", LB_SETTOPINDEX, static_cast<WPARAM>(count), 0, LB_ERR},
        {"set cursel past the end", LB_SETCURSEL, static_cast<WPARAM>(count), 0, LB_ERR},
        {"item height is the row height", LB_GETITEMHEIGHT, 0, 0, list->Engine().Layout().RowHeight()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(c.msg, c.wParam, c.lParam), c.result) << c.what;
}

TEST_F(ListBoxTest, FirstRowIsFocusedButNotSelectedUntilChosen) {
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    SetMode(1);
    EXPECT_EQ(Send(LB_GETCURSEL), 0);  // an empty list in the check modes
    SetMode(0);
    AddNames();
    EXPECT_EQ(Send(LB_GETCARETINDEX), 0);
    EXPECT_EQ(Send(LB_GETSEL, 0), 0);
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(LB_GETANCHORINDEX), LB_ERR);
    EXPECT_EQ(Send(LB_SETCURSEL, 2), 2);
    EXPECT_EQ(Send(LB_GETSEL, 2), 1);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);
    EXPECT_EQ(list->Engine().SetCurSel(static_cast<int>(Send(LB_GETCOUNT))), -2);
    EXPECT_EQ(list->Engine().SetCurSel(-1), 2);
    EXPECT_EQ(Send(LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxTest, SelectionModesByMouse) {
    int box = list->Engine().TextHeight() / 2;  // inside the check box column
    struct Case {
        const char* what;
        long mode;
        int x;
        int checkedRow2;   // LB_GETSEL of row 2 afterwards (the check in modes 1-3)
        int focus;         // LB_GETCARETINDEX
        int cursel;        // LB_GETCURSEL
    } cases[] = {
        {"mode 0 selects", 0, 80, 1, 2, 2},
        {"mode 1: a click on the text checks and selects", 1, 80, 1, 2, 2},
        {"mode 3: a click on the text only selects", 3, 80, 0, 2, 2},
        {"mode 3: a click in the box only checks", 3, box, 1, 0, 0},
        {"mode 2: a click in the box only checks", 2, box, 1, 0, 0},
    };
    for (const Case& c : cases) {
        Send(LB_RESETCONTENT);
        SetMode(c.mode);
        AddNames();
        Click(2, c.x);
        EXPECT_EQ(Send(LB_GETSEL, 2), c.checkedRow2) << c.what;
        EXPECT_EQ(Send(LB_GETCARETINDEX), c.focus) << c.what;
        EXPECT_EQ(Send(LB_GETCURSEL), c.cursel) << c.what;
    }
}

TEST_F(ListBoxTest, ExtendedSelectionByMouseAndKeys) {
    SetMode(2);
    AddNames();
    Click(1);
    Key(VK_DOWN, true);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    Key(VK_UP, true);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    POINT p = RowPoint(4);
    pctest::SetKeyHeld(VK_SHIFT, true);
    pctest::SendClick(hwnd, p.x, p.y);
    pctest::SetKeyHeld(VK_SHIFT, false);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4}));
    p = RowPoint(6);
    pctest::SetKeyHeld(VK_CONTROL, true);
    pctest::SendClick(hwnd, p.x, p.y);
    pctest::SetKeyHeld(VK_CONTROL, false);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3, 4, 6}));
    Click(0);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    // Space with three rows selected, one checked, unchecks all three.
    Key(VK_DOWN, true);
    Key(VK_DOWN, true);
    Send(LB_SETSEL, TRUE, 1);
    Key(VK_SPACE);
    EXPECT_EQ(Checked(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0}));
    Key(VK_SPACE);
    EXPECT_EQ(Checked(), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Send(LB_GETSELCOUNT), 3);
    int items[8] = {};
    EXPECT_EQ(Send(LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[1], 1);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndSkipDisabledRows) {
    AddNames();
    Key(VK_DOWN);  // the first key only selects the focused row
    EXPECT_EQ(Send(LB_GETCURSEL), 0);
    list->Dispatch().CallInvoke(CQNListBox::kDispItemEnabled, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr,
                                reinterpret_cast<const BYTE*>("\x03\x03"), 2L, 0L);
    Key(VK_DOWN);
    EXPECT_EQ(Send(LB_GETCURSEL), 2);  // row 1 is disabled
    Key(VK_END);
    EXPECT_EQ(Send(LB_GETCURSEL), 7);
    Key(VK_HOME);
    EXPECT_EQ(Send(LB_GETCURSEL), 0);
    // A disabled row cannot be chosen by a message either.
    EXPECT_EQ(Send(LB_SETCURSEL, 1), LB_ERR);
}

TEST_F(ListBoxTest, EventsComeInOrder) {
    AddNames();
    parent.m_events.clear();
    Click(2);              // the implicitly focused row 1 gives way: only the selection event
    Click(3);              // the focus moves with the selection
    Key(VK_DOWN);
    POINT p = RowPoint(4);
    ::SendMessageA(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SetMode(1);
    Click(5);              // check events around the check, then the focus
    std::vector<ListEvent> expected = {
        {200, CQNListBox::kEventSelChange, {0, 3}, L""},
        {200, CQNListBox::kEventSelChange, {3, 4}, L""},
        {200, CQNListBox::kEventSelChange, {4, 5}, L""},
        {200, CQNListBox::kEventDblClick, {5}, L""},
        {200, CQNListBox::kEventCheckChanging, {6, 1}, L""},
        {200, CQNListBox::kEventCheckChanged, {6}, L""},
        {200, CQNListBox::kEventSelChange, {5, 6}, L""},
    };
    EXPECT_EQ(parent.m_events, expected);
    EXPECT_EQ(parent.m_commands, (std::vector<std::pair<int, int>>{{200, LBN_DBLCLK}}));
}

TEST_F(ListBoxTest, TypeAheadStepsThroughRowsByTheirReadings) {
    for (const char* reading : {"itou", "sasaki", "satou", "suzuki", "saitou", "takahashi"})
        Add(reading);
    list->Dispatch().CallPutProperty(CQNListBox::kDispTypeAhead, VT_I4, 1L);
    EXPECT_EQ(Send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
    auto type = [&](char ch) {
        Send(WM_CHAR, static_cast<WPARAM>(ch));
        return Send(LB_GETCURSEL);
    };
    EXPECT_EQ(type('s'), 1);
    EXPECT_EQ(type('s'), 2);  // the same letter again: the next row beginning with it
    EXPECT_EQ(type('S'), 3);  // case does not matter
    EXPECT_EQ(type('a'), 4);  // "sa" from the current row on, cyclically
    pctest::PumpFor(1200);  // a pause empties the buffer
    EXPECT_EQ(type('t'), 5);
    EXPECT_EQ(type('x'), 5);  // no row: the buffer empties, the selection stays
    ASSERT_FALSE(parent.m_events.empty());
    EXPECT_EQ(parent.m_events.back().id, CQNListBox::kEventTypeAhead);
}

TEST_F(ListBoxTest, ScrollingToAGivenRow) {
    for (int i = 0; i < 100; ++i)
        Add(("会員" + std::to_string(i)).c_str());
    int rows = list->Engine().Layout().Rows();
    ASSERT_GT(rows, 2);
    EXPECT_EQ(Send(LB_SETTOPINDEX, 40), 0);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 40);
    EXPECT_EQ(Send(LB_SETTOPINDEX, 99), 0);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 100 - rows);  // not past the last page
    EXPECT_EQ(Send(LB_SETCURSEL, 10), 10);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 10);  // scrolled up to the row
    EXPECT_EQ(Send(LB_SETCURSEL, 60), 60);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 60 - rows + 1);  // its row becomes the last
    RECT rc = {};
    EXPECT_EQ(Send(LB_GETITEMRECT, 60, reinterpret_cast<LPARAM>(&rc)), 1);
    EXPECT_EQ(Send(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc)), 0);
    Key(VK_NEXT);
    EXPECT_EQ(Send(LB_GETCURSEL), 60 + rows - 1);
    Key(VK_END);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 100 - rows);
    ::SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), 0);
    EXPECT_EQ(Send(LB_GETTOPINDEX), 20);
    // Below the last visible row: that row, with the high word set.
    LRESULT hit = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(50, 5000));
    EXPECT_EQ(HIWORD(hit), 1);
    EXPECT_EQ(LOWORD(hit), 20 + rows - 1);
    EXPECT_EQ(Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(50, 2)), 20);
}

TEST_F(ListBoxTest, DraggingBelowTheListScrollsToTheLastRow) {
    for (int i = 0; i < 30; ++i)
        Add(("行" + std::to_string(i)).c_str());
    POINT p = RowPoint(0);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, 400));
    EXPECT_TRUE(pctest::PumpUntil([&] { return Send(LB_GETCARETINDEX) == 29; }, 5000));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(p.x, 400));
    EXPECT_EQ(Send(LB_GETTOPINDEX), 30 - list->Engine().Layout().Rows());
}

TEST_F(ListBoxTest, SortingAndColumns) {
    for (const char* reading : {"わたなべ", "あおき", "さとう"})
        Add(reading);
    list->Dispatch().CallPutProperty(CQNListBox::kDispSort, VT_I4, 1L);
    char buffer[32] = {};
    Send(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::string(buffer), Sjis("あおき"));
    EXPECT_EQ(Add("かとう"), 1);  // sorted insert
    list->Dispatch().CallPutProperty(CQNListBox::kDispSort, VT_I4, 0L);
    Send(LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::string(buffer), Sjis("かとう"));  // back in the order added
    // Switching to a check mode moves the columns right by the box.
    int before = list->Engine().ColumnX(0);
    SetMode(1);
    EXPECT_EQ(list->Engine().ColumnX(0) - before, list->Engine().TextHeight() - 2);
}

TEST_F(ListBoxTest, EmptyGridDoesNotFail) {
    HWND low = Create("QNListBox10", 201, 300, 10, 100, 6);
    ASSERT_NE(low, nullptr);
    auto* shallow = dynamic_cast<CQNListBox*>(CQxCustomControl::FromHandle(low));
    shallow->Dispatch().CallPutProperty(CQNListBox::kDispPriorityLines, VT_I4, 1L);
    for (int i = 0; i < 20; ++i)
        ::SendMessageA(low, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
    EXPECT_FALSE(shallow->Engine().Layout().HasCells());
    ::UpdateWindow(low);
    ::SendMessageA(low, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageA(low, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(::SendMessageA(low, LB_GETCOUNT, 0, 0), 20);
}

}  // namespace

// The list's scroll bars along the right and bottom edges of a rectangle
// that does not start at the origin: with both shown they overlap by one
// pixel in the corner; one alone runs the rectangle's full length.
TEST(ListScrollBars, BarsRunAlongTheEdgesAndOverlapByOnePixelInTheCorner) {
    const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
    const RECT area = {10, 20, 250, 180};
    const struct {
        bool vertical, horizontal;
        RECT expectedVertical, expectedHorizontal;  // empty: not shown
    } cases[] = {
        {true, true, {250 - cx, 20, 250, 180 - cy + 1}, {10, 180 - cy, 250 - cx + 1, 180}},
        {true, false, {250 - cx, 20, 250, 180}, {}},
        {false, true, {}, {10, 180 - cy, 250, 180}},
    };
    for (const auto& c : cases) {
        HWND owner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        CQxListScrollBars bars(owner);
        // A bar shown once and hidden again is made but left where it was.
        bars.ShowVertical(true);
        bars.ShowHorizontal(true);
        bars.ShowVertical(c.vertical);
        bars.ShowHorizontal(c.horizontal);
        bars.Place(area);
        for (const auto& [bar, shown, expected] :
             {std::tuple{bars.Vertical(), c.vertical, c.expectedVertical},
              std::tuple{bars.Horizontal(), c.horizontal, c.expectedHorizontal}}) {
            ASSERT_NE(bar, nullptr);
            // The owner itself is hidden: the bar's own style says whether it shows.
            EXPECT_EQ((::GetWindowLongW(bar, GWL_STYLE) & WS_VISIBLE) != 0, shown);
            if (!shown)
                continue;
            RECT placed{};
            ::GetWindowRect(bar, &placed);
            ::MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&placed), 2);
            EXPECT_TRUE(::EqualRect(&placed, &expected))
                << c.vertical << c.horizontal << ": " << placed.left << "," << placed.top << "," << placed.right << ","
                << placed.bottom;
        }
        const RECT items = bars.ItemsRect(area);
        EXPECT_EQ(items.right, c.vertical ? 250 - cx : 250);
        EXPECT_EQ(items.bottom, c.horizontal ? 180 - cy : 180);
        ::DestroyWindow(owner);
    }
}
