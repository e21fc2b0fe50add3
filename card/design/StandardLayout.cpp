#include "card/design/StandardLayout.h"

#include <array>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/UndoGroupScope.h"
#include "card/design/AddressLayoutProfiles.h"

namespace {
bool IsPostalCodeFrame(int type) { return type == 0 || type == 4; }
// Text, inserted items and one-line messages keep the direction the user chose.
bool KeepsDirection(int type) { return type == 6 || type == 9 || type == 10; }
}  // namespace

StandardFrameForm StandardFormOf(int areaType, int documentDirection, int postalBoxCount) {
    StandardFrameForm form;
    // On a card laid sideways the postal code boxes stand in a column.
    if (IsPostalCodeFrame(areaType))
        form.direction = documentDirection == 3 ? 1 : 2;
    else if (!KeepsDirection(areaType))
        form.direction = documentDirection == 1 ? 1 : 2;
    form.boxCount = postalBoxCount == 5 ? 5 : 7;
    return form;
}

std::uint32_t RestoreStandardLayout(const CCardDocument& cards, PCXDOC document) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return document ? PCX_GetLastError(document) : 0x01010001;
    const PcxPaperSettings paper = PaperOf(*data);
    const std::array<std::int32_t, 4> margins = {data->paperMargins.left, data->paperMargins.top,
                                                 data->paperMargins.right, data->paperMargins.bottom};
    const bool addresseeSide = data->side == 0;
    const int count = PCX_GetAreaCount(document);
    if (count < 0)
        return PCX_GetLastError(document);

    CUndoGroupScope group(document);
    PCX_SetAutoRedraw(document, 0);
    if (!cards.SetPaper(document, paper, margins.data())) {
        PCX_SetAutoRedraw(document, 1);
        return PCX_GetLastError(document);
    }
    for (int i = 0; i < count; ++i) {
        PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (!area)
            continue;
        if (addresseeSide && FilterAreaCommands(document, i, kAreaOfAddressLayout)) {
            const StandardFrameForm form = StandardFormOf(area->areaType, paper.documentDirection, paper.postalBoxCount);
            if (form.direction)
                area->writingDirection = form.direction;
            area->boxCount = form.boxCount;
            // Frames without a place of the address layout (the postal
            // code boxes) are placed by the engine.
            area->rect = AddressFramePlace(*data, area->areaType).value_or(PcxRect{-1, -1, -1, -1});
        }
        area->visibility = 0;
    }
    // Redraw comes back on with the layout, failed or not.
    if (!CCardDocument::LayoutAllAreas(document, false))
        return PCX_GetLastError(document);
    return 0;
}
