#include "print/CardPrintJob.h"

#include "addressbook/Adl.h"
#include "print/CardPrinter.h"

namespace {

constexpr std::uint32_t kNoRecordToPrint = 0x0F80108B;

// Display positions first..last (last -1 or past the list: to its end).
std::vector<int> PositionIds(int first, int last)
{
    const int count = ADL_GetRecordCount(-3, -3, -1);
    const int end = last >= 0 && last <= count ? last : count;
    std::vector<int> ids;
    for (int position = first < 1 ? 1 : first; position <= end; ++position) {
        const int id = ADL_ChgRdno2Rid(position, -3, -3, -1);
        if (id != -1)
            ids.push_back(id);
    }
    return ids;
}

}  // namespace

std::optional<std::vector<int>> ChoosePrintRecords(const CardPrintChoice& choice, int side, std::vector<int>* skipped)
{
    std::vector<int> ids;
    if (choice.range == CardPrintChoice::kShownCard) {
        const int current = ADL_GetRidNow(1);
        if (current != -1 && !IsRecordDeceased(current))
            ids.push_back(current);
        else if (current != -1 && skipped)
            skipped->push_back(current);
        return ids;
    }
    std::vector<int> candidates;
    if (choice.range == CardPrintChoice::kSelected) {
        for (int n = 1, count = ADL_CntSelRecord(); n <= count; ++n) {
            const int id = ADL_ChgSelno2Rid(n);
            if (id == -1)
                return std::nullopt;
            candidates.push_back(id);
        }
    } else if (choice.range == CardPrintChoice::kFromTo) {
        candidates = PositionIds(choice.rangeFrom, choice.rangeTo);
    } else {
        candidates = PositionIds(1, -1);
    }
    for (int id : candidates) {
        if (ShouldPrintRecord(id, side, choice.filter))
            ids.push_back(id);
        else if (skipped)
            skipped->push_back(id);
    }
    return ids;
}

CCardPrintJob::CCardPrintJob(const CardPrintChoice& choice, CCardRecordFiller& filler, CPrintProgress& progress,
                             std::function<void(std::uint32_t)> showError, PrinterLink connect)
    : choice_(choice), filler_(filler), progress_(progress), showError_(std::move(showError)),
      connect_(std::move(connect))
{
}

bool CCardPrintJob::PrintCurrentDocument(PCXDOC doc)
{
    const PcxDocumentData* data = doc ? PCX_GetDocumentData(doc) : nullptr;
    if (!data)
        return false;
    skipped_.clear();
    printed_.clear();
    const std::optional<std::vector<int>> ids = ChoosePrintRecords(choice_, data->side, &skipped_);
    if (!ids)
        return false;
    if (ids->empty()) {
        showError_(kNoRecordToPrint);
        return false;
    }
    CCardPrinter printer(choice_.confirmEach, filler_, progress_, showError_);
    printer.offsetX = choice_.offsetX;
    printer.offsetY = choice_.offsetY;
    if (choice_.sendRecord) {
        printer.sendRecord = 1;
        printer.sendYear = choice_.sendYear;
        printer.sendKind = choice_.sendKind;
        printer.sendMourning = choice_.sendMourning ? 1 : 0;
    }
    // The card shown of a card without addressee frames is not a record's card.
    printer.printedMarks = choice_.range != CardPrintChoice::kShownCard || choice_.hasFrames ? 1 : 0;
    if (connect_)
        connect_(&printer);
    const int result = printer.PrintOneSide(doc, *ids, choice_.copies, choice_.tackStart, nullptr, choice_.printOrder);
    if (connect_)
        connect_(nullptr);
    printed_ = printer.Printed();
    return result != 0;
}
