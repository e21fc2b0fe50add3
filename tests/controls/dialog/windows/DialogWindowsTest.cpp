// The page host, the drag marker and the multi-line list box on real windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowTestKit.h"
#include "controls/dialog/windows/DragMarkerWnd.h"
#include "controls/dialog/windows/MultiLineListBox.h"
#include "controls/dialog/windows/PageHostWnd.h"
#include "framework/FwException.h"
#include "framework/FwWinApp.h"

namespace {

class WindowsTestApp : public CFwWinApp {
public:
    WindowsTestApp() : CFwWinApp("DialogWindowsTest") {}
    // Hands an exception from a window procedure to the framework's default handling.
    LRESULT ProcessWndProcException(CFwException* e, const MSG* msg) override {
        return CFwWinApp::DefaultWndProcException(e, msg, FALSE);
    }
};

// A visible top-level parent.
class ParentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One application object serves all tests: it is made at the first SetUp and lives until
        // the process ends.
        static WindowsTestApp app;
        // Registers the common control classes, among them the tab control.
        InitCommonControls();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20,
                                    400, 300, nullptr, nullptr));
        ::SendMessageA(parent.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT in the middle of a drag could leave the mouse
        // captured, which would disturb the next test.
        if (::GetCapture())
            ::ReleaseCapture();
        parent.DestroyWindow();
    }
    CFwWnd parent;
};

// --- Page host ----------------------------------------------------------------

class TestPageHost : public CPageHostWnd {
public:
    void BuildTabs() override {
        InsertItem(0, "宛名面");
        InsertItem(1, "文面");
    }
    void CreatePage(int index) override { ShowPage(index, MakePage(), FALSE); }
    CFwWnd* MakePage() {
        auto* page = new CFwWnd;
        // The page is a child of the host's parent, so it is a sibling of the host and not inside
        // it. It starts hidden and 10 by 10 pixels, so the visibility and position the tests see
        // come from ShowPage.
        page->CreateEx(0, nullptr, "page", WS_CHILD, 0, 0, 10, 10, ::GetParent(m_hWnd), nullptr);
        return page;
    }
};

using PageHostTest = ParentTest;

// Gives a child's window rectangle in its parent's client coordinates. Host and page have the same
// parent, so their rectangles can be compared directly.
RECT ChildRect(HWND child) {
    RECT rc = {};
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

TEST_F(PageHostTest, PagesSitOnePixelInsideBelowTheTabs) {
    auto* host = new TestPageHost;
    ASSERT_TRUE(host->Create(WS_CHILD | WS_VISIBLE, {10, 10, 310, 210}, &parent, 50));
    EXPECT_TRUE(host->GetStyle() & TCS_OWNERDRAWFIXED);
    host->BuildTabs();
    host->CreatePage(0);
    CFwWnd* first = host->GetPage(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsWindowVisible());
    RECT tab = {};
    host->GetItemRect(0, &tab);
    RECT frame = ChildRect(host->m_hWnd);
    // Captures by reference, so the second call uses the frame measured after resizing. The host
    // first spans 10 to 310 across, which puts the page at 11 to 309; at 250 pixels wide it spans
    // 10 to 260 and the page must end at 259.
    auto expectInside = [&]() {
        RECT page = ChildRect(first->m_hWnd);
        EXPECT_EQ(page.left, frame.left + 1);
        EXPECT_EQ(page.right, frame.right - 1);
        EXPECT_EQ(page.bottom, frame.bottom - 1);
        // The tab rectangle is relative to the host, so the host's top is added to bring it into
        // the parent's coordinates.
        EXPECT_EQ(page.top, frame.top + tab.bottom + 1);
    };
    expectInside();
    ::SetWindowPos(host->m_hWnd, nullptr, 0, 0, 250, 180, SWP_NOMOVE | SWP_NOZORDER);
    frame = ChildRect(host->m_hWnd);
    expectInside();
    EXPECT_TRUE(first->IsWindowVisible());

    // A second page hides the first; the previous tab comes back.
    EXPECT_EQ(host->ShowPage(1, host->MakePage(), FALSE), 0);
    EXPECT_FALSE(first->IsWindowVisible());
    EXPECT_EQ(host->GetCurSel(), 1);
    // ShowPage returns the index shown before, here 1. No page is passed because index 0 already
    // has one.
    EXPECT_EQ(host->ShowPage(0, nullptr, FALSE), 1);
    EXPECT_TRUE(first->IsWindowVisible());
    host->DestroyWindow();
    delete host;
}

TEST_F(PageHostTest, AnIndexBeyondThePagesNeedsAPage) {
    struct Case {
        // Decides what happens to the page being left: TRUE destroys it, FALSE only hides it.
        BOOL destroy;
    } cases[] = {{FALSE}, {TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroy);
        auto* host = new TestPageHost;
        ASSERT_TRUE(host->Create(WS_CHILD | WS_VISIBLE, {10, 10, 310, 210}, &parent, 50));
        host->BuildTabs();
        host->CreatePage(0);
        // The window handle is kept and not the page pointer, because the page may be gone after
        // the next call while IsWindow can still be asked about the handle.
        HWND first = host->GetPage(0)->m_hWnd;
        // Index 5 has no page and none is given, so the result is -1. The current page is left all
        // the same, hidden or destroyed.
        EXPECT_EQ(host->ShowPage(5, nullptr, c.destroy), -1);
        if (c.destroy) {
            EXPECT_FALSE(::IsWindow(first));
            EXPECT_EQ(host->GetPage(0), nullptr);
        } else {
            EXPECT_TRUE(::IsWindow(first));
            EXPECT_FALSE(::IsWindowVisible(first));
        }
        host->DestroyWindow();
        delete host;
    }
}

// --- Drag marker --------------------------------------------------------------

class MarkerRecorder : public IDragMarkerOwner {
public:
    void OnMarkerMoved(int vertical, int horizontal) override { moves.push_back({vertical, horizontal}); }
    // Each entry is vertical first, then horizontal, in the order of the callback's arguments.
    std::vector<std::pair<int, int>> moves;
};

using DragMarkerTest = ParentTest;

// Drags the marker sideways past its bound and back, then ends the drag with the right button. The
// vertical pointer position stays the same throughout, so OffsetY must remain 0.
TEST_F(DragMarkerTest, MarkerStopsAtItsBoundsAndResumesOnlyFromThere) {
    CDragMarkerWnd marker;
    MarkerRecorder owner;
    marker.SetBounds(-20, 20, -20, 20);
    marker.SetOwnerSink(&owner);
    ASSERT_TRUE(marker.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 10, 120, 120, parent.m_hWnd, nullptr));
    ::UpdateWindow(marker.m_hWnd);
    // Read only after UpdateWindow, since the square is known once the window has painted.
    RECT square = marker.MarkerRect();
    ASSERT_EQ(square.right - square.left, 78) << "painted";
    HWND w = marker.m_hWnd;
    int cx = (square.left + square.right) / 2, cy = (square.top + square.bottom) / 2;
    ::SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(cx, cy));
    ::SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, cy));
    ASSERT_TRUE(marker.IsDragging());
    EXPECT_EQ(::GetCapture(), w);

    // x is the pointer position and offsetX the marker's offset expected after that move. At +35
    // the marker stops at 20, so the pointer is 15 ahead. At +30 it is still ahead and nothing
    // moves; only from +20 does the marker follow again, reaching 15 at +15.
    struct Step {
        int x;
        int offsetX;
    } steps[] = {
        {cx + 10, 10},
        {cx + 35, 20},  // stops at the bound
        {cx + 30, 20},  // the pointer is still past where it stopped
        {cx + 20, 20},  // back at the stop
        {cx + 15, 15},  // moving again
    };
    for (const Step& s : steps) {
        ::SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(s.x, cy));
        EXPECT_EQ(marker.OffsetX(), s.offsetX) << s.x - cx;
    }
    EXPECT_EQ(marker.OffsetY(), 0);
    ASSERT_FALSE(owner.moves.empty());
    // The second report belongs to the move to +35: the offset was limited to 20, which is 200 in
    // tenths, and the vertical part is 0.
    EXPECT_EQ(owner.moves[1], (std::pair<int, int>{0, 200})) << "reported in tenths";

    ::SendMessageA(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(cx, cy));
    EXPECT_FALSE(marker.IsDragging()) << "a right press ends the drag";
    EXPECT_EQ(::GetCapture(), nullptr);
    size_t reported = owner.moves.size();
    ::SendMessageA(w, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cx, cy));
    // The left button flag is still set in this move, but the drag has ended, so nothing more may
    // be reported.
    EXPECT_EQ(owner.moves.size(), reported);
    marker.DestroyWindow();
}

// --- Multi-line list box -----------------------------------------------------

using MultiLineListTest = ParentTest;

TEST(MultiLineTextTest, LinesAreCountedAndTakenLikeTheListDoes) {
    EXPECT_EQ(CMultiLineListBox::CountLines(L"東京都千代田区\n千代田1-1\n"), 2) << "a final line feed adds none";
    EXPECT_EQ(CMultiLineListBox::CountLines(L"山田 太郎"), 1);
    // Each line feed ends a line, even an empty one, so two of them make two lines.
    EXPECT_EQ(CMultiLineListBox::CountLines(L"\n\n"), 2);
    std::wstring text = L"〒100-0001\r\n東京都千代田区\n千代田1-1", line;
    std::vector<std::wstring> lines;
    // Positions count from 1. Each call stores a line and returns where the next one starts, and 0
    // means that nothing was read, so the body runs only for lines really taken.
    for (size_t p = 1; (p = CMultiLineListBox::GetLine(p, text, line)) != 0;)
        lines.push_back(line);
    // The carriage return before the line feed must not remain at the end of the first line.
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"〒100-0001", L"東京都千代田区", L"千代田1-1"}));
    // Position 0 lies before the text and size + 1 lies after it. Both return 0, and the line left
    // over from the loop is emptied.
    EXPECT_EQ(CMultiLineListBox::GetLine(0, text, line), 0u);
    EXPECT_EQ(CMultiLineListBox::GetLine(text.size() + 1, text, line), 0u);
    EXPECT_TRUE(line.empty());
}

TEST_F(MultiLineListTest, ItemHeightsExtentAndSeparatorClicks) {
    CMultiLineListBox list;
    // The qualified name calls the base class Create with a plain list box class. LBS_SORT is
    // asked for on purpose, to see below that the control drops it and forces its owner-draw
    // styles.
    ASSERT_TRUE(list.CFwWnd::Create("LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_SORT,
                                    {10, 10, 300, 280}, &parent, 60));
    DWORD style = list.GetStyle();
    EXPECT_EQ(style & (LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS), static_cast<DWORD>(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS));
    EXPECT_EQ(style & (LBS_SORT | LBS_OWNERDRAWFIXED), 0u);
    // Both scroll bars are asked for; the list shows them only when needed.
    EXPECT_EQ(CMultiLineListBox::ForcedStyle(LBS_OWNERDRAWFIXED) & (WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWFIXED),
              static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL));
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    // Measures with the same font as the list, so the expected heights and widths hold for
    // whatever size the font has on this machine.
    HDC dc = ::GetDC(list.m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    SIZE wide = {};
    std::wstring widest = L"東京都千代田区千代田一丁目一番一号";
    ::GetTextExtentPoint32W(dc, widest.c_str(), static_cast<int>(widest.size()), &wide);
    ::SelectObject(dc, old);
    ::ReleaseDC(list.m_hWnd, dc);
    int h = metrics.tmHeight;

    EXPECT_EQ(list.AddString(L"山田 太郎\n東京都千代田区\n"), 0);
    // The final line feed adds no line, so the item has two text lines plus one line height for
    // the separator.
    EXPECT_EQ(list.GetItemHeight(0), 3 * h) << "two lines and the separator";
    std::wstring many;
    // Makes an item well over 255 pixels high for any font height. With h = 13 it is 300 / 13 + 2
    // = 25 lines, or 325 pixels before the separator.
    for (int i = 0; i < 300 / h + 2; ++i)
        many += L"行\n";
    EXPECT_EQ(list.AddString(many.c_str()), 1) << "not sorted";
    EXPECT_EQ(list.GetItemHeight(1), 255) << "capped";
    // The second line is the widest text in the list, so it alone decides the horizontal extent.
    list.AddString((L"佐藤 花子\n" + widest).c_str());
    EXPECT_EQ(list.GetHorizontalExtent(), wide.cx);
    // Item 2 is the one that set the extent.
    list.DeleteString(2);
    EXPECT_EQ(list.GetHorizontalExtent(), wide.cx) << "deleting does not shrink it";

    // A click on the separator band of item 0 selects nothing; above it, the item.
    RECT item = {};
    // The separator takes the last h pixels of the item, so bottom - h / 2 is in the middle of
    // that band and top + 2 is on the first text line.
    list.GetItemRect(0, &item);
    ::SendMessageA(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, item.bottom - h / 2));
    ::SendMessageA(list.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, item.bottom - h / 2));
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    ::SendMessageA(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, item.top + 2));
    ::SendMessageA(list.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, item.top + 2));
    EXPECT_EQ(list.GetCurSel(), 0);

    list.ResetContent();
    EXPECT_EQ(list.GetHorizontalExtent(), 0);
    // Asks the list box by message as well, so the wrapper and the window must agree that the
    // extent is back to 0.
    EXPECT_EQ(list.SendMessage(LB_GETHORIZONTALEXTENT), 0);
    list.DestroyWindow();
}

}  // namespace
