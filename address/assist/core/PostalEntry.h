#pragma once
// The entry card's postal lookups: the address of a postal code, the postal
// code of an address and the company of a business code. Each call opens the
// postal dictionary and closes it again, so no caller holds it between
// lookups. Where the dictionary knows several places, the answer lists them
// so that the card can offer the choice instead of writing a guess.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::postal {
class CZipLookup;
}

namespace qn::assist {

struct AreaCodeArea;

// The user's options of the postal-code dialog ("checkPref", "checkKabu").
struct PostalOptions {
    bool withPrefecture = true;
    bool abbreviateCompanies = false;
};

enum class LookupStatus {
    Found,
    NotFound,
    SeveralPlaces,  // candidates holds them; nothing was decided
    NoDictionary,   // missing or damaged: the field is left as it is
};

struct PlaceCandidate {
    std::u16string postalCode;  // "514-0004"
    std::u16string address;     // what the card writes
    std::u16string remark;      // the dictionary's （…）, to tell places of one name apart
};

struct AddressOfCodeAnswer {
    LookupStatus status = LookupStatus::NotFound;
    std::u16string address;  // without the dictionary's remark in （）
    std::vector<PlaceCandidate> candidates;
};

struct CodeOfAddressAnswer {
    LookupStatus status = LookupStatus::NotFound;
    std::u16string postalCode;
    // The dictionary's address split where the user split theirs over the
    // two address lines.
    std::u16string address1, address2;
    std::vector<PlaceCandidate> candidates;
};

struct CompanyAnswer {
    std::u16string name, address1, address2;
};

class CPostalEntry {
public:
    CPostalEntry(std::filesystem::path dictionaryFolder, PostalOptions options)
        : folder_(std::move(dictionaryFolder)), options_(options) {}

    AddressOfCodeAnswer AddressOfCode(std::u16string_view postalCode) const;
    CodeOfAddressAnswer CodeOfAddress(std::u16string_view address1, std::u16string_view address2) const;
    // The customer barcode's completion: a business address naming its
    // company gives the company's code.
    std::optional<std::u16string> CodeOfAddressSimple(std::u16string_view address) const;
    std::optional<CompanyAnswer> CompanyOfCode(std::u16string_view postalCode) const;
    // The dictionary's address with the user's house number and building.
    std::optional<std::u16string> Merge(std::u16string_view user, std::u16string_view dictionary) const;
    // The area-code search's rows of the areas found (one per area without
    // the dictionary).
    std::vector<std::u16string> AreaRows(const std::vector<const AreaCodeArea*>& areas, bool withPrefecture) const;

private:
    template <class Body>
    auto WithDictionary(Body&& body, decltype(body(std::declval<const postal::CZipLookup&>())) closed) const;

    std::filesystem::path folder_;
    PostalOptions options_;
};

}  // namespace qn::assist
