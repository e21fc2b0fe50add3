// Sender views in the user settings, and their take-over from an earlier
// version's card views and from the word processor's sender records.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/settings/SenderViewMigration.h"
#include "app/startup/SettingsMigration.h"
#include "services/settings/UserSettings.h"
#include "misc/core/Cp932.h"
#include "misc/core/SettingsStore.h"
#include "runtime/core/SprSerializer.h"
#include "tests/app/SettingsTestRoot.h"
#include "TestText.h"

namespace {

using pctest::Cp932;

// Tests how sender views are stored and how two older sources are turned into them: an earlier
// version's card views and the word processor's sender records. Helpers build small values,
// serialize them and plant them under the older products' keys; a migration subclass then runs its
// early and late phase and records each notice and question. The results are read back through the
// user settings. The checks cover name clashes, the limit on the number of layouts, which
// version's records are used, and whether the earlier tree may be removed.
CSprData TextList(std::initializer_list<const char16_t*> texts) {
    CSprData list;
    // List positions start at 1, so the counter is raised before it is used.
    int i = 0;
    for (const char16_t* t : texts)
        list.At(++i).SetText(t);
    return list;
}

// Elements 12 and 13 are the two the tests read back; 12 carries the view's name, so a layout can
// still be recognized after it was stored under another key.
CSprData Layout(const char16_t* name) {
    CSprData layout;
    layout.At(12).SetText(name);
    layout.At(13).SetText(u"東京都千代田区");
    return layout;
}

// Values are compared in serialized form, and the same bytes serve as the blocks written straight
// into a store.
std::vector<std::uint8_t> Bytes(const CSprData& v) { return qn::spr::Serialize(v); }

class SenderViewSettings : public ::testing::Test {
protected:
    SettingsTestRoot root;
    CUserSettings settings;
    void SetUp() override { ASSERT_TRUE(settings.Open("PORTACD", "1.0")); }
};

TEST_F(SenderViewSettings, LayoutsAndDefaultsRoundTrip) {
    const CSprData home = Layout(u"自宅");
    ASSERT_TRUE(settings.SetSenderViewLayout(Cp932("自宅").c_str(), home));
    CSprData back;
    // The out value holds a number beforehand, so the read must replace its old content.
    back.SetInt(7);
    ASSERT_TRUE(settings.GetSenderViewLayout(Cp932("自宅").c_str(), back));
    EXPECT_EQ(Bytes(back), Bytes(home));

    ASSERT_TRUE(settings.SetSenderViewDefault(TextList({u"a", u"b", u"c"})));
    // Both default lists are stored before either is read, so a shared place would show as a count
    // of 1 where 3 is expected.
    ASSERT_TRUE(settings.SetSenderViewDefault2(TextList({u"x"})));
    CSprData list;
    EXPECT_EQ(settings.GetSenderViewDefault(list), 3);
    EXPECT_EQ(list.Find(2)->TextView(), u"b");
    EXPECT_EQ(settings.GetSenderViewDefault2(list), 1);
    EXPECT_EQ(list.Find(1)->TextView(), u"x");

    CString name;
    EXPECT_TRUE(settings.GetSenderViewLayoutName(0, name));
    EXPECT_STREQ(name, Cp932("自宅").c_str());
    EXPECT_FALSE(settings.GetSenderViewLayoutName(1, name));
    EXPECT_STREQ(name, "") << "the name getter empties its out value";
}

TEST_F(SenderViewSettings, MissingOrDamagedBlocksReadAsNothing) {
    CSprData value;
    value.SetInt(7);
    EXPECT_FALSE(settings.GetSenderViewLayout("none", value));
    EXPECT_TRUE(value.IsNil()) << "the out value is emptied first";
    EXPECT_EQ(settings.GetSenderViewDefault(value), 0);

    std::vector<std::uint8_t> good = Bytes(TextList({u"a"}));
    // One stray byte follows a complete value. A reader that stops at the end of the first value
    // would accept this block, so the length has to be checked as well.
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    const struct {
        const char* label;
        std::vector<std::uint8_t> block;
    } cases[] = {
        {"bytes left over", longer},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"not a value", {'J', 'U', 'N', 'K', 1, 2, 3}},
    };
    for (const auto& c : cases) {
        // The default list lives in a value whose name is a single blank, which is not the same as
        // the key's unnamed value.
        ASSERT_TRUE(settings.Store().SetBinary("USER\\System\\SENDERVIEWMANAGE", " ", c.block.data(),
                                               static_cast<std::uint32_t>(c.block.size())));
        EXPECT_EQ(settings.GetSenderViewDefault(value), 0) << c.label;
        EXPECT_TRUE(value.IsNil()) << c.label;
    }
}

// The migration with its questions and notices recorded.
class RecordingMigration : public CSettingsMigration {
public:
    using CSettingsMigration::CSettingsMigration;
    // Notices are kept as "code:place" and questions with a leading "?", in one list, so a
    // comparison checks their order too.
    std::vector<std::string> said;
    // With 5 the take-over of the word processor's senders goes ahead; 6 declines it.
    int answer = 5;

protected:
    // No folder is ever found, so the migration gets no path from this call.
    bool GetFolder(const char*, int, std::wstring&) override { return false; }
    void ShowNotice(DWORD code, const char* place) override { said.push_back(std::to_string(code) + ":" + place); }
    int AskQuestion(DWORD code, const char* place) override {
        said.push_back("?" + std::to_string(code) + ":" + place);
        return answer;
    }
};

class SenderMigration : public SenderViewSettings {
protected:
    void Write(const char* store, const std::string& key, const char* name, const CSprData& value) {
        CProfileStore s;
        ASSERT_TRUE(s.Open(store, qn::misc::kStoreOpenWrite));
        std::vector<std::uint8_t> block = Bytes(value);
        ASSERT_TRUE(s.SetBinary(key.c_str(), name, block.data(), static_cast<std::uint32_t>(block.size())));
    }
    // An earlier version 1.0 with card views of these names; layouts are
    // stored only for the names in stored.
    void EarlierViews(std::initializer_list<const char16_t*> names, std::initializer_list<const char*> stored,
                      const char* current) {
        // The earlier tree keeps the list of names in the section's blank-named value and each
        // layout in a sub-key of its own. A name listed without a sub-key therefore stands for a
        // layout that cannot be read.
        Write("PtaPta\\1.0", "USER\\SYSTEM\\CARDVIEWMANAGE", " ", TextList(names));
        for (const char* name : stored) {
            // Stored names arrive as UTF-8 and are needed twice: as CP932 for the registry key and
            // as UTF-16 for the layout's name element.
            const std::u16string wide = qn::misc::Utf8ToUtf16(name);
            Write("PtaPta\\1.0", "USER\\SYSTEM\\CARDVIEWMANAGE\\" + Cp932(name), " ", Layout(wide.c_str()));
        }
        CProfileStore s;
        ASSERT_TRUE(s.Open("PtaPta\\1.0", qn::misc::kStoreOpenWrite));
        s.SetString("USER\\SYSTEM\\CARDVIEWMANAGE", "Value", Cp932(current).c_str());
    }
    // A missing product root and a missing 1.0 key both count as gone.
    bool EarlierTreeExists() {
        CProfileStore s;
        if (!s.Open("PtaPta", 0))
            return false;
        ProfileHandle h = s.OpenKey("1.0");
        s.CloseKey(h);
        return h != 0;
    }
    // A new object is asked each time, so the answer reflects the settings as stored after the
    // run. It includes the user's own layouts as well as those taken over.
    std::vector<std::string> Names() {
        CSenderViewMigration m(settings);
        return m.TakenNames();
    }
    // The late phase runs only after the early one succeeded, since the ASSERT leaves this helper
    // on failure.
    void RunBothPhases(RecordingMigration& m) {
        ASSERT_TRUE(m.RunEarlyPhase());
        m.RunLatePhase();
    }
};

TEST_F(SenderMigration, EarlierCardViewsBecomeSenderLayouts) {
    // The user already owns a layout called 自宅, so the earlier one of that name has to move aside
    // to 自宅(追加1).
    ASSERT_TRUE(settings.SetSenderViewLayout(Cp932("自宅").c_str(), Layout(u"mine")));
    EarlierViews({u"自宅", u"会社"}, {"自宅", "会社"}, "会社");
    RecordingMigration m(settings, root.UserRoot());
    RunBothPhases(m);

    const std::vector<std::string> expectedNames = {Cp932("会社"), Cp932("自宅"), Cp932("自宅(追加1)")};
    std::vector<std::string> names = Names();
    // The order of the stored names is not part of the check, so both lists are sorted before they
    // are compared.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = expectedNames;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    CSprData layout;
    ASSERT_TRUE(settings.GetSenderViewLayout(Cp932("自宅(追加1)").c_str(), layout));
    // Only the key was changed to avoid the clash; the name inside the layout is still the old
    // one.
    EXPECT_EQ(layout.Find(12)->TextView(), u"自宅");
    EXPECT_EQ(layout.Find(100)->ToInt32(), 1) << "marked as a sender layout";
    ASSERT_TRUE(settings.GetSenderViewLayout(Cp932("自宅").c_str(), layout));
    EXPECT_EQ(layout.Find(12)->TextView(), u"mine") << "the user's own layout is kept";
    CString current;
    ASSERT_TRUE(settings.GetCurrentSenderViewName(current));
    EXPECT_STREQ(current, Cp932("会社").c_str());
    EXPECT_EQ(m.said, (std::vector<std::string>{std::to_string(0x0F8011BE) + ":差出人情報",
                                                std::to_string(0x0F801168) + ":"}));
    EXPECT_FALSE(EarlierTreeExists()) << "everything was taken over";
}

TEST_F(SenderMigration, EarlierTreeStaysWhenALayoutIsLeftBehind) {
    const struct {
        const char* label;
        int storedBefore;  // layouts the user already has
        std::vector<const char*> stored;
        std::size_t namesAfter;
        bool fullNotice;
    } cases[] = {
        {"a layout cannot be read", 0, {"自宅"}, 1, false},
        {"the sender list fills up", 29, {"自宅", "会社"}, 30, true},
    };
    for (const auto& c : cases) {
        // Both the user's settings and the earlier tree are cleared, so the second case does not
        // inherit layouts from the first.
        settings.Store().DeleteKey("USER");
        CProfileStore earlier;
        ASSERT_TRUE(earlier.Open("PtaPta", qn::misc::kStoreOpenWrite));
        earlier.DeleteKey("1.0");
        for (int i = 0; i < c.storedBefore; ++i)
            settings.SetSenderViewLayout(("s" + std::to_string(i)).c_str(), Layout(u"x"));
        // The layouts are written in the loop below, because an initializer list cannot be made
        // from the vector in the table.
        EarlierViews({u"自宅", u"会社"}, {}, "");
        for (const char* name : c.stored) {
            const std::u16string wide = qn::misc::Utf8ToUtf16(name);
            Write("PtaPta\\1.0", "USER\\SYSTEM\\CARDVIEWMANAGE\\" + Cp932(name), " ", Layout(wide.c_str()));
        }
        RecordingMigration m(settings, root.UserRoot());
        RunBothPhases(m);
        // In the first case one of two listed views has a layout, which leaves 1 name. In the
        // second, 29 stored layouts plus one make 30, and the next finds no room.
        EXPECT_EQ(Names().size(), c.namesAfter) << c.label;
        const std::string full = std::to_string(0x0F801167) + ":";
        EXPECT_EQ(std::count(m.said.begin(), m.said.end(), full), c.fullNotice ? 1 : 0) << c.label;
        EXPECT_TRUE(EarlierTreeExists()) << c.label;
    }
}

// Sender records as the word processor keeps them.
CSprData ZuriValue(std::initializer_list<const char16_t*> records) {
    CSprData value;
    // The records sit two levels down: the element by name, then position 1, then the list. Each
    // record is one text whose fields end in ",//".
    value.At(u"差出人情報").At(1) = TextList(records);
    return value;
}

TEST_F(SenderMigration, WordProcessorSendersOfTheNewestVersion) {
    const std::string key = Cp932("USER\\Dialog\\作成情報");
    // Versions must be compared as numbers: as text "8.0" sorts after "18.0", and the old record
    // would win.
    Write("ZURI\\8.0", key, " ", ZuriValue({u"古い,//1,//"}));
    // Two of the four records survive. The one without a separator and the second 自宅 are dropped,
    // and the fifteen-character name is cut to its first twelve.
    Write("ZURI\\18.0", key, " ",
          ZuriValue({u"自宅,//山田太郎,//100-0001,//", u"no separator", u"自宅,//duplicate,//",
                     u"仕事用の長い名前です十二文字超,//会社,//"}));
    // Declining comes first and must leave the records where they are, because the second pass
    // expects the same question again.
    for (int answer : {6, 5}) {
        settings.Store().DeleteKey("USER");
        RecordingMigration m(settings, root.UserRoot());
        m.answer = answer;
        RunBothPhases(m);
        ASSERT_EQ(m.said, (std::vector<std::string>{"?" + std::to_string(0x0F80113A) + ":2008"})) << answer;
        if (answer == 6) {
            EXPECT_TRUE(Names().empty());
            continue;
        }
        std::vector<std::string> names = Names();
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = {Cp932("仕事用の長い名前です十二"), Cp932("自宅")};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
        CSprData layout;
        ASSERT_TRUE(settings.GetSenderViewLayout(Cp932("自宅").c_str(), layout));
        // The first field became the layout's name, so the second lands in element 12 and the
        // third in 13.
        EXPECT_EQ(layout.Find(12)->TextView(), u"山田太郎") << "the first record of a name wins";
        EXPECT_EQ(layout.Find(13)->TextView(), u"100-0001");
        EXPECT_TRUE(layout.Find(101)->ToBool());
        CString current;
        ASSERT_TRUE(settings.GetCurrentSenderViewName(current));
        // The names are fetched again because the local list was sorted above and no longer shows
        // the stored order.
        EXPECT_EQ(std::string(current.GetString()), Names().front()) << "the first stored layout becomes current";
    }
}

TEST_F(SenderMigration, WordProcessorRecordsFromTheMachineWhenTheUserHasNone) {
    std::wstring machine = root.UserRoot();
    // The four-letter last part of the user root is swapped for a path in the Machine branch
    // beside it.
    machine.replace(machine.size() - 4, 4, L"Machine\\ZURI\\12.0\\USER\\Dialog\\作成情報");
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, machine.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr),
              ERROR_SUCCESS);
    std::vector<std::uint8_t> block = Bytes(ZuriValue({u"家,//東京,//"}));
    ::RegSetValueExW(key, L" ", 0, REG_BINARY, block.data(), static_cast<DWORD>(block.size()));
    ::RegCloseKey(key);
    CSenderViewMigration m(settings);
    CSprData records;
    // The argument is an index into the known versions and not a version number: 5 stands for the
    // 12.0 key, as the label below confirms. An index without records gives 0.
    EXPECT_EQ(m.ReadSenders(5, records), 1);
    EXPECT_STREQ(CSenderViewMigration::VersionLabel(5), "12");
    EXPECT_EQ(m.ReadSenders(6, records), 0);
}

}  // namespace
