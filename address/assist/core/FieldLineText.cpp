#include "address/assist/core/FieldLineText.h"

#include <fstream>
#include <sstream>

namespace qn::assist {

std::optional<std::string> ReadDictionaryFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

bool ReadFieldLines(std::string_view text, const FieldLineFormat& format,
                    const std::function<bool(const std::vector<std::string_view>& fields)>& take, std::string& source) {
    source.clear();
    if (!text.starts_with(format.header) || text.substr(format.header.size(), 1) != "\n")
        return false;
    text.remove_prefix(format.header.size() + 1);
    std::vector<std::string_view> fields;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return false;  // cut short
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line.starts_with('#')) {
            if (!format.sourceTag.empty() && line.starts_with(format.sourceTag))
                source = line.substr(format.sourceTag.size());
            continue;
        }
        fields.clear();
        for (;;) {
            const std::size_t tab = line.find('\t');
            fields.push_back(line.substr(0, tab));
            if (tab == std::string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
        if (!take(fields))
            return false;
    }
    return true;
}

}  // namespace qn::assist
