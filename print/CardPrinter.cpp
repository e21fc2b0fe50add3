#include "print/CardPrinter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "addressbook/Adl.h"
#include "card/CardDocument.h"
#include "card/UndoStorageLock.h"
#include "layout/core/PcxCodes.h"
#include "print/AddresseeOnCard.h"
#include "print/PrintJobChannel.h"
#include "runtime/core/SprData.h"
#include "services/content/AddressItemTables.h"
#include "misc/win/WideText.h"

namespace {

using qn::misc::ToWide;

constexpr std::uint32_t kJobNotOpened = 0x0F8011EC;
constexpr int kFrontPrintedItem = 10;
constexpr int kBackPrintedItem = 11;
constexpr int kNameItem = 14;
constexpr int kHonorificItem = 16;
constexpr int kCompanyRole = 101;
constexpr int kMourningMark = 2;

// The file's name without its folder and extension.
std::wstring FileTitle(PCXDOC doc)
{
    const PcxChar* path = PCX_GetFileName(doc);
    std::wstring name = path ? ToWide(reinterpret_cast<const char16_t*>(path)) : std::wstring();
    if (const auto slash = name.find_last_of(L"\\/"); slash != std::wstring::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return name;
}

// One copy, no offsets, no tack-seal start: each card is one sheet.
PcxCardPrintParams BothSidesParams() { return {{1, 1, 1, 0, 0, 0, 0, 0, 0, 0}}; }

}  // namespace

std::wstring BuildBothSidesJobName(PCXDOC front, PCXDOC back, int firstSide)
{
    const std::wstring a = FileTitle(front), b = FileTitle(back);
    return L"PostCard-" + (firstSide ? b + L"/" + a : a + L"/" + b);
}

CCardPrinter::CCardPrinter(bool confirmEach, CCardRecordFiller& filler, CPrintProgress& progress,
                           std::function<void(std::uint32_t)> showError)
    : confirmEach_(confirmEach ? 1 : 0), filler_(filler), progress_(progress), showError_(std::move(showError))
{
}

CCardPrinter::~CCardPrinter() { CloseProgress(); }

std::wstring CCardPrinter::FormatProgress() const
{
    int numerator = reached_, denominator = total_;
    if (span_ && span_->counters) {
        numerator += span_->counters[0];
        denominator = span_->counters[1];
    }
    wchar_t text[64];
    std::swprintf(text, 64, L"%d / %d件目", numerator, denominator);
    return text;
}

void CCardPrinter::CloseProgress()
{
    if (progressShown_)
        progress_.Close();
    progressShown_ = false;
}

bool CCardPrinter::MoveToRecord(int index)
{
    const int id = ids_[static_cast<std::size_t>(index)];
    if (ADL_GetRidNow(1) != id && !ADL_JmpRecord(id)) {
        showError_(ADL_GetLastError());
        return false;
    }
    // The card shows the record now current, on both sides of a two-sided run.
    if (!filler_.FillFromCurrentRecord(doc_) || (backDoc_ && !filler_.FillFromCurrentRecord(backDoc_)))
        return false;
    // What the card now carries decides its marks once it has printed.
    if (CardCarriesAddressee(doc_) && !IsAddressed(id))
        addressed_.push_back(id);
    return true;
}

bool CCardPrinter::IsAddressed(int id) const
{
    return std::find(addressed_.begin(), addressed_.end(), id) != addressed_.end();
}

void CCardPrinter::DropFrom(int index)
{
    // These records are not printed: a resumed run starts with them.
    unprinted_.insert(unprinted_.end(), ids_.begin() + index, ids_.end());
    ids_.resize(static_cast<std::size_t>(index));
}

void CCardPrinter::SkipCurrent()
{
    // The next step moves one on: the record after the skipped one is next.
    ids_.erase(ids_.begin() + position_);
    --position_;
}

std::wstring CCardPrinter::RecordDisplayName() const
{
    const int rid = ADL_GetRidNow(1);
    CSprData name, honorific;
    ADL_GetRecordItem(rid, 2, kNameItem, name);
    ADL_GetRecordItem(rid, 2, kHonorificItem, honorific);
    std::wstring addressee = ToWide(name.ToText().Str());
    // A company's own record is written to as the company, as its card is.
    if (const int tab = CompanyTabOf(rid, ADL_GetAtesakiTab(rid)); addressee.empty() && HasCompanyAddress(tab))
        ReadItemText(rid, ADL_GetAddrTab2Item(tab, kCompanyRole), addressee);
    return addressee + L" " + ToWide(honorific.ToText().Str());
}

int CCardPrinter::ConfirmNextRecord(int advance, int* answer)
{
    ++reached_;
    if (advance && position_ + 1 >= static_cast<int>(ids_.size())) {
        CloseProgress();
        return 0;
    }
    if (!confirmEach_ && !reentered_) {
        progress_.Show(FormatProgress());
        progressShown_ = true;
    }
    if (advance) {
        ++position_;
        if (!MoveToRecord(position_)) {
            DropFrom(position_);
            return 0;
        }
    }
    int a = CPrintProgress::kStop;
    if (progress_.Pump())
        a = progress_.State();
    if (a != CPrintProgress::kStop && confirmEach_) {
        a = progress_.Confirm(FormatProgress(), RecordDisplayName());
        if (a == CPrintProgress::kPrintAll || a == CPrintProgress::kPrintThis) {
            progress_.Show(FormatProgress());
            progressShown_ = true;
        }
    }
    if (answer)
        *answer = a;
    switch (a) {
    case CPrintProgress::kPrintAll:
        confirmEach_ = 0;
        return 1;
    case CPrintProgress::kPrintThis:
        return 1;
    case CPrintProgress::kSkip: {
        SkipCurrent();
        if (ids_.empty()) {
            CloseProgress();
            return 0;
        }
        reentered_ = 1;
        const int next = ConfirmNextRecord(1, answer);
        reentered_ = 0;
        return next;
    }
    case CPrintProgress::kStop:
        CloseProgress();
        DropFrom(position_ < 0 ? 0 : position_);
        return 0;
    default:
        return 0;
    }
}

bool CCardPrinter::OnEngineNextRecord(short value)
{
    if (value != 0)
        return false;
    int answer = 0;
    return ConfirmNextRecord(1, &answer) != 0;
}

bool CCardPrinter::WritePrintedMarks(int item)
{
    CSprData mark;
    mark.SetText(u"済");
    for (int id : ids_) {
        // A front that went out without its addressee was not this person's card.
        if (item == kFrontPrintedItem && !IsAddressed(id))
            continue;
        if (ADL_ChkNullRecord(id) == -4 && ADL_ChgRecordItem(id, 2, item, mark) == -1)
            return false;
    }
    return true;
}

bool CCardPrinter::WriteSendRecords()
{
    const ADLT_MIMAI_DATA cell{sendYear, sendMourning ? kMourningMark : 1, -1};
    for (int id : ids_) {
        // Only a card that carried its addressee was sent, and a 喪 the user
        // put in the cell stays: it says more than that a card went out.
        ADLT_MIMAI_DATA before{};
        if (!IsAddressed(id) || ADL_ChkNullRecord(id) != -4 ||
            (ADL_GetMimaiDataOne(id, sendKind, sendYear, &before) == 0 && before.send == kMourningMark))
            continue;
        if (ADL_SetMimaiDataOne(id, sendKind, &cell) == -1)
            return false;
    }
    return true;
}

int CCardPrinter::Finish(int result, std::uint32_t failure, const std::vector<int>& markItems)
{
    if (result) {
        printed_ = ids_;
    } else {
        CloseProgress();
        unprinted_.insert(unprinted_.begin(), ids_.begin(), ids_.end());
        // Every failure is said, not only "nothing printable": the user must
        // know the cards did not print.
        showError_(failure ? failure : qn::pcx::kNothingPrintable);
    }
    // The marks go only to records the printer took; a failing write leaves
    // the rest unmarked but still puts the display and the record back.
    if (result && !printed_.empty() && (printedMarks || sendRecord)) {
        ADL_SetDispMode(0);
        bool written = true;
        for (int item : markItems)
            written = written && (!printedMarks || WritePrintedMarks(item));
        if (!written || (sendRecord && !WriteSendRecords())) {
            showError_(ADL_GetLastError());
            result = 0;
        }
        ADL_SetDispMode(1);
    }
    if (before_ != -1 && ADL_GetRidNow(1) != before_ && ADL_JmpRecord(before_)) {
        filler_.FillFromCurrentRecord(doc_);
        if (backDoc_)
            filler_.FillFromCurrentRecord(backDoc_);
    }
    if (result && span_ && span_->completed)
        *span_->completed = 1;
    return result;
}

bool CCardPrinter::Start(const std::vector<int>& ids, int* result)
{
    // ids may be this printer's own Unprinted() (a resumed run).
    ids_ = ids;
    printed_.clear();
    unprinted_.clear();
    addressed_.clear();
    total_ = static_cast<int>(ids_.size());
    reached_ = 0;
    *result = 0;
    if (ids_.empty())
        return false;
    before_ = ADL_GetRidNow(1);
    position_ = 0;
    if (!MoveToRecord(0)) {
        unprinted_ = ids_;
        if (before_ != -1 && ADL_GetRidNow(1) != before_)
            ADL_JmpRecord(before_);
        return false;
    }
    int answer = 0;
    if (!ConfirmNextRecord(0, &answer)) {
        // Everything skipped, or stopped before the first card.
        Finish(1, 0, {});
        *result = answer == CPrintProgress::kSkip ? 1 : 0;
        return false;
    }
    return true;
}

namespace {

// Filling the card for each record is no edit of it: undo keeps none of the
// fills (a run of thousands of cards kept every card's frames, and an undo
// after printing stepped back through the printed addressees), and the card
// stays as modified as it was.
class UntouchedCard {
public:
    explicit UntouchedCard(PCXDOC doc) : undo_(doc), modified_(doc) {}

private:
    CUndoStorageLock undo_;
    CKeepModifiedState modified_;
};

}  // namespace

int CCardPrinter::PrintOneSide(PCXDOC doc, const std::vector<int>& ids, int copies, int tackStart,
                               const PrintProgressSpan* span, const std::int16_t* order)
{
    const UntouchedCard untouched(doc);
    doc_ = doc;
    backDoc_ = nullptr;
    PCX_SetPrintOption(doc, outputMethod, gradationOutput);
    span_ = span;
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    if (!data)
        return 0;
    data->printParams = {{1, 1, copies, 0, offsetX, offsetY, 0, tackStart, order ? order[0] : 0, order ? order[1] : 0}};
    int result = 0;
    if (!Start(ids, &result))
        return result;
    result = PCX_Print(doc, &data->printParams);
    return Finish(result, result ? 0 : PCX_GetLastError(doc), {data->side ? kBackPrintedItem : kFrontPrintedItem});
}

int CCardPrinter::PrintBothSides(const BothSidesDocuments& docs, const std::vector<int>& ids, int firstSide,
                                 CPrintJobChannel& jobs)
{
    const UntouchedCard untouchedFront(docs.front), untouchedBack(docs.back);
    doc_ = docs.front;
    backDoc_ = docs.back;
    span_ = nullptr;
    PcxDocumentData* front = PCX_GetDocumentData(docs.front);
    PcxDocumentData* back = PCX_GetDocumentData(docs.back);
    if (!front || !back)
        return 0;
    PCX_SetPrintOption(docs.front, outputMethod, gradationOutput);
    PCX_SetPrintOption(docs.back, outputMethod, gradationOutput);
    front->printParams = back->printParams = BothSidesParams();
    int result = 0;
    if (!Start(ids, &result))
        return result;
    // The leading side's device mode opens the job.
    const DEVMODEW* lead = firstSide ? docs.backMode : docs.frontMode;
    void* job = nullptr;
    if (jobs.Open(BuildBothSidesJobName(docs.front, docs.back, firstSide), lead, &job) != 0) {
        CloseProgress();
        unprinted_ = ids_;
        showError_(kJobNotOpened);
        if (before_ != -1 && ADL_GetRidNow(1) != before_ && ADL_JmpRecord(before_)) {
            filler_.FillFromCurrentRecord(doc_);
            filler_.FillFromCurrentRecord(backDoc_);
        }
        return 0;
    }
    do {
        result = PCX_PrintBoth(job, firstSide, docs.front, docs.back, &front->printParams, &back->printParams,
                               docs.frontMode, docs.backMode);
    } while (result && ConfirmNextRecord(1, nullptr));
    // A failed run sends nothing: no card comes out that is not marked.
    const bool closed = jobs.Close(job, result == 0);
    std::uint32_t failure = 0;
    if (!result)
        failure = PCX_GetLastError(docs.front) ? PCX_GetLastError(docs.front) : PCX_GetLastError(docs.back);
    else if (!closed) {
        // The job's end failed (the spooler could not take it whole): its
        // cards are not known to be printed.
        result = 0;
        failure = qn::pcx::kPrintFailed;
    }
    return Finish(result, failure, {kFrontPrintedItem, kBackPrintedItem});
}

int CCardPrinter::PrintTestCard(PCXDOC doc)
{
    doc_ = doc;
    backDoc_ = nullptr;
    PCX_SetPrintOption(doc, outputMethod, gradationOutput);
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    if (!data)
        return 0;
    PcxCardPrintParams& p = data->printParams;
    p.values[0] = p.values[1] = p.values[2] = p.values[7] = 1;
    p.values[3] = p.values[6] = p.values[8] = p.values[9] = 0;
    ids_ = {ADL_GetRidNow(1)};
    position_ = 0;
    total_ = 1;
    const int result = PCX_Print(doc, &p);
    if (!result)
        showError_(PCX_GetLastError(doc));
    return result;
}
