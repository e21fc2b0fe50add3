#pragma once
// The codes the printed sample booklet gives each design, illustration and
// background (掲載コード), read into the file name they stand for: the first
// eight characters taken, "_" and "-" dropped, letters in either case; an
// optional leading H marks the all-season library, then T (design), L
// (illustration) or B (background) and the characters of the name.
#include <optional>
#include <string>
#include <string_view>

enum class CatalogKind : int { kDesign = 0, kIllustration = 1, kBackground = 2 };

struct CatalogQuery {
    bool allSeason = false;
    CatalogKind kind = CatalogKind::kDesign;
    // The file name searched: "?" stands for any one character.
    std::u16string pattern;
};

// The query for what was typed; none for a code that cannot be one.
std::optional<CatalogQuery> ReadCatalogCode(std::u16string_view typed);

// Whether a file name fits a pattern of ReadCatalogCode: as long as it, each
// "?" any character, the rest equal without regard to the case of ASCII
// letters.
bool MatchesCatalogPattern(std::u16string_view name, std::u16string_view pattern);

// A background found by code is a repeated pattern when the third
// character of its base name is P.
bool IsCatalogPattern(std::u16string_view fileName);
