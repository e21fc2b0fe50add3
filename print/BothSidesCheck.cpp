/*
 * Decides whether a front and a back document can be printed together. CheckBothSidesDocuments
 * runs one chain of tests on the front, then on the back, and stops at the first failure, so the
 * shared PrintCheckResult gains at most one refusal flag. BothSidesCheckMessage turns that flag
 * into a code, while CanPrintBothSides uses the paper tests alone and fills in no result.
 */
#include "print/BothSidesCheck.h"
#include "print/CardPrintJob.h"
#include "print/PaperDictionaryLists.h"
#include "card/PaperPositionProfile.h"
#include "layout/core/PcxCodes.h"

#include "card/AreaSelection.h"
#include "card/FrameEditing.h"

namespace {

constexpr int kTurned = 3;
constexpr int kBackPaper = 135;
constexpr std::uint32_t kPaperUnsuitable = 0x0F8011EA;
constexpr std::uint32_t kPaperSizeChanged = 0x0F8011EB;
constexpr std::uint32_t kNoMemory = 0x0F80000A;

int CountPrintedAreas(int side, PCXDOC doc)
{
    int count = 0;
    for (int i = 0, n = PCX_GetAreaCount(doc); i < n; ++i) {
        // Hidden addressee frames do not print.
        if (side == 1 || CAreaRef(doc, i).IsVisible())
            ++count;
    }
    return count;
}

}  // namespace

bool IsBothSidesPaper(int side, const PcxDocumentData& data)
{
    const bool postcard = data.paperId >= 0 && data.paperId <= 5;
    return postcard || (side == 1 && data.paperId == kBackPaper);
}

bool IsPaperSizeChanged(const PcxDocumentData& data)
{
    std::int32_t size[2] = {};
    const std::int32_t items[1] = {kPaperSizeItem};
    if (!PCX_DicGetData(data.paperId, items, 1, size))
        return true;
    // Right and bottom serve as width and height. A turned document of 1480 x 1000 is swapped to
    // 1000 x 1480 and then has to equal the dictionary's size exactly.
    std::int32_t width = data.paperRect.right, height = data.paperRect.bottom;
    if (data.documentDirection == kTurned)
        std::swap(width, height);
    return width != size[0] || height != size[1];
}

bool CheckBothSidesDocument(int side, PCXDOC doc, PrintCheckResult& result)
{
    const PcxDocumentData* data = doc ? PCX_GetDocumentData(doc) : nullptr;
    if (!data)
        return false;
    if (!IsBothSidesPaper(side, *data)) {
        result.paperUnsuitable = true;
        return false;
    }
    if (IsPaperSizeChanged(*data)) {
        result.paperSizeChanged = true;
        return false;
    }
    if (!IsBarcodeInReadableArea(doc)) {
        result.barcodeOutside = true;
        return false;
    }
    // A document without countable frames still passes when it has printed content.
    if (CountPrintedAreas(side, doc) == 0 && !data->hasPrintedContent) {
        result.nothingToPrint = true;
        return false;
    }
    // The frames are tested with the stored position correction added.
    const PrintShift shift = PrintShiftOfProfile(CPaperPositionProfile());
    const int fits = FramesFitPaper(doc, shift.horizontal, shift.vertical);
    if (fits < 0)
        return false;
    if (fits == 0 && PrintableAreaWarning())
        result.framesOutside = true;
    return true;
}

bool CheckBothSidesDocuments(PCXDOC front, PCXDOC back, PrintCheckResult& result)
{
    return CheckBothSidesDocument(0, front, result) && CheckBothSidesDocument(1, back, result);
}

bool CanPrintBothSides(int side, PCXDOC doc, bool allowTurned)
{
    const PcxDocumentData* data = doc ? PCX_GetDocumentData(doc) : nullptr;
    if (!data || !IsBothSidesPaper(side, *data) || IsPaperSizeChanged(*data))
        return false;
    // The turned test concerns side 0 only; a turned back is accepted without allowTurned.
    return side != 0 || data->documentDirection != kTurned || allowTurned;
}

std::uint32_t BothSidesCheckMessage(const PrintCheckResult& result)
{
    if (result.paperUnsuitable)
        return kPaperUnsuitable;
    if (result.paperSizeChanged)
        return kPaperSizeChanged;
    if (result.nothingToPrint)
        return qn::pcx::kNothingPrintable;
    if (result.barcodeOutside)
        return 0;
    // A missing document or an unreadable frame fails the check without setting a flag, and both
    // end here.
    return kNoMemory;
}
