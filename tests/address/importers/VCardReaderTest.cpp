// vCards as phones and mail programs write them: each file's contacts field by
// field, and what a damaged file makes the reader pass over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactFields.h"
#include "address/importers/core/VCardReader.h"
#include "misc/core/Cp932.h"

namespace {

using importertest::Fields;
using importertest::ExpectRead;
using importertest::FieldsOf;
using qn::importers::ReadProblem;
using qn::importers::ReadVCards;

// Every byte outside ASCII as "=XX", as 2.1 writers put non-ASCII text.
std::string QuotedPrintable(const std::string& bytes)
{
    // Upper-case digits, so that 佐, in UTF-8 the bytes E4 BD 90, becomes "=E4=BD=90".
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte is taken as unsigned, since a negative char would pass the test for ASCII and index
    // outside the digits.
    for (unsigned char c : bytes) {
        // The equals sign is escaped too because it starts an escape itself. Semicolons, colons
        // and line ends stay as they are, so callers can encode a whole structured value at once
        // and add soft breaks themselves.
        if (c < 0x80 && c != '=') {
            out += static_cast<char>(c);
        } else {
            out += '=';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// One file and the contacts it must give, in file order. The label becomes part of the test's
// name, so it may hold only letters, digits and underscores and must be unique in its suite.
struct FileCase {
    const char* label;
    std::string file;
    std::vector<Fields> contacts;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the whole struct.
void PrintTo(const FileCase& c, std::ostream* out) { *out << c.label; }

// Field names ending in a number count the parts of a structured value from 1: in an ADR value the
// street is the third part and the postal code the sixth. Empty parts are not expected as fields.
std::vector<FileCase> Files()
{
    std::vector<FileCase> cases;
    // The "item1." prefix does not keep an address from being read, and the lines with no field
    // here, such as PRODID, X-ABADR and PHOTO, must pass without a note. In the NOTE value the
    // escaped line break is expected as CR LF and the escaped comma as a plain one.
    cases.push_back({"PhoneExport30",
                     "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//iPhone OS 17.2//EN\r\n"
                     "N:山田;太郎;;;\r\nFN:山田 太郎\r\nX-PHONETIC-FIRST-NAME:たろう\r\nX-PHONETIC-LAST-NAME:やまだ\r\n"
                     "ORG:株式会社ポルタ;営業部;\r\nTITLE:課長\r\n"
                     "EMAIL;type=INTERNET;type=HOME;type=pref:taro.yamada@example.jp\r\n"
                     "TEL;type=CELL;type=VOICE;type=pref:090-1234-5678\r\nTEL;type=HOME;type=VOICE:03-3456-7890\r\n"
                     "TEL;type=WORK;type=VOICE:03-5555-1234\r\nTEL;type=WORK;type=FAX:03-5555-1235\r\n"
                     "item1.ADR;type=HOME;type=pref:;;丸の内1-9-1;千代田区;東京都;100-0005;日本\r\nitem1.X-ABADR:jp\r\n"
                     "item2.ADR;type=WORK:;サンシャイン60 45階;東池袋3-1-1;豊島区;東京都;170-6045;日本\r\n"
                     "NOTE:年賀状は毎年いただく。\\n喪中に注意\\, 2023年\r\n"
                     "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U\r\n"
                     " HRofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/wAALCAABAAEBAREA\r\n"
                     "NICKNAME:たろちゃん\r\nURL;type=WORK:https://porta.example.co.jp/\r\nEND:VCARD\r\n",
                     {{{"N-1", "山田"}, {"N-2", "太郎"}, {"N-S1", "やまだ"}, {"N-S2", "たろう"}, {"FN", "山田 太郎"},
                       {"ORG-1", "株式会社ポルタ"}, {"ORG-2", "営業部"}, {"TITLE", "課長"},
                       {"EMAIL;INTERNET", "taro.yamada@example.jp"}, {"TEL;CELL;VOICE", "090-1234-5678"},
                       {"TEL;HOME;VOICE", "03-3456-7890"}, {"TEL;WORK;VOICE", "03-5555-1234"},
                       {"TEL;WORK;FAX", "03-5555-1235"}, {"ADR;HOME-3", "丸の内1-9-1"}, {"ADR;HOME-4", "千代田区"},
                       {"ADR;HOME-5", "東京都"}, {"ADR;HOME-6", "100-0005"}, {"ADR;HOME-7", "日本"},
                       {"ADR;WORK-2", "サンシャイン60 45階"}, {"ADR;WORK-3", "東池袋3-1-1"}, {"ADR;WORK-4", "豊島区"},
                       {"ADR;WORK-5", "東京都"}, {"ADR;WORK-6", "170-6045"}, {"ADR;WORK-7", "日本"},
                       {"NOTE", "年賀状は毎年いただく。\r\n喪中に注意, 2023年"}, {"NICKNAME", "たろちゃん"},
                       {"URL;WORK", "https://porta.example.co.jp/"}}}});

    // Android's 2.1: quoted-printable UTF-8, a soft break inside the address.
    const std::string street = QuotedPrintable(";;梅田1-1-3;大阪市北区;大阪府;530-0001;");
    // The soft break falls inside a character: two semicolons, 18 characters for 梅田, five for
    // 1-1-3 and one semicolon make 26, so 29 characters end after "=E5", the first of the three
    // bytes of 大. The reader has to join the lines before it decodes the text.
    cases.push_back({"PhoneExport21QuotedPrintable",
                     "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                     "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + QuotedPrintable("佐藤;花子;;;") + "\r\n"
                     "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + QuotedPrintable("佐藤 花子") + "\r\n"
                     "X-PHONETIC-FIRST-NAME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + QuotedPrintable("ハナコ") + "\r\n"
                     "X-PHONETIC-LAST-NAME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + QuotedPrintable("サトウ") + "\r\n"
                     "TEL;CELL:080-2222-3333\r\nTEL;HOME:06-6345-6789\r\n"
                     "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" + street.substr(0, 29) + "=\r\n" +
                         street.substr(29) + "\r\n"
                     "EMAIL;HOME:hanako.sato@example.ne.jp\r\nEND:VCARD\r\n",
                     {{{"N-1", "佐藤"}, {"N-2", "花子"}, {"N-S1", "サトウ"}, {"N-S2", "ハナコ"}, {"FN", "佐藤 花子"},
                       {"TEL;CELL;VOICE", "080-2222-3333"}, {"TEL;HOME;VOICE", "06-6345-6789"},
                       {"ADR;HOME-3", "梅田1-1-3"}, {"ADR;HOME-4", "大阪市北区"}, {"ADR;HOME-5", "大阪府"},
                       {"ADR;HOME-6", "530-0001"}, {"EMAIL;INTERNET", "hanako.sato@example.ne.jp"}}}});

    // A feature phone's 2.1 in Shift-JIS: quoted-printable, and raw bytes whose
    // second byte is a backslash (能, ソ, 表), the reading in SOUND;X-IRMC-N.
    cases.push_back({"FeaturePhoneShiftJis",
                     "BEGIN:VCARD\r\nVERSION:2.1\r\n" + qn::misc::Utf8ToCp932("N:能勢;ソノ子;;;\r\n") +
                         "SOUND;X-IRMC-N;CHARSET=SHIFT_JIS:" + qn::misc::Utf8ToCp932("ﾉｾ;ｿﾉｺ;;;") + "\r\n" +
                         "ADR;HOME;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:" +
                         QuotedPrintable(qn::misc::Utf8ToCp932(";;表町1-2-3;岡山市北区;岡山県;700-0822;")) + "\r\n" +
                         "TEL;CELL:090-7777-8888\r\nEND:VCARD\r\n",
                     {{{"N-1", "能勢"}, {"N-2", "ソノ子"}, {"N-S1", "ﾉｾ"}, {"N-S2", "ｿﾉｺ"}, {"ADR;HOME-3", "表町1-2-3"},
                       {"ADR;HOME-4", "岡山市北区"}, {"ADR;HOME-5", "岡山県"}, {"ADR;HOME-6", "700-0822"},
                       {"TEL;CELL;VOICE", "090-7777-8888"}}}});

    // 4.0: the reading in SORT-AS, a phone as a tel: link, a folded line cut
    // in the middle of a character's bytes.
    const std::string note = "来年は京都で同窓会の予定";
    // The first ten bytes of the note are the three characters 来年は and one byte of 京, so the fold
    // must be undone on bytes, before decoding. SORT-AS is split at its comma into the two
    // readings, the "tel:" in front of the number goes away, and the address LABEL yields no
    // field.
    cases.push_back({"Version40",
                     "BEGIN:VCARD\r\nVERSION:4.0\r\nN;SORT-AS=\"タナカ,イチロウ\":田中;一郎;;;\r\nFN:田中 一郎\r\n"
                     "TEL;VALUE=uri;TYPE=\"cell,voice\":tel:+81-90-8765-4321\r\n"
                     "ADR;TYPE=home;LABEL=\"京都市中京区\":;;烏丸通御池上る二条殿町552;京都市中京区;京都府;604-0924;\r\n"
                     "EMAIL;TYPE=work:ichiro.tanaka@example.com\r\nNOTE:" + note.substr(0, 10) + "\r\n " +
                         note.substr(10) + "\r\nEND:VCARD\r\n",
                     {{{"N-1", "田中"}, {"N-2", "一郎"}, {"N-S1", "タナカ"}, {"N-S2", "イチロウ"}, {"FN", "田中 一郎"},
                       {"TEL;CELL;VOICE", "+81-90-8765-4321"}, {"ADR;HOME-3", "烏丸通御池上る二条殿町552"},
                       {"ADR;HOME-4", "京都市中京区"}, {"ADR;HOME-5", "京都府"}, {"ADR;HOME-6", "604-0924"},
                       {"EMAIL;INTERNET", "ichiro.tanaka@example.com"}, {"NOTE", note}}}});

    // 3.0's SORT-STRING holds the whole reading; an address without a type
    // takes the home place, the next one the work place; a card with only a
    // display name keeps it as the name.
    cases.push_back({"SortStringAndUntypedAddresses",
                     "BEGIN:VCARD\nVERSION:3.0\nN:鈴木;一郎;;;\nSORT-STRING:すずき いちろう\n"
                     "ADR:;;中央1-1;仙台市青葉区;宮城県;980-0021;\nADR:;;本町2-2;仙台市青葉区;宮城県;980-0014;\n"
                     "END:VCARD\nBEGIN:VCARD\nVERSION:3.0\nFN:株式会社みちのく印刷\nTEL;TYPE=WORK:022-111-2222\n"
                     "END:VCARD\n",
                     {{{"N-1", "鈴木"}, {"N-2", "一郎"}, {"N-S1", "すずき"}, {"N-S2", "いちろう"}, {"ADR;HOME-3", "中央1-1"},
                       {"ADR;HOME-4", "仙台市青葉区"}, {"ADR;HOME-5", "宮城県"}, {"ADR;HOME-6", "980-0021"},
                       {"ADR;WORK-3", "本町2-2"}, {"ADR;WORK-4", "仙台市青葉区"}, {"ADR;WORK-5", "宮城県"},
                       {"ADR;WORK-6", "980-0014"}},
                      {{"N-1", "株式会社みちのく印刷"}, {"FN", "株式会社みちのく印刷"}, {"TEL;WORK;VOICE", "022-111-2222"}}}});
    return cases;
}

// The fixture carries no state. It only ties the parameter type to the suite.
class VCardFiles : public testing::TestWithParam<FileCase> {};

// The expected lists are compared as a whole, so a field too many fails the test just as a missing
// one does.
TEST_P(VCardFiles, EveryFieldLandsWhereTheModuleTableLooksForIt)
{
    const FileCase& c = GetParam();
    const auto result = ReadVCards(c.file);
    // These are sound files, so a single note is a failure, and the message gives its line to look
    // up in the case's text.
    EXPECT_TRUE(result.notes.empty()) << result.notes.size() << " notes, first at line "
                                      << (result.notes.empty() ? 0 : result.notes[0].line);
    // ASSERT rather than EXPECT, because the loop indexes the result by the expected count and
    // would run past its end if contacts were missing.
    ASSERT_EQ(result.contacts.size(), c.contacts.size());
    for (std::size_t i = 0; i < c.contacts.size(); ++i)
        EXPECT_EQ(FieldsOf(result.contacts[i]), c.contacts[i]) << "contact " << i;
}

// The labels replace the default running numbers, so a single file can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Exports, VCardFiles, testing::ValuesIn(Files()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(VCardFile, AUtf16FileWithItsMarkReadsAsTheSameText)
{
    // A char16_t literal gives the code units directly, so this test does not lean on the
    // conversion from UTF-8 that the helper Utf16 uses.
    const std::u16string text = u"BEGIN:VCARD\r\nVERSION:3.0\r\nN:渡辺;翔太;;;\r\nTEL;TYPE=CELL:070-1111-2222\r\nEND:VCARD\r\n";
    // FF FE is the byte order mark for little-endian, which the loop has to match by writing the
    // low byte first.
    std::string file = "\xFF\xFE";
    // 渡 is U+6E21 and is written as 21 6E, while an ASCII letter such as N becomes 4E 00. The
    // bytes are appended one at a time, so the zeros stay in the string.
    for (char16_t unit : text) {
        file += static_cast<char>(unit & 0xFF);
        file += static_cast<char>(unit >> 8);
    }
    const auto result = ReadVCards(file);
    ASSERT_EQ(result.contacts.size(), 1u);
    EXPECT_EQ(FieldsOf(result.contacts[0]), (Fields{{"N-1", "渡辺"}, {"N-2", "翔太"}, {"TEL;CELL;VOICE", "070-1111-2222"}}));
}

// One book however its file is written: marks, line ends, folds anywhere,
// Shift-JIS without a character set after long ASCII runs, and a line with
// types followed by one without (a type never carries over to the next line).
struct WrittenAsCase {
    // There are no expected contacts here: every case is held against BookFields.
    const char* label;
    std::string file;
};

void PrintTo(const WrittenAsCase& c, std::ostream* out) { *out << c.label; }

// Each odd spot is there for a rule. The TEL without a type after a typed one must land in the
// home place, the spaces around the NOTE text must survive, and those around the ORG name, the
// full-width one included, must go. WrittenAs searches for pieces of this text, so a change here
// may need the same change there.
const char* const kBookUtf8 =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:長谷川;真由美;;;\r\nX-PHONETIC-LAST-NAME:はせがわ\r\n"
    "X-PHONETIC-FIRST-NAME:まゆみ\r\nTEL;TYPE=CELL:090-4567-8901\r\nTEL:011-222-3333\r\n"
    "ADR;TYPE=HOME:;;北1条西2丁目1-1;札幌市中央区;北海道;060-0001;\r\nEMAIL:mayumi.h@example.jp\r\n"
    "NOTE:  年賀状 毎年　\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:藤原;健一;;;\r\nTEL;TYPE=WORK:092-711-4111\r\nTEL:092-000-1111\r\n"
    "ORG:  九州ポルタ商事　;総務課\r\nEND:VCARD\r\n";

// Built on the first call and kept, so the returned reference stays valid for all the cases.
const std::vector<Fields>& BookFields()
{
    // The blanks in the NOTE value are part of the expectation, a full-width space at its end
    // among them.
    static const std::vector<Fields> fields = {
        {{"N-1", "長谷川"}, {"N-2", "真由美"}, {"N-S1", "はせがわ"}, {"N-S2", "まゆみ"}, {"TEL;CELL;VOICE", "090-4567-8901"},
         {"TEL;HOME;VOICE", "011-222-3333"}, {"ADR;HOME-3", "北1条西2丁目1-1"}, {"ADR;HOME-4", "札幌市中央区"},
         {"ADR;HOME-5", "北海道"}, {"ADR;HOME-6", "060-0001"}, {"EMAIL;INTERNET", "mayumi.h@example.jp"},
         {"NOTE", "  年賀状 毎年　"}},
        {{"N-1", "藤原"}, {"N-2", "健一"}, {"TEL;WORK;VOICE", "092-711-4111"}, {"TEL;HOME;VOICE", "092-000-1111"},
         {"ORG-1", "九州ポルタ商事"}, {"ORG-2", "総務課"}},
    };
    return fields;
}

// Works on its own copy and returns it. `from` must not be empty, as an empty string is found at
// every position. If `from` does not occur, the text comes back unchanged and without any sign of
// it.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text. Without that, putting a PRODID line after
    // "VERSION:3.0\r\n" would find the same VERSION line again and never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Every logical line folded after each `width` bytes, cutting characters too.
std::string Folded(const std::string& text, std::size_t width)
{
    std::string out;
    // Counts the content bytes since the last line end or fold.
    std::size_t run = 0;
    for (char c : text) {
        // A real line end starts the count anew, so every logical line is folded on its own.
        if (c == '\r' || c == '\n') {
            // The fold is written only when a further byte follows, so a line of exactly `width`
            // bytes stays whole and gets no empty continuation. With 7, "BEGIN:VCARD" becomes
            // "BEGIN:V" and " CARD".
            run = 0;
        } else if (run == width) {
            out += "\r\n ";
            // The leading space is not counted, so continuation lines carry `width` bytes of
            // content as well.
            run = 0;
        }
        if (c != '\r' && c != '\n')
            ++run;
        out += c;
    }
    return out;
}

// Unlike the hand-made file above, this one serves both byte orders, and its mark always agrees
// with the order of the bytes that follow.
std::string Utf16(const std::string& utf8, bool little)
{
    // Neither mark contains a zero byte, so building the string from a literal keeps both bytes.
    std::string file = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : qn::misc::Utf8ToUtf16(utf8)) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        // The braces make a string of exactly two characters, so the zero byte of an ASCII letter
        // is kept.
        file += little ? std::string{low, high} : std::string{high, low};
    }
    return file;
}

// Every entry is derived from the one book, so a contact added to kBookUtf8 and BookFields is
// tested in every form.
std::vector<WrittenAsCase> WrittenAs()
{
    const std::string book = kBookUtf8;
    // The whole book in code page 932, without a CHARSET to say so. The reader has to work out the
    // encoding from the bytes.
    const std::string sjis = qn::misc::Utf8ToCp932(book);
    // The folds at 7, 8 and 5 bytes cut the three-byte characters at different places. The last
    // case changes only the first card's address to quoted-printable, with a soft break inside the
    // locality, and leaves the rest as raw Shift-JIS. Its search text has to equal the ADR line in
    // kBookUtf8, or the case silently turns into the plain Shift-JIS one.
    return {
        {"Utf8", book},
        {"Utf8WithItsMark", "\xEF\xBB\xBF" + book},
        {"LineFeedsOnly", Replaced(book, "\r\n", "\n")},
        {"CarriageReturnsOnly", Replaced(book, "\r\n", "\r")},
        {"FoldedEverySevenBytes", Folded(book, 7)},
        {"FoldedEveryEightBytes", Folded(book, 8)},
        {"FoldedWithLineFeeds", Replaced(Folded(book, 5), "\r\n", "\n")},
        {"Utf16LittleEndian", Utf16(book, true)},
        {"Utf16BigEndian", Utf16(book, false)},
        {"ShiftJisWithoutCharset", sjis},
        {"ShiftJisAfterLongAsciiRuns",
         Replaced(sjis, "VERSION:3.0\r\n", "VERSION:3.0\r\nPRODID:-//Porta Export Tool 1.2//JA\r\n")},
        {"ShiftJisQuotedPrintableWithCharset",
         Replaced(sjis, "ADR;TYPE=HOME:" + qn::misc::Utf8ToCp932(";;北1条西2丁目1-1;札幌市中央区;北海道;060-0001;"),
                  "ADR;TYPE=HOME;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:" +
                      QuotedPrintable(qn::misc::Utf8ToCp932(";;北1条西2丁目1-1;札幌市")) + "=\r\n" +
                      QuotedPrintable(qn::misc::Utf8ToCp932("中央区;北海道;060-0001;")))},
    };
}

// A suite of its own, because the parameter type differs from that of VCardFiles.
class VCardsWrittenAs : public testing::TestWithParam<WrittenAsCase> {};

// Notes count as failures here too: no way of writing the book may look like damage.
TEST_P(VCardsWrittenAs, GiveTheSameContacts)
{
    const auto result = ReadVCards(GetParam().file);
    EXPECT_TRUE(result.notes.empty()) << result.notes.size() << " notes, first at line "
                                      << (result.notes.empty() ? 0 : result.notes[0].line);
    // Stops before the loop when the number of contacts differs, as the loop indexes the result by
    // the expected count.
    ASSERT_EQ(result.contacts.size(), BookFields().size());
    for (std::size_t i = 0; i < BookFields().size(); ++i)
        EXPECT_EQ(FieldsOf(result.contacts[i]), BookFields()[i]) << "contact " << i;
}

// The prefix Files is used again further down. The full names stay distinct because the suite's
// name is part of them.
INSTANTIATE_TEST_SUITE_P(Files, VCardsWrittenAs, testing::ValuesIn(WrittenAs()),
                         [](const auto& info) { return std::string(info.param.label); });

using importertest::DamageCase;

// Each case lists the label, the file, the expected notes with their lines and the contacts that
// must still come out. Apart from the spreadsheet, every file keeps at least one contact, which
// shows that damage costs only the value or card it is in.
std::vector<DamageCase> Damages()
{
    return {
        {"UnknownEncodingLeavesThatValueOut",
         "BEGIN:VCARD\nVERSION:2.1\nN:高橋;美咲\nNOTE;ENCODING=X-UUENCODE:begin 644 memo\nTEL;CELL:090-3333-4444\n"
         "END:VCARD\n",
         {{4, ReadProblem::UnknownEncoding}},
         {{{"N-1", "高橋"}, {"N-2", "美咲"}, {"TEL;CELL;VOICE", "090-3333-4444"}}}},
        {"UnknownCharsetLeavesThatValueOut",
         "BEGIN:VCARD\nVERSION:2.1\nN:伊藤;由美\nADR;HOME;CHARSET=EUC-JP:;;\xC5\xEC\xB5\xFE;;;;\nEND:VCARD\n",
         {{4, ReadProblem::UnknownCharset}},
         {{{"N-1", "伊藤"}, {"N-2", "由美"}}}},
        {"BrokenBase64TextIsReported",
         "BEGIN:VCARD\nVERSION:3.0\nN:中村;大輔;;;\nNOTE;ENCODING=b:5bm0%%%6LOA\nEND:VCARD\n",
         {{4, ReadProblem::DamagedValue}},
         {{{"N-1", "中村"}, {"N-2", "大輔"}}}},
        {"BrokenUtf8UnderItsCharsetIsReported",
         "BEGIN:VCARD\nVERSION:2.1\nN:小林;陽子\nORG;CHARSET=UTF-8:\xE6\xA0\nEND:VCARD\n",
         {{4, ReadProblem::DamagedValue}},
         {{{"N-1", "小林"}, {"N-2", "陽子"}}}},
        {"AFileCutInsideACardKeepsWhatWasRead",
         "BEGIN:VCARD\nVERSION:3.0\nN:加藤;誠;;;\nEND:VCARD\nBEGIN:VCARD\nVERSION:3.0\nN:吉田;和子;;;\nTEL:045-6",
         {{5, ReadProblem::CardNotEnded}},
         {{{"N-1", "加藤"}, {"N-2", "誠"}}, {{"N-1", "吉田"}, {"N-2", "和子"}, {"TEL;HOME;VOICE", "045-6"}}}},
        {"ACardWithOnlyAPictureIsLeftOut",
         "BEGIN:VCARD\nVERSION:3.0\nPHOTO;ENCODING=b:/9j/4AAQ\nEND:VCARD\nBEGIN:VCARD\nN:山口;隆;;;\nEND:VCARD\n",
         {{1, ReadProblem::NothingToTake}},
         {{{"N-1", "山口"}, {"N-2", "隆"}}}},
        {"ACardWithNothingToTakeBetweenTwoLeavesThemWhole",
         "BEGIN:VCARD\nN:山田;花子;;;\nEND:VCARD\nBEGIN:VCARD\nNICKNAME:はなちゃん\nTITLE:課長\nNOTE:メモだけ\n"
         "END:VCARD\nBEGIN:VCARD\nN:佐々木;健;;;\nNICKNAME:けんさん\nEND:VCARD\n",
         {{4, ReadProblem::NothingToTake}},
         {{{"N-1", "山田"}, {"N-2", "花子"}}, {{"N-1", "佐々木"}, {"N-2", "健"}, {"NICKNAME", "けんさん"}}}},
        {"AThirdAddressIsLeftOut",
         "BEGIN:VCARD\nN:松本;洋子;;;\nADR;TYPE=HOME:;;栄3-1;名古屋市中区;愛知県;460-0008;\n"
         "ADR;TYPE=WORK:;;名駅1-1;名古屋市中村区;愛知県;450-0002;\nADR;TYPE=OTHER:;;大須2-2;名古屋市中区;愛知県;460-0011;\n"
         "END:VCARD\n",
         {{5, ReadProblem::ExtraAddress}},
         {{{"N-1", "松本"}, {"N-2", "洋子"}, {"ADR;HOME-3", "栄3-1"}, {"ADR;HOME-4", "名古屋市中区"},
           {"ADR;HOME-5", "愛知県"}, {"ADR;HOME-6", "460-0008"}, {"ADR;WORK-3", "名駅1-1"},
           {"ADR;WORK-4", "名古屋市中村区"}, {"ADR;WORK-5", "愛知県"}, {"ADR;WORK-6", "450-0002"}}}},
        {"ASpreadsheetIsNoAddressBook", "氏名,電話\n井上 太郎,03-1111-2222\n", {{1, ReadProblem::NotAnAddressBook}}, {}},
    };
}

class DamagedVCards : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedVCards, WhatCannotBeReadIsToldAndTheRestTaken)
{
    // The same parameter supplies the file and the expected notes and contacts.
    ExpectRead(ReadVCards(GetParam().file), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedVCards, testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.label); });

// The phone number after the picture is the real check: it is found only if the reader finds the
// end of the folded value.
TEST(VCardFile, ATenMegabytePhotoIsPassedOverAndTheFieldsAfterItAreTaken)
{
    std::string file = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:林;修;;;\r\nPHOTO;ENCODING=b;TYPE=JPEG:";
    // 74 characters and the leading space make 75 bytes a line, and Q is a valid base64 character.
    const std::string line(74, 'Q');
    // Only the picture's characters are counted, not the folds: 141,700 rounds give 10,485,800.
    // Every round ends with the space of the next continuation line, so the text added after the
    // loop still belongs to the picture.
    for (std::size_t size = 0; size < 10u * 1024 * 1024; size += line.size())
        file += line + "\r\n ";
    file += "AAAA\r\nTEL;TYPE=CELL:080-9999-0000\r\nEND:VCARD\r\n";
    const auto result = ReadVCards(file);
    // Leaving out a picture is normal and gives no note, whatever its size.
    EXPECT_TRUE(result.notes.empty());
    ASSERT_EQ(result.contacts.size(), 1u);
    EXPECT_EQ(FieldsOf(result.contacts[0]), (Fields{{"N-1", "林"}, {"N-2", "修"}, {"TEL;CELL;VOICE", "080-9999-0000"}}));
}

// Guards against a limit on the number of cards and against contacts lost on the way, with a
// different given name in each card.
TEST(VCardFile, AHundredThousandCardsAreAllRead)
{
    std::string file;
    // Counting from 1 makes the last card number 100000. The phone number takes i % 10000 without
    // padding, so that card ends in a plain 0.
    for (int i = 1; i <= 100000; ++i)
        file += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:斎藤;花子" + std::to_string(i) + ";;;\r\nTEL:03-0000-" +
                std::to_string(i % 10000) + "\r\nEND:VCARD\r\n";
    const auto result = ReadVCards(file);
    EXPECT_TRUE(result.notes.empty());
    // Has to hold before back() is called, which is undefined on an empty vector.
    ASSERT_EQ(result.contacts.size(), 100000u);
    // The last contact carries the last number, so the cards were read through to the end of the
    // file.
    EXPECT_EQ(FieldsOf(result.contacts.back()), (Fields{{"N-1", "斎藤"}, {"N-2", "花子100000"}, {"TEL;HOME;VOICE", "03-0000-0"}}));
}

}  // namespace
