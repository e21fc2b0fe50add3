#include <gtest/gtest.h>

#include "TestSupport.h"
#include "address/assist/core/PlaceNameCandidates.h"
#include "misc/core/Cp932.h"
#include "postal/core/ZipDictionary.h"
#include "postal/core/ZipLookup.h"
#include "TestText.h"

// The place-name popup's list on the full postal dictionary, step by step as
// a user types an address.

namespace {

using namespace qn::assist;
const qn::postal::CZipLookup& Lookup() {
    static qn::postal::CZipDictionary dictionary;
    static qn::postal::CZipLookup lookup(dictionary);
    if (!dictionary.IsOpen()) {
        EXPECT_EQ(dictionary.OpenFile(pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY")),
                  qn::postal::OpenStatus::Ok);
    }
    return lookup;
}

std::string Listed(const CPlaceNameCandidates& list) {
    std::string out;
    for (const PlaceRow& row : list.Rows())
        out += pctest::Utf8(row.name) + "/" + pctest::Utf8(row.reading) + "|";
    return out;
}

bool Has(const CPlaceNameCandidates& list, std::u16string_view name) {
    for (const PlaceRow& row : list.Rows())
        if (row.name == name)
            return true;
    return false;
}

TEST(PlaceNameCandidatesTest, APrefectureThenItsCitiesThenTheirTowns) {
    CPlaceNameCandidates list;
    // Typing みや in an empty field: the two prefectures of that reading.
    ASSERT_TRUE(list.ShowForRequest(Lookup(), {u"", u"ﾐﾔ", u"みや"}));
    EXPECT_EQ(list.Level(), 1);
    EXPECT_EQ(Listed(list), "宮城県/ﾐﾔｷﾞｹﾝ|宮崎県/ﾐﾔｻﾞｷｹﾝ|");
    // A reading nothing continues keeps the last matches.
    EXPECT_TRUE(list.UpdateForRequest(Lookup(), {u"", u"ﾐﾔﾏ", u"みやま"}));
    EXPECT_EQ(Listed(list), "宮城県/ﾐﾔｷﾞｹﾝ|宮崎県/ﾐﾔｻﾞｷｹﾝ|");
    // みえ narrows to 三重県, written with its kanji numeral.
    ASSERT_TRUE(list.UpdateForRequest(Lookup(), {u"", u"ﾐｴ", u"みえ"}));
    EXPECT_EQ(Listed(list), "三重県/ﾐｴｹﾝ|");

    auto chosen = list.Choose(Lookup(), 0);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(pctest::Utf8(chosen->name), "三重県");
    EXPECT_EQ(pctest::Utf8(chosen->reading), "ﾐｴｹﾝ");
    EXPECT_FALSE(chosen->done);
    EXPECT_FALSE(chosen->close);
    // The cities of Mie follow at once.
    EXPECT_EQ(list.Shows(), PlaceListShows::Level);
    EXPECT_EQ(list.Level(), 2);
    EXPECT_TRUE(Has(list, u"津市"));
    EXPECT_TRUE(Has(list, u"四日市市"));
    EXPECT_FALSE(Has(list, u"京都市中京区"));
    ASSERT_EQ(list.History().size(), 1u);
    EXPECT_EQ(pctest::Utf8(list.History()[0].name), "三重県");

    // The user types the town's reading after the city.
    ASSERT_TRUE(list.ShowForRequest(Lookup(), {u"三重県津市", u"ｺｳﾒ", u"こうめ"}));
    EXPECT_EQ(list.Level(), 3);
    EXPECT_EQ(Listed(list), "広明町/ｺｳﾒｲﾁｮｳ|");
    // The voiced reading ｼﾊﾞ is not ｼﾊ.
    ASSERT_TRUE(list.ShowForRequest(Lookup(), {u"三重県四日市市", u"ｼﾊﾞ", u"しば"}));
    EXPECT_TRUE(Has(list, u"芝田"));
    for (const PlaceRow& row : list.Rows())
        EXPECT_TRUE(row.reading.starts_with(u"ｼﾊﾞ")) << pctest::Utf8(row.reading);
}

TEST(PlaceNameCandidatesTest, HouseNumberSuffixesFollowDigits) {
    CPlaceNameCandidates list;
    struct Case {
        const char* label;
        std::u16string prefix, reading, composition;
        const char* rows;  // empty: nothing shown
    } cases[] = {
        {"3 and the reading of 丁目", u"三重県津市広明町", u"3ﾁｮｳﾒ", u"3ちょうめ", "3丁目/3ﾁｮｳﾒ|"},
        {"full-width digits", u"三重県津市広明町", u"13ﾁｮ", u"１３ちょ", "１３丁目/13ﾁｮｳﾒ|"},
        {"丁目 already typed", u"三重県津市広明町3丁目", u"3ﾁｮｳﾒ", u"3ちょうめ", ""},
        {"番地 rather than 番", u"三重県津市広明町", u"13ﾊﾞﾝﾁ", u"13ばんち", "13番地/13ﾊﾞﾝﾁ|"},
        {"番 and 番地 both start so", u"三重県津市広明町", u"13ﾊﾞ", u"13ば", "13番/13ﾊﾞﾝ|13番地/13ﾊﾞﾝﾁ|"},
        {"the digits alone", u"三重県津市広明町", u"13", u"13",
         "13/13|13丁目/13ﾁｮｳﾒ|13番/13ﾊﾞﾝ|13号/13ｺﾞｳ|13番地/13ﾊﾞﾝﾁ|13の/13ﾉ|13－/13-|"},
        {"a digit after text", u"三重県津市広明町", u"ｱ1", u"あ1", ""},
        {"no digits", u"三重県津市広明町", u"ﾁｮｳﾒ", u"ちょうめ", ""},
        {"an unknown place", u"架空県", u"3ﾁｮｳﾒ", u"3ちょうめ", "3丁目/3ﾁｮｳﾒ|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(list.ShowForRequest(Lookup(), {c.prefix, c.reading, c.composition}), *c.rows != '\0');
        EXPECT_EQ(Listed(list), c.rows);
        if (*c.rows) {
            auto chosen = list.Choose(Lookup(), 0);
            ASSERT_TRUE(chosen);
            EXPECT_TRUE(chosen->done);
            EXPECT_TRUE(chosen->close);
        }
    }
}

TEST(PlaceNameCandidatesTest, PrefecturesChosenBeforeComeBackNewestFirst) {
    CPlaceNameCandidates list;
    EXPECT_FALSE(list.ShowHistory());
    const char16_t* readings[] = {u"ﾐｴ", u"ｷｮｳﾄ", u"ﾐｴ"};
    for (const char16_t* reading : readings) {
        ASSERT_TRUE(list.ShowForRequest(Lookup(), {u"", reading, u""}));
        ASSERT_TRUE(list.Choose(Lookup(), 0));
    }
    ASSERT_TRUE(list.ShowHistory());
    EXPECT_EQ(Listed(list), "三重県/ﾐｴｹﾝ|京都府/ｷｮｳﾄﾌ|");
    // Choosing from the history moves on to that prefecture's cities.
    auto chosen = list.Choose(Lookup(), 1);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(pctest::Utf8(chosen->name), "京都府");
    EXPECT_TRUE(chosen->done);
    EXPECT_TRUE(Has(list, u"京都市中京区"));

    // A tenth prefecture drops the oldest.
    std::vector<PlaceRow> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back({u"県" + std::u16string(1, static_cast<char16_t>(u'0' + i)), u"ｹﾝ", 0});
    list.SetHistory(nine);
    ASSERT_TRUE(list.ShowForRequest(Lookup(), {u"", u"ﾐｴ", u""}));
    ASSERT_TRUE(list.Choose(Lookup(), 0));
    ASSERT_EQ(list.History().size(), 9u);
    EXPECT_EQ(pctest::Utf8(list.History().front().name), "三重県");
    EXPECT_EQ(pctest::Utf8(list.History().back().name), "県7");
}

TEST(PlaceNameCandidatesTest, NothingToShow) {
    CPlaceNameCandidates list;
    EXPECT_FALSE(list.ShowForRequest(Lookup(), {u"架空県", u"", u""}));
    EXPECT_EQ(list.Shows(), PlaceListShows::Nothing);
    EXPECT_FALSE(list.Choose(Lookup(), 0).has_value());
    // A prefecture's reading that no prefecture has.
    EXPECT_FALSE(list.ShowForRequest(Lookup(), {u"", u"ﾝﾝ", u"んん"}));
}

}  // namespace
