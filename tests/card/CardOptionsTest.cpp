// The card editor's options: each bit of the stored option word has one
// reader and is written only by its own writers.
#include <gtest/gtest.h>

#include "SettingsTestRoot.h"
#include "services/settings/UserSettings.h"
#include "card/CardOptions.h"

namespace {

// Every check runs on a store nobody has written to, so the expected values are the defaults the
// readers fall back on, and a changed default shows up here first.
TEST(CardOptions, AFreshStoreGivesTheUsualBehaviour) {
    SettingsTestRoot root;
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    EXPECT_FALSE(IsPictureDragDropEnabled(settings));
    EXPECT_TRUE(IsFitPictureToFrame(settings));
    EXPECT_TRUE(IsExitButtonUnfinishedEnd(settings));
    EXPECT_FALSE(IsNoSampleChoiceOnNewDocument(settings));
    EXPECT_FALSE(IsFreeSideResize(settings));
    EXPECT_FALSE(IsSelectIllustOnPictureScreen(settings));
    EXPECT_FALSE(IsSelectTextOnTextScreen(settings));
    EXPECT_TRUE(IsTrimOnPictureChange(settings));
    EXPECT_FALSE(IsManualTrimOnPictureChange(settings)) << "trims automatically";
    EXPECT_TRUE(IsUraSampleViewEnabled(&settings));
    // Without a settings object the view counts as enabled, and a write reports false instead of
    // succeeding.
    EXPECT_TRUE(IsUraSampleViewEnabled(nullptr));
    EXPECT_FALSE(SetUraSampleViewEnabled(nullptr, false));
}

TEST(CardOptions, WritersChangeOnlyTheirBits) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*write)(CUserSettings&, bool);
        int bits;
    };
    // The masks 0x0B, 0x74, 0x80 and 0x100 do not overlap and together make 0x1FF. Bit 0x02 also
    // lies inside 0x0B, so it has two writers.
    const Case cases[] = {
        {"picture operations", [](CUserSettings& s, bool on) { SetPictureOperationOptions(s, on, on, on); }, 0x0B},
        {"screen options", [](CUserSettings& s, bool on) { SetScreenOptions(s, on, on, on, on); }, 0x74},
        {"keep frame size", [](CUserSettings& s, bool on) { SetReplaceKeepsFrameSize(s, on); }, 0x02},
        {"trim", [](CUserSettings& s, bool on) { SetTrimOnPictureChange(s, on); }, 0x80},
        {"manual trim", [](CUserSettings& s, bool on) { SetManualTrimOnPictureChange(s, on); }, 0x100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsTestRoot root;
        CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        // Both starts are needed: from 0 the writer must set its bits, from 0x1FF it must clear
        // them. For trim (0x80), 0 becomes 0x80 and 0x1FF becomes 0x17F.
        for (int start : {0, 0x1FF}) {
            settings.SetVozodoOption(0x1FF, start);
            c.write(settings, start == 0);
            EXPECT_EQ(settings.GetVozodoOption() & ~c.bits, start & ~c.bits) << "other bits kept";
            EXPECT_EQ(settings.GetVozodoOption() & c.bits, start == 0 ? c.bits : 0);
        }
    }
}

TEST(CardOptions, EachReaderAnswersItsBit) {
    SettingsTestRoot root;
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    // The word is 0x129: four bits set and the other five clear, so a reader looking at a wrong
    // bit is likely to give the wrong answer. Manual trim (0x100) is set while trim (0x80) is
    // clear, which shows the two are read independently.
    settings.SetVozodoOption(0x1FF, 0x01 | 0x08 | 0x20 | 0x100);
    EXPECT_TRUE(IsPictureDragDropEnabled(settings));
    EXPECT_FALSE(IsFitPictureToFrame(settings));
    EXPECT_FALSE(IsExitButtonUnfinishedEnd(settings));
    EXPECT_TRUE(IsFreeSideResize(settings));
    EXPECT_FALSE(IsNoSampleChoiceOnNewDocument(settings));
    EXPECT_TRUE(IsSelectIllustOnPictureScreen(settings));
    EXPECT_FALSE(IsSelectTextOnTextScreen(settings));
    EXPECT_FALSE(IsTrimOnPictureChange(settings));
    EXPECT_TRUE(IsManualTrimOnPictureChange(settings));
    ASSERT_TRUE(SetUraSampleViewEnabled(&settings, false));
    EXPECT_FALSE(IsUraSampleViewEnabled(&settings));
}

}  // namespace
