/*
 * Keeps the NUL-terminated malloc texts of the records: texts are copied into fresh blocks, put
 * into counted buffers or released, and a release leaves null and zero behind so that repeating it
 * does nothing.
 */
#include "layout/core/RecordText.h"

#include <cstdlib>
#include <cstring>

namespace qn::pcx {

std::u16string_view TextView(const PcxChar* text)
{
    if (!text)
        return {};
    const char16_t* p = AsU16(text);
    std::size_t n = 0;
    while (p[n])
        ++n;
    return {p, n};
}

PcxChar* DupText(std::u16string_view text)
{
    if (text.empty())
        return nullptr;
    auto* copy = static_cast<PcxChar*>(std::malloc((text.size() + 1) * sizeof(PcxChar)));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text.data(), text.size() * sizeof(PcxChar));
    copy[text.size()] = 0;
    return copy;
}

bool AssignText(PcxWideBuffer& buffer, std::u16string_view text)
{
    // The old text is freed first, so `text` must not view this same buffer.
    FreeText(buffer);
    if (text.empty())
        return true;
    buffer.text = DupText(text);
    if (!buffer.text)
        return false;
    buffer.length = static_cast<std::int32_t>(text.size());
    return true;
}

void FreeText(PcxWideBuffer& buffer)
{
    std::free(buffer.text);
    buffer.text = nullptr;
    buffer.length = 0;
}

void FreeTextPtr(PcxChar*& text)
{
    std::free(text);
    text = nullptr;
}

}  // namespace qn::pcx
