/*
 * Folds key names for comparison and splits and joins key paths.
 */
#include "misc/core/KeyStore.h"

namespace qn::misc {

std::u16string FoldKeyName(std::u16string_view name)
{
    std::u16string out(name);
    for (char16_t& ch : out) {
        // In both ranges the capital lies 0x20 lower: 0xFF41 becomes 0xFF21. Other characters,
        // accented letters included, stay as they are.
        if ((ch >= u'a' && ch <= u'z') || (ch >= 0xFF41 && ch <= 0xFF5A))
            ch = static_cast<char16_t>(ch - 0x20);
    }
    return out;
}

bool SameKeyName(std::u16string_view a, std::u16string_view b) { return FoldKeyName(a) == FoldKeyName(b); }

// The views point into path's own characters, so that text must outlive them.
std::vector<std::u16string_view> SplitKeyPath(std::u16string_view path)
{
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos)
            end = path.size();
        // Skips empty segments: "\A\\B\" gives "A" and "B".
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::u16string JoinKeyPath(std::u16string_view a, std::u16string_view b)
{
    std::u16string out;
    for (std::u16string_view part : {a, b}) {
        for (std::u16string_view seg : SplitKeyPath(part)) {
            // Testing out rather than the segment's place avoids a leading backslash when a is
            // empty.
            if (!out.empty())
                out.push_back(u'\\');
            out.append(seg);
        }
    }
    return out;
}

}  // namespace qn::misc
