// The sender record's defaults and the tables between field kinds, layout
// pairs and the names the user sees.
#include <gtest/gtest.h>

#include "services/senders/core/SenderFields.h"

namespace {

// The record starts with an old name to show that the reset clears earlier texts and does not
// merely add what is missing.
TEST(SenderFields, FreshRecordHasTheContactLabelsAndTheJointNamesShown) {
    CSprData record;
    record.MakeAssoc();
    record.At(10).SetText(u"前の氏名");
    ResetSenderRecord(record);
    for (int kind = kFirstSenderField; kind <= kLastSenderField; ++kind) {
        const std::u16string expected = kind == 18 ? u"TEL" : kind == 19 ? u"FAX" : kind == 20 ? u"e-mail" : u"";
        // Empty fields must be present as items, so a caller can use what Find returns for any
        // field kind after a reset.
        ASSERT_NE(record.Find(kind), nullptr) << kind;
        EXPECT_EQ(SenderFieldText(record, kind), expected) << kind;
    }
    EXPECT_EQ(record.Find(kSenderKindKey)->ToInt32(), 1);
    EXPECT_FALSE(record.Find(kSenderAllLabelsKey)->ToBool());
    // 23 fields and the two settings checked above, with nothing else left over.
    EXPECT_EQ(record.Count(), 25);
}

// Takes each kind through all four functions: kind to pair, pair to kind, pair to name and name to
// pair. The numbers follow no simple rule; 30 and 32 are both of type 3, with 31 of type 4 between
// them. Because each name leads back to its own pair, no two fields can share a name.
TEST(SenderFields, EveryKindMapsToItsPairAndBack) {
    const struct {
        int kind, type, index;
    } cases[] = {{10, 5, 0}, {11, 6, 0}, {12, 0, 0}, {13, 1, 0}, {14, 1, 1}, {15, 7, 0}, {16, 7, 1}, {17, 7, 2},
                 {18, 8, 0}, {19, 8, 1}, {20, 8, 2}, {21, 5, 1}, {22, 5, 2}, {23, 5, 3}, {24, 5, 4}, {25, 6, 1},
                 {26, 6, 2}, {27, 6, 3}, {28, 6, 4}, {29, 2, 0}, {30, 3, 0}, {31, 4, 0}, {32, 3, 1}};
    for (const auto& c : cases) {
        // -1 is no valid result, so a function that leaves its output unwritten is noticed.
        int type = -1, index = -1, kind = -1;
        SenderFieldToLayout(c.kind, type, index);
        EXPECT_EQ(std::pair(type, index), std::pair(c.type, c.index)) << c.kind;
        ASSERT_TRUE(SenderFieldFromLayout(c.type, c.index, kind));
        EXPECT_EQ(kind, c.kind);
        std::u16string name;
        ASSERT_TRUE(SenderFieldName(c.type, c.index, name)) << c.kind;
        int backType = -1, backIndex = -1;
        ASSERT_TRUE(SenderFieldFromName(name, backType, backIndex));
        EXPECT_EQ(std::pair(backType, backIndex), std::pair(c.type, c.index));
    }
}

TEST(SenderFields, UnknownKindsPairsAndNamesChangeNothing) {
    int type = 9, index = 9, kind = 0;
    // 9 and 33 lie just outside the range of kinds, 10 to 32. SenderFieldToLayout returns nothing,
    // so a caller can recognise an unknown kind only by its unchanged values.
    for (int unknown : {9, 33, 100, 101}) {
        SenderFieldToLayout(unknown, type, index);
        EXPECT_EQ(std::pair(type, index), std::pair(9, 9)) << unknown;
    }
    // Type 5 ends at index 4, the fourth joint name, and there is no type 9.
    EXPECT_FALSE(SenderFieldFromLayout(5, 5, kind));
    EXPECT_FALSE(SenderFieldFromLayout(9, 0, kind));
    std::u16string name = u"そのまま";
    EXPECT_FALSE(SenderFieldName(0, 1, name));
    EXPECT_EQ(name, u"そのまま");
    EXPECT_FALSE(SenderFieldFromName(u"住所3", type, index));
    EXPECT_FALSE(SenderFieldFromName(u"住所１", type, index)) << "full-width digit is another name";
    EXPECT_EQ(std::pair(type, index), std::pair(9, 9));
}

// The label list's index of each item pair: the postal code, the company and
// the title have one label whatever the variant; unknown pairs give the
// variant, so a caller that checks the list's length finds nothing there.
TEST(SenderFields, ItemPairsNameTheirLabelIndex) {
    // This lookup accepts more than SenderFieldName: that one refuses (0, 1), while here type 0
    // gives 12 for the variant 3 as well. Known pairs give the field's kind, such as 24 for (5,
    // 4). One step further, (5, 5) is unknown and gives 5.
    const struct {
        int group, variant, index;
    } cases[] = {{0, 0, 12}, {0, 3, 12}, {1, 0, 13}, {1, 1, 14}, {1, 2, 2},  {2, 0, 29},  {2, 7, 29},
                 {3, 0, 30}, {3, 1, 32}, {3, 2, 2},  {4, 0, 31}, {4, 1, 31}, {5, 0, 10},  {5, 4, 24},
                 {6, 0, 11}, {6, 1, 25}, {6, 4, 28}, {7, 0, 15}, {7, 2, 17}, {8, 0, 18},  {8, 1, 19},
                 {8, 2, 20}, {8, 3, 3},  {9, 7, 7},  {5, 5, 5},  {-1, 0, 0}, {7, 40, 40}};
    for (const auto& c : cases)
        EXPECT_EQ(GetItemLabelIndex(c.group, c.variant), c.index) << c.group << "," << c.variant;
}

TEST(SenderFields, FieldListKeepsItsOrder) {
    std::vector<std::u16string> names{u"old"};
    // The list is replaced, not extended, so "old" must be gone.
    ListSenderFieldNames(names);
    // The order is not that of the kinds. Each joint name is followed by its note, each contact
    // label stands before its contact, and the second department comes before the title although
    // its kind, 32, is higher.
    const std::vector<std::u16string> expected{
        u"氏名",          u"備考",    u"〒",            u"住所1",   u"住所2",         u"連名1",   u"備考1",
        u"連名2",         u"備考2",   u"連名3",         u"備考3",   u"連名4",         u"備考4",   u"連絡先見出し1",
        u"連絡先1",       u"連絡先見出し2", u"連絡先2", u"連絡先見出し3", u"連絡先3", u"会社名",  u"部署名1",
        u"部署名2",       u"役職名"};
    EXPECT_EQ(names, expected);
}

}  // namespace
