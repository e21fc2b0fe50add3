/*
 * Keeps a row of labels consistent along each of a sheet's two axes while single values are
 * edited. Set reads a record into axes A and B, the orientation deciding which runs across; the
 * setters clamp a wanted value, adjust what depends on it and renew the limits; Get writes both
 * axes back. On each axis, near margin, labels, gaps and far margin add up to the extent. The far
 * margin is derived from the others, so it takes up whatever they leave.
 */
#include "print/core/LabelSheetGeometry.h"

namespace {

std::int32_t Clamp(std::int32_t value, CLabelSheetGeometry::Limits limits)
{
    if (value > limits.high)
        return limits.high;
    return value < limits.low ? limits.low : value;
}

// Rounded up, for positive numbers.
std::int32_t DivideUp(std::int32_t value, std::int32_t by) { return (value + by - 1) / by; }

// Where an axis lives in the record: portrait sheets run A across and B down,
// others A down and B across.
struct AxisFields {
    // Pointers to members let one ReadAxis and one WriteAxis serve both directions.
    std::int32_t LabelSheetRecord::*extent;
    std::int16_t LabelSheetRecord::*count;
    std::int32_t LabelSheetRecord::*size;
    std::int32_t LabelSheetRecord::*margin;
    std::int32_t LabelSheetRecord::*farMargin;
    std::int32_t LabelSheetRecord::*gap;
};
constexpr AxisFields kAcross{&LabelSheetRecord::extentX, &LabelSheetRecord::countX, &LabelSheetRecord::sizeX,
                             &LabelSheetRecord::marginLeft, &LabelSheetRecord::marginRight, &LabelSheetRecord::gapX};
// Down the sheet the near margin is the top one in either orientation: the
// labels are placed from the top, and what is left goes to the bottom.
constexpr AxisFields kDown{&LabelSheetRecord::extentY, &LabelSheetRecord::countY, &LabelSheetRecord::sizeY,
                           &LabelSheetRecord::marginTop, &LabelSheetRecord::marginBottom, &LabelSheetRecord::gapY};

// The record's far margin is not read: FarMargin works it out anew, and WriteAxis stores that
// result.
void ReadAxis(const LabelSheetRecord& record, const AxisFields& fields, CLabelSheetGeometry::Axis& axis)
{
    axis.extent = record.*fields.extent;
    axis.count = record.*fields.count;
    axis.size = record.*fields.size;
    axis.margin = record.*fields.margin;
    axis.gap = record.*fields.gap;
}

void WriteAxis(const CLabelSheetGeometry::Axis& axis, const AxisFields& fields, LabelSheetRecord& record)
{
    record.*fields.extent = axis.extent;
    record.*fields.count = axis.count;
    record.*fields.size = axis.size;
    record.*fields.margin = axis.margin;
    record.*fields.gap = axis.gap;
    record.*fields.farMargin = axis.FarMargin();
}

}  // namespace

std::int32_t CLabelSheetGeometry::Axis::FarMargin() const
{
    // Extent 21000 with 3 labels of 6000, gaps of 500 and a margin of 1000 leaves 21000 - 18000 -
    // 1000 - 1000 = 1000. A negative result means that the labels do not fit.
    return extent - count * size - (count - 1) * gap - margin;
}

void CLabelSheetGeometry::ComputeLimits(Axis& axis)
{
    const std::int32_t n = axis.count;
    // The lower limit is 500 per label but at least 5000: 10 labels give 5000, 20 give 10000. From
    // 200 labels on that passes 99999, so the upper limit rises with it.
    axis.extentLimits = {n <= 10 ? 5000 : 500 * n, n >= 200 ? 500 * n : 99999};
    // Each upper limit below is the value that brings the far margin down to 0 with the others
    // unchanged. For extent 21000, 3 labels of 6000, gap 500 and margin 1000, the margin may reach
    // 2000, the size 6333 and the gap 1000.
    axis.marginLimits = {0, axis.extent - n * axis.size - (n - 1) * axis.gap};
    axis.sizeLimits = {kSmallestLabel, n > 0 ? (axis.extent - (n - 1) * axis.gap - axis.margin) / n : kSmallestLabel};
    // A single label has no gap, so the range is 0 to 0 and the division by n - 1 is avoided.
    axis.gapLimits = {0, n > 1 ? (axis.extent - n * axis.size - axis.margin) / (n - 1) : 0};
}

void CLabelSheetGeometry::Set(const LabelSheetRecord& record)
{
    m_orientation = record.orientation;
    // Any orientation other than 1 makes A run down the sheet. Get must use the same test, or the
    // axes would come back exchanged.
    const bool portrait = m_orientation == 1;
    ReadAxis(record, portrait ? kAcross : kDown, m_a);
    ReadAxis(record, portrait ? kDown : kAcross, m_b);
    ComputeLimits(m_b);
    ComputeLimits(m_a);
}

void CLabelSheetGeometry::Get(LabelSheetRecord& record) const
{
    record.orientation = m_orientation;
    const bool portrait = m_orientation == 1;
    WriteAxis(m_a, portrait ? kAcross : kDown, record);
    WriteAxis(m_b, portrait ? kDown : kAcross, record);
    record.reserved[0] = record.reserved[1] = 0;
}

bool CLabelSheetGeometry::SetValue(Axis& axis, std::int32_t Axis::*value, Limits Axis::*limits, std::int32_t wanted)
{
    // False means that the wanted number is already held. A number clamped back to the held one
    // still gives true: at a limit of 2000, wanting 3000 changes nothing but returns true.
    if (wanted == axis.*value)
        return false;
    const std::int32_t clamped = Clamp(wanted, axis.*limits);
    if (clamped != axis.*value) {
        axis.*value = clamped;
        // Changing one value moves the limits of the others, so they are renewed before the next
        // edit.
        ComputeLimits(axis);
    }
    return true;
}

bool CLabelSheetGeometry::SetMargin(AxisId id, std::int32_t value)
{
    return SetValue(AxisOf(id), &Axis::margin, &Axis::marginLimits, value);
}

bool CLabelSheetGeometry::SetSize(AxisId id, std::int32_t value)
{
    return SetValue(AxisOf(id), &Axis::size, &Axis::sizeLimits, value);
}

bool CLabelSheetGeometry::SetGap(AxisId id, std::int32_t value)
{
    return SetValue(AxisOf(id), &Axis::gap, &Axis::gapLimits, value);
}

bool CLabelSheetGeometry::SetExtent(AxisId id, std::int32_t value)
{
    Axis& axis = AxisOf(id);
    if (value == axis.extent)
        return false;
    const std::int32_t clamped = Clamp(value, axis.extentLimits);
    if (clamped == axis.extent)
        return true;
    const bool smaller = clamped < axis.extent;
    axis.extent = clamped;
    if (smaller) {
        // The labels must still fit: the gaps go first, then the near
        // margin, then the labels themselves.
        const std::int32_t n = axis.count;
        // Worked out anew at each use, so every step sees only what the cuts before it left over.
        const auto excess = [&] { return -axis.FarMargin(); };
        if (excess() > 0) {
            // Rounded up so that the gaps together cover the excess. Cutting 21000 to 17000 with 3
            // labels of 6000, gap 500 and margin 1000 gives an excess of 3000 and a cut of 1500,
            // so the gap becomes 0. The 2000 left then take the whole margin, and the last 1000
            // cut each label by 334 to 5666.
            const std::int32_t cut = n > 1 ? DivideUp(excess(), n - 1) : 0;
            axis.gap = n > 1 && cut < axis.gap ? axis.gap - cut : 0;
        }
        if (excess() > 0)
            axis.margin = excess() < axis.margin ? axis.margin - excess() : 0;
        if (excess() > 0) {
            const std::int32_t cut = DivideUp(excess(), n);
            axis.size = cut < axis.size ? axis.size - cut : kSmallestLabel;
        }
    }
    ComputeLimits(axis);
    return true;
}

int CLabelSheetGeometry::MaxCount(AxisId id) const
{
    // Margin and gaps are left out of this bound, because SetCount gives them up when the labels
    // need the room.
    const std::int32_t most = GetAxis(id).extent / kSmallestLabel;
    return most < 1 ? 1 : most;
}

bool CLabelSheetGeometry::SetCount(AxisId id, int value)
{
    Axis& axis = AxisOf(id);
    const int most = MaxCount(id);
    const int n = value > most ? most : value < 1 ? 1 : value;
    const int old = axis.count;
    if (n == old)
        return false;
    if (n == 1)
        axis.gap = 0;
    // FarMargin still uses the old count here, so axis.count must not be stored before this test.
    // With fewer labels the size stays and the freed room goes to the far margin.
    if (n > old && axis.FarMargin() < (n - old) * (axis.gap + axis.size)) {
        // The gap is given up only when labels of the smallest size would not fit beside it, and
        // the margin only when that is still not enough.
        if (axis.extent - axis.margin < n * kSmallestLabel + (n - 1) * axis.gap) {
            axis.gap = 0;
            if (axis.extent - axis.margin < n * kSmallestLabel)
                axis.margin = 0;
        }
        // Rounded down to a multiple of 10. Going from 3 to 4 labels on 21000 with gap 500 and
        // margin 1000, both kept, gives 18500 / 4 = 4625, so 4620; the far margin takes the 20
        // left over.
        axis.size = (axis.extent - (n - 1) * axis.gap - axis.margin) / n / 10 * 10;
    }
    axis.count = static_cast<std::int16_t>(n);
    ComputeLimits(axis);
    return true;
}
