/*
 * Reads and changes whether a card's sender area shows and in which direction, and writes a sender
 * name into the open cards. A change goes through ApplyToArea, which finds or makes the area,
 * resolves the requested mode against its present state and lays it out inside one undo group.
 * When that succeeds, ApplySenderFrameMode reads the state back and carries it into the document's
 * own sender setting, except on envelopes and label sheets.
 */
#include "card/design/SenderFrame.h"

#include <string>

#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/LayoutDataHelpers.h"
#include "card/PaperClass.h"
#include "card/design/PaperPanelProfile.h"
#include "card/design/SenderLayoutSync.h"
#include "misc/core/Cp932.h"

namespace {
constexpr int kSenderAreaType = 3;
constexpr std::uint32_t kNoCard = 0x01010001;
constexpr int kPaperPostcard = 1;
constexpr int kPaperEnvelope = 2;
constexpr int kPaperLabelSheet = 3;
// The document's own sender setting: printed or not (postcard layouts).
constexpr int kPaperWithSender = 1;
constexpr int kPaperWithoutSender = 2;

int OrientationDirection(const PcxDocumentData& data) {
    return data.documentDirection == 1 ? kSenderFrameVertical : kSenderFrameHorizontal;
}

// The requested visibility and direction of a frame now at (shown, direction).
void Resolve(int mode, bool& shown, int& direction) {
    // Toggling and hiding both leave the direction alone, so a horizontal frame that is hidden and
    // then toggled comes back horizontal.
    if (mode == kSenderFrameToggle) {
        shown = !shown;
    } else {
        shown = mode != kSenderFrameHidden;
        if (shown)
            direction = mode;
    }
}

std::uint32_t ApplyToArea(PCXDOC document, int mode) {
    PCX_GroupUndoStorage(document, 1);
    int index = FindAreaOfType(document, kSenderAreaType);
    if (index < 0) {
        std::uint32_t code = MakeAreaOfKind(document, kSenderAreaType, index);
        if (code) {
            // The group opened above is closed before the record is cancelled, so a failed
            // creation leaves no open group behind.
            PCX_GroupUndoStorage(document, 0);
            PCX_CancelUndoRecord(document);
            return code;
        }
    }
    CAreaRef area(document, index);
    bool shown = area.IsVisible();
    // Any stored direction other than horizontal counts as vertical, so Resolve starts from one of
    // two values.
    int direction = area.GetDirection() == kSenderFrameHorizontal ? kSenderFrameHorizontal : kSenderFrameVertical;
    Resolve(mode, shown, direction);
    area.SetDirection(direction);
    area.SetVisibility(shown);
    const bool laidOut = area.Layout();
    // Closed before the layout result is looked at, so the group ends on failure too.
    PCX_GroupUndoStorage(document, 0);
    return laidOut ? 0 : PCX_GetLastError(document);
}

}  // namespace

bool GetSenderFrameMode(PCXDOC document, SenderFrameState& state) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return false;
    state = {};
    const int index = FindAreaOfType(document, kSenderAreaType);
    if (index < 0) {
        // Without a sender area the mode keeps its default, and the direction is the one that
        // suits the paper: vertical for document direction 1, horizontal for the rest.
        state.direction = OrientationDirection(*data);
        return true;
    }
    CAreaRef area(document, index);
    if (area.GetDirection() == kSenderFrameHorizontal)
        state.direction = kSenderFrameHorizontal;
    // A visible frame reports its direction as its mode; the two share the same constants.
    state.mode = area.IsVisible() ? state.direction : kSenderFrameHidden;
    return true;
}

bool CanEditSenderFrame(PCXDOC document) {
    const int kind = GetPaperKind(document);
    return kind == kPaperEnvelope || kind == kPaperLabelSheet;
}

std::uint32_t ApplySenderFrameMode(PCXDOC document, int mode) {
    PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return kNoCard;
    // Unknown modes are refused before an undo group is opened or an area made.
    if (mode != kSenderFrameHidden && mode != kSenderFrameVertical && mode != kSenderFrameHorizontal
        && mode != kSenderFrameToggle)
        return kNoCard;
    const std::uint32_t code = ApplyToArea(document, mode);
    // On postcards the paper's own setting says whether the sender (and its
    // postal boxes) print; it follows the frame.
    if (code == 0 && !CanEditSenderFrame(document)) {
        SenderFrameState state;
        // Read back rather than taken from mode, because a toggle does not say whether the frame
        // ended up shown.
        GetSenderFrameMode(document, state);
        data->senderMode = state.mode == kSenderFrameHidden ? kPaperWithoutSender : kPaperWithSender;
        if (GetPaperKind(document) == kPaperPostcard)
            RememberSenderChoice(state.mode != kSenderFrameHidden);
    }
    return code;
}

void SetSenderNameInCards(std::u16string_view name) {
    CCardDocument* cards = GetCardDocument();
    if (!cards)
        return;
    const std::string key = qn::misc::Utf16ToCp932(name);
    for (int side = 0; side <= 1; ++side) {
        for (int n = 0;; ++n) {
            // A side ends at the first n whose index is past the last document or whose document
            // has no data; the other side is still visited.
            const int index = cards->FindSheet(side, n);
            PCXDOC document = index < cards->GetCount() ? cards->GetDoc(index) : nullptr;
            if (!document || !PCX_GetDocumentData(document))
                break;
            // Not an edit of the user's: the card keeps its edit flag.
            const int edited = PCX_GetEditFlag(document);
            // This call can raise the edit flag when the card named another layout, so the value
            // saved above is put back after it.
            SetDocumentSenderLayoutName(document, key.c_str());
            PCX_SetEditFlag(document, edited);
        }
    }
}
