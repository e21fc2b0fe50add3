#include "card/PaperOrientation.h"

#include "card/CardDocument.h"
#include "card/CardPane.h"

std::array<std::int32_t, 4> TurnedMargins(const std::array<std::int32_t, 4>& m, bool toUpright) {
    if (toUpright)
        return {m[3], m[0], m[1], m[2]};
    return {m[1], m[2], m[3], m[0]};
}

std::uint32_t TogglePaperOrientation(PCXDOC document, bool frameLinesForced) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return document ? PCX_GetLastError(document) : 0x01010001;
    const bool toUpright = data->documentDirection == kSidewaysPaper;
    const std::array<std::int32_t, 4> turned = TurnedMargins(
        {data->paperMargins.left, data->paperMargins.top, data->paperMargins.right, data->paperMargins.bottom},
        toUpright);
    PcxPaperSettings paper = PaperOf(*data);
    const PcxPaperSettings before = paper;
    const std::array<std::int32_t, 4> beforeMargins = {data->paperMargins.left, data->paperMargins.top,
                                                       data->paperMargins.right, data->paperMargins.bottom};
    paper.documentDirection = toUpright ? kUprightPaper : kSidewaysPaper;

    PCX_SetAutoRedraw(document, 0);
    // The smallest margins first, so that the turned ones fit the new paper.
    int left = 0, top = 0, right = 0, bottom = 0;
    if (PCX_GetMinMargin(document, &left, &top, &right, &bottom))
        PCX_SetDocumentMargin(document, left, top, right, bottom);
    std::uint32_t code = 0;
    if (!PCX_SetDocumentPaper(document, &paper, turned.data())) {
        code = PCX_GetLastError(document);
        PCX_SetDocumentPaper(document, &before, beforeMargins.data());
    } else {
        CCardDocument* cards = GetCardDocument();
        if (frameLinesForced && cards && !cards->ReapplyDocumentSettings(document, false))
            code = PCX_GetLastError(document);
        if (!code && !CCardDocument::LayoutAllAreas(document, false))
            code = PCX_GetLastError(document);
    }
    PCX_SetAutoRedraw(document, 1);
    PCX_UndoClear(document);
    return code;
}
