#include "filer/core/ShortenedText.h"

#include "filer/core/PathTexts.h"

namespace filer {
namespace {

constexpr std::u16string_view kEllipsis = u"...";

bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

// Marks that belong to the character before them: half-width and combining
// voicing marks.
bool JoinsPrevious(char16_t ch)
{
    return ch == 0xFF9E || ch == 0xFF9F || ch == 0x3099 || ch == 0x309A;
}

// Where the last whole character of text[0, end) starts.
std::size_t LastCharStart(std::u16string_view text, std::size_t end)
{
    std::size_t i = end;
    while (i > 0) {
        --i;
        if (IsLowSurrogate(text[i]) || JoinsPrevious(text[i]))
            continue;
        return i;
    }
    return 0;
}

// Where the first whole character of text[begin, end) after begin starts.
std::size_t NextCharStart(std::u16string_view text, std::size_t begin)
{
    std::size_t i = begin + 1;
    while (i < text.size() && (IsLowSurrogate(text[i]) || JoinsPrevious(text[i])))
        ++i;
    return i;
}

}  // namespace

std::u16string ShortenText(std::u16string_view text, int limit, const TextMeasure& width)
{
    if (width(text) < limit)
        return std::u16string(text);
    const int ellipsis = width(kEllipsis);
    std::size_t end = text.size();
    while (end > 0 && width(text.substr(0, end)) + ellipsis >= limit)
        end = LastCharStart(text, end);
    return std::u16string(text.substr(0, end)) + std::u16string(kEllipsis);
}

std::u16string CompactPath(std::u16string_view path, int limit, const TextMeasure& width)
{
    if (path.empty() || width(path) <= limit)
        return std::u16string(path);
    const std::vector<std::u16string> components = SplitPathComponents(path);
    if (components.empty())
        return ShortenText(path, limit, width);
    const std::u16string head = components.front() + std::u16string(kEllipsis);
    // Whole components from the last one back, each with the separator
    // before it, as long as they fit.
    std::u16string best;
    std::size_t start = path.size();
    for (std::size_t k = components.size() - 1; k >= 1; --k) {
        start -= components[k].size();
        const std::u16string candidate = head + std::u16string(path.substr(start - 1));
        if (width(candidate) > limit)
            break;
        best = candidate;
    }
    if (!best.empty())
        return best;
    // Not even the last component: the longest tail that fits.
    const int headWidth = width(head);
    std::size_t tail = 0;
    while (tail < path.size() && headWidth + width(path.substr(tail)) > limit)
        tail = NextCharStart(path, tail);
    return head + std::u16string(path.substr(tail));
}

}  // namespace filer
