#pragma once
// Layout of the address-side frames: the addressee's postal code (in boxes),
// address and name block, the sender block and the sender's postal boxes,
// from the frame's elements and layout fields and the card's settings.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/core/PcxRecords.h"
#include "layout/text/AddressRules.h"
#include "layout/core/DisplayList.h"
#include "layout/text/FontMetrics.h"
#include "layout/text/PostalBoxes.h"

namespace qn::pcx {
class Area;
}

namespace qn::pcx::text {

struct AddressElement {
    std::int32_t kind = 0;
    std::int32_t index = 0;
    std::u16string text;
};
using AddressElements = std::vector<AddressElement>;

std::u16string_view ElementText(const AddressElements& elements, std::int32_t kind, std::int32_t index);
AddressElements ElementsOf(Area& area);

// The card-wide settings the address-side layout reads.
struct AddressContext {
    std::uint32_t numeralWord = 0x17026;
    std::uint32_t kumimojiWord = 0;
    std::u16string companyHonorific = u"御中";
    std::u16string departmentHonorific = u"御中";
    std::u16string titleHonorific = u"様";
    bool jointNamesWithCompany = false;
    std::int32_t senderPostalPlacement = 5;  // 4: in the sender frame
    std::int32_t postalBoxCount = 7;
    std::u16string senderAddress;             // for the same-prefecture omission
    std::u16string addresseePostalCode;       // for a prefecture the address lacks
    const PrefectureLookup* prefectures = nullptr;
    PostalBoxFrame addresseeBoxes = StandardAddresseeBoxes(10000);
    PostalBoxFrame senderBoxes = StandardSenderBoxes();
    bool guides = false;                      // show the postal boxes
};

// Words, honorifics and the box count of a document record; the box frames
// stay the standard ones (the caller sets them from the paper dictionary).
AddressContext ContextFromDocument(const PcxDocumentData& document);

// Lays out an area of type 0-4; other types add nothing.
void LayoutAddressSideArea(const PcxAreaRecord& record, const AddressElements& elements,
                           const AddressContext& context, const FontMetrics& metrics, DisplayList& out);

}  // namespace qn::pcx::text
