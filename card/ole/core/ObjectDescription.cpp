/*
 * Carries an object description from the insert-object dialog's choice into a flat run of 16-bit
 * words and back. Both directions share one layout: source, icon, link flag, first length, first
 * text, a zero, second length, second text, a zero. Parsing checks each length against the words
 * present before it reads a text, and gives either a whole description or none.
 */
#include "card/ole/core/ObjectDescription.h"

namespace card::ole {

std::optional<ObjectDescription> DescriptionForInsertChoice(int kind, const std::u16string& classOrPath,
                                                            const std::u16string& iconFile, int iconIndex)
{
    if (kind < 1 || kind > 6 || classOrPath.empty())
        return std::nullopt;
    ObjectDescription d;
    // Kinds come in pairs, plain then icon. Kind 6 thus gives kFromFile, link set and, being even,
    // an icon.
    d.source = kind <= 2 ? kFromClass : kFromFile;
    d.link = kind >= 5;
    d.first = classOrPath;
    if (kind % 2 == 0) {
        // Icon numbers are kept one up, so that 0 can mean "no icon".
        if (iconIndex < 0 || iconIndex >= 0xffff)
            return std::nullopt;
        // Index 0 is stored as 1 and 65534 as 65535; 65535 itself was refused, since one up would
        // wrap to 0.
        d.icon = static_cast<std::uint16_t>(iconIndex + 1);
        d.second = iconFile;
    }
    return d;
}

std::vector<std::uint16_t> BuildObjectDescription(const ObjectDescription& d)
{
    const std::size_t l1 = d.first.size();
    const std::size_t l2 = d.second.size();
    if (l1 > 0xffff || l2 > 0xffff)
        return {};
    // The layout takes l1 + l2 + 7 words and the rest stay zero, which also closes both texts.
    // With l1 = 3 and l2 = 0 the second length lands in word 8 of 17.
    std::vector<std::uint16_t> words(l1 + l2 + 14, 0);
    words[0] = d.source;
    words[1] = d.icon;
    words[2] = d.link ? 1 : 0;
    words[3] = static_cast<std::uint16_t>(l1);
    for (std::size_t i = 0; i < l1; ++i)
        words[4 + i] = d.first[i];
    words[5 + l1] = static_cast<std::uint16_t>(l2);
    for (std::size_t i = 0; i < l2; ++i)
        words[6 + l1 + i] = d.second[i];
    return words;
}

namespace {

// A text of `length` characters at `at`, closed by a zero word; none of its
// characters may be zero.
std::optional<std::u16string> TextAt(std::span<const std::uint16_t> words, std::size_t at, std::size_t length)
{
    // The closing zero must lie inside the words too, so a text that ends exactly at the last word
    // is refused.
    if (at + length >= words.size() || words[at + length] != 0)
        return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) {
        if (words[at + i] == 0)
            return std::nullopt;
        text.push_back(static_cast<char16_t>(words[at + i]));
    }
    return text;
}

} // namespace

std::optional<ObjectDescription> ParseObjectDescription(std::span<const std::uint16_t> words)
{
    // Two empty texts would take seven words; this also makes the fixed words 0 to 3 readable.
    if (words.size() < 7)
        return std::nullopt;
    ObjectDescription d;
    d.source = words[0];
    d.icon = words[1];
    if ((d.source != kFromClass && d.source != kFromFile) || words[2] > 1)
        return std::nullopt;
    d.link = words[2] == 1;
    // Only a file can be linked.
    if (d.link && d.source != kFromFile)
        return std::nullopt;
    const std::size_t l1 = words[3];
    auto first = TextAt(words, 4, l1);
    // TextAt vouches only for the zero at 4 + l1; the second length is one word further on.
    if (!first || first->empty() || 5 + l1 >= words.size())
        return std::nullopt;
    const std::size_t l2 = words[5 + l1];
    auto second = TextAt(words, 6 + l1, l2);
    if (!second)
        return std::nullopt;
    d.first = std::move(*first);
    d.second = std::move(*second);
    return d;
}

} // namespace card::ole
