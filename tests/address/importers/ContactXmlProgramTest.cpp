// ContactXML in the running program, as a user reaches it from a fresh
// start: a file another program wrote, read through 他形式の取り込みナビ >
// その他の形式 > ContactXML ファイル; the book written again through 他形式で保存
// as ContactXML; a new book, the written file read through 読込, and the book
// saved at the end checked record by record, as is the written file.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "OtherImportFormats.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "addressbook/Adl.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "misc/core/Cp932.h"

namespace {

namespace fs = std::filesystem;

// The window that comes after the saved book's file name is waited for with an empty text, so this
// number is what tells it apart.
constexpr int kSaveDetails = 11093;
// The program's questions are answered with these command ids, not with the IDYES (6) and IDNO (7)
// of a plain message box.
constexpr int kYes = 1008, kNo = 1009;

// One person as a ContactXML file carries them (UTF-8 texts).
struct Person {
    // Names and readings go into the file without Escaped, so keep & and < out of them, and double
    // quotes out of the readings, which become attribute values.
    const char* family;
    const char* given;
    const char* familyReading;
    const char* givenReading;
    const char* honorific;
    // An empty joint name or honorific writes no element. The file lists names and honorifics
    // apart, so they pair up by order alone: a person with a second honorific needs the first one
    // filled too.
    const char* joint1;
    const char* joint1Honorific;
    const char* joint2;
    const char* joint2Honorific;
    const char* postal;  // as the file writes it: seven digits
    const char* prefecture;
    const char* city;
    const char* town;
    const char* number;
    const char* building;
    const char* company;
    // Fill this and workAddress together or leave both empty: the file writes the postal code only
    // beside a work address, while ExpectedRecords looks at the code by itself.
    const char* workPostal;
    const char* workAddress;
    const char* phone;
    const char* mail;
    const char* memo;  // lines split by "\n"
};

// Written before the test was first run.
const Person kPeople[] = {
    {"山田", "太郎", "やまだ", "たろう", "様", "花子", "様", "一郎", "くん", "1000005", "東京都", "千代田区", "丸の内",
     "1-9-1", "丸の内ハイツ 1201", "株式会社ポルタ", "1000004", "東京都千代田区大手町2-1-1", "03-1234-5678",
     "taro.yamada@example.jp", "大学の同期\n年賀状は毎年いただく"},
    {"𠮷田", "恵", "よしだ", "めぐみ", "先生", "", "", "", "", "6008216", "京都府", "京都市下京区", "東塩小路町",
     "721-1", "", "", "", "", "075-123-4567", "megumi.y@example.jp", "茶道の先生"},
    {"髙橋", "一郎", "たかはし", "いちろう", "様", "美咲", "様", "", "", "0600042", "北海道", "札幌市中央区", "大通西",
     "4-1", "", "北海商事株式会社", "0600001", "北海道札幌市中央区北1条西2-9", "011-222-3333",
     "ichiro@hokkai.example.co.jp", ""},
    {"三室", "健", "みむろ", "けん", "様", "", "", "", "", "5140000", "三重県", "津市", "三室町", "1番地", "三室荘 2号",
     "", "", "", "059-000-1111", "", "喪中 2026年\n寒中見舞いを出す"},
    {"長谷川", "悟", "はせがわ", "さとる", "殿", "由美子", "様", "さくら", "ちゃん", "9000015", "沖縄県", "那覇市",
     "久茂地", "1-1-1", "", "琉球観光", "9000021", "沖縄県那覇市泉崎1-2-2", "098-123-4567", "satoru.h@example.com",
     ""},
    {"渡辺", "由美子", "わたなべ", "ゆみこ", "様", "", "", "", "", "8120011", "福岡県", "福岡市博多区", "博多駅前",
     "2-1-1", "博多グランドビル 5F", "", "", "", "", "yumiko.w@example.ne.jp", "ピアノ教室"},
};

// Works on bytes, which is right for UTF-8 because no byte of a multi-byte character equals an
// ASCII sign. The result is built apart from the input, so the & of an entity just added is not
// escaped a second time.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

std::string Extension(const char* type, const char* name, const std::string& text)
{
    return std::string("<ExtensionItem extensionType=\"") + type + "\" name=\"" + name + "\" xml:lang=\"ja-JP\">" +
           Escaped(text) + "</ExtensionItem>\n";
}

// The file as another program writes it: the home address by its lines, the
// office's as one full address.
std::string ContactXmlFile()
{
    std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<ContactXML xmlns=\"http://www.xmlns.org/2002/ContactXML\" creator=\"http://example.jp/meishi\" "
                       "version=\"1.1\">\n";
    for (const Person& p : kPeople) {
        const std::string full = std::string(p.family) + " " + p.given;
        file += "<ContactXMLItem lastModifiedDate=\"2026-12-01T09:00:00+09:00\">\n<PersonName><PersonNameItem xml:lang=\"ja-JP\">\n";
        file += "<FullName pronunciation=\"" + std::string(p.familyReading) + " " + p.givenReading + "\">" + full + "</FullName>\n";
        file += "<FirstName pronunciation=\"" + std::string(p.givenReading) + "\">" + p.given + "</FirstName>\n";
        file += "<LastName pronunciation=\"" + std::string(p.familyReading) + "\">" + p.family + "</LastName>\n";
        file += "</PersonNameItem></PersonName>\n<Address>\n<AddressItem locationType=\"Home\" xml:lang=\"ja-JP\">\n";
        file += "<AddressCode codeDomain=\"ZIP7\">" + std::string(p.postal) + "</AddressCode>\n";
        file += "<AddressLine addressLineType=\"Prefecture\">" + std::string(p.prefecture) + "</AddressLine>\n";
        file += "<AddressLine addressLineType=\"City\">" + std::string(p.city) + "</AddressLine>\n";
        file += "<AddressLine addressLineType=\"Town\">" + std::string(p.town) + "</AddressLine>\n";
        file += "<AddressLine addressLineType=\"Number\">" + std::string(p.number) + "</AddressLine>\n";
        if (*p.building) file += "<AddressLine addressLineType=\"Building\">" + std::string(p.building) + "</AddressLine>\n";
        file += "</AddressItem>\n";
        // An office address goes in as one FullAddress without lines, so the reader must take it
        // whole into item 50, while the home lines have to be joined for item 34.
        if (*p.workAddress)
            file += "<AddressItem locationType=\"Office\" xml:lang=\"ja-JP\"><AddressCode codeDomain=\"ZIP7\">" +
                    std::string(p.workPostal) + "</AddressCode><FullAddress>" + p.workAddress +
                    "</FullAddress></AddressItem>\n";
        file += "</Address>\n";
        if (*p.company)
            file += "<Occupation><OccupationItem><OrganizationName>" + Escaped(p.company) +
                    "</OrganizationName></OccupationItem></Occupation>\n";
        if (*p.phone)
            file += "<Phone><PhoneItem usage=\"Private\" phoneDevice=\"Phone\">" + std::string(p.phone) + "</PhoneItem></Phone>\n";
        if (*p.mail)
            file += "<Email><EmailItem usage=\"Private\" emailDevice=\"PC\">" + std::string(p.mail) + "</EmailItem></Email>\n";
        file += "<Extension>\n" + Extension("Common", "Suffix", p.honorific);
        // 山田 gets 花子 and 一郎 here, then 様 and くん from the next loop, so the reader has to match the
        // first honorific with the first name and the second with the second.
        for (const char* joint : {p.joint1, p.joint2})
            if (*joint) file += Extension("Common", "NamesOfFamily", joint);
        for (const char* honorific : {p.joint1Honorific, p.joint2Honorific})
            if (*honorific) file += Extension("Extended", "X-NamesOfFamilySuffix", honorific);
        if (*p.memo) file += Extension("Extended", "X-Memo", p.memo);
        file += Extension("Extended", "X-NYCardHistory", "5550");  // another program's own: passed over
        file += "</Extension>\n</ContactXMLItem>\n";
    }
    return file + "</ContactXML>\n";
}

// "1000005" becomes "100-0005". The text needs at least three characters, as substr(3) throws
// std::out_of_range on a shorter one.
std::string BookPostal(const std::string& digits) { return digits.substr(0, 3) + "-" + digits.substr(3); }

std::string BookMemo(std::string memo)
{
    // After the insert the line feed has moved to at + 1, so the search goes on from at + 2; from
    // at it would find the same line feed without end. With "a\nb", at is 1, the text becomes
    // "a\r\nb" and the next search starts at 3.
    for (std::size_t at = memo.find('\n'); at != std::string::npos; at = memo.find('\n', at + 2)) memo.insert(at, "\r");
    return memo;
}

// What the book holds of each person, by item.
std::vector<std::vector<std::pair<int, std::string>>> ExpectedRecords()
{
    // Built from kPeople and not from the file's text, so a field lost on the way shows as a
    // difference. For 山田 item 34 is the four home parts run together, 東京都千代田区丸の内1-9-1, and item 33
    // is 100-0005. An empty work postal code stays empty, as BookPostal cannot take it.
    std::vector<std::vector<std::pair<int, std::string>>> records;
    for (const Person& p : kPeople)
        records.push_back({
            {14, std::string(p.family) + " " + p.given},
            {15, std::string(p.familyReading) + " " + p.givenReading},
            {16, p.honorific},
            {18, p.joint1},
            {19, p.joint1Honorific},
            {21, p.joint2},
            {22, p.joint2Honorific},
            {33, BookPostal(p.postal)},
            {34, std::string(p.prefecture) + p.city + p.town + p.number},
            {35, p.building},
            {46, p.company},
            {49, *p.workPostal ? BookPostal(p.workPostal) : ""},
            {50, p.workAddress},
            {37, p.phone},
            {42, p.mail},
            {36, BookMemo(p.memo)},
        });
    return records;
}

// Every record of the engine's open book against the expected ones, in order.
void ExpectRecords(const char* what)
{
    const auto records = ExpectedRecords();
    // A wrong count does not stop the check, so the records that are there are still compared and
    // help to show who went missing.
    EXPECT_EQ(ADL_GetRecordCount(-2, -2, -2), static_cast<int>(records.size())) << what;
    std::size_t row = 0;
    // Stops at the first id that is not positive, or when the expected records run out, which
    // keeps records[row] in range. Surplus records are therefore told by the count above, not by
    // this walk.
    for (int rid = ADL_GetRidTop(-2, -2, -2); rid > 0 && row < records.size(); rid = ADL_GetRidNext(rid, -3, -3, -1), ++row)
        for (const auto& [item, text] : records[row]) {
            CSprData value;
            ADL_GetRecordItem(rid, 2, item, value);
            EXPECT_EQ(qn::misc::Utf16ToUtf8(value.ToText().Str()), text) << what << ": person " << row + 1 << ", item " << item;
        }
    // Catches a walk that ends before the last expected person, whose items would otherwise go
    // uncompared.
    EXPECT_EQ(row, records.size()) << what;
}

// 他形式の取り込みナビ > その他の形式 > ContactXML ファイル: true once the
// open dialog it leads to has taken the file.
bool ImportThroughTheNavigator(const running::Program& program, const fs::path& file)
{
    std::wstring line;
    // The format is chosen by its position, 2, and the text of that line is checked below, so a
    // changed order of formats is noticed.
    HWND others = ChooseOtherImportFormat(program, 2, line);
    if (!others)
        return false;
    EXPECT_EQ(line, L"ContactXML ファイル");
    Redraw(others);
    pctest::SaveScreenshot(pctest::CaptureClient(others), "contactxml-navigator");
    ::PostMessageW(others, WM_COMMAND, IDOK, 0);
    // The OK above is posted, not sent: SendMessageW returns only after the handler has finished,
    // so a modal file dialog would hold this thread and nobody could answer it.
    return running::AnswerFileDialog(program, file.wstring());
}

// The stages feed one another: the import fills the book, the book makes the written file, that
// file fills the new book, and the saved book is read after the program has ended. ASSERT stops
// the test where a later stage would have nothing to work on.
TEST(ContactXmlProgram, AFileOfAnotherProgramGoesThroughTheBookAndBackRecordByRecord)
{
    const pctest::TempDir dir;
    const fs::path from = dir.path() / L"名刺ソフトの連絡先.xml";
    const fs::path written = dir.path() / L"書き出し.xml";
    const fs::path saved = dir.path() / L"読み直し.qnr";
    pctest::WriteFileBytes(from, ContactXmlFile());

    running::Program program = running::Start();
    ASSERT_NE(program.frame, nullptr);
    // A file with a document type is not read: the user is told, nothing changes.
    const fs::path refused = dir.path() / L"DTD付き.xml";
    pctest::WriteFileBytes(refused, "<?xml version=\"1.0\"?><!DOCTYPE ContactXML SYSTEM \"ContactXML_01_01_20020615.dtd\">"
                                    "<ContactXML version=\"1.1\" creator=\"urn:x\"/>");
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, refused.wstring()));
    HWND message = running::WaitForOtherWindow(program, L"読み込めませんでした");
    ASSERT_NE(message, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    Redraw(message);
    pctest::SaveScreenshot(pctest::CaptureClient(message), "contactxml-refused");
    ::PostMessageW(message, WM_COMMAND, IDOK, 0);
    // Posting OK returns before the window has closed, so the import starts only once the message
    // is gone.
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(message); }, 10000));
    ASSERT_TRUE(ImportThroughTheNavigator(program, from));
    // 他形式で保存 as ContactXML: the name's extension chooses the format, and no fields are asked for.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録他形式で保存, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, written.wstring())) << running::Utf8(running::OtherWindowTexts(program));
    // A file exists from the moment it is created, so its size is asked as well; an empty file
    // does not count as the export.
    ASSERT_TRUE(pctest::WaitUntil([&] { return fs::exists(written) && fs::file_size(written) > 0; }, 20000));
    // No window is expected here, so a good run spends the whole wait, which is why it is a short
    // one.
    EXPECT_EQ(running::WaitForOtherWindow(program, L"保存項目", 1000), nullptr) << "ContactXML asks for no fields";
    Redraw(program.frame);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "contactxml-imported");

    // A new book, not saved, and the written file read into it.
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル新規作成, 0);
    // The imported book has not been saved, so asking for a new one brings up this question.
    // Answering kNo drops the book, and the people read next must come from the written file.
    HWND question = running::WaitForOtherWindow(program, L"保存しますか");
    ASSERT_NE(question, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    ::PostMessageW(question, WM_COMMAND, kNo, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(question); }, 10000));
    ::PostMessageW(program.frame, WM_COMMAND, ID_住所録ファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, written.wstring())) << running::Utf8(running::OtherWindowTexts(program));
    // Reading leaves no new file that could be waited for, so the program is given time to settle
    // before the picture and the close.
    running::WaitUntilQuiet(program, 10000);
    Redraw(program.frame);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "contactxml-reread");

    // Closing saves the book under a name.
    ::PostMessageW(program.frame, WM_CLOSE, 0, 0);
    question = running::WaitForOtherWindow(program, L"名前を付けて保存しますか");
    ASSERT_NE(question, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    ::PostMessageW(question, WM_COMMAND, kYes, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, saved.wstring())) << running::Utf8(running::OtherWindowTexts(program));
    HWND details = running::WaitForOtherWindow(program, L"", 10000, kSaveDetails);
    ASSERT_NE(details, nullptr) << running::Utf8(running::OtherWindowTexts(program));
    ::PostMessageW(details, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(program.process.WaitForExit(20000), 0u) << running::Utf8(running::OtherWindowTexts(program));
    program = running::Program{};

    ASSERT_EQ(ADL_AppInit(), 0);
    // Zero or more is success here, unlike the neighbouring calls, which must give exactly 0.
    ASSERT_GE(ADL_ReadJyusyo(saved.c_str(), L"", 1, 1, 0), 0);
    ExpectRecords("the saved book");
    // Closes the saved book before the engine is set up again, so that its records cannot stand in
    // for those of the written file.
    ADL_TermJyusyo();
    // The written file itself, read by the engine.
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    CSprData order;
    // order carries what was read to ADL_EntryOrder, so the temporary sheet is deleted only after
    // that call.
    ASSERT_EQ(ADL_ReadContactXml(written.c_str(), order), 0);
    ASSERT_EQ(ADL_EntryOrder(1, order, 0, 0), 0);
    ADL_DelTempSheet();
    // The expectations are the same as for the saved book. If this passes and the check above
    // failed, the loss came after the file was written.
    ExpectRecords("the written file");
    ADL_TermJyusyo();
    ADL_AppTerm();
}

}  // namespace
