// The bulk tools in a program started as a new user meets it: a friend list
// brought in from a spreadsheet's CSV through 他形式の取り込みナビ, then each
// tool run from its menu on it and the saved book read record by record.
// Old phone exchange codes are renumbered by the built-in rules and by a
// pattern of the user's own; missing postal codes are filled from the
// addresses, the user answering where an address fits several codes; one
// item's full-width digits are made half-width; records are put in a group.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestBook.h"
#include "TestSupport.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "address/AddressProgramKit.h"
#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

namespace bulktoolsprogram {

// Item numbers of a record. The readers are handed them in the order the expected rows are
// written, so the name leads each row and the checked item follows it. kPhone and kHomeLine1 also
// tell the character conversion which item to work on.
constexpr int kName = 14, kHomePostal = 33, kHomeLine1 = 34, kPhone = 37;
// The command number that presses はい in the question before a change and also dismisses the one
// message that refuses a bad pattern, so both windows are answered by the same post.
constexpr int kFirstMessageButton = 1008;
constexpr wchar_t kAskToChange[] = L"一括して変更します";

// One CSV row. The field order is the order of the CSV columns and of the brace lists in the
// tests, so moving a field means changing all three. The pointers own nothing: what they point at
// has to live until WriteCsv has run, which matters where the text is built at run time and not a
// literal.
struct Friend {
    const char* name;
    const char* reading;
    const char* postal;
    const char* line1;
    const char* phone;
};

// The spreadsheet's CSV: UTF-8 with a byte-order mark, CRLF, headings the
// import assigns by itself.
void WriteCsv(const std::filesystem::path& file, const std::vector<Friend>& friends)
{
    // Fields are joined without quotes or escapes, so a value with a comma, a quote or a line
    // break would shift the columns. The heading can follow the byte-order mark directly because 氏
    // is no hex digit; a heading starting with 0-9 or A-F would be swallowed by the last \x
    // escape.
    std::string text = "\xEF\xBB\xBF氏名,フリガナ,郵便番号,住所1,電話\r\n";
    for (const Friend& f : friends)
        text += std::string(f.name) + "," + f.reading + "," + f.postal + "," + f.line1 + "," + f.phone + "\r\n";
    // Binary mode keeps the \r\n as written; text mode would make \r\r\n of it. The stream is a
    // temporary, so the file is flushed and closed by the end of this statement, before the
    // program is started to read it.
    std::ofstream(file, std::ios::binary) << text;
}

// The friends written as the spreadsheet's CSV into dir, brought into the
// program's new book through the navigator, the address book shown; false
// when a step did not come.
bool StartWith(running::Program& program, const std::filesystem::path& dir, const std::vector<Friend>& friends)
{
    const std::filesystem::path csv = dir / L"友人.csv";
    WriteCsv(csv, friends);
    // The started program goes into the caller's variable at once, so that after a false return
    // the caller can still list the windows left open in its failure message.
    program = running::Start();
    if (!program.frame)
        return false;
    ::PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    // Drives the windows that the posted import command brings up. The path handed over is the
    // file written above, so the CSV has to be complete before this step.
    if (!running::TakeCsvThroughTheNavigator(program, csv.wstring()))
        return false;
    // The import has ended when none of its windows is left. The result is kept and not returned
    // at once, so that the program is also given time to become idle; the address book is then
    // shown only if the windows did go.
    const bool settled = pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 15000);
    ::WaitForInputIdle(program.process.Handle(), 5000);
    return settled && addressprogram::ShowTheAddressBook(program) != nullptr;
}

// A tool opened from its menu command, once its dialog (found by a text of
// it) shows; a screenshot of it, saved under shot when given; null when none came.
HWND OpenTool(const running::Program& program, UINT command, const wchar_t* text, const char* shot = nullptr)
{
    ::PostMessageW(program.frame, WM_COMMAND, command, 0);
    // The command is posted because SendMessage would wait for its handler to return, and a
    // handler that runs a modal dialog does not return until the dialog is answered, which is the
    // job of this same thread.
    HWND dialog = running::WaitForOtherWindow(program, text, 10000);
    if (dialog && shot) {
        running::WaitUntilQuiet(program, 1000);
        // EXPECT and not ASSERT: a screenshot that could not be saved marks the test as failed but
        // the dialog is still returned, so the run goes on to the real checks.
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), shot));
    }
    return dialog;
}

// A click on an option of a dialog; true once it is the one chosen (what a
// run before left chosen does not matter).
bool Choose(HWND dialog, int id)
{
    ::SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0);
    // The click is followed by a poll of the button's own state, so a caller goes on only when the
    // option has taken effect. This is meant for option buttons, where clicking the chosen one
    // leaves it chosen; a ticked check box would be cleared by it.
    return pctest::WaitUntil([&] { return ::SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 5000);
}

// Replaces the whole text of a control. WM_SETTEXT is one of the messages the system carries
// across processes, so a pointer into this process works; it is sent, not posted, so the string is
// still there while it is copied.
void SetText(HWND dialog, int id, const wchar_t* text)
{
    ::SendMessageW(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// A window counts as gone when it is destroyed or merely hidden, since a dialog may be kept for
// later use. Callers that search for the next window by the same text need this wait, or they
// would find the old one again.
bool Gone(HWND window)
{
    return pctest::WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, 20000);
}

// OK, then はい to the question before the change; false when either did not come or go.
bool ConfirmChange(const running::Program& program, HWND dialog)
{
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // The question is looked for by a part of its text. If the dialog answers OK with some other
    // message, such as a refusal, this ends after 10 seconds with false and that message stays
    // open, so the caller's failure text shows what it said.
    HWND question = running::WaitForOtherWindow(program, kAskToChange, 10000);
    if (!question)
        return false;
    ::PostMessageW(question, WM_COMMAND, kFirstMessageButton, 0);
    // Waits for both windows in the order they close. Only when the dialog has gone too can the
    // caller post the next command to the frame without meeting the old dialog.
    return Gone(question) && Gone(dialog);
}

// Builds the text a saved book is compared with, one record a line in record order: a name and
// 088-666-1234 give "name|088-666-1234" and a line feed. A value may itself contain "|", which is
// how rows of more than two items are written for HomeAddresses.
std::u16string Lines(const std::vector<std::pair<const char*, const char*>>& rows)
{
    std::u16string lines;
    for (const auto& [name, value] : rows)
        lines += pctest::U(name) + u"|" + pctest::U(value) + u"\n";
    return lines;
}

// Both ways of renumbering run on the same book, one after the other: the built-in rules first,
// then the pattern on the numbers they left alone. The book is saved once at the end, so the
// expected list holds the joint result and would show it if the second pass disturbed the first.
TEST(BulkToolsInProgram, OldExchangeCodesAreRenumberedByTheBuiltInRulesAndByTheUsersOwnPattern)
{
    // 20 numbers of old forms: Tokyo and Osaka before their eighth digit,
    // ten-digit mobile numbers, and 高知 numbers the list does not know;
    // four numbers that are already right.
    const std::vector<Friend> friends = {
        {"佐藤 花子", "サトウ ハナコ", "", "", "03-212-5566"},     {"鈴木 一郎", "スズキ イチロウ", "", "", "03-401-1234"},
        {"高橋 美咲", "タカハシ ミサキ", "", "", "03-585-3311"},   {"田中 健一", "タナカ ケンイチ", "", "", "03-760-2020"},
        {"伊藤 由美", "イトウ ユミ", "", "", "03-941-0001"},       {"渡辺 翔太", "ワタナベ ショウタ", "", "", "03-322-7777"},
        {"山本 直美", "ヤマモト ナオミ", "", "", "03-664-8080"},   {"中村 大輔", "ナカムラ ダイスケ", "", "", "03-823-4545"},
        {"小林 陽子", "コバヤシ ヨウコ", "", "", "06-312-4567"},   {"加藤 誠", "カトウ マコト", "", "", "06-441-0099"},
        {"吉田 和子", "ヨシダ カズコ", "", "", "06-372-1818"},     {"山田 浩", "ヤマダ ヒロシ", "", "", "06-942-3636"},
        {"佐々木 恵子", "ササキ ケイコ", "", "", "06-261-7000"},   {"山口 隆", "ヤマグチ タカシ", "", "", "010-41-23456"},
        {"松本 洋子", "マツモト ヨウコ", "", "", "030-123-4567"},  {"井上 太郎", "イノウエ タロウ", "", "", "020-88-76543"},
        {"木村 美和", "キムラ ミワ", "", "", "080-555-1212"},      {"林 修", "ハヤシ オサム", "", "", "0886-66-1234"},
        {"斎藤 花子", "サイトウ ハナコ", "", "", "0886-66-9012"},  {"清水 一郎", "シミズ イチロウ", "", "", "0886-66-3456"},
        {"山崎 美咲", "ヤマザキ ミサキ", "", "", "03-3212-5566"},  {"森 健一", "モリ ケンイチ", "", "", "06-6312-0001"},
        {"池田 由美", "イケダ ユミ", "", "", "090-1234-5678"},     {"橋本 翔太", "ハシモト ショウタ", "", "", "0886-67-1000"},
    };
    // Declared before the program, so destroyed after it: locals go in reverse order, also when a
    // failed ASSERT leaves the test early. The CSV and the saved book both lie in this directory.
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / L"電話帳.qnr";
    running::Program program;
    ASSERT_TRUE(StartWith(program, dir.path(), friends)) << running::OtherWindowTexts(program);

    // 古い局番をすべて更新, over every record.
    HWND dialog = OpenTool(program, ID_電話局番一括変更, L"古い局番をすべて更新");
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    // What the built-in rules must give: 03-212-5566 gets a 3 before its exchange and becomes
    // 03-3212-5566, 06-312-4567 gets a 6. Mobile numbers become 090 with the prefix's middle digit
    // moved to the front of the rest, regrouped in fours: 010-41-23456 is 1, 41, 23456, hence
    // 090-1412-3456, and 080-555-1212 gives 090-8555-1212.
    ASSERT_TRUE(Choose(dialog, 10237));
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "phone-renumber-all"));
    ASSERT_TRUE(ConfirmChange(program, dialog)) << running::OtherWindowTexts(program);

    // 高知's numbers by the user's own pattern; a pattern that loses a digit
    // is refused first.
    dialog = OpenTool(program, ID_電話局番一括変更, L"古い局番をすべて更新");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Choose(dialog, 10238));
    // The pattern boxes come to life through the option chosen above. Waiting for the first to be
    // enabled makes sure the dialog has dealt with that choice before its texts are written.
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(dialog, 10239)) != FALSE; }, 5000));
    SetText(dialog, 10239, L"0886-66-xxxx");
    // Three x against the four in 0886-66-xxxx, so one digit of each number would have nowhere to
    // go. The refusal is recognised by its words on the same number of x.
    SetText(dialog, 10242, L"088-666-xxx");
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    HWND refusal = running::WaitForOtherWindow(program, L"同じ数の x", 10000);
    ASSERT_NE(refusal, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(refusal, WM_COMMAND, kFirstMessageButton, 0);
    ASSERT_TRUE(Gone(refusal));
    // The refusal must bring the user back to the same dialog with the input kept. Only the new
    // pattern is written again below; the old one in 10239 is still the text entered before.
    ASSERT_TRUE(::IsWindowVisible(dialog));
    SetText(dialog, 10242, L"088-666-xxxx");
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "phone-renumber-own"));
    // With four x on both sides the digits under them are carried over: 0886-66-1234 becomes
    // 088-666-1234. The number keeps its ten digits, and only the border between area code and
    // exchange moves.
    ASSERT_TRUE(ConfirmChange(program, dialog)) << running::OtherWindowTexts(program);
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {}), "phone-renumbered-list"));

    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    // Read from the file after the program has closed, so this checks what was stored and not what
    // the list displayed. The last four rows must come out as they went in: 03-3212-5566 must not
    // get a second 3, and 0886-67-1000 lies outside the pattern because of its 67.
    EXPECT_EQ(addressprogram::RecordsInBook(saved, {kName, kPhone}),
              Lines({{"佐藤 花子", "03-3212-5566"},   {"鈴木 一郎", "03-3401-1234"},   {"高橋 美咲", "03-3585-3311"},
                     {"田中 健一", "03-3760-2020"},   {"伊藤 由美", "03-3941-0001"},   {"渡辺 翔太", "03-3322-7777"},
                     {"山本 直美", "03-3664-8080"},   {"中村 大輔", "03-3823-4545"},   {"小林 陽子", "06-6312-4567"},
                     {"加藤 誠", "06-6441-0099"},     {"吉田 和子", "06-6372-1818"},   {"山田 浩", "06-6942-3636"},
                     {"佐々木 恵子", "06-6261-7000"}, {"山口 隆", "090-1412-3456"},    {"松本 洋子", "090-3123-4567"},
                     {"井上 太郎", "090-2887-6543"},  {"木村 美和", "090-8555-1212"},  {"林 修", "088-666-1234"},
                     {"斎藤 花子", "088-666-9012"},   {"清水 一郎", "088-666-3456"},   {"山崎 美咲", "03-3212-5566"},
                     {"森 健一", "06-6312-0001"},     {"池田 由美", "090-1234-5678"},  {"橋本 翔太", "0886-67-1000"}}));
}

// The question among several codes, answered as the user does: the line of
// the code wanted, or スキップ.
bool AnswerCandidates(const running::Program& program, const wchar_t* code)
{
    // Control numbers of this tool's question. The old-address run asks with the same words but
    // its window has other numbers, so this helper does not serve there. A null code stands for
    // スキップ.
    constexpr int kChoices = 100, kSkip = 101;
    HWND question = running::WaitForOtherWindow(program, L"複数の候補が存在します", 20000);
    if (!question)
        return false;
    HWND list = ::GetDlgItem(question, kChoices);
    if (code) {
        // LB_FINDSTRING compares the start of each line, so "〒060-0042" finds its line whatever
        // address follows the code; -1 starts the search at the top. The joined string is a
        // temporary, which lasts until this synchronous call has returned.
        const LRESULT at = ::SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>((std::wstring(L"〒") + code).c_str()));
        if (at < 0)
            return false;
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
        // LB_SETCURSEL sends the dialog no selection notice, so the answer rests on the selection
        // that the OK below finds in the list. The pause lets the chosen line be drawn for the
        // screenshot.
        running::WaitUntilQuiet(program, 500);
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {question}), "postal-fill-question");
        ::PostMessageW(question, WM_COMMAND, IDOK, 0);
    } else {
        ::PostMessageW(question, WM_COMMAND, MAKEWPARAM(kSkip, BN_CLICKED), 0);
    }
    // The next question has the same text. Returning before this one has gone would let a second
    // call find and answer the same window again.
    return Gone(question);
}

TEST(BulkToolsInProgram, MissingPostalCodesAreFilledFromTheAddressesAndAnAmbiguousOneIsAsked)
{
    // 28 friends whose towns have one code each, with their house numbers;
    // two on 大通西 in 札幌 written without the 丁目, which two codes share.
    std::vector<Friend> friends;
    // Filled completely in a loop of its own before any friend is made. The friends keep c_str()
    // pointers into these strings, and a push_back that made the vector grow would move the
    // strings and leave those pointers dangling.
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> expected;
    const std::vector<testbook::Person>& people = testbook::People();
    const std::vector<testbook::Place>& places = testbook::Places();
    // Steps through the places five at a time, wrapping at the end of the table, and adds a
    // varying house number: i = 9 takes place 45 modulo the table size and "2-4", from 9 % 4 + 1
    // and 9 % 7 + 2.
    for (int i = 0; i < 28; ++i)
        lines.push_back(std::string(places[static_cast<size_t>(i * 5 % places.size())].address) + std::to_string(i % 4 + 1) + "-" +
                        std::to_string(i % 7 + 2));
    for (int i = 0; i < 28; ++i) {
        // The place is picked with the same index formula as the address above; the two must be
        // changed together or the expected code belongs to another town. The table's code has no
        // hyphen, the saved one does, so 1020073 is expected as 102-0073.
        const std::string code = places[static_cast<size_t>(i * 5 % places.size())].postal;
        friends.push_back({people[static_cast<size_t>(i)].name.c_str(), people[static_cast<size_t>(i)].reading.c_str(), "",
                           lines[static_cast<size_t>(i)].c_str(), ""});
        expected.emplace_back(people[static_cast<size_t>(i)].name, code.substr(0, 3) + "-" + code.substr(3));
    }
    friends.push_back({"髙橋 陽子", "タカハシ ヨウコ", "", "北海道札幌市中央区大通西", ""});
    // 𠮷 lies outside the basic plane and takes two UTF-16 units, so this row also checks that such
    // a name comes through import, saving and reading whole.
    friends.push_back({"𠮷田 誠", "ヨシダ マコト", "", "北海道札幌市中央区大通西", ""});
    // Same address, two outcomes, by the answers given below in record order: the first takes
    // 060-0042, the second is skipped and its code has to stay empty.
    expected.emplace_back("髙橋 陽子", "060-0042");
    expected.emplace_back("𠮷田 誠", "");
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / L"住所のみ.qnr";
    running::Program program;
    ASSERT_TRUE(StartWith(program, dir.path(), friends)) << running::OtherWindowTexts(program);

    HWND dialog = OpenTool(program, ID_郵便番号一括入力, L"住所または会社名から郵便番号を検索", "postal-fill");
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // This tool has no question before the change, so ConfirmChange is not used: the next window
    // to deal with after OK is the choice among codes. The 28 addresses before it must have been
    // filled without asking.
    ASSERT_TRUE(AnswerCandidates(program, L"060-0042")) << running::OtherWindowTexts(program);
    ASSERT_TRUE(AnswerCandidates(program, nullptr)) << running::OtherWindowTexts(program);
    ASSERT_TRUE(pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 20000))
        << running::OtherWindowTexts(program);
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {}), "postal-filled-list"));

    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    // Put together here because Lines takes pairs of char pointers, while these rows own their
    // strings. The format has to stay the same as that of Lines.
    std::u16string want;
    for (const auto& [name, code] : expected)
        want += pctest::U(name.c_str()) + u"|" + pctest::U(code.c_str()) + u"\n";
    EXPECT_EQ(addressprogram::RecordsInBook(saved, {kName, kHomePostal}), want);
}

// Addresses typed as people write them: kanji house numbers, full-width
// digits, 番地の, and towns whose names hold numerals; each town has one code.
TEST(BulkToolsInProgram, PostalCodesAreFoundForAddressesWithKanjiNumeralsAndFullWidthDigits)
{
    // The numerals of a place name must be told from the house number. In 千代田区一番町６ the 一番 belongs
    // to the town and just the ６ is a number; in 一宮市栄一丁目1番1号 the town is 栄 and the numeral right
    // behind it has to be left off to reach 491-0858.
    const std::vector<Friend> friends = {
        {"一ノ瀬 千代", "イチノセ チヨ", "", "東京都千代田区九段北一丁目二番三号", ""},
        {"百田 六実", "モモタ ムツミ", "", "東京都新宿区百人町二丁目４番地の５", ""},
        {"山﨑 三郎", "ヤマサキ サブロウ", "", "東京都三鷹市下連雀３丁目１５－２", ""},
        {"齋藤 七海", "サイトウ ナナミ", "", "東京都八王子市明神町三丁目20番6号", ""},
        {"渡邊 十和子", "ワタナベ トワコ", "", "愛知県一宮市栄一丁目1番1号", ""},
        {"九条 一", "クジョウ ハジメ", "", "東京都千代田区一番町６", ""},
        {"六角 五郎", "ロッカク ゴロウ", "", "東京都港区六本木六丁目10-1", ""},
        {"北条 二葉", "ホウジョウ フタバ", "", "北海道札幌市中央区北一条西二丁目", ""},
        {"伊達 三四郎", "ダテ サンシロウ", "", "宮城県仙台市青葉区一番町三丁目7-1", ""},
        {"押上 八千代", "オシアゲ ヤチヨ", "", "東京都墨田区押上一丁目1番2号", ""},
        {"梅田 四季", "ウメダ シキ", "", "大阪府大阪市北区梅田一丁目３－１", ""},
    };
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / L"番号なし.qnr";
    running::Program program;
    ASSERT_TRUE(StartWith(program, dir.path(), friends)) << running::OtherWindowTexts(program);
    HWND dialog = OpenTool(program, ID_郵便番号一括入力, L"住所または会社名から郵便番号を検索");
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // No question is answered here. If one address were taken as fitting several codes, its
    // question would stay open and this wait would fail after 20 seconds, with the question's text
    // in the message.
    ASSERT_TRUE(pctest::WaitUntil([&] { return running::OtherWindows(program).empty(); }, 20000))
        << running::OtherWindowTexts(program);
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {}), "postal-filled-numerals"));
    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    EXPECT_EQ(addressprogram::RecordsInBook(saved, {kName, kHomePostal}),
              Lines({{"一ノ瀬 千代", "102-0073"}, {"百田 六実", "169-0073"}, {"山﨑 三郎", "181-0013"},
                     {"齋藤 七海", "192-0046"}, {"渡邊 十和子", "491-0858"}, {"九条 一", "102-0082"},
                     {"六角 五郎", "106-0032"}, {"北条 二葉", "060-0001"}, {"伊達 三四郎", "980-0811"},
                     {"押上 八千代", "131-0045"}, {"梅田 四季", "530-0001"}}));
}

// The friends brought in and 旧住所一括変換 run with the choices it opens
// with; a screenshot of its first dialog when shot is given. False when a step did not come.
bool StartOldAddressRun(running::Program& program, const std::filesystem::path& dir, const std::vector<Friend>& friends,
                        const char* shot = nullptr)
{
    if (!StartWith(program, dir, friends))
        return false;
    HWND dialog = OpenTool(program, ID_旧住所録一括変換, L"地区統廃合により変更された住所", shot);
    if (!dialog)
        return false;
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // True means that the run was started, not that it ended. The caller has to answer the
    // questions that come up and then take the result with CountWhenDone.
    return true;
}

// The count the progress window shows once the run has ended, the window
// then closed ("閉じる"); a screenshot when shot is given; empty when it did not end.
std::wstring CountWhenDone(const running::Program& program, const char* shot = nullptr)
{
    constexpr int kStatus = 12094, kCount = 12104, kClose = 12095;
    HWND progress = running::WaitForOtherWindow(program, L"変換が終了しました。", 20000);
    // The search above matches a text in the window; this makes sure that the status line itself
    // is what says the run has ended.
    if (!progress || addressprogram::TextOf(::GetDlgItem(progress, kStatus)) != L"変換が終了しました。")
        return L"";
    // Read before the close button is pressed, since the control goes with its window. The text
    // comes with its unit, as in "10 件".
    const std::wstring count = addressprogram::TextOf(::GetDlgItem(progress, kCount));
    if (shot) {
        running::WaitUntilQuiet(program, 1000);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {progress}), shot));
    }
    ::PostMessageW(progress, WM_COMMAND, MAKEWPARAM(kClose, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(progress, kClose)));
    // Asks for the window to be destroyed, where Gone would also accept a hidden one. A window
    // that does not close gives an empty text too, so the caller's comparison fails in either
    // case.
    return pctest::WaitUntil([&] { return !::IsWindow(progress); }, 10000) ? count : L"";
}

// Name, home postal code and both home address lines of each record of a saved book.
std::u16string HomeAddresses(const std::filesystem::path& book)
{
    // The second address line is empty in these tests, which is why each expected row ends in "|":
    // name, code, first line, then nothing.
    constexpr int kHomeLine2 = 35;
    return addressprogram::RecordsInBook(book, {kName, kHomePostal, kHomeLine1, kHomeLine2});
}

TEST(BulkToolsInProgram, FormerMunicipalityNamesBecomeTodaysWithTheirCodesAndAnAmbiguousTownIsAsked)
{
    // Ten friends still written under names that mergers, renames and the
    // re-divided wards of 浜松 replaced (one without the prefecture, one with
    // ケ for ヶ), one town that two codes share, and three addresses of today.
    const std::vector<Friend> friends = {
        {"佐藤 花子", "サトウ ハナコ", "669-2332", "兵庫県篠山市北新町41", ""},
        {"鈴木 一郎", "スズキ イチロウ", "669-2202", "篠山市東吹1025", ""},
        {"高橋 美咲", "タカハシ ミサキ", "811-1201", "福岡県筑紫郡那珂川町片縄3-12", ""},
        {"田中 健一", "タナカ ケンイチ", "430-0933", "静岡県浜松市中区鍛冶町100-1", ""},
        {"伊藤 由美", "イトウ ユミ", "431-3121", "静岡県浜松市東区有玉北町1100", ""},
        {"渡辺 翔太", "ワタナベ ショウタ", "431-0211", "静岡県浜松市西区舞阪町舞阪2000", ""},
        {"山本 直美", "ヤマモト ナオミ", "434-0038", "静岡県浜松市浜北区貴布祢291-1", ""},
        {"中村 大輔", "ナカムラ ダイスケ", "430-0844", "静岡県浜松市南区江之島町600-1", ""},
        {"小林 陽子", "コバヤシ ヨウコ", "431-1305", "静岡県浜松市北区細江町気賀305", ""},
        {"加藤 誠", "カトウ マコト", "431-2201", "静岡県浜松市北区引佐町東久留女木10", ""},
        {"吉田 和子", "ヨシダ カズコ", "430-0929", "静岡県浜松市中央区中央1-12-5", ""},
        {"山田 浩", "ヤマダ ヒロシ", "514-0004", "三重県津市栄町1-891", ""},
        {"佐々木 恵子", "ササキ ケイコ", "669-2332", "兵庫県丹波篠山市北新町41", ""},
    };
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / L"旧住所.qnr";
    running::Program program;
    // Stops at the first ambiguous town, not at the end: the records before it are handled without
    // a word, and the test then finds the question waiting.
    ASSERT_TRUE(StartOldAddressRun(program, dir.path(), friends, "old-address-choice")) << running::OtherWindowTexts(program);

    // 引佐町東久留女木 has two codes: the user takes 431-2201's line.
    constexpr int kCandidates = 12091;
    HWND question = running::WaitForOtherWindow(program, L"複数の候補が存在します", 20000);
    ASSERT_NE(question, nullptr) << running::OtherWindowTexts(program);
    HWND list = ::GetDlgItem(question, kCandidates);
    // Exactly two lines, one for each code of the town. Checked before the search, so a list with
    // extra or missing candidates is reported as such and not as a missing line.
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    // The record already carries 431-2201, so with this line chosen its code stays and only 北区
    // turns into 浜名区.
    const LRESULT at = ::SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"〒431-2201"));
    ASSERT_GE(at, 0);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
    running::WaitUntilQuiet(program, 500);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {question}), "old-address-question"));
    ::PostMessageW(question, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(question));

    // Ten of the thirteen: the last three addresses are already in today's form and are not
    // counted, though one of them, in 浜松市中央区中央, lies in a city whose other wards change. The
    // record answered by hand is among the ten.
    ASSERT_EQ(CountWhenDone(program, "old-address-done"), L"10 件") << running::OtherWindowTexts(program);

    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    // Besides the names, the prefecture is filled in where it was missing: 篠山市東吹1025 becomes
    // 兵庫県丹波篠山市東吹1025. 浜松's 中区, 東区, 西区 and 南区 all end in 中央区, its 浜北区 and 北区 in 浜名区. House numbers
    // stay as typed.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"佐藤 花子", "669-2332|兵庫県丹波篠山市北新町41|"},
        {"鈴木 一郎", "669-2202|兵庫県丹波篠山市東吹1025|"},
        {"高橋 美咲", "811-1201|福岡県那珂川市片縄3-12|"},
        {"田中 健一", "430-0933|静岡県浜松市中央区鍛冶町100-1|"},
        {"伊藤 由美", "431-3121|静岡県浜松市中央区有玉北町1100|"},
        {"渡辺 翔太", "431-0211|静岡県浜松市中央区舞阪町舞阪2000|"},
        {"山本 直美", "434-0038|静岡県浜松市浜名区貴布祢291-1|"},
        {"中村 大輔", "430-0844|静岡県浜松市中央区江之島町600-1|"},
        {"小林 陽子", "431-1305|静岡県浜松市浜名区細江町気賀305|"},
        {"加藤 誠", "431-2201|静岡県浜松市浜名区引佐町東久留女木10|"},
        {"吉田 和子", "430-0929|静岡県浜松市中央区中央1-12-5|"},
        {"山田 浩", "514-0004|三重県津市栄町1-891|"},
        {"佐々木 恵子", "669-2332|兵庫県丹波篠山市北新町41|"},
    };
    EXPECT_EQ(HomeAddresses(saved), Lines(expected));
}

// The groups of each record of a saved book, a line each: the name, then the
// group names joined by ",".
std::u16string GroupsInBook(const std::filesystem::path& book)
{
    // Reads the book in this process through the ADL calls, so the program should have saved and
    // closed first. A book that cannot be read gives an empty text, which equals no expected list;
    // once the start has succeeded, both closing calls run whether or not the read did.
    std::u16string lines;
    if (ADL_AppInit() != 0)
        return lines;
    if (ADL_ReadJyusyo(book.wstring().c_str(), L"", 1, 1, 0) >= 0) {
        CSprData all;
        const int count = ADL_GetGroupInfoAll(all);
        for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0; rid = ADL_GetRidNext(rid, -3, -3, -1)) {
            // Fresh for each record, so a failed read cannot show the name or groups of the record
            // before.
            CSprData name, positions;
            ADL_GetRecordItem(rid, 2, kName, name);
            std::u16string line(name.Deref().ToText().View());
            line += u"|";
            // A negative answer leaves the row at "name|", the same as a record that is in no
            // group.
            if (ADL_GetGroupRecordAll(rid, positions) >= 0)
                for (int i = 1; i <= positions.Count(); ++i) {
                    // A record holds the positions of its groups in the list of all groups, both
                    // counted from 1; a missing entry becomes 0. Positions outside 1 to count are
                    // not looked up and print "?": with two groups A and B, positions 2 and 5 give
                    // "B,?", so a stray position shows in the comparison.
                    const int at = positions.Deref().Find(i) ? positions.Deref().Find(i)->Deref().ToInt32() : 0;
                    const CSprData* group = at >= 1 && at <= count ? all.Deref().Find(at) : nullptr;
                    const CSprData* groupName = group ? group->Deref().Find(3) : nullptr;
                    line += (i > 1 ? u"," : u"") + (groupName ? std::u16string(groupName->Deref().ToText().View()) : u"?");
                }
            lines += line + u"\n";
        }
    }
    ADL_TermJyusyo();
    ADL_AppTerm();
    return lines;
}

// A new group made in the groups editor, as the user names it.
bool AddGroup(const running::Program& program, const wchar_t* name)
{
    constexpr int kEditorList = 12012, kEditorAdd = 12013, kGroupName = 12062;
    ::PostMessageW(program.frame, WM_COMMAND, ID_項目編集_グループ, 0);
    // Searched with no text, by a control the window contains. The entry window below is told from
    // the editor in the same way, as both are open at once.
    HWND editor = running::WaitForOtherWindow(program, L"", 10000, kEditorList);
    if (!editor)
        return false;
    ::PostMessageW(editor, WM_COMMAND, MAKEWPARAM(kEditorAdd, BN_CLICKED), 0);
    HWND entry = running::WaitForOtherWindow(program, L"", 10000, kGroupName);
    if (!entry)
        return false;
    SetText(entry, kGroupName, name);
    ::PostMessageW(entry, WM_COMMAND, IDOK, 0);
    // The editor gets its OK only when the entry window has gone, so that the new name has been
    // taken over first. Waiting for the editor as well lets a second AddGroup start without
    // finding the old one.
    if (!Gone(entry))
        return false;
    ::PostMessageW(editor, WM_COMMAND, IDOK, 0);
    return Gone(editor);
}

// Presses a key by posting to the control. The bits in the key-up say that the key was down and is
// now released, as in a real one. Posted keys do not change the state GetKeyState reports, so this
// suits plain keys and not combinations with Ctrl or Shift.
void Key(HWND control, UINT key)
{
    ::PostMessageW(control, WM_KEYDOWN, key, 0);
    ::PostMessageW(control, WM_KEYUP, key, 0xC0000000);
}

TEST(BulkToolsInProgram, ARunOfRecordsIsPutInOnlyTheTickedGroup)
{
    const std::vector<Friend> friends = {
        {"佐藤 花子", "サトウ ハナコ", "", "", ""}, {"鈴木 一郎", "スズキ イチロウ", "", "", ""},
        {"高橋 美咲", "タカハシ ミサキ", "", "", ""}, {"田中 健一", "タナカ ケンイチ", "", "", ""},
        {"伊藤 由美", "イトウ ユミ", "", "", ""},
    };
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / L"同窓会.qnr";
    running::Program program;
    ASSERT_TRUE(StartWith(program, dir.path(), friends)) << running::OtherWindowTexts(program);
    ASSERT_TRUE(AddGroup(program, L"家族")) << running::OtherWindowTexts(program);
    // Made second, so it stands on the first line of the list below; swapping these two calls
    // would make the test tick the other group.
    ASSERT_TRUE(AddGroup(program, L"同窓会")) << running::OtherWindowTexts(program);

    // The second to fourth records into 同窓会 alone (the editor put the
    // group made last on the first line).
    constexpr int kOnly = 10265, kGroups = 10266, kRun = 10369, kFrom = 10371, kTo = 10372;
    HWND dialog = OpenTool(program, ID_グループ一括設定, L"レコードのグループ設定方法");
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    ASSERT_TRUE(Choose(dialog, kOnly));
    ASSERT_TRUE(Choose(dialog, kRun));
    SetText(dialog, kFrom, L"2");
    SetText(dialog, kTo, L"4");
    HWND list = ::GetDlgItem(dialog, kGroups);
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    // The tick is set by keys, Home to reach the first line and the space bar to toggle it,
    // because setting an item's state by message needs a pointer to a structure, which list view
    // messages do not carry across processes. Reading the count and the tick needs no pointer and
    // works directly.
    Key(list, VK_HOME);
    Key(list, VK_SPACE);
    // Kept in a variable and asserted after the screenshot, so that a tick that failed to come can
    // be seen in the picture.
    const bool ticked = pctest::WaitUntil([&] { return ListView_GetCheckState(list, 0) != 0; }, 10000);
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "group-assign"));
    ASSERT_TRUE(ticked) << ListView_GetCheckState(list, 0) << ListView_GetCheckState(list, 1);
    ASSERT_TRUE(ConfirmChange(program, dialog)) << running::OtherWindowTexts(program);

    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    // Both ends of the run count: 2 to 4 takes the second, third and fourth record. The first and
    // last stay without a group, and 家族, left unticked, appears nowhere.
    EXPECT_EQ(GroupsInBook(saved), u"佐藤 花子|\n鈴木 一郎|同窓会\n高橋 美咲|同窓会\n田中 健一|同窓会\n伊藤 由美|\n");
}

TEST(BulkToolsInProgram, FullWidthPhoneNumbersBecomeHalfWidthInEveryRecord)
{
    // Each row tries something else: plain digits and hyphens, full-width brackets, a number
    // already half-width that must not change, and one with words and a blank between its digits.
    const std::vector<Friend> friends = {
        {"佐藤 花子", "サトウ ハナコ", "", "", "０３－３２１２－５５６６"},
        {"鈴木 一郎", "スズキ イチロウ", "", "", "０６（６３１２）４５６７"},
        {"高橋 美咲", "タカハシ ミサキ", "", "", "090-1234-5678"},
        // The full-width blank is a symbol too.
        {"田中 健一", "タナカ ケンイチ", "", "", "０５２－９６１－１１１１　内線２１"},
    };
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / L"半角.qnr";
    running::Program program;
    ASSERT_TRUE(StartWith(program, dir.path(), friends)) << running::OtherWindowTexts(program);

    constexpr int kItems = 10074, kHalf = 10076, kDigits = 10084, kKatakana = 10085, kLetters = 10086, kSymbols = 10087,
                  kAll = 10080;
    HWND dialog = OpenTool(program, ID_文字変換, L"変換方法");
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    // The phone item, by the name the list shows it under.
    ASSERT_TRUE(addressprogram::ChooseItemInList(dialog, kItems, kPhone));
    ASSERT_TRUE(Choose(dialog, kHalf));
    ASSERT_TRUE(Choose(dialog, kAll));
    // Digits and symbols ticked, katakana and letters not, whatever a run before left.
    for (int box : {kDigits, kSymbols, kKatakana, kLetters}) {
        // These are check boxes, where a click toggles. So the state is read first and the box
        // clicked only if it differs, and then read again to see that the click took.
        const LRESULT wanted = box == kDigits || box == kSymbols ? BST_CHECKED : BST_UNCHECKED;
        if (::SendDlgItemMessageW(dialog, box, BM_GETCHECK, 0, 0) != wanted)
            ::SendDlgItemMessageW(dialog, box, BM_CLICK, 0, 0);
        EXPECT_EQ(::SendDlgItemMessageW(dialog, box, BM_GETCHECK, 0, 0), wanted) << box;
    }
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "char-kind"));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // The conversion starts on OK without asking, so the dialog going away is the only thing to
    // wait for; ConfirmChange would wait in vain for its question.
    ASSERT_TRUE(Gone(dialog)) << running::OtherWindowTexts(program);

    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    EXPECT_EQ(addressprogram::RecordsInBook(saved, {kName, kPhone}),
              Lines({{"佐藤 花子", "03-3212-5566"}, {"鈴木 一郎", "06(6312)4567"}, {"高橋 美咲", "090-1234-5678"},
                     {"田中 健一", "052-961-1111 内線21"}}));
}

// Addresses from all over Japan typed with kanji house numbers: 半角算用数字に
// over the address item makes the numbers digits and leaves the numerals of
// the place names; one 取り消し brings every record back as it was, and
// 取り消しを戻す the digits again.
TEST(BulkToolsInProgram, KanjiHouseNumbersBecomeDigitsThePlaceNamesStayAndUndoBringsThemBack)
{
    // Nearly every address has numerals in its names as well: 三重県四日市市, 三鷹市, 八王子市, 一宮市, 九段, 百人町,
    // 十日町市千歳町. A conversion that replaced every kanji numeral would spoil them.
    const std::vector<Friend> friends = {
        {"髙橋 一郎", "タカハシ イチロウ", "510-8601", "三重県四日市市諏訪町一番五号", ""},
        {"山﨑 三郎", "ヤマサキ サブロウ", "1810013", "東京都三鷹市下連雀三丁目十五番二号", ""},
        {"齋藤 七海", "サイトウ ナナミ", "192-0046", "東京都八王子市明神町三丁目二十番六号", ""},
        {"渡邊 十和子", "ワタナベ トワコ", "491-0858", "愛知県一宮市栄一丁目一番一号", ""},
        {"一ノ瀬 千代", "イチノセ チヨ", "102-0073", "東京都千代田区九段北一丁目二番三号", ""},
        {"百田 六実", "モモタ ムツミ", "169-0073", "東京都新宿区百人町二丁目四番地の五", ""},
        {"二階堂 九", "ニカイドウ キュウ", "336-0911", "埼玉県さいたま市緑区三室二四一八", ""},
        {"五十嵐 八重", "イガラシ ヤエ", "948-8501", "新潟県十日町市千歳町三丁目三番地", ""},
    };
    pctest::TempDir dir;
    running::Program program;
    ASSERT_TRUE(StartWith(program, dir.path(), friends)) << running::OtherWindowTexts(program);

    constexpr int kItems = 10074, kToDigits = 10078, kAll = 10080;
    HWND dialog = OpenTool(program, ID_文字変換, L"変換方法");
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    ASSERT_TRUE(addressprogram::ChooseItemInList(dialog, kItems, kHomeLine1));
    ASSERT_TRUE(Choose(dialog, kToDigits));
    ASSERT_TRUE(Choose(dialog, kAll));
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "char-kind-digits"));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(dialog)) << running::OtherWindowTexts(program);
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {}), "char-kind-digits-list"));

    // Two ways of writing a number must be understood. 十五 and 二十 are built with a ten and become
    // 15 and 20, while 二四一八 is read digit by digit and becomes 2418. In 四番地の五 both parts are
    // numbers, so it gives 4番地の5.
    const std::u16string digits = Lines({{"髙橋 一郎", "三重県四日市市諏訪町1番5号"},
                                         {"山﨑 三郎", "東京都三鷹市下連雀3丁目15番2号"},
                                         {"齋藤 七海", "東京都八王子市明神町3丁目20番6号"},
                                         {"渡邊 十和子", "愛知県一宮市栄1丁目1番1号"},
                                         {"一ノ瀬 千代", "東京都千代田区九段北1丁目2番3号"},
                                         {"百田 六実", "東京都新宿区百人町2丁目4番地の5"},
                                         {"二階堂 九", "埼玉県さいたま市緑区三室2418"},
                                         {"五十嵐 八重", "新潟県十日町市千歳町3丁目3番地"}});
    // After the undo the book must hold the input again, so the expected rows are taken from the
    // friends themselves and not typed a second time.
    std::vector<std::pair<const char*, const char*>> typed;
    for (const Friend& f : friends)
        typed.emplace_back(f.name, f.line1);
    const std::filesystem::path converted = dir.path() / L"変換後.qnr", undone = dir.path() / L"取り消し後.qnr",
                                redone = dir.path() / L"戻した後.qnr";
    // Each state goes into a file of its own, so all three can be read after the program has
    // closed. The undo follows a save, so the test also requires that saving the book does not
    // lose the step to be undone.
    ASSERT_TRUE(addressprogram::SaveBookAs(program, converted));
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録データの取り消し, 0);
    // The undo is posted and returns at once; without this pause the next save could be written
    // before it has been carried out. The same holds for the redo below.
    running::WaitUntilQuiet(program, 1000);
    ASSERT_TRUE(addressprogram::SaveBookAs(program, undone));
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録データの取り消しを戻す, 0);
    running::WaitUntilQuiet(program, 1000);
    ASSERT_TRUE(addressprogram::SaveBookAs(program, redone));
    running::Close(program);
    EXPECT_EQ(addressprogram::RecordsInBook(converted, {kName, kHomeLine1}), digits);
    EXPECT_EQ(addressprogram::RecordsInBook(undone, {kName, kHomeLine1}), Lines(typed));
    EXPECT_EQ(addressprogram::RecordsInBook(redone, {kName, kHomeLine1}), digits);
}

TEST(BulkToolsInProgram, AnHonorificAddedToItsListComesFirstAndIsThereAfterARestart)
{
    constexpr int kList = 10045, kAdd = 10042, kText = 10048;
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    HWND dialog = OpenTool(program, ID_リスト編集, L"一覧");
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    HWND list = ::GetDlgItem(dialog, kList);
    // The list may hold any number of entries, so the checks below are made against this count:
    // one more after adding, the same after the restart, and back to it at the end.
    const LRESULT before = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    ASSERT_GE(before, 1);
    ::PostMessageW(::GetDlgItem(dialog, kAdd), BM_CLICK, 0, 0);
    HWND entry = running::WaitForOtherWindow(program, L"敬称(&I)", 10000);
    ASSERT_NE(entry, nullptr) << running::OtherWindowTexts(program);
    SetText(entry, kText, L"御一同様");
    ::PostMessageW(entry, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(entry));
    // The entry window closing does not yet prove that the list has been filled again, so the new
    // count is awaited before the first line is read.
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LB_GETCOUNT, 0, 0) == before + 1; }, 10000));
    wchar_t first[32] = {};
    ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"御一同様");
    running::WaitUntilQuiet(program, 1000);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "item-lists"));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(dialog));
    running::Close(program);

    // A new process: what the list shows now can only come from what the first run stored. The
    // dialog was closed with OK before that run ended.
    program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    dialog = OpenTool(program, ID_リスト編集, L"一覧");
    ASSERT_NE(dialog, nullptr);
    list = ::GetDlgItem(dialog, kList);
    ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"御一同様");
    EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), before + 1);
    // Taken out again, so that the next run meets the list as shipped.
    ::PostMessageW(::GetDlgItem(dialog, 10044), BM_CLICK, 0, 0);
    // The count back at its old value shows that the removal has been done; only then is OK
    // posted, which keeps the shortened list.
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(list, LB_GETCOUNT, 0, 0) == before; }, 10000));
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Gone(dialog));
    running::Close(program);
}

// The first entry of a list, or an empty text for an empty list. LB_GETTEXT is given no buffer
// size, so the array must have room for the longest first line and its closing null.
std::wstring FirstLine(HWND list)
{
    wchar_t text[64] = {};
    if (::SendMessageW(list, LB_GETCOUNT, 0, 0) > 0)
        ::SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return text;
}

TEST(BulkToolsInProgram, CtrlTabWalksTheItemListsAndComesBackToTheFirst)
{
    constexpr int kTabs = 10041, kList = 10045, kLists = 8;
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    ASSERT_NE(addressprogram::ShowTheAddressBook(program), nullptr);
    HWND dialog = OpenTool(program, ID_リスト編集, L"一覧");
    ASSERT_NE(dialog, nullptr) << running::OtherWindowTexts(program);
    HWND tabs = ::GetDlgItem(dialog, kTabs), list = ::GetDlgItem(dialog, kList);
    // The walk is counted from the first tab, so the dialog has to open there for the expected
    // positions below to hold.
    ASSERT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    const std::wstring honorific = FirstLine(list);
    ASSERT_FALSE(honorific.empty());
    ::SetForegroundWindow(dialog);
    ::PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    // Focus is moved with WM_NEXTDLGCTL, since SetFocus does not act on a window of another
    // thread's queue; TRUE says that the first parameter is a window handle. The message is
    // posted, so this waits for it to be handled before the first key press.
    running::WaitUntilQuiet(program, 500);

    for (int step = 1; step <= kLists; ++step) {
        addressprogram::PressCtrl(VK_TAB);
        // Presses 1 to 7 lead to tabs 1 to 7, and the eighth gives 8 % 8 = 0, the first tab again.
        // Each press is confirmed before the next, so none runs into the one before.
        const int want = step % kLists;
        ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == want; }, 5000))
            << "press " << step << " left tab " << ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
        // The list shown is that tab's, its first line chosen.
        if (::SendMessageW(list, LB_GETCOUNT, 0, 0) > 0) {
            // Asked only of lists with entries: an empty one has no selection and would answer
            // LB_ERR, not 0.
            EXPECT_EQ(::SendMessageW(list, LB_GETCURSEL, 0, 0), 0) << "tab " << want;
        }
        if (step == 1) {
            // Shows that the contents changed along with the tab. The tab control's number alone
            // would also move if the list below it were never refilled.
            EXPECT_NE(FirstLine(list), honorific);
            running::WaitUntilQuiet(program, 500);
            EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {dialog}), "item-lists-ctrl-tab"));
        }
    }
    EXPECT_EQ(FirstLine(list), honorific);
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(Gone(dialog));
    running::Close(program);
}

TEST(BulkToolsInProgram, AnOldAddressSkippedIsLeftAndStoppingLeavesTheRestAsTheyWere)
{
    // Two friends in 引佐町東久留女木, which two codes share: the first is
    // skipped, the second stops the run; the one between is converted, the
    // one after is not reached.
    const std::vector<Friend> friends = {
        {"加藤 誠", "カトウ マコト", "431-2201", "静岡県浜松市北区引佐町東久留女木10", ""},
        {"田中 健一", "タナカ ケンイチ", "430-0933", "静岡県浜松市中区鍛冶町100-1", ""},
        {"小林 陽子", "コバヤシ ヨウコ", "431-2201", "静岡県浜松市北区引佐町東久留女木25-3", ""},
        {"伊藤 由美", "イトウ ユミ", "431-3121", "静岡県浜松市東区有玉北町1100", ""},
    };
    pctest::TempDir dir;
    const std::filesystem::path saved = dir.path() / L"旧住所中止.qnr";
    running::Program program;
    ASSERT_TRUE(StartOldAddressRun(program, dir.path(), friends)) << running::OtherWindowTexts(program);

    constexpr int kAbort = 12101;
    HWND question = running::WaitForOtherWindow(program, L"複数の候補が存在します", 20000);
    ASSERT_NE(question, nullptr) << running::OtherWindowTexts(program);
    ::PostMessageW(question, WM_COMMAND, IDCANCEL, 0);  // スキップ
    ASSERT_TRUE(Gone(question));
    HWND second = nullptr;
    ASSERT_TRUE(pctest::WaitUntil(
        [&] {
            // Searches in short tries of 200 ms inside the 20 second limit and accepts only a
            // handle other than the first question's, as both windows carry the same text and Gone
            // is satisfied with a hidden one.
            second = running::WaitForOtherWindow(program, L"複数の候補が存在します", 200);
            return second && second != question;
        },
        20000))
        << running::OtherWindowTexts(program);
    running::WaitUntilQuiet(program, 500);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {second}), "old-address-stop"));
    ::PostMessageW(second, WM_COMMAND, MAKEWPARAM(kAbort, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(second, kAbort)));
    ASSERT_TRUE(Gone(second));

    // Only the record between the two questions counts, whose 中区 became 中央区. Neither the skipped
    // record nor the one at which the run was stopped is included, and stopping still leads to the
    // same closing window.
    ASSERT_EQ(CountWhenDone(program), L"1 件") << running::OtherWindowTexts(program);

    ASSERT_TRUE(addressprogram::SaveBookAs(program, saved));
    running::Close(program);
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"加藤 誠", "431-2201|静岡県浜松市北区引佐町東久留女木10|"},
        {"田中 健一", "430-0933|静岡県浜松市中央区鍛冶町100-1|"},
        {"小林 陽子", "431-2201|静岡県浜松市北区引佐町東久留女木25-3|"},
        {"伊藤 由美", "431-3121|静岡県浜松市東区有玉北町1100|"},
    };
    EXPECT_EQ(HomeAddresses(saved), Lines(expected));
}

// Whether a popup of the card sides' menu bar (108, as the program file holds
// it: another process's menus cannot be read) with the text given holds the command.
bool CardMenuHolds(const wchar_t* popupText, UINT id)
{
    // The path is widened unit by unit, which works because wchar_t and char16_t are both 16 bits
    // on Windows.
    const std::u16string path = pctest::U(running::ProgramPath().c_str());
    // Opened as data: the menus can be read from its resources without any of the program's code
    // being run in the test's process.
    HMODULE file = ::LoadLibraryExW(std::wstring(path.begin(), path.end()).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HMENU bar = file ? ::LoadMenuW(file, MAKEINTRESOURCEW(108)) : nullptr;
    bool holds = false;
    // When the file or the menu could not be loaded the count is 0, the loop is passed over and
    // the answer is false. The loop stops at the first popup that fits.
    for (int i = 0, n = bar ? ::GetMenuItemCount(bar) : 0; i < n && !holds; ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        HMENU popup = ::GetSubMenu(bar, i);
        // The text has to match in full, with its mnemonic, as in "住所録(&A)". GetMenuState answers
        // -1 for a command that the popup does not hold, and an item without a popup is passed
        // over.
        holds = popup && std::wstring(text) == popupText && ::GetMenuState(popup, id, MF_BYCOMMAND) != static_cast<UINT>(-1);
    }
    // A menu that belongs to no window is not freed by the system while the process runs, so it is
    // destroyed here, before the file it was loaded from is let go.
    if (bar)
        ::DestroyMenu(bar);
    if (file)
        ::FreeLibrary(file);
    return holds;
}

TEST(BulkToolsInProgram, TheCardSidesAddressBookMenuOpensTheBulkTools)
{
    struct Tool {
        UINT id;
        const wchar_t* text;
    };
    const Tool tools[] = {
        {ID_グループ一括設定, L"レコードのグループ設定方法"},
        {ID_電話局番一括変更, L"古い局番をすべて更新"},
        {ID_リスト編集, L"一覧"},
    };
    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    // モード > おもて作成モード: the program may start in the mode it was left in.
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    // The mode has to be in place before the commands are posted, since the test is about the
    // tools opening from the card side and not from the address book.
    running::WaitUntilQuiet(program, 1000);
    for (const Tool& tool : tools) {
        // OpenTool posts the command straight to the frame and would open the tool even if no menu
        // offered it. So the menu entry is checked on its own first; together the two show that
        // the user can reach the tool and that it opens.
        ASSERT_TRUE(CardMenuHolds(L"住所録(&A)", tool.id)) << tool.id;
        HWND dialog = OpenTool(program, tool.id, tool.text, tool.id == ID_電話局番一括変更 ? "card-side-phone-tool" : nullptr);
        ASSERT_NE(dialog, nullptr) << tool.id << running::OtherWindowTexts(program);
        ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(Gone(dialog)) << tool.id;
    }
    running::Close(program);
}

}  // namespace bulktoolsprogram
