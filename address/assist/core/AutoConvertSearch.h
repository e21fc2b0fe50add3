#pragma once
// Finding other programs' address-book files for the automatic conversion:
// the products' file extensions, the walk of a drive for one extension and
// the name each converted book gets in the chosen folder. The walk sees the
// drives through a lister, so that tests and the program's own drive list
// decide what exists; whether a file can be converted is the converter's
// answer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::assist {

inline constexpr int kAutoConvertProducts = 7;

// The extensions searched for a product (by its index), without the dot.
std::vector<std::u16string> AutoConvertExtensions(int product);

struct AutoConvertFileEntry {
    std::u16string source;  // the file found
    std::u16string output;  // its converted book's name in the folder; empty until converted
    int product = 0;
};

struct FolderEntry {
    std::u16string name;
    bool folder = false;
    bool hidden = false;
    bool system = false;
    bool link = false;  // a link or junction: never followed (loops, another drive)
};

class IFolderLister {
public:
    virtual ~IFolderLister() = default;
    // The entries of a folder given with its trailing "\".
    virtual std::vector<FolderEntry> List(const std::u16string& folder) = 0;
};

struct AutoConvertSearch {
    IFolderLister& lister;
    std::function<bool(const std::u16string& path)> convertible;
    std::function<bool()> cancelled = [] { return false; };
    std::function<void(const std::u16string& folder)> searching = [](const std::u16string&) {};
};

// Appends to found every file below folder (given with its trailing "\")
// with the extension that is not hidden and that the converter accepts;
// folders are searched too, hidden ones included, except system folders and
// names beginning with ".". False once cancelled.
bool SearchFolderForBooks(const AutoConvertSearch& search, const std::u16string& folder, int product,
                          std::u16string_view extension, std::vector<AutoConvertFileEntry>& found);

// For each product, each of its extensions, each drive letter: the drive's
// root searched. False once cancelled (what was found stays).
bool SearchDrivesForBooks(const AutoConvertSearch& search, const std::vector<int>& products,
                          const std::u16string& driveLetters, std::vector<AutoConvertFileEntry>& found);

// The converted book's name for a source file: its name without extension
// and ".qnr", else with "_001" ... "_999" before it, the first that exists
// does not answer true for; empty when all are taken.
std::u16string ChooseConvertedName(std::u16string_view sourcePath,
                                   const std::function<bool(const std::u16string& name)>& exists);

}  // namespace qn::assist
