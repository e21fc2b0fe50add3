// Japanese dictionary order of readings (the order of JIS X 4061): plain kana
// first, voicing and small kana to break ties, ー as the vowel it lengthens,
// iteration marks as the kana they repeat, spaces and name dots ignored; the name sort and
// the kana index built on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "addressbook/core/BookView.h"
#include "addressbook/core/ReadingOrder.h"
#include "misc/core/Cp932.h"
#include "TestText.h"

using namespace qn::adl;
using qn::misc::Utf16ToUtf8;
using qn::misc::Utf8ToUtf16;

namespace {

using pctest::U;

struct OrderCase {
    const char* label;
    const char* first;
    const char* second;
    int order;  // -1 first sorts before second, 0 they sort together
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

class ReadingOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrder, ComparesLikeADictionary)
{
    const OrderCase& c = GetParam();
    const std::u16string a = ReadingSortKey(U(c.first));
    const std::u16string b = ReadingSortKey(U(c.second));
    const int cmp = a < b ? -1 : a == b ? 0 : 1;
    EXPECT_EQ(cmp, c.order) << c.first << " / " << c.second;
}

INSTANTIATE_TEST_SUITE_P(
    Readings, ReadingOrder,
    testing::Values(
        // Voicing only breaks ties: は < ば < ぱ < はあ.
        OrderCase{"plain_before_voiced", "はた", "ばた", -1},
        OrderCase{"voiced_before_semi", "ばた", "ぱた", -1},
        OrderCase{"semi_before_longer", "ぱた", "はたけやま", -1},
        OrderCase{"voiced_short_before_longer", "ばた", "はたなか", -1},
        OrderCase{"longer_plain_order", "はたけやま", "はたなか", -1},
        OrderCase{"hachinohe_after_hata", "ばた", "はちのへ", -1},
        OrderCase{"voicing_later_in_word", "かとう", "がとう", -1},
        OrderCase{"ga_before_ki", "がとう", "きくち", -1},
        OrderCase{"voicing_second_char", "こはやし", "こばやし", -1},
        OrderCase{"kobayashi_before_kobe", "こばやし", "こべ", -1},
        // Small kana equal their large forms at the first level, large first.
        OrderCase{"large_before_small", "きよう", "きょう", -1},
        OrderCase{"small_before_longer", "きょう", "きょうこ", -1},
        OrderCase{"kyouko_before_kiyoka", "きょうこ", "きよか", -1},
        OrderCase{"tsu_before_small_tsu", "やつこ", "やっこ", -1},
        OrderCase{"small_tsu_before_next", "やっこ", "やとう", -1},
        // ー reads as the vowel it lengthens, written vowel first.
        OrderCase{"vowel_before_long_mark", "ろおま", "ローマ", -1},
        OrderCase{"roma_before_rokku", "ローマ", "ろっく", -1},
        OrderCase{"roma_before_rondo", "ローマ", "ろんど", -1},
        OrderCase{"ramen_before_raion", "ラーメン", "らいおん", -1},
        OrderCase{"long_after_n", "ロンー", "ろんん", 1},
        // Iteration marks read as the kana they repeat.
        OrderCase{"repeat_after_written", "ささき", "さゝき", -1},
        OrderCase{"sasaki_before_sango", "さゝき", "さんご", -1},
        OrderCase{"voiced_repeat", "いすず", "いすゞ", -1},
        OrderCase{"isuzu_before_isumi", "いすゞ", "いすみ", -1},
        OrderCase{"katakana_repeat", "ミスヾ", "みすず", 1},
        OrderCase{"katakana_repeat_before", "ミスヾ", "みすみ", -1},
        // Spaces do not count.
        OrderCase{"space_between_names", "やまだ はなこ", "やまだはなこ", 0},
        OrderCase{"wide_space_between_names", "やまだ　はなこ", "やまだはなこ", 0},
        OrderCase{"leading_wide_space", "　わたなべ", "あおき", 1},
        OrderCase{"space_does_not_split_words", "やまだ はなこ", "やまだか", 1},
        // Nor do the dots between the parts of a foreign name.
        OrderCase{"dot_between_names", "ジョン・スミス", "じょんすみす", 0},
        OrderCase{"half_width_dot", "ｼﾞｮﾝ･ｽﾐｽ", "ジョンスミス", 0},
        OrderCase{"dot_does_not_split_words", "ジョン・スミス", "じょんそん", -1},
        OrderCase{"dot_after_long_mark", "マリー・キュリー", "まりいきゅりい", 1},
        // ゔ and ヶ as their katakana forms.
        OrderCase{"vu_equals_katakana", "ゔぃとん", "ヴィトン", 0},
        OrderCase{"vu_half_width", "ｳﾞｨﾄﾝ", "ヴィトン", 0},
        OrderCase{"vu_after_u", "うぃとん", "ゔぃとん", -1},
        OrderCase{"vu_before_e", "ゔぃとん", "えいと", -1},
        OrderCase{"vu_before_n", "ゔぃとん", "ん", -1},
        OrderCase{"small_ke_after_ke", "け", "ヶ", -1},
        OrderCase{"small_ke_before_ko", "ヶ", "こ", -1},
        // Widths and scripts fold as before.
        OrderCase{"half_width_equal", "ｶﾞﾄｳ", "がとう", 0},
        OrderCase{"katakana_equal", "イノウエ", "いのうえ", 0},
        OrderCase{"latin_case", "smith", "SMITH", 0},
        OrderCase{"latin_before_kana", "smith", "あおき", -1}));

// The whole table sorted: the order a user finds in a dictionary.
TEST(ReadingOrderList, SortsInDictionaryOrder)
{
    const std::vector<const char*> expected = {
        "あおき", "　いしかわ", "いすず", "いすゞ", "いすみ", "ヴィトン", "かとう", "がとう", "きよう", "きょう",
        "きょうこ", "ささき", "さゝき", "さんご", "はた", "ばた", "ぱた", "はたけやま", "はたなか", "はちのへ",
        "ろおま", "ローマ", "ろっく", "ろんど", "わたなべ"};
    std::vector<const char*> shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    std::stable_sort(shuffled.begin(), shuffled.end(),
                     [](const char* a, const char* b) { return ReadingSortKey(U(a)) < ReadingSortKey(U(b)); });
    EXPECT_EQ(shuffled, expected);
}

// Sorting a book by name: by the reading, and records with no reading where
// the blanks setting puts them, whichever the direction.
class NameSort : public testing::Test {
protected:
    Book book{[] { return Date{2026, 12, 14}; }};
    BookView view{book};

    void SetUp() override
    {
        const std::pair<const char*, const char*> people[] = {
            {"畑中", "はたなか"}, {"八戸", "はちのへ"}, {"秦", "はた"},   {"姓のみ", ""},     {"羽田", "ばた"},
            {"畠山", "はたけやま"}, {"京子", "きょうこ"}, {"ローマ", "ローマ"}, {"漢字だけ", nullptr},
            {"佐々木", "さゝき"}, {"珊瑚", "さんご"}, {"ヴィトン", "ゔぃとん"}};
        for (const auto& [name, reading] : people) {
            ItemValues values{{kItemName, Value::OfText(U(name))}};
            if (reading) values.emplace_back(kItemReading, Value::OfText(U(reading)));
            ASSERT_GT(book.writeItems(0, values), 0);
        }
    }
    std::string Shown()
    {
        std::string out;
        for (int p = 1; p <= book.recordCount(-3); ++p) {
            Value v;
            book.readItem(book.ridAt(p), kItemName, v);
            out += (out.empty() ? "" : ",") + Utf16ToUtf8(v.text);
        }
        return out;
    }
};

TEST_F(NameSort, BlanksGoWhereAskedInBothDirections)
{
    const std::string ascending = "ヴィトン,京子,佐々木,珊瑚,秦,羽田,畠山,畑中,八戸,ローマ";
    const std::string descending = "ローマ,八戸,畑中,畠山,羽田,秦,珊瑚,佐々木,京子,ヴィトン";
    ASSERT_EQ(view.sort({{kItemName, 1, 2}}), 0);
    EXPECT_EQ(Shown(), ascending + ",姓のみ,漢字だけ");
    ASSERT_EQ(view.sort({{kItemName, 2, 2}}), 0);
    EXPECT_EQ(Shown(), descending + ",姓のみ,漢字だけ");
    ASSERT_EQ(view.sort({{kItemName, 1, 1}}), 0);
    EXPECT_EQ(Shown(), "姓のみ,漢字だけ," + ascending);
    ASSERT_EQ(view.sort({{kItemName, 2, 1}}), 0);
    EXPECT_EQ(Shown(), "姓のみ,漢字だけ," + descending);
    ASSERT_EQ(view.sort({{kItemReading, 1, 2}}), 0);
    EXPECT_EQ(Shown(), ascending + ",姓のみ,漢字だけ");
}

TEST_F(NameSort, KanaIndexFindsVuUnderA)
{
    ASSERT_EQ(view.filterKana(1), 0);
    EXPECT_EQ(Shown(), "ヴィトン");
    ASSERT_EQ(view.filterKana(12), 0);
    EXPECT_EQ(Shown(), "姓のみ,漢字だけ");
}

}  // namespace
