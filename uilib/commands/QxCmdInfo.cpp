/*
 * Reads a table of commands from a resource or from memory and answers queries about their texts,
 * flags, masks and categories. LoadTable finds the bytes and hands them to LoadTableData, which
 * attaches the container that later lookups read. IndexOfCommand turns a command id into a row,
 * Column reads that row's value in one column, and for texts String turns this value into
 * characters from the pool. An attached status object can override texts and decides what counts
 * as installed, and a key table supplies key names; neither is deleted here. A table must be
 * loaded before a status can be attached.
 */
#include "uilib/commands/QxCmdInfo.h"

#include <cstring>

#include "uilib/commands/QxKeyTable.h"
#include "uilib/commands/QxResourceFile.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/text/WideString.h"

namespace {
// Numbers of the container's entries. Those read through Column run in parallel: row i of each
// describes the command whose id is in row i of kIds. Row 0 of kParameters holds the command count
// at offset 0, the hash modulus at 2, the hash shift at 4 and the two group values at 8 and 12.
enum Entry {
    kParameters = 0, kStringIndex = 1, kStringPool = 2, kVariants = 3, kStatusWords = 4, kDescriptors = 5,
    kMasks = 6, kDynamicBits = 7, kCategoryCounts = 8, kCategorySets = 9, kCategories = 10, kCategoryItems = 11,
    kNameHash = 12, kWordColumn = 13, kIds = 14, kNames = 15, kPrompts = 16, kToolTips = 17, kMenuTexts = 18,
    kLabels = 19, kHelpContexts = 20, kMnemonics = 21, kFlags = 23, kShortTexts = 40,
};

}  // namespace

CQxCmdInfo::~CQxCmdInfo() {
    // The status was given a pointer to this object, so it is released while the table is still
    // there.
    DetachStatus();
    Close();
}

int CQxCmdInfo::LoadTable(const char* library, WORD name, WORD language) {
    Close();
    HMODULE module = nullptr;
    if (library && *library) {
        module = LoadResourceModule(library);
        if (!module) return CQxResourceFile::ExplainLoadFailure(library);
    } else {
        module = FindResourceModule(MAKEINTRESOURCEA(name), MAKEINTRESOURCEA(kResourceType));
        if (!module) return -11;
    }
    // FindResourceModule searched without a language, so this narrower search can still find
    // nothing, which ends in -11.
    HRSRC found = FindResourceExW(module, MAKEINTRESOURCEW(kResourceType), MAKEINTRESOURCEW(name), language);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    int result = data ? LoadTableData(data, SizeofResource(module, found)) : -11;
    if (result != 0) {
        // Only a module loaded here is given back; one found through the chain is merely borrowed.
        if (library && *library) UnloadResourceModule(module);
        return result;
    }
    // Recorded only after LoadTableData has succeeded: that method calls Close, which would
    // otherwise unload the very module whose bytes it is about to attach.
    if (library && *library) m_hLibrary = module;
    return 0;
}

int CQxCmdInfo::LoadTableData(const void* data, std::size_t size) {
    Close();
    if (!m_table.Attach(data, size)) return -11;
    // Masks are copied so that they are read as aligned words.
    QxContainerEntry masks = m_table.GetEntry(kMasks);
    // Masks with another element size are skipped and the table still loads; GetMaskRecord then
    // finds no words for any command.
    if (masks.elementSize == 4)
        for (std::uint16_t i = 0; i < masks.count; ++i) m_masks.push_back(masks.U32(i));
    m_bLoaded = true;
    return 0;
}

void CQxCmdInfo::Close() {
    m_bLoaded = false;
    // The container refers to bytes inside the library, so it is reset before the library is
    // unloaded.
    m_table.Reset();
    m_masks.clear();
    if (m_hLibrary) {
        UnloadResourceModule(m_hLibrary);
        m_hLibrary = nullptr;
    }
}

int CQxCmdInfo::GetCommandCount() const {
    if (!m_bLoaded) return 0;
    // The id column bounds every per-command lookup.
    QxContainerEntry ids = m_table.GetEntry(kIds);
    // The smaller number wins: 500 announced commands with 480 ids count as 480.
    int n = m_table.GetEntry(kParameters).U16(0);
    return ids.count < n ? ids.count : n;
}

// A binary search, so the id column must be in ascending order. It compares only the low 16 bits;
// the last test then rejects larger ids, so 0x18001 is not taken for 0x8001.
int CQxCmdInfo::IndexOfCommand(UINT id) const {
    QxContainerEntry ids = m_table.GetEntry(kIds);
    int low = 0, high = GetCommandCount();
    while (low < high) {
        int mid = (low + high) / 2;
        if (ids.U16(mid) < (id & 0xFFFF)) low = mid + 1; else high = mid;
    }
    return low < GetCommandCount() && ids.U16(low) == (id & 0xFFFF) && id <= 0xFFFF ? low : -1;
}

UINT CQxCmdInfo::GetIdAt(int index) const {
    return index >= 0 && index < GetCommandCount() ? m_table.GetEntry(kIds).U16(index) : 0;
}

const wchar_t* CQxCmdInfo::String(unsigned n) const { return m_table.PoolString(kStringIndex, kStringPool, n); }

// A row outside the table, including the -1 of a failed IndexOfCommand, reads as 0, so callers may
// pass that result straight in.
std::uint16_t CQxCmdInfo::Column(int entry, int index) const {
    QxContainerEntry column = m_table.GetEntry(entry);
    return index >= 0 && index < GetCommandCount() ? column.U16(index) : 0;
}

// Must match the way the stored hashes were made, or names are not found. With modulus 1000 and
// shift 4, "AB" gives 65, then (66 + 1040) % 1000 = 106. The modulus is a 16-bit value, so the
// result fits the stored column.
std::uint32_t CQxCmdInfo::HashName(const wchar_t* name) const {
    QxContainerEntry parameters = m_table.GetEntry(kParameters);
    std::uint32_t modulus = parameters.U16(0, 2), shift = parameters.U16(0, 4), h = 0;
    if (!modulus || !name) return 0;
    for (; *name; ++name) h = (static_cast<std::uint16_t>(*name) + (h << shift)) % modulus;
    return h;
}

std::uint32_t CQxCmdInfo::GetStoredHash(int index) const {
    QxContainerEntry hashes = m_table.GetEntry(kNameHash);
    // The rows are ordered by hash, not by command, so finding a command's row takes a linear
    // scan.
    for (std::uint16_t i = 0; i < hashes.count; ++i)
        if (hashes.U16(i, 2) == index) return hashes.U16(i);
    return ~0u;
}

// Finds the first row with the name's hash by binary search, then compares the real names over all
// rows with that hash, since different names can share one. The comparison is case-sensitive, and
// the result is a row, not an id.
int CQxCmdInfo::FindIndexByName(const wchar_t* name) const {
    if (!m_bLoaded || !name || !*name) return -1;
    QxContainerEntry hashes = m_table.GetEntry(kNameHash);
    std::uint32_t h = HashName(name);
    int low = 0, high = hashes.count;
    while (low < high) {
        int mid = (low + high) / 2;
        if (hashes.U16(mid) < h) low = mid + 1; else high = mid;
    }
    for (int i = low; i < hashes.count && hashes.U16(i) == h; ++i) {
        int index = hashes.U16(i, 2);
        if (std::wcscmp(String(Column(kNames, index)), name) == 0) return index;
    }
    return -1;
}

int CQxCmdInfo::FindByAnsiName(const char* name) const {
    if (!name || !*name) return -1;
    int index = FindIndexByName(Cp932ToWide(name).c_str());
    // Unlike FindIndexByName, this returns the command id.
    return index < 0 ? -1 : static_cast<int>(GetIdAt(index));
}

// Reads three capitals as a base-26 number above 0x8000: "BCD" is 1 * 676 + 2 * 26 + 3 = 731,
// giving 0x82DB. The highest code, "ZZZ", gives 0xC4A7 and still fits 16 bits. Whether the table
// has such a command is not checked.
int CQxCmdInfo::FindByCode(const char* code) {
    if (!code || std::strlen(code) != 3) return -1;
    int v = 0;
    for (int i = 0; i < 3; ++i) {
        if (code[i] < 'A' || code[i] > 'Z') return -1;
        v = v * 26 + (code[i] - 'A');
    }
    return 0x8000 + v;
}

// The inverse of FindByCode: 0x82DB gives 731 and so "BCD". The outer % 26 keeps the first letter
// within A to Z for larger values, which therefore repeat codes: 0x8000 + 17576 is "AAA" again,
// like 0x8000.
std::string CQxCmdInfo::CodeOf(UINT id) {
    unsigned v = id & 0x7FFF;
    char text[4] = {static_cast<char>('A' + (v / 676) % 26), static_cast<char>('A' + (v % 676) / 26),
                    static_cast<char>('A' + v % 26), 0};
    return text;
}

std::string CQxCmdInfo::GetCode(UINT id) const { return m_bLoaded ? CodeOf(id) : std::string(); }

std::wstring CQxCmdInfo::GetName(UINT id) const {
    int index = IndexOfCommand(id);
    return index < 0 ? std::wstring() : String(Column(kNames, index));
}

std::wstring CQxCmdInfo::KeyNames(UINT id, int style, int limit) const {
    std::wstring keys;
    // The status may name another command whose keys are to be shown for this one.
    if (m_pKeyTable) m_pKeyTable->GetKeyNames(m_pStatus ? m_pStatus->GetKeyCommand(id) : id, keys, style, limit);
    return keys;
}

std::wstring CQxCmdInfo::ColumnText(UINT id, int flags, int column,
                                    std::wstring (CQxCmdStatus::*override)(UINT)) const {
    // Checked before the override is asked, so an id outside the table has no text even if the
    // status would offer one.
    int index = IndexOfCommand(id);
    if (index < 0) return {};
    std::wstring text;
    if ((flags & kWithOverrideAndKeys) && m_pStatus) text = (m_pStatus->*override)(id);
    if (text.empty()) text = String(Column(column, index));
    if (text.empty() && !(flags & kNoNameFallback)) text = String(Column(kNames, index));
    return text;
}

std::wstring CQxCmdInfo::GetPrompt(UINT id, int flags) const {
    return ColumnText(id, flags, kPrompts, &CQxCmdStatus::GetPromptOverride);
}

std::wstring CQxCmdInfo::GetLabel(UINT id, int flags) const {
    // Bit 0 of the flags says whether the command has a label at all; without it neither the
    // override nor the name is used.
    if (!(Column(kFlags, IndexOfCommand(id)) & 1)) return {};
    return ColumnText(id, flags, kLabels, &CQxCmdStatus::GetLabelOverride);
}

std::wstring CQxCmdInfo::GetShortText(UINT id, int flags) const {
    return ColumnText(id, flags, kShortTexts, &CQxCmdStatus::GetShortTextOverride);
}

std::wstring CQxCmdInfo::GetToolTip(UINT id, int flags, int keyLimit) const {
    std::wstring text = ColumnText(id, flags, kToolTips, &CQxCmdStatus::GetToolTipOverride);
    // Without the row test, an unknown id could produce a tooltip made of key names alone.
    if ((flags & kWithOverrideAndKeys) && IndexOfCommand(id) >= 0) {
        std::wstring keys = KeyNames(id, 16, keyLimit);
        if (!keys.empty()) text += L" (" + keys + L")";
    }
    return text;
}

std::wstring CQxCmdInfo::GetMenuText(UINT id, int flags, int keyLimit) const {
    int index = IndexOfCommand(id);
    if (index < 0) return {};
    std::wstring text = ColumnText(id, flags, kMenuTexts, &CQxCmdStatus::GetMenuTextOverride);
    if (flags & kWithMnemonic) {
        // The access key is the high byte of the column: 0x4100 gives 'A'. It is appended rather
        // than marked inside the text, so "Save As" can grow to "Save As(&A)...", with the dots
        // added when bit 1 of the flags is set.
        if (wchar_t mnemonic = static_cast<wchar_t>(Column(kMnemonics, index) >> 8)) {
            text += L"(&";
            text += mnemonic;
            text += L")";
        }
        if (Column(kFlags, index) & 2) text += L"...";
    }
    if (flags & kWithOverrideAndKeys) {
        std::wstring keys = KeyNames(id, 16, keyLimit);
        // The tab must come after all other parts, because a menu shows what follows it in the
        // shortcut column.
        if (!keys.empty()) text += L"\t" + keys;
    }
    return text;
}

std::uint32_t CQxCmdInfo::GetHelpContext(UINT id) const {
    int index = IndexOfCommand(id);
    // Help contexts are 32 bits wide, so Column, which reads 16, cannot serve here.
    return index < 0 ? 0 : m_table.GetEntry(kHelpContexts).U32(index);
}

int CQxCmdInfo::GetMnemonic(UINT id) const {
    int index = IndexOfCommand(id);
    return index < 0 ? 0 : Column(kMnemonics, index) >> 8;
}

int CQxCmdInfo::TestFlag(UINT id, int n) const {
    int index = IndexOfCommand(id);
    // Flag n is bit n + 7, so 0 to 8 reach bits 7 to 15 (flag 2 tests 0x200) and other numbers
    // answer 0. The low bits 0 and 1 are read directly by GetLabel and GetMenuText.
    return index < 0 || n < 0 || n + 7 > 15 ? 0 : (Column(kFlags, index) >> (n + 7)) & 1;
}

UINT CQxCmdInfo::GetWord(UINT id) const {
    int index = IndexOfCommand(id);
    return index < 0 ? 0 : Column(kWordColumn, index);
}

const std::uint32_t* CQxCmdInfo::GetMaskRecord(int index, QxMaskRecord& out) const {
    out = QxMaskRecord();
    if (index < 0 || index >= GetCommandCount()) return nullptr;
    out.dynamicBits = m_table.GetEntry(kDynamicBits).U32(index);
    std::size_t w = static_cast<std::size_t>(GetWordCount());
    // Masks lie in one flat array, GetWordCount() words per command: with 4 words, row 3 takes
    // words 12 to 15 and needs at least 16 in the array. The pointer goes into m_masks and is
    // valid only until the table is closed or reloaded. When words are lacking, dynamicBits is
    // still filled in.
    if (w && (static_cast<std::size_t>(index) + 1) * w <= m_masks.size()) out.words = m_masks.data() + index * w;
    return out.words;
}

const wchar_t* CQxCmdInfo::GetVariantText(unsigned number) const {
    QxContainerEntry variants = m_table.GetEntry(kVariants);
    // Number 0 means no variant, so row 0 is never read.
    if (!number || number >= variants.count) return nullptr;
    std::uint16_t string = variants.U16(number);
    return string ? String(string) : nullptr;
}

std::uint32_t CQxCmdInfo::GetLibraryGroup() const { return m_table.GetEntry(kParameters).U32(0, 8); }
std::uint32_t CQxCmdInfo::GetProgramGroup() const { return m_table.GetEntry(kParameters).U32(0, 12); }

int CQxCmdInfo::GetWordCount() const {
    std::uint32_t w = m_table.GetEntry(kStatusWords).U32(0);
    QxContainerEntry descriptors = m_table.GetEntry(kDescriptors);
    // Limited to the descriptors present, so that every word counted has one. The same number is
    // the row width of the masks.
    return static_cast<int>(w <= descriptors.count ? w : descriptors.count);
}

bool CQxCmdInfo::GetWordDescriptor(int j, std::uint32_t& key, std::uint32_t& kind) const {
    QxContainerEntry descriptors = m_table.GetEntry(kDescriptors);
    if (j < 0 || j >= GetWordCount()) return false;
    key = descriptors.U32(j);
    kind = descriptors.U32(j, 4);
    return true;
}

int CQxCmdInfo::IsInstalledAt(int index) const {
    // Without a status nothing counts as installed, so both category lists stay empty until one is
    // attached.
    if (!m_pStatus || index < 0 || index >= GetCommandCount()) return 0;
    QxMaskRecord mask;
    GetMaskRecord(index, mask);
    return m_pStatus->IsInstalledCommand(mask.words);
}

int CQxCmdInfo::ListCategories(unsigned setKey, std::vector<std::wstring>& out) const {
    out.clear();
    QxContainerEntry sets = m_table.GetEntry(kCategorySets), categories = m_table.GetEntry(kCategories),
                     items = m_table.GetEntry(kCategoryItems);
    for (std::uint16_t s = 0; s < sets.count; ++s) {
        if (sets.U16(s) != setKey) continue;
        // A set row holds its key, first category and category count; a category row holds its
        // name, first item and item count; an item is a command row. A set with first 4 and count
        // 3 covers categories 4 to 6, cut off at the end of the column.
        for (unsigned c = sets.U16(s, 2), end = c + sets.U16(s, 4); c < end && c < categories.count; ++c) {
            int installed = 0;
            for (unsigned i = categories.U16(c, 2), last = i + categories.U16(c, 4); i < last && i < items.count; ++i)
                installed += IsInstalledAt(items.U16(i));
            if (installed) out.push_back(String(categories.U16(c)));
        }
        break;
    }
    return static_cast<int>(out.size());
}

int CQxCmdInfo::ListCategoryCommands(unsigned setKey, const wchar_t* category, std::vector<std::wstring>& out) const {
    out.clear();
    QxContainerEntry sets = m_table.GetEntry(kCategorySets), categories = m_table.GetEntry(kCategories),
                     items = m_table.GetEntry(kCategoryItems);
    std::string wanted = WideToCp932(category ? category : L"");
    for (std::uint16_t s = 0; s < sets.count; ++s) {
        if (sets.U16(s) != setKey) continue;
        for (unsigned c = sets.U16(s, 2), end = c + sets.U16(s, 4); c < end && c < categories.count; ++c) {
            // Both names are compared in code page 932, so differences lost in that conversion do
            // not prevent a match. Only the first category of that name is listed.
            if (WideToCp932(String(categories.U16(c))) != wanted) continue;
            for (unsigned i = categories.U16(c, 2), last = i + categories.U16(c, 4); i < last && i < items.count; ++i)
                if (IsInstalledAt(items.U16(i))) out.push_back(String(Column(kNames, items.U16(i))));
            break;
        }
        break;
    }
    return static_cast<int>(out.size());
}

void CQxCmdInfo::SetKeyTable(CQxKeyTable* keyTable) {
    m_pKeyTable = keyTable;
    // Passed on so that an attached status works with the same key table as this object.
    if (m_pStatus) m_pStatus->SetKeyTable(keyTable);
}

bool CQxCmdInfo::AttachStatus(CQxCmdStatus* status) {
    if (!status || !m_bLoaded || m_pStatus) return false;
    // The pointer is stored only after Attach succeeds, so a refusal leaves this object without a
    // status.
    if (!status->Attach(this, m_pKeyTable)) return false;
    m_pStatus = status;
    return true;
}

bool CQxCmdInfo::DetachStatus() {
    if (!m_pStatus) return false;
    m_pStatus->Detach();
    m_pStatus = nullptr;
    return true;
}
