#pragma once
// The data of Japan Post's customer barcode: the seven postal-code digits and
// the address-display number taken from the address (at most 20 characters).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "postal/core/AddressSplitter.h"

namespace qn::postal {

struct BarcodeServices {
    // The address split into typed parts (ZIP_SeperateAddress); nothing when it fails.
    std::function<std::optional<std::vector<AddressPart>>(std::u16string_view)> split;
    // The postal code of an address (ZIP_GetZipCode); empty when not found.
    std::function<std::u16string(std::u16string_view)> lookupCode;
};

// Empty when no barcode can be made (no seven-digit code, or a code ending in 00).
std::u16string BuildCustomerBarcodeData(std::u16string_view postalCode, std::u16string_view address,
                                        const BarcodeServices& services);

// The address-number text of parts (from the first part of kind 32 on), before hyphenation.
std::u16string BarcodeAddressSource(const std::vector<AddressPart>& parts);
// Width fold, upper case, symbols removed, words between numbers as "-".
std::u16string HyphenateAddressNumber(std::u16string_view text);

}  // namespace qn::postal
