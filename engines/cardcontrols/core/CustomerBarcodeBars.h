#pragma once
// Japan Post's customer barcode: the data string (seven postal-code digits
// and the address-display number) as 67 bars of four kinds, and where each
// bar goes at a print size.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qn::ctl {

enum class Bar : std::uint8_t { Long = 1, Up = 2, Down = 3, Timing = 4 };

inline constexpr std::size_t kBarcodeSymbols = 20;  // 7 digits + 13 of the address number
inline constexpr std::size_t kBarcodeBars = 67;     // start, 20 symbols, check digit, stop

// The 20 symbol values (0-9 digits, 10 "-", 11-18 the control codes CC1-CC8):
// letters take a control code and a digit, the rest is filled with CC4,
// and a letter cut at the last place keeps its control code. Nothing for
// a string that does not start with seven digits or holds another character.
std::optional<std::array<int, kBarcodeSymbols>> BarcodeSymbols(std::u16string_view data);
// The value that makes the sum of the symbols a multiple of 19.
int BarcodeCheckValue(const std::array<int, kBarcodeSymbols>& symbols);
// The 67 bars; empty when the data cannot be encoded.
std::vector<Bar> EncodeCustomerBarcode(std::u16string_view data);
// The bars written as the manual lists them: "1" long, "2" semi-long up,
// "3" semi-long down, "4" timing.
std::string BarPattern(const std::vector<Bar>& bars);

// The bar sizes in 0.01 mm at a print size in tenths of a point (80-115;
// 100 is the 10-point size: pitch 1.2 mm, bars 0.6 mm wide, long bars 3.6 mm).
struct BarGeometry {
    double pitch;
    double width;
    double longHeight;
    double timingHeight;
    static BarGeometry ForPostSize(int postSize);
    // The symbol from its first bar's left edge to its last bar's right edge.
    double TotalWidth() const { return pitch * (kBarcodeBars - 1) + width; }
};

// A bar's rectangle in 0.01 mm, the symbol's top left at (0, 0).
struct BarRect {
    double left, top, right, bottom;
};
std::vector<BarRect> LayoutBars(const std::vector<Bar>& bars, const BarGeometry& geometry);

}  // namespace qn::ctl
