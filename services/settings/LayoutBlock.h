#pragma once
// Checked access to the fixed-size layout blocks kept below a section of
// the user's settings: one sub-key per name holding the binary "Value".
#include <cstdint>

class CProfileStore;
class CUserSettings;

// A name that addresses exactly one sub-key: not empty, no path separator.
bool IsLayoutNameUsable(const char* name);

// Reads the block of `name` into `buffer` only when the stored record is
// exactly `size` bytes; anything else leaves `buffer` untouched.
using LayoutReadFn = int (CUserSettings::*)(const char*, void*, std::uint32_t) const;
bool ReadLayoutBlock(const CUserSettings& settings, LayoutReadFn read, const char* name, void* buffer,
                     std::uint32_t size);

// Copies setup's blocks of `section` (below `storeName`) into the user's
// store when the user's section has no sub-key yet. True when the user
// already had layouts or setup's section existed.
bool InstallSetupLayouts(CProfileStore& user, const char* storeName, const char* section,
                         std::uint32_t blockSize);
