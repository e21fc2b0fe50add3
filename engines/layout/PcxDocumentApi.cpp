// Documents, files, errors, flags and modes, and the document record.
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "layout/PcxApiSupport.h"
#include "layout/core/CardFileIo.h"
#include "layout/core/ObjectFrameHost.h"
#include "layout/core/PageExtent.h"
#include "layout/core/PictureCheck.h"
#include "layout/core/RecordFields.h"
#include "layout/core/RecordText.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/ElementSizeRates.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprData.h"

using namespace qn::pcx;
using namespace qn::pcx::api;

namespace {

// Package sessions: a load through one is a sample load (no file binding).
struct Session {
    // Filled by PCS_SetData once the handle has been found among the open documents. The session
    // does not own the document, and PCS_Close deletes only the session.
    PCXDOC doc = nullptr;
};
// Holds the address of each session that PCS_Open has created and PCS_Close has not yet deleted. A
// session handle is looked up here before it is dereferenced, so a stale or foreign pointer is
// only compared, not followed.
std::set<Session*>& Sessions()
{
    static std::set<Session*> sessions;
    return sessions;
}

}  // namespace

// The painter belongs to the engine, so one function serves every document. SaveWith calls it on
// each save, and passing null makes later saves go without a thumbnail.
void qn::pcx::SetThumbnailFunction(bool (*paint)(const void* document, std::vector<std::uint8_t>& png))
{
    Engine::Instance().thumbnailFunction = paint;
}

// The pointer is kept as given and ownership stays with the caller, who must replace it, for
// example with null, before destroying the events object.
bool qn::pcx::SetDocumentEvents(PCXDOC doc, DocumentEvents* events)
{
    return WithDoc(doc, false, [&](Document& d) {
        d.events = events;
        return true;
    });
}

// Both hooks are engine-wide and are overwritten together, so a caller changing only one must pass
// the other again or it is lost.
void PCX_API PCX_SetInitFunction(PCX_DOCINIT documentInit, PCX_AREAINIT areaInit)
{
    TheEngine().documentInit = documentInit;
    TheEngine().areaInit = areaInit;
}

PCXDOC PCX_API PCX_Open(void)
{
    return Guarded<PCXDOC>(nullptr, [] { return HandleOf(TheEngine().Open()); });
}

void PCX_API PCX_Close(PCXDOC doc)
{
    WithDocVoid(doc, [&](Document& d) {
        // The backup is dropped first because this step still needs the document. Once the engine
        // has closed it, d must not be used again.
        DropAutomaticBackup(d);
        TheEngine().Close(&d);
    });
}

int PCX_API PCX_Clear(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) {
        d.Clear();
        return Flag(d, kOk);
    });
}

int PCX_API PCX_IsEmpty(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) {
        // Zero comes back for a filled document as well as for a handle that does not resolve, so
        // lastError is set to kOk here to let the caller tell the two apart.
        d.lastError = kOk;
        return d.IsEmpty() ? 1 : 0;
    });
}

int PCX_API PCX_Load(PCXDOC doc, PcxFileRequest* request, PCSSESSION session)
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!request)
            return Flag(d, kInvalidArgument);
        // The session counts only while it is in the open set. A null, closed or unknown session
        // turns the call into an ordinary load instead of failing it.
        const bool fromPackage = session && Sessions().count(reinterpret_cast<Session*>(session));
        Engine::BusyScope busy(&d);
        const std::uint32_t code = LoadCardFile(TheEngine(), d, *request, fromPackage);
        // The code is stored whatever the outcome, and IsLoadSuccess, not a comparison with kOk,
        // decides the return value. A caller that needs the detail reads it through
        // PCX_GetLastError.
        d.lastError = code;
        return IsLoadSuccess(code) ? 1 : 0;
    });
}

int PCX_API PCX_ImportZRD(PCXDOC doc, PcxFileRequest* /*request*/)
{
    // No description of the word processor's format exists.
    return WithDoc(doc, 0, [](Document& d) { return Flag(d, kNotCardFile); });
}

// Common body of the three save entry points, which differ only in the SaveKind they pass. The
// thumbnail is painted before the file is written and handed over with it.
static int SaveWith(PCXDOC doc, PcxFileRequest* request, std::uint32_t flags, SaveKind kind)
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!request)
            return Flag(d, kInvalidArgument);
        std::vector<std::uint8_t> thumbnail;
        // A painter that reports failure may have left part of an image in the vector, so it is
        // emptied. The save still goes ahead, just as it does when no painter is set.
        if (TheEngine().thumbnailFunction && !TheEngine().thumbnailFunction(HandleOf(&d), thumbnail))
            thumbnail.clear();
        return Flag(d, SaveCardFile(d, *request, flags, kind, thumbnail));
    });
}

int PCX_API PCX_Save(PCXDOC doc, PcxFileRequest* request, std::uint32_t flags)
{
    return SaveWith(doc, request, flags, SaveKind::Save);
}

int PCX_API PCX_SaveAs(PCXDOC doc, PcxFileRequest* request, std::uint32_t flags)
{
    return SaveWith(doc, request, flags, SaveKind::SaveAs);
}

int PCX_API PCX_SaveCopyAs(PCXDOC doc, PcxFileRequest* request, std::uint32_t flags)
{
    return SaveWith(doc, request, flags, SaveKind::SaveCopy);
}


// Rebinds the document to another path without opening or reading a file. Unlike most calls here
// it returns 0 for success and the error code itself for failure, also when the handle does not
// resolve.
int PCX_API PCX_ReplaceDocumentInformation(PCXDOC doc, const PcxChar* path, int mode)
{
    return WithDoc(doc, static_cast<int>(kInvalidArgument), [&](Document& d) {
        const std::u16string p(View(path));
        // Mode is checked only when there is a path: 3 binds read-only and 4 binds writable. An
        // empty path removes the binding and is accepted with any mode.
        if (!p.empty() && mode != 3 && mode != 4) {
            d.lastError = kInvalidArgument;
            return static_cast<int>(kInvalidArgument);
        }
        d.boundPath = p;
        d.boundReadOnly = mode == 3;
        AssignText(d.Record().fileName, p);
        // The title is the file name without its folder and last extension, so
        // "cards/summer.v2.dat" gives "summer.v2". An empty path gives an empty title.
        AssignText(d.Record().title, p.empty() ? std::u16string() : PathText(PathOf(p).stem()));
        d.lastError = kOk;
        return 0;
    });
}

const PcxChar* PCX_API PCX_GetBackupFileName(PCXDOC doc)
{
    // Static so that the pointer returned for an unresolved handle stays valid after the call. For
    // a real document the pointer leads into its own backupPath, so callers must copy the text
    // before that path changes or the document closes.
    static const std::u16string none;
    return WithDoc<const PcxChar*>(doc, AsPcx(none.c_str()),
                                   [](Document& d) -> const PcxChar* { return AsPcx(d.backupPath.c_str()); });
}

const PcxChar* PCX_API PCX_GetFileName(PCXDOC doc)
{
    return WithDoc<const PcxChar*>(doc, nullptr, [](Document& d) -> const PcxChar* {
        d.lastError = kOk;
        // The pointer is the record's own text and is not a copy, so it lasts only until the name
        // is replaced or the document closes. Null is returned only when the handle does not
        // resolve; a document without a name gets the static text below.
        if (d.Record().fileName.text)
            return d.Record().fileName.text;
        static const std::u16string untitled = u"無題";
        return AsPcx(untitled.c_str());
    });
}

// Builds a two-level array with rows numbered from 1, where item 1 is the face and item 2 its
// replacement. Two notices thus fill [1][1], [1][2], [2][1] and [2][2]. With no notices the list
// comes back empty and the call still succeeds.
int PCX_API PCX_GetNotifyFontInfo(PCXDOC doc, CSprData* outList)
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!outList)
            return Flag(d, kInvalidArgument);
        qn::spr::InitAssoc(outList);
        std::int32_t row = 1;
        for (const auto& [face, replacement] : d.fontNotices) {
            CSprData index(row++);
            for (std::int32_t item : {1, 2}) {
                CSprData key(item);
                CSprData text;
                text.SetText(item == 1 ? face : replacement);
                // The path runs from the outer key to the inner one, row first and then item;
                // swapping them would transpose the list. If an element cannot be set, the rows
                // already written stay in outList.
                const CSprData* keys[] = {&index, &key};
                if (qn::spr::SetElementByPath(outList, &text, 2, keys) != 0)
                    return Flag(d, kOutOfMemory);
            }
        }
        return Flag(d, kOk);
    });
}

int PCX_API PCX_SaveBackup(PCXDOC doc)
{
    // Returns 0 for success and -1 for failure, not the 1 and 0 of the ordinary save calls. The
    // precise code is left in lastError.
    return WithDoc(doc, -1, [](Document& d) {
        d.lastError = SaveAutomaticBackup(TheEngine(), d);
        return d.lastError == kOk ? 0 : -1;
    });
}

void PCX_API PCX_GetAutoBackupInfo(PCXDOC doc, int* done, int* lapseSeconds)
{
    WithDocVoid(doc, [&](Document& d) {
        // A document without unsaved edits counts as done even if no backup was taken, because
        // there is nothing to back up. Either output pointer may be null and is then skipped.
        if (done)
            *done = (d.Backuped() || !d.EditFlag()) ? 1 : 0;
        // The 64-bit count is capped before it is narrowed, so a lapse of 3,000,000,000 seconds is
        // reported as 2,147,483,647 and does not turn negative.
        if (lapseSeconds)
            *lapseSeconds = static_cast<int>(std::min<std::int64_t>(d.SecondsSinceChange(), 0x7FFFFFFF));
        d.lastError = kOk;
    });
}

int PCX_API PCX_CheckV6MergeFile(PCXDOC doc, const PcxChar*, const PcxChar*)
{
    return WithDoc(doc, 0, [](Document& d) { return Flag(d, kNotCardFile); });
}

int PCX_API PCX_ConvertV6MergeFileToCSV(PCXDOC doc, const PcxChar*, const PcxChar*, const PcxChar*)
{
    return WithDoc(doc, 0, [](Document& d) { return Flag(d, kNotCardFile); });
}

PCSSESSION PCX_API PCS_Open(void)
{
    return Guarded<PCSSESSION>(nullptr, [] {
        auto* s = new Session;
        Sessions().insert(s);
        return reinterpret_cast<PCSSESSION>(s);
    });
}

int PCX_API PCS_SetData(PCSSESSION session, PCXDOC doc)
{
    auto* s = reinterpret_cast<Session*>(session);
    // Membership is tested before s is dereferenced further down. The error goes to the
    // process-wide code because the document handle may be the very thing that failed to resolve.
    if (!Sessions().count(s) || !TheEngine().Find(doc)) {
        TheEngine().processLastError = kInvalidArgument;
        return 0;
    }
    s->doc = doc;
    return 1;
}

void PCX_API PCS_Close(PCSSESSION session)
{
    auto* s = reinterpret_cast<Session*>(session);
    // The erase result guards the delete: a null, unknown or already closed session is not in the
    // set and is passed over.
    if (Sessions().erase(s))
        delete s;
}

// Reading the code does not reset it, so repeated calls give the same answer until another
// operation on the document changes it.
std::uint32_t PCX_API PCX_GetLastError(PCXDOC doc)
{
    if (Document* d = TheEngine().Find(doc))
        return d->lastError;
    const std::uint32_t code = TheEngine().processLastError;
    // An unresolved handle must not look like success, so a process code of zero is turned into
    // kInvalidArgument.
    return code ? code : kInvalidArgument;
}

int PCX_API PCX_GetLastErrorEX(PCXDOC doc, CSprData* value)
{
    if (!value)
        return 0;
    // The return value tells only whether the code was written, not whether there was an error.
    // The code is stored as a signed number, so one with its top bit set reads as negative.
    value->SetLong(static_cast<std::int32_t>(PCX_GetLastError(doc)));
    return 1;
}

int PCX_API PCX_GetEditFlag(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) { return d.EditFlag() ? 1 : 0; });
}

void PCX_API PCX_SetEditFlag(PCXDOC doc, int on)
{
    WithDocVoid(doc, [&](Document& d) { d.SetEditFlag(on != 0); });
}

int PCX_API PCX_GetBackuped(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) { return d.Backuped() ? 1 : 0; });
}

void PCX_API PCX_SetBackuped(PCXDOC doc, int on)
{
    WithDocVoid(doc, [&](Document& d) { d.SetBackuped(on != 0); });
}

int PCX_API PCX_GetLongValue(PCXDOC doc, int n)
{
    return WithDoc(doc, 0, [&](Document& d) { return d.LongValue(n); });
}

void PCX_API PCX_SetLongValue(PCXDOC doc, int n, int value)
{
    WithDocVoid(doc, [&](Document& d) { d.SetLongValue(n, value); });
}

void PCX_API PCX_SetStateFlag(PCXDOC doc, int bits)
{
    WithDocVoid(doc, [&](Document& d) { d.SetStateFlag(bits); });
}

void PCX_API PCX_ClearStateFlag(PCXDOC doc, int bits)
{
    WithDocVoid(doc, [&](Document& d) { d.ClearStateFlag(bits); });
}

// Off calls nest. After off, off, on, on the counter runs 1, 2, 1, 0, and only the last call
// redraws. A surplus on call finds the counter at 0 and does nothing, so it cannot cancel a later
// off. The view is tested last so that the count also falls in a document without one.
void PCX_API PCX_SetAutoRedraw(PCXDOC doc, int on)
{
    WithDocVoid(doc, [&](Document& d) {
        if (!on)
            ++d.modes.autoRedrawOff;
        else if (d.modes.autoRedrawOff > 0 && --d.modes.autoRedrawOff == 0 && d.view)
            d.view->Redraw();
    });
}

void PCX_API PCX_Redraw(PCXDOC doc)
{
    WithDocVoid(doc, [](Document& d) {
        // The autoRedrawOff counter is not consulted here: an explicit request goes to the view
        // even while automatic redraw is off.
        if (d.view)
            d.view->Redraw();
        d.lastError = kOk;
    });
}

void PCX_API PCX_SetAllLayoutFlag(PCXDOC doc, int on)
{
    WithDocVoid(doc, [&](Document& d) { d.modes.allLayout = on != 0; });
}

void PCX_API PCX_SetForceUpdate(PCXDOC doc)
{
    // A counter, not a switch: each call must be matched by one PCX_ClearForceUpdate before the
    // mode ends.
    WithDocVoid(doc, [](Document& d) { ++d.modes.forceUpdate; });
}

void PCX_API PCX_ClearForceUpdate(PCXDOC doc)
{
    WithDocVoid(doc, [](Document& d) {
        // Without this test an unmatched clear would take the counter below zero, and the next
        // PCX_SetForceUpdate would only bring it back to 0.
        if (d.modes.forceUpdate > 0)
            --d.modes.forceUpdate;
    });
}

void PCX_API PCX_SetFitIllustFrame(PCXDOC doc, int on)
{
    WithDocVoid(doc, [&](Document& d) { d.modes.fitIllustFrame = on != 0; });
}

void PCX_API PCX_SetFrameResizeType(PCXDOC doc, int type)
{
    WithDocVoid(doc, [&](Document& d) {
        // Any other type leaves the current one in force. The function returns nothing, so a
        // caller learns of the refusal only through lastError.
        if (type == 1 || type == 2)
            d.modes.frameResizeType = type;
        d.lastError = (type == 1 || type == 2) ? kOk : kInvalidArgument;
    });
}

void PCX_API PCX_SetZoomMode(PCXDOC doc, int mode)
{
    WithDocVoid(doc, [&](Document& d) { d.modes.zoomMode = mode; });
}

PcxDocumentData* PCX_API PCX_GetDocumentData(PCXDOC doc)
{
    return WithDoc<PcxDocumentData*>(doc, nullptr, [](Document& d) {
        d.lastError = kOk;
        // This is the live record and not a copy. Writes through the pointer take effect at once
        // but skip the StoreDocumentBefore and MarkChanged steps that PCX_SetDocumentPaper
        // performs, and the pointer is good only while the document is open.
        return &d.Record();
    });
}

// Works in two halves. Everything is checked first, while the record is still untouched, so a
// refused call changes nothing; then the undo state is stored, the record is written, and frames
// are moved if the card itself has moved on the page.
int PCX_API PCX_SetDocumentPaper(PCXDOC doc, const PcxPaperSettings* paper, const std::int32_t margins[4])
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!paper || !margins)
            return Flag(d, kInvalidArgument);
        std::int32_t width = paper->width, height = paper->height;
        // An id of zero or more takes its size from the dictionary and overrides the width and
        // height passed in. A negative id means a free size, which is used as given and recorded
        // as -1.
        if (paper->paperId >= 0) {
            std::int32_t size[2] = {0, 0};
            if (!TheEngine().Dictionary().Get(paper->paperId, 5, size, false))
                return Flag(d, kInvalidArgument);
            width = size[0];
            height = size[1];
        }
        const bool known = (paper->documentDirection >= 1 && paper->documentDirection <= 3) &&
                           (paper->postalBoxCount == 5 || paper->postalBoxCount == 7) &&
                           (paper->senderMode == 1 || paper->senderMode == 2 || paper->senderMode == 4) &&
                           paper->pageShiftSide >= 0 && paper->pageShiftSide <= 3 && paper->pageShift >= 0;
        if (!known || width <= 0 || height <= 0 || width > 1000000 || height > 1000000)
            return Flag(d, kInvalidArgument);
        PcxRect m{margins[0], margins[1], margins[2], margins[3]};
        // Only all four margins at -1 ask for the default. A single -1 among other values stays
        // negative and is refused below.
        if (m.left == -1 && m.top == -1 && m.right == -1 && m.bottom == -1)
            m = {0, 0, 0, 0};  // the printer's minimum; none known in the portable core
        // Margins are checked against the sheet as it is turned, while the record keeps the
        // unturned size next to the orientation. A 1000 by 1480 sheet with a nonzero orientation
        // is checked as 1480 by 1000, so left and right margins of 700 each fit.
        const std::int32_t w = paper->paperOrientation ? height : width;
        const std::int32_t h = paper->paperOrientation ? width : height;
        // The sums are made in 64 bits because two large margins could overflow 32. Equality is
        // refused too, so some width and height are left between the margins.
        if (m.left < 0 || m.top < 0 || m.right < 0 || m.bottom < 0 ||
            static_cast<std::int64_t>(m.left) + m.right >= w || static_cast<std::int64_t>(m.top) + m.bottom >= h)
            return Flag(d, kRectOutOfRange);
        // Must come before the first write to the record, or the stored state would already
        // contain the new paper.
        d.StoreDocumentBefore();
        PcxDocumentData& r = d.Record();
        // Read now because r is a reference to the live record: after the assignments below the
        // old origin could no longer be worked out.
        const PageOffset cardBefore = CardOriginOnPage(r);
        r.paperId = paper->paperId >= 0 ? paper->paperId : -1;
        r.paperRect = {0, 0, width, height};
        r.documentDirection = paper->documentDirection;
        r.postalBoxCount = paper->postalBoxCount;
        r.senderMode = paper->senderMode;
        r.labelWord = paper->labelWord;
        r.paperWord520 = paper->paperWord520;
        r.paperOrientation = paper->paperOrientation;
        r.pageShift = paper->pageShift;
        r.pageShiftSide = paper->pageShiftSide;
        std::memcpy(r.labelCounts, paper->detail, sizeof paper->detail);
        r.paperMargins = m;
        // Needs the new paper size, orientation and margins, so it has to follow all the
        // assignments above.
        d.RecomputePrintRect();
        d.MarkChanged();
        // A flap opened or closed on the card's left or top moves the card on
        // the page, and every frame with it.
        const PageOffset cardAfter = CardOriginOnPage(r);
        // If the card's origin goes from x 0 to x 200, dx is 200 and a frame spanning 100 to 500
        // moves to 300 to 700. Its size does not change.
        const std::int32_t dx = cardAfter.x - cardBefore.x, dy = cardAfter.y - cardBefore.y;
        std::uint32_t failed = kOk;
        // The offset test sits in the loop condition, so when the card has not moved no frame is
        // touched or laid out again.
        for (int i = 0; (dx != 0 || dy != 0) && i < d.AreaCount(); ++i) {
            PcxRect& rect = d.AreaAt(i)->Live().rect;
            // A left edge of -1 is a marker and not a position; adding the offset would turn it
            // into an ordinary coordinate.
            if (rect.left == -1)
                continue;
            rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
            const std::uint32_t code = text::LayoutAndKeep(d, i, &TheEngine().Dictionary(), text::EngineMetrics());
            // Keeps the first error while the remaining frames are still moved, since stopping
            // would leave some at the old offset. The new paper stays in place even when a layout
            // fails.
            if (failed == kOk)
                failed = code;
        }
        return Flag(d, failed);
    });
}

int PCX_API PCX_SetDocumentMargin(PCXDOC doc, int left, int top, int right, int bottom)
{
    return WithDoc(doc, 0, [&](Document& d) { return Flag(d, d.SetMargins({left, top, right, bottom})); });
}

int PCX_API PCX_SetDocumentPane(PCXDOC doc, const std::int32_t pane[16])
{
    return WithDoc(doc, 0, [&](Document& d) { return Flag(d, d.SetPane(pane)); });
}

int PCX_API PCX_SetDocumentZoom(PCXDOC doc, const std::int32_t zoom[3])
{
    return WithDoc(doc, 0, [&](Document& d) { return Flag(d, d.SetZoom(zoom)); });
}

int PCX_API PCX_SetDocumentBackground(PCXDOC doc, const PcxDocBackground* background)
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!background)
            return Flag(d, kInvalidArgument);
        std::shared_ptr<Picture> picture;
        // Only kinds 3 and 4 carry a picture; the others pass a null one. The file is read before
        // SetBackground is called, so an unreadable file leaves the present background as it was.
        if (background->kind == 3 || background->kind == 4) {
            picture = std::make_shared<Picture>();
            picture->sourceName = TextOf(background->picturePath);
            if (const std::uint32_t code = ReadPictureFile(PathOf(picture->sourceName), picture->bytes))
                return Flag(d, code);
        }
        return Flag(d, d.SetBackground(*background, std::move(picture)));
    });
}

int PCX_API PCX_GetUndecoratedFrameCount(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) { return static_cast<int>(d.undecoratedFrames); });
}

int PCX_API PCX_GetUnreadableObjectCount(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) {
        const ObjectFrameHost& host = GetObjectFrameHost();
        int count = 0;
        for (int i = 0; i < d.AreaCount(); ++i) {
            const Area* area = d.AreaAt(i);
            // Only object frames that hold storage are counted. If the host supplies no readable
            // callback, every one of those counts as unreadable; a frame without storage never
            // does.
            if (area->Live().areaType == kObjectFrameType && area->objectStorage &&
                !(host.readable && host.readable(*area->objectStorage)))
                ++count;
        }
        d.lastError = kOk;
        return count;
    });
}

std::uint32_t PCX_API PCX_CheckDocumentBackground(PCXDOC doc)
{
    // Returns the error code itself, so kOk means the background is usable or needs no picture.
    // The handle that does not resolve gives kInvalidArgument.
    return WithDoc(doc, std::uint32_t{kInvalidArgument}, [](Document& d) -> std::uint32_t {
        const std::int32_t kind = d.Record().documentBackground.kind;
        if (kind != 3 && kind != 4)
            return kOk;
        const auto& picture = d.Pictures().background;
        // The check is made on the bytes kept with the document, not on the file on disk, so a
        // file deleted after loading does not matter here.
        if (!picture || picture->bytes.empty())
            return kFileNotFound;
        return CheckPictureBytes(picture->bytes);
    });
}

void PCX_API PCX_ResetMarginLineColor(PCXDOC doc)
{
    WithDocVoid(doc, [](Document& d) { d.lastError = kOk; });
}

int PCX_API PCX_GetSitae(PCXDOC doc, PcxSitaeRecord* out)
{
    return WithDoc(doc, 0, [&](Document& d) {
        const auto& underlay = d.Pictures().underlay;
        if (!out || !underlay)
            return Flag(d, kInvalidArgument);
        // Clearing the record first also supplies the terminator: a name of 300 units is cut to
        // 259, and the zero after them ends the text.
        std::memset(out, 0, sizeof *out);
        const std::size_t n = std::min<std::size_t>(underlay->sourceName.size(), 259);
        std::memcpy(out->fileName, underlay->sourceName.data(), n * sizeof(PcxChar));
        out->flags = d.Pictures().underlayVisible ? 1 : 0;
        return Flag(d, kOk);
    });
}

int PCX_API PCX_SetSitae(PCXDOC doc, const PcxChar* path)
{
    return WithDoc(doc, 0, [&](Document& d) {
        // Null is the request to remove the underlay. An empty string is not null and goes on to
        // the file read like any other path.
        if (!path) {
            d.Pictures().underlay.reset();
            d.MarkChanged();
            return Flag(d, kOk);
        }
        // The new picture is built aside and swapped in only after its bytes have been read, so a
        // failed read keeps the underlay already there.
        auto picture = std::make_shared<Picture>();
        picture->sourceName = std::u16string(View(path));
        if (const std::uint32_t code = ReadPictureFile(PathOf(picture->sourceName), picture->bytes))
            return Flag(d, code);
        d.Pictures().underlay = std::move(picture);
        d.MarkChanged();
        return Flag(d, kOk);
    });
}

int PCX_API PCX_IsOrgSitae(PCXDOC doc)
{
    // The answer is 1 when no underlay has been set and 0 when there is one, the reverse of what a
    // test for presence would give.
    return WithDoc(doc, 0, [](Document& d) { return d.Pictures().underlay ? 0 : 1; });
}

int PCX_API PCX_GetSitaeVisible(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) { return d.Pictures().underlayVisible ? 1 : 0; });
}

void PCX_API PCX_SetSitaeVisible(PCXDOC doc, int visible)
{
    // Visibility is stored apart from the picture, so it survives replacing or removing the
    // underlay. Unlike PCX_SetSitae, this does not call MarkChanged.
    WithDocVoid(doc, [&](Document& d) { d.Pictures().underlayVisible = visible != 0; });
}

void PCX_API PCX_SetPrintOption(PCXDOC doc, int outputMethod, int gradation)
{
    WithDocVoid(doc, [&](Document& d) {
        // Both values are checked before either is stored, so a bad gradation does not let a new
        // output method through. Methods run from 0 to 2 and gradation is 0 or 1.
        if (outputMethod < 0 || outputMethod > 2 || gradation < 0 || gradation > 1) {
            d.lastError = kInvalidArgument;
            return;
        }
        d.printOptions = {outputMethod, gradation};
        d.lastError = kOk;
    });
}

int PCX_API PCX_GetPrintingObjectCount(PCXDOC doc)
{
    // Printing is synchronous: no job of a document is ever left queued.
    return WithDoc(doc, -1, [](Document& d) {
        d.lastError = kOk;
        return 0;
    });
}

void PCX_API PCX_PrintingObjectDelete(PCXDOC doc, int)
{
    WithDocVoid(doc, [](Document& d) { d.lastError = kOk; });
}

int PCX_API PCX_GetMaxSimeiSizeRate(PCXDOC doc, int side, int)
{
    return WithDoc(doc, -1, [&](Document& d) {
        // A negative rate marks a side the table does not accept. It is returned unchanged, with
        // kInvalidArgument in lastError.
        const std::int32_t rate = text::MaxNameSizeRate(side);
        d.lastError = rate < 0 ? kInvalidArgument : kOk;
        return rate;
    });
}

int PCX_API PCX_GetElemSizeRate(PCXDOC doc, int elementKind, int side, int)
{
    return WithDoc(doc, -1, [&](Document& d) {
        // The side is used only to reject invalid values, by the same test as
        // PCX_GetMaxSimeiSizeRate. For an accepted side the rate depends on the element kind
        // alone.
        const std::int32_t rate = text::MaxNameSizeRate(side) < 0 ? -1 : text::ElementSizeRate(elementKind);
        d.lastError = rate < 0 ? kInvalidArgument : kOk;
        return rate;
    });
}
