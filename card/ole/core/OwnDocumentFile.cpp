/*
 * Tells the program's own documents by the class name stored in their container: the file is
 * opened, its class read, and that name searched for known parts.
 */
#include "card/ole/core/OwnDocumentFile.h"

#include <array>

#include "viewsupport/core/DocContainer.h"

namespace card::ole {

bool IsOwnDocumentClass(std::u16string_view documentClass)
{
    // The address-book classes ("AddressStandardV1.0" and the others) all
    // contain "Address".
    constexpr std::array<std::u16string_view, 5> kOwn = {u"PostCard", u"Address", u"AddressStandard",
                                                         u"AddressSimple", u"AddressCustomized"};
    // A match anywhere in the name counts, so "AddressStandardV1.0" is found whatever version
    // follows. Case matters.
    for (std::u16string_view own : kOwn)
        if (documentClass.find(own) != std::u16string_view::npos)
            return true;
    return false;
}

bool IsOwnDocumentFile(const std::filesystem::path& path)
{
    qn::vda::ContainerReader reader;
    if (reader.OpenFile(path) != qn::vda::ContainerError::Ok)
        return false;
    return IsOwnDocumentClass(reader.DocumentClass());
}

} // namespace card::ole
