#include <gtest/gtest.h>

#include <ostream>

#include "TextTestSupport.h"
#include "layout/text/AddressSeams.h"

using namespace qn::pcx::text;
using texttest::Utf8;

namespace {

struct SeamCase {
    const char* label;
    std::u16string_view address;
    std::u16string_view marked;  // "|" where a line may end
};
void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.label; }

class AddressSeamsOf : public ::testing::TestWithParam<SeamCase> {};

TEST_P(AddressSeamsOf, RealAddresses)
{
    const SeamCase& c = GetParam();
    std::u16string marked;
    std::size_t from = 0;
    for (const std::size_t seam : AddressSeams(c.address)) {
        marked += std::u16string(c.address.substr(from, seam - from)) + u"|";
        from = seam;
    }
    marked += c.address.substr(from);
    EXPECT_EQ(Utf8(marked), Utf8(std::u16string(c.marked)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressSeamsOf,
    ::testing::Values(
        SeamCase{"sapporo_jo", u"北海道札幌市中央区北1条西2丁目", u"北海道|札幌市|中央区|北1条西|2丁目"},
        SeamCase{"sapporo_without_prefecture", u"札幌市中央区南1条西4丁目", u"札幌市|中央区|南1条西|4丁目"},
        SeamCase{"kyoto_street", u"京都府京都市中京区河原町通三条上る恵比須町",
                 u"京都府|京都市|中京区|河原町通三条上る恵比須町"},
        SeamCase{"kyoto_street_number_building", u"京都府京都市下京区烏丸通七条下る東塩小路町735-1 京阪京都ビル4階",
                 u"京都府|京都市|下京区|烏丸通七条下る東塩小路町|735-1 |京阪京都ビル|4階"},
        SeamCase{"kyoto_agaru_katakana", u"京都府京都市中京区寺町通御池上ル上本能寺前町488",
                 u"京都府|京都市|中京区|寺町通御池上ル上本能寺前町|488"},
        SeamCase{"tokyo_ward", u"東京都千代田区千代田1-1", u"東京都|千代田区|千代田|1-1"},
        SeamCase{"kanji_chome", u"東京都港区六本木六丁目10番1号 六本木ヒルズ森タワー42F",
                 u"東京都|港区|六本木|六丁目10番1号 |六本木ヒルズ森タワー|42F"},
        SeamCase{"osaka_building", u"大阪府大阪市北区梅田3丁目1番3号 ノースゲートビル12F",
                 u"大阪府|大阪市|北区|梅田|3丁目1番3号 |ノースゲートビル|12F"},
        SeamCase{"county_town", u"長野県北佐久郡軽井沢町大字軽井沢1323-1", u"長野県|北佐久郡|軽井沢町|大字軽井沢|1323-1"},
        SeamCase{"yoichi_county", u"北海道余市郡余市町黒川町19丁目1番地1", u"北海道|余市郡|余市町|黒川町|19丁目1番地1"},
        SeamCase{"yokkaichi_city", u"三重県四日市市諏訪町1-5", u"三重県|四日市市|諏訪町|1-5"},
        SeamCase{"city_starting_with_shi", u"千葉県市川市八幡1丁目1番1号", u"千葉県|市川市|八幡|1丁目1番1号"},
        SeamCase{"designated_city_in_kana", u"埼玉県さいたま市大宮区桜木町1-7-5 ソニックシティビル5階",
                 u"埼玉県|さいたま市|大宮区|桜木町|1-7-5 |ソニックシティビル|5階"},
        SeamCase{"ten_digit_number", u"沖縄県島尻郡八重瀬町字東風平1234567890番地",
                 u"沖縄県|島尻郡|八重瀬町|字東風平|1234567890番地"},
        SeamCase{"room_with_letter", u"福岡県福岡市博多区博多駅前2-1-1 福岡朝日ビル B604",
                 u"福岡県|福岡市|博多区|博多駅前|2-1-1 |福岡朝日ビル |B604"},
        SeamCase{"banchi_no", u"愛知県名古屋市中区三の丸3丁目1番地の2", u"愛知県|名古屋市|中区|三の丸|3丁目1番地の2"},
        SeamCase{"full_width_digits_and_dash", u"兵庫県神戸市中央区加納町６－５－１", u"兵庫県|神戸市|中央区|加納町|６－５－１"},
        SeamCase{"no_seam", u"丸の内", u"丸の内"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
