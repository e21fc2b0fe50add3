/*
 * Carries settings, sender views, choice lists and favourites over from earlier versions, and
 * records the text dictionary and the sample libraries. RunEarlyPhase has to come first: it
 * decides m_firstRun and makes the copies that need no message, and RunLatePhase then shows the
 * notices and takes over the rest. m_copyFailed joins the steps: a take-over that cannot be
 * confirmed sets it, and DeleteUninstalledVersionKeys then leaves the earlier registry trees
 * alone. Registry trees are copied by CopyTree and compared by TreeContained; files go through
 * CopyFileChecked.
 */
#include "app/startup/SettingsMigration.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "services/content/ContentLocator.h"
#include "services/content/FileHelpers.h"
#include "services/settings/ProfileStore.h"
#include "services/settings/SenderViewMigration.h"
#include "misc/core/Cp932.h"
#include "misc/core/SettingsStore.h"
#include "services/settings/UserSettings.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"
#include "uilib/base/ProgramFolder.h"
#include "misc/win/ScopedHandle.h"

namespace fs = std::filesystem;

namespace {

// Store names of the earlier settings trees by source number (index 0 unused).
const wchar_t* const kSourceStores[] = {
    nullptr, L"PtaPta\\1.0", L"PtaPta\\1.0", L"PtaPta\\2.0", L"PtaPta\\3.0", L"PtaPta\\4.0", L"PtaPta\\5.0",
    L"PortaCd\\1.0",
};
// Version keys by the same source numbers, so both tables must stay in step: 2 means 1.0, 4 means
// 3.0 and 6 means 5.0.
const char* const kSourceVersions[] = {nullptr, "1.0", "1.0", "2.0", "3.0", "4.0", "5.0", "1.0"};
constexpr wchar_t kProductSStore[] = L"Ptasl\\1.0";
constexpr wchar_t kDestinationStore[] = L"PortaCd\\1.0";


// Sections under USER\SYSTEM that stay in the destination once CopyFromStore has copied the whole
// tree; it deletes those not named here, comparing without case. A new section meant to survive a
// take-over has to be added.
const char* const kKeepSections[] = {
    "File", "VozodoOption", "Option", "Backup", "AUTOCNV", "CSVFORM", "LISTPRINTMANAGE", "LISTPRINTSIMPLE",
    "RecentFileList", "RecentFileListQNR", "VIEWMANAGE", "SENDERVIEWMANAGE",
};
const char* const kKeepSectionsS[] = {
    "File", "VozodoOption", "Option", "Backup", "AUTOCNV", "CSVFORM", "RecentFileListQNR", "SENDERVIEWMANAGE",
};

// Pairs a registry value holding the path of a user's list with the file name its copy gets in the
// ADRLSTS folder.
struct ChoiceList {
    const char* valueName;  // in the earlier "User\System\FILE"
    const wchar_t* fileName;
};
const ChoiceList kChoiceLists[] = {
    {"Keishou", L"敬称.TXT"},        {"Kankei", L"関係.TXT"},          {"Kaishamei", L"会社名.TXT"},
    {"Bushomei1", L"部署名1.TXT"},   {"Bushomei2", L"部署名2.TXT"},    {"Yakushokumei", L"役職名.TXT"},
    {"Seibetu", L"性別.TXT"},        {"Ketuekigata", L"血液型.TXT"},
};

// ---- registry trees below the maker's key of the current user ----

class RegKey {
public:
    bool Open(const std::wstring& path, REGSAM access) {
        return ::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, m_key.Receive()) == ERROR_SUCCESS;
    }
    bool Create(const std::wstring& path) {
        return ::RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 m_key.Receive(), nullptr) == ERROR_SUCCESS;
    }
    bool OpenUnder(HKEY parent, const wchar_t* name, REGSAM access) {
        return ::RegOpenKeyExW(parent, name, 0, access, m_key.Receive()) == ERROR_SUCCESS;
    }
    bool CreateUnder(HKEY parent, const wchar_t* name) {
        return ::RegCreateKeyExW(parent, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, m_key.Receive(), nullptr) ==
               ERROR_SUCCESS;
    }
    HKEY Get() const { return m_key.Get(); }

private:
    qn::misc::UniqueRegistryKey m_key;
};

struct RegValue {
    std::wstring name;
    DWORD type = 0;
    std::vector<BYTE> data;
};

std::vector<RegValue> Values(HKEY key) {
    std::vector<RegValue> values;
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        DWORD nameLength = 16384;
        DWORD type = 0;
        DWORD size = 0;
        if (::RegEnumValueW(key, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        RegValue value{std::wstring(name, nameLength), type, std::vector<BYTE>(size)};
        DWORD got = size;
        // The data is fetched by a second call, so a value that vanished or grew since the first
        // one is passed over.
        if (::RegQueryValueExW(key, value.name.c_str(), nullptr, &value.type, size ? value.data.data() : nullptr,
                               &got) != ERROR_SUCCESS)
            continue;
        value.data.resize(got);
        values.push_back(std::move(value));
    }
    return values;
}

std::vector<std::wstring> SubKeys(HKEY key) {
    std::vector<std::wstring> names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD length = 256;
        if (::RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}

// Copies every value and sub-key of from into to (existing values are overwritten).
bool CopyTree(HKEY from, HKEY to) {
    bool ok = true;
    for (const RegValue& v : Values(from)) {
        // ok comes last in the expression, so a value that fails does not stop the others from
        // being written.
        ok = ::RegSetValueExW(to, v.name.c_str(), 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size())) ==
                 ERROR_SUCCESS &&
             ok;
    }
    for (const std::wstring& name : SubKeys(from)) {
        RegKey source, target;
        if (!source.OpenUnder(from, name.c_str(), KEY_READ) || !target.CreateUnder(to, name.c_str()))
            return false;
        ok = CopyTree(source.Get(), target.Get()) && ok;
    }
    return ok;
}

// True when every value and sub-key of from is in to with the same content.
bool TreeContained(HKEY from, HKEY to) {
    // The test runs one way: extra values in to do not matter, as the destination may hold entries
    // of its own.
    for (const RegValue& v : Values(from)) {
        DWORD type = 0;
        DWORD size = 0;
        if (::RegQueryValueExW(to, v.name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            type != v.type || size != v.data.size())
            return false;
        std::vector<BYTE> data(size);
        if (::RegQueryValueExW(to, v.name.c_str(), nullptr, &type, size ? data.data() : nullptr, &size) !=
                ERROR_SUCCESS ||
            data != v.data)
            return false;
    }
    for (const std::wstring& name : SubKeys(from)) {
        RegKey source, target;
        if (!source.OpenUnder(from, name.c_str(), KEY_READ) || !target.OpenUnder(to, name.c_str(), KEY_READ) ||
            !TreeContained(source.Get(), target.Get()))
            return false;
    }
    return true;
}

bool DeleteTree(const std::wstring& path) {
    return ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS &&
           ::RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS;
}

// Maps each byte to the character of the same number, which is right for the ASCII section names
// but not for code page 932 text.
std::wstring Widen(const char* text) {
    std::wstring out;
    for (const char* p = text; *p; ++p)
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
    return out;
}

// ---- files ----

bool SameContent(const fs::path& a, const fs::path& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb)
        return false;
    // With both end iterators given, files of different length compare unequal instead of reading
    // past the shorter one.
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

// Copies from to a temporary name beside to, checks the copy, then renames
// it to to. Never overwrites: false when to exists or anything fails.
bool CopyFileChecked(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(to, ec))
        return false;
    // Being in the same folder, the temporary file can be renamed without crossing volumes; a rest
    // from a broken-off run is removed first.
    fs::path temp = to;
    temp += L".part";
    fs::remove(temp, ec);
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!in || !out)
            return false;
        char block[1024];
        // The last, short block makes read fail but leaves its size in gcount: 2500 bytes arrive
        // as 1024, 1024 and 452.
        while (in.read(block, sizeof block) || in.gcount() > 0) {
            out.write(block, in.gcount());
            if (!out)
                break;
        }
        // Closing flushes the buffer, so a full disk shows up in the test below and not after the
        // rename.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    // Without MOVEFILE_REPLACE_EXISTING the rename fails if to has appeared since the first test,
    // so a file made meanwhile is kept.
    if (!SameContent(from, temp) || !::MoveFileExW(temp.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

// makerRoot is a path below HKEY_CURRENT_USER without a closing backslash; the methods add the
// separator themselves.
CSettingsMigration::CSettingsMigration(CUserSettings& settings, std::wstring makerRoot)
    : m_settings(settings), m_root(std::move(makerRoot)) {}

// Returns true only on a first run. With the stored year at kSettingsYear or later it leaves at
// once; an older year still gets the dictionary step, even when the settings take-over is no
// longer due.
bool CSettingsMigration::RunEarlyPhase() {
    int year = 0;
    m_settings.GetVersion(&year);
    if (year != 0 && year >= kSettingsYear)
        return false;
    m_firstRun = m_settings.TestAndSetSenderViewCheck() == 0;
    if (m_firstRun) {
        TakeOverEarlierSettings(true);
        CopyChoiceLists();
    }
    std::wstring dictionary;
    if (InstallTextDictionary(dictionary, year))
        RecordTextDictionary(dictionary);
    // Written last, so a start that breaks off before this point enters the phase again next time.
    m_settings.SetVersion(kSettingsYear);
    return m_firstRun;
}

void CSettingsMigration::RecordTextDictionary(const std::wstring& path) {
    const std::string bytes = WideToCp932(path);
    if (m_locator) {
        m_locator->SetTextDictionary(CContentLocator::DefaultSetName(), bytes);
        return;
    }
    CContentLocator locator;
    locator.SetTextDictionary(CContentLocator::DefaultSetName(), bytes);
}

// Repairs two records: the machine's, which names the dictionary shipped in INFO, and the user's,
// which names the private copy.
void CSettingsMigration::EnsureTextDictionary() {
    const std::string set = CContentLocator::DefaultSetName();
    const std::string key = "Text\\" + set;
    CProfileReader machine;
    char shipped[MAX_PATH + 1] = {};
    if (!machine.Open(kContentRootKey) || machine.GetString(key.c_str(), "dicname", shipped, sizeof shipped, nullptr) <= 0) {
        const std::wstring file = (fs::path(ProgramInstallFolder()) / L"INFO" / L"POTEXT.DIC").wstring();
        const std::string full = std::string(kContentRootKey) + "\\" + key;
        ProfileBackend().WriteMakerString(qn::misc::Hive::Machine, full.c_str(), "dicname", WideToCp932(file).c_str());
    }
    machine.Close();
    CProfileStore user;
    char recorded[MAX_PATH + 1] = {};
    const bool hasRecord = user.Open(kContentRootKey, 0) &&
                           user.GetString(key.c_str(), "dicname", recorded, sizeof recorded, nullptr) > 0;
    user.Close();
    std::wstring copy;
    // The result is not needed: copy is filled in even when the user's file already existed and
    // nothing was installed.
    InstallTextDictionary(copy, 0);
    std::error_code ec;
    // A record pointing to a file that exists is left alone, so another dictionary the user works
    // with stays in use.
    if (!copy.empty() && fs::exists(copy, ec) &&
        (!hasRecord || !fs::exists(fs::path(qn::misc::Cp932ToUtf16(recorded)), ec)))
        RecordTextDictionary(copy);
}

// Writes machine records for the sample libraries found on disk. A kind is skipped when its file
// is not installed, or when its record already names an existing file; a record whose file is
// gone, for instance after the program folder moved, is written anew.
void CSettingsMigration::EnsureSampleLibraries() {
    // The kinds' setting keys, the folders and files the build installs them
    // in, and the card kind a card-design library is marked with.
    struct Shipped {
        const char* key;
        const wchar_t* folder;
        const wchar_t* file;
        const char* cardKind;
    };
    static constexpr Shipped kShipped[] = {
        {"Ohuku", L"PAPERSMP\\Ohuku", L"SAMPLES.DIC", "QN PostCardOmote,1,0"},
        {"Vozodo", L"PAPERSMP\\Vozodo", L"SAMPLES.DIC", "QN PostCardOmote,1,0"},
        {"Futo", L"PAPERSMP\\Futo", L"SAMPLES.DIC", "QN PostCardOmote,1,0"},
        {"Template", L"SAMPLES\\Template", L"SAMPLES.DIC", "QN PostCardUra,1,0"},
        {"Illust", L"SAMPLES\\Illust", L"ILLUST.DIC", nullptr},
        {"Back", L"SAMPLES\\Back", L"BACK.DIC", nullptr},
        // The decoration dialog's samples: frame backgrounds are the card's backgrounds.
        {"WakuBack", L"SAMPLES\\Back", L"BACK.DIC", nullptr},
        {"Frame", L"SAMPLES\\Frame", L"FRAME.DIC", nullptr},
        {"Line", L"SAMPLES\\Line", L"LINE.DIC", nullptr},
    };
    const std::string set = CContentLocator::DefaultSetName();
    std::error_code ec;
    for (const Shipped& kind : kShipped) {
        const fs::path folder = fs::path(ProgramInstallFolder()) / kind.folder;
        const fs::path dictionary = folder / kind.file;
        if (!fs::exists(dictionary, ec))
            continue;
        // Each kind has its own key, so Back and WakuBack get separate records although both name
        // BACK.DIC.
        const std::string key = std::string(kind.key) + "\\" + set;
        CProfileReader machine;
        char recorded[MAX_PATH + 1] = {};
        const bool known = machine.Open(kContentRootKey) &&
                           machine.GetString(key.c_str(), "dicname", recorded, sizeof recorded, nullptr) > 0 &&
                           fs::exists(fs::path(qn::misc::Cp932ToUtf16(recorded)), ec);
        machine.Close();
        if (known)
            continue;
        const std::string full = std::string(kContentRootKey) + "\\" + key;
        const std::string folderText = WideToCp932(folder.wstring());
        auto& store = ProfileBackend();
        store.WriteMakerString(qn::misc::Hive::Machine, full.c_str(), "dicname", WideToCp932(dictionary.wstring()).c_str());
        store.WriteMakerString(qn::misc::Hive::Machine, full.c_str(), "folder", folderText.c_str());
        store.WriteMakerString(qn::misc::Hive::Machine, full.c_str(), "foldermini", folderText.c_str());
        if (kind.cardKind)
            store.WriteMakerString(qn::misc::Hive::Machine, full.c_str(), "pcard", kind.cardKind);
    }
}

// Works from the m_firstRun that RunEarlyPhase set, so both phases must run on the same object.
void CSettingsMigration::RunLatePhase() {
    if (m_firstRun)
        TakeOverEarlierSettings(false);
}

// Looks from 5.0 down to 3.0: with 3.0 and 5.0 both there the result is 6. Version 1.0 is source 2
// and is tested by the callers on their own; 0 means none of the three.
int CSettingsMigration::NewestEarlierVersion() const {
    for (int source : {6, 5, 4}) {
        if (EarlierVersionExists(source))
            return source;
    }
    return 0;
}

// Picks one source in a fixed order: 5.0 to 3.0, then 1.0, then the Ptasl store, then word
// processor senders. Only the first group is copied in the early phase; its late phase shows the
// notice and cleans up. The other sources are handled entirely in the late phase.
void CSettingsMigration::TakeOverEarlierSettings(bool early) {
    if (int newest = NewestEarlierVersion()) {
        if (early) {
            CopySettingsFromEarlier(newest, true);
        } else {
            ShowNotice(0x0F8011BE, "使用する住所録ファイル、差出人情報など");
            DeleteUninstalledVersionKeys();
        }
        // Leaves in both phases, so an older source is not mixed in once a newer one was found.
        return;
    }
    if (early)
        return;
    if (EarlierVersionExists(2)) {
        CString path;
        bool file = GetEarlierQnrFile(2, path);
        bool senders = HasEarlierCardViews(2);
        if (file || senders) {
            ShowNotice(0x0F8011BE, file && senders ? "使用する住所録ファイル、差出人情報"
                                   : file          ? "使用する住所録ファイル"
                                                   : "差出人情報");
        }
        if (file) {
            int flag0 = 0, flag1 = 0;
            CString current;
            m_settings.SetQnrFile(path, 0, 0, 0);
            // The path is read back, and a difference blocks the deletion of the earlier trees
            // below.
            if (!m_settings.GetQnrFile(current, &flag0, &flag1) || current != path)
                m_copyFailed = true;
        }
        if (senders)
            TakeOverEarlierSenderViews(2);
        DeleteUninstalledVersionKeys();
    } else if (EarlierProductSExists(1)) {
        ShowNotice(0x0F801205, "使用する住所録ファイル、差出人情報");
        CopySettingsFromEarlierS(1, true);
    } else {
        TakeOverWordProcessorSenders();
    }
}

void CSettingsMigration::TakeOverEarlierSenderViews(int source) {
    CSenderViewMigration senders(m_settings);
    int added = 0;
    const std::string store = "PtaPta\\" + std::string(kSourceVersions[source]);
    int result = senders.ImportEarlierSenderViews(store.c_str(), added);
    // An import that fills up part way can bring up both notices, first for the views added and
    // then for the full list.
    if (added > 0)
        ShowNotice(0x0F801168, "");
    if (result == CSenderViewMigration::kImportFull)
        ShowNotice(0x0F801167, "");
    // Layouts left behind keep the earlier tree.
    if (!senders.AllTakenOver())
        m_copyFailed = true;
}

void CSettingsMigration::TakeOverWordProcessorSenders() {
    CSenderViewMigration senders(m_settings);
    // Goes from the newest version down and stops at the first one that has senders, whatever the
    // answer, so the question comes at most once.
    for (int version = CSenderViewMigration::kLastZuriVersion; version >= CSenderViewMigration::kFirstZuriVersion;
         --version) {
        CSprData records;
        const int count = senders.ReadSenders(version, records);
        if (count <= 0)
            continue;
        if (AskQuestion(0x0F80113A, CSenderViewMigration::VersionLabel(version)) != kAnswerNo) {
            std::vector<std::string> taken = senders.TakenNames();
            senders.AddSenders(records, count, taken);
            senders.EnsureCurrentSenderView();
        }
        return;
    }
}

// Copies a store's USER\SYSTEM tree over this version's, checks it, then trims it to the keep
// list. The destination key must already exist, as it is opened and not created. The return value
// covers this tree alone; a failed copy of the dialog tree only sets m_copyFailed.
bool CSettingsMigration::CopyFromStore(const wchar_t* storeName, const char* const* keep, std::size_t keepCount,
                                       bool keepFileRecord) {
    const std::wstring sourcePath = m_root + L"\\" + storeName + L"\\USER\\SYSTEM";
    const std::wstring destinationRoot = m_root + L"\\" + kDestinationStore;
    const std::wstring destinationPath = destinationRoot + L"\\USER\\SYSTEM";
    RegKey source, destination;
    if (!source.Open(sourcePath, KEY_READ) || !destination.Open(destinationPath, KEY_ALL_ACCESS))
        return false;
    // Remembered here and written back after the trimming, so the copied tree cannot change the
    // current sound setting.
    int sound = 1;
    m_settings.GetSound(&sound);
    // The check has to come before the trimming, which removes sections the source still has.
    bool copied = CopyTree(source.Get(), destination.Get()) && TreeContained(source.Get(), destination.Get());
    if (!copied)
        m_copyFailed = true;
    // Only sections of the keep list stay; "State", "Info" and the rest are this version's own.
    for (bool removed = true; removed;) {
        // Stays false when a full pass deleted nothing, so a section that cannot be deleted does
        // not keep the loop going.
        removed = false;
        for (const std::wstring& name : SubKeys(destination.Get())) {
            // QnrFile is on neither keep list; it stays only when the caller asks for the file
            // record.
            bool kept = keepFileRecord && ::lstrcmpiW(name.c_str(), L"QnrFile") == 0;
            for (std::size_t i = 0; i < keepCount && !kept; ++i)
                kept = ::lstrcmpiW(name.c_str(), Widen(keep[i]).c_str()) == 0;
            if (!kept && DeleteTree(destinationPath + L"\\" + name)) {
                removed = true;
                break;  // enumeration starts again after each deletion
            }
        }
    }
    m_settings.SetSound(sound);
    RegKey profileSource, profileDestination;
    if (profileSource.Open(m_root + L"\\" + storeName + L"\\USER\\Dialog\\102", KEY_READ) &&
        profileDestination.Create(destinationRoot + L"\\USER\\Dialog\\102")) {
        if (!CopyTree(profileSource.Get(), profileDestination.Get()))
            m_copyFailed = true;
    }
    return copied;
}

bool CSettingsMigration::CopySettingsFromEarlier(int source, bool keepFileRecord) {
    if (source < 1 || source > 7)
        return false;
    return CopyFromStore(kSourceStores[source], kKeepSections, std::size(kKeepSections), keepFileRecord);
}

bool CSettingsMigration::CopySettingsFromEarlierS(int, bool keepFileRecord) {
    return CopyFromStore(kProductSStore, kKeepSectionsS, std::size(kKeepSectionsS), keepFileRecord);
}

namespace {

// True when the maker's key holds storeName\version.
bool StoreHasVersion(const char* storeName, const char* version) {
    CProfileStore store;
    if (!store.Open(storeName, 0))
        return false;
    ProfileHandle key = store.OpenKey(nullptr);
    char name[260];
    bool found = false;
    for (std::uint32_t i = 0; !found && store.EnumKey(key, i, name, sizeof name) > 0; ++i)
        found = ::lstrcmpiA(name, version) == 0;
    store.CloseKey(key);
    return found;
}

}  // namespace

bool CSettingsMigration::EarlierVersionExists(int source) const {
    // Sources 1 and 3 give false even when their keys exist; 1 shares its key with 2. As an
    // example, 5 looks for 4.0 under PtaPta.
    if (source < 2 || source == 3 || source > 7)
        return false;
    return StoreHasVersion("PtaPta", kSourceVersions[source]);
}

bool CSettingsMigration::EarlierProductSExists(int source) const {
    return source == 1 && StoreHasVersion("Ptasl", "1.0");
}

// path is set only on success, and source must be a valid index of kSourceVersions because it is
// not tested here.
bool CSettingsMigration::GetEarlierQnrFile(int source, CString& path) const {
    CProfileStore store;
    std::string name = "PtaPta\\" + std::string(kSourceVersions[source]);
    if (!store.Open(name.c_str(), 0))
        return false;
    char buffer[MAX_PATH + 1] = {};
    if (store.GetString("USER\\SYSTEM\\QnrFile", "QnrFile", buffer, MAX_PATH, nullptr) <= 0 || !buffer[0])
        return false;
    path = buffer;
    return true;
}

bool CSettingsMigration::HasEarlierCardViews(int source) const {
    CProfileStore store;
    std::string name = "PtaPta\\" + std::string(kSourceVersions[source]);
    if (!store.Open(name.c_str(), 0))
        return false;
    ProfileHandle key = store.OpenKey("USER\\SYSTEM\\CARDVIEWMANAGE");
    char buffer[260];
    bool any = key && store.EnumKey(key, 0, buffer, sizeof buffer) > 0;
    store.CloseKey(key);
    return any;
}

// Removes the earlier trees of versions whose setup code is not marked installed, so it has to be
// the last step of a take-over. Version 2.0 is not in the table, so its tree stays.
bool CSettingsMigration::DeleteUninstalledVersionKeys() {
    // A take-over that did not read back equal keeps every earlier tree.
    if (m_copyFailed)
        return true;
    static const struct {
        const char* code;
        const wchar_t* version;
    } kInstalled[] = {{"10774", L"1.0"}, {"11225", L"3.0"}, {"11505", L"4.0"}, {"11700", L"5.0"}};
    CProfileReader machine;
    machine.Open("Common\\Setup\\FileGroupSelection");
    for (const auto& entry : kInstalled) {
        int installed = 0;
        // The default 0 makes a version without a setup entry count as not installed.
        machine.GetInt(nullptr, entry.code, &installed, 0);
        // Registry names ignore case, so PTAPTA reaches the same key as PtaPta.
        if (installed == 0)
            DeleteTree(m_root + L"\\PTAPTA\\" + entry.version);
    }
    return true;
}

// Gathers the list files first and creates the target folder only if some were found. Lists come
// from the newest PtaPta version; the Ptasl folder is searched only when that gave none. Without
// either product the method leaves early, so the favourites are not moved either.
void CSettingsMigration::CopyChoiceLists() {
    int newest = NewestEarlierVersion();
    if (!newest && EarlierVersionExists(2))
        newest = 2;
    bool productS = EarlierProductSExists(1);
    if (!newest && !productS)
        return;
    std::vector<std::pair<fs::path, const wchar_t*>> found;
    if (newest) {
        CProfileStore store;
        std::string name = "PtaPta\\" + std::string(kSourceVersions[newest]);
        if (store.Open(name.c_str(), 0)) {
            for (const ChoiceList& list : kChoiceLists) {
                const char* valueName = list.valueName;
                // Version 1.0 has a single value Bushomei; it becomes the first of the two lists
                // and the second is skipped.
                if (newest == 2 && std::string(valueName) == "Bushomei1")
                    valueName = "Bushomei";
                else if (newest == 2 && std::string(valueName) == "Bushomei2")
                    continue;
                char path[MAX_PATH + 1] = {};
                if (store.GetString("User\\System\\FILE", valueName, path, MAX_PATH, "") > 1) {
                    std::error_code ec;
                    fs::path file = Cp932ToWide(path);
                    if (fs::is_regular_file(file, ec))
                        found.emplace_back(file, list.fileName);
                }
            }
        }
    }
    std::wstring folder;
    if (found.empty() && productS && GetFolder("PTASL\\ADRLSTS", 2, folder)) {
        for (const ChoiceList& list : kChoiceLists) {
            std::error_code ec;
            fs::path file = fs::path(folder) / list.fileName;
            if (fs::is_regular_file(file, ec))
                found.emplace_back(file, list.fileName);
        }
    }
    std::wstring destination;
    if (!found.empty() && GetFolder("PORTACD\\ADRLSTS", 3, destination)) {
        std::error_code ec;
        fs::path target(destination);
        fs::create_directories(target, ec);
        for (const auto& [file, fileName] : found)
            CopyFileChecked(file, target / fileName);  // an existing list is never overwritten
    }
    // Favourites move: each file is removed only once its copy reads back equal.
    std::wstring newFavourites, oldFavourites;
    if (GetFolder("PORTACD\\Favorite", 3, newFavourites) && GetFolder("PTAPTA2\\Favorite", 2, oldFavourites)) {
        std::error_code ec;
        fs::path from(oldFavourites), to(newFavourites);
        if (fs::is_directory(from, ec)) {
            fs::create_directories(to, ec);
            for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
                // A favourite whose name is already taken in the new folder is not copied and so
                // stays in the old one.
                if (entry.is_regular_file(ec) && CopyFileChecked(entry.path(), to / entry.path().filename()))
                    fs::remove(entry.path(), ec);
            }
            ::RemoveDirectoryW(from.c_str());  // only when nothing is left in it
        }
    }
}

// True only when a fresh copy was made. path is filled in as soon as the folder is there, so
// EnsureTextDictionary can use it after a false as well.
bool CSettingsMigration::InstallTextDictionary(std::wstring& path, int) {
    std::wstring folder;
    if (!GetFolder("PORTACD\\TEXTDIC", 3, folder))
        return false;
    std::error_code ec;
    fs::path target(folder);
    fs::create_directories(target, ec);
    if (!fs::is_directory(target, ec))
        return false;
    fs::path user = target / L"POTEXT.DIC";
    path = user.wstring();
    if (fs::exists(user, ec))
        return false;
    fs::path shipped = fs::path(ProgramInstallFolder()) / L"INFO" / L"POTEXT.DIC";
    return CopyFileChecked(shipped, user);
}

bool CSettingsMigration::GetFolder(const char* key, int mode, std::wstring& path) {
    return GetUserFolder(ProgramInstallFolder(), key, mode, path);
}

std::wstring CSettingsMigration::ProgramInstallFolder() { return GetProgramFolderPath(); }

// place must be UTF-8; it is turned into code page 932 and handed over as the insert for PLACE01.
int CSettingsMigration::AskQuestion(DWORD code, const char* place) {
    QxMessageInsert insert{CString("PLACE01"), CString(qn::misc::Utf8ToCp932(place).c_str())};
    return AskMessageCode(code, std::span<const QxMessageInsert>(&insert, 1));
}

void CSettingsMigration::ShowNotice(DWORD code, const char* place) {
    QxMessageInsert insert{CString("PLACE01"), CString(qn::misc::Utf8ToCp932(place).c_str())};
    ShowMessageCode(code, std::span<const QxMessageInsert>(&insert, 1));
}
