#pragma once
// The gradation table under "Common\Gradation": "Count", "Version" and one
// subkey "Gradation<k>" per shape with "Type" (kind - 1), "PointX", "PointY"
// and "Angle". Each control loads its own copy; the last save wins.
#include <string>

#include "controls/color/core/Gradation.h"

namespace qn::color {

inline constexpr int kMaxGradations = 10000;

// False (the table unchanged) when the key cannot be opened. Values out of
// range keep the shape's defaults; a damaged count reads as none.
bool LoadGradations(CxqnGradationTable& table, const std::string& key);
// Removes the old subkeys first; true when "Count" was written.
bool SaveGradations(const CxqnGradationTable& table, const std::string& key);

// Loads the table; an empty one gets the first-use gradations and an older
// store the version-2 ones, both saved.
void LoadGradationTable(CxqnGradationTable* table);
void SaveGradationTable(const CxqnGradationTable* table);
void WriteDefaultGradations(CxqnGradationTable& table);
void AddVersion2Gradations(CxqnGradationTable& table);

}  // namespace qn::color
