/*
 * Builds path helpers on IFileSystem: a file test, the creation of a uniquely named temporary file
 * and the folder part of a path. Backslash and slash both count as separators.
 */
#include "misc/core/FileSystem.h"

namespace qn::misc {
namespace {

bool IsSeparator(char16_t ch) { return ch == u'\\' || ch == u'/'; }

}  // namespace

bool FileExists(const IFileSystem& fs, std::u16string_view path)
{
    return !path.empty() && fs.Probe(path) == IFileSystem::Kind::File;
}

bool MakeTempFileName(IFileSystem& fs, std::u16string_view folder, std::u16string_view prefix,
                      std::uint32_t seed, std::u16string& path)
{
    std::u16string base(folder);
    if (!base.empty() && !IsSeparator(base.back()))
        base.push_back(u'\\');
    base.append(prefix.substr(0, 3));
    static const char16_t kHex[] = u"0123456789ABCDEF";
    std::uint32_t number = seed & 0xFFFF;
    // One round for each non-zero 16-bit number. Past 0xFFFF the number wraps to 0, which the next
    // round turns into 1.
    for (std::uint32_t tries = 0; tries < 0xFFFF; ++tries) {
        if (number == 0)
            number = 1;
        std::u16string name = base;
        for (int shift = 12; shift >= 0; shift -= 4)
            name.push_back(kHex[(number >> shift) & 0xF]);
        name.append(u".tmp");
        // The create call itself tells whether the name is taken, so no separate probe comes
        // before it. path is set only on success.
        switch (fs.CreateNewFile(name)) {
        case IFileSystem::CreateResult::Created:
            path = std::move(name);
            return true;
        case IFileSystem::CreateResult::Failed:
            return false;
        case IFileSystem::CreateResult::Exists:
            break;
        }
        number = (number + 1) & 0xFFFF;
    }
    return false;
}

std::u16string ShellWorkingFolder(std::u16string_view path)
{
    // Stops just behind the last separator: "C:\a\b.txt" is cut to "C:\a\" and then loses the
    // final backslash.
    std::size_t cut = path.size();
    while (cut > 0 && !IsSeparator(path[cut - 1]))
        --cut;
    if (cut == 0)
        return {};
    std::u16string folder(path.substr(0, cut));
    // Keep the separator of a root ("\", "C:\").
    const bool root = cut == 1 || (cut == 3 && folder[1] == u':');
    if (!root)
        folder.pop_back();
    return folder;
}

}  // namespace qn::misc
