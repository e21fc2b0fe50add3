/*
 * Checks the user's before/after rows and turns them, or the dated rules, into the pattern pairs
 * used for renumbering. CheckPatternRows gives the verdict on the rows and PatternsOfRows converts
 * them without checking again, so the check belongs first. PatternsInForce does not use the rows
 * at all.
 */
#include "address/tools/core/PhonePatternRows.h"

#include <algorithm>

namespace qn::tools {

namespace {

long CountX(const std::string& pattern) { return std::count(pattern.begin(), pattern.end(), 'X'); }

}  // namespace

std::string NormalizePattern(const std::string& pattern)
{
    std::string out = pattern;
    std::replace(out.begin(), out.end(), 'x', 'X');
    return out;
}

RowsCheck CheckPatternRows(const PatternRows& rows)
{
    // Tested first because the loop below skips empty rows and would pass three of them as Good.
    if (std::all_of(rows.begin(), rows.end(), [](const PatternRow& r) { return r.before.empty() && r.after.empty(); }))
        return {RowsVerdict::AllEmpty, 0};
    for (int i = 0; i < 3; ++i) {
        const PatternRow& r = rows[static_cast<std::size_t>(i)];
        if (r.before.empty() && r.after.empty())
            continue;
        // CountX sees capitals only, hence the normalizing: "06-6xxx" against "06-6XXX" compares 3
        // with 3.
        if (r.before.empty() || r.after.empty() || CountX(NormalizePattern(r.before)) != CountX(NormalizePattern(r.after)))
            return {RowsVerdict::BadRow, i};
    }
    return {};
}

std::vector<qn::assist::PatternPair> PatternsOfRows(const PatternRows& rows)
{
    std::vector<qn::assist::PatternPair> out;
    for (const PatternRow& r : rows)
        if (!r.before.empty())
            out.push_back({NormalizePattern(r.before), NormalizePattern(r.after)});
    return out;
}

std::vector<qn::assist::PatternPair> PatternsInForce(const std::vector<qn::assist::CodeChangeRule>& rules,
                                                     qn::assist::Day today)
{
    std::vector<qn::assist::PatternPair> out;
    for (const qn::assist::CodeChangeRule& rule : rules)
        if (qn::assist::IsRuleInEffect(rule.date, today))
            out.push_back({rule.oldPattern, rule.newPattern});
    const auto& mobile = qn::assist::BuiltinMobilePatterns();
    out.insert(out.end(), mobile.begin(), mobile.end());
    return out;
}

}  // namespace qn::tools
