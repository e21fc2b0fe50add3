/*
 * Turns a document's paper data into the fixed-size record for the paper check. The overload
 * taking an index finds the document through the card window and calls the other one only once the
 * data is there.
 */
#include "print/PrinterCheckRecord.h"

#include <cstring>

#include "card/CardDocument.h"
#include "card/CardPane.h"

void FillPrinterCheckRecord(const PcxDocumentData& data, PrinterCheckRecord& record)
{
    // This also clears the reserved and padding bytes, which nothing below sets.
    std::memset(&record, 0, sizeof record);
    const bool turned = data.paperOrientation != 0;
    record.kind = turned ? 12 : 7;
    record.version = 2;
    record.labelWord = static_cast<std::int16_t>(data.labelWord);
    record.orientation = static_cast<std::int16_t>(data.paperOrientation);
    record.paperWord = static_cast<std::int16_t>(data.paperWord520);
    // Turned paper swaps its sides: a rectangle with right 100 and bottom 148 gives width 148 and
    // height 100. The margins are copied without turning.
    record.width = turned ? data.paperRect.bottom : data.paperRect.right;
    record.height = turned ? data.paperRect.right : data.paperRect.bottom;
    record.topMargin = data.paperMargins.top;
    record.leftMargin = data.paperMargins.left;
    record.bottomMargin = data.paperMargins.bottom;
    record.rightMargin = data.paperMargins.right;
    record.labelCount1 = static_cast<std::int16_t>(data.labelCounts[1]);
    record.labelCount0 = static_cast<std::int16_t>(data.labelCounts[0]);
    const std::int32_t layout[6] = {data.labelSize[0], data.labelSize[1], data.labelGaps[0],
                                    data.labelGaps[1], data.reserved88[0], data.reserved88[1]};
    std::memcpy(record.labelLayout, layout, sizeof layout);
}

bool FillPrinterCheckRecord(int documentIndex, PrinterCheckRecord& record)
{
    CCardDocument* cards = GetCardDocument();
    PCXDOC doc = cards ? cards->GetDoc(documentIndex) : nullptr;
    const PcxDocumentData* data = doc ? PCX_GetDocumentData(doc) : nullptr;
    if (!data)
        return false;
    FillPrinterCheckRecord(*data, record);
    return true;
}
