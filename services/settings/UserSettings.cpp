/*
 * Reads and writes the user's settings as typed values in one store, whose root is product and
 * version joined by a backslash. Open has to come first, since the getters and setters go through
 * m_store. Plain options pass through ReadInt, ReadPair, ReadString and their writers; named
 * layouts each have a sub-key of their section and hold raw bytes or, for sender views, a
 * serialized CSprData. Defaults are supplied at read time and are not written back by the getters.
 */
#include "services/settings/UserSettings.h"

#include <cstring>
#include <vector>

#include "commands/CommandIds.h"
#include "framework/FwState.h"
#include "misc/win/Settings.h"
#include "runtime/core/SprSerializer.h"

namespace {

// Section paths relative to the store's root. Together with the value names used below they locate
// data already saved, so changing one makes earlier settings read as their defaults.
constexpr char kOption[] = "USER\\System\\Option";
constexpr char kBackup[] = "USER\\System\\Backup";
constexpr char kQnrFile[] = "USER\\System\\QnrFile";
constexpr char kCardOption[] = "USER\\System\\VozodoOption";
constexpr char kSound[] = "USER\\System\\Sound";
constexpr char kInfo[] = "USER\\System\\Info";
constexpr char kViewManage[] = "USER\\System\\VIEWMANAGE";
constexpr char kListPrintManage[] = "USER\\System\\LISTPRINTMANAGE";
constexpr char kListPrintSimple[] = "USER\\System\\LISTPRINTSIMPLE";
constexpr char kSenderViewManage[] = "USER\\System\\SENDERVIEWMANAGE";

// Indexed by OperationSound in GetSoundFile, so the order must match that enum and each of its
// values needs an entry here: 0 reads "Start", 17 reads "ZoomDown".
const char* const kSoundNames[] = {
    "Start", "End", "CommandBar", "DeleteFrame", "IconFocus", "IconClick", "ChangeMode", "ChangeVozodo",
    "InsertFrame", "ChangeSample1", "ChangeSample2", "ChangeSample3", "ChangeSampleMode", "SelectSample",
    "ChangeLayout", "YousiZenmen", "ZoomUp", "ZoomDown",
};

// Shared by all CUserSettings objects in the process. It changes only the default that GetAutoList
// uses when no value is stored.
bool g_autoListStartDefault = false;

std::string SubKey(const char* section, const char* name) {
    return std::string(section) + "\\" + (name ? name : "");
}

// Applied on reading only: the setters store the number as given, so SetAutoList(5) keeps 5 and
// GetAutoList returns 1.
int Flag(int value) { return value != 0 ? 1 : 0; }

}  // namespace

// Both buffers start zeroed, so a string missing from the resources leaves its part empty. The
// backslash is there in any case, and it is where SettingsRef splits the root.
std::string ProductRootName() {
    char product[64] = {};
    char version[64] = {};
    ::LoadStringA(FwGetResourceHandle(), 24576, product, sizeof product);
    ::LoadStringA(FwGetResourceHandle(), 24577, version, sizeof version);
    return std::string(product) + "\\" + version;
}

void SetAutoListStartDefault(bool startingUp) { g_autoListStartDefault = startingUp; }

CUserSettings::CUserSettings() = default;

bool CUserSettings::Open(const char* product, const char* version) {
    m_root = std::string(product ? product : "") + "\\" + (version ? version : "");
    bool store = m_store.Open(m_root.c_str(), qn::misc::kStoreOpenWrite);
    m_reader.Open(m_root.c_str());  // setup may not have written anything yet
    return store;
}

int CUserSettings::ReadInt(const char* section, const char* name, int def) const {
    // Preset so that the default is returned even when GetInt fails without writing to value.
    int value = def;
    m_store.GetInt(section, name, &value, def);
    return value;
}

bool CUserSettings::WriteInt(const char* section, const char* name, int value) {
    return m_store.SetInt(section, name, value);
}

// Always returns true, whatever the two reads gave. Each value has its own default, so one may
// come from the store and the other not.
bool CUserSettings::ReadPair(const char* section, const char* first, const char* second, int* a, int* b, int defA,
                             int defB) const {
    m_store.GetInt(section, first, a, defA);
    m_store.GetInt(section, second, b, defB);
    return true;
}

bool CUserSettings::WritePair(const char* section, const char* first, const char* second, int a, int b) {
    // The second value is written only if the first write succeeded, so false can mean that one of
    // the two is already stored.
    return WriteInt(section, first, a) && WriteInt(section, second, b);
}

bool CUserSettings::ReadString(const char* section, const char* name, CString& out) const {
    // Asks for the size first, with a null buffer. A size of 0 or less gives false and leaves out
    // unchanged.
    int size = m_store.GetString(section, name, nullptr, 0x7FFFFFFF, nullptr);
    if (size <= 0)
        return false;
    // One zero byte more than the reported size ends the text even if the store returns it without
    // a terminator.
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    if (m_store.GetString(section, name, buffer.data(), static_cast<std::uint32_t>(size), nullptr) <= 0)
        return false;
    out = buffer.data();
    return true;
}

bool CUserSettings::SetMode(int mode) { return WriteInt(kStateKey, "Mode", mode); }
bool CUserSettings::GetToolBar(int* shown, int* wide) const {
    return ReadPair(kStateKey, "ToolBar", "ToolBarWide", shown, wide, 1, 1);
}
bool CUserSettings::SetToolBar(int shown, int wide) { return WritePair(kStateKey, "ToolBar", "ToolBarWide", shown, wide); }
bool CUserSettings::GetToolBox(int* shown, int* pos) const {
    return ReadPair(kStateKey, "ToolBox", "ToolPos", shown, pos, 1, 5120);
}
bool CUserSettings::SetToolBox(int shown, int pos) { return WritePair(kStateKey, "ToolBox", "ToolPos", shown, pos); }
bool CUserSettings::SetSubTool(int omote, int ura) {
    return WritePair(kStateKey, "SubToolOmote", "SubToolUra", omote, ura);
}
bool CUserSettings::GetPaperLock(int* omote, int* ura) const {
    return ReadPair(kStateKey, "PaperLockOmote", "PaperLockUra", omote, ura, 0, 0);
}
bool CUserSettings::SetPaperLock(int omote, int ura) {
    return WritePair(kStateKey, "PaperLockOmote", "PaperLockUra", omote, ura);
}
bool CUserSettings::GetIndexBar(int* shown, int* type) const {
    return ReadPair(kStateKey, "IndexBar", "IndexType", shown, type, 0, 0);
}
bool CUserSettings::SetIndexBar(int shown, int type) { return WritePair(kStateKey, "IndexBar", "IndexType", shown, type); }
// The single-value getters hand back GetInt's own result, unlike the pair getters, which always
// report true.
bool CUserSettings::GetStatusBar(int* out) const { return m_store.GetInt(kStateKey, "StatusBar", out, 1); }
bool CUserSettings::SetStatusBar(int value) { return WriteInt(kStateKey, "StatusBar", value); }
bool CUserSettings::GetSound(int* out) const { return m_store.GetInt(kStateKey, "Sound", out, 1); }
bool CUserSettings::SetSound(int value) { return WriteInt(kStateKey, "Sound", value); }
bool CUserSettings::GetSoundFromFile(int* out) const { return m_store.GetInt(kStateKey, "SoundFromFile", out, 0); }
bool CUserSettings::GetCard(int* out) const { return m_store.GetInt(kStateKey, "Card", out, ID_住所録カードを表示); }
bool CUserSettings::SetCard(int value) { return WriteInt(kStateKey, "Card", value); }
bool CUserSettings::SetOmoteUra(int side) { return WriteInt(kStateKey, "OmoteUra", side); }
bool CUserSettings::GetLeft(int* out) const { return m_store.GetInt(kStateKey, "Left", out, 0); }
bool CUserSettings::GetTop(int* out) const { return m_store.GetInt(kStateKey, "Top", out, 0); }
bool CUserSettings::GetWidth(int* out) const { return m_store.GetInt(kStateKey, "Width", out, 0); }
bool CUserSettings::GetHeight(int* out) const { return m_store.GetInt(kStateKey, "Height", out, 0); }
bool CUserSettings::GetChkDigicamFDDrive(int* out) const {
    if (out)
        *out = 0;
    return m_store.GetInt(kStateKey, "ChkDigicamFDDrive", out, 0);
}
bool CUserSettings::GetAddressIcon(int* out) const { return m_store.GetInt(kStateKey, "AddressIcon", out, 1); }
bool CUserSettings::SetAddressIcon(int value) { return WriteInt(kStateKey, "AddressIcon", value); }

int CUserSettings::GetLayout(const char* section, const char* name, void* buffer, std::uint32_t size) const {
    return m_store.GetBinary(SubKey(section, name).c_str(), kBlockValueName, buffer, size);
}
bool CUserSettings::SetLayout(const char* section, const char* name, const void* data, std::uint32_t length) {
    return m_store.SetBinary(SubKey(section, name).c_str(), kBlockValueName, data, length);
}
// Removes the whole sub-key rather than one value, which is why it also serves the sender layouts,
// whose data is stored under the value name " ".
bool CUserSettings::DeleteLayout(const char* section, const char* name) {
    return m_store.DeleteKey(SubKey(section, name).c_str());
}
bool CUserSettings::GetLayoutName(const char* section, int index, CString& name) const {
    ProfileHandle key = m_store.OpenKey(section);
    char buffer[260] = {};
    // index is a position in the key's enumeration, not a lasting id, so deleting a layout can
    // move the ones after it. A negative index is refused before the cast could turn it into a
    // huge one: -1 would become 4294967295.
    bool found = key && index >= 0 && m_store.EnumKey(key, static_cast<std::uint32_t>(index), buffer, sizeof buffer) > 0;
    m_store.CloseKey(key);
    if (found)
        name = buffer;
    return found;
}

int CUserSettings::GetViewLayout(const char* n, void* b, std::uint32_t s) const { return GetLayout(kViewManage, n, b, s); }
bool CUserSettings::SetViewLayout(const char* n, const void* d, std::uint32_t l) { return SetLayout(kViewManage, n, d, l); }
bool CUserSettings::DeleteViewLayout(const char* n) { return DeleteLayout(kViewManage, n); }
bool CUserSettings::GetViewLayoutName(int i, CString& n) const { return GetLayoutName(kViewManage, i, n); }
int CUserSettings::GetViewLayoutCount() const {
    ProfileHandle key = m_store.OpenKey(kViewManage);
    int count = 0;
    char buffer[260];
    // count serves as the next index as well: with three layouts, 0, 1 and 2 succeed, 3 fails and
    // the result is 3. The names read into the buffer are not used.
    while (key && m_store.EnumKey(key, static_cast<std::uint32_t>(count), buffer, sizeof buffer) > 0)
        ++count;
    m_store.CloseKey(key);
    return count;
}
int CUserSettings::GetListPrintLayout(const char* n, void* b, std::uint32_t s) const {
    return GetLayout(kListPrintManage, n, b, s);
}
bool CUserSettings::SetListPrintLayout(const char* n, const void* d, std::uint32_t l) {
    return SetLayout(kListPrintManage, n, d, l);
}
bool CUserSettings::DeleteListPrintLayout(const char* n) { return DeleteLayout(kListPrintManage, n); }
bool CUserSettings::GetListPrintLayoutName(int i, CString& n) const { return GetLayoutName(kListPrintManage, i, n); }
int CUserSettings::GetListPrintSimple(const char* n, void* b, std::uint32_t s) const {
    return GetLayout(kListPrintSimple, n, b, s);
}
bool CUserSettings::SetListPrintSimple(const char* n, const void* d, std::uint32_t l) {
    return SetLayout(kListPrintSimple, n, d, l);
}
bool CUserSettings::DeleteListPrintSimple(const char* n) { return DeleteLayout(kListPrintSimple, n); }
bool CUserSettings::GetListPrintSimpleName(int i, CString& n) const { return GetLayoutName(kListPrintSimple, i, n); }

namespace {

// Serves both store classes, which offer the same GetBinary call. out is nil whenever false is
// returned.
template <typename Store>
bool ReadValueFrom(const Store& store, const char* key, const char* name, CSprData& out) {
    out.SetNil();
    int size = store.GetBinary(key, name, nullptr, 0x7FFFFFFF);
    if (size <= 0)
        return false;
    std::vector<std::uint8_t> block(static_cast<std::size_t>(size));
    if (store.GetBinary(key, name, block.data(), static_cast<std::uint32_t>(size)) != size)
        return false;
    try {
        // The whole block must be consumed: 40 stored bytes of which only 36 are parsed count as
        // damaged.
        if (qn::spr::Deserialize(&out, block.data(), block.size()) == block.size())
            return true;
    } catch (...) {
        // a damaged block reads as nothing
    }
    // Deserialize may have filled part of out before it stopped.
    out.SetNil();
    return false;
}

}  // namespace

bool ReadEngineValue(const CProfileStore& store, const char* key, const char* name, CSprData& out) {
    return ReadValueFrom(store, key, name, out);
}

bool ReadEngineValue(const CProfileReader& reader, const char* key, const char* name, CSprData& out) {
    return ReadValueFrom(reader, key, name, out);
}

// Serializes fully into memory and calls the store only when the written size equals the one
// announced, so a value that cannot be serialized leaves the previously stored one as it was.
bool WriteEngineValue(CProfileStore& store, const char* key, const char* name, const CSprData& value) {
    try {
        const std::size_t size = qn::spr::SerializedSize(&value);
        std::vector<std::uint8_t> block(size);
        if (size == 0 || qn::spr::Serialize(block.data(), block.size(), &value) != size)
            return false;
        return store.SetBinary(key, name, block.data(), static_cast<std::uint32_t>(size));
    } catch (...) {
        return false;  // a value the run time cannot serialise
    }
}

bool CUserSettings::SetSenderViewLayout(const char* name, const CSprData& layout) {
    return WriteEngineValue(m_store, SubKey(kSenderViewManage, name).c_str(), " ", layout);
}
bool CUserSettings::GetSenderViewLayout(const char* name, CSprData& layout) const {
    return ReadEngineValue(m_store, SubKey(kSenderViewManage, name).c_str(), " ", layout);
}
bool CUserSettings::SetSenderViewDefault(const CSprData& value) { return WriteEngineValue(m_store, kSenderViewManage, " ", value); }
int CUserSettings::GetSenderViewDefault(CSprData& value) const {
    return ReadEngineValue(m_store, kSenderViewManage, " ", value) ? value.Count() : 0;
}
// The value name is two spaces, against one in SetSenderViewDefault; trimming it to one would
// overwrite the first default.
bool CUserSettings::SetSenderViewDefault2(const CSprData& value) {
    return WriteEngineValue(m_store, kSenderViewManage, "  ", value);
}
int CUserSettings::GetSenderViewDefault2(CSprData& value) const {
    return ReadEngineValue(m_store, kSenderViewManage, "  ", value) ? value.Count() : 0;
}
bool CUserSettings::DeleteSenderViewLayout(const char* n) { return DeleteLayout(kSenderViewManage, n); }
bool CUserSettings::GetSenderViewLayoutName(int i, CString& n) const {
    // Cleared first, unlike in the other name getters, so past the last layout the caller gets an
    // empty name.
    n = "";
    return GetLayoutName(kSenderViewManage, i, n);
}
// The current name is a value of the section key itself, beside the two defaults, so it does not
// turn up among the layout names, which are sub-keys.
bool CUserSettings::GetCurrentSenderViewName(CString& name) const {
    return ReadString(kSenderViewManage, kBlockValueName, name);
}
bool CUserSettings::SetCurrentSenderViewName(const char* name) {
    return m_store.SetString(kSenderViewManage, kBlockValueName, name);
}
// The first call returns 0 and sets the mark; once that is stored, later calls return 1. The read
// has to come before the write, or the first call could not be told from the others.
int CUserSettings::TestAndSetSenderViewCheck() {
    if (ReadInt(kSenderViewManage, "Check", 0) != 0)
        return 1;
    WriteInt(kSenderViewManage, "Check", 1);
    return 0;
}

int CUserSettings::GetDefaultKeishou(std::wstring& out) const {
    int size = m_store.GetBinary(kOption, "DefaultKeishou", nullptr, 0x7FFFFFFF);
    if (size <= 0)
        return 0;
    // size counts bytes but the buffer counts wide characters, so it is larger than needed and
    // always ends in zero: a text of one character is stored as 4 bytes and read into 5 elements.
    std::vector<wchar_t> buffer(static_cast<size_t>(size) + 1, L'\0');
    if (m_store.GetBinary(kOption, "DefaultKeishou", buffer.data(), static_cast<std::uint32_t>(size)) <= 0)
        return 0;
    out = buffer.data();
    return 1;
}
// Stores the terminator too, so an empty text takes 2 bytes and reads back as present but empty,
// while a missing value makes GetDefaultKeishou return 0.
bool CUserSettings::SetDefaultKeishou(const std::wstring& text) {
    return m_store.SetBinary(kOption, "DefaultKeishou", text.c_str(),
                             static_cast<std::uint32_t>((text.size() + 1) * sizeof(wchar_t)));
}
int CUserSettings::GetDefaultAtesaki() const { return ReadInt(kOption, "DefaultAtesaki", 0); }
bool CUserSettings::SetDefaultAtesaki(int v) { return WriteInt(kOption, "DefaultAtesaki", v); }
// A stored value wins; the start-up flag only turns the default from 1 to 0.
int CUserSettings::GetAutoList() const { return Flag(ReadInt(kOption, "AutoList", g_autoListStartDefault ? 0 : 1)); }
bool CUserSettings::SetAutoList(int v) { return WriteInt(kOption, "AutoList", v); }
int CUserSettings::GetAutoFurigana() const { return Flag(ReadInt(kOption, "AutoFurigana", 1)); }
bool CUserSettings::SetAutoFurigana(int v) { return WriteInt(kOption, "AutoFurigana", v); }
// The cursor move after list entry is a choice of five (none, up, down, left,
// right), not a switch: folding it to 0/1 turned "down" into "up".
int CUserSettings::GetAutoCursor() const { return ReadInt(kOption, "AutoCursor", 0); }
bool CUserSettings::SetAutoCursor(int v) { return WriteInt(kOption, "AutoCursor", v); }
int CUserSettings::GetCardPopupOption() const { return ReadInt(kOption, "CardPopupOption", 0); }
bool CUserSettings::SetCardPopupOption(int v) { return WriteInt(kOption, "CardPopupOption", v); }
int CUserSettings::GetCardPopupWithList() const { return ReadInt(kOption, "CardPopupWithList", 0); }
bool CUserSettings::SetCardPopupWithList(int v) { return WriteInt(kOption, "CardPopupWithList", v); }
int CUserSettings::GetAutoSave() const { return Flag(ReadInt(kOption, "AutoSave", 1)); }
bool CUserSettings::SetAutoSave(int v) { return WriteInt(kOption, "AutoSave", v); }
// Folded to 0 or 1 and on by default, whereas GetSeimeiHelper returns the stored number and
// defaults to 0.
int CUserSettings::GetAddressHelper(int kind) const {
    return Flag(ReadInt(kOption, kind == 1 ? "AddressHelper" : "AddressHelper_S", 1));
}
bool CUserSettings::SetAddressHelper(int kind, int v) {
    return WriteInt(kOption, kind == 1 ? "AddressHelper" : "AddressHelper_S", v);
}
int CUserSettings::GetSeimeiHelper(int kind) const {
    return ReadInt(kOption, kind == 1 ? "SeimeiHelper" : "SeimeiHelper_S", 0);
}
bool CUserSettings::SetSeimeiHelper(int kind, int v) {
    return WriteInt(kOption, kind == 1 ? "SeimeiHelper" : "SeimeiHelper_S", v);
}

int CUserSettings::GetVozodoBackUp() const { return Flag(ReadInt(kBackup, "VozodoBackUp", 1)); }
bool CUserSettings::SetVozodoBackUp(int v) { return WriteInt(kBackup, "VozodoBackUp", v); }
int CUserSettings::GetAdrBackUp() const { return Flag(ReadInt(kBackup, "AdrBackUp", 1)); }
bool CUserSettings::SetAdrBackUp(int v) { return WriteInt(kBackup, "AdrBackUp", v); }
int CUserSettings::GetVozodoAutoBackUp() const { return Flag(ReadInt(kBackup, "VozodoAutoBackUp", 0)); }
bool CUserSettings::SetVozodoAutoBackUp(int v) { return WriteInt(kBackup, "VozodoAutoBackUp", v); }
int CUserSettings::GetAdrAutoBackUp() const { return Flag(ReadInt(kBackup, "AdrAutoBackUp", 1)); }
bool CUserSettings::SetAdrAutoBackUp(int v) { return WriteInt(kBackup, "AdrAutoBackUp", v); }
int CUserSettings::GetBackupConfirm() const { return Flag(ReadInt(kBackup, "Confirm", 0)); }
bool CUserSettings::SetBackupConfirm(int v) { return WriteInt(kBackup, "Confirm", v); }
// Interval and Idle are quantities, not switches, so they bypass Flag, which would turn the
// default 3 into 1.
int CUserSettings::GetBackupInterval() const { return ReadInt(kBackup, "Interval", 3); }
bool CUserSettings::SetBackupInterval(int v) { return WriteInt(kBackup, "Interval", v); }
int CUserSettings::GetBackupIdle() const { return ReadInt(kBackup, "Idle", 5); }
bool CUserSettings::SetBackupIdle(int v) { return WriteInt(kBackup, "Idle", v); }

int CUserSettings::GetQnrFile(CString& path, int* flag0, int* flag1) const {
    int read = ReadString(kQnrFile, "QnrFile", path) ? 1 : 0;
    // The two flags share one number: 2 gives flag0 = 0 and flag1 = 1. They are filled even when
    // no path is stored, and either pointer may be null.
    int option = ReadInt(kQnrFile, "Option", 0);
    if (flag0)
        *flag0 = option & 1;
    if (flag1)
        *flag1 = (option >> 1) & 1;
    return read;
}

// The user's own entry is written in every case; shared adds the same path to the common store and
// to the machine hive. The result then speaks only of the common store; the other writes do not
// affect it.
bool CUserSettings::SetQnrFile(const char* path, int flag0, int flag1, int shared) {
    m_store.SetString(kQnrFile, "QnrFile", path);
    m_store.SetInt(kQnrFile, "Option", (flag0 ? 1 : 0) | (flag1 ? 2 : 0));
    if (!shared)
        return true;
    CProfileStore common;
    bool ok = common.Open("Common\\QNRFILE", qn::misc::kStoreOpenWrite) && common.SetString(nullptr, "PtaPta", path);
    common.Close();
    ProfileBackend().WriteMakerString(qn::misc::Hive::Machine, "Common\\QNRFILE", "PtaPta", path ? path : "");
    return ok;
}

int CUserSettings::GetVozodoOption() const { return ReadInt(kCardOption, "VozodoOption", kCardOptionDefault); }
bool CUserSettings::SetVozodoOption(int mask, int bits) {
    // Replaces only the bits in mask: a stored 11 with mask 6 and bits 4 gives (11 & ~6) | 4 = 13.
    // With nothing stored, the other bits come from kCardOptionDefault and are saved along with
    // the new ones.
    int value = (GetVozodoOption() & ~mask) | (bits & mask);
    return WriteInt(kCardOption, "VozodoOption", value);
}
int CUserSettings::GetLimitMargin() const { return Flag(ReadInt(kCardOption, "LimitMargin", 0)); }
bool CUserSettings::SetLimitMargin(int v) { return WriteInt(kCardOption, "LimitMargin", v); }
int CUserSettings::GetUraSampleView() const { return Flag(ReadInt(kCardOption, "UraSampleView", 1)); }
bool CUserSettings::SetUraSampleView(int v) { return WriteInt(kCardOption, "UraSampleView", v); }
bool CUserSettings::GetIllustFiles(CString& out) const { return ReadString(kCardOption, "IllustFiles", out); }

int CUserSettings::GetSoundFile(OperationSound sound, CString& out) const {
    char buffer[261] = {};
    // The last byte is withheld from the call, so the text is always terminated. out changes only
    // when something was read, so callers should test the returned count.
    int got = m_store.GetString(kSound, kSoundNames[static_cast<int>(sound)], buffer, sizeof buffer - 1, nullptr);
    if (got > 0)
        out = buffer;
    return got;
}

// Passes 0 as the default, so 0 is what stands for no recorded version.
bool CUserSettings::GetVersion(int* out) const { return m_store.GetInt(kInfo, "Version", out, 0); }
bool CUserSettings::SetVersion(int year) { return WriteInt(kInfo, "Version", year); }
