#pragma once
// The dictionaries built beside the program (personal names, area codes) are
// UTF-8 text: a first line naming the format, then one entry a line with its
// fields between tabs. Lines beginning with "#" are comments; one of them may
// name where the data came from. Every line ends with "\n", so a file without
// the last one was cut short.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::assist {

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> ReadDictionaryFile(const std::filesystem::path& file);

struct FieldLineFormat {
    std::string_view header;     // the first line, without its "\n"
    std::string_view sourceTag;  // the comment naming the source, up to the source's text
};

// Hands each entry line's fields to take, which answers false for a damaged
// line, and puts the source comment's text into source. False when the header
// differs, a line is cut short or take refused one.
bool ReadFieldLines(std::string_view text, const FieldLineFormat& format,
                    const std::function<bool(const std::vector<std::string_view>& fields)>& take, std::string& source);

}  // namespace qn::assist
