// The address-book engine's choice lists and options at start-up, with a
// settings root, list folders and the real engine of the test.
#include <windows.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "addressbook/Adl.h"
#include "app/SettingsTestRoot.h"
#include "services/settings/UserSettings.h"
#include "app/startup/AddressEngineOptions.h"
#include "common/TestSupport.h"

namespace {

class EngineOptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        ASSERT_EQ(ADL_AppInit(), 0);
        folders.user = dir.path() / L"ユーザー" / L"ADRLSTS";
        folders.masters = dir.path() / L"INFO";
        std::filesystem::create_directories(folders.masters);
        for (const wchar_t* name : {L"敬称.TXT", L"関係.TXT", L"会社名.TXT", L"部署名1.TXT", L"部署名2.TXT",
                                    L"役職名.TXT", L"性別.TXT", L"血液型.TXT"})
            pctest::WriteFileBytes(folders.masters / name, "master\r\n");
    }
    void TearDown() override { ADL_AppTerm(); }

    SettingsTestRoot root;
    CUserSettings settings;
    pctest::TempDir dir;
    ChoiceListFolders folders;
};

std::u16string DefaultHonorificOfTheEngine() {
    CSprData value;
    ADL_GetRecordItem(0, 2, 16, value);
    return value.ToText().Str();
}

TEST_F(EngineOptions, FirstStartCopiesTheListsAndLaterStartsKeepTheUsersOwn) {
    EXPECT_EQ(SetupAddressBookEngineOptions(settings, folders), 0);
    EXPECT_EQ(pctest::ReadFileBytes(folders.user / L"血液型.TXT"), "master\r\n");
    pctest::WriteFileBytes(folders.user / L"敬称.TXT", "edited\r\n");
    EXPECT_EQ(SetupAddressBookEngineOptions(settings, folders), 0);
    EXPECT_EQ(pctest::ReadFileBytes(folders.user / L"敬称.TXT"), "edited\r\n");
    // A read-only copy of the user's is not one the engine may keep.
    ::SetFileAttributesW((folders.user / L"関係.TXT").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(SetupAddressBookEngineOptions(settings, folders), -1);
    ::SetFileAttributesW((folders.user / L"関係.TXT").c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::path out;
    EXPECT_FALSE(PrepareChoiceListFile(9, folders, out));
    EXPECT_FALSE(PrepareChoiceListFile(1, ChoiceListFolders{{}, folders.masters}, out));
}

// A missing list is reported, and costs that list only: the user's options
// still reach the engine (readings that follow the names were lost with it).
TEST_F(EngineOptions, AMissingListFailsTheSetupButTheOptionsStillGoIn) {
    struct Case {
        const char* what;
        ChoiceListFolders folders;
        int autoReading;
    } cases[] = {
        {"one master missing", folders, 1},
        {"no list folder at all", ChoiceListFolders{{}, {}}, 1},
        {"the user's choice of no readings", ChoiceListFolders{{}, {}}, 0},
    };
    std::filesystem::remove(folders.masters / L"役職名.TXT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(settings.SetAutoFurigana(c.autoReading));
        ASSERT_EQ(ADL_SetRegistryOption(4, CSprData(1 - c.autoReading)), 0);
        EXPECT_EQ(SetupAddressBookEngineOptions(settings, c.folders), -1);
        CSprData value;
        ASSERT_EQ(ADL_GetInfoStr(2, value), 0);
        EXPECT_EQ(value.Deref().ToInt32(), c.autoReading);
    }
    EXPECT_TRUE(std::filesystem::exists(folders.user / L"血液型.TXT")) << "the lists that are there are copied";
}

// Without the folder module the user's lists still have a place: where the
// module puts them, in the user's application data.
TEST_F(EngineOptions, TheUsersListsHaveAPlaceWithoutTheFolderModule) {
    const ChoiceListFolders program = DefaultChoiceListFolders();
    ASSERT_FALSE(program.user.empty());
    EXPECT_EQ(program.user.filename(), L"ADRLSTS");
    EXPECT_EQ(program.user.parent_path().filename(), L"PORTACD");
    EXPECT_EQ(program.masters.filename(), L"INFO");
}

TEST_F(EngineOptions, TheHonorificReachesTheEngineAndSamaIsStoredWhenNoneIs) {
    std::wstring stored = L"none";
    ASSERT_EQ(settings.GetDefaultKeishou(stored), 0);
    ASSERT_EQ(SetupAddressBookEngineOptions(settings, folders), 0);
    ASSERT_EQ(settings.GetDefaultKeishou(stored), 1);
    EXPECT_EQ(stored, L"様");
    ASSERT_EQ(ADL_InitJyusyo(), 0);
    EXPECT_EQ(DefaultHonorificOfTheEngine(), u"様");
    ASSERT_TRUE(settings.SetDefaultKeishou(L"殿"));
    ASSERT_EQ(SetupAddressBookEngineOptions(settings, folders), 0);
    EXPECT_EQ(DefaultHonorificOfTheEngine(), u"殿");
    // "(指定なし)" in the options stores an empty honorific: it stays empty.
    ASSERT_TRUE(settings.SetDefaultKeishou(L""));
    ASSERT_EQ(SetupAddressBookEngineOptions(settings, folders), 0);
    ASSERT_EQ(settings.GetDefaultKeishou(stored), 1);
    EXPECT_EQ(stored, L"") << "the choice of none is kept for the next start";
}

}  // namespace
