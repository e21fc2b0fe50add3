// The profile store and the user settings over a registry root of the test's own.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "services/settings/ProfileStore.h"
#include "services/settings/UserSettings.h"
#include "commands/CommandIds.h"
#include "misc/core/Cp932.h"
#include "misc/core/SettingsStore.h"
#include "tests/app/SettingsTestRoot.h"
#include "TestText.h"

namespace {

using pctest::Cp932;

// Opens the store for writing on a root of its own. The root is declared first, so it is in place
// before the store is opened and goes away after it.
class ProfileStoreTest : public ::testing::Test {
protected:
    SettingsTestRoot root;
    CProfileStore store;
    void SetUp() override { ASSERT_TRUE(store.Open("PORTACD\\1.0", qn::misc::kStoreOpenWrite)); }
};

// GetInt reports success even when it had to use the default. GetString tells the cases apart by
// its count, which includes the terminator: 1 for an empty default, 0 when there is neither a
// value nor a default.
TEST_F(ProfileStoreTest, MissingValuesGiveTheirDefaults) {
    int value = 0;
    EXPECT_TRUE(store.GetInt("USER\\System\\State", "Nothing", &value, 77));
    EXPECT_EQ(value, 77);

    char buffer[16];
    // Filled with a visible character, so that a buffer the call never wrote to cannot pass for an
    // empty string.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(store.GetString("USER\\System\\State", "Nothing", buffer, sizeof buffer, ""), 1);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(store.GetString("USER\\System\\State", "Nothing", buffer, sizeof buffer, nullptr), 0);
    // The count is that of the whole text, six characters and the terminator, although only "abc"
    // and a terminator fit into four bytes. A result larger than the buffer thus tells the caller
    // that the text was cut.
    EXPECT_EQ(store.GetString("USER\\System\\State", "Nothing", buffer, 4, "abcdef"), 7);
    EXPECT_STREQ(buffer, "abc");  // cut to the buffer
    EXPECT_EQ(store.GetBinary("USER\\System\\State", "Nothing", buffer, sizeof buffer), 0);
}

TEST_F(ProfileStoreTest, WrittenValuesReadBackWithTheirSizes) {
    // Three characters of two bytes each in code page 932, so the sizes below are 6 + 1 = 7.
    ASSERT_TRUE(store.SetString("USER\\A", "Text", Cp932(u"あいう").c_str()));  // 6 bytes
    ASSERT_TRUE(store.SetInt("USER\\A", "Number", -5));
    char buffer[32] = {};
    // Without a buffer the call only gives the size needed, however large the stated size is.
    EXPECT_EQ(store.GetString("USER\\A", "Text", nullptr, 0x7FFFFFFF, nullptr), 7);
    EXPECT_EQ(store.GetString("USER\\A", "Text", buffer, sizeof buffer, "default"), 7);
    int number = 0;
    store.GetInt("USER\\A", "Number", &number, 0);
    EXPECT_EQ(number, -5);
    // Takes the key's values with it: the number reads as its default 9 afterwards, not as -5.
    EXPECT_TRUE(store.DeleteKey("USER\\A"));
    store.GetInt("USER\\A", "Number", &number, 9);
    EXPECT_EQ(number, 9);
}

// An empty or null key name stands for the store's own key, and OpenKey returns the store's own
// handle for it. CloseKey must recognise that handle, or a usual open and close pair would shut
// the store.
TEST_F(ProfileStoreTest, KeyHandlesAndEnumeration) {
    EXPECT_EQ(store.OpenKey(""), store.Handle());
    EXPECT_EQ(store.OpenKey(nullptr), store.Handle());
    store.CloseKey(store.OpenKey(""));
    EXPECT_TRUE(store.SetInt("S\\one", "v", 1));  // the store stays open
    EXPECT_TRUE(store.SetInt("S\\two", "v", 2));

    ProfileHandle key = store.OpenKey("S");
    ASSERT_NE(key, 0u);
    char name[260];
    // Indexes start at 0, and the first one past the end gives 0, which is how a loop finds its
    // end. The order of the two names is not checked.
    EXPECT_GT(store.EnumKey(key, 0, name, sizeof name), 0);
    EXPECT_GT(store.EnumKey(key, 1, name, sizeof name), 0);
    EXPECT_EQ(store.EnumKey(key, 2, name, sizeof name), 0);
    store.CloseKey(key);
    // A handle of 0, as a failed OpenKey gives, enumerates nothing, so a caller's loop simply ends
    // at once.
    EXPECT_EQ(store.EnumKey(0, 0, name, sizeof name), 0);
}

TEST_F(ProfileStoreTest, ReopeningClosesTheEarlierHandleAndAClosedStoreFailsSafely) {
    // Counted after SetUp has opened the store. Opening it again adds one handle and must give one
    // back, so an equal count shows that nothing leaks.
    std::size_t before = root.Store().OpenHandleCount();
    ASSERT_TRUE(store.Open("PORTACD\\1.0", qn::misc::kStoreOpenWrite));
    EXPECT_EQ(root.Store().OpenHandleCount(), before);
    // After closing, a write fails but a read still succeeds with its default. A true result from
    // GetInt is therefore no proof that the store is open.
    store.Close();
    EXPECT_FALSE(store.SetInt("USER", "x", 1));
    int value = 0;
    EXPECT_TRUE(store.GetInt("USER", "x", &value, 3));
    EXPECT_EQ(value, 3);
}

// The user's and the machine's store get the same key path but different values. The reader must
// find Folder, which only the machine has, and must not fall back to the user's Shared.
TEST(ProfileReaderTest, ReadsTheMachineStoreOnly) {
    SettingsTestRoot root;
    CProfileStore user;
    ASSERT_TRUE(user.Open("Common\\Setup", qn::misc::kStoreOpenWrite));
    // A null key name writes directly into the key that was opened.
    user.SetInt(nullptr, "Shared", 1);
    ASSERT_EQ(root.Store().WriteMakerString(qn::misc::Hive::Machine, "Common\\Setup", "Folder", "C:\\P"), 0);

    CProfileReader reader;
    ASSERT_TRUE(reader.Open("Common\\Setup"));
    char buffer[32] = {};
    // Four characters and the terminator.
    EXPECT_EQ(reader.GetString(nullptr, "Folder", buffer, sizeof buffer, nullptr), 5);
    EXPECT_STREQ(buffer, "C:\\P");
    int shared = 0;
    reader.GetInt(nullptr, "Shared", &shared, -1);
    EXPECT_EQ(shared, -1);
}

class UserSettingsTest : public ::testing::Test {
protected:
    SettingsTestRoot root;
    CUserSettings settings;
    void SetUp() override { ASSERT_TRUE(settings.Open("PORTACD", "1.0")); }
};

// One row of the table of defaults. The getters differ in shape, so each is wrapped in a function
// giving a single int; the name serves only the failure message.
struct DefaultCase {
    const char* name;
    std::function<int(const CUserSettings&)> read;
    int expected;
};

// Adapts the getters that return a bool and hand their value back through a pointer. The odd start
// value shows up in the comparison if a getter writes nothing.
int Out(bool (CUserSettings::*getter)(int*) const, const CUserSettings& s) {
    int value = -12345;
    (s.*getter)(&value);
    return value;
}

TEST_F(UserSettingsTest, FreshStoreGivesEveryDefault) {
    // Where two results are added and 0 is expected, both start at 9, so a value left unwritten
    // makes the sum wrong. GetToolBox and GetToolBar fill two values at once and are read one at a
    // time.
    const DefaultCase cases[] = {
        {"VozodoOption", [](const CUserSettings& s) { return s.GetVozodoOption(); }, 134},
        {"Interval", [](const CUserSettings& s) { return s.GetBackupInterval(); }, 3},
        {"Idle", [](const CUserSettings& s) { return s.GetBackupIdle(); }, 5},
        {"Card", [](const CUserSettings& s) { return Out(&CUserSettings::GetCard, s); }, ID_住所録カードを表示},
        {"ToolPos", [](const CUserSettings& s) { int a = 0, b = 0; s.GetToolBox(&a, &b); return b; }, 5120},
        {"ToolBox", [](const CUserSettings& s) { int a = 0, b = 0; s.GetToolBox(&a, &b); return a; }, 1},
        {"ToolBarWide", [](const CUserSettings& s) { int a = 0, b = 0; s.GetToolBar(&a, &b); return b; }, 1},
        {"PaperLockUra", [](const CUserSettings& s) { int a = 9, b = 9; s.GetPaperLock(&a, &b); return a + b; }, 0},
        {"IndexBar", [](const CUserSettings& s) { int a = 9, b = 9; s.GetIndexBar(&a, &b); return a + b; }, 0},
        {"Version", [](const CUserSettings& s) { return Out(&CUserSettings::GetVersion, s); }, 0},
        {"StatusBar", [](const CUserSettings& s) { return Out(&CUserSettings::GetStatusBar, s); }, 1},
        {"Sound", [](const CUserSettings& s) { return Out(&CUserSettings::GetSound, s); }, 1},
        {"SoundFromFile", [](const CUserSettings& s) { return Out(&CUserSettings::GetSoundFromFile, s); }, 0},
        {"AddressIcon", [](const CUserSettings& s) { return Out(&CUserSettings::GetAddressIcon, s); }, 1},
        {"Left", [](const CUserSettings& s) { return Out(&CUserSettings::GetLeft, s); }, 0},
        {"ChkDigicamFDDrive", [](const CUserSettings& s) { return Out(&CUserSettings::GetChkDigicamFDDrive, s); }, 0},
        {"AutoList", [](const CUserSettings& s) { return s.GetAutoList(); }, 1},
        {"AutoFurigana", [](const CUserSettings& s) { return s.GetAutoFurigana(); }, 1},
        {"AutoCursor", [](const CUserSettings& s) { return s.GetAutoCursor(); }, 0},
        {"AutoSave", [](const CUserSettings& s) { return s.GetAutoSave(); }, 1},
        {"DefaultAtesaki", [](const CUserSettings& s) { return s.GetDefaultAtesaki(); }, 0},
        {"AddressHelper", [](const CUserSettings& s) { return s.GetAddressHelper(1); }, 1},
        {"SeimeiHelper_S", [](const CUserSettings& s) { return s.GetSeimeiHelper(2); }, 0},
        {"VozodoBackUp", [](const CUserSettings& s) { return s.GetVozodoBackUp(); }, 1},
        {"AdrBackUp", [](const CUserSettings& s) { return s.GetAdrBackUp(); }, 1},
        {"VozodoAutoBackUp", [](const CUserSettings& s) { return s.GetVozodoAutoBackUp(); }, 0},
        {"AdrAutoBackUp", [](const CUserSettings& s) { return s.GetAdrAutoBackUp(); }, 1},
        {"Confirm", [](const CUserSettings& s) { return s.GetBackupConfirm(); }, 0},
        {"LimitMargin", [](const CUserSettings& s) { return s.GetLimitMargin(); }, 0},
        {"UraSampleView", [](const CUserSettings& s) { return s.GetUraSampleView(); }, 1},
        {"ViewLayoutCount", [](const CUserSettings& s) { return s.GetViewLayoutCount(); }, 0},
    };
    for (const DefaultCase& c : cases)
        EXPECT_EQ(c.read(settings), c.expected) << c.name;

    // With nothing stored, the text getters leave the caller's string alone, so a caller can put
    // its own default there first. The flags of GetQnrFile are different: they are written as 0
    // even then, which takes the sum from 14 to 0.
    CString text = "unchanged";
    int flag0 = 7, flag1 = 7;
    EXPECT_EQ(settings.GetQnrFile(text, &flag0, &flag1), 0);
    EXPECT_STREQ(text, "unchanged");
    EXPECT_EQ(flag0 + flag1, 0);
    EXPECT_FALSE(settings.GetIllustFiles(text));
    EXPECT_EQ(settings.GetSoundFile(OperationSound::ZoomDown, text), 0);
    std::wstring keishou = L"keep";
    EXPECT_EQ(settings.GetDefaultKeishou(keishou), 0);
    EXPECT_EQ(keishou, L"keep");
}

// The switch is a free function and not part of one settings object, so it must be set back; left
// on, it would change the default in later tests of the same process. It matters here because no
// AutoList value is stored.
TEST_F(UserSettingsTest, AutoListDefaultsOffWhileStartingUp) {
    SetAutoListStartDefault(true);
    EXPECT_EQ(settings.GetAutoList(), 0);
    SetAutoListStartDefault(false);
    EXPECT_EQ(settings.GetAutoList(), 1);
}

// The address switches for 1 and 2 are separate: turning 1 off leaves 2 at its default of 1. For
// SeimeiHelper a value written under 3 is read back under 2, so these two share one place while 1
// has its own. The value 4 comes back whole, not reduced to 0 or 1.
TEST_F(UserSettingsTest, HelperSwitchesAreKeptPerKind) {
    settings.SetAddressHelper(1, 0);
    settings.SetSeimeiHelper(3, 4);
    EXPECT_EQ(settings.GetAddressHelper(1), 0);
    EXPECT_EQ(settings.GetAddressHelper(2), 1);
    EXPECT_EQ(settings.GetSeimeiHelper(1), 0);
    EXPECT_EQ(settings.GetSeimeiHelper(2), 4);
}

// Both flags go into one number, flag0 as 1 and flag1 as 2, so that 0 and 1 give 2 and both
// together give 3. Reading must split it into the same two flags.
TEST_F(UserSettingsTest, QnrFileOptionCombinesBothFlags) {
    const struct {
        int flag0, flag1, stored;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}};
    for (const auto& c : cases) {
        ASSERT_TRUE(settings.SetQnrFile("C:\\book.qnr", c.flag0, c.flag1, 0));
        int option = -1;
        // Reads the raw number past GetQnrFile, since an error made alike in packing and unpacking
        // would cancel out in a round trip.
        settings.Store().GetInt("USER\\System\\QnrFile", "Option", &option, -1);
        EXPECT_EQ(option, c.stored);
        CString path;
        int f0 = -1, f1 = -1;
        EXPECT_EQ(settings.GetQnrFile(path, &f0, &f1), 1);
        EXPECT_STREQ(path, "C:\\book.qnr");
        EXPECT_EQ(f0, c.flag0);
        EXPECT_EQ(f1, c.flag1);
    }
}

// The last argument chooses the place: 0 writes into the settings' own tree, as in the test above,
// and 1 writes under Common. A separate store is opened there because that key lies outside the
// tree of these settings.
TEST_F(UserSettingsTest, SharedQnrFileIsWrittenUnderCommon) {
    ASSERT_TRUE(settings.SetQnrFile("D:\\b.qnr", 1, 0, 1));
    CProfileStore common;
    ASSERT_TRUE(common.Open("Common\\QNRFILE", 0));
    char buffer[32] = {};
    EXPECT_GT(common.GetString(nullptr, "PtaPta", buffer, sizeof buffer, nullptr), 0);
    EXPECT_STREQ(buffer, "D:\\b.qnr");
}

// The first call returns 0 and leaves a mark, and later calls return 1. The mark is kept in the
// store and not in the object, so other settings opened on the same tree see it at once.
TEST_F(UserSettingsTest, SenderViewCheckIsFalseOnlyTheFirstTime) {
    EXPECT_EQ(settings.TestAndSetSenderViewCheck(), 0);
    EXPECT_EQ(settings.TestAndSetSenderViewCheck(), 1);
    CUserSettings other;
    ASSERT_TRUE(other.Open("PORTACD", "1.0"));
    EXPECT_EQ(other.TestAndSetSenderViewCheck(), 1);
}

TEST_F(UserSettingsTest, CardOptionWritersKeepBitsTheyDoNotOwn) {
    // Starts from the default 134, binary 10000110. Group A becomes 0x09, which clears 0x02, while
    // 0x04 and 0x80 lie outside the group and stay: 0x09 + 0x84 = 0x8D, or 141.
    ASSERT_TRUE(settings.SetVozodoOption(kCardOptionGroupA, 0x01 | 0x08));
    // 134 = 0x86: 0x02 of group A cleared, 0x04 and 0x80 kept.
    EXPECT_EQ(settings.GetVozodoOption(), 0x01 | 0x08 | 0x04 | 0x80);
    // The result is the bit in its own position, 0x80 and not 1, so callers should test it against
    // zero.
    EXPECT_EQ(settings.GetVozodoOptionBit(0x80), 0x80);
    EXPECT_EQ(settings.GetVozodoOptionBit(0x02), 0);
}

// Layouts are binary values found by name, and their sizes come back as plain byte counts, with no
// terminator added as there is for strings.
TEST_F(UserSettingsTest, NamedLayoutsAreListedReadAndDeleted) {
    const unsigned char a[] = {1, 2, 3};
    ASSERT_TRUE(settings.SetViewLayout(Cp932(u"一覧A").c_str(), a, sizeof a));
    ASSERT_TRUE(settings.SetViewLayout("B", a, 2));
    EXPECT_EQ(settings.GetViewLayoutCount(), 2);
    unsigned char buffer[8] = {};
    EXPECT_EQ(settings.GetViewLayout(Cp932(u"一覧A").c_str(), buffer, sizeof buffer), 3);
    EXPECT_EQ(buffer[2], 3);
    CString name;
    EXPECT_TRUE(settings.GetViewLayoutName(1, name));
    // Valid indexes run from 0 to the count less one, so with two layouts index 2 already fails.
    EXPECT_FALSE(settings.GetViewLayoutName(2, name));
    EXPECT_TRUE(settings.DeleteViewLayout("B"));
    EXPECT_EQ(settings.GetViewLayoutCount(), 1);
    // The layout of this name still exists as a view layout. Getting 0 here shows that the list
    // print layouts are kept apart from them.
    EXPECT_EQ(settings.GetListPrintLayout(Cp932(u"一覧A").c_str(), buffer, sizeof buffer), 0);
}

TEST_F(UserSettingsTest, TextValuesRoundTrip) {
    ASSERT_TRUE(settings.SetDefaultKeishou(L"御中"));
    std::wstring keishou;
    EXPECT_EQ(settings.GetDefaultKeishou(keishou), 1);
    EXPECT_EQ(keishou, L"御中");
    std::uint8_t raw[16] = {};
    // The text is stored as UTF-16: two characters and the terminator at two bytes each make 6. In
    // code page 932 it would take 5.
    EXPECT_EQ(settings.Store().GetBinary("USER\\System\\Option", "DefaultKeishou", raw, sizeof raw), 6);

    // Unlike the text above, this name passes through the interface as narrow text in code page
    // 932, so it is compared byte for byte.
    ASSERT_TRUE(settings.SetCurrentSenderViewName(Cp932(u"自宅").c_str()));
    CString name;
    EXPECT_TRUE(settings.GetCurrentSenderViewName(name));
    EXPECT_EQ(std::string(name.GetString()), Cp932(u"自宅"));
}

}  // namespace
