// The phone exchange-code change list comes from a file beside the program:
// any bytes must read without a fault, and every rule read must apply safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "address/assist/core/CodeChangeRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<qn::assist::CodeChangeRule> rules;
    qn::assist::ReadCodeChangeRules(text, qn::assist::Day{2026, 12, 15}, rules);
    rules.clear();
    qn::assist::ReadCodeChangeRules(text, std::nullopt, rules);
    for (const auto& rule : rules) {
        qn::assist::ApplyCodeChange(rules, rule.oldPattern);
        qn::assist::ApplyCodeChange(rules, rule.date);
        qn::assist::MatchNumberGroups(rule.name, rule.newPattern, 3);
    }
    return 0;
}
