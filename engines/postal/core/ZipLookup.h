#pragma once
// Lookups over an open dictionary: code -> address, address -> code, companies,
// the place tree. Plain types; the Win32 exports wrap them in CSprData.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "postal/core/AddressNormalizer.h"
#include "postal/core/ZipDictionary.h"

namespace qn::postal {

// The places that the beginning of a normalised address names.
struct PlaceMatch {
    std::array<std::uint32_t, 4> place{kNoIndex, kNoIndex, kNoIndex, kNoIndex};  // by level 1..4
    std::array<std::size_t, 4> start{};  // normalised index where each level's name starts
    std::array<std::size_t, 4> end{};    // ... and ends
    int depth = 0;                       // deepest level matched, 0 for none
    bool ambiguous = false;              // a municipality without prefecture that two prefectures have,
                                         // or a town name that two towns of the municipality answer to
    std::vector<std::uint32_t> others;   // ... the deepest places of the other equally good matches
    bool buildingAfterNumbers = false;   // the building (level 4) follows house numbers, not the town
};

enum class CodeStatus { NotFound, Found, SeveralPlaces };

struct CodeAnswer {
    CodeStatus status = CodeStatus::NotFound;
    std::uint32_t code = 0;               // when found
    std::u16string address;               // the dictionary's form of the matched place
    std::vector<std::uint32_t> candidates;  // every code that fits (one when found)
    bool Found() const { return status == CodeStatus::Found; }
};

struct CorpAnswer {
    std::uint32_t code = 0;
    std::u16string name;
    std::u16string address1;  // prefecture + municipality + town
    std::u16string address2;  // the business file's remaining address
};

struct PlaceEntry {
    std::u16string name;
    std::u16string reading;  // half-width katakana
    std::uint32_t key = 0;
};

class CZipLookup {
public:
    explicit CZipLookup(const CZipDictionary& dictionary) : dic_(dictionary) {}

    // The address of a code; for a code of several places, the part they share.
    std::optional<std::u16string> AddressOfCode(std::u16string_view code, bool withPref) const;
    // The code of the deepest place the address names, when that decides it;
    // several places when it does not. A postal code written in front is skipped.
    // withCompanies: a business code when the address continues with a
    // company's address and names the company.
    CodeAnswer CodeOfAddress(std::u16string_view address, bool withPref, bool withCompanies) const;

    // The first company of a code (companies of one code in name order).
    std::optional<CorpAnswer> CorpOfCode(std::u16string_view code, bool withPref, bool abbreviate) const;
    // A company by name, legal-form words ignored; only a unique code answers.
    std::optional<CorpAnswer> CodeOfCorp(std::u16string_view name, bool withPref) const;

    std::vector<PlaceEntry> Prefectures() const;
    // Key of the deepest place the text starts with, 0 when none (or ambiguous).
    std::uint32_t LowestPlaceKey(std::u16string_view text) const;
    // The places one level below the key in reading order; their level, or -1.
    int Children(std::uint32_t key, std::vector<PlaceEntry>& out) const;

    PlaceMatch Match(const NormalizedText& text) const;
    // Prefecture (when asked, or when the municipality needs it) + municipality + town + sub-area,
    // then after (a code's remark).
    std::u16string PlaceAddress(std::uint32_t place, bool withPref, std::u16string_view after = {}) const;
    const CZipDictionary& Dictionary() const { return dic_; }

private:
    struct Found {
        std::uint32_t place = kNoIndex;
        std::size_t length = 0;
    };
    Found LongestChild(std::uint32_t firstSlot, std::uint32_t count, std::u16string_view text) const;
    std::vector<std::uint32_t> CityCandidates(std::u16string_view text, std::uint32_t pref, std::size_t& length) const;
    void MatchBelowCity(std::uint32_t city, const NormalizedText& norm, std::size_t pos, PlaceMatch& m) const;
    Found TownAfterDirection(const PlaceRecord& city, std::u16string_view text, std::size_t& skipped) const;
    // The children whose key is key, or starts with it.
    std::vector<std::uint32_t> ChildrenByKey(const PlaceRecord& parent, std::u16string_view key, bool prefix) const;
    std::size_t ChomeTowns(const PlaceRecord& city, std::u16string_view text, std::size_t from,
                           std::vector<std::uint32_t>& towns) const;
    std::vector<std::uint32_t> TownsOfOneKey(const PlaceRecord& city, std::uint32_t town, const NormalizedText& norm,
                                             std::size_t start, std::size_t length) const;
    bool NamesAnUnknownPlace(const PlaceMatch& m, const NormalizedText& norm) const;
    void ChooseByHouseNumber(std::uint32_t town, std::u16string_view rest, std::vector<std::uint32_t>& codes) const;
    void AddCodesOf(std::uint32_t place, std::vector<std::uint32_t>& codes) const;
    std::vector<std::uint32_t> BuildingsOfOneName(std::uint32_t building) const;
    bool AnswerBuilding(std::uint32_t building, std::u16string_view rest, CodeAnswer& answer) const;
    std::pair<std::uint32_t, std::uint32_t> CodeRange(std::uint32_t code) const;
    std::u16string CorpAddress1(const CorpRecord& corp, bool withPref) const;
    CorpAnswer MakeCorpAnswer(const CorpRecord& corp, bool withPref, bool abbreviate) const;

    const CZipDictionary& dic_;
};

// Company name without legal-form words, normalised (the tool stores the same).
std::u16string CompanyKey(std::u16string_view name);
// Legal-form words shortened: 株式会社 -> (株), 有限会社 -> (有) ...
std::u16string AbbreviateLegalForms(std::u16string_view name);

}  // namespace qn::postal
