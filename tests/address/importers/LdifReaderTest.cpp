// LDIF as Thunderbird exports an address book: base64 values, folded lines,
// a mailing list; and what damaged lines make the reader pass over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactFields.h"
#include "address/importers/core/LdifReader.h"

namespace {

using importertest::Fields;
using importertest::ExpectRead;
using importertest::FieldsOf;
using qn::importers::ReadLdif;
using qn::importers::ReadProblem;

// Values after "::" are base64, those after ":" plain text. The description is folded: its first
// line holds 59 base64 characters, not a multiple of four, so it decodes properly only once the
// line break and the one leading space are taken out and the pieces joined to 68. The middle entry
// is a mailing list, and a comment line stands before the last entry.
const char kExport[] =
    "dn: cn=山田 太郎,mail=taro.yamada@example.jp\n"
    "objectclass: top\nobjectclass: person\nobjectclass: organizationalPerson\nobjectclass: inetOrgPerson\n"
    "objectclass: mozillaAbPersonAlpha\n"
    "givenName:: 5aSq6YOO\n"
    "sn:: 5bGx55Sw\n"
    "cn:: 5bGx55SwIOWkqumDjg==\n"
    "mozillaNickname:: 44Gf44KN44Gh44KD44KT\n"
    "mail: taro.yamada@example.jp\n"
    "modifytimestamp: 1702771200\n"
    "telephoneNumber: 03-5555-1234\n"
    "homePhone: 03-3456-7890\n"
    "facsimiletelephonenumber: 03-3456-7891\n"
    "mobile: 090-1234-5678\n"
    "mozillaHomeStreet:: 5Li444Gu5YaFMS05LTE=\n"
    "mozillaHomeLocalityName:: 5Y2D5Luj55Sw5Yy6\n"
    "mozillaHomeState:: 5p2x5Lqs6YO9\n"
    "mozillaHomePostalCode: 100-0005\n"
    "street:: 5p2x5rGg6KKLMy0xLTE=\n"
    "mozillaWorkStreet2:: 44K144Oz44K344Oj44Kk44OzNjAgNDXpmo4=\n"
    "l:: 6LGK5bO25Yy6\n"
    "st:: 5p2x5Lqs6YO9\n"
    "postalCode: 170-6045\n"
    "title:: 6Kqy6ZW3\n"
    "ou:: 5Za25qWt6YOo\n"
    "o:: 5qCq5byP5Lya56S+44Od44Or44K/\n"
    "mozillaWorkUrl: https://porta.example.co.jp/\n"
    "description:: 5bm06LOA54q244Gv5q+O5bm044GE44Gf44Gg44GP44CCCuWWquS4reOBq+a\n"
    " zqOaEjw==\n"
    "\n"
    "dn: cn=家族\n"
    "objectclass: top\nobjectclass: groupOfNames\n"
    "cn:: 5a625peP\n"
    "member: cn=佐藤 花子,mail=hanako@example.ne.jp\n"
    "\n"
    "# 二人目\n"
    "dn: cn=佐藤 花子,mail=hanako@example.ne.jp\n"
    "objectclass: top\nobjectclass: person\n"
    "givenName:: 6Iqx5a2Q\n"
    "sn:: 5L2Q6Jek\n"
    "cn:: 5L2Q6JekIOiKseWtkA==\n"
    "mail: hanako@example.ne.jp\n"
    "mozillaHomeStreet:: 5qKF55SwMS0xLTM=\n"
    "mozillaHomeLocalityName:: 5aSn6Ziq5biC5YyX5Yy6\n"
    "mozillaHomeState:: 5aSn6Ziq5bqc\n"
    "mozillaHomePostalCode: 530-0001\n"
    "\n";

TEST(LdifFile, ThunderbirdsExportGivesEveryFieldAndLeavesTheListOut)
{
    const auto result = ReadLdif(kExport);
    // The list, and attributes with no place in a contact such as modifytimestamp, must be dropped
    // without a note; leaving them out is not damage.
    EXPECT_TRUE(result.notes.empty()) << result.notes.size();
    ASSERT_EQ(result.contacts.size(), 2u);
    // Whole maps are compared, so a field too many fails just as a missing one does. The line
    // break inside the memo must come back as "\r\n".
    EXPECT_EQ(FieldsOf(result.contacts[0]),
              (Fields{{"N-1", "山田"}, {"N-2", "太郎"}, {"FN", "山田 太郎"}, {"NICKNAME", "たろちゃん"},
                      {"EMAIL;INTERNET", "taro.yamada@example.jp"}, {"TEL;WORK;VOICE", "03-5555-1234"},
                      {"TEL;HOME;VOICE", "03-3456-7890"}, {"TEL;HOME;FAX", "03-3456-7891"},
                      {"TEL;CELL;VOICE", "090-1234-5678"}, {"ADR;HOME-3", "丸の内1-9-1"}, {"ADR;HOME-4", "千代田区"},
                      {"ADR;HOME-5", "東京都"}, {"ADR;HOME-6", "100-0005"}, {"ADR;WORK-3", "東池袋3-1-1"},
                      {"ADR;WORK-2", "サンシャイン60 45階"}, {"ADR;WORK-4", "豊島区"}, {"ADR;WORK-5", "東京都"},
                      {"ADR;WORK-6", "170-6045"}, {"TITLE", "課長"}, {"ORG-2", "営業部"}, {"ORG-1", "株式会社ポルタ"},
                      {"URL;WORK", "https://porta.example.co.jp/"}, {"NOTE", "年賀状は毎年いただく。\r\n喪中に注意"}}));
    EXPECT_EQ(FieldsOf(result.contacts[1]),
              (Fields{{"N-1", "佐藤"}, {"N-2", "花子"}, {"FN", "佐藤 花子"}, {"EMAIL;INTERNET", "hanako@example.ne.jp"},
                      {"ADR;HOME-3", "梅田1-1-3"}, {"ADR;HOME-4", "大阪市北区"}, {"ADR;HOME-5", "大阪府"},
                      {"ADR;HOME-6", "530-0001"}}));
}

using importertest::DamageCase;

const DamageCase kDamages[] = {
    {"Base64GarbageLeavesThatValueOut",
     "dn: cn=高橋 美咲\nsn:: 6auY5qmL\ngivenName:: !!not base64!!\nmail: misaki@example.jp\n\n",
     {{3, ReadProblem::DamagedValue}},
     {{{"N-1", "高橋"}, {"EMAIL;INTERNET", "misaki@example.jp"}}}},
    {"Base64OfBytesThatAreNoTextIsReported",
     "dn: cn=x\nsn:: 6auY5qmL\no:: //79/A==\n\n",
     {{3, ReadProblem::DamagedValue}},
     {{{"N-1", "高橋"}}}},
    {"ALineWithoutAColonIsReported",
     "dn: cn=田中\nsn:: 55Sw5Lit\nこれは壊れた行\nmobile: 090-5555-6666\n\n",
     {{3, ReadProblem::DamagedValue}},
     {{{"N-1", "田中"}, {"TEL;CELL;VOICE", "090-5555-6666"}}}},
    {"AValueKeptElsewhereIsNeverFetched",
     "dn: cn=伊藤\nsn:: 5LyK6Jek\ndescription:< file:///etc/passwd\n\n",
     {{3, ReadProblem::ReferenceNotRead}},
     {{{"N-1", "伊藤"}}}},
    {"AnEntryWithNothingToTakeIsLeftOut",
     "version: 1\ndn: cn=\nobjectclass: top\n\ndn: cn=渡辺\ncn:: 5rih6L66\n\n",
     {{2, ReadProblem::NothingToTake}},
     {{{"N-1", "渡辺"}, {"FN", "渡辺"}}}},
    {"TextThatIsNoLdif", "BEGIN:VCARD\nN:山本;直美;;;\nEND:VCARD\n",
     {{1, ReadProblem::NotAnAddressBook}},
     {}},
};

class DamagedLdif : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedLdif, WhatCannotBeReadIsToldAndTheRestTaken)
{
    // ExpectRead wants the exact notes in their order before it looks at the contacts, so one note
    // too many fails a case even when its contacts are right.
    ExpectRead(ReadLdif(GetParam().file), GetParam());
}

// The label becomes part of the test's name, so a new case needs one that is unique and made of
// ASCII letters and digits, without blanks.
INSTANTIATE_TEST_SUITE_P(Files, DamagedLdif, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
