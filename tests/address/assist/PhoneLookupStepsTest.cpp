#include <gtest/gtest.h>

#include "address/assist/core/PhoneLookupSteps.h"
#include "misc/core/Cp932.h"

// What the phone-number lookup hands to the area-code search and the number
// it makes of the search's answer.

using namespace qn::assist;

TEST(PhoneLookupStepsTest, FullWidthNumbersBecomeHalfWidth) {
    EXPECT_EQ(PhoneAscii(HalfWidthPhone(u"０３－３５０１－１２３４")), "03-3501-1234");
    EXPECT_EQ(PrepareAreaSearchGroups(PhoneAscii(u"03ー3501ー1234")).digits, "0335011234");  // 長音 typed for a hyphen
    EXPECT_EQ(HalfWidthPhone(u"０５９－３４５－１２３４"), u"059-345-1234");
    EXPECT_EQ(HalfWidthPhone(u"03(1234)5678"), u"03(1234)5678");
}

TEST(PhoneLookupStepsTest, TheNumberIsSplitForTheSearchFields) {
    struct Case {
        const char* number;
        const char *first, *second, *third;
        bool separated;
    } cases[] = {
        {"059-345-1234", "059", "345", "1234", true},
        {"0593451234", "059345", "", "1234", false},   // cut after the sixth digit
        {"059345-1234", "059345", "", "1234", true},   // first group already six digits
        {"03-1234-5678", "03", "1234", "5678", true},
        {"03(1234)5678", "03", "1234", "5678", true},
        {"059345", "059345", "", "", false},           // six digits or fewer: as typed
        {"0593", "0593", "", "", false},
        {"09012345678", "090123", "", "45678", false},
        {"", "", "", "", false},
    };
    for (const Case& c : cases) {
        const AreaSearchGroups g = PrepareAreaSearchGroups(c.number);
        EXPECT_EQ(g.first, c.first) << c.number;
        EXPECT_EQ(g.second, c.second) << c.number;
        EXPECT_EQ(g.third, c.third) << c.number;
        EXPECT_EQ(g.separated, c.separated) << c.number;
    }
    EXPECT_EQ(AreaSearchKey("059", "345"), "059-345");
    EXPECT_EQ(AreaSearchKey("059345", ""), "059345");
}

TEST(PhoneLookupStepsTest, TheFoundExchangeGetsTheSubscriberDigits) {
    struct Case {
        const char* typed;
        const char* found;
        const char* number;
    } cases[] = {
        {"0593451234", "059-345", "059-345-1234"},
        {"059-345-1234", "059-345", "059-345-1234"},
        {"03-501-1234", "03-3501", "03-3501-1234"},   // renumbered exchange, subscriber kept
        {"0312345678", "03-1234", "03-1234-5678"},
        {"0593451234", "059-346", "059-346"},         // the user chose another exchange
        {"059345", "059-345", "059-345"},             // nothing to append
        {"0593451234", "0593-45-1234", "0593-45-1234"},  // eight characters or more: as found
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberAfterAreaSearch(c.found, PrepareAreaSearchGroups(c.typed)), c.number) << c.typed;
}

TEST(PhoneLookupStepsTest, FieldsAlreadyEnteredWinOverTheLookup) {
    PhoneLookupRecord in;
    in.name = u"𠮷田 太郎";
    in.reading = u"ﾖｼﾀﾞ ﾀﾛｳ";
    PhoneLookupRecord out;
    out.name = u"候補";
    out.postalCode = u"510-0001";
    out.address = u"三重県四日市市八田";
    KeepEnteredFields(in, out);
    EXPECT_EQ(out.name, u"𠮷田 太郎");
    EXPECT_EQ(out.reading, u"ﾖｼﾀﾞ ﾀﾛｳ");
    EXPECT_EQ(out.postalCode, u"510-0001");
    EXPECT_EQ(out.address, u"三重県四日市市八田");
}
