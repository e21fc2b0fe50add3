/*
 * Checks where a Japanese address may be broken into lines, first from its text alone and then
 * with place names from the postal dictionary. A case holds an address and the same address with
 * bars at the expected seams. The offsets from AddressSeams go through Marked, which puts bars
 * into the plain address, and the two strings are compared as UTF-8. The dictionary suite selects
 * the full dictionary beforehand and passes the places that KnownPlaceNames finds on to
 * AddressSeams.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "TextTestSupport.h"
#include "layout/text/AddressSeams.h"
#include "postal/core/PlaceNames.h"

using namespace qn::pcx::text;
using texttest::Utf8;

namespace {

// The marked text must be the address with nothing but bars added, since Marked rebuilds it from
// the address. The label ends up in the test's name, so it must be unique in its table and use
// only letters, digits and underscores.
struct SeamCase {
    const char* label;
    std::u16string_view address;
    std::u16string_view marked;  // "|" where a line may end
};
void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.label; }

// Seams are offsets in UTF-16 units and must ascend, as a piece runs from one seam to the next.
// 北海道札幌市中央区 with seams 3 and 6 becomes 北海道|札幌市|中央区. Without seams the address comes back
// unchanged; a seam at 0 or at the end would show as a bar there.
std::string Marked(std::u16string_view address, const std::vector<std::size_t>& seams)
{
    std::u16string marked;
    std::size_t from = 0;
    for (const std::size_t seam : seams) {
        marked += std::u16string(address.substr(from, seam - from)) + u"|";
        from = seam;
    }
    marked += address.substr(from);
    return Utf8(marked);
}

class AddressSeamsOf : public ::testing::TestWithParam<SeamCase> {};

TEST_P(AddressSeamsOf, RealAddresses)
{
    const SeamCase& c = GetParam();
    EXPECT_EQ(Marked(c.address, AddressSeams(c.address)), Utf8(std::u16string(c.marked)));
}

// No place names are passed here, so the seams come from the text alone. A space stays with the
// piece before it, as after 735-1, and a Kyoto street direction stays joined to the town that
// follows. 四日市市 and 余市町 check that the first 市 does not end a name.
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

// With the postal dictionary the place names are the dictionary's own: a
// city, county, town or ward whose name holds 郡, 町, 市, 村, の or a numeral
// is one unit, and a line may end only after it.
class AddressSeamsFromTheDictionary : public ::testing::TestWithParam<SeamCase> {
protected:
    // The dictionary folder outlives a single test, so it is set once before the first case and
    // reset after the last; otherwise the results of later suites could depend on the order in
    // which they run.
    static void SetUpTestSuite() { texttest::UseFullPostalDictionary(); }
    static void TearDownTestSuite() { qn::postal::SetPlaceNameDictionaryFolder({}); }
};

TEST_P(AddressSeamsFromTheDictionary, RealAddresses)
{
    const SeamCase& c = GetParam();
    const std::vector<qn::postal::PlaceName> places = KnownPlaceNames(c.address);
    // With an empty list the comparison below would say nothing about dictionary names, so the
    // case stops here.
    ASSERT_FALSE(places.empty()) << "the dictionary knows no place of " << Utf8(std::u16string(c.address));
    EXPECT_EQ(Marked(c.address, AddressSeams(c.address, places)), Utf8(std::u16string(c.marked)));
}

// 大町町 must end at its second 町 and 野々市市 at its second 市, while 六丁の目中町 holds a numeral with 丁 that
// is no block number. A real 丁目 number stays with the numbers after it, as in 一丁目23-7.
INSTANTIATE_TEST_SUITE_P(
    Table, AddressSeamsFromTheDictionary,
    ::testing::Values(
        SeamCase{"yamatokoriyama", u"奈良県大和郡山市北郡山町248-4", u"奈良県|大和郡山市|北郡山町|248-4"},
        SeamCase{"tamamura", u"群馬県佐波郡玉村町大字下新田201", u"群馬県|佐波郡|玉村町|大字下新田|201"},
        SeamCase{"omachi", u"佐賀県杵島郡大町町大字大町5017", u"佐賀県|杵島郡|大町町|大字大町|5017"},
        SeamCase{"rokuchonome", u"宮城県仙台市若林区六丁の目中町1-1", u"宮城県|仙台市|若林区|六丁の目中町|1-1"},
        SeamCase{"ogori", u"福岡県小郡市小郡255-1", u"福岡県|小郡市|小郡|255-1"},
        SeamCase{"koriyama", u"福島県郡山市朝日一丁目23-7", u"福島県|郡山市|朝日|一丁目23-7"},
        SeamCase{"gamagori", u"愛知県蒲郡市旭町17-1", u"愛知県|蒲郡市|旭町|17-1"},
        SeamCase{"nonoichi", u"石川県野々市市三納一丁目1番地", u"石川県|野々市市|三納|一丁目1番地"},
        SeamCase{"hatsukaichi", u"広島県廿日市市下平良一丁目11-1", u"広島県|廿日市市|下平良|一丁目11-1"},
        SeamCase{"kamigori", u"兵庫県赤穂郡上郡町大持278", u"兵庫県|赤穂郡|上郡町|大持|278"},
        SeamCase{"hinode", u"東京都西多摩郡日の出町大字平井2780", u"東京都|西多摩郡|日の出町|大字平井|2780"},
        SeamCase{"ino", u"高知県吾川郡いの町1700番地1", u"高知県|吾川郡|いの町|1700番地1"},
        SeamCase{"nozawaonsen", u"長野県下高井郡野沢温泉村大字豊郷9817", u"長野県|下高井郡|野沢温泉村|大字豊郷|9817"},
        SeamCase{"kitanakagusuku", u"沖縄県中頭郡北中城村字喜舎場426-2", u"沖縄県|中頭郡|北中城村|字喜舎場|426-2"},
        SeamCase{"hakone", u"神奈川県足柄下郡箱根町湯本256", u"神奈川県|足柄下郡|箱根町|湯本|256"},
        SeamCase{"atsuta_rokuban", u"愛知県名古屋市熱田区六番三丁目2番1号", u"愛知県|名古屋市|熱田区|六番|三丁目2番1号"},
        SeamCase{"mimuro", u"埼玉県さいたま市緑区三室2418", u"埼玉県|さいたま市|緑区|三室|2418"},
        SeamCase{"gonohe", u"青森県三戸郡五戸町字古舘21-1", u"青森県|三戸郡|五戸町|字古舘|21-1"},
        SeamCase{"tokamachi", u"新潟県十日町市千歳町3丁目3番地", u"新潟県|十日町市|千歳町|3丁目3番地"},
        SeamCase{"yoichi", u"北海道余市郡余市町朝日町26", u"北海道|余市郡|余市町|朝日町|26"},
        SeamCase{"shimamoto_building", u"大阪府三島郡島本町桜井二丁目1番1号 島本ハイツ201",
                 u"大阪府|三島郡|島本町|桜井|二丁目1番1号 |島本ハイツ|201"},
        SeamCase{"ichihara", u"千葉県市原市国分寺台中央1丁目1番地1", u"千葉県|市原市|国分寺台中央|1丁目1番地1"},
        SeamCase{"yahaba", u"岩手県紫波郡矢巾町大字南矢幅13-123", u"岩手県|紫波郡|矢巾町|大字南矢幅|13-123"},
        SeamCase{"kyoto_street", u"京都府京都市中京区河原町通三条上る恵比須町427",
                 u"京都府|京都市|中京区|河原町通三条上る恵比須町|427"},
        SeamCase{"without_prefecture", u"大和郡山市北郡山町248-4", u"大和郡山市|北郡山町|248-4"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
