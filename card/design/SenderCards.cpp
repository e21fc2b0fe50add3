/*
 * Adapts the card window's sender functions to the ISenderCards interface. The active-card lookup
 * also filters by side, while the other overrides pass straight on to a free function. The adapter
 * has no fields, so a caller names the document it means wherever one is needed.
 */
#include "card/design/SenderCards.h"

#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/design/SenderFrame.h"
#include "card/design/SenderLayoutSync.h"
#include "services/panes/SenderCards.h"

namespace {

class CSenderCards final : public ISenderCards {
public:
    PCXDOC ActiveAddresseeCard() override {
        CCardDocument* cards = GetCardDocument();
        PCXDOC document = cards ? cards->GetActiveDoc() : nullptr;
        const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
        // The sender frame is on the addressee side only.
        return data && data->side == 0 ? document : nullptr;
    }
    bool GetSenderFrameMode(PCXDOC document, SenderFrameState& state) override {
        // The leading :: picks the free function; without it the call would find this member again
        // and recurse.
        return ::GetSenderFrameMode(document, state);
    }
    std::uint32_t ApplySenderFrameMode(PCXDOC document, int mode) override {
        return ::ApplySenderFrameMode(document, mode);
    }
    std::u16string SenderLayoutName(PCXDOC document) override { return DocumentSenderLayoutName(document); }
    void SetSenderLayoutName(PCXDOC document, const char* name) override {
        SetDocumentSenderLayoutName(document, name);
    }
    void SetSenderNameInCards(std::u16string_view name) override { ::SetSenderNameInCards(name); }
};

}  // namespace

void InstallSenderCards() {
    // Built on the first call and alive until the program ends, so the pointer handed over
    // outlasts this function.
    static CSenderCards cards;
    SetSenderCards(&cards);
}
