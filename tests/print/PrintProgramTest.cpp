// The running program prints cards: a book of three records on the command
// line, the front side's design mode, the print command (Ctrl+P),
// "すべての表示レコード" in the print dialog and OK; every record comes back
// from the printer marked printed. Two-sided: the print screen's panel set to
// both sides, a new front card and a message side opened from a file; front
// and back of each record in one job. A message too long for its frame
// prints cut at the frame, as the screen shows it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <commctrl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "TestSupport.h"
#include "LayoutFixtures.h"
#include "PrintTestSupport.h"
#include "PdfPages.h"
#include "SpooledPdfs.h"
#include "WindowTestKit.h"
#include "addressbook/Adl.h"
#include "runtime/core/SprArray.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "print/PaperMarginDlg.h"
#include "print/PaperSelectDlg.h"
#include "print/PaperSizeDlg.h"
#include "print/PaperUnderlayDlg.h"
#include "imageviewer/ImageViewer.h"
#include "imageviewer/win/PhotoBoxFile.h"
#include "card/design/ViewerToolbar.h"
#include "card/CardProgramKit.h"
#include "card/ShownCard.h"
#include "card/format/TextFrameFormatDialog.h"
#include "card/format/TextFrameFormatPages.h"
#include "card/BarcodeFormatDialog.h"
#include "card/NumericPositionDialog.h"
#include "print/BarcodeOutsideDlg.h"
#include "app/commands/MenuKeysKit.h"

namespace {

constexpr int kYesButton = 1008, kNoButton = 1009;
constexpr int kAllShownRadio = 2114, kConfirmEachCheck = 9253;
constexpr int kNameItem = 14, kPrintedItem = 10;

struct Person {
    const char16_t* name;
    const char16_t* postal;
    const char16_t* address;
    const char16_t* honorific = u"様";
    const char16_t* jointName = nullptr;  // the first joint name (item 18)
    const char16_t* company = nullptr;    // the list's 会社名 (item 46)
};
const Person kPeople[] = {
    {u"山田　太郎", u"100-0001", u"東京都千代田区千代田1-1"},
    {u"髙橋　美和子", u"514-0003", u"三重県津市桜橋2丁目191-4"},
    {u"山﨑　健一", u"812-0011", u"福岡県福岡市博多区博多駅前3-25-21"},
};

std::string Utf8(const std::wstring& text)
{
    std::string out(text.size() * 3 + 1, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return out;
}

// The preview's book: a long address in 三重県, a name beyond the BMP (𠮷)
// and a company in half-width kana with voiced marks.
const Person kPreviewPeople[] = {
    {u"髙橋　一郎", u"510-0822", u"三重県四日市市芝田1丁目2番3号"},
    {u"𠮷田　三郎", u"060-0001", u"北海道札幌市中央区北1条西2丁目"},
    {u"株式会社　ｶﾞｲﾄﾞ", u"530-0001", u"大阪府大阪市北区梅田3丁目1番1号", u"御中"},
};

// marks: each record's front document mark, in order (none when empty).
void WriteBook(const std::filesystem::path& book, std::span<const Person> people = kPeople,
               std::span<const char16_t* const> marks = {})
{
    std::size_t written = 0;
    ASSERT_EQ(ADL_AppInit(), 0);
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    for (const Person& p : people) {
        CSprData values;
        auto& list = values.MakeAssoc();
        // The print switches a record gets when it is entered.
        for (int item : {20, 23, 26, 29, 97, 98, 99, 100, 101, 102})
            list.Insert(qn::spr::Key::Int(item)).SetText(u"○");
        if (*p.name)
            list.Insert(qn::spr::Key::Int(kNameItem)).SetText(p.name);
        if (p.company)
            list.Insert(qn::spr::Key::Int(46)).SetText(p.company);
        list.Insert(qn::spr::Key::Int(16)).SetText(p.honorific);
        if (p.jointName)
            list.Insert(qn::spr::Key::Int(18)).SetText(p.jointName);
        list.Insert(qn::spr::Key::Int(ADL_GetAddrTab2Item(11, 105))).SetText(p.postal);
        list.Insert(qn::spr::Key::Int(ADL_GetAddrTab2Item(11, 106))).SetText(p.address);
        if (written < marks.size())
            list.Insert(qn::spr::Key::Int(174)).SetText(marks[written]);
        ++written;
        ASSERT_GT(ADL_ChgRecord(0, 2, values, 0), 0);
    }
    ASSERT_EQ(ADL_WriteJyusyo(book.wstring().c_str(), L"", 0, L"", L""), 0);
    ADL_AppTerm();
}

// The names of the records that carry the front's printed mark.
std::vector<std::u16string> MarkedNames(const std::filesystem::path& book)
{
    std::vector<std::u16string> names;
    if (ADL_AppInit() != 0)
        return names;
    if (ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0) >= 0) {
        for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
            CSprData name, mark;
            if (ADL_GetRecordItem(rid, 2, kPrintedItem, mark) && mark.Deref().ToText().View() == u"済" &&
                ADL_GetRecordItem(rid, 2, kNameItem, name))
                names.emplace_back(name.Deref().ToText().View());
        }
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
    return names;
}

using spooled::KeepArtifact;
using spooled::NewPdf;
using spooled::NewPdfs;
using spooled::PdfPageCount;
using spooled::SpooledPdfs;

// The printer's folder takes other tests' jobs too: ours hold the book's
// addresses. A card's address is printed upright, its numbers may turn to
// kanji: the town before them tells it.
const spooled::Belongs kOurPeople = spooled::HoldsText("三重県津市桜橋");
// The per-addressee cards, by the names of their files.
bool IsPerAddresseeCard(const std::filesystem::path& pdf)
{
    const std::wstring title = spooled::JobTitle(pdf);
    return title == L"年賀状" || title == L"寒中見舞い" || title == L"暑中見舞い はみ出し";
}

void WaitForTheRun(const running::Program& program) { running::WaitUntilQuiet(program, 40000); }

// OK in a print dialog with no question before each card; returns once the
// run is over, nothing left open.
void PrintWithoutQuestions(const running::Program& program, HWND dialog)
{
    SendMessageW(GetDlgItem(dialog, kConfirmEachCheck), BM_SETCHECK, BST_UNCHECKED, 0);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    WaitForTheRun(program);
    EXPECT_EQ(running::OtherWindowTexts(program), L"");
}

// 印刷 with "すべての表示レコード" and no question before each card, the dialog
// seen in a screenshot when one is named; returns once the run is over,
// nothing left open.
void PrintAllShown(const running::Program& program, const char* screenshot)
{
    PostMessageW(program.frame, WM_COMMAND, ID_印刷設定, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr) << "no print dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    SendMessageW(GetDlgItem(dialog, kAllShownRadio), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(dialog, kConfirmEachCheck), BM_SETCHECK, BST_UNCHECKED, 0);
    if (screenshot) {
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pctest::WaitUntil([] { return false; }, 700);
        pctest::SaveScreenshot(pctest::CaptureClient(dialog), screenshot);
    }
    PrintWithoutQuestions(program, dialog);
}

// Closes the program answering its questions: いいえ for cards, はい for the
// book; whether the book was saved.
bool CloseSavingTheBook(running::Program& program)
{
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    return running::AnswerCloseQuestions(program);
}

struct PanelSearch {
    HWND found = nullptr;
};

BOOL CALLBACK FindPrintPanel(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<PanelSearch*>(param);
    if (GetDlgItem(child, 7166) && GetDlgItem(child, 7171)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

HWND PrintPanelOf(HWND frame)
{
    PanelSearch search;
    EnumChildWindows(frame, &FindPrintPanel, reinterpret_cast<LPARAM>(&search));
    return search.found && IsWindowVisible(search.found) ? search.found : nullptr;
}

// The program started on the book, in the front side's design mode with
// its new card (the card the records print on); no frame when it did not start.
running::Program LaunchOnFrontCard(const std::filesystem::path& book)
{
    running::Program program = running::Launch(L"\"" + book.wstring() + L"\"", SW_SHOWMAXIMIZED);
    if (!program.frame)
        return program;
    WaitForInputIdle(program.process.Handle(), 10000);
    pctest::WaitUntil([] { return false; }, 1000);
    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    pctest::WaitUntil([] { return false; }, 1500);
    return program;
}

// A book of kPeople written to path, and the program started on it.
running::Program LaunchOnNewBook(const std::filesystem::path& book)
{
    WriteBook(book);
    return LaunchOnFrontCard(book);
}

// The message side saved as the file comes from a second start, which
// hands it to the running program and ends; then the front side's print
// screen: its print panel, null when none came.
HWND OpenMessageSideAndPrintPanel(const running::Program& program, const std::filesystem::path& back)
{
    PCXDOC message = printtest::OpenBackCard(u"謹んで新年のお慶びを申し上げます");
    pcxtest::Request request(back);
    const bool saved = PCX_SaveAs(message, request.get(), 0) != 0;
    PCX_Close(message);
    EXPECT_TRUE(saved);
    const std::string exe = running::ProgramPath();
    pctest::ChildProcess second =
        pctest::ChildProcess::Start(L"\"" + std::wstring(exe.begin(), exe.end()) + L"\" \"" + back.wstring() + L"\"");
    EXPECT_TRUE(second.Started());
    EXPECT_TRUE(second.WaitForExit(20000).has_value());
    pctest::WaitUntil([] { return false; }, 2000);
    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_印刷確認を表示, 0);
    HWND panel = nullptr;
    pctest::WaitUntil([&] { return (panel = PrintPanelOf(program.frame)) != nullptr; }, 10000);
    return panel;
}

struct CardPaneSearch {
    HWND found = nullptr;
};

BOOL CALLBACK FindCardPane(HWND child, LPARAM param)
{
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    if (std::wstring(name) == L"PortacdCardPane") {
        reinterpret_cast<CardPaneSearch*>(param)->found = child;
        return FALSE;
    }
    return TRUE;
}

HWND CardPaneOf(HWND frame)
{
    CardPaneSearch search;
    EnumChildWindows(frame, &FindCardPane, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring ItemText(HWND window, int id)
{
    wchar_t text[256] = {};
    GetDlgItemTextW(window, id, text, 256);
    return text;
}

bool ItemShown(HWND window, int id)
{
    HWND item = GetDlgItem(window, id);
    return item && (GetWindowLongW(item, GWL_STYLE) & WS_VISIBLE);
}

// The preview picture of a side as the card window last wrote it.
std::string PreviewPicture(const char* file)
{
    wchar_t appData[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH))
        return {};
    std::ifstream in(std::filesystem::path(appData) / L"Corvanta" / L"PORTACD" / L"BothPreview" / file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PrintProgram, AllDisplayedRecordsPrintAndAreMarked)
{
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"年賀状 印刷.qnr";
    WriteBook(book);

    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NO_FATAL_FAILURE(PrintAllShown(program, "print-dialog"));
    // The job reached the printer: a new PDF (taken away again).
    const std::filesystem::path pdf = NewPdf(before, kOurPeople);
    EXPECT_FALSE(pdf.empty());
    if (!pdf.empty()) {
        std::error_code error;
        EXPECT_GT(std::filesystem::file_size(pdf, error), 0u);
        std::filesystem::remove(pdf, error);
    }
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "print-program-after");

    // The new card is not kept (いいえ); the marks changed the book, and はい saves them.
    EXPECT_TRUE(CloseSavingTheBook(program));
    std::vector<std::u16string> expected;
    for (const Person& p : kPeople)
        expected.emplace_back(p.name);
    EXPECT_EQ(MarkedNames(book), expected);
}

// Companies written to as a whole, as a user keeps them beside friends: the
// list's 会社名 column typed, 御中 as the honorific, no name, the company's
// address in the home columns.
const Person kFriendsAndCompanies[] = {
    {u"山田　太郎", u"100-0001", u"東京都千代田区千代田1-1"},
    {u"", u"542-8510", u"大阪府大阪市中央区難波5-1-5", u"御中", nullptr, u"株式会社　髙島屋"},
    {u"髙橋　美和子", u"514-0003", u"三重県津市桜橋2丁目191-4"},
    {u"", u"606-8501", u"京都府京都市左京区吉田本町36-1", u"御中", nullptr, u"有限会社 三室工務店"},
};

// Each record's printed mark and send record of the kind and year, by its
// postal code.
std::vector<std::string> MarksByPostalCode(const std::filesystem::path& book, int kind, int year)
{
    std::vector<std::string> marks;
    if (ADL_AppInit() != 0)
        return marks;
    if (ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0) >= 0) {
        for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
            CSprData postal, mark;
            ADL_GetRecordItem(rid, 2, 33, postal);
            ADL_GetRecordItem(rid, 2, kPrintedItem, mark);
            ADLT_MIMAI_DATA sent{};
            const bool hasSend = ADL_GetMimaiDataOne(rid, kind, year, &sent) == 0 && sent.send == 1;
            const std::u16string code(postal.Deref().ToText().View());
            marks.push_back(std::string(code.begin(), code.end()) + (mark.Deref().ToText().View() == u"済" ? " 済" : " -") +
                            (hasSend ? " 送" : " -"));
        }
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
    std::sort(marks.begin(), marks.end());
    return marks;
}

TEST(PrintProgram, ACompanyOnlyRecordPrintsItsCompanyAndIsMarkedLikeTheOthers)
{
    constexpr int kSendRecordCheck = 2120, kKindCombo = 2119, kSendYearBox = 2125;
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"取引先と友人.qnr";
    WriteBook(book, kFriendsAndCompanies);
    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);

    // 印刷: all displayed records with a send record.
    PostMessageW(program.frame, WM_COMMAND, ID_印刷設定, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr) << "no print dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    SendMessageW(GetDlgItem(dialog, kAllShownRadio), BM_CLICK, 0, 0);
    if (SendDlgItemMessageW(dialog, kSendRecordCheck, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageW(GetDlgItem(dialog, kSendRecordCheck), BM_CLICK, 0, 0);
    const LRESULT kindAt = SendDlgItemMessageW(dialog, kKindCombo, CB_GETCURSEL, 0, 0);
    ASSERT_GE(kindAt, 0);
    const int kind = static_cast<int>(SendDlgItemMessageW(dialog, kKindCombo, CB_GETITEMDATA, kindAt, 0) & 0xFFFF);
    const int year = static_cast<int>(GetDlgItemInt(dialog, kSendYearBox, nullptr, FALSE));
    ASSERT_NO_FATAL_FAILURE(PrintWithoutQuestions(program, dialog));

    // A card each, the companies written to where the name goes.
    const std::filesystem::path pdf = NewPdf(before, kOurPeople);
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer";
    KeepArtifact(pdf, "company-only-records.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 4);
    EXPECT_TRUE(spooled::HoldsText("株式会社　髙島屋御中")(pdf)) << "the company's card has no addressee";
    EXPECT_TRUE(spooled::HoldsText("有限会社三室工務店御中")(pdf)) << "the company's card has no addressee";
    std::error_code error;
    std::filesystem::remove(pdf, error);

    // Every printed card was sent: each record has both marks.
    EXPECT_TRUE(CloseSavingTheBook(program));
    const std::vector<std::string> expected = {"100-0001 済 送", "514-0003 済 送", "542-8510 済 送", "606-8501 済 送"};
    EXPECT_EQ(MarksByPostalCode(book, kind, year), expected);
}

constexpr int kBothSidesButton = 7166, kPrintButton = 7154;

// The program on a new book of kPeople (the book's file named), its print
// screen set to print both sides with a message side from a file: the
// print panel.
void StartOnTheBothSidesPanel(const pctest::TempDir& dir, const wchar_t* bookName, running::Program& program,
                              HWND& panel, std::filesystem::path* bookPath = nullptr)
{
    const std::filesystem::path book = dir.path() / bookName;
    WriteBook(book);
    if (bookPath)
        *bookPath = book;
    program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);
    panel = OpenMessageSideAndPrintPanel(program, dir.path() / L"うら面 謹賀新年.pcu");
    ASSERT_NE(panel, nullptr) << "no print panel; shown instead: " << Utf8(running::OtherWindowTexts(program));
    SendMessageW(GetDlgItem(panel, kBothSidesButton), BM_CLICK, 0, 0);
}

// 印刷実行 on the print panel set to both sides: the two-sided dialog.
void OpenTheTwoSidedDialog(const running::Program& program, HWND panel, HWND& dialog)
{
    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel, kPrintButton)));
    dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr) << "no two-sided dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
}

TEST(PrintProgram, BothSidesFromThePrintPanelGiveFrontAndBackOfEachRecord)
{
    constexpr int kFrontList = 7171, kBackList = 7172;
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    running::Program program;
    HWND panel = nullptr;
    std::filesystem::path book;
    ASSERT_NO_FATAL_FAILURE(StartOnTheBothSidesPanel(dir, L"両面 印刷.qnr", program, panel, &book));
    pctest::WaitUntil([] { return false; }, 500);
    EXPECT_GE(SendDlgItemMessageW(panel, kFrontList, CB_GETCOUNT, 0, 0), 1);
    wchar_t backText[128] = {};
    GetDlgItemTextW(panel, kBackList, backText, 128);
    EXPECT_EQ(std::wstring(backText), L"①うら面 謹賀新年") << "the message side, named by its file";
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "print-panel-in-program");

    // Choosing a front card tells the card window (hint 113), whose addressee
    // side fills that card and tells the panel back, which lists the side
    // again: an entry put into the list from here goes.
    HWND frontList = GetDlgItem(panel, kFrontList);
    const LRESULT fronts = SendMessageW(frontList, CB_GETCOUNT, 0, 0);
    SendMessageW(frontList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"④置き印"));
    ASSERT_EQ(SendMessageW(frontList, CB_GETCOUNT, 0, 0), fronts + 1);
    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kFrontList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(frontList));
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(frontList, CB_GETCOUNT, 0, 0) == fronts; }, 5000))
        << "the filled card did not come back to the panel";
    EXPECT_EQ(running::OtherWindowTexts(program), L"");

    // 印刷実行: the two-sided dialog, all displayed records, OK.
    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheTwoSidedDialog(program, panel, dialog));
    EXPECT_EQ(GetDlgItem(dialog, 2123), nullptr) << "the two-sided dialog has no copy count";
    SendMessageW(GetDlgItem(dialog, kAllShownRadio), BM_CLICK, 0, 0);
    ASSERT_NO_FATAL_FAILURE(PrintWithoutQuestions(program, dialog));

    // Front and back of each of the three records.
    const std::filesystem::path pdf = NewPdf(before, kOurPeople);
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer";
    EXPECT_EQ(PdfPageCount(pdf), 6);
    KeepArtifact(pdf, "program-two-sided.pdf");
    std::error_code error;
    std::filesystem::remove(pdf, error);

    EXPECT_TRUE(CloseSavingTheBook(program));
    std::vector<std::u16string> expected;
    for (const Person& p : kPeople)
        expected.emplace_back(p.name);
    EXPECT_EQ(MarkedNames(book), expected);
}

BOOL CALLBACK FindShownList(HWND child, LPARAM found)
{
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (lstrcmpW(name, L"QNAdlGrid10") != 0 || !IsWindowVisible(child))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The cell of the list's cursor, in the list's client area, where F2 puts
// the cell's editor (closed again); empty when it did not show.
RECT CursorCell(HWND grid)
{
    constexpr int kCellEditor = 7009;
    HWND editor = GetDlgItem(GetParent(grid), kCellEditor);
    RECT cell{};
    if (!editor || !pctest::WaitUntil(
                       [&] {
                           SendMessageW(grid, WM_KEYDOWN, VK_F2, 0);
                           return IsWindowVisible(editor) != FALSE;
                       },
                       5000))
        return cell;
    GetWindowRect(editor, &cell);
    MapWindowPoints(nullptr, grid, reinterpret_cast<POINT*>(&cell), 2);
    SendMessageW(editor, WM_KEYDOWN, VK_ESCAPE, 0);
    return cell;
}

// A row highlighted by a click on its number, then a cell of another person
// clicked: the card (and the two-sided preview) shows that person, the old
// row stays highlighted. 印刷実行 offers the card shown and prints it.
TEST(PrintProgram, BothSidesPrintsThePersonShownWhenAnotherRowStaysHighlighted)
{
    constexpr int kShownCardRadio = 2113, kSelectedRadio = 2115;
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    running::Program program;
    HWND panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheBothSidesPanel(dir, L"両面 クリック.qnr", program, panel));
    HWND grid = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            EnumChildWindows(program.frame, &FindShownList, reinterpret_cast<LPARAM>(&grid));
            return grid != nullptr;
        },
        10000))
        << "no address list beside the print panel";
    PostMessageW(program.frame, WM_COMMAND, ID_先頭レコードへ, 0);
    running::WaitUntilQuiet(program, 10000);

    // 山田 (the first row) highlighted by its row number; the row below
    // gives the rows' pitch.
    const RECT first = CursorCell(grid);
    ASSERT_GT(first.bottom, first.top) << "no cell editor on the list";
    const POINT number{3, (first.top + first.bottom) / 2};
    pctest::PostMouse(grid, WM_LBUTTONDOWN, number, MK_LBUTTON);
    pctest::PostMouse(grid, WM_LBUTTONUP, number);
    running::WaitUntilQuiet(program, 5000);
    SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    const RECT second = CursorCell(grid);
    const int pitch = second.top - first.top;
    ASSERT_GT(pitch, 0);
    // 山﨑's cell clicked.
    const POINT cell{(first.left + first.right) / 2, first.top + 2 * pitch + pitch / 2};
    pctest::PostMouse(grid, WM_LBUTTONDOWN, cell, MK_LBUTTON);
    pctest::PostMouse(grid, WM_LBUTTONUP, cell);
    running::WaitUntilQuiet(program, 10000);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "both-sides-another-row-highlighted");

    HWND dialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheTwoSidedDialog(program, panel, dialog));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kSelectedRadio))) << "山田's row is still selected";
    EXPECT_EQ(SendDlgItemMessageW(dialog, kShownCardRadio, BM_GETCHECK, 0, 0), BST_CHECKED)
        << "the record shown is not the one offered";
    ASSERT_NO_FATAL_FAILURE(PrintWithoutQuestions(program, dialog));

    // Front and back of 山﨑's card alone.
    const std::filesystem::path pdf = NewPdf(before, spooled::HoldsText("福岡県福岡市博多区"));
    ASSERT_FALSE(pdf.empty()) << "山﨑's card did not reach the printer";
    KeepArtifact(pdf, "two-sided-the-person-shown.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_FALSE(spooled::HoldsText("東京都千代田区")(pdf)) << "the highlighted row printed";
    std::error_code error;
    std::filesystem::remove(pdf, error);
    CloseSavingTheBook(program);
}

TEST(PrintProgram, BothSidesPreviewStandsInForTheSheetAndFollowsTheRecord)
{
    constexpr int kOneSideButton = 7165, kBothSidesButton = 7166;
    constexpr int kPreviewTitle = 6341, kFrontCaption = 6337, kBackCaption = 6338, kFrontPicture = 6340,
                  kBackPicture = 6040, kSheetTabs = 6002;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"両面 プレビュー.qnr";
    WriteBook(book, kPreviewPeople);

    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);
    HWND panel = OpenMessageSideAndPrintPanel(program, dir.path() / L"うら面 謹賀新年.pcu");
    ASSERT_NE(panel, nullptr) << "no print panel; shown instead: " << Utf8(running::OtherWindowTexts(program));
    HWND pane = CardPaneOf(program.frame);
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(ItemShown(pane, kFrontPicture)) << "one side: the sheet, no preview";

    SendMessageW(GetDlgItem(panel, kBothSidesButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ItemShown(pane, kFrontPicture); }, 10000)) << "no preview";
    for (int id : {kPreviewTitle, kFrontCaption, kBackCaption, kBackPicture})
        EXPECT_TRUE(ItemShown(pane, id)) << id;
    EXPECT_FALSE(ItemShown(pane, kSheetTabs)) << "the sheet tabs give way to the preview";
    EXPECT_EQ(ItemText(pane, kPreviewTitle), L"両面プレビュー");
    EXPECT_EQ(ItemText(pane, kFrontCaption).rfind(L"おもて面：①", 0), 0u) << Utf8(ItemText(pane, kFrontCaption));
    EXPECT_EQ(ItemText(pane, kBackCaption), L"うら面：①うら面 謹賀新年");
    const std::string firstFront = PreviewPicture("omote.tmp"), back = PreviewPicture("ura.tmp");
    EXPECT_EQ(firstFront.substr(1, 3), "PNG") << "the front's picture";
    EXPECT_EQ(back.substr(1, 3), "PNG") << "the back's picture";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 700);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "both-sides-preview");

    // Paging through the records redraws the front for the record now current.
    // (Read once it is drawn: a reader holding the file would keep the
    // program from putting the new picture in its place.)
    PostMessageW(program.frame, WM_COMMAND, ID_末尾レコードへ, 0);
    pctest::WaitUntil([] { return false; }, 3000);
    EXPECT_NE(PreviewPicture("omote.tmp"), firstFront) << "the front's preview did not follow the record";
    EXPECT_EQ(PreviewPicture("ura.tmp"), back) << "the message side is the same for every record";
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 700);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "both-sides-preview-last-record");

    // One side again: the sheet and its tabs come back.
    SendMessageW(GetDlgItem(panel, kOneSideButton), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !ItemShown(pane, kFrontPicture); }, 10000)) << "the preview stayed";
    EXPECT_TRUE(ItemShown(pane, kSheetTabs));
    EXPECT_EQ(running::OtherWindowTexts(program), L"");
    CloseSavingTheBook(program);
}

}  // namespace

namespace {

// The margin dialog of the running program's card, its left field and its
// left margin's upper limit; null when it did not open.
HWND OpenMarginDialog(const running::Program& program, std::wstring& left, std::wstring& leftHigh)
{
    PostMessageW(program.frame, WM_COMMAND, ID_用紙マージンの設定, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, CPaperMarginDlg::kFields[CPaperMargins::kLeft][0]);
    if (!dialog)
        return nullptr;
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, CPaperMarginDlg::kFields[CPaperMargins::kLeft][0], text, 64);
    left = text;
    GetDlgItemTextW(dialog, CPaperMarginDlg::kFields[CPaperMargins::kLeft][3], text, 64);
    leftHigh = text;
    return dialog;
}

// The margin dialog cancelled, then the program closed: the card changed
// (いいえ keeps it unsaved); the book did not.
void CancelAndCloseTheProgram(running::Program& program, HWND dialog)
{
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_FALSE(CloseSavingTheBook(program));
}

// 用紙マージンの設定 on the front card: the left margin set to 12.5 mm is on
// the card when the dialog opens again.
TEST(PrintProgram, MarginDialogSetsTheCardsMargins)
{
    pctest::TempDir dir;
    running::Program program = LaunchOnNewBook(dir.path() / L"マージン.qnr");
    ASSERT_NE(program.frame, nullptr);

    std::wstring left, high;
    HWND dialog = OpenMarginDialog(program, left, high);
    ASSERT_NE(dialog, nullptr) << "no margin dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    EXPECT_NE(left, L"12.5");
    const int field = CPaperMarginDlg::kFields[CPaperMargins::kLeft][0];
    SetDlgItemTextW(dialog, field, L"12.5");
    pctest::WaitUntil([] { return false; }, 300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "paper-margin-dialog-in-program");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));

    dialog = OpenMarginDialog(program, left, high);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(left, L"12.5");
    CancelAndCloseTheProgram(program, dialog);
}

// What a margin row shows: its field (part 0), unit button (1) or limits (2, 3).
std::wstring MarginText(HWND dialog, int edge, int part)
{
    wchar_t buffer[64] = {};
    SendDlgItemMessageW(dialog, CPaperMarginDlg::kFields[edge][part], WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer));
    return std::wstring(buffer);
}

// Waits until every row's unit button shows the caption.
bool MarginRowsShowUnit(HWND dialog, const wchar_t* caption)
{
    return pctest::WaitUntil([&] {
        for (int edge = 0; edge < 4; ++edge)
            if (MarginText(dialog, edge, 1) != caption)
                return false;
        return true;
    }, 10000);
}

void ClickOn(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    pctest::PostMouse(control, WM_LBUTTONDOWN, POINT{4, 4}, MK_LBUTTON);
    pctest::PostMouse(control, WM_LBUTTONUP, POINT{4, 4});
}

// A click into a margin field and the text typed over what it held.
void TypeIntoMargin(HWND dialog, int edge, const std::wstring& typed)
{
    const int field = CPaperMarginDlg::kFields[edge][0];
    ClickOn(dialog, field);
    PostMessageW(GetDlgItem(dialog, field), EM_SETSEL, 0, -1);
    running::PostTypedText(GetDlgItem(dialog, field), typed, WM_CHAR);
}

// The margin dialog of a new book's card; null when it did not open.
HWND MarginDialogOnNewBook(running::Program& program, const std::filesystem::path& book)
{
    program = LaunchOnNewBook(book);
    std::wstring left, high;
    return program.frame ? OpenMarginDialog(program, left, high) : nullptr;
}

// OK, and the dialog opened again.
HWND ConfirmAndReopen(const running::Program& program, HWND dialog, std::wstring& left)
{
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    if (!pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000))
        return nullptr;
    std::wstring high;
    return OpenMarginDialog(program, left, high);
}

// The margin dialog's unit buttons: the left one switches every field to
// inches, a margin typed there in inches is taken, and the next press brings
// millimetres back with the untouched margins exactly as they were.
TEST(PrintProgram, MarginDialogUnitButtonSwitchesEveryFieldAndKeepsTheLengths)
{
    pctest::TempDir dir;
    running::Program program;
    HWND dialog = MarginDialogOnNewBook(program, dir.path() / L"マージン単位.qnr");
    ASSERT_NE(dialog, nullptr) << "no margin dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    const auto text = [&](int edge, int part) { return MarginText(dialog, edge, part); };
    const auto type = [&](int edge, const std::wstring& typed) {
        TypeIntoMargin(dialog, edge, typed);
        return pctest::WaitUntil([&] { return text(edge, 0) == typed; }, 10000);
    };
    // 12.34 mm shows as 0.49 in, which read back would be 12.44 mm.
    ASSERT_TRUE(type(CPaperMargins::kTop, L"12.34")) << Utf8(text(CPaperMargins::kTop, 0));
    ClickOn(dialog, CPaperMarginDlg::kFields[CPaperMargins::kLeft][1]);
    ASSERT_TRUE(MarginRowsShowUnit(dialog, L"in")) << Utf8(text(CPaperMargins::kLeft, 1));
    EXPECT_EQ(text(CPaperMargins::kTop, 0), L"0.49");
    for (int edge = 0; edge < 4; ++edge) {
        EXPECT_EQ(text(edge, 3).substr(text(edge, 3).size() - 3), L" in") << edge;
        EXPECT_EQ(text(edge, 0).find(L'.'), text(edge, 0).size() - 3) << "two decimals: " << Utf8(text(edge, 0));
    }
    // Typed into the left field as a Japanese input method gives the digits.
    ASSERT_TRUE(type(CPaperMargins::kLeft, L"０．５０")) << Utf8(text(CPaperMargins::kLeft, 0));
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "paper-margin-dialog-inches");
    ClickOn(dialog, CPaperMarginDlg::kFields[CPaperMargins::kTop][1]);
    ASSERT_TRUE(MarginRowsShowUnit(dialog, L"mm"));
    EXPECT_EQ(text(CPaperMargins::kLeft, 0), L"12.7") << "half an inch";
    EXPECT_EQ(text(CPaperMargins::kTop, 0), L"12.34") << "left alone in inches, kept exactly";
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "paper-margin-dialog-back-in-mm");

    std::wstring left;
    dialog = ConfirmAndReopen(program, dialog, left);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(left, L"12.7");
    EXPECT_EQ(text(CPaperMargins::kTop, 0), L"12.34");
    EXPECT_EQ(text(CPaperMargins::kTop, 1), L"mm") << "each opening starts in millimetres";
    CancelAndCloseTheProgram(program, dialog);
}

// The margin dialog's fields from the keyboard: a space typed after a
// margin keeps the margin and switches every field to the other unit, and a
// full-width space (as a Japanese input method types it) switches back.
TEST(PrintProgram, MarginDialogSpaceKeyKeepsTheMarginAndSwitchesTheUnit)
{
    pctest::TempDir dir;
    running::Program program;
    HWND dialog = MarginDialogOnNewBook(program, dir.path() / L"マージン空白.qnr");
    ASSERT_NE(dialog, nullptr) << "no margin dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    TypeIntoMargin(dialog, CPaperMargins::kTop, L"7.5 ");
    ASSERT_TRUE(MarginRowsShowUnit(dialog, L"in")) << Utf8(MarginText(dialog, CPaperMargins::kTop, 1));
    EXPECT_EQ(MarginText(dialog, CPaperMargins::kTop, 0), L"0.30") << "7.5 mm kept, shown in inches, no space in it";
    TypeIntoMargin(dialog, CPaperMargins::kLeft, L"0.25\x3000");
    ASSERT_TRUE(MarginRowsShowUnit(dialog, L"mm")) << Utf8(MarginText(dialog, CPaperMargins::kLeft, 1));
    EXPECT_EQ(MarginText(dialog, CPaperMargins::kLeft, 0), L"6.35") << "a quarter inch";
    EXPECT_EQ(MarginText(dialog, CPaperMargins::kTop, 0), L"7.5") << "left alone in inches, kept exactly";
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "paper-margin-dialog-space-key");
    std::wstring left;
    dialog = ConfirmAndReopen(program, dialog, left);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(left, L"6.35");
    CancelAndCloseTheProgram(program, dialog);
}

}  // namespace

namespace {

// A paper dialog opened from its command; null when it did not open.
HWND OpenPaperDialog(const running::Program& program, UINT command, int childId)
{
    PostMessageW(program.frame, WM_COMMAND, command, 0);
    return running::WaitForOtherWindow(program, L"", 10000, childId);
}

// A control's text in the program (GetWindowText does not ask another
// process's edit control).
std::wstring TextOf(HWND window)
{
    wchar_t text[128] = {};
    SendMessageW(window, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
    return text;
}

void CloseDialog(HWND dialog, int button)
{
    PostMessageW(dialog, WM_COMMAND, button, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
}

// The page sizes of a PDF, millimetres.
std::vector<std::pair<double, double>> PdfPageSizes(const std::filesystem::path& pdf)
{
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
    std::vector<std::pair<double, double>> sizes;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), box); it != std::sregex_iterator(); ++it)
        sizes.emplace_back((std::stod((*it)[3]) - std::stod((*it)[1])) * 25.4 / 72,
                           (std::stod((*it)[4]) - std::stod((*it)[2])) * 25.4 / 72);
    return sizes;
}

// 用紙設定 puts the front card on A5; 用紙サイズの変更 then gives it a size
// of the user's own typed in full-width digits (１１０ x ２２０．０); each
// dialog shows its change when it opens again, and the cards print on pages
// of that size.
TEST(PrintProgram, PaperDialogsFromTheirCommandsSetThePrintedPage)
{
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"用紙 変更.qnr";
    WriteBook(book);
    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);

    HWND dialog = OpenPaperDialog(program, ID_用紙設定, CPaperSelectDlg::kProducts);
    ASSERT_NE(dialog, nullptr) << "no paper selection; shown instead: " << Utf8(running::OtherWindowTexts(program));
    HWND products = GetDlgItem(dialog, CPaperSelectDlg::kProducts);
    HWND size = GetDlgItem(dialog, CPaperSelectDlg::kSize);
    // The standard sizes (定型, first of the makers) are listed by name; A5
    // is the one of 148 x 210 mm.
    HWND makers = GetDlgItem(dialog, CPaperSelectDlg::kMakers);
    SendMessageW(makers, LB_SETCURSEL, 0, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CPaperSelectDlg::kMakers, LBN_SELCHANGE), reinterpret_cast<LPARAM>(makers));
    std::wstring shown;
    bool found = false;
    for (LRESULT i = 0, n = SendMessageW(products, LB_GETCOUNT, 0, 0); i < n && !found; ++i) {
        SendMessageW(products, LB_SETCURSEL, i, 0);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(CPaperSelectDlg::kProducts, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(products));
        found = TextOf(size) == L"148.0 x 210.0 mm";
        shown += TextOf(size) + L"; ";
    }
    ASSERT_TRUE(found) << "no A5 among the standard sizes: " << Utf8(shown);
    pctest::WaitUntil([] { return false; }, 300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "paper-select-dialog-in-program");
    CloseDialog(dialog, IDOK);

    dialog = OpenPaperDialog(program, ID_用紙設定, CPaperSelectDlg::kProducts);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, CPaperSelectDlg::kSize)), L"148.0 x 210.0 mm") << "the card's A5 is chosen";
    CloseDialog(dialog, IDCANCEL);

    dialog = OpenPaperDialog(program, ID_用紙サイズの変更, CPaperSizeDlg::kTabs);
    ASSERT_NE(dialog, nullptr) << "no paper size dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    HWND width = pctest::FindDescendantById(dialog, CPaperSizeDlg::kWidth.value);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(TextOf(width), L"148.0");
    // 110 x 220 mm (the printer has a paper of that size: the PDF printer
    // keeps its default for a size it has none for).
    for (const auto& [id, typed, shown] : {std::tuple{CPaperSizeDlg::kWidth.value, L"１１０", L"110.0"},
                                          std::tuple{CPaperSizeDlg::kLength.value, L"２２０．０", L"220.0"}}) {
        HWND field = pctest::FindDescendantById(dialog, id);
        ASSERT_NE(field, nullptr);
        SetWindowTextW(field, typed);
        SendMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(field));
        EXPECT_EQ(TextOf(field), shown);
    }
    pctest::WaitUntil([] { return false; }, 300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "paper-size-dialog-in-program");
    CloseDialog(dialog, IDOK);

    dialog = OpenPaperDialog(program, ID_用紙サイズの変更, CPaperSizeDlg::kTabs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(pctest::FindDescendantById(dialog, CPaperSizeDlg::kWidth.value)), L"110.0");
    EXPECT_EQ(TextOf(pctest::FindDescendantById(dialog, CPaperSizeDlg::kLength.value)), L"220.0");
    CloseDialog(dialog, IDCANCEL);

    ASSERT_NO_FATAL_FAILURE(PrintAllShown(program, nullptr));
    const std::filesystem::path pdf = NewPdf(before, kOurPeople);
    ASSERT_FALSE(pdf.empty());
    KeepArtifact(pdf, "program-user-paper.pdf");
    const auto sizes = PdfPageSizes(pdf);
    EXPECT_EQ(PdfPageCount(pdf), 3);
    ASSERT_FALSE(sizes.empty());
    for (const auto& [w, h] : sizes) {
        EXPECT_NEAR(w, 110.0, 0.5);
        EXPECT_NEAR(h, 220.0, 0.5);
    }
    std::error_code error;
    std::filesystem::remove(pdf, error);
    EXPECT_TRUE(CloseSavingTheBook(program));
}

}  // namespace

namespace {

// The underlay picture: a green that nothing else on the card is drawn in.
constexpr COLORREF kUnderlayGreen = RGB(40, 170, 90);

void WriteGreenPicture(const std::filesystem::path& path)
{
    constexpr int kSide = 16;
    std::vector<char> bmp(54 + kSide * kSide * 3, '\0');
    const std::uint32_t header[] = {static_cast<std::uint32_t>(bmp.size()), 0, 54, 40, kSide, kSide};
    bmp[0] = 'B';
    bmp[1] = 'M';
    std::memcpy(&bmp[2], header, sizeof header);
    const std::uint16_t planesBits[] = {1, 24};
    std::memcpy(&bmp[26], planesBits, sizeof planesBits);
    for (int i = 0; i < kSide * kSide; ++i) {
        bmp[54 + 3 * i] = static_cast<char>(GetBValue(kUnderlayGreen));
        bmp[54 + 3 * i + 1] = static_cast<char>(GetGValue(kUnderlayGreen));
        bmp[54 + 3 * i + 2] = static_cast<char>(GetRValue(kUnderlayGreen));
    }
    std::ofstream(path, std::ios::binary).write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
}

// Pixels of the window within a few levels of the underlay's green.
int GreenPixels(HWND window)
{
    const pctest::Capture capture = pctest::CaptureClient(window);
    int count = 0;
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x) {
            const COLORREF c = capture.At(x, y);
            if (std::abs(GetRValue(c) - GetRValue(kUnderlayGreen)) < 12 && std::abs(GetGValue(c) - GetGValue(kUnderlayGreen)) < 12 &&
                std::abs(GetBValue(c) - GetBValue(kUnderlayGreen)) < 12)
                ++count;
        }
    return count;
}

// A click in the middle of a rectangle of a window of the program (or
// fromRight pixels in from its right edge).
void ClickInside(HWND window, const RECT& rect, int fromRight = 0)
{
    const POINT at{fromRight ? rect.right - fromRight : (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    pctest::PostMouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON);
    pctest::PostMouse(window, WM_LBUTTONUP, at);
}

// 下絵を設定する, then a tab clicked (0 photo boxes, 1 folders): the dialog
// opens on the tab it was left on, so each test says which it wants.
void ChooseUnderlayTab(HWND dialog, int tab)
{
    SendMessageW(GetDlgItem(dialog, CPaperUnderlayDlg::kOwnPicture), BM_CLICK, 0, 0);
    HWND tabs = GetDlgItem(dialog, CPaperUnderlayDlg::kTabs);
    RECT item{};
    pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), &item, sizeof item, nullptr);
    ClickInside(tabs, item);
}

HWND OpenUnderlayDialog(const running::Program& program)
{
    PostMessageW(program.frame, WM_COMMAND, ID_下絵の設定, 0);
    return running::WaitForOtherWindow(program, L"", 10000, CPaperUnderlayDlg::kTabs);
}

// The folder browser of the dialog's folder page, and its list.
HWND FolderViewerOf(HWND dialog)
{
    HWND camera = pctest::FindDescendantById(dialog, 8178);
    return camera ? FindWindowExW(GetParent(camera), nullptr, L"QNiViewFolder", nullptr) : nullptr;
}

std::wstring ViewerFolder(HWND viewer)
{
    wchar_t folder[MAX_PATH] = {};
    pctest::SendWithBufferInProcess(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_CURRENT, folder, sizeof folder, nullptr);
    return folder;
}

// As the user: a row of the list selected, then Enter.
void ChooseRow(HWND list, int row)
{
    LVITEMW state{};
    state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
    pctest::SendWithBufferInProcess(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), &state, sizeof state, nullptr);
    PostMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
}

// 用紙下絵の設定 from the menu: the folder 𠮷田家の写真 in the program's
// 用紙の下絵 folder is entered and its picture chosen with Enter; the card
// shows it under its frames; the standard underlay chosen again takes it away.
TEST(PrintProgram, UnderlayChosenFromAFolderShowsUnderTheCardUntilCleared)
{
    const std::filesystem::path programFolder = std::filesystem::path(running::ProgramPath()).parent_path();
    const std::filesystem::path underlays = programFolder / L"用紙の下絵";
    const bool madeUnderlays = !std::filesystem::exists(underlays);
    const std::filesystem::path family = underlays / L"𠮷田家の写真";
    std::filesystem::create_directories(family);
    const std::filesystem::path picture = family / L"庭の写真.bmp";
    WriteGreenPicture(picture);
    struct Cleanup {
        std::filesystem::path path;
        bool whole;
        ~Cleanup()
        {
            std::error_code error;
            std::filesystem::remove_all(whole ? path : path / L"𠮷田家の写真", error);
        }
    } cleanup{underlays, madeUnderlays};

    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"下絵.qnr";
    WriteBook(book, kPreviewPeople);
    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);
    HWND pane = CardPaneOf(program.frame);
    ASSERT_NE(pane, nullptr);
    EXPECT_LT(GreenPixels(program.frame), 50) << "no underlay picture yet";

    HWND dialog = OpenUnderlayDialog(program);
    ASSERT_NE(dialog, nullptr) << "no underlay dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, CPaperUnderlayDlg::kStandard), BM_GETCHECK, 0, 0), BST_CHECKED);
    pctest::WaitUntil([] { return false; }, 400);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "paper-underlay-standard-in-program");
    ChooseUnderlayTab(dialog, 1);
    HWND viewer = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (viewer = FolderViewerOf(dialog)) != nullptr; }, 10000))
        << "the folder page did not come";
    HWND list = GetDlgItem(viewer, 100);
    EXPECT_EQ(ViewerFolder(viewer), underlays.wstring()) << "the page starts in the program's 用紙の下絵";
    // "..", then the one folder.
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
    ChooseRow(list, 1);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ViewerFolder(viewer) == family.wstring(); }, 5000))
        << Utf8(ViewerFolder(viewer));
    ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "paper-underlay-folder-in-program");
    ChooseRow(list, 1);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000)) << "Enter on the picture closes the dialog";

    // The card shows the picture under its frames, the screen beside it closed
    // so that the card has the window's width whatever an earlier run left.
    PostMessageW(program.frame, WM_COMMAND, ID_設定画面を閉じる, 0);
    pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000);
    pctest::WaitUntil([] { return false; }, 500);
    RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::WaitUntil([&] { return GreenPixels(program.frame) > 5000; }, 5000)) << GreenPixels(program.frame);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-underlay-on-card");

    // Cleared: the standard underlay again.
    dialog = OpenUnderlayDialog(program);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, CPaperUnderlayDlg::kOwnPicture), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(GetDlgItem(dialog, CPaperUnderlayDlg::kStandard), BM_CLICK, 0, 0);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(pctest::WaitUntil([&] { return GreenPixels(program.frame) < 50; }, 5000)) << GreenPixels(program.frame);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "paper-underlay-cleared");
    EXPECT_FALSE(CloseSavingTheBook(program));
}

}  // namespace

namespace {

// The user's photo-box file as the program finds it (the same user's
// application data), put back as it was when the test ends.
struct PhotoBoxFileKept {
    std::filesystem::path path{QNiView_PhotoBoxFile()};
    std::string bytes;
    bool existed = std::filesystem::exists(path);
    PhotoBoxFileKept()
    {
        if (existed)
            bytes.assign(std::istreambuf_iterator<char>(std::ifstream(path, std::ios::binary).rdbuf()), {});
    }
    ~PhotoBoxFileKept()
    {
        std::error_code error;
        if (existed)
            std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        else
            std::filesystem::remove(path, error);
    }
};

RECT ToolbarButtonRect(HWND toolbar, int index)
{
    RECT rect{};
    pctest::SendWithBufferInProcess(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), &rect, sizeof rect, nullptr);
    return rect;
}

int SortButtonImage(HWND toolbar)
{
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_IMAGE;
    pctest::SendWithBufferInProcess(toolbar, TB_GETBUTTONINFOW, CViewerToolbar::kSort, &info, sizeof info, nullptr);
    return info.iImage;
}

HWND ProgramMenu(const running::Program& program)
{
    HWND menu = pctest::FindProcessWindow(program.process.Id(), "#32768");
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

// The photo-box page of the underlay dialog, reached as the user does:
// 自分で用意した画像, then the first tab.
HWND OpenPhotoBoxPage(HWND dialog)
{
    ChooseUnderlayTab(dialog, 0);
    HWND page = nullptr;
    pctest::WaitUntil([&] {
        HWND button = pctest::FindDescendantById(dialog, 8151);
        page = button && IsWindowVisible(button) ? GetParent(button) : nullptr;
        return page != nullptr;
    }, 10000);
    return page;
}

std::vector<std::u16string> BoxNamesIn(const qn::iview::CPhotoBoxStore& store)
{
    std::vector<std::u16string> names;
    for (const auto& box : store.Boxes())
        names.push_back(box.name);
    return names;
}

// 用紙下絵の設定's photo boxes from the menu: 年賀状2027 shown in details
// and sorted by date from the toolbar's drop-down; renamed and then deleted
// from the box list's menu, its two pictures going to 未分類 after a
// question that names them; the details view comes back with the page.
TEST(PrintProgram, UnderlayPhotoBoxesSortAndTheirMenuRenamesAndDeletesWithoutLosingPictures)
{
    pctest::TempDir dir;
    const std::filesystem::path photos = dir.path() / L"𠮷田家の写真";
    std::filesystem::create_directories(photos);
    const std::wstring sunrise = (photos / L"初日の出.bmp").wstring(), family = (photos / L"髙橋一郎様.bmp").wstring();
    WriteGreenPicture(sunrise);
    WriteGreenPicture(family);
    PhotoBoxFileKept kept;
    {
        qn::iview::CPhotoBoxStore store;
        const int cards = store.AddBox(u"年賀状2027");
        store.AddPhoto(cards, std::u16string(sunrise.begin(), sunrise.end()), 1790000000);
        store.AddPhoto(cards, std::u16string(family.begin(), family.end()), 1790000100);
        store.AddPhoto(store.AddBox(u"𠮷田家の写真"), std::u16string(family.begin(), family.end()), 1790000200);
        ASSERT_TRUE(qn::iview::WritePhotoBoxes(kept.path.wstring(), store));
    }
    const std::filesystem::path book = dir.path() / L"分類箱.qnr";
    WriteBook(book, kPreviewPeople);
    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);

    HWND dialog = OpenUnderlayDialog(program);
    ASSERT_NE(dialog, nullptr) << Utf8(running::OtherWindowTexts(program));
    HWND page = OpenPhotoBoxPage(dialog);
    ASSERT_NE(page, nullptr) << "the photo-box page did not come";
    HWND viewer = FindWindowExW(page, nullptr, L"QNiViewWindow", nullptr);
    ASSERT_NE(viewer, nullptr);
    HWND combo = GetDlgItem(viewer, 101), list = GetDlgItem(viewer, 100);
    HWND toolbar = GetDlgItem(page, CViewerToolbar::kId);
    ASSERT_NE(toolbar, nullptr) << "toolbar 504";
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    PostMessageW(viewer, WM_COMMAND, MAKEWPARAM(101, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    ASSERT_TRUE(pctest::WaitUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 2; }, 5000));

    // 一覧, then 詳細: the list follows each (the page may start in either:
    // it opens as it was left).
    ClickInside(toolbar, ToolbarButtonRect(toolbar, 0));
    EXPECT_TRUE(pctest::WaitUntil([&] { return (GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_LIST; }, 5000));
    EXPECT_EQ(SendMessageW(toolbar, TB_ISBUTTONCHECKED, CViewerToolbar::kDetails, 0), FALSE);
    ClickInside(toolbar, ToolbarButtonRect(toolbar, 1));
    EXPECT_TRUE(pctest::WaitUntil([&] { return (GetWindowLongW(list, GWL_STYLE) & LVS_TYPEMASK) == LVS_REPORT; }, 5000));
    EXPECT_EQ(SendMessageW(toolbar, TB_ISBUTTONCHECKED, CViewerToolbar::kDetails, 0), TRUE);

    // The sort button's arrow: the menu, then 日付順.
    const int nameImage = SortButtonImage(toolbar);
    ClickInside(toolbar, ToolbarButtonRect(toolbar, 3), 5);
    HWND menu = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (menu = ProgramMenu(program)) != nullptr; }, 5000)) << "menu 505";
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(dialog, {menu}), "underlay-photo-box-sort-menu");
    PostMessageW(menu, WM_CHAR, L'd', 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ProgramMenu(program) == nullptr; }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return SortButtonImage(toolbar) != nameImage; }, 5000))
        << "the sort button shows the date order's picture";

    // 名前の変更 from the box list's menu.
    PostMessageW(viewer, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(combo), MAKELPARAM(-1, -1));
    ASSERT_TRUE(pctest::WaitUntil([&] { return (menu = ProgramMenu(program)) != nullptr; }, 5000)) << "the box menu";
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(dialog, {menu}), "underlay-photo-box-menu");
    PostMessageW(menu, WM_CHAR, L'm', 0);
    HWND naming = running::WaitForOtherWindow(program, L"", 5000, 1001);
    ASSERT_NE(naming, nullptr) << "the name dialog; shown: " << Utf8(running::OtherWindowTexts(program));
    SendMessageW(GetDlgItem(naming, 1001), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"年賀状2027（送付済）"));
    PostMessageW(naming, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(naming); }, 5000));
    // The program writes the boxes once the dialog has gone. A read while it
    // replaces the file has found none under Wine (the empty store), so the
    // wait is for the boxes expected, not for any change.
    const std::vector<std::u16string> renamed{u"未分類", u"年賀状2027（送付済）", u"𠮷田家の写真"};
    pctest::WaitUntil([&] { return BoxNamesIn(qn::iview::ReadPhotoBoxes(kept.path.wstring())) == renamed; }, 5000);
    {
        const auto store = qn::iview::ReadPhotoBoxes(kept.path.wstring());
        EXPECT_EQ(BoxNamesIn(store), renamed);
        EXPECT_EQ(store.Boxes()[1].photos.size(), 2u);
    }

    // 削除: the question says where the pictures go; はい.
    PostMessageW(viewer, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(combo), MAKELPARAM(-1, -1));
    ASSERT_TRUE(pctest::WaitUntil([&] { return (menu = ProgramMenu(program)) != nullptr; }, 5000));
    PostMessageW(menu, WM_CHAR, L'd', 0);
    HWND question = running::WaitForOtherWindow(program, L"中の写真 2 枚は「未分類」に移ります", 5000);
    ASSERT_NE(question, nullptr) << Utf8(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(question).find(L"分類箱「年賀状2027（送付済）」を削除しますか？"), std::wstring::npos);
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(question), "underlay-photo-box-delete-question");
    PostMessageW(question, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(question); }, 5000));
    const std::vector<std::u16string> left{u"未分類", u"𠮷田家の写真"};
    pctest::WaitUntil([&] { return BoxNamesIn(qn::iview::ReadPhotoBoxes(kept.path.wstring())) == left; }, 5000);
    {
        const auto store = qn::iview::ReadPhotoBoxes(kept.path.wstring());
        EXPECT_EQ(BoxNamesIn(store), left);
        EXPECT_EQ(store.Boxes()[0].photos.size(), 2u) << "both pictures kept in 未分類";
        EXPECT_EQ(store.Boxes()[1].photos.size(), 1u);
    }
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 2; }, 5000))
        << "未分類 shown with the two pictures";
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "underlay-photo-box-after-delete");
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));

    // Opened again: the photo boxes in the details view.
    dialog = OpenUnderlayDialog(program);
    ASSERT_NE(dialog, nullptr);
    page = OpenPhotoBoxPage(dialog);
    ASSERT_NE(page, nullptr);
    toolbar = GetDlgItem(page, CViewerToolbar::kId);
    EXPECT_EQ(SendMessageW(toolbar, TB_ISBUTTONCHECKED, CViewerToolbar::kDetails, 0), TRUE);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_FALSE(CloseSavingTheBook(program));
}

}  // namespace

namespace {

struct MarkedPerson {
    Person person;
    const char16_t* documentMark;
};
// 山田 on the first card, 𠮷田 on the third (its frame leaves the paper),
// 髙橋 on the second: three groups, three print jobs.
const MarkedPerson kMarkedPeople[] = {
    {{u"山田　太郎", u"100-0001", u"東京都千代田区千代田1-1"}, u"①"},
    {{u"𠮷田　三郎", u"510-0822", u"三重県四日市市芝田1丁目2番3号"}, u"③"},
    {{u"髙橋　美咲", u"514-0003", u"三重県津市桜橋2丁目191-4"}, u"②"},
};

void WriteMarkedBook(const std::filesystem::path& book)
{
    std::vector<Person> people;
    std::vector<const char16_t*> marks;
    for (const MarkedPerson& m : kMarkedPeople) {
        people.push_back(m.person);
        marks.push_back(m.documentMark);
    }
    WriteBook(book, people, marks);
}

// A front card whose greeting tells the designs apart; wide adds a frame
// that runs past the paper's right edge.
void WriteFrontCard(const std::filesystem::path& file, const std::u16string& greeting, bool wide)
{
    PCXDOC doc = printtest::OpenPostcard();
    for (int i = 0, n = PCX_GetAreaCount(doc); i < n; ++i) {
        PcxAreaRecord* area = PCX_GetAreaData(doc, i);
        if (area->areaType == 6) {
            pcxtest::Assign(area->frameText, greeting);
            PCX_LayoutExecute(doc, i);
        }
    }
    if (wide) {
        const int outside = pcxtest::AddArea(doc, 6, {8800, 300, 10600, 2400});
        pcxtest::Assign(PCX_GetAreaData(doc, outside)->frameText, u"はみ出し");
        PCX_LayoutExecute(doc, outside);
    }
    pcxtest::Request request(file);
    EXPECT_TRUE(PCX_SaveAs(doc, request.get(), 0) != 0);
    PCX_Close(doc);
}

// A second start hands the file to the running program and ends.
void OpenInRunningProgram(const std::filesystem::path& file)
{
    const std::string exe = running::ProgramPath();
    pctest::ChildProcess second =
        pctest::ChildProcess::Start(L"\"" + std::wstring(exe.begin(), exe.end()) + L"\" \"" + file.wstring() + L"\"");
    EXPECT_TRUE(second.Started());
    EXPECT_TRUE(second.WaitForExit(20000).has_value());
}

struct ChildByIdSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK FindChildWithId(HWND child, LPARAM param)
{
    auto* search = reinterpret_cast<ChildByIdSearch*>(param);
    if (GetDlgCtrlID(child) == search->id && IsWindowVisible(child)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

HWND FindChildById(HWND parent, int id)
{
    ChildByIdSearch search{id};
    EnumChildWindows(parent, &FindChildWithId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Per addressee from the panel's check box. The first time for the book a
// notice tells what that does; it is confirmed (seen in a screenshot when
// one is named).
void SwitchToPerAddressee(const running::Program& program, HWND panel, const char* screenshot = nullptr)
{
    constexpr int kPerRecordBox = 7164, kNoticeConfirm = 1;
    HWND box = GetDlgItem(panel, kPerRecordBox);
    ASSERT_TRUE(IsWindowEnabled(box));
    PostMessageW(box, BM_CLICK, 0, 0);
    HWND notice = running::WaitForOtherWindow(program, L"文書設定印刷モード", 10000);
    ASSERT_NE(notice, nullptr) << "no notice; shown instead: " << Utf8(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(notice).find(L"文書が未設定の場合と印刷済みが×の場合は印刷されません。"),
              std::wstring::npos);
    if (screenshot) {
        RedrawWindow(notice, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pctest::WaitUntil([] { return false; }, 500);
        pctest::SaveScreenshot(pctest::CaptureClient(notice), screenshot);
    }
    PostMessageW(notice, WM_COMMAND, kNoticeConfirm, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(notice); }, 10000));
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// Margins grown over the card's frames: on the one-card road the frames
// past the printable area do not stop the print and nothing is asked; every
// displayed record prints, one page each.
TEST(PrintProgram, FramesPastTheMarginsStillPrintEveryCard)
{
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    running::Program program = LaunchOnNewBook(dir.path() / L"はみ出し 印刷.qnr");
    ASSERT_NE(program.frame, nullptr);
    std::wstring left, high;
    HWND dialog = OpenMarginDialog(program, left, high);
    ASSERT_NE(dialog, nullptr) << "no margin dialog";
    SetDlgItemTextW(dialog, CPaperMarginDlg::kFields[CPaperMargins::kLeft][0], L"30.0");
    SetDlgItemTextW(dialog, CPaperMarginDlg::kFields[CPaperMargins::kBottom][0], L"30.0");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 700);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "frames-print-check");

    ASSERT_NO_FATAL_FAILURE(PrintAllShown(program, nullptr));
    const std::vector<std::filesystem::path> pdfs = NewPdfs(before, 1, kOurPeople);
    ASSERT_EQ(pdfs.size(), 1u) << "print jobs that reached the printer";
    EXPECT_EQ(PdfPageCount(pdfs[0]), static_cast<int>(std::size(kPeople)));
    KeepArtifact(pdfs[0], "frames-print-check.pdf");
    std::error_code error;
    std::filesystem::remove(pdfs[0], error);
    EXPECT_TRUE(CloseSavingTheBook(program));
}

TEST(PrintProgram, PerAddresseeEachRecordPrintsOnTheCardItsMarkNames)
{
    constexpr int kPrintButton = 7154, kShownCardRadio = 2113;
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"宛先ごと 印刷.qnr";
    WriteMarkedBook(book);
    const std::filesystem::path cards[] = {dir.path() / L"年賀状.pco", dir.path() / L"寒中見舞い.pco",
                                           dir.path() / L"暑中見舞い はみ出し.pco"};
    WriteFrontCard(cards[0], u"謹賀新年", false);
    WriteFrontCard(cards[1], u"寒中お見舞い申し上げます", false);
    WriteFrontCard(cards[2], u"暑中お見舞い申し上げます", true);

    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);
    // The first file takes the place of the untouched new card.
    for (const auto& card : cards)
        OpenInRunningProgram(card);
    pctest::WaitUntil([] { return false; }, 1500);
    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_印刷確認を表示, 0);
    HWND panel = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (panel = PrintPanelOf(program.frame)) != nullptr; }, 10000))
        << "no print panel; shown instead: " << Utf8(running::OtherWindowTexts(program));
    SwitchToPerAddressee(program, panel);
    // The list from its first column, where the document marks stand.
    if (HWND list = FindChildById(program.frame, 7011))
        SendMessageW(list, WM_HSCROLL, SB_LEFT, 0);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 700);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "per-addressee-panel");

    // 印刷実行: the dialog offers no card shown; all displayed records.
    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel, kPrintButton)));
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr) << "no print dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kShownCardRadio)));
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, kAllShownRadio), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageW(GetDlgItem(dialog, kConfirmEachCheck), BM_SETCHECK, BST_UNCHECKED, 0);
    pctest::WaitUntil([] { return false; }, 500);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "per-addressee-print-dialog");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));

    // 𠮷田's card has a frame past the paper: asked, and printed all the same.
    HWND question = running::WaitForOtherWindow(program, L"印刷範囲の外", 30000);
    ASSERT_NE(question, nullptr) << "no printable-area question; shown instead: "
                                 << Utf8(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(question), "per-addressee-outside-question");
    PostMessageW(question, WM_COMMAND, kYesButton, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(question); }, 10000));
    WaitForTheRun(program);
    EXPECT_EQ(running::OtherWindowTexts(program), L"");

    // One job per card design (one card for all would be one job), one page
    // each, in list order.
    const std::vector<std::filesystem::path> pdfs = NewPdfs(before, 3, IsPerAddresseeCard);
    ASSERT_EQ(pdfs.size(), 3u) << "print jobs that reached the printer";
    const char* names[] = {"program-per-addressee-1-yamada.pdf", "program-per-addressee-2-yoshida.pdf",
                           "program-per-addressee-3-takahashi.pdf"};
    for (std::size_t i = 0; i < pdfs.size(); ++i) {
        EXPECT_EQ(PdfPageCount(pdfs[i]), 1) << i;
        KeepArtifact(pdfs[i], names[i]);
    }
    for (const auto& pdf : pdfs) {
        std::error_code error;
        std::filesystem::remove(pdf, error);
    }
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "per-addressee-after");

    EXPECT_TRUE(CloseSavingTheBook(program));
    std::vector<std::u16string> expected;
    for (const MarkedPerson& m : kMarkedPeople)
        expected.emplace_back(m.person.name);
    EXPECT_EQ(MarkedNames(book), expected);
}

// The names of the records whose front document mark is the text.
std::vector<std::u16string> NamesWithDocumentMark(const std::filesystem::path& book, const std::u16string& mark)
{
    std::vector<std::u16string> names;
    if (ADL_AppInit() != 0)
        return names;
    if (ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0) >= 0) {
        for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
            CSprData name, value;
            if (ADL_GetRecordItem(rid, 2, 174, value) && value.Deref().ToText().View() == mark &&
                ADL_GetRecordItem(rid, 2, kNameItem, name))
                names.emplace_back(name.Deref().ToText().View());
        }
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
    return names;
}

// Per addressee, closing the second card asks whether the records' marks
// follow: はい clears 髙橋's ② and moves 𠮷田's ③ to ②.
TEST(PrintProgram, ClosingACardPerAddresseeMovesTheMarksBehindIt)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"宛先ごと 閉じる.qnr";
    WriteMarkedBook(book);
    const std::filesystem::path cards[] = {dir.path() / L"年賀状.pco", dir.path() / L"寒中見舞い.pco",
                                           dir.path() / L"暑中見舞い.pco"};
    WriteFrontCard(cards[0], u"謹賀新年", false);
    WriteFrontCard(cards[1], u"寒中お見舞い申し上げます", false);
    WriteFrontCard(cards[2], u"暑中お見舞い申し上げます", false);
    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);
    for (const auto& card : cards)
        OpenInRunningProgram(card);
    pctest::WaitUntil([] { return false; }, 1500);
    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_印刷確認を表示, 0);
    HWND panel = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (panel = PrintPanelOf(program.frame)) != nullptr; }, 10000));
    SwitchToPerAddressee(program, panel);

    // The second card (寒中見舞い) shown, then closed.
    HWND tabs = FindChildById(program.frame, 6002);
    ASSERT_NE(tabs, nullptr);
    TabCtrl_SetCurFocus(tabs, 1);
    pctest::WaitUntil([] { return false; }, 800);
    PostMessageW(program.frame, WM_COMMAND, ID_閉じる, 0);
    HWND question = running::WaitForOtherWindow(program, L"番号がずれる", 10000);
    ASSERT_NE(question, nullptr) << "no question; shown instead: " << Utf8(running::OtherWindowTexts(program));
    EXPECT_NE(running::WindowTexts(question).find(L"おもて面"), std::wstring::npos);
    pctest::SaveScreenshot(pctest::CaptureClient(question), "per-addressee-close-question");
    PostMessageW(question, WM_COMMAND, kYesButton, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(question); }, 10000));
    pctest::WaitUntil([] { return false; }, 800);
    if (HWND list = FindChildById(program.frame, 7011))
        SendMessageW(list, WM_HSCROLL, SB_LEFT, 0);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "per-addressee-after-close");
    EXPECT_EQ(TabCtrl_GetItemCount(tabs), 2);

    EXPECT_TRUE(CloseSavingTheBook(program));
    EXPECT_EQ(NamesWithDocumentMark(book, u"①"), std::vector<std::u16string>{u"山田　太郎"});
    EXPECT_EQ(NamesWithDocumentMark(book, u"②"), std::vector<std::u16string>{u"𠮷田　三郎"});
    EXPECT_EQ(NamesWithDocumentMark(book, u"設定なし"), std::vector<std::u16string>{u"髙橋　美咲"});
}

// Both sides chosen on the print screen: a card file handed over then is
// refused with a notice, and nothing is opened.
TEST(PrintProgram, ACardFileHandedOverWhileBothSidesPrintIsRefused)
{
    constexpr int kBothSidesButton = 7166;
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"両面 ドロップ.qnr";
    WriteBook(book);
    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);
    HWND panel = OpenMessageSideAndPrintPanel(program, dir.path() / L"うら面 謹賀新年.pcu");
    ASSERT_NE(panel, nullptr) << "no print panel; shown instead: " << Utf8(running::OtherWindowTexts(program));
    SendMessageW(GetDlgItem(panel, kBothSidesButton), BM_CLICK, 0, 0);
    pctest::WaitUntil([] { return false; }, 500);
    HWND tabs = FindChildById(program.frame, 6002);
    const LRESULT before = tabs ? TabCtrl_GetItemCount(tabs) : -1;

    const std::filesystem::path card = dir.path() / L"寒中見舞い.pco";
    WriteFrontCard(card, u"寒中お見舞い申し上げます", false);
    const std::string exe = running::ProgramPath();
    pctest::ChildProcess second =
        pctest::ChildProcess::Start(L"\"" + std::wstring(exe.begin(), exe.end()) + L"\" \"" + card.wstring() + L"\"");
    ASSERT_TRUE(second.Started());
    HWND notice = running::WaitForOtherWindow(program, L"両面印刷の設定中", 20000);
    ASSERT_NE(notice, nullptr) << "no notice; shown instead: " << Utf8(running::OtherWindowTexts(program));
    pctest::SaveScreenshot(pctest::CaptureClient(notice), "both-sides-card-refused");
    PostMessageW(notice, WM_COMMAND, kYesButton, 0);
    EXPECT_TRUE(second.WaitForExit(20000).has_value());
    pctest::WaitUntil([] { return false; }, 800);
    if (tabs) {
        EXPECT_EQ(TabCtrl_GetItemCount(tabs), before) << "a card was opened all the same";
    }
    EXPECT_EQ(running::OtherWindowTexts(program), L"");
    CloseSavingTheBook(program);
}

// Per addressee with the record card under the panel: the card steps
// through the records and its tabs set a record's document; the card window
// shows the document of the record the card stands on. The print dialog's
// check box turns the question about frames outside the printable area off:
// 𠮷田's card has such a frame and prints without a question.
const Person kRecordCardPeople[] = {
    {u"山田　太郎", u"100-0001", u"東京都千代田区千代田1-1"},
    {u"𠮷田　三郎", u"510-0822", u"三重県四日市市芝田1丁目2番3号", u"様", u"花子"},
    {u"髙橋　一郎", u"514-0003", u"三重県津市桜橋2丁目191-4"},
    {u"株式会社　ｶﾞｲﾄﾞ", u"530-0001", u"大阪府大阪市北区梅田3丁目1番1号", u"御中"},
};
const char16_t* const kRecordCardMarks[] = {u"①", u"③", u"設定なし", u"②"};

TEST(PrintProgram, TheRecordCardSetsEachRecordsDocumentAndTheCardWindowFollows)
{
    constexpr int kCardAreaButton = 7008, kPrintButton = 7154, kSheetTabs = 6002, kDocumentTabs = 7125;
    constexpr int kNextRecord = 16687, kRecordName = 14, kWarnOutsideCheck = 2137;
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"宛先ごと カード.qnr";
    WriteBook(book, kRecordCardPeople, kRecordCardMarks);
    const std::filesystem::path cards[] = {dir.path() / L"年賀状.pco", dir.path() / L"寒中見舞い.pco",
                                           dir.path() / L"暑中見舞い はみ出し.pco"};
    WriteFrontCard(cards[0], u"謹賀新年", false);
    WriteFrontCard(cards[1], u"寒中お見舞い申し上げます", false);
    WriteFrontCard(cards[2], u"暑中お見舞い申し上げます", true);
    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);
    for (const auto& card : cards)
        OpenInRunningProgram(card);
    pctest::WaitUntil([] { return false; }, 1500);
    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    PostMessageW(program.frame, WM_COMMAND, ID_印刷確認を表示, 0);
    HWND panel = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (panel = PrintPanelOf(program.frame)) != nullptr; }, 10000))
        << "no print panel; shown instead: " << Utf8(running::OtherWindowTexts(program));
    HWND sheets = FindChildById(program.frame, kSheetTabs);
    ASSERT_NE(sheets, nullptr);
    RECT folded{};
    GetWindowRect(panel, &folded);

    // The first time: the notice; the record card is folded away until the
    // user asks for it.
    SwitchToPerAddressee(program, panel, "per-addressee-notice");
    HWND cardButton = GetDlgItem(panel, kCardAreaButton);
    EXPECT_TRUE(IsWindowVisible(cardButton));
    EXPECT_EQ(SendMessageW(cardButton, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(FindChildById(program.frame, kDocumentTabs), nullptr);
    PostMessageW(cardButton, BM_CLICK, 0, 0);
    HWND documentTabs = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (documentTabs = FindChildById(program.frame, kDocumentTabs)) != nullptr; },
                                  10000))
        << "no record card; shown instead: " << Utf8(running::OtherWindowTexts(program));
    HWND page = GetParent(documentTabs);
    RECT unfolded{};
    GetWindowRect(panel, &unfolded);
    EXPECT_GT(unfolded.bottom - unfolded.top, folded.bottom - folded.top + 30) << "the panel makes room for the card";
    EXPECT_EQ(TabCtrl_GetItemCount(documentTabs), 4) << "設定なし and the three cards";

    // 山田 (①) on the first card; 𠮷田 (③) on the third.
    EXPECT_EQ(ItemText(page, kRecordName), L"山田　太郎");
    EXPECT_TRUE(pctest::WaitUntil([&] { return TabCtrl_GetCurSel(sheets) == 0; }, 5000));
    EXPECT_EQ(TabCtrl_GetCurSel(documentTabs), 1);
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(kNextRecord, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, kNextRecord)));
    ASSERT_TRUE(pctest::WaitUntil([&] { return ItemText(page, kRecordName) == L"𠮷田　三郎"; }, 10000))
        << Utf8(ItemText(page, kRecordName));
    EXPECT_TRUE(pctest::WaitUntil([&] { return TabCtrl_GetCurSel(sheets) == 2; }, 5000))
        << "the card window shows " << TabCtrl_GetCurSel(sheets);
    EXPECT_EQ(TabCtrl_GetCurSel(documentTabs), 3);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 700);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "per-addressee-record-card");

    // 髙橋 has no document: the card window stays; the tab ② (寒中見舞い)
    // gives him that card, and the card window goes there.
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(kNextRecord, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, kNextRecord)));
    ASSERT_TRUE(pctest::WaitUntil([&] { return ItemText(page, kRecordName) == L"髙橋　一郎"; }, 10000));
    pctest::WaitUntil([] { return false; }, 500);
    EXPECT_EQ(TabCtrl_GetCurSel(sheets), 2);
    EXPECT_EQ(TabCtrl_GetCurSel(documentTabs), 0);
    TabCtrl_SetCurFocus(documentTabs, 2);
    EXPECT_EQ(TabCtrl_GetCurSel(documentTabs), 2);
    EXPECT_TRUE(pctest::WaitUntil([&] { return TabCtrl_GetCurSel(sheets) == 1; }, 5000))
        << "the card window shows " << TabCtrl_GetCurSel(sheets);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 700);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "per-addressee-record-card-chosen");

    // 印刷実行 with the question about frames outside the printable area off.
    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel, kPrintButton)));
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr) << "no print dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    HWND warn = GetDlgItem(dialog, kWarnOutsideCheck);
    EXPECT_EQ(SendMessageW(warn, BM_GETCHECK, 0, 0), BST_CHECKED) << "asked about until turned off";
    SendMessageW(warn, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageW(GetDlgItem(dialog, kConfirmEachCheck), BM_SETCHECK, BST_UNCHECKED, 0);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 500);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog), "per-addressee-print-dialog-no-warning");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    WaitForTheRun(program);
    EXPECT_EQ(running::OtherWindowTexts(program), L"") << "nothing asked, nothing left open";

    // ① 山田, ③ 𠮷田, ② 髙橋 and ｶﾞｲﾄﾞ: three jobs in list order.
    const std::vector<std::filesystem::path> pdfs = NewPdfs(before, 3, IsPerAddresseeCard);
    ASSERT_EQ(pdfs.size(), 3u) << "print jobs that reached the printer";
    const int pages[] = {1, 1, 2};
    const char* names[] = {"program-record-card-1-yamada.pdf", "program-record-card-2-yoshida.pdf",
                           "program-record-card-3-takahashi-guide.pdf"};
    for (std::size_t i = 0; i < pdfs.size(); ++i) {
        EXPECT_EQ(PdfPageCount(pdfs[i]), pages[i]) << i;
        KeepArtifact(pdfs[i], names[i]);
    }
    for (const auto& pdf : pdfs) {
        std::error_code error;
        std::filesystem::remove(pdf, error);
    }

    // The choice lasts while the program runs.
    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel, kPrintButton)));
    dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, kWarnOutsideCheck), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));

    EXPECT_TRUE(CloseSavingTheBook(program));
    std::vector<std::u16string> everyone;
    for (const Person& p : kRecordCardPeople)
        everyone.emplace_back(p.name);
    EXPECT_EQ(MarkedNames(book), everyone);
    EXPECT_EQ(NamesWithDocumentMark(book, u"②"), (std::vector<std::u16string>{u"髙橋　一郎", u"株式会社　ｶﾞｲﾄﾞ"}));
}

}  // namespace

namespace {

constexpr int kSendCheck = 2120, kSendYearBox = 2125;

// The book a new user has: the start's empty book, a CSV taken in through
// 他形式の取り込みナビ. False when a step did not come.
bool ImportThroughTheNavigator(const running::Program& program, const std::filesystem::path& csv)
{
    PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    return running::TakeCsvThroughTheNavigator(program, csv.wstring());
}

// The send record of the year's New Year card and the front's printed mark
// of each record of a saved book, by name: "○済", "喪", "" ...
std::vector<std::u16string> SendAndPrinted(const std::filesystem::path& book, int year)
{
    std::vector<std::u16string> rows;
    if (ADL_AppInit() != 0)
        return rows;
    if (ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0) >= 0) {
        for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
            CSprData name, mark;
            ADL_GetRecordItem(rid, 2, kNameItem, name);
            ADL_GetRecordItem(rid, 2, kPrintedItem, mark);
            ADLT_MIMAI_DATA cell{};
            ADL_GetMimaiDataOne(rid, 1, year, &cell);
            std::u16string row(name.Deref().ToText().View());
            row += u":";
            row += cell.send == 1 ? u"○" : cell.send == 2 ? u"喪" : u"";
            row += mark.Deref().ToText().View();
            rows.push_back(row);
        }
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
    return rows;
}

// A new user's road: the program's own empty book with a CSV imported, the
// back card the back mode makes with a text frame, the front card the front
// mode makes; the print panel offers that back card for two-sided printing
// and prints both sides of each record with send records; the record
// imported without a name (its card carries no addressee) is neither marked
// printed nor recorded as sent.
TEST(PrintProgram, ANewUsersImportedBookPrintsBothSidesOnTheBackCardTheProgramMade)
{
    constexpr int kBothSidesButton = 7166, kPrintButton = 7154, kBackList = 7172;
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"年賀状名簿.csv";
    pctest::WriteFileBytes(csv, "\xEF\xBB\xBF"
                                "氏名,フリガナ,郵便番号,住所1,住所2\r\n"
                                "髙橋 美和子,タカハシ ミワコ,514-0003,三重県津市桜橋2丁目191-4,ハイツ桜橋 203号室\r\n"
                                ",,812-0011,福岡県福岡市博多区博多駅前3-25-21,博多駅前ビジネスセンター11階\r\n"
                                "比嘉 さくら,ヒガ サクラ,900-0006,沖縄県那覇市おもろまち1-1-1,\r\n");
    const std::filesystem::path saved = dir.path() / L"年賀状2027.qnr";

    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    WaitForInputIdle(program.process.Handle(), 10000);
    ASSERT_TRUE(ImportThroughTheNavigator(program, csv)) << Utf8(running::OtherWindowTexts(program));
    PostMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    pctest::WaitUntil([] { return false; }, 1500);
    PostMessageW(program.frame, WM_COMMAND, ID_文章作成, 0);
    pctest::WaitUntil([] { return false; }, 1000);
    PostMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    pctest::WaitUntil([] { return false; }, 1500);
    PostMessageW(program.frame, WM_COMMAND, ID_印刷確認を表示, 0);
    HWND panel = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (panel = PrintPanelOf(program.frame)) != nullptr; }, 10000))
        << Utf8(running::OtherWindowTexts(program));
    SendMessageW(GetDlgItem(panel, kBothSidesButton), BM_CLICK, 0, 0);
    pctest::WaitUntil([] { return false; }, 500);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, kBackList))) << "the back card the program made is not offered";
    EXPECT_EQ(SendDlgItemMessageW(panel, kBackList, CB_GETCOUNT, 0, 0), 1);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "print-panel-new-back-card");

    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel, kPrintButton)));
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr) << "no two-sided dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    SendMessageW(GetDlgItem(dialog, kAllShownRadio), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(dialog, kConfirmEachCheck), BM_SETCHECK, BST_UNCHECKED, 0);
    if (SendMessageW(GetDlgItem(dialog, kSendCheck), BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageW(GetDlgItem(dialog, kSendCheck), BM_CLICK, 0, 0);
    wchar_t yearText[16] = {};
    SendMessageW(GetDlgItem(dialog, kSendYearBox), WM_GETTEXT, 16, reinterpret_cast<LPARAM>(yearText));
    const int year = _wtoi(yearText);
    EXPECT_GE(year, 2026);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    WaitForTheRun(program);
    EXPECT_EQ(running::OtherWindowTexts(program), L"");
    const std::filesystem::path pdf = NewPdf(before, kOurPeople);
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer";
    EXPECT_EQ(PdfPageCount(pdf), 6) << "front and back of the three records";
    KeepArtifact(pdf, "program-new-user-two-sided.pdf");
    std::error_code error;
    std::filesystem::remove(pdf, error);

    // The new book has no file: the close question saves it under a name.
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    for (int asked = 0; asked < 4; ++asked) {
        HWND question = running::WaitForOtherWindow(program, L"保存しますか", 10000);
        if (!question)
            break;
        const bool card = running::WindowTexts(question).find(L"はがき") != std::wstring::npos;
        PostMessageW(question, WM_COMMAND, card ? kNoButton : kYesButton, 0);
        pctest::WaitUntil([&] { return !IsWindow(question); }, 5000);
        if (!card) {
            ASSERT_TRUE(running::AnswerFileDialog(program, saved.wstring())) << Utf8(running::OtherWindowTexts(program));
            if (HWND details = running::WaitForOtherWindow(program, L"", 10000, 11093))
                PostMessageW(details, WM_COMMAND, IDOK, 0);
        }
    }
    EXPECT_EQ(program.process.WaitForExit(30000), 0u) << Utf8(running::OtherWindowTexts(program));
    program = running::Program{};
    EXPECT_EQ(SendAndPrinted(saved, year),
              (std::vector<std::u16string>{u"髙橋 美和子:○済", u":", u"比嘉 さくら:○済"}));
}

}  // namespace

namespace {

// Inked pixels of the card, in 0.01 mm of the card: their bounds and how
// many lie outside the frame by more than the tolerance.
struct InkSeen {
    PcxRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    int inside = 0;
    int outside = 0;
};

template <class IsInk>
InkSeen InkAround(const PcxRect& frame, std::int32_t tolerance, int width, int height, double unitsPerPixel, IsInk isInk)
{
    InkSeen seen;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!isInk(x, y))
                continue;
            const auto ux = static_cast<std::int32_t>((x + 0.5) * unitsPerPixel);
            const auto uy = static_cast<std::int32_t>((y + 0.5) * unitsPerPixel);
            if (ux < frame.left - tolerance || ux > frame.right + tolerance || uy < frame.top - tolerance ||
                uy > frame.bottom + tolerance) {
                ++seen.outside;
                continue;
            }
            ++seen.inside;
            seen.bounds = {std::min(seen.bounds.left, ux), std::min(seen.bounds.top, uy), std::max(seen.bounds.right, ux),
                           std::max(seen.bounds.bottom, uy)};
        }
    return seen;
}

// The card on screen: the white paper inside the view, in the frame's
// client coordinates, and the ink on it. The pointer is moved off the card
// first: resting over a frame it shows the frame's tip, which is not the card.
InkSeen ScreenInk(const running::Program& program, HWND view, const PcxRect& textFrame, const char* screenshot)
{
    const HWND frame = program.frame;
    RECT outside{};
    GetWindowRect(frame, &outside);
    SetCursorPos(outside.left + 8, outside.bottom - 8);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !running::ShownWindowOfClass(program, L"tooltips_class32"); }, 10000))
        << "a tip stays over the card";
    RECT box{};
    GetClientRect(view, &box);
    MapWindowPoints(view, frame, reinterpret_cast<POINT*>(&box), 2);
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pctest::WaitUntil([] { return false; }, 700);
    const pctest::Capture shown = pctest::CaptureClient(frame);
    pctest::SaveScreenshot(shown, screenshot);
    const RECT paper = shown.Find(box, RGB(255, 255, 255));
    const int width = paper.right - paper.left, height = paper.bottom - paper.top;
    if (width < 100)
        return {};
    // Three pixels for the frame's outline and the rounding of the zoom.
    const double unitsPerPixel = 10000.0 / width;
    return InkAround(textFrame, std::int32_t(3 * unitsPerPixel), width, height, unitsPerPixel, [&](int x, int y) {
        const COLORREF c = shown.At(paper.left + x, paper.top + y);
        return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
    });
}

const PcxAreaRecord* TextFrameOf(PCXDOC doc)
{
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        if (const PcxAreaRecord* area = PCX_GetAreaData(doc, i); area->areaType == 6)
            return area;
    return nullptr;
}

// The card's text frame as saved, and its text.
bool SavedTextFrame(const std::filesystem::path& file, PcxRect& rect, std::u16string& text)
{
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    bool found = false;
    if (doc && PCX_Load(doc, request.get(), nullptr) != 0)
        if (const PcxAreaRecord* area = TextFrameOf(doc)) {
            rect = area->rect;
            text.assign(reinterpret_cast<const char16_t*>(area->frameText.text), std::size_t(area->frameText.length));
            found = true;
        }
    PCX_Close(doc);
    return found;
}

// The text format the message frame is written in.
enum class MessageFormat {
    NewUser,             // what a new user's text frames start with
    TwentyPointsAcross,  // 20 points across the card, set in フォント・書式
};

// フォント・書式 on the selected text frame: 20 points across the card,
// confirmed (also the format new frames start with from now on).
void FormatTwentyPointsAcross(const running::Program& program)
{
    PostMessageW(program.frame, WM_COMMAND, ID_フォント_書式, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, CTextFrameFormatDialog::kTab);
    ASSERT_NE(dialog, nullptr) << Utf8(running::OtherWindowTexts(program));
    HWND size = pctest::FindDescendantById(dialog, CTextFrameLayoutPage::kSize);
    HWND across = pctest::FindDescendantById(dialog, CTextFrameLayoutPage::kHorizontal);
    ASSERT_TRUE(size && across);
    SendMessageW(size, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"20"));
    SendMessageW(GetParent(size), WM_COMMAND, MAKEWPARAM(CTextFrameLayoutPage::kSize, CBN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(size));
    SendMessageW(across, BM_CLICK, 0, 0);
    wchar_t shown[16] = {};
    SendMessageW(size, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, L"20.0");
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
}

// A message in a frame made smaller than its text, by a drag of the frame's
// corner: the screen, the print image and the printed card all show the
// frame's share of the text, cut at the frame, and nothing past it.
void OverflowingTextPrintsAsShown(MessageFormat format)
{
    const std::wstring message =
        L"寒中お見舞い申し上げます。昨年は大変お世話になりました。本年もどうぞよろしくお願い申し上げます。"
        L"皆様のご健康とご多幸を心よりお祈りいたします。春にはまた三重の実家へ帰りますので、ぜひお会いしましょう。"
        L"お子さんたちにもよろしくお伝えください。寒さ厳しき折、くれぐれもご自愛ください。";
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / L"寒中見舞い.pcu";
    // The frame is written in a new user's text format, whatever size and
    // direction an earlier test confirmed in the format dialog.
    running::ForgetTextFrameFormat();
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    WaitForInputIdle(program.process.Handle(), 10000);
    PostMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
    HWND view = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (view = shown::ShownCardView(program.frame)) != nullptr; }, 10000));
    pctest::WaitUntil([] { return false; }, 1000);
    // Typed into the text screen's box that 文章の追加 leaves the keyboard in;
    // the screen closed again, so that the card has the window's width.
    ASSERT_TRUE(cardprogram::AddTextFrameTyped(program, message));
    if (format == MessageFormat::TwentyPointsAcross)
        FormatTwentyPointsAcross(program);
    PostMessageW(program.frame, WM_COMMAND, ID_設定画面を閉じる, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (view = shown::ShownCardView(program.frame)) != nullptr; }, 10000));
    pctest::WaitUntil([] { return false; }, 1000);
    PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring(), 60000)) << Utf8(running::OtherWindowTexts(program));
    PcxRect typed{};
    std::u16string text;
    ASSERT_TRUE(pctest::WaitUntil([&] { return SavedTextFrame(file, typed, text); }, 10000));
    ASSERT_EQ(Utf8(std::wstring(text.begin(), text.end())), Utf8(message));

    // The frame's lower left corner dragged in along its diagonal (a corner
    // keeps the frame's proportions): right by a quarter of its width, 20 mm
    // at the most (a new frame of vertical text is narrow), and up by as
    // much of its height.
    const std::int32_t shift = std::min<std::int32_t>(2000, (typed.right - typed.left) / 4);
    const std::int32_t lift = shift * (typed.bottom - typed.top) / (typed.right - typed.left);
    {
        RECT box{};
        GetClientRect(view, &box);
        MapWindowPoints(view, program.frame, reinterpret_cast<POINT*>(&box), 2);
        const pctest::Capture shown = pctest::CaptureClient(program.frame);
        RECT paper = shown.Find(box, RGB(255, 255, 255));
        ASSERT_GT(paper.right - paper.left, 100);
        OffsetRect(&paper, -box.left, -box.top);
        const double unitsPerPixel = 10000.0 / (paper.right - paper.left);
        const POINT grab{paper.left + LONG(typed.left / unitsPerPixel), paper.top + LONG(typed.bottom / unitsPerPixel)};
        pctest::PostMouse(view, WM_LBUTTONDOWN, grab, MK_LBUTTON);
        for (int step = 1; step <= 4; ++step)
            pctest::PostMouse(view, WM_MOUSEMOVE,
                              POINT{grab.x + LONG(step * shift / 4 / unitsPerPixel), grab.y - LONG(step * lift / 4 / unitsPerPixel)},
                              MK_LBUTTON);
        pctest::PostMouse(view, WM_LBUTTONUP, POINT{grab.x + LONG(shift / unitsPerPixel), grab.y - LONG(lift / unitsPerPixel)});
        // A click on the empty card above lets the frame go: no handles.
        const POINT empty{paper.left + LONG(1000 / unitsPerPixel), paper.top + LONG(1000 / unitsPerPixel)};
        pctest::PostMouse(view, WM_LBUTTONDOWN, empty, MK_LBUTTON);
        pctest::PostMouse(view, WM_LBUTTONUP, empty);
    }
    PostMessageW(program.frame, WM_COMMAND, ID_はがき上書き保存, 0);
    PcxRect frame = typed;
    ASSERT_TRUE(pctest::WaitUntil([&] { return SavedTextFrame(file, frame, text) && frame.left > typed.left; }, 10000));
    EXPECT_NEAR(frame.left - typed.left, shift, 150);
    EXPECT_NEAR(typed.bottom - frame.bottom, lift, 150);
    EXPECT_EQ(frame.right, typed.right);

    const std::string shot = format == MessageFormat::NewUser ? "print-overflowing-text" : "print-overflowing-large-text";
    const InkSeen screen = ScreenInk(program, view, frame, (shot + "-screen").c_str());
    EXPECT_GT(screen.inside, 500) << "no text in the frame on screen";
    EXPECT_EQ(screen.outside, 0) << "text past the frame on screen";
    SendMessageW(program.frame, WM_COMMAND, ID_印刷イメージモード, 0);
    const InkSeen image = ScreenInk(program, view, frame, (shot + "-image").c_str());
    SendMessageW(program.frame, WM_COMMAND, ID_印刷イメージモード, 0);
    EXPECT_GT(image.inside, 500) << "no text in the frame in the print image";
    EXPECT_EQ(image.outside, 0) << "text past the frame in the print image";

    PostMessageW(program.frame, WM_COMMAND, ID_印刷設定, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr) << Utf8(running::OtherWindowTexts(program));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    WaitForTheRun(program);
    const std::filesystem::path pdf = NewPdf(before, spooled::TitledAs(file.stem().wstring()));
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer";
    KeepArtifact(pdf, shot.substr(6) + "-frame.pdf");
    EXPECT_EQ(PdfPageCount(pdf), 1);

    // The printed page at 200 dpi (the postcard is the page) and its text.
    constexpr int kDpi = 200;
    const std::filesystem::path stem = dir.path() / "page";
    ASSERT_TRUE(pdfpages::RunOnHost("pdftoppm -gray -r " + std::to_string(kDpi) + " -f 1 -l 1 -singlefile '" + pdfpages::HostPath(pdf) + "' '" +
                              pdfpages::HostPath(stem) + "'; pdftotext -raw -f 1 -l 1 '" + pdfpages::HostPath(pdf) + "' '" +
                              pdfpages::HostPath(dir.path() / "page.txt") + "'",
                          dir));
    const pdfpages::PageImage page = pdfpages::ReadPageImage(dir.path() / "page.pgm");
    ASSERT_GT(page.width, 0) << "no rendered page";
    const InkSeen printed = InkAround(frame, 50, page.width, page.height, 2540.0 / kDpi,
                                      [&](int x, int y) { return page.Ink(x, y); });
    EXPECT_GT(printed.inside, 500) << "no text in the frame on paper";
    EXPECT_EQ(printed.outside, 0) << "text past the frame on paper";
    // Paper shows the same columns as the print image: the text's ink spans
    // the same stretch of the frame, give or take a pixel of the screen.
    EXPECT_NEAR(printed.bounds.left, image.bounds.left, 100);
    EXPECT_NEAR(printed.bounds.right, image.bounds.right, 100);
    EXPECT_NEAR(printed.bounds.top, image.bounds.top, 100);
    EXPECT_NEAR(printed.bounds.bottom, image.bounds.bottom, 100);
    std::ifstream in(dir.path() / "page.txt", std::ios::binary);
    const std::string printedText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* start : {"寒", "舞", "申"})
        EXPECT_NE(printedText.find(start), std::string::npos) << start << " is not printed: " << printedText;
    for (const char* cut : {"愛", "厳", "伝"})
        EXPECT_EQ(printedText.find(cut), std::string::npos) << cut << " is past the frame but printed: " << printedText;
    std::error_code error;
    std::filesystem::remove(pdf, error);

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}

TEST(PrintProgram, TextThatOverflowsItsFramePrintsAsTheScreenShowsIt)
{
    OverflowingTextPrintsAsShown(MessageFormat::NewUser);
}

// The same in large text across the card: the last line the frame holds
// ends on paper where it ends on the screen.
TEST(PrintProgram, LargeTextAcrossThatOverflowsItsFramePrintsAsTheScreenShowsIt)
{
    OverflowingTextPrintsAsShown(MessageFormat::TwentyPointsAcross);
}

}  // namespace

// Message sides with nothing on them (no frame, no background), saved and
// opened again in a new run, then printed: the program says there is
// nothing to print, or prints a blank page, and goes on running. Opened,
// the card has no history to undo (undo once failed with a message).
TEST(PrintProgram, AnEmptyBackCardOpenedAgainPrintsWithoutEndingTheProgram)
{
    constexpr int kShownCardRadio = 2113, kConfirmEachCheck = 9253;
    for (const wchar_t* name : {L"白紙のうら面.pcu", L"𠮷田家 うら面（下書き）.pcu"}) {
        SCOPED_TRACE(Utf8(name));
        pctest::TempDir dir;
        const std::filesystem::path file = dir.path() / name;
        running::ForgetLastMode();
        running::Program program = running::Start();
        ASSERT_NE(program.frame, nullptr);
        WaitForInputIdle(program.process.Handle(), 5000);
        pctest::PumpFor(500);
        PostMessageW(program.frame, WM_COMMAND, ID_うら編集, 0);
        pctest::PumpFor(1500);
        PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
        ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring())) << Utf8(running::OtherWindowTexts(program));
        ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
        running::Close(program);

        program = running::Start();
        ASSERT_NE(program.frame, nullptr);
        WaitForInputIdle(program.process.Handle(), 5000);
        PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
        ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
        pctest::PumpFor(1500);
        // Opened, the card has no history: undo and redo do nothing and ask nothing.
        for (const UINT command : {ID_取り消し, ID_取り消しを戻す}) {
            PostMessageW(program.frame, WM_COMMAND, command, 0);
            EXPECT_EQ(running::WaitForOtherWindow(program, L"", 2000, IDOK), nullptr)
                << command << ": " << Utf8(running::OtherWindowTexts(program));
            if (HWND told = running::WaitForOtherWindow(program, L"", 0, IDOK))
                PostMessageW(told, WM_COMMAND, IDOK, 0);
        }
        pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "print-empty-back-card-opened");
        const std::set<std::filesystem::path> before = SpooledPdfs();
        PostMessageW(program.frame, WM_COMMAND, ID_印刷設定, 0);
        HWND print = running::WaitForOtherWindow(program, L"印刷する内容がありません", 10000, kShownCardRadio);
        ASSERT_NE(print, nullptr) << "neither the print dialog nor the notice came";
        if (GetDlgItem(print, kShownCardRadio)) {
            SendMessageW(GetDlgItem(print, kShownCardRadio), BM_CLICK, 0, 0);
            SendMessageW(GetDlgItem(print, kConfirmEachCheck), BM_SETCHECK, BST_UNCHECKED, 0);
            PostMessageW(print, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(print); }, 10000));
            print = running::WaitForOtherWindow(program, L"印刷する内容がありません", 15000);
        }
        EXPECT_FALSE(program.process.WaitForExit(0).has_value()) << "the program ended";
        if (print) {
            pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {print}), "print-empty-back-card");
            PostMessageW(print, WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(pctest::WaitUntil([&] { return !IsWindow(print); }, 5000));
        } else {
            EXPECT_FALSE(NewPdf(before, spooled::TitledAs(file.stem().wstring()), 20000).empty())
                << "no notice and no page: " << Utf8(running::OtherWindowTexts(program));
        }
        EXPECT_FALSE(program.process.WaitForExit(0).has_value()) << "the program ended";
        running::Close(program);
    }
}

namespace {

// Fifty addressees: ten families in ten towns, five first names each. The
// first card's town is in no other test's book, so the job's PDF is known
// by it.
constexpr const char16_t* kSurnames[] = {u"佐藤", u"鈴木", u"髙橋", u"田中", u"伊藤",
                                         u"渡邊", u"山本", u"中村", u"小林", u"齋藤"};
constexpr const char16_t* kGivenNames[] = {u"　一郎", u"　花子", u"　健太", u"　美咲", u"　翔太"};
constexpr std::pair<const char16_t*, const char16_t*> kTowns[] = {
    {u"013-0036", u"秋田県横手市駅前町8-2"},      {u"514-0003", u"三重県津市桜橋2丁目191-4"},
    {u"060-0001", u"北海道札幌市中央区北1条西2丁目"}, {u"980-0811", u"宮城県仙台市青葉区一番町3-7-1"},
    {u"460-0008", u"愛知県名古屋市中区栄3丁目5-12"}, {u"700-0023", u"岡山県岡山市北区駅前町1-8-1"},
    {u"790-0001", u"愛媛県松山市一番町4-3"},          {u"900-0015", u"沖縄県那覇市久茂地1-1-1"},
    {u"381-0000", u"長野県長野市大字鶴賀"},            {u"850-0032", u"長崎県長崎市興善町6-5"},
};

struct FiftyAddressees {
    std::vector<std::u16string> names, postals, addresses;
    std::vector<Person> people;

    FiftyAddressees()
    {
        for (const char16_t* given : kGivenNames)
            for (std::size_t family = 0; family < std::size(kSurnames); ++family) {
                names.push_back(std::u16string(kSurnames[family]) + given);
                postals.emplace_back(kTowns[family].first);
                addresses.emplace_back(kTowns[family].second);
            }
        for (std::size_t i = 0; i < names.size(); ++i)
            people.push_back({names[i].c_str(), postals[i].c_str(), addresses[i].c_str()});
    }
};

// The counted card in "%d / %d件目", 0 before the window shows one.
int CountedCard(HWND progress)
{
    wchar_t text[64] = {};
    GetDlgItemTextW(progress, 9261, text, 64);
    return _wtoi(text);
}

}  // namespace

// 中止 in the progress window of a fifty-card run: the cards that went to
// the printer are the records marked 済, those after the stop stay unmarked.
TEST(PrintProgram, StoppingAFiftyCardRunMarksOnlyTheCardsThatPrinted)
{
    constexpr int kProgressText = 9261;
    const FiftyAddressees book50;
    ASSERT_EQ(book50.people.size(), 50u);
    const std::set<std::filesystem::path> before = SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"年賀状 五十件.qnr";
    WriteBook(book, book50.people);

    running::Program program = LaunchOnFrontCard(book);
    ASSERT_NE(program.frame, nullptr);
    PostMessageW(program.frame, WM_COMMAND, ID_印刷設定, 0);
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr) << "no print dialog; shown instead: " << Utf8(running::OtherWindowTexts(program));
    SendMessageW(GetDlgItem(dialog, kAllShownRadio), BM_CLICK, 0, 0);
    SendMessageW(GetDlgItem(dialog, kConfirmEachCheck), BM_SETCHECK, BST_UNCHECKED, 0);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);

    HWND progress = running::WaitForOtherWindow(program, L"", 20000, kProgressText);
    ASSERT_NE(progress, nullptr) << "no progress window; shown instead: " << Utf8(running::OtherWindowTexts(program));
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(progress) || CountedCard(progress) >= 3; }, 30000, 20));
    ASSERT_TRUE(IsWindow(progress)) << "the run ended before 中止 could be pressed";
    pctest::SaveScreenshot(pctest::CaptureClient(progress), "print-abort");
    const int seen = CountedCard(progress);
    // A busy machine may take the click late: it is pressed until the window goes.
    pctest::WaitUntil(
        [&] {
            if (IsWindow(progress))
                PostMessageW(GetDlgItem(progress, IDCANCEL), BM_CLICK, 0, 0);
            return !IsWindow(progress);
        },
        20000, 200);
    EXPECT_FALSE(IsWindow(progress));
    WaitForTheRun(program);
    EXPECT_EQ(running::OtherWindowTexts(program), L"") << "a stop is no failure to report";

    const std::filesystem::path pdf = NewPdf(before, spooled::HoldsText("秋田県横手市駅前町"));
    ASSERT_FALSE(pdf.empty()) << "the cards before the stop reach the printer";
    KeepArtifact(pdf, "print-abort.pdf");
    const int pages = PdfPageCount(pdf);
    // The window counts the card it is about to print: those before it went out.
    EXPECT_GE(pages, seen - 1) << "every card before the one counted at the stop printed";
    EXPECT_LT(pages, 50) << "the stop ended the run";

    EXPECT_TRUE(CloseSavingTheBook(program));
    const std::vector<std::u16string> marked = MarkedNames(book);
    ASSERT_EQ(static_cast<int>(marked.size()), pages) << "one mark for each printed card, no more";
    EXPECT_TRUE(std::equal(marked.begin(), marked.end(), book50.names.begin()))
        << "the marked records are the first ones, in the order they printed";
    if (pages > 0 && pages < 50) {
        // The last printed card carries its addressee; the first unprinted one is nowhere in the job.
        const std::u16string& last = book50.names[static_cast<std::size_t>(pages) - 1];
        const std::u16string& next = book50.names[static_cast<std::size_t>(pages)];
        const auto utf8 = [](const std::u16string& text) { return Utf8(std::wstring(text.begin(), text.end())); };
        EXPECT_TRUE(spooled::HoldsText(utf8(last))(pdf)) << utf8(last);
        EXPECT_FALSE(spooled::HoldsText(utf8(next))(pdf)) << utf8(next);
    }
    std::error_code error;
    std::filesystem::remove(pdf, error);
}

// A customer barcode moved up into the postmark band of a new front card:
// 印刷設定 refuses with the notice (its warning, its texts), ヘルプ says the
// help file is missing and 確認 ends the command with nothing printed. Under
// the address the same barcode goes on to the print dialog. All through the
// menus, the keyboard and the mouse of a new user's program.
namespace barcodenotice {

std::wstring FieldText(HWND field)
{
    wchar_t text[16] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(field, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &length);
    return text;
}

// The text typed over a field's own, as the user clicks into it and types.
bool TypeInto(HWND field, const std::wstring& text)
{
    pctest::SendClick(field, 5, 5);
    SendMessageW(field, EM_SETSEL, 0, -1);
    running::PostTypedText(field, text);
    return pctest::WaitUntil([&] { return FieldText(field) == text; }, 5000);
}

// A dialog's OK clicked; true once it has gone (a refusal is reported).
bool ClickOk(const running::Program& program, HWND dialog)
{
    pctest::PostClick(GetDlgItem(dialog, IDOK), 5, 5);
    if (pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000))
        return true;
    for (HWND other : running::OtherWindows(program))
        ADD_FAILURE() << Utf8(running::WindowTexts(other));
    return false;
}

// 書式 > 枠のサイズ・位置 on the selected frame: its top left in mm.
bool PlaceSelectedFrame(const running::Program& program, const wchar_t* x, const wchar_t* y)
{
    menukeys::MenuKeys(program.frame, {'O', 'Z'});
    HWND place = running::WaitForOtherWindow(program, L"横位置");
    return place && TypeInto(GetDlgItem(place, CNumericPositionDialog::kX), x) &&
           TypeInto(GetDlgItem(place, CNumericPositionDialog::kY), y) && ClickOk(program, place);
}

}  // namespace barcodenotice

TEST(PrintProgram, ABarcodeOutsideItsAreaStopsPrintingWithTheNotice)
{
    using namespace barcodenotice;
    constexpr int kShownCardRadio = 2113;
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    menukeys::MenuKeys(program.frame, {'M', 'A'});  // おもて作成モード
    menukeys::MenuKeys(program.frame, {'F', 'N'});  // 新規作成
    ASSERT_TRUE(pctest::WaitUntil([&] { return shown::ShownCardView(program.frame) != nullptr; }, 10000));
    WaitForInputIdle(program.process.Handle(), 10000);
    menukeys::MenuKeys(program.frame, {'I', 'B'});  // カスタマバーコードの追加
    WaitForInputIdle(program.process.Handle(), 10000);

    // 8 points, the smallest size the post office reads: short enough to lie
    // across the card inside its margins.
    menukeys::MenuKeys(program.frame, {'O', 'F'});  // フォント・書式 of the barcode
    HWND format = running::WaitForOtherWindow(program, L"", 10000, CBarcodeFormatDialog::kSize);
    ASSERT_NE(format, nullptr) << Utf8(running::OtherWindowTexts(program));
    HWND size = GetDlgItem(format, CBarcodeFormatDialog::kSize);
    HWND sizeEdit = GetWindow(size, GW_CHILD) ? GetWindow(size, GW_CHILD) : size;
    ASSERT_TRUE(TypeInto(sizeEdit, L"8"));
    ASSERT_TRUE(ClickOk(program, format));

    // Under the address it prints: the print dialog comes, and is cancelled.
    ASSERT_TRUE(PlaceSelectedFrame(program, L"15", L"120"));
    menukeys::MenuKeys(program.frame, {'F', 'R'});  // 印刷設定
    HWND print = running::WaitForOtherWindow(program, L"", 10000, kShownCardRadio);
    ASSERT_NE(print, nullptr) << Utf8(running::OtherWindowTexts(program));
    PostMessageW(print, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(print); }, 10000));

    // Up in the postmark band it does not.
    ASSERT_TRUE(PlaceSelectedFrame(program, L"15", L"10"));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "barcode-outside-card");
    menukeys::MenuKeys(program.frame, {'F', 'R'});
    HWND notice = running::WaitForOtherWindow(program, L"", 10000, CBarcodeOutsideDlg::kConfirm);
    ASSERT_NE(notice, nullptr) << Utf8(running::OtherWindowTexts(program));
    wchar_t caption[32] = {};
    GetWindowTextW(notice, caption, 32);
    EXPECT_EQ(std::wstring(caption), L"印刷");
    EXPECT_NE(SendDlgItemMessageW(notice, CBarcodeOutsideDlg::kIcon, STM_GETICON, 0, 0), 0) << "its warning sign";
    const std::wstring texts = running::WindowTexts(notice);
    EXPECT_NE(texts.find(L"カスタマバーコードが規定領域からはみ出しているため"), std::wstring::npos) << Utf8(texts);
    EXPECT_NE(texts.find(L"印刷を実行できません。"), std::wstring::npos) << Utf8(texts);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {notice}), "barcode-outside-notice");
    EXPECT_TRUE(running::HelpSaysTheHelpFileIsMissing(program, notice, GetDlgItem(notice, IDHELP), false,
                                                       "barcode-outside-help"));
    pctest::PostClick(GetDlgItem(notice, CBarcodeOutsideDlg::kConfirm), 5, 5);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(notice); }, 10000));
    pctest::PumpFor(1000);
    EXPECT_EQ(running::OtherWindowTexts(program), L"") << "no print dialog follows the refusal";

    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    running::AnswerCloseQuestions(program);
}
