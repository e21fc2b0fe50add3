#include "layout/text/StampFrameLayout.h"

#include <algorithm>

#include "cardcontrols/core/StampControlState.h"
#include "layout/core/RecordText.h"
#include "layout/text/NumeralConversion.h"
#include "layout/text/TextLayout.h"

namespace qn::pcx::text {
namespace {

constexpr int kNameRow = 2;

// One slot's line, measured: the sides of its paddings along and across the line.
struct StampLine {
    bool present = false;
    int row = 0;
    CellText cells;
    LineStyle style;
    std::int32_t length = 0;
    std::int32_t thickness = 0;
    std::int32_t alongBefore = 0, alongAfter = 0;
    std::int32_t acrossBefore = 0, acrossAfter = 0;
    std::int32_t align = 0;

    std::int32_t AlongExtent() const { return alongBefore + length + alongAfter; }
    std::int32_t AcrossTotal() const { return acrossBefore + thickness + acrossAfter; }
};

std::u16string SlotText(const ctl::StampSettings& settings, int row, const std::u16string& text)
{
    if (row != kNameRow || settings.nameSpacing != 0)
        return text;
    // Without name spacing the blank between family and given name goes.
    std::u16string joined;
    for (char16_t ch : text)
        if (ch != u' ' && ch != u'\u3000')
            joined.push_back(ch);
    return joined;
}

std::array<StampLine, ctl::kStampSlots> MeasureStampLines(const ctl::StampSettings& settings,
                                                           const FontMetrics& metrics)
{
    const ctl::SlotPaddings paddings = ctl::StampPaddings(settings);
    const bool vertical = settings.direction == 0;
    std::array<StampLine, ctl::kStampSlots> lines;
    for (std::size_t i = 0; i < ctl::kStampSlots; ++i) {
        const ctl::StampSlot& slot = settings.slots[i];
        StampLine& line = lines[i];
        line.row = ctl::kStampSlotPlaces[i].row;
        const std::u16string text = SlotText(settings, line.row, slot.text);
        if (text.empty() || slot.charSize <= 0)
            continue;
        const bool kanji = settings.numberToKanji != 0 && line.row > 0;
        line.present = true;
        line.cells = PrepareAddressText(text, kanji ? NumeralConversion::Kanji : NumeralConversion::Keep, vertical);
        line.style.vertical = vertical;
        line.style.size = slot.charSize;
        line.style.charGap = slot.charSpace;
        line.style.color = settings.lineColor;
        line.style.font.face = slot.faceName;
        line.style.font.bold = slot.bold;
        line.style.font.italic = slot.italic;
        line.length = std::max(0, MeasureCells(line.cells, 0, line.cells.size(), line.style, metrics));
        line.thickness = AcrossExtent(line.style);
        line.align = slot.charAlign;
        // Sides 0-3 are left, top, right and bottom; a vertical stamp's lines
        // run downwards and follow each other from right to left.
        const auto& p = paddings[i];
        if (vertical) {
            line.alongBefore = p[1], line.alongAfter = p[3], line.acrossBefore = p[2], line.acrossAfter = p[0];
        } else {
            line.alongBefore = p[0], line.alongAfter = p[2], line.acrossBefore = p[1], line.acrossAfter = p[3];
        }
    }
    return lines;
}

struct StampExtent {
    std::int32_t along = 0;
    std::int32_t across = 0;
};

StampExtent ExtentOf(const std::array<StampLine, ctl::kStampSlots>& lines, std::int32_t lineWidth)
{
    StampExtent e;
    for (const StampLine& line : lines) {
        if (!line.present)
            continue;
        e.along = std::max(e.along, line.AlongExtent());
        e.across += line.AcrossTotal();
    }
    if (e.across == 0)
        return {kEmptyStampSide, kEmptyStampSide};
    // The outer line lies inside the paddings, which count it on the outer sides.
    e.along = std::max(e.along, 2 * lineWidth);
    return e;
}

// The slots in the order the stamp sets them: the names first when the
// stamp puts them before the address.
std::array<std::size_t, ctl::kStampSlots> StampLineOrder(const ctl::StampSettings& settings)
{
    std::array<std::size_t, ctl::kStampSlots> order{};
    std::size_t next = 0;
    if (settings.pattern == 1)
        for (std::size_t i = 0; i < ctl::kStampSlots; ++i)
            if (ctl::kStampSlotPlaces[i].row == kNameRow)
                order[next++] = i;
    for (std::size_t i = 0; i < ctl::kStampSlots; ++i)
        if (settings.pattern != 1 || ctl::kStampSlotPlaces[i].row != kNameRow)
            order[next++] = i;
    return order;
}

// Whether a line of another row with text follows position k of the order.
bool LaterRowHasText(const std::array<StampLine, ctl::kStampSlots>& lines,
                     const std::array<std::size_t, ctl::kStampSlots>& order, std::size_t k, int row)
{
    for (std::size_t j = k + 1; j < order.size(); ++j)
        if (lines[order[j]].present && lines[order[j]].row != row)
            return true;
    return false;
}

}  // namespace

StampSize StampNaturalSize(const ctl::StampSettings& settings, const FontMetrics& metrics)
{
    const StampExtent e = ExtentOf(MeasureStampLines(settings, metrics), settings.lineWidth);
    return settings.direction == 0 ? StampSize{e.across, e.along} : StampSize{e.along, e.across};
}

void AddStamp(const ctl::StampSettings& settings, std::int32_t left, std::int32_t top, const FontMetrics& metrics,
              DisplayList& out)
{
    const auto lines = MeasureStampLines(settings, metrics);
    const StampExtent e = ExtentOf(lines, settings.lineWidth);
    const bool vertical = settings.direction == 0;
    const PcxRect box = vertical ? PcxRect{left, top, left + e.across, top + e.along}
                                 : PcxRect{left, top, left + e.along, top + e.across};
    // Across the lines: rightwards from the box's top in a sideways stamp,
    // leftwards from its right edge in a vertical one.
    std::int32_t cursor = 0;
    const auto order = StampLineOrder(settings);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const StampLine& line = lines[order[k]];
        if (!line.present)
            continue;
        const std::int32_t edgeOffset = cursor + line.acrossBefore + (vertical ? line.thickness : 0);
        const std::int32_t lineEdge = vertical ? box.right - edgeOffset : box.top + edgeOffset;
        const std::int32_t room = e.along - line.alongBefore - line.alongAfter - line.length;
        std::int32_t shift = 0, spread = 0;
        if (line.align == 1)
            shift = room / 2;
        else if (line.align == 2)
            shift = room;
        else if (line.align == 3 && line.cells.size() > 1)
            spread = room;
        const std::int32_t along = (vertical ? box.top : box.left) + line.alongBefore + shift;
        out.runs.push_back(PlaceLine(line.cells, 0, line.cells.size(), lineEdge, along, line.style, metrics, spread));
        cursor += line.AcrossTotal();
        const bool rowEnds = k + 1 == order.size() || lines[order[k + 1]].row != line.row || !lines[order[k + 1]].present;
        if (rowEnds && ctl::StampRowHasInnerLine(settings, line.row) && LaterRowHasText(lines, order, k, line.row) &&
            settings.lineWidth > 0) {
            LineItem rule{};
            rule.width = settings.lineWidth;
            rule.color = settings.lineColor;
            if (vertical)
                rule.x1 = rule.x2 = box.right - cursor, rule.y1 = box.top, rule.y2 = box.bottom;
            else
                rule.y1 = rule.y2 = box.top + cursor, rule.x1 = box.left, rule.x2 = box.right;
            out.lines.push_back(rule);
        }
    }
    if (settings.lineWidth > 0) {
        BoxItem frame;
        frame.rect = box;
        frame.lineWidth = settings.lineWidth;
        frame.lineColor = settings.lineColor;
        frame.corner = ctl::CornerOfStampStyle(settings.style);
        frame.role = BoxRole::Decoration;
        out.boxes.push_back(frame);
    }
}

bool AddStampFrame(const PcxAreaRecord& record, const FontMetrics& metrics, DisplayList& out)
{
    if (record.areaType != 8)
        return false;
    const auto settings = ctl::ParseStampDescriptor(TextView(record.frameText.text));
    if (!settings)
        return false;
    const StampSize size = StampNaturalSize(*settings, metrics);
    const std::int32_t left = record.rect.left + (record.rect.right - record.rect.left - size.width) / 2;
    const std::int32_t top = record.rect.top + (record.rect.bottom - record.rect.top - size.height) / 2;
    AddStamp(*settings, left, top, metrics, out);
    return true;
}

}  // namespace qn::pcx::text
