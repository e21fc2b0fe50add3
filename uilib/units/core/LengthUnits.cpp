/*
 * Converts lengths between millimetres and the shown units, formats them and parses typed text,
 * along two separate paths. UnitEditSlot keeps double millimetres and relies on a tiny nudge
 * against binary rounding. The LengthFormat functions keep whole hundredths of a millimetre and
 * count in integer steps of the last shown decimal. In both, a typed number is compared with what
 * the kept length shows, by StoreScaled and LengthOfSteps, and a match keeps the exact length.
 */
#include "uilib/units/core/LengthUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr double kMmPerInch = 25.4;
constexpr double kInchPerMm = 0.03937007874015748;
constexpr double kMmPerPoint = 0.35277777777777775;
constexpr double kPointPerMm = 2.8346456692913384;
// Nudges a value away from zero so that a binary x.xx5 rounds up.
constexpr double kNudge = 1e-8;

// Zero takes the second branch and becomes -1e-8. FormatNumber treats values down to -1e-8 as
// non-negative, which brings it back to zero.
double Nudged(double v) { return v >= kNudge ? v + kNudge : v - kNudge; }

double Power10(int n) {
    double p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

wchar_t HalfWidth(wchar_t c) {
    if (c >= L'０' && c <= L'９')
        return static_cast<wchar_t>(L'0' + (c - L'０'));
    if (c == L'．')
        return L'.';
    if (c == L'－' || c == L'−')
        return L'-';
    if (c == L'＋')
        return L'+';
    return c;
}

// What is not ASCII after HalfWidth becomes '?', which ends the number for atol and atof.
std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        c = HalfWidth(c);
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}
}  // namespace

int UnitDigits::Of(int unit) const {
    switch (unit) {
    case kUnitMm: return mm;
    case kUnitInch: return inch;
    case kUnitPoint: return point;
    case kUnitCustom: return custom;
    default: return 0;
    }
}

bool ClampRange(UnitValueRange& range) {
    // std::clamp needs ordered bounds, so an inverted range is settled before it is reached.
    if (range.minimum > range.maximum) {
        range.value = range.minimum = range.maximum;
        return true;
    }
    const double clamped = std::clamp(range.value, range.minimum, range.maximum);
    const bool changed = clamped != range.value;
    range.value = clamped;
    return changed;
}

double ConvertMmToUnit(double mm, int unit) {
    if (unit == kUnitInch)
        mm *= kInchPerMm;
    else if (unit == kUnitPoint)
        mm *= kPointPerMm;
    else
        return mm;
    return Nudged(mm);
}

double ConvertUnitToMm(double value, int unit) {
    if (unit == kUnitInch)
        return value * kMmPerInch;
    if (unit == kUnitPoint)
        return value * kMmPerPoint;
    return value;
}

std::wstring FormatNumber(double value, int decimals, bool trim) {
    const int places = std::max(decimals, 0);
    // 1.005 is stored slightly below its decimal value and would print as 1.00 with two decimals;
    // the added 1e-8 makes it 1.01.
    value = value >= -kNudge ? value + kNudge : value - kNudge;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::wstring out;
    bool allZero = true;
    for (const char* p = text; *p; ++p) {
        if (*p >= '1' && *p <= '9')
            allZero = false;
        out += static_cast<wchar_t>(*p);
    }
    if (allZero) {
        if (trim)
            return L"0";
        // -0.004 is shown without its sign, as zero.
        if (!out.empty() && out[0] == L'-')
            out.erase(0, 1);
    }
    return out;
}

std::wstring FormatRangeText(double maximum, double minimum, int decimals, bool trim) {
    return L"( " + FormatNumber(minimum, decimals, trim) + L" ～ " + FormatNumber(maximum, decimals, trim) + L" )";
}

int UnitFromCaption(const std::wstring& caption) {
    if (caption == L"mm")
        return kUnitMm;
    if (caption == L"in")
        return kUnitInch;
    if (caption == L"P")
        return kUnitPoint;
    return kUnitCustom;
}

std::wstring UnitCaption(int unit, const UnitDigits& digits) {
    switch (unit) {
    case kUnitMm: return L"mm";
    case kUnitInch: return L"in";
    case kUnitPoint: return L"P";
    default: return digits.customText;
    }
}

int NextUnit(int unit, const UnitDigits& digits) {
    static constexpr int kOrder[] = {kUnitMm, kUnitInch, kUnitPoint, kUnitCustom};
    int at = 0;
    for (int i = 0; i < 4; ++i)
        if (kOrder[i] == unit)
            at = i;
    // The fourth step comes back to the starting unit, so a sole offered unit follows itself. With
    // only mm and inch offered, inch passes over point and custom and wraps round to mm.
    for (int step = 1; step <= 4; ++step) {
        const int next = kOrder[(at + step) % 4];
        if (digits.Of(next) >= 0)
            return next;
    }
    return unit;
}

long ParseScaledValue(const std::wstring& typed, int decimals) {
    const std::string text = Narrow(typed);
    if (decimals <= 0)
        return std::atol(text.c_str());
    // Joining the two parts drops the point: "-0.5" with 2 decimals gives "-0" and "50", and
    // "-050" reads as -50. Without a point, substr takes the whole text and the fraction is all
    // zeros.
    const std::size_t point = text.find('.');
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    for (char& c : fraction)
        if (c < '0' || c > '9')
            c = '0';
    return std::atol((text.substr(0, point) + fraction).c_str());
}

ScaledRange ScaleRange(const UnitValueRange& inUnit, int decimals) {
    const double scale = Power10(decimals);
    auto rounded = [scale](double v) {
        // The cast cuts towards zero, so half a step is added with the value's own sign to round
        // to the nearest step.
        v *= scale;
        return static_cast<long>(v > 0 ? v + 0.5 : v - 0.5);
    };
    ScaledRange out;
    out.value = rounded(inUnit.value);
    out.maximum = rounded(inUnit.maximum);
    out.minimum = rounded(inUnit.minimum);
    long widest = std::max(out.maximum, -out.minimum);
    int figure = 1;
    while (widest >= 10) {
        widest /= 10;
        ++figure;
    }
    // A value below one still shows its leading zero: a maximum of 0.50 scales to 50, which has
    // two figures but needs three.
    out.figure = std::max(figure, decimals + 1);
    return out;
}

UnitValueRange UnitEditSlot::InUnit(int unit) const {
    // This is a copy, so clamping for display leaves the stored range alone.
    UnitValueRange range = RangeOf(unit);
    ClampRange(range);
    UnitValueRange out{ConvertMmToUnit(range.value, unit), ConvertMmToUnit(range.maximum, unit),
                       ConvertMmToUnit(range.minimum, unit)};
    ClampRange(out);
    return out;
}

bool UnitEditSlot::StoreScaled(long scaled, int unit) {
    UnitValueRange& range = RangeOf(unit);
    const int decimals = std::max(digits.Of(unit), 0);
    const double scale = Power10(decimals);
    // A kept 25.4 mm shows as 1.00 in, so a scaled 100 with 2 decimals stores nothing. Magnitudes
    // are compared, hence the separate sign test. A new value is stored unclamped; InUnit clamps
    // its copy.
    const double shown = std::fabs(ConvertMmToUnit(range.value, unit)) * scale;
    if (static_cast<long>(shown + 0.5) == std::labs(scaled) && (scaled < 0) == (range.value < 0))
        return false;
    range.value = ConvertUnitToMm(scaled / scale, unit);
    return true;
}

bool UnitEditSlot::ParseAndClamp(std::wstring& text, int unit) {
    UnitValueRange& range = RangeOf(unit);
    const double typed = ConvertUnitToMm(std::atof(Narrow(text).c_str()), unit);
    // The inner min keeps the bounds ordered for std::clamp. An inverted range thus yields its
    // maximum, and inRange is false whatever was typed.
    const double kept = std::clamp(typed, std::min(range.minimum, range.maximum), range.maximum);
    const bool inRange = typed >= range.minimum && typed <= range.maximum;
    range.value = kept;
    text = FormatNumber(ConvertMmToUnit(kept, unit), digits.Of(unit), trim);
    return inRange;
}

namespace {
// Hundredths of a millimetre in one unit's scaled step: the step is
// 1/10^decimals of the unit; mm 100, inch 2540, point 2540/72.
struct StepRatio {
    std::int64_t numerator, denominator;
};

// The ratio stays a fraction because a step need not be a whole number of hundredths: a point with
// 1 decimal is 2540/720, about 3.53.
StepRatio HundredthsPerStep(int unit, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    switch (unit) {
    case kUnitInch: return {2540, scale};
    case kUnitPoint: return {2540, 72 * scale};
    default: return {100, scale};
    }
}

// Rounds half away from zero.
std::int64_t RoundedDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d); }

}  // namespace

int LengthDecimals(int unit, const LengthFormat& format) {
    // Exact millimetres count in hundredths whatever digits.mm holds, so one step equals one
    // stored unit.
    if (unit == kUnitMm && format.exactMillimetres)
        return 2;
    return std::max(0, format.digits.Of(unit));
}

std::int64_t LengthSteps(std::int32_t hundredths, int unit, const LengthFormat& format) {
    const StepRatio ratio = HundredthsPerStep(unit, LengthDecimals(unit, format));
    return RoundedDiv(std::int64_t{hundredths} * ratio.denominator, ratio.numerator);
}

std::int32_t LengthOfSteps(std::int64_t steps, int unit, const LengthFormat& format, std::int32_t kept) {
    // A kept 21000 shows as 8.27 in with 2 decimals, so typing 8.27 gives 21000 back. If kept
    // shows as something else, 827 steps give 827 * 2540 / 100 = 21005, cut from 21005.8.
    if (steps == LengthSteps(kept, unit, format))
        return kept;
    const StepRatio ratio = HundredthsPerStep(unit, LengthDecimals(unit, format));
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(steps * ratio.numerator / ratio.denominator, INT32_MIN, INT32_MAX));
}

bool ParseDecimal(const std::wstring& typed, int decimals, std::int64_t& scaled) {
    std::wstring text;
    for (wchar_t c : typed) {
        c = HalfWidth(c);
        if (c != L' ' && c != L'\x3000')
            text += c;
    }
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == L'-';
    if (negative)
        ++i;
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits) {
        value = value * 10 + (text[i] - L'0');
        // Testing after each digit refuses a long run of digits before value can overflow.
        if (value > 100000)
            return false;
    }
    int places = 0;
    if (i < text.size() && text[i] == L'.') {
        for (++i; places < decimals && i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i, ++places)
            value = value * 10 + (text[i] - L'0');
    }
    // Leftover characters fail the text: with 2 decimals, "1.234" stops at the 4. "1." passes as
    // 100, while ".5" fails for want of a digit before the point.
    if (digits == 0 || i != text.size())
        return false;
    for (; places < decimals; ++places)
        value *= 10;
    scaled = negative ? -value : value;
    return true;
}

std::wstring LengthInUnit(std::int32_t hundredths, int unit, const LengthFormat& format) {
    if (unit == kUnitMm && format.exactMillimetres) {
        // Widened before negating, since the negated INT32_MIN does not fit in 32 bits.
        const std::int64_t magnitude = hundredths < 0 ? -std::int64_t{hundredths} : hundredths;
        // 1230 becomes "12.3" and 1234 becomes "12.34"; working on the magnitude keeps the sign of
        // -5, which becomes "-0.05".
        std::wstring text = std::to_wstring(magnitude / 100) + L"." + std::to_wstring(magnitude / 10 % 10);
        if (magnitude % 10)
            text += std::to_wstring(magnitude % 10);
        return hundredths < 0 ? L"-" + text : text;
    }
    const int decimals = LengthDecimals(unit, format);
    // The steps are already rounded half away from zero to these decimals, so FormatNumber has
    // nothing left to round.
    return FormatNumber(static_cast<double>(LengthSteps(hundredths, unit, format)) / Power10(decimals), decimals, false);
}

bool ReadLengthInUnit(const std::wstring& text, int unit, const LengthFormat& format, std::int32_t kept,
                      std::int32_t& out) {
    std::int64_t steps = 0;
    if (!ParseDecimal(text, LengthDecimals(unit, format), steps))
        return false;
    out = LengthOfSteps(steps, unit, format, kept);
    return true;
}
