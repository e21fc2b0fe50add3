#include "print/PrintPanelDocuments.h"

#include "card/CardDocument.h"
#include "card/CardSheetTabs.h"
#include "print/BothSidesCheck.h"

std::vector<PanelDocumentEntry> ListBothSidesDocuments(const CCardDocument& cards, int side, bool allowTurned)
{
    std::vector<PanelDocumentEntry> entries;
    for (int n = 0, count = cards.CountSheetsOfKind(side); n < count; ++n) {
        const int index = cards.FindSheet(side, n);
        if (index < cards.GetCount() && CanPrintBothSides(side, cards.GetDoc(index), allowTurned))
            entries.push_back({NumberedTabText(n, MakeCardDocumentTabLabel(cards, side, n)), n});
    }
    return entries;
}
