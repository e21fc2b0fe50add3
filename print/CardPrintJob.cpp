#include "print/CardPrintJob.h"

#include "addressbook/Adl.h"
#include "print/CardPrinter.h"
#include "print/PrintJobChannel.h"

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

namespace {

// The records of ranges 1-3 before the filter; nullopt when a selected
// record has no id.
std::optional<std::vector<int>> RangeCandidates(const CardPrintChoice& choice)
{
    if (choice.range == CardPrintChoice::kSelected) {
        std::vector<int> ids;
        for (int n = 1, count = ADL_CntSelRecord(); n <= count; ++n) {
            const int id = ADL_ChgSelno2Rid(n);
            if (id == -1)
                return std::nullopt;
            ids.push_back(id);
        }
        return ids;
    }
    if (choice.range == CardPrintChoice::kFromTo)
        return PositionIds(choice.rangeFrom, choice.rangeTo);
    return PositionIds(1, -1);
}

template <class Passes>
std::optional<std::vector<int>> FilteredRange(const CardPrintChoice& choice, Passes&& passes, std::vector<int>* skipped)
{
    const std::optional<std::vector<int>> candidates = RangeCandidates(choice);
    if (!candidates)
        return std::nullopt;
    std::vector<int> ids;
    for (int id : *candidates) {
        if (passes(id))
            ids.push_back(id);
        else if (skipped)
            skipped->push_back(id);
    }
    return ids;
}

}  // namespace

std::optional<std::vector<int>> ChoosePrintRecords(const CardPrintChoice& choice, int side, std::vector<int>* skipped)
{
    if (choice.range == CardPrintChoice::kShownCard) {
        std::vector<int> ids;
        const int current = ADL_GetRidNow(1);
        if (current != -1 && !IsRecordDeceased(current))
            ids.push_back(current);
        else if (current != -1 && skipped)
            skipped->push_back(current);
        return ids;
    }
    return FilteredRange(choice, [&](int id) { return ShouldPrintRecord(id, side, choice.filter); }, skipped);
}

std::optional<std::vector<int>> ChooseBothSidesRecords(const CardPrintChoice& choice, std::vector<int>* skipped)
{
    if (choice.range == CardPrintChoice::kShownCard) {
        const int current = ADL_GetRidNow(1);
        return current != -1 ? std::vector<int>{current} : std::vector<int>{};
    }
    return FilteredRange(
        choice,
        [&](int id) { return ShouldPrintRecord(id, 0, choice.filter) && ShouldPrintRecord(id, 1, choice.filter); },
        skipped);
}

bool ForceSingleCopies(BothSidesPrinter& printer)
{
    if (printer.device.empty() || !printer.Front() || !printer.Back())
        return false;
    HANDLE handle = nullptr;
    if (!OpenPrinterW(printer.device.data(), &handle, nullptr))
        return false;
    bool ok = true;
    for (std::vector<BYTE>* block : {&printer.frontMode, &printer.backMode}) {
        auto* mode = reinterpret_cast<DEVMODEW*>(block->data());
        mode->dmCopies = 1;
        mode->dmCollate = DMCOLLATE_FALSE;
        mode->dmFields |= DM_COPIES | DM_COLLATE;
        const LONG size = DocumentPropertiesW(nullptr, handle, printer.device.data(), nullptr, nullptr, 0);
        if (size <= 0) {
            ok = false;
            continue;
        }
        std::vector<BYTE> merged(static_cast<std::size_t>(size));
        if (DocumentPropertiesW(nullptr, handle, printer.device.data(), reinterpret_cast<DEVMODEW*>(merged.data()),
                                mode, DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK)
            *block = std::move(merged);
        else
            ok = false;
    }
    ClosePrinter(handle);
    return ok;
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
    return RunPrinter(ChoosePrintRecords(choice_, data->side, &skipped_),
                      [&](CCardPrinter& printer, const std::vector<int>& ids) {
                          return printer.PrintOneSide(doc, ids, choice_.copies, choice_.tackStart, nullptr,
                                                      choice_.printOrder);
                      });
}

bool CCardPrintJob::PrintBothSides(PCXDOC front, PCXDOC back, BothSidesPrinter device, CPrintJobChannel& jobs)
{
    if (!PCX_GetDocumentData(front) || !PCX_GetDocumentData(back))
        return false;
    if (!device.device.empty())
        ForceSingleCopies(device);
    skipped_.clear();
    return RunPrinter(ChooseBothSidesRecords(choice_, &skipped_),
                      [&](CCardPrinter& printer, const std::vector<int>& ids) {
                          const BothSidesDocuments docs{front, device.Front(), back, device.Back()};
                          return printer.PrintBothSides(docs, ids, choice_.firstSide, jobs);
                      });
}

template <class Print>
bool CCardPrintJob::RunPrinter(const std::optional<std::vector<int>>& ids, Print&& print)
{
    printed_.clear();
    if (!ids)
        return false;
    if (ids->empty()) {
        showError_(kNoRecordToPrint);
        return false;
    }
    CCardPrinter printer(choice_.confirmEach, filler_, progress_, showError_);
    printer.offsetX = choice_.offsetX;
    printer.offsetY = choice_.offsetY;
    printer.outputMethod = choice_.outputMethod;
    printer.gradationOutput = choice_.gradationOutput;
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
    const int result = print(printer, *ids);
    if (connect_)
        connect_(nullptr);
    printed_ = printer.Printed();
    return result != 0;
}
