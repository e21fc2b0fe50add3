// Senders made from address records and address records from senders.
#include <gtest/gtest.h>

#include <map>

#include "services/senders/core/SenderConversion.h"
#include "services/senders/core/SenderFields.h"

namespace {

using Items = std::map<int, std::u16string>;

// MakeAssoc turns the record into one with keys and must come before At, which then adds each key.
// An empty text still makes an item, and the conversions tell that apart from an absent one.
CSprData Record(const Items& items) {
    CSprData record;
    record.MakeAssoc();
    for (const auto& [key, text] : items)
        record.At(key).SetText(text);
    return record;
}

// Collects the text items under keys 0 to 199. Numbers and flags are passed over, so the sender's
// kind never appears here. Find leaves absent keys absent, which lets a test compare whole
// records.
Items ConvertedTextsOf(const CSprData& record) {
    Items out;
    for (int key = 0; key < 200; ++key)
        if (const CSprData* v = record.Find(key); v && v->Tag() == qn::spr::kTagString)
            out[key] = std::u16string(v->TextView());
    return out;
}

// Case, full or half width and the two kana scripts make no difference to a label, but the whole
// label has to match: 電話 is known and 電話２ is not. The second item is 16 above the first, as with
// TEL at 37 and 53. An unknown label leaves both at 0.
TEST(SenderConversion, ContactLabelsByKind) {
    const struct {
        std::u16string label;
        int first;  // 0: not recognised
    } cases[] = {
        {u"TEL", 37},  {u"tel", 37},      {u"ＴＥＬ", 37},     {u"電話", 37},     {u"でんわ", 37},  {u"デンワ", 37},
        {u"携帯", 39}, {u"携帯電話", 39}, {u"E-MAIL", 42},     {u"メール", 42},   {u"ﾒｰﾙｱﾄﾞﾚｽ", 42}, {u"FAX", 38},
        {u"ファックス", 38}, {u"ﾎﾟｹﾍﾞﾙ", 40}, {u"PHS", 41}, {u"homepage", 44}, {u"ホームページ", 44},
        {u"電話２", 0}, {u"", 0},          {u"自宅", 0},
    };
    for (const auto& c : cases) {
        int first = 0, second = 0;
        EXPECT_EQ(ContactLabelToItems(c.label, first, second), c.first != 0);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.first ? c.first + 16 : 0);
    }
}

TEST(SenderConversion, NewSenderNameTakesTheFirstFreeNumber) {
    EXPECT_EQ(NewSenderName({}), u"差出人1");
    // 1 and 3 are taken, so the gap at 2 is filled before 4 is tried. 自宅 takes no number.
    EXPECT_EQ(NewSenderName({u"差出人1", u"差出人3", u"自宅"}), u"差出人2");
    std::vector<std::u16string> full;
    // None of these names has the numbered form, so the refusal comes from the number of senders
    // alone and not from a taken number.
    for (int i = 0; i < kMaxSenders; ++i)
        full.push_back(u"S" + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    EXPECT_EQ(NewSenderName(full), std::nullopt);
}

// Address items move to sender fields with other keys, for example 14 to 10 and 33 to 12. Contacts
// go into three places, each with its label three keys above, and the sender is then checked for
// what was left out.
TEST(SenderConversion, SenderFromAnAddressRecord) {
    CSprData sender;
    ASSERT_TRUE(SenderFromAddressRecord(Record({{14, u"佐藤　一郎"},
                                                {33, u"514-0004"},
                                                {34, u"三重県津市栄町1-2-3"},
                                                {35, u"グランドメゾン津 305号"},
                                                {18, u"花子"},
                                                {178, u"第二課"},
                                                {48, u"課長"},
                                                {37, u"059-224-0000"},
                                                {38, u""},
                                                {42, u"ichiro@example.jp"}}),
                                        sender));
    const Items texts = ConvertedTextsOf(sender);
    EXPECT_EQ(texts.at(10), u"佐藤　一郎");
    EXPECT_EQ(texts.at(12), u"514-0004");
    EXPECT_EQ(texts.at(13), u"三重県津市栄町1-2-3");
    EXPECT_EQ(texts.at(14), u"グランドメゾン津 305号");
    EXPECT_EQ(texts.at(21), u"花子");
    EXPECT_EQ(texts.at(32), u"第二課");
    EXPECT_EQ(texts.at(31), u"課長");
    // The fax item 38 is present but empty, so it takes no place and the mail moves up to the
    // second one.
    EXPECT_EQ(std::pair(texts.at(18), texts.at(15)), std::pair(std::u16string(u"TEL"), std::u16string(u"059-224-0000")));
    EXPECT_EQ(std::pair(texts.at(19), texts.at(16)), std::pair(std::u16string(u"e-mail"), std::u16string(u"ichiro@example.jp")));
    // No contact is left for the third place. Its text is empty, and its label is the one a fresh
    // sender record has there.
    EXPECT_EQ(std::pair(texts.at(20), texts.at(17)), std::pair(std::u16string(u"e-mail"), std::u16string()));
    EXPECT_EQ(sender.Find(kSenderKindKey)->ToInt32(), 1);

    // Seven contacts compete for three places. Telephone 37, mobile 39 and mail 42 win; fax,
    // pager, PHS and home page are dropped although fax comes before mobile by key. The same
    // sender object is used again, so the earlier contacts must be overwritten.
    ASSERT_TRUE(SenderFromAddressRecord(Record({{37, u"1"}, {38, u"2"}, {39, u"3"}, {40, u"4"}, {41, u"5"},
                                                {42, u"6"}, {44, u"7"}}),
                                        sender));
    const Items all = ConvertedTextsOf(sender);
    EXPECT_EQ((std::vector{all.at(18), all.at(19), all.at(20)}), (std::vector<std::u16string>{u"TEL", u"携帯", u"e-mail"}));
    EXPECT_EQ((std::vector{all.at(15), all.at(16), all.at(17)}), (std::vector<std::u16string>{u"1", u"3", u"6"}));

    EXPECT_FALSE(SenderFromAddressRecord(Record({{15, u"読み"}, {16, u"様"}}), sender)) << "nothing a sender takes";
    EXPECT_TRUE(SenderFromAddressRecord(Record({{14, u""}}), sender)) << "an empty item counts";
    // A value that is a plain number and not a record with keys is refused.
    EXPECT_FALSE(SenderFromAddressRecord(CSprData(3), sender));
}

TEST(SenderConversion, AddressRecordFromASender) {
    CSprData sender;
    // The reset gives the record its keys and default labels, so the loop below only has to write
    // the fields that differ.
    ResetSenderRecord(sender);
    // Two contacts are telephones under different labels, TEL and 電話. The note 25 belongs to the
    // first joint name.
    const Items fields{{10, u"佐藤　一郎"}, {11, u"（自宅）"}, {12, u"514-0004"}, {13, u"三重県津市栄町1-2-3"},
                       {14, u"グランドメゾン津 305号"}, {21, u"花子"}, {25, u"同居"}, {29, u"株式会社ソフト表現"},
                       {30, u"営業部"}, {32, u"第二課"}, {31, u"課長"},
                       {18, u"TEL"}, {15, u"059-224-0000"}, {19, u"電話"}, {16, u"03-0000-0000"},
                       {20, u"ﾒｰﾙ"}, {17, u"ichiro@example.jp"}};
    for (const auto& [kind, text] : fields)
        sender.At(kind).SetText(text);
    CSprData address;
    SenderToAddressRecord(sender, address);
    // Postal code, both address lines and the contacts are written twice, the second time 16 keys
    // higher, as with 33 and 49. Name, note, joint names and company items are written once. The
    // three unused joint names still give empty items at 21, 24 and 27, because the reset left
    // them present in the sender.
    const Items expected{{14, u"佐藤　一郎"}, {36, u"（自宅）"}, {33, u"514-0004"}, {49, u"514-0004"},
                         {34, u"三重県津市栄町1-2-3"}, {50, u"三重県津市栄町1-2-3"},
                         {35, u"グランドメゾン津 305号"}, {51, u"グランドメゾン津 305号"},
                         {37, u"059-224-0000"}, {53, u"059-224-0000"},
                         {42, u"ichiro@example.jp"}, {58, u"ichiro@example.jp"},
                         {18, u"花子"}, {21, u""}, {24, u""}, {27, u""},
                         {46, u"株式会社ソフト表現"}, {47, u"営業部"}, {178, u"第二課"}, {48, u"課長"}};
    // Both telephone labels lead to item 37, where the first one stays. The maps are compared
    // whole, so an item too many fails as well as a missing one.
    EXPECT_EQ(ConvertedTextsOf(address), expected) << "電話 after TEL is dropped; notes after joint names have no item";
}

}  // namespace
