#pragma once
// What the character-format palette shows and reads: the size in points
// from the engine's millimetres and back, the spin fields (ratios and the
// angle) with their suffix and range, the underline and fill choices, and
// which ratio box sends which command for the frame's writing direction.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace charformat {

inline constexpr double kMillimetresPerPoint = 0.35277777777777775;
inline constexpr double kPointsPerMillimetre = 2.8346456692913384;

// The 62 standard character sizes, tenths of a point (3.0 ... 500.0).
std::span<const int> StandardPointTenths();
// A size of the list: one decimal, no leading zeros ("3.0", "10.5").
std::wstring PointTenthsText(int tenths);

// The record's size (millimetres) in points with one decimal, "(標準)"
// after it when it is the frame's own size.
std::wstring SizeDisplayText(double millimetres, bool standard);
// Points typed or chosen; nothing when the text means the frame's own size
// ("標準", zero, empty or no number).
std::optional<double> ReadSizePoints(std::wstring_view text);

// A ratio or angle field: nothing for the standard ("標準", or empty once
// cut at the suffix); else the number (text that is no number reads 0)
// kept within [low, high].
std::optional<int> ReadSpinValue(std::wstring_view text, std::wstring_view suffix, int low, int high);
// What the field shows for a value: the number and the suffix.
std::wstring SpinValueText(int value, std::wstring_view suffix);

// Underline list: 1 "標準", 2-16 the styles 1-15, 17 "なし" (1-based).
// The style to send, or nothing for "標準" (back to the frame's).
std::optional<int> UnderlineOfChoice(int choice);
int UnderlineChoiceOf(int style);
// Fill list: 1 "標準", 2-8 hatches 101-107, 9-18 10 %-100 %, 19 "なし".
std::optional<int> FillOfChoice(int choice);
int FillChoiceOf(int fill);

// The record's angle (0-359) as the field shows it (-179 ... 180).
int ShownRotation(int angle);
// An angle chosen or typed (-180 ... 180) as the engine takes it (0-359).
int SentRotation(int shown);

// The ratio boxes: 縦拡大率 and 横拡大率 send the scale across the line
// (command 9, record word ratioA) in one direction and along it (10,
// ratioB) in the other.
struct RatioBinding {
    int command;
    bool acrossWord;  // shows the record's ratioA (else ratioB)
};
RatioBinding VerticalRatioBinding(int direction);
RatioBinding HorizontalRatioBinding(int direction);

}  // namespace charformat
