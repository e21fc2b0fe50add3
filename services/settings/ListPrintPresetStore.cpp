/*
 * Saves and reads list-print presets straight in a profile store of its own, held open on the
 * presets' key for the object's lifetime. Both directions refuse a wrong block size or an unusable
 * key path before the store is touched.
 */
#include "services/settings/ListPrintPresetStore.h"

#include <cstring>
#include <string_view>

#include "services/settings/ListPrintLayoutStore.h"
#include "services/settings/UserSettings.h"

namespace {

// Every step of the path names a real sub-key: no empty step, no "." or "..".
bool IsPresetPathUsable(const char* keyPath) {
    if (!keyPath || !*keyPath)
        return false;
    std::string_view rest(keyPath);
    while (true) {
        std::size_t cut = rest.find('\\');
        std::string_view step = rest.substr(0, cut);
        if (step.empty() || step == "." || step == "..")
            return false;
        if (cut == std::string_view::npos)
            return true;
        rest.remove_prefix(cut + 1);
    }
}
}  // namespace

CListPrintPresetStore::CListPrintPresetStore()
    : m_path(ProductRootName() + "\\User\\System\\LISTPRINTMANAGEPRE") {
    m_store.Open(m_path.c_str(), kLayoutStoreFlags);
}

CListPrintPresetStore::~CListPrintPresetStore() { m_store.Close(); }

bool CListPrintPresetStore::SetPreset(const char* keyPath, const void* block, std::uint32_t size) {
    if (!block || size != kListPrintLayoutSize || !IsPresetPathUsable(keyPath))
        return false;
    return m_store.SetBinary(keyPath, kBlockValueName, block, size);
}

bool CListPrintPresetStore::GetPreset(const char* keyPath, void* buffer, std::uint32_t size) const {
    if (!buffer || size != kListPrintLayoutSize || !IsPresetPathUsable(keyPath))
        return false;
    // The spare byte gives an oversized value room to report a size other than 1202; the caller's
    // buffer is written only after an exact match.
    unsigned char temp[kListPrintLayoutSize + 1];
    if (m_store.GetBinary(keyPath, kBlockValueName, temp, sizeof temp) != static_cast<int>(size))
        return false;
    std::memcpy(buffer, temp, size);
    return true;
}
