// The replace method of the picture screen, from the picture bits of the
// card option: the menu's check mark, the text beside it, and the bits a
// choice leaves.
#include <gtest/gtest.h>

#include "card/message/picture/PictureChangeMethod.h"

namespace {

// Two tables of option values drive the checks, one for reading the bits and one for writing them,
// and no row depends on another. The mark needs 0x002, while the text follows 0x080 and 0x100
// alone, so 0x180 gives the trimming text with no mark.
TEST(PictureChangeMethod, MarkAndTextFollowTheOptionBits) {
    const struct {
        int options;
        PictureChangeMethod checked;
        const wchar_t* text;
        bool fits;
        // Expected when the second argument is true; 0x180 stays false because it lacks 0x002.
        bool trimsWhenAsked;
    } cases[] = {
        {0x000, kMethodNone, L"枠にあわせる", false, false},
        {0x002, kMethodFitFrame, L"枠にあわせる", false, false},
        {0x082, kMethodAutoTrimming, L"自動トリミング", true, false},
        {0x182, kMethodOpenTrimming, L"トリミングを実行", true, true},
        {0x180, kMethodNone, L"トリミングを実行", false, false},
        {0x102, kMethodFitFrame, L"枠にあわせる", false, false},
        {134, kMethodAutoTrimming, L"自動トリミング", true, false},  // the setting's default
    };
    for (const auto& c : cases) {
        // A failure prints the options in decimal, so 0x182 shows as 386.
        EXPECT_EQ(CheckedChangeMethod(c.options), c.checked) << c.options;
        EXPECT_EQ(ChangeMethodText(c.options), c.text) << c.options;
        EXPECT_EQ(FitsReplacedPicture(c.options), c.fits) << c.options;
        EXPECT_EQ(OpensTrimmingAfterReplace(c.options, true), c.trimsWhenAsked) << c.options;
        EXPECT_FALSE(OpensTrimmingAfterReplace(c.options, false)) << "not when the user did not pick it";
    }
}

// 0x080 and 0x100 are rewritten together: fit frame turns 0x186 into 0x006, auto trimming turns
// 0x106 into 0x086, and kMethodNone leaves 0x086 as it was.
TEST(PictureChangeMethod, AChoiceSetsOnlyTheMethodBits) {
    const struct {
        int before;
        PictureChangeMethod method;
        int after;
    } cases[] = {
        {134, kMethodOpenTrimming, 0x186},
        {0x186, kMethodFitFrame, 0x006},
        {0x106, kMethodAutoTrimming, 0x086},
        {0x006, kMethodAutoTrimming, 0x086},
        {0x186, kMethodAutoTrimming, 0x086},
        {0x086, kMethodNone, 0x086},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseChangeMethod(c.before, c.method), c.after) << c.before << " " << c.method;
}

}  // namespace
