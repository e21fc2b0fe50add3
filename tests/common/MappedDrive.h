#pragma once
// A drive letter of its own for a folder the test made, as a memory card
// or a second disk shows up: listed among the drives of every process of
// the prefix and reachable by its letter, until the object goes. Under Wine
// the mount manager makes the mapping (as winecfg does), so the drive list
// of the program under test sees it too.
#include <windows.h>

#include <filesystem>
#include <string>

namespace pctest {

class MappedDrive {
public:
    // The first free letter from `from` on; Letter() is 0 when none could be mapped.
    explicit MappedDrive(const std::filesystem::path& folder, wchar_t from = L'M');
    ~MappedDrive();
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;

    wchar_t Letter() const { return letter_; }
    // "M:\\"
    std::wstring Root() const { return letter_ ? std::wstring{letter_, L':', L'\\'} : std::wstring(); }

private:
    wchar_t letter_ = 0;
};

}  // namespace pctest
