// The owner-drawn style lists and selects under Wine: rows, names and events
// of the decoration-pattern and line-style controls, keyboard and mouse
// selection, and rows drawn into a bitmap as their records say.
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "WindowTestKit.h"
#include "controls/list/QNArrowStyleList.h"
#include "controls/list/QNDecorationPatternList.h"
#include "controls/list/QNDecorationPatternSelect.h"
#include "controls/list/QNIconDisplay.h"
#include "controls/list/QNLineStyleList.h"
#include "controls/list/QNLineStyleSelect.h"
#include "uilib/accessibility/QxAccessibleBase.h"

namespace {


std::wstring RowName(HWND hwnd, int row, bool select = false) {
    LRESULT length = ::SendMessageW(hwnd, select ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length < 0)
        return L"<none>";
    // The length excludes the terminator that the window also writes, so the buffer has one more
    // character and is then cut to the count returned.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT got = ::SendMessageW(hwnd, select ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(row),
                                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return text;
}

std::vector<std::wstring> RowNames(HWND hwnd, bool select = false) {
    std::vector<std::wstring> names;
    int count = static_cast<int>(::SendMessageW(hwnd, select ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        names.push_back(RowName(hwnd, row, select));
    return names;
}

// The starting value -99 stays when the call writes nothing, so an unanswered property does not
// pass for index 0.
long GetLong(CQxCustomControl* control, DISPID id) {
    long value = -99;
    control->Dispatch().CallGetProperty(id, VT_I4, &value);
    return value;
}

// A 32-bit top-down bitmap to draw rows into, white to start with.
class Canvas {
public:
    // The negative height makes the bitmap top-down, so row y starts at bits[y * width]; 32-bit
    // pixels need no padding at the end of a row.
    Canvas(int width, int height) : width(width), height(height) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc = ::CreateCompatibleDC(nullptr);
        bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, width, height};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    // A bitmap cannot be deleted while a DC holds it, so the DC's first bitmap is selected back
    // before the other two handles go.
    ~Canvas() {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    COLORREF At(int x, int y) const {
        ::GdiFlush();
        // The bitmap stores red in bits 16 to 23, but a COLORREF has it in the lowest byte. A
        // pixel of 0x00FF0000 therefore comes back as RGB(255, 0, 0), which is 0x000000FF. GDI may
        // batch its drawing, hence the flush before memory is read.
        DWORD p = bits[y * width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // One row of the bitmap as '#' (the colour) and '.' (anything else).
    std::string Row(int y, int x0, int x1, COLORREF ink) const {
        // x1 is exclusive: Row(7, 5, 120, ink) gives 115 characters, for x from 5 to 119.
        std::string row;
        for (int x = x0; x < x1; ++x)
            row += At(x, y) == ink ? '#' : '.';
        return row;
    }
    // The rows of column x that have the colour, top to bottom.
    std::string Column(int x, COLORREF ink) const {
        std::string column;
        for (int y = 0; y < height; ++y)
            column += At(x, y) == ink ? '#' : '.';
        return column;
    }
    int width, height;
    HDC dc = nullptr;

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DWORD* bits = nullptr;
};

// Draws row of a control into the canvas at (0, 0) as the list box would.
void DrawRow(CQNStyleControl* control, HWND hwnd, int row, Canvas& canvas, UINT state = 0) {
    // Calls DrawItem directly, so nothing depends on the window being painted. The whole canvas is
    // the item's rectangle, which means the canvas size sets where centred lines fall. The row
    // counts from 0, unlike the controls' index properties, and its item data is fetched from the
    // window just as a real draw request would carry it.
    DRAWITEMSTRUCT item{};
    item.CtlType = control->IsSelect() ? ODT_COMBOBOX : ODT_LISTBOX;
    item.itemID = static_cast<UINT>(row);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = hwnd;
    item.hDC = canvas.dc;
    item.rcItem = {0, 0, canvas.width, canvas.height};
    item.itemData = static_cast<ULONG_PTR>(
        ::SendMessageW(hwnd, control->IsSelect() ? CB_GETITEMDATA : LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    control->DrawItem(item);
}

// The last unit may be cut: a 12-character unit repeated to 115 gives nine whole periods and 7
// characters more. The unit must not be empty, or the loop would not end.
std::string Repeat(const std::string& unit, size_t length) {
    std::string out;
    while (out.size() < length)
        out += unit;
    return out.substr(0, length);
}

using StyleListTest = ListWindowTest;

// Rows are named after the kind and number of their entry, while a text entry is its own name. The
// item array crosses the property by address, so the test also checks that the list keeps a copy.
TEST_F(StyleListTest, DecorationListRowsNamesAndCopies) {
    HWND hwnd = CreateStyle(L"QNDecorationPatternList10", 101, 10, 10, 200, 150);
    ASSERT_NE(hwnd, nullptr);
    auto* list = ControlOf<CQNDecorationPatternList>(hwnd);
    ASSERT_NE(list, nullptr);

    CItemDataArray empty;
    list->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispItemArray, VT_BYREF, &empty);
    EXPECT_EQ(::SendMessageW(hwnd, LB_GETCOUNT, 0, 0), 0);
    // With no rows the current index is 0, the value for no selection, since real rows start at 1.
    EXPECT_EQ(GetLong(list, CQNDecorationPatternBase::kDispCurrentIndex), 0);

    CItemDataArray dialog;
    dialog.AddRuledLine(3);
    dialog.AddShading(5);
    dialog.AddMarginLine(2);
    dialog.AddText(u"なし");
    list->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispItemArray, VT_BYREF, &dialog);
    EXPECT_EQ(RowNames(hwnd), (std::vector<std::wstring>{L"罫線3", L"網掛け5", L"マージンライン2", L"なし"}));
    // The four rows are 0 to 3, so 4 is the first one missing.
    EXPECT_EQ(::SendMessageW(hwnd, LB_GETTEXTLEN, 4, 0), LB_ERR);
    // The ANSI answer is the same name in code page 932.
    char ansi[32] = {};
    // Five bytes: two for each of the two kanji and one for the digit.
    EXPECT_EQ(::SendMessageA(hwnd, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(ansi)), 5);
    // The literal is split before the 3 because a hex escape would otherwise take that digit as
    // part of itself.
    EXPECT_STREQ(ansi, "\x8c\x72\x90\xfc" "3");

    dialog.AddShading(1);  // the dialog's own array is its own
    CItemDataArray readBack;
    list->Dispatch().CallGetProperty(CQNDecorationPatternBase::kDispItemArray, VT_BYREF, &readBack);
    // The source array now has five entries, but the list still answers with the four it was
    // given.
    ASSERT_EQ(readBack.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(readBack.GetAt(i), dialog.GetAt(i)) << i;
    EXPECT_EQ(::SendMessageW(hwnd, LB_GETCOUNT, 0, 0), 4);
}

// The index property counts from 1, so index 3 is list box row 2. One text and four ruled lines
// make 1 to 5 the valid range.
TEST_F(StyleListTest, DecorationListIndexKeysAndMouse) {
    HWND hwnd = CreateStyle(L"QNDecorationPatternList10", 102, 10, 10, 200, 150);
    auto* list = ControlOf<CQNDecorationPatternList>(hwnd);
    ASSERT_NE(list, nullptr);
    CItemDataArray items;
    items.AddText(u"標準");
    for (int n = 1; n <= 4; ++n)
        items.AddRuledLine(n);
    list->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispItemArray, VT_BYREF, &items);

    // The steps depend on their order, as each starts from the selection the last one left.
    // Setting 3 reports event 1 with 3, and setting it again is silent. 6 and -1 lie outside 1 to
    // 5 and are ignored without an event, so 5 is then a real change and is reported.
    struct Step {
        const char* name;
        long put;  // property 2, or -100 for none
        std::vector<ListEvent> events;
    } steps[] = {
        {"index 3", 3, {{102, 1, {3}, {}}}},
        {"index 3 again", 3, {}},
        {"past the end", 6, {}},
        {"negative", -1, {}},
        {"index 5", 5, {{102, 1, {5}, {}}}},
    };
    for (const Step& step : steps) {
        parent.m_events.clear();
        list->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispCurrentIndex, VT_I4, step.put);
        EXPECT_EQ(parent.m_events, step.events) << step.name;
    }
    EXPECT_EQ(GetLong(list, CQNDecorationPatternBase::kDispCurrentIndex), 5);

    ::SetFocus(hwnd);
    // Cleared after the focus change, so that only events from the keys are compared. From index
    // 5, Up gives 4 and Home gives 1.
    parent.m_events.clear();
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_UP, 0);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(parent.m_events, (std::vector<ListEvent>{{102, 1, {4}, {}}, {102, 1, {1}, {}}}));

    RECT row{};
    ::SendMessageW(hwnd, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row));
    parent.m_events.clear();
    // The rectangle was that of row 2, counted from 0, so the click reports index 3.
    pctest::SendClick(hwnd, row.left + 20, (row.top + row.bottom) / 2);
    EXPECT_EQ(parent.m_events, (std::vector<ListEvent>{{102, 1, {3}, {}}}));
    EXPECT_EQ(GetLong(list, CQNDecorationPatternBase::kDispCurrentIndex), 3);
}

// Event 5 reports opening, event 1 a changed index, and event 4 closing, with the index and a
// flag. The flag tells whether the choice counts as made.
TEST_F(StyleListTest, DecorationSelectReportsHowItClosed) {
    HWND hwnd = CreateStyle(L"QNDecorationPatternSelect10", 103, 10, 10, 200, 200);
    auto* select = ControlOf<CQNDecorationPatternSelect>(hwnd);
    ASSERT_NE(select, nullptr);
    CItemDataArray items;
    items.AddText(u"なし");
    for (int n = 1; n <= 7; ++n)
        items.AddShading(n);
    select->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispItemArray, VT_BYREF, &items);
    // One text and seven shadings make eight rows, so row 7 is the last.
    EXPECT_EQ(RowName(hwnd, 7, true), L"網掛け7");
    select->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispCurrentIndex, VT_I4, 2L);
    ::SetFocus(hwnd);

    // The cases share one control and run in order. The first starts at index 2: Down moves to 3,
    // and Escape neither undoes the move nor clears the flag, giving {3, 1}. The second opens at 3
    // and escapes at once, so its flag is 0. Enter gives 1 even when nothing moved.
    struct Case {
        const char* name;
        std::vector<WPARAM> keys;  // while open; the last one closes
        std::vector<ListEvent> events;
    } cases[] = {
        {"Escape after a move", {VK_DOWN, VK_ESCAPE},
         {{103, 5, {}, {}}, {103, 1, {3}, {}}, {103, 4, {3, 1}, {}}}},
        {"Escape without a move", {VK_ESCAPE}, {{103, 5, {}, {}}, {103, 4, {3, 0}, {}}}},
        {"Enter without a move", {VK_RETURN}, {{103, 5, {}, {}}, {103, 4, {3, 1}, {}}}},
    };
    for (const Case& c : cases) {
        parent.m_events.clear();
        ::SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
        for (WPARAM key : c.keys)
            ::SendMessageW(hwnd, WM_KEYDOWN, key, 0);
        // Posted messages are handled first, so events that arrive through them are compared too.
        pctest::PumpPending();
        EXPECT_EQ(parent.m_events, c.events) << c.name;
        EXPECT_EQ(::SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0), 0) << c.name;
    }

    // Accessibility tools read the current row's name as the select's value.
    ASSERT_TRUE(IsAccessibilityAvailable());
    IAccessible* accessible = nullptr;
    ASSERT_EQ(CallAccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&accessible)),
              S_OK);
    BSTR value = nullptr;
    // Child 0 stands for the control itself. Its index is 3, which is row 2, and the text entry in
    // row 0 makes that shading 2.
    EXPECT_EQ(accessible->get_accValue(ChildIdVariant(0), &value), S_OK);
    EXPECT_EQ(std::wstring(value ? value : L""), L"網掛け2");
    ::SysFreeString(value);
    // The select has eight rows, so child 99 is out of range and must be refused.
    VARIANT outside = ChildIdVariant(99);
    EXPECT_EQ(accessible->get_accValue(outside, &value), E_INVALIDARG);
    accessible->Release();
}

// View 0 shows the stock styles, view 1 the user's own, and view 2 the stock styles followed by
// the user's. The caption "なし" is a row like the others, so it takes index 1 and is part of the
// count of 6.
TEST_F(StyleListTest, LineStyleListModesCaptionAndEvents) {
    HWND hwnd = CreateStyle(L"QNLineStyleList10", 104, 10, 10, 200, 200);
    auto* list = ControlOf<CQNLineStyleList>(hwnd);
    ASSERT_NE(list, nullptr);
    const std::vector<std::wstring> stock = {L"なし", L"ストック線種1", L"ストック線種2", L"ストック線種3",
                                             L"ストック線種4", L"ストック線種5"};
    EXPECT_EQ(RowNames(hwnd), stock);
    EXPECT_EQ(GetLong(list, CQNLineStyleBase::kDispCount), 6);

    // Without a user table the user mode has the caption and "新規作成" only.
    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispView, VT_I4, 1L);
    EXPECT_EQ(RowNames(hwnd), (std::vector<std::wstring>{L"なし", L"新規作成"}));

    // The list receives the table's address, and the test goes on to change the same vector below.
    std::vector<UserLineStyle> table = {{6, 0x34}, {3, 0xA0}};
    list->SetUserTable(&table);
    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispView, VT_I4, 0L);
    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispView, VT_I4, 2L);  // appended to the stock rows
    std::vector<std::wstring> both = stock;
    both.insert(both.end(), {L"ユーザ線種1", L"ユーザ線種2"});
    EXPECT_EQ(RowNames(hwnd), both);
    // View 1 has no stock rows, so going from it to view 2 must bring those back as well, not just
    // add rows at the end.
    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispView, VT_I4, 1L);
    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispView, VT_I4, 2L);  // rebuilt from scratch
    EXPECT_EQ(RowNames(hwnd), both);
    // The third style is added to the vector without a new SetUserTable call; kDispReload makes
    // the list read the table again and show it.
    table.push_back({2, 0x80});
    list->Dispatch().CallInvoke(CQNLineStyleBase::kDispReload, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                reinterpret_cast<const BYTE*>(""));
    EXPECT_EQ(RowNames(hwnd).back(), L"ユーザ線種3");

    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispView, VT_I4, 0L);
    // Event 2 carries the old and the new index, and event 3, without arguments, reports that the
    // caption was chosen. The first step leaves the caption, hence {1, 5}. The third returns to
    // it, so the last starts from 1 again and reports {1, 2}, not {5, 2}.
    struct Step {
        const char* name;
        long index;
        std::vector<ListEvent> events;
    } steps[] = {
        {"stock 3", 5, {{104, 2, {1, 5}, {}}}},
        {"the same again", 5, {}},
        {"the caption", 1, {{104, 3, {}, {}}}},
        {"solid", 2, {{104, 2, {1, 2}, {}}}},
    };
    for (const Step& step : steps) {
        parent.m_events.clear();
        list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispCurrentIndex, VT_I4, step.index);
        EXPECT_EQ(parent.m_events, step.events) << step.name;
    }

    // Hiding the caption keeps stock style 3 selected, one row higher, quietly.
    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispCurrentIndex, VT_I4, 5L);
    // Clears the event of the selection just made, so the check for silence further down covers
    // only hiding and showing the caption.
    parent.m_events.clear();
    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispVisibleCaption, VT_BOOL, 0);
    EXPECT_EQ(GetLong(list, CQNLineStyleBase::kDispCurrentIndex), 4);
    // With the caption hidden, index 4 is row 3; the same style was index 5 and row 4 before.
    EXPECT_EQ(RowName(hwnd, 3), L"ストック線種4");
    EXPECT_EQ(::SendMessageW(hwnd, LB_GETCOUNT, 0, 0), 5);
    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispVisibleCaption, VT_BOOL, 1);
    EXPECT_EQ(GetLong(list, CQNLineStyleBase::kDispCurrentIndex), 5);
    EXPECT_TRUE(parent.m_events.empty());

    // Keys and the mouse report through the same change events.
    ::SetFocus(hwnd);
    // Down goes from 5 to 6 and reports both. The click then lands on row 0, the caption, so it
    // reports event 3 and no index pair.
    parent.m_events.clear();
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    RECT row{};
    ::SendMessageW(hwnd, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    pctest::SendClick(hwnd, row.left + 30, (row.top + row.bottom) / 2);
    EXPECT_EQ(parent.m_events, (std::vector<ListEvent>{{104, 2, {5, 6}, {}}, {104, 3, {}, {}}}));
}

// The event numbers differ from those of the decoration select: here 1 is opening, 4 a change with
// old and new index, and 5 closing with the index and a flag. Each opening must yield exactly one
// closing event.
TEST_F(StyleListTest, LineStyleSelectClosesOncePerOpening) {
    HWND hwnd = CreateStyle(L"QNLineStyleSelect10", 105, 10, 10, 200, 200);
    auto* select = ControlOf<CQNLineStyleSelect>(hwnd);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(RowNames(hwnd, true).size(), 6u);
    ::SetFocus(hwnd);
    // Set before the events are cleared, so the change to 3 does not count as part of the first
    // opening.
    select->Dispatch().CallPutProperty(CQNLineStyleBase::kDispCurrentIndex, VT_I4, 3L);

    parent.m_events.clear();
    ::SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    pctest::PumpPending();
    EXPECT_EQ(parent.m_events, (std::vector<ListEvent>{{105, 1, {}, {}}, {105, 5, {3, 0}, {}}}));

    // Down changes 3 to 4 while the list is open, and Enter closes it with flag 1. Enter adds no
    // second change event, since the index is already 4.
    parent.m_events.clear();
    ::SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pctest::PumpPending();
    EXPECT_EQ(parent.m_events,
              (std::vector<ListEvent>{{105, 1, {}, {}}, {105, 4, {3, 4}, {}}, {105, 5, {4, 1}, {}}}));

    // Rows are as high as the font's text; below a field a little taller
    // than a row, the list holds seven of them.
    TEXTMETRICW metrics{};
    HDC dc = ::GetDC(hwnd);
    // A DC from GetDC does not start with the control's font, so the font is selected to measure
    // it, and the old one is put back before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, font);
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(hwnd, dc);
    int row = static_cast<int>(::SendMessageW(hwnd, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(row, metrics.tmHeight);
    RECT dropped{}, field{};
    ::SendMessageW(hwnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    ::GetClientRect(hwnd, &field);
    EXPECT_GE(field.bottom, row + 2);
    // Sized for seven rows although the select has only six. A row height of 12, for example,
    // would give 7 * 12 + 2 = 86 pixels.
    EXPECT_EQ(dropped.bottom - dropped.top, 7 * row + 2);
}

TEST_F(StyleListTest, ArrowListDotRow) {
    HWND hwnd = CreateStyle(L"QNArrowStyleList10", 108, 10, 10, 120, 120);
    auto* arrows = ControlOf<CQNArrowStyleList>(hwnd);
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(RowNames(hwnd), (std::vector<std::wstring>{L"矢印1", L"矢印2", L"矢印3", L"矢印4"}));
    // The fifth row, the dot, exists only while kDispVisibleDot is set, so index 5 is ignored at
    // first and the index stays 0. Showing the row changes no selection and is silent. Hiding it
    // while it is chosen moves the selection to 4, the last row left, and reports that. Index 0
    // clears the selection, which also counts as a change.
    struct Step {
        const char* name;
        DISPID id;
        long value;
        std::vector<ListEvent> events;
        long index;  // property 1 afterwards
    } steps[] = {
        {"the dot row is hidden", CQNArrowStyleList::kDispCurrentIndex, 5, {}, 0},
        {"row 2", CQNArrowStyleList::kDispCurrentIndex, 2, {{108, 1, {2}, {}}}, 2},
        {"dot shown", CQNArrowStyleList::kDispVisibleDot, 1, {}, 2},
        {"the dot row", CQNArrowStyleList::kDispCurrentIndex, 5, {{108, 1, {5}, {}}}, 5},
        {"dot hidden while chosen", CQNArrowStyleList::kDispVisibleDot, 0, {{108, 1, {4}, {}}}, 4},
        {"none", CQNArrowStyleList::kDispCurrentIndex, 0, {{108, 1, {0}, {}}}, 0},
    };
    for (const Step& step : steps) {
        parent.m_events.clear();
        arrows->Dispatch().CallPutProperty(step.id, VT_I4, step.value);
        EXPECT_EQ(parent.m_events, step.events) << step.name;
        EXPECT_EQ(GetLong(arrows, CQNArrowStyleList::kDispCurrentIndex), step.index) << step.name;
    }
    EXPECT_EQ(::SendMessageW(hwnd, LB_GETCOUNT, 0, 0), 4);

    // The filled head (row 3) is solid ink left of the line's end.
    Canvas canvas(120, 16);
    // Row 2 counted from 0 is the third arrow. The points lie at y 8, the middle of the 16-pixel
    // canvas, and x 5 is still background to the left of the arrow.
    DrawRow(arrows, hwnd, 2, canvas);
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(canvas.At(20, 8), ink);
    EXPECT_EQ(canvas.At(18, 8), ink);
    EXPECT_EQ(canvas.At(5, 8), ::GetSysColor(COLOR_WINDOW));
}

// Loading a file replaces the cells, leaves none selected and reports event 1 with index 0.
TEST_F(StyleListTest, IconDisplayCellsFromAFile) {
    HWND hwnd = CreateStyle(L"QNIconDisplay10", 109, 10, 10, 250, 50);
    auto* icons = ControlOf<CQNIconDisplay>(hwnd);
    ASSERT_NE(icons, nullptr);
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring library = std::wstring(system) + L"\\shell32.dll";
    const std::wstring text = WriteTestFile(L"はがき宛名.txt", "not icons");
    // The second step cuts the 4 characters of ".dll" and adds ".DLL"; no event follows, so names
    // are compared without regard to case. The text file has no icons and empties the list, which
    // is reported. The library then loads afresh, because the name kept is now that of the text
    // file.
    struct Step {
        const char* name;
        std::wstring file;
        bool some;  // cells afterwards
        std::vector<ListEvent> events;
    } steps[] = {
        {"a library with icons", library, true, {{109, 1, {0}, {}}}},
        {"the same name in other case", library.substr(0, library.size() - 4) + L".DLL", true, {}},
        {"a text file", text, false, {{109, 1, {0}, {}}}},
        {"the library again", library, true, {{109, 1, {0}, {}}}},
    };
    for (const Step& step : steps) {
        parent.m_events.clear();
        icons->SetFileName(step.file);
        EXPECT_EQ(::SendMessageW(hwnd, LB_GETCOUNT, 0, 0) > 5, step.some) << step.name;
        EXPECT_EQ(::SendMessageW(hwnd, LB_GETCURSEL, 0, 0), LB_ERR) << step.name;
        EXPECT_EQ(parent.m_events, step.events) << step.name;
    }
    EXPECT_EQ(RowName(hwnd, 1), L"アイコン2");
    RECT cell{};
    ::SendMessageW(hwnd, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&cell));
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // Five cells share the client width; the integer division drops any remainder.
    EXPECT_EQ(cell.right - cell.left, client.right / 5);

    parent.m_events.clear();
    icons->Dispatch().CallPutProperty(CQNIconDisplay::kDispCurrentIndex, VT_I4, 2L);
    icons->Dispatch().CallPutProperty(CQNIconDisplay::kDispCurrentIndex, VT_I4, 2L);
    ::SetFocus(hwnd);
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    icons->Dispatch().CallPutProperty(CQNIconDisplay::kDispCurrentIndex, VT_I4, 0L);
    // Four actions give three events: the second put of 2 changes nothing, Right moves to 3, and
    // putting 0 clears the selection and reports it.
    EXPECT_EQ(parent.m_events,
              (std::vector<ListEvent>{{109, 1, {2}, {}}, {109, 1, {3}, {}}, {109, 1, {0}, {}}}));
}

TEST_F(StyleListTest, LineStylesDrawAsTheirRecordsSay) {
    HWND hwnd = CreateStyle(L"QNLineStyleList10", 106, 10, 10, 200, 200);
    auto* list = ControlOf<CQNLineStyleList>(hwnd);
    ASSERT_NE(list, nullptr);
    // 0x34 is 00110100 in binary. A length of 6 takes the bits from the top, giving 001101.
    std::vector<UserLineStyle> table = {{6, 0x34}};  // bits 001101
    list->SetUserTable(&table);
    list->Dispatch().CallPutProperty(CQNLineStyleBase::kDispView, VT_I4, 2L);
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
    // Each bit is 2 pixels wide. The stock unit is 17 + 1 + 1 + 1 = 20 bits, so its period is 40
    // pixels. The user style is row 6 because the caption and five stock styles fill rows 0 to 5;
    // its bits 00, 11, 0 and 1 become 4 blank, 4 inked, 2 blank and 2 inked pixels.
    struct Case {
        const char* name;
        int row;
        std::string unit;  // one period of the line from its left end, 2 pixels a bit
    } cases[] = {
        {"stock 3: 17 on, 1 off, 1 on, 1 off", 4, std::string(34, '#') + "..##.."},
        {"user 001101: a gap first", 6, "....####..##"},
    };
    for (const Case& c : cases) {
        Canvas canvas(125, 16);
        DrawRow(list, hwnd, c.row, canvas);
        // The line runs from x 5 up to 120, which is 115 pixels. For the stock style that is two
        // periods of 40 and 35 more, so the comparison also covers how the pattern restarts and
        // where it is cut.
        std::string drawn = canvas.Row(7, 5, 120, ink);
        EXPECT_EQ(drawn, Repeat(c.unit, drawn.size())) << c.name;
        EXPECT_EQ(canvas.Row(8, 5, 120, ink), drawn) << c.name << ": two pixels thick";
        EXPECT_EQ(canvas.Row(9, 5, 120, ink), std::string(115, '.')) << c.name;
        EXPECT_EQ(canvas.At(2, 8), ::GetSysColor(COLOR_WINDOW)) << c.name;
    }
}

TEST_F(StyleListTest, DecorationPatternsDrawAsTheirEntriesSay) {
    HWND hwnd = CreateStyle(L"QNDecorationPatternList10", 107, 10, 10, 200, 200);
    auto* list = ControlOf<CQNDecorationPatternList>(hwnd);
    ASSERT_NE(list, nullptr);
    CItemDataArray items;
    items.AddRuledLine(14);
    items.AddShading(3);
    items.AddRuledLine(4);
    list->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispItemArray, VT_BYREF, &items);
    // Read from the system, so the checks hold under any colour scheme in which the two differ.
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT), paper = ::GetSysColor(COLOR_WINDOW);

    // Ruled line 14 is a heavy double line, six rows across the middle.
    Canvas heavy(60, 20);
    DrawRow(list, hwnd, 0, heavy);
    // The column covers all 20 pixels of height: 7 blank, 2 inked, 2 blank, 2 inked and 7 blank.
    // The two strokes are therefore at y 7 to 8 and y 11 to 12.
    EXPECT_EQ(heavy.Column(30, ink), std::string(7, '.') + "##..##" + std::string(7, '.'));
    EXPECT_EQ(heavy.Row(7, 0, 60, ink), std::string(5, '.') + std::string(50, '#') + std::string(5, '.'));

    // Ruled line 4 is dotted, one pixel on and one off.
    Canvas dotted(60, 20);
    DrawRow(list, hwnd, 2, dotted);
    // Row 2 of the list is the third entry added. Its line is at y 10, half the canvas height, and
    // starts with ink at x 5.
    EXPECT_EQ(dotted.Row(10, 5, 55, ink), Repeat("#.", 50));
    EXPECT_EQ(dotted.Row(9, 0, 60, ink), std::string(60, '.'));

    // Shading 3 is a half tone from one pixel inside the row's corner.
    Canvas shaded(40, 12);
    DrawRow(list, hwnd, 1, shaded);
    EXPECT_EQ(shaded.Row(1, 1, 17, ink), Repeat("#.", 16));
    // The next row down starts with a blank, so the inked pixels form a checkerboard and not
    // vertical stripes.
    EXPECT_EQ(shaded.Row(2, 1, 17, ink), Repeat(".#", 16));
    EXPECT_EQ(shaded.At(0, 0), paper);

    // A selected row draws in the highlight colours.
    Canvas selected(60, 20);
    DrawRow(list, hwnd, 2, selected, ODS_SELECTED);
    // The point (2, 2) is clear of the line, so it shows the background. The line keeps its
    // pattern from x 5 and changes only its colour.
    EXPECT_EQ(selected.At(2, 2), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(selected.Row(10, 5, 9, ::GetSysColor(COLOR_HIGHLIGHTTEXT)), "#.#.");
}

}  // namespace
