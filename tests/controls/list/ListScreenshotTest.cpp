// Dialog-like windows with each list control, saved for a person to look at:
// a list box with check boxes and readings, a bitmap list and an image list
// with captions, one of its pictures broken; then the style lists and
// selects with ruled lines, shading, line styles and the installed fonts.
#include <string>

#include "ListTestSupport.h"
#include "WindowTestKit.h"
#include "controls/list/QNBitmapList.h"
#include "controls/list/QNDecorationPatternList.h"
#include "controls/list/QNDecorationPatternSelect.h"
#include "controls/list/QNFontInformationCombo.h"
#include "controls/list/QNFontInformationList.h"
#include "controls/list/QNFontInformationSelect.h"
#include "controls/list/QNIconDisplay.h"
#include "controls/list/QNLineStyleList.h"
#include "controls/list/QNLineStyleSelect.h"
#include "controls/list/QNImageList.h"
#include "controls/list/QNListBox.h"
#include "uilib/text/FontLists.h"

namespace {

// Fills three controls in one parent window, waits for the pictures, and then saves one capture of
// the whole parent. Only the first thumbnail's colour is checked by code.
TEST_F(ListWindowTest, ScreenshotOfEachList) {
    HWND box = Create("QNListBox10", 200, 10, 10, 250, 200);
    auto* list = dynamic_cast<CQNListBox*>(CQxCustomControl::FromHandle(box));
    ASSERT_NE(list, nullptr);
    // Selection mode 1 is set before the LB_SETSEL messages below, which in a standard list box
    // work only with multiple selection.
    list->Dispatch().CallPutProperty(CQNListBox::kDispSelectMode, VT_I4, 1L);
    // The parameter string describes a single argument, so exactly one value of the matching type
    // must follow it; the call is variadic and the compiler does not check this.
    list->Dispatch().CallInvoke(CQNListBox::kDispAddColumn, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                reinterpret_cast<const BYTE*>("\x03"), 70L);
    const wchar_t* rows[][2] = {{L"佐藤 花子", L"さとう はなこ"}, {L"鈴木 一郎", L"すずき いちろう"},
                                {L"髙橋 健太", L"たかはし けんた"}, {L"田中 美咲", L"たなか みさき"},
                                {L"渡邊 翔", L"わたなべ しょう"},   {L"伊藤 さくら", L"いとう さくら"},
                                {L"山本 大輔", L"やまもと だいすけ"}, {L"中村 優子", L"なかむら ゆうこ"},
                                {L"小林 拓海", L"こばやし たくみ"}, {L"加藤 陽菜", L"かとう ひな"},
                                {L"吉田 蓮", L"よしだ れん"},       {L"山田 結衣", L"やまだ ゆい"}};
    // Counts along with the added rows so that the reading lands in column 1 of the row just
    // added. This holds only while new rows go to the end, so the list must not be sorted here.
    int position = 0;
    for (auto& row : rows) {
        ::SendMessageW(box, CQNListBox::kMsgAddWide, 0, reinterpret_cast<LPARAM>(row[0]));
        // On Windows wchar_t and char16_t are both 16 bits wide, which is what lets the cast pass
        // the same text on.
        list->Engine().SetText(position++, 1, reinterpret_cast<const char16_t*>(row[1]));
    }
    ::SendMessageA(box, LB_SETSEL, TRUE, 1);
    ::SendMessageA(box, LB_SETSEL, TRUE, 3);
    // Rows 1 and 3 are selected and row 2 is made current, so the picture shows both states on
    // neighbouring rows.
    list->Engine().SetCurSel(2);

    // For a child window the menu argument carries the control's id, here 300.
    HWND bitmaps = ::CreateWindowExA(WS_EX_CLIENTEDGE, "QNBitmapList10", "", WS_CHILD | WS_VISIBLE, 270, 10, 130, 200,
                                     parent.m_hWnd, reinterpret_cast<HMENU>(300), ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(bitmaps, CQNBitmapList::kMsgAddBitmaps, 401, 406);
    ::SendMessageA(bitmaps, WM_KEYDOWN, VK_RIGHT, 0);

    HWND images = Create("QNImageList10", 400, 10, 220, 610, 180);
    auto* imageList = dynamic_cast<CQNImageList*>(CQxCustomControl::FromHandle(images));
    ASSERT_NE(imageList, nullptr);
    // One line of five columns gives a cell to each of the five pictures added below, four good
    // ones and one broken.
    imageList->Dispatch().CallPutProperty(CQNImageList::kDispLines, VT_I4, 1L);
    imageList->Dispatch().CallPutProperty(CQNImageList::kDispColumns, VT_I4, 5L);
    imageList->SetShowCaptions(TRUE);
    struct {
        const wchar_t* name;
        const wchar_t* caption;
        int width, height;
        COLORREF colour;
    } pictures[] = {{L"shot_red.png", L"紅白梅", 60, 40, RGB(200, 40, 40)},
                    {L"shot_green.png", L"若竹", 40, 60, RGB(40, 150, 60)},
                    {L"shot_blue.png", L"富士山", 80, 50, RGB(40, 80, 190)},
                    {L"shot_gold.png", L"", 50, 50, RGB(220, 170, 30)}};
    for (auto& p : pictures)
        imageList->AddItem(WriteTestFile(p.name, MakePng(p.width, p.height, p.colour)), p.caption);
    // The first 50 bytes keep the PNG signature, so the file still looks like a PNG by its
    // content, but the picture cannot be decoded. It stands in the list to show how a failed
    // picture is drawn.
    imageList->AddItem(WriteTestFile(L"shot_broken.png", MakePng(30, 30, 0).substr(0, 50) + "broken"), L"壊れた絵");
    imageList->AccessSetCurSel(3);

    // Messages are pumped until no image is pending any more; a capture taken earlier could show
    // cells still waiting for their picture. The broken one has to leave the pending state too, or
    // the wait runs out and the test stops here.
    ASSERT_TRUE(pctest::PumpUntil(
        [&] {
            for (int i = 0; i < imageList->Engine().Count(); ++i)
                if (imageList->Engine().ImageAt(i)->Pending())
                    return false;
            return true;
        },
        10000));
    ::RedrawWindow(parent.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pctest::PumpFor(200);
    pctest::Capture capture = pctest::CaptureClient(parent.m_hWnd);
    ASSERT_GT(capture.width, 0);
    EXPECT_TRUE(pctest::SaveScreenshot(capture, "list-controls"));
    // The first thumbnail is on screen in its colour.
    RECT cell = imageList->Engine().Layout().CellRect(0);
    // The cell is in the image list's own coordinates, while the capture covers the parent's
    // client area, so the corner has to be mapped before searching.
    POINT origin = {cell.left, cell.top};
    ::MapWindowPoints(images, parent.m_hWnd, &origin, 1);
    // Only the corner was mapped; width and height are added from the cell, since a shift does not
    // change them.
    RECT where = {origin.x, origin.y, origin.x + cell.right - cell.left, origin.y + cell.bottom - cell.top};
    RECT found = capture.Find(where, RGB(200, 40, 40));
    // The red picture is scaled into its cell with a margin, so the check asks for a run wider
    // than 20 pixels and not for an exact size.
    EXPECT_GT(found.right - found.left, 20);
}

// Puts the style controls side by side in one parent, fills them through their dispatch properties
// or directly, and saves one capture. The arrays and tables they are given are locals of this test
// and stay alive until the capture is done.
TEST_F(ListWindowTest, ScreenshotOfEachStyleList) {
    auto control = [](HWND hwnd) { return CQxCustomControl::FromHandle(hwnd); };
    HWND ruled = CreateStyle(L"QNDecorationPatternList10", 501, 10, 10, 150, 300);
    CItemDataArray lines;
    lines.AddText(u"標準");
    for (int n = 1; n <= 15; ++n)
        lines.AddRuledLine(n);
    lines.AddText(u"なし");
    ASSERT_NE(control(ruled), nullptr);
    control(ruled)->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispItemArray, VT_BYREF, &lines);
    control(ruled)->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispCurrentIndex, VT_I4, 4L);

    HWND shading = CreateStyle(L"QNDecorationPatternList10", 502, 170, 10, 120, 150);
    // Seven shadings, seven margin lines and a text. The same array is passed to the list and to
    // the select below.
    CItemDataArray shades;
    for (int n = 1; n <= 7; ++n)
        shades.AddShading(n);
    for (int n = 1; n <= 7; ++n)
        shades.AddMarginLine(n);
    shades.AddText(u"なし");
    control(shading)->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispItemArray, VT_BYREF, &shades);

    HWND shadeSelect = CreateStyle(L"QNDecorationPatternSelect10", 503, 170, 170, 120, 200);
    control(shadeSelect)->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispItemArray, VT_BYREF, &shades);
    control(shadeSelect)->Dispatch().CallPutProperty(CQNDecorationPatternBase::kDispCurrentIndex, VT_I4, 3L);

    HWND arrows = CreateStyle(L"QNArrowStyleList10", 509, 170, 210, 120, 90);
    control(arrows)->Dispatch().CallPutProperty(2, VT_BOOL, 1);
    control(arrows)->Dispatch().CallPutProperty(1, VT_I4, 3L);

    HWND icons = CreateStyle(L"QNIconDisplay10", 510, 170, 320, 460, 70);
    // Zero-filled, so it is still a valid empty string if the system directory cannot be read.
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    auto* iconCells = dynamic_cast<CQNIconDisplay*>(control(icons));
    ASSERT_NE(iconCells, nullptr);
    // The system's own shell32.dll contains icons, so the test needs no icon file of its own.
    iconCells->SetFileName(std::wstring(system) + L"\\shell32.dll");
    iconCells->SetCurrentIndex(2);

    HWND styles = CreateStyle(L"QNLineStyleList10", 504, 300, 10, 130, 150);
    auto* styleList = dynamic_cast<CQNLineStyleList*>(control(styles));
    ASSERT_NE(styleList, nullptr);
    std::vector<UserLineStyle> table = {{6, 0x34}, {12, 0xF0F8}};
    // The control receives a pointer to the table, which is why the vector is a named local and
    // not a temporary.
    styleList->SetUserTable(&table);
    styleList->Dispatch().CallPutProperty(CQNLineStyleBase::kDispView, VT_I4, 2L);
    styleList->Dispatch().CallPutProperty(CQNLineStyleBase::kDispCurrentIndex, VT_I4, 3L);
    HWND styleSelect = CreateStyle(L"QNLineStyleSelect10", 505, 300, 170, 130, 200);
    control(styleSelect)->Dispatch().CallPutProperty(CQNLineStyleBase::kDispCurrentIndex, VT_I4, 5L);

    // The font list is shared by the three font controls below, and each call dereferences the
    // pointer, so it is checked once before the first.
    CQxFontList* fonts = GetFontList(0);
    ASSERT_NE(fonts, nullptr);
    HWND fontList = CreateStyle(L"QNFontInformationList10", 506, 440, 10, 190, 150);
    auto* fontRows = dynamic_cast<CQNFontInformationList*>(control(fontList));
    ASSERT_NE(fontRows, nullptr);
    fontRows->AddFonts(*fonts);
    fontRows->SelectText(L"IPA明朝");
    HWND fontSelect = CreateStyle(L"QNFontInformationSelect10", 507, 440, 170, 190, 200);
    auto* fontChoice = dynamic_cast<CQNFontInformationSelect*>(control(fontSelect));
    fontChoice->AddFonts(*fonts);
    fontChoice->SelectText(L"IPAゴシック");
    HWND fontCombo = CreateStyle(L"QNFontInformationCombo10", 508, 440, 210, 190, 300);
    auto* combo = dynamic_cast<CQNFontInformationCombo*>(control(fontCombo));
    combo->AddFonts(*fonts);
    // Two fonts chosen from the open list go to the top.
    ::SetFocus(fontCombo);
    // Each round opens the list, selects a face and confirms it with Enter. In CB_SELECTSTRING the
    // start of -1 means that the search covers the whole list from its beginning.
    for (const wchar_t* face : {L"IPA Pゴシック", L"IPA明朝"}) {
        ::SendMessageW(fontCombo, CB_SHOWDROPDOWN, TRUE, 0);
        ::SendMessageW(fontCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face));
        ::SendMessageW(fontCombo, WM_KEYDOWN, VK_RETURN, 0);
    }
    // Two different faces were confirmed, so two recent entries are expected. This needs both
    // faces to be among the fonts in the list.
    EXPECT_EQ(combo->RecentCount(), 2);

    ::RedrawWindow(parent.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pctest::PumpFor(200);
    pctest::Capture capture = pctest::CaptureClient(parent.m_hWnd);
    ASSERT_GT(capture.width, 0);
    EXPECT_TRUE(pctest::SaveScreenshot(capture, "style-lists"));
    // The selected ruled line shows in the highlight colour.
    RECT row{};
    ::SendMessageW(ruled, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
    ::MapWindowPoints(ruled, parent.m_hWnd, reinterpret_cast<POINT*>(&row), 2);
    // The row's rectangle was mapped as two points, corner by corner, into the parent's
    // coordinates. A selected row draws its line in the highlight text colour, and a run of more
    // than 100 pixels in a list 150 wide must be the line itself and not a few stray pixels.
    RECT found = capture.Find(row, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_GT(found.right - found.left, 100);
}

}  // namespace
