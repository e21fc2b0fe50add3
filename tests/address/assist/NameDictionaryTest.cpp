#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "address/assist/core/NameDictionary.h"
#include "misc/core/Cp932.h"
#include "TestText.h"

namespace {

using namespace qn::assist;
const CNameDictionary& Names() {
    static CNameDictionary names;
    if (!names.IsOpen()) {
        EXPECT_EQ(names.Open(pctest::PathFromEnvironment("PC_NAME_DICTIONARY")), CNameDictionary::OpenStatus::Ok);
    }
    return names;
}

std::vector<std::string> NamesOf(const NameSearchResult& result) {
    std::vector<std::string> names;
    for (const NameEntry* e : result.names)
        names.push_back(pctest::Utf8(e->name));
    return names;
}

TEST(NameDictionaryTest, CommonNamesAreFoundByTheirReading) {
    ASSERT_TRUE(Names().IsOpen());
    EXPECT_GT(Names().Size(), 30000u);
    EXPECT_NE(Names().Source().find("mecab-ipadic"), std::string::npos);
    struct Case {
        std::u16string reading;
        NameKind kind;
        const char* name;  // the common name of that reading
    } cases[] = {
        {u"ｻﾄｳ", NameKind::Surname, "佐藤"},       {u"ｽｽﾞｷ", NameKind::Surname, "鈴木"},
        {u"ﾀｶﾊｼ", NameKind::Surname, "高橋"},      {u"ﾀﾅｶ", NameKind::Surname, "田中"},
        {u"ﾜﾀﾅﾍﾞ", NameKind::Surname, "渡辺"},     {u"ｲﾄｳ", NameKind::Surname, "伊藤"},
        {u"ﾔﾏﾓﾄ", NameKind::Surname, "山本"},      {u"ﾅｶﾑﾗ", NameKind::Surname, "中村"},
        {u"ｺﾊﾞﾔｼ", NameKind::Surname, "小林"},     {u"ｶﾄｳ", NameKind::Surname, "加藤"},
        {u"ﾀﾛｳ", NameKind::GivenName, "太郎"},     {u"ﾊﾅｺ", NameKind::GivenName, "花子"},
        {u"ｹﾝｲﾁ", NameKind::GivenName, "健一"},    {u"ﾀﾞｲｽｹ", NameKind::GivenName, "大輔"},
        {u"ﾕﾐｺ", NameKind::GivenName, "由美子"},   {u"ﾅｵｺ", NameKind::GivenName, "直子"},
        {u"ﾏｺﾄ", NameKind::GivenName, "誠"},       {u"ｼｮｳ", NameKind::GivenName, "翔"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(pctest::Utf8(c.reading));
        NameSearchResult result = Names().Search(c.reading, c.kind);
        ASSERT_EQ(result.status, NameSearchStatus::Found);
        // IPADIC's word cost is only a rough measure of how common a name
        // is (ﾀﾛｳ gives 多郎 before 太郎): the name is among the first eight.
        auto names = NamesOf(result);
        names.resize(std::min<std::size_t>(names.size(), 8));
        EXPECT_NE(std::find(names.begin(), names.end(), c.name), names.end()) << ::testing::PrintToString(names);
        for (const NameEntry* e : result.names)
            EXPECT_EQ(e->reading, c.reading);  // exact: voicing is part of the reading
    }
    // ﾜﾀﾍﾞ is a reading of 渡辺 too, and ﾀﾊﾞﾀ is not ﾀﾊﾀ.
    auto watabe = NamesOf(Names().Search(u"ﾜﾀﾍﾞ", NameKind::Surname));
    EXPECT_NE(std::find(watabe.begin(), watabe.end(), "渡辺"), watabe.end());
    auto tanaka = NamesOf(Names().Search(u"ﾀﾅｶﾞ", NameKind::Surname));
    EXPECT_EQ(std::find(tanaka.begin(), tanaka.end(), "田中"), tanaka.end());
}

TEST(NameDictionaryTest, SurnamesAndGivenNamesAreAskedApart) {
    // 鈴木 and 美咲 are both in the dictionary as either kind.
    auto surnames = NamesOf(Names().Search(u"ﾐｻｷ", NameKind::Surname));
    auto given = NamesOf(Names().Search(u"ﾐｻｷ", NameKind::GivenName));
    EXPECT_NE(std::find(surnames.begin(), surnames.end(), "美咲"), surnames.end());
    EXPECT_NE(std::find(given.begin(), given.end(), "美咲"), given.end());
    EXPECT_NE(surnames, given);
    // A surname's reading finds no given name 田中.
    auto asGiven = NamesOf(Names().Search(u"ﾀﾅｶ", NameKind::GivenName));
    EXPECT_EQ(std::find(asGiven.begin(), asGiven.end(), "田中"), asGiven.end());
}

TEST(NameDictionaryTest, TheBeginningOfAReadingFindsMoreUpToTheLimit) {
    NameSearchResult exact = Names().Search(u"ﾀﾅ", NameKind::Surname);
    NameSearchResult prefix = Names().Search(u"ﾀﾅ*", NameKind::Surname);
    ASSERT_EQ(prefix.status, NameSearchStatus::Found);
    EXPECT_GT(prefix.names.size(), exact.names.size());
    EXPECT_EQ(pctest::Utf8(prefix.names.front()->name), "田中");  // the most common of them first
    for (const NameEntry* e : prefix.names)
        EXPECT_TRUE(e->reading.starts_with(u"ﾀﾅ")) << pctest::Utf8(e->reading);
    EXPECT_EQ(Names().Search(u"ｶ*", NameKind::Surname).names.size(), CNameDictionary::kMaxResults);
}

TEST(NameDictionaryTest, FailuresAreTold) {
    EXPECT_EQ(Names().Search(u"ﾝﾝﾝﾝﾝ", NameKind::Surname).status, NameSearchStatus::NoMatch);
    EXPECT_EQ(Names().Search(u"*", NameKind::Surname).status, NameSearchStatus::NoMatch);
    EXPECT_EQ(Names().Search(std::u16string(100, u'ｱ'), NameKind::Surname).status, NameSearchStatus::NoMatch);
    EXPECT_EQ(Names().Search(std::u16string(101, u'ｱ'), NameKind::Surname).status, NameSearchStatus::KeyTooLong);
    EXPECT_EQ(Names().Search(std::u16string(51, u'ア'), NameKind::Surname).status, NameSearchStatus::KeyTooLong);

    CNameDictionary closed;
    EXPECT_EQ(closed.Search(u"ﾀﾅｶ", NameKind::Surname).status, NameSearchStatus::NotOpen);
    EXPECT_EQ(closed.Open("no-such-folder/pnmdb.dic"), CNameDictionary::OpenStatus::Missing);
    EXPECT_FALSE(closed.IsOpen());
}

TEST(NameDictionaryTest, ADamagedFileIsRefusedWhole) {
    const std::string header = "#pnmdb 1\n#source test\n";
    struct Case {
        const char* label;
        std::string text;
        CNameDictionary::OpenStatus expected;
    } cases[] = {
        {"good", header + "1\tﾀﾅｶ\t10\t田中\n2\tﾀﾛｳ\t5\t太郎\n", CNameDictionary::OpenStatus::Ok},
        {"no header", "1\tﾀﾅｶ\t10\t田中\n", CNameDictionary::OpenStatus::Damaged},
        {"cut short", header + "1\tﾀﾅｶ\t10\t田中", CNameDictionary::OpenStatus::Damaged},
        {"unknown kind", header + "3\tﾀﾅｶ\t10\t田中\n", CNameDictionary::OpenStatus::Damaged},
        {"full-width reading", header + "1\tタナカ\t10\t田中\n", CNameDictionary::OpenStatus::Damaged},
        {"no rank", header + "1\tﾀﾅｶ\t\t田中\n", CNameDictionary::OpenStatus::Damaged},
        {"no name", header + "1\tﾀﾅｶ\t10\t\n", CNameDictionary::OpenStatus::Damaged},
        {"out of order", header + "1\tﾀﾛｳ\t10\t太郎\n1\tﾀﾅｶ\t10\t田中\n", CNameDictionary::OpenStatus::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CNameDictionary names;
        EXPECT_EQ(names.OpenText(c.text), c.expected);
        EXPECT_EQ(names.IsOpen(), c.expected == CNameDictionary::OpenStatus::Ok);
    }
}

}  // namespace
