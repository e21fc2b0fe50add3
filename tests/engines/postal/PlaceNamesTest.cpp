// Place names as the whole dictionary knows them: where the prefecture,
// county, municipality, ward and town of an address begin and end, whatever
// characters (郡, 町, 市, 村, の, numerals) the names themselves contain.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "TestSupport.h"
#include "misc/core/Cp932.h"
#include "postal/core/PlaceNames.h"
#include "postal/core/ZipDictionary.h"
#include "postal/core/ZipLookup.h"

using namespace qn::postal;

namespace {

std::string U8(std::u16string_view s) { return qn::misc::Utf16ToUtf8(s); }

// One letter per kind keeps the expected strings of the table short. The switch has no default, so
// a value outside the enumerators falls through to '?', a letter no expected string holds, and the
// comparison fails.
char16_t KindLetter(PlaceNameKind kind)
{
    switch (kind) {
    case PlaceNameKind::Prefecture: return u'P';
    case PlaceNameKind::County: return u'C';
    case PlaceNameKind::Municipality: return u'M';
    case PlaceNameKind::Ward: return u'W';
    case PlaceNameKind::Town: return u'T';
    case PlaceNameKind::SubArea: return u'S';
    }
    return u'?';
}

// The address with each place name in brackets after its kind: "[P:奈良県]".
std::u16string Marked(std::u16string_view address, const std::vector<PlaceName>& names)
{
    // `at` is the end of the last name copied; the text between it and the next name goes out
    // unbracketed. For 緑区三室2418 the spans 0-2 and 2-4 give [W:緑区][T:三室], and the tail from 4 adds
    // 2418.
    std::u16string out;
    std::size_t at = 0;
    for (const PlaceName& n : names) {
        // Names have to come in address order, without overlap, non-empty and inside the address;
        // touching spans are fine, since begin may equal `at`. The check comes before the substr
        // calls, which would throw on a begin past the end or wrap round on a negative length. A
        // broken span returns a text that matches no table row, so the case fails rather than
        // crashes.
        if (n.begin < at || n.end <= n.begin || n.end > address.size())
            return u"bad span";
        out += address.substr(at, n.begin - at);
        out += u'[';
        out += KindLetter(n.kind);
        out += u':';
        out += address.substr(n.begin, n.end - n.begin);
        out += u']';
        at = n.end;
    }
    out += address.substr(at);
    return out;
}

// The views point at string literals, which outlive the run. `marked` is `address` with brackets
// added and nothing else changed, blanks included.
struct PlaceCase {
    const char* label;
    std::u16string_view address;
    std::u16string_view marked;
};
// googletest finds this overload by argument type and shows the label; without it a failing case
// would print the struct as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.label; }

class PlaceNamesOfAddresses : public ::testing::TestWithParam<PlaceCase> {
protected:
    // Runs once before the first case, so the full dictionary is opened a single time and shared
    // by the whole table.
    static void SetUpTestSuite()
    {
        dictionary_ = new CZipDictionary;
        // A failed ASSERT only leaves this function; lookup_ then stays null, which each case
        // checks before it dereferences the pointer.
        ASSERT_EQ(dictionary_->OpenFile(pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY")), OpenStatus::Ok);
        lookup_ = new CZipLookup(*dictionary_);
    }
    static void TearDownTestSuite()
    {
        // The lookup was built on the dictionary, so it goes first. After a failed open it is
        // still null, and deleting null does nothing.
        delete lookup_;
        delete dictionary_;
        lookup_ = nullptr;
        dictionary_ = nullptr;
    }
    static inline CZipDictionary* dictionary_ = nullptr;
    static inline CZipLookup* lookup_ = nullptr;
};

TEST_P(PlaceNamesOfAddresses, EachNameIsOneSpanOfItsKind)
{
    const PlaceCase& c = GetParam();
    ASSERT_NE(lookup_, nullptr);
    // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(U8(Marked(c.address, PlaceNamesOfAddress(*lookup_, c.address))), U8(c.marked));
}

// Most rows pair a character that usually ends a name with a name that contains it: 郡 in 大和郡山市, 町
// in 大町町, 市 in 十日町市. Numerals go both ways: 六丁の目中町 and 六番 keep theirs inside the town, while 一丁目
// after 朝日 stays outside. The last rows cover blanks, a town not found (架空町 remains plain text
// after its ward) and an address with no place at all. The lambda turns labels into test names, so
// a new label must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PlaceNamesOfAddresses,
    ::testing::Values(
        PlaceCase{"city_with_county_mark", u"奈良県大和郡山市北郡山町248-4", u"[P:奈良県][M:大和郡山市][T:北郡山町]248-4"},
        PlaceCase{"county_town_oaza", u"群馬県佐波郡玉村町大字下新田201",
                  u"[P:群馬県][C:佐波郡][M:玉村町][T:大字下新田]201"},
        PlaceCase{"town_named_like_its_town", u"佐賀県杵島郡大町町大字大町5017",
                  u"[P:佐賀県][C:杵島郡][M:大町町][T:大字大町]5017"},
        PlaceCase{"town_with_no_and_numeral", u"宮城県仙台市若林区六丁の目中町1-1",
                  u"[P:宮城県][M:仙台市][W:若林区][T:六丁の目中町]1-1"},
        PlaceCase{"city_ogori", u"福岡県小郡市小郡255-1", u"[P:福岡県][M:小郡市][T:小郡]255-1"},
        PlaceCase{"city_koriyama", u"福島県郡山市朝日一丁目23-7", u"[P:福島県][M:郡山市][T:朝日]一丁目23-7"},
        PlaceCase{"county_town_with_county_mark", u"兵庫県赤穂郡上郡町大持278",
                  u"[P:兵庫県][C:赤穂郡][M:上郡町][T:大持]278"},
        PlaceCase{"county_and_town_of_one_name", u"北海道余市郡余市町朝日町26",
                  u"[P:北海道][C:余市郡][M:余市町][T:朝日町]26"},
        PlaceCase{"town_in_kana_with_no", u"高知県吾川郡いの町1700番地1", u"[P:高知県][C:吾川郡][M:いの町]1700番地1"},
        PlaceCase{"hinode", u"東京都西多摩郡日の出町大字平井2780", u"[P:東京都][C:西多摩郡][M:日の出町][T:大字平井]2780"},
        PlaceCase{"town_named_by_a_number", u"愛知県名古屋市熱田区六番三丁目二番一号",
                  u"[P:愛知県][M:名古屋市][W:熱田区][T:六番]三丁目二番一号"},
        PlaceCase{"ward_without_its_city", u"緑区三室2418", u"[W:緑区][T:三室]2418"},
        PlaceCase{"designated_city_without_prefecture", u"さいたま市緑区三室2418",
                  u"[M:さいたま市][W:緑区][T:三室]2418"},
        PlaceCase{"sapporo_jo", u"北海道札幌市中央区北1条西2丁目", u"[P:北海道][M:札幌市][W:中央区][T:北1条西]2丁目"},
        PlaceCase{"sapporo_full_width", u"北海道札幌市北区北２４条西５丁目", u"[P:北海道][M:札幌市][W:北区][T:北２４条西]５丁目"},
        PlaceCase{"kyoto_street_goes_with_its_town", u"京都府京都市中京区河原町通三条上る恵比須町427",
                  u"[P:京都府][M:京都市][W:中京区][T:河原町通三条上る恵比須町]427"},
        PlaceCase{"tokyo_ward_ichibancho", u"東京都千代田区一番町10-2", u"[P:東京都][M:千代田区][T:一番町]10-2"},
        PlaceCase{"county_left_out", u"玉村町大字下新田201", u"[M:玉村町][T:大字下新田]201"},
        PlaceCase{"aza", u"青森県三戸郡五戸町字古舘21-1", u"[P:青森県][C:三戸郡][M:五戸町][T:字古舘]21-1"},
        PlaceCase{"numeral_city", u"新潟県十日町市千歳町3丁目3番地", u"[P:新潟県][M:十日町市][T:千歳町]3丁目3番地"},
        PlaceCase{"county_of_a_numeral_name", u"大阪府三島郡島本町桜井二丁目1番1号",
                  u"[P:大阪府][C:三島郡][M:島本町][T:桜井]二丁目1番1号"},
        PlaceCase{"blanks_between", u"東京都 千代田区 千代田1-1", u"[P:東京都] [M:千代田区] [T:千代田]1-1"},
        PlaceCase{"unknown_town", u"東京都千代田区架空町1-1", u"[P:東京都][M:千代田区]架空町1-1"},
        PlaceCase{"no_place", u"山田ビル301号室", u"山田ビル301号室"}),
    [](const auto& info) { return std::string(info.param.label); });

// The process's dictionary for such questions: read from the folder once set,
// nothing without one (unless the program has the postal dictionary open).
TEST(PlaceNameDictionary, ReadFromTheFolderGiven)
{
    const std::filesystem::path file = pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY");
    // The missing folder comes first to show that a failed read does not stick: setting a good
    // folder afterwards still gives a dictionary.
    SetPlaceNameDictionaryFolder(file.parent_path() / "no-such-folder");
    EXPECT_EQ(PlaceNameDictionary(), nullptr);
    SetPlaceNameDictionaryFolder(file.parent_path());
    const CZipLookup* lookup = PlaceNameDictionary();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(PlaceNameDictionary(), lookup);  // read once
    // Three names: 福岡県, 小郡市 and 小郡; the house number is no name.
    EXPECT_EQ(PlaceNamesOfAddress(*lookup, u"福岡県小郡市小郡255-1").size(), 3u);
    // An empty path takes the dictionary away again. The setting belongs to the process, so this
    // also keeps it from reaching tests that run later.
    SetPlaceNameDictionaryFolder({});
    EXPECT_EQ(PlaceNameDictionary(), nullptr);
}

}  // namespace
