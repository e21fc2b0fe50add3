/*
 * Turns a typed catalog code into a file name pattern and matches names against such patterns.
 * ReadCatalogCode strips separators, folds case, reads an optional leading H and a kind letter,
 * then builds the pattern from the remaining characters once the length fits. A code that fits no
 * form yields nullopt. In MatchesCatalogPattern a question mark stands for exactly one character.
 */
#include "card/message/samples/core/CatalogCode.h"

namespace {

// Folds only ASCII a to z; full-width letters pass through unchanged.
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool StartsWithFolded(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Upper(text[i]) != Upper(prefix[i]))
            return false;
    return true;
}

}  // namespace

std::optional<CatalogQuery> ReadCatalogCode(std::u16string_view typed) {
    if (typed.size() <= 3)
        return std::nullopt;
    std::u16string code;
    for (char16_t c : typed.substr(0, 8))
        if (c != u'_' && c != u'-')
            code += Upper(c);
    // Typed characters are copied into the pattern, where a question mark would match anything.
    if (code.find_first_of(u"?*") != std::u16string::npos)
        return std::nullopt;
    CatalogQuery query;
    std::size_t at = 0;
    if (at < code.size() && Upper(code[at]) == u'H') {
        query.allSeason = true;
        ++at;
    }
    if (at >= code.size())
        return std::nullopt;
    switch (Upper(code[at])) {
    case u'T': query.kind = CatalogKind::kDesign; break;
    case u'L': query.kind = CatalogKind::kIllustration; break;
    case u'B': query.kind = CatalogKind::kBackground; break;
    default: return std::nullopt;
    }
    // The name's characters follow the kind letter.
    const std::u16string rest = code.substr(at + 1);
    // Needs at least n characters in rest, or substr throws; the length checks before each use
    // guarantee that.
    const auto last = [&](std::size_t n) { return rest.substr(rest.size() - n); };
    const std::size_t length = code.size();
    if (query.kind == CatalogKind::kDesign) {
        if (length != (query.allSeason ? 6u : 4u))
            return std::nullopt;
        // T1-23 becomes T123 and gives RT?10-23.jyt; HT1234 gives HT?12-34.jyt.
        query.pattern = query.allSeason ? u"HT?" + rest.substr(0, 2) + u"-" + last(2) + u".jyt"
                                        : u"RT?" + rest.substr(0, 1) + u"0-" + last(2) + u".jyt";
        return query;
    }
    const std::u16string letter = query.kind == CatalogKind::kIllustration ? u"I" : u"B";
    const std::u16string library = query.allSeason ? u"H" : u"R";
    // Three New Year series of illustrations carry three final digits.
    if (query.kind == CatalogKind::kIllustration && !query.allSeason && length == 7) {
        if (!StartsWithFolded(code, u"LC411") && !StartsWithFolded(code, u"LT051") && !StartsWithFolded(code, u"LY021"))
            return std::nullopt;
        query.pattern = library + letter + rest.substr(0, 3) + u"_" + last(3) + u".???";
        return query;
    }
    if (length != (query.allSeason ? 7u : 6u))
        return std::nullopt;
    query.pattern = library + letter + rest.substr(0, 3) + u"_0" + last(2) + u".???";
    return query;
}

bool MatchesCatalogPattern(std::u16string_view name, std::u16string_view pattern) {
    // Equal length is required, so the pattern's three trailing question marks accept only
    // three-character extensions.
    if (name.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (pattern[i] != u'?' && Upper(name[i]) != Upper(pattern[i]))
            return false;
    return true;
}

bool IsCatalogPattern(std::u16string_view fileName) {
    // The size test comes first so that a name of two or fewer characters is not indexed past its
    // end.
    return fileName.size() > 2 && Upper(fileName[2]) == u'P';
}
