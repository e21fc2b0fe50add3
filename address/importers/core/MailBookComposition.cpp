#include "address/importers/core/MailBookComposition.h"

namespace qn::importers {

std::u16string ComposeMailBookValue(int module, const MailBookRow& row, IMailBookAddress& address,
                                    const MailBookComposeOptions& options)
{
    std::u16string value;
    if (module < 0 || module >= kMailBookModuleCount || !row.fields[static_cast<std::size_t>(module)])
        return value;
    std::string_view list = row.fields[static_cast<std::size_t>(module)];
    for (int position = 0; !list.empty(); ++position) {
        const std::size_t comma = list.find(',');
        const std::string_view field = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        const bool nameRow = row.item == 14 || row.item == 15;
        if (position == 1 && nameRow && options.blankWanted && !value.empty())
            value += options.style == 1 && row.item == 14 ? u'\u3000' : u' ';
        const int index = address.FieldIndex(field);
        if (index < 0)
            break;
        std::u16string text = address.Value(index);
        if (!options.keepsLineBreaks)
            std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n' || c == u'\x03'; });
        value += text;
    }
    return value;
}

int DetectNameSpaceStyle(const std::vector<std::u16string>& names)
{
    for (const std::u16string& name : names) {
        if (name.find(u' ') != std::u16string::npos)
            return 2;
        if (name.find(u'\u3000') != std::u16string::npos)
            return 1;
    }
    return 0;
}

}  // namespace qn::importers
