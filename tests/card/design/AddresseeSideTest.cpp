// The addressee side filled from address records: what each frame shows
// after the engine's layout (numbers, place names, joint names, companies),
// which frames are made, and that filling is never an edit of the card.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "AddresseeSideFixture.h"
#include "addressbook/Adl.h"
#include "card/AreaElementList.h"
#include "card/design/AddressLayoutProfiles.h"

using addresseetest::AddresseeSide;
using addresseetest::Items;
using addresseetest::Utf8;

namespace {

// Frame types and element kinds of the address side.
enum { kPostal = 0, kAddress = 1, kName = 2, kSender = 3, kSenderPostal = 4 };

struct Shown {
    int type, kind, index;
    std::u16string_view text;  // as laid out; u"" for an element that shows nothing
};

struct RecordCase {
    const char* label;
    Items items;
    int tab;
    std::vector<Shown> shown;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.label; }

class RecordTable : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordTable, EachFrameShowsTheRecordAsWritten) {
    const RecordCase& c = GetParam();
    AddresseeSide side;
    side.Fill(side.AddRecord(c.items, c.tab));
    for (const Shown& s : c.shown) {
        SCOPED_TRACE(testing::Message() << "frame " << s.type << " element (" << s.kind << ", " << s.index << ")");
        EXPECT_EQ(Utf8(side.Shown(s.type, s.kind, s.index)), Utf8(std::u16string(s.text)));
    }
    EXPECT_TRUE(side.reported.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Records, RecordTable,
    ::testing::Values(
        RecordCase{"short_address",
                   {{14, u"山田　太郎"}, {16, u"様"}, {33, u"100-0001"}, {34, u"東京都千代田区千代田1-1"}},
                   11,
                   {{kPostal, 0, 0, u"1000001"},
                    {kAddress, 1, 0, u"東京都千代田区千代田一ー一"},
                    {kName, 5, 0, u"山田太郎"},
                    {kName, 6, 0, u"様"}}},
        RecordCase{"long_address_with_buildings",
                   {{14, u"高橋　美咲"},
                    {16, u"様"},
                    {33, u"060-0001"},
                    {34, u"北海道札幌市中央区北1条西2丁目1番地"},
                    {35, u"グランドメゾン301号"}},
                   11,
                   {{kAddress, 1, 0, u"北海道札幌市中央区北一条西二丁目一番地"},
                    {kAddress, 1, 1, u"グランドメゾン三〇一号"}}},
        RecordCase{"latin_letters_keep_their_digits",
                   {{14, u"中村　健"}, {16, u"様"}, {34, u"大阪府大阪市北区梅田3-1-1"}, {35, u"ＡＢＣビル2Ｆ"}},
                   11,
                   {{kAddress, 1, 0, u"大阪府大阪市北区梅田三ー一ー一"}, {kAddress, 1, 1, u"ＡＢＣビル２Ｆ"}}},
        RecordCase{"postal_mark_and_full_width_digits",
                   {{14, u"伊藤　誠"}, {16, u"様"}, {33, u"〒５１００８２２"}, {34, u"三重県四日市市芝田1-2-3"}},
                   11,
                   {{kPostal, 0, 0, u"5100822"}, {kAddress, 1, 0, u"三重県四日市市芝田一ー二ー三"}}},
        // Written as on an envelope, nine characters: every digit reaches the boxes.
        RecordCase{"postal_code_with_mark_and_hyphen",
                   {{14, u"森　由紀子"}, {16, u"様"}, {33, u"〒５１０－０８２２"}, {34, u"三重県四日市市芝田一丁目2-3"}},
                   11,
                   {{kPostal, 0, 0, u"5100822"}}},
        RecordCase{"postal_code_of_hokkaido_with_leading_zero",
                   {{14, u"佐々木　翔太"}, {16, u"様"}, {33, u"〒０６０－０００１"}, {34, u"北海道札幌市中央区北一条西2"}},
                   11,
                   {{kPostal, 0, 0, u"0600001"}}},
        RecordCase{"kanji_place_names_stay",
                   {{14, u"小林　一郎"},
                    {16, u"様"},
                    {34, u"愛知県一宮市本町2丁目5-8"},
                    {35, u"東京都八王子市元本郷町3-24-1"}},
                   11,
                   {{kAddress, 1, 0, u"愛知県一宮市本町二丁目五ー八"},
                    {kAddress, 1, 1, u"東京都八王子市元本郷町三ー二四ー一"},
                    {kName, 5, 0, u"小林一郎"}}},
        RecordCase{"no_postal_code",
                   {{14, u"渡辺　裕子"}, {16, u"様"}, {34, u"福岡県福岡市博多区博多駅前2-1-1"}},
                   11,
                   {{kPostal, 0, 0, u""}, {kAddress, 1, 0, u"福岡県福岡市博多区博多駅前二ー一ー一"}}},
        RecordCase{"company_at_work_address",
                   {{14, u"加藤　正"},
                    {16, u"様"},
                    {18, u"陽子"},
                    {19, u"様"},
                    {33, u"150-0001"},
                    {34, u"東京都渋谷区神宮前1-1"},
                    {46, u"(株)山本製作所"},
                    {47, u"営業部"},
                    {48, u"部長"},
                    {49, u"530-0001"},
                    {50, u"大阪府大阪市北区梅田1-2-3"},
                    {51, u"大阪駅前第3ビル12階"}},
                   12,
                   {{kPostal, 0, 0, u"5300001"},
                    {kAddress, 1, 0, u"大阪府大阪市北区梅田一ー二ー三"},
                    {kAddress, 1, 1, u"大阪駅前第三ビル十二階"},
                    {kName, 2, 0, u"株式会社山本製作所"},
                    {kName, 3, 0, u"営業部"},
                    {kName, 5, 0, u"加藤正"},
                    {kName, 5, 1, u""},
                    {kName, 6, 1, u""}}},
        // The list's 会社名 column typed beside a home address, nobody named:
        // the company is written to where the name goes.
        RecordCase{"company_only_beside_a_home_address",
                   {{16, u"御中"}, {33, u"542-8510"}, {34, u"大阪府大阪市中央区難波5-1-5"}, {46, u"株式会社　髙島屋"}},
                   11,
                   {{kPostal, 0, 0, u"5428510"},
                    {kAddress, 1, 0, u"大阪府大阪市中央区難波五ー一ー五"},
                    {kName, 2, 0, u"株式会社　髙島屋"},
                    {kName, 5, 0, u""},
                    {kName, 6, 0, u"御中"}}},
        RecordCase{"company_department_and_title_beside_a_home_address",
                   {{33, u"606-8501"}, {34, u"京都府京都市左京区吉田本町36-1"}, {46, u"有限会社 三室工務店"},
                    {47, u"総務部"}, {48, u"部長"}},
                   11,
                   {{kName, 2, 0, u"有限会社　三室工務店"}, {kName, 3, 0, u"総務部"}, {kName, 6, 0, u"様"}}},
        // A person's home card never shows the company of the work tab.
        RecordCase{"person_at_home_keeps_the_work_company_off",
                   {{14, u"山田　太郎"}, {16, u"様"}, {34, u"東京都千代田区千代田1-1"}, {46, u"株式会社　髙島屋"}},
                   11,
                   {{kName, 2, 0, u""}, {kName, 5, 0, u"山田太郎"}, {kName, 6, 0, u"様"}}},
        RecordCase{"joint_name_only_heads_the_card",
                   {{18, u"花子"}, {19, u"様"}, {34, u"東京都千代田区千代田1-1"}, {46, u"株式会社　髙島屋"}},
                   11,
                   {{kName, 2, 0, u""}, {kName, 5, 0, u"花子"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Whatever dash a user or an imported file put between the numbers, the
// vertical address shows the long vertical bar between kanji numerals, and
// the numerals of the place name stay as they are.
TEST(AddresseeSide, EveryKindOfDashBecomesTheVerticalBar) {
    for (const char16_t* address : {u"四日市市諏訪町1-2", u"四日市市諏訪町1‐2", u"四日市市諏訪町1－2",
                                    u"四日市市諏訪町1−2", u"四日市市諏訪町1―2", u"四日市市諏訪町1–2",
                                    u"四日市市諏訪町1ー2", u"四日市市諏訪町1ｰ2", u"四日市市諏訪町１－２"}) {
        AddresseeSide side;
        side.Fill(side.AddRecord({{14, u"山田　太郎"}, {33, u"510-0085"}, {34, address}}, 11));
        EXPECT_EQ(Utf8(side.Shown(kAddress, 1, 0)), Utf8(u"四日市市諏訪町一ー二")) << Utf8(address);
    }
    AddresseeSide side;
    side.Fill(side.AddRecord({{14, u"山田　太郎"}, {33, u"510-0085"}, {34, u"四日市市諏訪町1丁目2番地の3"}}, 11));
    EXPECT_EQ(Utf8(side.Shown(kAddress, 1, 0)), Utf8(u"四日市市諏訪町一丁目二番地の三"));
}

// A company without anybody to address is written to as a whole: "御中".
TEST(AddresseeSide, CompanyWithoutNameIsAddressedAsACompany) {
    AddresseeSide side;
    side.Fill(side.AddRecord({{46, u"株式会社テスト商事"}, {49, u"105-0011"}, {50, u"東京都港区芝公園4-2-8"}}, 12));
    EXPECT_EQ(Utf8(side.Shown(kName, 2, 0)), Utf8(u"株式会社テスト商事"));
    EXPECT_EQ(Utf8(side.Shown(kName, 6, 0)), Utf8(u"御中"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 0)), "<none>");
}

// Four joint names under the name: in order, each beside the one before,
// their given names starting level with the given name of the first.
TEST(AddresseeSide, FourJointNamesLineUpOnTheGivenNames) {
    AddresseeSide side;
    side.Fill(side.AddRecord(addresseetest::kFamilyOfFive));
    const std::u16string expected[5] = {u"佐藤一郎", u"花子", u"健太", u"美咲", u"翔"};
    int previousLeft = INT32_MAX;
    std::int32_t givenTop = -1;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Utf8(side.Shown(kName, 5, i)), Utf8(expected[i]));
        const auto runs = side.Runs(kName, 5, i);
        ASSERT_FALSE(runs.empty());
        ASSERT_TRUE(runs.front()->vertical);
        const PcxRect bounds = runs.front()->Bounds();
        EXPECT_LE(bounds.right, previousLeft) << "joint names run right to left";
        previousLeft = bounds.left;
        // The first name is laid out as family and given name; a joint name is a given name.
        const qn::pcx::Glyph& given = runs.back()->glyphs.front();
        if (i == 0) {
            ASSERT_EQ(runs.size(), 2u);
            givenTop = given.y;
        } else {
            EXPECT_EQ(given.y, givenTop) << "given name not level with the first";
        }
    }
    EXPECT_EQ(Utf8(side.Shown(kName, 6, 2)), Utf8(u"くん"));
}

// The head person (item 61) comes first and takes the family name of the
// first person; the others move down one slot.
TEST(AddresseeSide, HeadPersonComesFirstWithTheFamilyName) {
    AddresseeSide side;
    side.Fill(side.AddRecord({{14, u"鈴木　太郎"},
                              {16, u"様"},
                              {18, u"花子"},
                              {19, u"様"},
                              {21, u"次郎"},
                              {22, u"くん"},
                              {24, u"三郎"},
                              {27, u"四郎"},
                              {61, u"連名2"}}));
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 0)), Utf8(u"鈴木　次郎"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 6, 0)), Utf8(u"くん"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 1)), Utf8(u"太郎"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 6, 1)), Utf8(u"様"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 2)), Utf8(u"花子"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 3)), Utf8(u"三郎"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 4)), Utf8(u"四郎"));
}

// A print switch that is off leaves its items out; an empty main name with a
// printed joint name lets the joint name head the address.
TEST(AddresseeSide, PrintSwitchesDecideWhatIsPrinted) {
    AddresseeSide side;
    const int record = side.AddRecord({{14, u"田中　修"}, {16, u"様"}, {18, u"恵"}, {19, u"様"}, {34, u"京都府京都市"}});
    CSprData off;
    off.SetText(u"");
    ASSERT_GE(ADL_ChgRecordItem(record, 2, 99, off), 0);
    ASSERT_GE(ADL_ChgRecordItem(record, 2, 97, off), 0);
    side.Fill(record);
    EXPECT_EQ(Utf8(side.ElementText(kAddress, 1, 0)), "<none>");
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 0)), Utf8(u"恵"));
    EXPECT_EQ(Utf8(side.Shown(kName, 5, 1)), "");
}

// With the joint-names option on, joint names print for a company address too.
TEST(AddresseeSide, JointNamesWithCompanyFollowTheOption) {
    AddresseeSide side;
    const int record = side.AddRecord({{14, u"木村　拓"}, {16, u"様"}, {18, u"静香"}, {19, u"様"},
                                       {46, u"木村商店"}, {49, u"460-0008"}, {50, u"愛知県名古屋市中区栄3-1"}},
                                      12);
    side.Fill(record);
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 1)), "");
    PCX_GetDocumentData(side.Doc())->jointNamesWithCompany = 1;
    side.Fill(record);
    EXPECT_EQ(Utf8(side.Shown(kName, 5, 1)), Utf8(u"静香"));
    EXPECT_EQ(Utf8(side.Shown(kName, 2, 0)), Utf8(u"木村商店"));
}

// Changing the destination refills everything; the other address's items
// are emptied, and a mourning mark on the record changes nothing printed.
TEST(AddresseeSide, DestinationChangeRefillsAndOtherAddressesStayEmpty) {
    AddresseeSide side;
    const int record = side.AddRecord({{14, u"松本　潤"}, {16, u"様"}, {33, u"980-0021"}, {34, u"宮城県仙台市青葉区中央1-1"},
                                       {46, u"東北電子"}, {49, u"980-0811"}, {50, u"宮城県仙台市青葉区一番町4-7"}});
    ADLT_MIMAI_DATA mourning{2026, 2, 0};
    ADL_SetMimaiDataOne(record, 1, &mourning);
    side.Fill(record);
    EXPECT_EQ(Utf8(side.Shown(kPostal, 0, 0)), "9800021");
    EXPECT_EQ(Utf8(side.Shown(kName, 2, 0)), "");
    ASSERT_EQ(ADL_SetAtesakiTab(record, 12), 0);
    CUpdateHint hint;
    hint.recordId = record;
    side.binding->OnUpdate(kHintDestinationChanged, &hint);
    EXPECT_EQ(Utf8(side.Shown(kPostal, 0, 0)), "9800811");
    EXPECT_EQ(Utf8(side.Shown(kAddress, 1, 0)), Utf8(u"宮城県仙台市青葉区一番町四ー七"));
    EXPECT_EQ(Utf8(side.Shown(kName, 2, 0)), Utf8(u"東北電子"));
    EXPECT_EQ(Utf8(side.Shown(kName, 5, 0)), Utf8(u"松本潤"));
}

// Filling is no edit: the card stays unmodified, nothing can be undone, and
// frames are made only for texts to show.
TEST(AddresseeSide, FillingIsNeverAnEdit) {
    AddresseeSide side;
    PCX_SetEditFlag(side.Doc(), 0);
    side.Fill(side.AddRecord({{14, u"井上　陽"}, {16, u"様"}}));
    EXPECT_EQ(PCX_GetEditFlag(side.Doc()), 0);
    EXPECT_EQ(side.UndoCount(), 0);
    EXPECT_GE(side.AreaOf(kName), 0);
    EXPECT_EQ(side.AreaOf(kPostal), -1) << "no frame for an empty postal code";
    EXPECT_EQ(side.AreaOf(kAddress), -1);
}

// New frames take their usual places on the card; on a sheet of labels the
// card is one label, and on a label that short the address and the name go
// below the postal-code boxes (12-20 mm down) instead of into them.
TEST(AddresseeSide, NewFramesLieOnTheCardAndClearOfTheBoxes) {
    struct Case {
        const char* name;
        bool labels;
        PcxRect address, card;
    };
    const Case cases[] = {
        // 74-93 % across, 16-87 % down a 100 x 148 mm postcard.
        {"postcard", false, {7400, 2368, 9300, 12876}, {0, 0, 10000, 14800}},
        // A 90 x 50.8 mm label: 74-93 % across, from 3 mm below the boxes to 87 % down.
        {"A4 sheet of 2 x 5 labels", true, {6660, 2300, 8370, 4419}, {0, 0, 9000, 5080}},
    };
    for (const Case& c : cases) {
        AddresseeSide side;
        if (c.labels) {
            ASSERT_TRUE(pcxtest::PutOnLabelSheet(side.Doc())) << c.name;
        }
        side.Fill(side.AddRecord({{14, u"髙橋　一郎"}, {16, u"様"}, {33, u"514-8570"}, {34, u"三重県津市広明町13番地"}}));
        const PcxRect address = PCX_GetAreaData(side.Doc(), side.AreaOf(kAddress))->rect;
        EXPECT_EQ(address.left, c.address.left) << c.name;
        EXPECT_EQ(address.top, c.address.top) << c.name;
        EXPECT_EQ(address.right, c.address.right) << c.name;
        EXPECT_EQ(address.bottom, c.address.bottom) << c.name;
        const PcxRect boxes = PCX_GetAreaData(side.Doc(), side.AreaOf(kPostal))->rect;
        for (int type : {kPostal, kAddress, kName}) {
            const PcxRect r = PCX_GetAreaData(side.Doc(), side.AreaOf(type))->rect;
            EXPECT_TRUE(r.left >= c.card.left && r.top >= c.card.top && r.right <= c.card.right &&
                        r.bottom <= c.card.bottom)
                << c.name << ": frame " << type << " is off the card";
            if (type != kPostal) {
                EXPECT_GT(r.top, boxes.bottom) << c.name << ": frame " << type << " runs into the boxes";
            }
        }
    }
}

// Single item hints: a changed name is placed at once with its new text.
TEST(AddresseeSide, ItemHintsPlaceTheNewText) {
    AddresseeSide side;
    const int record = side.AddRecord({{14, u"山口　明"}, {16, u"様"}, {34, u"山口県山口市"}});
    side.Fill(record);
    CUpdateHint hint;
    hint.recordId = record;
    hint.itemId = 14;
    hint.text = L"山口　明美";
    side.binding->OnUpdate(kHintOneItemChanged, &hint);
    EXPECT_EQ(Utf8(side.Shown(kName, 5, 0)), Utf8(u"山口明美"));
    hint.itemId = 34;
    hint.text = L"山口県下関市竹崎町4-1";
    hint.secondText = L"シーモール2F";
    side.binding->OnUpdate(kHintItemPairChanged, &hint);
    EXPECT_EQ(Utf8(side.Shown(kAddress, 1, 0)), Utf8(u"山口県下関市竹崎町四ー一"));
    EXPECT_EQ(Utf8(side.Shown(kAddress, 1, 1)), Utf8(u"シーモール２Ｆ"));
    EXPECT_EQ(side.UndoCount(), 0);
}

// Inserted-item frames show the record too: a new record, and an item of
// the shown record changed in the book (hint 1); neither is an edit.
TEST(AddresseeSide, InsertedItemFramesFollowTheRecord) {
    AddresseeSide side;
    const int record = side.AddRecord({{14, u"髙橋　𠮷男"}, {16, u"様"}, {34, u"三重県津市広明町13番地"}});
    const int area = pcxtest::AddArea(side.Doc(), 9, {1000, 1000, 9000, 4000});
    PcxAreaRecord* frame = PCX_GetAreaData(side.Doc(), area);
    frame->writingDirection = 2;
    CAreaElementList list;
    list.Attach(frame);
    list.AddElement(-1, 14, 2, u"さん ", u"");
    list.AddElement(-1, 34, 0, u"", u"");
    PCX_SetEditFlag(side.Doc(), 0);
    PCX_UndoClear(side.Doc());
    const auto shown = [&] { return Utf8(pcxtest::Text(PCX_GetAreaData(side.Doc(), area)->frameText)); };

    side.Fill(record);
    EXPECT_EQ(shown(), Utf8(u"𠮷男さん 三重県津市広明町13番地"));
    CSprData moved;
    moved.SetText(u"三重県四日市市諏訪町1番5号");
    ASSERT_GT(ADL_ChgRecordItem(record, 2, 34, moved), 0);
    side.binding->OnUpdate(kHintItemChanged, nullptr);
    EXPECT_EQ(shown(), Utf8(u"𠮷男さん 三重県四日市市諏訪町1番5号"));

    // The card's number settings: kanji numerals for the first address line
    // of horizontal text; the name has no numbers to convert.
    PCX_GetDocumentData(side.Doc())->numeralWord = 0x4000 | 0x40;
    side.Fill(record);
    EXPECT_EQ(shown(), Utf8(u"𠮷男さん 三重県四日市市諏訪町一番五号"));
    PCX_GetDocumentData(side.Doc())->numeralWord = 0x40;  // the master bit off
    side.Fill(record);
    EXPECT_EQ(shown(), Utf8(u"𠮷男さん 三重県四日市市諏訪町1番5号"));
    EXPECT_EQ(PCX_GetEditFlag(side.Doc()), 0);
    EXPECT_EQ(side.UndoCount(), 0);
    EXPECT_TRUE(side.reported.empty());
}

// A person's name and honorific changed together, and a new head person:
// every slot is placed again, nothing is an edit.
TEST(AddresseeSide, PersonAndHeadPersonHints) {
    AddresseeSide side;
    const int record = side.AddRecord({{14, u"吉田　健一"}, {16, u"様"}, {18, u"明子"}, {19, u"様"}, {21, u"大輔"}});
    side.Fill(record);
    CUpdateHint hint;
    hint.recordId = record;
    hint.itemId = 18;
    hint.text = L"晶子";
    hint.secondText = L"さま";
    side.binding->OnUpdate(kHintPersonChanged, &hint);
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 1)), Utf8(u"晶子"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 6, 1)), Utf8(u"さま"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 0)), Utf8(u"吉田　健一"));

    // Joint name 2 heads the address: it takes the family name, the others move down.
    hint.itemId = 21;
    hint.text = nullptr;
    hint.secondText = nullptr;
    side.binding->OnUpdate(kHintHeadPersonChanged, &hint);
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 0)), Utf8(u"吉田　大輔"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 1)), Utf8(u"健一"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 6, 1)), Utf8(u"様"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 2)), Utf8(u"明子"));
    EXPECT_EQ(side.UndoCount(), 0);
    EXPECT_TRUE(side.reported.empty());

    // A changed item that is no name (an honorific) has no partner name: reported, nothing placed.
    hint.itemId = 16;
    hint.text = L"殿";
    side.binding->OnUpdate(kHintPersonChanged, &hint);
    EXPECT_EQ(side.reported, std::vector<std::uint32_t>{0x01010001u});
}

// The sender goes to the sender frame; its postal code to its own boxes.
TEST(AddresseeSide, SenderFillsTheSenderFrames) {
    AddresseeSide side;
    side.sender.fields[{0, 0}] = L"4600008";
    side.sender.fields[{1, 0}] = L"愛知県名古屋市中区栄3-15-33";
    side.sender.fields[{5, 0}] = L"岡田　直樹";
    side.binding->OnUpdate(kHintSenderChanged, nullptr);
    EXPECT_EQ(Utf8(side.Shown(kSenderPostal, 0, 0)), "4600008");
    EXPECT_EQ(Utf8(side.Shown(kSender, 1, 0)), Utf8(u"愛知県名古屋市中区栄三ー一五ー三三"));
    EXPECT_EQ(Utf8(side.Shown(kSender, 5, 0)), Utf8(u"岡田直樹"));  // family and given name apart
    EXPECT_EQ(side.UndoCount(), 0);
}

// On a reply card the sender stands in the addressee frames with "行".
TEST(AddresseeSide, ReplyCardCarriesTheSenderWithIki) {
    AddresseeSide side;
    PCX_GetDocumentData(side.Doc())->paperId = 1;
    ASSERT_TRUE(CAddresseeBinding::IsReplyCardPaper(side.Doc()));
    side.sender.fields[{1, 0}] = L"静岡県静岡市葵区追手町9-6";
    side.sender.fields[{5, 0}] = L"森　美穂";
    side.sender.fields[{6, 0}] = L"様";
    side.Fill(side.AddRecord({{14, u"宛名　なし"}, {16, u"様"}}));
    side.binding->OnUpdate(kHintSenderChanged, nullptr);
    EXPECT_EQ(Utf8(side.ElementText(kName, 5, 0)), Utf8(u"森　美穂"));
    EXPECT_EQ(Utf8(side.ElementText(kName, 6, 0)), Utf8(u"行"));
    EXPECT_EQ(Utf8(side.ElementText(kAddress, 1, 0)), Utf8(u"静岡県静岡市葵区追手町9-6"));
}

// The layouts confirmed in the layout dialogs are kept in the settings and
// come back for the next card, also after the program restarts.
TEST(AddresseeSide, ConfirmedLayoutComesBackAfterARestart) {
    AddresseeSide side;
    {
        CAddresseeLayoutProfile profile;
        EXPECT_EQ(profile.layout.suffixGap, 5461);
        EXPECT_EQ(profile.layout.itemLayout[1][2], 29000);
        EXPECT_EQ(profile.honorifics[0], L"御中");
        profile.layout.jointAlign = 3;
        profile.layout.itemLayout[1][2] = 27000;
        profile.honorifics[2] = L"殿";
        ASSERT_TRUE(profile.Save());
        CSenderLayoutProfile sender;
        EXPECT_EQ(sender.initialSuffixGap, 4094);
        sender.layout.jointSeparator = 0x30FB;
        ASSERT_TRUE(sender.Save());
    }
    const CAddresseeLayoutProfile restarted;
    EXPECT_EQ(restarted.layout.jointAlign, 3);
    EXPECT_EQ(restarted.layout.itemLayout[1][2], 27000);
    EXPECT_EQ(restarted.honorifics[2], L"殿");
    EXPECT_EQ(CSenderLayoutProfile().layout.jointSeparator, 0x30FB);

    side.Fill(side.AddRecord({{14, u"石井　聡"}, {16, u"様"}}));
    const PcxAreaRecord* name = PCX_GetAreaData(side.Doc(), side.AreaOf(kName));
    EXPECT_EQ(name->jointAlign, 3);
    EXPECT_EQ(name->itemLayout[1][2], 27000);
    EXPECT_EQ(name->writingDirection, 1);
}

}  // namespace
