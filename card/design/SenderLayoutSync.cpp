/*
 * Keeps the layout name stored in a card and the sender layout in use in step.
 * SyncSenderLayoutName first passes the card's name to EnsureCurrentSenderLayout, then writes the
 * current name from the settings back into the card. The order matters, since the second step
 * overwrites the name the first one reads.
 */
#include "card/design/SenderLayoutSync.h"

#include <algorithm>
#include <iterator>

#include "services/settings/CurrentSenderLayout.h"
#include "services/settings/UserSettings.h"
#include "misc/core/Cp932.h"

std::u16string DocumentSenderLayoutName(PCXDOC document) {
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return {};
    const PcxChar* field = data->senderLayoutName;
    // Bounded by the field's size, so a field without a terminator gives its full length.
    const std::size_t length = std::find(field, field + std::size(data->senderLayoutName), PcxChar{0}) - field;
    return std::u16string(field, field + length);
}

void SetDocumentSenderLayoutName(PCXDOC document, const char* name) {
    PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data || !name)
        return;
    // Taken before the field is cleared. It is compared with the cut text, so writing the same
    // overlong name twice does not mark the card.
    const std::u16string before = DocumentSenderLayoutName(document);
    std::u16string text = qn::misc::Cp932ToUtf16(name);
    // The field keeps its terminator: a longer name is cut, never overruns it.
    text.resize(std::min(text.size(), std::size(data->senderLayoutName) - 1));
    std::fill(std::begin(data->senderLayoutName), std::end(data->senderLayoutName), PcxChar{0});
    std::copy(text.begin(), text.end(), data->senderLayoutName);
    if (!before.empty() && before != text)
        PCX_SetEditFlag(document, 1);
}

void SyncSenderLayoutName(CUserSettings& settings, PCXDOC document) {
    if (!document || !PCX_GetDocumentData(document))
        return;
    EnsureCurrentSenderLayout(settings, &CurrentSenderLayout(), DocumentSenderLayoutName(document));
    CString current;
    if (settings.GetCurrentSenderViewName(current))
        SetDocumentSenderLayoutName(document, current.GetString());
}
