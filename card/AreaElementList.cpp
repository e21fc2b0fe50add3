#include "card/AreaElementList.h"

#include <cstdlib>
#include <cstring>

namespace {

// A malloc'ed copy with its terminator; null for an empty text. ok is false
// when memory ran out.
PcxChar* CopyText(std::u16string_view text, bool& ok) {
    ok = true;
    if (text.empty())
        return nullptr;
    auto* copy = static_cast<PcxChar*>(std::malloc((text.size() + 1) * sizeof(PcxChar)));
    if (!copy) {
        ok = false;
        return nullptr;
    }
    std::memcpy(copy, text.data(), text.size() * sizeof(PcxChar));
    copy[text.size()] = 0;
    return copy;
}

bool ReplaceText(PcxChar*& slot, std::u16string_view text) {
    bool ok = true;
    PcxChar* copy = CopyText(text, ok);
    if (!ok)
        return false;
    std::free(slot);
    slot = copy;
    return true;
}

}  // namespace

void CAreaElementList::Attach(PcxAreaRecord* record) {
    m_record = record;
    if (m_record)
        m_record->boundItem = -1;
}

bool CAreaElementList::GetElement(int i, PcxListElement& out) const {
    if (i < 0 || i >= GetCount())
        return false;
    out = m_record->elementList.elements[i];
    return true;
}

bool CAreaElementList::AddElement(int source, int item, int format, std::u16string_view trailing,
                                  std::u16string_view extra) {
    if (!m_record)
        return false;
    PcxElementList& list = m_record->elementList;
    bool trailingOk = true, extraOk = true;
    PcxChar* trailingCopy = CopyText(trailing, trailingOk);
    PcxChar* extraCopy = CopyText(extra, extraOk);
    auto* grown = trailingOk && extraOk ? static_cast<PcxListElement*>(std::realloc(
                                              list.elements, (list.elementCount + 1) * sizeof(PcxListElement)))
                                        : nullptr;
    if (!grown) {
        std::free(trailingCopy);
        std::free(extraCopy);
        return false;
    }
    list.elements = grown;
    list.elements[list.elementCount++] = {source, item, format, trailingCopy, extraCopy};
    return true;
}

bool CAreaElementList::SetPrefix(std::u16string_view text) {
    return m_record && ReplaceText(m_record->elementList.prefixText, text);
}

bool CAreaElementList::SetSuffix(std::u16string_view text) {
    return m_record && ReplaceText(m_record->elementList.suffixText, text);
}

void CAreaElementList::SetSeparatorClass(int separatorClass) {
    if (m_record)
        m_record->wrapChar = separatorClass;
}

void CAreaElementList::Clear() {
    if (!m_record)
        return;
    PcxElementList& list = m_record->elementList;
    for (int i = 0; i < list.elementCount; ++i) {
        std::free(list.elements[i].joinText);
        std::free(list.elements[i].senderName);
    }
    std::free(list.elements);
    std::free(list.prefixText);
    std::free(list.suffixText);
    list = {};
}
