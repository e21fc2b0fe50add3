#include "card/ColorPalettes.h"

#include <string>

#include "services/settings/ProfileStore.h"

namespace {

constexpr const char* kPaletteRoot = "Common\\ColorPalette";

// A value's text; false when it is missing.
bool ReadPaletteText(const CProfileStore& store, const char* key, const char* name, std::string& out) {
    char buffer[256] = {};
    if (store.GetString(key, name, buffer, sizeof buffer, nullptr) <= 0)
        return false;
    out = buffer;
    return true;
}

}  // namespace

bool FindCurrentPaletteKey(std::string& key) {
    key.clear();
    CProfileStore store;
    if (!store.Open(kPaletteRoot, 0))
        return false;
    int count = -1;
    std::string current;
    store.GetInt(nullptr, "Count", &count, -1);
    if (count < 0 || !ReadPaletteText(store, nullptr, "Current2", current))
        return false;
    for (int i = 1; i <= count; ++i) {
        const std::string subkey = "Palette" + std::to_string(i);
        std::string name;
        if (!ReadPaletteText(store, subkey.c_str(), "Name", name))
            return false;
        if (name == current) {
            key = "ColorPalette\\" + subkey;
            return true;
        }
    }
    return false;
}
