/*
 * Tells whether a card names its addressee: it walks the visible areas of type 2 on a side 0
 * document and stops at the first person or company element with real text.
 */
#include "print/AddresseeOnCard.h"

#include "card/AreaSelection.h"
#include "card/LayoutDataHelpers.h"

namespace {

constexpr int kNameArea = 2;
constexpr int kCompanyElement = 2, kPersonElement = 5;

}  // namespace

bool CardCarriesAddressee(PCXDOC doc)
{
    const PcxDocumentData* data = doc ? PCX_GetDocumentData(doc) : nullptr;
    // Side 1 documents answer false whatever they hold.
    if (!data || data->side != 0)
        return false;
    for (int i = 0, n = PCX_GetAreaCount(doc); i < n; ++i) {
        const PcxAreaRecord* area = PCX_GetAreaData(doc, i);
        if (!area || area->areaType != kNameArea || !CAreaRef(doc, i).IsVisible())
            continue;
        for (int e = 0, count = PCX_ElementCount(doc, i); e < count; ++e) {
            const PcxElementRecord* element = PCX_GetElementData(doc, i, e);
            // U+3000 is the full-width space, so a name of blanks in either width counts as empty.
            if (element && (element->kind == kPersonElement || element->kind == kCompanyElement) &&
                WideBufferText(element->text).find_first_not_of(L" \u3000") != std::wstring::npos)
                return true;
        }
    }
    return false;
}
