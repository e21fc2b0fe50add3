#include "print/CardPrintJob.h"

#include <algorithm>
#include <span>

#include "addressbook/Adl.h"
#include "card/CardDocument.h"
#include "card/FrameEditing.h"
#include "print/CardPrinter.h"
#include "print/PrintJobChannel.h"
#include "print/RecordPrintDocument.h"
#include "printer/win/Spooler.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

constexpr std::uint32_t kNoRecordToPrint = 0x0F80108B;
constexpr std::uint32_t kMissingDocument = 0x0F80117D;
constexpr std::uint32_t kFramesOutsidePrintable = 0x0F8011A9;
constexpr std::uint32_t kDocumentNotSelected = 0x0101000A;
constexpr std::uint32_t kRecordNotFound = 0x01010001;
constexpr std::uint32_t kRunStopped = 0x01010A2B;
constexpr int kAnswerPrintAnyway = 50, kAnswerSkipGroup = 51;

// The program's own boxes: the missing document's question is an error
// box whose answer counts.
int AskWithMessageBox(std::uint32_t code, const std::u16string& insert)
{
    if (insert.empty())
        return AskMessageCode(code);
    const std::wstring value(insert.begin(), insert.end());
    const QxMessageInsert place{CString("PLACE01"), CString(value.c_str())};
    return ShowErrorCode(code, std::span<const QxMessageInsert>(&place, 1));
}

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

bool& PrintableAreaWarning()
{
    static bool warn = true;
    return warn;
}

bool ForceSingleCopies(BothSidesPrinter& printer)
{
    if (printer.device.empty() || !printer.Front() || !printer.Back())
        return false;
    HANDLE handle = nullptr;
    if (!qn::printer::spooler::OpenPrinter(printer.device.data(), &handle, nullptr))
        return false;
    bool ok = true;
    for (std::vector<BYTE>* block : {&printer.frontMode, &printer.backMode}) {
        auto* mode = reinterpret_cast<DEVMODEW*>(block->data());
        mode->dmCopies = 1;
        mode->dmCollate = DMCOLLATE_FALSE;
        mode->dmFields |= DM_COPIES | DM_COLLATE;
        const LONG size =
            qn::printer::spooler::DocumentProperties(nullptr, handle, printer.device.data(), nullptr, nullptr, 0);
        if (size <= 0) {
            ok = false;
            continue;
        }
        std::vector<BYTE> merged(static_cast<std::size_t>(size));
        if (qn::printer::spooler::DocumentProperties(nullptr, handle, printer.device.data(),
                                                     reinterpret_cast<DEVMODEW*>(merged.data()), mode,
                                                     DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK)
            *block = std::move(merged);
        else
            ok = false;
    }
    qn::printer::spooler::ClosePrinter(handle);
    return ok;
}

CCardPrintJob::CCardPrintJob(const CardPrintChoice& choice, CCardRecordFiller& filler, CPrintProgress& progress,
                             std::function<void(std::uint32_t)> showError, PrinterLink connect)
    : choice_(choice), filler_(filler), progress_(progress), showError_(std::move(showError)),
      connect_(std::move(connect)), ask_(&AskWithMessageBox)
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
    return PrintWithPrinter(*ids, print) != 0;
}

template <class Print>
int CCardPrintJob::PrintWithPrinter(const std::vector<int>& ids, Print&& print)
{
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
    const int result = print(printer, ids);
    if (connect_)
        connect_(nullptr);
    printed_.insert(printed_.end(), printer.Printed().begin(), printer.Printed().end());
    return result;
}

bool CCardPrintJob::PrintRecordRange(CCardDocument& cards, int first, int last)
{
    if (!cards.GetActiveDoc())
        return false;
    const int count = ADL_GetRecordCount(-3, -3, -1);
    const int end = last >= 0 && last <= count ? last : count;
    return PrintRecordGroups(cards, first < 1 ? 1 : first, end, false);
}

bool CCardPrintJob::PrintSelectedRecords(CCardDocument& cards)
{
    if (!cards.GetActiveDoc()) {
        showError_(kRecordNotFound);
        return false;
    }
    return PrintRecordGroups(cards, 1, ADL_CntSelRecord(), true);
}

bool CCardPrintJob::PrintRecordGroups(CCardDocument& cards, int first, int end, bool selection)
{
    printed_.clear();
    groups_.clear();
    const RecordDocumentQuery query = CurrentSideQuery(cards, choice_.filter);
    const auto recordAt = [selection](int n) { return selection ? ADL_ChgSelno2Rid(n) : ADL_ChgRdno2Rid(n, -3, -3, -1); };

    // First pass: the questions about missing documents, and how many print.
    MissingDocumentAsk missing;
    missing.ask = [this](const std::u16string& mark) { return ask_(kMissingDocument, mark); };
    int total = 0;
    for (int n = first; n <= end; ++n) {
        int document = -1, record = -1;
        if (selection) {
            record = recordAt(n);
            document = record == -1 ? -1 : GetRecordPrintDocument(record, query, &missing);
        } else {
            document = GetRowPrintDocument(n, query, &missing, showError_);
        }
        if (missing.cancel)
            return false;
        if (document < 0)
            continue;
        // The card window shows the first record that prints.
        if (total++ == 0) {
            if (!selection)
                record = recordAt(n);
            if (record != -1 && ADL_GetRidNow(1) != record)
                ADL_JmpRecord(record);
        }
    }
    if (total == 0) {
        showError_(kNoRecordToPrint);
        return false;
    }

    // Second pass: consecutive records of one document make a group.
    std::vector<int> ids, warned;
    int document = -1, printedBefore = 0, groupDone = 0;
    int counters[2] = {0, total};
    bool failed = false;
    for (int n = first; n <= end && !failed; ++n) {
        const int record = recordAt(n);
        if (record == -1) {
            if (!selection)
                showError_(kRecordNotFound);
            break;
        }
        const int next = GetRecordPrintDocument(record, query, nullptr);
        if (next < 0)
            continue;
        if (next != document) {
            if (document >= 0) {
                counters[0] = printedBefore;
                const PrintProgressSpan span{counters, &groupDone};
                failed = !PrintRecordGroup(cards, query.side, document, ids, span, warned);
                printedBefore += static_cast<int>(ids.size());
                ids.clear();
            }
            if (!failed && !SelectSideDocument(cards, query.side, next)) {
                showError_(kDocumentNotSelected);
                failed = true;
            }
            document = next;
        }
        if (!failed)
            ids.push_back(record);
    }
    if (!failed && document >= 0 && !ids.empty()) {
        counters[0] = printedBefore;
        const PrintProgressSpan span{counters, nullptr};
        failed = !PrintRecordGroup(cards, query.side, document, ids, span, warned);
    }
    if (failed)
        showError_(kRunStopped);
    return !failed;
}

bool CCardPrintJob::PrintRecordGroup(CCardDocument& cards, int side, int document, const std::vector<int>& ids,
                                     const PrintProgressSpan& span, std::vector<int>& warned)
{
    if (!SelectSideDocument(cards, side, document)) {
        showError_(kDocumentNotSelected);
        return false;
    }
    PCXDOC doc = cards.GetActiveDoc();
    if (!doc) {
        showError_(kRecordNotFound);
        return false;
    }
    if (std::find(warned.begin(), warned.end(), document) == warned.end()) {
        const int fits = FramesFitPaper(doc, 0, 0);
        if (fits < 0) {
            showError_(kRecordNotFound);
            return false;
        }
        if (fits == 0 && PrintableAreaWarning()) {
            const int answer = ask_(kFramesOutsidePrintable, {});
            if (answer == kAnswerSkipGroup)
                return true;
            if (answer != kAnswerPrintAnyway)
                return false;
            warned.push_back(document);
        }
    }
    if (ids.empty())
        return false;
    groups_.push_back(document);
    return PrintWithPrinter(ids, [&](CCardPrinter& printer, const std::vector<int>& group) {
               return printer.PrintOneSide(doc, group, choice_.copies, choice_.tackStart, &span,
                                           choice_.printOrder);
           }) != 0;
}
