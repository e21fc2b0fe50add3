// The word processor's sender records: fields separated by ",//", their
// length limits, the joint names and where the contacts go.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "services/settings/ZuriSenderImport.h"

namespace {

// Sixteen fields; tel, fax, pager, mobile, PHS, mails and home page by name.
std::u16string Record(const std::u16string& tel, const std::u16string& fax, const std::u16string& pager,
                      const std::u16string& mobile, const std::u16string& phs, const std::u16string& mail,
                      const std::u16string& mail2, const std::u16string& home) {
    // The name comes first and sixteen fields follow it. The joint names stand between fax and
    // pager, so the parameters do not fill one unbroken run. The last field also ends in a
    // separator, because a field without one is not taken.
    return u"山田太郎,//100-0001,//東京都,//千代田区,//1-1,//会社,//部署,//役職,//" + tel + u",//" + fax +
           u",//花子/一郎,//" + pager + u",//" + mobile + u",//" + phs + u",//" + mail + u",//" + mail2 + u",//" +
           home + u",//";
}

// Elements 15 to 17 hold up to three contacts and 18 to 20 their labels, each label three above
// its contact. Telephone, mobile and mail come before the others: in the first case fax, pager,
// PHS and home page are filled too but find no place left.
TEST(ZuriSenderImportTest, ContactPlacement) {
    struct Case {
        const char* what;
        std::u16string record;
        std::map<int, std::u16string> expected;  // elements 15-20; absent: not set
    };
    const Case cases[] = {
        {"first three in order",
         Record(u"03-1", u"03-2", u"P", u"090", u"070", u"a@x", u"", u"http://h"),
         {{15, u"03-1"}, {16, u"090"}, {17, u"a@x"}, {18, u"TEL"}, {19, u"携帯"}, {20, u"e-mail"}}},
        {"second mail only without the first",
         Record(u"", u"03-2", u"", u"", u"", u"", u"b@x", u""),
         {{15, u"b@x"}, {16, u"03-2"}, {18, u"e-mail"}, {19, u"FAX"}}},
        {"second mail ignored beside the first",
         Record(u"", u"", u"", u"", u"", u"a@x", u"b@x", u"http://h"),
         {{15, u"a@x"}, {16, u"http://h"}, {18, u"e-mail"}, {19, u"ﾎｰﾑﾍﾟｰｼﾞ"}}},
        {"pager label", Record(u"", u"", u"P1", u"", u"", u"", u"", u""), {{15, u"P1"}, {18, u"Pﾍﾞﾙ"}}},
        {"none", Record(u"", u"", u"", u"", u"", u"", u"", u""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::u16string name, rest;
        // The split has to come first, since ParseSenderText expects text that starts at the
        // postal code, without the name.
        ASSERT_TRUE(CZuriSenderImport::SplitRecord(c.record, name, rest));
        EXPECT_EQ(u"山田太郎", name);
        SenderLayoutFields fields;
        ASSERT_TRUE(CZuriSenderImport::ParseSenderText(rest, fields));
        std::map<int, std::u16string> got;
        // Only the contact elements are compared, as the record also fills address and joint
        // names. Looking up with find keeps an unset element absent; operator[] would add it as an
        // empty text.
        for (int e = 15; e <= 20; ++e) {
            if (auto it = fields.texts.find(e); it != fields.texts.end())
                got[e] = it->second;
        }
        EXPECT_EQ(c.expected, got);
        EXPECT_EQ(1, fields.kind);
        EXPECT_TRUE(fields.imported);
    }
}

TEST(ZuriSenderImportTest, LimitsAndJointNames) {
    const std::u16string long61(61, u'あ');
    // The text starts at the postal code, as SplitRecord would leave it. Postal code, second field
    // and first joint name are each one character over their limit: 13 becomes 12, 61 becomes 60
    // and 31 becomes 30.
    const std::u16string text = std::u16string(13, u'郵') + u",//" + long61 + u",//x,//住所4はそのまま" + long61 +
                                u",//5,//6,//7,//,//,//" + std::u16string(31, u'名') + u"/b/c/d/e,//";
    SenderLayoutFields fields;
    ASSERT_TRUE(CZuriSenderImport::ParseSenderText(text, fields));
    EXPECT_EQ(12u, fields.texts[12].size());
    EXPECT_EQ(60u, fields.texts[13].size());
    EXPECT_EQ(u"x", fields.texts[14]);
    EXPECT_EQ(u"住所4はそのまま" + long61, fields.texts[10]) << "field 4 has no limit";
    // The joint names are one field divided at the slashes into elements 21 to 24, so "e" would be
    // 25.
    EXPECT_EQ(30u, fields.texts[21].size());
    EXPECT_EQ(u"b", fields.texts[22]);
    EXPECT_EQ(u"d", fields.texts[24]);
    EXPECT_EQ(0u, fields.texts.count(25)) << "names after the fourth are dropped";
}

TEST(ZuriSenderImportTest, ParseStopsAtAFieldWithoutSeparator) {
    SenderLayoutFields fields;
    EXPECT_FALSE(CZuriSenderImport::ParseSenderText(u"no separator at all", fields));
    // The third field would be element 14, but it has no closing separator, so it is dropped while
    // the two before it stay and the call still succeeds.
    ASSERT_TRUE(CZuriSenderImport::ParseSenderText(u"100-0001,//東京都,//unfinished", fields));
    EXPECT_EQ(u"100-0001", fields.texts[12]);
    EXPECT_EQ(u"東京都", fields.texts[13]);
    EXPECT_EQ(0u, fields.texts.count(14));
    EXPECT_EQ(0u, fields.texts.count(15)) << "no contacts before the eighth field";
    std::u16string name, rest;
    EXPECT_FALSE(CZuriSenderImport::SplitRecord(u"名前だけ", name, rest));
    ASSERT_TRUE(CZuriSenderImport::SplitRecord(u"とても長い差出人の名前です,//a,//", name, rest));
    // The name has 13 characters and is cut to 12. The rest starts after the separator, so the cut
    // takes nothing from the next field.
    EXPECT_EQ(12u, name.size());
    EXPECT_EQ(u"a,//", rest);
}

}  // namespace
