#include "cardcontrols/core/StampControlState.h"

#include <algorithm>

#include "cardcontrols/core/DescriptorFields.h"

namespace qn::ctl {
namespace {

constexpr std::u16string_view kStyleKey = u"Style=";
constexpr std::u16string_view kDirectionKey = u"Direction=";
constexpr std::u16string_view kPatternKey = u"Pattern=";
constexpr std::u16string_view kNumberToKanjiKey = u"NumberToKanji=";
constexpr std::u16string_view kSimeiSpaceKey = u"SimeiSpace=";
constexpr std::u16string_view kLineWidthKey = u"LineWidth=";
constexpr std::u16string_view kLineColorKey = u"LineColor=";
// Slot lines: "S<n>.<field>=value", n 0-6 in slot order.
constexpr std::u16string_view kSlotTextField = u"String=";
constexpr std::u16string_view kSlotFaceField = u"FaceName=";
constexpr std::u16string_view kSlotFontField = u"Font=";  // bold,italic,size,align,space

std::u16string SlotKey(std::size_t slot, std::u16string_view field)
{
    std::u16string key = u"S";
    key.push_back(static_cast<char16_t>(u'0' + slot));
    key.push_back(u'.');
    key += field;
    return key;
}

std::u16string FontFields(const StampSlot& slot)
{
    std::u16string text = NumberText(slot.bold ? 1 : 0);
    for (std::int32_t v : {slot.italic ? 1 : 0, slot.charSize, slot.charAlign, slot.charSpace}) {
        text.push_back(u',');
        text += NumberText(v);
    }
    return text;
}

void ReadFontFields(std::u16string_view text, StampSlot& slot)
{
    std::int32_t values[5] = {0, 0, slot.charSize, slot.charAlign, slot.charSpace};
    for (std::int32_t& value : values) {
        const std::size_t end = std::min(text.find(u','), text.size());
        if (const auto number = SmallSignedNumber(text.substr(0, end)))
            value = *number;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    slot.bold = values[0] != 0;
    slot.italic = values[1] != 0;
    slot.charSize = values[2];
    slot.charAlign = values[3];
    slot.charSpace = values[4];
}

std::u16string CutText(std::u16string text, std::size_t limit)
{
    if (text.size() > limit) {
        // Never keep half of a surrogate pair.
        const bool splitsPair = text[limit - 1] >= 0xD800 && text[limit - 1] <= 0xDBFF;
        text.resize(splitsPair ? limit - 1 : limit);
    }
    return text;
}

void ReadSlotLine(std::u16string_view line, StampSettings& settings)
{
    if (line.size() < 3 || line[0] != u'S' || line[1] < u'0' || line[1] > u'6' || line[2] != u'.')
        return;
    StampSlot& slot = settings.slots[line[1] - u'0'];
    const std::u16string_view field = line.substr(3);
    if (field.starts_with(kSlotTextField))
        slot.text = UnescapeLine(field.substr(kSlotTextField.size()));
    else if (field.starts_with(kSlotFaceField))
        slot.faceName = UnescapeLine(field.substr(kSlotFaceField.size()));
    else if (field.starts_with(kSlotFontField))
        ReadFontFields(field.substr(kSlotFontField.size()), slot);
}

// A colour 0xBBGGRR as six hexadecimal digits.
std::u16string HexColor(std::uint32_t colour)
{
    std::u16string text(6, u'0');
    for (int i = 5; i >= 0; --i, colour >>= 4)
        text[i] = u"0123456789ABCDEF"[colour & 0xF];
    return text;
}

std::optional<std::uint32_t> ColorOfHex(std::u16string_view text)
{
    if (text.size() != 6)
        return std::nullopt;
    std::uint32_t colour = 0;
    for (char16_t ch : text) {
        const int digit = ch >= u'0' && ch <= u'9'   ? ch - u'0'
                          : ch >= u'A' && ch <= u'F' ? ch - u'A' + 10
                          : ch >= u'a' && ch <= u'f' ? ch - u'a' + 10
                                                     : -1;
        if (digit < 0)
            return std::nullopt;
        colour = colour << 4 | static_cast<std::uint32_t>(digit);
    }
    return colour;
}

void AddLine(std::u16string& text, std::u16string_view key, std::u16string_view value)
{
    text.push_back(u'\n');
    text += key;
    text += value;
}

}  // namespace

StampSettings NormalizedStampSettings(StampSettings s)
{
    s.style = s.style >= 1 && s.style <= 6 ? s.style : 1;
    s.direction = s.direction == 1 ? 1 : 0;
    s.pattern = s.pattern == 1 ? 1 : 0;
    s.numberToKanji = s.numberToKanji != 0 ? 1 : 0;
    s.nameSpacing = s.nameSpacing != 0 ? 1 : 0;
    s.lineWidth = std::clamp(s.lineWidth, 0, kMaxStampLineWidth);
    s.lineColor &= 0xFFFFFF;
    for (StampSlot& slot : s.slots) {
        slot.text = CutText(std::move(slot.text), kMaxStampText);
        slot.faceName = CutText(std::move(slot.faceName), kMaxStampFaceName);
        slot.charSize = std::clamp(slot.charSize, 0, kMaxStampCharSize);
        slot.charAlign = slot.charAlign >= 0 && slot.charAlign <= 3 ? slot.charAlign : 0;
        slot.charSpace = std::clamp(slot.charSpace, -kMaxStampCharSize, kMaxStampCharSize);
    }
    return s;
}

std::u16string FormatStampDescriptor(const StampSettings& given)
{
    const StampSettings s = NormalizedStampSettings(given);
    std::u16string text(kStampProgId);
    AddLine(text, kStyleKey, NumberText(s.style));
    AddLine(text, kDirectionKey, NumberText(s.direction));
    AddLine(text, kPatternKey, NumberText(s.pattern));
    AddLine(text, kNumberToKanjiKey, NumberText(s.numberToKanji));
    AddLine(text, kSimeiSpaceKey, NumberText(s.nameSpacing));
    AddLine(text, kLineWidthKey, NumberText(s.lineWidth));
    AddLine(text, kLineColorKey, HexColor(s.lineColor));
    for (std::size_t i = 0; i < kStampSlots; ++i) {
        AddLine(text, SlotKey(i, kSlotTextField), EscapeLine(s.slots[i].text));
        AddLine(text, SlotKey(i, kSlotFaceField), EscapeLine(s.slots[i].faceName));
        AddLine(text, SlotKey(i, kSlotFontField), FontFields(s.slots[i]));
    }
    return text;
}

std::optional<StampSettings> ParseStampDescriptor(std::u16string_view descriptor)
{
    const auto body = DescriptorBody(descriptor, kStampProgId);
    if (!body)
        return std::nullopt;
    std::u16string_view rest = *body;
    StampSettings s;
    const auto read = [](std::u16string_view line, std::u16string_view key, std::int32_t& value) {
        if (!line.starts_with(key))
            return false;
        if (const auto number = SmallSignedNumber(line.substr(key.size())))
            value = *number;
        return true;
    };
    while (!rest.empty()) {
        const std::u16string_view line = NextDescriptorLine(rest);
        if (read(line, kStyleKey, s.style) || read(line, kDirectionKey, s.direction) ||
            read(line, kPatternKey, s.pattern) || read(line, kNumberToKanjiKey, s.numberToKanji) ||
            read(line, kSimeiSpaceKey, s.nameSpacing) || read(line, kLineWidthKey, s.lineWidth))
            continue;
        if (line.starts_with(kLineColorKey)) {
            if (const auto colour = ColorOfHex(line.substr(kLineColorKey.size())))
                s.lineColor = *colour;
            continue;
        }
        ReadSlotLine(line, s);
    }
    return NormalizedStampSettings(std::move(s));
}

bool StampRowHasInnerLine(const StampSettings& settings, int row)
{
    if (!StampStyleHasInnerLines(settings.style) || row < 0 || row > 3)
        return false;
    if (row == 0 && settings.direction == 1)
        return settings.slots[1].text.empty() && settings.slots[2].text.empty();
    return true;
}

}  // namespace qn::ctl
