// CSV as written here and as other programs write it: quoting, encodings,
// separators, and damaged input read as far as it goes.
#include <gtest/gtest.h>

#include <string>

#include "addressbook/core/CsvReader.h"
#include "addressbook/core/CsvWriter.h"
#include "misc/core/Cp932.h"

namespace {

using namespace qn::adl;

// Writer and reader are tested against each other: whatever addRow quotes or doubles must be
// undone by ParseBytes, which is given the bytes alone and no word on their encoding.
TEST(Csv, FieldsSurviveAWriteAndARead)
{
    // Separators, quotes and a line break need quoting to survive. 0012 must keep its zeros, the
    // outer blanks must not be trimmed, and the last field is a single quote, which is nothing but
    // an escape once written.
    const std::vector<std::u16string> fields = {
        u"山田,太郎", u"引用\"符\"", u"一行目\r\n二行目", u"0012", u"", u" 前後の空白 ", u"タブ\tあり", u"〒100-0001",
        u"\"",
    };
    CsvWriter w;
    w.addRow(fields);
    w.addRow({u"2", u"x"});
    // All the characters above exist in the encoding written, so none may be reported as lost.
    EXPECT_FALSE(w.lostCharacters());
    CsvReport report;
    const auto rows = CsvReader::ParseBytes(w.bytes(), report);
    ASSERT_EQ(rows.size(), 2u);
    // Nine fields, the empty one included, come back at their places.
    EXPECT_EQ(rows[0], fields);
    EXPECT_EQ(report.raggedRows, 1) << "the second row is shorter";
}

TEST(Csv, ValuesAsExportText)
{
    // Month and day are padded to two digits, so 5 January gives 01/05. Text that looks like a
    // number is left alone, and a value holding nothing becomes an empty field.
    EXPECT_EQ(CsvWriter::FieldText(Value::OfDate({2026, 1, 5})), u"2026/01/05");
    EXPECT_EQ(CsvWriter::FieldText(Value::OfInt(-42)), u"-42");
    EXPECT_EQ(CsvWriter::FieldText(Value::OfText(u"007")), u"007");
    EXPECT_EQ(CsvWriter::FieldText(Value{}), u"");
}

struct EncodingCase {
    const char* label;
    std::string bytes;
};

TEST(Csv, EncodingsAndSeparatorsAreRecognised)
{
    const std::u16string name = u"髙橋　ソ表";  // CP932 trail bytes 0x5C in ソ and 表
    const std::string sjis = qn::misc::Utf16ToCp932(name);
    const std::string utf8 = qn::misc::Utf16ToUtf8(name);
    // FF FE is the byte order mark of little-endian UTF-16, so each unit below goes out low byte
    // first: 氏, U+6C0F, becomes 0F 6C.
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : u"氏名," + name + u"\r\n") {
        if (c == 0) break;
        utf16.push_back(static_cast<char>(c & 0xFF));
        utf16.push_back(static_cast<char>(c >> 8));
    }
    // The same two fields in five byte forms. The reader gets no hint and has to find the encoding
    // and the separator from the bytes.
    const EncodingCase cases[] = {
        {"shift-jis", qn::misc::Utf16ToCp932(u"氏名,") + sjis + "\r\n"},
        {"utf-8 with bom", "\xEF\xBB\xBF" + qn::misc::Utf16ToUtf8(u"氏名,") + utf8 + "\r\n"},
        {"utf-8 without bom", qn::misc::Utf16ToUtf8(u"氏名,") + utf8 + "\n"},
        {"utf-16 with bom", utf16},
        {"tab separated", qn::misc::Utf16ToCp932(u"氏名\t") + sjis + "\r\n"},
    };
    for (const EncodingCase& c : cases) {
        CsvReport report;
        const auto rows = CsvReader::ParseBytes(c.bytes, report);
        // Stops before rows[0] is touched if no row came out.
        ASSERT_EQ(rows.size(), 1u) << c.label;
        EXPECT_EQ(rows[0], (CsvRow{u"氏名", name})) << c.label;
        // A correct guess leaves nothing to report; a wrong one could still give a row but would
        // not count as clean.
        EXPECT_TRUE(report.clean()) << c.label;
    }
}

struct ListedCase {
    const char* label;
    std::u16string line;
    std::vector<std::u16string> fields;
};

// The program's own listed form: a blank after each comma, a comma at the row's end.
TEST(Csv, ListedRowsAreReadAsWritten)
{
    // Blanks outside quotes are dropped and those inside kept. The closing comma ends the last
    // field without opening another, so "a,b", "c", gives two fields. Either kind of quote works
    // at the start of a field, and within bare text, as in ab"c, it is an ordinary character.
    const ListedCase cases[] = {
        {"quoted comma", u"\"a,b\", \"c\",", {u"a,b", u"c"}},
        {"doubled quote", u"\"say \"\"hi\"\"\", 1,", {u"say \"hi\"", u"1"}},
        {"single quotes", u"'山田', 'it''s',", {u"山田", u"it's"}},
        {"blanks around", u"  abc  ,\t\"x y\"  , 3 ,", {u"abc", u"x y", u"3"}},
        {"blanks inside kept", u"\" 前 後 \", a b,", {u" 前 後 ", u"a b"}},
        {"no trailing comma", u"\"a\", 2", {u"a", u"2"}},
        {"empty fields", u"\"\", , \"z\",", {u"", u"", u"z"}},
        {"quote inside text", u"ab\"c, d'e,", {u"ab\"c", u"d'e"}},
    };
    for (const ListedCase& c : cases) {
        CsvReport report;
        const CsvTable table = CsvReader::ParseTable(c.line, report, CsvDialect::Listed());
        ASSERT_EQ(table.rowCount(), 1) << c.label;
        EXPECT_EQ(table.row(0), c.fields) << c.label;
    }
    // The default dialect reads such a line differently: the blank before "b" makes its quotes
    // plain text, and the closing comma opens a third, empty field.
    CsvReport plain;
    EXPECT_EQ(CsvReader::Parse(u"\"a\", \"b\",", plain)[0], (CsvRow{u"a", u" \"b\"", u""}))
        << "the spreadsheet form keeps what it always kept";
}

TEST(Csv, ListedFormIsWrittenQuotedWithBlanksAndAClosingComma)
{
    CsvWriter w;
    // With this form the first two fields come out quoted, the empty one too, and the third bare.
    // A blank follows each inner comma and a comma closes the row.
    w.addRow({u"山田 \"太郎\"", u"", u"1"}, CsvRowForm{2, true, true});
    EXPECT_EQ(w.bytes(), qn::misc::Utf16ToCp932(u"\"山田 \"\"太郎\"\"\", \"\", 1,\r\n"));
    CsvReport report;
    const CsvTable table = CsvReader::ReadTable(w.bytes(), report, 0, CsvDialect::Listed());
    // Read in the listed dialect, the closing comma adds no fourth field and the doubled quotes
    // are single again.
    EXPECT_EQ(table.row(0), (CsvRow{u"山田 \"太郎\"", u"", u"1"}));
}

TEST(Csv, SeparatorIsJudgedOutsideQuotes)
{
    CsvReport report;
    // The tab stands inside quotes, so the comma after them is the separator; the next line turns
    // the two round.
    EXPECT_EQ(CsvReader::Parse(u"\"a\tb\",c\r\n", report)[0], (CsvRow{u"a\tb", u"c"}));
    EXPECT_EQ(CsvReader::Parse(u"\"a,b\"\tc\n", report)[0], (CsvRow{u"a,b", u"c"}));
}

TEST(Csv, RowsLinesAndBlanks)
{
    CsvReport report;
    // CR LF, a lone CR and a lone LF each end a row, and the last row needs no line end. A
    // separator right before a line end or right after one still marks off an empty field, as in
    // "c," and ",d".
    const auto rows = CsvReader::Parse(u"a,b\r\n\r\n\"\"\rc,\n,d", report);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (CsvRow{u""})) << "an empty quoted field is a row, a blank line is not";
    EXPECT_EQ(rows[2], (CsvRow{u"c", u""}));
    EXPECT_EQ(rows[3], (CsvRow{u"", u"d"}));
    EXPECT_TRUE(CsvReader::Parse(u"", report).empty());
}

// Fields end where they are written, whatever their length: every length
// from 0 to 19 before a separator, a line end, a doubled quote or a closing
// quote, with commas and tabs, CR LF, LF and CR.
TEST(Csv, FieldsOfEveryLengthEndWhereTheyAreWritten)
{
    const std::u16string sample = u"東京都千代田区千代田1-1 皇居外苑ﾏﾝｼｮﾝ１０１号室";
    for (const char16_t sep : {u',', u'\t'}) {
        for (const std::u16string lineEnd : {u"\r\n", u"\n", u"\r"}) {
            std::u16string text;
            std::vector<CsvRow> expected;
            for (std::size_t len = 0; len < 20; ++len) {
                // The two parts change length in opposite directions, 19 units together, so each
                // covers 0 to 19. The start len % 5 varies the text and stays well within the
                // sample.
                const std::u16string a = sample.substr(0, len);
                const std::u16string b = sample.substr(len % 5, 19 - len);
                // A row is a bare, then a and b in quotes with a doubled quote between them, then
                // b bare. At length 19 b is empty, so the doubled quote sits right before the
                // closing quote and the row ends in an empty field.
                text += a + sep + u'"' + a + u"\"\"" + b + u'"' + sep + b + lineEnd;
                expected.push_back({a, a + u'"' + b, b});
            }
            CsvReport report;
            // All 20 rows are parsed as one text, so a field that ends a unit too early or too
            // late also upsets the rows after it.
            EXPECT_EQ(CsvReader::Parse(text, report), expected)
                << (sep == u',' ? "commas" : "tabs") << ", line end of " << lineEnd.size();
            EXPECT_EQ(report.raggedRows, 0);
            EXPECT_FALSE(report.unterminatedQuote);
        }
    }
}

// A line break is found wherever it stands and from wherever the search
// starts: a CR or an LF at every place of texts up to 13 units long, among
// units that are no break though they are low (a tab, U+0003, U+000C, U+000E)
// or high (U+8000, U+FFFF, kanji), which four-unit steps must tell apart.
TEST(Csv, LineBreaksAreFoundWhereverTheyStand)
{
    // Each filler has 13 units, enough for the longest length tried. U+000C and U+000E are the
    // neighbours of CR, U+000D, and so the likeliest to be mistaken for it.
    const std::u16string fillers[] = {u"東京都千代田区千代田一丁目", u"\t\x03\x0C\x0E\t\x03\x0C\x0E\t\x03\x0C\x0E\t",
                                      u"\x8000\xFFFF髙\x8000\xFFFF髙\x8000\xFFFF髙\x8000\xFFFF髙\x8000"};
    for (const std::u16string& filler : fillers) {
        for (std::size_t length = 0; length <= 13; ++length) {
            const std::u16string plain = filler.substr(0, length);
            // The search may start at the very end, and a result equal to the length means no
            // break was found.
            for (std::size_t from = 0; from <= length; ++from)
                EXPECT_EQ(NextLineBreak(plain, from), length) << length << " from " << from;
            EXPECT_FALSE(HoldsLineBreak(plain));
            for (std::size_t at = 0; at < length; ++at)
                for (const char16_t lineBreak : {u'\r', u'\n'}) {
                    std::u16string text = plain;
                    text[at] = lineBreak;
                    // Leaves one unit between the breaks and is skipped where the text is too
                    // short for a second.
                    if (at + 2 < length)
                        text[at + 2] = u'\n';  // a second break after it
                    for (std::size_t from = 0; from <= length; ++from) {
                        // With length 5 and at 1 the breaks are at 1 and 3: starting from 0 or 1
                        // gives 1, from 2 or 3 gives 3, and from 4 or 5 gives 5, the length.
                        const std::size_t expected = from <= at ? at : at + 2 < length && from <= at + 2 ? at + 2 : length;
                        EXPECT_EQ(NextLineBreak(text, from), expected) << length << " at " << at << " from " << from;
                    }
                    EXPECT_TRUE(HoldsLineBreak(text)) << length << " at " << at;
                }
        }
    }
}

TEST(Csv, DamagedInputIsReadAsFarAsItGoes)
{
    {
        // Rows are measured against the first one with its three fields, so both the shorter and
        // the longer row count as ragged, yet all three are kept.
        CsvReport report;
        const auto rows = CsvReader::Parse(u"a,b,c\r\n1,2\r\n1,2,3,4\r\n", report);
        EXPECT_EQ(rows.size(), 3u);
        EXPECT_EQ(report.raggedRows, 2);
    }
    {
        CsvReport report;
        // Ten units over the limit: the field is cut to kMaxCsvField and the excess is skipped up
        // to the line end, so the next row is read whole.
        const std::u16string longField(kMaxCsvField + 10, u'長');
        const auto rows = CsvReader::Parse(u"x," + longField + u"\r\ny,z", report);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][1].size(), kMaxCsvField);
        EXPECT_EQ(report.truncatedFields, 1);
        EXPECT_EQ(rows[1], (CsvRow{u"y", u"z"}));
    }
    {
        CsvReport report;
        // CR cannot be a trail byte in CP932, so the damage must stay within its field and the
        // line must still end there.
        const auto rows = CsvReader::ParseBytes("a,\x82\r\nb,c\r\n", report);  // a lead byte without its trail
        EXPECT_TRUE(report.invalidBytes);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1], (CsvRow{u"b", u"c"}));
    }
    {
        CsvReport report;
        // The open quote takes in everything up to the end of the text, line break and comma
        // included, which leaves one row with two fields.
        const auto rows = CsvReader::Parse(u"a,\"open\r\nb,c", report);
        EXPECT_TRUE(report.unterminatedQuote);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][1], u"open\r\nb,c");
    }
}

}  // namespace
