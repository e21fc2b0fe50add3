// A new user's first book, typed into the list, written out through
// 他形式で保存 as CSV and read into a fresh program through
// 他形式の取り込みナビ: what the user typed comes back as typed.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AddressProgramKit.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "misc/core/Cp932.h"

namespace csvroundtrip {

using enum addressprogram::Column;
constexpr int kName = 14, kReading = 15, kPostal = 33, kLine1 = 34, kLine2 = 35;
constexpr addressprogram::Column kLine2Column = static_cast<addressprogram::Column>(kLine1Column + 1);

// Written before the program was first run on them: old and rare kanji that
// code page 932 holds only in its extensions (髙, 﨑) or not at all (𠮷), kanji numerals in place
// names and house numbers, full-width digits, a long address, commas and
// quotes, and empty cells.
struct Typed {
    const wchar_t* name;
    const wchar_t* reading;
    const wchar_t* line1;
    const wchar_t* line2;
    const wchar_t* postal;   // as typed
    const wchar_t* stored;   // as the book keeps it
};
const Typed kTyped[] = {
    {L"髙橋　一郎", L"たかはし　いちろう", L"東京都千代田区千代田1-1", L"", L"1000001", L"100-0001"},
    {L"山﨑　三郎", L"やまざき　さぶろう", L"三重県四日市市八田１丁目２番３号", L"〇〇ハイツ101号室", L"510-0001",
     L"510-0001"},
    {L"齋藤　恵子", L"さいとう　けいこ", L"東京都三鷹市井の頭三丁目15番2号", L"Ｂ棟３Ｆ", L"１８１０００１", L"181-0001"},
    {L"渡邊　五郎", L"わたなべ　ごろう", L"東京都八王子市戸吹町1-2-3", L"#205", L"192-0001", L"192-0001"},
    {L"三室　健", L"みむろ　けん", L"埼玉県さいたま市緑区三室2418", L"三室ハイツ 二〇一", L"336-0911", L"336-0911"},
    {L"スミス, \"ジョン\"", L"すみす　じょん", L"北海道札幌市中央区北一条西二丁目一番地 札幌市役所本庁舎内 総務局行政部総務課",
     L"\"Quote\" Bldg, 2F", L"060-0001", L"060-0001"},
    {L"𠮷田　恵", L"よしだ　めぐみ", L"京都府京都市下京区東塩小路町721-1", L"", L"600-8216", L"600-8216"},
    {L"空欄　太郎", L"くうらん　たろう", L"", L"", L"", L""},
};

std::u16string U16(const wchar_t* text) { return std::u16string(text, text + wcslen(text)); }

// The book's lines as RecordsInBook gives them for these items.
std::u16string ExpectedLines()
{
    std::u16string lines;
    for (const Typed& t : kTyped)
        lines += U16(t.name) + u"|" + U16(t.reading) + u"|" + U16(t.stored) + u"|" + U16(t.line1) + u"|" +
                 U16(t.line2) + u"\n";
    return lines;
}

// The cell at the list's cursor typed as an input method hands a word over;
// an empty text leaves the cell alone.
bool TypeCell(const running::Program& program, HWND grid, HWND editor, addressprogram::Column column,
              const std::wstring& text)
{
    if (text.empty())
        return true;
    addressprogram::ToColumn(grid, column);
    running::PostTypedText(grid, text, WM_IME_CHAR);
    if (!pctest::WaitUntil([&] { return addressprogram::TextOf(editor) == text; }, 8000))
        return false;
    if (pctest::WaitUntil([&] { return addressprogram::ShownCandidates(program) != nullptr; }, 300))
        addressprogram::PostKey(editor, VK_ESCAPE);
    SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
    return pctest::WaitUntil([&] { return !IsWindowVisible(editor); }, 5000);
}

// 他形式で保存 as the CSV type named, every item chosen; true once the file
// is written and the field dialog gone.
bool ExportAsCsv(const running::Program& program, const std::filesystem::path& csv, const wchar_t* type)
{
    constexpr int kSaveFields = 11010, kChooseAll = 11003;
    PostMessageW(program.frame, WM_COMMAND, ID_住所録他形式で保存, 0);
    HWND save = running::WaitForFileDialog(program);
    if (!save)
        return false;
    HWND types = GetDlgItem(save, running::kFileFormatBox);
    const LRESULT chosen = SendMessageW(types, CB_FINDSTRING, WPARAM(-1), LPARAM(type));
    if (chosen < 0) {
        for (int box : {running::kFileTypeBox, running::kFileFormatBox})
            for (LRESULT i = 0, n = SendDlgItemMessageW(save, box, CB_GETCOUNT, 0, 0); i < n; ++i) {
                wchar_t item[256] = {};
                SendDlgItemMessageW(save, box, CB_GETLBTEXT, WPARAM(i), LPARAM(item));
                ADD_FAILURE() << box << ": " << running::Utf8(item);
            }
        return false;
    }
    SendMessageW(types, CB_SETCURSEL, WPARAM(chosen), 0);
    SendMessageW(save, WM_COMMAND, MAKEWPARAM(running::kFileFormatBox, CBN_SELCHANGE), LPARAM(types));
    if (!running::AnswerFileDialog(save, csv.wstring()))
        return false;
    HWND fields = running::WaitForOtherWindow(program, L"", 10000, kSaveFields);
    if (!fields)
        return false;
    WaitForInputIdle(program.process.Handle(), 5000);
    addressprogram::ClickButton(fields, kChooseAll);
    pctest::WaitUntil([] { return false; }, 1000);
    RedrawWindow(fields, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(fields), "csv-round-trip-fields");
    PostMessageW(fields, WM_COMMAND, IDOK, 0);
    return pctest::WaitUntil([&] { return std::filesystem::exists(csv) && !IsWindow(fields); }, 10000);
}

// A file's bytes read as code page 932.
std::wstring Cp932Text(const std::filesystem::path& file)
{
    const std::string bytes = pctest::ReadFileBytes(file);
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<size_t>(
        MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace csvroundtrip

using namespace csvroundtrip;

TEST(CsvRoundTripInProgram, ATypedBookWrittenAsCsvComesBackAsTyped)
{
    pctest::TempDir dir;
    const std::filesystem::path book = dir.path() / L"はじめての住所録.qnr";
    const std::filesystem::path csv = dir.path() / L"書き出し.csv";
    const std::filesystem::path sjis = dir.path() / L"書き出し シフトJIS.csv";
    const std::filesystem::path back = dir.path() / L"読み込み.qnr";

    running::Program program;
    HWND editor = nullptr;
    HWND grid = addressprogram::StartOnANewBooksList(program, editor);
    ASSERT_NE(grid, nullptr);
    SetForegroundWindow(program.frame);
    for (std::size_t row = 0; row < std::size(kTyped); ++row) {
        const Typed& t = kTyped[row];
        SCOPED_TRACE(running::Utf8(t.name));
        ASSERT_TRUE(TypeCell(program, grid, editor, kNameColumn, t.name)) << running::Utf8(addressprogram::TextOf(editor));
        ASSERT_TRUE(TypeCell(program, grid, editor, kReadingColumn, t.reading))
            << running::Utf8(addressprogram::TextOf(editor));
        ASSERT_TRUE(TypeCell(program, grid, editor, kLine1Column, t.line1)) << running::Utf8(addressprogram::TextOf(editor));
        ASSERT_TRUE(TypeCell(program, grid, editor, kLine2Column, t.line2)) << running::Utf8(addressprogram::TextOf(editor));
        ASSERT_TRUE(TypeCell(program, grid, editor, kPostalColumn, t.postal))
            << running::Utf8(addressprogram::TextOf(editor));
        // A code whose places the dialog lists: the address typed stays.
        if (HWND places = running::WaitForOtherWindow(program, L"", 1500, 12008))
            PostMessageW(places, WM_COMMAND, IDCANCEL, 0);
        SendMessageW(grid, WM_KEYDOWN, VK_DOWN, 0);
    }
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "csv-round-trip-typed");
    ASSERT_TRUE(addressprogram::SaveBookAs(program, book));

    // In UTF-8 every character is written; in Shift-JIS the user is told
    // that 𠮷 could not be, and the rest is there, 髙 and 﨑 too.
    ASSERT_TRUE(ExportAsCsv(program, csv, L"CSVファイル UTF-8")) << running::Utf8(running::OtherWindowTexts(program));
    pctest::WaitUntil([] { return false; }, 1000);
    const std::wstring afterUtf8 = running::OtherWindowTexts(program);
    EXPECT_TRUE(afterUtf8.empty()) << running::Utf8(afterUtf8);
    ASSERT_TRUE(ExportAsCsv(program, sjis, L"CSVファイル シフトJIS")) << running::Utf8(running::OtherWindowTexts(program));
    HWND notice = nullptr;
    EXPECT_TRUE(pctest::WaitUntil([&] { return !running::OtherWindowTexts(program, &notice).empty(); }, 5000))
        << "nothing told of the character that was lost";
    if (notice) {
        pctest::WaitUntil([] { return false; }, 500);
        RedrawWindow(notice, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pctest::SaveScreenshot(pctest::CaptureClient(notice), "csv-export-lost-notice");
        PostMessageW(notice, WM_COMMAND, IDOK, 0);
    }
    const std::wstring written = Cp932Text(sjis);
    for (const Typed& t : kTyped)
        for (const wchar_t* text : {t.name, t.reading, t.stored, t.line1}) {
            if (*text && wcsstr(text, L"𠮷") == nullptr && wcschr(text, L'"') == nullptr) {
                EXPECT_NE(written.find(text), std::wstring::npos) << running::Utf8(text);
            }
        }
    running::Close(program);
    const std::u16string saved = addressprogram::RecordsInBook(book, {kName, kReading, kPostal, kLine1, kLine2});
    EXPECT_EQ(pctest::Utf8(saved), pctest::Utf8(ExpectedLines()));

    // A fresh start reads the file into its new book.
    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    ASSERT_TRUE(running::TakeCsvThroughTheNavigator(program, csv.wstring(), [](HWND mapping) {
        pctest::SaveScreenshot(pctest::CaptureClient(mapping), "csv-round-trip-mapping");
    })) << running::Utf8(running::OtherWindowTexts(program));
    pctest::WaitUntil([] { return false; }, 1000);
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "csv-round-trip-imported");
    ASSERT_TRUE(addressprogram::SaveBookAs(program, back));
    running::Close(program);
    const std::u16string read = addressprogram::RecordsInBook(back, {kName, kReading, kPostal, kLine1, kLine2});
    EXPECT_EQ(pctest::Utf8(read), pctest::Utf8(ExpectedLines()));
}

// The column mapping's ヘルプ: a new user's program says the help file is
// missing, and after that box the mapping is still in front of the main
// window, which it keeps disabled, and Esc on the keyboard cancels it.
TEST(CsvImportInProgram, TheMappingStaysInFrontAfterItsHelp)
{
    constexpr int kStepsList = 11190, kMappingColumns = 11011;
    const pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"名簿.csv";
    pctest::WriteFileBytes(csv, qn::misc::Utf8ToCp932("氏名,郵便番号\r\n山田 太郎,100-0005\r\n"));
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    HWND formats = running::WaitForOtherWindow(program, L"取り込む住所録の形式を選んで");
    ASSERT_NE(formats, nullptr);
    PostMessageW(formats, WM_COMMAND, IDOK, 0);  // the CSV is the first
    HWND steps = running::WaitForOtherWindow(program, L"", 10000, kStepsList);
    ASSERT_NE(steps, nullptr);
    PostMessageW(steps, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, csv.wstring()));
    HWND mapping = running::WaitForOtherWindow(program, L"", 10000, kMappingColumns);
    ASSERT_NE(mapping, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    EXPECT_TRUE(running::HelpSaysTheHelpFileIsMissing(program, mapping, GetDlgItem(mapping, IDHELP), false,
                                                       "csv-mapping-help"));
    EXPECT_TRUE(running::InFrontAndClosedByEsc(program, mapping, "the CSV mapping after its help"));
    // The navigator may show its steps again: the user closes them too.
    for (HWND left : running::OtherWindows(program))
        PostMessageW(left, WM_COMMAND, IDCANCEL, 0);
    running::Close(program);
}
