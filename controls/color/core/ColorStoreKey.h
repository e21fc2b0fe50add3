#pragma once
// One open key of the colour settings below the maker's "Common" store, with
// the reads the palette and gradation store need: a missing or mistyped
// value reads as the default. Texts are UTF-8 here and code page 932 in the
// store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "misc/core/SettingsStore.h"

namespace qn::color {

// The settings the colour store reads and writes; the window layer points it
// at the process store, tests at one of their own.
void SetColorSettings(qn::misc::SettingsStore* store);
qn::misc::SettingsStore* ColorSettings();

class ColorStoreKey {
public:
    // path below "Common", such as "ColorPalette"; writable opens create it.
    ColorStoreKey(const char* path, bool writable);
    ~ColorStoreKey();
    ColorStoreKey(const ColorStoreKey&) = delete;
    ColorStoreKey& operator=(const ColorStoreKey&) = delete;

    bool IsOpen() const { return m_handle != 0; }
    int ReadInt(const char* sub, const char* name, int def) const;
    std::optional<std::string> ReadText(const char* sub, const char* name) const;
    std::optional<std::vector<std::uint8_t>> ReadBinary(const char* sub, const char* name) const;
    bool WriteInt(const char* sub, const char* name, int value);
    bool WriteText(const char* sub, const char* name, const std::string& text);
    bool WriteBinary(const char* sub, const char* name, const std::vector<std::uint8_t>& bytes);
    bool DeleteSubKey(const char* sub);

private:
    qn::misc::SettingsStore* m_store;
    qn::misc::StoreHandle m_handle = 0;
};

}  // namespace qn::color
