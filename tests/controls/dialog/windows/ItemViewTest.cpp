// The item view base: moving the current item by keys and mouse through a
// grid of items, and what it asks its painter to draw.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/dialog/views/QxGridLayout.h"
#include "controls/dialog/views/QxItemView.h"

namespace {

constexpr SIZE kCell = {40, 20};

struct NamedItem : CQxViewItem {
    explicit NamedItem(std::wstring text) : name(std::move(text)) {}
    std::wstring name;
};

struct PaintLog {
    int items = 0, empties = 0, focus = 0;
    std::vector<std::wstring> drawn;
};

class LoggingPainter : public CQxItemPainter {
public:
    explicit LoggingPainter(PaintLog* log) : m_log(log) {}
    void Prepare(HDC, const RECT&, const RECT&) override {}
    void DrawItem(HDC, const CQxViewItem& item, const RECT&) override {
        ++m_log->items;
        m_log->drawn.push_back(static_cast<const NamedItem&>(item).name);
    }
    void DrawEmpty(HDC, const RECT&) override { ++m_log->empties; }
    void DrawFocus(HDC, const CQxViewItem&, const RECT&) override { ++m_log->focus; }

private:
    PaintLog* m_log;
};

// A view of count items in a grid of rows x columns on a real window.
class ItemViewTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (host)
            ::DestroyWindow(host);
    }
    void Make(int count, int rows, int columns) {
        host = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, columns * kCell.cx,
                                 rows * kCell.cy, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host, nullptr);
        view.SetWindow(host);
        view.SetLayout(std::make_unique<CQxGridLayout>(rows, columns, kCell));
        view.SetPainter(std::make_unique<LoggingPainter>(&log));
        // Prefectures as a person's list would hold them.
        static const wchar_t* names[] = {L"北海道", L"青森県", L"岩手県", L"宮城県", L"秋田県", L"山形県",
                                         L"福島県", L"茨城県", L"栃木県", L"群馬県", L"埼玉県", L"千葉県",
                                         L"東京都", L"神奈川県", L"新潟県", L"富山県", L"石川県", L"福井県",
                                         L"山梨県", L"長野県", L"岐阜県", L"静岡県", L"愛知県", L"三重県"};
        for (int i = 0; i < count; ++i)
            view.List().Add(std::make_unique<NamedItem>(names[i % 24]));
    }
    void SetCurrentIndex(int index) { view.SetCurrent(view.GetCurrent(), view.List().GetAt(index), FALSE); }

    HWND host = nullptr;
    CQxItemView view;
    PaintLog log;
};

TEST_F(ItemViewTest, KeysMoveTheCurrentItemThroughTheGrid) {
    Make(20, 4, 3);  // seven rows of three, four on a page; the last row holds 18, 19
    struct Case {
        int start;  // -1: no current item
        int first;  // first visible item before the key
        UINT key;
        int expected;
        int expectedFirst;
    } cases[] = {
        {-1, 0, VK_UP, 0, 0},          // no current item: the first
        {-1, 0, VK_DOWN, -1, 0},       // Down needs a current item
        {4, 0, VK_UP, 1, 0},
        {1, 0, VK_UP, 0, 0},           // nothing above: the first item
        {13, 9, VK_DOWN, 16, 9},
        {17, 9, VK_DOWN, 19, 9},       // the short last row
        {18, 9, VK_DOWN, 18, 9},
        {19, 9, VK_DOWN, 19, 9},       // Down on the last item does nothing
        {2, 0, VK_RIGHT, 2, 0},        // the row ends
        {3, 0, VK_LEFT, 3, 0},
        {5, 3, VK_PRIOR, 2, 0},        // PageUp from row 1: same column, page from 0
        {10, 3, VK_PRIOR, 1, 0},       // from 10: 10 - 9, page from row 0
        {4, 0, VK_NEXT, 13, 3},        // PageDown: page from the current row
        {16, 9, VK_NEXT, 19, 9},       // past the end: the last item
        {0, 0, VK_END, 19, 9},
        {19, 9, VK_HOME, 0, 0},
        {11, 0, VK_DOWN, 14, 3},       // off the page: the page follows
        {3, 3, VK_UP, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start << " key " << c.key);
        view.Layout().SetCount(20);
        view.Layout().SetFirstVisible(c.first);
        view.SetCurrent(view.GetCurrent(), view.List().GetAt(c.start), FALSE);
        view.KeyDown(c.key);
        EXPECT_EQ(view.GetCurrentIndex(), c.expected);
        EXPECT_EQ(view.Layout().GetFirstVisible(), c.expectedFirst);
    }
}

TEST_F(ItemViewTest, OneRowPagesMoveLikeArrowsAndAnEmptyListIgnoresKeys) {
    Make(6, 1, 3);
    SetCurrentIndex(1);
    view.KeyDown(VK_NEXT);
    EXPECT_EQ(view.GetCurrentIndex(), 4);
    view.KeyDown(VK_PRIOR);
    EXPECT_EQ(view.GetCurrentIndex(), 1);
    // An item that left the list: Up starts again at the first.
    view.List().RemoveAt(1);
    view.KeyDown(VK_UP);
    EXPECT_EQ(view.GetCurrentIndex(), 0);
    view.List().Clear();
    view.SetCurrent(nullptr, nullptr, FALSE);
    view.KeyDown(VK_UP);
    EXPECT_EQ(view.GetCurrent(), nullptr);
}

TEST_F(ItemViewTest, TheMouseMakesTheItemUnderItCurrent) {
    Make(5, 2, 3);
    view.MouseDown(0, kCell.cx + 5, kCell.cy + 5);  // row 1, column 1
    EXPECT_EQ(view.GetCurrentIndex(), 4);
    view.MouseDown(0, 2 * kCell.cx + 5, kCell.cy + 5);  // an empty cell
    EXPECT_EQ(view.GetCurrentIndex(), 4);
    view.MouseMove(0, 5, 5);  // no button held
    EXPECT_EQ(view.GetCurrentIndex(), 4);
    view.MouseMove(MK_LBUTTON, 5, 5);
    EXPECT_EQ(view.GetCurrentIndex(), 0);
}

TEST_F(ItemViewTest, PaintDrawsVisibleItemsEmptyCellsAndTheFocusOnlyWithFocus) {
    Make(5, 2, 3);
    SetCurrentIndex(4);
    RECT client = {0, 0, 3 * kCell.cx, 2 * kCell.cy};
    HDC dc = ::GetDC(host);
    ::SetFocus(nullptr);
    view.Paint(dc, client, client);
    EXPECT_EQ(log.items, 5);
    EXPECT_EQ(log.drawn.front(), L"北海道");
    EXPECT_EQ(log.focus, 0);
    // One empty cell; nothing lies right of or below the last item's cell
    // but the empty cell's own place.
    EXPECT_EQ(log.empties, 2);
    log = {};
    ::SetFocus(host);
    ASSERT_EQ(::GetFocus(), host);
    RECT firstRow = {0, 0, 3 * kCell.cx, kCell.cy};
    view.Paint(dc, client, firstRow);  // only the first row needs painting
    EXPECT_EQ(log.items, 3);
    EXPECT_EQ(log.focus, 0);            // the current item is in row 1
    log = {};
    view.Paint(dc, client, client);
    EXPECT_EQ(log.focus, 1);
    ::ReleaseDC(host, dc);
}

}  // namespace
