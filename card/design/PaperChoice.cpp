#include "card/design/PaperChoice.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "card/BackgroundCopy.h"
#include "card/CardDocument.h"
#include "card/PaperClass.h"
#include "card/PaperUnderlay.h"
#include "card/UndoGroupScope.h"
#include "card/design/AddressLayoutProfiles.h"
#include "card/design/EnvelopeFlap.h"

namespace {

constexpr std::int32_t kWithSender = 1, kWithoutSender = 2, kSenderSide = 4, kEnvelopeSidewaysDirection = 3;
constexpr int kPostalBoxes = 0, kSenderBoxes = 4;

std::optional<std::int32_t> EntryInt(int key, std::int32_t item) {
    std::int32_t value[9] = {};
    const std::int32_t items[1] = {item};
    if (!PCX_DicGetData(key, items, 1, value))
        return std::nullopt;
    return value[0];
}

bool IsPostcardTab(int tab) { return tab == 0 || tab == 1; }

}  // namespace

int FamilyTabOfPaper(int key) {
    const int kind = PaperKindOfType(PaperTypeOfEntry(key));
    return kind == 5 ? -1 : GetPaperTab(kind);
}

std::vector<int> FamilyPaperKeys(const std::vector<OfferedPaper>& papers, int tab) {
    std::vector<int> keys;
    for (const OfferedPaper& paper : papers)
        if (FamilyTabOfPaper(paper.key) == tab)
            keys.push_back(paper.key);
    return keys;
}

bool PaperSettingsFor(const PcxDocumentData& current, int key, PcxPaperSettings& out) {
    std::int32_t size[9] = {};
    const std::int32_t sizeItem[1] = {kPaperSizeItem};
    const int tab = FamilyTabOfPaper(key);
    if (tab < 0 || !PCX_DicGetData(key, sizeItem, 1, size) || size[0] <= 0 || size[1] <= 0)
        return false;
    out = PaperOf(current);
    out.paperId = key;
    out.width = size[0];
    out.height = size[1];
    const int before = current.paperId >= 0 ? FamilyTabOfPaper(current.paperId) : -1;
    const bool sameFamily = IsPostcardTab(before) ? IsPostcardTab(tab) : before == tab;
    if (!sameFamily)
        out.paperOrientation = 0;
    // Postcards carry the sender; an envelope or label sheet starts on its
    // addressee side (the sender side is a choice of its own).
    if (IsPostcardTab(tab))
        out.senderMode = sameFamily && current.senderMode == kWithoutSender ? kWithoutSender : kWithSender;
    else
        out.senderMode = sameFamily && current.senderMode == kSenderSide ? kSenderSide : kWithoutSender;
    // A paper without a 5-digit layout takes 7 digits.
    if (EntryInt(key, kPaperFiveDigitBoxesItem).value_or(-1) == -1)
        out.postalBoxCount = 7;

    PcxDocumentData labels{};
    std::copy(std::begin(current.reserved88), std::end(current.reserved88), labels.reserved88);
    const std::int32_t rows = EntryInt(key, kPaperRowsItem).value_or(0), columns = EntryInt(key, kPaperColumnsItem).value_or(0);
    if (rows >= 1 && columns >= 1) {
        std::int32_t margins[4] = {};
        for (int i = 0; i < 4; ++i)
            margins[i] = EntryInt(key, kPaperLeftItem + i).value_or(0);
        const std::int32_t rowGap = EntryInt(key, kPaperGapDownItem).value_or(0),
                           columnGap = EntryInt(key, kPaperGapAcrossItem).value_or(0);
        labels.labelCounts[0] = rows;
        labels.labelCounts[1] = columns;
        std::copy(margins, margins + 4, labels.labelMargins);
        labels.labelGaps[0] = columnGap;
        labels.labelGaps[1] = rowGap;
        labels.labelSize[0] = (size[0] - margins[0] - margins[2] - (columns - 1) * columnGap) / columns;
        labels.labelSize[1] = (size[1] - margins[1] - margins[3] - (rows - 1) * rowGap) / rows;
        if (labels.labelSize[0] <= 0 || labels.labelSize[1] <= 0)
            return false;
    }
    std::memcpy(out.detail, labels.labelCounts, sizeof out.detail);
    // An envelope brings its own flap; other papers have none.
    const FlapPaperWords flap = FlapPaperWordsOfPaper(key, out.documentDirection == kEnvelopeSidewaysDirection,
                                                      out.senderMode == kSenderSide);
    out.pageShift = flap.length;
    out.pageShiftSide = flap.side;
    return true;
}

std::uint32_t ApplyPaperChoice(PCXDOC document, int key) {
    const PcxDocumentData* current = document ? PCX_GetDocumentData(document) : nullptr;
    if (!current)
        return document ? PCX_GetLastError(document) : 0x0F800001;
    if (current->paperId == key && !current->underlayPaper)
        return 0;
    PcxPaperSettings paper{};
    if (!PaperSettingsFor(*current, key, paper))
        return 0x0F800001;
    ResetPaperUnderlay(document, false);

    CUndoGroupScope group(document);
    int left = 0, top = 0, right = 0, bottom = 0;
    PCX_GetMinMargin(document, &left, &top, &right, &bottom);
    const std::int32_t margins[4] = {left, top, right, bottom};
    if (!PCX_SetDocumentPaper(document, &paper, margins))
        return PCX_GetLastError(document);
    // The background is set again so that it fits the new paper.
    const PcxDocumentData* record = PCX_GetDocumentData(document);
    const CBackgroundCopy background(record->documentBackground);
    PCX_SetDocumentBackground(document, background.get());

    // The address side's frames go where a new card on this paper has them:
    // the boxes at the paper's boxes, the others at their usual places.
    PCX_SetAutoRedraw(document, 0);
    for (int i = 0; i < PCX_GetAreaCount(document); ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(document, i);
        if (!area)
            continue;
        const std::optional<PcxRect> place = AddressFramePlace(*record, area->areaType);
        if (!place && area->areaType != kPostalBoxes && area->areaType != kSenderBoxes)
            continue;
        PCX_BackupData(document, i);
        PcxAreaRecord* frame = PCX_GetAreaData(document, i);
        if (place)
            frame->rect = *place;
        else
            frame->rect.left = -1;  // the engine puts the boxes on the paper's own
    }
    const bool laidOut = CCardDocument::LayoutAllAreas(document, false);
    PCX_SetAutoRedraw(document, 1);
    return laidOut ? 0 : PCX_GetLastError(document);
}
