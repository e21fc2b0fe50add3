// Taking over an earlier version's settings and files, on a registry root and
// folders of the test's own.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/startup/SettingsMigration.h"
#include "services/settings/UserSettings.h"
#include "common/TestSupport.h"
#include "misc/core/Cp932.h"
#include "misc/core/SettingsStore.h"
#include "tests/app/SettingsTestRoot.h"

namespace fs = std::filesystem;

namespace {

// Runs the real migration code with its three outside contacts replaced: the lookup of user
// folders, the lookup of the program folder and the notice to the user. Folders resolve below one
// base path, and notices are recorded for the tests to compare.
class TestMigration : public CSettingsMigration {
public:
    TestMigration(CUserSettings& settings, std::wstring root, const fs::path& base)
        : CSettingsMigration(settings, std::move(root)), m_base(base) {}
    // One entry per notice in the order shown, as "code:place" with the code in decimal.
    std::vector<std::string> notices;

protected:
    // Builds one flat folder name from the key and the mode, so that a key A\B asked for with mode
    // 3 gives A_B-3 below the base. It creates nothing and always succeeds; a test that needs the
    // folder filled beforehand has to create it under exactly that name.
    bool GetFolder(const char* key, int mode, std::wstring& path) override {
        std::string name = std::string(key) + "-" + std::to_string(mode);
        // A backslash left in the name would turn it into nested folders, which the names passed
        // to Folder() in the tests would not match.
        for (char& c : name)
            c = c == '\\' ? '_' : c;
        path = (m_base / name).wstring();
        return true;
    }
    std::wstring ProgramInstallFolder() override { return (m_base / "program").wstring(); }
    // The code is written in decimal, which is why the tests pass their hexadecimal constant
    // through std::to_string before comparing.
    void ShowNotice(DWORD code, const char* place) override {
        notices.push_back(std::to_string(code) + ":" + place);
    }

private:
    fs::path m_base;
};

// Gives each test an empty registry root, an empty folder and opened settings. The members are
// destroyed in reverse order, so the migration goes before the settings it refers to, and the
// settings go before the root they were opened on.
class MigrationTest : public ::testing::Test {
protected:
    SettingsTestRoot root;
    pctest::TempDir temp;
    CUserSettings settings;
    // Held by pointer because it can only be built in SetUp, after the settings have been opened.
    // Tests that need a second start build another TestMigration over the same settings and
    // folder.
    std::unique_ptr<TestMigration> migration;

    // A failed ASSERT here keeps the test body from running, so no test meets a null migration.
    void SetUp() override {
        ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        migration = std::make_unique<TestMigration>(settings, root.UserRoot(), temp.path());
    }
    // Writes a value of an earlier settings tree ("PtaPta\5.0" ...).
    void Earlier(const char* store, const char* key, const char* name, int value) {
        // Each call opens the earlier tree for itself, so one test can fill several versions. A
        // failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on.
        CProfileStore s;
        ASSERT_TRUE(s.Open(store, qn::misc::kStoreOpenWrite));
        ASSERT_TRUE(s.SetInt(key, name, value));
    }
    void EarlierText(const char* store, const char* key, const char* name, const std::string& text) {
        CProfileStore s;
        ASSERT_TRUE(s.Open(store, qn::misc::kStoreOpenWrite));
        ASSERT_TRUE(s.SetString(key, name, text.c_str()));
    }
    // Gives -1 both for a tree that cannot be opened and for a value that is missing, so a test
    // must not store -1 and expect to tell them apart.
    int Read(const char* store, const char* key, const char* name) {
        CProfileStore s;
        if (!s.Open(store, 0))
            return -1;
        int value = -1;
        s.GetInt(key, name, &value, -1);
        return value;
    }
    // A handle of 0 means that the key could not be opened. The handle is closed before the
    // comparison, which needs only its number. A tree that cannot be opened also counts as a
    // missing key.
    bool KeyExists(const char* store, const char* key) {
        CProfileStore s;
        if (!s.Open(store, 0))
            return false;
        ProfileHandle h = s.OpenKey(key);
        s.CloseKey(h);
        return h != 0;
    }
    // Only forms the path; nothing is created.
    fs::path Folder(const char* name) { return temp.path() / name; }
};

// A missing year and years up to 2015 let the early phase run, and it then leaves kSettingsYear in
// the store. From 2016 on it does not run and the stored year stays, so 2030 is not brought down
// to the present one.
TEST_F(MigrationTest, SettingsYearDecidesWhetherTheEarlyPhaseRuns) {
    const struct {
        int stored;  // -1: nothing stored
        bool runs;
    } cases[] = {{-1, true}, {0, true}, {2015, true}, {1999, true}, {2016, false}, {2030, false}};
    for (const auto& c : cases) {
        // Clears what the case before left behind. Without this the -1 case would not start from
        // an empty store, and a mark of the earlier run could stop the next one, as the following
        // test shows.
        settings.Store().DeleteKey("USER");
        if (c.stored >= 0)
            settings.SetVersion(c.stored);
        // A new object for each case, so that nothing remembered inside the object can decide the
        // result.
        TestMigration m(settings, root.UserRoot(), temp.path());
        EXPECT_EQ(m.RunEarlyPhase(), c.runs) << c.stored;
        int year = -1;
        settings.GetVersion(&year);
        EXPECT_EQ(year, c.runs ? kSettingsYear : c.stored) << c.stored;
    }
}

// The year is put back to 2015 after a full run, which by itself would let the phase run again.
// The second start must still refuse, so the decision cannot rest on the year alone.
TEST_F(MigrationTest, AStartAfterAFailedYearWriteTakesNothingOverAgain) {
    settings.SetVersion(2015);
    EXPECT_TRUE(migration->RunEarlyPhase());
    settings.SetVersion(2015);  // as if the year had not been written
    // A new object over the same store stands for the next start; it can know of the first run
    // only from what was stored.
    TestMigration again(settings, root.UserRoot(), temp.path());
    EXPECT_FALSE(again.RunEarlyPhase());
    EXPECT_FALSE(again.FirstRun());
}

// Versions 5.0 and 3.0 disagree on AutoSave, 0 against 7, and the default is 1. Reading 0
// therefore proves that the value came from 5.0 and is neither the older one nor a missing value.
TEST_F(MigrationTest, NewestEarlierVersionIsCopiedWithTheKeepListAndOwnSound) {
    Earlier("PtaPta\\5.0", "USER\\SYSTEM\\Option", "AutoSave", 0);
    Earlier("PtaPta\\5.0", "USER\\SYSTEM\\State", "Sound", 0);
    Earlier("PtaPta\\5.0", "USER\\SYSTEM\\QnrFile", "Option", 3);
    Earlier("PtaPta\\5.0", "USER\\Dialog\\102", "1", 42);
    Earlier("PtaPta\\3.0", "USER\\SYSTEM\\Option", "AutoSave", 7);
    // Set to the opposite of the 0 stored in 5.0, so that a plain copy of the earlier State key
    // would show.
    settings.SetSound(1);
    // A key of the present tree that 5.0 does not have. It must be gone afterwards: the copy
    // replaces the tree instead of merging into it.
    settings.Store().SetInt("USER\\SYSTEM\\Other", "x", 1);

    EXPECT_TRUE(migration->RunEarlyPhase());
    EXPECT_FALSE(migration->CopyFailed());
    EXPECT_EQ(settings.GetAutoSave(), 0);  // from 5.0, not 3.0
    int sound = -1;
    settings.GetSound(&sound);
    EXPECT_EQ(sound, 1);  // this version's switch survives
    // The name differs from the fixture's PORTACD in letter case only, which registry keys ignore.
    // The two reads below would give -1 if it named another tree.
    EXPECT_FALSE(KeyExists("PortaCd\\1.0", "USER\\SYSTEM\\Other"));  // not on the keep list
    EXPECT_EQ(Read("PortaCd\\1.0", "USER\\SYSTEM\\QnrFile", "Option"), 3);
    EXPECT_EQ(Read("PortaCd\\1.0", "USER\\Dialog\\102", "1"), 42);
    // The earlier tree itself is untouched by the copy.
    EXPECT_EQ(Read("PtaPta\\5.0", "USER\\SYSTEM\\Option", "AutoSave"), 0);
}

// Two earlier trees stand side by side and only 4.0 is marked as installed. After both phases the
// tree of 5.0 is gone and that of 4.0 is still there.
TEST_F(MigrationTest, LatePhaseDeletesOnlyUninstalledVersions) {
    Earlier("PtaPta\\5.0", "USER\\SYSTEM\\Option", "AutoSave", 0);
    Earlier("PtaPta\\4.0", "USER\\SYSTEM\\Option", "AutoSave", 0);
    // 4.0 ("11505") is installed.
    HKEY machine = nullptr;
    // The last four characters of the user root are exchanged for the machine side of the same
    // root, so this relies on the root path ending in a name of that length. The key lies below
    // HKEY_CURRENT_USER, so no administrator rights are needed.
    std::wstring machineKey = root.UserRoot();
    machineKey.replace(machineKey.size() - 4, 4, L"Machine\\Common\\Setup\\FileGroupSelection");
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, machineKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &machine, nullptr),
              ERROR_SUCCESS);
    DWORD one = 1;
    ::RegSetValueExW(machine, L"11505", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    ::RegCloseKey(machine);

    ASSERT_TRUE(migration->RunEarlyPhase());
    migration->RunLatePhase();
    // ASSERT rather than EXPECT, because the next line reads the first element and would go out of
    // range on an empty list.
    ASSERT_EQ(migration->notices.size(), 1u);
    // Two earlier trees still give a single notice. Its place text names more than the address
    // book file, unlike the notice in the next test, where only that file is taken over.
    EXPECT_EQ(migration->notices[0], std::to_string(0x0F8011BE) + ":使用する住所録ファイル、差出人情報など");
    EXPECT_FALSE(KeyExists("PtaPta", "5.0"));
    EXPECT_TRUE(KeyExists("PtaPta", "4.0"));
}

// Version 1.0 holds nothing but a file record. The path must arrive in the present settings, be
// announced with the shorter place text, and only then may the earlier tree go.
TEST_F(MigrationTest, EarlierAddressBookFileIsTakenOverWithItsNotice) {
    EarlierText("PtaPta\\1.0", "USER\\SYSTEM\\QnrFile", "QnrFile", "C:\\old.qnr");
    ASSERT_TRUE(migration->RunEarlyPhase());
    migration->RunLatePhase();
    ASSERT_EQ(migration->notices.size(), 1u);
    EXPECT_EQ(migration->notices[0], std::to_string(0x0F8011BE) + ":使用する住所録ファイル");
    CString path;
    int f0 = 0, f1 = 0;
    // The result 1 says that a path is stored; with none it would be 0 and the string would be
    // left as it was.
    EXPECT_EQ(settings.GetQnrFile(path, &f0, &f1), 1);
    EXPECT_STREQ(path, "C:\\old.qnr");
    EXPECT_FALSE(KeyExists("PtaPta", "1.0"));  // not installed, and its file record is safe
}

// Differs from the test above only in the CARDVIEWMANAGE key. That key alone turns the outcome
// from a deleted tree into a kept one, since deleting it would lose data that was not taken over.
TEST_F(MigrationTest, EarlierSenderLayoutsKeepTheirTreeUntilTheyCanBeTakenOver) {
    EarlierText("PtaPta\\1.0", "USER\\SYSTEM\\QnrFile", "QnrFile", "C:\\old.qnr");
    Earlier("PtaPta\\1.0", "USER\\SYSTEM\\CARDVIEWMANAGE\\home", "x", 1);
    ASSERT_TRUE(migration->RunEarlyPhase());
    migration->RunLatePhase();
    EXPECT_TRUE(KeyExists("PtaPta", "1.0"));
}

// One list for each outcome: Keishou has a source and a free target and is copied, Kankei meets a
// file already there and leaves it alone, and Seibetu names a source that does not exist and
// produces no file.
TEST_F(MigrationTest, ChoiceListsAreCopiedButNeverOverwrite) {
    fs::create_directories(Folder("old"));
    pctest::WriteFileBytes(Folder("old") / "k.txt", "honorifics");
    pctest::WriteFileBytes(Folder("old") / "r.txt", "relations");
    EarlierText("PtaPta\\5.0", "User\\System\\FILE", "Keishou", (Folder("old") / "k.txt").string());
    EarlierText("PtaPta\\5.0", "User\\System\\FILE", "Kankei", (Folder("old") / "r.txt").string());
    EarlierText("PtaPta\\5.0", "User\\System\\FILE", "Seibetu", (Folder("old") / "missing.txt").string());
    // The folder that the fixture gives for mode 3. The lists get fixed Japanese file names there,
    // whatever the source files were called.
    fs::path lists = Folder("PORTACD_ADRLSTS-3");
    fs::create_directories(lists);
    pctest::WriteFileBytes(lists / L"関係.TXT", "mine");

    // Called without the early phase, so the source paths are read from the 5.0 tree itself.
    migration->CopyChoiceLists();
    EXPECT_EQ(pctest::ReadFileBytes(lists / L"敬称.TXT"), "honorifics");
    EXPECT_EQ(pctest::ReadFileBytes(lists / L"関係.TXT"), "mine");
    EXPECT_FALSE(fs::exists(lists / L"性別.TXT"));
    EXPECT_EQ(pctest::ReadFileBytes(Folder("old") / "k.txt"), "honorifics");  // lists are copied, not moved
}

// The same call that copies the choice lists also moves the favourites. Here a.bmp has a free
// target and moves, while b.bmp meets a file of that name, so both copies of it stay as they were.
TEST_F(MigrationTest, FavouritesMoveAndAFailedCopyKeepsTheOriginal) {
    Earlier("PtaPta\\5.0", "USER\\SYSTEM\\Option", "AutoSave", 0);
    fs::path from = Folder("PTAPTA2_Favorite-2"), to = Folder("PORTACD_Favorite-3");
    fs::create_directories(from);
    fs::create_directories(to);
    pctest::WriteFileBytes(from / "a.bmp", "picture a");
    pctest::WriteFileBytes(from / "b.bmp", "picture b");
    pctest::WriteFileBytes(to / "b.bmp", "the user's own b");

    migration->CopyChoiceLists();
    EXPECT_EQ(pctest::ReadFileBytes(to / "a.bmp"), "picture a");
    EXPECT_FALSE(fs::exists(from / "a.bmp"));
    EXPECT_EQ(pctest::ReadFileBytes(to / "b.bmp"), "the user's own b");
    EXPECT_EQ(pctest::ReadFileBytes(from / "b.bmp"), "picture b");  // not copied, so not removed
    // The source folder still holds b.bmp and so must not be removed.
    EXPECT_TRUE(fs::exists(from));
    // No partly written file may stay beside the finished picture.
    EXPECT_FALSE(fs::exists(to / "a.bmp.part"));
}

// The call returns true only when it copied the file, and hands back the target in path. The edit
// between the two calls shows that an existing copy is left alone instead of being refreshed from
// the program folder.
TEST_F(MigrationTest, TextDictionaryIsInstalledOnce) {
    fs::create_directories(Folder("program") / "INFO");
    pctest::WriteFileBytes(Folder("program") / "INFO" / "POTEXT.DIC", "shipped");
    std::wstring path;
    EXPECT_TRUE(migration->InstallTextDictionary(path, 2015));
    EXPECT_EQ(pctest::ReadFileBytes(path), "shipped");
    pctest::WriteFileBytes(path, "edited by the user");
    EXPECT_FALSE(migration->InstallTextDictionary(path, 2015));
    EXPECT_EQ(pctest::ReadFileBytes(path), "edited by the user");
}

TEST_F(MigrationTest, MissingShippedDictionaryInstallsNothing) {
    std::wstring path;
    EXPECT_FALSE(migration->InstallTextDictionary(path, 2015));
    // Holds for an empty path as well as for one that names no file, so the test does not settle
    // what path contains after a failure.
    EXPECT_FALSE(fs::exists(path));
}

// The installed dictionary becomes the "dicname" of the example-sentence set
// "ポルタカード" in the user's content settings; a start that installs nothing
// leaves the record alone.
TEST_F(MigrationTest, InstalledDictionaryIsRecordedForTheDefaultTextSet) {
    fs::create_directories(Folder("program") / "INFO");
    pctest::WriteFileBytes(Folder("program") / "INFO" / "POTEXT.DIC", "shipped");
    // The store takes narrow strings in code page 932, while the literal is UTF-8; unconverted,
    // the key would be a different one.
    const std::string key = "Text\\" + qn::misc::Utf8ToCp932("ポルタカード");
    auto recorded = [&] {
        CProfileStore s;
        char buffer[MAX_PATH + 1] = {};
        if (!s.Open("Common\\PtaSamples", 0) || s.GetString(key.c_str(), "dicname", buffer, sizeof buffer, nullptr) <= 0)
            return std::string("<none>");
        return std::string(buffer);
    };
    settings.SetVersion(2015);
    ASSERT_TRUE(migration->RunEarlyPhase());
    // The test does not create this folder, so the installation has to make it before copying.
    const fs::path installed = Folder("PORTACD_TEXTDIC-3") / "POTEXT.DIC";
    ASSERT_TRUE(fs::exists(installed));
    EXPECT_EQ(qn::misc::Utf16ToCp932(installed.u16string()), recorded());

    CProfileStore s;
    ASSERT_TRUE(s.Open("Common\\PtaSamples", qn::misc::kStoreOpenWrite));
    ASSERT_TRUE(s.SetString(key.c_str(), "dicname", "C:\\mine.dic"));
    settings.SetVersion(2015);
    TestMigration again(settings, root.UserRoot(), temp.path());
    // The return value is left unchecked; what counts is that the record still reads C:\mine.dic.
    again.RunEarlyPhase();
    EXPECT_EQ("C:\\mine.dic", recorded()) << "the user's copy exists: nothing installed, nothing recorded";
}

// Every start: the shipped sentences are registered for the machine when
// nothing registers them (an installer's entry is kept), and the user's copy
// is recorded unless the user's record names a file that exists.
TEST_F(MigrationTest, EveryStartMakesSureTheShippedSentencesAreFound) {
    fs::create_directories(Folder("program") / "INFO");
    pctest::WriteFileBytes(Folder("program") / "INFO" / "POTEXT.DIC", "#PORTACD-PARTS 1\n");
    const std::string key = "Text\\" + qn::misc::Utf8ToCp932("ポルタカード");
    // Reads the same value from either side: CProfileReader sees the machine's store,
    // CProfileStore the user's. The two records differ on purpose, the machine's naming the
    // shipped file and the user's naming the copy.
    auto read = [&](bool machine) {
        char buffer[MAX_PATH + 1] = {};
        if (machine) {
            CProfileReader r;
            if (!r.Open("Common\\PtaSamples") || r.GetString(key.c_str(), "dicname", buffer, sizeof buffer, nullptr) <= 0)
                return std::string("<none>");
        } else {
            CProfileStore s;
            if (!s.Open("Common\\PtaSamples", 0) || s.GetString(key.c_str(), "dicname", buffer, sizeof buffer, nullptr) <= 0)
                return std::string("<none>");
        }
        return std::string(buffer);
    };
    migration->EnsureTextDictionary();
    EXPECT_EQ(read(true), qn::misc::Utf16ToCp932((Folder("program") / "INFO" / "POTEXT.DIC").u16string()));
    const fs::path copy = Folder("PORTACD_TEXTDIC-3") / "POTEXT.DIC";
    EXPECT_EQ(read(false), qn::misc::Utf16ToCp932(copy.u16string()));

    // An installer's entry stays; a user's record of a file that is gone is replaced.
    root.Store().WriteMakerString(qn::misc::Hive::Machine, ("Common\\PtaSamples\\" + key).c_str(), "dicname", "D:\\set\\POTEXT.DIC");
    // Stays open to the end of the test, as the user's record is changed twice through it.
    CProfileStore s;
    ASSERT_TRUE(s.Open("Common\\PtaSamples", qn::misc::kStoreOpenWrite));
    ASSERT_TRUE(s.SetString(key.c_str(), "dicname", "C:\\gone\\POTEXT.DIC"));
    migration->EnsureTextDictionary();
    // Kept although the test creates no such file: for the machine's entry it is enough that one
    // exists. Only the user's record is checked against the disk, and so the one naming C:\gone
    // was replaced.
    EXPECT_EQ(read(true), "D:\\set\\POTEXT.DIC");
    EXPECT_EQ(read(false), qn::misc::Utf16ToCp932(copy.u16string()));

    // A user's own file that exists is kept.
    const fs::path mine = temp.path() / "mine.dic";
    pctest::WriteFileBytes(mine, "#PORTACD-PARTS 1\n");
    ASSERT_TRUE(s.SetString(key.c_str(), "dicname", qn::misc::Utf16ToCp932(mine.u16string()).c_str()));
    migration->EnsureTextDictionary();
    EXPECT_EQ(read(false), qn::misc::Utf16ToCp932(mine.u16string()));
}

// Every start: each shipped sample library is registered as the set
// ポルタカード of its kind while no entry names an existing library; a kind
// the build did not ship stays unregistered. Card-design libraries carry the
// card kind the locator checks; picture libraries none.
TEST_F(MigrationTest, EveryStartRegistersTheShippedSampleLibraries) {
    struct Case {
        const char* kind;
        const char* folder;  // under the program folder
        const char* file;
        const char* cardKind;
    };
    const Case shipped[] = {
        {"Vozodo", "PAPERSMP/Vozodo", "SAMPLES.DIC", "QN PostCardOmote,1,0"},
        {"Futo", "PAPERSMP/Futo", "SAMPLES.DIC", "QN PostCardOmote,1,0"},
        {"Template", "SAMPLES/Template", "SAMPLES.DIC", "QN PostCardUra,1,0"},
        {"Illust", "SAMPLES/Illust", "ILLUST.DIC", "<none>"},
        {"Frame", "SAMPLES/Frame", "FRAME.DIC", "<none>"},
        {"Line", "SAMPLES/Line", "LINE.DIC", "<none>"},
    };
    for (const Case& c : shipped) {
        fs::create_directories(Folder("program") / c.folder);
        pctest::WriteFileBytes(Folder("program") / c.folder / c.file, "#PORTACD-PARTS 1\n");
    }
    // A folder without its index is not a library.
    fs::create_directories(Folder("program") / "SAMPLES" / "Back");
    const std::string set = qn::misc::Utf8ToCp932("ポルタカード");
    // Reads from the machine's store, where the key is the kind followed by the set name, so each
    // kind has its own entry for the same set.
    auto read = [&](const char* kind, const char* name) {
        char buffer[MAX_PATH + 1] = {};
        CProfileReader r;
        const std::string key = std::string(kind) + "\\" + set;
        if (!r.Open("Common\\PtaSamples") || r.GetString(key.c_str(), name, buffer, sizeof buffer, nullptr) <= 0)
            return std::string("<none>");
        return std::string(buffer);
    };
    // make_preferred turns the slashes of the table into backslashes, since the registered paths
    // are compared as text: "SAMPLES/Line" becomes "SAMPLES\Line".
    const auto folder = [&](const char* relative) {
        return qn::misc::Utf16ToCp932((Folder("program") / fs::path(relative).make_preferred()).u16string());
    };
    migration->EnsureSampleLibraries();
    for (const Case& c : shipped) {
        // For Line this expects the program folder followed by \SAMPLES\Line\LINE.DIC. Both folder
        // and foldermini name the folder without the file.
        EXPECT_EQ(read(c.kind, "dicname"), folder(c.folder) + "\\" + c.file) << c.kind;
        EXPECT_EQ(read(c.kind, "folder"), folder(c.folder)) << c.kind;
        EXPECT_EQ(read(c.kind, "foldermini"), folder(c.folder)) << c.kind;
        EXPECT_EQ(read(c.kind, "pcard"), c.cardKind) << c.kind;
    }
    // Two ways of not being shipped: Ohuku has no folder at all, while Back has one without an
    // index file.
    EXPECT_EQ(read("Ohuku", "dicname"), "<none>");
    EXPECT_EQ(read("Back", "dicname"), "<none>");
    EXPECT_EQ(read("WakuBack", "dicname"), "<none>") << "the frames' backgrounds are the card's";

    // An entry naming a library that exists stays; one whose file is gone is
    // written again.
    const fs::path other = temp.path() / "other.dic";
    // Lies outside the program folder, so a rewritten Vozodo entry could not be mistaken for a
    // kept one.
    pctest::WriteFileBytes(other, "#PORTACD-PARTS 1\n");
    const std::string otherText = qn::misc::Utf16ToCp932(other.u16string());
    root.Store().WriteMakerString(qn::misc::Hive::Machine, ("Common\\PtaSamples\\Vozodo\\" + set).c_str(), "dicname",
                                  otherText.c_str());
    root.Store().WriteMakerString(qn::misc::Hive::Machine, ("Common\\PtaSamples\\Futo\\" + set).c_str(), "dicname",
                                  "C:\\gone\\SAMPLES.DIC");
    migration->EnsureSampleLibraries();
    EXPECT_EQ(read("Vozodo", "dicname"), otherText);
    EXPECT_EQ(read("Futo", "dicname"), folder("PAPERSMP/Futo") + "\\SAMPLES.DIC");
}

}  // namespace
