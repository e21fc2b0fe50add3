/*
 * Turns key presses into commands and commands back into key names. A definition resource
 * describes the key maps and their parents; an assignment store holds, for each map, a sorted run
 * of key, kind and value. The definition must be loaded first, because parsing assignments depends
 * on its maps. A key press goes from TranslateKey through FindAssignment, which climbs from the
 * selected map to its parents, to RunAssignment, which asks the command status and sends
 * WM_COMMAND. Selecting a map or loading assignments rebuilds m_index, the reverse list from
 * command to keys, and the function-key guide. A store can also be edited, built back into bytes
 * and written to a resource file.
 */
#include "uilib/commands/QxKeyTable.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "uilib/commands/QxCmdInfo.h"
#include "uilib/commands/QxCmdStatus.h"
#include "uilib/commands/QxResourceFile.h"
#include "uilib/base/QxResourceModuleList.h"
#include "uilib/base/QxWinApp.h"
#include "uilib/base/ResourceChain.h"
#include "misc/core/ByteStream.h"

using qn::misc::ByteWriter;
using qn::misc::ReadLe16;
using qn::misc::ReadLe32;
using qn::misc::WriteLe16;

namespace {
// Entry numbers within the definition container.
enum DefinitionEntry { kDefCounts = 0, kDefMaps = 1, kDefAssignable = 3, kDefStringIndex = 4, kDefStringPool = 5,
                       kDefRowOrders = 6, kDefKeyNames = 7, kDefNamed = 8 };
constexpr WORD kLanguage = 1041;
constexpr std::uint16_t kFormatVersion = 0x0102;
// Parent value of a map at the top of its chain; ParentIndex also returns it for an index out of
// range.
constexpr int kNoParent = 255;

// Compares keys as signed 16-bit values, the same order Parse sorts by. Both have to change
// together or the binary searches miss entries: 0x8000 counts as -32768 and comes before 0x0070.
bool KeyLess(const QxKeyAssignment& a, std::uint16_t key) {
    return static_cast<std::int16_t>(a.key) < static_cast<std::int16_t>(key);
}
// A resource of the chain or of a module loaded from file.
const void* LockFrom(HMODULE module, WORD type, WORD name, WORD language, DWORD* size) {
    // Gives null if any step fails. The memory belongs to the module and lasts as long as it is
    // loaded, so there is nothing to free.
    HRSRC found = module ? FindResourceExW(module, MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(name), language) : nullptr;
    *size = found ? SizeofResource(module, found) : 0;
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    return loaded ? LockResource(loaded) : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- assignments

CQxKeyAssignments::~CQxKeyAssignments() {
    // Set only for a module loaded from a named file; modules found in the chain aren't owned
    // here.
    if (m_hModule) UnloadResourceModule(m_hModule);
}

// Hands ownership to the caller, who must unload the module.
HMODULE CQxKeyAssignments::DetachModule() {
    HMODULE module = m_hModule;
    m_hModule = nullptr;
    return module;
}

// Loads from the named file, or from the resource chain when file is null or empty. The store is
// emptied first, so after a failure it is not ready; CQxKeyTable therefore loads into a new store
// and keeps the old one until that works.
int CQxKeyAssignments::Load(const char* file, WORD name) {
    m_runs.clear();
    m_labels.clear();
    m_bReady = false;
    if (m_hModule) UnloadResourceModule(DetachModule());
    HMODULE module = nullptr;
    if (file && *file) {
        module = LoadResourceModule(file);
        if (!module) return CQxResourceFile::ExplainLoadFailure(file);
    } else {
        module = FindResourceModule(MAKEINTRESOURCEA(name), MAKEINTRESOURCEA(CQxKeyTable::kAssignmentType));
        if (!module) return -11;
    }
    DWORD size = 0;
    HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(CQxKeyTable::kAssignmentType), MAKEINTRESOURCEW(name),
                                  kLanguage);
    int result = 0;
    // An empty resource is treated like a missing one.
    if (!found || !(size = SizeofResource(module, found))) {
        result = -11;
    } else {
        HGLOBAL loaded = LoadResource(module, found);
        const void* data = loaded ? LockResource(loaded) : nullptr;
        result = data ? LoadData(data, size) : -99;
    }
    if (file && *file) {
        // Only a module loaded here is kept or unloaded; one from the chain is left alone.
        if (result == 0) m_hModule = module;
        else UnloadResourceModule(module);
    }
    return result;
}

// Turns an exception during parsing, such as running out of memory, into -21. m_bReady stays false
// until Parse has finished, so a partly filled store isn't searched.
int CQxKeyAssignments::LoadData(const void* data, std::size_t size) {
    m_runs.clear();
    m_labels.clear();
    m_bReady = false;
    try {
        return Parse(static_cast<const std::uint8_t*>(data), size);
    } catch (...) {
        m_runs.clear();
        return -21;
    }
}

int CQxKeyAssignments::Parse(const std::uint8_t* data, std::size_t size) {
    // The prefix must be complete before CheckCompatibility reads its fields.
    if (!data || size < CQxKeyTable::kPrefixSize) return -11;
    if (int code = m_owner.CheckCompatibility(data, 3)) return code;
    CQxResourceContainer container;
    if (!container.Attach(data, size) || container.ClaimedSize(4) != size) return -13;
    QxContainerEntry counts = container.GetEntry(0), lists = container.GetEntry(1),
                     assignments = container.GetEntry(2), labels = container.GetEntry(3);
    // The element sizes follow from the fields read below: three 16-bit values for a list, four
    // for an assignment, one for a label unit. A missing entry is accepted and counts as empty.
    if ((lists && lists.elementSize != 6) || (assignments && assignments.elementSize != 8) ||
        (labels && labels.elementSize != 2))
        return -13;
    // Kept so that Build can write the same value back.
    m_entry0[0] = counts ? counts.U16(0) : 7;
    const bool oldFormat = ReadLe16(data + 34) < kFormatVersion;
    // One run for each map of the definition, so a map that the data doesn't mention has an empty
    // run.
    m_runs.assign(static_cast<std::size_t>(m_owner.GetMapCount()), {});
    m_bConsistent = true;
    for (std::uint16_t i = 0; i < lists.count; ++i) {
        std::uint16_t count = lists.U16(i), mapId = lists.U16(i, 2), first = lists.U16(i, 4);
        int index = m_owner.FindMap(mapId);
        // A list for a map the definition doesn't know is passed over and the load still succeeds.
        // Such a list isn't stored, so a later Build doesn't write it.
        if (index < 0) {
            m_bConsistent = false;
            continue;
        }
        // Added as size_t so the sum can't wrap: first 65535 and count 2 give 65537, which is
        // refused, instead of 1.
        if (count && static_cast<std::size_t>(first) + count > assignments.count) return -13;
        auto& run = m_runs[static_cast<std::size_t>(index)];
        // If a map id appears twice, the later list replaces the earlier one.
        run.clear();
        for (std::uint16_t k = 0; k < count; ++k) {
            QxKeyAssignment a{assignments.U16(first + k), assignments.U16(first + k, 2),
                              assignments.U16(first + k, 4), assignments.U16(first + k, 6)};
            // Older files stored 15-bit command ids.
            if (oldFormat && (a.kind == 10 || a.kind == 50)) a.value |= 0x8000;
            // A label offset beyond the pool becomes 0, which means no label.
            if (a.label >= labels.count) a.label = 0;
            run.push_back(a);
        }
        // Find and Assign search this run with KeyLess and need the same signed order.
        std::sort(run.begin(), run.end(), [](const QxKeyAssignment& x, const QxKeyAssignment& y) {
            return static_cast<std::int16_t>(x.key) < static_cast<std::int16_t>(y.key);
        });
    }
    m_labels.clear();
    for (std::uint16_t i = 0; i < labels.count; ++i) m_labels.push_back(labels.U16(i));
    // Makes sure that the pool isn't empty and that its last text is terminated.
    if (m_labels.empty() || m_labels.back() != 0) m_labels.push_back(0);
    m_bReady = true;
    return 0;
}

// Returns the map's own entry for a key, without looking at parents. The pointer is good until the
// run is edited or the store is loaded again or deleted.
const QxKeyAssignment* CQxKeyAssignments::Find(int mapIndex, std::uint16_t key) const {
    if (!m_bReady || mapIndex < 0 || mapIndex >= static_cast<int>(m_runs.size())) return nullptr;
    const auto& run = m_runs[static_cast<std::size_t>(mapIndex)];
    auto it = std::lower_bound(run.begin(), run.end(), key, KeyLess);
    return it != run.end() && it->key == key ? &*it : nullptr;
}

int CQxKeyAssignments::RunCount(int mapIndex) const {
    return mapIndex >= 0 && mapIndex < static_cast<int>(m_runs.size())
               ? static_cast<int>(m_runs[static_cast<std::size_t>(mapIndex)].size()) : 0;
}

const QxKeyAssignment* CQxKeyAssignments::RunAt(int mapIndex, int i) const {
    if (i < 0 || i >= RunCount(mapIndex)) return nullptr;
    return &m_runs[static_cast<std::size_t>(mapIndex)][static_cast<std::size_t>(i)];
}

// The label field is an offset into the shared pool, and the text runs to the next zero unit.
std::wstring CQxKeyAssignments::Label(const QxKeyAssignment& a) const {
    std::wstring text;
    for (std::size_t i = a.label; a.label && i < m_labels.size() && m_labels[i]; ++i)
        text += static_cast<wchar_t>(m_labels[i]);
    return text;
}

// Kind 0 removes the key and returns whether it was there. Otherwise an existing entry gets the
// new kind and value but keeps its label, and a new one is inserted at its sorted place without a
// label. The key table's index isn't rebuilt here; SelectMap with mode 1 does that.
bool CQxKeyAssignments::Assign(int mapIndex, std::uint16_t key, std::uint16_t kind, std::uint16_t value) {
    if (!m_bReady || mapIndex < 0 || mapIndex >= static_cast<int>(m_runs.size())) return false;
    auto& run = m_runs[static_cast<std::size_t>(mapIndex)];
    auto it = std::lower_bound(run.begin(), run.end(), key, KeyLess);
    bool found = it != run.end() && it->key == key;
    if (!kind) {
        if (found) run.erase(it);
        return found;
    }
    if (found) {
        it->kind = kind;
        it->value = value;
    } else {
        run.insert(it, QxKeyAssignment{key, kind, value, 0});
    }
    return true;
}

std::vector<std::uint8_t> CQxKeyAssignments::Build() const {
    // Map runs in map order after the empty placeholder; the label pool is
    // rebuilt so that edits leave nothing unused behind.
    std::vector<QxKeyAssignment> all(1);
    // Offset 0 is taken by a zero unit, so it can stand for no label.
    std::vector<std::uint16_t> pool(1, 0);
    // Equal labels share one place in the pool. A first label "Copy" starts at 1 and ends with its
    // zero at 5, so the next new label starts at 6, while a second "Copy" gets 1 again.
    std::map<std::wstring, std::uint16_t> pooled;
    std::vector<std::uint8_t> lists;
    for (std::size_t m = 0; m < m_runs.size(); ++m) {
        const auto& run = m_runs[m];
        // Count, map id and first index, in the order Parse reads them. The map id comes from the
        // definition by position, which is why m_runs has to match its maps.
        ByteWriter(lists).U16(static_cast<std::uint32_t>(run.size()));
        ByteWriter(lists).U16(static_cast<std::uint32_t>(m_owner.m_definition.GetEntry(kDefMaps).U16(m)));
        ByteWriter(lists).U16(run.empty() ? 0u : static_cast<std::uint32_t>(all.size()));
        for (QxKeyAssignment a : run) {
            // The text must be fetched before a.label is cleared, because the old offset is what
            // leads to it.
            std::wstring label = Label(a);
            a.label = 0;
            if (!label.empty()) {
                auto known = pooled.find(label);
                if (known == pooled.end()) {
                    known = pooled.emplace(label, static_cast<std::uint16_t>(pool.size())).first;
                    for (wchar_t c : label) pool.push_back(static_cast<std::uint16_t>(c));
                    pool.push_back(0);
                }
                a.label = known->second;
            }
            all.push_back(a);
        }
    }
    // The data starts with the table's own prefix, so CheckCompatibility accepts it when it is
    // loaded again under the same profile.
    std::vector<std::uint8_t> out(m_owner.m_prefix, m_owner.m_prefix + CQxKeyTable::kPrefixSize);
    const std::uint32_t sizes[4] = {4, static_cast<std::uint32_t>(lists.size()),
                                    static_cast<std::uint32_t>(8 * all.size()),
                                    static_cast<std::uint32_t>(2 * pool.size())};
    const std::uint32_t counts[4] = {1, static_cast<std::uint32_t>(m_runs.size()),
                                     static_cast<std::uint32_t>(all.size()), static_cast<std::uint32_t>(pool.size())};
    const std::uint32_t elements[4] = {4, 6, 8, 2};
    // 40 equals the 8 bytes of these two values plus four directory records of 8 bytes each.
    ByteWriter(out).U32(40);
    ByteWriter(out).U32(0);
    // Offsets count from the first data entry. With two maps the lists start at 4 and, being 2 * 6
    // = 12 bytes long, put the assignments at 16.
    std::uint32_t offset = 0;
    for (int i = 0; i < 4; ++i) {
        ByteWriter(out).U32(offset);
        ByteWriter(out).U16(elements[i]);
        ByteWriter(out).U16(counts[i]);
        offset += sizes[i];
    }
    // From here the entries must follow in the order of the sizes array, or the offsets just
    // written would point to the wrong data.
    ByteWriter(out).U16(m_entry0[0]);
    ByteWriter(out).U16(static_cast<std::uint32_t>(m_runs.size()));
    out.insert(out.end(), lists.begin(), lists.end());
    for (const QxKeyAssignment& a : all) {
        ByteWriter(out).U16(a.key);
        ByteWriter(out).U16(a.kind);
        ByteWriter(out).U16(a.value);
        ByteWriter(out).U16(a.label);
    }
    for (std::uint16_t unit : pool) ByteWriter(out).U16(unit);
    return out;
}

// Builds the bytes and writes them under the given name. A missing file name gives -99 and an
// exception -21. Bit 1 of flags is for a file that isn't among the application's modules, as
// SaveDefaults uses it.
int CQxKeyAssignments::Save(const char* file, WORD name, int flags) {
    if (!file || !*file) return -99;
    try {
        return Write(file, name, Build(), flags);
    } catch (...) {
        return -21;
    }
}

// Without flag 1 the file has to be in the application's module list and already hold a compatible
// assignment resource, so other files aren't overwritten. Returns 0 or a negative code. Once the
// module has been released, each way out has to load it again if it was loaded before.
int CQxKeyAssignments::Write(const char* file, WORD name, const std::vector<std::uint8_t>& data, int flags) {
    CQxResourceModule* entry = nullptr;
    bool reload = false;
    CQxResourceFile writer;
    if (flags & 1) {
        if (!writer.BeginUpdate(file, FALSE)) return -1;
    } else {
        CQxWinApp* app = CQxWinApp::GetQxApp();
        CQxResourceModuleList* modules = app ? app->GetResourceModules() : nullptr;
        entry = modules ? modules->Find(file) : nullptr;
        if (!entry) return -1;
        // The chain's mapping of the file is given up while it is replaced.
        reload = entry->GetModule() != nullptr;
        entry->Release();
        if (!writer.BeginUpdate(file, FALSE)) {
            // The error is read before EnsureLoaded, whose own calls could overwrite it. A file
            // that is locked or write-protected gives -32.
            int code = GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_SHARING_VIOLATION ? -32 : -99;
            if (reload) entry->EnsureLoaded();
            return code;
        }
        const void* old = nullptr;
        DWORD oldSize = 0;
        int code = 0;
        // The old resource must be at least as long as the prefix before its fields are compared.
        if (!writer.ReadResource(MAKEINTRESOURCEA(CQxKeyTable::kAssignmentType), MAKEINTRESOURCEA(name), kLanguage,
                                 &old, &oldSize) || oldSize < CQxKeyTable::kPrefixSize)
            code = -11;
        else
            code = m_owner.CheckCompatibility(static_cast<const std::uint8_t*>(old), 3);
        if (code) {
            writer.EndUpdate(TRUE);
            if (reload) entry->EnsureLoaded();
            return code;
        }
    }
    int result = 0;
    DWORD versionSize = 0;
    // The version resource named by m_versionResource is copied into the file as id 1 next to the
    // assignments. If none is found, nothing is written and the result is -99.
    const void* version = m_owner.m_versionResource
        ? LockFrom(FindResourceModule(MAKEINTRESOURCEA(m_owner.m_versionResource), MAKEINTRESOURCEA(16)), 16,
                   m_owner.m_versionResource, kLanguage, &versionSize)
        : nullptr;
    // The tests run from left to right and stop at the first failure. EndUpdate(FALSE) is reached
    // only when both resources were written.
    if (!version || !versionSize ||
        !writer.WriteResource(MAKEINTRESOURCEA(CQxKeyTable::kAssignmentType), MAKEINTRESOURCEA(name), kLanguage,
                              data.data(), static_cast<DWORD>(data.size())) ||
        !writer.WriteResource(MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1), kLanguage, version, versionSize)) {
        writer.EndUpdate(TRUE);
        result = -99;
    } else if (!writer.EndUpdate(FALSE)) {
        result = GetLastError() == ERROR_DISK_FULL ? -22 : -99;
    }
    if (reload) entry->EnsureLoaded();
    return result;
}

// Reloads this store from the resource chain, which discards its edits, then creates the file and
// saves into it. The store keeps the defaults even if creating or writing the file fails.
int CQxKeyAssignments::SaveDefaults(const char* file, WORD name) {
    int code = Load(nullptr, name);
    if (code) return code;
    if (!CQxResourceFile::CreateFile(file, 0x10000000)) {
        switch (GetLastError()) {
        case ERROR_PATH_NOT_FOUND:
        case ERROR_NOT_READY: return -2;
        case ERROR_ACCESS_DENIED: return -32;
        case ERROR_DISK_FULL: return -22;
        default: return -99;
        }
    }
    return Save(file, name, 1);
}

// ---------------------------------------------------------------- key table

CQxKeyTable::CQxKeyTable() {
    // The offsets are the ones CheckCompatibility and Parse use: signature from 2, format version
    // at 34, profile name from 38, profile version at 70. Change them together.
    WriteLe16(m_prefix, kPrefixSize);
    const char* signature = "QFEX";
    for (int i = 0; signature[i]; ++i) WriteLe16(m_prefix + 2 + 2 * i, static_cast<std::uint8_t>(signature[i]));
    WriteLe16(m_prefix + 34, kFormatVersion);
    WriteLe16(m_prefix + 36, 1);
}

CQxKeyTable::~CQxKeyTable() {
    delete m_pStore;
    if (m_hDefinitionLibrary) UnloadResourceModule(m_hDefinitionLibrary);
}

// The 32 bytes are cleared first because the whole field is compared, and leftovers of a longer
// name would cause a mismatch. Names are cut at 16 characters. Call it before loading assignments,
// which are checked against this profile.
void CQxKeyTable::SetProfile(const wchar_t* name, std::uint16_t version, std::uint16_t second) {
    std::memset(m_prefix + 38, 0, 32);
    for (int i = 0; name && name[i] && i < 16; ++i) WriteLe16(m_prefix + 38 + 2 * i, static_cast<std::uint16_t>(name[i]));
    WriteLe16(m_prefix + 70, version);
    WriteLe16(m_prefix + 72, second);
}

// Flag 1 checks signature and format version, flag 2 the profile name and its version. A different
// name gives -11 and a higher version than the table's -12; lower versions pass. With format
// 0x0102 here, 0x0103 is refused, while 0x0101 is accepted and read as the old format.
int CQxKeyTable::CheckCompatibility(const std::uint8_t* prefix, int flags) const {
    if (!prefix) return -11;
    if (flags & 1) {
        if (std::memcmp(prefix + 2, m_prefix + 2, 32) != 0) return -11;
        if (ReadLe16(prefix + 34) > ReadLe16(m_prefix + 34)) return -12;
    }
    if (flags & 2) {
        if (std::memcmp(prefix + 38, m_prefix + 38, 32) != 0) return -11;
        if (ReadLe16(prefix + 70) > ReadLe16(m_prefix + 70)) return -12;
    }
    return 0;
}

// A named library is loaded and then owned by the table; otherwise the definition comes from the
// resource chain. Returns -1 on failure and unloads what it had just loaded.
int CQxKeyTable::LoadDefinition(const char* library, WORD name, WORD language, int mapKind, int mapId, int guideCount) {
    HMODULE module = nullptr;
    bool own = library && *library;
    module = own ? LoadResourceModule(library)
                 : FindResourceModule(MAKEINTRESOURCEA(name), MAKEINTRESOURCEA(kDefinitionType));
    DWORD size = 0;
    const void* data = module ? LockFrom(module, kDefinitionType, name, language, &size) : nullptr;
    if (!data || LoadDefinitionData(data, size, mapKind, mapId, guideCount) != 0) {
        if (own && module) UnloadResourceModule(module);
        return -1;
    }
    if (own) {
        // The former library is unloaded only now, after m_definition has been switched to the new
        // data.
        if (m_hDefinitionLibrary) UnloadResourceModule(m_hDefinitionLibrary);
        m_hDefinitionLibrary = module;
    }
    return 0;
}

// Checks the data in a local container, so bad data leaves the present definition in place. On
// success the old assignments are dropped, and keys do nothing until new ones are loaded.
int CQxKeyTable::LoadDefinitionData(const void* data, std::size_t size, int mapKind, int mapId, int guideCount) {
    CQxResourceContainer definition;
    // A map record has 8 bytes. The code uses the id at 0, the guide key count at 5 and the
    // parent's index at 6.
    if (!definition.Attach(data, size) || definition.GetEntry(kDefMaps).elementSize != 8) return -1;
    m_definition = definition;
    m_bLoaded = true;
    // Mode 2 holds back the index rebuild, since the store still belongs to the old definition.
    SelectMapKind(mapKind, 2);
    SelectMap(mapId, 2);
    SetGuideCount(guideCount, 2);
    delete m_pStore;
    m_pStore = new CQxKeyAssignments(*this);
    // Gives the empty store one run per map, as Parse would.
    m_pStore->m_runs.assign(static_cast<std::size_t>(GetMapCount()), {});
    return 0;
}

// Fills a new store and swaps it in only on success, so a failed load leaves the current keys
// working. The index is rebuilt in either case.
int CQxKeyTable::LoadAssignments(const char* file, WORD name) {
    if (!m_bLoaded) return -99;
    auto* store = new CQxKeyAssignments(*this);
    int result = store->Load(file, name);
    if (result == 0) {
        bool sameFile = file && *file && _stricmp(file, m_sourceFile.c_str()) == 0;
        if (sameFile && m_pStore) {
            // The new store loaded the same module again; the old one gives up its handle.
            HMODULE old = m_pStore->DetachModule();
            if (old) UnloadResourceModule(old);
        }
        delete m_pStore;
        m_pStore = store;
        m_sourceFile = file ? file : "";
        m_sourceName = name;
    } else {
        delete store;
    }
    SelectMap(m_mapId, 1);
    return result;
}

// Like LoadAssignments but from memory, so the remembered source file and name stay as they were.
int CQxKeyTable::LoadAssignmentData(const void* data, std::size_t size) {
    if (!m_bLoaded) return -99;
    auto* store = new CQxKeyAssignments(*this);
    int result = store->LoadData(data, size);
    if (result == 0) {
        delete m_pStore;
        m_pStore = store;
    } else {
        delete store;
    }
    SelectMap(m_mapId, 1);
    return result;
}

int CQxKeyTable::GetMapCount() const { return m_bLoaded ? m_definition.GetEntry(kDefMaps).count : 0; }

// Returns the map's position, not its id. Runs, parents and the store's methods work with
// positions.
int CQxKeyTable::FindMap(int id) const {
    QxContainerEntry maps = m_definition.GetEntry(kDefMaps);
    for (std::uint16_t i = 0; i < maps.count; ++i)
        if (maps.U16(i) == id) return i;
    return -1;
}

int CQxKeyTable::ParentIndex(int mapIndex) const {
    QxContainerEntry maps = m_definition.GetEntry(kDefMaps);
    if (mapIndex < 0 || mapIndex >= maps.count) return kNoParent;
    return maps.data[static_cast<std::size_t>(mapIndex) * 8 + 6];
}

// Mode 1 rebuilds the index even without a change, mode 2 doesn't rebuild at all, and other modes
// do so if the value changed. Returns the previous kind; kinds other than 1 and 2 are ignored.
int CQxKeyTable::SelectMapKind(int kind, int mode) {
    int previous = m_mapKind;
    if (!m_bLoaded || (kind != 1 && kind != 2)) return previous;
    m_mapKind = kind;
    if (mode == 1 || (mode != 2 && previous != kind)) RebuildIndex();
    return previous;
}

// Uses the same modes as SelectMapKind. The id isn't checked here; with one the definition doesn't
// know, FindAssignment finds no keys.
int CQxKeyTable::SelectMap(int mapId, int mode) {
    int previous = m_mapId;
    m_mapId = mapId;
    if (mode == 1 || (mode != 2 && previous != mapId)) RebuildIndex();
    return previous;
}

// Accepts 0 to 16 and returns the previous count. The rebuild through SelectMap also redraws the
// guide; an unchanged count doesn't cause one, whatever the mode.
int CQxKeyTable::SetGuideCount(int count, int mode) {
    int previous = m_guideCount;
    if (count < 0 || count > 16) return previous;
    m_guideCount = count;
    if (mode != 2 && previous != count) SelectMap(m_mapId, 1);
    return previous;
}

void CQxKeyTable::SetGuideHost(IQxGuideHost* host) {
    m_pGuideHost = host;
    // Labels go first because UpdateGuideState reads back the commands they store in the cells.
    UpdateGuideLabels();
    UpdateGuideState();
}

// A map whose own count is 0 has no guide, whatever m_guideCount says. Otherwise the larger count
// wins: 10 in the map and 12 set here give 12.
int CQxKeyTable::GetGuideKeyCount() const {
    QxContainerEntry maps = m_definition.GetEntry(kDefMaps);
    const int index = FindMap(m_mapId);
    if (!m_bLoaded || index < 0 || index >= maps.count) return 0;
    const int own = maps.data[static_cast<std::size_t>(index) * 8 + 5];
    return own == 0 ? 0 : std::max(own, m_guideCount);
}

void CQxKeyTable::UpdateGuideLabels() {
    if (!m_pGuideHost) return;
    const int count = std::min(GetGuideKeyCount(), 16);
    for (int row = 0; row < 4; ++row) {
        for (int key = 0; key < count; ++key) {
            // The row is the modifier part of the key code: row 3 and key 4 give 0x0374,
            // Ctrl+Shift+F5. Keys inherited from parent maps are shown too.
            const QxKeyAssignment* a = FindAssignment(static_cast<std::uint16_t>((row << 8) | (VK_F1 + key)));
            // Blocked and unassigned keys leave an empty cell.
            const bool assigned = a && a->kind != 0 && a->kind != 30;
            // Other kinds get command 0, which UpdateGuideState passes over.
            const UINT command = assigned && (a->kind == 10 || a->kind == 50) ? a->value : 0;
            m_pGuideHost->SetGuideCell(row, key, assigned && m_pStore ? m_pStore->Label(*a) : std::wstring(), command,
                                       assigned);
        }
    }
    m_pGuideHost->ShowGuide(count);
    m_pGuideHost->RedrawGuide();
}

// Greys cells whose command is unavailable or unknown and restores the available ones. When
// RefreshCommandUI calls this, the update flag is on, so the queries don't each recompute the
// conditions.
void CQxKeyTable::UpdateGuideState() {
    if (!m_pGuideHost) return;
    CQxCmdStatus* status = m_pInfo ? m_pInfo->GetCmdStatus() : nullptr;
    const int count = std::min(GetGuideKeyCount(), 16);
    for (int row = 0; row < 4; ++row) {
        for (int key = 0; key < count; ++key) {
            const UINT command = m_pGuideHost->GetGuideCellCommand(row, key);
            if (!status || command < 0x8000 || command > 0x9FFF) continue;
            const int answer = status->QueryCommand(command);
            if (answer == 0 || answer == 4)
                m_pGuideHost->SetGuideCellGreyed(row, key, true);
            else if (answer == 1)
                m_pGuideHost->SetGuideCellGreyed(row, key, false);
        }
    }
    m_pGuideHost->RedrawGuide();
}

// The nearest map wins, so an entry in the selected map hides the parent's entry for the same key,
// and one of kind 30 blocks it. The limit of 16 steps ends the search if the parents form a loop.
const QxKeyAssignment* CQxKeyTable::FindAssignment(std::uint16_t key) const {
    if (!m_pStore || !m_pStore->IsReady()) return nullptr;
    int index = FindMap(m_mapId);
    for (int depth = 0; index >= 0 && index != kNoParent && depth < 16; ++depth) {
        if (const QxKeyAssignment* a = m_pStore->Find(index, key)) return a;
        index = ParentIndex(index);
    }
    return nullptr;
}

// Maps three virtual-key codes onto others, so pressing 0xE2 finds the assignment made for 0xDC.
int CQxKeyTable::NormaliseKey(int key) {
    switch (key) {
    case 0xE2: return 0xDC;
    case 0xDF: return 0xBD;
    case 0x2F: return 0x23;
    default: return key;
    }
}

// Shift is 1, Ctrl 2 and Alt 4, the bits used in the high byte of a key code. GetKeyState gives
// the state that belongs to the message being handled, and a negative value means down.
int CQxKeyTable::GetModifierState() const {
    return (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
           (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

// True means the key was used up and the caller should not dispatch the message further.
// WM_SYSKEYDOWN is included because keys pressed with Alt arrive that way.
bool CQxKeyTable::TranslateKey(const MSG& message) {
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || !message.hwnd) return false;
    if (!m_bLoaded || !m_pStore || !m_pStore->IsReady()) return false;
    return RunKey(message.hwnd, static_cast<int>(message.wParam & 0xFF), GetModifierState()) >= 0;
}

// Joins modifiers and key into the code used by the table: Ctrl (2) and S (0x53) give 0x0253.
// Returns -1 if nothing is assigned.
int CQxKeyTable::RunKey(HWND window, int virtualKey, int modifiers) {
    const QxKeyAssignment* a =
        FindAssignment(static_cast<std::uint16_t>(((modifiers & 7) << 8) | NormaliseKey(virtualKey & 0xFF)));
    return a ? RunAssignment(window, *a) : -1;
}

// Returns 1 when the key is used up and -1 when it should go on to the window. Kind 30 swallows
// the key and 99 sends its value without asking the status. Other kinds, 50 among them, aren't run
// here.
int CQxKeyTable::RunAssignment(HWND window, const QxKeyAssignment& a) {
    CQxCmdStatus* status = m_pInfo ? m_pInfo->GetCmdStatus() : nullptr;
    switch (a.kind) {
    case 10: {
        UINT word = m_pInfo ? m_pInfo->GetWord(a.value) : 0;
        // A command with a word of its own goes to the window that got the key. If it is
        // unavailable the key is still used up, so it isn't typed into the window.
        if (word) {
            if (status && status->QueryCommand(a.value) == 1)
                SendMessageW(window, WM_COMMAND, MAKEWPARAM(word, 1), 0);
            return 1;
        }
        if (!status) return 1;
        int answer = status->QueryCommand(a.value);
        if (answer == 1) {
            // Without a known main window, the top-level window above the receiver gets the
            // command. The 1 in the high word marks WM_COMMAND as coming from an accelerator.
            HWND main = m_hMainWindow ? m_hMainWindow : GetAncestor(window, GA_ROOT);
            SendMessageW(main, WM_COMMAND, MAKEWPARAM(a.value, 1), 0);
            return 1;
        }
        // Unavailable commands use up the key; ids that are out of range or unknown let it pass.
        return answer == 0 ? 1 : -1;
    }
    case 30: return 1;
    case 99:
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(a.value, 1), 0);
        return 1;
    default: return -1;
    }
}

// Table commands are translated to their word, ids from 0xC000 to 0xDFFF are sent unchanged, and
// anything else returns 0. The status isn't asked, and 1 means sent, not carried out.
int CQxKeyTable::ExecuteCommand(HWND window, UINT id) {
    if (id >= 0x8000 && id <= 0x9FFF) id = m_pInfo ? m_pInfo->GetWord(id) : 0;
    else if (id < 0xC000 || id > 0xDFFF) id = 0;
    if (!id) return 0;
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 1), 0);
    return 1;
}

// Lists the keys of each command by trying each assignable key with FindAssignment, so parent keys
// hidden by the selected map don't appear. The guide labels are updated first, even when no index
// can be built.
void CQxKeyTable::RebuildIndex() {
    UpdateGuideLabels();
    if (!m_pStore || !m_pStore->IsReady() || !m_pInfo) {
        m_index.clear();
        return;
    }
    m_index.assign(static_cast<std::size_t>(m_pInfo->GetCommandCount()), {});
    QxContainerEntry orders = m_definition.GetEntry(kDefRowOrders);
    QxContainerEntry assignable = m_definition.GetEntry(kDefAssignable);
    // This order decides which key of a command is named first: within a modifier row the function
    // keys 0x70 to 0x87 come before the rest.
    const int ranges[3][2] = {{0x70, 0x87}, {0x00, 0x6F}, {0x88, 0xFF}};
    for (int r = 0; r < 8; ++r) {
        // The definition may give its own order of modifier rows; the mask keeps the row within 0
        // to 7.
        int row = orders ? orders.U16(static_cast<std::size_t>(r)) & 7 : r;
        for (const auto& range : ranges) {
            for (int vk = range[0]; vk <= range[1]; ++vk) {
                // Each row has 32 bytes, one bit per virtual key. Row 2 with key 0x53 (83) is bit
                // 3 of byte 2 * 32 + 10 = 74. Without this entry no keys are indexed.
                if (!assignable || !(assignable.data[row * 32 + vk / 8] & (1 << (vk % 8)))) continue;
                auto key = static_cast<std::uint16_t>((row << 8) | vk);
                const QxKeyAssignment* a = FindAssignment(key);
                if (!a || (a->kind != 10 && a->kind != 50)) continue;
                int index = m_pInfo->IndexOfCommand(a->value);
                if (index >= 0) m_index[static_cast<std::size_t>(index)].push_back(key);
            }
        }
    }
}

const wchar_t* CQxKeyTable::DefinitionString(unsigned n) const {
    return m_definition.PoolString(kDefStringIndex, kDefStringPool, n);
}

// Goes through two tables: n picks a string number from the named entry, and that number picks the
// text.
const wchar_t* CQxKeyTable::NamedString(int n) const {
    return DefinitionString(m_definition.GetEntry(kDefNamed).U16(static_cast<std::size_t>(n)));
}

// Style is the number of the named string put after each modifier name, and 18 leaves the
// modifiers out. Key 0x0253 in style 15 gives named string 3, named string 15 and then S.
std::wstring CQxKeyTable::GetKeyText(std::uint16_t key, int style) const {
    std::wstring text;
    if (style != 18) {
        const int modifierNames[3][2] = {{1, 2}, {2, 3}, {4, 4}};  // Shift, Ctrl, Alt
        for (const auto& m : modifierNames)
            if ((key >> 8) & m[0]) text += std::wstring(NamedString(m[1])) + NamedString(style);
    }
    int vk = key & 0xFF;
    wchar_t buffer[16] = {};
    if (vk >= 0x70 && vk <= 0x87) {
        // 0x70 - 0x6F is 1, so the range runs from F1 to F24.
        wsprintfW(buffer, L"F%d", vk - 0x6F);
    } else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
        buffer[0] = static_cast<wchar_t>(vk);
    } else if (vk > 0xB9) {
        // These keys depend on the keyboard layout, so Windows is asked for the character. The
        // mask drops the high bit, which marks a dead key.
        buffer[0] = static_cast<wchar_t>(MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR) & 0xFFFF);
    } else {
        // Other keys take their name from the definition. One that isn't listed there yields just
        // the modifiers.
        QxContainerEntry names = m_definition.GetEntry(kDefKeyNames);
        for (std::uint16_t i = 0; i < names.count; ++i)
            if (names.U16(i, 2) == vk) return text + DefinitionString(names.U16(i));
    }
    return text + buffer;
}

// Joins the keys of a command with two spaces and returns how many were written; a negative limit
// means all of them. It reads m_index, so it gives 0 until RebuildIndex has run with assignments
// and a command table present.
int CQxKeyTable::GetKeyNames(UINT id, std::wstring& out, int style, int limit) const {
    out.clear();
    int index = m_pInfo ? m_pInfo->IndexOfCommand(id) : -1;
    if (index < 0 || index >= static_cast<int>(m_index.size())) return 0;
    int n = 0;
    for (std::uint16_t key : m_index[static_cast<std::size_t>(index)]) {
        if (limit >= 0 && n >= limit) break;
        if (n) out += L"  ";
        out += GetKeyText(key, style);
        ++n;
    }
    return n;
}
