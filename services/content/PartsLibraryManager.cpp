/*
 * Joins two partners: the parts engine, which holds the opened sets in numbered classes of one
 * list, and the content locator, which knows the installed libraries and the current one of each
 * kind. OpenPartsSlot is where they meet: the locator turns a name into a dictionary path, the
 * engine opens it, and m_loaded records the outcome. A kind counts from 0 and its class from 1, so
 * kind 3 lives in class 4. Until SetLocator is called, the library queries answer empty, 0 or
 * false.
 */
#include "services/content/PartsLibraryManager.h"

#include <windows.h>

#include "misc/core/Cp932.h"

namespace {

// Not owned: setting another manager or null deletes nothing, so whoever made the manager must
// reset this before destroying it.
CPartsLibraryManager* g_programPartsLibraries = nullptr;

bool IsPartsKind(int kind) { return kind >= 0 && kind < kContentCategoryCount; }

}  // namespace

CPartsLibraryManager* ProgramPartsLibraries() { return g_programPartsLibraries; }
void SetProgramPartsLibraries(CPartsLibraryManager* manager) { g_programPartsLibraries = manager; }

CPartsLibraryManager::CPartsLibraryManager() : m_list(PCXP_OpenList()) {}

// Closes the handle the constructor opened; copying is deleted, so no second object can close the
// same list.
CPartsLibraryManager::~CPartsLibraryManager() {
    if (m_list)
        PCXP_CloseList(m_list);
}

int CPartsLibraryManager::GetLibraryCount(int kind) const {
    std::vector<std::string> names;
    return ListLibraries(kind, names, false);
}

bool CPartsLibraryManager::GetCurrentLibrary(int kind, std::string& name, bool mark) {
    name.clear();
    return m_locator && m_locator->SelectCurrentSet(kind, name, mark);
}

bool CPartsLibraryManager::SetCurrentLibrary(int kind, std::string name) {
    return m_locator && m_locator->SetCurrentSet(kind, name, false);
}

// The suffix is taken off first, so the locator is asked for the plain name and a name that
// already carries it does not get it twice.
void CPartsLibraryManager::GetDisplayName(int kind, std::string& name) const {
    name = CContentLocator::StripCdSuffix(name);
    if (m_locator && m_locator->IsRemovableSet(kind, name) && m_locator->SetExists(kind, name))
        name = CContentLocator::AppendCdSuffix(name);
}

int CPartsLibraryManager::ListLibraries(int kind, std::vector<std::string>& names, bool mark) const {
    names.clear();
    return m_locator ? m_locator->ListSets(kind, names, mark) : 0;
}

void CPartsLibraryManager::RequestRecheck(int kind) {
    if (m_locator && IsPartsKind(kind))
        m_locator->MarkCategoryValid(kind);
}

// The slot is closed before the name is resolved, so a failed call leaves it empty and marked as
// not loaded instead of keeping the former library.
bool CPartsLibraryManager::OpenPartsSlot(int kind, const std::string& name) {
    if (!m_list || !m_locator || !IsPartsKind(kind))
        return false;
    PCXP_Close2(m_list, kind + 1);
    m_loaded[kind] = false;
    ContentSetRecord record;
    // Taken before the open so that opening a library does not count as an edit. The flag belongs
    // to the whole list: if it was already set it must stay set, or changes made earlier would be
    // forgotten.
    const bool wasClear = !PCXP_GetEditFlag(m_list);
    if (!m_locator->ResolveSet(kind, name, record) || !OpenSet(kind + 1, record.dicName)) {
        m_locator->InvalidateCategory(kind, name);
        return false;
    }
    if (wasClear)
        PCXP_ClearEditFlag(m_list);
    m_loaded[kind] = true;
    // The result is not looked at: the library is open in its slot even if the choice could not be
    // stored.
    SetCurrentLibrary(kind, name);
    return true;
}

bool CPartsLibraryManager::IsSlotLoaded(int kind) const { return IsPartsKind(kind) && m_loaded[kind]; }

void CPartsLibraryManager::SetAttribute(std::uint32_t value) { PCXP_SetAttribute(m_list, value); }

int CPartsLibraryManager::GetCount(int level, const std::int32_t* path) const {
    return PCXP_GetCount(m_list, level, path);
}

bool CPartsLibraryManager::GetItemData(int depth, const std::int32_t* path, PCXP_ITEMDATA& record) const {
    return PCXP_GetItemData(m_list, depth, path, &record) != 0;
}

void CPartsLibraryManager::FreeItemData(PCXP_ITEMDATA& record) {
    if (record.name || record.data || record.thumb)
        PCXP_FreeItemData(&record);
}

// The item comes from the open list by path, the folders from the library name. The two are not
// compared, so the caller must pass the library that is open in the kind's slot.
bool CPartsLibraryManager::GetItemFilePath(int kind, const std::string& library, const std::int32_t* path, int depth,
                                           bool dataFile, std::wstring& file) const {
    file.clear();
    ContentSetRecord set;
    if (!m_locator || !IsPartsKind(kind) ||
        !m_locator->ResolveSet(kind, CContentLocator::StripCdSuffix(library), set))
        return false;
    PCXP_ITEMDATA record;
    if (!GetItemData(depth, path, record))
        return false;
    const char16_t* name = dataFile ? record.data : record.thumb;
    // Copied because the name points into the record, which is released a few lines down.
    const std::u16string wide = name ? name : u"";
    const std::uint32_t absoluteBit = dataFile ? 0x40000000u : 0x80000000u;
    const bool absolute = (record.flags & absoluteBit) != 0;
    FreeItemData(record);
    // The locator checks the name's separators, drive and ".." parts, all
    // ASCII: other characters stand in as 'x' (𠮷 has no code-page form).
    // The file itself is named in UTF-16.
    std::string shape;
    // One character for each UTF-16 unit, so "a\𠮷.bmp" is checked as "a\xx.bmp", the pair giving
    // two.
    for (char16_t c : wide)
        shape += c < 0x80 ? static_cast<char>(c) : 'x';
    std::string checked;
    if (wide.empty() || !CContentLocator::ItemFilePath(set, shape, dataFile, absolute, checked))
        return false;
    const std::u16string folder = qn::misc::Cp932ToUtf16(dataFile ? set.folder : set.folderMini);
    const std::u16string full = absolute ? wide : folder + u"\\" + wide;
    const std::wstring result(full.begin(), full.end());
    // A folder of that name counts as no file, and file stays empty as it does after the other
    // failures.
    const DWORD attributes = ::GetFileAttributesW(result.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    file = result;
    return true;
}

bool CPartsLibraryManager::FindLibrary(int kind, const std::string& name, ContentSetRecord& set) const {
    return m_locator && IsPartsKind(kind) && m_locator->ResolveSet(kind, name, set);
}

int CPartsLibraryManager::AddClass() { return PCXP_AddClass(m_list); }

void CPartsLibraryManager::ClearEditFlag() { PCXP_ClearEditFlag(m_list); }

// The engine takes UTF-16 paths, hence the conversion. This does not set m_loaded; OpenPartsSlot
// does so after its other steps.
bool CPartsLibraryManager::OpenSet(int classNumber, const std::string& dictionaryPath) {
    if (dictionaryPath.empty())
        return false;
    const std::u16string path = qn::misc::Cp932ToUtf16(dictionaryPath);
    return PCXP_Open2(m_list, classNumber, path.c_str()) != 0;
}

void CPartsLibraryManager::CloseSet(int classNumber) {
    // Class numbers start at 1 and m_loaded at 0. A class beyond the kinds has no flag here but is
    // still closed below.
    if (classNumber >= 1 && classNumber <= kContentCategoryCount)
        m_loaded[classNumber - 1] = false;
    PCXP_Close3(m_list, classNumber, nullptr);
}

bool CPartsLibraryManager::GetItem(int, const std::string&, ContentItem&) { return false; }
