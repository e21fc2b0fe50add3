// The sender file: written as the format fixes it, read back unchanged with
// realistic Japanese senders, damaged rows left out, characters that code
// page 932 cannot hold reported.
#include <gtest/gtest.h>

#include <map>

#include "services/senders/core/SenderCsv.h"
#include "services/senders/core/SenderFields.h"
#include "misc/core/Cp932.h"

namespace {

using Fields = std::map<int, std::u16string>;

// Starts from a reset record, so each field not named here has its default, including the labels
// TEL, FAX and e-mail. A test that wants an empty label has to clear it, as the third sender of
// Household does.
SenderEntry Sender(std::u16string name, const Fields& fields, bool both = false, int group = 1) {
    SenderEntry entry{std::move(name), {}};
    ResetSenderRecord(entry.record);
    for (const auto& [kind, text] : fields)
        entry.record.At(kind).SetText(text);
    entry.record.At(kSenderKindKey).SetLong(group);
    entry.record.At(kSenderAllLabelsKey).SetBool(both);
    return entry;
}

// Holds an entry for every field kind, empty or not. Two records therefore compare equal only when
// all their fields agree.
Fields TextsOf(const CSprData& record) {
    Fields out;
    for (int kind = kFirstSenderField; kind <= kLastSenderField; ++kind)
        out[kind] = SenderFieldText(record, kind);
    return out;
}

// The reader and writer work on code page 932 bytes, while the texts in these tests are UTF-16.
std::string Sjis(std::u16string_view text) { return qn::misc::Utf16ToCp932(text); }

// A family with joint names and a building, a firm with a quote in its name
// and a backslash-trail-byte kanji (表, ソ), a sender with every label changed.
std::vector<SenderEntry> Household() {
    // Besides their names these senders test the quoting: the last address contains both a comma
    // and quotes. That sender also has an empty first label, which must not come back as TEL.
    return {
        Sender(u"自宅",
               {{10, u"佐藤　一郎"},
                {12, u"514-0004"},
                {13, u"三重県津市栄町1-2-3"},
                {14, u"グランドメゾン津 305号"},
                {21, u"花子"},
                {22, u"健太"},
                {25, u"（旧姓　鈴木）"},
                {15, u"059-224-0000"},
                {17, u"ichiro@example.jp"}}),
        Sender(u"会社\"表\"",
               {{10, u"佐藤　一郎"},
                {29, u"株式会社ソフト表現"},
                {30, u"営業部"},
                {32, u"第二課"},
                {31, u"課長"},
                {13, u"東京都千代田区丸の内1-1-1"},
                {14, u"丸の内ビルヂング 12F"},
                {18, u"携帯"},
                {15, u"090-1234-5678"}},
               true, 2),
        Sender(u"ｶﾞｯｺｳ", {{10, u"ﾊﾟﾊﾟ"}, {18, u""}, {19, u"ﾎｰﾑﾍﾟｰｼﾞ"}, {16, u"https://example.jp/?a=1,b=\"2\""}}),
    };
}

// The heading holds the current sender's name and the number of rows. A row has 25 columns: sender
// name, person, sixteen more fields, three pairs of label and contact, and the flag. Texts are
// quoted with inner quotes doubled, numbers are bare, and each line ends with a comma before the
// line break.
TEST(SenderCsv, WrittenInTheFixedFormat) {
    const SenderCsvOutput out = WriteSenderCsv(u"自宅", {Sender(u"山\"田", {{10, u"山田 太郎"}}, true)});
    std::string expected = Sjis(u"\"自宅\", 1,\r\n\"山\"\"田\", \"山田 太郎\", ");
    // Columns 3 to 18 are the sixteen fields between the person's name and the first label, all
    // empty here.
    for (int column = 3; column <= 18; ++column)
        expected += "\"\", ";
    expected += "\"TEL\", \"\", \"FAX\", \"\", \"e-mail\", \"\", 1,\r\n";
    EXPECT_EQ(out.bytes, expected);
    EXPECT_TRUE(out.changedSenders.empty());

    EXPECT_EQ(WriteSenderCsv(u"差出人1", {}).bytes, Sjis(u"\"差出人1\", 0,\r\n")) << "no senders: the heading alone";
}

TEST(SenderCsv, ExportedSendersReadBackUnchanged) {
    const std::vector<SenderEntry> senders = Household();
    // The current name contains quotes too, so the heading has to survive the same quoting as the
    // rows.
    const SenderCsvOutput out = WriteSenderCsv(u"会社\"表\"", senders);
    ASSERT_TRUE(out.changedSenders.empty());
    SenderCsvContent read;
    ASSERT_EQ(ReadSenderCsv(out.bytes, read), SenderCsvResult::Read);
    EXPECT_EQ(read.currentName, u"会社\"表\"");
    EXPECT_EQ(read.badRows, 0);
    EXPECT_FALSE(read.damaged);
    ASSERT_EQ(read.senders.size(), senders.size());
    for (std::size_t i = 0; i < senders.size(); ++i) {
        EXPECT_EQ(read.senders[i].name, senders[i].name);
        EXPECT_EQ(TextsOf(read.senders[i].record), TextsOf(senders[i].record)) << i;
        EXPECT_EQ(read.senders[i].record.Find(kSenderAllLabelsKey)->ToBool(),
                  senders[i].record.Find(kSenderAllLabelsKey)->ToBool());
        // The second sender is written with group 2 and still comes back with 1.
        EXPECT_EQ(read.senders[i].record.Find(kSenderKindKey)->ToInt32(), 1) << "the shown group is not in the file";
    }
}

TEST(SenderCsv, CharactersCodePage932CannotHoldAreReported) {
    // 𠮷 (a surrogate pair) and ẞ have no code page 932 form; 髙 and ① have one.
    const SenderCsvOutput out = WriteSenderCsv(
        u"自宅", {Sender(u"自宅", {{10, u"髙橋　①"}}), Sender(u"吉野", {{10, u"𠮷野　家"}}), Sender(u"ẞ", {})});
    // The list gives sender names, whether the character is in a field, as for 吉野, or in the name
    // itself, as for ẞ. The first sender is missing from it because all its characters can be
    // written.
    EXPECT_EQ(out.changedSenders, (std::vector<std::u16string>{u"吉野", u"ẞ"}));
}

TEST(SenderCsv, HeadingCountAndBadRows) {
    const std::string row = Sjis(u"\"A\", \"氏名A\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", "
                                 u"\"\", \"\", \"\", \"\", \"TEL\", \"\", \"FAX\", \"\", \"e-mail\", \"\", 0,\r\n");
    // Cutting two bytes removes the opening quote and the letter A; the closing quote stays and
    // ends the new name. This works only while the name in row is a single byte.
    const auto named = [&](std::string name) { return "\"" + name + row.substr(2); };
    // The heading promises 45 rows and the file has 40. Both are above the limit, so the 30 read
    // can come only from the limit.
    std::string many = Sjis(u"\"A\", 45,\r\n");
    for (int i = 0; i < 40; ++i)
        many += named("S" + std::to_string(i));
    SenderCsvContent read;
    ASSERT_EQ(ReadSenderCsv(many, read), SenderCsvResult::Read);
    EXPECT_EQ(read.senders.size(), 30u) << "at most 30 rows are read";

    // A row must have exactly 25 columns. This one has three, and the next gets a 26th just before
    // its line break.
    const std::string shortRow = Sjis(u"\"B\", \"x\", 0,\r\n");
    std::string longRow = row;
    longRow.insert(longRow.size() - 2, " \"extra\",");
    // Bad rows are counted and passed over, and the rows after them are still read in order. The
    // 30 senders of the earlier call are gone, so each call starts its result afresh.
    ASSERT_EQ(ReadSenderCsv(Sjis(u"\"A\", 4,\r\n") + shortRow + longRow + named("C") + row, read),
              SenderCsvResult::Read);
    EXPECT_EQ(read.badRows, 2);
    ASSERT_EQ(read.senders.size(), 2u);
    EXPECT_EQ(read.senders[0].name, u"C");
    EXPECT_EQ(read.senders[1].name, u"A");

    EXPECT_EQ(ReadSenderCsv("", read), SenderCsvResult::Empty);
    // The heading must have exactly two columns. Three and one are both refused, while a second
    // column that is no number is accepted and counts as zero.
    EXPECT_EQ(ReadSenderCsv("\"A\", 1, 2,\r\n", read), SenderCsvResult::BadHeading);
    EXPECT_EQ(ReadSenderCsv("\"A\"\r\n", read), SenderCsvResult::BadHeading);
    ASSERT_EQ(ReadSenderCsv("\"A\", none,\r\n" + row, read), SenderCsvResult::Read);
    EXPECT_TRUE(read.senders.empty()) << "a count without digits reads no rows";
}

TEST(SenderCsv, NamesLoseOnlyTheirBackslashesAndLaterRowsReplaceEarlier) {
    // Name, person, 22 empty columns and the flag make up the 25 columns a row needs.
    const auto rowOf = [](std::u16string_view name, std::u16string_view person) {
        std::u16string r = u"\"" + std::u16string(name) + u"\", \"" + std::u16string(person) + u"\"";
        for (int i = 0; i < 22; ++i)
            r += u", \"\"";
        return Sjis(r + u", 1,\r\n");
    };
    // ソ and 表 end in byte 0x5C in code page 932 and must survive.
    SenderCsvContent read;
    // The first row becomes ソ表 and the second ab, and the third has nothing left after its
    // backslash goes. The fourth already reads ソ表, so it replaces the first row in place, which is
    // why the first sender holds 四. Backslashes must be removed by character, as removal by byte
    // would break ソ and 表.
    ASSERT_EQ(ReadSenderCsv(Sjis(u"\"ソ\\表\", 4,\r\n") + rowOf(u"ソ\\表", u"一") + rowOf(u"a\\b", u"二") +
                                rowOf(u"\\", u"三") + rowOf(u"ソ表", u"四"),
                            read),
              SenderCsvResult::Read);
    EXPECT_EQ(read.currentName, u"ソ表");
    ASSERT_EQ(read.senders.size(), 2u) << "an empty name is left out";
    EXPECT_EQ(read.senders[0].name, u"ソ表");
    EXPECT_EQ(SenderFieldText(read.senders[0].record, 10), u"四");
    EXPECT_EQ(read.senders[1].name, u"ab");
    EXPECT_TRUE(read.senders[1].record.Find(kSenderAllLabelsKey)->ToBool());
    // An empty label column is kept as it is; the default TEL does not come back.
    EXPECT_EQ(SenderFieldText(read.senders[1].record, 18), u"") << "a cleared label stays cleared";
}

TEST(SenderCsv, DamagedFilesAreMarked) {
    SenderCsvContent read;
    // 0x81 starts a two-byte character that 0xFF cannot complete, and the last quote is never
    // closed. The result is still Read, so a caller has to look at the damaged flag as well.
    ASSERT_EQ(ReadSenderCsv("\"A\", 1,\r\n\"B\", \"\x81\xFF\", \"unterminated", read), SenderCsvResult::Read);
    EXPECT_TRUE(read.damaged);
}

}  // namespace
