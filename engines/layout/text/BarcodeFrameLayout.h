#pragma once
// The customer barcode of an object frame (type 8) as filled boxes, one per
// bar, centred in the frame. The boxes are page coordinates like all the
// layout, so screen, print and image export draw the same bars, each edge
// rounded at the device's own resolution.
#include "layout/core/DisplayList.h"
#include "layout/core/PcxRecords.h"

namespace qn::pcx::text {

// False (and nothing added) when the frame is no customer barcode; true for
// a barcode, with no bars while its code is empty or cannot be encoded.
bool AddCustomerBarcode(const PcxAreaRecord& record, DisplayList& out);

}  // namespace qn::pcx::text
