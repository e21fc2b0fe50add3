#pragma once
// The user's colour palettes, kept in the maker's shared settings under
// "Common\ColorPalette": a count, the current palette's name, and one
// subkey "Palette<n>" per palette with its "Name".
#include <string>

// The key of the current palette ("ColorPalette\Palette3"); false (and an
// empty key) when a value or name is missing or no palette has that name.
bool FindCurrentPaletteKey(std::string& key);
