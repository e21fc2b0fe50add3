#include <gtest/gtest.h>

#include "address/assist/core/EntryRequest.h"
#include "address/assist/core/NameQuery.h"
#include "misc/core/Cp932.h"
#include "TestText.h"

namespace {

using namespace qn::assist;
TEST(EntryRequestTest, TheSearchTextIsWhatStandsBeforeTheCaret) {
    struct Case {
        const char* label;
        std::u16string text, selected;
        std::size_t caret;
        const char* expected;
    } cases[] = {
        {"caret at the end", u"三重県津市", u"", 5, "三重県津市"},
        {"caret inside", u"三重県津市広明町", u"", 3, "三重県"},
        {"a selection ending at the caret", u"三重県津市", u"津市", 5, "三重県"},
        {"a selection after the caret stays out anyway", u"三重県津市", u"津市", 3, "三重県"},
        {"a selection that is not the tail", u"三重県津市", u"三重", 5, "三重県津市"},
        {"everything selected", u"三重県", u"三重県", 3, ""},
        {"caret past the end", u"津市", u"", 9, "津市"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pctest::Utf8(SearchText(c.text, c.selected, c.caret)), c.expected) << c.label;
}

TEST(EntryRequestTest, ARequestCarriesThePrefixWithoutSpacesAndTheReading) {
    auto request = MakeRequest(u"山田　太 ", u"ﾛｳ", 1);
    ASSERT_TRUE(request);
    EXPECT_EQ(pctest::Utf8(request->prefix), "山田太");
    EXPECT_EQ(pctest::Utf8(request->reading), "ﾛｳ");
    EXPECT_TRUE(request->prefixHasText);
    EXPECT_EQ(request->fieldValue, 1);

    auto spacesOnly = MakeRequest(u"　 ", u"ﾀﾅｶ", 1);
    ASSERT_TRUE(spacesOnly);
    EXPECT_FALSE(spacesOnly->prefixHasText);
    EXPECT_FALSE(MakeRequest(u"　", u"", 1).has_value());  // nothing to search
    EXPECT_TRUE(MakeRequest(std::u16string(59, u'字'), u"", 1).has_value());
    EXPECT_FALSE(MakeRequest(std::u16string(60, u'字'), u"ｱ", 1).has_value());
}

TEST(EntryRequestTest, ThePopupSitsBesideTheTextAndStaysOnTheScreen) {
    const ScreenRect screen{0, 0, 1280, 1024};
    struct Case {
        const char* label;
        ScreenRect field;
        int width, height;
        std::size_t length;
        int x, y;
    } cases[] = {
        {"below, after three characters", {100, 200, 400, 224}, 300, 200, 3, 148, 222},
        {"above when it does not fit below", {100, 900, 400, 924}, 300, 200, 0, 112, 701},
        {"below when there is more room there though it does not fit", {100, 400, 400, 424}, 300, 700, 0, 112, 422},
        {"kept inside the right edge", {1000, 200, 1200, 224}, 300, 200, 10, 980, 222},
        {"a popup wider than the screen starts at its left", {100, 200, 400, 224}, 2000, 200, 0, 0, 222},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScreenPoint at = PopupPosition(c.field, c.width, c.height, c.length, screen);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST(EntryRequestTest, TheNamePopupAsksForSurnamesOrGivenNames) {
    EXPECT_EQ(NameKindFor(1, false), NameKind::Surname);
    EXPECT_EQ(NameKindFor(1, true), NameKind::GivenName);  // a surname stands before the caret
    EXPECT_EQ(NameKindFor(0, false), NameKind::GivenName);  // joint names
    struct Case {
        std::u16string reading;
        bool prefix;
        const char* key;
    } cases[] = {
        {u"ﾀﾅｶ", false, "ﾀﾅｶ"}, {u"ﾀﾅｶ", true, "ﾀﾅｶ*"}, {u"ﾀ", true, "ﾀ"},
        {u"ﾀﾅ?ｶ", false, "ﾀｶ"}, {u"?ﾀﾅ", false, "ﾀﾅ"}, {u"", true, ""},
        // A character outside the basic plane goes whole, never half of it.
        {u"𠮷?ﾀﾞ", false, "ﾀﾞ"}, {u"ﾖ𠮷?", false, "ﾖ"}, {u"𠮷𠮷?", false, "𠮷"}, {u"??ﾀ", false, "ﾀ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pctest::Utf8(NameKey(c.reading, c.prefix)), c.key) << pctest::Utf8(c.reading);
}

}  // namespace
