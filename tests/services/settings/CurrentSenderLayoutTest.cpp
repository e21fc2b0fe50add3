// The sender layout in use: which stored layout a card gets, when the
// settings are read again, what happens to unreadable layouts, which
// captions apply to a home or a company sender, and the choice surviving a
// restart of the program.
#include <windows.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "services/settings/CurrentSenderLayout.h"
#include "services/settings/UserSettings.h"
#include "misc/core/Cp932.h"
#include "tests/app/SettingsTestRoot.h"
#include "TestText.h"

namespace {

using pctest::Cp932;

// Returns a marker for an absent key, so a caption that is missing can be told from one stored as
// an empty text, as key 21 is in the default layout.
std::u16string Caption(const CSprData& layout, int key) {
    const CSprData* value = layout.Find(key);
    return value ? value->ToText().Str() : u"<missing>";
}

// Differs from the default layout in caption 18 and in the sender's kind, so a test can tell from
// either which of the two was loaded.
CSprData CompanyLayout() {
    CSprData layout;
    MakeDefaultSenderLayout(layout);
    layout.At(18).SetText(u"電話");
    layout.At(kSenderKindKey).SetLong(2);
    return layout;
}

class CurrentSender : public ::testing::Test {
protected:
    // Must stay ahead of settings: members are built in this order, and the store has to be
    // redirected before anything opens it.
    SettingsTestRoot root;
    CUserSettings settings;
    CSprData held;
    void SetUp() override { ASSERT_TRUE(settings.Open("PORTACD", "1.0")); }
    // Gives the name as code page 932 bytes, the form in which the settings hold it, so the tests
    // compare it with converted literals.
    std::string CurrentName() {
        CString name;
        return settings.GetCurrentSenderViewName(name) ? name.GetString() : "<none>";
    }
};

TEST_F(CurrentSender, FirstCallMakesSender1AndTheNextLoadsNothing) {
    // The empty string is a card that names no layout. The result 1 means that held was filled, 0
    // that it was left alone.
    EXPECT_EQ(EnsureCurrentSenderLayout(settings, &held, std::u16string()), 1);
    EXPECT_EQ(CurrentName(), Cp932("差出人1"));
    EXPECT_EQ(Caption(held, 18), u"TEL");
    EXPECT_EQ(Caption(held, 19), u"FAX");
    EXPECT_EQ(Caption(held, 20), u"e-mail");
    EXPECT_EQ(Caption(held, 21), u"");
    EXPECT_EQ(GetSenderAddressKind(held), 1);
    // The new default must reach the store as well as memory, so it is read back separately.
    CSprData stored;
    ASSERT_TRUE(settings.GetSenderViewLayout(Cp932("差出人1").c_str(), stored));
    EXPECT_EQ(Caption(stored, 18), u"TEL");

    // This edit exists only in memory and serves as a marker: a second read from the store would
    // put TEL back.
    held.At(18).SetText(u"changed in memory");
    EXPECT_EQ(EnsureCurrentSenderLayout(settings, &held, std::u16string()), 0);
    EXPECT_EQ(Caption(held, 18), u"changed in memory") << "read again although the name is the same";
}

TEST_F(CurrentSender, TheCardsLayoutIsLoadedAndAnUnreadableOneRemoved) {
    ASSERT_EQ(EnsureCurrentSenderLayout(settings, &held, std::u16string()), 1);
    ASSERT_TRUE(settings.SetSenderViewLayout(Cp932("会社用").c_str(), CompanyLayout()));
    EXPECT_EQ(EnsureCurrentSenderLayout(settings, &held, u"会社用"), 1);
    EXPECT_EQ(CurrentName(), Cp932("会社用"));
    EXPECT_EQ(Caption(held, 18), u"電話");
    EXPECT_TRUE(IsCompanySender(held));

    // A layout whose stored block is damaged: removed, and the current one stays.
    const std::string broken = "USER\\System\\SENDERVIEWMANAGE\\" + Cp932("壊れた");
    // Written through the store directly, because SetSenderViewLayout would only produce a block
    // that can be read.
    const unsigned char junk[] = {0x13, 0x00, 0x40, 0xFF, 0x01};
    ASSERT_TRUE(settings.Store().SetBinary(broken.c_str(), " ", junk, sizeof junk));
    EXPECT_EQ(EnsureCurrentSenderLayout(settings, &held, u"壊れた"), 0);
    EXPECT_EQ(Caption(held, 18), u"電話");
    EXPECT_EQ(CurrentName(), Cp932("会社用"));
    CSprData gone;
    EXPECT_FALSE(settings.GetSenderViewLayout(Cp932("壊れた").c_str(), gone));
    CString name;
    // The name must be gone from the list too, not only from the lookup; otherwise it would still
    // be offered although nothing can be loaded for it. The loop ends at the first index without a
    // name.
    for (int i = 0; settings.GetSenderViewLayoutName(i, name); ++i)
        EXPECT_NE(std::string(name.GetString()), Cp932("壊れた"));
}

TEST_F(CurrentSender, OverlongOrMissingDocumentNames) {
    ASSERT_TRUE(settings.SetSenderViewLayout(Cp932("会社用").c_str(), CompanyLayout()));
    // Thirteen characters name no layout: the first stored layout is taken.
    EXPECT_EQ(EnsureCurrentSenderLayout(settings, &held, u"一二三四五六七八九十一二三"), 1);
    // The company layout is the only one stored, so it is what the fallback finds, and it also
    // becomes the current one.
    EXPECT_EQ(CurrentName(), Cp932("会社用"));
    // Without a card there is nothing to choose for.
    CSprData untouched;
    // No value means that there is no card, which differs from an empty name: the empty name gets
    // a layout, the missing card gets none and the object stays as it was.
    EXPECT_EQ(EnsureCurrentSenderLayout(settings, &untouched, std::nullopt), 0);
    EXPECT_FALSE(HoldsSenderLayout(untouched));
    EXPECT_EQ(EnsureCurrentSenderLayout(settings, nullptr, std::u16string()), 0);
}

TEST_F(CurrentSender, TheChoiceSurvivesARestart) {
    ASSERT_TRUE(settings.SetSenderViewLayout(Cp932("会社用").c_str(), CompanyLayout()));
    ASSERT_EQ(EnsureCurrentSenderLayout(settings, &held, u"会社用"), 1);
    CUserSettings restarted;
    ASSERT_TRUE(restarted.Open("PORTACD", "1.0"));
    CSprData fresh;
    // The card names nothing, so the company layout can only come from the current name that the
    // first object left in the store.
    EXPECT_EQ(EnsureCurrentSenderLayout(restarted, &fresh, std::u16string()), 1);
    EXPECT_EQ(Caption(fresh, 18), u"電話");
    EXPECT_TRUE(IsCompanySender(fresh));
}

// The rows sit on the edges of the ranges: 10 to 20 apply to both kinds, 21 to 28 to a home
// sender, 29 to 32 to a company. The all-labels flag joins the ranges but does not widen them, so
// 9 and 33 stay unused.
TEST(SenderLabels, ApplyByTheSendersKind) {
    CSprData home;
    MakeDefaultSenderLayout(home);
    CSprData company = CompanyLayout();
    CSprData all;
    MakeDefaultSenderLayout(all);
    all.At(kSenderAllLabelsKey).SetBool(true);
    struct Case {
        int index;
        bool home, company, all;
    };
    for (const Case& c : {Case{9, false, false, false}, Case{10, true, true, true}, Case{20, true, true, true},
                          Case{21, true, false, true}, Case{28, true, false, true}, Case{29, false, true, true},
                          Case{30, false, true, true}, Case{32, false, true, true}, Case{33, false, false, false}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(IsSenderLabelUsed(home, c.index), c.home);
        EXPECT_EQ(IsSenderLabelUsed(company, c.index), c.company);
        EXPECT_EQ(IsSenderLabelUsed(all, c.index), c.all);
    }
    // A kind that is neither 1 nor 2 is read as 1, a home sender, so a strange stored value still
    // gives a usable layout.
    CSprData odd;
    odd.MakeAssoc();
    odd.At(kSenderKindKey).SetLong(7);
    EXPECT_EQ(GetSenderAddressKind(odd), 1);
    EXPECT_FALSE(IsCompanySender(odd));
}

}  // namespace
