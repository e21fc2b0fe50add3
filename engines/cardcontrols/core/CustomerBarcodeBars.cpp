#include "cardcontrols/core/CustomerBarcodeBars.h"

#include <algorithm>

namespace qn::ctl {
namespace {

constexpr int kHyphen = 10;
constexpr int kControl1 = 11;
constexpr int kFiller = 14;  // CC4
constexpr std::size_t kPostalDigits = 7;

// The three bars of each symbol value, as the manual lists them (1 long,
// 2 semi-long up, 3 semi-long down, 4 timing): digits 0-9, "-", CC1-CC8.
constexpr const char* kSymbolBars[19] = {"144", "114", "132", "312", "123", "141", "321", "213", "231", "411",
                                         "414", "324", "342", "234", "432", "243", "423", "441", "111"};
constexpr const char* kStartBars = "13";
constexpr const char* kStopBars = "31";

void Append(std::vector<Bar>& bars, const char* pattern) {
    for (const char* p = pattern; *p; ++p)
        bars.push_back(static_cast<Bar>(*p - '0'));
}

}  // namespace

std::optional<std::array<int, kBarcodeSymbols>> BarcodeSymbols(std::u16string_view data) {
    std::vector<int> values;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char16_t ch = data[i];
        const bool digit = ch >= u'0' && ch <= u'9';
        if (i < kPostalDigits && !digit)
            return std::nullopt;
        if (digit) {
            values.push_back(ch - u'0');
        } else if (ch == u'-') {
            values.push_back(kHyphen);
        } else if (ch >= u'A' && ch <= u'Z') {
            // A-J: CC1 and 0-9, K-T: CC2, U-Z: CC3.
            const int letter = ch - u'A';
            values.push_back(kControl1 + letter / 10);
            values.push_back(letter % 10);
        } else {
            return std::nullopt;
        }
    }
    if (values.size() < kPostalDigits)
        return std::nullopt;
    std::array<int, kBarcodeSymbols> symbols{};
    // A letter's digit that falls off the end is dropped, its control code kept.
    values.resize(std::min(values.size(), kBarcodeSymbols));
    std::fill(symbols.begin(), symbols.end(), kFiller);
    std::copy(values.begin(), values.end(), symbols.begin());
    return symbols;
}

int BarcodeCheckValue(const std::array<int, kBarcodeSymbols>& symbols) {
    int sum = 0;
    for (int v : symbols)
        sum += v;
    return (19 - sum % 19) % 19;
}

std::vector<Bar> EncodeCustomerBarcode(std::u16string_view data) {
    const auto symbols = BarcodeSymbols(data);
    if (!symbols)
        return {};
    std::vector<Bar> bars;
    bars.reserve(kBarcodeBars);
    Append(bars, kStartBars);
    for (int v : *symbols)
        Append(bars, kSymbolBars[v]);
    Append(bars, kSymbolBars[BarcodeCheckValue(*symbols)]);
    Append(bars, kStopBars);
    return bars;
}

std::string BarPattern(const std::vector<Bar>& bars) {
    std::string text;
    for (Bar b : bars)
        text.push_back(static_cast<char>('0' + static_cast<int>(b)));
    return text;
}

BarGeometry BarGeometry::ForPostSize(int postSize) {
    const double scale = std::clamp(postSize, 80, 115) / 100.0;
    return {120.0 * scale, 60.0 * scale, 360.0 * scale, 120.0 * scale};
}

std::vector<BarRect> LayoutBars(const std::vector<Bar>& bars, const BarGeometry& g) {
    // The timing band is in the middle; semi-long bars reach one end.
    const double bandTop = (g.longHeight - g.timingHeight) / 2;
    const double bandBottom = bandTop + g.timingHeight;
    std::vector<BarRect> rects;
    rects.reserve(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double left = g.pitch * static_cast<double>(i);
        const bool up = bars[i] == Bar::Long || bars[i] == Bar::Up;
        const bool down = bars[i] == Bar::Long || bars[i] == Bar::Down;
        rects.push_back({left, up ? 0.0 : bandTop, left + g.width, down ? g.longHeight : bandBottom});
    }
    return rects;
}

}  // namespace qn::ctl
