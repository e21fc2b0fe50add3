#include "layout/text/FrameTextEditing.h"

#include <algorithm>

#include "layout/core/CharFormatEditor.h"
#include "layout/core/GraphemeClusters.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordText.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/CharFormatAttributes.h"

namespace qn::pcx::text {
namespace {

std::uint32_t Edit(Document& document, int index, std::u16string_view inserted, bool deleteForward, bool deleteBack)
{
    return EditFrameText(document, index, [&](Area& a, std::u16string& text) {
        TextSelection& s = a.textSelection;
        s.caret = std::min(s.caret, text.size());
        s.anchor = std::min(s.anchor, text.size());
        if (s.anchor == s.caret) {
            if (deleteBack && s.caret > 0)
                s.anchor = ClusterFloor(text, s.caret - 1);
            else if (deleteForward && s.caret < text.size())
                s.anchor = ClusterEnd(text, s.caret);
        }
        CharFormatEditor editor(text, a.formatRuns, a.paragraphFormats, s, FrameStandardOf(a.Live()));
        editor.Insert(inserted, true);
        return kOk;
    });
}

}  // namespace

void StartTyping(Document& document, int index)
{
    Area* a = document.AreaAt(index);
    if (!a)
        return;
    const std::size_t end = TextView(a->Live().frameText.text).size();
    a->textSelection.editing = true;
    a->textSelection.anchor = a->textSelection.caret = end;
}

std::uint32_t TypeText(Document& document, int index, std::u16string_view typed)
{
    return Edit(document, index, typed, false, false);
}

std::uint32_t DeleteAtCaret(Document& document, int index, bool forward)
{
    return Edit(document, index, {}, forward, !forward);
}

void MoveCaret(Document& document, int index, int step, bool extend)
{
    Area* a = document.AreaAt(index);
    if (!a)
        return;
    const std::u16string_view text = TextView(a->Live().frameText.text);
    TextSelection& s = a->textSelection;
    std::size_t caret = std::min(s.caret, text.size());
    if (!extend && s.anchor != s.caret)
        caret = step < 0 ? s.Start() : s.End();  // a selection collapses to its side
    else if (step < 0 && caret > 0)
        caret = ClusterFloor(text, caret - 1);
    else if (step > 0 && caret < text.size())
        caret = ClusterEnd(text, caret);
    s.caret = caret;
    if (!extend)
        s.anchor = caret;
}

std::u16string SelectedText(const Document& document, int index)
{
    const Area* a = document.AreaAt(index);
    if (!a)
        return {};
    const std::u16string_view text = TextView(a->Live().frameText.text);
    const std::size_t start = std::min(a->textSelection.Start(), text.size());
    const std::size_t end = std::min(a->textSelection.End(), text.size());
    return std::u16string(text.substr(start, end - start));
}

std::size_t GlyphsBeforeCaret(const Document& document, int index)
{
    const Area* a = document.AreaAt(index);
    if (!a)
        return 0;
    const std::u16string_view text = TextView(a->Live().frameText.text);
    const std::size_t caret = std::min(a->textSelection.caret, text.size());
    std::size_t glyphs = 0;
    for (std::size_t i = 0; i < caret; i = ClusterEnd(text, i))
        if (text[i] != u'\r' && text[i] != u'\n')
            ++glyphs;
    return glyphs;
}

}  // namespace qn::pcx::text
