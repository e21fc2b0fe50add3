#include "print/PrintMarginCheck.h"

#include "card/CardDocument.h"
#include "print/core/MarginQuestions.h"
#include "services/panes/PaneHost.h"
#include "services/panes/ScreenMode.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr int kBackSide = 1;

std::optional<CardMargins> MarginsOf(PCXDOC doc)
{
    const PcxDocumentData* data = doc ? PCX_GetDocumentData(doc) : nullptr;
    if (!data)
        return std::nullopt;
    const PcxRect& m = data->paperMargins;
    return CardMargins{m.left, m.top, m.right, m.bottom};
}

}  // namespace

bool CheckPrinterMode()
{
    // The printer library this program runs on offers no printer setting of
    // that kind, so no printer here is set that way.
    return false;
}

bool ConfirmMarginsBeforePrint(CCardDocument& cards, bool allDocuments)
{
    MarginQuestionCase facts;
    facts.printerMode = CheckPrinterMode();
    const IPaneHost* host = GetPaneHost();
    facts.frontDesign = host && host->GetMode() == kModeFront;
    facts.allDocuments = allDocuments;
    for (int n = 0, count = cards.CountSheetsOfKind(kBackSide); n < count; ++n)
        facts.backCards.push_back(MarginsOf(cards.GetDoc(cards.FindSheet(kBackSide, n))));
    PCXDOC active = cards.GetActiveDoc();
    facts.activeCard = MarginsOf(active).value_or(CardMargins{});

    MarginQuestionHost questions;
    questions.ask = [](std::uint32_t code) { return AskMessageCode(code); };
    questions.clearActiveMargins = [active] {
        if (active)
            PCX_SetDocumentMargin(active, 0, 0, 0, 0);
    };
    return ConfirmMarginsBeforePrint(facts, questions);
}
