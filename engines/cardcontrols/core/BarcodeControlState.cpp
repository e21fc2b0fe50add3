#include "cardcontrols/core/BarcodeControlState.h"

#include <algorithm>

#include "cardcontrols/core/CustomerBarcodeBars.h"
#include "cardcontrols/core/DescriptorFields.h"
#include "cardcontrols/core/ScaledValue.h"

namespace qn::ctl {
namespace {

constexpr std::u16string_view kCodeKey = u"Code=";
constexpr std::u16string_view kOrientationKey = u"Orientation=";
constexpr std::u16string_view kTypeKey = u"Type=";
constexpr std::u16string_view kPostSizeKey = u"PostSize=";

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
    text += NumberText(state.orientation);
    text += u'\n';
    text += kTypeKey;
    text += NumberText(state.type);
    text += u'\n';
    text += kPostSizeKey;
    text += NumberText(state.postSize);
    return text;
}

std::optional<BarcodeControlState> ParseBarcodeDescriptor(std::u16string_view descriptor)
{
    const auto body = DescriptorBody(descriptor, kBarcodeProgId);
    if (!body)
        return std::nullopt;
    std::u16string_view rest = *body;
    BarcodeControlState state;
    while (!rest.empty()) {
        const std::u16string_view line = NextDescriptorLine(rest);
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
