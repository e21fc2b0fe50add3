#pragma once
// The area-code dictionary (areacode.dic, built by tools/gen/area_code_dict.py
// from libphonenumber's Japanese geocoding data): which place the exchanges of
// a fixed-line prefix belong to, how long its area code is, and how Japan
// writes the numbers of prefixes that are no place (090, 0120 ...). Every line
// is checked at open; a damaged file is refused.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qn::assist {

inline constexpr char16_t kAreaCodeDictionaryFileName[] = u"areacode.dic";

struct AreaCodeArea {
    std::string prefix;        // national form: "0593"
    int areaLength = 0;        // digits of the area code: 3 for 059-
    std::u16string prefecture;  // 三重県
    std::u16string place;       // 四日市, as the data names the exchange area
};

enum class AreaCodeSearchStatus {
    Found,
    NothingFound,  // no fixed-line area begins so
    NotOpen,
};

struct AreaCodeSearchResult {
    AreaCodeSearchStatus status = AreaCodeSearchStatus::NotOpen;
    // The areas the key names, one per place, in prefix order; valid while
    // the dictionary stays open.
    std::vector<const AreaCodeArea*> areas;
    // The key written as area code "-" exchange ("059-345") as far as the
    // key's digits and the areas decide it; else the key's digits.
    std::string foundNumber;
};

class CAreaCodeDictionary {
public:
    // Local numbers of fixed lines have ten digits: area code and exchange
    // six, the subscriber four.
    static constexpr std::size_t kAreaAndExchangeDigits = 6;
    static constexpr std::size_t kMaxKeyDigits = 20;

    enum class OpenStatus { Ok, Missing, Damaged };
    OpenStatus Open(const std::filesystem::path& file);
    OpenStatus OpenText(std::string_view text);
    void Close();
    bool IsOpen() const { return open_; }
    const std::string& Source() const { return source_; }
    std::size_t Size() const { return areas_.size(); }

    // key: half-width digits, maybe with "-" between groups ("059-345",
    // "0593451234", "059"). A key shorter than a prefix names every area
    // whose prefix begins with it; a longer one the area of its longest
    // prefix.
    AreaCodeSearchResult Search(std::string_view key) const;

    // A number's digit groups as Japan writes them (3,3,4 for 0593451234;
    // 3,4,4 for 09012345678); empty when the dictionary does not know them.
    std::vector<std::size_t> GroupLengths(std::string_view digits) const;
    // The digits with "-" between those groups; the digits unchanged when
    // the groups are not known.
    std::string FormatNumber(std::string_view digits) const;

private:
    struct NumberForm {
        std::string prefix;
        std::vector<std::size_t> groups;
    };
    const AreaCodeArea* LongestArea(std::string_view digits) const;

    std::vector<AreaCodeArea> areas_;  // by prefix
    std::vector<NumberForm> forms_;    // by prefix
    std::string source_;
    bool open_ = false;
};

// Only the digits of a number (hyphens and other separators dropped).
std::string PhoneDigits(std::string_view number);

}  // namespace qn::assist
