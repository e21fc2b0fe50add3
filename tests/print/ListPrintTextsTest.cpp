// The list print's page texts, copies, spooler codes and border widths.
#include <gtest/gtest.h>

#include "TestText.h"
#include "print/core/ListPrintTexts.h"

namespace {

using pctest::Utf8;

// The year keeps its last two digits, so 2000 becomes "00", and each single digit gets a leading
// zero. The hour runs to 23.
TEST(ListPrintTexts, StampHasTwoDigitsEach)
{
    const ListPrintStamp stamp = MakeListPrintStamp(2027, 1, 5, 9, 3);
    EXPECT_EQ(Utf8(stamp.date), "27/01/05");
    EXPECT_EQ(Utf8(stamp.time), "09:03");
    const ListPrintStamp end = MakeListPrintStamp(2000, 12, 31, 23, 59);
    EXPECT_EQ(Utf8(end.date), "00/12/31");
    EXPECT_EQ(Utf8(end.time), "23:59");
}

// Codes are accepted in upper or lower case and in full-width form, as ％Ｔ shows. A "%" that starts
// no known code is copied as it is: in "%%D" the first one stays and the scan goes on to expand
// "%D", giving "%26/12/17". %F takes the book's name and %M the title.
TEST(ListPrintTexts, HeaderCodes)
{
    const ListPrintStamp stamp = MakeListPrintStamp(2026, 12, 17, 6, 5);
    const std::u16string book = u"山田家の住所録", title = u"年賀状2027";
    struct Case {
        const char16_t* text;
        const char* expected;
    } cases[] = {
        {u"印刷日 %D", "印刷日 26/12/17"},
        {u"％Ｔ現在", "06:05現在"},
        {u"%f／%m", "山田家の住所録／年賀状2027"},
        {u"％ｄ %t", "26/12/17 06:05"},
        {u"100%X達成", "100%X達成"},
        {u"割引50%", "割引50%"},  // a "%" at the end stays
        {u"%%D", "%26/12/17"},
        {u"", ""},
        {u"鈴木 一郎 様", "鈴木 一郎 様"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(ExpandHeaderText(c.text, book, stamp, title)), c.expected) << Utf8(c.text);
}

// The limit applies to the expanded text, not to the six characters typed: three names of 100 make
// 300, so the third is cut after 56 characters.
TEST(ListPrintTexts, HeaderIsCutAt256)
{
    const ListPrintStamp stamp = MakeListPrintStamp(2026, 1, 1, 0, 0);
    const std::u16string many(100, u'あ');
    const std::u16string text = u"%F%F%F";
    const std::u16string out = ExpandHeaderText(text, many, stamp, u"");
    EXPECT_EQ(out.size(), 256u);
    EXPECT_EQ(out, std::u16string(256, u'あ'));
}

// The page number replaces the "?", or stands alone when the template is empty. A part number is
// added only when the page has several parts, and then even for the first: part 1 of 4 gives
// "1-1", while part 1 of 1 gives just the page.
TEST(ListPrintTexts, PageNumbers)
{
    struct Case {
        const char16_t* pageTemplate;
        int page, part, parts;
        const char* expected;
    } cases[] = {
        {u"-?-", 3, 2, 2, "-3-2-"},
        {u"-?-", 12, 1, 1, "-12-"},
        {u"", 7, 1, 1, "7"},
        {u"", 7, 3, 3, "7-3"},
        {u"第?頁", 2, 1, 1, "第2頁"},
        {u"?", 1, 1, 4, "1-1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(PageNumberText(c.pageTemplate, c.page, c.part, c.parts)), c.expected)
            << Utf8(c.pageTemplate) << " page " << c.page;
}

// In each case driverCopies times softwareCopies equals the copies wanted. The work is never
// shared out: 10 copies with a driver limit of 5 become 1 by 10, not 5 by 2.
TEST(ListPrintTexts, CopiesGoToTheDriverOnlyWhenItCanMakeThemAll)
{
    struct Case {
        int wanted, maxCopies, driver, software;
    } cases[] = {
        {10, 5, 1, 10},   // the driver makes at most 5: the program repeats
        {5, 5, 5, 1},
        {3, 999, 3, 1},
        {2, 1, 1, 2},     // no copy support
        {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const ListPrintCopies plan = PlanListPrintCopies(c.wanted, c.maxCopies);
        EXPECT_EQ(plan.driverCopies, c.driver) << c.wanted << " of " << c.maxCopies;
        EXPECT_EQ(plan.softwareCopies, c.software) << c.wanted << " of " << c.maxCopies;
    }
}

// Results from -5 to -2 each have a code of their own, here with no last error set. For -1 the
// last error decides, and several values may lead to the same code. What matches nothing, such as
// -1 with 5 or a result of 0, gives back the caller's code.
TEST(ListPrintTexts, SpoolerFailures)
{
    // Stands for the code of the step that failed; it must come back unchanged when no mapping
    // applies.
    constexpr std::uint32_t caller = 0x0F8010BF;
    struct Case {
        int result;
        std::uint32_t lastError, expected;
    } cases[] = {
        {-5, 0, list_print::kNoMemory},
        {-4, 0, list_print::kNoSpace},
        {-3, 0, list_print::kCancelled},
        {-2, 0, list_print::kCancelled},
        {-1, 8, list_print::kNoMemory},
        {-1, 14, list_print::kNoMemory},
        {-1, 15, list_print::kPrinterGone},
        {-1, 1905, list_print::kPrinterGone},
        {-1, 112, list_print::kNoSpace},
        {-1, 39, list_print::kNoSpace},
        {-1, 62, list_print::kNoSpace},
        {-1, 63, list_print::kCancelled},
        {-1, 1223, list_print::kCancelled},
        {-1, 5, caller},  // access denied: the step's own code
        {0, 0, caller},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapListPrintError(c.result, c.lastError, caller), c.expected)
            << c.result << " / " << c.lastError;
}

// The widths do not rise steadily with the style (40 at 9, then 20 at 10), so each of the 16
// styles is checked on its own. Styles outside 0 to 15 give 0, the same as style 0.
TEST(ListPrintTexts, BorderWidths)
{
    const int expected[16] = {0, 20, 40, 60, 20, 40, 60, 80, 20, 40, 20, 40, 80, 80, 120, 80};
    for (int style = 0; style < 16; ++style)
        EXPECT_EQ(BorderLineWidth(style), expected[style]) << style;
    EXPECT_EQ(BorderLineWidth(16), 0);
    EXPECT_EQ(BorderLineWidth(-1), 0);
}

}  // namespace

namespace {

// Items 0 to 3 append %D, %T, %F and %M; 4 and -1 leave the text alone. A code takes two
// characters, so with the limit of 100 a text of 98 still gets it and one of 99 comes back
// unchanged, without half a code.
TEST(ListPrintTexts, TheCodeMenuAppendsItsCodeWhileTheTextFits)
{
    const std::u16string ninetyNine(99, u'年');
    const std::u16string ninetyEight(98, u'年');
    struct {
        std::u16string text;
        int item;
        std::u16string result;
    } const cases[] = {
        {u"", 0, u"%D"},
        {u"年賀状名簿 ", 2, u"年賀状名簿 %F"},
        {u"%F 印刷日 ", 0, u"%F 印刷日 %D"},
        {u"時刻", 1, u"時刻%T"},
        {u"", 3, u"%M"},
        {ninetyEight, 1, ninetyEight + u"%T"},
        {ninetyNine, 1, ninetyNine},  // 101 characters would not fit
        {u"住所録", 4, u"住所録"},
        {u"住所録", -1, u"住所録"},
    };
    // On a failure the text's length is printed instead of the text, as the length is what decides
    // the cases at the limit.
    for (const auto& c : cases)
        EXPECT_EQ(WithHeaderCode(c.text, c.item, 100), c.result) << c.item << " " << c.text.size();
}

}  // namespace
