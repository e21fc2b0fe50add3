// The option pages' settings forwarders and the recent files the shell is
// told about, on a settings root of the test's own.
#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "services/content/FileHelpers.h"
#include "services/content/RecentFileList.h"
#include "services/settings/SettingsForwarders.h"
#include "services/settings/UserSettings.h"
#include "common/TestSupport.h"
#include "misc/core/SettingsStore.h"
#include "tests/app/SettingsTestRoot.h"

namespace fs = std::filesystem;

namespace {

// Checks that the option pages' free functions read and write the same values as the user settings
// object, that recent files reach both the program's list and the shell, and that elements are
// found by name. The fixture opens its own settings object on the test root; values go in through
// a forwarder and are read back through that object, so the two ways in are compared with each
// other. The root must come before the settings.
class ForwardersTest : public ::testing::Test {
protected:
    SettingsTestRoot root;
    CUserSettings settings;
    void SetUp() override { ASSERT_TRUE(settings.Open("PORTACD", "1.0")); }
};

struct ForwardedValue {
    const char* label;
    int (*get)();
    bool (*set)(int);
    // Reading past the forwarder with a member pointer catches a setter and getter that agree with
    // each other but use the wrong value.
    int (CUserSettings::*read)() const;
    int def;
};

const ForwardedValue kValues[] = {
    {"VozodoBackUp", GetVozodoBackUp, SetVozodoBackUp, &CUserSettings::GetVozodoBackUp, 1},
    {"AdrBackUp", GetAdrBackUp, SetAdrBackUp, &CUserSettings::GetAdrBackUp, 1},
    {"VozodoAutoBackUp", GetVozodoAutoBackUp, SetVozodoAutoBackUp, &CUserSettings::GetVozodoAutoBackUp, 0},
    {"AdrAutoBackUp", GetAdrAutoBackUp, SetAdrAutoBackUp, &CUserSettings::GetAdrAutoBackUp, 1},
    {"Confirm", GetBackupConfirm, SetBackupConfirm, &CUserSettings::GetBackupConfirm, 0},
    {"Interval", GetBackupInterval, SetBackupInterval, &CUserSettings::GetBackupInterval, 3},
    {"Idle", GetBackupIdle, SetBackupIdle, &CUserSettings::GetBackupIdle, 5},
};

TEST_F(ForwardersTest, DefaultsThenWritesThroughTheUserSettings) {
    // The defaults are all read before the first write, so a setter that spills into a neighbour's
    // value cannot blur this check.
    for (const ForwardedValue& v : kValues)
        EXPECT_EQ(v.get(), v.def) << v.label;
    EXPECT_EQ(GetSeimeiHelper(1), 0);
    for (const ForwardedValue& v : kValues) {
        // A flag reads back as 0 or 1; the numbers as written.
        const int written = v.def == 0 ? 1 : (v.def == 1 ? 0 : v.def + 7);
        EXPECT_TRUE(v.set(written)) << v.label;
        EXPECT_EQ((settings.*v.read)(), written) << v.label;
        EXPECT_EQ(v.get(), written) << v.label;
    }
}

TEST_F(ForwardersTest, OptionWritesReachTheirValues) {
    EXPECT_TRUE(SetDefaultKeishou(L"殿"));
    std::wstring keishou;
    ASSERT_EQ(settings.GetDefaultKeishou(keishou), 1);
    EXPECT_EQ(keishou, L"殿");
    EXPECT_TRUE(SetAddressHelper(1, 0));
    EXPECT_EQ(settings.GetAddressHelper(1), 0);
    // Kind 2 was never written and still reads 1, so 1 is the default and the 0 above came from
    // the write.
    EXPECT_EQ(settings.GetAddressHelper(2), 1) << "the other kinds keep their own value";
    EXPECT_TRUE(SetSeimeiHelper(1, 2));
    EXPECT_EQ(settings.GetSeimeiHelper(1), 2);
    EXPECT_EQ(settings.GetSeimeiHelper(3), 0);
    const struct {
        const char* label;
        bool (*set)(int);
        int (CUserSettings::*read)() const;
    } flags[] = {
        {"DefaultAtesaki", SetDefaultAtesaki, &CUserSettings::GetDefaultAtesaki},
        {"AutoList", SetAutoList, &CUserSettings::GetAutoList},
        {"AutoFurigana", SetAutoFurigana, &CUserSettings::GetAutoFurigana},
        {"AutoCursor", SetAutoCursor, &CUserSettings::GetAutoCursor},
        {"AutoSave", SetAutoSave, &CUserSettings::GetAutoSave},
    };
    for (const auto& f : flags) {
        // Writing 1 and then 0 makes the second write a real change whatever the default was.
        for (int value : {1, 0}) {
            EXPECT_TRUE(f.set(value)) << f.label;
            EXPECT_EQ((settings.*f.read)(), value) << f.label;
        }
    }
}

TEST_F(ForwardersTest, RecentFilesReachTheListAndTheShell) {
    pctest::TempDir temp;
    // A unique name keeps the shell link of this run apart from those of other runs.
    const fs::path file = temp.path() / (pctest::UniqueName("recent") + ".qnr");
    std::ofstream(file) << "x";
    wchar_t recentFolder[MAX_PATH] = {};
    ASSERT_EQ(::SHGetFolderPathW(nullptr, CSIDL_RECENT, nullptr, 0, recentFolder), S_OK);
    // The shell names its link after the full file name, so .lnk follows the .qnr extension and
    // does not replace it.
    const fs::path link = fs::path(recentFolder) / (file.filename().wstring() + L".lnk");
    std::error_code ec;
    // This is the user's real recent folder and not part of the test root. A leftover link would
    // let the later check pass by itself; the error code keeps a missing one from throwing.
    fs::remove(link, ec);

    CRecentFileList list(settings.Store(), 9);
    ASSERT_TRUE(AddToRecentFiles(list, file.string().c_str(), 2));
    // A web address is accepted as well and becomes the newest entry, which pushes the file down
    // to File2, where the next read looks for it.
    EXPECT_TRUE(AddToRecentFiles(list, "http://example.invalid/book.qnr", 2));
    // The buffer has one character more than the length passed on, which leaves room for the
    // terminator.
    char stored[MAX_PATH + 1] = {};
    settings.Store().GetString(kRecentFileListQnrKey, "File2", stored, MAX_PATH, "");
    EXPECT_STREQ(stored, file.string().c_str());
    settings.Store().GetString(kRecentFileListKey, "File1", stored, MAX_PATH, "");
    EXPECT_STREQ(stored, "") << "kind 2 is the address books' own list";
    EXPECT_TRUE(fs::exists(link, ec)) << "the shell was told about the file";
    fs::remove(link, ec);
    EXPECT_FALSE(AddToRecentFiles(list, "", 2));
}

TEST(FileHelpers, ElementByName) {
    CSprData value;
    value.At(u"差出人情報").SetInt(3);
    CSprString name;
    name.Assign(u"差出人情報");
    // ASSERT stops the test on a null result, since the next line dereferences it.
    ASSERT_NE(GetElementByName(value, name), nullptr);
    EXPECT_EQ(GetElementByName(value, name)->ToInt32(), 3);
    name.Assign(u"なし");
    EXPECT_EQ(GetElementByName(value, name), nullptr);
    // A plain number has no elements, so the lookup must answer null and leave the value as it is.
    CSprData number(5);
    EXPECT_EQ(GetElementByName(number, name), nullptr) << "not a list";
}

}  // namespace
