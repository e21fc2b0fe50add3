/*
 * Drives two combo box controls with window messages and through their C++ interface, then checks
 * the answers, the text and the events the parent recorded. In the first fixture a proxy shares
 * the control's window handle, so one test can mix messages, proxy calls and direct reads of the
 * control. Events pile up in the parent, which is why tests clear them after filling the list and
 * then compare the whole sequence that follows. The second control is steered through the list box
 * it holds as child 1, and its list class is also tested alone, without a window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TextControlTestSupport.h"
#include "controls/dialog/text/QNCombo.h"
#include "controls/dialog/text/QNStandardCombo.h"
#include "controls/dialog/text/TextControlProxies.h"

namespace {

class ComboTest : public OneControlTest<CQNCombo> {
protected:
    void SetUp() override {
        Create("QNCombo10", 300, 160, 24);
        proxy.m_hWnd = window;
    }
    void TearDown() override {
        // The handle is cleared before the base class tears down, so the proxy does not go on
        // naming a window that is gone.
        proxy.m_hWnd = nullptr;
        OneControlTest::TearDown();
    }
    // This is the ANSI entry point, so text in the standard CB_ messages travels as code-page
    // bytes, not UTF-16.
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return ::SendMessageA(window, msg, wParam, lParam); }
    LRESULT SendText(UINT msg, WPARAM wParam, const char* text) {
        return Send(msg, wParam, reinterpret_cast<LPARAM>(text));
    }
    // Copies the recorded events in order but drops one kind, 5 by default, so the exact sequences
    // compared below do not depend on when or how often it fires.
    std::vector<ControlEvent> Events(DISPID ignore = 5) const {
        std::vector<ControlEvent> events;
        for (const ControlEvent& e : parent.events)
            if (e.dispid != ignore)
                events.push_back(e);
        return events;
    }

    // Bound to the base class's pointer variable itself, so it shows whatever is stored there
    // after construction.
    CQNCombo*& combo = control;
    CQNComboProxy proxy;
};

// Two index bases meet here: the messages count items from 0, while the proxy counts from 1. The
// fourth item is therefore 4 to AddString but 3 to CB_GETLBTEXT.
TEST_F(ComboTest, ItemMessagesAnswerAsTheComboBoxDoes) {
    EXPECT_EQ(Send(CB_GETCURSEL), -1);
    EXPECT_EQ(proxy.GetSelectedItem(), -1);
    EXPECT_EQ(SendText(CB_ADDSTRING, 0, "\x93\x8c\x8b\x9e"), 0);  // 東京, code page 932
    EXPECT_EQ(Send(CB_GETCURSEL), 0);  // the first item is current at once
    EXPECT_TRUE(parent.events.empty());  // ... without an event
    EXPECT_EQ(Send(CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("abc")), 1);  // at the count: appended
    // Only two items exist, so index 3 would leave a gap and is refused.
    EXPECT_EQ(Send(CB_INSERTSTRING, 3, reinterpret_cast<LPARAM>("x")), CB_ERR);
    // This message takes a UTF-16 string even though it is sent through the ANSI call, and answers
    // with the zero-based index.
    EXPECT_EQ(Send(WM_USER + 256, 0, reinterpret_cast<LPARAM>(L"abd〜")), 2);
    EXPECT_EQ(proxy.AddString(L"髙島屋"), 4);
    EXPECT_EQ(Send(CB_GETCOUNT), 4);
    // Lengths in code-page bytes; the UTF-16 item keeps its wave dash.
    EXPECT_EQ(Send(CB_GETLBTEXTLEN, 0), 4);
    char buffer[32] = {};
    // Three double-byte characters give 6; the terminator is not counted.
    EXPECT_EQ(Send(CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "\xfb\xfc\x93\x87\x89\xae");
    EXPECT_EQ(combo->ItemText(2), L"abd〜");
    EXPECT_EQ(Send(CB_GETLBTEXT, 9, reinterpret_cast<LPARAM>(buffer)), CB_ERR);

    // The search begins after the start item and wraps round. With abc at 1 and abd〜 at 2,
    // starting at 1 finds 2, and starting at 2 passes 3 and 0 and comes back to 1. A start of -1
    // begins at the top; a start past the end or an empty text finds nothing.
    struct Find {
        UINT msg;
        int start;
        const char* text;
        LRESULT expected;
    } finds[] = {
        {CB_FINDSTRING, -1, "ab", 1},   {CB_FINDSTRING, 1, "ab", 2},       {CB_FINDSTRING, 2, "ab", 1},
        {CB_FINDSTRING, -1, "Ab", 1},   {CB_FINDSTRING, -1, "aB", CB_ERR},  // only the first character folds
        {CB_FINDSTRING, -1, "\x82\x81" "b", 1},  // ａb: the first folds across widths
        {CB_FINDSTRINGEXACT, -1, "ab", CB_ERR}, {CB_FINDSTRINGEXACT, -1, "abc", 1},
        {CB_FINDSTRING, 7, "ab", CB_ERR}, {CB_FINDSTRING, -1, "", CB_ERR},
    };
    for (const Find& f : finds) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(SendText(f.msg, static_cast<WPARAM>(f.start), f.text), f.expected);
    }

    parent.events.clear();
    EXPECT_EQ(Send(CB_SETCURSEL, 1), 1);
    EXPECT_EQ(Utf8(proxy.GetEditText()), "abc");
    // Here -1 is the normal answer and not a failure: the selection and the edit text are both
    // cleared.
    EXPECT_EQ(Send(CB_SETCURSEL, static_cast<WPARAM>(-1)), -1);
    EXPECT_EQ(proxy.GetEditText(), L"");
    // Event 2 carries the old and the new item counted from 1, with 0 for none: 1 to 2, then 2 to
    // 0.
    EXPECT_EQ(Events(), (std::vector<ControlEvent>{{300, 2, 1, 2}, {300, 2, 2, 0}}));
    EXPECT_EQ(Send(CB_SETCURSEL, 4), CB_ERR);
    EXPECT_EQ(Send(CB_DELETESTRING, 4), CB_ERR);
    // The answer is the number of items left, 3 of 4.
    EXPECT_EQ(Send(CB_DELETESTRING, 0), 3);
    Send(CB_RESETCONTENT);
    EXPECT_EQ(Send(CB_GETCOUNT), 0);
}

TEST_F(ComboTest, KeyboardOpensMovesAndCommits) {
    for (const wchar_t* item : {L"東京都", L"東京都千代田区", L"大阪府", L"京都府"})
        proxy.AddString(item);
    parent.events.clear();
    PressKey(window, VK_F4);
    EXPECT_TRUE(combo->IsOpen());
    PressKey(window, VK_DOWN);
    // The first item added was already current, so one Down goes from row 0 to row 1. The edit
    // text follows the highlight before Return commits it.
    EXPECT_EQ(combo->Highlighted(), 1);
    EXPECT_EQ(Utf8(proxy.GetEditText()), "東京都千代田区");
    PressKey(window, VK_RETURN);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(proxy.GetSelectedItem(), 2);
    // 8 before opening, 2 (old 1, new 2) before 4 (index 2, committed).
    EXPECT_EQ(Events(), (std::vector<ControlEvent>{{300, 8}, {300, 2, 1, 2}, {300, 4, 2, 1}}));

    // Typing with the list open highlights the first item that starts with the text.
    proxy.SetEditText(L"");
    PressKey(window, VK_F4);
    TypeText(window, L"大");
    EXPECT_EQ(combo->Highlighted(), 2);
    TypeText(window, L"x");
    // No item begins with 大x, so the earlier highlight is dropped rather than kept.
    EXPECT_EQ(combo->Highlighted(), -1);
    // Cleared so that the last event checked below can only come from Escape. Its first value is
    // 0, where a committed choice gave the item's number.
    parent.events.clear();
    PressKey(window, VK_ESCAPE);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(Utf8(proxy.GetEditText()), "大x");  // a typed text stays
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back().dispid, 4);
    EXPECT_EQ(Events().back().a, 0);
}

// Code that reads or sets a combo box's window text means its edit part.
TEST_F(ComboTest, TheWindowTextIsTheEditText) {
    ::SetWindowTextW(window, L"𠮷田　三郎");
    EXPECT_EQ(Utf8(proxy.GetEditText()), "𠮷田　三郎");
    TypeText(window, L"様");
    wchar_t text[16] = {};
    EXPECT_EQ(::GetWindowTextLengthW(window), 7);  // 𠮷 is two units
    EXPECT_EQ(::GetWindowTextW(window, text, 16), 7);
    EXPECT_EQ(Utf8(text), "𠮷田　三郎様");
    // A buffer too small for the pair ends before it, never inside it.
    wchar_t small[2] = {};
    ::SendMessageW(window, WM_GETTEXT, 2, reinterpret_cast<LPARAM>(small));
    EXPECT_EQ(small[0], L'\0');
    ::SetWindowTextW(window, L"");
    EXPECT_EQ(::GetWindowTextLengthW(window), 0);
}

TEST_F(ComboTest, TypingInTheOpenListHighlightsTheFirstRowItBegins) {
    for (const wchar_t* item : {L"東京都千代田区", L"東京都", L"京都府", L"かっこう", L"がっこう", L"ＡＢＣ商事"})
        proxy.AddString(item);
    struct Case {
        const wchar_t* typed;
        int highlighted;
    } cases[] = {
        {L"東京都", 0},   // the first row that begins with it, not the exact one further down
        {L"京", 2},       // a row that merely contains the text is not a match
        {L"か", 3},       // voicing counts: か is not が
        {L"が", 4},
        {L"ＡＢ", 5},
        {L"大", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        // Escape leaves typed text in place, so without this reset each case would add to the text
        // of the one before.
        proxy.SetEditText(L"");
        PressKey(window, VK_F4);
        ASSERT_TRUE(combo->IsOpen());
        TypeText(window, c.typed);
        EXPECT_EQ(combo->Highlighted(), c.highlighted);
        EXPECT_EQ(Utf8(proxy.GetEditText()), Utf8(c.typed));  // typing never replaces the text
        PressKey(window, VK_ESCAPE);
        EXPECT_FALSE(combo->IsOpen());
    }
}

TEST_F(ComboTest, MouseOpensAndPicks) {
    for (const wchar_t* item : {L"ご主人", L"奥様", L"ご家族"})
        proxy.AddString(item);
    RECT button = combo->ButtonRect();
    // The middle of the drop-down button, in the combo's client coordinates.
    LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    parent.events.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    Send(WM_LBUTTONUP, 0, at);
    ASSERT_TRUE(combo->IsOpen());
    HWND popup = combo->PopupWindow();
    const CQxListLayout& rows = combo->Engine().Layout();
    ASSERT_TRUE(rows.HasCells());
    // Cells are counted from the first visible row, so the scroll position is taken off item 2 to
    // get its cell.
    RECT item = rows.CellRect(2 - combo->Engine().Top());
    LPARAM pick = MAKELPARAM(item.left + 5, item.top + 2);
    ::SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, pick);
    ::SendMessageW(popup, WM_LBUTTONUP, 0, pick);
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(Utf8(proxy.GetEditText()), "ご家族");
    EXPECT_EQ(proxy.GetSelectedItem(), 3);
    EXPECT_EQ(::GetFocus(), window);  // the list never took the focus
    EXPECT_EQ(Events(), (std::vector<ControlEvent>{{300, 8}, {300, 2, 1, 3}, {300, 4, 3, 1}}));
}

class StandardComboTest : public OneControlTest<CQNStandardCombo> {
protected:
    void SetUp() override {
        Create("QNStandardCombo10", 400, 160, 80);
        list = ::GetDlgItem(window, 1);
        // A fatal failure in SetUp skips the test body, so the tests can use the list handle
        // without checking it.
        ASSERT_NE(list, nullptr);
    }
    int Top() const { return static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0)); }

    HWND list = nullptr;
    CQNStandardCombo*& combo = control;
};

TEST_F(StandardComboTest, TypingScrollsToTheFirstMatchWithoutSelecting) {
    for (const wchar_t* item : {L"b", L"ca", L"cb", L"cc", L"cd", L"abc", L"abd", L"ce", L"cf"})
        combo->AddItem(item);
    ::SendMessageW(list, LB_SETTOPINDEX, 8, 0);
    // The list box limits the requested top row so that its last page stays filled; reading it
    // back gives the real maximum, which caps the expected rows below.
    const int lastTop = Top();  // the list shows a few rows: this is as far as it scrolls
    ASSERT_GT(lastTop, 0);
    struct Case {
        const wchar_t* typed;
        // The expected top row: the first match, or 0 when nothing matches. Typing is
        // case-sensitive, so AB misses abc.
        int top;
    } cases[] = {{L"ab", 5}, {L"x", 0}, {L"AB", 0}, {L"cf", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        // The list is then scrolled down to row 3, so a top of 0 for x or AB proves that typing
        // moved it.
        combo->SetText(L"");
        ::SendMessageW(list, LB_SETTOPINDEX, 3, 0);
        TypeText(window, c.typed);
        EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
        EXPECT_EQ(Top(), std::min(c.top, lastTop));
    }
    EXPECT_EQ(combo->FindItem(L"ab", 0, false, true), 5);
    EXPECT_EQ(combo->FindItem(L"AB", 0, false, false), 5);
    // The start row itself is searched, unlike with CB_FINDSTRING: starting at 6 finds abd at 6.
    EXPECT_EQ(combo->FindItem(L"ab", 6, false, true), 6);
    EXPECT_EQ(combo->FindItem(L"abc", 0, true, true), 5);
    // Nine items end at row 8, and the search does not wrap, or it would find row 5.
    EXPECT_EQ(combo->FindItem(L"ab", 9, false, true), -1);
}

TEST_F(StandardComboTest, ChoosingAnItemCopiesItsText) {
    for (const wchar_t* item : {L"株式会社", L"有限会社"})
        combo->AddItem(item);
    // LB_SETCURSEL sends no notification of its own, so the test delivers LBN_SELCHANGE to the
    // combo by hand, as the list would after a click.
    parent.events.clear();
    ::SendMessageW(list, LB_SETCURSEL, 1, 0);
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(1, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(Utf8(combo->GetText()), "有限会社");
    EXPECT_TRUE(combo->Engine().Core().IsAllSelected());
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(1, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_EQ(parent.events, (std::vector<ControlEvent>{{400, 2, 0, 2}}));  // the same item again: no event
    // Keys passed up from the list: Left moves the edit's caret, Up the list.
    EXPECT_EQ(::SendMessageA(window, WM_VKEYTOITEM, MAKEWPARAM(VK_UP, 1), reinterpret_cast<LPARAM>(list)), -1);
    // To a list box, -1 means carry out the key's default action and -2 means the key has been
    // fully handled.
    EXPECT_EQ(::SendMessageA(window, WM_VKEYTOITEM, MAKEWPARAM(VK_LEFT, 1), reinterpret_cast<LPARAM>(list)), -2);
    // The chosen text was fully selected, so moving the caret left has to drop that selection.
    EXPECT_FALSE(combo->Engine().Core().HasSelection());
}

TEST(StandardComboListTest, SortModesAndCompositionPlace) {
    CQNStandardComboList list;
    const wchar_t* b = L"b";
    const wchar_t* a = L"a";
    COMPAREITEMSTRUCT item{};
    // The comparison is called directly, with the new item a against the existing b. A result of 1
    // places a after b and -1 places it before, so insertion order answers 1 even though a sorts
    // first.
    item.itemID1 = static_cast<UINT>(-1);  // being inserted
    item.itemData1 = reinterpret_cast<ULONG_PTR>(a);
    item.itemID2 = 0;
    item.itemData2 = reinterpret_cast<ULONG_PTR>(b);
    struct Case {
        CQNStandardComboList::SortMode mode;
        int expected;
    } cases[] = {{CQNStandardComboList::kInsertionOrder, 1},
                 {CQNStandardComboList::kAscending, -1},
                 {CQNStandardComboList::kDescending, 1}};
    for (const Case& c : cases) {
        list.SetSortMode(c.mode);
        EXPECT_EQ(list.CompareItem(item), c.expected);
    }
    // The result lies 2 to the left of and 22 above the given point; a negative coordinate is
    // returned as it is.
    POINT p = CQNStandardComboList::CompositionPoint({10, 4}, 0, 20);
    EXPECT_EQ(p.x, 8);
    EXPECT_EQ(p.y, -18);
}

}  // namespace
