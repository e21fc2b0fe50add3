/*
 * Finds the content sets of ten categories, remembers which set is current and turns an item of a
 * set into a file path. Installed sets are read from the machine store, while the user store holds
 * choices, dictionaries and CD folders that override it. OpenCategory selects the current set,
 * resolves its record and opens its dictionary in the parts list; GetItemPath resolves a set,
 * makes sure its CD is there, asks the parts list for the item and checks the file. The flags in
 * m_valid stop repeated questions about a category whose medium was refused.
 */
#include "services/content/ContentLocator.h"

#include <cstdio>
#include <cstring>

#include "misc/core/Cp932.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// The position is the category number used throughout, and the parts list's class is that number
// plus 1. Reordering would break the numeric tests for card kinds, text and edition.
const char* const kCategoryKeys[kContentCategoryCount] = {"Template", "Back",  "Illust", "Text", "Frame",
                                                          "Ohuku",    "Vozodo", "Futo",  "Line", "WakuBack"};
const char* const kBackKinds[] = {"QN PostCardUra,1,0", "QN PostCardUra,2,0", "QN PostCardUra,3,0"};
const char* const kFrontKinds[] = {"QN PostCardOmote,1,0", "QN PostCardOmote,2,0", "QN PostCardOmote,3,0"};
constexpr int kTextCategory = 3;
constexpr int kCurrentEdition = 2016;
constexpr std::uint32_t kUserStoreFlags = 0x11;
constexpr DWORD kSetNotFound = 0x0F801152;
constexpr DWORD kSetUnusable = 0x0F801164;
constexpr DWORD kInsertCd = 0x0F801166;
constexpr int kAnswerMediaReady = 14;
constexpr std::size_t kSuffixLength = sizeof kCdSuffix - 1;

bool ValidCategory(int category) { return category >= 0 && category < kContentCategoryCount; }

// A set name is one key name: anything that would reach another key is refused.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (std::size_t i = 0; i < name.size();) {
        auto c = static_cast<unsigned char>(name[i]);
        // Steps over both bytes of a double-byte character, so that its second byte is not taken
        // for a backslash.
        if (qn::misc::IsCp932LeadByte(c) && i + 1 < name.size()) {
            i += 2;  // a trail byte may be 0x5C and is no separator
            continue;
        }
        if (c == '\\' || c == '/' || c < 0x20)
            return false;
        ++i;
    }
    return true;
}

// An item file name that must stay inside its set's folder.
bool IsRelativeItemName(const std::string& name) {
    // A plain search for the colon is enough, because trail bytes in code page 932 start at 0x40,
    // above it. Refusing it rules out drive letters and stream names.
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    // Runs one step past the end so that the last part of the path is tested too.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        bool separator = i == name.size() || name[i] == '\\' || name[i] == '/';
        if (i < name.size() && qn::misc::IsCp932LeadByte(static_cast<unsigned char>(name[i]))) {
            ++i;
            continue;
        }
        if (separator) {
            // Only a whole part counts: "a\..\b" is refused when i is 4 and start is 2, while
            // "a..b" passes.
            if (name.compare(start, i - start, "..") == 0 && i - start == 2)
                return false;
            start = i + 1;
        }
    }
    return true;
}

bool HasDriveLetter(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

char UpperDrive(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Does not check the name: callers run it through IsPlainName or SetExists first, so that it stays
// a single key below the category.
std::string SetKey(int category, const std::string& name) {
    return std::string(CContentLocator::GetCategoryKey(category)) + "\\" + name;
}

}  // namespace

// The caller keeps ownership of parts. If the list does not number its classes 1 to 10 in order,
// it is dropped, after which OpenCategory and GetItemPath fail while the lookups in the stores
// still work.
CContentLocator::CContentLocator(IContentPartsList* parts) : m_parts(parts) {
    if (m_parts) {
        for (int i = 0; i < kContentCategoryCount; ++i) {
            if (m_parts->AddClass() != i + 1) {
                m_parts = nullptr;  // a list without all ten classes is no use
                break;
            }
        }
        if (m_parts)
            m_parts->ClearEditFlag();
    }
    m_machine.Open(kContentRootKey);
    m_user.Open(kContentRootKey, kUserStoreFlags);
    for (bool& valid : m_valid)
        valid = true;
}

CContentLocator::~CContentLocator() {
    if (m_parts)
        CloseCategory(-1);
    m_user.Close();
    m_machine.Close();
}

const char* CContentLocator::GetCategoryKey(int category) {
    return ValidCategory(category) ? kCategoryKeys[category] : "";
}

bool CContentLocator::HasCardKind(int category) { return category == 0 || (category >= 5 && category <= 7); }

std::string CContentLocator::AppendCdSuffix(const std::string& name) { return name + kCdSuffix; }

// Removes one suffix at most and leaves other names unchanged. The suffix is for display only;
// store keys use the bare name.
std::string CContentLocator::StripCdSuffix(const std::string& name) {
    if (name.size() >= kSuffixLength && name.compare(name.size() - kSuffixLength, kSuffixLength, kCdSuffix) == 0)
        return name.substr(0, name.size() - kSuffixLength);
    return name;
}

// Converted once, since the literal is UTF-8 while the names in the stores are code page 932.
const std::string& CContentLocator::DefaultSetName() {
    static const std::string name = qn::misc::Utf8ToCp932("ポルタカード");
    return name;
}

std::string CContentLocator::ReadUserString(const std::string& key, const char* name) const {
    char buffer[MAX_PATH + 1] = {};
    // A missing value and an empty one both come back as an empty string, and callers treat them
    // alike.
    if (m_user.GetString(key.c_str(), name, buffer, sizeof buffer, nullptr) <= 0)
        return {};
    return buffer;
}

std::string CContentLocator::ReadMachineString(const std::string& key, const char* name) const {
    char buffer[MAX_PATH + 1] = {};
    if (m_machine.GetString(key.c_str(), name, buffer, sizeof buffer, nullptr) <= 0)
        return {};
    return buffer;
}

bool CContentLocator::SetExists(int category, const std::string& name) const {
    // The name is tested before the key is opened, so a name with a separator cannot reach a
    // different key.
    if (!ValidCategory(category) || !IsPlainName(name))
        return false;
    ProfileHandle key = m_machine.OpenKey(SetKey(category, name).c_str());
    if (!key)
        return false;
    m_machine.CloseKey(key);
    return true;
}

// A CD set's folders are the user's own copies (the drive letter may differ
// per machine); the first use copies the machine's.
bool CContentLocator::ReadCdPaths(const std::string& key, ContentSetRecord& record) const {
    std::string folder = ReadUserString(key, "folder");
    std::string mini = ReadUserString(key, "foldermini");
    // Copies only when both user values are empty; one that is present keeps the pair as the
    // user's.
    if (folder.empty() && mini.empty()) {
        folder = ReadMachineString(key, "folder");
        mini = ReadMachineString(key, "foldermini");
        // Callers see a read-only lookup, but the first one writes to the user store. If that
        // write fails, this call still uses the machine's paths and the next one tries the copy
        // again.
        auto* user = const_cast<CProfileStore*>(&m_user);
        user->SetString(key.c_str(), "folder", folder.c_str());
        user->SetString(key.c_str(), "foldermini", mini.c_str());
    }
    record.folder = folder;
    record.folderMini = mini;
    return true;
}

// Clears the record first, so a failed call leaves no values of an earlier set. Text sets branch
// off because they are described by their dictionary alone.
bool CContentLocator::ResolveSet(int category, const std::string& name, ContentSetRecord& record) const {
    record = ContentSetRecord{};
    if (category == kTextCategory)
        return ResolveTextSet(name, record);
    if (!SetExists(category, name))
        return false;
    const std::string key = SetKey(category, name);
    int cdrom = 0;
    m_machine.GetInt(key.c_str(), "cdrom", &cdrom, 0);
    // Only the value 1 marks a CD set; a missing value defaults to 0.
    record.cdrom = cdrom == 1;
    record.dicName = ReadMachineString(key, "dicname");
    if (record.cdrom) {
        ReadCdPaths(key, record);
    } else {
        record.folder = ReadMachineString(key, "folder");
        record.folderMini = ReadMachineString(key, "foldermini");
    }
    if (HasCardKind(category))
        record.cardKind = ReadMachineString(key, "pcard");
    // The lengths count bytes, not characters. IsSetCdInserted compares this label with the
    // disc's.
    record.label = ReadMachineString(key, "label").substr(0, 12);
    record.name = ReadMachineString(key, "name").substr(0, 256);
    if (HasCardKind(category))
        record.guideMenu = ReadMachineString(key, "guidemenu").substr(0, 256);
    return true;
}

bool CContentLocator::ResolveTextSet(const std::string& name, ContentSetRecord& record) const {
    record = ContentSetRecord{};
    if (!SetExists(kTextCategory, name))
        return false;
    const std::string key = SetKey(kTextCategory, name);
    // A dictionary stored by SetTextDictionary takes precedence over the installed one; with
    // neither, the set is unusable and the call fails.
    record.dicName = ReadUserString(key, "dicname");
    if (record.dicName.empty())
        record.dicName = ReadMachineString(key, "dicname");
    return !record.dicName.empty();
}

bool CContentLocator::IsCardKindMatching(int category, const std::string& name) const {
    if (!SetExists(category, name))
        return false;
    const std::string kind = ReadMachineString(SetKey(category, name), "pcard");
    // Category 0 is checked against the back kinds, the others against the front kinds. Both
    // arrays must keep the same length, or the conditional no longer yields an array that the loop
    // can walk.
    const auto& kinds = category == 0 ? kBackKinds : kFrontKinds;
    for (const char* k : kinds) {
        if (kind == k)
            return true;
    }
    return false;
}

int CContentLocator::ListSets(int category, std::vector<std::string>& names, bool withSuffix) const {
    names.clear();
    if (!ValidCategory(category))
        return 0;
    ProfileHandle key = m_machine.OpenKey(GetCategoryKey(category));
    if (!key)
        return 0;
    char buffer[MAX_PATH + 1];
    // Enumeration ends at the first result of 0 or less. Skipped names still advance the index, so
    // one bad key does not hide those after it.
    for (std::uint32_t i = 0; m_machine.EnumKey(key, i, buffer, sizeof buffer) > 0; ++i) {
        std::string name = buffer;
        if (!IsPlainName(name))
            continue;
        if (HasCardKind(category) && !IsCardKindMatching(category, name))
            continue;
        int cdrom = 0;
        m_machine.GetInt(SetKey(category, name).c_str(), "cdrom", &cdrom, 0);
        // With the suffix a name no longer equals its key, so comparisons such as IsListedSet ask
        // for the list without it.
        names.push_back(withSuffix && cdrom == 1 ? AppendCdSuffix(name) : name);
    }
    m_machine.CloseKey(key);
    return static_cast<int>(names.size());
}

bool CContentLocator::IsListedSet(int category, const std::string& name) const {
    std::vector<std::string> names;
    ListSets(category, names, false);
    for (const std::string& n : names) {
        if (n == name)
            return true;
    }
    return false;
}

// The name goes in with or without the suffix and comes back bare, or suffixed on request for a CD
// set. Whether the set exists is not checked here; SelectCurrentSet does that when it reads the
// choice.
bool CContentLocator::SetCurrentSet(int category, std::string& name, bool withSuffix) {
    if (!ValidCategory(category))
        return false;
    name = StripCdSuffix(name);
    const char* key = GetCategoryKey(category);
    if (!m_user.SetString(key, "PtaPta5", name.c_str()))
        return false;
    // Stamps the user's choice only where the machine has a stamp to compare with. Without it,
    // SelectCurrentSet would take the machine's choice again on the next call.
    if (!ReadMachineString(key, "PtaPta5Update").empty())
        m_user.SetString(key, "PtaPta5Update", TimeStamp().c_str());
    if (withSuffix) {
        ContentSetRecord record;
        if (ResolveSet(category, name, record) && record.cdrom)
            name = AppendCdSuffix(name);
    }
    return true;
}

// Starts from the user's choice or the default name, lets a newer machine choice replace it, and
// falls back to the first listed set if the result is unusable. It may therefore write to the user
// store. False means that the category is invalid or has no usable set, and name is then empty.
bool CContentLocator::SelectCurrentSet(int category, std::string& name, bool withSuffix) {
    name.clear();
    if (!ValidCategory(category))
        return false;
    const char* key = GetCategoryKey(category);
    std::string user = ReadUserString(key, "PtaPta5");
    if (user.empty())
        user = DefaultSetName();
    const std::string machine = ReadMachineString(key, "PtaPta5");
    const std::string machineStamp = ReadMachineString(key, "PtaPta5Update");
    const std::string userStamp = ReadUserString(key, "PtaPta5Update");

    std::string chosen = user;
    // Comparing as text works because the stamps are zero-padded and start with the year:
    // "2016/01/02 00:00:00" sorts after "2015/12/31 23:59:59". An empty user stamp sorts before
    // any other.
    if (!machineStamp.empty() && machineStamp > userStamp) {
        // A reinstall chose anew: its choice counts once.
        chosen = machine;
        // Storing the machine's choice also renews the user's stamp. An unlisted choice is not
        // stored; the checks below replace it.
        if (IsListedSet(category, machine)) {
            std::string adopted = machine;
            SetCurrentSet(category, adopted, false);
        }
    }

    std::vector<std::string> sets;
    if (HasCardKind(category)) {
        if (!IsCardKindMatching(category, chosen)) {
            ListSets(category, sets, false);
            if (sets.empty())
                return false;
            chosen = sets.front();  // every listed set has a matching kind
            SetCurrentSet(category, chosen, false);
        }
    } else if (!IsListedSet(category, chosen)) {
        ListSets(category, sets, false);
        if (sets.empty())
            return false;
        chosen = sets.front();
        SetCurrentSet(category, chosen, false);
    }
    name = chosen;
    if (withSuffix) {
        ContentSetRecord record;
        if (ResolveSet(category, chosen, record) && record.cdrom)
            name = AppendCdSuffix(chosen);
    }
    return true;
}

// True also for an invalid category or a set that cannot be resolved, so true does not prove that
// a CD set exists.
bool CContentLocator::IsRemovableSet(int category, const std::string& name) const {
    if (!ValidCategory(category))
        return true;
    ContentSetRecord record;
    return !ResolveSet(category, name, record) || record.cdrom;
}

bool CContentLocator::IsCurrentEditionSet(int category, const std::string& name) const {
    if (category < 0 || category > 2 || !SetExists(category, name))
        return false;
    int navi = 0;
    m_machine.GetInt(SetKey(category, name).c_str(), "navi", &navi, 0);
    return navi == kCurrentEdition;
}

// Only the form of the name is checked; neither the set nor the path has to exist. The installed
// value stays untouched, so storing an empty path makes ResolveTextSet use it again.
bool CContentLocator::SetTextDictionary(const std::string& name, const std::string& path) {
    if (!IsPlainName(name))
        return false;
    return m_user.SetString(SetKey(kTextCategory, name).c_str(), "dicname", path.c_str());
}

bool CContentLocator::IsSetCdInserted(int category, const std::string& name, std::string* label) {
    ContentSetRecord record;
    if (!ResolveSet(category, name, record) || !record.cdrom)
        return false;
    // A network path has no drive that could hold the CD, so it is answered before any drive is
    // queried.
    if (record.folder.empty() || record.folder[0] == '\\' || !HasDriveLetter(record.folder))
        return false;
    const char drive = UpperDrive(record.folder[0]);
    if (DriveType(drive) != DRIVE_CDROM)
        return false;
    std::string read;
    if (!ReadVolumeLabel(drive, read))
        return false;
    // Filled before the comparison, so the caller learns which disc is in the drive even when the
    // result is false.
    if (label)
        *label = read;
    return ::lstrcmpiA(read.c_str(), record.label.c_str()) == 0;
}

// Changes only the letter and keeps the rest: "D:\pic" with drive 'e' becomes "E:\pic". The new
// paths go to the user store. It does not check which disc is in the drive; FindSetCd does that
// afterwards.
bool CContentLocator::RelocateCdSet(int category, const std::string& name, char drive) {
    drive = UpperDrive(drive);
    if (DriveType(drive) != DRIVE_CDROM)
        return false;
    ContentSetRecord record;
    if (!ResolveSet(category, name, record) || !record.cdrom)
        return false;
    if (category == kTextCategory)
        return true;
    const std::string key = SetKey(category, name);
    if (HasDriveLetter(record.folder))
        record.folder[0] = drive;
    if (HasDriveLetter(record.folderMini))
        record.folderMini[0] = drive;
    return m_user.SetString(key.c_str(), "folder", record.folder.c_str()) &&
           m_user.SetString(key.c_str(), "foldermini", record.folderMini.c_str());
}

// Tries the other CD drives in turn. Each candidate's letter has to be stored before the test,
// because IsSetCdInserted reads the folder back from the store. On success the new letter stays
// for later calls.
bool CContentLocator::FindSetCd(int category, const std::string& name) {
    ContentSetRecord before;
    if (!ResolveSet(category, name, before) || !before.cdrom || !HasDriveLetter(before.folder))
        return false;
    const char previous = UpperDrive(before.folder[0]);
    const DWORD drives = LogicalDrives();
    const std::string key = SetKey(category, name);
    for (int i = 0; i < 26; ++i) {
        const char drive = static_cast<char>('A' + i);
        // Bit 0 stands for A, so bit 3, value 8, is D. The drive the set already points to is left
        // out; GetItemPath tests it just before calling here.
        if (!(drives & (1u << i)) || drive == previous)
            continue;
        if (RelocateCdSet(category, name, drive) && IsSetCdInserted(category, name, nullptr))
            return true;
        // Not there: the paths go back to what they were.
        if (category != kTextCategory) {
            m_user.SetString(key.c_str(), "folder", before.folder.c_str());
            m_user.SetString(key.c_str(), "foldermini", before.folderMini.c_str());
        }
    }
    return false;
}

// True means only that the user says the medium is ready; the caller must look again. Any other
// answer closes the category and marks it invalid, after which further calls return false without
// asking until MarkCategoryValid or a fresh OpenCategory.
bool CContentLocator::ConfirmCategoryMedia(int category, const std::string& name) {
    if (!ValidCategory(category) || !m_valid[category])
        return false;
    ContentSetRecord record;
    if (!ResolveSet(category, name, record)) {
        if (!IsQuiet())
            Notice(kSetNotFound, std::string());
        CloseCategory(category);
        m_valid[category] = false;
        return false;
    }
    // There is no disc to ask for, so the category keeps its state and no message appears.
    if (!record.cdrom)
        return false;
    // In the quiet state nobody can answer, and 0 counts as a refusal.
    int answer = IsQuiet() ? 0 : AskForMedia(record.name);
    if (answer == kAnswerMediaReady) {
        m_valid[category] = true;
        return true;
    }
    CloseCategory(category);
    m_valid[category] = false;
    return false;
}

void CContentLocator::InvalidateCategory(int category, const std::string& name) {
    // An already invalid category returns here, so the message is not repeated for each failing
    // item.
    if (!ValidCategory(category) || !m_valid[category])
        return;
    if (!IsQuiet())
        Notice(kSetUnusable, name);
    // With this flag cleared, the next OpenCategory opens the set anew instead of returning early.
    m_open[category] = false;
    m_valid[category] = false;
}

void CContentLocator::MarkCategoryValid(int category) {
    if (ValidCategory(category))
        m_valid[category] = true;
}

bool CContentLocator::IsCategoryValid(int category) const { return ValidCategory(category) && m_valid[category]; }

bool CContentLocator::IsCategoryOpen(int category) const { return ValidCategory(category) && m_open[category]; }

bool CContentLocator::OpenCategory(int category) {
    if (!m_parts || !ValidCategory(category))
        return false;
    std::string name;
    if (!SelectCurrentSet(category, name, false))
        return false;
    // The same set is left open, and a changed choice leads to closing and reopening. If opening
    // then fails, the category stays closed.
    if (m_open[category] && m_openSet[category] == name)
        return true;
    CloseCategory(category);
    ContentSetRecord record;
    if (!ResolveSet(category, name, record) || !m_parts->OpenSet(category + 1, record.dicName))
        return false;
    m_open[category] = true;
    m_valid[category] = true;
    m_openSet[category] = name;
    return true;
}

// -1 closes all categories. Those not open are skipped, so repeated calls do no harm.
void CContentLocator::CloseCategory(int category) {
    for (int i = 0; i < kContentCategoryCount; ++i) {
        if ((category == -1 || category == i) && m_open[i]) {
            if (m_parts)
                m_parts->CloseSet(i + 1);
            m_open[i] = false;
            m_openSet[i].clear();
        }
    }
}

// Works in three stages: get the CD in place, fetch the item and build its path, then wait for the
// file. The path is set only on success. With ask off, a missing disc or file fails at once.
bool CContentLocator::GetItemPath(ContentItemRequest& request) {
    request.path.clear();
    const int category = request.category;
    if (category < -1 || category >= kContentCategoryCount)
        return false;
    const std::string set = StripCdSuffix(request.setName);
    ContentSetRecord record;
    if (category >= 0 && ResolveSet(category, set, record) && record.cdrom) {
        // Looks in the recorded drive, then in the others, and only then asks. Each "ready" answer
        // starts a new search; the loop ends when the disc is found or the user declines.
        for (;;) {
            if (IsSetCdInserted(category, set, nullptr) || FindSetCd(category, set))
                break;
            if (request.ask && ConfirmCategoryMedia(category, set)) {
                MarkCategoryValid(category);
                continue;
            }
            return false;
        }
    }
    // Resolved a second time because FindSetCd may have stored a new drive letter, which the first
    // record does not have.
    if (category < 0 || !ResolveSet(category, set, record) || !m_parts)
        return false;
    if (!m_parts->GetItem(category + 1, request.itemKey, request.item))
        return false;
    const std::string& file = request.fullSize ? request.item.fullName : request.item.thumbName;
    const unsigned absolute =
        request.fullSize ? ContentItem::kFullNameAbsolute : ContentItem::kThumbNameAbsolute;
    std::string path;
    if (!ItemFilePath(record, file, request.fullSize, (request.item.flags & absolute) != 0, path))
        return false;
    // The path is not rebuilt between attempts, so the disc has to come back in the same drive.
    // For a set that is not on CD, ConfirmCategoryMedia returns false and a missing file ends the
    // loop.
    for (;;) {
        if (FileExists(path)) {
            request.path = path;
            return true;
        }
        if (request.ask && ConfirmCategoryMedia(category, set)) {
            MarkCategoryValid(category);
            continue;
        }
        return false;
    }
}

bool CContentLocator::ItemFilePath(const ContentSetRecord& record, const std::string& file, bool fullSize,
                                   bool absolute, std::string& path) {
    path.clear();
    // An absolute name skips the folder check and is used as it is, provided it is not empty.
    if (absolute) {
        path = file;
        return !path.empty();
    }
    // A name from the list must not lead out of the set's folder.
    if (!IsRelativeItemName(file))
        return false;
    path = (fullSize ? record.folder : record.folderMini) + "\\" + file;
    return true;
}

UINT CContentLocator::DriveType(char drive) const {
    // The trailing backslash is required: the drive functions expect a root directory, not just
    // "D:".
    const char root[] = {drive, ':', '\\', '\0'};
    return ::GetDriveTypeA(root);
}

bool CContentLocator::ReadVolumeLabel(char drive, std::string& label) const {
    const char root[] = {drive, ':', '\\', '\0'};
    char buffer[MAX_PATH + 1] = {};
    // Keeps Windows from showing its own message for an empty drive. The previous mode is put back
    // before the result is looked at, so it is restored on failure too.
    const UINT previous = ::SetErrorMode(SEM_FAILCRITICALERRORS);
    BOOL ok = ::GetVolumeInformationA(root, buffer, sizeof buffer, nullptr, nullptr, nullptr, nullptr, 0);
    ::SetErrorMode(previous);
    if (!ok)
        return false;
    label = buffer;
    return true;
}

DWORD CContentLocator::LogicalDrives() const { return ::GetLogicalDrives(); }

bool CContentLocator::FileExists(const std::string& path) const {
    // Converting first makes the lookup independent of the system's ANSI code page, which may not
    // be 932.
    const std::u16string wide = qn::misc::Cp932ToUtf16(path);
    DWORD attributes = ::GetFileAttributesW(reinterpret_cast<const wchar_t*>(wide.c_str()));
    // A folder of that name does not count as the file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string CContentLocator::TimeStamp() const {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    char buffer[32];
    // The fixed width and the order from year to second are what SelectCurrentSet's text
    // comparison relies on; changing the format would break it against stamps already stored.
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    return buffer;
}

// Asked afresh each time, since the owner can change. A disabled owner, as under a modal dialog,
// also suppresses messages.
bool CContentLocator::IsQuiet() const {
    const HWND owner = m_messageOwner ? m_messageOwner() : nullptr;
    return !owner || !::IsWindowEnabled(owner);
}

void CContentLocator::Notice(DWORD code, const std::string& place) {
    QxMessageInsert insert{CString("PLACE01"), CString(place.c_str())};
    // An empty place passes a span of length 0, so the message gets no insert.
    ShowMessageCode(code, std::span<const QxMessageInsert>(&insert, place.empty() ? 0 : 1));
}

int CContentLocator::AskForMedia(const std::string& displayName) {
    QxMessageInsert insert{CString("PLACE01"), CString(displayName.c_str())};
    return AskMessageCode(kInsertCd, std::span<const QxMessageInsert>(&insert, 1));
}
