/*
 * Converts a paper offset between stored hundredths of a millimetre and a direction with tenths,
 * steps and rounds it, and checks a frame against the paper. The test print puts its offsets into
 * the document's print values for the length of one call.
 */
#include "print/PaperPosition.h"

#include <algorithm>
#include <cstdlib>

#include "print/CardPrinter.h"

PositionAxis PositionAxis::FromStored(std::int32_t hundredths)
{
    PositionAxis a;
    a.positive = hundredths > 0;
    // Widened to 64 bits before abs, so the lowest 32-bit value cannot overflow. The last digit is
    // cut off: -157 gives 15 tenths, and 2500 is held at 200.
    a.tenths = std::min(kMaxTenths, static_cast<int>(std::abs(static_cast<std::int64_t>(hundredths)) / 10));
    return a;
}

void PositionAxis::Step(bool towardsPositive)
{
    // At 0 tenths with positive false, a step towards positive gives -1, which turns into positive
    // with 1 tenth.
    const int next = tenths + (towardsPositive == positive ? 1 : -1);
    if (next < 0) {
        positive = towardsPositive;
        tenths = -next;
    } else {
        tenths = std::min(next, kMaxTenths);
    }
}

int PositionAxis::PreviewMillimetres() const
{
    // 1 and 10 tenths both show as 1 mm, 11 as 2 mm.
    const int mm = (tenths + 9) / 10;
    return positive ? mm : -mm;
}

bool ZipFrameFits(const std::int32_t f[9], int pageKind, const PcxRect& paper)
{
    const std::int64_t n = pageKind == 5 ? 2 : 4;
    const std::int64_t width = static_cast<std::int64_t>(f[0]) + 3LL * f[4] + 2LL * f[3] + f[5] + n * f[6] +
                               (n - 1) * f[7];
    const std::int64_t height = static_cast<std::int64_t>(f[1]) + std::max(f[2], f[8]);
    return f[0] >= 0 && f[1] >= 0 && static_cast<std::int64_t>(paper.right) - paper.left >= width &&
           static_cast<std::int64_t>(paper.bottom) - paper.top >= height;
}

int PrintPositionTest(CCardPrinter& printer, PCXDOC doc, std::int32_t vertical, std::int32_t horizontal)
{
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    if (!data)
        return 0;
    const std::int32_t keptX = data->printParams.values[4], keptY = data->printParams.values[5];
    data->printParams.values[4] = horizontal;
    data->printParams.values[5] = vertical;
    const int result = printer.PrintTestCard(doc);
    // The pointer is fetched anew after printing, and the offsets go back whether or not the print
    // succeeded.
    if ((data = PCX_GetDocumentData(doc)) != nullptr) {
        data->printParams.values[4] = keptX;
        data->printParams.values[5] = keptY;
    }
    return result;
}
