#pragma once
// CListPrintPresetStore: list-print presets, one 1,202-byte "Value" per key
// path below the presets' own section.
#include <cstdint>
#include <string>

#include "services/settings/ProfileStore.h"

class CListPrintPresetStore {
public:
    CListPrintPresetStore();
    ~CListPrintPresetStore();
    CListPrintPresetStore(const CListPrintPresetStore&) = delete;
    CListPrintPresetStore& operator=(const CListPrintPresetStore&) = delete;

    // Blocks of any size but kListPrintLayoutSize are refused, and so is a
    // key path that is empty or climbs out of the section.
    bool SetPreset(const char* keyPath, const void* block, std::uint32_t size);
    bool GetPreset(const char* keyPath, void* buffer, std::uint32_t size) const;

private:
    CProfileStore m_store;
    std::string m_path;
};
