#pragma once
// File helpers of the utility library on Win32 (UTF-16 paths).
#include <windows.h>

#include <string>
#include <vector>

#include "misc/core/FileSystem.h"

namespace qn::misc {

// IFileSystem over the real file system.
class WinFileSystem final : public IFileSystem {
public:
    Kind Probe(std::u16string_view path) const override;
    CreateResult CreateNewFile(std::u16string_view path) override;
};

bool FileExists(const wchar_t* path);  // 428: a file, not a folder
bool FileTest(const wchar_t* path);    // 397: the same
DWORD GetAttributes(const wchar_t* path);  // INVALID_FILE_ATTRIBUTES when missing

// The system's find data (attributes, last-write time, name) of each entry
// matching a pattern. FindFirst answers INVALID_HANDLE_VALUE when nothing matches.
HANDLE FindFirst(const wchar_t* pattern, WIN32_FIND_DATAW* data);
bool FindNext(HANDLE find, WIN32_FIND_DATAW* data);
void FindEnd(HANDLE find);  // FindClose

// A new empty file folder\<prefix><4 hex digits>.tmp; its path in path.
bool MakeTempFileName(const wchar_t* folder, const wchar_t* prefix, std::wstring& path);

// The folder of a path, the working folder for opening it with its program.
std::wstring GetShellWorkingFolder(const wchar_t* path);

// The roots of the drives the system has ("C:\\", "D:\\" ...), in letter order.
std::vector<std::wstring> DriveRoots();

}  // namespace qn::misc
