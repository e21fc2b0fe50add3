// The paper and view settings of a card handed to the engine again, and the
// address record shown on a new or loaded sheet.
#include <cstdlib>
#include <cstring>

#include "card/AddresseeSide.h"
#include "card/BackgroundCopy.h"
#include "card/CardDocument.h"
#include "card/LayoutDataHelpers.h"
#include "card/PaperClass.h"
#include "card/SenderLayoutSwitch.h"
#include "card/UndoStorageLock.h"

// Gathers the paper part of a document record into the block that PCX_SetDocumentPaper takes;
// PutPaper is the way back. Width and height come from the right and bottom of paperRect, which
// presumes a rectangle that starts at 0,0.
PcxPaperSettings PaperOf(const PcxDocumentData& record) {
    PcxPaperSettings paper{};
    // An underlay paper goes out as id -1 whatever paperId holds. PutPaper skips the id when it is
    // -1, so the recorded id survives a round trip.
    paper.paperId = record.underlayPaper ? -1 : record.paperId;
    paper.width = record.paperRect.right;
    paper.height = record.paperRect.bottom;
    paper.documentDirection = record.documentDirection;
    paper.postalBoxCount = record.postalBoxCount;
    paper.senderMode = record.senderMode;
    paper.labelWord = record.labelWord;
    paper.paperWord520 = record.paperWord520;
    paper.paperOrientation = record.paperOrientation;
    paper.pageShift = record.pageShift;
    paper.pageShiftSide = record.pageShiftSide;
    // detail is a raw byte copy of the members from labelCounts up to documentDirection. If that
    // stretch of the record changes size and detail does not follow, the build stops here instead
    // of the copy shifting fields.
    static_assert(sizeof paper.detail == offsetof(PcxDocumentData, documentDirection) -
                                             offsetof(PcxDocumentData, labelCounts));
    std::memcpy(paper.detail, record.labelCounts, sizeof paper.detail);
    return paper;
}

void PutPaper(PcxDocumentData& record, const PcxPaperSettings& paper) {
    if (paper.paperId != -1)
        record.paperId = paper.paperId;
    record.paperRect.right = paper.width;
    record.paperRect.bottom = paper.height;
    record.documentDirection = paper.documentDirection;
    record.postalBoxCount = paper.postalBoxCount;
    record.senderMode = paper.senderMode;
    record.labelWord = paper.labelWord;
    record.paperWord520 = paper.paperWord520;
    record.paperOrientation = paper.paperOrientation;
    record.pageShift = paper.pageShift;
    record.pageShiftSide = paper.pageShiftSide;
    std::memcpy(record.labelCounts, paper.detail, sizeof paper.detail);
}

bool CCardDocument::SetPaper(PCXDOC document, const PcxPaperSettings& paper, const std::int32_t margins[4]) const {
    // Four margins of -1 are a marker for the minimum margins; a single other value among them
    // skips this step. When the minimum cannot be read, the paper is still set below.
    if (margins[0] == -1 && margins[1] == -1 && margins[2] == -1 && margins[3] == -1) {
        int left = 0, top = 0, right = 0, bottom = 0;
        PCXDOC active = GetActiveDoc();
        if (active && PCX_GetMinMargin(document, &left, &top, &right, &bottom))
            PCX_SetDocumentMargin(active, left, top, right, bottom);
    }
    if (!PCX_SetDocumentPaper(document, &paper, margins))
        return false;
    // The background is set again so that it fits the new paper.
    const PcxDocumentData* record = PCX_GetDocumentData(document);
    // The record is fetched after the paper has been set, so the background copied from it is the
    // one that goes with the record's present state.
    if (!record)
        return false;
    const CBackgroundCopy background(record->documentBackground);
    return PCX_SetDocumentBackground(document, background.get()) != 0;
}

// Takes the settings out of the record into locals first and then hands them back to the engine:
// paper, pane, zoom and background, in that order. The setters run on the record's own document,
// so reading a value between them could pick up something already changed.
bool CCardDocument::ReapplyDocumentSettings(PCXDOC document, bool redrawOff) const {
    const PcxDocumentData* record = PCX_GetDocumentData(document);
    if (!record)
        return false;
    if (redrawOff)
        PCX_SetAutoRedraw(document, 0);
    const PcxPaperSettings paper = PaperOf(*record);
    const std::int32_t margins[4] = {record->paperMargins.left, record->paperMargins.top, record->paperMargins.right,
                                     record->paperMargins.bottom};
    std::int32_t pane[16] = {};
    // Relies on twelve 32-bit values lying in a row from viewKind on. The four after them come
    // from other places in the record and fill slots 12 to 15 by hand.
    std::memcpy(pane, &record->viewKind, 12 * sizeof(std::int32_t));
    pane[12] = record->frameLinesInEffect;
    pane[13] = record->frameLinesShown;
    pane[14] = record->centreLineShown;
    pane[15] = record->gridOrigin;
    const std::int32_t zoom[3] = {record->zoomByPercent, record->fitMode, record->zoomPercent};
    const CBackgroundCopy background(record->documentBackground);
    // The chain stops at the first failure. SetPaper already sets the background once; it is set
    // again at the end from the copy made before the first change, after pane and zoom are in
    // place.
    const bool done = SetPaper(document, paper, margins) && PCX_SetDocumentPane(document, pane) &&
                      PCX_SetDocumentZoom(document, zoom) && PCX_SetDocumentBackground(document, background.get());
    // Redraw comes back on after a failure too, which is why the result is held in done rather
    // than returned from the chain.
    if (redrawOff)
        PCX_SetAutoRedraw(document, 1);
    return done;
}

namespace {

// Papers the program no longer offers on either side, whatever their entries say.
constexpr int kWithdrawnPapers[] = {31, 70, 138, 139, 144, 634};

// "name,variant", or the name alone when the entry has no variant.
std::wstring PaperNameWithVariant(int key) {
    // Both texts come from the paper dictionary as UTF-16. On Windows wchar_t is also 16 bits
    // wide, so copying unit by unit keeps the text intact.
    const std::u16string name = PaperEntryText(key, kPaperNameItem);
    const std::u16string variant = PaperEntryText(key, kPaperProductItem);
    std::wstring text(name.begin(), name.end());
    if (!variant.empty())
        text += L"," + std::wstring(variant.begin(), variant.end());
    return text;
}

}  // namespace

// Answers 1 when the paper is offered for the card's side, 0 when it is not, and -1 when it is
// withdrawn. A missing record or a negative paper id, which has no entry to ask, counts as 1.
int CCardDocument::CheckPaperSupport(PCXDOC document) {
    const PcxDocumentData* record = PCX_GetDocumentData(document);
    if (!record || record->paperId < 0)
        return 1;
    for (int withdrawn : kWithdrawnPapers)
        if (record->paperId == withdrawn)
            return -1;
    // Side 1 and the other sides have separate entries, so one paper can be offered on one side
    // and refused on the other. A failed lookup gives 0, as does a value other than 1.
    const std::int32_t items[1] = {record->side == 1 ? kPaperSelectItem : kPaperListedItem};
    std::int32_t offered = 0;
    return PCX_DicGetData(record->paperId, items, 1, &offered) && offered == 1 ? 1 : 0;
}

// Returns the id of the replacement paper and both names, or -1 when there is none. oldName is
// filled before the substitute is looked up, so a caller that gets -1 can still name the old paper
// if the record has one.
int CCardDocument::DescribePaperSubstitute(PCXDOC document, std::wstring& oldName, std::wstring& newName) {
    oldName.clear();
    newName.clear();
    const PcxDocumentData* record = PCX_GetDocumentData(document);
    if (!record || record->paperId < 0)
        return -1;
    oldName = PaperNameWithVariant(record->paperId);
    const std::int32_t items[1] = {kPaperSubstituteItem};
    std::int32_t substitute = -1;
    if (!PCX_DicGetData(record->paperId, items, 1, &substitute) || substitute < 0)
        return -1;
    newName = PaperNameWithVariant(substitute);
    return substitute;
}

// The result depends on the path taken: 0 for no record or a paper without the needed behaviour, 1
// for an own size, the paper id for a side other than 0, and otherwise the mode. The record
// changes on the last path alone.
int CCardDocument::ReapplyOrientation(PCXDOC document, int mode) {
    PcxDocumentData* record = PCX_GetDocumentData(document);
    if (!record)
        return 0;
    if (record->paperId == -1)
        return 1;  // a paper of the user's own size keeps its orientation
    if (record->side != 0)
        return record->paperId;
    if (PCX_GetPaperBehavior(record->paperId, 31) != 2)
        return 0;
    // Mode 3 is stored as direction 2 while the caller still gets 3 back; other modes are stored
    // as they are.
    record->documentDirection = mode == 3 ? 2 : mode;
    return mode;
}

bool CCardDocument::FillAddresseePreview(PCXDOC document) {
    CCardSheet* sheet = GetActiveSheet();
    if (!sheet || !document)
        return false;
    if (sheet->m_addresseePreview)
        return true;
    // The mark is set before the work, so the fill is tried once per sheet. Later calls return
    // true at once, whatever the first try gave.
    sheet->m_addresseePreview = true;
    if (!m_addresseeSide)
        return false;
    // Both guards are named locals so that they last until ShowRecord has returned; unnamed
    // temporaries would end on their own lines.
    const CKeepModifiedState keep(document);
    const CUndoStorageLock undo(document);
    return m_addresseeSide->ShowRecord(-1, -1) == 0;
}

// RefreshItemLabels is not told which document to work on, so a document other than the active one
// is turned away, along with cards whose side is not 0 or that have no sender.
bool CCardDocument::ShowNewCardSender(PCXDOC document) {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!m_addresseeSide || !record || record->side != 0 || record->senderMode == kNoSender ||
        document != GetActiveDoc())
        return false;
    const CKeepModifiedState keep(document);
    const CUndoStorageLock undo(document);
    return m_addresseeSide->RefreshItemLabels(true, true) == 0;
}

bool CCardDocument::NeedsAddresseeSide(PCXDOC document) const {
    const PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!record)
        return false;
    // A reply card's sender half, a card with a sender frame, or a front card
    // that prints a sender.
    PCXDOC active = GetActiveDoc();
    return IsSpecialLayoutPaper(document) || (active && FindAreaOfType(active, kSenderFrameArea) >= 0) ||
           (record->side == 0 && record->senderMode != kNoSender);
}

bool CCardDocument::PrepareAddresseeSide(PCXDOC document) {
    PcxDocumentData* record = document ? PCX_GetDocumentData(document) : nullptr;
    if (!m_addresseeSide || !record)
        return false;
    const CUndoStorageLock undo(document);
    const CKeepModifiedState keep(document);
    // Failures are gathered here rather than returned at once: the labels are refreshed even when
    // the sender layout could not be set, and the caller still learns that something failed.
    bool prepared = true;
    const int senderFrame = FindAreaOfType(document, kSenderFrameArea);
    if (record->side == 1) {
        // A back card prints no sender. (A sender frame on a back card is
        // left as it is: the program never makes one there.)
        if (senderFrame < 0)
            record->senderMode = kNoSender;
    } else if (record->senderMode != kNoSender) {
        // The sender frame keeps its own direction; without one the card's
        // direction holds. A sender the user switched off stays off.
        const PcxAreaRecord* frame = senderFrame >= 0 ? PCX_GetAreaData(document, senderFrame) : nullptr;
        const int direction = frame ? frame->writingDirection : GetDocumentSenderDirection(document);
        prepared = SetSenderLayout(document, direction, false) == 0;
    }
    // The sender frames show the current sender's fields, laid out again.
    if (document == GetActiveDoc() && m_addresseeSide->RefreshItemLabels(true, false) != 0)
        prepared = false;
    return prepared;
}
