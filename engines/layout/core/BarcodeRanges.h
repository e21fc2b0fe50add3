#pragma once
// Where a customer barcode may go on the addressee side, after the postal
// service's placement rules: not within 10 mm of the edges, and clear of the
// top band that holds the 70 x 35 mm cancellation area and the postal-code boxes
// (the right-hand band on a card laid sideways).
#include <cstdint>

#include "layout/core/PcxRecords.h"

namespace qn::pcx {

enum class BarcodeRange { Allowed = 0, Forbidden = 1 };

// Page coordinates; false on the message side or for a paper without size.
bool BarcodeRangeOf(const PcxDocumentData& document, BarcodeRange which, PcxRect& out);

}  // namespace qn::pcx
