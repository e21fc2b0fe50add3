#pragma once
// The few file-system questions the utility library asks, behind an interface
// so that the portable core can be driven by tests and by the Win32 layer.
#include <cstdint>
#include <string>
#include <string_view>

namespace qn::misc {

class IFileSystem {
public:
    enum class Kind { Missing, File, Folder };
    enum class CreateResult { Created, Exists, Failed };

    virtual ~IFileSystem() = default;
    virtual Kind Probe(std::u16string_view path) const = 0;
    // Creates an empty file only when nothing has that name yet.
    virtual CreateResult CreateNewFile(std::u16string_view path) = 0;
};

// 428 FileExists and 397 FileTest: a file (not a folder) exists.
bool FileExists(const IFileSystem& fs, std::u16string_view path);

// A unique name folder\<prefix up to 3 characters><4 hex digits>.tmp, created
// empty. seed picks the first number tried (0 counts as 1); every other number
// is tried before giving up. False when the folder cannot take a file.
bool MakeTempFileName(IFileSystem& fs, std::u16string_view folder, std::u16string_view prefix,
                      std::uint32_t seed, std::u16string& path);

// The folder part of a path, without the final separator ("" when none);
// the working folder for opening a file with its program. A root keeps its
// separator ("C:\").
std::u16string ShellWorkingFolder(std::u16string_view path);

}  // namespace qn::misc
