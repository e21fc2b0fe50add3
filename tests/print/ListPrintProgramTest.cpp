// The address-list print in the running program: a new user's book of 300
// imported from a CSV through 他形式の取り込みナビ, 一覧印刷 in the
// address-book mode, the simple panel's 印刷実行 to the PDF printer; the
// PDF holds every name in the list's order.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
    return running::FindVisibleChild(
        frame, [](HWND window) { return GetDlgItem(window, kPrintButton) && GetDlgItem(window, kAllShownRadio); });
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

TEST(ListPrintProgram, AnImportedBookOf300PrintsAsTheSimpleListInListOrder)
{
    const auto before = spooled::SpooledPdfs();
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"年賀状名簿300.csv";
    const std::vector<std::string> names = WriteBook(csv);

    // A new user: no item lists and no panel settings left by earlier runs.
    for (const wchar_t* key : {L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\LISTPRINTSIMPLE",
                               L"Software\\Corvanta\\PORTACD\\1.0\\USER\\Dialog\\126"})
        RegDeleteTreeW(HKEY_CURRENT_USER, key);
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    WaitForInputIdle(program.process.Handle(), 10000);
    PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    ASSERT_TRUE(running::TakeCsvThroughTheNavigator(program, csv.wstring()))
        << running::Utf8(running::OtherWindowTexts(program));
    PostMessageW(program.frame, WM_COMMAND, ID_住所録編集, 0);
    running::WaitUntilQuiet(program, 10000);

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
    int previewPages = 1;
    while (IsWindowEnabled(GetDlgItem(preview, kNextPage)) && previewPages < 50) {
        SendMessageW(preview, WM_COMMAND, MAKEWPARAM(kNextPage, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(preview, kNextPage)));
        ++previewPages;
        EXPECT_EQ(ItemText(preview, kPreviewTitle), L"一覧印刷プレビュー  <" + std::to_wstring(previewPages) + L" ページ>");
    }
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "list-print-preview-last");

    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kPrintButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel, kPrintButton)));
    running::WaitUntilQuiet(program, 60000);
    EXPECT_EQ(running::OtherWindowTexts(program), L"") << "nothing asked, nothing left open";
    // Ours among the printer's other jobs: the list that holds the book's first name.
    const std::filesystem::path pdf = spooled::NewPdf(before, spooled::HoldsText(names.front()), 60000);
    ASSERT_FALSE(pdf.empty()) << "nothing reached the printer";
    spooled::KeepArtifact(pdf, "list-simple-program.pdf");

    const std::filesystem::path textFile = dir.path() / "list.txt";
    ASSERT_TRUE(pdfpages::RunOnHost("pdftotext -raw '" + pdfpages::HostPath(pdf) + "' '" + pdfpages::HostPath(textFile) + "'", dir));
    std::ifstream in(textFile, std::ios::binary);
    const std::string text = Flat(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    EXPECT_GT(spooled::PdfPageCount(pdf), 1);
    EXPECT_EQ(spooled::PdfPageCount(pdf), previewPages) << "the preview's pages are the printed ones";
    std::size_t at = 0;
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::size_t found = text.find(names[n], at);
        ASSERT_NE(found, std::string::npos) << "record " << n + 1 << " " << names[n] << " is missing or out of order";
        at = found + names[n].size();
    }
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

}  // namespace
