#pragma once
// The user's colour palettes under "Common\ColorPalette" (a count, the
// current palette's name in "Current2", an older "Current", a store
// "Version", and one subkey "Palette<k>" per palette with "Name", "Count" and
// "RGB") and the process-wide current palette every colour picker shows.
// A new or older store is given the built-in palettes; a palette that cannot
// be read stands in as the built-in standard one, and the store is left as
// it was.
#include <string>

#include "controls/color/core/ColorPalette.h"

namespace qn::color {

// Limits past which a stored count is taken as damage.
inline constexpr int kMaxPalettes = 1000;
inline constexpr int kMaxPaletteColors = 4096;

// key is "ColorPalette\Palette<k>"; false (the palette unchanged) when the
// name or colours are missing or the count is out of range.
bool LoadPalette(CQxColorPalette& palette, const std::string& key);
bool SavePalette(const CQxColorPalette& palette, const std::string& key);

// Loads the current palette (after upgrading the store) and returns its colour
// count; the palette stays the process's until the next load or release.
int LoadCurrentPalette(const CQxColorPalette** palette = nullptr);
const CQxColorPalette* CurrentPalette();
const std::string& CurrentPaletteKey();
std::string ReadCurrentPaletteName();
void SetCurrentPaletteName(const std::string& name);
int GetPaletteCount();
void SetPaletteCount(int count);
void RegisterPalette(const std::string& name);
void DeletePalette(const std::string& name);
// 1-based indexes; nothing without a current palette or outside it.
void SetPaletteColor(int index, ColorRef color);
void AddPaletteColor(ColorRef color);
void RemovePaletteColor(int index);
void ReleaseCurrentPalette();
void ReleaseColorModel();

void UpgradePaletteStore();
void WriteDefaultPalettes();

}  // namespace qn::color
