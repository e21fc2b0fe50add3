#pragma once
// The values behind the print position dialogs: one direction of the whole
// paper's offset as the dialog shows it (a direction and a box in tenths of
// a millimetre, 0 to 20.0 mm), and the check that a postal-code frame fits
// on the paper.
#include <cstdint>

#include "layout/Pcx.h"

class CCardPrinter;

struct PositionAxis {
    static constexpr int kMaxTenths = 200;

    bool positive = false;  // 下へ / 右へ; otherwise 上へ / 左へ
    int tenths = 0;

    // From the stored value in hundredths of a millimetre (down and right
    // positive): -150 is 上へ 1.5 mm.
    static PositionAxis FromStored(std::int32_t hundredths);
    std::int32_t Stored() const { return (positive ? tenths : -tenths) * 10; }
    // An arrow: one tenth towards the positive side (下 / 右) or away from
    // it; going past 0 turns the direction round.
    void Step(bool towardsPositive);
    // Whole millimetres for the preview, rounded away from zero, signed.
    int PreviewMillimetres() const;
};

// Whether a postal-code frame record (x, y, height, first gap, first width,
// group gap, second width, second gap, second height) fits on the paper;
// page kind 5 has two boxes in its second group, others four.
bool ZipFrameFits(const std::int32_t frame[9], int pageKind, const PcxRect& paper);

// The test print: the card of the current record once at the offsets
// given, the document's own offsets put back afterwards.
int PrintPositionTest(CCardPrinter& printer, PCXDOC doc, std::int32_t vertical, std::int32_t horizontal);
