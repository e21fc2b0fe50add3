#include "cardcontrols/core/BarcodeControlState.h"

#include <algorithm>

#include "cardcontrols/core/CustomerBarcodeBars.h"
#include "cardcontrols/core/ScaledValue.h"

namespace qn::ctl {
namespace {

constexpr std::u16string_view kCodeKey = u"Code=";
constexpr std::u16string_view kOrientationKey = u"Orientation=";
constexpr std::u16string_view kTypeKey = u"Type=";
constexpr std::u16string_view kPostSizeKey = u"PostSize=";

char16_t Upper(char16_t ch) { return ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - u'a' + u'A') : ch; }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Upper(text[i]) != Upper(prefix[i]))
            return false;
    return true;
}

// A small decimal number; nothing for anything else (no overflow on long digit runs).
std::optional<std::int32_t> SmallNumber(std::u16string_view text)
{
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    std::int32_t value = 0;
    for (char16_t ch : text) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch - u'0');
    }
    return value;
}

std::u16string Number(std::int32_t value)
{
    std::u16string text;
    for (char c : std::to_string(value))
        text.push_back(static_cast<char16_t>(c));
    return text;
}

}  // namespace

std::u16string CleanBarcodeCode(std::u16string_view code)
{
    std::u16string out;
    for (char16_t ch : code) {
        if (out.size() == kBarcodeSymbols)
            break;
        if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || ch == u'-')
            out.push_back(ch);
    }
    return out;
}

BarcodeControlState NormalizedBarcodeState(BarcodeControlState state)
{
    state.code = CleanBarcodeCode(state.code);
    state.orientation = state.orientation == 1 ? 1 : 0;
    state.type = 0;
    state.postSize = std::clamp(state.postSize, 80, 115);
    return state;
}

std::u16string FormatBarcodeDescriptor(const BarcodeControlState& given)
{
    const BarcodeControlState state = NormalizedBarcodeState(given);
    std::u16string text(kBarcodeProgId);
    text += u'\n';
    text += kCodeKey;
    text += state.code;
    text += u'\n';
    text += kOrientationKey;
    text += Number(state.orientation);
    text += u'\n';
    text += kTypeKey;
    text += Number(state.type);
    text += u'\n';
    text += kPostSizeKey;
    text += Number(state.postSize);
    return text;
}

std::optional<BarcodeControlState> ParseBarcodeDescriptor(std::u16string_view descriptor)
{
    const std::u16string_view progId(kBarcodeProgId);
    if (!StartsWithNoCase(descriptor, progId))
        return std::nullopt;
    std::u16string_view rest = descriptor.substr(progId.size());
    // The ProgID must end there: "QN.ZipBarcodeCtrl.10" is another class.
    if (!rest.empty() && rest.front() != u'\n')
        return std::nullopt;
    BarcodeControlState state;
    while (!rest.empty()) {
        rest.remove_prefix(1);  // the line break
        const std::size_t end = std::min(rest.find(u'\n'), rest.size());
        const std::u16string_view line = rest.substr(0, end);
        rest.remove_prefix(end);
        if (line.starts_with(kCodeKey)) {
            state.code = std::u16string(line.substr(kCodeKey.size()));
        } else if (line.starts_with(kOrientationKey)) {
            state.orientation = SmallNumber(line.substr(kOrientationKey.size())).value_or(0);
        } else if (line.starts_with(kPostSizeKey)) {
            state.postSize = SmallNumber(line.substr(kPostSizeKey.size())).value_or(100);
        }
    }
    return NormalizedBarcodeState(std::move(state));
}

BarcodeFrameSize BarcodeControlSize(bool vertical, std::int32_t percent)
{
    percent = std::clamp(percent, 80, 115);  // the control's own range
    const std::int32_t along = ScaledValue(8600, percent, 100) + 400;
    const std::int32_t across = ScaledValue(360, percent, 100) + 400;
    return vertical ? BarcodeFrameSize{across, along} : BarcodeFrameSize{along, across};
}

}  // namespace qn::ctl
