// A new user's first evening with the program, from a prefix nobody has
// prepared (journey_test.py makes it): import a CSV of twelve people through
// 他形式の取り込みナビ, sort them by reading, change one on the address card,
// mark one 喪 for this year's New Year cards, save, quit, start again with
// the book, print every addressee side to the PDF printer with 送記録 and
// 喪中のレコードを印刷しない, quit saving. Every step goes through the menus
// (their commands taken from the program's own menu resources by their
// texts), the dialogs' buttons, keys and typed characters.
// It writes, for the script, one line per page it expects ("page", name,
// the address up to its house number, postal digits) and leaves the book's
// marks to its own checks.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
#include "common/TestSupport.h"
#include "common/WindowTestKit.h"

namespace {

constexpr int kSaveDetails = 11093;
constexpr int kAddressLine2 = 35;
constexpr int kPrintPanelRun = 7154;
constexpr int kAllShownRadio = 2114, kSendRecordCheck = 2120, kSkipMourningCheck = 9256;
constexpr int kNameItem = 14, kFrontPrintedItem = 10, kSend2027Item = 103;

// The people of the CSV, in the order of their readings (the order the
// list shows after フリガナ順), as a Japanese address book would hold them.
struct Person {
    const char* name;
    const char* reading;
    const char* postal;  // seven digits
    const char* line1;
    const char* line2;
    const char* printedStart;  // line 1 up to its house number: printed as it stands
};
const Person kPeople[] = {
    {"青木 花子", "アオキ ハナコ", "1500001", "東京都渋谷区神宮前1-2-3", "コーポ神宮前101", "東京都渋谷区神宮前"},
    {"伊藤 由美", "イトウ ユミ", "9200961", "石川県金沢市香林坊1-1-1", "", "石川県金沢市香林坊"},
    {"井上 健一", "イノウエ ケンイチ", "5300001", "大阪府大阪市北区梅田2-4-9", "", "大阪府大阪市北区梅田"},
    {"加藤 翔太", "カトウ ショウタ", "7300011", "広島県広島市中区基町6-78", "", "広島県広島市中区基町"},
    {"小林 直美", "コバヤシ ナオミ", "2310023", "神奈川県横浜市中区山下町10", "", "神奈川県横浜市中区山下町"},
    {"佐藤 美咲", "サトウ ミサキ", "0600001", "北海道札幌市中央区北一条西5-2", "", "北海道札幌市中央区北一条西"},
    {"鈴木 一郎", "スズキ イチロウ", "4600002", "愛知県名古屋市中区丸の内3-1-1", "丸の内ビル5階",
     "愛知県名古屋市中区丸の内"},
    {"高橋 誠", "タカハシ マコト", "9800811", "宮城県仙台市青葉区一番町4-7-17", "", "宮城県仙台市青葉区一番町"},
    {"田中 陽子", "タナカ ヨウコ", "8100001", "福岡県福岡市中央区天神2-8-1", "", "福岡県福岡市中央区天神"},
    {"中村 大輔", "ナカムラ ダイスケ", "6008001", "京都府京都市下京区四条通寺町東入ル2-5", "",
     "京都府京都市下京区四条通寺町東入ル"},
    {"山本 和子", "ヤマモト カズコ", "9000015", "沖縄県那覇市久茂地1-1-1", "", "沖縄県那覇市久茂地"},
    {"渡辺 浩", "ワタナベ ヒロシ", "3300063", "埼玉県さいたま市浦和区高砂3-15-1", "", "埼玉県さいたま市浦和区高砂"},
};
// The CSV's order is not the readings' order: the sort has work to do.
const int kCsvOrder[] = {0, 2, 5, 6, 7, 8, 9, 4, 3, 10, 11, 1};
constexpr int kEdited = 2;     // 井上 健一: his second address line typed on the card
constexpr int kMourning = 9;   // 中村 大輔: 喪 in 2027年賀状送
const wchar_t kTypedLine2[] = L"梅田スカイビル202号";

std::wstring Wide(const char* utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    return out;
}

std::string Utf8(const std::wstring& text) {
    std::string out(text.size() * 3 + 1, '\0');
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                                      static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return out;
}

// The CSV a spreadsheet saves: Shift-JIS, CRLF, the usual headings.
void WriteCsv(const std::filesystem::path& path) {
    std::wstring text = L"氏名,フリガナ,郵便番号,住所1,住所2\r\n";
    for (int i : kCsvOrder) {
        const Person& p = kPeople[i];
        text += Wide(p.name) + L"," + Wide(p.reading) + L"," + Wide(p.postal) + L"," + Wide(p.line1) + L"," +
                Wide(p.line2) + L"\r\n";
    }
    const int n = WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
    pctest::WriteFileBytes(path, bytes);
}

// Chooses the menu item: the frame gets its command as from the menu bar.
void Choose(const running::Program& program, int menuId, std::initializer_list<const wchar_t*> path) {
    const UINT id = running::MenuCommand(menuId, path);
    std::wstring joined;
    for (const wchar_t* part : path)
        joined += std::wstring(joined.empty() ? L"" : L" > ") + part;
    ASSERT_NE(id, 0u) << "no menu item " << Utf8(joined);
    PostMessageW(program.frame, WM_COMMAND, id, 0);
}

struct ChildSearch {
    std::wstring prefix;
    HWND found = nullptr;
};

BOOL CALLBACK FindChildByText(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    if (running::PlainText(text).rfind(search->prefix, 0) == 0 && IsWindowVisible(child)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// A visible button of the window whose caption starts with the text.
HWND ButtonOf(HWND window, const wchar_t* prefix) {
    ChildSearch search{prefix};
    EnumChildWindows(window, &FindChildByText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Click(HWND window, const wchar_t* button) {
    HWND found = ButtonOf(window, button);
    ASSERT_NE(found, nullptr) << "no button " << Utf8(button) << " in " << Utf8(running::WindowTexts(window));
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(found), BN_CLICKED), reinterpret_cast<LPARAM>(found));
}

void Shot(const running::Program& program, const std::string& name) {
    RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::WaitUntil([] { return false; }, 400);
    pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, running::OtherWindows(program)), "journey-" + name);
}

HWND FindByClass(HWND frame, const wchar_t* cls) {
    return running::FindVisibleChild(frame, [cls](HWND child) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        return lstrcmpW(name, cls) == 0;
    });
}

HWND VisibleChildWithId(HWND frame, int id) {
    return running::FindVisibleChild(frame, [id](HWND child) { return GetDlgCtrlID(child) == id; });
}

std::wstring ControlText(HWND window) {
    wchar_t text[512] = {};
    SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

// Posted, as a key from the keyboard is: a sent key would overtake a menu
// command posted before it on a busy machine (the list moved before it was
// sorted, and the card was typed into the wrong person).
void Key(HWND window, WPARAM key) {
    PostMessageW(window, WM_KEYDOWN, key, 0);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// ポルタカードの終了, the cards not kept, the book kept.
void CloseKeepingTheBook(running::Program& program, bool expectBookQuestion) {
    Choose(program, 238, {L"ファイル", L"ポルタカードの終了"});
    EXPECT_EQ(running::AnswerCloseQuestions(program), expectBookQuestion);
}

struct BookRecord {
    std::wstring name, line2, printed, send2027;
};

std::vector<BookRecord> ReadBook(const std::filesystem::path& book) {
    std::vector<BookRecord> records;
    EXPECT_EQ(ADL_AppInit(), 0);
    if (ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0) >= 0) {
        for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
            BookRecord r;
            for (auto [item, text] : {std::pair{kNameItem, &r.name}, std::pair{kAddressLine2, &r.line2},
                                      std::pair{kFrontPrintedItem, &r.printed}, std::pair{kSend2027Item, &r.send2027}}) {
                CSprData value;
                if (ADL_GetRecordItem(rid, 2, item, value)) {
                    const auto held = value.Deref().ToText();
                    const auto view = held.View();
                    text->assign(view.begin(), view.end());
                }
            }
            records.push_back(r);
        }
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
    return records;
}

TEST(Journey, ANewUsersBookFromCsvToPrintedCards) {
    pctest::TempDir dir;
    const std::filesystem::path csv = dir.path() / L"年賀状リスト.csv";
    const std::filesystem::path book = dir.path() / L"年賀状2027.qnr";
    WriteCsv(csv);

    // First start: nothing stored, so the start screen asks what to do.
    running::Program program = running::LaunchAsSet(L"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    HWND start = running::WaitForOtherWindow(program, L"はじめに行う作業を選んでください");
    ASSERT_NE(start, nullptr) << Utf8(running::OtherWindowTexts(program));
    Shot(program, "01-start");
    Click(start, L"他形式の住所録を取り込む");

    ASSERT_TRUE(running::TakeCsvThroughTheNavigator(program, csv.wstring(),
                                                    [&](HWND) { Shot(program, "02-mapping"); }))
        << Utf8(running::OtherWindowTexts(program));

    HWND grid = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return running::OtherWindows(program).empty() && (grid = FindByClass(program.frame, L"QNAdlGrid10")); },
        15000))
        << Utf8(running::OtherWindowTexts(program));
    WaitForInputIdle(program.process.Handle(), 5000);
    Shot(program, "03-imported");

    // Sorted by reading; the third, 井上, gets his second address line on the card.
    Choose(program, 238, {L"表示", L"並べ替え", L"フリガナ順"});
    WaitForInputIdle(program.process.Handle(), 5000);
    Key(grid, VK_HOME);
    Key(grid, VK_DOWN);
    Key(grid, VK_DOWN);
    HWND line2 = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (line2 = VisibleChildWithId(program.frame, kAddressLine2)) != nullptr; },
                                  10000))
        << "the entry card shows no 住所2";
    const std::wstring inoue = Wide(kPeople[kEdited].name);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            HWND name = VisibleChildWithId(program.frame, kNameItem);
            return name && ControlText(name) == inoue;
        },
        10000))
        << "the card does not show the third record after the sort";
    PostMessageW(GetParent(line2), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(line2), TRUE);
    pctest::WaitUntil([] { return false; }, 300);
    running::PostTypedText(line2, kTypedLine2, WM_IME_CHAR);
    ASSERT_TRUE(pctest::WaitUntil([&] { return ControlText(line2) == kTypedLine2; }, 5000)) << Utf8(ControlText(line2));
    pctest::WaitUntil([] { return false; }, 1500);  // the card writes half a second after the last key
    Shot(program, "04-edited");

    // 中村 is in mourning: 喪 in this year's send column, the new book's
    // columns ending ... 2027年賀状送, 2027年賀状受, 会社名.
    for (int i = 0; i < static_cast<int>(std::size(kPeople)); ++i)
        Key(grid, VK_UP);
    for (int i = 0; i < kMourning; ++i)
        Key(grid, VK_DOWN);
    Key(grid, VK_END);
    Key(grid, VK_LEFT);
    Key(grid, VK_LEFT);
    Choose(program, 238, {L"ツール", L"送受記録", L"喪にする"});
    WaitForInputIdle(program.process.Handle(), 5000);
    Shot(program, "05-mourning");
    ASSERT_EQ(running::OtherWindowTexts(program), L"");

    // Saved under a name (a new book asks for one), and the program closed.
    Choose(program, 238, {L"ファイル", L"上書き保存"});
    ASSERT_TRUE(running::AnswerFileDialog(program, book.wstring())) << Utf8(running::OtherWindowTexts(program));
    if (HWND details = running::WaitForOtherWindow(program, L"", 5000, kSaveDetails))
        PostMessageW(details, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(book); }, 10000));
    pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 5000);
    CloseKeepingTheBook(program, false);
    {
        const std::vector<BookRecord> saved = ReadBook(book);
        ASSERT_EQ(saved.size(), std::size(kPeople));
        for (const BookRecord& r : saved) {
            if (r.name == inoue) {
                EXPECT_EQ(r.line2, kTypedLine2);
            }
            EXPECT_EQ(r.send2027, r.name == Wide(kPeople[kMourning].name) ? L"喪" : L"") << Utf8(r.name);
        }
    }

    // Second start with the book, as from its icon: the front side, and
    // every record printed.
    program = running::LaunchAsSet(L"\"" + book.wstring() + L"\"", SW_SHOWMAXIMIZED);
    ASSERT_NE(program.frame, nullptr);
    WaitForInputIdle(program.process.Handle(), 10000);
    if (HWND again = running::WaitForOtherWindow(program, L"はじめに行う作業を選んでください", 5000))
        Click(again, L"宛名面を作る");
    else
        Choose(program, 238, {L"モード", L"おもて作成モード"});
    ASSERT_TRUE(pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 10000))
        << Utf8(running::OtherWindowTexts(program));
    pctest::WaitUntil([] { return false; }, 1500);
    Shot(program, "06-front");

    Choose(program, 108, {L"ファイル", L"印刷"});
    HWND run = nullptr;
    ASSERT_TRUE(pctest::WaitUntil([&] { return (run = VisibleChildWithId(program.frame, kPrintPanelRun)) != nullptr; },
                                  10000))
        << "no print panel";
    Shot(program, "07-print-panel");
    PostMessageW(GetParent(run), WM_COMMAND, MAKEWPARAM(kPrintPanelRun, BN_CLICKED), reinterpret_cast<LPARAM>(run));
    HWND dialog = running::WaitForOtherWindow(program, L"", 10000, kAllShownRadio);
    ASSERT_NE(dialog, nullptr) << Utf8(running::OtherWindowTexts(program));
    SendMessageW(GetDlgItem(dialog, kAllShownRadio), BM_CLICK, 0, 0);
    for (int check : {kSendRecordCheck, kSkipMourningCheck})
        if (SendMessageW(GetDlgItem(dialog, check), BM_GETCHECK, 0, 0) != BST_CHECKED)
            SendMessageW(GetDlgItem(dialog, check), BM_CLICK, 0, 0);
    Shot(program, "08-print-dialog");
    Click(dialog, L"OK");
    if (HWND confirm = running::WaitForOtherWindow(program, L"印刷します", 10000))
        Click(confirm, L"全て印刷");
    running::WaitUntilQuiet(program, 90000);
    Shot(program, "09-printed");

    CloseKeepingTheBook(program, true);
    const std::vector<BookRecord> after = ReadBook(book);
    ASSERT_EQ(after.size(), std::size(kPeople));
    for (const BookRecord& r : after) {
        const bool mourning = r.name == Wide(kPeople[kMourning].name);
        EXPECT_EQ(r.printed, mourning ? L"" : L"済") << Utf8(r.name);
        EXPECT_EQ(r.send2027, mourning ? L"喪" : L"○") << Utf8(r.name);
    }

    // The pages the script checks, in list order.
    for (int i = 0; i < static_cast<int>(std::size(kPeople)); ++i) {
        if (i == kMourning)
            continue;
        const Person& p = kPeople[i];
        std::printf("page\t%s\t%s\t%s\t%s\n", p.name, p.printedStart, p.postal,
                    i == kEdited ? Utf8(kTypedLine2).c_str() : p.line2);
    }
    std::printf("skipped\t%s\n", kPeople[kMourning].name);
    std::fflush(stdout);
}

}  // namespace
