// The content locator over a settings root of the test's own: set selection
// with the machine and user stamps, the card-kind filter, CD sets found in
// another drive, and item paths.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/content/ContentLocator.h"
#include "common/TestSupport.h"
#include "misc/core/Cp932.h"
#include "tests/app/SettingsTestRoot.h"

namespace {

// Writes content sets into registry keys of the test's own, runs a locator over them and checks
// what it picks, returns and writes back. TestLocator answers for drives, files, the clock and
// messages, and FakeParts stands for the parts list, so no real disc or dialog is needed. The
// locator speaks CP932 while the registry holds UTF-16: names for the locator go through Cp, names
// for the registry through Wide, and GetString gives UTF-8 back. The locator closes its sets when
// destroyed, so the parts list must outlive it.
std::string Cp(const char* utf8) { return qn::misc::Utf8ToCp932(utf8); }
// The element by element copy holds because wchar_t is 16 bits wide on Windows, so surrogate pairs
// pass through unchanged.
std::wstring Wide(const char* utf8) {
    std::u16string w = qn::misc::Utf8ToUtf16(utf8);
    return std::wstring(w.begin(), w.end());
}

// A parts list in memory. Class numbers start at 1 while categories start at 0, so category 2
// shows up in opened under 3.
class FakeParts : public IContentPartsList {
public:
    // Never set back: a second locator on the same object is given numbers from 11 on.
    int classes = 0;
    // Holds what is open right now, as CloseSet erases the entry; tests read it to see whether a
    // category was really closed.
    std::map<int, std::string> opened;
    std::map<std::string, ContentItem> items;
    int AddClass() override { return ++classes; }
    void ClearEditFlag() override {}
    bool OpenSet(int number, const std::string& dictionary) override {
        opened[number] = dictionary;
        return true;
    }
    void CloseSet(int number) override { opened.erase(number); }
    // The class number is ignored, so an item put in here is found from any category.
    bool GetItem(int, const std::string& key, ContentItem& out) override {
        auto it = items.find(key);
        if (it == items.end())
            return false;
        out = it->second;
        return true;
    }
};

// Drives, labels, files and answers of the test's own.
class TestLocator : public CContentLocator {
public:
    using CContentLocator::CContentLocator;
    // An empty label means a drive with no disc in it.
    std::map<char, std::string> cdDrives;  // CD-ROM drive -> label in it
    std::set<char> fixedDrives{'C'};
    std::set<std::string> files;
    // Later than the other stamps in these tests unless a test sets its own.
    std::string stamp = "2030/01/01 00:00:00";
    bool quiet = false;
    // Used up from the front; once it is empty the question is answered with 2, which counts as a
    // refusal.
    std::vector<int> answers;  // to the insert-the-CD question, in order
    std::vector<std::string> notices;

protected:
    // A letter listed in both places counts as a CD-ROM drive.
    UINT DriveType(char drive) const override {
        if (cdDrives.count(drive))
            return DRIVE_CDROM;
        return fixedDrives.count(drive) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
    }
    // Without a disc this fails and leaves label as it was, so a caller cannot take an empty label
    // for a real one.
    bool ReadVolumeLabel(char drive, std::string& label) const override {
        auto it = cdDrives.find(drive);
        if (it == cdDrives.end() || it->second.empty())
            return false;
        label = it->second;
        return true;
    }
    // Bit 0 is drive A. With C fixed and CD drives E and F the mask is 4 + 16 + 32 = 52.
    DWORD LogicalDrives() const override {
        DWORD bits = 0;
        for (auto& [drive, label] : cdDrives)
            bits |= 1u << (drive - 'A');
        for (char drive : fixedDrives)
            bits |= 1u << (drive - 'A');
        return bits;
    }
    // An exact text match: case, slashes and ".." parts must be written as the locator builds
    // them.
    bool FileExists(const std::string& path) const override { return files.count(path) != 0; }
    std::string TimeStamp() const override { return stamp; }
    bool IsQuiet() const override { return quiet; }
    // Messages and questions share one list, so their order can be checked too; the code is
    // written in decimal.
    void Notice(DWORD code, const std::string& place) override {
        notices.push_back(std::to_string(code) + ":" + place);
    }
    int AskForMedia(const std::string& name) override {
        notices.push_back("ask:" + name);
        if (answers.empty())
            return 2;
        int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
};

class ContentLocatorTest : public ::testing::Test {
protected:
    SettingsTestRoot root;
    FakeParts parts;

    // Replaces the last four characters of the user root with "Machine", which puts setup's side
    // next to the user's under HKEY_CURRENT_USER. The helpers therefore write nothing to
    // HKEY_LOCAL_MACHINE. The category is widened byte by byte and must be ASCII; the set name may
    // be Japanese.
    std::wstring MachineKey(const std::string& category, const char* set = nullptr) {
        std::wstring user = root.UserRoot();
        std::wstring key = user.substr(0, user.size() - 4) + L"Machine\\Common\\PtaSamples\\" +
                           std::wstring(category.begin(), category.end());
        if (set)
            key += L"\\" + Wide(set);
        return key;
    }
    std::wstring UserKey(const std::string& category, const char* set = nullptr) {
        std::wstring key = root.UserRoot() + L"\\Common\\PtaSamples\\" + std::wstring(category.begin(), category.end());
        if (set)
            key += L"\\" + Wide(set);
        return key;
    }
    static void PutString(const std::wstring& key, const char* name, const char* value) {
        std::wstring v = Wide(value), n = Wide(name);
        // Creates the key when it is missing. A failed ASSERT leaves only this helper, and the
        // test itself goes on.
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), n.c_str(), REG_SZ, v.c_str(),
                                                   static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t))));
    }
    static void PutInt(const std::wstring& key, const char* name, DWORD value) {
        std::wstring n = Wide(name);
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), n.c_str(), REG_DWORD, &value, sizeof value));
    }
    static std::string GetString(const std::wstring& key, const char* name) {
        wchar_t buffer[MAX_PATH] = {};
        DWORD size = sizeof buffer;
        std::wstring n = Wide(name);
        if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), n.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &size) !=
            ERROR_SUCCESS)
            return "<none>";
        std::u16string w(buffer, buffer + wcslen(buffer));
        return qn::misc::Utf16ToUtf8(w);
    }
    // A disk set of a category.
    void DiskSet(const std::string& category, const char* set, const char* kind = nullptr) {
        // The value cdrom tells a disk set (0) from a CD set (1). Every disk set gets the same two
        // folders, which the item path cases build on; without a kind no pcard value is written at
        // all.
        PutInt(MachineKey(category, set), "cdrom", 0);
        PutString(MachineKey(category, set), "folder", "C:\\Sets\\full");
        PutString(MachineKey(category, set), "foldermini", "C:\\Sets\\mini");
        PutString(MachineKey(category, set), "name", set);
        if (kind)
            PutString(MachineKey(category, set), "pcard", kind);
    }
    // Setup chose "新" at machineStamp; the user chose "旧" on 2016/09/01.
    void MachineAndUserChoices(const char* machineStamp) {
        // Both sets are installed, so the outcome hangs on the stamps alone and not on a choice
        // that is gone.
        DiskSet("Illust", "新");
        DiskSet("Illust", "旧");
        PutString(MachineKey("Illust"), "PtaPta5", "新");
        PutString(MachineKey("Illust"), "PtaPta5Update", machineStamp);
        PutString(UserKey("Illust"), "PtaPta5", "旧");
        PutString(UserKey("Illust"), "PtaPta5Update", "2016/09/01 09:00:00");
    }
    // The drive letter is only where setup last saw the CD; the label is what the disc is
    // recognised by.
    void CdSet(const std::string& category, const char* set, const char* drive, const char* label) {
        PutInt(MachineKey(category, set), "cdrom", 1);
        PutString(MachineKey(category, set), "folder", (std::string(drive) + ":\\Data\\full").c_str());
        PutString(MachineKey(category, set), "foldermini", (std::string(drive) + ":\\Data\\mini").c_str());
        PutString(MachineKey(category, set), "label", label);
        PutString(MachineKey(category, set), "name", "CD集");
    }
};

TEST_F(ContentLocatorTest, AddsTenClassesAndFixedKeys) {
    TestLocator locator(&parts);
    EXPECT_EQ(10, parts.classes);
    EXPECT_TRUE(locator.HasPartsList());
    const char* keys[] = {"Template", "Back", "Illust", "Text", "Frame", "Ohuku", "Vozodo", "Futo", "Line", "WakuBack"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(keys[i], CContentLocator::GetCategoryKey(i));
        // Only Template (0), Ohuku (5), Vozodo (6) and Futo (7) have a card kind.
        EXPECT_EQ(i == 0 || (i >= 5 && i <= 7), CContentLocator::HasCardKind(i)) << i;
    }
    // One past the last category gives an empty text, not null.
    EXPECT_STREQ("", CContentLocator::GetCategoryKey(10));
}

// A list whose class numbers do not come out 1..10 is not used.
TEST_F(ContentLocatorTest, PartsListWithWrongClassNumbersIsDropped) {
    class Skewed : public FakeParts {
        // The numbers come out 1, 2, 3, 7, 5 and so on: one wrong number is enough to drop the
        // list.
        int AddClass() override { return ++classes == 4 ? 7 : classes; }
    } skewed;
    TestLocator locator(&skewed);
    EXPECT_FALSE(locator.HasPartsList());
}

TEST_F(ContentLocatorTest, SelectCurrentSetCases) {
    struct Case {
        const char* what;
        const char* user;  // null: no value
        std::vector<const char*> listed;
        const char* expected;  // null: no set
        const char* stored;    // the user's value afterwards
    };
    // The default set is used without being stored, while a replacement for a missing choice is
    // written back for the user. "動物" wins although "季節" is installed first, so the order of
    // installing does not decide. With nothing installed the old choice stays, ready for when its
    // set returns.
    const Case cases[] = {
        {"no value, default listed", nullptr, {"季節", "ポルタカード"}, "ポルタカード", "<none>"},
        {"no value, default not listed", nullptr, {"季節", "動物"}, "動物", "動物"},
        {"user's listed choice", "季節", {"季節", "ポルタカード"}, "季節", "季節"},
        {"user's choice gone", "消えた", {"季節"}, "季節", "季節"},
        {"nothing installed", "季節", {}, nullptr, "季節"},
    };
    for (const Case& c : cases) {
        // Both sides are cleared, since sets or a stored choice from the case before would change
        // the result.
        SCOPED_TRACE(c.what);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, MachineKey("Back").c_str());
        ::RegDeleteTreeW(HKEY_CURRENT_USER, UserKey("Back").c_str());
        for (const char* set : c.listed)
            DiskSet("Back", set);
        if (c.user)
            PutString(UserKey("Back"), "PtaPta5", c.user);
        // Choosing a set needs the registry only: from the second case on, this list hands out
        // numbers that no longer start at 1.
        TestLocator locator(&parts);
        std::string name;
        EXPECT_EQ(c.expected != nullptr, locator.SelectCurrentSet(1, name, false));
        EXPECT_EQ(c.expected ? Cp(c.expected) : std::string(), name);
        EXPECT_EQ(c.stored, GetString(UserKey("Back"), "PtaPta5"));
    }
}

// A reinstall's newer stamp replaces the user's choice once; the user's stamp
// is refreshed, so the user's later choice holds.
TEST_F(ContentLocatorTest, NewerMachineStampWinsOnce) {
    MachineAndUserChoices("2016/10/01 09:00:00");
    TestLocator locator(&parts);
    // The clock stands after setup's stamp of 2016/10/01, so the refreshed user stamp is the newer
    // one from here on.
    locator.stamp = "2016/10/02 12:00:00";
    std::string name;
    ASSERT_TRUE(locator.SelectCurrentSet(2, name, false));
    EXPECT_EQ(Cp("新"), name);
    // The time of this run is stored, not a copy of setup's stamp.
    EXPECT_EQ("2016/10/02 12:00:00", GetString(UserKey("Illust"), "PtaPta5Update"));

    std::string back = Cp("旧");
    ASSERT_TRUE(locator.SetCurrentSet(2, back, false));
    // Setup's 2016/10/01 is now older than the user's stamp, so the choice of "旧" is kept.
    ASSERT_TRUE(locator.SelectCurrentSet(2, name, false));
    EXPECT_EQ(Cp("旧"), name);
}

// An older machine stamp (or none) leaves the user's choice alone.
TEST_F(ContentLocatorTest, OlderMachineStampKeepsUserChoice) {
    MachineAndUserChoices("2016/08/01 09:00:00");
    TestLocator locator(&parts);
    std::string name;
    ASSERT_TRUE(locator.SelectCurrentSet(2, name, false));
    EXPECT_EQ(Cp("旧"), name);
    // The stamp is refreshed only when setup's choice is taken over.
    EXPECT_EQ("2016/09/01 09:00:00", GetString(UserKey("Illust"), "PtaPta5Update"));
}

TEST_F(ContentLocatorTest, CardKindFilter) {
    DiskSet("Vozodo", "裏向き", "QN PostCardUra,1,0");
    DiskSet("Vozodo", "表向き", "QN PostCardOmote,2,0");
    DiskSet("Template", "裏テンプレ", "QN PostCardUra,3,0");
    DiskSet("Template", "表テンプレ", "QN PostCardOmote,1,0");
    DiskSet("Template", "種類なし");
    TestLocator locator(&parts);
    std::vector<std::string> names;
    ASSERT_EQ(1, locator.ListSets(6, names, false));
    EXPECT_EQ(Cp("表向き"), names[0]) << "a Vozodo set with a back-side kind is skipped";
    // Template wants the back side, the reverse of Vozodo. Of its three sets one remains: the set
    // with no kind is left out as well.
    ASSERT_EQ(1, locator.ListSets(0, names, false));
    EXPECT_EQ(Cp("裏テンプレ"), names[0]);

    PutString(UserKey("Vozodo"), "PtaPta5", "裏向き");
    std::string name;
    // A stored choice that the filter rejects is treated like a set that is gone, and the
    // remaining one is taken.
    ASSERT_TRUE(locator.SelectCurrentSet(6, name, false));
    EXPECT_EQ(Cp("表向き"), name);
}

TEST_F(ContentLocatorTest, CdSuffixAndRemovableSets) {
    DiskSet("Frame", "ディスク");
    CdSet("Frame", "円盤", "E", "PTACD1");
    TestLocator locator(&parts);
    std::vector<std::string> names;
    // The last argument asks for ":CD" after the names of CD sets. The names are compared as a
    // set, so their order is left open.
    ASSERT_EQ(2, locator.ListSets(4, names, true));
    std::set<std::string> got(names.begin(), names.end());
    EXPECT_EQ((std::set<std::string>{Cp("ディスク"), Cp("円盤") + ":CD"}), got);
    EXPECT_EQ(Cp("円盤"), CContentLocator::StripCdSuffix(Cp("円盤") + ":CD"));
    // Only the ending with its colon is removed; a set called just "CD" keeps its name.
    EXPECT_EQ("CD", CContentLocator::StripCdSuffix("CD"));

    EXPECT_FALSE(locator.IsRemovableSet(4, Cp("ディスク")));
    EXPECT_TRUE(locator.IsRemovableSet(4, Cp("円盤")));
    // An unknown set counts as removable, and so does any set of a category out of range, as 12
    // below.
    EXPECT_TRUE(locator.IsRemovableSet(4, Cp("ない")));
    EXPECT_TRUE(locator.IsRemovableSet(12, Cp("ディスク")));

    std::string name = Cp("円盤");
    // The name goes in plain and comes back with the suffix, which is why it is passed as a
    // variable.
    ASSERT_TRUE(locator.SetCurrentSet(4, name, true));
    EXPECT_EQ(Cp("円盤") + ":CD", name);
    EXPECT_EQ("円盤", GetString(UserKey("Frame"), "PtaPta5")) << "stored without the suffix";
}

// Names that would reach another key are no set names.
TEST_F(ContentLocatorTest, SetNamesThatLeaveTheirKeyAreRefused) {
    DiskSet("Back", "正規");
    DiskSet("Line", "他");
    TestLocator locator(&parts);
    ContentSetRecord record;
    // Backslash, slash, ".." and the empty name are refused by the lookups and by the call that
    // writes.
    for (const std::string& name : {std::string("..\\Line\\") + Cp("他"), std::string(".."), std::string(""),
                                    std::string("a/b")}) {
        EXPECT_FALSE(locator.SetExists(1, name)) << name;
        EXPECT_FALSE(locator.ResolveSet(1, name, record)) << name;
        EXPECT_FALSE(locator.SetTextDictionary(name, "C:\\x.dic")) << name;
    }
    // A double-byte name whose trail byte is 0x5C is one name.
    DiskSet("Back", "表");
    // "表" is 0x95 0x5C in CP932. A search byte by byte would take its second half for a backslash
    // and refuse a good name.
    EXPECT_TRUE(locator.ResolveSet(1, Cp("表"), record));
}

TEST_F(ContentLocatorTest, TextSetDictionaryUserFirst) {
    PutString(MachineKey("Text", "ポルタカード"), "dicname", "C:\\Program\\POTEXT.DIC");
    TestLocator locator(&parts);
    ContentSetRecord record;
    ASSERT_TRUE(locator.ResolveSet(3, Cp("ポルタカード"), record));
    EXPECT_EQ("C:\\Program\\POTEXT.DIC", record.dicName);
    // A text set has a dictionary but no folder, and it resolves all the same.
    EXPECT_TRUE(record.folder.empty());

    ASSERT_TRUE(locator.SetTextDictionary(Cp("ポルタカード"), "D:\\User\\POTEXT.DIC"));
    ASSERT_TRUE(locator.ResolveTextSet(Cp("ポルタカード"), record));
    // Setup's dicname is still in place; the user's value is looked at first.
    EXPECT_EQ("D:\\User\\POTEXT.DIC", record.dicName);
    EXPECT_FALSE(locator.ResolveTextSet(Cp("ない"), record));
}

TEST_F(ContentLocatorTest, CurrentEdition) {
    DiskSet("Back", "今年");
    DiskSet("Back", "去年");
    DiskSet("Frame", "枠");
    PutInt(MachineKey("Back", "今年"), "navi", 2016);
    PutInt(MachineKey("Back", "去年"), "navi", 2015);
    PutInt(MachineKey("Frame", "枠"), "navi", 2016);
    TestLocator locator(&parts);
    EXPECT_TRUE(locator.IsCurrentEditionSet(1, Cp("今年")));
    EXPECT_FALSE(locator.IsCurrentEditionSet(1, Cp("去年")));
    // This set has the same navi value, 2016, as the one accepted above, so only its category can
    // be the reason.
    EXPECT_FALSE(locator.IsCurrentEditionSet(4, Cp("枠"))) << "categories 0-2 only";
}

// The CD was put into drive F this time: the set is found there and the
// user's copies of its folders name F from now on.
TEST_F(ContentLocatorTest, CdFoundInAnotherDriveRewritesUserPaths) {
    CdSet("Illust", "円盤", "E", "PTACD1");
    TestLocator locator(&parts);
    // The drive setup named holds another disc. The label in F differs in case from the stored
    // "PTACD1" and must still match.
    locator.cdDrives = {{'E', "OTHER"}, {'F', "ptacd1"}};
    std::string label;
    // Looks only at the drive in the set's folder, here E, and reports the label it found there.
    EXPECT_FALSE(locator.IsSetCdInserted(2, Cp("円盤"), &label));
    EXPECT_EQ("OTHER", label);
    ASSERT_TRUE(locator.FindSetCd(2, Cp("円盤")));
    EXPECT_EQ("F:\\Data\\full", GetString(UserKey("Illust", "円盤"), "folder"));
    EXPECT_EQ("F:\\Data\\mini", GetString(UserKey("Illust", "円盤"), "foldermini"));
    EXPECT_EQ("E:\\Data\\full", GetString(MachineKey("Illust", "円盤"), "folder")) << "setup's view stays";
    // The same question now succeeds because the user's folder names F. The label pointer may be
    // null.
    EXPECT_TRUE(locator.IsSetCdInserted(2, Cp("円盤"), nullptr));
}

TEST_F(ContentLocatorTest, CdNowhereLeavesPathsAsTheyWere) {
    CdSet("Illust", "円盤", "E", "PTACD1");
    TestLocator locator(&parts);
    // E has no disc and G has a wrong one, so the search ends without a match.
    locator.cdDrives = {{'E', ""}, {'G', "WRONG"}};
    EXPECT_FALSE(locator.FindSetCd(2, Cp("円盤")));
    // The test wrote only setup's side, so the user's copy of the folder was made by the locator,
    // with the letter unchanged.
    EXPECT_EQ("E:\\Data\\full", GetString(UserKey("Illust", "円盤"), "folder"));
    EXPECT_FALSE(locator.RelocateCdSet(2, Cp("円盤"), 'C')) << "C is no CD-ROM drive";
}

TEST_F(ContentLocatorTest, ItemPathCases) {
    DiskSet("Back", "季節");
    parts.items["k1"] = {"spring.jpg", "spring_s.jpg", 0};
    // The flag covers the full name only; the small picture is still looked for in the set's mini
    // folder.
    parts.items["abs"] = {"D:\\Elsewhere\\x.jpg", "t.jpg", ContentItem::kFullNameAbsolute};
    parts.items["up"] = {"..\\..\\Windows\\win.ini", "t.jpg", 0};
    parts.items["rooted"] = {"\\Windows\\win.ini", "t.jpg", 0};
    struct Case {
        const char* key;
        bool fullSize;
        const char* expected;  // null: fails
    };
    const Case cases[] = {
        {"k1", true, "C:\\Sets\\full\\spring.jpg"},
        {"k1", false, "C:\\Sets\\mini\\spring_s.jpg"},
        {"abs", true, "D:\\Elsewhere\\x.jpg"},
        {"abs", false, "C:\\Sets\\mini\\t.jpg"},
        {"up", true, nullptr},
        {"rooted", true, nullptr},
        {"missing", true, nullptr},
    };
    TestLocator locator(&parts);
    // The places outside the set are listed as existing files, so "up" and "rooted" fail for the
    // form of their names and not because a file is missing.
    locator.files = {"C:\\Sets\\full\\spring.jpg", "C:\\Sets\\mini\\spring_s.jpg", "D:\\Elsewhere\\x.jpg",
                     "C:\\Sets\\mini\\t.jpg", "C:\\Sets\\full\\..\\..\\Windows\\win.ini", "C:\\Windows\\win.ini"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ContentItemRequest request;
        request.category = 1;
        request.setName = Cp("季節");
        request.itemKey = c.key;
        request.fullSize = c.fullSize;
        EXPECT_EQ(c.expected != nullptr, locator.GetItemPath(request));
        // A failed request leaves the path empty.
        EXPECT_EQ(c.expected ? c.expected : "", request.path);
    }
    // Set and item are valid here, so the refusal can only come from the category, one past the
    // last.
    ContentItemRequest bad;
    bad.category = 10;
    bad.setName = Cp("季節");
    bad.itemKey = "k1";
    EXPECT_FALSE(locator.GetItemPath(bad));
}

TEST_F(ContentLocatorTest, NoPartsListGivesNoItems) {
    // The set is installed, so what fails below fails for want of a list.
    DiskSet("Back", "季節");
    TestLocator locator(nullptr);
    EXPECT_FALSE(locator.HasPartsList());
    EXPECT_FALSE(locator.OpenCategory(1));
    ContentItemRequest request;
    request.category = 1;
    request.setName = Cp("季節");
    request.itemKey = "k1";
    EXPECT_FALSE(locator.GetItemPath(request));
}

// The CD is missing: asking lets the user insert it (answer 14) and the item
// is found; any other answer closes the category and stops further asking.
TEST_F(ContentLocatorTest, MissingCdAsksAndClosesOnRefusal) {
    CdSet("Illust", "円盤", "E", "PTACD1");
    parts.items["k"] = {"a.png", "a_s.png", 0};
    TestLocator locator(&parts);
    // The file is listed whatever disc is in, so finding the item depends on the label check
    // alone.
    locator.files = {"E:\\Data\\full\\a.png"};
    // Opening a category opens the user's current set, so the CD set is made the choice first.
    PutString(UserKey("Illust"), "PtaPta5", "円盤");
    // No CD drive exists yet at this point: opening does not need the disc, only fetching an item
    // does.
    ASSERT_TRUE(locator.OpenCategory(2));
    ASSERT_TRUE(locator.IsCategoryOpen(2));

    ContentItemRequest request;
    request.category = 2;
    request.setName = Cp("円盤") + ":CD";
    request.itemKey = "k";
    request.ask = true;
    locator.cdDrives = {{'E', ""}};
    // The first question gets 14, but E is still empty and the locator asks again; the list is
    // used up, so the second answer is 2. That makes two questions.
    locator.answers = {14};
    EXPECT_FALSE(locator.GetItemPath(request)) << "answer 14 but still no CD, then a refusal";
    EXPECT_EQ(2u, std::count_if(locator.notices.begin(), locator.notices.end(),
                                [](const std::string& n) { return n.rfind("ask:", 0) == 0; }));
    EXPECT_FALSE(locator.IsCategoryValid(2));
    EXPECT_FALSE(locator.IsCategoryOpen(2));
    // Category 2 has class number 3; its entry is gone once the refusal has closed it.
    EXPECT_TRUE(parts.opened.find(3) == parts.opened.end());

    // The refusal left the category invalid, and it is marked valid before the next try.
    locator.MarkCategoryValid(2);
    locator.cdDrives = {{'E', "PTACD1"}};
    request.ask = false;
    // The test does not open the category again, yet the item is found, and with no question
    // asked.
    ASSERT_TRUE(locator.GetItemPath(request));
    EXPECT_EQ("E:\\Data\\full\\a.png", request.path);
}

TEST_F(ContentLocatorTest, MediaMessagesAreQuietWithoutFrame) {
    CdSet("Illust", "円盤", "E", "PTACD1");
    TestLocator locator(&parts);
    locator.quiet = true;
    // No drive holds the CD. The answer is no and the category becomes invalid, but nothing is
    // said.
    EXPECT_FALSE(locator.ConfirmCategoryMedia(2, Cp("円盤")));
    EXPECT_FALSE(locator.IsCategoryValid(2));
    locator.MarkCategoryValid(2);
    locator.InvalidateCategory(2, Cp("円盤"));
    EXPECT_TRUE(locator.notices.empty());

    locator.quiet = false;
    locator.MarkCategoryValid(2);
    // For an unknown set the message carries an empty place, as the expected list shows.
    EXPECT_FALSE(locator.ConfirmCategoryMedia(2, Cp("ない")));
    // Needed again after the failed check, because an already invalid category is passed over in
    // silence and the next message would not come.
    locator.MarkCategoryValid(2);
    locator.InvalidateCategory(2, Cp("円盤"));
    locator.InvalidateCategory(2, Cp("円盤"));  // already invalid: told once
    EXPECT_EQ((std::vector<std::string>{std::to_string(0x0F801152) + ":",
                                        std::to_string(0x0F801164) + ":" + Cp("円盤")}),
              locator.notices);
}

TEST_F(ContentLocatorTest, DestructionClosesOpenCategories) {
    DiskSet("Back", "季節");
    PutString(MachineKey("Back", "季節"), "dicname", "C:\\Sets\\back.dic");
    PutString(UserKey("Back"), "PtaPta5", "季節");
    {
        // The inner block ends the locator's life before the list is looked at, while the parts
        // list lives on in the fixture.
        TestLocator locator(&parts);
        ASSERT_TRUE(locator.OpenCategory(1));
        // Category 1 is class 2, and the dictionary is the one setup stored with the chosen set.
        EXPECT_EQ("C:\\Sets\\back.dic", parts.opened[2]);
    }
    EXPECT_TRUE(parts.opened.empty());
}

}  // namespace
