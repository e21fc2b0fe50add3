#pragma once
// CLabelSheetGeometry: a label sheet's layout in both directions (sheet
// length, near margin, label length, gap between labels, label count), each
// value kept inside limits that follow from the others, so the labels always
// fit on the sheet. Lengths in 0.01 mm. The paper dialogs edit a sheet
// through it and read the far margins it leaves.
#include <cstdint>

// The paper dialogs' label-sheet record, laid out as they exchange it.
struct LabelSheetRecord {
    std::int32_t orientation = 1;  // 1 portrait
    std::int32_t extentX = 0;
    std::int32_t extentY = 0;
    std::int16_t countX = 1;
    std::int16_t countY = 1;
    std::int32_t sizeY = 0;
    std::int32_t sizeX = 0;
    std::int32_t marginLeft = 0;
    std::int32_t marginRight = 0;
    std::int32_t marginTop = 0;
    std::int32_t marginBottom = 0;
    std::int32_t gapX = 0;
    std::int32_t gapY = 0;
    std::int32_t reserved[2] = {0, 0};
};
static_assert(sizeof(LabelSheetRecord) == 56);

class CLabelSheetGeometry {
public:
    struct Limits {
        std::int32_t low = 0;
        std::int32_t high = 0;
    };
    struct Axis {
        std::int32_t extent = 0;
        std::int32_t margin = 0;
        std::int32_t size = 0;
        std::int32_t gap = 0;
        std::int16_t count = 1;  // given from outside, never changed here
        Limits extentLimits, marginLimits, sizeLimits, gapLimits;
        // What is left after the labels, the gaps and the near margin.
        std::int32_t FarMargin() const;
    };
    enum AxisId { kA, kB };
    static constexpr std::int32_t kSmallestLabel = 500;

    void Set(const LabelSheetRecord& record);
    void Get(LabelSheetRecord& record) const;
    const Axis& GetAxis(AxisId id) const { return id == kA ? m_a : m_b; }
    std::int32_t Orientation() const { return m_orientation; }

    // Each false when the value was already the given one; a value outside
    // its limits is taken at the limit.
    bool SetExtent(AxisId id, std::int32_t value);
    bool SetMargin(AxisId id, std::int32_t value);
    bool SetSize(AxisId id, std::int32_t value);
    bool SetGap(AxisId id, std::int32_t value);
    // The number of labels along the axis, 1 to what fits at 5 mm each. One
    // label has no gap; more labels than fit beside the far margin take the
    // gap, then the near margin, then their own length (to 0.1 mm) so that
    // all of them fit. False when the count stays.
    bool SetCount(AxisId id, int value);
    // The most labels the axis takes: one every 5 mm.
    int MaxCount(AxisId id) const;

private:
    Axis& AxisOf(AxisId id) { return id == kA ? m_a : m_b; }
    static void ComputeLimits(Axis& axis);
    static bool SetValue(Axis& axis, std::int32_t Axis::*value, Limits Axis::*limits, std::int32_t wanted);

    std::int32_t m_orientation = 1;
    Axis m_a, m_b;
};
