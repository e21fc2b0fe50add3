// The running program makes, saves, opens and edits cards through its menu
// commands and the card view, driven from outside as a user would.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "AddresseeSideFixture.h"
#include "CardProgramKit.h"
#include "LayoutFixtures.h"
#include "PictureFixtures.h"
#include "RunningProgram.h"
#include "ShownCard.h"
#include "card/message/picture/PictureScreenKit.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "addressbook/Adl.h"
#include "services/settings/UserSettings.h"
#include "card/AreaSelection.h"
#include "card/BarcodeFormatDialog.h"
#include "card/CardStrip.h"
#include "card/CharFormatDialog.h"
#include "card/GridDialog.h"
#include "card/ScreenDisplayDialog.h"
#include "card/TrimmingDialog.h"
#include "card/ZoomMoveDialog.h"
#include "card/format/TextFrameFormatDialog.h"
#include "card/format/FontSettingsDialog.h"
#include "card/FrameArrangeDialog.h"
#include "cardcontrols/core/BarcodeControlState.h"
#include "cardcontrols/core/StampControlState.h"
#include "card/format/StampSettingsDialog.h"
#include "card/LayoutDataHelpers.h"
#include "commands/CommandIds.h"
#include "docinfo/core/DocInfo.h"
#include "viewsupport/core/DocContainer.h"
#include "layout/Pcx.h"
#include "layout/PcxCharFormatAttr.h"
#include "runtime/core/SprArray.h"
#include "uilib/text/WideString.h"

namespace {

struct SheetViews {
    std::vector<HWND> views;
};

BOOL CALLBACK CollectSheetView(HWND window, LPARAM data) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"PORTACD.PostCardView")
        reinterpret_cast<SheetViews*>(data)->views.push_back(window);
    return TRUE;
}

std::vector<HWND> SheetViewsOf(HWND frame) {
    SheetViews found;
    ::EnumChildWindows(frame, &CollectSheetView, reinterpret_cast<LPARAM>(&found));
    return found.views;
}

// A folder whose name needs a surrogate pair, as a family's own folder may.
std::filesystem::path FamilyFolder(const pctest::TempDir& dir) {
    const std::filesystem::path folder = dir.path() / std::filesystem::path(L"𠮷田家");
    std::filesystem::create_directory(folder);
    return folder;
}

std::wstring TextOf(HWND window) {
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

using cardprogram::NewCardSavedAs;
using cardprogram::PostOverwriteSave;
using cardprogram::PressKeysOf;
using cardprogram::FocusedTextBox;
using cardprogram::WriteTextBox;
using cardprogram::AddTextFrameTyped;
using cardprogram::NewBackCardSavedAs;

TEST(CardProgram, NewCardIsMadeSavedAndOpenedFromTheMenus) {
    pctest::TempDir dir;
    const std::filesystem::path folder = FamilyFolder(dir);
    const std::filesystem::path file = folder / std::filesystem::path(L"年賀状2027.pcu");

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::SendMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    // The back side's new card is the one shown (a front card may be open too).
    HWND first = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            for (HWND view : SheetViewsOf(program.frame))
                if (::IsWindowVisible(view))
                    first = view;
            return first != nullptr;
        },
        10000));
    EXPECT_EQ(TextOf(first), L"うら面");
    const std::size_t sheets = SheetViewsOf(program.frame).size();
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-new");

    // Save as, through the program's own file dialog: the name given there
    // becomes the card's title.
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    qn::doc::FileSummary summary;
    ASSERT_EQ(qn::doc::ReadFileSummary(file, summary), qn::vda::ContainerError::Ok);
    EXPECT_EQ(summary.documentClass, u"PostCardV3.0Ura");
    EXPECT_EQ(summary.title, u"年賀状2027");
    EXPECT_TRUE(pctest::WaitUntil([&] { return TextOf(first) == L"うら面：年賀状2027"; }, 5000)) << TextOf(first).size();

    // A second new card, then the saved one opened again beside them.
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    EXPECT_EQ(SheetViewsOf(program.frame).size(), sheets + 1);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil([&] { return SheetViewsOf(program.frame).size() == sheets + 2; }, 10000));
    // The new view is titled once the card is in it, a moment after it appears.
    int titled = 0;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            titled = 0;
            for (HWND view : SheetViewsOf(program.frame))
                titled += TextOf(view) == L"うら面：年賀状2027" ? 1 : 0;
            return titled == 2;
        },
        10000))
        << titled;
    running::Close(program);
}

HWND VisibleView(HWND frame) {
    for (HWND view : SheetViewsOf(frame))
        if (::IsWindowVisible(view))
            return view;
    return nullptr;
}

void Command(HWND frame, UINT id) { ::SendMessageW(frame, WM_COMMAND, id, 0); }

// The saved card, read back with the engine.
struct SavedCard {
    explicit SavedCard(const std::filesystem::path& file) : doc(PCX_Open()) {
        pcxtest::Request request(file);
        loaded = doc && PCX_Load(doc, request.get(), nullptr) != 0;
    }
    ~SavedCard() { PCX_Close(doc); }
    const PcxAreaRecord* AreaOfFrame(std::int32_t frameId) const {
        for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(doc, i); area->frameId == frameId)
                return area;
        return nullptr;
    }
    PCXDOC doc;
    bool loaded = false;
};


// The card view in the running program: a card with vertical text, a
// picture and decorated frames is drawn, a frame dragged with the mouse is in
// the saved file, the program's undo and redo commands take the move back and
// forth, and the sheet tabs switch sheets.
TEST(CardProgram, CardIsDrawnAndEditedInTheViewAndSheetsSwitchByTab) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"年賀状の下書き.pcu");
    {
        pcxtest::CardFixture card;
        pcxtest::Request request(file);
        ASSERT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
    }
    running::ForgetColumnWidths();
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    Command(program.frame, ID_おもて編集);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    HWND view = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            view = VisibleView(program.frame);
            return view && TextOf(view) == L"おもて面：年賀状の下書き";
        },
        10000));
    // The test card's paper comes from a dictionary of the tests' own, so the
    // program says its paper is not one it offers; the notice is answered.
    if (HWND notice = running::WaitForOtherWindow(program, L"このはがきの用紙", 5000)) {
        ::PostMessageW(notice, WM_COMMAND, 1008, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 5000));
    }
    // The paper is the white box inside the view; the card's frames are drawn
    // on it, once the view has painted.
    RECT box{};
    ::GetClientRect(view, &box);
    ::MapWindowPoints(view, program.frame, reinterpret_cast<POINT*>(&box), 2);
    RECT paper{};
    int ink = 0;
    const bool drawn = pctest::WaitUntil(
        [&] {
            const pctest::Capture shown = pctest::CaptureClient(program.frame);
            paper = shown.Find(box, RGB(255, 255, 255));
            ink = 0;
            for (int y = paper.top + 2; y < paper.bottom - 2; ++y)
                for (int x = paper.left + 2; x < paper.right - 2; ++x)
                    ink += shown.At(x, y) != RGB(255, 255, 255) ? 1 : 0;
            return paper.right - paper.left > 100 && ink > 500;
        },
        10000, 250);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-view-in-pane");
    ASSERT_GT(paper.right - paper.left, 100);
    EXPECT_TRUE(drawn) << "the paper is blank: " << ink;
    ::OffsetRect(&paper, -box.left, -box.top);  // in the view's own coordinates

    // The largest frame of the card, found in the saved file, is dragged by its middle.
    std::int32_t frameId = -1;
    PcxRect before{};
    double unitsPerPixel = 0;
    POINT grab{};
    {
        SavedCard card(file);
        ASSERT_TRUE(card.loaded);
        const PcxDocumentData* record = PCX_GetDocumentData(card.doc);
        unitsPerPixel = double(record->paperRect.right) / double(paper.right - paper.left);
        long largest = 0;
        for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i) {
            const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i);
            const long size = long(area->rect.right - area->rect.left) * (area->rect.bottom - area->rect.top);
            if (area->frameId >= 0 && size > largest) {
                largest = size;
                frameId = area->frameId;
                before = area->rect;
            }
        }
        ASSERT_GE(frameId, 0);
        grab = {paper.left + LONG((before.left + before.right) / 2 / unitsPerPixel),
                paper.top + LONG((before.top + before.bottom) / 2 / unitsPerPixel)};
    }
    pctest::PostMouse(view, WM_LBUTTONDOWN, grab, MK_LBUTTON);
    for (int step = 1; step <= 4; ++step)
        pctest::PostMouse(view, WM_MOUSEMOVE, POINT{grab.x + 10 * step, grab.y + 5 * step}, MK_LBUTTON);
    pctest::PostMouse(view, WM_LBUTTONUP, POINT{grab.x + 40, grab.y + 20});
    pctest::PumpFor(500);

    const auto savedRect = [&] {
        Command(program.frame, ID_はがき上書き保存);
        pctest::PumpFor(300);
        SavedCard card(file);
        const PcxAreaRecord* area = card.loaded ? card.AreaOfFrame(frameId) : nullptr;
        return area ? area->rect : PcxRect{};
    };
    const PcxRect moved = savedRect();
    // Moved 40 by 20 pixels, whatever the zoom, give or take a pixel or two.
    EXPECT_NEAR(moved.left - before.left, 40 * unitsPerPixel, 3 * unitsPerPixel);
    EXPECT_NEAR(moved.top - before.top, 20 * unitsPerPixel, 3 * unitsPerPixel);
    EXPECT_EQ(moved.right - moved.left, before.right - before.left);

    Command(program.frame, ID_取り消し);
    const PcxRect undone = savedRect();
    EXPECT_EQ(undone.left, before.left);
    EXPECT_EQ(undone.top, before.top);
    Command(program.frame, ID_取り消しを戻す);
    const PcxRect redone = savedRect();
    EXPECT_EQ(redone.left, moved.left);
    EXPECT_EQ(redone.top, moved.top);

    // Text typed into the text frame after a click on it is in the saved card.
    POINT textAt{};
    std::int32_t textId = -1;
    {
        SavedCard card(file);
        for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 6) {
                textId = area->frameId;
                // Its left end, clear of the postal-code frame over its right half.
                textAt = {paper.left + LONG((area->rect.left + 1000) / unitsPerPixel),
                          paper.top + LONG((area->rect.top + area->rect.bottom) / 2 / unitsPerPixel)};
            }
    }
    ASSERT_GE(textId, 0);
    pctest::PostMouse(view, WM_LBUTTONDOWN, textAt, MK_LBUTTON);
    pctest::PostMouse(view, WM_LBUTTONUP, textAt);
    for (wchar_t ch : std::wstring(L"、三重県より"))
        ::PostMessageW(view, WM_CHAR, ch, 1);
    ::PostMessageW(view, WM_CHAR, 0x1B, 1);
    pctest::PumpFor(300);
    Command(program.frame, ID_はがき上書き保存);
    pctest::PumpFor(300);
    {
        SavedCard card(file);
        const PcxAreaRecord* area = card.AreaOfFrame(textId);
        ASSERT_NE(area, nullptr);
        const std::u16string text(reinterpret_cast<const char16_t*>(area->frameText.text),
                                  static_cast<std::size_t>(area->frameText.length));
        EXPECT_EQ(text, u"謹賀新年、三重県より");
    }

    // A second card gets a second tab; a click on the first tab shows the first card again.
    Command(program.frame, ID_はがき新規作成);
    HWND second = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            second = VisibleView(program.frame);
            return second && second != view;
        },
        5000));
    HWND tabs = ::FindWindowExW(::GetParent(view), nullptr, WC_TABCONTROLW, nullptr);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    pctest::PostMouse(tabs, WM_LBUTTONDOWN, POINT{12, 10}, MK_LBUTTON);
    pctest::PostMouse(tabs, WM_LBUTTONUP, POINT{12, 10});
    EXPECT_TRUE(pctest::WaitUntil([&] { return VisibleView(program.frame) == view; }, 5000));
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(::IsWindowVisible(second));
    running::Close(program);
}

// Three addressees as a user types them, postal codes with 〒 and hyphens.
struct Addressee {
    const char16_t* name;
    const char16_t* reading;
    const char16_t* postal;
    const char16_t* line1;
    const char16_t* boxes;    // the digits the postal-code boxes show
    const char16_t* family;   // parts of the name and address the card must show
    const char16_t* given;
    const char16_t* shownLine1;
    const char16_t* line2 = nullptr;  // the building, when there is one
};
constexpr Addressee kAddressees[] = {
    {u"青木　由紀子", u"アオキ ユキコ", u"〒５１０－０８２２", u"三重県四日市市芝田一丁目2-3", u"5100822",
     u"青木", u"由紀子", u"三重県四日市市芝田一丁目二ー三"},
    {u"佐々木　翔太", u"ササキ ショウタ", u"〒０６０－０００１", u"北海道札幌市中央区北一条西2-1", u"0600001",
     u"佐々木", u"翔太", u"北海道札幌市中央区北一条西二ー一"},
    {u"高橋　美咲", u"タカハシ ミサキ", u"〒９８０－０８１１", u"宮城県仙台市青葉区一番町3-1-1", u"9800811",
     u"高橋", u"美咲", u"宮城県仙台市青葉区一番町三ー一ー一"},
};

bool WriteAddressBook(const std::filesystem::path& book, std::span<const Addressee> records = kAddressees) {
    if (ADL_AppInit() != 0 || ADL_InitJyusyo() != 0)
        return false;
    std::size_t written = 0;
    for (const Addressee& a : records) {
        CSprData values;
        auto& list = values.MakeAssoc();
        const std::pair<int, const char16_t*> items[] = {{14, a.name}, {15, a.reading}, {16, u"様"}, {33, a.postal},
                                                         {34, a.line1}, {97, u"○"}, {98, u"○"}, {99, u"○"}};
        for (const auto& [item, text] : items)
            list.Insert(qn::spr::Key::Int(item)).SetText(text);
        if (a.line2)
            list.Insert(qn::spr::Key::Int(35)).SetText(a.line2);
        written += ADL_ChgRecord(0, 2, values, 0) > 0 ? 1 : 0;
    }
    const bool saved = written == records.size() && ADL_WriteJyusyo(book.wstring().c_str(), L"", 0, L"", L"") == 0;
    ADL_AppTerm();
    return saved;
}

BOOL CALLBACK FindAddressGrid(HWND child, LPARAM found) {
    wchar_t name[32] = {};
    ::GetClassNameW(child, name, 32);
    if (std::wstring(name) != L"QNAdlGrid10" || !::IsWindowVisible(child))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

BOOL CALLBACK FindPageWithList(HWND child, LPARAM found) {
    if (!::GetDlgItem(child, 9384))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The number conversion choices of new cards are the program's settings:
// none are left behind for the next run.
void ForgetNumberConversionChoice() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\15");
}

// What the saved front card shows in its address-side frames.
struct ShownAddressee {
    std::u16string name, postal, address;
};
ShownAddressee SaveAndRead(running::Program& program, const std::filesystem::path& file) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    EXPECT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    EXPECT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    pctest::PumpFor(300);
    SavedCard card(file);
    EXPECT_TRUE(card.loaded);
    if (!card.loaded)
        return {};
    return {addresseetest::LaidOutText(card.doc, 2, 5, 0), addresseetest::LaidOutText(card.doc, 0, 0, 0),
            addresseetest::LaidOutText(card.doc, 1, 1, 0)};
}

// Every digit of the postal code in the boxes (the leading zero too), the
// family and given names, and address line 1 with its numbers in kanji.
void ExpectShows(const ShownAddressee& shown, const Addressee& expected) {
    EXPECT_EQ(shown.postal, expected.boxes);
    EXPECT_NE(shown.name.find(expected.family), std::u16string::npos) << addresseetest::Utf8(shown.name);
    EXPECT_NE(shown.name.find(expected.given), std::u16string::npos) << addresseetest::Utf8(shown.name);
    EXPECT_EQ(shown.address, expected.shownLine1);
}

// The program started with a book: once its list is there, a new front
// card; grid is the list's grid.
bool ShowNewFrontCard(running::Program& program, HWND& grid) {
    if (!program.frame)
        return false;
    const bool listed = pctest::WaitUntil(
        [&] {
            ::EnumChildWindows(program.frame, &FindAddressGrid, reinterpret_cast<LPARAM>(&grid));
            return grid != nullptr;
        },
        20000);
    if (!listed)
        return false;
    ::WaitForInputIdle(program.process.Handle(), 10000);
    Command(program.frame, ID_おもて編集);
    Command(program.frame, ID_はがき新規作成);
    const bool shown = pctest::WaitUntil([&] { return VisibleView(program.frame) != nullptr; }, 10000);
    pctest::PumpFor(500);
    return shown;
}

// The addressee side in the running program: a book of three records given
// on the command line, a new front card shows the current record, and once
// the list's cursor moves on and rests the card shows the next record. The
// number conversion dialog of the format commands changes the card.
// The strip under the card places its text box by window. In the program's
// classic mode a plain label is drawn by the strip and has none, so the
// strip must keep its items as windows for the box to show where it belongs.
BOOL CALLBACK FindStripFirstBar(HWND window, LPARAM found) {
    wchar_t name[32] = {};
    ::GetClassNameW(window, name, 32);
    if (::GetDlgCtrlID(window) != static_cast<int>(CCardStrip::kFirstBarId) || std::wstring(name) != TOOLBARCLASSNAMEW)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The text box of the strip in the frame stands where the strip's layout puts
// it for the strip's size and the side shown (the last bar is wider on the back).
void ExpectStripTextPlaced(HWND frame, bool back) {
    HWND bar = nullptr;
    // The strip's first bar; the label sheets' page has a count box of the same id.
    ::EnumChildWindows(frame, &FindStripFirstBar, reinterpret_cast<LPARAM>(&bar));
    ASSERT_NE(bar, nullptr);
    HWND strip = ::GetParent(bar);
    RECT client{};
    ::GetClientRect(strip, &client);
    const CCardStrip::Placement placed = CCardStrip::Layout(client.right, client.bottom, back, false);
    ASSERT_TRUE(placed.textShown) << "the maximised card window leaves room for the text, width " << client.right;
    HWND text = ::GetDlgItem(strip, CCardStrip::kTextId);
    ASSERT_NE(text, nullptr) << "the text box has no window";
    EXPECT_TRUE(::IsWindowVisible(text));
    RECT box{};
    ::GetWindowRect(text, &box);
    ::MapWindowPoints(nullptr, strip, reinterpret_cast<POINT*>(&box), 2);
    EXPECT_EQ(box.left, placed.textLeft);
    EXPECT_EQ(box.right - box.left, placed.textWidth);
}

TEST(CardProgram, TheCardStripPlacesItsTextBoxInTheProgram) {
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    Command(program.frame, ID_おもて編集);
    Command(program.frame, ID_はがき新規作成);
    ASSERT_TRUE(pctest::WaitUntil([&] { return VisibleView(program.frame) != nullptr; }, 10000));
    ExpectStripTextPlaced(program.frame, false);
    running::Close(program);
}

// The window is maximised while one side shows, then the other side is
// shown: the strip follows the side though its size did not change then.
TEST(CardProgram, TheCardStripFollowsTheSideShownAfterTheWindowWasResized) {
    struct Case {
        UINT resizedOn, shownAfter;
        bool back;
    };
    const Case cases[] = {{ID_うら編集, ID_おもて編集, false}, {ID_おもて編集, ID_うら編集, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back ? "maximised on the front, then the back" : "maximised on the back, then the front");
        running::Program program = running::Launch(L"", SW_SHOWNORMAL);
        ASSERT_NE(program.frame, nullptr);
        Command(program.frame, ID_おもて編集);
        Command(program.frame, ID_うら編集);
        Command(program.frame, c.resizedOn);
        ASSERT_TRUE(pctest::WaitUntil([&] { return VisibleView(program.frame) != nullptr; }, 10000));
        // A window smaller than the screen first (it is at least as wide as
        // the test screen, so its frame's borders narrow its client).
        if (::IsZoomed(program.frame))
            ::SendMessageW(program.frame, WM_SYSCOMMAND, SC_RESTORE, 0);
        ::SetWindowPos(program.frame, nullptr, 0, 0, 1024, 640, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT before{};
        ASSERT_TRUE(pctest::WaitUntil(
            [&] { return ::GetClientRect(program.frame, &before) && before.bottom > 0 && before.bottom < 640; }, 10000));
        pctest::PumpFor(300);
        ::SendMessageW(program.frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        ASSERT_TRUE(::IsZoomed(program.frame));
        RECT after{};
        ::GetClientRect(program.frame, &after);
        ASSERT_GT(after.right, before.right) << "maximising widened the window";
        Command(program.frame, c.shownAfter);
        ASSERT_TRUE(pctest::WaitUntil([&] { return VisibleView(program.frame) != nullptr; }, 10000));
        ExpectStripTextPlaced(program.frame, c.back);
        running::Close(program);
    }
}

TEST(CardProgram, NewCardShowsTheCurrentAddresseeAndFollowsTheListCursor) {
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"年賀状 2027.qnr";
    ASSERT_TRUE(WriteAddressBook(book));
    ForgetNumberConversionChoice();
    pcxtest::UseFixtureDictionary(dir);

    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"", SW_SHOWMAXIMIZED);
    HWND grid = nullptr;
    ASSERT_TRUE(ShowNewFrontCard(program, grid));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "addressee-follow-1");
    const ShownAddressee first = SaveAndRead(program, dir.path() / L"一枚目.pco");
    ExpectShows(first, kAddressees[0]);

    // One record down in the list; the card follows once the cursor rests.
    Command(program.frame, ID_住所録編集);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowVisible(grid) != FALSE; }, 10000));
    ::SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    ::Sleep(3 * 300);
    Command(program.frame, ID_おもて編集);
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "addressee-follow-2");
    const ShownAddressee second = SaveAndRead(program, dir.path() / L"二枚目.pco");
    ExpectShows(second, kAddressees[1]);

    // The format command's dialog: address line 1 keeps its digits as they are.
    ::PostMessageW(program.frame, WM_COMMAND, ID_宛先_差出人の数字変換設定, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, 9382);
    ASSERT_NE(dialog, nullptr) << "the number conversion dialog";
    HWND page = nullptr;
    ::EnumChildWindows(dialog, &FindPageWithList, reinterpret_cast<LPARAM>(&page));
    ASSERT_NE(page, nullptr);
    ::SendDlgItemMessageW(page, 9384, CB_SETCURSEL, 0, 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(9384, CBN_SELCHANGE), reinterpret_cast<LPARAM>(::GetDlgItem(page, 9384)));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "addressee-follow-number-conversion");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    const ShownAddressee asTyped = SaveAndRead(program, dir.path() / L"三枚目.pco");
    EXPECT_NE(asTyped.address.find(u"２ー１"), std::u16string::npos) << addresseetest::Utf8(asTyped.address);
    EXPECT_EQ(asTyped.name, second.name);

    // A card saved with record 1 and opened again shows the list's current
    // record, the second, not the one it was saved with.
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, (dir.path() / L"一枚目.pco").wstring()));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "addressee-loaded-card");
    const ShownAddressee loaded = SaveAndRead(program, dir.path() / L"開き直し.pco");
    ExpectShows(loaded, kAddressees[1]);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << "a message came with the opened card";

    running::Close(program);
    ForgetNumberConversionChoice();
}

// The addressee layout dialog in the running program: steps on its
// レイアウト調整 page move the address down the card, and the saved card keeps
// the new layout with every character of the address and the name.
BOOL CALLBACK FindStartLengthPage(HWND child, LPARAM found) {
    if (!::GetDlgItem(child, 9405) || !::IsWindowVisible(child))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

void ForgetAddresseeLayoutChoice() {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\17");
}

// The saved card's address frame: its layout start and where its first line begins.
struct SavedAddress {
    std::int32_t start = -1;
    std::int32_t top = -1;
    std::u16string line1, name;
};
SavedAddress SaveAndReadAddress(running::Program& program, const std::filesystem::path& file) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    EXPECT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    EXPECT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    pctest::PumpFor(300);
    SavedCard card(file);
    SavedAddress seen;
    if (!card.loaded)
        return seen;
    for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area && area->areaType == 1 && seen.start < 0)
            seen.start = area->itemLayout[0][0];
    const auto runs = addresseetest::LaidOutRuns(card.doc, 1, 1, 0);
    seen.top = runs.empty() ? -1 : runs.front()->Bounds().top;
    seen.line1 = addresseetest::LaidOutText(card.doc, 1, 1, 0);
    seen.name = addresseetest::LaidOutText(card.doc, 2, 5, 0);
    return seen;
}

// The program on a book of the records (written into dir, maximised), with
// a new front card showing the first record; the test reads saved cards
// with the fixture dictionary.
bool LaunchWithNewFrontCard(const pctest::TempDir& dir, std::span<const Addressee> records,
                            running::Program& program) {
    const std::filesystem::path book = dir.path() / L"髙橋家.qnr";
    if (!WriteAddressBook(book, records))
        return false;
    pcxtest::UseFixtureDictionary(dir);
    program = running::Launch(L"\"" + book.wstring() + L"\"", SW_SHOWMAXIMIZED);
    HWND grid = nullptr;
    return ShowNewFrontCard(program, grid);
}

TEST(CardProgram, TheLayoutDialogMovesTheAddressAndTheSavedCardKeepsIt) {
    pctest::TempDir dir;
    const Addressee takahashi[] = {{u"髙橋　𠮷男", u"タカハシ ヨシオ", u"514-0006", u"三重県津市広明町13番地", u"5140006",
                                    u"髙橋", u"𠮷男", u"三重県津市広明町十三番地"}};
    ForgetAddresseeLayoutChoice();
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, takahashi, program));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "addressee-layout-before");
    const SavedAddress before = SaveAndReadAddress(program, dir.path() / L"前.pco");
    ASSERT_EQ(before.start, 0);
    ASSERT_GE(before.top, 0);
    EXPECT_EQ(before.line1, u"三重県津市広明町十三番地");

    ::PostMessageW(program.frame, WM_COMMAND, ID_宛先のレイアウト, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, 9467);
    ASSERT_NE(dialog, nullptr) << "the addressee layout dialog";
    // To the fourth tab, レイアウト調整, with the keyboard as a user would.
    HWND tabs = ::GetDlgItem(dialog, 9467);
    for (int i = 0; i < 3; ++i)
        ::PostMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0);
    HWND page = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            ::EnumChildWindows(dialog, &FindStartLengthPage, reinterpret_cast<LPARAM>(&page));
            return page != nullptr;
        },
        5000));
    // The address starts four steps further down.
    for (int i = 0; i < 4; ++i)
        ::PostMessageW(::GetDlgItem(page, 9405), BM_CLICK, 0, 0);
    ::Sleep(1200);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "addressee-layout-tune-page");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "addressee-layout-moved");

    const SavedAddress after = SaveAndReadAddress(program, dir.path() / L"後.pco");
    EXPECT_EQ(after.start, 4 * 421);
    EXPECT_GT(after.top, before.top) << "the address did not move down";
    EXPECT_EQ(after.line1, before.line1);
    EXPECT_EQ(after.name, before.name);
    EXPECT_NE(after.name.find(u"髙橋"), std::u16string::npos) << addresseetest::Utf8(after.name);
    EXPECT_NE(after.name.find(u"𠮷男"), std::u16string::npos) << addresseetest::Utf8(after.name);
    running::Close(program);
    ForgetAddresseeLayoutChoice();
}

// While the addressee layout dialog is open the card shows a dashed guide
// around each item of the addressee; cancelled, the guides go.
TEST(CardProgram, TheAddresseeLayoutDialogShowsGuidesAroundEachItem) {
    pctest::TempDir dir;
    const Addressee yoshida[] = {{u"𠮷田　三郎", u"ヨシダ サブロウ", u"〒510-0822", u"三重県四日市市芝田1丁目2番3号",
                                  u"5100822", u"𠮷田", u"三郎", u"三重県四日市市芝田一丁目二番三号"}};
    ForgetAddresseeLayoutChoice();
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, yoshida, program));
    [&] {
        HWND view = VisibleView(program.frame);
        ASSERT_NE(view, nullptr);
        constexpr COLORREF kGuide = RGB(0, 128, 255);
        // The guides' extent in the view, as the main window shows it.
        const auto guides = [&] {
            RECT rc{};
            ::GetClientRect(view, &rc);
            ::MapWindowPoints(view, program.frame, reinterpret_cast<POINT*>(&rc), 2);
            return pctest::CaptureClient(program.frame).Find(rc, kGuide);
        };
        const RECT before = guides();
        EXPECT_TRUE(::IsRectEmpty(&before)) << "no guides before the dialog";
        ::PostMessageW(program.frame, WM_COMMAND, ID_宛先のレイアウト, 0);
        HWND dialog = running::WaitForOtherWindow(program, L"", 10000, 9467);
        ASSERT_NE(dialog, nullptr) << "the addressee layout dialog";
        RECT shown{};
        EXPECT_TRUE(pctest::WaitUntil(
            [&] {
                shown = guides();
                return !::IsRectEmpty(&shown);
            },
            5000));
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "card-view-layout-guides");
        // The guides span the addressee: from the postal code at the top
        // right to the name in the middle, over much of the card's height.
        RECT view_{};
        ::GetClientRect(view, &view_);
        EXPECT_GT(shown.bottom - shown.top, (view_.bottom - view_.top) / 3);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
        EXPECT_TRUE(pctest::WaitUntil(
            [&] {
                const RECT left = guides();
                return ::IsRectEmpty(&left) != FALSE;
            },
            5000))
            << "the guides go with the dialog";
    }();
    running::Close(program);
    ForgetAddresseeLayoutChoice();
}

// The paper correction the program writes for the user, and the pages'
// kept choices.
void ForgetPostalBoxCorrection() {
    if (const wchar_t* appData = _wgetenv(L"APPDATA"))
        std::filesystem::remove(std::filesystem::path(appData) / L"PORTACD" / L"PaperDic.txt");
    for (const wchar_t* key : {L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\19",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\20"})
        ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

// The paper tabs: id 6002 like the card window's sheet strip, with the four
// paper families.
BOOL CALLBACK FindPaperTabs(HWND window, LPARAM found) {
    if (::GetDlgCtrlID(window) != 6002 || ::SendMessageW(window, TCM_GETITEMCOUNT, 0, 0) != 4)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Asked of the window itself: an edit of another process keeps its text there.
std::wstring WindowText(HWND window) {
    wchar_t text[256] = {};
    ::SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// The shown control of the id: the paper tabs' pages share their ids.
struct ShownById {
    int id;
    HWND found;
};
BOOL CALLBACK FindShownById(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ShownById*>(param);
    if (::GetDlgCtrlID(window) != search->id || !::IsWindowVisible(window))
        return TRUE;
    search->found = window;
    return FALSE;
}
HWND ShownDescendant(HWND root, int id) {
    ShownById search{id, nullptr};
    ::EnumChildWindows(root, &FindShownById, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text of the shown control of the id; empty when none shows.
std::wstring ShownText(HWND root, int id) {
    HWND window = ShownDescendant(root, id);
    return window ? WindowText(window) : std::wstring();
}

// The selected entry of a list box; empty for none.
std::wstring SelectedText(HWND list) {
    const LRESULT index = list ? ::SendMessageW(list, LB_GETCURSEL, 0, 0) : LB_ERR;
    wchar_t text[128] = {};
    if (index != LB_ERR && ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) < 128)
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// The shown page's size of the card's paper (each family's page has one).
constexpr int kPaperSizeText = 6001;

// おもてレイアウト設定 shown: its paper tabs, once the shown page tells the
// card's paper size; null when they did not come.
HWND ShowPaperTabs(running::Program& program) {
    Command(program.frame, ID_おもてレイアウト設定を表示);
    HWND tabs = nullptr;
    const bool shown = pctest::WaitUntil(
        [&] {
            tabs = nullptr;
            ::EnumChildWindows(program.frame, &FindPaperTabs, reinterpret_cast<LPARAM>(&tabs));
            return tabs && ::IsWindowVisible(tabs) && !ShownText(program.frame, kPaperSizeText).empty();
        },
        10000);
    return shown ? tabs : nullptr;
}

// The address side's settings screen shows the postcard tab with the summary
// of the card's paper; the postal-code box correction moves the addressee's
// boxes 40 mm from the left, and the saved card keeps them there.
TEST(CardProgram, PaperTabsShowTheCardsPaperAndTheBoxCorrectionMovesTheBoxes) {
    pctest::TempDir dir;
    const Addressee takahashi[] = {{u"髙橋　一郎", u"タカハシ イチロウ", u"〒514-0006", u"三重県津市広明町13番地",
                                    u"5140006", u"髙橋", u"一郎", u"三重県津市広明町十三番地"}};
    ForgetPostalBoxCorrection();
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, takahashi, program));

    HWND tabs = ShowPaperTabs(program);
    ASSERT_NE(tabs, nullptr) << "the paper tabs of おもてレイアウト設定";
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0) << "the postcard tab";
    EXPECT_EQ(SelectedText(ShownDescendant(program.frame, 6014)), L"通常はがき");
    EXPECT_EQ(ShownText(program.frame, kPaperSizeText), L"100.0 x 148.0 mm");
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "address-side-paper-tabs");

    ::PostMessageW(program.frame, WM_COMMAND, ID_郵便番号枠位置微調整, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, 9180);
    ASSERT_NE(dialog, nullptr) << "郵便番号枠の位置補正";
    HWND left = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (left = pctest::FindDescendantById(dialog, 9032)) != nullptr; }, 5000));
    EXPECT_EQ(WindowText(left), L"44.3");
    ::SendMessageW(pctest::FindDescendantById(dialog, 9175), BM_CLICK, 0, 0);
    ::SendMessageW(left, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"40.0"));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "postal-box-correction");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "postal-box-correction-moved");

    const std::filesystem::path file = dir.path() / L"枠補正.pco";
    const SavedAddress saved = SaveAndReadAddress(program, file);
    EXPECT_EQ(saved.line1, u"三重県津市広明町十三番地") << "the address is unchanged";
    EXPECT_NE(saved.name.find(u"髙橋"), std::u16string::npos) << addresseetest::Utf8(saved.name);
    SavedCard card(file);
    ASSERT_TRUE(card.loaded);
    const PcxAreaRecord* boxes = nullptr;
    for (int i = 0; i < PCX_GetAreaCount(card.doc) && !boxes; ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 0)
            boxes = area;
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->rect.left, 4000);
    EXPECT_EQ(boxes->rect.top, 1200);
    EXPECT_EQ(addresseetest::LaidOutText(card.doc, 0, 0, 0), u"5140006");
    running::Close(program);
    ForgetPostalBoxCorrection();
}

// A user on おもてレイアウト設定 chooses the envelope list's first paper: the
// card becomes that envelope and the envelope tab is shown; the arrow key
// goes on to the label tab, where End chooses the last label sheet. Each saved card holds its paper,
// and 𠮷田 髙志's name is still on it.
TEST(CardProgram, AnEnvelopeAndALabelSheetChosenOnThePaperTabsAreInTheSavedCard) {
    pctest::TempDir dir;
    const Addressee people[] = {{u"𠮷田　髙志", u"ヨシダ タカシ", u"〒514-0006", u"三重県津市広明町13番地",
                                 u"5140006", u"𠮷田", u"髙志", u"三重県津市広明町十三番地"}};
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, people, program));
    HWND tabs = ShowPaperTabs(program);
    ASSERT_NE(tabs, nullptr);
    // A family's page shows only while the card is on that family's paper.
    const auto toTab = [&](int tab) {
        ::SetForegroundWindow(program.frame);
        while (::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) < tab) {
            const LRESULT before = ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
            ::PostMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0);
            ::PostMessageW(tabs, WM_KEYUP, VK_RIGHT, 0);
            if (!pctest::WaitUntil([&] { return ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != before; }, 5000))
                return false;
        }
        return pctest::WaitUntil([&] { return ShownDescendant(program.frame, tab == 2 ? 6060 : 6061) != nullptr; }, 5000);
    };
    struct Saved {
        std::int32_t paperId, width, height, rows, columns;
        std::u16string name, line1;
    };
    const auto save = [&](const wchar_t* name) {
        const std::filesystem::path file = dir.path() / name;
        const SavedAddress address = SaveAndReadAddress(program, file);
        SavedCard card(file);
        Saved seen{-2, 0, 0, 0, 0, address.name, address.line1};
        if (const PcxDocumentData* data = card.loaded ? PCX_GetDocumentData(card.doc) : nullptr)
            seen = {data->paperId,       data->paperRect.right, data->paperRect.bottom,
                    data->labelCounts[0], data->labelCounts[1], address.name, address.line1};
        return seen;
    };

    const auto expectAddressee = [](const Saved& saved) {
        EXPECT_NE(saved.name.find(u"𠮷田"), std::u16string::npos) << addresseetest::Utf8(saved.name);
        EXPECT_NE(saved.name.find(u"髙志"), std::u16string::npos) << addresseetest::Utf8(saved.name);
        EXPECT_EQ(saved.line1, u"三重県津市広明町十三番地");
    };
    // The envelope tab (its page is made when it is first chosen), then the
    // envelope list's first paper.
    ASSERT_TRUE(toTab(2)) << ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
    HWND envelopes = pctest::FindDescendantById(program.frame, 6060);
    ASSERT_NE(envelopes, nullptr);
    ::PostMessageW(envelopes, WM_KEYDOWN, VK_HOME, 0);
    ::PostMessageW(envelopes, WM_KEYUP, VK_HOME, 0);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            return SelectedText(envelopes) == L"長形3号" &&
                   ShownText(program.frame, kPaperSizeText) == L"120.0 x 235.0 mm";
        },
        5000))
        << SelectedText(envelopes) << ShownText(program.frame, kPaperSizeText);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 2) << "the envelope tab follows the card";
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-tabs-envelope");
    const Saved envelope = save(L"封筒の宛名.pco");
    EXPECT_EQ(envelope.paperId, 20);
    EXPECT_EQ(envelope.width, 12000);
    EXPECT_EQ(envelope.height, 23500);
    expectAddressee(envelope);

    ASSERT_TRUE(toTab(3)) << ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
    HWND labels = pctest::FindDescendantById(program.frame, 6061);
    ASSERT_NE(labels, nullptr);
    ::PostMessageW(labels, WM_KEYDOWN, VK_END, 0);
    ::PostMessageW(labels, WM_KEYUP, VK_END, 0);
    // The label page counts the sheet's labels: 3 across, 8 down.
    HWND labelCount = ShownDescendant(program.frame, 6003);
    ASSERT_TRUE(pctest::WaitUntil([&] { return WindowText(labelCount) == L"3 x 8 枚"; }, 5000))
        << WindowText(labelCount);
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-tabs-label-sheet");
    const Saved sheet = save(L"タックの宛名.pco");
    EXPECT_EQ(sheet.paperId, 33);
    EXPECT_EQ(sheet.width, 21000);
    EXPECT_EQ(sheet.rows, 8);
    EXPECT_EQ(sheet.columns, 3);
    expectAddressee(sheet);
    running::Close(program);
}


// Closes the program with いいえ to the save question of each of at most
// `cards` cards, and waits for it to end.
void CloseWithoutSaving(running::Program& program, int cards) {
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    for (int asked = 0; asked < cards; ++asked) {
        HWND question = running::WaitForOtherWindow(program, L"保存しますか", asked ? 3000 : 10000);
        if (!question)
            break;
        ::PostMessageW(question, WM_COMMAND, 1009, 0);
        pctest::WaitUntil([&] { return !::IsWindow(question); }, 5000);
    }
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};
}

// On おもてレイアウト設定 a user writes the card across (横書き) and leaves
// the sender off (なし): the summary says so, the saved card is written
// across without a sender, and 髙島 花子's name and the seven digits of
// 〒５１０－０８２２ are still on it. Ctrl+Tab then goes to the next paper
// family and Ctrl+Shift+Tab back.
TEST(CardProgram, ThePaperTabsButtonsWriteTheCardAcrossWithoutTheSender) {
    pctest::TempDir dir;
    const Addressee people[] = {{u"髙島　花子", u"タカシマ ハナコ", u"〒５１０－０８２２", u"三重県四日市市芝田1丁目2番3号",
                                 u"5100822", u"髙島", u"花子", u"三重県四日市市芝田一丁目二番三号"}};
    // The address side's paper lock is on and the message side's has never
    // been stored: the program reads the one and writes both back.
    const wchar_t* const stateKey = L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\State";
    {
        CUserSettings settings;
        ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        ASSERT_TRUE(settings.SetPaperLock(1, 0));
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, stateKey, L"PaperLockUra");
    }
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, people, program));
    HWND tabs = ShowPaperTabs(program);
    ASSERT_NE(tabs, nullptr);
    const auto checked = [&](int id) {
        HWND button = ShownDescendant(program.frame, id);
        return button && ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    // 縦書き and あり: the page checks what the card has.
    ASSERT_TRUE(pctest::WaitUntil([&] { return checked(6005); }, 5000)) << ShownText(program.frame, 6005);
    EXPECT_TRUE(checked(6010)) << ShownText(program.frame, 6010);

    HWND across = ShownDescendant(program.frame, 6006);
    ASSERT_NE(across, nullptr);
    EXPECT_EQ(WindowText(across), L"横書き(&Y)");
    ::PostMessageW(across, BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return checked(6006) && !checked(6005); }, 5000));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-tabs-across");

    HWND noSender = ShownDescendant(program.frame, 6011);
    ASSERT_NE(noSender, nullptr);
    EXPECT_EQ(WindowText(noSender), L"なし(&N)");
    HWND inBoxes = ShownDescendant(program.frame, 6015);
    ASSERT_NE(inBoxes, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(inBoxes));
    ::PostMessageW(noSender, BM_CLICK, 0, 0);
    // No sender, no place for its postal code: the page follows the card.
    ASSERT_TRUE(pctest::WaitUntil([&] { return checked(6011) && !::IsWindowEnabled(inBoxes); }, 5000));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-tabs-no-sender");

    const std::filesystem::path file = dir.path() / L"横書き.pco";
    const SavedAddress address = SaveAndReadAddress(program, file);
    EXPECT_NE(address.name.find(u"髙島"), std::u16string::npos) << addresseetest::Utf8(address.name);
    {
        SavedCard card(file);
        ASSERT_TRUE(card.loaded);
        const PcxDocumentData* data = PCX_GetDocumentData(card.doc);
        EXPECT_EQ(data->documentDirection, 2);
        EXPECT_EQ(data->senderMode, 2);
        for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i) {
            const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i);
            if (area->areaType == 1 || area->areaType == 2) {
                EXPECT_EQ(area->writingDirection, 2) << area->areaType;
            }
        }
        EXPECT_EQ(addresseetest::LaidOutText(card.doc, 0, 0, 0), u"5100822");
        EXPECT_EQ(PCX_IsVisibleAreaType(card.doc, 3), 0) << "the sender frame is not printed";
    }

    // Ctrl+Tab from the keyboard, with the focus in the postcard list.
    HWND list = ShownDescendant(program.frame, 6014);
    ASSERT_NE(list, nullptr);
    ::SetForegroundWindow(program.frame);
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.left + 4, item.top + 4));
    ::PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(item.left + 4, item.top + 4));
    pctest::PumpFor(300);
    cardprogram::PressKey(VK_TAB, true, false);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == 1; }, 5000))
        << "Ctrl+Tab to 往復はがき";
    // The reply postcard's page shows its paper chosen.
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return SelectedText(ShownDescendant(program.frame, 6014)).find(L"往復") != std::wstring::npos; }, 5000))
        << SelectedText(ShownDescendant(program.frame, 6014));
    cardprogram::PressKey(VK_TAB, true, true);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == 0; }, 5000))
        << "Ctrl+Shift+Tab back to はがき";
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-tabs-ctrl-tab");
    // The paper changed since the save: いいえ to each card's question.
    CloseWithoutSaving(program, 3);
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    int front = -1, back = -1;
    settings.GetPaperLock(&front, &back);
    EXPECT_EQ(front, 1) << "read at the start and written back";
    EXPECT_EQ(::RegGetValueW(HKEY_CURRENT_USER, stateKey, L"PaperLockUra", RRF_RT_ANY, nullptr, nullptr, nullptr),
              ERROR_SUCCESS)
        << "the message side's lock is written too";
    settings.SetPaperLock(0, 0);
    // The paper pages remembered 横書き and なし: later runs start afresh.
    for (const wchar_t* key : {L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\8",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\9",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\54",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\10",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\11"})
        ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

// The user's paper dictionary and the paper pages' choices, as a test
// leaves them: later runs start afresh.
void ForgetPaperPageChoices() {
    if (const wchar_t* appData = _wgetenv(L"APPDATA"))
        std::filesystem::remove(std::filesystem::path(appData) / L"PORTACD" / L"PaperDic.txt");
    for (const wchar_t* key : {L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\8",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\9",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\54",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\10",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\11"})
        ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

std::string UserPaperDictionary() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    const std::filesystem::path path = std::filesystem::path(appData ? appData : L".") / L"PORTACD" / L"PaperDic.txt";
    // Read sharing everything: the program replaces the file whole, and a
    // reader that holds it without FILE_SHARE_DELETE makes that fail.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    ::CloseHandle(file);
    return text;
}

// The right arrow on the paper tabs, as often as it takes to reach tab.
bool ArrowToPaperTab(HWND tabs, int tab) {
    while (::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) < tab) {
        const LRESULT before = ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
        ::PostMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0);
        ::PostMessageW(tabs, WM_KEYUP, VK_RIGHT, 0);
        if (!pctest::WaitUntil([&] { return ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != before; }, 5000))
            return false;
    }
    return true;
}

// The index of a list box's entry that reads text; -1 for none.
int ListIndexOfText(HWND list, const std::wstring& text) {
    for (int i = 0; i < ::SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
        wchar_t entry[64] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
        if (text == entry)
            return i;
    }
    return -1;
}

// A click on a list's item, as the mouse gives it.
void ClickListItem(HWND list, int index) {
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.left + 4, item.top + 4));
    ::PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(item.left + 4, item.top + 4));
}

// On おもてレイアウト設定 a user puts 𠮷田 三郎's card on an envelope with a
// 45.5 mm flap at the side, typed in full-width digits, and then on a label
// sheet chosen by maker, then product. The envelope keeps its flap, each
// saved card its paper, and the name, the address with its building and the
// seven digits of 〒５１０－０８２２ are still on them.
TEST(CardProgram, AnEnvelopeWithItsFlapAndALabelSheetByMakerAndProduct) {
    pctest::TempDir dir;
    const Addressee people[] = {{u"𠮷田　三郎", u"ヨシダ サブロウ", u"〒５１０－０８２２", u"三重県四日市市芝田1丁目2番3号",
                                 u"5100822", u"𠮷田", u"三郎", u"三重県四日市市芝田一丁目二番三号",
                                 u"グランドメゾン三〇一号"}};
    ForgetPaperPageChoices();
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, people, program));
    HWND tabs = ShowPaperTabs(program);
    ASSERT_NE(tabs, nullptr);
    ::SetForegroundWindow(program.frame);
    const auto toTab = [&](int tab) { return ArrowToPaperTab(tabs, tab); };
    const auto expectAddressee = [](const std::filesystem::path& file) {
        SavedCard card(file);
        ASSERT_TRUE(card.loaded);
        EXPECT_EQ(addresseetest::LaidOutText(card.doc, 0, 0, 0), u"5100822");
        EXPECT_EQ(addresseetest::LaidOutText(card.doc, 1, 1, 0), u"三重県四日市市芝田一丁目二番三号");
        EXPECT_EQ(addresseetest::LaidOutText(card.doc, 1, 1, 1), u"グランドメゾン三〇一号");
        const std::u16string name = addresseetest::LaidOutText(card.doc, 2, 5, 0);
        EXPECT_NE(name.find(u"𠮷田"), std::u16string::npos) << addresseetest::Utf8(name);
        EXPECT_NE(name.find(u"三郎"), std::u16string::npos) << addresseetest::Utf8(name);
    };

    // The envelope page: its first visit puts the first envelope on.
    ASSERT_TRUE(toTab(2));
    // The envelope page shows once the card is on an envelope.
    ASSERT_TRUE(pctest::WaitUntil([&] { return ShownDescendant(program.frame, 6060) != nullptr; }, 5000));
    HWND flapCheck = ShownDescendant(program.frame, 6212), length = ShownDescendant(program.frame, 6226);
    HWND side = ShownDescendant(program.frame, 6013);
    ASSERT_TRUE(flapCheck && length && side);
    EXPECT_EQ(WindowText(flapCheck), L"フラップをつける(&L)");
    EXPECT_EQ(WindowText(side), L"左(&W)");
    // The page may still be taking the new card's paper: tick the flap until
    // the paper has it.
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            if (UserPaperDictionary().find("37 = 1") != std::string::npos)
                return true;
            if (::SendMessageW(flapCheck, BM_GETCHECK, 0, 0) != BST_CHECKED)
                ::PostMessageW(flapCheck, BM_CLICK, 0, 0);
            pctest::PumpFor(500);
            return UserPaperDictionary().find("37 = 1") != std::string::npos;
        },
        10000))
        << UserPaperDictionary();
    ::PostMessageW(side, BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return UserPaperDictionary().find("24 = 0") != std::string::npos; }, 5000))
        << UserPaperDictionary();
    ::SetFocus(length);
    ::SendMessageW(length, EM_SETSEL, 0, -1);
    for (wchar_t c : std::wstring(L"４５．５"))
        ::PostMessageW(length, WM_CHAR, c, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return UserPaperDictionary().find("22 = 4550") != std::string::npos; }, 5000))
        << UserPaperDictionary();
    EXPECT_NE(UserPaperDictionary().find("37 = 1"), std::string::npos) << "the flap is on";
    pctest::PumpFor(1000);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(WindowText(ShownDescendant(program.frame, 6268)), L"最大 120.0 mm") << "at the side: the width";
    EXPECT_EQ(WindowText(ShownDescendant(program.frame, 6001)), L"120.0 x 235.0 mm");
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-envelope-flap");
    const std::filesystem::path envelopeFile = dir.path() / L"封筒フラップ.pco";
    SaveAndReadAddress(program, envelopeFile);
    {
        SavedCard card(envelopeFile);
        ASSERT_TRUE(card.loaded);
        EXPECT_EQ(PCX_GetDocumentData(card.doc)->paperId, 20) << "長形3号";
        // The card carries its flap: 45.5 mm on the left of the addressee
        // side, the card beside it on the page, its postal-code boxes with it.
        EXPECT_EQ(PCX_GetDocumentData(card.doc)->pageShift, 4550);
        EXPECT_EQ(PCX_GetDocumentData(card.doc)->pageShiftSide, 0);
        for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i) {
            if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 0) {
                EXPECT_EQ(area->rect.left, 4550 + 6430) << "the boxes 64.3 mm in from the card's edge";
            }
        }
    }
    expectAddressee(envelopeFile);

    // The label page: the maker, then the maker's product.
    ASSERT_TRUE(toTab(3));
    HWND makers = ShownDescendant(program.frame, 6004), products = ShownDescendant(program.frame, 6061);
    ASSERT_TRUE(makers && products);
    ClickListItem(makers, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(products, LB_GETCOUNT, 0, 0) > 1; }, 5000));
    const int twelve = ListIndexOfText(products, L"A4 12面");
    ASSERT_GE(twelve, 0);
    ClickListItem(products, twelve);
    HWND count = ShownDescendant(program.frame, 6003);
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return WindowText(count) == L"2 x 6 枚"; }, 5000)) << WindowText(count);
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-label-maker-product");
    const std::filesystem::path labelFile = dir.path() / L"タック12面.pco";
    SaveAndReadAddress(program, labelFile);
    {
        SavedCard card(labelFile);
        ASSERT_TRUE(card.loaded);
        const PcxDocumentData* data = PCX_GetDocumentData(card.doc);
        EXPECT_EQ(data->paperId, 30);
        EXPECT_EQ(data->labelCounts[0], 6);
        EXPECT_EQ(data->labelCounts[1], 2);
        EXPECT_EQ(data->pageShift, 0) << "a label sheet has no flap";
    }
    expectAddressee(labelFile);
    running::Close(program);
    // The envelope page kept its flap for the next run.
    EXPECT_NE(UserPaperDictionary().find("22 = 4550"), std::string::npos);
    ForgetPaperPageChoices();
}

// A user puts 𠮷田 三郎's card on 長形3号 on おもてレイアウト設定, then makes a
// new card (ファイル > 新規作成): it starts on 長形3号, with the envelope tab
// shown and 𠮷田 三郎's name and postal code on the envelope.
TEST(CardProgram, ANewCardStartsOnTheEnvelopeChosenLast) {
    pctest::TempDir dir;
    const Addressee people[] = {{u"𠮷田　三郎", u"ヨシダ サブロウ", u"〒510-0822", u"三重県四日市市芝田1丁目2番3号",
                                 u"5100822", u"𠮷田", u"三郎", u"三重県四日市市芝田一丁目二番三号"}};
    ForgetPaperPageChoices();
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, people, program));
    HWND tabs = ShowPaperTabs(program);
    ASSERT_NE(tabs, nullptr);
    ::SetForegroundWindow(program.frame);
    ASSERT_TRUE(ArrowToPaperTab(tabs, 2));
    HWND names = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (names = ShownDescendant(program.frame, 6060)) != nullptr; }, 5000))
        << "the envelope page's list";
    const int chosen = ListIndexOfText(names, L"長形3号");
    ASSERT_GE(chosen, 0);
    ClickListItem(names, chosen);
    // 長形3号 on the card: its name chosen, its size shown.
    const auto onLong3 = [&] {
        HWND shownNames = ShownDescendant(program.frame, 6060);
        return shownNames && SelectedText(shownNames) == L"長形3号" &&
               ShownText(program.frame, kPaperSizeText) == L"120.0 x 235.0 mm";
    };
    ASSERT_TRUE(pctest::WaitUntil(onLong3, 5000)) << ShownText(program.frame, kPaperSizeText);
    SaveAndReadAddress(program, dir.path() / L"長形3号.pco");

    // ファイル > 新規作成: a second card, on the envelope.
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            const std::wstring title = shown::ShownCardTitle(program.frame);
            return !title.empty() && title.find(L"長形3号") == std::wstring::npos;
        },
        10000))
        << "the new card comes in front";
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == 2; }, 5000))
        << "the screen shows the new card's envelope";
    EXPECT_TRUE(pctest::WaitUntil(onLong3, 5000)) << ShownText(program.frame, kPaperSizeText);
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-new-card-envelope");
    const std::filesystem::path file = dir.path() / L"新しい封筒.pco";
    const SavedAddress address = SaveAndReadAddress(program, file);
    EXPECT_NE(address.name.find(u"𠮷田"), std::u16string::npos) << addresseetest::Utf8(address.name);
    {
        SavedCard card(file);
        ASSERT_TRUE(card.loaded);
        const PcxDocumentData* data = PCX_GetDocumentData(card.doc);
        EXPECT_EQ(data->paperId, 20) << "長形3号";
        EXPECT_EQ(data->paperRect.right, 12000);
        EXPECT_EQ(data->paperRect.bottom, 23500);
        EXPECT_EQ(addresseetest::LaidOutText(card.doc, 0, 0, 0), u"5100822");
    }
    running::Close(program);
    ForgetPaperPageChoices();
}

// What the saved card says of a frame.
struct FrameSeen {
    std::int32_t frameId;
    PcxRect rect;
    std::int32_t writingDirection;
};

// The text of an area record.
std::u16string FrameText(const PcxAreaRecord& area) {
    return std::u16string(reinterpret_cast<const char16_t*>(area.frameText.text),
                          static_cast<std::size_t>(area.frameText.length));
}

// A user's first card from the menus: a new text frame, typed into, made
// bold for the words typed after the bold command, turned horizontal, moved
// to the left edge, deleted; undo takes each step back.
TEST(CardProgram, TextFrameIsAddedTypedFormattedMovedAndDeletedWithUndo) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"三重の友へ.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardSavedAs(program, file);
    ASSERT_NE(view, nullptr);

    // The saved card's text frames, after a save.
    const auto textFrames = [&] {
        Command(program.frame, ID_はがき上書き保存);
        pctest::PumpFor(200);
        std::vector<FrameSeen> frames;
        SavedCard card(file);
        for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 6)
                frames.push_back({area->frameId, area->rect, area->writingDirection});
        return frames;
    };
    const auto savedText = [&](std::int32_t frameId) {
        SavedCard card(file);
        const PcxAreaRecord* area = card.loaded ? card.AreaOfFrame(frameId) : nullptr;
        return area ? FrameText(*area) : u"(none)";
    };
    const std::size_t before = textFrames().size();

    Command(program.frame, ID_文章作成);
    std::vector<FrameSeen> frames = textFrames();
    ASSERT_EQ(frames.size(), before + 1);
    const FrameSeen added = frames.back();
    ASSERT_GE(added.frameId, 0);

    // The command leaves the keyboard in the text screen's box: what is
    // typed there is written into the new frame.
    HWND box = FocusedTextBox(program);
    ASSERT_NE(box, nullptr);
    running::PostTypedText(box, L"謹賀新年");
    ASSERT_TRUE(WriteTextBox(program, box, L"謹賀新年"));
    textFrames();
    EXPECT_EQ(savedText(added.frameId), u"謹賀新年");

    // Typing on the card goes into the one selected text frame: the new one.
    // Esc ends the editing, and a save posted behind it is handled only after
    // every typed character (a sent command would overtake them on a busy
    // machine).
    const auto typeInto = [&](const std::wstring& text) {
        for (wchar_t ch : text)
            ::PostMessageW(view, WM_CHAR, ch, 1);
        ::PostMessageW(view, WM_CHAR, 0x1B, 1);
        PostOverwriteSave(program, file, 15000);
    };

    // Per-character formats: bold for what is typed next.
    Command(program.frame, ID_文字書式設定開始);
    Command(program.frame, ID_文字単位強調);
    typeInto(L"三重県より");
    textFrames();
    EXPECT_EQ(savedText(added.frameId), u"謹賀新年三重県より");
    {
        SavedCard card(file);
        int index = -1;
        for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
            if (PCX_GetAreaData(card.doc, i)->frameId == added.frameId)
                index = i;
        ASSERT_GE(index, 0);
        EXPECT_EQ(PCX_GetCharacterFormatFrame(card.doc, index), 1);
        PCX_SelectArea(card.doc, index, 1);
        PCX_SetCharacterFormatMode(card.doc, 1);
        PcxCharFormatAttr attributes{};
        ASSERT_EQ(PCX_GetCharacterFormatAttribute(card.doc, &attributes), 1);
        EXPECT_EQ(attributes.bold, 1) << "the words after the bold command";
    }
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-text-frame");
    // Leaving per-character formatting, the frame commands act on frames again.
    Command(program.frame, ID_文字書式設定終了);

    // A back card writes new text vertically; the tool bar's command turns it.
    EXPECT_EQ(added.writingDirection, 1);
    Command(program.frame, ID_横書きにする);
    frames = textFrames();
    ASSERT_EQ(frames.size(), before + 1);
    EXPECT_EQ(frames.back().writingDirection, 2);
    const PcxRect placed = frames.back().rect;

    Command(program.frame, ID_枠を左端に配置);
    frames = textFrames();
    const PcxRect moved = frames.back().rect;
    EXPECT_LT(moved.left, placed.left);
    EXPECT_EQ(moved.right - moved.left, placed.right - placed.left);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-moved");
    Command(program.frame, ID_取り消し);
    EXPECT_EQ(textFrames().back().rect.left, placed.left) << "one undo step";

    Command(program.frame, ID_削除);
    EXPECT_EQ(textFrames().size(), before);
    Command(program.frame, ID_取り消し);
    frames = textFrames();
    ASSERT_EQ(frames.size(), before + 1);
    EXPECT_EQ(savedText(frames.back().frameId), u"謹賀新年三重県より");
    Command(program.frame, ID_取り消しを戻す);
    EXPECT_EQ(textFrames().size(), before);
    running::Close(program);
}

// Keys pressed on the keyboard as a user types text: each UTF-16 unit as a
// key of its own, to whatever window has the focus.

// A new user's greeting typed into text frames added from the menus, each
// the way typing reaches the text screen's box the command leaves the
// keyboard in: keys on the keyboard right after the menu command,
// characters as fast as they can come or at typing speed, and the confirmed
// text of an input method (WM_IME_CHAR). Every character is in the saved
// card, and each new frame starts as a fresh start gives it.
TEST(CardProgram, NothingTypedIntoANewTextFrameIsLost) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"年賀状2027うら.pcu");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\39");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardSavedAs(program, file);
    ASSERT_NE(view, nullptr);
    ::SetForegroundWindow(program.frame);

    enum class Way { Keyboard, Posted, PostedAtTypingSpeed, InputMethod };
    struct TypingCase {
        const char* name;
        Way way;
        std::wstring text;
    };
    const TypingCase cases[] = {
        {"keyboard after the menu command", Way::Keyboard, L"謹んで新春のお慶びを申し上げます"},
        {"characters as fast as they come", Way::Posted,
         L"旧年中は大変お世話になりました。本年もどうぞよろしくお願い申し上げます。令和九年　元旦　𠮷田 太郎"},
        {"characters at typing speed", Way::PostedAtTypingSpeed, L"三重県四日市市芝田1丁目2-3"},
        {"an input method's confirmed text", Way::InputMethod, L"皆様のご健康とご多幸をお祈りいたします。髙橋 一郎・花子"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::PostMessageW(program.frame, WM_COMMAND, ID_文章作成, 0);
        // The command leaves the keyboard in the text screen's box.
        HWND box = FocusedTextBox(program);
        ASSERT_NE(box, nullptr);
        switch (c.way) {
        case Way::Keyboard: PressKeysOf(c.text); break;
        case Way::Posted: running::PostTypedText(box, c.text); break;
        case Way::InputMethod: running::PostTypedText(box, c.text, WM_IME_CHAR); break;
        case Way::PostedAtTypingSpeed:
            for (wchar_t unit : c.text) {
                ::PostMessageW(box, WM_CHAR, unit, 1);
                ::Sleep(60);
            }
            break;
        }
        ASSERT_TRUE(WriteTextBox(program, box, c.text)) << WideToCp932(cardprogram::TextOf(box));
        ASSERT_TRUE(PostOverwriteSave(program, file, 15000));
        // The program may still be putting the written file in place.
        std::optional<SavedCard> card;
        ASSERT_TRUE(pctest::WaitUntil([&] { return card.emplace(file).loaded; }, 5000));
        const PcxAreaRecord* added = nullptr;
        for (int i = 0; i < PCX_GetAreaCount(card->doc); ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(card->doc, i); area->areaType == 6)
                added = area;
        ASSERT_NE(added, nullptr);
        const std::u16string expected(c.text.begin(), c.text.end());
        EXPECT_EQ(addresseetest::Utf8(FrameText(*added)), addresseetest::Utf8(expected));
        EXPECT_EQ(added->charSize, 423) << "12 points, the size a new text frame starts with";
        EXPECT_EQ(added->writingDirection, 1) << "an upright card writes new text vertically";
    }
    running::Close(program);
}

// The faces this machine has for one character set, as the system lists
// them; only those that scale when asked.
std::vector<std::wstring> SystemFaces(BYTE charSet, bool scalable = false) {
    struct Found {
        bool scalable;
        std::vector<std::wstring> faces;
    } found{scalable, {}};
    LOGFONTW wanted{};
    wanted.lfCharSet = charSet;
    HDC dc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM param) {
            auto* seen = reinterpret_cast<Found*>(param);
            if (!seen->scalable || (type & TRUETYPE_FONTTYPE))
                seen->faces.push_back(font->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    std::vector<std::wstring>& faces = found.faces;
    ::ReleaseDC(nullptr, dc);
    return faces;
}

bool Among(const std::vector<std::wstring>& faces, const std::wstring& face) {
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

std::wstring FaceOfSpec(const PcxWideBuffer& spec) {
    const std::wstring text = WideBufferText(spec);
    return text.substr(0, text.find(L','));
}

// The entries of a list box of the program.
std::vector<std::wstring> ListEntries(HWND list) {
    std::vector<std::wstring> entries;
    for (int i = 0; i < ::SendMessageW(list, LB_GETCOUNT, 0, 0); ++i) {
        wchar_t entry[LF_FACESIZE + 1] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(entry));
        entries.emplace_back(entry);
    }
    return entries;
}

// A new user's first text frame is written in faces the machine has; the
// font dialog lists the Japanese faces for Japanese text and shows the
// frame's face; IPA明朝 chosen there is kept by the frame, by the card
// opened again (with no notice of replaced faces) and by the next new frame.
TEST(CardProgram, ANewTextFrameIsWrittenInAnInstalledJapaneseFaceAndKeepsTheOneChosen) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"髙橋様への年賀状.pcu");
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\39");
    const std::vector<std::wstring> japaneseFaces = SystemFaces(SHIFTJIS_CHARSET), westernFaces = SystemFaces(ANSI_CHARSET);
    ASSERT_TRUE(Among(japaneseFaces, L"IPA明朝"));
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardSavedAs(program, file);
    ASSERT_NE(view, nullptr);
    const auto addFrame = [&](const std::wstring& text) {
        return AddTextFrameTyped(program, text) && PostOverwriteSave(program, file, 15000);
    };
    const auto facesOf = [&]() -> std::pair<std::wstring, std::wstring> {
        PostOverwriteSave(program, file, 15000);
        std::optional<SavedCard> card;
        pctest::WaitUntil([&] { return card.emplace(file).loaded; }, 5000);
        for (int i = PCX_GetAreaCount(card->doc) - 1; card->loaded && i >= 0; --i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(card->doc, i); area->areaType == 6)
                return {FaceOfSpec(area->japaneseFontSpec), FaceOfSpec(area->westernFontSpec)};
        return {};
    };
    ASSERT_TRUE(addFrame(L"謹賀新年"));
    const auto [japanese, western] = facesOf();
    EXPECT_TRUE(Among(SystemFaces(SHIFTJIS_CHARSET, true), japanese)) << WideToCp932(japanese);
    EXPECT_TRUE(western == L"和文ﾌｫﾝﾄ" || Among(westernFaces, western)) << WideToCp932(western);

    ::PostMessageW(program.frame, WM_COMMAND, ID_フォント_書式, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, CTextFrameFormatDialog::kTab);
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    HWND japaneseList = pctest::FindDescendantById(dialog, CTextFrameFontPage::kJapanese);
    HWND westernList = pctest::FindDescendantById(dialog, CTextFrameFontPage::kWestern);
    ASSERT_TRUE(japaneseList && westernList);
    const std::vector<std::wstring> listed = ListEntries(japaneseList);
    for (const std::wstring& face : listed)
        EXPECT_TRUE(Among(japaneseFaces, face)) << WideToCp932(face) << " has no Japanese";
    EXPECT_TRUE(Among(listed, L"IPA明朝"));
    const LRESULT shown = ::SendMessageW(japaneseList, LB_GETCURSEL, 0, 0);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(listed[static_cast<std::size_t>(shown)], japanese) << "the frame's face";
    const std::vector<std::wstring> westernListed = ListEntries(westernList);
    ASSERT_FALSE(westernListed.empty());
    EXPECT_EQ(westernListed.front(), L"和文ﾌｫﾝﾄ");
    EXPECT_TRUE(Among(westernListed, L"Tahoma"));

    const auto mincho = std::find(listed.begin(), listed.end(), L"IPA明朝");
    ASSERT_NE(mincho, listed.end());
    ::SendMessageW(japaneseList, LB_SETCURSEL, static_cast<WPARAM>(mincho - listed.begin()), 0);
    ::SendMessageW(::GetParent(japaneseList), WM_COMMAND, MAKEWPARAM(CTextFrameFontPage::kJapanese, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(japaneseList));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    EXPECT_EQ(facesOf().first, L"IPA明朝");
    ASSERT_TRUE(addFrame(L"本年もよろしくお願い申し上げます"));
    EXPECT_EQ(facesOf().first, L"IPA明朝") << "the next new frame takes the face confirmed";
    running::Close(program);

    // Opened again: every face of the card is there, so nothing is replaced.
    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    Command(program.frame, ID_うら編集);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            HWND shownView = VisibleView(program.frame);
            return shownView && TextOf(shownView).find(L"髙橋様への年賀状") != std::wstring::npos;
        },
        10000));
    EXPECT_EQ(running::WaitForOtherWindow(program, L"環境に無いフォント", 2000), nullptr)
        << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// A photo of Mt Fuji as a camera would give it: a JPEG the engine writes
// from a drawn bitmap (sky, a snow-capped mountain, fields) in a frame over
// the whole card.
bool WriteFujiPhoto(const pctest::TempDir& dir, const std::filesystem::path& photo) {
    const int w = 190, h = 280;
    std::vector<std::uint8_t> bmp = pcxtest::BitmapOf(w, h, 0);
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    for (int y = 0; y < h; ++y) {
        const int top = h - 1 - y;  // rows are stored bottom-up
        for (int x = 0; x < w; ++x) {
            const int slope = std::abs(x - w / 2) * 3 / 4;  // the mountain's flanks
            std::uint8_t r = 120, g = 180, b = static_cast<std::uint8_t>(255 - top / 4);  // sky
            if (top > 200) {
                r = 60, g = 150, b = 60;  // fields
            } else if (top > 70 + slope) {
                const bool snow = top < 110 + slope / 3;
                r = snow ? 250 : 70, g = snow ? 250 : 90, b = snow ? 255 : 140;
            }
            std::uint8_t* px = &bmp[54 + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
            px[0] = b, px[1] = g, px[2] = r;
        }
    }
    const std::filesystem::path drawn = dir.path() / "fuji.bmp";
    std::ofstream(drawn, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                                 static_cast<std::streamsize>(bmp.size()));
    PCXDOC doc = PCX_Open();
    const int frame = pcxtest::AddArea(doc, 5, {0, 0, 10000, 14800});
    AssignWideBuffer(PCX_GetAreaData(doc, frame)->frameText, drawn.wstring());
    const bool laidOut = PCX_LayoutExecute(doc, frame) != 0;
    const std::wstring target = photo.wstring();
    const bool written = laidOut && PCX_SaveToImage(doc, 4, 100, reinterpret_cast<const PcxChar*>(target.c_str()), nullptr);
    PCX_Close(doc);
    return written && std::filesystem::exists(photo);
}

// The number of pixels in rc of a capture that are the photo's sky blue
// (blue clearly above red).
int SkyPixels(const pctest::Capture& capture, const RECT& rc) {
    int sky = 0;
    for (int y = std::max(0, static_cast<int>(rc.top)); y < std::min(capture.height, static_cast<int>(rc.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(rc.left)); x < std::min(capture.width, static_cast<int>(rc.right)); ++x) {
            const COLORREF c = capture.At(x, y);
            sky += GetBValue(c) > 200 && GetRValue(c) < 170 && GetGValue(c) > 150 ? 1 : 0;
        }
    return sky;
}

// A user's photo on the message side: 富士山.jpg from the folder 𠮷田家\写真
// through 挿入 > 絵や写真の追加 and the picture screen's folder page, saved
// with the card, opened again and drawn; a cut file is refused with its
// message and changes nothing.
TEST(CardProgram, PictureFromAFolderIsSavedWithTheCardAndDrawnWhenOpenedAgain) {
    pctest::TempDir dir;
    const std::filesystem::path folder = FamilyFolder(dir);
    const std::filesystem::path photos = folder / std::filesystem::path(L"写真");
    std::filesystem::create_directory(photos);
    const std::filesystem::path photo = photos / std::filesystem::path(L"富士山.jpg");
    ASSERT_TRUE(WriteFujiPhoto(dir, photo));
    const std::filesystem::path file = folder / std::filesystem::path(L"富士の便り.pcu");

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardSavedAs(program, file);
    ASSERT_NE(view, nullptr);

    HWND pictureScreen = picturescreen::InsertPictureFromFolder(program, photos);
    ASSERT_NE(pictureScreen, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    pctest::PumpFor(800);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "pictures-photo-inserted");
    const auto savedPictures = [&] {
        Command(program.frame, ID_はがき上書き保存);
        pctest::PumpFor(200);
        std::vector<std::u16string> names;
        SavedCard card(file);
        for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 5) {
                EXPECT_TRUE(PCX_IsImageDataStoredFrame(card.doc, i)) << "the photo is kept in the card";
                names.push_back(FrameText(*area));
            }
        return names;
    };
    std::vector<std::u16string> pictures = savedPictures();
    ASSERT_EQ(pictures.size(), 1u);
    const std::wstring photoName = photo.wstring();
    EXPECT_EQ(pictures[0], std::u16string(photoName.begin(), photoName.end()));

    // A photo cut short on its way: refused with a message, nothing added.
    std::vector<char> bytes;
    {
        std::ifstream in(photo, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::filesystem::path cutFolder = folder / std::filesystem::path(L"途中");
    std::filesystem::create_directory(cutFolder);
    const std::filesystem::path cut = cutFolder / std::filesystem::path(L"途中まで.jpg");
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    HWND list = picturescreen::VisibleDescendant(pictureScreen, picturescreen::kFolderList);
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(picturescreen::ShowFolderWithOnePicture(list, cutFolder));
    // Posted: the click ends in a message that waits for its answer.
    ::PostMessageW(::GetDlgItem(pictureScreen, picturescreen::kAddButton), BM_CLICK, 0, 0);
    HWND box = running::WaitForOtherWindow(program, L"画像ファイルが壊れている");
    ASSERT_NE(box, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {box}), "pictures-damaged-refused");
    ::PostMessageW(box, WM_COMMAND, 1008, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(box); }, 10000));
    EXPECT_EQ(savedPictures().size(), 1u);
    running::Close(program);

    // Opened again from the File menu, with the photo's file gone: the card
    // holds the picture.
    std::filesystem::remove(photo);
    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    const auto shownCard = [&] {
        wchar_t title[256] = {};
        view = VisibleView(program.frame);
        if (view)
            ::GetWindowTextW(view, title, 256);
        return std::wstring(title);
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return shownCard().find(L"富士の便り") != std::wstring::npos; }, 10000))
        << WideToCp932(shownCard()) << WideToCp932(running::OtherWindowTexts(program));
    pctest::PumpFor(1000);
    EXPECT_EQ(WideToCp932(running::OtherWindowTexts(program)), "") << "a message came with the opened card";
    const pctest::Capture shown = pctest::CaptureClient(program.frame);
    pctest::SaveScreenshot(shown, "pictures-photo-reopened");
    // The photo's sky at the card's zoom: some 60 x 30 pixels of the card view.
    RECT card{};
    ::GetWindowRect(view, &card);
    ::MapWindowPoints(nullptr, program.frame, reinterpret_cast<POINT*>(&card), 2);
    EXPECT_GT(SkyPixels(shown, card), 1000) << "the photo is drawn";
    running::Close(program);
}

// The customer barcode in the running program: 挿入 > カスタマバーコードの追加
// on a new front card puts the barcode under the address with the current
// record's data string, and the card's barcode follows the list's cursor.
constexpr Addressee kBarcodeAddressees[] = {
    {u"髙橋　一郎", u"タカハシ イチロウ", u"〒514-0006", u"三重県津市広明町13番地", u"5140006", u"髙橋", u"一郎",
     u"三重県津市広明町十三番地"},
    {u"山﨑　花子", u"ヤマザキ ハナコ", u"〒１００－０００５", u"東京都千代田区丸の内１丁目２－３", u"1000005", u"山﨑",
     u"花子", u"東京都千代田区丸の内一丁目二ー三"},
};

std::u16string SavedBarcode(running::Program& program, const std::filesystem::path& file) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    EXPECT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    EXPECT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    pctest::PumpFor(300);
    SavedCard card(file);
    for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 8)
            if (const auto state = qn::ctl::ParseBarcodeDescriptor(FrameText(*area)))
                return u"[" + state->code + u"]";
    return u"none";
}

TEST(CardProgram, CustomerBarcodeShowsTheCurrentRecordsBars) {
    pctest::TempDir dir;
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, kBarcodeAddressees, program));
    EXPECT_EQ(addresseetest::Utf8(SavedBarcode(program, dir.path() / L"バーコード前.pco")), "none");
    Command(program.frame, ID_カスタマバーコードの挿入);
    pctest::PumpFor(500);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-barcode-inserted");
    EXPECT_EQ(addresseetest::Utf8(SavedBarcode(program, dir.path() / L"髙橋様.pco")), "[514000613]");

    // The next record: the barcode carries its address number.
    HWND grid = nullptr;
    ::EnumChildWindows(program.frame, &FindAddressGrid, reinterpret_cast<LPARAM>(&grid));
    Command(program.frame, ID_住所録編集);
    ASSERT_TRUE(pctest::WaitUntil([&] {
        ::EnumChildWindows(program.frame, &FindAddressGrid, reinterpret_cast<LPARAM>(&grid));
        return grid && ::IsWindowVisible(grid) != FALSE;
    }, 10000));
    ::SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    ::Sleep(3 * 300);
    Command(program.frame, ID_おもて編集);
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-barcode-next-record");
    EXPECT_EQ(addresseetest::Utf8(SavedBarcode(program, dir.path() / L"山﨑様.pco")), "[10000051-2-3]");

    // カスタマバーコードの設定: upright at 9.5 points.
    ::PostMessageW(program.frame, WM_COMMAND, ID_カスタマバーコードの設定, 0);
    HWND format = running::WaitForOtherWindow(program, L"", 10000, CBarcodeFormatDialog::kSize);
    ASSERT_NE(format, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ::SendMessageW(::GetDlgItem(format, CBarcodeFormatDialog::kVertical), BM_CLICK, 0, 0);
    ::SendMessageW(::GetDlgItem(format, CBarcodeFormatDialog::kSize), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"9.5"));
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(format), "card-editing-barcode-format-dialog");
    ::PostMessageW(format, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(format); }, 10000));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-barcode-upright");
    const std::filesystem::path upright = dir.path() / L"縦のバーコード.pco";
    EXPECT_EQ(addresseetest::Utf8(SavedBarcode(program, upright)), "[10000051-2-3]") << "the code stays";
    running::Close(program);
    SavedCard card(upright);
    std::optional<qn::ctl::BarcodeControlState> saved;
    PcxRect frame{};
    for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 8)
            if ((saved = qn::ctl::ParseBarcodeDescriptor(FrameText(*area))))
                frame = area->rect;
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->orientation, 1);
    EXPECT_EQ(saved->postSize, 95);
    const qn::ctl::BarcodeFrameSize size = qn::ctl::BarcodeControlSize(true, 95);
    EXPECT_EQ(frame.right - frame.left, size.width);
    EXPECT_EQ(frame.bottom - frame.top, size.height);
}

// The address-and-name stamp in the running program: the sender typed into
// the sender screen, 挿入 > 住所氏名印の追加 puts a red stamp with the
// sender's postal code, address and name on the card, kept in the saved card.
constexpr int kStampSenderName = 10, kStampSenderPostal = 12, kStampSenderAddress = 13, kStampFrameButton = 6263;

std::wstring StampFieldText(HWND field) {
    wchar_t text[128] = {};
    ::SendMessageW(field, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
    return text;
}

// A field's characters as code points, for a failure message.
std::string StampFieldDump(HWND field) {
    std::string dump;
    char hex[16];
    for (wchar_t ch : StampFieldText(field)) {
        std::snprintf(hex, sizeof hex, "%04X ", static_cast<unsigned>(ch));
        dump += hex;
    }
    return dump;
}

// Pixels of the stamp's red (its lines and texts) inside the rectangle.
int StampRedPixels(const pctest::Capture& capture, const RECT& rc) {
    int red = 0;
    for (int y = std::max(0, static_cast<int>(rc.top)); y < std::min(capture.height, static_cast<int>(rc.bottom)); ++y)
        for (int x = std::max(0, static_cast<int>(rc.left)); x < std::min(capture.width, static_cast<int>(rc.right)); ++x) {
            const COLORREF c = capture.At(x, y);
            red += GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90 ? 1 : 0;
        }
    return red;
}

// 名前を付けて保存 under the stem and the next number in dir: the file, or an
// empty path when it was not written.
std::filesystem::path SaveCardNumbered(running::Program& program, const pctest::TempDir& dir, const std::wstring& stem,
                                       int& saves) {
    const std::filesystem::path file = dir.path() / (stem + std::to_wstring(++saves) + L".pco");
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    if (!running::AnswerFileDialog(program, file.wstring()) ||
        !pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000))
        return {};
    pctest::PumpFor(200);
    return file;
}

// The sender screen shown and a sender typed into it as a user types: the
// address first (moving on to the next field takes its line), the postal
// code 510-0822, the name. False when the screen did not show.
bool TypeSender(running::Program& program, const wchar_t* name) {
    Command(program.frame, ID_差出人設定を表示);
    HWND panel = nullptr;
    if (!pctest::WaitUntil(
            [&] {
                HWND button = pctest::FindDescendantById(program.frame, kStampFrameButton);
                panel = button ? ::GetParent(button) : nullptr;
                return panel && ::IsWindowVisible(panel);
            },
            10000))
        return false;
    const std::pair<int, const wchar_t*> typed[] = {
        {kStampSenderAddress, L"三重県四日市市芝田1丁目2番3号"}, {kStampSenderPostal, L"510-0822"}, {kStampSenderName, name}};
    for (const auto& [id, text] : typed) {
        HWND field = ::GetDlgItem(panel, id);
        pctest::SendClick(field, 5, 5);
        ::SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        running::PostTypedText(field, text);
        EXPECT_TRUE(pctest::WaitUntil([&] { return StampFieldText(field) == text; }, 5000))
            << id << ": " << StampFieldDump(field);
    }
    return true;
}

TEST(CardProgram, StampCarriesTheSenderAndIsKeptWithTheCard) {
    // New stamps start from the stored settings: those of a first start.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\89");
    pctest::TempDir dir;
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\SENDERVIEWMANAGE");
    pcxtest::UseFixtureDictionary(dir);
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_TRUE(program.frame);
    Command(program.frame, ID_おもて編集);
    Command(program.frame, ID_はがき新規作成);
    ASSERT_TRUE(TypeSender(program, L"\U00020BB7田 三郎")) << "the sender screen";
    // The sender screen keeps what was typed a moment later: saved cards
    // show when the sender's frame has all of it.
    int saves = 0;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            const std::filesystem::path check = SaveCardNumbered(program, dir, L"差出人", saves);
            if (check.empty())
                return false;
            SavedCard saved(check);
            return saved.loaded && addresseetest::LaidOutText(saved.doc, 3, 1, 0).find(u"芝田") != std::u16string::npos &&
                   addresseetest::LaidOutText(saved.doc, 3, 5, 0).find(u"三郎") != std::u16string::npos;
        },
        20000))
        << "the sender is kept (" << saves << " saves)";

    HWND view = shown::ShownCardView(program.frame);
    ASSERT_NE(view, nullptr);
    RECT viewRect{};
    ::GetWindowRect(view, &viewRect);
    ::MapWindowPoints(nullptr, program.frame, reinterpret_cast<POINT*>(&viewRect), 2);
    const int redBefore = StampRedPixels(pctest::CaptureClient(program.frame), viewRect);
    // The new stamp comes with its settings dialog, shown on the card at once.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所氏名印の追加, 0);
    // Its pages list every installed face: slow to come under load.
    HWND dialog = running::WaitForOtherWindow(program, L"", 30000, CStampSettingsDialog::kTab);
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(WindowText(dialog), L"住所氏名印の設定");
    int redAfter = 0;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            redAfter = StampRedPixels(pctest::CaptureClient(program.frame), viewRect);
            return redAfter > redBefore + 200;
        },
        5000))
        << redBefore << " -> " << redAfter;
    // 横型, shown at once; OK keeps it.
    HWND across = pctest::FindDescendantById(dialog, CStampDesignPage::kHorizontal);
    ASSERT_NE(across, nullptr);
    ::SendMessageW(across, BM_CLICK, 0, 0);
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "card-editing-stamp-dialog");
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-stamp-inserted");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const std::filesystem::path file = dir.path() / L"\U00020BB7田家の年賀状.pco";
    const auto savedStamp = [&](bool first) {
        std::optional<qn::ctl::StampSettings> stamp;
        if (first) {
            ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
            if (!running::AnswerFileDialog(program, file.wstring()) ||
                !pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000))
                return stamp;
        } else if (!PostOverwriteSave(program, file)) {
            return stamp;
        }
        pctest::PumpFor(300);
        SavedCard card(file);
        for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc) && !stamp; ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 8)
                stamp = qn::ctl::ParseStampDescriptor(FrameText(*area));
        return stamp;
    };
    // The caption names the card, marked while it differs from its file.
    const auto captionSays = [&](const wchar_t* card) {
        return pctest::WaitUntil([&] { return TextOf(program.frame).find(card) != std::wstring::npos; }, 5000);
    };
    std::optional<qn::ctl::StampSettings> stamp = savedStamp(true);
    ASSERT_TRUE(stamp) << "the stamp is in the saved card";
    EXPECT_EQ(addresseetest::Utf8(stamp->slots[0].text), "510-0822");
    EXPECT_EQ(addresseetest::Utf8(stamp->slots[1].text), "三重県四日市市芝田1丁目2番3号");
    EXPECT_EQ(addresseetest::Utf8(stamp->slots[3].text), "𠮷田 三郎");
    EXPECT_EQ(stamp->lineColor, 0x0000FFu);
    EXPECT_EQ(stamp->direction, 1) << "横型 kept";
    EXPECT_TRUE(captionSays(L"[\U00020BB7田家の年賀状 / ")) << WideToCp932(TextOf(program.frame));

    // The dialog's change is one undo step. Undone after the save, the card
    // differs from its file: marked, and 上書き保存 writes it. Posted, as the
    // menu gives it: the mark follows when the program next has nothing to do.
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消し, 0);
    EXPECT_TRUE(captionSays(L"[\U00020BB7田家の年賀状 * / ")) << WideToCp932(TextOf(program.frame));
    stamp = savedStamp(false);
    ASSERT_TRUE(stamp) << "the undone card is written";
    EXPECT_EQ(stamp->direction, 0) << "undone";
    EXPECT_TRUE(captionSays(L"[\U00020BB7田家の年賀状 / ")) << WideToCp932(TextOf(program.frame));
    // Redone after that save: the same again.
    ::PostMessageW(program.frame, WM_COMMAND, ID_取り消しを戻す, 0);
    EXPECT_TRUE(captionSays(L"[\U00020BB7田家の年賀状 * / ")) << WideToCp932(TextOf(program.frame));
    stamp = savedStamp(false);
    ASSERT_TRUE(stamp) << "the redone card is written";
    EXPECT_EQ(stamp->direction, 1) << "redone";

    // 住所氏名印の書式: the same dialog on the card's stamp; Cancel leaves it as it was.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所氏名印の書式, 0);
    dialog = running::WaitForOtherWindow(program, L"", 30000, CStampSettingsDialog::kTab);
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    HWND upright = pctest::FindDescendantById(dialog, CStampDesignPage::kVertical);
    ASSERT_NE(upright, nullptr);
    ::SendMessageW(upright, BM_CLICK, 0, 0);
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-stamp-preview");
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    stamp = savedStamp(false);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->direction, 1) << "Cancel puts it back";
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// 差出人の郵便番号 on the postcard page: a click on 差出人枠内 moves the
// sender's postal code out of its boxes into the sender frame, with the
// 〒 mark, on the line before the address or at the head of its line; 郵便番号枠
// puts it back into the boxes. Each saved card shows it in one place only.
TEST(CardProgram, TheSendersPostalCodeMovesBetweenItsBoxesAndTheSenderFrame) {
    constexpr int kInBoxes = 6015, kLineBefore = 6016, kSameLine = 6017;
    constexpr int kSenderFrame = 3, kSenderBoxes = 4;
    pctest::TempDir dir;
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\SENDERVIEWMANAGE");
    ForgetPaperPageChoices();
    const Addressee people[] = {{u"伊藤　美咲", u"イトウ ミサキ", u"〒９８０－０８１１", u"宮城県仙台市青葉区一番町3-7-1",
                                 u"9800811", u"伊藤", u"美咲", u"宮城県仙台市青葉区一番町三ー七ー一"}};
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, people, program));
    ASSERT_TRUE(TypeSender(program, L"髙島 三郎")) << "the sender screen";
    int saves = 0;
    // Saved under a new name each time; where the sender's postal code is
    // laid out: in its boxes, in the sender frame.
    struct Seen {
        std::u16string boxes, frame;
        bool boxesShown = false;
        std::int32_t line = -1;  // the sender frame's postal-code line
    };
    const auto save = [&](Seen& seen) {
        const std::filesystem::path file = SaveCardNumbered(program, dir, L"差出人", saves);
        if (file.empty())
            return false;
        SavedCard card(file);
        if (!card.loaded)
            return false;
        seen.boxesShown = PCX_IsVisibleAreaType(card.doc, kSenderBoxes) != 0;
        seen.boxes = seen.boxesShown ? addresseetest::LaidOutText(card.doc, kSenderBoxes, 0, 0) : u"";
        seen.frame = addresseetest::LaidOutText(card.doc, kSenderFrame, 0, 0);
        for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
            if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == kSenderFrame)
                seen.line = area->postalPosition;
        return true;
    };
    Seen seen;
    // The sender screen keeps what was typed a moment later.
    ASSERT_TRUE(pctest::WaitUntil([&] { return save(seen) && seen.boxes == u"5100822"; }, 20000))
        << "in its boxes: " << addresseetest::Utf8(seen.boxes) << " / " << addresseetest::Utf8(seen.frame);
    EXPECT_EQ(seen.frame, u"");

    ASSERT_NE(ShowPaperTabs(program), nullptr);
    const auto checked = [&](int id) {
        HWND button = ShownDescendant(program.frame, id);
        return button && ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return checked(kInBoxes); }, 5000)) << ShownText(program.frame, kInBoxes);
    // The line as 差出人のレイアウト shows it: 2 before the address, 1 on its line.
    struct Step {
        int button;
        bool boxesShown;
        std::int32_t line;
    };
    for (const Step step : {Step{kLineBefore, false, 2}, Step{kSameLine, false, 1}, Step{kLineBefore, false, 2},
                            Step{kInBoxes, true, 2}}) {
        SCOPED_TRACE(step.button);
        HWND button = ShownDescendant(program.frame, step.button);
        ASSERT_NE(button, nullptr);
        ::PostMessageW(button, BM_CLICK, 0, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return checked(step.button); }, 5000));
        pctest::PumpFor(300);
        if (step.button == kLineBefore)
            pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-tabs-sender-postal-in-frame");
        ASSERT_TRUE(save(seen));
        EXPECT_EQ(seen.boxesShown, step.boxesShown);
        EXPECT_EQ(seen.line, step.line);
        if (step.boxesShown) {
            EXPECT_EQ(seen.boxes, u"5100822");
            EXPECT_EQ(seen.frame, u"") << addresseetest::Utf8(seen.frame);
        } else {
            // A vertical sender frame writes the digits as kanji.
            EXPECT_EQ(seen.frame.rfind(u"〒五一〇ー〇八二二", 0), 0u) << addresseetest::Utf8(seen.frame);
        }
    }
    running::Close(program);
    ForgetPaperPageChoices();
}

// 差出人表示 from the menu on a postcard: the sender hidden stays hidden on
// the next new card, and shown again it is on the card after that.
TEST(CardProgram, ASenderHiddenFromTheMenuIsHiddenOnTheNextNewCard) {
    constexpr std::int32_t kWithSender = 1, kWithoutSender = 2;
    pctest::TempDir dir;
    ForgetPaperPageChoices();
    const Addressee people[] = {{u"渡邊　翔太", u"ワタナベ ショウタ", u"〒７００－００２３", u"岡山県岡山市北区駅前町1-8-1",
                                 u"7000023", u"渡邊", u"翔太", u"岡山県岡山市北区駅前町一ー八ー一"}};
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, people, program));
    int saves = 0;
    const auto savedSenderMode = [&] {
        const std::filesystem::path file = SaveCardNumbered(program, dir, L"差出人表示", saves);
        if (file.empty())
            return -1;
        SavedCard card(file);
        return card.loaded ? PCX_GetDocumentData(card.doc)->senderMode : -1;
    };
    ASSERT_EQ(savedSenderMode(), kWithSender) << "a new user's postcard has a sender";
    const struct {
        bool toggle;
        std::int32_t mode;
    } steps[] = {{true, kWithoutSender}, {false, kWithoutSender}, {true, kWithSender}, {false, kWithSender}};
    for (const auto& step : steps) {
        SCOPED_TRACE(saves);
        if (step.toggle) {
            Command(program.frame, ID_差出人表示トグル);
        } else {
            Command(program.frame, ID_はがき新規作成);
            ASSERT_TRUE(pctest::WaitUntil([&] { return VisibleView(program.frame) != nullptr; }, 10000));
            pctest::PumpFor(500);
        }
        EXPECT_EQ(savedSenderMode(), step.mode) << (step.toggle ? "差出人表示" : "the next new card");
    }
    CloseWithoutSaving(program, 4);
    ForgetPaperPageChoices();
}


// The display dialogs' choices are kept for new cards; the test leaves none.
void ForgetDisplayChoices() {
    for (const wchar_t* key : {L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\14",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\18"})
        ::RegDeleteTreeW(HKEY_CURRENT_USER, key);
}

// The saved card's display words, after a save.
struct SavedDisplay {
    std::int32_t gridShown = -1, gridPattern = -1, gridInterval = -1, gridOrigin = -1, gridColor = -1;
    std::int32_t zoomByPercent = -1, zoomPercent = -1, frameLinesShown = -1;
};

SavedDisplay SaveAndReadDisplay(running::Program& program, const std::filesystem::path& file) {
    // Posted, so that it comes after whatever the program was still given to
    // do (a chosen menu item, typed characters); a sent save overtakes them.
    PostOverwriteSave(program, file, 5000);
    pctest::PumpFor(200);
    SavedDisplay seen;
    SavedCard card(file);
    if (const PcxDocumentData* d = card.loaded ? PCX_GetDocumentData(card.doc) : nullptr)
        seen = {d->gridShown,     d->gridPattern, d->gridInterval,    d->gridOrigin,
                d->gridColor,     d->zoomByPercent, d->zoomPercent, d->frameLinesShown};
    return seen;
}

BOOL CALLBACK FindProgramMenu(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<std::pair<DWORD, HWND>*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    char cls[16] = {};
    ::GetClassNameA(window, cls, sizeof cls);
    if (pid == search->first && std::string(cls) == "#32768" && ::IsWindowVisible(window)) {
        search->second = window;
        return FALSE;
    }
    return TRUE;
}

// The program's pop-up menu on screen, or null.
HWND ShownProgramMenu(const running::Program& program) {
    std::pair<DWORD, HWND> search{program.process.Id(), nullptr};
    ::EnumWindows(&FindProgramMenu, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// The sheet tabs' right-click menu: the tab under the pointer becomes the
// active sheet and the menu's 閉じる closes that sheet, not the one that was
// active; a right click on the active tab changes nothing before the menu.
TEST(CardProgram, TheSheetTabsMenuWorksOnTheTabClickedOn) {
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    Command(program.frame, ID_おもて編集);
    HWND first = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (first = VisibleView(program.frame)) != nullptr; }, 10000));
    Command(program.frame, ID_はがき新規作成);
    HWND second = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            second = VisibleView(program.frame);
            return second && second != first;
        },
        10000));
    HWND tabs = ::FindWindowExW(::GetParent(first), nullptr, WC_TABCONTROLW, nullptr);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    ASSERT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);

    // Right-clicks a tab with the pointer over it; the menu shown, or null.
    const auto rightClick = [&](int tab) -> HWND {
        RECT item{};
        if (!pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), &item, sizeof item,
                                             nullptr))
            return nullptr;
        const POINT inTab{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        pctest::PostMouse(tabs, WM_RBUTTONDOWN, inTab, MK_RBUTTON);
        pctest::PostMouse(tabs, WM_RBUTTONUP, inTab);
        HWND menu = nullptr;
        pctest::WaitUntil([&] { return (menu = ShownProgramMenu(program)) != nullptr; }, 10000);
        return menu;
    };
    const auto closeMenu = [&](HWND menu) {
        ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        return pctest::WaitUntil([&] { return ShownProgramMenu(program) == nullptr; }, 5000);
    };

    // On the active tab: the menu, and the same sheet.
    HWND menu = rightClick(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(::IsWindowVisible(second));
    ASSERT_TRUE(closeMenu(menu));

    // On the other tab: its sheet comes first, then the menu.
    menu = rightClick(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return VisibleView(program.frame) == first; }, 5000));
    pctest::PumpFor(300);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {menu}), "card-sheet-tab-menu"));
    // 閉じる(&C): the first card goes, the second stays.
    ::PostMessageW(menu, WM_CHAR, L'c', 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) == 1; }, 10000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return VisibleView(program.frame) == second; }, 5000));
    EXPECT_FALSE(::IsWindow(first) && ::IsWindowVisible(first));
    running::Close(program);
}

int ViewWidth(HWND view) {
    RECT rc{};
    ::GetClientRect(view, &rc);
    return rc.right;
}

// A new back card saved as file with a text frame that says 謹賀新年; the
// card's view, or null.
HWND NewBackCardWithGreeting(running::Program& program, const std::filesystem::path& file) {
    HWND view = NewBackCardSavedAs(program, file);
    if (!view)
        return nullptr;
    if (!AddTextFrameTyped(program, L"謹賀新年"))
        return nullptr;
    return view;
}

// A user sets up how the card is shown: a grid of 5 mm dots from the
// paper's corner (グリッド設定), a zoom of 131 % without frame lines
// (画面表示設定), the grid off again from the display pop-up menu; each is
// in the saved card. 枠データの変更 opens the selected frame's screen.
TEST(CardProgram, DisplayDialogsAndTheDisplayMenuSetUpTheCard) {
    ForgetDisplayChoices();
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"𠮷田三郎様へ.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardWithGreeting(program, file);
    ASSERT_NE(view, nullptr);
    const SavedDisplay start = SaveAndReadDisplay(program, file);
    EXPECT_EQ(start.gridShown, 0) << "a new card starts without the grid";

    ::PostMessageW(program.frame, WM_COMMAND, ID_グリッド詳細設定, 0);
    HWND grid = running::WaitForOtherWindow(program, L"", 10000, CGridDialog::kShown);
    ASSERT_NE(grid, nullptr) << "グリッド設定";
    HWND shown = ::GetDlgItem(grid, CGridDialog::kShown);
    HWND interval = ::GetDlgItem(grid, CGridDialog::kInterval);
    EXPECT_FALSE(::IsWindowEnabled(interval)) << "nothing to set while the grid is off";
    ::SendMessageW(shown, BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(interval) != FALSE; }, 5000));
    ::SendMessageW(::GetDlgItem(grid, CGridDialog::kDot), BM_CLICK, 0, 0);
    ::SendMessageW(::GetDlgItem(grid, CGridDialog::kOrigins[1]), BM_CLICK, 0, 0);
    ::SendMessageW(interval, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"5.0"));
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(grid), "card-editing-grid-dialog");
    ::PostMessageW(grid, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(grid); }, 10000));
    const SavedDisplay gridded = SaveAndReadDisplay(program, file);
    EXPECT_EQ(gridded.gridShown, 1);
    EXPECT_EQ(gridded.gridPattern, 3) << "ドット";
    EXPECT_EQ(gridded.gridInterval, 500);
    EXPECT_EQ(gridded.gridOrigin, 0) << "用紙左上";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-grid");

    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき画面表示設定, 0);
    HWND display = running::WaitForOtherWindow(program, L"", 10000, CScreenDisplayDialog::kZoomMode);
    ASSERT_NE(display, nullptr) << "画面表示設定";
    HWND modes = ::GetDlgItem(display, CScreenDisplayDialog::kZoomMode);
    EXPECT_EQ(::SendMessageW(::GetDlgItem(display, CScreenDisplayDialog::kGrid), BM_GETCHECK, 0, 0), BST_CHECKED)
        << "the card's grid";
    ::SendMessageW(modes, CB_SETCURSEL, 3, 0);
    ::SendMessageW(display, WM_COMMAND, MAKEWPARAM(CScreenDisplayDialog::kZoomMode, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(modes));
    ::SendMessageW(::GetDlgItem(display, CScreenDisplayDialog::kPercent), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"131"));
    ::SendMessageW(::GetDlgItem(display, CScreenDisplayDialog::kFrameLines), BM_CLICK, 0, 0);
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(display), "card-editing-display-dialog");
    ::PostMessageW(display, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(display); }, 10000));
    const SavedDisplay zoomed = SaveAndReadDisplay(program, file);
    EXPECT_EQ(zoomed.zoomByPercent, 1);
    EXPECT_EQ(zoomed.zoomPercent, 131);
    EXPECT_EQ(zoomed.frameLinesShown, 0);
    EXPECT_EQ(zoomed.gridShown, 1) << "left checked";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-zoomed");

    // The display pop-up menu: its first item turns the grid off.
    ::PostMessageW(program.frame, WM_COMMAND, ID_表示設定メニュー, 0);
    HWND menu = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (menu = ShownProgramMenu(program)) != nullptr; }, 10000))
        << "the display menu";
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {menu}), "card-editing-display-menu");
    ::PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ShownProgramMenu(program) == nullptr; }, 10000));
    EXPECT_EQ(SaveAndReadDisplay(program, file).gridShown, 0) << "グリッド表示 from the menu";

    // 枠データの変更 with the text frame selected opens its setting screen
    // beside the card: the card's view gets narrower.
    const int narrow = ViewWidth(view);
    Command(program.frame, ID_設定画面を閉じる);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ViewWidth(view) > narrow; }, 10000)) << narrow;
    const int wide = ViewWidth(view);
    Command(program.frame, ID_枠データの変更);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ViewWidth(view) < wide; }, 10000)) << wide;
    pctest::PumpFor(300);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-frame-settings");
    running::Close(program);
    ForgetDisplayChoices();
}

// Character formatting in the running program: a text frame set to be
// formatted character by character shows the palette when the user types
// into it; bold and a size chosen there go to the characters typed next,
// and the saved card keeps them.
TEST(CardProgram, ThePaletteFormatsTheCharactersTypedNext) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\39");
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"𠮷田三郎様へ.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardWithGreeting(program, file);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << "plain text has no palette";

    Command(program.frame, ID_文字書式設定開始);
    ::PostMessageW(view, WM_CHAR, L'　', 1);
    HWND palette = running::WaitForOtherWindow(program, L"", 10000, CCharFormatDialog::kFont);
    ASSERT_NE(palette, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    HWND size = ::GetDlgItem(palette, CCharFormatDialog::kSize);
    // Another process's field: its text asked for, not its caption.
    const auto fieldText = [](HWND field) {
        wchar_t text[64] = {};
        ::SendMessageW(field, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
        return std::wstring(text);
    };
    // The frame's own face and size, read once the typed character is in: a
    // new frame starts with the text-frame format of a first start.
    HWND face = ::GetDlgItem(palette, CCharFormatDialog::kFont);
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            const std::wstring shown = fieldText(size);
            return shown.find(L"(標準)") != std::wstring::npos && shown.rfind(L"0.0", 0) != 0;
        },
        5000))
        << WideToCp932(fieldText(size));
    // The face new text frames start with, ＭＳ ゴシック, is not on this
    // machine: the frame starts in an installed Japanese face.
    const std::wstring started = fieldText(face);
    EXPECT_TRUE(Among(SystemFaces(SHIFTJIS_CHARSET, true), started.substr(0, started.rfind(L"(標準)"))))
        << WideToCp932(started);

    ::SendMessageW(::GetDlgItem(palette, CCharFormatDialog::kBold), BM_CLICK, 0, 0);
    ::SendMessageW(palette, WM_COMMAND, MAKEWPARAM(CCharFormatDialog::kSize, CBN_DROPDOWN), reinterpret_cast<LPARAM>(size));
    const LRESULT twenty = ::SendMessageW(size, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"20.0"));
    EXPECT_NE(twenty, CB_ERR) << "the standard sizes";
    ::SendMessageW(size, CB_SETCURSEL, static_cast<WPARAM>(twenty), 0);
    ::SendMessageW(palette, WM_COMMAND, MAKEWPARAM(CCharFormatDialog::kSize, CBN_SELENDOK), reinterpret_cast<LPARAM>(size));
    for (wchar_t ch : std::wstring(L"𠮷田"))
        ::PostMessageW(view, WM_CHAR, ch, 1);
    EXPECT_TRUE(pctest::WaitUntil([&] { return fieldText(size) == L"20.0"; }, 5000))
        << WideToCp932(fieldText(size));
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return ::SendMessageW(::GetDlgItem(palette, CCharFormatDialog::kBold), BM_GETCHECK, 0, 0) == BST_CHECKED; },
        5000));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(palette), "card-editing-char-format-palette");
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-char-format-typed");

    ::PostMessageW(view, WM_CHAR, 0x1B, 1);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(palette); }, 10000)) << "the palette goes with the editing";
    Command(program.frame, ID_はがき上書き保存);
    pctest::PumpFor(500);
    // Whatever is left unsaved is not kept: いいえ to the question.
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"保存しますか", 5000))
        ::PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
    program = running::Program{};

    SavedCard card(file);
    ASSERT_TRUE(card.loaded);
    int text = -1;
    for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
        if (PCX_GetAreaData(card.doc, i)->areaType == 6)
            text = i;
    ASSERT_GE(text, 0);
    EXPECT_EQ(WideBufferText(PCX_GetAreaData(card.doc, text)->frameText), L"謹賀新年　𠮷田");
    ASSERT_TRUE(PCX_GetCharacterFormatFrame(card.doc, text)) << "kept as formatted character by character";
    EXPECT_EQ(PCX_GetAreaData(card.doc, text)->charSize, 423) << "12 points: the size new text frames start with";
    PCX_SelectArea(card.doc, text, 1);
    PCX_SetCharacterFormatMode(card.doc, 1);
    PcxCharFormatAttr last{};  // the character before the caret at the text's end: 田
    ASSERT_TRUE(PCX_GetCharacterFormatAttribute(card.doc, &last));
    EXPECT_EQ(last.bold, 1);
    EXPECT_NEAR(last.size, 20 * 0.35277777777777775, 0.02);
    EXPECT_EQ(last.sizeIsStandard, 0);
}

// The saved card's first text frame, after a save.
std::optional<PcxAreaRecord> SavedTextFrame(running::Program& program, const std::filesystem::path& file) {
    PostOverwriteSave(program, file, 5000);
    pctest::PumpFor(200);
    SavedCard card(file);
    for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
        if (const PcxAreaRecord* r = PCX_GetAreaData(card.doc, i); r->areaType == 6)
            return *r;  // the numbers only: its texts go with the card
    return std::nullopt;
}

// A user formats the greeting's frame (フォント・書式): 20 points across
// the page with the preview on the card, one undo step after OK.
TEST(CardProgram, TheTextFrameFormatDialogSetsSizeAndDirectionAsOneStep) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"髙橋様へ.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardWithGreeting(program, file);
    ASSERT_NE(view, nullptr);
    const std::optional<PcxAreaRecord> start = SavedTextFrame(program, file);
    ASSERT_TRUE(start);

    ::PostMessageW(program.frame, WM_COMMAND, ID_フォント_書式, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, CTextFrameFormatDialog::kTab);
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(WindowText(dialog), L"フォント・書式－文章");
    HWND size = pctest::FindDescendantById(dialog, CTextFrameLayoutPage::kSize);
    HWND across = pctest::FindDescendantById(dialog, CTextFrameLayoutPage::kHorizontal);
    ASSERT_TRUE(size && across);
    HWND layout = ::GetParent(size);
    ::SendMessageW(::GetDlgItem(dialog, CTextFrameFormatDialog::kPreviewBox), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CTextFrameFormatDialog::kPreviewBox, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, CTextFrameFormatDialog::kPreviewBox)));
    ::SendMessageW(size, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"20"));
    ::SendMessageW(layout, WM_COMMAND, MAKEWPARAM(CTextFrameLayoutPage::kSize, CBN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(size));
    ::SendMessageW(across, BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(size), L"20.0");
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "card-editing-text-format-dialog");
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-text-format-preview");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const std::optional<PcxAreaRecord> formatted = SavedTextFrame(program, file);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-text-formatted");
    ASSERT_TRUE(formatted);
    EXPECT_EQ(formatted->charSize, 706) << "20 points";
    EXPECT_EQ(formatted->writingDirection, 2);
    Command(program.frame, ID_取り消し);
    const std::optional<PcxAreaRecord> undone = SavedTextFrame(program, file);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->charSize, start->charSize) << "one undo step";
    EXPECT_EQ(undone->writingDirection, start->writingDirection);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// The format dialog while characters are being formatted (枠の書式) works on
// the frame edited and keeps its size its own; with a frame formatted per
// character and a plain one selected, フォント・書式 first asks to clear the
// character formats: いいえ opens nothing, はい clears them.
TEST(CardProgram, TheFormatDialogFollowsCharacterFormatting) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"謹賀新年.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardWithGreeting(program, file);
    ASSERT_NE(view, nullptr);
    Command(program.frame, ID_文字書式設定開始);
    ::PostMessageW(view, WM_CHAR, L'　', 1);
    HWND palette = running::WaitForOtherWindow(program, L"", 10000, CCharFormatDialog::kFont);
    ASSERT_NE(palette, nullptr);

    ::PostMessageW(program.frame, WM_COMMAND, ID_枠の書式_文字書式設定中, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, CTextFrameFormatDialog::kTab);
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    HWND fit = pctest::FindDescendantById(dialog, CTextFrameLayoutPage::kFit);
    ASSERT_NE(fit, nullptr);
    EXPECT_FALSE(::IsWindowEnabled(fit)) << "text formatted per character keeps a size";
    EXPECT_EQ(WindowText(dialog), L"フォント・書式－文章");
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "card-editing-text-format-while-formatting");
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    ::PostMessageW(view, WM_CHAR, 0x1B, 1);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(palette); }, 10000));

    // A second, plain frame, typed on the text screen once the characters
    // are no longer formatted; both selected.
    Command(program.frame, ID_文字書式設定終了);
    ASSERT_TRUE(AddTextFrameTyped(program, L"𠮷田"));
    Command(program.frame, ID_すべての枠を選択);
    const auto ask = [&] {
        ::PostMessageW(program.frame, WM_COMMAND, ID_フォント_書式, 0);
        return running::WaitForOtherWindow(program, L"文字書式を解除", 10000);
    };
    HWND question = ask();
    ASSERT_NE(question, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ::PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(question); }, 10000));
    pctest::PumpFor(500);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    question = ask();
    ASSERT_NE(question, nullptr);
    ::PostMessageW(question, WM_COMMAND, 1008, 0);  // はい
    dialog = running::WaitForOtherWindow(program, L"", 10000, CTextFrameFormatDialog::kTab);
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(WindowText(dialog), L"フォント・書式") << "two frames";
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    Command(program.frame, ID_はがき上書き保存);
    pctest::PumpFor(500);
    running::Close(program);

    SavedCard card(file);
    ASSERT_TRUE(card.loaded);
    int texts = 0;
    for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
        if (PCX_GetAreaData(card.doc, i)->areaType == 6) {
            ++texts;
            EXPECT_FALSE(PCX_GetCharacterFormatFrame(card.doc, i)) << i << ": cleared";
        }
    EXPECT_EQ(texts, 2);
}

// The saved card's first picture frame's shown part.
std::optional<PcxXYWH> SavedViewport(running::Program& program, const std::filesystem::path& file) {
    PostOverwriteSave(program, file, 5000);
    pctest::PumpFor(200);
    SavedCard card(file);
    for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
        if (PCX_GetAreaData(card.doc, i)->areaType == 5) {
            PcxPoint origin{};
            PcxSize extent{};
            if (PCX_GetPictureViewport(card.doc, i, &origin, &extent) == 0)
                return PcxXYWH{origin.x, origin.y, extent.cx, extent.cy};
        }
    return std::nullopt;
}

// A new back card saved as the file, with the photo of that name (written in
// 写真 beside the card) added as a new frame from the picture screen's
// folder page: the frame takes the photo's own shape.
bool NewBackCardWithPhoto(running::Program& program, const pctest::TempDir& dir, const wchar_t* photoName,
                          const std::filesystem::path& file) {
    const std::filesystem::path photos = file.parent_path() / std::filesystem::path(L"写真");
    std::filesystem::create_directories(photos);
    const std::filesystem::path photo = photos / std::filesystem::path(photoName);
    if (!WriteFujiPhoto(dir, photo) || !NewBackCardSavedAs(program, file))
        return false;
    return picturescreen::AddPictureFromFolder(program, photos) != nullptr;
}

// A user moves the photo of Mt Fuji inside its frame (ズーム・移動): two
// steps right and one zoom step in show on the card, are in the saved card
// after OK, and one undo takes them back together.
TEST(CardProgram, ZoomMoveShiftsThePhotoInsideItsFrameAsOneStep) {
    pctest::TempDir dir;
    const std::filesystem::path file = FamilyFolder(dir) / std::filesystem::path(L"謹賀新年.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewBackCardWithPhoto(program, dir, L"富士山.jpg", file));
    std::optional<PcxXYWH> start;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (start = SavedViewport(program, file)).has_value(); }, 10000));

    ::PostMessageW(program.frame, WM_COMMAND, ID_ズーム_移動, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, CZoomMoveDialog::kUp);
    ASSERT_NE(dialog, nullptr) << "ズーム・移動";
    HWND zoom = ::GetDlgItem(dialog, CZoomMoveDialog::kZoomPercent);
    EXPECT_EQ(WindowText(zoom), L"100") << "the whole photo";
    for (int id : {CZoomMoveDialog::kRight, CZoomMoveDialog::kRight, CZoomMoveDialog::kZoomIn})
        ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    EXPECT_EQ(WindowText(zoom), L"105");
    pctest::PumpFor(800);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "card-editing-zoom-move-dialog");
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-zoom-moved");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const std::optional<PcxXYWH> moved = SavedViewport(program, file);
    ASSERT_TRUE(moved);
    EXPECT_LT(moved->w, start->w) << "zoomed in: less of the photo shows";
    EXPECT_LT(moved->x, start->x + (start->w - moved->w) / 2) << "the photo moved right in its frame";
    Command(program.frame, ID_取り消し);
    const std::optional<PcxXYWH> undone = SavedViewport(program, file);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->x, start->x) << "one undo step";
    EXPECT_EQ(undone->w, start->w);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// A tool of the edit bar by its window's id: the トリミング button's.
constexpr int kTrimmingTool = 125;

BOOL CALLBACK FindEditBarTool(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<std::pair<int, HWND>*>(param);
    if (::GetDlgCtrlID(window) != found->first || ::GetDlgCtrlID(::GetParent(window)) != 344)
        return TRUE;
    found->second = window;
    return FALSE;
}

HWND EditBarTool(HWND frame, int id) {
    std::pair<int, HWND> found{id, nullptr};
    ::EnumChildWindows(frame, &FindEditBarTool, reinterpret_cast<LPARAM>(&found));
    return found.second;
}

// The edit bar offers the tools of the frame selected on the card shown: the
// photo's tools go with its card, the new card made in its place has no photo.
TEST(CardProgram, TheEditBarLeavesThePhotoToolsWithTheClosedCard) {
    pctest::TempDir dir;
    const std::filesystem::path file = FamilyFolder(dir) / std::filesystem::path(L"謹賀新年.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewBackCardWithPhoto(program, dir, L"富士山.jpg", file));
    HWND trimming = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            trimming = EditBarTool(program.frame, kTrimmingTool);
            return trimming && ::IsWindowVisible(trimming);
        },
        10000))
        << "the photo's tools show while it is selected";
    ASSERT_TRUE(SavedViewport(program, file)) << "saved, so that the close asks nothing";
    ::PostMessageW(program.frame, WM_COMMAND, ID_閉じる, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindowVisible(trimming); }, 5000));
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// トリミング from the menu on a photo: zoomed in, the crop keeps its size on
// the screen and so covers less of the photo; OK shows that part, one undo
// step takes it back.
// A new back card with the photo, saved; トリミング opened on it. The
// viewport the photo had, the dialog and its picture area.
struct TrimmingOpened {
    std::optional<PcxXYWH> start;
    HWND dialog = nullptr;
    HWND view = nullptr;
};

void OpenTrimming(running::Program& program, const pctest::TempDir& dir, const wchar_t* photo,
                  const std::filesystem::path& file, TrimmingOpened& opened) {
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewBackCardWithPhoto(program, dir, photo, file));
    ASSERT_TRUE(
        pctest::WaitUntil([&] { return (opened.start = SavedViewport(program, file)).has_value(); }, 10000));
    ::PostMessageW(program.frame, WM_COMMAND, ID_トリミング, 0);
    opened.dialog = running::WaitForOtherWindow(program, L"", 10000, CTrimmingDialog::kLargest);
    ASSERT_NE(opened.dialog, nullptr) << "トリミング";
    opened.view = ::FindWindowExW(opened.dialog, nullptr, L"QnTrimView", nullptr);
    ASSERT_NE(opened.view, nullptr) << "the picture area";
}

TEST(CardProgram, TrimmingCropsThePhotoAsOneStep) {
    pctest::TempDir dir;
    const std::filesystem::path file = FamilyFolder(dir) / std::filesystem::path(L"謹賀新年.pcu");
    running::Program program = running::Start();
    TrimmingOpened opened;
    ASSERT_NO_FATAL_FAILURE(OpenTrimming(program, dir, L"𠮷田家の富士山.jpg", file, opened));
    const std::optional<PcxXYWH> start = opened.start;
    HWND dialog = opened.dialog;
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, CTrimmingDialog::kOriginalRatio))) << "an undistorted photo";
    for (int i = 0; i < 4; ++i)
        ::SendMessageW(::GetDlgItem(dialog, CTrimmingDialog::kZoomIn), BM_CLICK, 0, 0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, CTrimmingDialog::kRight))) << "the crop can move now";
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "card-editing-trimming-zoomed");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "card-editing-trimmed");

    const std::optional<PcxXYWH> trimmed = SavedViewport(program, file);
    ASSERT_TRUE(trimmed);
    EXPECT_LT(trimmed->w, start->w) << "less of the photo shows";
    EXPECT_LT(trimmed->h, start->h);
    EXPECT_GT(trimmed->x, start->x) << "a part from inside the photo";
    Command(program.frame, ID_取り消し);
    const std::optional<PcxXYWH> undone = SavedViewport(program, file);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->x, start->x) << "one undo step";
    EXPECT_EQ(undone->w, start->w);
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// The bounding box of the green pixels (the photo's fields).
RECT GreenBox(const pctest::Capture& capture) {
    RECT box{capture.width, capture.height, 0, 0};
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x) {
            const COLORREF c = capture.At(x, y);
            if (GetGValue(c) > GetRValue(c) + 50 && GetGValue(c) > GetBValue(c) + 50) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    return box.right > 0 ? box : RECT{};
}

// The view's client area as its dialog shows it (a child window of another
// process cannot be read on its own).
pctest::Capture ViewCapture(HWND dialog, HWND view) {
    RECT r{};
    ::GetClientRect(view, &r);
    ::MapWindowPoints(view, dialog, reinterpret_cast<POINT*>(&r), 2);
    return pctest::CapturePart(pctest::CaptureClient(dialog), r);
}

bool HasBars(HWND view) {
    return (::GetWindowLongW(view, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)) != 0;
}

// トリミング's picture area as a user meets it: the bottom-right handle
// dragged to the photo's middle takes half of it, zooming in brings the
// scroll bars, the wheel moves nothing, the bars scroll to their ends,
// 画像全面 fits the photo again, and OK shows the dragged part.
TEST(CardProgram, TheTrimmingViewTakesTheMouseScrollsAndFits) {
    pctest::TempDir dir;
    const std::filesystem::path file = FamilyFolder(dir) / std::filesystem::path(L"富士山の年賀状.pcu");
    running::Program program = running::Start();
    TrimmingOpened opened;
    ASSERT_NO_FATAL_FAILURE(OpenTrimming(program, dir, L"富士山.jpg", file, opened));
    const std::optional<PcxXYWH> start = opened.start;
    HWND dialog = opened.dialog;
    HWND view = opened.view;
    EXPECT_FALSE(HasBars(view)) << "the whole photo fits at first";
    pctest::PumpFor(300);

    // The photo's fields run along its bottom, from side to side; the crop
    // is the whole photo, its bottom-right handle in the corner.
    RECT client{};
    ::GetClientRect(view, &client);
    RECT fields{};
    ASSERT_TRUE(pctest::WaitUntil([&] { return (fields = GreenBox(ViewCapture(dialog, view))).right > 0; }, 5000));
    ASSERT_GT(fields.right - fields.left, 50) << "the photo is drawn";
    const int photoHeight = (fields.right - fields.left) * 280 / 190;
    const POINT corner{fields.right - 3, fields.bottom - 3};
    const POINT middle{(fields.left + fields.right) / 2, fields.bottom - photoHeight / 2};
    pctest::PostMouse(view, WM_LBUTTONDOWN, corner, MK_LBUTTON);
    pctest::PostMouse(view, WM_MOUSEMOVE, {(corner.x + middle.x) / 2, (corner.y + middle.y) / 2}, MK_LBUTTON);
    pctest::PostMouse(view, WM_MOUSEMOVE, middle, MK_LBUTTON);
    pctest::PostMouse(view, WM_LBUTTONUP, middle);
    EXPECT_TRUE(pctest::WaitUntil(
        [&] { return ::IsWindowEnabled(::GetDlgItem(dialog, CTrimmingDialog::kRight)) != FALSE; }, 5000))
        << "the dialog heard of the drag: the crop can move right now";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, CTrimmingDialog::kLeft)));

    // Zoomed in until the photo no longer fits: the bars come.
    for (int i = 0; i < 100 && !HasBars(view); ++i) {
        ::SendMessageW(::GetDlgItem(dialog, CTrimmingDialog::kZoomIn), BM_CLICK, 0, 0);
        if (!::IsWindowEnabled(::GetDlgItem(dialog, CTrimmingDialog::kZoomIn)))
            break;
    }
    ASSERT_TRUE(HasBars(view)) << "scroll bars at the zoom "
                               << WideToCp932(WindowText(::GetDlgItem(dialog, CTrimmingDialog::kZoomEdit)));
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "picture-trim");

    // What the view shows tells where it is scrolled.
    const auto shown = [&] { return ViewCapture(dialog, view).pixels; };
    const auto settled = [&](const std::vector<DWORD>& was) {
        pctest::PumpFor(150);
        return shown() == was;
    };
    const std::vector<DWORD> zoomed = shown();
    const POINT centre{client.right / 2, client.bottom / 2};
    pctest::PostMouse(view, WM_MOUSEWHEEL, centre, 0, -WHEEL_DELTA);
    pctest::PostMouse(view, WM_MOUSEWHEEL, centre, 0, WHEEL_DELTA * 2);
    EXPECT_TRUE(settled(zoomed)) << "the wheel moves nothing";

    const UINT message = (::GetWindowLongW(view, GWL_STYLE) & WS_HSCROLL) ? WM_HSCROLL : WM_VSCROLL;
    ::SendMessageW(view, message, SB_BOTTOM, 0);
    const std::vector<DWORD> atEnd = shown();
    EXPECT_NE(atEnd, zoomed) << "scrolled to the end";
    ::SendMessageW(view, message, SB_PAGEDOWN, 0);
    EXPECT_TRUE(settled(atEnd)) << "not beyond the end";
    ::SendMessageW(view, message, SB_TOP, 0);
    const std::vector<DWORD> atStart = shown();
    EXPECT_NE(atStart, atEnd);
    ::SendMessageW(view, message, SB_LINEUP, 0);
    EXPECT_TRUE(settled(atStart)) << "not before the start";
    ::SendMessageW(view, message, SB_LINEDOWN, 0);
    EXPECT_FALSE(settled(atStart)) << "a line on";

    ::SendMessageW(::GetDlgItem(dialog, CTrimmingDialog::kWholeImage), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !HasBars(view); }, 5000)) << "画像全面 fits the photo";
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "picture-trim-fitted");

    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    const std::optional<PcxXYWH> trimmed = SavedViewport(program, file);
    ASSERT_TRUE(trimmed);
    EXPECT_NEAR(trimmed->w, start->w / 2, start->w / 10) << "half the photo across";
    EXPECT_NEAR(trimmed->h, start->h / 2, start->h / 10) << "and half down";
    EXPECT_NEAR(trimmed->x, start->x, start->w / 20) << "its top-left part";
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}
}  // namespace

namespace {

// A 10 x 14 card picture: a grey border and a red block near the top.
const std::vector<std::uint8_t> kRedBlockCard = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x0a, 0x00, 0x00, 0x00, 0x0e, 0x08, 0x02, 0x00, 0x00, 0x00, 0x99, 0xc1, 0x1a, 0xfc, 0x00, 0x00, 0x00,
    0x21, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x70, 0xc0, 0x0b, 0x18, 0x80, 0xf8, 0x3f, 0x0e, 0x80, 0x90,
    0x3e, 0xa0, 0xa0, 0x80, 0x86, 0xa8, 0x28, 0x4d, 0xc0, 0xee, 0xe1, 0x29, 0x8d, 0x07, 0x00, 0x00, 0xbd, 0xaa,
    0x1c, 0x26, 0x25, 0x1a, 0xd2, 0xbf, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

bool WriteCardWithPicture(const std::filesystem::path& file) {
    qn::vda::ContainerWriter writer(u"PostCardV3.0Ura");
    writer.SetText(qn::vda::PropTag::Title, u"年賀状2027　𠮷田様");
    writer.AddStream(qn::vda::kDataStream, std::vector<std::uint8_t>{1, 2, 3});
    writer.AddStream(qn::vda::kThumbStream, kRedBlockCard);
    return writer.Save(file) == qn::vda::ContainerError::Ok;
}

bool PreviewShowsRed(HWND dialog) {
    HWND pane = ::GetDlgItem(dialog, 2011);
    if (!pane || !::IsWindowVisible(pane))
        return false;
    RECT r{};
    ::GetWindowRect(pane, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    const RECT red = pctest::CaptureClient(dialog).Find(r, RGB(0xC0, 0x20, 0x20));
    return red.right > red.left;
}

}  // namespace

// The card open dialog beside its preview: the card the keys stop on is
// drawn, the up entry shows none.
TEST(CardProgram, OpenDialogPreviewFollowsTheKeys) {
    pctest::TempDir dir;
    const std::filesystem::path folder = FamilyFolder(dir);
    std::filesystem::create_directory(folder / std::filesystem::path(L"髙橋"));
    ASSERT_TRUE(WriteCardWithPicture(folder / std::filesystem::path(L"年賀状2027.pcu")));
    ASSERT_TRUE(WriteCardWithPicture(folder / std::filesystem::path(L"ｶﾞｲﾄﾞ.pcu")));

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    HWND dialog = running::WaitForFileDialog(program);
    ASSERT_NE(dialog, nullptr);
    // Into the family's folder by its name.
    ::SendMessageW(::GetDlgItem(dialog, running::kFileNameBox), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(folder.wstring().c_str()));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    HWND list = ::GetDlgItem(dialog, 2051);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ListView_GetItemCount(list) >= 3; }, 10000));

    ::PostMessageW(dialog, WM_COMMAND, 60205, 0);  // the list beside the viewer
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowVisible(::GetDlgItem(dialog, 2011)) != FALSE; }, 5000));
    ::PostMessageW(list, WM_KEYDOWN, VK_END, 0);  // the last file: a card
    EXPECT_TRUE(pctest::WaitUntil([&] { return PreviewShowsRed(dialog); }, 5000));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "file-dialog-preview-keys");
    ::PostMessageW(list, WM_KEYDOWN, VK_HOME, 0);  // the first entry: no card
    EXPECT_TRUE(pctest::WaitUntil([&] { return !PreviewShowsRed(dialog); }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return ListView_GetNextItem(list, -1, LVNI_FOCUSED) == 0; }, 1000));

    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 5000));
    running::Close(program);
}

// 用紙 screen → サンプル選択へ: the postcard samples shipped with the program
// are listed by kind; Enter puts the current design on the card with its
// 年賀 mark and sender text, and the addressee frames still show the record.
TEST(CardProgram, APaperSampleChosenOnThePaperScreenGoesOnTheCard) {
    pctest::TempDir dir;
    const Addressee people[] = {{u"𠮷田　三郎", u"ヨシダ サブロウ", u"〒５１０－０８２２", u"三重県四日市市芝田1丁目2番3号",
                                 u"5100822", u"𠮷田", u"三郎", u"三重県四日市市芝田一丁目二番三号"}};
    ForgetPaperPageChoices();
    running::Program program;
    ASSERT_TRUE(LaunchWithNewFrontCard(dir, people, program));
    ASSERT_NE(ShowPaperTabs(program), nullptr);
    HWND toSamples = ShownDescendant(program.frame, 6224);
    ASSERT_NE(toSamples, nullptr);
    EXPECT_EQ(WindowText(toSamples), L"サンプル選択へ(&Q)");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(toSamples) != FALSE; }, 5000))
        << "the shipped samples are registered at start";
    ::PostMessageW(toSamples, BM_CLICK, 0, 0);
    HWND back = nullptr, kinds = nullptr, grid = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            back = ShownDescendant(program.frame, 6225);
            kinds = ShownDescendant(program.frame, 6208);
            grid = ShownDescendant(program.frame, 6211);
            return back && kinds && grid && ::SendMessageW(kinds, LB_GETCOUNT, 0, 0) == 2;
        },
        10000));
    EXPECT_FALSE(::IsWindowVisible(toSamples)) << "the samples stand in the page's place";
    wchar_t first[32] = {};
    ::SendMessageW(kinds, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"年賀状");
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-samples-panel");

    // The first thumbnail is current: Enter puts it on the card.
    ::SetForegroundWindow(program.frame);
    ::PostMessageW(grid, WM_KEYDOWN, VK_RETURN, 0);
    ::PostMessageW(grid, WM_KEYUP, VK_RETURN, 0);
    pctest::PumpFor(500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-samples-loaded");
    const std::filesystem::path file = dir.path() / L"年賀の見本.pco";
    const SavedAddress seen = SaveAndReadAddress(program, file);
    EXPECT_EQ(seen.line1, u"三重県四日市市芝田一丁目二番三号");
    EXPECT_NE(seen.name.find(u"𠮷田"), std::u16string::npos);
    SavedCard card(file);
    ASSERT_TRUE(card.loaded);
    EXPECT_EQ(PCX_GetDocumentData(card.doc)->paperId, 2) << "年賀はがき";
    std::vector<std::u16string> texts;
    for (int i = 0; i < PCX_GetAreaCount(card.doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area && area->areaType == 6)
            texts.push_back(pcxtest::Text(area->frameText));
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"年賀", u"〒510-0822\r\n三重県四日市市芝田一丁目\r\n𠮷田　花子"}));

    // Back to the paper: the postcard page shows the sample's paper.
    ::PostMessageW(back, BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::IsWindowVisible(toSamples) && !::IsWindowVisible(grid); }, 5000));
    running::Close(program);
}

// A user colours the greeting through フォント・書式's 色・飾り page: a click
// on the 文字色 select opens the palette, Home and two steps right reach its
// third colour (red), Enter takes it, and OK puts it in the saved frame.
TEST(CardProgram, TheTextColourIsChosenFromTheColourSelect) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"色の年賀状.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardWithGreeting(program, file);
    ASSERT_NE(view, nullptr);
    const std::optional<PcxAreaRecord> start = SavedTextFrame(program, file);
    ASSERT_TRUE(start);
    ASSERT_NE(start->textColor, 0x0000FFu);

    ::PostMessageW(program.frame, WM_COMMAND, ID_フォント_書式, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, CTextFrameFormatDialog::kTab);
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    HWND tabs = ::GetDlgItem(dialog, CTextFrameFormatDialog::kTab);
    RECT third{};
    LRESULT found = 0;
    ASSERT_TRUE(pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, 2, &third, sizeof third, &found) && found);
    pctest::SendClick(tabs, (third.left + third.right) / 2, (third.top + third.bottom) / 2);
    HWND select = pctest::FindDescendantById(dialog, CTextFrameDecorationPage::kColor);
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowVisible(select) != FALSE; }, 5000));
    wchar_t className[64] = {};
    ::GetClassNameW(select, className, 64);
    EXPECT_STREQ(className, L"QNDropDownColorSelect10");

    RECT client{};
    ::GetClientRect(select, &client);
    pctest::SendClick(select, client.right - 6, client.bottom / 2);  // the drop button
    pctest::PumpFor(200);
    for (UINT key : {VK_HOME, VK_RIGHT, VK_RIGHT, VK_RETURN}) {
        ::SendMessageW(select, WM_KEYDOWN, key, 1);
        ::SendMessageW(select, WM_KEYUP, key, 0xC0000001);
    }
    pctest::PumpFor(300);
    pctest::Capture shot = pctest::CaptureClient(dialog);
    pctest::SaveScreenshot(shot, "card-editing-text-colour-select");
    RECT face = client;
    ::MapWindowPoints(select, dialog, reinterpret_cast<POINT*>(&face), 2);
    EXPECT_EQ(shot.At(face.left + 6, (face.top + face.bottom) / 2), RGB(255, 0, 0)) << "the face shows red";
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const std::optional<PcxAreaRecord> coloured = SavedTextFrame(program, file);
    ASSERT_TRUE(coloured);
    EXPECT_EQ(coloured->textColor & 0xFFFFFF, 0x0000FFu) << "red";
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// A control's text in the program (asked of the control: an edit's text is
// not its window caption).
static std::wstring ControlText(HWND control) {
    wchar_t text[64] = {};
    ::SendMessageW(control, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
    return text;
}

// A new message side saved under file with a new text frame, selected (Esc
// leaves its box); false when the card did not come.
bool NewCardWithTextFrame(running::Program& program, const std::filesystem::path& file) {
    HWND view = NewBackCardSavedAs(program, file);
    if (!view)
        return false;
    Command(program.frame, ID_文章作成);
    ::PostMessageW(view, WM_CHAR, 0x1B, 1);
    pctest::PumpFor(200);
    return true;
}

// The card saved again, and the rectangle of its text frame; -1s without one.
PcxRect SavedTextFrameRect(const running::Program& program, const std::filesystem::path& file) {
    PostOverwriteSave(program, file, 15000);
    SavedCard card(file);
    PcxRect rect{-1, -1, -1, -1};
    for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 6)
            rect = area->rect;
    return rect;
}

// The rectangle of the text frame just added, once a save holds it: the text
// screen adds the frame in a step of its own, and on a busy machine the first
// save can come before it. -1s when none came.
PcxRect SavedNewTextFrameRect(const running::Program& program, const std::filesystem::path& file) {
    PcxRect rect{-1, -1, -1, -1};
    pctest::WaitUntil([&] { return (rect = SavedTextFrameRect(program, file)).right >= 0; }, 15000, 500);
    return rect;
}

// The card options reach the open card: with 辺の中央の■マークでのサイズ変更を
// 相似形にする ticked in オプション設定, dragging the bottom side's handle
// keeps the frame's shape; unticked (OK, the card still open), the same drag
// changes the height alone.
TEST(CardProgram, TheSideHandleOptionReachesTheOpenCard) {
    constexpr int kSimilarShapeBox = 11142;
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"寒中見舞い 三重.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewBackCardWithGreeting(program, file);
    ASSERT_NE(view, nullptr);
    Command(program.frame, ID_設定画面を閉じる);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (view = shown::ShownCardView(program.frame)) != nullptr; }, 10000));
    pctest::PumpFor(1000);

    // オプション設定 with the box set as asked, then OK.
    const auto setOption = [&](bool similar) {
        ::PostMessageW(program.frame, WM_COMMAND, ID_オプション設定, 0);
        HWND box = nullptr;
        pctest::WaitUntil([&] {
            for (HWND window : running::OtherWindows(program))
                if ((box = pctest::FindDescendantById(window, kSimilarShapeBox)) != nullptr)
                    return true;
            return false;
        }, 10000);
        ASSERT_NE(box, nullptr) << WideToCp932(running::OtherWindowTexts(program));
        if ((::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != similar)
            ::SendMessageW(box, BM_CLICK, 0, 0);
        EXPECT_EQ(::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED, similar);
        HWND dialog = ::GetAncestor(box, GA_ROOT);
        ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pctest::PumpFor(300);
        pctest::SaveScreenshot(pctest::CaptureClient(dialog), similar ? "frames-option-similar-shape" : "frames-option-free-side");
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    };
    // The bottom side's handle of the frame dragged 6 mm down, after a click
    // that selects the frame; the frame as saved afterwards.
    const auto dragBottom = [&](const PcxAreaRecord& frame) {
        RECT box{};
        ::GetClientRect(view, &box);
        ::MapWindowPoints(view, program.frame, reinterpret_cast<POINT*>(&box), 2);
        const pctest::Capture shown = pctest::CaptureClient(program.frame);
        RECT paper = shown.Find(box, RGB(255, 255, 255));
        ::OffsetRect(&paper, -box.left, -box.top);
        const double unitsPerPixel = 10000.0 / std::max<LONG>(paper.right - paper.left, 1);
        const auto at = [&](std::int32_t x, std::int32_t y) {
            return POINT{paper.left + LONG(x / unitsPerPixel), paper.top + LONG(y / unitsPerPixel)};
        };
        const std::int32_t middle = (frame.rect.left + frame.rect.right) / 2;
        const POINT inside = at(middle, (frame.rect.top + frame.rect.bottom) / 2);
        pctest::PostMouse(view, WM_LBUTTONDOWN, inside, MK_LBUTTON);
        pctest::PostMouse(view, WM_LBUTTONUP, inside);
        pctest::PumpFor(500);
        const POINT grab = at(middle, frame.rect.bottom);
        pctest::PostMouse(view, WM_LBUTTONDOWN, grab, MK_LBUTTON);
        for (int step = 1; step <= 3; ++step)
            pctest::PostMouse(view, WM_MOUSEMOVE, POINT{grab.x, grab.y + LONG(step * 200 / unitsPerPixel)}, MK_LBUTTON);
        pctest::PostMouse(view, WM_LBUTTONUP, POINT{grab.x, grab.y + LONG(600 / unitsPerPixel)});
        pctest::PumpFor(500);
        return SavedTextFrame(program, file);
    };

    setOption(true);
    const std::optional<PcxAreaRecord> start = SavedTextFrame(program, file);
    ASSERT_TRUE(start);
    const std::optional<PcxAreaRecord> similar = dragBottom(*start);
    ASSERT_TRUE(similar);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "frames-side-handle-similar-shape");
    const std::int64_t w0 = start->rect.right - start->rect.left, h0 = start->rect.bottom - start->rect.top;
    const std::int64_t h1 = similar->rect.bottom - similar->rect.top, w1 = similar->rect.right - similar->rect.left;
    EXPECT_NEAR(h1 - h0, 600, 120) << "the bottom side moved";
    EXPECT_NEAR(w1, h1 * w0 / h0, 2) << "the shape is kept";
    EXPECT_GT(w1, w0);

    setOption(false);
    const std::optional<PcxAreaRecord> free = dragBottom(*similar);
    ASSERT_TRUE(free);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "frames-side-handle-free");
    EXPECT_NEAR((free->rect.bottom - free->rect.top) - h1, 600, 120) << "the bottom side moved";
    EXPECT_EQ(free->rect.left, similar->rect.left) << "the width is left alone";
    EXPECT_EQ(free->rect.right, similar->rect.right) << "the width is left alone";

    setOption(true);  // as a new user has it, for the other tests of this prefix
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// 数値で指定 from the Format menu on a new text frame: the unit button
// switches every field to inches, 1 inch typed as the position moves the
// frame there, its size stays exact, and one undo takes it back.
TEST(CardProgram, NumericPositionMovesAFrameByInches) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"伊勢の便り.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file));
    const auto savedText = [&] { return SavedTextFrameRect(program, file); };
    const PcxRect before = SavedNewTextFrameRect(program, file);
    ASSERT_GE(before.right, 0) << "the new text frame";

    ::PostMessageW(program.frame, WM_COMMAND, ID_枠のサイズ_位置, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"横位置");
    ASSERT_NE(dialog, nullptr) << "数値で指定";
    pctest::SendClick(::GetDlgItem(dialog, 11176), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return pctest::WindowTextA(::GetDlgItem(dialog, 11178)) == "in"; }, 5000));
    HWND x = ::GetDlgItem(dialog, 5034);
    pctest::SendClick(x, 5, 5);
    ::SendMessageW(x, EM_SETSEL, 0, -1);
    running::PostTypedText(x, L"1");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(x) == L"1"; }, 5000)) << WideToCp932(ControlText(x));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "frames-numeric-position");
    pctest::SendClick(::GetDlgItem(dialog, IDOK), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000))
        << WideToCp932(running::OtherWindowTexts(program));

    const PcxRect moved = savedText();
    EXPECT_EQ(moved.left, 2540) << "1 inch from the paper's left edge";
    EXPECT_EQ(moved.top, before.top);
    EXPECT_EQ(moved.right - moved.left, before.right - before.left);
    EXPECT_EQ(moved.bottom - moved.top, before.bottom - before.top);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "frames-numeric-position-moved");
    Command(program.frame, ID_取り消し);
    EXPECT_EQ(savedText().left, before.left) << "one undo step";
    running::Close(program);
}

// 用紙情報 on a new message side: the standard postcard's size and the
// margins, no label lines; 閉じる closes it.
TEST(CardProgram, PaperInformationShowsTheNewCardsPaper) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"志摩の夏.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(NewBackCardSavedAs(program, file), nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_用紙情報, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"マージン");
    ASSERT_NE(dialog, nullptr) << "用紙情報";
    const auto text = [&](int id) { return ControlText(::GetDlgItem(dialog, id)); };
    EXPECT_EQ(text(13216), L"100.0 x 148.0 mm");
    EXPECT_NE(text(13217).find(L" mm"), std::wstring::npos) << "the top margin";
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, 13226))) << "a postcard has no label count";
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "frames-paper-info-program");
    pctest::SendClick(::GetDlgItem(dialog, IDCANCEL), 5, 5);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    running::Close(program);
}

namespace {

// Moves the list's selection to the entry with the arrow keys, as a user
// does with the list focused; false when the list has no such entry.
bool ChooseEntry(HWND list, const std::wstring& entry) {
    const std::vector<std::wstring> entries = ListEntries(list);
    const auto found = std::find(entries.begin(), entries.end(), entry);
    if (found == entries.end())
        return false;
    pctest::SendClick(list, 5, 5);
    cardprogram::PressKey(VK_HOME);
    for (auto i = found - entries.begin(); i > 0; --i)
        cardprogram::PressKey(VK_DOWN);
    const auto position = found - entries.begin();
    return pctest::WaitUntil([&] { return ::SendMessageW(list, LB_GETCURSEL, 0, 0) == position; }, 5000);
}

// Picks a drop-down's entry with the mouse and the keyboard: click, Down
// steps from the top, Enter. The keys wait for the list to be open, as a
// user's eyes do: Enter on a closed drop-down presses the dialog's default
// button (here 挿入, which would add a frame).
bool ChooseComboEntry(HWND combo, int position) {
    const auto dropped = [&] { return ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    for (int attempt = 0; attempt < 3 && !dropped(); ++attempt) {
        pctest::SendClick(combo, 5, 5);
        pctest::WaitUntil(dropped, 3000);
    }
    if (!dropped())
        return false;
    cardprogram::PressKey(VK_HOME);
    for (int i = 0; i < position; ++i)
        cardprogram::PressKey(VK_DOWN);
    cardprogram::PressKey(VK_RETURN);
    return pctest::WaitUntil([&] { return ::SendMessageW(combo, CB_GETCURSEL, 0, 0) == position; }, 5000);
}

struct SavedElement {
    int source, item, format;
    std::u16string join;
    friend bool operator==(const SavedElement&, const SavedElement&) = default;
};

std::vector<SavedElement> ElementsOf(const PcxAreaRecord& area) {
    std::vector<SavedElement> elements;
    for (int i = 0; i < area.elementList.elementCount; ++i) {
        const PcxListElement& e = area.elementList.elements[i];
        elements.push_back({e.source, e.item, e.format,
                            e.joinText ? std::u16string(reinterpret_cast<const char16_t*>(e.joinText)) : u""});
    }
    return elements;
}

std::vector<const PcxAreaRecord*> ItemFramesOf(const SavedCard& card) {
    std::vector<const PcxAreaRecord*> frames;
    for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType == 9)
            frames.push_back(area);
    return frames;
}

}  // namespace

// 挿入 > 住所録・差出人項目の追加: the combined address entry joined by a
// line break with a text after it, then the family name, inserted in a row
// without closing the dialog; the saved card holds both lists, the second
// frame a step further on, and one undo takes both back. 変更 then opens on
// the frame's choice, キャンセル takes a preview back and OK keeps a change.
TEST(CardProgram, ItemFramesAreInsertedInARowAndChanged) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"奈良の友へ.pcu");
    // The dialog as a new user finds it: it keeps the entries and options
    // chosen last, and with those already chosen the keys below that open
    // a drop-down would press 挿入 instead (a third frame).
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\90");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(NewBackCardSavedAs(program, file), nullptr);
    // A new card may start from the sample chosen last, item frames and all.
    const std::size_t before = ItemFramesOf(SavedCard(file)).size();

    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録_差出人項目の追加, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"項目名");
    ASSERT_NE(dialog, nullptr) << "住所録・差出人項目の追加";
    HWND list = ::GetDlgItem(dialog, 8100);
    const std::vector<std::wstring> entries = ListEntries(list);
    const auto combined = std::find_if(entries.begin(), entries.end(),
                                       [](const std::wstring& e) { return e.find(L"＋") != std::wstring::npos; });
    ASSERT_NE(combined, entries.end()) << "the two address lines as one entry";
    ASSERT_TRUE(ChooseEntry(list, *combined));
    HWND join = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (join = pctest::FindDescendantById(dialog, 8143)) && ::IsWindowVisible(join); }, 5000))
        << "the joining pane";
    ASSERT_TRUE(ChooseComboEntry(join, 2)) << "間に改行を入れる";
    pctest::SendClick(::GetDlgItem(dialog, 8068), 3, 3);
    HWND suffix = ::GetDlgItem(dialog, 8116);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(suffix) != FALSE; }, 5000));
    pctest::SendClick(suffix, 5, 5);
    running::PostTypedText(suffix, L"様方");
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(suffix) == L"様方"; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "frames-item-frames-insert");
    pctest::SendClick(::GetDlgItem(dialog, 8071), 5, 5);
    pctest::PumpFor(500);

    ASSERT_TRUE(ChooseEntry(list, L"氏名"));
    HWND nameFormat = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (nameFormat = pctest::FindDescendantById(dialog, 8133)) && ::IsWindowVisible(nameFormat); }, 5000));
    ASSERT_TRUE(ChooseComboEntry(nameFormat, 1)) << "姓のみ";
    pctest::SendClick(::GetDlgItem(dialog, 8068), 3, 3);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "frames-item-frames-name");
    pctest::SendClick(::GetDlgItem(dialog, 8071), 5, 5);
    pctest::PumpFor(500);
    ASSERT_TRUE(::IsWindow(dialog)) << "the dialog stays open for the next frame";
    pctest::SendClick(::GetDlgItem(dialog, IDCANCEL), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    ASSERT_TRUE(PostOverwriteSave(program, file, 15000));
    {
        SavedCard card(file);
        const auto all = ItemFramesOf(card);
        ASSERT_EQ(all.size(), before + 2u);
        const std::vector<const PcxAreaRecord*> frames(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        const std::vector<SavedElement> lines = ElementsOf(*frames[0]);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].join, u"\r\n");
        EXPECT_EQ(lines[1].item, lines[0].item + 1) << "住所1 then 住所2";
        const PcxChar* after = frames[0]->elementList.suffixText;
        EXPECT_EQ(after ? std::u16string(reinterpret_cast<const char16_t*>(after)) : u"", u"様方");
        EXPECT_EQ(ElementsOf(*frames[1]), (std::vector<SavedElement>{{-1, 14, 1, u""}})) << "the family name only";
        EXPECT_EQ(frames[1]->elementList.suffixText, nullptr) << "no texts around the name";
        EXPECT_NE(frames[0]->rect.left, frames[1]->rect.left) << "the second frame a step further on";
    }
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "frames-item-frames-inserted");
    Command(program.frame, ID_取り消し);
    ASSERT_TRUE(PostOverwriteSave(program, file, 15000));
    EXPECT_EQ(ItemFramesOf(SavedCard(file)).size(), before) << "one undo step";
    Command(program.frame, ID_取り消しを戻す);

    // 住所録・差出人項目の変更 on the first item frame: it opens on the
    // frame's choice; a preview of another item is taken back by キャンセル,
    // and OK keeps the other item.
    Command(program.frame, ID_すべての枠を選択);
    const auto openChange = [&] {
        ::PostMessageW(program.frame, WM_COMMAND, ID_住所録_差出人項目の変更, 0);
        return running::WaitForOtherWindow(program, L"項目名");
    };
    dialog = openChange();
    ASSERT_NE(dialog, nullptr) << "住所録・差出人項目の変更";
    list = ::GetDlgItem(dialog, 8100);
    EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), combined - entries.begin()) << "the frame's combined entry";
    EXPECT_EQ(ControlText(::GetDlgItem(dialog, 8116)), L"様方");
    pctest::SendClick(::GetDlgItem(dialog, 8145), 3, 3);
    ASSERT_TRUE(ChooseEntry(list, L"氏名"));
    pctest::PumpFor(1200);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "frames-item-frames-change-preview");
    pctest::SendClick(::GetDlgItem(dialog, IDCANCEL), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    const auto savedLists = [&] {
        std::vector<std::vector<SavedElement>> lists;
        if (PostOverwriteSave(program, file, 15000)) {
            SavedCard card(file);
            for (const PcxAreaRecord* frame : ItemFramesOf(card))
                lists.push_back(ElementsOf(*frame));
        }
        return lists;
    };
    std::vector<std::vector<SavedElement>> lists = savedLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].size(), 2u) << "キャンセル gave the frame back its two lines";

    dialog = openChange();
    ASSERT_NE(dialog, nullptr);
    list = ::GetDlgItem(dialog, 8100);
    ASSERT_TRUE(ChooseEntry(list, L"氏名"));
    pctest::SendClick(::GetDlgItem(dialog, 8071), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));
    lists = savedLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], (std::vector<SavedElement>{{-1, 14, 1, u""}})) << "the name in the form chosen last time";
    running::Close(program);
}

// 削除 of every frame of a new addressee side hides the address frames;
// 挿入 > 宛先の追加 shows the name again and makes the postal code, and
// 差出人の追加 shows the sender again and opens the sender screen.
TEST(CardProgram, TheInsertMenuShowsDeletedAddressFramesAgain) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"金沢の叔母へ.pco");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(NewCardSavedAs(program, file, ID_おもて編集), nullptr);
    const auto shownKeys = [&] {
        std::vector<bool> shown;
        if (PostOverwriteSave(program, file, 15000)) {
            SavedCard card(file);
            for (int key = 0; key <= 3; ++key)
                shown.push_back(card.loaded && IsAreaKeyVisible(card.doc, key));
        }
        return shown;
    };
    // A new card of an empty book has its name and sender frames (postal
    // code, address, name, sender).
    const std::vector<bool> before = shownKeys();
    ASSERT_EQ(before.size(), 4u);
    ASSERT_TRUE(before[2] && before[3]);
    Command(program.frame, ID_すべての枠を選択);
    Command(program.frame, ID_削除);
    ASSERT_EQ(shownKeys(), (std::vector<bool>{false, false, false, false}));

    Command(program.frame, ID_宛先氏名の追加);
    EXPECT_EQ(shownKeys(), (std::vector<bool>{false, false, true, false}));
    Command(program.frame, ID_宛先郵便番号の追加);
    Command(program.frame, ID_宛先郵便番号の追加);
    EXPECT_EQ(shownKeys(), (std::vector<bool>{true, false, true, false})) << "a second 追加 leaves it shown";
    Command(program.frame, ID_差出人の追加);
    pctest::PumpFor(500);
    EXPECT_EQ(shownKeys(), (std::vector<bool>{true, false, true, true}));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "frames-insert-addressee-and-sender");
    running::Close(program);
}

// 書式 > 配置 > 用紙全面 spreads the selected text frame over the paper, as
// one undo step.
TEST(CardProgram, TheWholePaperCommandSpreadsTheSelectedFrame) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"長崎の春.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file));
    const auto savedText = [&] { return SavedTextFrameRect(program, file); };
    const PcxRect before = SavedNewTextFrameRect(program, file);
    ASSERT_GE(before.right, 0);
    ASSERT_LT(before.right - before.left, 10000);
    Command(program.frame, ID_枠を全面に配置);
    const PcxRect whole = savedText();
    EXPECT_EQ(whole.right - whole.left, 10000) << "the postcard's width";
    EXPECT_EQ(whole.bottom - whole.top, 14800) << "the postcard's height";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "frames-whole-paper");
    Command(program.frame, ID_取り消し);
    const PcxRect after = savedText();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right) << "one undo step";
    running::Close(program);
}

namespace {

// The fit ratios of the saved card's addressee-side frames by area type (0-3),
// -1 for a type the card lacks; with the name frame's rectangle.
struct SavedAddressFonts {
    std::int32_t fit[4] = {-1, -1, -1, -1};
    std::int32_t charSpacing[4] = {};
    PcxRect name{};
    std::int32_t paperWidth = 0;
};

SavedAddressFonts ReadAddressFonts(const running::Program& program, const std::filesystem::path& file) {
    SavedAddressFonts fonts;
    if (!PostOverwriteSave(program, file, 15000))
        return fonts;
    SavedCard card(file);
    for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(card.doc, i); area->areaType >= 0 && area->areaType <= 3) {
            fonts.fit[area->areaType] = area->fitRatio;
            fonts.charSpacing[area->areaType] = area->charSpacing;
            if (area->areaType == 2)
                fonts.name = area->rect;
        }
    if (card.loaded)
        fonts.paperWidth = PCX_GetDocumentData(card.doc)->paperRect.right;
    return fonts;
}

// The centre of a frame of the card shown in the view (a postcard, 100 by
// 148 mm); (-1, -1) when the paper is not shown.
POINT ShownFrameCentre(const running::Program& program, HWND view, const PcxRect& frame, std::int32_t paperWidth) {
    const RECT paper = shown::WaitForShownPaper(program.frame, view, 10000.0 / 14800.0);
    if (paper.right <= 0 || paperWidth <= 0)
        return {-1, -1};
    const double unitsPerPixel = double(paperWidth) / double(paper.right - paper.left);
    return {paper.left + LONG((frame.left + frame.right) / 2 / unitsPerPixel),
            paper.top + LONG((frame.top + frame.bottom) / 2 / unitsPerPixel)};
}

}  // namespace

// A user sets the addressee's fonts on a new front card: a click on the name
// frame, フォント・書式, 小さめ for the address, name and sender at once
// (shown on the card while the dialog is open), OK; one undo takes it back.
TEST(CardProgram, TheAddressSideFontDialogSetsTheThreeTextFramesAtOnce) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"四日市の髙橋様へ.pco");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewCardSavedAs(program, file, ID_おもて編集);
    ASSERT_NE(view, nullptr);
    const SavedAddressFonts before = ReadAddressFonts(program, file);
    ASSERT_GT(before.fit[2], 0) << "a new front card has its name frame";
    ASSERT_GT(before.paperWidth, 0);

    const POINT name = ShownFrameCentre(program, view, before.name, before.paperWidth);
    ASSERT_GE(name.x, 0) << "the card is shown";
    // A click the busy machine gave the view before it was ready is made again.
    HWND dialog = nullptr;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        pctest::PostMouse(view, WM_LBUTTONDOWN, name, MK_LBUTTON);
        pctest::PostMouse(view, WM_LBUTTONUP, name);
        pctest::PumpFor(300);
        ::PostMessageW(program.frame, WM_COMMAND, ID_フォント_書式, 0);
        dialog = running::WaitForOtherWindow(program, L"", 8000, CFontSettingsDialog::kCommon);
    }
    ASSERT_NE(dialog, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(WindowText(dialog), L"フォント・書式－宛先氏名");
    HWND common = ::GetDlgItem(dialog, CFontSettingsDialog::kCommon);
    EXPECT_TRUE(::IsWindowEnabled(common));
    EXPECT_EQ(::SendMessageW(common, BM_GETCHECK, 0, 0), BST_CHECKED) << "on for a first run";
    // 小さめ picked from the size list, then 小さめ spacing.
    for (int id : {CFontSettingsDialog::kSize, CFontSettingsDialog::kCharSpacing}) {
        HWND list = ::GetDlgItem(dialog, id);
        ::SendMessageW(list, CB_SETCURSEL, 4, 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    EXPECT_EQ(WindowText(::GetDlgItem(dialog, CFontSettingsDialog::kCharSpacing)), L"小さめ");
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "frames-address-font-dialog");
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "frames-address-font-preview");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(dialog); }, 10000));

    const SavedAddressFonts after = ReadAddressFonts(program, file);
    for (int type = 1; type <= 3; ++type) {
        if (before.fit[type] < 0)
            continue;
        EXPECT_EQ(after.fit[type], 70) << type;
        EXPECT_EQ(after.charSpacing[type], -30) << type;
    }
    EXPECT_EQ(after.fit[0], before.fit[0]) << "the postal code keeps its own";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "frames-address-font-set");
    Command(program.frame, ID_取り消し);
    const SavedAddressFonts undone = ReadAddressFonts(program, file);
    for (int type = 0; type <= 3; ++type)
        EXPECT_EQ(undone.fit[type], before.fit[type]) << type << ": one undo step";
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// A user lines the addressee's name frame up with the top of the card, then
// 書式 > 標準のレイアウトに戻す puts it back where a new card has it; one undo
// brings the moved frame back.
TEST(CardProgram, TheStandardLayoutPutsAMovedNameFrameBack) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"鈴鹿の佐藤様へ.pco");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    HWND view = NewCardSavedAs(program, file, ID_おもて編集);
    ASSERT_NE(view, nullptr);
    const SavedAddressFonts before = ReadAddressFonts(program, file);
    ASSERT_GT(before.fit[2], 0) << "a new front card has its name frame";

    const POINT name = ShownFrameCentre(program, view, before.name, before.paperWidth);
    ASSERT_GE(name.x, 0) << "the card is shown";
    // A click the busy machine gave the view before it was ready is made again.
    PcxRect moved = before.name;
    for (int attempt = 0; attempt < 3 && moved.top == before.name.top; ++attempt) {
        pctest::PostMouse(view, WM_LBUTTONDOWN, name, MK_LBUTTON);
        pctest::PostMouse(view, WM_LBUTTONUP, name);
        pctest::PumpFor(300);
        Command(program.frame, ID_枠を上端に配置);
        moved = ReadAddressFonts(program, file).name;
    }
    ASSERT_LT(moved.top, before.name.top) << "the name frame went up";
    const pctest::Capture movedShown = pctest::CaptureClient(program.frame);
    pctest::SaveScreenshot(movedShown, "frames-standard-layout-moved");

    ::PostMessageW(program.frame, WM_COMMAND, ID_標準の配置に戻す, 0);
    PcxRect back = moved;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (back = ReadAddressFonts(program, file).name).top != moved.top; },
                                  15000));
    EXPECT_EQ(back.left, before.name.left);
    EXPECT_EQ(back.top, before.name.top);
    EXPECT_EQ(back.right, before.name.right);
    EXPECT_EQ(back.bottom, before.name.bottom);
    // The card on screen shows the frame back in its place, not the moved one.
    RECT card{};
    ::GetClientRect(view, &card);
    ::MapWindowPoints(view, program.frame, reinterpret_cast<POINT*>(&card), 2);
    const auto cardDiffers = [&](const pctest::Capture& shot) {
        for (int y = card.top; y < card.bottom; ++y)
            for (int x = card.left; x < card.right; ++x)
                if (shot.At(x, y) != movedShown.At(x, y))
                    return true;
        return false;
    };
    pctest::Capture shownBack;
    EXPECT_TRUE(pctest::WaitUntil([&] { return cardDiffers(shownBack = pctest::CaptureClient(program.frame)); }, 10000))
        << "the card on screen still shows the moved frame";
    pctest::SaveScreenshot(shownBack, "frames-standard-layout");
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));

    Command(program.frame, ID_取り消し);
    EXPECT_EQ(ReadAddressFonts(program, file).name.top, moved.top) << "one undo step";
    running::Close(program);
}

// 書式 > 配置 > 枠の配置 opens the tool window beside the card; a second
// opening brings the same window forward. With the new text frame selected,
// 右端 against the paper puts its right edge on the paper's, 上端 against the
// printable area its top on the margin, as one undo step each; 閉じる closes it.
TEST(CardProgram, TheFrameArrangementWindowLinesTheFrameUp) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"熊本の祖母へ.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file));
    const auto savedText = [&] { return SavedTextFrameRect(program, file); };
    const PcxRect before = SavedNewTextFrameRect(program, file);
    ASSERT_GE(before.right, 0);
    ASSERT_LT(before.right, 10000);

    ::PostMessageW(program.frame, WM_COMMAND, ID_枠の位置_サイズ合わせ, 0);
    HWND window = running::WaitForOtherWindow(program, L"", 10000, CFrameArrangeDialog::kFrameReference);
    ASSERT_NE(window, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    EXPECT_EQ(WindowText(window), L"枠の配置");
    ::PostMessageW(program.frame, WM_COMMAND, ID_枠の位置_サイズ合わせ, 0);
    pctest::PumpFor(500);
    int shown = 0;
    for (HWND other : running::OtherWindows(program))
        shown += WindowText(other) == L"枠の配置" ? 1 : 0;
    EXPECT_EQ(shown, 1) << "opened twice, one window";
    HWND right = ::GetDlgItem(window, CFrameArrangeDialog::kRight);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(right) != FALSE; }, 10000)) << "a frame is selected";
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, CFrameArrangeDialog::kFrameReference)))
        << "one frame: no frame selected last to line up on";
    pctest::SaveScreenshot(pctest::CaptureClient(window), "frames-arrangement-window");

    // Against the paper (the reference chosen last is remembered).
    pctest::SendClick(::GetDlgItem(window, CFrameArrangeDialog::kPaperReference), 3, 3);
    pctest::SendClick(right, 5, 5);
    const PcxRect atRight = savedText();
    EXPECT_EQ(atRight.right, 10000) << "the postcard's right edge";
    EXPECT_EQ(atRight.right - atRight.left, before.right - before.left) << "its size kept";
    EXPECT_EQ(atRight.top, before.top);
    // Against the printable area: the top on the card's top margin.
    pctest::SendClick(::GetDlgItem(window, CFrameArrangeDialog::kPrintableReference), 3, 3);
    pctest::SendClick(::GetDlgItem(window, CFrameArrangeDialog::kTop), 5, 5);
    const PcxRect atTop = savedText();
    std::int32_t topMargin = -1;
    {
        SavedCard card(file);
        if (card.loaded)
            topMargin = PCX_GetDocumentData(card.doc)->paperMargins.top;
    }
    EXPECT_EQ(atTop.top, topMargin);
    EXPECT_NE(atTop.top, before.top);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {window}), "frames-arrangement-moved");
    Command(program.frame, ID_取り消し);
    const PcxRect undone = savedText();
    EXPECT_EQ(undone.top, atRight.top) << "one undo step a press";
    EXPECT_EQ(undone.right, 10000);

    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(window); }, 10000));
    // Opened again, it goes with the card when the address book is shown.
    ::PostMessageW(program.frame, WM_COMMAND, ID_枠の位置_サイズ合わせ, 0);
    window = running::WaitForOtherWindow(program, L"", 10000, CFrameArrangeDialog::kFrameReference);
    ASSERT_NE(window, nullptr);
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(window); }, 10000)) << "closed with the card's mode";
    running::Close(program);
}

// The arrangement window from the edit tool box's button, then used from
// the keyboard and the pointer: each picture button names itself in a tip; Tab and Shift+Tab go from control to
// control inside the window, and Esc closes it.
TEST(CardProgram, TheFrameArrangementWindowTakesTabAndEscAndNamesItsButtons) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"広島の叔父へ.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_TRUE(NewCardWithTextFrame(program, file));
    ASSERT_GE(SavedNewTextFrameRect(program, file).right, 0) << "the new frame, saved";
    // Opened from its button in the edit tool box.
    struct Search {
        HWND bar;
    } search{nullptr};
    ::EnumChildWindows(
        program.frame,
        [](HWND child, LPARAM param) -> BOOL {
            wchar_t name[32] = {};
            ::GetClassNameW(child, name, 32);
            if (std::wstring(name) != TOOLBARCLASSNAMEW || !::IsWindowVisible(child) ||
                ::SendMessageW(child, TB_COMMANDTOINDEX, ID_枠の位置_サイズ合わせ, 0) < 0)
                return TRUE;
            reinterpret_cast<Search*>(param)->bar = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(search.bar, nullptr) << "the edit tool box's 枠の位置・サイズ合わせ";
    RECT button{};
    ASSERT_TRUE(pctest::SendWithBufferInProcess(
        search.bar, TB_GETITEMRECT,
        static_cast<WPARAM>(::SendMessageW(search.bar, TB_COMMANDTOINDEX, ID_枠の位置_サイズ合わせ, 0)), &button,
        sizeof button, nullptr));
    const POINT at{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    pctest::PostMouse(search.bar, WM_LBUTTONDOWN, at, MK_LBUTTON);
    pctest::PostMouse(search.bar, WM_LBUTTONUP, at);
    HWND window = running::WaitForOtherWindow(program, L"", 10000, CFrameArrangeDialog::kFrameReference);
    ASSERT_NE(window, nullptr) << WideToCp932(running::OtherWindowTexts(program));
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(window, CFrameArrangeDialog::kRight)); },
                                  10000));

    // The pointer resting on a button shows its name.
    struct Named {
        int id;
        const wchar_t* name;
    };
    for (const Named& button : {Named{CFrameArrangeDialog::kRight, L"右端"}, Named{CFrameArrangeDialog::kBoth, L"幅・高さ"},
                                Named{CFrameArrangeDialog::kBelowBackground, L"背景の下へ"}}) {
        RECT box{};
        ::GetWindowRect(::GetDlgItem(window, button.id), &box);
        ::SetCursorPos(box.left - 20, box.top - 20);
        pctest::PumpFor(200);
        ::SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        std::wstring tip;
        EXPECT_TRUE(pctest::WaitUntil([&] {
            HWND shown = running::ShownWindowOfClass(program, L"tooltips_class32");
            wchar_t text[64] = {};
            if (shown)
                ::SendMessageW(shown, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
            tip = text;
            return tip == button.name;
        }, 10000)) << button.id << " shows " << WideToCp932(tip);
        if (button.id == CFrameArrangeDialog::kBoth)
            pctest::SaveScreenshot(
                pctest::CaptureWithPopups(program.frame,
                                          {window, running::ShownWindowOfClass(program, L"tooltips_class32")}),
                "frames-arrangement-tip");
    }

    // The keys go to the window once it is the active one.
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    const auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
    };
    ::SetForegroundWindow(window);
    pctest::SendClick(::GetDlgItem(window, CFrameArrangeDialog::kPaperReference), 3, 3);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::GetForegroundWindow() == window && focused(); }, 10000));
    HWND start = focused();
    ASSERT_TRUE(start && ::IsChild(window, start));
    cardprogram::PressKey(VK_TAB);
    EXPECT_TRUE(pctest::WaitUntil([&] { return focused() != start && ::IsChild(window, focused()); }, 10000))
        << "Tab moves on from " << ::GetDlgCtrlID(start);
    HWND next = focused();
    cardprogram::PressKey(VK_TAB, false, true);
    EXPECT_TRUE(pctest::WaitUntil([&] { return focused() == start; }, 10000))
        << "Shift+Tab comes back from " << ::GetDlgCtrlID(next);
    EXPECT_TRUE(::IsWindow(window)) << "Tab closes nothing";
    cardprogram::PressKey(VK_ESCAPE);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(window); }, 10000)) << "Esc closes the window";
    EXPECT_TRUE(running::OtherWindows(program).empty()) << WideToCp932(running::OtherWindowTexts(program));
    running::Close(program);
}

// 挿入 > ひと言の追加 on a new card puts the greeting frame on it as one undo
// step and opens the greeting screen, whose 削除 now applies; a second 追加
// keeps the one frame.
TEST(CardProgram, TheInsertMenuAddsTheGreetingFrameAndOpensItsScreen) {
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"仙台の恩師へ.pcu");
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(NewBackCardSavedAs(program, file), nullptr);
    const auto greetings = [&] {
        int count = -1;
        if (PostOverwriteSave(program, file, 15000)) {
            SavedCard card(file);
            count = 0;
            for (int i = 0; card.loaded && i < PCX_GetAreaCount(card.doc); ++i)
                count += PCX_GetAreaData(card.doc, i)->areaType == 10 ? 1 : 0;
        }
        return count;
    };
    ASSERT_EQ(greetings(), 0);
    Command(program.frame, ID_ひと言枠を作成する);
    HWND remove = nullptr;
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            remove = pctest::FindDescendantById(program.frame, 7028);  // the greeting screen's 削除
            return remove && ::IsWindowVisible(remove) && ::IsWindowEnabled(remove);
        },
        10000))
        << "the greeting screen shows the card's frame";
    EXPECT_EQ(greetings(), 1);
    ::WaitForInputIdle(program.process.Handle(), 5000);
    pctest::PumpFor(800);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "frames-insert-greeting");
    Command(program.frame, ID_ひと言枠を作成する);
    pctest::PumpFor(300);
    EXPECT_EQ(greetings(), 1) << "one greeting frame a card";
    Command(program.frame, ID_取り消し);
    EXPECT_EQ(greetings(), 0) << "one undo step";
    running::Close(program);
}
