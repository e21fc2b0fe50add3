// The owner-drawn report list view: whole-row selection drawn by the control
// when it must, clicks beside the columns, Ctrl+A, and texts shortened with
// "..." to fit their cells; the size grip of resizable dialogs.
#include <string>

#include "ListTestSupport.h"
#include "WindowTestKit.h"
#include "controls/list/DrawListView.h"
#include "controls/list/SizeGripWnd.h"

namespace {

// Drives a two-column, four-row report list through CDrawListView, which subclasses an ordinary
// list view window. SetUp builds the list and leaves row 0 selected, and the tests start from that
// state. OwnerDraw decides whether the view paints its rows itself or leaves them to the list
// view, so the derived fixture runs on the same data in the other mode. Results are read from item
// states or from the pixels of a captured client area, which is why each capture follows a forced
// redraw and a short pumping of messages.
class DrawListViewTest : public ListWindowTest {
protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        HWND hwnd = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 10, 400, 200,
                                      parent.m_hWnd, reinterpret_cast<HMENU>(301), ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        ASSERT_TRUE(view.SubclassWindow(hwnd));
        // The list has no rows yet, so no item can have the focus.
        EXPECT_EQ(view.GetFocusedItem(), -1);
        // As the missing-font dialog sets it up.
        view.SetFullRowSelect(1);
        view.SetShowSelAlways(1);
        // googletest calls SetUp after construction, so this reaches the derived fixture's
        // override.
        if (OwnerDraw())
            view.SetOwnerDrawMode(1);
        AddColumn(0, L"環境に無いフォント", 150, LVCFMT_LEFT);
        // A list view keeps its first column left-aligned, so right alignment has to be tried on
        // the second.
        AddColumn(1, L"置き換えるフォント", 120, LVCFMT_RIGHT);
        const wchar_t* rows[][2] = {{L"ＭＳ 明朝", L"IPA明朝"}, {L"ＭＳ ゴシック", L"IPAゴシック"},
                                    {L"HG正楷書体-PRO", L"IPA明朝"}, {L"游ゴシック", L"IPAゴシック"}};
        int index = 0;
        for (auto& row : rows) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = index;
            item.pszText = const_cast<wchar_t*>(row[0]);
            ::SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            // LVM_INSERTITEMW only takes the text of column 0; the second column needs its own
            // message. The index moves on in that message, after both cells of the row are filled.
            item.iSubItem = 1;
            item.pszText = const_cast<wchar_t*>(row[1]);
            ::SendMessageW(hwnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
        }
        view.SelectAndFocusItem(0);
    }
    void TearDown() override {
        // The list window goes first, before the base fixture takes down what it set up.
        view.DestroyWindow();
        ListWindowTest::TearDown();
    }
    void AddColumn(int index, const wchar_t* title, int width, int format) {
        LVCOLUMNW column{};
        // The list view ignores members whose mask bit is missing, so a new field here needs its
        // flag too.
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = const_cast<wchar_t*>(title);
        column.cx = width;
        column.fmt = format;
        ::SendMessageW(view.m_hWnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
    }
    bool Selected(int index) const { return view.GetItemState(index, LVIS_SELECTED) != 0; }
    virtual bool OwnerDraw() const { return true; }

    CDrawListView view;
};

// The same list where the list view's own full-row selection is used.
class DrawListViewExtendedTest : public DrawListViewTest {
protected:
    // SetOwnerDrawMode is then not called at all, leaving the view in its initial mode.
    bool OwnerDraw() const override { return false; }
};

TEST_F(DrawListViewTest, DrawsWholeRowsItselfAndTakesClicksBesideTheColumns) {
    EXPECT_FALSE(view.ExtendedStylesAvailable());
    EXPECT_TRUE(view.DrawsRowsItself());
    EXPECT_TRUE(view.GetStyle() & LVS_SHOWSELALWAYS);
    EXPECT_EQ(view.GetFocusedItem(), 0);
    int last = -1;
    EXPECT_EQ(view.GetLastColumnWidth(&last), 120);
    EXPECT_EQ(last, 1);

    RECT row{};
    view.GetItemRect(2, &row, LVIR_BOUNDS);
    // The columns end at 150 + 120 = 270, so x = 350 lies inside the window but beside every cell.
    pctest::SendClick(view.m_hWnd, 350, (row.top + row.bottom) / 2);
    EXPECT_TRUE(Selected(2));
    EXPECT_FALSE(Selected(0));
    // A helper column left behind would be the last one and change this width.
    EXPECT_EQ(view.GetLastColumnWidth(), 120) << "the helper column is gone again";

    // The selected row is drawn in the highlight colour, beyond the columns too.
    ::SetFocus(parent.m_hWnd);
    ::RedrawWindow(view.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    pctest::PumpFor(100);
    pctest::Capture capture = pctest::CaptureClient(view.m_hWnd);
    // The focus is on the parent now, yet the row keeps the full highlight colour; the list view's
    // own drawing uses the button face colour in that case, as the extended test shows. Three
    // pixels below lies row 3, which is not selected and must stay in the window colour.
    EXPECT_EQ(capture.At(360, (row.top + row.bottom) / 2), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(capture.At(360, row.bottom + 3), ::GetSysColor(COLOR_WINDOW));
}

TEST_F(DrawListViewTest, ControlAWithCtrlSelectsEveryRow) {
    ::SetFocus(view.m_hWnd);
    ::SendMessageW(view.m_hWnd, WM_KEYDOWN, 'A', 0);
    EXPECT_FALSE(Selected(3));
    // WM_KEYDOWN carries no modifier state, so Ctrl has to be held separately. It is released
    // right after the message so that later input doesn't see it.
    pctest::SetKeyHeld(VK_CONTROL, true);
    ::SendMessageW(view.m_hWnd, WM_KEYDOWN, 'A', 0);
    pctest::SetKeyHeld(VK_CONTROL, false);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Selected(i)) << i;
}

TEST_F(DrawListViewTest, TextsFitTheirCells) {
    HDC dc = ::GetDC(view.m_hWnd);
    // Without the list's font in the DC, both the measuring below and the fitting would use the
    // DC's default font.
    HGDIOBJ old = ::SelectObject(dc, font);
    auto width = [dc](const std::wstring& text) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const std::wstring name = L"HG正楷書体-PRO";
    // The last argument of FitTextWithEllipsis, 12, is room kept free beside the text. If the name
    // measured 100 pixels, a cell of 112 would show it whole and one of 111 would shorten it.
    struct Case {
        const char* name;
        int width;
        bool shortened;
    } cases[] = {
        {"fits", width(name) + 12, false},
        {"one pixel short", width(name) + 11, true},
        {"half", width(name) / 2 + 12, true},
        {"nothing", 0, true},
    };
    for (const Case& c : cases) {
        std::wstring fitted = CDrawListView::FitTextWithEllipsis(dc, name, c.width, 12);
        if (!c.shortened) {
            EXPECT_EQ(fitted, name) << c.name;
            continue;
        }
        // Even a cell of width 0 keeps one character in front of the three dots.
        ASSERT_GE(fitted.size(), 4u) << c.name;
        EXPECT_EQ(fitted.substr(fitted.size() - 3), L"...") << c.name;
        EXPECT_EQ(name.compare(0, fitted.size() - 3, fitted, 0, fitted.size() - 3), 0) << c.name;
        // At four characters nothing more can be cut, so that shortest form may be wider than its
        // cell; longer results must fit.
        if (c.width > 0 && fitted.size() > 4) {
            EXPECT_LE(width(fitted) + 12, c.width) << c.name;
        }
    }
    // An empty text gets no dots, even when there is no room.
    EXPECT_EQ(CDrawListView::FitTextWithEllipsis(dc, L"", 0, 12), L"");
    ::SelectObject(dc, old);
    ::ReleaseDC(view.m_hWnd, dc);

    // A text that fits its right-aligned column ends at the column's right edge.
    ::RedrawWindow(view.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    pctest::PumpFor(100);
    pctest::Capture capture = pctest::CaptureClient(view.m_hWnd);
    RECT row{};
    view.GetItemRect(1, &row, LVIR_BOUNDS);
    // The second column runs from 150 to 270. Row 1 is used because it isn't selected, so its text
    // has the normal window text colour.
    RECT second = {150, row.top, 270, row.bottom};
    RECT ink = capture.Find(second, ::GetSysColor(COLOR_WINDOWTEXT));
    // The ink has to reach past 261 and start after 170; left-aligned text would begin close to
    // 150.
    EXPECT_GT(ink.right, 270 - 6 - 3);
    EXPECT_GT(ink.left, 150 + 20);
}

TEST_F(DrawListViewExtendedTest, SelectedRowsReachTheRightEdge) {
    ASSERT_TRUE(view.ExtendedStylesAvailable());
    ASSERT_FALSE(view.DrawsRowsItself());
    view.SelectAndFocusItem(1);
    // Selecting row 1 doesn't deselect row 0 in a list that allows several selections. A state of
    // 0 under this mask clears both bits of row 0 alone.
    view.SetItemState(0, 0, LVIS_SELECTED | LVIS_FOCUSED);
    struct Case {
        const char* name;
        bool focused;
        bool showSelection;
        int colour;  // of the selected row beside the columns
    } cases[] = {
        {"focused", true, true, COLOR_HIGHLIGHT},
        {"not focused, selection shown", false, true, COLOR_BTNFACE},
        {"not focused, selection hidden", false, false, COLOR_WINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.SetShowSelAlways(c.showSelection ? 1 : 0);
        ::SetFocus(c.focused ? view.m_hWnd : parent.m_hWnd);
        ::RedrawWindow(view.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        pctest::PumpFor(100);
        pctest::Capture capture = pctest::CaptureClient(view.m_hWnd);
        RECT client{}, selected{}, plain{};
        ::GetClientRect(view.m_hWnd, &client);
        view.GetItemRect(1, &selected, LVIR_BOUNDS);
        view.GetItemRect(2, &plain, LVIR_BOUNDS);
        // The sample point below lies 10 pixels from the edge. If the columns reached that far, it
        // would test a cell and not the space beside them.
        ASSERT_LT(selected.right, client.right - 20) << "the columns end before the edge";
        int x = client.right - 10;
        EXPECT_EQ(capture.At(x, (selected.top + selected.bottom) / 2), ::GetSysColor(c.colour));
        // Row 2 is the counter-check: the colour must belong to the selected row and not fill the
        // whole strip.
        EXPECT_EQ(capture.At(x, (plain.top + plain.bottom) / 2), ::GetSysColor(COLOR_WINDOW));
        if (c.focused) {
            EXPECT_TRUE(pctest::SaveScreenshot(capture, "draw-list-view-full-row"));
        }
    }
}

TEST_F(ListWindowTest, SizeGripDrawsInItsCorner) {
    CSizeGripWnd grip;
    ASSERT_TRUE(grip.Create(&parent, {500, 300, 540, 340}, 401));
    ::RedrawWindow(grip.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pctest::PumpFor(50);
    pctest::Capture capture = pctest::CaptureClient(grip.m_hWnd);
    ASSERT_EQ(capture.width, 40);
    // The grip may use the last 17 pixels each way, 23 to 40. The second rectangle covers the
    // block diagonally opposite.
    RECT corner = {23, 23, 40, 40}, outside = {0, 0, 23, 23};
    RECT shadow = capture.Find(corner, ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_GT(shadow.right - shadow.left, 4) << "the grip's ridges";
    RECT stray = capture.Find(outside, ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(stray.right - stray.left, 0) << "nothing drawn outside the corner";
    grip.DestroyWindow();
}

}  // namespace
