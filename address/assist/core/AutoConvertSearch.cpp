#include "address/assist/core/AutoConvertSearch.h"

#include <array>

namespace qn::assist {

namespace {

constexpr std::array<std::u16string_view, kAutoConvertProducts> kExtensionLists = {
    u"fwa", u"fdm", u"fzd,mdb", u"hsa", u"ata", u"fya", u"fga"};

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// "*." + extension as the file system matches it: the whole extension,
// without regard to letter case.
bool HasExtension(std::u16string_view name, std::u16string_view extension)
{
    if (name.size() <= extension.size() + 1 || name[name.size() - extension.size() - 1] != u'.')
        return false;
    const std::u16string_view tail = name.substr(name.size() - extension.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (LowerAscii(tail[i]) != LowerAscii(extension[i]))
            return false;
    return true;
}

}  // namespace

std::vector<std::u16string> AutoConvertExtensions(int product)
{
    std::vector<std::u16string> extensions;
    if (product < 0 || product >= kAutoConvertProducts)
        return extensions;
    std::u16string_view list = kExtensionLists[static_cast<std::size_t>(product)];
    while (!list.empty()) {
        const std::size_t comma = list.find(u',');
        extensions.emplace_back(list.substr(0, comma));
        list = comma == std::u16string_view::npos ? std::u16string_view{} : list.substr(comma + 1);
    }
    return extensions;
}

bool SearchFolderForBooks(const AutoConvertSearch& search, const std::u16string& folder, int product,
                          std::u16string_view extension, std::vector<AutoConvertFileEntry>& found)
{
    if (search.cancelled())
        return false;
    search.searching(folder);
    const std::vector<FolderEntry> entries = search.lister.List(folder);
    for (const FolderEntry& entry : entries)
        if (!entry.hidden && !entry.folder && HasExtension(entry.name, extension) &&
            search.convertible(folder + entry.name))
            found.push_back({folder + entry.name, u"", product});
    for (const FolderEntry& entry : entries) {
        if (!entry.folder || entry.system || entry.link || entry.name.empty() || entry.name[0] == u'.')
            continue;
        if (!SearchFolderForBooks(search, folder + entry.name + u"\\", product, extension, found))
            return false;
    }
    return true;
}

bool SearchDrivesForBooks(const AutoConvertSearch& search, const std::vector<int>& products,
                          const std::u16string& driveLetters, std::vector<AutoConvertFileEntry>& found)
{
    for (int product : products)
        for (const std::u16string& extension : AutoConvertExtensions(product))
            for (char16_t drive : driveLetters) {
                if (!SearchFolderForBooks(search, std::u16string{drive, u':', u'\\'}, product, extension, found))
                    return false;
                if (search.cancelled())
                    return false;
            }
    return true;
}

std::u16string ChooseConvertedName(std::u16string_view sourcePath,
                                   const std::function<bool(const std::u16string& name)>& exists)
{
    std::u16string_view name = sourcePath;
    if (const std::size_t slash = name.find_last_of(u"\\/"); slash != std::u16string_view::npos)
        name = name.substr(slash + 1);
    if (const std::size_t dot = name.rfind(u'.'); dot != std::u16string_view::npos)
        name = name.substr(0, dot);
    const std::u16string base(name);
    if (std::u16string plain = base + u".qnr"; !exists(plain))
        return plain;
    for (int n = 1; n <= 999; ++n) {
        std::u16string candidate = base + u"_";
        for (int digit : {n / 100, n / 10 % 10, n % 10})
            candidate += static_cast<char16_t>(u'0' + digit);
        candidate += u".qnr";
        if (!exists(candidate))
            return candidate;
    }
    return {};
}

}  // namespace qn::assist
