/*
 * Decides which of a side's card documents prints an address record, and tests those documents
 * before a run. A record must pass the print filter; its mark text then becomes a number counted
 * from 1, and one less is the document index. GetRowPrintDocument puts a position lookup in front
 * of that choice, while CheckRecordDocuments repeats it over a range or the selection and passes
 * each distinct document to CheckRecordDocument with one shared baseline. FollowRecordDocument
 * uses the same mark to switch the card window.
 */
#include "print/RecordPrintDocument.h"

#include <windows.h>

#include <utility>

#include "addressbook/Adl.h"
#include "address/card/core/RecordOperations.h"
#include "card/CardDocument.h"
#include "card/FrameEditing.h"
#include "card/PrintPanelSheets.h"
#include "runtime/core/SprData.h"

namespace {

constexpr int kFrontDocumentMark = 174, kBackDocumentMark = 175;
constexpr int kTurnedSideways = 3;
constexpr int kMultiUpBehavior = 64;
constexpr int kAnswerSkipMark = 5;
constexpr std::uint32_t kNoRecordAtPosition = 0x01010001;

bool ReadDocumentMark(int record, int side, std::u16string& out)
{
    CSprData value;
    if (!ADL_GetRecordItem(record, 2, side ? kBackDocumentMark : kFrontDocumentMark, value, 1))
        return false;
    out = value.ToText().Str();
    return true;
}

// Display positions first..last, last -1 or past the list meaning its end.
int LastPosition(int last)
{
    // With 20 records, 5 stays 5, while -1 and 25 both become 20. A last of 0 stays 0 and gives an
    // empty range.
    const int count = ADL_GetRecordCount(-3, -3, -1);
    return last >= 0 && last <= count ? last : count;
}

}  // namespace

int GetRecordPrintDocument(int record, const RecordDocumentQuery& query, MissingDocumentAsk* missing)
{
    // The filter comes first, so a record left out by it never raises the question about a missing
    // document.
    if (!ShouldPrintRecord(record, query.side, query.filter))
        return -1;
    std::u16string mark;
    if (!ReadDocumentMark(record, query.side, mark))
        return -1;
    // 0: "設定なし" or no mark at all; never printed on this road.
    const int n = DocMarkNumber(mark);
    if (n <= 0)
        return -1;
    // Tested before query.wanted, so even a run for a single document asks about records that name
    // a missing one.
    if (n > query.documents) {
        if (!missing)
            return -1;
        if (!missing->ask) {
            missing->cancel = true;
            return -1;
        }
        // With 3 documents, a record marked 4 uses bit 4. Once that question is answered with yes,
        // later records marked 4 return here without asking again.
        const std::uint32_t bit = 1u << n;
        if (missing->asked & bit)
            return -1;
        // Skipping and cancelling both end in -1; the caller has to look at missing->cancel to
        // know that the run must stop.
        if (missing->ask(mark) == kAnswerSkipMark)
            missing->asked |= bit;
        else
            missing->cancel = true;
        return -1;
    }
    // Mark 3 gives index 2. With wanted 0 that record returns -1, with wanted 2 or -1 it returns
    // 2.
    const int index = n - 1;
    return query.wanted != -1 && query.wanted != index ? -1 : index;
}

int GetRowPrintDocument(int position, const RecordDocumentQuery& query, MissingDocumentAsk* missing,
                        const std::function<void(std::uint32_t)>& showError)
{
    const int record = ADL_ChgRdno2Rid(position, -3, -3, -1);
    if (record == -1) {
        if (showError)
            showError(kNoRecordAtPosition);
        return -1;
    }
    return GetRecordPrintDocument(record, query, missing);
}

bool CheckRecordDocument(PCXDOC doc, int wanted, PrintCheckResult& result, RecordDocumentBaseline& baseline)
{
    const PcxDocumentData* data = doc ? PCX_GetDocumentData(doc) : nullptr;
    // A document without data does not block, and it leaves the baseline unset for the next one.
    if (!data)
        return true;
    std::int32_t width = data->paperRect.right - data->paperRect.left;
    std::int32_t height = data->paperRect.bottom - data->paperRect.top;
    // Sizes are compared as printed: a 100 x 148 paper turned sideways counts as 148 x 100. It
    // matches an upright 148 x 100 document in size, and then only the orientation flag is set.
    if (data->documentDirection == kTurnedSideways)
        std::swap(width, height);
    if (!baseline.set) {
        // The first document skips the comparisons but still goes through the paper, barcode and
        // content tests below.
        baseline = {true, width, height, data->documentDirection, data->paperId};
    } else {
        if (width != baseline.width || height != baseline.height) {
            result.paperRectDiffers = true;
            return false;
        }
        // Turned sideways or not is what counts, not which upright direction.
        if ((data->documentDirection == kTurnedSideways) != (baseline.direction == kTurnedSideways))
            result.orientationDiffers = true;
    }
    // Multi-up paper blocks only a run over any document; a run for one wanted document lets it
    // pass.
    if (wanted == -1 && PCX_GetPaperBehavior(data->paperId, kMultiUpBehavior)) {
        result.multiUpPaper = true;
        return false;
    }
    if (data->paperId != baseline.paperId)
        result.paperDiffers = true;
    if (!IsBarcodeInReadableArea(doc)) {
        result.barcodeOutside = true;
        return false;
    }
    if (PCX_GetAreaCount(doc) == 0 && !data->hasPrintedContent) {
        result.nothingToPrint = true;
        return false;
    }
    return true;
}

bool CheckRecordDocuments(const CCardDocument& cards, int first, int last, const RecordDocumentQuery& query,
                          PrintCheckResult& result)
{
    // Bit numbers here are indexes from 0, unlike MissingDocumentAsk::asked, which uses mark
    // numbers: mark 1 is bit 0 here and bit 1 there.
    std::uint32_t checked = 0;
    RecordDocumentBaseline baseline;
    bool ok = true;
    const auto check = [&](int record) {
        // Made anew for each record, so one missing document does not end the check. It also
        // leaves ok alone: the caller must read result.missingDocument besides the return value.
        MissingDocumentAsk missing;  // no question: a missing document only sets the flag
        const int index = GetRecordPrintDocument(record, query, &missing);
        if (missing.cancel)
            result.missingDocument = true;
        if (index < 0 || (checked & (1u << index)))
            return;
        checked |= 1u << index;
        // The loop goes on after a blocking document, so result gathers the flags of all documents
        // named.
        if (!CheckRecordDocument(SideDocument(cards, query.side, index), query.wanted, result, baseline))
            ok = false;
    };
    if (first == -1 && last == -1) {
        for (int n = 1, count = ADL_CntSelRecord(); n <= count; ++n) {
            const int record = ADL_ChgSelno2Rid(n);
            if (record != -1)
                check(record);
        }
        return ok;
    }
    // Only -1 for both ends means the selection; first -1 with last 5 checks positions 1 to 5.
    // Positions without a record are passed over silently.
    for (int position = first < 1 ? 1 : first, end = LastPosition(last); position <= end; ++position) {
        const int record = ADL_ChgRdno2Rid(position, -3, -3, -1);
        if (record != -1)
            check(record);
    }
    return ok;
}

RecordDocumentQuery CurrentSideQuery(const CCardDocument& cards, const PrintFilterOptions& filter)
{
    RecordDocumentQuery query;
    // Kind 1 is the back; every other kind counts as the front.
    query.side = cards.GetCurrentKind() == 1 ? 1 : 0;
    query.documents = cards.CountSheetsOfKind(query.side);
    query.filter = filter;
    return query;
}

PCXDOC SideDocument(const CCardDocument& cards, int side, int index)
{
    if (index < 0 || index >= cards.CountSheetsOfKind(side))
        return nullptr;
    return cards.GetDoc(cards.FindSheet(side, index));
}

bool SelectSideDocument(CCardDocument& cards, int side, int index)
{
    const int at = cards.FindSheet(side, index);
    if (index < 0 || at >= cards.GetCount())
        return false;
    // The index alone is not enough: the kind shown must match as well before the switch can be
    // left out.
    if (at == cards.GetActiveIndex() && cards.GetCurrentKind() == side)
        return true;
    // Success needs both a nonzero answer and the wanted sheet being active afterwards.
    return cards.SelectSheet(side, index, false) != 0 && cards.GetActiveIndex() == at;
}

int RecordDocumentMark(int record, int side)
{
    std::u16string mark;
    if (!ReadDocumentMark(record, side, mark))
        return -1;
    return DocMarkNumber(mark);
}

bool FollowRecordDocument(CCardDocument& cards)
{
    if (!IsPerRecordDocumentMode())
        return false;
    const int side = cards.GetCurrentKind() == 1 ? 1 : 0;
    const int n = RecordDocumentMark(ADL_GetRidNow(1), side);
    // Covers an unreadable record (-1), no mark (0) and a mark beyond the side's documents.
    if (n <= 0 || n > cards.CountSheetsOfKind(side))
        return false;
    // False because nothing switches, and the wait cursor is not shown for it.
    if (cards.FindSheet(side, n - 1) == cards.GetActiveIndex())
        return false;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const bool switched = SelectSideDocument(cards, side, n - 1);
    SetCursor(previous);
    return switched;
}
