#pragma once
// The address-and-name stamp of an object frame (type 8): a box in the
// stamp's line colour and corner, each text slot one line (a column right to
// left in a vertical stamp, a row top to bottom in a sideways one), lines
// between the rows. The stamp has a natural size from its texts; it is drawn
// at that size, centred in its frame.
#include <array>
#include <cstdint>
#include <vector>

#include "cardcontrols/core/StampSettings.h"
#include "layout/core/DisplayList.h"
#include "layout/core/PcxRecords.h"
#include "layout/text/FontMetrics.h"

namespace qn::pcx::text {

struct StampSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A stamp without any text is this square, so that it can still be seen and taken.
inline constexpr std::int32_t kEmptyStampSide = 1000;

// The stamp's natural size in 0.01 mm.
StampSize StampNaturalSize(const ctl::StampSettings& settings, const FontMetrics& metrics);

// Adds the stamp with its top-left corner at (left, top).
void AddStamp(const ctl::StampSettings& settings, std::int32_t left, std::int32_t top, const FontMetrics& metrics,
              DisplayList& out);

// False (and nothing added) when the frame is no stamp.
bool AddStampFrame(const PcxAreaRecord& record, const FontMetrics& metrics, DisplayList& out);

}  // namespace qn::pcx::text
