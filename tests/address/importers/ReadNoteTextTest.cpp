// What a reader passed over, as the import wizard tells it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "address/importers/core/ReadNoteText.h"
#include "address/importers/core/VCardReader.h"
#include "misc/core/Cp932.h"

namespace {

using qn::importers::DescribeReadNotes;
using qn::importers::ReadNote;
using qn::importers::ReadProblem;

// Each case hands notes and a line limit to DescribeReadNotes and compares the whole text. Kinds
// appear in the order of their first note, not by line number: with notes at 40, 3 and 55 the line
// for 40 comes first and counts 55 as one more place.
TEST(ReadNoteText, AKindALineWithItsFirstPlaceAndHowManyMore)
{
    // `lines` is the most lines the text may take. With four notes of three kinds and a limit of
    // 2, the first kind gets its line and the last line counts the other three places, not the two
    // other kinds.
    const struct {
        const char* label;
        std::vector<ReadNote> notes;
        std::size_t lines;
        const char* text;  // UTF-8
    } cases[] = {
        {"none", {}, 6, ""},
        {"one", {{12, ReadProblem::DamagedValue}}, 6, "12行目: 壊れている値は取り込みません。"},
        {"the same kind three times",
         {{7, ReadProblem::ExtraAddress}, {30, ReadProblem::ExtraAddress}, {88, ReadProblem::ExtraAddress}},
         6,
         "7行目ほか2か所: 自宅と勤務先の住所を1つずつ取り込み、ほかの住所は取り込みません。"},
        {"kinds in the order they came",
         {{40, ReadProblem::NothingToTake}, {3, ReadProblem::UnknownCharset}, {55, ReadProblem::NothingToTake}},
         6,
         "40行目ほか1か所: 氏名・会社名・住所・電話番号・メールアドレスのないアドレスは取り込みません。\n"
         "3行目: 文字コードが分からない値は取り込みません。"},
        {"more kinds than lines: the last line counts the rest",
         {{1, ReadProblem::UnknownEncoding}, {2, ReadProblem::ReferenceNotRead}, {3, ReadProblem::CardNotEnded},
          {4, ReadProblem::CardNotEnded}},
         2,
         "1行目: 符号化方式が分からない値は取り込みません。\nほかに3か所、取り込めない内容があります。"},
        {"as many kinds as lines", {{1, ReadProblem::UnknownEncoding}, {9, ReadProblem::DamagedValue}}, 2,
         "1行目: 符号化方式が分からない値は取り込みません。\n9行目: 壊れている値は取り込みません。"},
        {"a line past a million", {{1234567, ReadProblem::CardNotEnded}}, 6,
         "1234567行目: 途中で終わっているアドレスは、読めたところまで取り込みます。"},
    };
    // The label goes into the failure message, and EXPECT lets the remaining cases run after one
    // fails.
    for (const auto& c : cases)
        EXPECT_EQ(qn::misc::Utf16ToUtf8(DescribeReadNotes(c.notes, c.lines)), c.text) << c.label;
}

// A phone's export with damage of several kinds: every kind is told once,
// at the first line it happened.
TEST(ReadNoteText, ADamagedExportIsToldKindByKind)
{
    const auto read = qn::importers::ReadVCards(
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=EUC-KR:x;y\r\nN:山田;太郎\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE;ENCODING=B:@@@\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:佐藤;花子;;;\r\nADR;TYPE=HOME:;;本町1-2-3;中央区;大阪府;541-0053;\r\n"
        "ADR;TYPE=WORK:;;梅田1-1;北区;大阪府;530-0001;\r\nADR:;;三宮1-1;中央区;兵庫県;650-0021;\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:鈴木;一郎;;;\r\n");
    // Four cards give three contacts: the second holds only a damaged note, while the last is cut
    // off before its END and is still taken.
    EXPECT_EQ(read.contacts.size(), 3u);
    EXPECT_EQ(qn::misc::Utf16ToUtf8(DescribeReadNotes(read.notes, 6)),
              "3行目: 文字コードが分からない値は取り込みません。\n"
              "8行目: 壊れている値は取り込みません。\n"
              "6行目: 氏名・会社名・住所・電話番号・メールアドレスのないアドレスは取り込みません。\n"
              "15行目: 自宅と勤務先の住所を1つずつ取り込み、ほかの住所は取り込みません。\n"
              "17行目: 途中で終わっているアドレスは、読めたところまで取り込みます。");
}

}  // namespace
