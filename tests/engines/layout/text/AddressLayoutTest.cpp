#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "layout/core/Area.h"
#include "layout/core/RecordText.h"
#include "layout/text/AddressLayout.h"
#include "postal/core/PlaceNames.h"

using namespace qn::pcx;
using namespace qn::pcx::text;
using texttest::AddressRecord;
using texttest::ElementGlyphText;
using texttest::Inside;
using texttest::Utf8;

namespace {

struct Placed {
    PcxRect bounds;
    std::u16string text;
    std::int32_t size;
};

class AddressSide : public ::testing::Test {
protected:
    DisplayList Layout(const PcxAreaRecord& r, const AddressElements& el)
    {
        DisplayList list;
        LayoutAddressSideArea(r, el, context, metrics, list);
        for (const GlyphRun& run : list.runs)
            for (const Glyph& g : run.glyphs)
                EXPECT_TRUE(Inside({g.x, g.y, g.x + g.width, g.y + g.height}, r.rect))
                    << "outside the frame: " << Utf8(texttest::RunText(run));
        return list;
    }
    // The n-th run of an element (failing the test when it is missing).
    static Placed Run(const DisplayList& list, int kind, int index, std::size_t n = 0)
    {
        const auto runs = list.RunsOf(kind, index);
        if (n >= runs.size()) {
            ADD_FAILURE() << "no run " << n << " of element (" << kind << ", " << index << ")";
            return {};
        }
        return {runs[n]->Bounds(), texttest::RunText(*runs[n]), runs[n]->size};
    }

    // The lines an element is drawn in, and "line / line / " to show them.
    static std::vector<std::u16string> LinesOf(const DisplayList& list, int kind, int index, std::string& shown)
    {
        std::vector<std::u16string> lines;
        for (const GlyphRun* run : list.RunsOf(kind, index)) {
            lines.push_back(texttest::RunText(*run));
            shown += Utf8(lines.back()) + " / ";
        }
        return lines;
    }
    static void ExpectEachOnOneLine(const std::vector<std::u16string>& lines,
                                    const std::vector<std::u16string_view>& units)
    {
        for (std::u16string_view unit : units) {
            bool whole = false;
            for (const std::u16string& line : lines)
                whole = whole || line.find(unit) != std::u16string::npos;
            EXPECT_TRUE(whole) << "split: " << Utf8(std::u16string(unit));
        }
    }

    AddressContext context;
    FixedPitchMetrics metrics;
};

// ---- address frame ----

struct Address2Case {
    const char* label;
    std::int32_t start, indent;
    std::int32_t top;  // of address line 2
};
void PrintTo(const Address2Case& c, std::ostream* os) { *os << c.label; }

class Address2Start : public AddressSide, public ::testing::WithParamInterface<Address2Case> {};

TEST_P(Address2Start, SecondLineStartsAsSet)
{
    const Address2Case& c = GetParam();
    PcxAreaRecord r = AddressRecord(1, texttest::kAddressFrame);
    r.address2Start = c.start;
    r.address2Indent = c.indent;
    const DisplayList list = Layout(r, {{1, 0, u"東京都千代田区霞が関1-2-3"}, {1, 1, u"中央合同庁舎4号館"}});
    const Placed line1 = Run(list, 1, 0);
    const Placed line2 = Run(list, 1, 1);
    EXPECT_EQ(Utf8(line1.text), Utf8(u"東京都千代田区霞が関一ー二ー三"));
    EXPECT_EQ(Utf8(line2.text), Utf8(u"中央合同庁舎四号館"));
    // Columns from the right edge; line 2 to the left of line 1.
    EXPECT_EQ(line1.bounds.right, texttest::kAddressFrame.right);
    EXPECT_EQ(line1.bounds.top, texttest::kAddressFrame.top);
    EXPECT_LT(line2.bounds.right, line1.bounds.left);
    EXPECT_EQ(line2.bounds.top, c.top);
}

INSTANTIATE_TEST_SUITE_P(Table, Address2Start,
                         ::testing::Values(Address2Case{"slightly_lower_ends_at_bottom", 0, 0, 11500 - 9 * 500},
                                           Address2Case{"indent_one", 2, 1, 2500 + 500},
                                           Address2Case{"indent_three", 2, 3, 2500 + 1500},
                                           Address2Case{"slightly_higher", 3, 0, 2500 + 1000}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AddressSide, AddressLine1BreaksAtTheWrapCharacter)
{
    PcxAreaRecord r = AddressRecord(1, texttest::kAddressFrame);
    r.charSize = 400;
    const AddressElements el{{1, 0, u"東京都港区芝公園4-2-8　東京タワー"}};
    DisplayList list = Layout(r, el);
    ASSERT_EQ(list.RunsOf(1, 0).size(), 2u);
    EXPECT_EQ(Utf8(Run(list, 1, 0, 0).text), Utf8(u"東京都港区芝公園四ー二ー八"));
    const Placed rest = Run(list, 1, 0, 1);
    EXPECT_EQ(Utf8(rest.text), Utf8(u"東京タワー"));
    EXPECT_EQ(rest.bounds.bottom, texttest::kAddressFrame.bottom);  // carried part ends at the bottom

    r.wrapAddress1 = 0;
    list = Layout(r, el);
    ASSERT_EQ(list.RunsOf(1, 0).size(), 1u);
}

TEST_F(AddressSide, LongAddressShrinksOrWrapsButStaysInTheFrame)
{
    PcxAreaRecord r = AddressRecord(1, texttest::kAddressFrame);
    const AddressElements el{{1, 0, u"北海道札幌市中央区北一条西二十丁目一番地二十三号札幌中央ビルディング別館"}};
    DisplayList list = Layout(r, el);  // wraps: checked inside the frame by Layout
    EXPECT_GE(list.RunsOf(1, 0).size(), 2u);
    r.autoWrapAddress = 0;
    r.wrapAddress1 = 0;
    list = Layout(r, el);
    ASSERT_EQ(list.RunsOf(1, 0).size(), 1u);
    EXPECT_LT(Run(list, 1, 0).size, 500);
}

// An address wraps only at its seams: house numbers, place names and Kyoto
// streets stay on one line at every size, shrinking rather than splitting.
struct WrapCase {
    const char* label;
    int areaType;  // 1 the addressee's address, 3 the sender
    std::u16string_view address;
    std::u16string_view printed;  // all lines joined, blanks left out
    std::vector<std::u16string_view> units;  // each on one line
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.label; }

class AddressWrapping : public AddressSide, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AddressWrapping, NoUnitIsSplitAtAnySize)
{
    const WrapCase& c = GetParam();
    for (const std::int32_t size : {0, 400, 500, 600, 700, 900}) {
        PcxAreaRecord r = AddressRecord(c.areaType, c.areaType == 3 ? texttest::kSenderFrame : texttest::kAddressFrame);
        r.charSize = size;
        const DisplayList list = Layout(r, {{1, 0, std::u16string(c.address)}});
        std::string shown;
        const std::vector<std::u16string> lines = LinesOf(list, 1, 0, shown);
        SCOPED_TRACE("size " + std::to_string(size) + ": " + shown);
        std::u16string joined;
        for (const std::u16string& line : lines)
            joined += line;
        std::erase(joined, u'　');
        EXPECT_EQ(Utf8(joined), Utf8(std::u16string(c.printed)));
        ExpectEachOnOneLine(lines, c.units);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressWrapping,
    ::testing::Values(
        WrapCase{"sapporo_chome", 1, u"北海道札幌市中央区北1条西2丁目", u"北海道札幌市中央区北一条西二丁目",
                 {u"北海道", u"札幌市", u"中央区", u"北一条西", u"二丁目"}},
        WrapCase{"sapporo_long", 1, u"北海道札幌市北区北二十四条西5丁目1番地23号",
                 u"北海道札幌市北区北二十四条西五丁目一番地二十三号", {u"北二十四条西", u"五丁目一番地二十三号"}},
        WrapCase{"kyoto_street", 1, u"京都府京都市中京区河原町通三条上る恵比須町",
                 u"京都府京都市中京区河原町通三条上る恵比須町", {u"京都市", u"中京区", u"河原町通三条上る恵比須町"}},
        WrapCase{"kyoto_street_building", 1, u"京都府京都市下京区烏丸通七条下る東塩小路町735-1 京阪京都ビル4階",
                 u"京都府京都市下京区烏丸通七条下る東塩小路町七三五ー一京阪京都ビル四階",
                 {u"烏丸通七条下る東塩小路町", u"七三五ー一", u"京阪京都ビル", u"四階"}},
        WrapCase{"tower_floor", 1, u"東京都港区六本木六丁目10番1号 六本木ヒルズ森タワー42F",
                 u"東京都港区六本木六丁目十番一号六本木ヒルズ森タワー４２Ｆ",
                 {u"六丁目十番一号", u"六本木ヒルズ森タワー", u"４２Ｆ"}},
        WrapCase{"ten_digit_number", 1, u"沖縄県島尻郡八重瀬町字東風平1234567890番地",
                 u"沖縄県島尻郡八重瀬町字東風平一二三四五六七八九〇番地", {u"八重瀬町", u"一二三四五六七八九〇番地"}},
        WrapCase{"dashed_number", 1, u"大阪府大阪市北区梅田3-1-1234", u"大阪府大阪市北区梅田三ー一ー一二三四",
                 {u"三ー一ー一二三四"}},
        WrapCase{"sender_tokyo", 3, u"東京都千代田区千代田1-1", u"東京都千代田区千代田一ー一", {u"千代田区", u"一ー一"}},
        WrapCase{"sender_yokohama", 3, u"神奈川県横浜市港北区新横浜2丁目100番地45",
                 u"神奈川県横浜市港北区新横浜二丁目一〇〇番地四十五", {u"港北区", u"新横浜", u"二丁目一〇〇番地四十五"}}),
    [](const auto& info) { return std::string(info.param.label); });

// With the postal dictionary, a city, county, ward or town whose own name
// holds 郡, 町, 市, 村, の or a numeral stays on one line at every size, in
// kanji and in 組文字 mode: the address frame and the sender's address.
struct PlaceUnitCase {
    const char* label;
    int areaType;
    std::u16string_view address;
    std::vector<std::u16string_view> units;  // each on one line
};
void PrintTo(const PlaceUnitCase& c, std::ostream* os) { *os << c.label; }

class PlaceNamesInColumns : public AddressSide, public ::testing::WithParamInterface<PlaceUnitCase> {
protected:
    static void SetUpTestSuite() { texttest::UseFullPostalDictionary(); }
    static void TearDownTestSuite() { qn::postal::SetPlaceNameDictionaryFolder({}); }
};

TEST_P(PlaceNamesInColumns, NoPlaceNameIsSplitAtAnySize)
{
    const PlaceUnitCase& c = GetParam();
    for (const std::uint32_t kumimoji : {0u, 0x02u}) {
        context.kumimojiWord = kumimoji;
        for (const std::int32_t size : {0, 400, 500, 600, 700, 800, 900}) {
            PcxAreaRecord r = AddressRecord(c.areaType, c.areaType == 3 ? texttest::kSenderFrame : texttest::kAddressFrame);
            r.charSize = size;
            const DisplayList list = Layout(r, {{1, 0, std::u16string(c.address)}});
            std::string shown;
            const std::vector<std::u16string> lines = LinesOf(list, 1, 0, shown);
            SCOPED_TRACE((kumimoji ? "kumimoji size " : "kanji size ") + std::to_string(size) + ": " + shown);
            ExpectEachOnOneLine(lines, c.units);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlaceNamesInColumns,
    ::testing::Values(
        PlaceUnitCase{"yamatokoriyama", 1, u"奈良県大和郡山市北郡山町248-4", {u"奈良県", u"大和郡山市", u"北郡山町"}},
        PlaceUnitCase{"tamamura", 1, u"群馬県佐波郡玉村町大字下新田201", {u"佐波郡", u"玉村町", u"大字下新田"}},
        PlaceUnitCase{"omachi", 1, u"佐賀県杵島郡大町町大字大町5017", {u"杵島郡", u"大町町", u"大字大町"}},
        PlaceUnitCase{"rokuchonome", 1, u"宮城県仙台市若林区六丁の目中町1-1", {u"仙台市", u"若林区", u"六丁の目中町"}},
        PlaceUnitCase{"ogori", 1, u"福岡県小郡市小郡255-1", {u"福岡県", u"小郡市"}},
        PlaceUnitCase{"koriyama", 1, u"福島県郡山市朝日一丁目23-7", {u"郡山市"}},
        PlaceUnitCase{"gamagori", 1, u"愛知県蒲郡市旭町17-1", {u"蒲郡市", u"旭町"}},
        PlaceUnitCase{"nonoichi", 1, u"石川県野々市市三納一丁目1番地", {u"野々市市", u"三納"}},
        PlaceUnitCase{"hatsukaichi", 1, u"広島県廿日市市下平良一丁目11-1", {u"廿日市市", u"下平良"}},
        PlaceUnitCase{"kamigori", 1, u"兵庫県赤穂郡上郡町大持278", {u"赤穂郡", u"上郡町", u"大持"}},
        PlaceUnitCase{"hinode", 1, u"東京都西多摩郡日の出町大字平井2780", {u"西多摩郡", u"日の出町", u"大字平井"}},
        PlaceUnitCase{"nozawaonsen", 1, u"長野県下高井郡野沢温泉村大字豊郷9817", {u"下高井郡", u"野沢温泉村", u"大字豊郷"}},
        PlaceUnitCase{"kitanakagusuku", 1, u"沖縄県中頭郡北中城村字喜舎場426-2", {u"中頭郡", u"北中城村", u"字喜舎場"}},
        PlaceUnitCase{"atsuta_rokuban", 1, u"愛知県名古屋市熱田区六番三丁目2番1号", {u"名古屋市", u"熱田区", u"六番"}},
        PlaceUnitCase{"mimuro", 1, u"埼玉県さいたま市緑区三室2418", {u"さいたま市", u"緑区", u"三室"}},
        PlaceUnitCase{"gonohe", 1, u"青森県三戸郡五戸町字古舘21-1", {u"三戸郡", u"五戸町", u"字古舘"}},
        PlaceUnitCase{"tokamachi", 1, u"新潟県十日町市千歳町3丁目3番地", {u"十日町市", u"千歳町"}},
        PlaceUnitCase{"yoichi", 1, u"北海道余市郡余市町朝日町26", {u"余市郡", u"余市町", u"朝日町"}},
        PlaceUnitCase{"sender_ino", 3, u"高知県吾川郡いの町1700番地1", {u"吾川郡", u"いの町"}},
        PlaceUnitCase{"sender_shimamoto", 3, u"大阪府三島郡島本町桜井二丁目1番1号", {u"三島郡", u"島本町", u"桜井"}},
        PlaceUnitCase{"sender_yahaba", 3, u"岩手県紫波郡矢巾町大字南矢幅13-123", {u"紫波郡", u"矢巾町", u"大字南矢幅"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The prefecture is left out of "other cities" by what the dictionary says
// the municipality is, not by which of 市, 郡, 町 comes first in its name.
struct OmissionCase {
    const char* label;
    std::int32_t flags;
    std::u16string_view address;
    std::u16string_view printed;
};
void PrintTo(const OmissionCase& c, std::ostream* os) { *os << c.label; }

class PrefectureOmission : public AddressSide, public ::testing::WithParamInterface<OmissionCase> {
protected:
    static void SetUpTestSuite() { texttest::UseFullPostalDictionary(); }
    static void TearDownTestSuite() { qn::postal::SetPlaceNameDictionaryFolder({}); }
};

TEST_P(PrefectureOmission, ByTheKindOfTheMunicipality)
{
    const OmissionCase& c = GetParam();
    PcxAreaRecord r = AddressRecord(1, texttest::kAddressFrame);
    r.prefectureFlags = c.flags;
    context.numeralWord = 0;  // digits as typed
    const DisplayList list = Layout(r, {{1, 0, std::u16string(c.address)}});
    std::u16string printed = ElementGlyphText(list, 1, 0);
    std::erase(printed, u'　');
    EXPECT_EQ(Utf8(printed), Utf8(std::u16string(c.printed)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrefectureOmission,
    ::testing::Values(
        OmissionCase{"city_with_county_mark", 0x22, u"奈良県大和郡山市北郡山町248-4", u"大和郡山市北郡山町２４８ー４"},
        OmissionCase{"city_ogori", 0x22, u"福岡県小郡市小郡255-1", u"小郡市小郡２５５ー１"},
        OmissionCase{"county_town_is_no_city", 0x22, u"群馬県佐波郡玉村町大字下新田201",
                     u"群馬県佐波郡玉村町大字下新田２０１"},
        OmissionCase{"designated_city_is_not_other", 0x22, u"宮城県仙台市若林区六丁の目中町1-1",
                     u"宮城県仙台市若林区六丁の目中町１ー１"},
        OmissionCase{"designated_city", 0x21, u"宮城県仙台市若林区六丁の目中町1-1", u"仙台市若林区六丁の目中町１ー１"}),
    [](const auto& info) { return std::string(info.param.label); });

class DashesBetweenNumbers : public AddressSide, public ::testing::WithParamInterface<texttest::DashCase> {};

// Whichever dash the user typed, it stands vertical and the number after it
// comes out the same.
TEST_P(DashesBetweenNumbers, StandVerticalAndLeaveTheNumberAlone)
{
    const texttest::DashCase& c = GetParam();
    const std::u16string address = std::u16string(u"本町1") + c.dash + u"10";
    const DisplayList list = Layout(AddressRecord(1, texttest::kAddressFrame), {{1, 0, address}});
    EXPECT_EQ(Utf8(ElementGlyphText(list, 1, 0)), Utf8(u"本町一ー一〇"));
    for (const GlyphRun* run : list.RunsOf(1, 0))
        for (const Glyph& g : run->glyphs)
            if (g.ch == u'ー') {
                EXPECT_EQ(g.orientation, Orientation::Alternate);
            }
}

INSTANTIATE_TEST_SUITE_P(Table, DashesBetweenNumbers, ::testing::ValuesIn(texttest::kNumberDashes),
                         [](const auto& info) { return std::string(info.param.label); });

struct AddressNumberCase {
    const char* label;
    std::uint32_t numeralWord, kumimojiWord;
    std::u16string_view line1, line2;
};
void PrintTo(const AddressNumberCase& c, std::ostream* os) { *os << c.label; }

class AddressNumbers : public AddressSide, public ::testing::WithParamInterface<AddressNumberCase> {};

TEST_P(AddressNumbers, EachLineFollowsItsOwnBits)
{
    const AddressNumberCase& c = GetParam();
    context.numeralWord = c.numeralWord;
    context.kumimojiWord = c.kumimojiWord;
    const DisplayList list = Layout(AddressRecord(1, texttest::kAddressFrame), {{1, 0, u"本町12-3"}, {1, 1, u"103号室"}});
    EXPECT_EQ(Utf8(ElementGlyphText(list, 1, 0)), Utf8(std::u16string(c.line1)));
    EXPECT_EQ(Utf8(ElementGlyphText(list, 1, 1)), Utf8(std::u16string(c.line2)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressNumbers,
    ::testing::Values(AddressNumberCase{"default", 0x17026, 0, u"本町一二ー三", u"一〇三号室"},
                      AddressNumberCase{"automatic_off", 0x0006, 0, u"本町１２ー３", u"１０３号室"},
                      AddressNumberCase{"line2_only", 0x2004, 0, u"本町１２ー３", u"一〇三号室"},
                      AddressNumberCase{"kumimoji_line1", 0x2006, 0x02, u"本町[12]ー３", u"一〇三号室"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AddressSide, PrefectureLeftOutWhenAsked)
{
    PcxAreaRecord r = AddressRecord(1, texttest::kAddressFrame);
    r.prefectureFlags = 0x20 | 0x4;
    context.senderAddress = u"東京都新宿区";
    const DisplayList list = Layout(r, {{1, 0, u"東京都千代田区1"}});
    EXPECT_EQ(Utf8(ElementGlyphText(list, 1, 0)), Utf8(u"千代田区一"));
}

// ---- name frame ----

TEST_F(AddressSide, JointNamesAlignOnTheGivenNames)
{
    PcxAreaRecord r = AddressRecord(2, texttest::kNameFrame);
    r.charSize = 0;
    const DisplayList list = Layout(r, {{5, 0, u"山田 太郎"}, {6, 0, u"様"}, {5, 1, u"花子"}, {6, 1, u"様"},
                                        {5, 2, u"一"}, {6, 2, u"様"}});
    const Placed family = Run(list, 5, 0, 0);
    const Placed given = Run(list, 5, 0, 1);
    const Placed joint1 = Run(list, 5, 1);
    const Placed joint2 = Run(list, 5, 2);
    EXPECT_EQ(Utf8(family.text), Utf8(u"山田"));
    EXPECT_EQ(Utf8(joint1.text), Utf8(u"花子"));
    EXPECT_EQ(given.bounds.top, joint1.bounds.top);
    EXPECT_EQ(given.bounds.top, joint2.bounds.top);
    EXPECT_GT(given.bounds.top, family.bounds.bottom);  // the gap between family and given name
    // Columns: the main name, then the joint names to its left.
    EXPECT_GT(given.bounds.left, joint1.bounds.left);
    EXPECT_GT(joint1.bounds.left, joint2.bounds.left);
    // Every honorific stands level, after the longest given name.
    const Placed h0 = Run(list, 6, 0), h1 = Run(list, 6, 1), h2 = Run(list, 6, 2);
    EXPECT_EQ(h0.bounds.top, h1.bounds.top);
    EXPECT_EQ(h0.bounds.top, h2.bounds.top);
    EXPECT_GE(h0.bounds.top, given.bounds.bottom);
    EXPECT_EQ(h0.bounds.left, given.bounds.left);
    // The block stands in the middle of the frame.
    const std::int32_t leftSpace = joint2.bounds.left - texttest::kNameFrame.left;
    const std::int32_t rightSpace = texttest::kNameFrame.right - given.bounds.right;
    EXPECT_LE(std::abs(leftSpace - rightSpace), 2);
}

struct JointAlignCase {
    const char* label;
    std::int32_t align;
    bool topsEqual, bottomsEqual;
};
void PrintTo(const JointAlignCase& c, std::ostream* os) { *os << c.label; }

class JointAlign : public AddressSide, public ::testing::WithParamInterface<JointAlignCase> {};

TEST_P(JointAlign, GivenNamesOfDifferentLength)
{
    const JointAlignCase& c = GetParam();
    PcxAreaRecord r = AddressRecord(2, texttest::kNameFrame);
    r.jointAlign = c.align;
    const DisplayList list = Layout(r, {{5, 0, u"山田 太郎"}, {5, 1, u"さくら"}});
    const Placed main = Run(list, 5, 0, 1);
    const Placed joint = Run(list, 5, 1);
    EXPECT_EQ(main.bounds.top == joint.bounds.top, c.topsEqual);
    EXPECT_EQ(main.bounds.bottom == joint.bounds.bottom, c.bottomsEqual);
    if (c.align == 2) {
        EXPECT_EQ(main.bounds.top + main.bounds.bottom, joint.bounds.top + joint.bounds.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, JointAlign,
                         ::testing::Values(JointAlignCase{"top", 0, true, false},
                                           JointAlignCase{"bottom", 1, false, true},
                                           JointAlignCase{"centre", 2, false, false},
                                           JointAlignCase{"spread", 3, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct NobodyCase {
    const char* label;
    AddressElements elements;
    int lastKind;  // the element the honorific follows
    std::u16string_view honorific;
};
void PrintTo(const NobodyCase& c, std::ostream* os) { *os << c.label; }

class NoPersonNamed : public AddressSide, public ::testing::WithParamInterface<NobodyCase> {};

TEST_P(NoPersonNamed, TheOrganisationTakesTheHonorific)
{
    const NobodyCase& c = GetParam();
    PcxAreaRecord r = AddressRecord(2, texttest::kNameFrame);
    r.companyFlag = 1;
    const DisplayList list = Layout(r, c.elements);
    const Placed h = Run(list, 6, 0);
    EXPECT_EQ(Utf8(h.text), Utf8(std::u16string(c.honorific)));
    const auto last = list.RunsOf(c.lastKind, c.lastKind == 3 ? 0 : 0);
    ASSERT_FALSE(last.empty());
    const PcxRect b = last.back()->Bounds();
    EXPECT_EQ(h.bounds.left, b.left);  // same column
    EXPECT_GT(h.bounds.top, b.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoPersonNamed,
    ::testing::Values(NobodyCase{"company", {{2, 0, u"(株)山田商事"}}, 2, u"御中"},
                      NobodyCase{"department", {{2, 0, u"(株)山田商事"}, {3, 0, u"営業部"}}, 3, u"御中"},
                      NobodyCase{"title", {{2, 0, u"山田商事"}, {4, 0, u"部長"}}, 4, u"様"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AddressSide, CompanyExpandedAndDepartmentIndented)
{
    PcxAreaRecord r = AddressRecord(2, texttest::kNameFrame);
    r.companyFlag = 1;
    const DisplayList list = Layout(r, {{2, 0, u"(株)山田商事"}, {3, 0, u"営業部"}, {5, 0, u"山田 太郎"}});
    const Placed company = Run(list, 2, 0), dept = Run(list, 3, 0), name = Run(list, 5, 0);
    EXPECT_EQ(Utf8(company.text), Utf8(u"株式会社山田商事"));
    EXPECT_EQ(dept.bounds.top - company.bounds.top, company.size);  // one character of indent
    EXPECT_GT(company.bounds.left, dept.bounds.left);
    EXPECT_GT(dept.bounds.left, name.bounds.left);
    EXPECT_LT(company.size, name.size);
    r.expandCorporate = 0;
    EXPECT_EQ(Utf8(Run(Layout(r, {{2, 0, u"(株)山田商事"}}), 2, 0).text), Utf8(u"（株）山田商事"));
}

struct TitleCase {
    const char* label;
    std::u16string_view title;
    std::int32_t position;
    bool ownColumn;
};
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.label; }

class TitlePosition : public AddressSide, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitlePosition, SameColumnOrTheOneBefore)
{
    const TitleCase& c = GetParam();
    PcxAreaRecord r = AddressRecord(2, texttest::kNameFrame);
    r.titlePosition = c.position;
    const DisplayList list = Layout(r, {{4, 0, std::u16string(c.title)}, {5, 0, u"山田 太郎"}});
    const Placed title = Run(list, 4, 0), family = Run(list, 5, 0);
    if (c.ownColumn) {
        EXPECT_GT(title.bounds.left, family.bounds.right);
    } else {
        EXPECT_EQ(title.bounds.left + title.bounds.right, family.bounds.left + family.bounds.right);
        EXPECT_LT(title.bounds.bottom, family.bounds.top);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TitlePosition,
                         ::testing::Values(TitleCase{"short_title_same_line", u"部長", 3, false},
                                           TitleCase{"long_title_before", u"代表取締役社長", 3, true},
                                           TitleCase{"always_same_line", u"代表取締役社長", 1, false},
                                           TitleCase{"always_before", u"部長", 2, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AddressSide, JointNamesWithACompanyOnlyWhenTheCardSaysSo)
{
    PcxAreaRecord r = AddressRecord(2, texttest::kNameFrame);
    r.companyFlag = 1;
    const AddressElements el{{2, 0, u"山田商事"}, {5, 0, u"山田 太郎"}, {5, 1, u"花子"}};
    EXPECT_TRUE(Layout(r, el).RunsOf(5, 1).empty());
    context.jointNamesWithCompany = true;
    EXPECT_EQ(Layout(r, el).RunsOf(5, 1).size(), 1u);
}

TEST_F(AddressSide, LongHonorificTakesTheSizeOfTwo)
{
    PcxAreaRecord r = AddressRecord(2, texttest::kNameFrame);
    const AddressElements el{{5, 0, u"山田 太郎"}, {6, 0, u"御一同様"}};
    Placed name = Run(Layout(r, el), 5, 0);
    Placed h = Run(Layout(r, el), 6, 0);
    EXPECT_EQ(h.bounds.bottom - h.bounds.top, 2 * name.size);
    r.longHonorific = -1;
    const DisplayList list = Layout(r, el);
    name = Run(list, 5, 0);
    h = Run(list, 6, 0);
    EXPECT_EQ(h.bounds.bottom - h.bounds.top, 4 * name.size);
}

TEST_F(AddressSide, HorizontalNameFrameUsesRows)
{
    PcxAreaRecord r = AddressRecord(2, {1000, 5000, 9000, 8000});
    r.writingDirection = 2;
    const DisplayList list = Layout(r, {{5, 0, u"山田 太郎"}, {5, 1, u"花子"}});
    const Placed given = Run(list, 5, 0, 1), joint = Run(list, 5, 1);
    EXPECT_EQ(given.bounds.left, joint.bounds.left);
    EXPECT_LT(given.bounds.bottom, joint.bounds.top + 1);
    EXPECT_FALSE(list.RunsOf(5, 0)[0]->vertical);
}

// ---- sender frame ----

// One name per line: the sender's joint names stand beside the given name,
// not level with the family name, and follow the joint-name alignment.
struct SenderJointCase {
    const char* label;
    const char16_t* name;
    const char16_t* joints[2];
    std::int32_t align;
    std::int32_t nameSizeMode;
};
void PrintTo(const SenderJointCase& c, std::ostream* os) { *os << c.label; }

class SenderJointNames : public AddressSide, public ::testing::WithParamInterface<SenderJointCase> {};

TEST_P(SenderJointNames, StandBesideTheGivenName)
{
    const SenderJointCase& c = GetParam();
    PcxAreaRecord r = AddressRecord(3, texttest::kSenderFrame);
    r.jointAlign = c.align;
    r.nameSizeMode = c.nameSizeMode;
    AddressElements el{{1, 0, u"東京都八王子市東町１２－３"}, {5, 0, c.name}};
    for (int k = 0; k < 2; ++k)
        if (c.joints[k])
            el.push_back({5, k + 1, c.joints[k]});
    const DisplayList list = Layout(r, el);
    const Placed family = Run(list, 5, 0, 0), given = Run(list, 5, 0, 1);
    EXPECT_GT(given.bounds.top, family.bounds.bottom) << "family and given name apart";
    for (int k = 0; k < 2 && c.joints[k]; ++k) {
        const Placed joint = Run(list, 5, k + 1);
        EXPECT_EQ(Utf8(joint.text), Utf8(c.joints[k]));
        EXPECT_GT(joint.bounds.top, family.bounds.bottom) << "level with the family name";
        EXPECT_LT(joint.bounds.right, given.bounds.left + 1) << "a line of its own";
        switch (c.align) {
        case 0: EXPECT_EQ(joint.bounds.top, given.bounds.top); break;
        case 1: EXPECT_EQ(joint.bounds.bottom, given.bounds.bottom); break;
        case 2: EXPECT_LE(std::abs((joint.bounds.top + joint.bounds.bottom) - (given.bounds.top + given.bounds.bottom)), 2); break;
        default:
            EXPECT_EQ(joint.bounds.top, given.bounds.top);
            EXPECT_EQ(joint.bounds.bottom, given.bounds.bottom);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SenderJointNames,
    ::testing::Values(SenderJointCase{"top", u"齋藤 一郎", {u"花子", nullptr}, 0, 0},
                      SenderJointCase{"top_smaller_joints", u"髙橋　健太郎", {u"美智子", u"翔"}, 0, 2},
                      SenderJointCase{"bottom", u"山﨑 一郎", {u"さくら", u"太一"}, 1, 0},
                      SenderJointCase{"centre", u"渡邊 七海", {u"一", nullptr}, 2, 0},
                      SenderJointCase{"spread", u"三室 九段", {u"美智子", nullptr}, 3, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AddressSide, SenderItemsFollowTheirOrder)
{
    PcxAreaRecord r = AddressRecord(3, texttest::kSenderFrame);
    const AddressElements el{{1, 0, u"大阪府吹田市1-1"}, {2, 0, u"山田商事"}, {5, 0, u"山田 太郎"}, {7, 0, u"06-1234-5678"},
                             {8, 0, u"TEL"}};
    DisplayList list = Layout(r, el);
    const Placed address = Run(list, 1, 0), company = Run(list, 2, 0), name = Run(list, 5, 0), contact = Run(list, 7, 0);
    EXPECT_GT(address.bounds.left, company.bounds.left);
    EXPECT_GT(company.bounds.left, name.bounds.left);
    EXPECT_GT(name.bounds.left, contact.bounds.left);
    EXPECT_EQ(Utf8(contact.text), Utf8(u"ＴＥＬ　〇六ー一二三四ー五六七八"));
    // Items after the address start a quarter down the frame.
    EXPECT_EQ(name.bounds.top, texttest::kSenderFrame.top + 6000 * 8192 / 32767);

    r.itemOrder[0] = 2;
    r.itemOrder[1] = 0;
    r.itemOrder[2] = 1;
    list = Layout(r, el);
    EXPECT_GT(Run(list, 5, 0).bounds.left, Run(list, 1, 0).bounds.left);
    r.contactHeading = 3;
    EXPECT_EQ(Utf8(Run(Layout(r, el), 7, 0).text), Utf8(u"〇六ー一二三四ー五六七八　ＴＥＬ"));
    r.contactHeading = -1;
    EXPECT_EQ(Utf8(Run(Layout(r, el), 7, 0).text), Utf8(u"〇六ー一二三四ー五六七八"));
}

// A damaged item order still shows each item once: the items it names first
// keep their columns, the rest follow in their usual order.
struct SenderOrderCase {
    const char* label;
    std::int32_t order[4];
    int columns[4];  // address, company, name, contact: 0 the rightmost column
};
void PrintTo(const SenderOrderCase& c, std::ostream* os) { *os << c.label; }

class SenderItemOrder : public AddressSide, public ::testing::WithParamInterface<SenderOrderCase> {};

TEST_P(SenderItemOrder, EachItemIsDrawnOnce)
{
    const SenderOrderCase& c = GetParam();
    PcxAreaRecord r = AddressRecord(3, texttest::kSenderFrame);
    std::copy(std::begin(c.order), std::end(c.order), r.itemOrder);
    const AddressElements el{{1, 0, u"三重県四日市市芝田1丁目2番3号"}, {2, 0, u"四日市商事"}, {5, 0, u"𠮷田　三郎"},
                             {7, 0, u"059-123-4567"}, {8, 0, u"TEL"}};
    const DisplayList list = Layout(r, el);
    const int kinds[4] = {1, 2, 5, 7};
    const char16_t* marks[4] = {u"四日市市芝田", u"商事", u"𠮷田", u"四五六七"};
    std::vector<std::int32_t> rights;
    for (int i = 0; i < 4; ++i) {
        std::u16string text;
        for (const GlyphRun* run : list.RunsOf(kinds[i], 0))
            text += texttest::RunText(*run);
        const std::size_t first = text.find(marks[i]);
        ASSERT_NE(first, std::u16string::npos) << "element kind " << kinds[i] << ": " << Utf8(text);
        EXPECT_EQ(text.find(marks[i], first + 1), std::u16string::npos) << "drawn twice: " << Utf8(text);
        rights.push_back(Run(list, kinds[i], 0).bounds.right);
    }
    // Columns run from the right: rank each item by its right edge.
    for (int i = 0; i < 4; ++i) {
        int column = 0;
        for (int j = 0; j < 4; ++j)
            column += rights[static_cast<std::size_t>(j)] > rights[static_cast<std::size_t>(i)];
        EXPECT_EQ(column, c.columns[i]) << "element kind " << kinds[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sender, SenderItemOrder,
    ::testing::Values(SenderOrderCase{"usual", {0, 1, 2, 3}, {0, 1, 2, 3}},
                      SenderOrderCase{"name first", {2, 0, 1, 3}, {1, 2, 0, 3}},
                      SenderOrderCase{"all address", {0, 0, 0, 0}, {0, 1, 2, 3}},
                      SenderOrderCase{"repeats", {2, 2, 3, 3}, {1, 3, 0, 2}},
                      SenderOrderCase{"out of range", {-1, 99, 3, 1}, {0, 3, 1, 2}}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

struct SenderPostalCase {
    const char* label;
    std::int32_t placement, position;
    bool present, sameColumnAsAddress;
};
void PrintTo(const SenderPostalCase& c, std::ostream* os) { *os << c.label; }

class SenderPostal : public AddressSide, public ::testing::WithParamInterface<SenderPostalCase> {};

TEST_P(SenderPostal, InsideTheFrameOrNot)
{
    const SenderPostalCase& c = GetParam();
    context.senderPostalPlacement = c.placement;
    PcxAreaRecord r = AddressRecord(3, texttest::kSenderFrame);
    r.postalPosition = c.position;
    const DisplayList list = Layout(r, {{0, 0, u"564-0001"}, {1, 0, u"吹田市1-1"}});
    const auto postal = list.RunsOf(0, 0);
    ASSERT_EQ(!postal.empty(), c.present);
    if (!c.present)
        return;
    EXPECT_EQ(Utf8(texttest::RunText(*postal[0])).substr(0, 3), Utf8(u"〒"));
    const Placed address = Run(list, 1, 0);
    EXPECT_EQ(postal[0]->Bounds().left == address.bounds.left, c.sameColumnAsAddress);
    if (!c.sameColumnAsAddress) {
        EXPECT_GT(postal[0]->Bounds().left, address.bounds.left);
    }
}

TEST_F(AddressSide, PostalMarkTypedIntoTheFieldIsNotDoubled)
{
    context.senderPostalPlacement = 4;
    const PcxAreaRecord r = AddressRecord(3, texttest::kSenderFrame);
    for (std::u16string_view code : {u"564-0001", u"〒564-0001", u"〒 564-0001", u"〒　５６４－０００１"}) {
        const DisplayList list = Layout(r, {{0, 0, std::u16string(code)}, {1, 0, u"吹田市1-1"}});
        const std::u16string text = ElementGlyphText(list, 0, 0);
        EXPECT_EQ(Utf8(text), Utf8(u"〒五六四ー〇〇〇一")) << Utf8(std::u16string(code));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SenderPostal,
                         ::testing::Values(SenderPostalCase{"separate_frame", 5, 2, false, false},
                                           SenderPostalCase{"line_before", 4, 2, true, false},
                                           SenderPostalCase{"same_line", 4, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AddressSide, SenderRemarkAndArrangement)
{
    PcxAreaRecord r = AddressRecord(3, texttest::kSenderFrame);
    r.arrangement = 3;  // two, then three names per line
    r.jointSeparator = u'・';
    const AddressElements el{{5, 0, u"山田太郎"}, {6, 0, u"旧姓 田中"}, {5, 1, u"花子"}, {5, 2, u"一郎"},
                             {5, 3, u"二郎"}, {5, 4, u"三郎"}};
    DisplayList list = Layout(r, el);
    const Placed n0 = Run(list, 5, 0), n1 = Run(list, 5, 1), n2 = Run(list, 5, 2), n4 = Run(list, 5, 4);
    const Placed remark = Run(list, 6, 0);
    EXPECT_EQ(remark.bounds.left, n0.bounds.left);   // on the name's line
    EXPECT_EQ(n1.bounds.left, n0.bounds.left);
    EXPECT_LT(n2.bounds.left, n0.bounds.left);
    EXPECT_EQ(n4.bounds.left, n2.bounds.left);
    EXPECT_GT(n1.bounds.top, remark.bounds.bottom);

    r.remarkPosition = 0;
    list = Layout(r, el);
    EXPECT_LT(Run(list, 6, 0).bounds.left, Run(list, 5, 0).bounds.left);
}

TEST(AddressElementsOfArea, ReadFromTheEngineArea)
{
    qn::pcx::Area area(2, 0, 1);
    area.AddElement(5, 0);
    area.AddElement(6, 0);
    ASSERT_TRUE(qn::pcx::AssignText(area.ElementAt(0)->text, u"山田 太郎"));
    const AddressElements el = ElementsOf(area);
    ASSERT_EQ(el.size(), 2u);
    EXPECT_EQ(Utf8(std::u16string(ElementText(el, 5, 0))), Utf8(u"山田 太郎"));
    EXPECT_TRUE(ElementText(el, 6, 0).empty());
    EXPECT_TRUE(ElementText(el, 7, 0).empty());
}

TEST(AddressContextOfDocument, WordsAndHonorifics)
{
    PcxDocumentData d{};
    d.numeralWord = 0x2002;
    d.kumimojiWord = 0x40;
    d.jointNamesWithCompany = 1;
    d.postalBoxCount = 5;
    d.paperRect = {0, 0, 10000, 14800};
    ASSERT_TRUE(qn::pcx::AssignText(d.companyHonorific, u"殿"));
    const AddressContext c = ContextFromDocument(d);
    qn::pcx::FreeText(d.companyHonorific);
    EXPECT_EQ(c.numeralWord, 0x2002u);
    EXPECT_EQ(c.kumimojiWord, 0x40u);
    EXPECT_TRUE(c.jointNamesWithCompany);
    EXPECT_EQ(c.postalBoxCount, 5);
    EXPECT_EQ(Utf8(c.companyHonorific), Utf8(u"殿"));
    EXPECT_TRUE(c.titleHonorific.empty());
    EXPECT_EQ(c.addresseeBoxes.x, 4430);
}

// The addressee boxes keep Japan Post's 8 mm from the card's right edge; on a
// label sheet the card is one label, not the sheet.
TEST(AddressContextOfDocument, BoxesSitOnTheCard)
{
    struct Case {
        const char* name;
        std::int32_t width, height, orientation;
        std::int32_t columns, rows, labelWidth, labelHeight;
        std::int32_t boxesX;  // 0.01 mm: the card's width less 8 mm less the 47.7 mm of boxes
    };
    const Case cases[] = {
        {"postcard", 10000, 14800, 0, 1, 1, 0, 0, 4430},
        {"postcard laid sideways", 10000, 14800, 1, 1, 1, 0, 0, 9230},
        {"A4 sheet of 2 x 5 labels 90 mm wide", 21000, 29700, 0, 2, 5, 9000, 5080, 3430},
        {"A4 sideways, 3 x 2 labels 95 mm wide", 21000, 29700, 1, 3, 2, 9500, 10000, 3930},
        {"one label is the page", 21000, 29700, 0, 1, 1, 9000, 5080, 15430},
    };
    for (const Case& c : cases) {
        PcxDocumentData d{};
        d.paperRect = {0, 0, c.width, c.height};
        d.paperOrientation = c.orientation;
        d.labelCounts[0] = c.rows;
        d.labelCounts[1] = c.columns;
        d.labelSize[0] = c.labelWidth;
        d.labelSize[1] = c.labelHeight;
        EXPECT_EQ(ContextFromDocument(d).addresseeBoxes.x, c.boxesX) << c.name;
    }
}

}  // namespace

namespace {

// Records are written by callers in place: out-of-range words must neither
// crash nor overflow (the sanitizers watch) nor place text outside the frame.
TEST(AddressSideRecords, OutOfRangeWordsAreTolerated)
{
    FixedPitchMetrics metrics;
    const AddressElements el{{1, 0, u"東京都千代田区1-2-3　ビル"}, {1, 1, u"101号室"}, {2, 0, u"山田商事"},
                             {3, 0, u"営業部／一課"}, {4, 0, u"部長"}, {5, 0, u"山田 太郎"}, {5, 1, u"花子"},
                             {6, 1, u"備考"}, {7, 0, u"03-1234-5678"}, {8, 0, u"TEL"}};
    for (int type : {1, 2, 3}) {
        PcxAreaRecord r = AddressRecord(type, type == 3 ? texttest::kSenderFrame : texttest::kNameFrame);
        r.charSize = INT32_MAX;
        r.lineSpacing = INT32_MAX;
        r.address2Start = 2;
        r.address2Indent = INT32_MAX;
        r.departmentIndent = INT32_MIN;
        r.departmentStep = INT32_MAX;
        r.nameGap = INT32_MAX;
        r.suffixGap = INT32_MIN;
        r.itemLayout[1][4] = INT32_MAX;
        r.itemLayout[2][0] = INT32_MAX;
        r.itemLayout[2][2] = INT32_MIN;
        r.itemOrder[1] = 99;
        r.wrapChar = 77;
        r.arrangement = -5;
        r.jointSeparator = u'・';
        DisplayList list;
        LayoutAddressSideArea(r, el, AddressContext{}, metrics, list);
        EXPECT_FALSE(list.runs.empty()) << type;
        for (const GlyphRun& run : list.runs)
            for (const Glyph& g : run.glyphs)
                EXPECT_TRUE(Inside({g.x, g.y, g.x + g.width, g.y + g.height}, r.rect)) << type << " " << run.elementKind << "," << run.elementIndex << " " << g.x << "," << g.y << " size " << run.size;
    }
}

}  // namespace
