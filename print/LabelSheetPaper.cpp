#include "print/LabelSheetPaper.h"

#include "card/CardDocument.h"

namespace {
// The engine keeps counts as rows then columns.
constexpr int kRows = 0, kColumns = 1;
}  // namespace

LabelSheetRecord ReadLabelSheet(const PcxDocumentData& data)
{
    LabelSheetRecord sheet;
    sheet.orientation = data.paperOrientation ? 2 : 1;
    sheet.extentX = data.paperRect.right;
    sheet.extentY = data.paperRect.bottom;
    sheet.countX = static_cast<std::int16_t>(data.labelCounts[kColumns]);
    sheet.countY = static_cast<std::int16_t>(data.labelCounts[kRows]);
    sheet.sizeX = data.labelSize[0];
    sheet.sizeY = data.labelSize[1];
    sheet.marginLeft = data.labelMargins[0];
    sheet.marginTop = data.labelMargins[1];
    sheet.marginRight = data.labelMargins[2];
    sheet.marginBottom = data.labelMargins[3];
    sheet.gapX = data.labelGaps[0];
    sheet.gapY = data.labelGaps[1];
    return sheet;
}

bool ApplyLabelSheet(PCXDOC doc, const LabelSheetRecord& sheet)
{
    const PcxDocumentData* data = PCX_GetDocumentData(doc);
    if (!data)
        return false;
    // The label words as the document holds them (its bytes 48-95).
    PcxDocumentData layout = *data;
    layout.labelCounts[kRows] = sheet.countY;
    layout.labelCounts[kColumns] = sheet.countX;
    layout.labelMargins[0] = sheet.marginLeft;
    layout.labelMargins[1] = sheet.marginTop;
    layout.labelMargins[2] = sheet.marginRight;
    layout.labelMargins[3] = sheet.marginBottom;
    layout.labelSize[0] = sheet.sizeX;
    layout.labelSize[1] = sheet.sizeY;
    layout.labelGaps[0] = sheet.gapX;
    layout.labelGaps[1] = sheet.gapY;
    PcxPaperSettings paper = PaperOf(layout);
    paper.paperId = -1;
    paper.width = sheet.extentX;
    paper.height = sheet.extentY;
    const std::int32_t margins[4] = {data->paperMargins.left, data->paperMargins.top, data->paperMargins.right,
                                     data->paperMargins.bottom};
    return PCX_SetDocumentPaper(doc, &paper, margins) != 0;
}
