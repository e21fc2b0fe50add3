/*
 * Tracks which frame is being edited through a mark in each area's textSelection. Setting a
 * selection clears the mark everywhere before placing it on one area. The lookup reads it back,
 * and if none stands it marks the selected frame itself, so asking can change state.
 */
#include "layout/core/EditedText.h"

#include <algorithm>

#include "layout/core/CharFormatEditor.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordText.h"

namespace qn::pcx {

std::uint32_t SetEditedTextSelection(Document& document, int area, std::size_t anchor, std::size_t caret)
{
    Area* target = document.AreaAt(area);
    if (!target || !target->characterFormat)
        return kInvalidArgument;
    for (int i = 0; i < document.AreaCount(); ++i)
        document.AreaAt(i)->textSelection.editing = false;
    const std::u16string_view text = TextView(target->Live().frameText.text);
    TextSelection& s = target->textSelection;
    s.editing = true;
    // With a text of 5 units, anchor 2 and caret 9 become 2 and 5, so SnapSelection gets offsets
    // inside the text.
    s.anchor = std::min(anchor, text.size());
    s.caret = std::min(caret, text.size());
    SnapSelection(text, s);
    s.typingFormat.reset();
    return kOk;
}

int EditedTextArea(Document& document)
{
    int fallback = -1;
    const std::int32_t selected = document.CurrentSelectFrameId();
    for (int i = 0; i < document.AreaCount(); ++i) {
        Area* a = document.AreaAt(i);
        if (!a->characterFormat)
            continue;
        if (a->textSelection.editing)
            return i;
        // The loop goes on after this, because a marked area further up still wins.
        if (fallback < 0 && selected >= 0 && a->Live().frameId == selected)
            fallback = i;
    }
    if (fallback >= 0) {
        Area* a = document.AreaAt(fallback);
        const std::size_t length = TextView(a->Live().frameText.text).size();
        a->textSelection.editing = true;
        a->textSelection.anchor = a->textSelection.caret = length;
    }
    return fallback;
}

}  // namespace qn::pcx
