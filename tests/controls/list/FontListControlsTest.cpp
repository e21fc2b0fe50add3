// The font information list, select and combo under Wine, filled from a font
// list of Japanese faces: no duplicates, the type glyphs, events, and the
// combo's five most recent fonts above a separator.
#include <algorithm>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "WindowTestKit.h"
#include "controls/list/QNFontInformationCombo.h"
#include "controls/list/QNFontInformationList.h"
#include "controls/list/QNFontInformationListProxy.h"
#include "controls/list/QNFontInformationSelect.h"
#include "uilib/text/QxFontList.h"

namespace {

// The font list the controls are filled from: TrueType faces, one printer
// font and one raster font, as an enumeration of a Japanese system gives them.
class FontListTest : public ListWindowTest {
protected:
    void SetUp() override {
        ListWindowTest::SetUp();
        previous = SetFontEnumerator([](HDC, DWORD, std::vector<QxFontRecord>& fonts) {
            // This is the lambda's own parameter, not the fixture's list of the same name. The
            // second value holds the type bits: 4 TrueType, 2 printer, 1 raster. The tests count
            // on these eight entries and their order.
            fonts = {{0x100, 4, L"IPAゴシック"}, {0x100, 4, L"IPA明朝"},      {0x100, 4, L"ＭＳ Ｐゴシック"},
                     {0x100, 4, L"メイリオ"},    {0x100, 4, L"游明朝"},       {0x100, 4, L"游明朝 Demibold"},
                     {0x200, 2, L"プリンタ明朝"}, {0x300, 1, L"Terminal"}};
            return true;
        });
        ASSERT_TRUE(fonts.Enumerate(0x1F, 0, 0, 0));
    }
    void TearDown() override {
        SetFontEnumerator(previous);
        ListWindowTest::TearDown();
    }
    std::vector<std::wstring> Rows(HWND hwnd, bool select) const {
        std::vector<std::wstring> rows;
        int count = static_cast<int>(::SendMessageW(hwnd, select ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // Neither message is told the buffer size, so names in these tests must stay under 64
            // characters with the terminator.
            wchar_t text[64] = {};
            ::SendMessageW(hwnd, select ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
            rows.emplace_back(text);
        }
        return rows;
    }

    QxFontEnumerator previous;
    CQxFontList fonts;
};


TEST_F(FontListTest, ListFillsOnceWithTypeBits) {
    HWND hwnd = CreateStyle(L"QNFontInformationList10", 201, 10, 10, 220, 200);
    auto* list = ControlOf<CQNFontInformationList>(hwnd);
    ASSERT_NE(list, nullptr);
    // Added by name alone, Arial has no type bits, so its item data is 0 below.
    ASSERT_TRUE(list->AddName(L"Arial"));
    EXPECT_TRUE(list->AddFonts(fonts));
    EXPECT_TRUE(list->AddFonts(fonts));  // the second time adds nothing
    EXPECT_EQ(Rows(hwnd, false),
              (std::vector<std::wstring>{L"Arial", L"IPAゴシック", L"IPA明朝", L"ＭＳ Ｐゴシック", L"メイリオ", L"游明朝",
                                         L"游明朝 Demibold", L"プリンタ明朝", L"Terminal"}));
    EXPECT_EQ(::SendMessageW(hwnd, LB_GETITEMDATA, 0, 0), 0);
    // Item data holds the type bits: row 1 is a TrueType face, row 7 the printer font.
    EXPECT_EQ(::SendMessageW(hwnd, LB_GETITEMDATA, 1, 0), 4);
    EXPECT_EQ(::SendMessageW(hwnd, LB_GETITEMDATA, 7, 0), 2);

    // A face whose name begins a longer one still gets its own row.
    list->Reset();
    EXPECT_EQ(list->Count(), 0);
    // The longer name goes in first on purpose. A duplicate check by prefix would find it when
    // looking for the shorter name and leave that face out.
    list->AddName(L"游明朝 Demibold");
    list->AddFonts(fonts);
    std::vector<std::wstring> rows = Rows(hwnd, false);
    // Seven new faces join the one added by hand, which is not repeated.
    EXPECT_EQ(rows.size(), 8u);
    EXPECT_NE(std::find(rows.begin(), rows.end(), L"游明朝"), rows.end());
    // The result counts from 1, so 1 is row 0, the Demibold face.
    EXPECT_EQ(list->SelectText(L"游明朝"), 1);  // selecting by text takes the first row it begins
    // The half-width spelling doesn't match the full-width name, and 0 reports that nothing was
    // found.
    EXPECT_EQ(list->SelectText(L"ﾒｲﾘｵ"), 0);

    CQxFontList empty;
    EXPECT_FALSE(list->AddFonts(empty));

    // Selecting by property, by key and by mouse reports index and name.
    list->Reset();
    list->AddFonts(fonts);
    parent.m_events.clear();
    // The property counts from 1, so 2 is the second font. Setting it twice must report one
    // change, as the expected events show.
    list->Dispatch().CallPutProperty(CQNFontInformationBase::kDispCurrentIndex, VT_I4, 2L);
    list->Dispatch().CallPutProperty(CQNFontInformationBase::kDispCurrentIndex, VT_I4, 2L);
    ::SetFocus(hwnd);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    // LB_GETITEMRECT counts from 0: row 3 is the font the event reports as index 4.
    RECT row{};
    ::SendMessageW(hwnd, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
    pctest::SendClick(hwnd, row.left + 40, (row.top + row.bottom) / 2);
    EXPECT_EQ(parent.m_events, (std::vector<ListEvent>{{201, 1, {2}, L"IPA明朝"},
                                                       {201, 1, {3}, L"ＭＳ Ｐゴシック"},
                                                       {201, 1, {4}, L"メイリオ"}}));
    EXPECT_EQ(list->SelectedText(), L"メイリオ");
}

TEST_F(FontListTest, ProxyFillsAndReadsAnAttachedList) {
    CQNFontInformationListProxy proxy;
    EXPECT_EQ(proxy.GetCount(), 0);  // no window, no control: nothing happens
    EXPECT_FALSE(proxy.AddFonts(fonts));
    // A plain list box, not the control's own window class: Attach has to put the control onto a
    // window that already exists. LBS_HASSTRINGS makes an owner-drawn list box keep the texts that
    // are read back later.
    HWND hwnd = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 10, 10, 200, 150,
                                  parent.m_hWnd, reinterpret_cast<HMENU>(205), ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_TRUE(proxy.Attach(hwnd));
    EXPECT_NE(dynamic_cast<CQNFontInformationList*>(CQxCustomControl::FromHandle(hwnd)), nullptr);
    EXPECT_TRUE(proxy.AddFonts(fonts));
    EXPECT_TRUE(proxy.AddFonts(fonts));
    EXPECT_TRUE(proxy.AddText(L"（既定のフォント）"));
    // The second AddFonts succeeds without adding rows, so the count is 8 fonts and 1 text.
    EXPECT_EQ(proxy.GetCount(), 9);
    EXPECT_EQ(proxy.Select(L"メイリオ"), 4);
    EXPECT_EQ(proxy.GetCurrentIndex(), 4);
    EXPECT_EQ(proxy.GetSelectedText(), L"メイリオ");
    // The first letter is a full-width one and matches no face. Select counts from 1, which leaves
    // 0 free for "not found".
    EXPECT_EQ(proxy.Select(L"Ｍeiryo"), 0);
    proxy.Reset();
    EXPECT_EQ(proxy.GetCount(), 0);
    EXPECT_EQ(proxy.GetSelectedText(), L"");
    ::DestroyWindow(hwnd);
    EXPECT_EQ(proxy.m_hWnd, nullptr) << "the control cleared the window it went with";
}

TEST_F(FontListTest, GlyphsByTypeAndRowHeight) {
    HWND hwnd = CreateStyle(L"QNFontInformationList10", 202, 10, 10, 220, 200);
    auto* list = ControlOf<CQNFontInformationList>(hwnd);
    ASSERT_NE(list, nullptr);
    list->AddFonts(fonts);
    const COLORREF black = RGB(0, 0, 0), paper = ::GetSysColor(COLOR_WINDOW);
    struct Case {
        const char* name;
        ULONG_PTR bits;
        int height;
        POINT glyphCorner;  // the glyph's top-left pixel (black in both glyphs)
        bool drawn;
    } cases[] = {
        {"TrueType, 20 pixels: centred", 4, 20, {5, 5}, true},
        {"TrueType and printer: TrueType", 6, 20, {5, 5}, true},
        {"printer only", 2, 20, {5, 5}, false},  // the printer glyph starts further in
        {"raster: none", 1, 20, {5, 5}, false},
        {"8 pixels: stretched to the corner", 4, 8, {0, 0}, true},
    };
    for (const Case& c : cases) {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        BITMAPINFO info{};
        // A negative height puts the top row first in memory, and 32-bit pixels need no padding at
        // the row ends. Pixel (x, y) is therefore simply bits[y * 100 + x].
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 100, -c.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        DWORD* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        // The type bits come from this structure and not from the list's rows, so each case can
        // try any combination, such as 6 for TrueType plus printer. An item state of 0 means a row
        // drawn unselected.
        DRAWITEMSTRUCT item{ODT_LISTBOX, 202, 0, ODA_DRAWENTIRE, 0, hwnd, dc, {0, 0, 100, c.height}, c.bits};
        // GDI may hold drawing calls back in a batch, so the flush after this has to come before
        // the bits are read directly.
        list->DrawItem(item);
        ::GdiFlush();
        // A DIB pixel has red in its third byte, a COLORREF in its lowest: 0x00FF0000 in the
        // bitmap becomes 0x000000FF. The conversion makes the values comparable with GetSysColor.
        auto at = [&](int x, int y) {
            DWORD p = bits[y * 100 + x];
            return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        };
        EXPECT_EQ(at(c.glyphCorner.x, c.glyphCorner.y) == black, c.drawn) << c.name;
        // Only the 20-pixel rows leave a margin round the glyph; at 8 pixels it starts in the
        // corner itself.
        if (c.height == 20) {
            EXPECT_EQ(at(4, 5), paper) << c.name << ": nothing left of the glyph";
            EXPECT_EQ(at(5, 4), paper) << c.name << ": nothing above the glyph";
        }
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
    }
}

TEST_F(FontListTest, SelectWidensAndReportsClosing) {
    HWND hwnd = CreateStyle(L"QNFontInformationSelect10", 203, 10, 10, 90, 200);
    auto* select = ControlOf<CQNFontInformationSelect>(hwnd);
    ASSERT_NE(select, nullptr);
    select->AddFonts(fonts);
    // The window is 90 pixels wide, too narrow for these names, so the open list must be wider
    // than its field.
    EXPECT_GT(select->DroppedWidth(), 90);
    EXPECT_EQ(::SendMessageW(hwnd, CB_GETDROPPEDWIDTH, 0, 0), select->DroppedWidth());

    // Set before the events are cleared, so that Down has a known starting point, font 1, and this
    // change isn't counted.
    select->Dispatch().CallPutProperty(CQNFontInformationBase::kDispCurrentIndex, VT_I4, 1L);
    ::SetFocus(hwnd);
    parent.m_events.clear();
    ::SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pctest::PumpPending();
    // Opening gives event 2, Down gives event 1 with the new index, and closing by Return gives
    // event 4 with index 2 in front.
    EXPECT_EQ(parent.m_events, (std::vector<ListEvent>{{203, 2, {}, {}},
                                                       {203, 1, {2}, L"IPA明朝"},
                                                       {203, 4, {2, 1}, L"IPA明朝"}}));
    select->Reset();
    // The width belongs to the names in the list, so it goes back to 0 along with them.
    EXPECT_EQ(select->DroppedWidth(), 0);
    EXPECT_EQ(select->Count(), 0);
}

TEST_F(FontListTest, ComboKeepsFiveRecentFontsAboveASeparator) {
    HWND hwnd = CreateStyle(L"QNFontInformationCombo10", 204, 10, 10, 200, 300);
    auto* combo = ControlOf<CQNFontInformationCombo>(hwnd);
    ASSERT_NE(combo, nullptr);
    combo->AddFonts(fonts);
    ::SetFocus(hwnd);
    // Chooses the font with the logical index n from the open list.
    auto choose = [&](int n) {
        ::SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
        // Read anew on each call, because every choice can lengthen the recent part. With r recent
        // fonts, the separator is row r and font n is row n + r: font 3 below five recent ones is
        // row 8. With none there is no separator either, and font n is row n - 1.
        int recent = combo->RecentCount();
        ::SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(recent ? n + recent : n - 1), 0);
        ::SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
        pctest::PumpPending();
    };
    // One more choice than the combo remembers, so the first, IPAゴシック, drops out and the newest
    // stands on top.
    const std::vector<int> order = {1, 2, 3, 4, 5, 6};
    for (int n : order)
        choose(n);
    std::vector<std::wstring> rows = Rows(hwnd, true);
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(std::vector<std::wstring>(rows.begin(), rows.begin() + 6),
              (std::vector<std::wstring>{L"游明朝 Demibold", L"游明朝", L"メイリオ", L"ＭＳ Ｐゴシック", L"IPA明朝",
                                         L"区切り"}));
    // Five recent fonts and the separator come before the full list of eight; a recent font is
    // listed in both parts.
    EXPECT_EQ(rows.size(), 6u + 8u);

    // A font already among them keeps its place; the index stays logical.
    parent.m_events.clear();
    // Font 3 is already the fourth recent one. It must stay in row 3 and not move to the top.
    choose(3);
    EXPECT_EQ(Rows(hwnd, true)[2], L"メイリオ");
    EXPECT_EQ(Rows(hwnd, true)[3], L"ＭＳ Ｐゴシック");
    ASSERT_FALSE(parent.m_events.empty());
    EXPECT_EQ(parent.m_events.back(), (ListEvent{204, 6, {3, 1}, L"ＭＳ Ｐゴシック"}));
    long index = 0;
    combo->Dispatch().CallGetProperty(CQNFontInformationBase::kDispCurrentIndex, VT_I4, &index);
    // The index is the place in the font list, not the row chosen, which was 8.
    EXPECT_EQ(index, 3);

    // The arrow keys step over the separator both ways.
    ::SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    ::SendMessageW(hwnd, CB_SETCURSEL, 4, 0);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    // With five recent fonts the separator is row 5, so Down from row 4 lands on row 6, the first
    // of the full list.
    EXPECT_EQ(::SendMessageW(hwnd, CB_GETCURSEL, 0, 0), 6);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(::SendMessageW(hwnd, CB_GETCURSEL, 0, 0), 4);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    // Handles whatever closing the list has posted before the fixture is taken down.
    pctest::PumpPending();
}

}  // namespace
