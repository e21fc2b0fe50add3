// The address-list print in the running program: a new user's book of 300
// imported from a CSV through 他形式の取り込みナビ, 一覧印刷 in the
// address-book mode, the simple panel's 印刷実行 to the PDF printer, and
// the tabbed panel (詳細設定) with chosen columns, a title and a header; the
// PDFs hold every name in the list's order.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "PdfPages.h"
#include "SpooledPdfs.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace {

constexpr int kPrintButton = 7154, kAllShownRadio = 13081, kCounts = 13084, kPrinterName = 7156;
constexpr int kPreviewTitle = 7186, kNextPage = 7188;
constexpr int kTitle = 7000, kPrintedList = 13069, kNotPrintedList = 13060, kMoveOut = 13065;
constexpr int kTabs = 31744, kListNames = 13061, kMoveIn = 13064, kTitleAlign = 13196, kTitleText = 13198,
              kTitleDialog = 13210, kHeaderPos = 13051, kHeaderText = 13052, kHeaderDialog = 13222;
constexpr int kBorder = 13046, kHeadShadow = 13232, kHeadShadowColor = 13201, kOddFill = 13049, kOddFillColor = 13208,
              kResetFills = 13286;
constexpr int kWidthList = 13031, kFitChars = 13035, kShrinkWidth = 13042, kBodySize = 13038;
constexpr int kWidthEditor = 13095, kEditWidthButton = 13030, kStoreWidths = 13043;
constexpr int kCopies = 13059, kRangeRadio = 13082, kRangeFrom = 13057, kRangeTo = 13058;
constexpr int kAnswerYesButton = 1008;

// Surnames and given names in the order of their readings, so that the
// list shows the records in the order they are written whether it keeps
// the file's order or sorts by reading.
struct Name {
    const char* kanji;
    const char* kana;
};
const Name kSurnames[] = {
    {"相田", "アイダ"}, {"井上", "イノウエ"}, {"上野", "ウエノ"}, {"遠藤", "エンドウ"}, {"太田", "オオタ"},
    {"加藤", "カトウ"}, {"木村", "キムラ"}, {"久保", "クボ"}, {"小林", "コバヤシ"}, {"佐藤", "サトウ"},
    {"清水", "シミズ"}, {"鈴木", "スズキ"}, {"関", "セキ"}, {"田中", "タナカ"}, {"辻", "ツジ"},
    {"中村", "ナカムラ"}, {"林", "ハヤシ"}, {"松本", "マツモト"}, {"山田", "ヤマダ"}, {"渡辺", "ワタナベ"},
};
const Name kGiven[] = {
    {"明", "アキラ"}, {"一郎", "イチロウ"}, {"恵美", "エミ"}, {"和子", "カズコ"}, {"健太", "ケンタ"},
    {"さくら", "サクラ"}, {"翔太", "ショウタ"}, {"拓也", "タクヤ"}, {"直美", "ナオミ"}, {"花子", "ハナコ"},
    {"浩", "ヒロシ"}, {"誠", "マコト"}, {"美咲", "ミサキ"}, {"悠斗", "ユウト"}, {"亮", "リョウ"},
};
const char* const kPlaces[] = {
    "北海道札幌市中央区北一条西2-1", "宮城県仙台市青葉区国分町3-7-1", "東京都千代田区丸の内1-9-1",
    "神奈川県横浜市西区みなとみらい2-3-1", "愛知県名古屋市中村区名駅1-1-4", "京都府京都市下京区烏丸通塩小路下ル東塩小路町721-1",
    "大阪府大阪市北区梅田3-1-1", "福岡県福岡市博多区博多駅中央街1-1", "沖縄県那覇市泉崎1-2-2", "三重県津市広明町13",
};

// The CSV of 300 addressees and their names (without the blank) in order.
std::vector<std::string> WriteBook(const std::filesystem::path& csv)
{
    std::string text = "\xEF\xBB\xBF氏名,フリガナ,郵便番号,住所1,住所2\r\n";
    std::vector<std::string> names;
    for (const Name& surname : kSurnames)
        for (const Name& given : kGiven) {
            const int n = static_cast<int>(names.size());
            char postal[16];
            std::snprintf(postal, sizeof postal, "%03d-%04d", 100 + n % 800, (n * 37) % 10000);
            text += std::string(surname.kanji) + " " + given.kanji + "," + surname.kana + " " + given.kana + "," + postal +
                    "," + kPlaces[n % 10] + "," + (n % 3 == 0 ? "コーポ" + std::to_string(n + 1) + "号室" : "") + "\r\n";
            names.push_back(std::string(surname.kanji) + given.kanji);
        }
    pctest::WriteFileBytes(csv, text);
    return names;
}

// The simple list-print panel on screen, or null.
HWND ListPrintPanelOf(HWND frame)
{
    return running::FindVisibleChild(frame, [](HWND window) {
        return GetDlgItem(window, kPrintButton) && GetDlgItem(window, kAllShownRadio) && !GetDlgItem(window, 31744);
    });
}

HWND PreviewPanelOf(HWND frame)
{
    return running::FindVisibleChild(
        frame, [](HWND window) { return GetDlgItem(window, kPreviewTitle) && GetDlgItem(window, kNextPage); });
}

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// The text with every blank and line end taken out.
std::string Flat(const std::string& text)
{
    std::string flat;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\n' || c == '\r' || c == '\f' || c == '\t')
            continue;
        // U+3000, the ideographic blank.
        if (c == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            static_cast<unsigned char>(text[i + 2]) == 0x80) {
            i += 2;
            continue;
        }
        flat += text[i];
    }
    return flat;
}

// The tabbed list-print panel on screen, or null.
HWND TabPanelOf(HWND frame)
{
    return running::FindVisibleChild(frame, [](HWND window) { return GetDlgItem(window, kPrintButton) && GetDlgItem(window, kTabs); });
}

// The page of the tabbed panel that holds the control id, shown or not.
HWND PageWith(HWND panel, int id)
{
    for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, id))
            return child;
    return nullptr;
}

std::wstring ListLine(HWND dialog, int id, int line)
{
    wchar_t text[256] = {};
    const LRESULT length = SendDlgItemMessageW(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    if (length <= 0 || length >= 256)
        return {};
    SendDlgItemMessageW(dialog, id, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
    return text;
}

int FindLine(HWND dialog, int id, const std::wstring& text)
{
    const int count = static_cast<int>(SendDlgItemMessageW(dialog, id, LB_GETCOUNT, 0, 0));
    for (int line = 0; line < count; ++line)
        if (ListLine(dialog, id, line) == text)
            return line;
    return -1;
}

void Click(HWND dialog, int id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void Choose(HWND dialog, int id, int index)
{
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Clicks the tab of the given index as the mouse does.
bool ClickTab(HWND panel, int index)
{
    const HWND tabs = GetDlgItem(panel, kTabs);
    RECT item{};
    LRESULT found = 0;
    if (!pctest::SendWithBufferInProcess(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), &item, sizeof item, &found) ||
        !found)
        return false;
    pctest::SendClick(tabs, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == index;
}

// A list box line's rectangle in the list's client coordinates.
RECT LineRect(HWND dialog, int id, int line)
{
    // The system carries the rectangle across to the program and back.
    RECT item{};
    SendDlgItemMessageW(dialog, id, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    return item;
}

// A left click at a point of a list line, through the program's message loop.
void ClickLine(HWND dialog, int id, int line, bool onTheRight)
{
    const RECT item = LineRect(dialog, id, line);
    const POINT at{onTheRight ? item.right - 8 : item.left + 12, (item.top + item.bottom) / 2};
    pctest::PostMouse(GetDlgItem(dialog, id), WM_LBUTTONDOWN, at, MK_LBUTTON);
    pctest::PostMouse(GetDlgItem(dialog, id), WM_LBUTTONUP, at);
}

// Clicks into a field (the field left behind takes what was typed in it)
// and types over what it held.
void TypeOver(HWND dialog, int id, const std::wstring& text)
{
    const HWND field = GetDlgItem(dialog, id);
    const POINT at{4, 4};
    pctest::PostMouse(field, WM_LBUTTONDOWN, at, MK_LBUTTON);
    pctest::PostMouse(field, WM_LBUTTONUP, at);
    PostMessageW(field, EM_SETSEL, 0, -1);
    running::PostTypedText(field, text);
}

void PostKey(HWND window, UINT key) { PostMessageW(window, WM_KEYDOWN, key, 1); }

// A left click in the middle of a button, through the program's message loop.
void PostButtonClick(HWND dialog, int id)
{
    const HWND button = GetDlgItem(dialog, id);
    RECT box{};
    GetClientRect(button, &box);
    const POINT at{box.right / 2, box.bottom / 2};
    pctest::PostMouse(button, WM_LBUTTONDOWN, at, MK_LBUTTON);
    pctest::PostMouse(button, WM_LBUTTONUP, at);
}

// A string value of the user's registry for the length of a scope: set, or
// deleted when null, and put back as it was afterwards.
class RegistryStringScope {
public:
    RegistryStringScope(const wchar_t* key, const wchar_t* name, const wchar_t* value) : key_(key), name_(name)
    {
        wchar_t before[512] = {};
        DWORD size = sizeof before;
        had_ = RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, before, &size) == ERROR_SUCCESS;
        before_ = before;
        Put(value);
    }
    ~RegistryStringScope() { Put(had_ ? before_.c_str() : nullptr); }
    RegistryStringScope(const RegistryStringScope&) = delete;
    RegistryStringScope& operator=(const RegistryStringScope&) = delete;

private:
    void Put(const wchar_t* value)
    {
        if (!value) {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, key_, name_);
            return;
        }
        RegSetKeyValueW(HKEY_CURRENT_USER, key_, name_, REG_SZ, value,
                        static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
    }

    const wchar_t* key_;
    const wchar_t* name_;
    bool had_ = false;
    std::wstring before_;
};

// The width of entry n of a named list as the tabbed panel stored it.
int StoredWidth(const wchar_t* name, int entry)
{
    const std::wstring key = std::wstring(L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\LISTPRINTMANAGE\\") + name;
    unsigned char blob[1202] = {};
    DWORD size = sizeof blob;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Value", RRF_RT_REG_BINARY, nullptr, blob, &size) != ERROR_SUCCESS ||
        size != sizeof blob)
        return -1;
    return blob[720 + entry * 2] | (blob[721 + entry * 2] << 8);
}

// Runs the modal text dialog a button opens, typing text into its edit.
bool AnswerTextDialog(const running::Program& program, HWND page, int button, const wchar_t* caption, int edit,
                      const std::wstring& text)
{
    PostMessageW(page, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, button)));
    const HWND dialog = running::WaitForOtherWindow(program, L"", 10000, edit);
    if (!dialog)
        return false;
    wchar_t title[64] = {};
    GetWindowTextW(dialog, title, 64);
    EXPECT_STREQ(title, caption);
    SetDlgItemTextW(dialog, edit, text.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return pctest::WaitUntil([&] { return !IsWindow(dialog); }, 10000);
}

// The PDF's text without blanks (of its first pages when asked).
std::string PdfText(const std::filesystem::path& pdf, const pctest::TempDir& dir, int firstPages = 0)
{
    const std::filesystem::path textFile = dir.path() / ("list" + std::to_string(firstPages) + ".txt");
    const std::string range = firstPages ? " -l " + std::to_string(firstPages) : "";
    EXPECT_TRUE(pdfpages::RunOnHost("pdftotext -raw" + range + " '" + pdfpages::HostPath(pdf) + "' '" +
                                        pdfpages::HostPath(textFile) + "'",
                                    dir));
    std::ifstream in(textFile, std::ios::binary);
    return Flat(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

void ExpectNamesInOrder(const std::string& text, const std::vector<std::string>& names)
{
    std::size_t at = 0;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::size_t found = text.find(names[n], at);
        ASSERT_NE(found, std::string::npos) << "record " << n + 1 << " " << names[n] << " is missing or out of order";
        at = found + names[n].size();
    }
}

// Pages the preview through to its last page; their number.
int PreviewPages(HWND preview)
{
    int pages = 1;
    while (IsWindowEnabled(GetDlgItem(preview, kNextPage)) && pages < 80) {
        SendMessageW(preview, WM_COMMAND, MAKEWPARAM(kNextPage, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(preview, kNextPage)));
        ++pages;
        EXPECT_EQ(ItemText(preview, kPreviewTitle), L"一覧印刷プレビュー  <" + std::to_wstring(pages) + L" ページ>");
    }
    return pages;
}

// Starts the program as a new user of the list print (the user's keys
// named, below USER, "System" understood for a bare name) and imports the
// CSV as the book through the navigator; the address-book mode is shown.
void StartWithImportedBook(running::Program& program, const std::filesystem::path& csv,
                           std::initializer_list<const wchar_t*> userKeys)
{
    for (const wchar_t* key : userKeys) {
        const std::wstring below(key);
        const std::wstring path = L"Software\\Corvanta\\PORTACD\\1.0\\USER\\" +
                                  (below.find(L'\\') == std::wstring::npos ? L"System\\" + below : below);
        RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    }
    program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    WaitForInputIdle(program.process.Handle(), 10000);
    PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    ASSERT_TRUE(running::TakeCsvThroughTheNavigator(program, csv.wstring()))
        << running::Utf8(running::OtherWindowTexts(program));
    PostMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    running::WaitUntilQuiet(program, 10000);
}

// StartWithImportedBook, then 一覧印刷 with its simple panel as a new user
// first meets it; the panel, once the program has settled.
void StartOnTheSimplePanel(running::Program& program, const std::filesystem::path& csv, HWND& panel)
{
    ASSERT_NO_FATAL_FAILURE(StartWithImportedBook(program, csv, {L"LISTPRINTSIMPLE", L"Dialog\\126"}));
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (panel = ListPrintPanelOf(program.frame)) != nullptr; }, 15000))
        << running::Utf8(running::OtherWindowTexts(program));
    running::WaitUntilQuiet(program, 10000);
}

TEST(ListPrintProgram, AnImportedBookOf300PrintsAsTheSimpleListInListOrder)
{
    const auto before = spooled::SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"年賀状名簿300.csv";
    const std::vector<std::string> names = WriteBook(csv);

    // A new user: no item lists and no panel settings left by earlier runs.
    running::Program program;
    ASSERT_NO_FATAL_FAILURE(StartWithImportedBook(program, csv, {L"LISTPRINTSIMPLE", L"Dialog\\126"}));

    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷, 0);
    HWND panel = nullptr;
    const bool shown = pctest::WaitUntil([&] { return (panel = ListPrintPanelOf(program.frame)) != nullptr; }, 15000);
    running::WaitUntilQuiet(program, 10000);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-mode");
    ASSERT_TRUE(shown) << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_EQ(ItemText(panel, kCounts), L"(300/300件)");
    EXPECT_FALSE(ItemText(panel, kPrinterName).empty());
    EXPECT_EQ(IsDlgButtonChecked(panel, kAllShownRadio), static_cast<UINT>(BST_CHECKED));

    // The preview beside it shows page 1 and pages to the last page.
    const HWND preview = PreviewPanelOf(program.frame);
    ASSERT_NE(preview, nullptr) << "no preview beside the panel";
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(preview, kPreviewTitle) == L"一覧印刷プレビュー  <1 ページ>"; }, 10000))
        << running::Utf8(ItemText(preview, kPreviewTitle));
    const int previewPages = PreviewPages(preview);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-preview-last");

    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel, kPrintButton)));
    running::WaitUntilQuiet(program, 60000);
    EXPECT_EQ(running::OtherWindowTexts(program), L"") << "nothing asked, nothing left open";
    // Ours among the printer's other jobs: the list that holds the book's first name.
    const std::filesystem::path pdf = spooled::NewPdf(before, spooled::HoldsText(names.front()), 60000);
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer";
    spooled::KeepArtifact(pdf, "list-simple-program.pdf");
    const std::string text = PdfText(pdf, dir);
    EXPECT_GT(spooled::PdfPageCount(pdf), 1);
    EXPECT_EQ(spooled::PdfPageCount(pdf), previewPages) << "the preview's pages are the printed ones";
    ExpectNamesInOrder(text, names);
    EXPECT_NE(text.find("三重県津市広明町13"), std::string::npos) << "the address column is not printed";
    std::error_code error;
    std::filesystem::remove(pdf, error);

    // The fixed lists from the list-print bar: only ユーザー shows its items,
    // and what is moved there stays for the next time.
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷_連絡先, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(panel, kTitle) == L"一覧印刷 - 連絡先"; }, 10000))
        << running::Utf8(ItemText(panel, kTitle));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(panel, kPrintedList)));
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷_ユーザー項目, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(GetDlgItem(panel, kPrintedList)) != FALSE; }, 10000));
    // The printed items and an empty last line: No., 氏名, 〒, 住所1, 住所2, TEL.
    const LRESULT printedLines = SendDlgItemMessageW(panel, kPrintedList, LB_GETCOUNT, 0, 0);
    EXPECT_EQ(printedLines, 7);
    const LRESULT otherLines = SendDlgItemMessageW(panel, kNotPrintedList, LB_GETCOUNT, 0, 0);
    SendDlgItemMessageW(panel, kPrintedList, LB_SETCURSEL, 2, 0);
    SendMessageW(panel, WM_COMMAND, MAKEWPARAM(kMoveOut, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(panel, kMoveOut)));
    EXPECT_EQ(SendDlgItemMessageW(panel, kPrintedList, LB_GETCOUNT, 0, 0), printedLines - 1);
    EXPECT_EQ(SendDlgItemMessageW(panel, kNotPrintedList, LB_GETCOUNT, 0, 0), otherLines + 1);
    running::WaitUntilQuiet(program, 10000);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-user-list");

    // Leaving the list-print screens brings the list back.
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷モードの終了, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ListPrintPanelOf(program.frame) == nullptr; }, 10000));

    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (panel = ListPrintPanelOf(program.frame)) != nullptr; }, 15000));
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷_ユーザー項目, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(GetDlgItem(panel, kPrintedList)) != FALSE; }, 10000));
    EXPECT_EQ(SendDlgItemMessageW(panel, kPrintedList, LB_GETCOUNT, 0, 0), printedLines - 1) << "the moved item came back";
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷モードの終了, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ListPrintPanelOf(program.frame) == nullptr; }, 10000));
}

TEST(ListPrintProgram, TheTabbedPanelPrintsChosenColumnsWithATitleAndAHeader)
{
    const auto before = spooled::SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"年賀状名簿300.csv";
    const std::vector<std::string> names = WriteBook(csv);

    // A new user: no named lists, no last print and no page settings.
    running::Program program;
    ASSERT_NO_FATAL_FAILURE(StartWithImportedBook(
        program, csv, {L"LISTPRINTMANAGE", L"LISTPRINTMANAGEPRE", L"Dialog\\127", L"Dialog\\128", L"Dialog\\129"}));
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷, 0);
    HWND simple = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (simple = ListPrintPanelOf(program.frame)) != nullptr; }, 15000));
    // Two copies of records 11 to 40, chosen in the simple panel.
    TypeOver(simple, kCopies, L"2");
    PostButtonClick(simple, kRangeRadio);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowEnabled(GetDlgItem(simple, kRangeFrom)) != FALSE; }, 5000));
    TypeOver(simple, kRangeFrom, L"11");
    TypeOver(simple, kRangeTo, L"40");
    TypeOver(simple, kCopies, L"2");
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(simple, kRangeTo) == L"40"; }, 5000));

    // 詳細設定 puts the tabbed panel in the simple one's place.
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷_詳細設定, 0);
    HWND panel = nullptr;
    const bool shown = pctest::WaitUntil([&] { return (panel = TabPanelOf(program.frame)) != nullptr; }, 15000);
    running::WaitUntilQuiet(program, 10000);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-tabbed");
    ASSERT_TRUE(shown) << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_EQ(ListPrintPanelOf(program.frame), nullptr) << "the simple panel left";
    EXPECT_EQ(ItemText(panel, kCounts), L"(300/300件)");
    // The copies and the range came along.
    EXPECT_EQ(ItemText(panel, kCopies), L"2");
    EXPECT_EQ(IsDlgButtonChecked(panel, kRangeRadio), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(ItemText(panel, kRangeFrom), L"11");
    EXPECT_EQ(ItemText(panel, kRangeTo), L"40");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, kRangeFrom)));
    // One copy of every record for the print below: the range's radio goes
    // off as the other one comes on.
    PostButtonClick(panel, kAllShownRadio);
    TypeOver(panel, kCopies, L"1");
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindowEnabled(GetDlgItem(panel, kRangeFrom)) && ItemText(panel, kCopies) == L"1"; }, 5000));
    EXPECT_EQ(IsDlgButtonChecked(panel, kRangeRadio), static_cast<UINT>(BST_UNCHECKED));

    // A change of the system's printers: the panel reads its printer again
    // and stays, with nothing to ask.
    const std::wstring printerName = ItemText(panel, kPrinterName);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(program.frame, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"devices"), SMTO_ABORTIFHUNG, 10000,
                        &answer);
    running::WaitUntilQuiet(program, 10000);
    EXPECT_EQ(running::OtherWindowTexts(program), L"");
    EXPECT_EQ(TabPanelOf(program.frame), panel);
    EXPECT_EQ(ItemText(panel, kPrinterName), printerName);
    const HWND items = PageWith(panel, kListNames);
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(IsWindowVisible(items));
    // A new user starts on the list window's own columns.
    EXPECT_EQ(SendDlgItemMessageW(items, kListNames, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(ListLine(items, kPrintedList, 0), L"No.");
    ASSERT_GE(FindLine(items, kPrintedList, L"氏名"), 1);
    ASSERT_GE(FindLine(items, kPrintedList, L"フリガナ"), 1);

    // Chosen columns: No., 氏名, then 住所1 and 〒 from the items not printed.
    for (int line = 1; line + 1 < SendDlgItemMessageW(items, kPrintedList, LB_GETCOUNT, 0, 0);) {
        if (ListLine(items, kPrintedList, line) == L"氏名") {
            ++line;
            continue;
        }
        SendDlgItemMessageW(items, kPrintedList, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
        Click(items, kMoveOut);
    }
    ASSERT_EQ(SendDlgItemMessageW(items, kPrintedList, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ListLine(items, kPrintedList, 1), L"氏名");
    for (const wchar_t* column : {L"住所1", L"〒"}) {
        const int line = FindLine(items, kNotPrintedList, column);
        ASSERT_GE(line, 0) << running::Utf8(column) << " is not among the items not printed";
        SendDlgItemMessageW(items, kNotPrintedList, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
        SendDlgItemMessageW(items, kPrintedList, LB_SETCURSEL, 2, 0);
        Click(items, kMoveIn);
    }
    EXPECT_EQ(ListLine(items, kPrintedList, 2), L"〒");
    EXPECT_EQ(ListLine(items, kPrintedList, 3), L"住所1");
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-tabbed-items");

    // The widths: the chosen items with their widths; shrinking to the
    // paper takes the size out of the user's hands.
    ASSERT_TRUE(ClickTab(panel, 1));
    const HWND widths = PageWith(panel, kWidthList);
    ASSERT_NE(widths, nullptr);
    EXPECT_TRUE(IsWindowVisible(widths));
    EXPECT_EQ(SendDlgItemMessageW(widths, kWidthList, LB_GETCOUNT, 0, 0), 4) << "four columns fit one page across";
    EXPECT_EQ(ListLine(widths, kWidthList, 0).substr(0, 4), L"No.\t");
    EXPECT_EQ(ItemText(widths, kFitChars).substr(0, 2), L"半角");
    const bool shrinking = IsDlgButtonChecked(widths, kShrinkWidth) == BST_CHECKED;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(widths, kBodySize)) != FALSE, !shrinking);
    SendDlgItemMessageW(widths, kShrinkWidth, BM_CLICK, 0, 0);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(widths, kBodySize)) != FALSE, shrinking);
    SendDlgItemMessageW(widths, kShrinkWidth, BM_CLICK, 0, 0);
    running::WaitUntilQuiet(program, 10000);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-tabbed-widths");

    // Widths typed in place: a click on 氏名 selects it, F2 opens the
    // field over its width, the digits typed replace it, Enter takes them.
    const HWND widthBox = GetDlgItem(widths, kWidthList);
    const HWND editor = GetDlgItem(widths, kWidthEditor);
    ClickLine(widths, kWidthList, 1, false);
    ASSERT_TRUE(pctest::WaitUntil([&] { return SendMessageW(widthBox, LB_GETCURSEL, 0, 0) == 1; }, 5000));
    EXPECT_FALSE(IsWindowVisible(editor)) << "a click on the name only selects";
    const std::wstring nameLine = ListLine(widths, kWidthList, 1);
    ASSERT_EQ(nameLine.substr(0, 3), L"氏名\t");
    PostKey(widthBox, VK_F2);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(editor) != FALSE; }, 5000));
    EXPECT_EQ(ItemText(widths, kWidthEditor), nameLine.substr(3)) << "the field starts from the width shown";
    running::PostTypedText(editor, L"12");
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(widths, kWidthEditor) == L"12"; }, 5000));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-width-typed");
    PostKey(editor, VK_RETURN);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ListLine(widths, kWidthList, 1) == L"氏名\t12"; }, 5000))
        << running::Utf8(ListLine(widths, kWidthList, 1));
    EXPECT_FALSE(IsWindowVisible(editor));
    // A click on the selected line's width opens the field; a click on
    // another line ends the typing there and selects nothing else.
    ClickLine(widths, kWidthList, 1, true);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(editor) != FALSE; }, 5000));
    EXPECT_EQ(ItemText(widths, kWidthEditor), L"12");
    running::PostTypedText(editor, L"16");
    ClickLine(widths, kWidthList, 3, false);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ListLine(widths, kWidthList, 1) == L"氏名\t16"; }, 5000))
        << running::Utf8(ListLine(widths, kWidthList, 1));
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(SendMessageW(widthBox, LB_GETCURSEL, 0, 0), 1);
    // Down twice to 住所1; Space opens the field, Tab takes what was typed.
    PostKey(widthBox, VK_DOWN);
    PostKey(widthBox, VK_DOWN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return SendMessageW(widthBox, LB_GETCURSEL, 0, 0) == 3; }, 5000));
    PostKey(widthBox, VK_SPACE);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(editor) != FALSE; }, 5000));
    running::PostTypedText(editor, L"36");
    PostKey(editor, VK_TAB);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ListLine(widths, kWidthList, 3) == L"住所1\t36"; }, 5000))
        << running::Utf8(ListLine(widths, kWidthList, 3));
    // The button beside the heading opens it too; Up leaves the width as it
    // was and moves on to 〒.
    PostButtonClick(widths, kEditWidthButton);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(editor) != FALSE; }, 5000));
    EXPECT_EQ(ItemText(widths, kWidthEditor), L"36");
    PostKey(editor, VK_UP);
    EXPECT_TRUE(pctest::WaitUntil([&] { return SendMessageW(widthBox, LB_GETCURSEL, 0, 0) == 2; }, 5000));
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(ListLine(widths, kWidthList, 3), L"住所1\t36");
    // No column is wider than a page across (two characters for the border).
    const std::wstring fits = ItemText(widths, kFitChars);  // 半角N文字
    const int fitChars = std::stoi(fits.substr(2));
    PostKey(widthBox, VK_F2);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(editor) != FALSE; }, 5000));
    running::PostTypedText(editor, L"999");
    PostKey(editor, VK_RETURN);
    // Such a column fills a page across by itself: a marker before it and
    // one after it.
    EXPECT_TRUE(pctest::WaitUntil([&] { return ListLine(widths, kWidthList, 3) == L"〒\t" + std::to_wstring(fitChars - 2); }, 5000))
        << running::Utf8(ListLine(widths, kWidthList, 3)) << " with " << fitChars;
    EXPECT_EQ(ListLine(widths, kWidthList, 2).substr(0, 16), L"-------- 横 1 ページ");
    EXPECT_EQ(ListLine(widths, kWidthList, 4).substr(0, 16), L"-------- 横 2 ページ");
    EXPECT_EQ(ListLine(widths, kWidthList, 5), L"住所1\t36");
    EXPECT_EQ(SendMessageW(widthBox, LB_GETCURSEL, 0, 0), 3) << "the edited column stays selected";
    PostKey(widthBox, VK_F2);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(editor) != FALSE; }, 5000));
    running::PostTypedText(editor, L"10");
    PostKey(editor, VK_RETURN);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ListLine(widths, kWidthList, 2) == L"〒\t10"; }, 5000));
    // The list shown is the book's own columns: there is no list to store over.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(widths, kStoreWidths)));
    running::WaitUntilQuiet(program, 10000);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-tabbed-widths-typed");

    // Decoration: a shadow for the item names; 初期化 puts back the fills only.
    ASSERT_TRUE(ClickTab(panel, 2));
    const HWND decor = PageWith(panel, kBorder);
    ASSERT_NE(decor, nullptr);
    EXPECT_TRUE(IsWindowVisible(decor));
    EXPECT_FALSE(IsWindowVisible(items));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(decor, kHeadShadowColor)));
    SendDlgItemMessageW(decor, kHeadShadow, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(decor, kHeadShadow), static_cast<UINT>(BST_CHECKED));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(decor, kHeadShadowColor))) << "a shadow enables its colour";
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(decor, kOddFillColor))) << "odd rows start unfilled";
    Choose(decor, kOddFill, 12);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(decor, kOddFillColor)));
    const LRESULT border = SendDlgItemMessageW(decor, kBorder, CB_GETCURSEL, 0, 0);
    Click(decor, kResetFills);
    EXPECT_EQ(SendDlgItemMessageW(decor, kOddFill, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessageW(decor, kOddFill - 1, CB_GETCURSEL, 0, 0), 17);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(decor, kOddFillColor)));
    EXPECT_EQ(SendDlgItemMessageW(decor, kBorder, CB_GETCURSEL, 0, 0), border) << "初期化 leaves the border";
    EXPECT_EQ(IsDlgButtonChecked(decor, kHeadShadow), static_cast<UINT>(BST_CHECKED)) << "初期化 leaves the shadows";
    running::WaitUntilQuiet(program, 10000);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-tabbed-decoration");

    // The title in the middle, typed in its dialog; the header on the right.
    ASSERT_TRUE(ClickTab(panel, 3));
    const HWND title = PageWith(panel, kTitleAlign);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(IsWindowVisible(title));
    EXPECT_FALSE(IsWindowVisible(items));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(title, kTitleText))) << "no title: its controls are off";
    Choose(title, kTitleAlign, 2);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(title, kTitleText)));
    ASSERT_TRUE(AnswerTextDialog(program, title, kTitleDialog, L"タイトル入力", 13288, L"2027年 年賀状 送付先一覧"));
    EXPECT_EQ(ItemText(title, kTitleText), L"2027年 年賀状 送付先一覧");
    Choose(title, kHeaderPos, 3);
    ASSERT_TRUE(AnswerTextDialog(program, title, kHeaderDialog, L"ヘッダ入力", 13291, L"年賀状 印刷日 %D"));
    EXPECT_EQ(ItemText(title, kHeaderText), L"年賀状 印刷日 %D");
    running::WaitUntilQuiet(program, 10000);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-tabbed-title");

    const HWND preview = PreviewPanelOf(program.frame);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(preview, kPreviewTitle) == L"一覧印刷プレビュー  <1 ページ>"; }, 10000));
    const int previewPages = PreviewPages(preview);

    Click(panel, kPrintButton);
    running::WaitUntilQuiet(program, 60000);
    EXPECT_EQ(running::OtherWindowTexts(program), L"") << "nothing asked, nothing left open";
    // Ours among the printer's other jobs: the list under this title.
    const std::filesystem::path pdf = spooled::NewPdf(before, spooled::HoldsText("2027年 年賀状 送付先一覧"), 60000);
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer";
    spooled::KeepArtifact(pdf, "list-tabbed-program.pdf");
    const std::string text = PdfText(pdf, dir);
    EXPECT_EQ(spooled::PdfPageCount(pdf), previewPages) << "the preview's pages are the printed ones";
    ExpectNamesInOrder(text, names);
    const std::string first = PdfText(pdf, dir, 1);
    EXPECT_NE(first.find("2027年年賀状送付先一覧"), std::string::npos) << "no title on page 1";
    EXPECT_NE(first.find("年賀状印刷日"), std::string::npos) << "no header on page 1";
    EXPECT_NE(text.find("三重県津市広明町13"), std::string::npos) << "住所1 is not printed";
    EXPECT_EQ(text.find("アイダ"), std::string::npos) << "フリガナ was taken out but is printed";
    std::error_code error;
    std::filesystem::remove(pdf, error);

    // The rearranged list is the last print's: the next panel starts on it.
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷モードの終了, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return TabPanelOf(program.frame) == nullptr; }, 10000));
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ListPrintPanelOf(program.frame) != nullptr; }, 15000));
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷_詳細設定, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (panel = TabPanelOf(program.frame)) != nullptr; }, 15000));
    const HWND again = PageWith(panel, kListNames);
    ASSERT_NE(again, nullptr);
    wchar_t listName[64] = {};
    GetDlgItemTextW(again, kListNames, listName, 64);
    EXPECT_STREQ(listName, L"(前回の設定)");
    EXPECT_EQ(ListLine(again, kPrintedList, 3), L"住所1");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(again, 13063))) << "削除 is off for the last print's list";
    // The typed widths were printed and kept with the last print's list.
    ASSERT_TRUE(ClickTab(panel, 1));
    const HWND widthsAgain = PageWith(panel, kWidthList);
    ASSERT_NE(widthsAgain, nullptr);
    EXPECT_EQ(ListLine(widthsAgain, kWidthList, 1), L"氏名\t16");
    EXPECT_EQ(ListLine(widthsAgain, kWidthList, 3), L"住所1\t36");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(widthsAgain, kStoreWidths))) << "記憶 is off for the last print's list";
    ASSERT_TRUE(ClickTab(panel, 0));
    // The list stored under a name of its own: it joins the names, selected.
    const int namesBefore = static_cast<int>(SendDlgItemMessageW(again, kListNames, CB_GETCOUNT, 0, 0));
    ASSERT_TRUE(AnswerTextDialog(program, again, 13062, L"一覧登録", 12062, L"年賀状2027"));
    EXPECT_EQ(SendDlgItemMessageW(again, kListNames, CB_GETCOUNT, 0, 0), namesBefore + 1);
    GetDlgItemTextW(again, kListNames, listName, 64);
    EXPECT_STREQ(listName, L"年賀状2027");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(again, 13063))) << "削除 is on for a list of the user's";
    EXPECT_EQ(running::OtherWindowTexts(program), L"") << "nothing asked";
    EXPECT_EQ(StoredWidth(L"年賀状2027", 1), 16);
    // A width typed for the user's list, then 記憶 over it, answered はい.
    ASSERT_TRUE(ClickTab(panel, 1));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(widthsAgain, kStoreWidths)));
    ClickLine(widthsAgain, kWidthList, 1, false);
    ASSERT_TRUE(pctest::WaitUntil([&] { return SendDlgItemMessageW(widthsAgain, kWidthList, LB_GETCURSEL, 0, 0) == 1; }, 5000));
    PostKey(GetDlgItem(widthsAgain, kWidthList), VK_F2);
    ASSERT_TRUE(pctest::WaitUntil([&] { return IsWindowVisible(GetDlgItem(widthsAgain, kWidthEditor)) != FALSE; }, 5000));
    running::PostTypedText(GetDlgItem(widthsAgain, kWidthEditor), L"14");
    PostKey(GetDlgItem(widthsAgain, kWidthEditor), VK_RETURN);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ListLine(widthsAgain, kWidthList, 1) == L"氏名\t14"; }, 5000));
    EXPECT_EQ(StoredWidth(L"年賀状2027", 1), 16) << "nothing is stored before 記憶";
    PostButtonClick(widthsAgain, kStoreWidths);
    const HWND question = running::WaitForOtherWindow(program, L"年賀状2027", 10000);
    ASSERT_NE(question, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    pctest::PumpFor(200);
    pctest::SaveScreenshot(pctest::CaptureClient(question), "list-print-store-widths-question");
    PostMessageW(question, WM_COMMAND, kAnswerYesButton, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !IsWindow(question); }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return StoredWidth(L"年賀状2027", 1) == 14; }, 5000)) << StoredWidth(L"年賀状2027", 1);
    EXPECT_EQ(StoredWidth(L"年賀状2027", 3), 36);
    const HWND decorAgain = PageWith(panel, kBorder);
    ASSERT_NE(decorAgain, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(decorAgain, kHeadShadow), static_cast<UINT>(BST_CHECKED)) << "the decoration is kept";

    // Back to the simple panel: it takes the tabbed panel's copies and range.
    EXPECT_EQ(ItemText(panel, kCopies), L"2") << "the simple panel's copies came over again";
    TypeOver(panel, kRangeFrom, L"25");
    TypeOver(panel, kRangeTo, L"7");
    TypeOver(panel, kCopies, L"3");
    // "To" below "from" moves up to it.
    ASSERT_TRUE(pctest::WaitUntil([&] { return ItemText(panel, kRangeTo) == L"25"; }, 5000)) << running::Utf8(ItemText(panel, kRangeTo));
    PostMessageW(program.frame, WM_COMMAND, ID_一覧印刷_自宅, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return (simple = ListPrintPanelOf(program.frame)) != nullptr; }, 15000));
    EXPECT_EQ(ItemText(simple, kCopies), L"3");
    EXPECT_EQ(IsDlgButtonChecked(simple, kRangeRadio), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(ItemText(simple, kRangeFrom), L"25");
    EXPECT_EQ(ItemText(simple, kRangeTo), L"25");

    // The chosen printer went away and the system has no default one left:
    // when the system tells of the change the panel says so and the
    // list-print screens leave.
    {
        const RegistryStringScope shared(L"Software\\Corvanta\\Common\\Printer", L"Device", L"事務所のプリンタ");
        const RegistryStringScope fallback(L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", L"Device",
                                           nullptr);
        SendMessageTimeoutW(program.frame, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"devices"), SMTO_ABORTIFHUNG,
                            10000, &answer);
        // The message says the printer is gone; the screens leave.
        const HWND box = running::WaitForOtherWindow(program, L"プリンタが見つからないか", 10000);
        ASSERT_NE(box, nullptr) << "nothing said the printer is gone";
        pctest::PumpFor(200);
        pctest::SaveScreenshot(pctest::CaptureClient(box), "list-print-printer-gone");
        PostMessageW(box, WM_COMMAND, kAnswerYesButton, 0);
        EXPECT_TRUE(pctest::WaitUntil([&] { return ListPrintPanelOf(program.frame) == nullptr; }, 10000))
            << running::Utf8(running::OtherWindowTexts(program));
    }
    running::WaitUntilQuiet(program, 10000);
    EXPECT_EQ(running::OtherWindowTexts(program), L"");
}

// 中止 in the 印刷 window that stands while the list prints: the job is
// abandoned, nothing reaches the printer, nothing is asked, and the list
// is given back.
std::wstring Wide(const std::string& utf8)
{
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

// The left and right of the first word of the PDF's text that is word.
std::pair<double, double> WordBox(const std::filesystem::path& pdf, const pctest::TempDir& dir, const std::string& word)
{
    const std::filesystem::path boxes = dir.path() / "boxes.html";
    EXPECT_TRUE(pdfpages::RunOnHost("pdftotext -bbox '" + pdfpages::HostPath(pdf) + "' '" + pdfpages::HostPath(boxes) + "'",
                                    dir));
    std::ifstream in(boxes, std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = html.find(">" + word + "</word>");
    const std::size_t left = html.rfind("xMin=\"", at), right = html.rfind("xMax=\"", at);
    if (at == std::string::npos || left == std::string::npos || right == std::string::npos)
        return {0.0, 0.0};
    return {std::strtod(html.c_str() + left + 6, nullptr), std::strtod(html.c_str() + right + 6, nullptr)};
}

// Whether the characters of field (but blanks and those outside the basic
// plane) stand in text in their order.
bool InOrder(const std::wstring& text, const char* field)
{
    std::size_t at = 0;
    for (wchar_t c : Wide(Flat(field))) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        at = text.find(c, at);
        if (at == std::wstring::npos)
            return false;
        ++at;
    }
    return true;
}

// A friend as a spreadsheet row.
struct Friend {
    const char* name;
    const char* reading;
    const char* postal;
    const char* line1;
    const char* line2;
    const char* phone = "";
};

// The CSV a spreadsheet of friends saves (UTF-8 with its mark).
void WriteFriends(const std::filesystem::path& csv, std::span<const Friend> friends)
{
    std::string text = "\xEF\xBB\xBF氏名,フリガナ,郵便番号,住所1,住所2,電話番号\r\n";
    for (const Friend& f : friends)
        text += std::string(f.name) + "," + f.reading + "," + f.postal + "," + f.line1 + "," + f.line2 + "," + f.phone +
                "\r\n";
    pctest::WriteFileBytes(csv, text);
}

// The friends written as a spreadsheet's CSV, imported as a new user's book,
// and the simple list-print panel shown.
void StartOnFriendsList(running::Program& program, const pctest::TempDir& dir, const wchar_t* file,
                        std::span<const Friend> friends, HWND& panel)
{
    const std::filesystem::path csv = dir.path() / file;
    WriteFriends(csv, friends);
    ASSERT_NO_FATAL_FAILURE(StartOnTheSimplePanel(program, csv, panel));
}

// 印刷実行 on the simple panel; returns once the program has settled.
void PrintTheSimpleList(const running::Program& program, HWND panel)
{
    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel, kPrintButton)));
    running::WaitUntilQuiet(program, 60000);
    EXPECT_EQ(running::OtherWindowTexts(program), L"") << "nothing asked, nothing left open";
}

// Closes the program, the imported book not kept.
void CloseWithoutTheBook(running::Program& program)
{
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"保存しますか"))
        PostMessageW(question, WM_COMMAND, 1009, 0);  // いいえ
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

// A few friends typed as people write them: old kanji that code page 932
// has only in its extensions (髙, 﨑) and one it lacks (𠮷), full-width
// digits, kanji numerals and an address too long for its column. The
// simple list prints every character of them, the long address whole.
TEST(ListPrintProgram, OldKanjiFullWidthDigitsAndALongAddressArePrintedWhole)
{
    // Written before the program first printed them.
    const Friend friends[] = {
        {"髙橋 一郎", "タカハシ イチロウ", "100-0001", "東京都千代田区千代田1-1", ""},
        {"山﨑 三郎", "ヤマザキ サブロウ", "510-0001", "三重県四日市市八田１丁目２番３号", "〇〇ハイツ101号室"},
        {"齋藤 恵子", "サイトウ ケイコ", "181-0001", "東京都三鷹市井の頭三丁目15番2号", "Ｂ棟３Ｆ"},
        {"渡邊 五郎", "ワタナベ ゴロウ", "192-0001", "東京都八王子市戸吹町1-2-3", "#205"},
        {"𠮷田 恵", "ヨシダ メグミ", "600-8216", "京都府京都市下京区東塩小路町721-1", ""},
        {"長谷川 悟", "ハセガワ サトル", "060-0001",
         "北海道札幌市中央区北一条西二丁目一番地 札幌市役所本庁舎内 総務局行政部総務課",
         "株式会社ロングネーム・アンド・サンズ・インターナショナル本社ビル十二階1205号室"},
    };
    const auto before = spooled::SpooledPdfs();
    pctest::TempDir dir;
    running::Program program;
    HWND panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnFriendsList(program, dir, L"友人.csv", friends, panel));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-old-kanji-preview");
    PrintTheSimpleList(program, panel);
    const std::filesystem::path pdf = spooled::NewPdf(before, spooled::HoldsText("東塩小路町"), 60000);
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer";
    spooled::KeepArtifact(pdf, "list-old-kanji.pdf");
    // The PDF's font names its hyphen U+2011, which the text gives back.
    std::string printed = PdfText(pdf, dir);
    for (std::size_t at; (at = printed.find("\u2011")) != std::string::npos;)
        printed.replace(at, 3, "-");
    // A row's wrapped cells come out of the PDF interleaved with their
    // neighbours': each cell's characters stand in order between the row's
    // postal code and the next row's. The printer's font has no glyph for 𠮷.
    const std::wstring wide = Wide(printed);
    std::size_t rowStart = 0;
    for (std::size_t r = 0; r < std::size(friends); ++r) {
        const Friend& f = friends[r];
        const std::size_t postal = wide.find(Wide(f.postal), rowStart);
        ASSERT_NE(postal, std::wstring::npos) << f.postal;
        const std::size_t next = r + 1 < std::size(friends) ? wide.find(Wide(friends[r + 1].postal), postal) : wide.size();
        EXPECT_TRUE(InOrder(wide.substr(rowStart, postal - rowStart), f.name)) << f.name << " is not printed whole";
        for (const char* line : {f.line1, f.line2})
            EXPECT_TRUE(InOrder(wide.substr(postal, next - postal), line)) << line << " is not printed whole";
        rowStart = postal;
    }
    // 𠮷 takes one ideograph's place before 田, as the heading 氏名 measures it.
    const auto [headingLeft, headingRight] = WordBox(pdf, dir, "氏名");
    const auto [ta, taRight] = WordBox(pdf, dir, "田");
    EXPECT_LT(ta - headingLeft, 1.5 * (headingRight - headingLeft) / 2) << "𠮷 drawn as more than one character";
    std::error_code error;
    std::filesystem::remove(pdf, error);
    CloseWithoutTheBook(program);
}

// A word of the PDF's text (pdftotext -bbox) and its box, in points.
struct PdfWord {
    std::string text;
    double left = 0, top = 0, right = 0, bottom = 0;
};

double Attribute(const std::string& html, std::size_t from, const char* name)
{
    const std::size_t at = html.find(std::string(name) + "=\"", from);
    return at == std::string::npos ? -1.0 : std::strtod(html.c_str() + at + std::strlen(name) + 2, nullptr);
}

// The words of the first page and the page's size; the PDF's hyphen
// (U+2011) read as "-".
std::vector<PdfWord> FirstPageWords(const std::filesystem::path& pdf, const pctest::TempDir& dir, double& width,
                                    double& height)
{
    const std::filesystem::path boxes = dir.path() / "first-page.html";
    EXPECT_TRUE(pdfpages::RunOnHost("pdftotext -bbox -f 1 -l 1 '" + pdfpages::HostPath(pdf) + "' '" +
                                        pdfpages::HostPath(boxes) + "'",
                                    dir));
    std::ifstream in(boxes, std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t page = html.find("<page ");
    width = page == std::string::npos ? 0 : Attribute(html, page, "width");
    height = page == std::string::npos ? 0 : Attribute(html, page, "height");
    std::vector<PdfWord> words;
    for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const std::size_t open = html.find('>', at), close = html.find("</word>", at);
        if (open == std::string::npos || close == std::string::npos)
            break;
        PdfWord word{html.substr(open + 1, close - open - 1), Attribute(html, at, "xMin"), Attribute(html, at, "yMin"),
                     Attribute(html, at, "xMax"), Attribute(html, at, "yMax")};
        for (std::size_t h; (h = word.text.find("\u2011")) != std::string::npos;)
            word.text.replace(h, 3, "-");
        words.push_back(std::move(word));
    }
    return words;
}

// A new user's list on A4: the table stays clear of the paper's edges, where
// a printer cannot print, and a cell wrapped in its column keeps each house
// and phone number, floor and Latin word whole on one line.
TEST(ListPrintProgram, TheTableKeepsClearOfThePaperEdgeAndNoNumberIsCutInTwo)
{
    // Written before the program first printed them: each wraps in its
    // column (30 half-width characters an address line, 14 the phone).
    const Friend friends[] = {
        {"長谷川 悟", "ハセガワ サトル", "600-8216", "京都府京都市下京区東塩小路町721-1", "", "075-351-4004"},
        {"渡邊 五郎", "ワタナベ ゴロウ", "060-0004", "北海道札幌市中央区北四条西4-10-20", "", "011-222-3333"},
        {"齋藤 恵子", "サイトウ ケイコ", "606-8501", "京都府京都市左京区吉田本町36-1", "ライオンズマンション京都Ｂ棟３Ｆ",
         "自宅 03-3456-7890"},
        {"髙橋 一郎", "タカハシ イチロウ", "100-0001", "東京都千代田区千代田1-1", "Grand Maison Kanda Higashimachi 1205",
         "090-1234-5678"},
    };
    const char* const whole[] = {"721-1", "4-10-20", "３Ｆ", "03-3456-7890", "Higashimachi", "090-1234-5678"};
    const auto before = spooled::SpooledPdfs();
    pctest::TempDir dir;
    running::Program program;
    HWND panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnFriendsList(program, dir, L"友人と番号.csv", friends, panel));
    PrintTheSimpleList(program, panel);
    const std::filesystem::path pdf = spooled::NewPdf(before, spooled::HoldsText("東塩小路町"), 60000);
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer";
    spooled::KeepArtifact(pdf, "list-edges-and-numbers.pdf");

    // An A4 page; no text and no line within 9 mm of any edge.
    double width = 0, height = 0;
    const std::vector<PdfWord> words = FirstPageWords(pdf, dir, width, height);
    EXPECT_NEAR(width, 595.3, 1.0);
    EXPECT_NEAR(height, 841.9, 1.0);
    ASSERT_FALSE(words.empty());
    constexpr double kPointsPerMm = 72 / 25.4;
    double left = width, top = height;
    for (const PdfWord& word : words) {
        left = std::min(left, word.left);
        top = std::min(top, word.top);
    }
    EXPECT_GE(left / kPointsPerMm, 10.0) << "the first column's text";
    EXPECT_GE(top / kPointsPerMm, 10.0) << "the first line's text";
    constexpr int kDpi = 72;
    const std::filesystem::path stem = dir.path() / "page";
    ASSERT_TRUE(pdfpages::RunOnHost("pdftoppm -gray -r " + std::to_string(kDpi) + " -f 1 -l 1 -singlefile '" +
                                        pdfpages::HostPath(pdf) + "' '" + pdfpages::HostPath(stem) + "'",
                                    dir));
    const pdfpages::PageImage page = pdfpages::ReadPageImage(dir.path() / "page.pgm");
    ASSERT_GT(page.width, 0) << "no rendered page";
    RECT ink{page.width, page.height, -1, -1};
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.Ink(x, y)) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    const double mmPerPixel = 25.4 / kDpi;
    EXPECT_GE(ink.left * mmPerPixel, 9.0) << "ink at the left edge";
    EXPECT_GE(ink.top * mmPerPixel, 9.0) << "ink at the top edge";
    EXPECT_GE((page.width - ink.right) * mmPerPixel, 9.0) << "ink at the right edge";

    // Each number, floor and word on one line of its cell.
    for (const char* number : whole)
        EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                [&](const PdfWord& word) { return word.text.find(number) != std::string::npos; }))
            << number << " is cut in two";
    std::error_code error;
    std::filesystem::remove(pdf, error);
    CloseWithoutTheBook(program);
}

TEST(ListPrintProgram, StoppingTheListPrintInItsWindowSendsNothingToThePrinter)
{
    constexpr int kAbortText = 13000;
    const auto before = spooled::SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"町内会名簿300.csv";
    const std::vector<std::string> names = WriteBook(csv);
    running::Program program;
    HWND panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheSimplePanel(program, csv, panel));

    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel, kPrintButton)));
    HWND window = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            window = running::WaitForOtherWindow(program, L"", 0, kAbortText);
            return window && !ItemText(window, kAbortText).empty();
        },
        30000, 10))
        << "no 印刷 window while the list printed";
    EXPECT_FALSE(IsWindowEnabled(program.frame)) << "the main window waits while the list prints";
    pctest::SaveScreenshot(pctest::CaptureClient(window), "print-abort-list");
    pctest::WaitUntil(
        [&] {
            if (IsWindow(window))
                PostMessageW(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
            return !IsWindow(window);
        },
        20000, 100);
    EXPECT_FALSE(IsWindow(window));
    running::WaitUntilQuiet(program, 20000);
    EXPECT_EQ(running::OtherWindowTexts(program), L"") << "a stop is no failure to report";
    EXPECT_TRUE(IsWindowEnabled(program.frame)) << "the list is given back";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, kPrintButton)));
    const std::filesystem::path pdf = spooled::NewPdf(before, spooled::HoldsText(names.front()), 15000);
    EXPECT_TRUE(pdf.empty()) << "an abandoned job printed " << spooled::PdfPageCount(pdf) << " pages";
    std::error_code error;
    if (!pdf.empty())
        std::filesystem::remove(pdf, error);
}

}  // namespace
