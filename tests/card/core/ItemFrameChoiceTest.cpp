// The item frames dialog's choice as a frame holds it: the element lists of
// combined entries and joint names, the texts around the item, the
// line-break codes, and reading a frame back into the same choice.
#include <gtest/gtest.h>

#include "card/core/ItemFrameChoice.h"

namespace {

using namespace itemframe;

// Two helper functions and one table of worked cases drive this suite. BuildContent turns a Choice
// into the Content a frame holds, and ReadContent goes the other way; the same table feeds both
// directions, so a row added there is checked for building and for the round trip. The later tests
// check the lookup functions directly, without a frame: positions against codes, joining texts,
// the pop-up for an item, and the pairs behind combined ids.
Choice AddressChoice(int id, int popup, int format, int wrapCode = -1) {
    Choice c;
    c.itemId = id;
    c.popup = popup;
    c.format = format;
    c.wrapCode = wrapCode;
    return c;
}

// A sender item is identified by its text instead of an id, so itemId keeps whatever default
// Choice gives it. An empty sender name stands for the current sender, any other for a stored one.
Choice SenderChoice(const char16_t* item, const char16_t* sender, int popup, int format, int wrapCode = -1) {
    Choice c;
    c.senderTab = true;
    c.senderItem = item;
    c.senderName = sender;
    c.popup = popup;
    c.format = format;
    c.wrapCode = wrapCode;
    return c;
}

// Works on a copy, so it can wrap either helper inside the table. It ticks useTexts even when both
// texts are empty, which the ticked-but-empty case relies on.
Choice WithTexts(Choice c, const char16_t* prefix, bool prefixBreak, const char16_t* suffix, bool suffixBreak) {
    c.useTexts = true;
    c.prefix = prefix;
    c.prefixBreak = prefixBreak;
    c.suffix = suffix;
    c.suffixBreak = suffixBreak;
    return c;
}

// One choice with the Content expected from it. There is no field for hasTexts, because the test
// compares that with the choice's own useTexts.
struct BuildCase {
    const char* what;
    Choice choice;
    std::vector<Element> elements;
    std::u16string prefix, suffix;
    // The code expected in the frame, which can differ from the one in the choice: the date case
    // passes 4 and expects -1.
    int wrapCode;
};

// The table is a function-local static, built at the first call and then shared, so the tests must
// treat it as read-only.
const std::vector<BuildCase>& BuildCases() {
    // In these rows an address element starts with -1 and then its item id, while a sender element
    // starts with a group number and an index. The joining text sits on the first element of a
    // pair: id 10000 with format 2 gives 34 carrying "\r\n" and then 35 carrying nothing. Joint
    // name 18 with format 1 likewise becomes two elements, 14 with option 3 followed by 18 with
    // option 0.
    static const std::vector<BuildCase> cases{
        {"住所1＋住所2 joined by a line break, commas breaking lines",
         AddressChoice(10000, kJoinPopup, 2, 1),
         {{-1, 34, 0, u"\r\n", u""}, {-1, 35, 0, u"", u""}}, u"", u"", 1},
        {"勤務先住所1＋2 run together, no line-break character",
         AddressChoice(10002, kJoinPopup, 0, -1),
         {{-1, 50, 0, u"", u""}, {-1, 51, 0, u"", u""}}, u"", u"", -1},
        {"the last combined pair with a blank between",
         AddressChoice(10008, kJoinPopup, 1, 0),
         {{-1, 153, 0, u" ", u""}, {-1, 154, 0, u"", u""}}, u"", u"", 0},
        {"連名1 with the family name",
         AddressChoice(18, kJointNamePopup, 1),
         {{-1, 14, 3, u"", u""}, {-1, 18, 0, u"", u""}}, u"", u"", -1},
        {"連名3 alone", AddressChoice(24, kJointNamePopup, 0), {{-1, 24, 0, u"", u""}}, u"", u"", -1},
        {"the name, family name only", AddressChoice(14, kNamePopup, 1), {{-1, 14, 1, u"", u""}}, u"", u"", -1},
        {"a birthday as next year's age", AddressChoice(64, kDatePopup, 5), {{-1, 64, 5, u"", u""}}, u"", u"", -1},
        {"a date pop-up gives no line-break character even when one is left over",
         AddressChoice(47, kDateFormatPopup, 3, 4), {{-1, 47, 3, u"", u""}}, u"", u"", -1},
        {"住所1 breaking at ／ with 〒 and 様方 on their own lines",
         WithTexts(AddressChoice(34, kLineBreakPopup, 0, 2), u"〒100-0001", true, u"様方", true),
         {{-1, 34, 0, u"", u""}}, u"〒100-0001\r\n", u"\r\n様方", 2},
        {"texts ticked but empty still set the frame's texts",
         WithTexts(AddressChoice(46, kNoOptionPopup, 0), u"", false, u"", false),
         {{-1, 46, 0, u"", u""}}, u"", u"", -1},
        {"the sender's 連名2 with the family name, a stored sender",
         SenderChoice(u"連名2", u"山田 太郎", kJointNamePopup, 1),
         {{5, 0, 1, u" ", u"山田 太郎"}, {5, 2, 0, u"", u"山田 太郎"}}, u"", u"", -1},
        {"the sender's 部署名1＋部署名2 with a blank, current sender",
         SenderChoice(kSenderDepartments, u"", kJoinPopup, 1, 5),
         {{3, 0, 0, u" ", u""}, {3, 1, 0, u"", u""}}, u"", u"", 5},
        {"the sender's 住所1＋住所2 on two lines",
         SenderChoice(kSenderAddresses, u"鈴木 花子", kJoinPopup, 2, -1),
         {{1, 0, 0, u"\r\n", u"鈴木 花子"}, {1, 1, 0, u"", u"鈴木 花子"}}, u"", u"", -1},
        {"the sender's name, given name only",
         SenderChoice(u"氏名", u"", kNamePopup, 2), {{5, 0, 2, u"", u""}}, u"", u"", -1},
        {"the sender's 住所2 breaking at spaces, with a suffix",
         WithTexts(SenderChoice(u"住所2", u"", kLineBreakPopup, 0, 0), u"", false, u"内", false),
         {{1, 1, 0, u"", u""}}, u"", u"内", 0},
    };
    return cases;
}

TEST(ItemFrameChoice, ChoicesBecomeTheFramesElementList) {
    for (const BuildCase& c : BuildCases()) {
        const Content content = BuildContent(c.choice);
        EXPECT_EQ(content.elements, c.elements) << c.what;
        // A ticked break becomes part of the stored text, after the prefix but before the suffix:
        // "様方" with its break is expected as "\r\n様方".
        EXPECT_EQ(content.prefix, c.prefix) << c.what;
        EXPECT_EQ(content.suffix, c.suffix) << c.what;
        // Follows the tick and not the texts, so two empty strings still count as texts being set.
        EXPECT_EQ(content.hasTexts, c.choice.useTexts) << c.what;
        EXPECT_EQ(content.wrapCode, c.wrapCode) << c.what;
    }
}

// An unrecognised name yields an empty list instead of a fallback item. A Content without elements
// is in turn refused by ReadContent.
TEST(ItemFrameChoice, AnUnknownSenderItemGivesNoElements) {
    EXPECT_TRUE(BuildContent(SenderChoice(u"住所3", u"", kNoOptionPopup, 0)).elements.empty());
}

// A frame opened for a change shows what made it, so that OK without a
// change writes the same list again.
TEST(ItemFrameChoice, AFrameReadBackGivesTheChoiceThatMadeIt) {
    for (const BuildCase& c : BuildCases()) {
        const Content content = BuildContent(c.choice);
        Choice read;
        // Stops the whole test at the first unreadable frame, since the comparisons below need a
        // filled choice.
        ASSERT_TRUE(ReadContent(content, read)) << c.what;
        Choice expected = c.choice;
        // Content does not record which pop-up was showing, so reading gives kNoOptionPopup
        // whatever the original was.
        expected.popup = kNoOptionPopup;
        // Compared with the built frame and not with the original choice, because a code dropped
        // while building cannot be recovered: the date row's 4 comes back as -1.
        expected.wrapCode = content.wrapCode;
        // Empty texts leave the box unticked.
        expected.useTexts = !content.prefix.empty() || !content.suffix.empty();
        EXPECT_EQ(read, expected) << c.what;
        // The pop-up and the tick are the two inputs that reading cannot restore in full. They
        // must be put back before building again; otherwise the ticked-but-empty row, for one,
        // would start from an unticked box.
        read.popup = c.choice.popup;
        read.useTexts = c.choice.useTexts;
        EXPECT_EQ(BuildContent(read), content) << c.what << ": applied again unchanged";
    }
}

// A prefix alone does not make a frame readable; the element list decides.
TEST(ItemFrameChoice, AFrameWithoutElementsIsNotRead) {
    Content empty;
    empty.prefix = u"前";
    Choice read;
    EXPECT_FALSE(ReadContent(empty, read));
}

TEST(ItemFrameChoice, LineBreakPositionsAndCodes) {
    // Indexed by list position, and not in numeric order: code 0 sits at position 4, and position
    // 6 holds 7 ahead of 5 and 6. Position 0 holds -1, meaning no line-break character.
    const int codes[kLineBreakEntries] = {-1, 1, 2, 3, 0, 4, 7, 5, 6};
    for (int position = 0; position < kLineBreakEntries; ++position) {
        EXPECT_EQ(LineBreakCodeAt(position), codes[position]) << position;
        // The two functions must stay exact inverses over the list, or a frame read back would
        // show another entry than the one chosen.
        EXPECT_EQ(LineBreakPositionOf(codes[position]), position) << codes[position];
    }
    // Codes outside the list fall back to position 0, the entry for no character.
    for (int code : {8, 9, -2, 100})
        EXPECT_EQ(LineBreakPositionOf(code), 0) << code;
    // Valid positions run from 0 to 8, so 9 is the first one past the end and gives -1.
    EXPECT_EQ(LineBreakCodeAt(9), -1);
}

// The positions equal the format values used with kJoinPopup in the table, so format 2 there joins
// with "\r\n". A text that matches none of them reads back as position 0, which joins with
// nothing.
TEST(ItemFrameChoice, JoiningTexts) {
    EXPECT_EQ(JoinTextAt(0), u"");
    EXPECT_EQ(JoinTextAt(1), u" ");
    EXPECT_EQ(JoinTextAt(2), u"\r\n");
    EXPECT_EQ(JoinPositionOf(u"\r\n"), 2);
    EXPECT_EQ(JoinPositionOf(u" "), 1);
    EXPECT_EQ(JoinPositionOf(u"　"), 0) << "a full-width blank is none of them";
}

TEST(ItemFrameChoice, ThePopupOfEachEntry) {
    // The rows pair up to show what decides. Ids 35 and 10000 share type 1 and sub-type 103 yet
    // differ, so the id must count; id 45 differs by sub-type alone, 801 against 800; ids 64 and
    // 47 share type 4, but the one showing an age gets another pop-up.
    struct Case {
        const char* what;
        int id, type, subType, popup;
    } const address[] = {
        {"氏名", 14, 1, 1, kNamePopup},
        {"連名1", 18, 1, 1, kJointNamePopup},
        {"住所1", 34, 1, 102, kLineBreakPopup},
        {"住所2", 35, 1, 103, kLineBreakPopup},
        {"住所1＋住所2", 10000, 1, 103, kJoinPopup},
        {"会社住所 sub-type 106", 50, 1, 106, kLineBreakPopup},
        {"a combined entry of sub-type 107", 10002, 1, 107, kJoinPopup},
        {"生年月日 shows an age", 64, 4, 0, kDatePopup},
        {"記念日 92 shows an age", 92, 4, 0, kDatePopup},
        {"another date", 47, 4, 0, kDateFormatPopup},
        {"a picture", 45, 9, 801, kPicturePopup},
        {"other data of type 9", 45, 9, 800, kNoOptionPopup},
        {"電話番号", 37, 1, 0, kNoOptionPopup},
    };
    for (const Case& c : address)
        EXPECT_EQ(PopupForAddressItem(c.id, c.type, c.subType), c.popup) << c.what;
    // Sender items have no id or type here, so the name alone selects the pop-up.
    struct SenderCase {
        const char16_t* name;
        int popup;
    } const sender[] = {
        {u"氏名", kNamePopup},       {kSenderAddresses, kJoinPopup}, {kSenderDepartments, kJoinPopup},
        {u"住所1", kLineBreakPopup}, {u"部署名2", kLineBreakPopup},  {u"連名4", kJointNamePopup},
        {u"備考1", kNoOptionPopup},  {u"〒", kNoOptionPopup},        {u"役職名", kNoOptionPopup},
    };
    for (const SenderCase& c : sender)
        EXPECT_EQ(PopupForSenderItem(c.name), c.popup);
}

TEST(ItemFrameChoice, CombinedEntriesAndTheirItems) {
    int first = 0, second = 0;
    // The pair comes back through the two reference arguments.
    ASSERT_TRUE(CombinedPair(10005, first, second));
    EXPECT_EQ(first, 135);
    EXPECT_EQ(second, 180);
    // Combined ids run from 10000 to 10008, and the neighbours on both sides are refused.
    EXPECT_FALSE(CombinedPair(10009, first, second));
    EXPECT_FALSE(CombinedPair(9999, first, second));
    EXPECT_EQ(CombinedIdOfSecond(35), 10000);
    EXPECT_EQ(CombinedIdOfSecond(154), 10008);
    // The reverse lookups depend on the role in the pair: 34 is the first item of 10000, so
    // searching for it as a second finds nothing.
    EXPECT_EQ(CombinedIdOfSecond(34), -1);
    EXPECT_EQ(CombinedIdOfFirst(120), 10003);
}

}  // namespace
