// How the panels' owner-drawn tab control paints a tab in each state.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <utility>

#include "services/panes/PanelTabCtrl.h"

namespace {

// A tab control with two tabs, drawn into a 32-bit memory bitmap.
class PanelTabDrawing {
public:
    PanelTabDrawing() {
        // The tab class has to be registered before the window is created; otherwise `tabs` may
        // stay null, which the test asserts against.
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
        ::InitCommonControlsEx(&classes);
        // Without WS_VISIBLE the control never shows. The tests call DrawItem themselves on a
        // memory DC, so no paint message is needed.
        tabs = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_POPUP | TCS_OWNERDRAWFIXED, 0, 0, 300, 30, nullptr,
                                 nullptr, ::GetModuleHandleW(nullptr), nullptr);
        // Insert position 9 is past the end, so each tab is appended: the first name becomes tab
        // 0, the second tab 1.
        for (const wchar_t* name : {L"①年賀状（髙橋）", L"②寒中見舞い"}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(name);
            ::SendMessageW(tabs, TCM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&item));
        }
        ::SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
        BITMAPINFO info{};
        // The negative height makes the bitmap top-down, so row 0 is the top edge. At 32 bits a
        // row has no padding, which lets At index by y * kWidth + x.
        info.bmiHeader = {sizeof info.bmiHeader, kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        // The previous bitmap is kept because the destructor must select it back before it can
        // delete ours.
        old = ::SelectObject(dc, bitmap);
        look.Attach(tabs);
    }
    ~PanelTabDrawing() {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::DestroyWindow(tabs);
    }
    void Draw(int index) {
        // White wipes what the previous state painted, so any other colour found afterwards comes
        // from this call.
        const RECT all{0, 0, kWidth, kHeight};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        // itemState stays zero: selection and disabling are set on the control itself, not passed
        // in here.
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_TAB;
        item.itemID = static_cast<UINT>(index);
        item.hwndItem = tabs;
        item.hDC = dc;
        item.rcItem = {0, 0, kWidth, kHeight};
        look.DrawItem(item);
    }
    COLORREF At(int x, int y) const {
        // The DIB stores 0x00RRGGBB while COLORREF has red lowest. RGB(250, 240, 200) is stored as
        // 0x00FAF0C8, and the shift by 16 yields 0xFA, 250.
        const DWORD p = bits[y * kWidth + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The rows that hold pixels of the colour.
    std::pair<int, int> RowsOf(COLORREF colour) const {
        // Both stay -1 when no pixel matches exactly, which the caller checks as "no text".
        int first = -1, last = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(x, y) == colour) {
                    first = first < 0 ? y : first;
                    last = y;
                }
        return {first, last};
    }

    static constexpr int kWidth = 160, kHeight = 40;
    HWND tabs = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DWORD* bits = nullptr;
    CPanelTabCtrl look;
};

TEST(PanelTabCtrl, EachStateHasItsFillTextColourAndPlace) {
    PanelTabDrawing d;
    ASSERT_TRUE(d.tabs);
    d.look.m_fillColour[CPanelTabCtrl::kSelected] = RGB(250, 240, 200);
    d.look.m_fillColour[CPanelTabCtrl::kUnselected] = RGB(200, 220, 250);
    d.look.m_fillColour[CPanelTabCtrl::kDisabled] = RGB(210, 210, 210);
    d.look.m_textColour[CPanelTabCtrl::kSelected] = RGB(128, 0, 0);
    d.look.m_textColour[CPanelTabCtrl::kUnselected] = RGB(0, 0, 128);
    struct Case {
        const char* name;
        int tab;
        bool enabled;
        COLORREF fill;
        COLORREF text;
    };
    // Tab 0 remains the current one throughout, so the disabled cases show that disabling
    // overrides both selection colours.
    const Case cases[] = {
        {"selected", 0, true, RGB(250, 240, 200), RGB(128, 0, 0)},
        {"unselected", 1, true, RGB(200, 220, 250), RGB(0, 0, 128)},
        {"disabled selected", 0, false, RGB(210, 210, 210), ::GetSysColor(COLOR_GRAYTEXT)},
        {"disabled unselected", 1, false, RGB(210, 210, 210), ::GetSysColor(COLOR_GRAYTEXT)},
    };
    std::pair<int, int> selectedRows, unselectedRows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::EnableWindow(d.tabs, c.enabled);
        d.Draw(c.tab);
        // The top edge is left alone; below it, the fill.
        EXPECT_EQ(d.At(2, 0), RGB(255, 255, 255));
        EXPECT_EQ(d.At(2, d.kHeight - 2), c.fill);
        const std::pair<int, int> rows = d.RowsOf(c.text);
        EXPECT_GE(rows.first, 0) << "no text in its colour";
        // Only enabled rows are kept, since the position check below compares those two states.
        if (c.enabled)
            (c.tab == 0 ? selectedRows : unselectedRows) = rows;
    }
    // The selected tab's text stands in the middle, the others' at the bottom.
    EXPECT_LT(selectedRows.second, unselectedRows.second);
    // With a height of 40, the lowest text pixel must be in row 34 or below.
    EXPECT_GE(unselectedRows.second, d.kHeight - 6);
    // A tab that does not exist draws nothing.
    ::EnableWindow(d.tabs, TRUE);
    // As a UINT itemID this becomes 0xFFFFFFFF; the white left by the refill shows nothing was
    // painted.
    d.Draw(-1);
    EXPECT_EQ(d.At(2, d.kHeight - 2), RGB(255, 255, 255));
}

}  // namespace
