/*
 * Reads layout blocks whole or not at all, and gives a user without layouts the ones from setup.
 * Reading goes through a temporary buffer whose length is checked before the caller's memory is
 * touched. Installing looks at the user's section first and then copies setup's sub-keys one by
 * one.
 */
#include "services/settings/LayoutBlock.h"

#include <cstring>
#include <string>
#include <vector>

#include "services/settings/ProfileStore.h"
#include "services/settings/UserSettings.h"

namespace {

bool HasSubKey(const CProfileStore& store, const char* section) {
    ProfileHandle key = store.OpenKey(section);
    char name[260] = {};
    bool any = key && store.EnumKey(key, 0, name, sizeof name) > 0;
    store.CloseKey(key);
    return any;
}
}  // namespace

bool IsLayoutNameUsable(const char* name) {
    return name && *name && std::strchr(name, '\\') == nullptr;
}

bool ReadLayoutBlock(const CUserSettings& settings, LayoutReadFn read, const char* name, void* buffer,
                     std::uint32_t size) {
    if (!buffer || !IsLayoutNameUsable(name))
        return false;
    // One byte more than the block, so a longer record shows as such.
    std::vector<unsigned char> temp(size + 1u);
    int got = (settings.*read)(name, temp.data(), size + 1u);
    if (got != static_cast<int>(size))
        return false;
    std::memcpy(buffer, temp.data(), size);
    return true;
}

bool InstallSetupLayouts(CProfileStore& user, const char* storeName, const char* section,
                         std::uint32_t blockSize) {
    // One sub-key is enough to stop here, so layouts the user already has are never overwritten or
    // added to.
    if (HasSubKey(user, section))
        return true;
    CProfileReader setup;
    if (!setup.Open(storeName))
        return false;
    ProfileHandle key = setup.OpenKey(section);
    if (!key)
        return false;
    std::vector<unsigned char> block(blockSize);
    char name[260];
    for (std::uint32_t i = 0; setup.EnumKey(key, i, name, sizeof name) > 0; ++i) {
        std::string path = std::string(section) + "\\" + name;
        int got = setup.GetBinary(path.c_str(), kBlockValueName, block.data(), blockSize);
        // Only the bytes just read are written, so a shorter block keeps its own length and takes
        // nothing along from the one before it in the reused buffer. Empty or failed reads are
        // skipped.
        if (got > 0 && got <= static_cast<int>(blockSize))
            user.SetBinary(path.c_str(), kBlockValueName, block.data(), static_cast<std::uint32_t>(got));
    }
    setup.CloseKey(key);
    // Says that setup's section was there, not that a block was copied.
    return true;
}
