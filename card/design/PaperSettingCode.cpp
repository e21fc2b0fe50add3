/*
 * Turns a chosen button of the paper tabs into a change of the card's paper, and the card's paper
 * back into the button to show. ApplyPaperSetting reads the card into a PaperValues, lets
 * SetDocPaperValue change one code's value in that copy, and only then writes to the engine, so an
 * unknown index or an unchanged value never reaches the paper. PaperSettingIndex maps the other
 * way and has to stay in step with the index helpers. The place of the sender's postal code is
 * spread over two fields, so PlaceIndex folds them into one index for both directions.
 */
#include "card/design/PaperSettingCode.h"

#include <optional>

#include "card/CardDocument.h"
#include "card/PaperClass.h"
#include "card/UndoGroupScope.h"
#include "card/design/AddressLayoutProfiles.h"

namespace {

constexpr std::uint32_t kUnknownSetting = 0x0F800001;
constexpr std::int32_t kPlaceInBoxes = 5, kPlaceInSenderFrame = 4;
constexpr std::int32_t kSideways = 3, kEnvelopeSenderSideWord = 4;
constexpr int kSenderFrame = 3;
// The sender frame's postal-code line, as the sender layout dialog writes it.
constexpr std::int32_t kPostalOnAddressLine = 1, kPostalLineBefore = 2;

// A value the code sets, by the chosen button's index; nullopt for an index
// the group does not have.
std::optional<std::int32_t> DirectionOf(int index) {
    if (index < 0 || index > 2)
        return std::nullopt;
    // The buttons stand in the order of the stored values, one lower: index 0 gives 1 (縦書き) and
    // index 2 gives 3 (横置き).
    return index + 1;
}

// The buttons of the label sheets' direction group are 横置き, then 横書き.
std::optional<std::int32_t> LabelDirectionOf(int index) {
    if (index < 0 || index > 1)
        return std::nullopt;
    // This group has its own order: index 0 stores 3 and index 1 stores 2. PaperSettingIndex
    // undoes exactly this, showing 1 only for direction 2.
    return index == 0 ? 3 : 2;
}

std::optional<std::int32_t> DigitsOf(int index) {
    if (index < 0 || index > 1)
        return std::nullopt;
    return index == 0 ? 5 : 7;
}

std::optional<std::int32_t> SideOf(int index) {
    if (index < 0 || index > 1)
        return std::nullopt;
    return index == 0 ? 2 : 4;
}

// The line counts only inside the sender frame: with placement 5 the index is 0 even when
// postalOnAddressLine is 1. With placement 4 that same 1 gives index 2, and 0 gives index 1.
int PlaceIndex(const PaperValues& v) {
    if (v.senderPostalPlacement != kPlaceInSenderFrame)
        return 0;
    return v.postalOnAddressLine == 1 ? 2 : 1;
}

// An empty value leaves the field untouched, and an equal one is told apart from a change so that
// the caller can skip the engine. With 5 in the field, a 5 returns kPaperValueUnchanged, while a 7
// is stored and returns 0.
std::uint32_t Assign(std::int32_t& field, std::optional<std::int32_t> value) {
    if (!value)
        return kUnknownSetting;
    if (field == *value)
        return kPaperValueUnchanged;
    field = *value;
    return 0;
}

// ApplyPaperSetting empties the undo history after these codes, so their change cannot be undone;
// the other codes keep their undo step.
bool ClearsUndoHistory(int code) {
    return code == kPaperPostcardDirection || code == kPaperEnvelopeSide || code == kPaperEnvelopeDirection ||
           code == kPaperLabelSide;
}

// The address frames write the way the card is written: downwards only on
// a 縦書き card.
void TurnAddressFrames(PCXDOC document, std::int32_t direction) {
    const PcxDocumentData* data = PCX_GetDocumentData(document);
    if (!data)
        return;
    // 横書き (2) and 横置き (3) both write across. Going from 2 to 3 therefore gives 2 again, and frames
    // that already write that way keep their rectangle.
    const std::int32_t writing = direction == 1 ? 1 : 2;
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i) {
        PcxAreaRecord* frame = PCX_GetAreaData(document, i);
        if (!frame || frame->areaType < 1 || frame->areaType > kSenderFrame || frame->writingDirection == writing)
            continue;
        frame->writingDirection = writing;
        // A frame that turns also needs the rectangle for its new direction; where the profile has
        // none, the old rectangle stays.
        if (const std::optional<PcxRect> place = AddressFramePlace(*data, frame->areaType))
            frame->rect = *place;
    }
}

}  // namespace

bool OffersFiveDigitBoxes(int key) {
    // The item is the nine values of the boxes' layout, or -1 alone.
    std::int32_t layout[9] = {};
    const std::int32_t item[1] = {kPaperFiveDigitBoxesItem};
    // A negative key skips the lookup. A failed lookup counts like a first value of -1: no 5-digit
    // layout.
    return key < 0 || (PCX_DicGetData(key, item, 1, layout) && layout[0] != -1);
}

bool IsPaperSettingOffered(PCXDOC document, int code) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return false;
    switch (code) {
    case kPaperPostcardSender: return !IsSpecialLayoutPaper(document);
    case kPaperPostcardPlace: return !IsSpecialLayoutPaper(document) && data->senderMode != CCardDocument::kNoSender;
    case kPaperPostcardDigits: return OffersFiveDigitBoxes(data->paperId);
    case kPaperEnvelopeDigits: return data->senderMode != kEnvelopeSenderSideWord && OffersFiveDigitBoxes(data->paperId);
    case kPaperLabelDirection: return false;
    default: return true;
    }
}

int PaperSettingIndex(const PaperValues& v, int code) {
    const PcxPaperSettings& p = v.paper;
    switch (code) {
    case kPaperPostcardDirection:
    // A direction outside 1 to 3 shows the first button instead of none.
    case kPaperEnvelopeDirection: return p.documentDirection >= 1 && p.documentDirection <= 3 ? p.documentDirection - 1 : 0;
    case kPaperLabelDirection: return p.documentDirection == 2 ? 1 : 0;
    case kPaperPostcardDigits:
    case kPaperEnvelopeDigits: return p.postalBoxCount == 5 ? 0 : 1;
    case kPaperPostcardSender: return p.senderMode == 2 ? 1 : 0;
    case kPaperPostcardPlace: return PlaceIndex(v);
    case kPaperEnvelopeSide:
    case kPaperLabelSide: return p.senderMode == 4 ? 1 : 0;
    default: return -1;
    }
}

std::uint32_t SetDocPaperValue(PaperValues& v, int code, int index) {
    PcxPaperSettings& p = v.paper;
    switch (code) {
    case kPaperPostcardDirection:
    case kPaperEnvelopeDirection: return Assign(p.documentDirection, DirectionOf(index));
    case kPaperLabelDirection: return Assign(p.documentDirection, LabelDirectionOf(index));
    case kPaperPostcardDigits:
    case kPaperEnvelopeDigits: return Assign(p.postalBoxCount, DigitsOf(index));
    case kPaperPostcardSender:
        return Assign(p.senderMode, index == 0 ? std::optional<std::int32_t>(1)
                                               : index == 1 ? std::optional<std::int32_t>(2) : std::nullopt);
    case kPaperEnvelopeSide:
    case kPaperLabelSide: return Assign(p.senderMode, SideOf(index));
    case kPaperPostcardPlace: {
        if (index < 0 || index > 2)
            return kUnknownSetting;
        if (PlaceIndex(v) == index)
            return kPaperValueUnchanged;
        v.senderPostalPlacement = index == 0 ? kPlaceInBoxes : kPlaceInSenderFrame;
        // Choosing the boxes leaves the line as it was, since PlaceIndex ignores it there.
        if (index > 0)
            v.postalOnAddressLine = index == 2 ? 1 : 0;
        return 0;
    }
    default: return kUnknownSetting;
    }
}

bool ReadPaperValues(PCXDOC document, PaperValues& out) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return false;
    out.paper = PaperOf(*data);
    out.senderPostalPlacement = data->senderPostalPlacement;
    out.postalOnAddressLine = 0;
    // The first sender frame decides, and a card without one reads as 0.
    for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
        if (const PcxAreaRecord* frame = PCX_GetAreaData(document, i); frame && frame->areaType == kSenderFrame) {
            out.postalOnAddressLine = frame->postalPosition == 1 ? 1 : 0;
            break;
        }
    return true;
}

std::uint32_t ApplyPaperSetting(PCXDOC document, int code, int index) {
    PaperValues values;
    if (!ReadPaperValues(document, values))
        return document ? PCX_GetLastError(document) : kUnknownSetting;
    const PaperValues before = values;
    const std::uint32_t result = SetDocPaperValue(values, code, index);
    if (result) {
        // Choosing the value already set changes nothing on the card, yet for these codes it still
        // empties the history.
        if (result == kPaperValueUnchanged && ClearsUndoHistory(code))
            PCX_UndoClear(document);
        return result;
    }
    std::uint32_t failure = 0;
    {
        // The group lasts to the end of this block, so it is closed before the history may be
        // cleared further down.
        CUndoGroupScope group(document);
        const PcxDocumentData* data = PCX_GetDocumentData(document);
        std::int32_t margins[4] = {data->paperMargins.left, data->paperMargins.top, data->paperMargins.right,
                                   data->paperMargins.bottom};
        const std::int32_t from = before.paper.documentDirection, to = values.paper.documentDirection;
        // The paper keeps its margins unless exactly one of the two directions is 横置き: 1 to 2
        // keeps them, 1 to 3 and 3 to 2 take the engine's minimum.
        if (from != to && (from == kSideways || to == kSideways)) {
            int left = 0, top = 0, right = 0, bottom = 0;
            PCX_GetMinMargin(document, &left, &top, &right, &bottom);
            margins[0] = left, margins[1] = top, margins[2] = right, margins[3] = bottom;
        }
        PCX_SetAutoRedraw(document, 0);
        if (!PCX_SetDocumentPaper(document, &values.paper, margins)) {
            failure = PCX_GetLastError(document);
            group.Cancel();
        } else {
            PcxDocumentData* record = PCX_GetDocumentData(document);
            // The placement and the postal line travel outside the paper settings, so they are
            // written by hand, and before LayoutAllAreas so that the layout runs with the new
            // values.
            record->senderPostalPlacement = values.senderPostalPlacement;
            for (int i = 0, n = PCX_GetAreaCount(document); i < n; ++i)
                if (PcxAreaRecord* frame = PCX_GetAreaData(document, i); frame && frame->areaType == kSenderFrame)
                    frame->postalPosition = values.postalOnAddressLine == 1 ? kPostalOnAddressLine : kPostalLineBefore;
            // This runs after the paper is set, because the frame places are looked up from the
            // document data, which must hold the new paper by then.
            if (from != to)
                TurnAddressFrames(document, to);
            PCX_BackupData(document, -1);
            if (!CCardDocument::LayoutAllAreas(document, false))
                failure = PCX_GetLastError(document);
        }
        // Reached on the failure paths too, or the card would stay without redraw.
        PCX_SetAutoRedraw(document, 1);
    }
    if (!failure && ClearsUndoHistory(code))
        PCX_UndoClear(document);
    return failure;
}
