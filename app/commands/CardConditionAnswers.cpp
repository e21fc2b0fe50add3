/*
 * Answers the frame's questions about the card on screen with small numbers and flags.
 * CCardConditionAnswers looks the card up afresh on each call, so it holds no state and follows a
 * change of card or mode. The sheet bits are worked out in EvalSheetStatusBit, which takes the
 * document as a parameter.
 */
#include "app/commands/CardConditionAnswers.h"

#include "app/commands/BackgroundEditCommands.h"
#include "app/commands/CardDocumentCommands.h"
#include "card/CardDocument.h"
#include "card/CardSheet.h"
#include "card/design/SenderFrame.h"
#include "layout/Pcx.h"
#include "services/commands/CardConditions.h"

namespace {

constexpr std::uint32_t kUntouchedFront = 0x0F800008, kFullFront = 0x0F80000A;

class CCardConditionAnswers : public ICardConditions {
public:
    int GetSheetCondition(std::uint32_t id) override { return EvalSheetStatusBit(CardsOnScreen(), id); }

    int GetAreaCount() override {
        PCXDOC document = ActiveDocument();
        const int count = document ? PCX_GetAreaCount(document) : -1;
        // Any negative count is evened out to -1, the same answer as without a card.
        return count >= 0 ? count : -1;
    }

    bool SenderCheckAllows() override {
        // The command's own check: the card has the data its sender frames follow.
        PCXDOC document = ActiveDocument();
        // Filled by the call but not used; the return value alone is the answer.
        SenderFrameState state;
        return document && GetSenderFrameMode(document, state);
    }

    bool BackgroundCheckAllows() override { return CardOnScreenHasBackgroundPicture(); }

private:
    static PCXDOC ActiveDocument() {
        const CCardDocument* cards = CardsOnScreen();
        return cards ? cards->GetActiveDoc() : nullptr;
    }
};

}  // namespace

int EvalSheetStatusBit(const CCardDocument* cards, std::uint32_t id) {
    PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
    const CCardSheet* sheet = cards ? cards->GetActiveSheet() : nullptr;
    if (!document || !sheet)
        return -1;
    const int side = cards->GetCurrentKind();
    if (side != 0 && side != 1)
        return 0;
    // Side 0 matches 0x0F80000A and side 1 matches 0x0F80000B. Asking for the other side's id
    // matches nothing here and ends in the 0 at the bottom.
    if (id == kFullFront + static_cast<std::uint32_t>(side))
        return cards->CountSheetsOfKind(side) >= CCardDocument::GetMaxSheetsPerKind() ? 1 : 0;
    if (id == kUntouchedFront + static_cast<std::uint32_t>(side)) {
        const PcxDocumentData* record = PCX_GetDocumentData(document);
        const bool untitled = record && record->title.length == 0;
        // All four must hold: one sheet at most on the side, no title, not made from a sample and
        // no edit. A missing record counts as titled.
        return cards->CountSheetsOfKind(side) <= 1 && untitled && !sheet->m_fromSample &&
                       PCX_GetEditFlag(document) == 0
                   ? 1
                   : 0;
    }
    // The other side's bits, and any other id.
    return 0;
}

void InstallCardConditionAnswers() {
    // Registered by address, so it has to live as long as the program; hence static.
    static CCardConditionAnswers answers;
    SetCardConditions(&answers);
}
