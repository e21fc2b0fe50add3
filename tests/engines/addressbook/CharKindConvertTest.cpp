// 文字種の変換 between kanji numerals and digits: only numbers that are
// numbers change (house numbers, 丁目/番/号 counts, floors and rooms, dates and
// amounts); names never, and a word the postal dictionary knows as a place
// keeps its kanji. Digits become kanji everywhere but in phone numbers, mail
// and web addresses and postal codes; a lone number of one or two digits is
// written with 十 (十二月), as the address side writes it. The duplicate check takes every dash
// and kanji and digit house numbers as the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "TestText.h"
#include "addressbook/core/Book.h"
#include "addressbook/core/BulkEdit.h"
#include "addressbook/core/CharKindConvert.h"
#include "misc/core/Cp932.h"
#include "postal/core/PlaceNames.h"
#include "postal/core/ZipDictionary.h"
#include "postal/core/ZipLookup.h"

using namespace qn::adl;
using qn::misc::Utf16ToUtf8;
using pctest::U;

namespace {

// Items of a new book.
constexpr int kName = 14;
// These numbers go unchanged to writeItems, readItem, convert and duplicates. A conversion over a
// book is never told the kind of text, so the item number has to decide it: a wrong number here
// would put a name under the rules for addresses, or the other way round.
constexpr int kJointName1 = 18;
constexpr int kMemo = 36;
constexpr int kPostal = 33;
constexpr int kAddress1 = 34;
constexpr int kAddress2 = 35;
constexpr int kTel = 37;
constexpr int kMail1 = 42;
constexpr int kWeb = 44;
constexpr int kCompany = 46;
constexpr int kDepartment = 47;
constexpr int kTitle = 48;
constexpr int kMaidenName = 65;
constexpr int kUserMemo1 = 112;

// Gives the tests one shared lookup over the full postal dictionary. The constructor is private,
// so Lookup() is the way in, and the file is opened once however many table rows ask for it.
class FullDictionary {
public:
    // Returns null when the dictionary could not be opened. ConvertContext takes a null lookup to
    // mean "no dictionary", so a test that depends on the place names has to check for null
    // itself.
    static const qn::postal::CZipLookup* Lookup()
    {
        // Built on the first call; C++ makes the initialisation of a local static thread-safe. The
        // object is never deleted, so the returned pointer stays valid until the process ends,
        // whatever the order in which other statics are destroyed.
        static FullDictionary* d = new FullDictionary;
        return d->lookup_.get();
    }

private:
    FullDictionary()
    {
        // The path comes from the environment. With any status other than Ok, lookup_ stays empty
        // and Lookup() returns null for the rest of the run, since opening is not tried again.
        if (dictionary_.OpenFile(pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY")) == qn::postal::OpenStatus::Ok)
            lookup_ = std::make_unique<qn::postal::CZipLookup>(dictionary_);
    }
    // Declared before lookup_, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the dictionary exists for the whole life of the lookup.
    qn::postal::CZipDictionary dictionary_;
    std::unique_ptr<qn::postal::CZipLookup> lookup_;
};

// One table row, in UTF-8. The label becomes the last part of the test's name, so it must be
// unique within its table and hold only letters, digits and underscores. As `before` comes last
// and has a default, rows for a first address line leave it out.
struct Case {
    const char* label;
    ConvertTextKind kind;
    const char* in;
    const char* out;
    const char* before = "";  // address line 1 when `in` is line 2
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be printed as the raw bytes of the struct, which are mostly
// pointers.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

// Runs one row from kanji numerals to half-width digits. The text goes in as UTF-16, which the
// converter works on, and comes back as UTF-8 to be compared directly with `out` and to be
// readable in a failure message. A null `places` runs the same row without the dictionary.
std::string ToDigits(const Case& c, const qn::postal::CZipLookup* places)
{
    // Kept in a named variable so that the text outlives the conversion, whether the context
    // copies it or only refers to it.
    const std::u16string before = U(c.before);
    const ConvertContext context{c.kind, places, before};
    return Utf16ToUtf8(ConvertCharKinds(U(c.in), ConvertMethod::ArabicDigits, kDigitsHalf, context));
}

// ---- kanji numerals to digits, with the postal dictionary ----

class NumeralsOfAddresses : public testing::TestWithParam<Case> {};

// The ASSERT ends the test before the comparison, so a dictionary that did not open is reported as
// just that and not as a long list of wrong conversions.
TEST_P(NumeralsOfAddresses, OnlyNumbersOutsideThePlaceNamesChange)
{
    ASSERT_NE(FullDictionary::Lookup(), nullptr);
    EXPECT_EQ(ToDigits(GetParam(), FullDictionary::Lookup()), GetParam().out);
}

// Short names to keep the rows below readable. The kind matters as much as the text: 三階 is a floor
// in an address, while 二階 in a person's name must stay.
constexpr auto kAddress = ConvertTextKind::Address;
constexpr auto kPersonName = ConvertTextKind::Name;
constexpr auto kOrganisation = ConvertTextKind::Organisation;
constexpr auto kFreeText = ConvertTextKind::Text;
constexpr auto kContact = ConvertTextKind::Contact;
constexpr auto kPostalCode = ConvertTextKind::PostalCode;

// Numbers written in both ways are covered: digit by digit (二四一八 gives 2418) and with place values
// (六百四十八 is 6×100 + 4×10 + 8, so 648). Most rows set a numeral that belongs to a place name
// directly before one that counts: in 六番三丁目 the town 六番 stays and 三丁目 becomes 3丁目. Rows starting
// with line2 give the first address line in `before`, since a second line may open with a town
// whose ward stands on the first.
INSTANTIATE_TEST_SUITE_P(
    Table, NumeralsOfAddresses,
    testing::Values(
        Case{"mimuro", kAddress, "埼玉県さいたま市緑区三室二四一八", "埼玉県さいたま市緑区三室2418"},
        Case{"mimuro_ward_only", kAddress, "緑区三室二四一八", "緑区三室2418"},
        Case{"mimuro_digits_already", kAddress, "緑区三室2418", "緑区三室2418"},
        Case{"atsuta_rokuban", kAddress, "愛知県名古屋市熱田区六番三丁目二番一号", "愛知県名古屋市熱田区六番3丁目2番1号"},
        Case{"atsuta_rokuban_ward_only", kAddress, "熱田区六番三丁目二番一号", "熱田区六番3丁目2番1号"},
        Case{"rokuchonome", kAddress, "宮城県仙台市若林区六丁の目中町十二番五号", "宮城県仙台市若林区六丁の目中町12番5号"},
        Case{"nibancho", kAddress, "東京都千代田区二番町五番地", "東京都千代田区二番町5番地"},
        Case{"shizuoka_rokubancho", kAddress, "静岡県静岡市葵区六番町一丁目五番", "静岡県静岡市葵区六番町1丁目5番"},
        Case{"kasaoka_rokubancho", kAddress, "岡山県笠岡市六番町二番五号", "岡山県笠岡市六番町2番5号"},
        Case{"gonohe", kAddress, "青森県三戸郡五戸町字古舘二十一番地一", "青森県三戸郡五戸町字古舘21番地1"},
        Case{"tokamachi", kAddress, "新潟県十日町市千歳町三丁目三番地", "新潟県十日町市千歳町3丁目3番地"},
        Case{"kyoto_street", kAddress, "京都府京都市中京区河原町通三条上る恵比須町四二七",
             "京都府京都市中京区河原町通三条上る恵比須町427"},
        Case{"shimamoto", kAddress, "大阪府三島郡島本町桜井二丁目一番一号", "大阪府三島郡島本町桜井2丁目1番1号"},
        Case{"yoichi", kAddress, "北海道余市郡余市町黒川町十九丁目一番地一", "北海道余市郡余市町黒川町19丁目1番地1"},
        Case{"jimbocho_no", kAddress, "東京都千代田区神田神保町二丁目三番地の四", "東京都千代田区神田神保町2丁目3番地の4"},
        Case{"goto", kAddress, "長崎県五島市福江町一番一号", "長崎県五島市福江町1番1号"},
        Case{"yokkaichi", kAddress, "三重県四日市市諏訪町一番五号", "三重県四日市市諏訪町1番5号"},
        Case{"roppongi", kAddress, "東京都港区六本木六丁目十番一号", "東京都港区六本木6丁目10番1号"},
        Case{"kujukuri", kAddress, "千葉県山武郡九十九里町片貝四〇九九", "千葉県山武郡九十九里町片貝4099"},
        Case{"hatsukaichi", kAddress, "広島県廿日市市下平良一丁目十一番一号", "広島県廿日市市下平良1丁目11番1号"},
        Case{"sapporo_jo", kAddress, "北海道札幌市中央区北一条西二丁目", "北海道札幌市中央区北一条西2丁目"},
        Case{"hachioji", kAddress, "東京都八王子市元本郷町三丁目二十四番一号", "東京都八王子市元本郷町3丁目24番1号"},
        Case{"line2_after_ward", kAddress, "六番三丁目二番一号", "六番3丁目2番1号", "愛知県名古屋市熱田区"},
        Case{"line2_building_floor", kAddress, "都庁第一本庁舎三十二階", "都庁第一本庁舎32階", "東京都新宿区西新宿二丁目八番一号"},
        Case{"line2_room", kAddress, "メゾン三室 三〇一号室", "メゾン三室 301号室", "埼玉県さいたま市緑区三室二四一八"},
        // 〇〇 in place of a name that is not given is no number.
        Case{"placeholder_building", kAddress, "〇〇ハイツ百一号室", "〇〇ハイツ101号室", "三重県四日市市八田一丁目二番三号"},
        Case{"placeholder_town", kAddress, "東京都新宿区〇〇町一丁目", "東京都新宿区〇〇町1丁目"},
        Case{"placeholder_floor", kAddress, "〇〇ビル三階", "〇〇ビル3階", "東京都三鷹市井の頭三丁目十五番二号"},
        Case{"memo_with_an_address", kFreeText, "実家は名古屋市熱田区六番三丁目二番一号です",
             "実家は名古屋市熱田区六番3丁目2番1号です"},
        Case{"memo_town_name", kFreeText, "三室に引っ越しました", "三室に引っ越しました"},
        // Places from all over Japan whose names hold numerals.
        Case{"mitaka", kAddress, "東京都三鷹市下連雀三丁目十五番二号", "東京都三鷹市下連雀3丁目15番2号"},
        Case{"kudankita", kAddress, "東京都千代田区九段北一丁目二番三号", "東京都千代田区九段北1丁目2番3号"},
        Case{"hyakunincho", kAddress, "東京都新宿区百人町二丁目四番地の五", "東京都新宿区百人町2丁目4番地の5"},
        Case{"ichinomiya", kAddress, "愛知県一宮市栄一丁目一番一号", "愛知県一宮市栄1丁目1番1号"},
        Case{"ninohe", kAddress, "岩手県二戸市福岡字川又四十七", "岩手県二戸市福岡字川又47"},
        Case{"goshogawara", kAddress, "青森県五所川原市字布屋町四十一", "青森県五所川原市字布屋町41"},
        Case{"ichibancho_dict", kAddress, "東京都千代田区一番町六番地", "東京都千代田区一番町6番地"},
        Case{"hachioji_myojin", kAddress, "東京都八王子市明神町三丁目二十番六号", "東京都八王子市明神町3丁目20番6号"},
        Case{"shimanto", kAddress, "高知県四万十市中村大橋通四丁目十番地", "高知県四万十市中村大橋通4丁目10番地"},
        Case{"hachinohe", kAddress, "青森県八戸市内丸一丁目一番一号", "青森県八戸市内丸1丁目1番1号"},
        Case{"sanjo", kAddress, "新潟県三条市旭町二丁目三番一号", "新潟県三条市旭町2丁目3番1号"},
        Case{"yotsukaido", kAddress, "千葉県四街道市鹿渡無番地", "千葉県四街道市鹿渡無番地"},
        Case{"towada", kAddress, "青森県十和田市西十二番町六番一号", "青森県十和田市西十二番町6番1号"},
        Case{"nihonmatsu", kAddress, "福島県二本松市金色四百三番地一", "福島県二本松市金色403番地1"},
        Case{"sanda", kAddress, "兵庫県三田市三輪二丁目一番一号", "兵庫県三田市三輪2丁目1番1号"},
        Case{"misato_saitama", kAddress, "埼玉県三郷市花和田六百四十八番地一", "埼玉県三郷市花和田648番地1"},
        Case{"sendai_nanakita", kAddress, "宮城県仙台市泉区七北田字古内七十五番地", "宮城県仙台市泉区七北田字古内75番地"},
        Case{"hachiman", kAddress, "京都府八幡市八幡園内七十五番地", "京都府八幡市八幡園内75番地"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- the same without a dictionary: the numbers' own places decide ----

class NumeralsByTheirPlaces : public testing::TestWithParam<Case> {};

// The null lookup leaves only the order of the units and the neighbouring characters to decide
// what is a number.
TEST_P(NumeralsByTheirPlaces, WithoutTheDictionary) { EXPECT_EQ(ToDigits(GetParam(), nullptr), GetParam().out); }

// 〇 is a zero inside 二〇三室, which gives 203室, but 〇〇丁目 stays although a unit follows it. Amounts
// are added up across the units: 三万二千円 is 3×10000 + 2×1000, so 32000円. In free text the same
// character goes either way by its surroundings: 一日 stays in 一日中, while 三日 after 一月 becomes 3日,
// and 二階 before a given name stays while 五階 at the end becomes 5階.
INSTANTIATE_TEST_SUITE_P(
    Table, NumeralsByTheirPlaces,
    testing::Values(
        // A room comes last: 室 before a number is no room (緑区三室2418).
        Case{"mimuro_digits", kAddress, "緑区三室2418", "緑区三室2418"},
        Case{"mimuro_kanji", kAddress, "緑区三室二四一八", "緑区三室2418"},
        // 番 before 丁目 cannot count: the larger count comes first.
        Case{"rokuban_before_chome", kAddress, "熱田区六番三丁目二番一号", "熱田区六番3丁目2番1号"},
        Case{"ichibancho", kAddress, "千代田区一番町二十三番地", "千代田区一番町23番地"},
        Case{"room", kAddress, "本町一丁目二番三号 山田ビル三階三〇一号室", "本町1丁目2番3号 山田ビル3階301号室"},
        Case{"room_without_go", kAddress, "本町二丁目五番 コーポ本町二〇三室", "本町2丁目5番 コーポ本町203室"},
        Case{"placeholder_building", kAddress, "〇〇ハイツ 二〇一", "〇〇ハイツ 201"},
        Case{"placeholder_before_room", kAddress, "ハイツ〇〇 百一号室", "ハイツ〇〇 101号室"},
        Case{"placeholder_chome", kAddress, "〇〇町〇〇丁目", "〇〇町〇〇丁目"},
        Case{"memo_placeholder", kFreeText, "〇〇さんの新居は〇〇マンション五〇二", "〇〇さんの新居は〇〇マンション502"},
        Case{"banchi_no", kAddress, "本町三番地の四", "本町3番地の4"},
        Case{"dashed", kAddress, "本町三丁目五－十二", "本町3丁目5－12"},
        Case{"nikaido", kAddress, "神奈川県鎌倉市二階堂九百十五", "神奈川県鎌倉市二階堂915"},
        Case{"memo_name_after_floor", kFreeText, "二階 俊博さんの事務所は五階", "二階 俊博さんの事務所は5階"},
        Case{"memo_mimuro_san", kFreeText, "三室 健さんと二人で", "三室 健さんと二人で"},
        Case{"memo_date", kFreeText, "令和七年一月三日に来訪", "令和7年1月3日に来訪"},
        Case{"memo_year_month", kFreeText, "二〇二五年十二月に転居", "2025年12月に転居"},
        Case{"memo_amount", kFreeText, "会費は三千円です", "会費は3000円です"},
        Case{"memo_large_amount", kFreeText, "お祝いに三万二千円", "お祝いに32000円"},
        Case{"memo_age", kFreeText, "二十歳になりました", "20歳になりました"},
        Case{"memo_words", kFreeText, "一緒に十分楽しみました。一番の思い出", "一緒に十分楽しみました。一番の思い出"},
        Case{"memo_first_day_alone", kFreeText, "一日中雨でした", "一日中雨でした"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- names and organisations never change, dictionary or not ----

class NumeralsOfNames : public testing::TestWithParam<Case> {};

// Each row goes through three conversions and must come out unchanged: to digits without the
// dictionary, to digits with it, and to kanji with it. The dictionary runs matter because 三室 is a
// town as well as a surname, and knowing the town must not alter the name.
TEST_P(NumeralsOfNames, StayAsWritten)
{
    EXPECT_EQ(ToDigits(GetParam(), nullptr), GetParam().out);
    EXPECT_EQ(ToDigits(GetParam(), FullDictionary::Lookup()), GetParam().out);
    // The row's input as it stands. Most rows hold only kanji, so it is the row with 3M that gives
    // the digits-to-kanji direction something it could change.
    const std::u16string digits = U(GetParam().in);
    // The last field, the text before this one, is empty: a name does not continue an address
    // line.
    const ConvertContext context{GetParam().kind, FullDictionary::Lookup(), {}};
    EXPECT_EQ(Utf16ToUtf8(ConvertCharKinds(digits, ConvertMethod::KanjiNumerals, kDigitsHalf | kDigitsFull, context)),
              GetParam().out);
}

// `out` repeats `in` in each row. Several names have the shape of something that does change
// elsewhere: 四月一日 looks like a date, 二階 like a floor and 一二三 like a number written digit by digit,
// so the kind has to protect them.
INSTANTIATE_TEST_SUITE_P(
    Table, NumeralsOfNames,
    testing::Values(Case{"nikai", kPersonName, "二階 俊博", "二階 俊博"}, Case{"mimuro", kPersonName, "三室 健", "三室 健"},
                    Case{"watanuki", kPersonName, "四月一日 君尋", "四月一日 君尋"},
                    Case{"ichinose", kPersonName, "一ノ瀬 三郎", "一ノ瀬 三郎"},
                    Case{"yasojima", kPersonName, "八十島 五十鈴", "八十島 五十鈴"},
                    Case{"kusuke", kPersonName, "九助 一二三", "九助 一二三"},
                    Case{"company", kOrganisation, "第一生命保険株式会社", "第一生命保険株式会社"},
                    Case{"company_digits", kOrganisation, "3M ジャパン株式会社", "3M ジャパン株式会社"},
                    Case{"department", kOrganisation, "第二営業部 三課", "第二営業部 三課"},
                    Case{"title", kOrganisation, "一級建築士", "一級建築士"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- digits to kanji: phone numbers, mail and web addresses and postal codes stay ----

class DigitsToKanji : public testing::TestWithParam<Case> {};

// Uses the dictionary too, and asks for digits of both widths, so half-width 1-1 and full-width
// ３丁目 are both within reach of the conversion.
TEST_P(DigitsToKanji, LeaveNumbersThatAreCodes)
{
    const ConvertContext context{GetParam().kind, FullDictionary::Lookup(), {}};
    EXPECT_EQ(Utf16ToUtf8(ConvertCharKinds(U(GetParam().in), ConvertMethod::KanjiNumerals, kDigitsHalf | kDigitsFull,
                                           context)),
              GetParam().out);
}

// Contact and postal items are left alone because of their kind; in free text the codes have to be
// recognised inside the sentence. So (03)3123-4567 stays while 12月 in the same memo becomes 十二月,
// and 〒100-0001 stays while the house number 1-1 after it becomes 一-一. Longer numbers are written
// digit by digit: 3000円 gives 三〇〇〇円, not 三千円, so converting there and back need not restore the
// first text. Digits joined to a letter, as in B604, stay.
INSTANTIATE_TEST_SUITE_P(
    Table, DigitsToKanji,
    testing::Values(
        Case{"address", kAddress, "東京都千代田区千代田1-1", "東京都千代田区千代田一-一"},
        Case{"address_full_width", kAddress, "本町３丁目５番", "本町三丁目五番"},
        Case{"room_with_letter", kAddress, "福岡朝日ビル B604", "福岡朝日ビル B604"},
        Case{"tel_item", kContact, "03-1234-5678", "03-1234-5678"},
        Case{"mail_item", kContact, "hanako2@example.ne.jp", "hanako2@example.ne.jp"},
        Case{"postal_item", kPostalCode, "100-0001", "100-0001"},
        Case{"memo_phone_mail_amount", kFreeText, "電話は090-1234-5678、メールはtaro1975@example.jpまで。会費3000円",
             "電話は090-1234-5678、メールはtaro1975@example.jpまで。会費三〇〇〇円"},
        Case{"memo_phone_in_brackets", kFreeText, "自宅(03)3123-4567へ12月に", "自宅(03)3123-4567へ十二月に"},
        Case{"memo_full_width_phone", kFreeText, "携帯０８０－１２３４－５６７８", "携帯０８０－１２３４－５６７８"},
        Case{"memo_web", kFreeText, "写真はhttps://example.jp/2025/album に", "写真はhttps://example.jp/2025/album に"},
        Case{"memo_postal_code", kFreeText, "〒100-0001 東京都千代田区千代田1-1",
             "〒100-0001 東京都千代田区千代田一-一"},
        Case{"memo_free_dial", kFreeText, "0120-123-456に電話", "0120-123-456に電話"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- over a book: each item by what it holds ----

class BookConversion : public testing::Test {
protected:
    // The clock is fixed so that nothing the book takes from the date depends on the day of the
    // run. GoogleTest makes a new fixture for each test, so each starts with its own book and sees
    // only the records it writes itself.
    Book book{[] { return Date{2026, 12, 14}; }};
    // Reads one item back. ASSERT macros need a function returning void, so this uses EXPECT: a
    // failed read is recorded and the caller's comparison still runs on whatever `v` holds.
    std::u16string Text(int32_t rid, int item)
    {
        Value v;
        EXPECT_TRUE(book.readItem(rid, item, v));
        return v.text;
    }
};

// One record holds names, organisations, a split address and memos, and a single call converts it,
// so a rule applied to the wrong item shows up in the comparison for that item.
TEST_F(BookConversion, EveryTextItemByWhatItHolds)
{
    // Record number 0 asks for a new record, and the positive number returned is what the later
    // reads use.
    const int32_t rid = book.writeItems(
        0, {{kName, Value::OfText(U("二階 俊博"))},
            {kJointName1, Value::OfText(U("三室 健"))},
            {kMaidenName, Value::OfText(U("五十嵐"))},
            {kAddress1, Value::OfText(U("愛知県名古屋市熱田区"))},
            {kAddress2, Value::OfText(U("六番三丁目二番一号 第三ビル四階"))},
            {kCompany, Value::OfText(U("第一生命保険株式会社"))},
            {kDepartment, Value::OfText(U("第二営業部"))},
            {kTitle, Value::OfText(U("一級建築士"))},
            {kMemo, Value::OfText(U("令和七年一月三日に三千円"))},
            {kUserMemo1, Value::OfText(U("二階 俊博さん"))}});
    ASSERT_GT(rid, 0);
    // Item 0 stands for the whole record and not for one item: after this one call both the second
    // address line and the memo have changed. The expected result, 0, is the success value.
    ASSERT_EQ(BulkEdit(book).convert(0, ConvertMethod::ArabicDigits, kDigitsHalf, 2, 0, 0, FullDictionary::Lookup()), 0);
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kName)), "二階 俊博");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kJointName1)), "三室 健");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kMaidenName)), "五十嵐");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kAddress1)), "愛知県名古屋市熱田区");
    // Three cases in one line: 六番 is a town and stays, the 三 of 第三ビル is part of a building's name
    // and stays, and 四階 is a floor and becomes 4階.
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kAddress2)), "六番3丁目2番1号 第三ビル4階");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kCompany)), "第一生命保険株式会社");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kDepartment)), "第二営業部");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kTitle)), "一級建築士");
    // 三千 is 3×1000, so the amount becomes 3000, and the era year, month and day change with it.
    // The user memo checked next is free text as well, but there 二階 is a surname and stays.
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kMemo)), "令和7年1月3日に3000円");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kUserMemo1)), "二階 俊博さん");
}

TEST_F(BookConversion, DigitsToKanjiLeaveTheContacts)
{
    const int32_t rid = book.writeItems(0, {{kPostal, Value::OfText(U("100-0001"))},
                                            {kAddress1, Value::OfText(U("東京都千代田区千代田1-1"))},
                                            {kTel, Value::OfText(U("03-1234-5678"))},
                                            {kMail1, Value::OfText(U("taro1975@example.jp"))},
                                            {kWeb, Value::OfText(U("https://example.jp/2025"))},
                                            {kCompany, Value::OfText(U("3M ジャパン株式会社"))}});
    ASSERT_GT(rid, 0);
    // Nothing in the call says which items are contacts, so the postal code, phone, mail and web
    // items must be spared because of their item numbers. Of the six items written, only the
    // address changes. No dictionary is passed, so the parameter's default applies.
    ASSERT_EQ(BulkEdit(book).convert(0, ConvertMethod::KanjiNumerals, kDigitsHalf | kDigitsFull, 2, 0, 0), 0);
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kPostal)), "100-0001");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kAddress1)), "東京都千代田区千代田一-一");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kTel)), "03-1234-5678");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kMail1)), "taro1975@example.jp");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kWeb)), "https://example.jp/2025");
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kCompany)), "3M ジャパン株式会社");
}

// The process's place-name dictionary is what the engine's conversion asks.
TEST_F(BookConversion, TheProcessDictionaryIsAskedByDefault)
{
    const int32_t rid = book.writeItems(0, {{kAddress1, Value::OfText(U("埼玉県さいたま市緑区三室二四一八"))}});
    ASSERT_GT(rid, 0);
    // The variable names the dictionary file, but the setter takes a folder, hence parent_path()
    // below.
    const std::filesystem::path file = pctest::PathFromEnvironment("PC_POSTAL_FULL_DICTIONARY");
    // Has to come before PlaceNameDictionary() is called for the conversion, as it tells the
    // process where to look.
    qn::postal::SetPlaceNameDictionaryFolder(file.parent_path());
    // EXPECT and not ASSERT: if the conversion fails, the test must still go on to the line that
    // resets the folder.
    EXPECT_EQ(BulkEdit(book).convert(kAddress1, ConvertMethod::ArabicDigits, kDigitsHalf, 2, 0, 0,
                                     qn::postal::PlaceNameDictionary()),
              0);
    // The folder is a setting of the whole process, not of this fixture, so it is cleared before
    // the test ends; otherwise later tests would run with a dictionary they did not ask for.
    qn::postal::SetPlaceNameDictionaryFolder({});
    EXPECT_EQ(Utf16ToUtf8(Text(rid, kAddress1)), "埼玉県さいたま市緑区三室2418");
}

// ---- the duplicate check ----

TEST_F(BookConversion, DuplicatesTakeEveryDashAndKanjiHouseNumbersAsTheSame)
{
    // The expected groups below refer to these by position, so a new address belongs at the end,
    // or the indices have to move with it. Positions 0 to 4 are one house, 5 and 6 the second, 7
    // and 8 the third, and 9 matches none.
    const char* addresses[] = {
        "東京都千代田区千代田1−1",        // U+2212 minus
        "東京都千代田区千代田1-1",
        "東京都千代田区千代田１－１",
        "東京都千代田区千代田1‐1",        // U+2010 hyphen
        "東京都千代田区千代田一－一",
        "東京都港区六本木六丁目十番一号",
        "東京都港区六本木6丁目10番1号",
        "愛知県名古屋市熱田区六番三丁目",
        "愛知県名古屋市熱田区6番3丁目",
        "東京都千代田区千代田1-2",         // another house
    };
    std::vector<int32_t> rids;
    for (const char* a : addresses) {
        rids.push_back(book.writeItems(0, {{kAddress1, Value::OfText(U(a))}}));
        ASSERT_GT(rids.back(), 0);
    }
    // These two records have no address, and the ten above have no phone number. Neither check may
    // group records because they share an empty item: the address check still has to find 3 groups
    // and not 4, and the phone check just 1.
    const int32_t phoneA = book.writeItems(0, {{kTel, Value::OfText(U("03−1234−5678"))}});
    const int32_t phoneB = book.writeItems(0, {{kTel, Value::OfText(U("03-1234-5678"))}});
    std::vector<DuplicateGroup> groups;
    // The return value is the number of groups. ASSERT is needed because the next lines index
    // `groups`, which would be out of range if fewer were found. The groups are expected in the
    // order of their first records, with the record numbers inside each in the order of entry.
    ASSERT_EQ(BulkEdit(book).duplicates({kAddress1}, groups, FullDictionary::Lookup()), 3);
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{rids[0], rids[1], rids[2], rids[3], rids[4]}));
    EXPECT_EQ(groups[1].rids, (std::vector<int32_t>{rids[5], rids[6]}));
    EXPECT_EQ(groups[2].rids, (std::vector<int32_t>{rids[7], rids[8]}));
    // The same vector is used again, and the phone pair is expected at index 0, so the call has to
    // replace the earlier groups and not add to them.
    ASSERT_EQ(BulkEdit(book).duplicates({kTel}, groups), 1);
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{phoneA, phoneB}));
}

// One person typed twice, once with full-width digits, the postal code once
// without its hyphen, and the building's letter and floor in either width.
TEST_F(BookConversion, DuplicatesTakeEitherWidthAndAPostalCodeWithOrWithoutItsHyphenAsTheSame)
{
    struct Person {
        const char* name;
        const char* postal;
        const char* line1;
        const char* line2;
    };
    // The first three are one person in different spellings. The fourth differs from the first in
    // the name alone, the fifth in the postal code and the town, so each choice of items below
    // lets in or keeps out a different one of them.
    const Person people[] = {
        {"山﨑 三郎", "181-0013", "東京都三鷹市下連雀3丁目15-2", "三鷹ハイツB棟 3F"},
        {"山﨑　三郎", "1810013", "東京都三鷹市下連雀３丁目１５－２", "三鷹ハイツＢ棟 ３Ｆ"},
        {"山﨑 三郎", "１８１－００１３", "東京都三鷹市下連雀三丁目十五－二", "三鷹ハイツB棟 3F"},
        {"山崎 三郎", "181-0013", "東京都三鷹市下連雀3丁目15-2", "三鷹ハイツB棟 3F"},  // another family's form
        {"山﨑 三郎", "181-0014", "東京都三鷹市野崎3丁目15-2", "三鷹ハイツB棟 3F"},   // another house
    };
    std::vector<int32_t> rids;
    for (const Person& p : people) {
        rids.push_back(book.writeItems(0, {{kName, Value::OfText(U(p.name))},
                                           {kPostal, Value::OfText(U(p.postal))},
                                           {kAddress1, Value::OfText(U(p.line1))},
                                           {kAddress2, Value::OfText(U(p.line2))}}));
        ASSERT_GT(rids.back(), 0);
    }
    std::vector<DuplicateGroup> groups;
    // Records match only if all the chosen items match. The fourth drops out by its name and the
    // fifth by its postal code and address, and since a record without a partner forms no group,
    // the count is 1.
    ASSERT_EQ(BulkEdit(book).duplicates({kName, kPostal, kAddress1}, groups, FullDictionary::Lookup()), 1);
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{rids[0], rids[1], rids[2]}));
    // By postal code alone the name no longer counts, so the fourth record joins. 181-0013,
    // 1810013 and the full-width form are the same code; 181-0014 remains alone.
    ASSERT_EQ(BulkEdit(book).duplicates({kPostal}, groups, FullDictionary::Lookup()), 1);
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{rids[0], rids[1], rids[2], rids[3]}));
    // Here the fifth record joins, because neither its postal code nor its first address line is
    // compared, and the fourth is out again by its name. ３Ｆ and 3F, and Ｂ棟 and B棟, have to count
    // as equal for the second record to be in.
    ASSERT_EQ(BulkEdit(book).duplicates({kName, kAddress2}, groups, FullDictionary::Lookup()), 1);
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{rids[0], rids[1], rids[2], rids[4]}));
}

// One house written in the ways people write it.
TEST_F(BookConversion, DuplicatesTakeTheWaysOfWritingOneHouseNumberAsTheSame)
{
    // The units and the dashes have to come down to the same separators: 三丁目十五番二号, 3丁目15番地2 and
    // 3-15-2 are all 3, 15, 2, and 二丁目4番地の5 is 2, 4, 5 like 2-4-5. The 百 of 百人町 belongs to the
    // town's name and is not part of the number.
    const char* addresses[] = {
        "東京都三鷹市下連雀3丁目15-2",   "東京都三鷹市下連雀三丁目十五番二号", "東京都三鷹市下連雀3-15-2",
        "東京都三鷹市下連雀３丁目１５番２号", "東京都三鷹市下連雀3丁目15番地2",
        "東京都新宿区百人町二丁目4番地の5", "東京都新宿区百人町2-4-5",
        "東京都三鷹市下連雀3丁目15-3",  // the house next door
    };
    std::vector<int32_t> rids;
    for (const char* a : addresses) {
        rids.push_back(book.writeItems(0, {{kAddress1, Value::OfText(U(a))}}));
        ASSERT_GT(rids.back(), 0);
    }
    std::vector<DuplicateGroup> groups;
    // Two groups and not three: 15-3 differs from 15-2 in its last number only, which is enough to
    // leave that house without a partner.
    ASSERT_EQ(BulkEdit(book).duplicates({kAddress1}, groups, FullDictionary::Lookup()), 2);
    EXPECT_EQ(groups[0].rids, (std::vector<int32_t>{rids[0], rids[1], rids[2], rids[3], rids[4]}));
    EXPECT_EQ(groups[1].rids, (std::vector<int32_t>{rids[5], rids[6]}));
}

}  // namespace
