#pragma once
// The eight choice lists items offer while entering (kept across books), each
// optionally tied to a list file that every change is written back to.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qn::adl {

class ChoiceLists {
public:
    using Entries = std::vector<std::u16string>;

    // The calls below answer 0 or a failure code; list 1..8.
    // Reads the list from its file and keeps the file for later changes.
    uint32_t setFile(int list, const std::u16string& path);
    uint32_t entries(int list, Entries& out) const;
    // Empty entries are dropped, the rest kept up to the list's limit.
    uint32_t set(int list, const Entries& entries);
    // Puts a text not yet in the list at its front (cut to maxLength); the
    // oldest entry goes when the list is full.
    uint32_t learn(int list, const std::u16string& text, int maxLength);

private:
    static bool Valid(int list) { return list >= 1 && list <= 8; }
    // Writes the list to its file, when it has one.
    uint32_t writeBack(int list) const;

    std::array<Entries, 8> lists_;
    std::array<std::u16string, 8> files_;
};

}  // namespace qn::adl
