#pragma once
// The old-address dictionary: place names that municipal mergers, renames
// and re-divided wards replaced, each with the new postal code and names.
// A search finds the entries whose old prefecture (which may be left out),
// municipality and town begin the address; the rest of the address (house
// number, building) follows the new names unchanged.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qn::tools {

struct OldAddressCandidate {
    std::u16string postal;                // "431-1414"
    std::array<std::u16string, 4> parts;  // prefecture, municipality, town, the rest
    int kind = 1;                         // 2: a company's own code, offered only with a company name
    std::u16string note;                  // the company of a kind 2 candidate
};

class COldAddressDictionary {
public:
    // False when the text is not such a dictionary or a line of it is
    // damaged; the dictionary is then empty.
    bool Load(std::string_view utf8);
    bool Empty() const { return m_entries.empty(); }
    // Nothing to convert: an empty answer.
    std::vector<OldAddressCandidate> Search(std::u16string_view address, std::u16string_view company) const;

private:
    struct Entry {
        std::u16string oldPref, oldCity, oldTown;
        OldAddressCandidate to;
    };
    std::vector<Entry> m_entries;
};

}  // namespace qn::tools
