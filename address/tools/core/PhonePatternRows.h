#pragma once
// The pattern lists of the bulk phone renumbering: the user's own rows
// checked and put into the engine's before/after form, or every
// renumbering in force with the mobile table after it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "address/assist/core/CodeChangeRules.h"

namespace qn::tools {

struct PatternRow {
    std::string before, after;
};
using PatternRows = std::array<PatternRow, 3>;

// A pattern as the engine takes it: every x written X (so "06-6xxx" and
// "06-6XXX" are one pattern).
std::string NormalizePattern(const std::string& pattern);

enum class RowsVerdict { Good, AllEmpty, BadRow };
struct RowsCheck {
    RowsVerdict verdict = RowsVerdict::Good;
    int row = -1;  // 0-2: the first row that fails (BadRow)
};
// A row passes when both texts are empty, or both are given with as many X
// each (the digits an X carries over cannot appear or vanish).
RowsCheck CheckPatternRows(const PatternRows& rows);

// Rows with a before text, in order, normalized.
std::vector<qn::assist::PatternPair> PatternsOfRows(const PatternRows& rows);

// Every rule of the list in force on that day, in list order, then the
// mobile table whatever the day.
std::vector<qn::assist::PatternPair> PatternsInForce(const std::vector<qn::assist::CodeChangeRule>& rules,
                                                     qn::assist::Day today);

}  // namespace qn::tools
