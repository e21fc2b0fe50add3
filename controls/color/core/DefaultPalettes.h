#pragma once
// The built-in palettes of a new store and the gradations of a new or older
// gradation store. Palette colours are COLORREF values.
#include <string>
#include <vector>

#include "controls/color/core/ColorPalette.h"

namespace qn::color {

struct BuiltInPalette {
    const char* name;  // UTF-8
    std::vector<ColorRef> colors;
};

// The five palettes a new store is given, in order; the fifth is current.
const std::vector<BuiltInPalette>& FirstUsePalettes();
// The two palettes a version-1 store gains when it has none of their names.
const BuiltInPalette& HighColorPalette();
const BuiltInPalette& PrinterPalette();
// The palette that stands in when the store cannot give one.
const BuiltInPalette& StandardPalette();

struct GradationShape {
    int type, x, y, angle;
};
extern const GradationShape kFirstUseGradations[12];
extern const GradationShape kVersion2Gradations[12];

}  // namespace qn::color
