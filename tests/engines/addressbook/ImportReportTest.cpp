// Import into a book: postal codes in the book's one form, cuts on character
// boundaries, and nothing cut, left out or kept unconverted without a report
// naming the record and the item. Export: what code page 932 cannot hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "addressbook/core/Book.h"
#include "addressbook/core/CsvReader.h"
#include "addressbook/core/CsvWriter.h"
#include "addressbook/core/ImportSheet.h"
#include "misc/core/Cp932.h"

namespace {

using namespace qn::adl;

// Rows are entered into a book through ImportSheet, from texts or from file bytes read by
// CsvReader, and the stored items are read back together with the report. The answer 0 means
// nothing was lost. -1 covers two outcomes told apart by lastError(): kErrImportIncomplete, where
// records may well have been made, and kErrNoImportData, where there was nothing to enter. The
// last tests leave the book out and check how CsvReader picks an encoding and what CsvWriter
// reports as lost.
constexpr int kPostal = 33;
constexpr int kLine1 = 34;
constexpr int kBirthday = 64;

// Each test gets a new book, report and count. Tests that compare whole imports make further books
// of their own, so that records of one case do not mix with the next.
class ImportReport : public testing::Test {
protected:
    Book book{[] { return Date{2026, 12, 14}; }};
    TransferReport report;
    // Filled by enter() with the number of records made.
    int entered = 0;

    // Enters rows (no heading) by the order; the book's answer.
    int Enter(std::vector<CsvRow> rows, const std::vector<int>& order, CsvReport read = {})
    {
        ImportSheet sheet;
        sheet.set(std::move(rows), std::move(read));
        // The order gives the item for each column, from left to right; false says there is no
        // heading to skip, and the braces that no columns are joined.
        return sheet.enter(book, order, false, {}, entered, report);
    }
    // Gives the text as the book holds it after the import's changes, which is what the tests
    // compare.
    std::u16string Text(int32_t rid, int item)
    {
        Value v;
        book.readItem(rid, item, v);
        return v.text;
    }
    // The record entered last. The book must hold at least one, as back() on an empty vector is
    // undefined.
    int32_t Last() { return book.records().order().back(); }
};

struct PostalCase {
    const char16_t* written;
    const char16_t* stored;
    bool reported;  // kept as written and reported: no postal code
};

// The stored form is ASCII digits, three alone or three and four with a hyphen. A mark in front,
// blanks, full-width digits and the various dashes are brought to it; a text with any other number
// of digits stays as written and is reported.
TEST_F(ImportReport, PostalCodesComeInTheBooksOneForm)
{
    const PostalCase cases[] = {
        {u"〒060-0042", u"060-0042", false},   // 〒 and a leading zero (once cut to "〒060-004")
        {u"９８０－０８１１", u"980-0811", false},  // full-width digits and hyphen
        {u"〒100-0001", u"100-0001", false},
        {u"5300001", u"530-0001", false},
        {u"100-0001", u"100-0001", false},
        {u"〒 １００ー０００１", u"100-0001", false},
        {u"100‐0001", u"100-0001", false},  // U+2010
        {u"100−0001", u"100-0001", false},  // U+2212
        {u"100ｰ0001", u"100-0001", false},  // half-width prolonged sound mark
        {u"〶100-0001", u"100-0001", false},
        {u"060", u"060", false},  // an old three-digit code
        {u"〒０６０", u"060", false},
        {u"600042", u"600042", true},  // six digits: not guessed at
        {u"100-001", u"100-001", true},
        {u"北海道", u"北海道", true},
    };
    // The cases share one book, so each adds a record and Last() finds it. The report is cleared
    // first, so its size counts this case alone.
    for (const PostalCase& c : cases) {
        report.clear();
        const int result = Enter({{u"山田太郎", c.written}}, {kItemName, kPostal});
        const std::string label = qn::misc::Utf16ToUtf8(c.written);
        EXPECT_EQ(Text(Last(), kPostal), c.stored) << label;
        if (c.reported) {
            // The record exists although the answer is -1: the code says the import needs a look,
            // not that it was refused.
            EXPECT_EQ(result, -1) << label;
            EXPECT_EQ(book.lastError(), kErrImportIncomplete) << label;
            ASSERT_EQ(report.size(), 1u) << label;
            EXPECT_EQ(report[0].rid, Last());
            EXPECT_EQ(report[0].item, kPostal);
            EXPECT_EQ(report[0].note, TransferNote::NotPostalCode);
            // Rows count from 1, and each case enters a single one.
            EXPECT_EQ(report[0].row, 1);
        } else {
            EXPECT_EQ(result, 0) << label;
            EXPECT_TRUE(report.empty()) << label;
        }
    }
}

TEST_F(ImportReport, CutsAreReportedAndNeverSplitACharacter)
{
    // Honorific: at most 6 units. "a𠮷𠮷𠮷" has 7; the third 𠮷 goes whole.
    const std::u16string longName(101, u'長');  // the name holds 100
    // "a" is one unit and each 𠮷 two, 1 + 3 × 2 = 7. Cutting at 6 would halve the last pair, so 5
    // units stay. In the third row six kana and a combining mark also make 7; a cut at 6 would
    // leave the last kana without its mark, so five kana stay.
    ASSERT_EQ(Enter({{u"髙橋", u"a𠮷𠮷𠮷", u"東京都"}, {longName, u"様", u"大阪府"}, {u"か゚か゚か゚", u"かかかかかか゚", u""}},
                    {kItemName, kItemHonorific, kLine1}),
              -1);
    EXPECT_EQ(book.lastError(), kErrImportIncomplete);
    const std::vector<int32_t>& rids = book.records().order();
    ASSERT_EQ(rids.size(), 3u) << "every row arrives";
    EXPECT_EQ(Text(rids[0], kItemHonorific), u"a𠮷𠮷");
    EXPECT_EQ(Text(rids[1], kItemName), longName.substr(0, 100));
    EXPECT_EQ(Text(rids[2], kItemHonorific), u"かかかかか") << "a voicing mark goes with its kana";
    // One entry for each cut, in the order of the rows.
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0].rid, rids[0]);
    EXPECT_EQ(report[0].item, kItemHonorific);
    EXPECT_EQ(report[0].note, TransferNote::Cut);
    EXPECT_EQ(report[1].rid, rids[1]);
    EXPECT_EQ(report[1].item, kItemName);
    EXPECT_EQ(report[1].row, 2);
    EXPECT_EQ(report[2].rid, rids[2]);
}

TEST_F(ImportReport, ValuesAnItemCannotHoldAreNamed)
{
    // The second row has an empty name and a date that cannot be read, so nothing in it can be
    // stored. The first row keeps its name, and the birthday is its single entry in the report.
    ASSERT_EQ(Enter({{u"鈴木一郎", u"きのう", u"済"}, {u"", u"そのうち", u""}}, {kItemName, kBirthday, 10}), -1);
    ASSERT_EQ(book.records().order().size(), 1u) << "a row with nothing the book can hold makes no record";
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0].rid, Last());
    EXPECT_EQ(report[0].item, kBirthday);
    EXPECT_EQ(report[0].note, TransferNote::NotTaken);
    // No record was made, so the id is 0 and the row number is what leads back to the file.
    EXPECT_EQ(report[1].rid, 0);
    EXPECT_EQ(report[1].row, 2);
}

TEST_F(ImportReport, EmptyAndHeadingOnlyFilesHaveACodeOfTheirOwn)
{
    // No bytes, a byte order mark alone and blank lines alone must each read as no rows.
    for (const std::string& bytes : {std::string(), std::string("\xEF\xBB\xBF"), std::string("\r\n\r\n")}) {
        CsvReport read;
        EXPECT_TRUE(CsvReader::ParseBytes(bytes, read).empty());
        EXPECT_EQ(Enter({}, {kItemName}), -1);
        EXPECT_EQ(book.lastError(), kErrNoImportData);
    }
    ImportSheet sheet;
    // With the heading skipped no row is left, which counts as an empty file and not as a
    // successful import of nothing.
    sheet.set({{u"氏名", u"住所1"}});
    EXPECT_EQ(sheet.enter(book, {kItemName, kLine1}, true, {}, entered, report), -1);
    EXPECT_EQ(book.lastError(), kErrNoImportData);
    EXPECT_EQ(book.records().order().size(), 0u);
}

// A limit on the rows entered (what fits into a book nearly full): the
// first rows after a skipped heading, in the file's order; a new read lifts it.
TEST_F(ImportReport, ALimitEntersTheFirstRowsOnly)
{
    const std::vector<CsvRow> rows = {{u"氏名", u"住所1"},
                                      {u"髙橋　一郎", u"三重県四日市市八田1-2-3"},
                                      {u"𠮷田　美咲", u"北海道札幌市中央区北1条西2-1"},
                                      {u"斎藤　ﾊﾟﾝﾀﾞ", u"大阪府大阪市北区梅田3-1-1"}};
    // -1 stands for no limit. The heading does not use up the limit: two rows after it are both
    // people, while without skipping the heading text itself is entered as the first of the two.
    const struct {
        const char* what;
        bool skipFirst;
        int limit;
        std::vector<std::u16string> names;
    } cases[] = {
        {"no limit", true, -1, {u"髙橋　一郎", u"𠮷田　美咲", u"斎藤　ﾊﾟﾝﾀﾞ"}},
        {"two after the heading", true, 2, {u"髙橋　一郎", u"𠮷田　美咲"}},
        {"two, no heading", false, 2, {u"氏名", u"髙橋　一郎"}},
        {"more than there are", true, 10, {u"髙橋　一郎", u"𠮷田　美咲", u"斎藤　ﾊﾟﾝﾀﾞ"}},
    };
    for (const auto& c : cases) {
        // A new book for each case, so its order lists just the names this case entered.
        Book fresh{[] { return Date{2026, 12, 14}; }};
        ImportSheet sheet;
        sheet.set(rows);
        sheet.limitRows(c.limit);
        ASSERT_EQ(sheet.enter(fresh, {kItemName, kLine1}, c.skipFirst, {}, entered, report), 0) << c.what;
        std::vector<std::u16string> names;
        for (int32_t rid : fresh.records().order()) {
            Value v;
            fresh.readItem(rid, kItemName, v);
            names.push_back(v.text);
        }
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(entered, static_cast<int>(c.names.size())) << c.what;
    }
    ImportSheet sheet;
    sheet.set(rows);
    // 0 is a real limit, unlike -1: no row may be entered, and the answer is the one for an empty
    // file.
    sheet.limitRows(0);
    EXPECT_EQ(sheet.enter(book, {kItemName, kLine1}, true, {}, entered, report), -1) << "nothing to enter";
    EXPECT_EQ(book.lastError(), kErrNoImportData);
    sheet.set(rows);  // read again
    EXPECT_EQ(sheet.enter(book, {kItemName, kLine1}, true, {}, entered, report), 0);
    // The limit of 0 is gone after set(): four rows less the heading are three.
    EXPECT_EQ(entered, 3);
}

TEST_F(ImportReport, WhatReadingLostIsReportedWithTheRows)
{
    CsvReport read;
    // The second row has three fields, one more than the first row and than the order below, so
    // its last field has no item to go to.
    const auto rows = CsvReader::ParseBytes(qn::misc::Utf16ToCp932(u"佐藤,東京\r\n田中,大阪,余り\r\n"), read);
    // What reading found travels in the CsvReport given to the sheet, and enter() turns it into
    // entries of the transfer report. Both records are still made; the extra field alone makes the
    // answer -1.
    EXPECT_EQ(Enter(rows, {kItemName, kLine1}, read), -1);
    EXPECT_EQ(book.records().order().size(), 2u);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].note, TransferNote::ExtraFields);
    EXPECT_EQ(report[0].row, 2);
}

// A Shift-JIS file as a spreadsheet saves it, read into a table that keeps
// the decoded text once: quoted fields (doubled quotes, commas, a line break)
// early in the file shift every later field in that text, and short rows
// leave their missing fields empty. Every row must arrive as written.
TEST_F(ImportReport, ASheetReadInOneTextEntersEveryFieldAsWritten)
{
    constexpr int kReading = kItemReading;
    constexpr int kMemo = 36;
    // The first record exercises doubled quotes, a comma and a line break inside quotes. The last
    // row has two of five fields.
    const std::u16string file =
        u"氏名,フリガナ,〒,住所1,メモ\r\n"
        u"\"髙橋 \"\"ハシゴ\"\"\",ﾀｶﾊｼ ｲﾁﾛｳ,〒１００－０００１,\"東京都千代田区千代田1-1, 2F\",\"一行目\r\n二行目\"\r\n"
        u"三重県津市,ミエ,5140001,三重県津市広明町１３,～\r\n"
        u"渡邊　一郎,ワタナベ\r\n";
    CsvReport read;
    ImportSheet sheet;
    sheet.set(CsvReader::ReadTable(qn::misc::Utf16ToCp932(file), read), read);
    // Rows are counted with the heading, and the line break inside quotes does not start a new
    // one.
    ASSERT_EQ(sheet.count(), 4);
    EXPECT_EQ(sheet.rows().field(3, 4), u"") << "past the end of a short row";
    // 0 shows that missing fields at the end of a short row are not a loss worth reporting.
    ASSERT_EQ(sheet.enter(book, {kItemName, kReading, kPostal, kLine1, kMemo}, true, {}, entered, report), 0);
    ASSERT_EQ(entered, 3);
    const auto& order = book.records().order();
    struct Expected {
        int item;
        const char16_t* text;
    };
    // Everything is expected as written except the postal codes, which get the book's form:
    // 5140001 becomes 514-0001. Missing fields are expected as empty texts.
    const Expected rows[3][5] = {
        {{kItemName, u"髙橋 \"ハシゴ\""},
         {kReading, u"ﾀｶﾊｼ ｲﾁﾛｳ"},
         {kPostal, u"100-0001"},
         {kLine1, u"東京都千代田区千代田1-1, 2F"},
         {kMemo, u"一行目\r\n二行目"}},
        {{kItemName, u"三重県津市"}, {kReading, u"ミエ"}, {kPostal, u"514-0001"}, {kLine1, u"三重県津市広明町１３"},
         {kMemo, u"～"}},
        {{kItemName, u"渡邊　一郎"}, {kReading, u"ワタナベ"}, {kPostal, u""}, {kLine1, u""}, {kMemo, u""}},
    };
    // Adds 2 because the message counts rows from 1 and the heading is the first.
    for (size_t r = 0; r < 3; ++r)
        for (const Expected& e : rows[r]) EXPECT_EQ(Text(order[r], e.item), e.text) << "row " << r + 2 << " item " << e.item;
}

// A line break inside a field is taken out where the item holds one line
// and kept in the memo, however the rows came: a file (only a quoted field
// can hold one), rows given as texts (mail records), parts joined into one item.
TEST_F(ImportReport, LineBreaksInsideFieldsAreTakenOutWhereTheItemHoldsOneLine)
{
    constexpr int kLine2 = 35;
    constexpr int kMemo = 36;
    // Serves both for what is written and for what the book should hold afterwards.
    struct Row {
        const char16_t* name;
        const char16_t* postal;
        const char16_t* line1;
        const char16_t* line2;
        const char16_t* memo;
    };
    const Row rows[] = {
        {u"山田\r\n太郎", u"100-0001", u"東京都千代田区\n千代田1-1", u"皇居外苑マンション101", u"年賀状\r\n喪中"},
        {u"佐藤　花子", u"514\r\n-0001", u"三重県津市広明町13", u"\r\n", u"一行"},
        {u"髙橋 一郎", u"〒060-0001", u"北海道札幌市中央区北一条西", u"2丁目\n1番地", u"\n"},
        {u"渡邊　次郎", u"9000001", u"沖縄県那覇市港町", u"", u""},
    };
    // In the first row the two address lines become one, with a full-width blank between them. In
    // the second the other line is nothing but a break; once that is out it is empty, and no blank
    // is added. The memo keeps its breaks, even when it holds nothing else.
    const Row stored[] = {
        {u"山田太郎", u"100-0001", u"東京都千代田区千代田1-1　皇居外苑マンション101", u"", u"年賀状\r\n喪中"},
        {u"佐藤　花子", u"514-0001", u"三重県津市広明町13", u"", u"一行"},
        {u"髙橋 一郎", u"060-0001", u"北海道札幌市中央区北一条西　2丁目1番地", u"", u"\n"},
        {u"渡邊　次郎", u"900-0001", u"沖縄県那覇市港町", u"", u""},
    };
    // Wraps a field in quotation marks and doubles those inside: a"b becomes "a""b".
    const auto quoted = [](const char16_t* field) {
        std::u16string out = u"\"";
        for (const char16_t* c = field; *c; ++c) {
            out += *c;
            if (*c == u'"') out += u'"';
        }
        return out + u"\"";
    };
    std::u16string file;
    std::vector<CsvRow> texts;
    for (const Row& r : rows) {
        // Fields with a break are quoted, as a spreadsheet writes them; the others not.
        for (const char16_t* f : {r.name, r.postal, r.line1, r.line2, r.memo}) {
            file += HoldsLineBreak(f) ? quoted(f) : std::u16string(f);
            file += f == r.memo ? u"\r\n" : u",";
        }
        texts.push_back({r.name, r.postal, r.line1, r.line2, r.memo});
    }
    // Columns count from 1 here: the third and fourth, kLine1 and kLine2 in the order below, are
    // joined into the item of the first of them. That is why line2 is expected to be empty in each
    // stored row.
    const std::vector<ColumnJoin> joins = {{{3, 4}, {true}}};
    // The same rows go in both ways and must give the same records, so the removal of breaks
    // cannot depend on the file reader.
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "read from a file" : "rows given as texts");
        Book into{[] { return Date{2026, 12, 14}; }};
        ImportSheet sheet;
        CsvReport read;
        if (fromFile)
            sheet.set(CsvReader::ReadTable(qn::misc::Utf16ToCp932(file), read), read);
        else
            sheet.set(texts);
        ASSERT_EQ(sheet.count(), 4);
        // The answer 0 shows that taking out a break does not count as a cut or a loss.
        ASSERT_EQ(sheet.enter(into, {kItemName, kPostal, kLine1, kLine2, kMemo}, false, joins, entered, report), 0);
        const auto& order = into.records().order();
        ASSERT_EQ(order.size(), 4u);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Row& want = stored[i];
            const std::pair<int, const char16_t*> items[] = {
                {kItemName, want.name}, {kPostal, want.postal}, {kLine1, want.line1}, {kLine2, want.line2}, {kMemo, want.memo}};
            for (const auto& [item, text] : items) {
                Value v;
                into.readItem(order[i], item, v);
                EXPECT_EQ(v.text, text) << "row " << i + 1 << " item " << item;
            }
        }
    }
}

struct BirthdayCase {
    const char16_t* written;  // the field as a spreadsheet writes it
    Date stored;              // empty: not taken, and the row's record names the item
};

// The dates pass through the whole path, from code page 932 bytes to the stored value, so blanks,
// full-width characters and breaks around or inside a date are covered as they arrive from a file.
TEST_F(ImportReport, BirthdaysAreReadInTheFormsPeopleWriteThem)
{
    // The refusals differ: 2023 has no 29 February, Heisei ended the day before 1 May of its year
    // 31, and the last text opens with a good date but goes on, so it is refused as a whole rather
    // than read by its beginning.
    const BirthdayCase cases[] = {
        {u"1980/4/1", {1980, 4, 1}},
        {u" 1975/12/31 ", {1975, 12, 31}},
        {u"　昭和50年3月3日　", {1975, 3, 3}},
        {u"Ｈ２．１．８", {1990, 1, 8}},
        {u"S64.1.7", {1989, 1, 7}},
        {u"令和元年5月1日", {2019, 5, 1}},
        {u"19850615", {1985, 6, 15}},
        {u"\"1990/2/3\r\n\"", {1990, 2, 3}},
        {u"\"平成\n7年1月17日\"", {1995, 1, 17}},
        {u"2023/2/29", {}},
        {u"H31/5/1", {}},
        {u"きのう", {}},
        {u"1980/4/1 のつもりで書いたけれど本当は覚えていない日付、たぶん春のはじめごろだったと思う", {}},
    };
    std::u16string file = u"氏名,生年月日\r\n";
    for (const BirthdayCase& c : cases) file += std::u16string(u"森田　由紀,") + c.written + u"\r\n";
    CsvReport read;
    ImportSheet sheet;
    sheet.set(CsvReader::ReadTable(qn::misc::Utf16ToCp932(file), read), read);
    sheet.enter(book, {kItemName, kBirthday}, true, {}, entered, report);
    // Each row has a name, so a refused birthday still leaves a record, and order[i] stays in step
    // with cases[i].
    ASSERT_EQ(entered, static_cast<int>(std::size(cases)));
    const auto& order = book.records().order();
    for (size_t i = 0; i < std::size(cases); ++i) {
        Value v;
        book.readItem(order[i], kBirthday, v);
        const Date got = v.date();
        EXPECT_TRUE(got == cases[i].stored) << "row " << i + 2 << ": " << got.year << "/" << got.month << "/" << got.day;
        const bool reported = std::any_of(report.begin(), report.end(), [&](const TransferEntry& e) {
            return e.rid == order[i] && e.item == kBirthday && e.note == TransferNote::NotTaken;
        });
        // Checked in both directions: a refused date must be reported against its record, and a
        // date that was read must not be.
        EXPECT_EQ(reported, cases[i].stored.empty()) << "row " << i + 2;
    }
}

TEST_F(ImportReport, OfTwoColumnsForTheBirthdayTheFirstWrittenCounts)
{
    // Two columns lead to the same item. An empty first column gives way to the second (1970), a
    // filled one wins (1960), and two empty ones leave the date empty. The value passed over does
    // not make the import incomplete, so the answer is 0.
    ASSERT_EQ(Enter({{u"石井　大輔", u"", u"1970/1/1"}, {u"石井　美咲", u"1960/5/5", u"1970/1/1"},
                     {u"石井　陸", u"", u""}},
                    {kItemName, kBirthday, kBirthday}),
              0);
    const auto& order = book.records().order();
    ASSERT_EQ(order.size(), 3u);
    // Year 0 is that of an empty date.
    const int years[] = {1970, 1960, 0};
    for (size_t i = 0; i < 3; ++i) {
        Value v;
        book.readItem(order[i], kBirthday, v);
        EXPECT_EQ(v.date().year, years[i]) << "row " << i + 1;
    }
}

struct DetectCase {
    const char* label;
    std::string bytes;
    int codePage;
    std::u16string text;
};

TEST(CsvEncoding, Utf8OnlyWhenCodePage932IsImplausible)
{
    // Bytes that are plausible as code page 932 stay so even if they are also valid UTF-8. A byte
    // order mark settles the matter for UTF-8 and is not part of the decoded text. Plain ASCII
    // reads the same in both and is reported as 932.
    const DetectCase cases[] = {
        // The engine's own export of a half-width reading is valid UTF-8 by accident.
        {"half-width kana", qn::misc::Utf16ToCp932(u"ﾐｷ ﾅｶ\r\n"), kCodePage932, u"ﾐｷ ﾅｶ\r\n"},
        {"kanji", qn::misc::Utf16ToCp932(u"髙橋\r\n"), kCodePage932, u"髙橋\r\n"},
        {"utf-8 japanese", qn::misc::Utf16ToUtf8(u"髙橋 ﾐｷ\r\n"), kCodePageUtf8, u"髙橋 ﾐｷ\r\n"},
        {"utf-8 latin", qn::misc::Utf16ToUtf8(u"Straße\r\n"), kCodePageUtf8, u"Straße\r\n"},
        {"utf-8 bom", "\xEF\xBB\xBF" + qn::misc::Utf16ToUtf8(u"ﾐｷ\r\n"), kCodePageUtf8, u"ﾐｷ\r\n"},
        {"ascii", "abc\r\n", kCodePage932, u"abc\r\n"},
    };
    for (const DetectCase& c : cases) {
        CsvReport report;
        EXPECT_EQ(CsvReader::Decode(c.bytes, report), c.text) << c.label;
        EXPECT_EQ(report.codePage, c.codePage) << c.label;
        // A right guess leaves no byte that the chosen encoding could not read.
        EXPECT_FALSE(report.invalidBytes) << c.label;
    }
    // A chosen encoding overrides the guess.
    CsvReport report;
    // Shows why the guess is needed: ﾐｷ is the bytes D0 B7 in code page 932, and as UTF-8 these
    // two form the single letter U+0437.
    EXPECT_EQ(CsvReader::Decode(qn::misc::Utf16ToCp932(u"ﾐｷ"), report, kCodePageUtf8), u"з");
}

TEST(CsvExport, CodePage932LossesAreNamedAndUtf8KeepsEverything)
{
    const std::vector<std::u16string> fields = {u"髙橋", u"1〜3丁目", u"Café", u"1～3", u"𠮷野家"};
    CsvWriter sjis;
    // Each change pairs the field's index, from 0, with what happened to it. Fields 0 and 3 are
    // missing from the list because 髙 and the full-width tilde do have a form in code page 932.
    const FieldChanges changes = sjis.addRow(fields);
    EXPECT_TRUE(sjis.lostCharacters());
    // Must stop on a wrong count, as the next lines index the list.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], (std::pair<std::size_t, TransferNote>{1, TransferNote::Lost})) << "〜 U+301C has no form";
    EXPECT_EQ(changes[1], (std::pair<std::size_t, TransferNote>{2, TransferNote::BestFit})) << "é is written as e";
    EXPECT_EQ(changes[2], (std::pair<std::size_t, TransferNote>{4, TransferNote::Lost}));
    CsvReport report;
    // Reads the written bytes back to confirm that the best fit is really in the file.
    EXPECT_EQ(CsvReader::ParseBytes(sjis.bytes(), report)[0][2], u"Cafe");

    CsvWriter utf8(kCodePageUtf8);
    EXPECT_TRUE(utf8.addRow(fields).empty());
    EXPECT_FALSE(utf8.lostCharacters());
    // No encoding is named, so the reader has to recognise the writer's UTF-8 by itself, and the
    // fields must come back unchanged.
    const auto rows = CsvReader::ParseBytes(utf8.bytes(), report);
    EXPECT_EQ(report.codePage, kCodePageUtf8);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], fields);
}

}  // namespace
