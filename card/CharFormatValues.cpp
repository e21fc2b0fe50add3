#include "card/CharFormatValues.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

namespace charformat {
namespace {

constexpr int kPointTenths[] = {
    30,   50,   70,   80,   90,   100,  105,  110,  120,  130,  140,  150,  160,  170,  180,  190,
    200,  220,  240,  260,  280,  300,  320,  340,  360,  380,  400,  420,  440,  460,  480,  500,
    550,  600,  650,  700,  750,  800,  850,  900,  950,  1000, 1100, 1200, 1300, 1400, 1500, 1600,
    1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 3000, 3500, 4000, 4500, 5000};
static_assert(std::size(kPointTenths) == 62);

constexpr std::wstring_view kStandardWord = L"標準";
constexpr int kUnderlineNone = 17;
constexpr int kFillNone = 19;

std::wstring_view TrimmedField(std::wstring_view text) {
    const auto blank = [](wchar_t ch) { return ch == L' ' || ch == L'\t' || ch == L'\u3000'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::span<const int> StandardPointTenths() { return kPointTenths; }

std::wstring PointTenthsText(int tenths) {
    return std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10);
}

std::wstring SizeDisplayText(double millimetres, bool standard) {
    const int tenths = static_cast<int>(std::floor((millimetres * kPointsPerMillimetre + 0.05) * 10.0));
    std::wstring text = PointTenthsText(std::max(tenths, 0));
    if (standard)
        text += L"(標準)";
    return text;
}

std::optional<double> ReadSizePoints(std::wstring_view text) {
    text = TrimmedField(text);
    if (text.empty() || text.find(kStandardWord) != std::wstring_view::npos)
        return std::nullopt;
    const std::wstring copy(text);
    wchar_t* end = nullptr;
    const double points = std::wcstod(copy.c_str(), &end);
    if (end == copy.c_str() || !(points > 0) || !std::isfinite(points))
        return std::nullopt;
    return points;
}

std::optional<int> ReadSpinValue(std::wstring_view text, std::wstring_view suffix, int low, int high) {
    if (text.find(kStandardWord) != std::wstring_view::npos)
        return std::nullopt;
    if (const std::size_t at = suffix.empty() ? std::wstring_view::npos : text.find(suffix);
        at != std::wstring_view::npos)
        text = text.substr(0, at);
    text = TrimmedField(text);
    if (text.empty())
        return std::nullopt;
    const std::wstring copy(text);
    const long value = std::wcstol(copy.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, low, high));
}

std::wstring SpinValueText(int value, std::wstring_view suffix) { return std::to_wstring(value) + std::wstring(suffix); }

std::optional<int> UnderlineOfChoice(int choice) {
    if (choice <= 1)
        return std::nullopt;
    return choice == kUnderlineNone ? 0 : choice - 1;
}

int UnderlineChoiceOf(int style) { return style > 0 ? std::min(style, 15) + 1 : kUnderlineNone; }

std::optional<int> FillOfChoice(int choice) {
    if (choice <= 1)
        return std::nullopt;
    if (choice >= kFillNone)
        return 0;
    if (choice >= 9)
        return choice * 10 - 80;
    return choice + 99;
}

int FillChoiceOf(int fill) {
    if (fill <= 0)
        return kFillNone;
    if (fill > 100)
        return std::min(fill - 99, 8);
    return (fill + 9) / 10 + 8;
}

int ShownRotation(int angle) {
    angle = (angle % 360 + 360) % 360;
    return angle <= 180 ? angle : angle - 360;
}

int SentRotation(int shown) { return (shown % 360 + 360) % 360; }

RatioBinding VerticalRatioBinding(int direction) {
    return direction == 2 ? RatioBinding{9, true} : RatioBinding{10, false};
}

RatioBinding HorizontalRatioBinding(int direction) {
    return direction == 2 ? RatioBinding{10, false} : RatioBinding{9, true};
}

}  // namespace charformat
