// The library's tab strip: layout rules, selection, scrolling, its messages
// and notifications, and what it tells accessibility tools.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WindowTestKit.h"
#include "uilib/accessibility/QxAccessibleBase.h"
#include "uilib/controls/QxTabControl.h"
#include "uilib/controls/QxTabLayout.h"
#include "uilib/dialog/QxTabbedPage.h"

namespace {

// --- Layout ----------------------------------------------------------------

int Right(const QxTabLayoutResult& out, size_t i) { return out.rects[i].right; }

// The same input is laid out three times with only the style replaced, so the differences come
// from the style alone. With no style flag a single row stretches to fill the client width; the
// natural widths add up to 150 here, well inside 200.
TEST(TabLayoutTest, OneRowSharesTheWidthOrKeepsNaturalWidths) {
    QxTabLayoutInput in;
    in.natural = {40, 60, 50};
    in.clientWidth = 200;
    in.rowHeight = 18;
    QxTabLayoutResult shared = LayoutTabs(in);
    // (3 + 200 - 2 - 2) / 3 = 66 rest 1: widths 65, 64, 64; each tab starts
    // where the last ended, less one pixel of shared edge.
    EXPECT_EQ(shared.widths, (std::vector<int>{65, 64, 64}));
    EXPECT_EQ(shared.rects[0].left, kTabEdgeCx);
    // The step from one tab to the next is its width plus kTabEdgeCx less one. With an edge of 2
    // the second tab starts at 2 + 65 + 1 = 68, the third at 68 + 64 + 1 = 133, and that one ends
    // at 197.
    EXPECT_EQ(shared.rects[1].left, kTabEdgeCx + 65 + kTabEdgeCx - 1);
    // The lift is kept free above and below the row, so a tab that isn't lifted is exactly
    // rowHeight tall.
    EXPECT_EQ(shared.height, 18 + 2 * kTabLiftCy);
    EXPECT_EQ(shared.rects[0].top, kTabLiftCy);
    EXPECT_EQ(shared.rects[0].bottom, shared.height - kTabLiftCy);

    // Fixed width gives each tab the widest natural width, here 60, and does not stretch them to
    // the 200 available.
    in.style = TCS_FIXEDWIDTH;
    EXPECT_EQ(LayoutTabs(in).widths, (std::vector<int>{60, 60, 60}));
    in.style = TCS_RAGGEDRIGHT;
    EXPECT_EQ(LayoutTabs(in).widths, (std::vector<int>{40, 60, 50}));
}

TEST(TabLayoutTest, OneRowCutsAtTheArrowsAndScrolls) {
    QxTabLayoutInput in;
    in.natural = {60, 60, 60, 60};
    in.clientWidth = 150;
    in.rowHeight = 18;
    in.style = TCS_RAGGEDRIGHT;
    in.arrowsLeft = 110;
    QxTabLayoutResult out = LayoutTabs(in);
    // Tab 0 at 2..62, tab 1 at 63..123 is cut at 110, tabs 2 and 3 are gone.
    EXPECT_EQ(out.rects[1].right, 110);
    // The flag tells a cut tab from one that merely ends at the arrows, which its rectangle alone
    // could not show.
    EXPECT_TRUE(out.truncated[1]);
    // Tab 2 would start at 63 + 60 + 1 = 124, beyond the arrows at 110. A tab with no visible part
    // gets an empty rectangle, so its index in rects stays valid.
    EXPECT_TRUE(::IsRectEmpty(&out.rects[2]));
    EXPECT_TRUE(::IsRectEmpty(&out.rects[3]));
    // Scrolling is by whole tabs: those before firstVisible get empty rectangles and the first
    // visible one starts at the left edge again.
    in.firstVisible = 2;
    out = LayoutTabs(in);
    EXPECT_TRUE(::IsRectEmpty(&out.rects[0]));
    EXPECT_EQ(out.rects[2].left, kTabEdgeCx);
    EXPECT_EQ(out.rects[3].right, 110);  // 63..123 again, cut
}

// In multi-line mode the rows are stretched to one common right end even with the ragged style
// set, and the order of the rows depends on the anchor tab.
TEST(TabLayoutTest, RowsEndFlushAndTheAnchorsRowIsAtTheBottom) {
    QxTabLayoutInput in;
    in.natural = {30, 30, 30, 30, 30, 30, 30};
    in.rowHeight = 18;
    in.style = TCS_MULTILINE | TCS_RAGGEDRIGHT;
    // Five tabs of 30, each sharing an edge pixel with the next, end at
    // 2 + 4 * 31 + 30 = 156; the row keeps edge and one pixel, 13 are free.
    in.clientWidth = 156 + kTabEdgeCx + 1 + 13;
    in.anchor = 0;
    QxTabLayoutResult out = LayoutTabs(in);
    // The client width comes to 172. A sixth tab would end at 156 + 31 = 187, so tabs 5 and 6 go
    // into a second row.
    ASSERT_EQ(out.rows, 2);
    int step = 18 + kTabLiftCy;
    EXPECT_EQ(out.height, 2 * step + kTabLiftCy);
    EXPECT_EQ(Right(out, 4), in.clientWidth - kTabEdgeCx - 1);  // flush
    // Each tab of the full row is widened by the whole-number share, so the step grows from 31 to
    // 33. The division leaves 3 pixels, yet the row must still end flush.
    EXPECT_EQ(out.rects[1].left - out.rects[0].left, 31 + 2);   // 13 / 5 = 2 each
    // Tab 0's row is the one next to the page.
    EXPECT_EQ(out.rects[0].top, step + kTabLiftCy);
    EXPECT_EQ(out.rects[5].top, kTabLiftCy);
    // Moving the anchor to tab 6 swaps the two rows as wholes; which tabs share a row does not
    // change.
    in.anchor = 6;
    out = LayoutTabs(in);
    EXPECT_EQ(out.rects[5].top, step + kTabLiftCy);
    EXPECT_EQ(out.rects[0].top, kTabLiftCy);
    // No room at all: nothing is placed.
    in.clientWidth = 0;
    out = LayoutTabs(in);
    // A width of -1 marks a tab that was never measured into a row, as distinct from a real width
    // of 0.
    EXPECT_EQ(out.widths[0], -1);
    EXPECT_TRUE(::IsRectEmpty(&out.rects[0]));
}

// --- The control ------------------------------------------------------------

// The strip's parent: records notifications and can refuse a change.
class TabParent : public CFwWnd {
public:
    // Each WM_NOTIFY is recorded in arrival order and answered here, without reaching the base
    // class. Only the question before a selection change gets the settable answer; other
    // notifications get 0.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            codes.push_back(static_cast<int>(header->code));
            ids.push_back(header->idFrom);
            if (header->code == static_cast<UINT>(TCN_SELCHANGING))
                return refuse;
            return 0;
        }
        return CFwWnd::WindowProc(msg, wParam, lParam);
    }
    std::vector<int> codes;
    std::vector<UINT_PTR> ids;
    // Nonzero refuses the pending change, zero allows it. It stays in force until a test sets it
    // again.
    LRESULT refuse = 0;
};

// Sets up a visible parent holding the strip and a button. The strip's window is not created by
// SetUp but by Make, since each test wants its own style, captions and width.
class TabControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420, 200, nullptr,
                                    nullptr));
        ::SendMessageA(parent.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
        // A second control that can hold the focus, so tests can put it somewhere definite outside
        // the strip. It is a child of the parent and goes away with it.
        other = ::CreateWindowExA(0, "BUTTON", "other", WS_CHILD | WS_VISIBLE, 10, 140, 60, 20, parent.m_hWnd,
                                  nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The strip goes first, while its parent still exists. The check covers a test that
        // stopped before Make had created the window.
        if (tabs.m_hWnd)
            tabs.DestroyWindow();
        parent.DestroyWindow();
    }
    // Builds the strip and one page per caption, in order, so pages[i] is the page behind tab i
    // until a tab is deleted. A failed assertion in here leaves only this helper; the calling test
    // goes on.
    void Make(DWORD style, const std::vector<std::wstring>& captions, int width = 380) {
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | style, {10, 10, 10 + width, 120}, &parent, 55));
        for (const std::wstring& caption : captions) {
            pages.push_back(std::make_unique<CQxTabbedPage>(0));
            pages.back()->SetCaption(caption);
            // The strip gets a plain pointer and the page stays owned by the fixture. The page
            // must outlive its use by the strip, because captions are read from it and written to
            // it through tab messages.
            tabs.InsertItem(pages.back().get());
        }
        ::SetWindowPos(tabs.m_hWnd, nullptr, 10, 10, width, 110, SWP_NOZORDER);
    }
    // Gives a point in the strip's client coordinates, ready for mouse messages. The index must be
    // that of an existing tab, as the item is used without a check.
    POINT Centre(int index) {
        const RECT& rc = tabs.GetItem(index)->rect;
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    TabParent parent;
    HWND other = nullptr;
    CQxTabControl tabs;
    std::vector<std::unique_ptr<CQxTabbedPage>> pages;
};

TEST_F(TabControlTest, SelectionRefusalsAndWrapping) {
    Make(0, {L"宛名", L"差出人", L"郵便番号"});
    HWND h = tabs.m_hWnd;
    EXPECT_EQ(::SendMessageA(h, TCM_SETCURSEL, 1, 0), -1);  // from none
    EXPECT_EQ(tabs.GetCurSel(), 1);
    tabs.EnableItem(0, FALSE);
    // The cases build on each other: each starts from the selection the previous one left,
    // beginning with tab 1. Left from 1 meets disabled tab 0 and goes round to 2; Right from 2
    // skips 0 and lands on 1. Changing the order changes the expected values.
    struct Case {
        const char* what;
        UINT message;
        WPARAM key;
        LRESULT refuse;
        int expected;
    } cases[] = {
        {"disabled tab refused", TCM_SETCURSEL, 0, 0, 1},
        {"Left wraps past the disabled first tab", WM_KEYDOWN, VK_LEFT, 0, 2},
        {"Right wraps, skipping it again", WM_KEYDOWN, VK_RIGHT, 0, 1},
        {"the parent refuses", WM_KEYDOWN, VK_DOWN, 1, 1},
        {"the current tab stays", TCM_SETCURSEL, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parent.refuse = c.refuse;
        ::SendMessageA(h, c.message, c.key, 0);
        EXPECT_EQ(tabs.GetCurSel(), c.expected);
    }
    parent.refuse = 0;
    // The message returns the previous selection on success and -1 on refusal. Selecting the
    // current tab counts as success, so the next line gets 1 back, and so does the move from 1 to
    // 2 after it.
    EXPECT_EQ(::SendMessageA(h, TCM_SETCURSEL, 0, 0), -1);
    EXPECT_EQ(::SendMessageA(h, TCM_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(::SendMessageA(h, TCM_SETCURSEL, 2, 0), 1);
    // This message also moves the selection, but its result is 0 whatever was selected before,
    // here tab 2.
    EXPECT_EQ(::SendMessageA(h, TCM_SETCURFOCUS, 1, 0), 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // Every notification carries the library's id, not the window's.
    for (UINT_PTR id : parent.ids)
        EXPECT_EQ(id, kTabControlId);
    // Deleting tabs moves the selection down; with none left it is 0.
    tabs.DeleteItem(0);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    tabs.DeleteItem(0);
    tabs.DeleteItem(0);
    EXPECT_EQ(tabs.GetItemCount(), 0);
    // An index of 0 therefore does not prove that a tab exists; the item count has to be asked as
    // well.
    EXPECT_EQ(tabs.GetCurSel(), 0);
}

TEST_F(TabControlTest, ClicksSelectAndTakeTheFocusOnlyWhenTheyShould) {
    Make(0, {L"宛名", L"差出人", L"郵便番号"});
    tabs.SetCurSel(0);
    // The selection carries over from case to case, 0 to 1 to 2, so the last two clicks really
    // land on a tab that isn't selected yet. The focus is set anew for each.
    struct Case {
        const char* what;
        int tab;
        bool focusFirst;  // the strip has the focus before the click
        int selected;
        bool focused;
    } cases[] = {
        {"the selected tab takes the focus", 0, false, 0, true},
        {"another tab, focus elsewhere: selected, focus stays", 1, false, 1, false},
        {"another tab with the focus: keeps it", 2, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::SetFocus(c.focusFirst ? tabs.m_hWnd : other);
        // Dropping the earlier codes makes sure that the last one recorded belongs to this click.
        parent.codes.clear();
        POINT at = Centre(c.tab);
        pctest::SendClick(tabs.m_hWnd, at.x, at.y);
        EXPECT_EQ(tabs.GetCurSel(), c.selected);
        EXPECT_EQ(::GetFocus() == tabs.m_hWnd, c.focused);
        ASSERT_FALSE(parent.codes.empty());
        // The click is reported last, after whatever notifications the selection change sent, so a
        // parent handling it already sees the new selection.
        EXPECT_EQ(parent.codes.back(), NM_CLICK);
    }
}

// Seven captions in 200 pixels cannot all fit in one ragged row, which is what brings up the
// arrows.
TEST_F(TabControlTest, TheArrowScrollsAtOnceThenOnEveryTimerTick) {
    Make(TCS_RAGGEDRIGHT, {L"宛名", L"差出人", L"郵便番号", L"文面", L"印刷", L"住所録", L"オプション"}, 200);
    ASSERT_TRUE(tabs.AreArrowsShown());
    const RECT& arrows = tabs.GetArrowsRect();
    // Three quarters of the way across is the middle of the right-hand arrow. For a rectangle from
    // 160 to 200 this gives (160 + 600) / 4 = 190.
    POINT right = {(arrows.left + 3 * arrows.right) / 4, (arrows.top + arrows.bottom) / 2};
    TCHITTESTINFO info = {right, 0};
    // A point on the arrows belongs to no tab, even where a tab's natural width would reach
    // beneath them.
    EXPECT_EQ(::SendMessageA(tabs.m_hWnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), -1);
    EXPECT_EQ(info.flags, static_cast<UINT>(TCHT_NOWHERE));
    ::SendMessageA(tabs.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(right.x, right.y));
    EXPECT_EQ(tabs.GetFirstVisible(), 1);
    // The capture keeps mouse messages coming while the button is held, even when the pointer
    // leaves the strip.
    EXPECT_EQ(::GetCapture(), tabs.m_hWnd);
    ::SendMessageA(tabs.m_hWnd, WM_TIMER, kTabScrollTimer, 0);
    EXPECT_EQ(tabs.GetFirstVisible(), 2);
    // Off the arrow the ticks do nothing; back on it, one step at once.
    ::SendMessageA(tabs.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageA(tabs.m_hWnd, WM_TIMER, kTabScrollTimer, 0);
    EXPECT_EQ(tabs.GetFirstVisible(), 2);
    ::SendMessageA(tabs.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(right.x, right.y));
    EXPECT_EQ(tabs.GetFirstVisible(), 3);
    ::SendMessageA(tabs.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(right.x, right.y));
    EXPECT_NE(::GetCapture(), tabs.m_hWnd);
    ::SendMessageA(tabs.m_hWnd, WM_TIMER, kTabScrollTimer, 0);
    // A tick that arrives after the release must not scroll, so the strip cannot rely on the timer
    // alone to know that the arrow is held.
    EXPECT_EQ(tabs.GetFirstVisible(), 3);
    // Selecting the first tab brings it back into view.
    EXPECT_EQ(::SendMessageA(tabs.m_hWnd, TCM_SETCURSEL, 0, 0), -1);  // from none
    EXPECT_EQ(tabs.GetFirstVisible(), 0);
}

TEST_F(TabControlTest, ItemTextsAreConvertedAndParamsAreZero) {
    Make(0, {L"差出人", L""});
    char narrow[16] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
    item.pszText = narrow;
    item.cchTextMax = sizeof narrow;
    // A value other than the expected 0, so the check below shows that the field was really
    // written.
    item.lParam = 77;
    ASSERT_EQ(::SendMessageA(tabs.m_hWnd, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)), 1);
    EXPECT_STREQ(narrow, "\x8d\xb7\x8f\x6f\x90\x6c");  // 差出人 in code page 932
    EXPECT_EQ(item.lParam, 0);
    EXPECT_EQ(item.iImage, -1);
    // A short buffer gets what fits, terminated, never half a character's
    // worth past the end.
    item.cchTextMax = 3;
    // A marker just behind the three bytes offered. The first character takes two bytes in this
    // code page and the terminator the third, so the marker must survive.
    narrow[3] = 'x';
    ::SendMessageA(tabs.m_hWnd, TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(narrow[2], 0);
    EXPECT_EQ(narrow[3], 'x');
    wchar_t wide[16] = {};
    TCITEMW itemW = {};
    itemW.mask = TCIF_TEXT;
    itemW.pszText = wide;
    itemW.cchTextMax = 16;
    ASSERT_EQ(::SendMessageW(tabs.m_hWnd, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&itemW)), 1);
    EXPECT_STREQ(wide, L"差出人");
    // Renaming through the message renames the page.
    item.mask = TCIF_TEXT;
    // The bytes are in code page 932, matching the narrow form of the message; the page stores the
    // caption as wide text.
    char renamed[] = "\x88\xb6\x96\xbc";  // 宛名
    item.pszText = renamed;
    ASSERT_EQ(::SendMessageA(tabs.m_hWnd, TCM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item)), 1);
    EXPECT_EQ(pages[1]->GetCaption(), L"宛名");
    // There are only two tabs, so index 5 fails with 0. Null structures are refused too: 0 for the
    // item message, -1 for the hit test, whose 0 would mean the first tab.
    EXPECT_EQ(::SendMessageA(tabs.m_hWnd, TCM_GETITEMA, 5, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(::SendMessageA(tabs.m_hWnd, TCM_GETITEMA, 0, 0), 0);
    EXPECT_EQ(::SendMessageA(tabs.m_hWnd, TCM_HITTEST, 0, 0), -1);
}

TEST_F(TabControlTest, AccessibleTabsAnswerAsTabs) {
    Make(0, {L"宛名", L"", L"郵便番号"});
    tabs.SetCurSel(0);
    ASSERT_TRUE(IsAccessibilityAvailable());
    ::CoInitialize(nullptr);
    IAccessible* object = nullptr;
    ASSERT_HRESULT_SUCCEEDED(CallAccessibleObjectFromWindow(tabs.m_hWnd, static_cast<DWORD>(OBJID_CLIENT),
                                                            IID_IAccessible, reinterpret_cast<void**>(&object)));
    // Child ids count from 1 and 0 stands for the strip itself, so child 3 is the tab with index 2
    // and child 2 is the one without a caption.
    VARIANT self = ChildIdVariant(0), last = ChildIdVariant(3), empty = ChildIdVariant(2), end;
    long count = 0;
    object->get_accChildCount(&count);
    EXPECT_EQ(count, 3);
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(ChildIdVariant(1), &name), S_OK);
    EXPECT_STREQ(name, L"宛名");
    ::SysFreeString(name);
    // An empty caption is reported as having no name, not as an empty string.
    EXPECT_EQ(object->get_accName(empty, &name), S_FALSE);
    VARIANT role;
    object->get_accRole(self, &role);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PAGETABLIST);
    object->get_accRole(last, &role);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PAGETAB);
    // Navigation stops at the ends, unlike the arrow keys, which go round. Only the strip has a
    // first and last child; a tab has none, and an unknown direction is an error rather than an
    // empty answer.
    struct Nav {
        long direction;
        VARIANT start;
        HRESULT hr;
        VARTYPE vt;
        long child;
    } navs[] = {
        {NAVDIR_NEXT, last, S_FALSE, VT_EMPTY, 0},
        {NAVDIR_FIRSTCHILD, self, S_OK, VT_I4, 1},
        {NAVDIR_LASTCHILD, self, S_OK, VT_I4, 3},
        {NAVDIR_LEFT, last, S_OK, VT_I4, 2},
        {NAVDIR_FIRSTCHILD, last, S_FALSE, VT_EMPTY, 0},
        {9, self, E_INVALIDARG, VT_EMPTY, 0},
    };
    for (const Nav& n : navs) {
        SCOPED_TRACE(n.direction);
        EXPECT_EQ(object->accNavigate(n.direction, n.start, &end), n.hr);
        EXPECT_EQ(end.vt, n.vt);
        // An empty VARIANT carries no child id, so its value is compared only when one is
        // expected.
        if (n.vt == VT_I4) {
            EXPECT_EQ(end.lVal, n.child);
        }
    }
    // Taking the focus is refused while the strip does not have it;
    // taking the selection works.
    ::SetFocus(other);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, last), S_FALSE);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, last), S_OK);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    // 32 lies outside the defined selection flags and is rejected as an argument, not merely left
    // undone.
    EXPECT_EQ(object->accSelect(32, last), E_INVALIDARG);
    ::SetFocus(tabs.m_hWnd);
    // With the focus already in the strip, giving it to a tab means selecting that tab, so the
    // selection moves from 2 back to 0.
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, ChildIdVariant(1)), S_OK);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    VARIANT state;
    object->get_accState(ChildIdVariant(1), &state);
    EXPECT_EQ(state.lVal, STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED |
                              STATE_SYSTEM_SELECTED);
    object->get_accFocus(&end);
    EXPECT_EQ(end.lVal, 1);
    // The interface has to be released while COM is still initialised on this thread.
    object->Release();
    ::CoUninitialize();
}

}  // namespace
