#pragma once
// Small rules of the address card that depend on nothing but their inputs.


// The card's font size for the screen's logical pixels per inch.
int CardFontSizeForDpi(int pixelsPerInch);
// A stored font size of this value means none was stored.
inline constexpr int kNoStoredFontSize = 0xFFFF;
