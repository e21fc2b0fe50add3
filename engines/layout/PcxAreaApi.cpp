// Areas, elements, selection, the pictures of picture frames and undo.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "layout/ObjectFrameEdits.h"
#include "layout/PcxApiSupport.h"
#include "layout/core/BarcodeRanges.h"
#include "layout/core/FrameClipboard.h"
#include "layout/core/MemoryBlock.h"
#include "layout/core/ObjectFrameHost.h"
#include "layout/core/PictureOutline.h"
#include "layout/core/RecordText.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/TextLayout.h"

using namespace qn::pcx;
using namespace qn::pcx::api;

namespace {

// Runs body(document, area) for a valid area index.
template <typename R, typename F>
R WithArea(PCXDOC doc, int index, R failure, F&& body)
{
    // A bad handle is recorded as the process's last error and a bad index as the document's.
    // Either way body does not run, so it can use the area reference without a null check.
    return WithDoc(doc, failure, [&](Document& d) -> R {
        Area* area = d.AreaAt(index);
        if (!area) {
            d.lastError = kInvalidArgument;
            return failure;
        }
        return body(d, *area);
    });
}

// A negative index stands for the selection; zero or above names one area, selected or not. An
// empty selection is no error and gives kOk.
std::uint32_t DeleteSelected(Document& d, int index)
{
    if (index >= 0)
        return d.DeleteArea(index, true);
    // Walks from the last area down because a deletion shifts the areas above it. With 1 and 3
    // selected, deleting 3 first leaves 1 where it was. The first failure ends the loop, and this
    // loop does not bring back the areas deleted before it.
    for (int i = d.AreaCount() - 1; i >= 0; --i)
        if (d.IsSelected(i))
            if (const std::uint32_t code = d.DeleteArea(i, true))
                return code;
    return kOk;
}

// z-order moves: 0 top, 1 bottom, 2 one up, 3 one down, 4 above the card's
// background, 5 under it, of the area at index or (-1) of every selected
// area, keeping their order among themselves.
std::uint32_t MoveInZOrder(Document& d, int index, int op)
{
    if (op < 0 || op > 5)
        return kInvalidArgument;
    // Areas are remembered by uid, not index, because every move shifts indexes; the loops below
    // look the index up again just before they use it.
    std::vector<std::uint64_t> moved;
    for (int i = 0; i < d.AreaCount(); ++i)
        if (index >= 0 ? i == index : d.IsSelected(i))
            moved.push_back(d.AreaAt(i)->Uid());
    // Covers both an index outside the card and an empty selection, and returns before an undo
    // group is opened.
    if (moved.empty())
        return kInvalidArgument;
    // The two background moves change each area's side of the background through
    // SetBehindBackground (true for op 5) and leave the index arithmetic below unused.
    if (op >= 4) {
        d.GroupUndo(true);
        std::uint32_t code = kOk;
        for (std::uint64_t uid : moved)
            if ((code = d.SetBehindBackground(d.IndexOfUid(uid), op == 5)) != kOk)
                break;
        // Reached after a break as well, so a failed step does not leave the group open.
        d.GroupUndo(false);
        // The redraw does not depend on code: when a later area fails, the earlier ones have
        // already changed.
        if (d.view && d.modes.autoRedrawOff == 0)
            d.view->Redraw();
        return code;
    }
    // Going up, the topmost moves first so that the others keep their order.
    if (op == 0 || op == 2)
        std::reverse(moved.begin(), moved.end());
    d.GroupUndo(true);
    std::uint32_t code = kOk;
    // Counts the frames already sent to the top or bottom, so that the next one lands beside them
    // instead of in front of or behind them.
    int placed = 0;
    for (std::uint64_t uid : moved) {
        const int from = d.IndexOfUid(uid);
        const int last = d.AreaCount() - 1;
        int to = from;
        // With five areas and 1 and 3 moved to the top, the reversed list sends 3 to index 4 and
        // then 1 to index 3, so 3 stays above 1. To the bottom, 1 goes to 0 and then 3 to 1. The
        // single steps are clamped at the ends: with 3 and 4 moved one up, 4 stays at 4, and 3 is
        // skipped below because its target holds a moved frame.
        switch (op) {
        case 0: to = last - placed++; break;
        case 1: to = placed++; break;
        case 2: to = std::min(from + 1, last); break;
        default: to = std::max(from - 1, 0); break;
        }
        // A frame never jumps over a moved neighbour.
        if ((op == 2 || op == 3) && to != from &&
            std::find(moved.begin(), moved.end(), d.AreaAt(to)->Uid()) != moved.end())
            continue;
        // A failure ends the loop but falls through to the closing of the undo group; moves made
        // before it are not taken back here.
        if ((code = d.MoveArea(from, to)) != kOk)
            break;
    }
    d.GroupUndo(false);
    return code;
}

}  // namespace

int PCX_API PCX_GetAreaCount(PCXDOC doc)
{
    return WithDoc(doc, -1, [](Document& d) {
        d.lastError = kOk;
        return d.AreaCount();
    });
}

// Returns the address of the area's live record, not a copy, so writes through the pointer change
// the area at once. The committed record stays separate: PCX_GetFrameRectZuri reads that one.
PcxAreaRecord* PCX_API PCX_GetAreaData(PCXDOC doc, int index)
{
    return WithArea<PcxAreaRecord*>(doc, index, nullptr, [](Document& d, Area& a) {
        d.lastError = kOk;
        return &a.Live();
    });
}

// The result is the count CreateArea fills in, 0 when it leaves it alone; the reason for a failure
// is in the last error.
int PCX_API PCX_CreateNewArea(PCXDOC doc, const std::int32_t pair[2])
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!pair) {
            d.lastError = kInvalidArgument;
            return 0;
        }
        int count = 0;
        d.lastError = d.CreateArea(pair[0], pair[1], count);
        return count;
    });
}

// Works on one index and does not turn -1 into the selection as PCX_Delete does. It passes false
// as DeleteArea's second argument, where PCX_Delete and PCX_Delete2 pass true.
int PCX_API PCX_DeleteArea(PCXDOC doc, int index)
{
    return WithDoc(doc, 0, [&](Document& d) { return Flag(d, d.DeleteArea(index, false)); });
}

void PCX_API PCX_BackupData(PCXDOC doc, int index)
{
    WithDocVoid(doc, [&](Document& d) { d.lastError = d.Backup(index); });
}

// Lays out the area after the program has changed its live record. For a picture frame the
// pictures named by the record are taken first, because the layout works with the area's
// photoFrame; if they cannot be had, no layout is tried.
int PCX_API PCX_LayoutExecute(PCXDOC doc, int index)
{
    return WithDoc(doc, 0, [&](Document& d) {
        // A picture frame reads the photo frame and mask its record names.
        Area* area = d.AreaAt(index);
        // The index may name no area: the test then yields false, the picture steps are skipped,
        // and the layout call is left to judge the index.
        const bool pictureFrame = area && area->Live().areaType == 5;
        // Copied before TakePhotoFramePictures overwrites the member, so that a failed layout can
        // put the earlier photo frame back.
        const PhotoFrame before = pictureFrame ? area->photoFrame : PhotoFrame{};
        if (pictureFrame)
            if (const std::uint32_t code = TakePhotoFramePictures(area->Live(), area->photoFrame))
                return Flag(d, code);
        const std::uint32_t code = text::LayoutAndKeep(d, index, &TheEngine().Dictionary(), text::EngineMetrics());
        if (code && pictureFrame)
            area->photoFrame = before;
        // Redraws after a successful layout, and not while a view is absent or autoRedrawOff is
        // non-zero.
        if (!code && d.view && d.modes.autoRedrawOff == 0)
            d.view->Redraw();
        return Flag(d, code);
    });
}

// A hidden type and a type outside 0 to 12 both give 0; the last error tells them apart, kOk for
// the hidden one and kInvalidArgument for the other.
int PCX_API PCX_IsVisibleAreaType(PCXDOC doc, int areaType)
{
    return WithDoc(doc, 0, [&](Document& d) {
        d.lastError = kOk;
        if (areaType < 0 || areaType > 12)
            return Flag(d, kInvalidArgument);
        return d.IsTypeVisible(areaType) ? 1 : 0;
    });
}

// Does two searches: with areaIndex -1 the pair is looked up among the card's areas, otherwise
// among the elements of that area.
int PCX_API PCX_GetNumber(PCXDOC doc, const std::int32_t pair[2], int areaIndex)
{
    return WithDoc(doc, -1, [&](Document& d) {
        // Starts as not found, so a null pair, an index without an area and a search without a
        // match all end as a negative result with kInvalidArgument.
        int result = -1;
        if (pair && areaIndex == -1)
            result = d.IndexOfTypeNumber(pair[0], pair[1]);
        else if (pair && d.AreaAt(areaIndex))
            result = d.AreaAt(areaIndex)->FindElement(pair[0], pair[1]);
        d.lastError = result < 0 ? kInvalidArgument : kOk;
        return result;
    });
}

// Measured from the live record, so changes the program has written but not yet laid out already
// count.
int PCX_API PCX_GetMaxCharSize(PCXDOC doc, int areaIndex)
{
    return WithArea(doc, areaIndex, -1, [](Document& d, Area& a) {
        d.lastError = kOk;
        return text::MaxCharSize(a.Live().rect, text::StyleFromRecord(a.Live()));
    });
}

namespace {

// The largest line or character spacing for characters of charSize.
template <typename Query>
int MaxSpacing(PCXDOC doc, int areaIndex, int charSize, Query query)
{
    // Carries the checks shared by the two spacing calls; query is the measuring function and gets
    // the live rectangle, the style made from the record and a charSize above zero.
    return WithArea(doc, areaIndex, -1, [&](Document& d, Area& a) {
        if (charSize <= 0) {
            d.lastError = kInvalidArgument;
            return -1;
        }
        d.lastError = kOk;
        return query(a.Live().rect, text::StyleFromRecord(a.Live()), charSize);
    });
}

}  // namespace

int PCX_API PCX_GetMaxLineSpace(PCXDOC doc, int areaIndex, int charSize)
{
    return MaxSpacing(doc, areaIndex, charSize, text::MaxLineSpace);
}

int PCX_API PCX_GetMaxCharSpace(PCXDOC doc, int areaIndex, int charSize)
{
    return MaxSpacing(doc, areaIndex, charSize, text::MaxCharSpace);
}

// Stores the position in the document's modes and nothing else; on a live document the last error
// keeps its earlier value.
void PCX_API PCX_SetInsertPosition(PCXDOC doc, int x, int y)
{
    WithDocVoid(doc, [&](Document& d) {
        d.modes.insertX = x;
        d.modes.insertY = y;
    });
}

int PCX_API PCX_MoveFrame(PCXDOC doc, int index, int op)
{
    return WithDoc(doc, 0, [&](Document& d) {
        // The scope object lives until the lambda returns, so it spans all the moves and the
        // redraw, and it also ends when an exception leaves.
        Engine::BusyScope busy(&d);
        return Flag(d, MoveInZOrder(d, index, op));
    });
}

// Accepts two combinations: percent 100 with mode 1 for the picture's natural size, and percent -1
// with mode 0 for a size in proportion, worked out from the present width and height. Others, and
// areas without a readable picture, are refused.
int PCX_API PCX_FrameRetio(PCXDOC doc, int index, int percent, int mode)
{
    return WithArea(doc, index, 0, [&](Document& d, Area& a) {
        text::PictureView view;
        if (!((percent == 100 && mode == 1) || (percent == -1 && mode == 0)) || !text::PictureViewOf(a, view))
            return Flag(d, kInvalidArgument);
        // The view's geometry changes; the program takes it into the record.
        const PcxRect& r = a.Live().rect;
        std::int32_t w = 0, h = 0;
        if (mode == 1)
            text::NaturalFrameSize(view, w, h);
        else
            text::ProportionalFrameSize(view, r.right - r.left, r.bottom - r.top, w, h);
        if (w <= 0 || h <= 0)
            return Flag(d, kInvalidArgument);
        // The top left corner stays and the size is added to it: a frame at 1000, 500 with a new
        // size of 3000 by 2000 becomes 1000, 500, 4000, 2500. It is stored by frame id, which is
        // how PCX_GetFrameRectZuri finds it; the live record is not touched.
        d.viewRects[a.Live().frameId] = PcxRect{r.left, r.top, r.left + w, r.top + h};
        if (d.view)
            d.view->Redraw();
        return Flag(d, kOk);
    });
}

int PCX_API PCX_GetFrameRectZuri(PCXDOC doc, int index, PcxRect* out)
{
    // The view's geometry of the frame: what it moved or resized, else the
    // committed rectangle.
    return WithArea(doc, index, 0, [&](Document& d, Area& a) {
        if (!out)
            return Flag(d, kInvalidArgument);
        // The fallback is the committed rectangle, so a change written to the live record but not
        // yet committed does not show in this answer.
        const auto it = d.viewRects.find(a.Live().frameId);
        *out = it != d.viewRects.end() ? it->second : a.Committed().record.rect;
        return Flag(d, kOk);
    });
}

int PCX_API PCX_GetBarcodeMoveRange(PCXDOC doc, PcxRect* out, int which)
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!out || (which != 0 && which != 1))
            return Flag(d, kInvalidArgument);
        // Filled as a local first, so the caller's rectangle stays untouched when the card has no
        // such range. For which, 0 asks for the allowed range and 1 for the forbidden one.
        PcxRect range{};
        if (!BarcodeRangeOf(d.Record(), which == 0 ? BarcodeRange::Allowed : BarcodeRange::Forbidden, range))
            return Flag(d, kInvalidArgument);
        *out = range;
        return Flag(d, kOk);
    });
}

// Refused once the frame has object storage, since the description serves to make the object. The
// words are copied, so the caller keeps its buffer, and a second call replaces the earlier words.
int PCX_API PCX_SetObjectDescription(PCXDOC doc, int index, const std::uint16_t* words, int count)
{
    return WithArea(doc, index, 0, [&](Document& d, Area& a) {
        if (a.Live().areaType != kObjectFrameType || a.objectStorage || !words || count <= 0) {
            d.lastError = kInvalidArgument;
            return 0;
        }
        a.objectDescription.assign(words, words + count);
        d.lastError = kOk;
        return 1;
    });
}

// A null label clears the stored text; otherwise the text is copied up to its terminating zero.
// The call sets the field without laying out or redrawing.
int PCX_API PCX_SetIconLabel(PCXDOC doc, int index, const PcxChar* label)
{
    return WithArea(doc, index, 0, [&](Document& d, Area& a) {
        if (a.Live().areaType != kObjectFrameType) {
            d.lastError = kInvalidArgument;
            return 0;
        }
        a.iconLabel = label ? std::u16string(reinterpret_cast<const char16_t*>(label)) : std::u16string();
        d.lastError = kOk;
        return 1;
    });
}

// Runs the verb in three stages: the frame must hold a stored object, the host must offer a verb
// function, and the storage it hands back goes to KeepObjectStorage, which makes the undo step.
// Storage that comes back unchanged counts as success without a step.
int PCX_API PCX_DoVerb(PCXDOC doc, int index, int verb)
{
    return WithArea(doc, index, 0, [&](Document& d, Area& a) {
        const ObjectFrameHost& host = GetObjectFrameHost();
        if (a.Live().areaType != kObjectFrameType || !a.objectStorage) {
            d.lastError = kInvalidArgument;
            return 0;
        }
        if (!host.verb) {
            d.lastError = kObjectProgramMissing;
            return 0;
        }
        // The verb writes its result here and not into the area, so the output of a failed verb is
        // simply dropped. Without a view the verb gets a null window.
        std::vector<std::uint8_t> after;
        if (const std::uint32_t code = host.verb(*a.objectStorage, verb, d.view ? d.view->NativeWindow() : nullptr, after)) {
            d.lastError = code;
            return 0;
        }
        d.lastError = KeepObjectStorage(d, index, std::move(after));
        return d.lastError == kOk ? 1 : 0;
    });
}

void PCX_API PCX_SetSampleWhereabouts(PCXDOC doc, int index, int value)
{
    WithArea(doc, index, 0, [&](Document& d, Area& a) {
        a.SetSampleWhereabouts(value);
        return Flag(d, kOk);
    });
}

// Needs no document: the number itself serves as the frame id, and every negative number becomes
// -1.
int PCX_API PCX_IndexToFrameID(int, int number) { return number < 0 ? -1 : number; }

// The way back from a frame id to an area index. A kind with bit 0x8000 set, such as 0x8001, is
// answered with -1 without a search.
int PCX_API PCX_GetNumberFromZuri(PCXDOC doc, int kind, int number)
{
    return WithDoc(doc, -1, [&](Document& d) {
        const int index = (kind & 0x8000) ? -1 : d.IndexOfFrameId(number);
        d.lastError = index < 0 ? kInvalidArgument : kOk;
        return index;
    });
}

int PCX_API PCX_ElementCount(PCXDOC doc, int areaIndex)
{
    return WithArea(doc, areaIndex, -1, [](Document& d, Area& a) {
        d.lastError = kOk;
        return a.ElementCount();
    });
}

// The pointer leads to the area's own element, so writes through it change the element directly; a
// number without an element gives null and kInvalidArgument.
PcxElementRecord* PCX_API PCX_GetElementData(PCXDOC doc, int areaIndex, int number)
{
    return WithArea<PcxElementRecord*>(doc, areaIndex, nullptr, [&](Document& d, Area& a) {
        PcxElementRecord* e = a.ElementAt(number);
        d.lastError = e ? kOk : kInvalidArgument;
        return e;
    });
}

// The same kind and index cannot be added to an area twice through this call: a first 3, 2 is
// accepted and a second one refused, so PCX_GetNumber, which searches by the same pair, has one
// match to find.
int PCX_API PCX_CreateNewElement(PCXDOC doc, int areaIndex, const std::int32_t pair[2])
{
    return WithArea(doc, areaIndex, 0, [&](Document& d, Area& a) {
        // Elements belong to the address-side frames; kinds 0-8, indexes 0-4.
        if (!pair || a.Live().areaType > 4 || pair[0] < 0 || pair[0] > 8 || pair[1] < 0 || pair[1] > 4 ||
            a.FindElement(pair[0], pair[1]) >= 0) {
            d.lastError = kInvalidArgument;
            return 0;
        }
        d.lastError = kOk;
        return a.AddElement(pair[0], pair[1]);
    });
}

int PCX_API PCX_IsSelected(PCXDOC doc, int index)
{
    // The index goes to the document unchecked and the last error is not updated, so 0 does not
    // tell an unselected area from a wrong index.
    return WithDoc(doc, 0, [&](Document& d) { return d.IsSelected(index) ? 1 : 0; });
}

void PCX_API PCX_SelectArea(PCXDOC doc, int index, int select)
{
    WithDocVoid(doc, [&](Document& d) {
        Engine::BusyScope busy(&d);
        d.lastError = d.Select(index, select != 0);
    });
}

void PCX_API PCX_ReleaseSelect(PCXDOC doc)
{
    WithDocVoid(doc, [](Document& d) {
        Engine::BusyScope busy(&d);
        d.ReleaseSelection();
    });
}

int PCX_API PCX_GetFIDOfCurrentSelectFrame(PCXDOC doc)
{
    return WithDoc(doc, -1, [](Document& d) { return d.CurrentSelectFrameId(); });
}

int PCX_API PCX_GetEnableSelectEvent(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) { return d.SelectEventsEnabled() ? 1 : 0; });
}

// The copy comes first and the deletion depends on it, so frames that could not be copied stay on
// the card. If the deletion then fails, the clipboard keeps the new copy.
int PCX_API PCX_Cut(PCXDOC doc, int index)
{
    return WithDoc(doc, 0, [&](Document& d) {
        Engine::BusyScope busy(&d);
        std::uint32_t code = CopyFrames(d, index, TheFrameClipboard());
        if (code == kOk)
            code = DeleteSelected(d, index);
        return Flag(d, code);
    });
}

int PCX_API PCX_Copy(PCXDOC doc, int index)
{
    return WithDoc(doc, 0, [&](Document& d) { return Flag(d, CopyFrames(d, index, TheFrameClipboard())); });
}

int PCX_API PCX_Paste(PCXDOC doc)
{
    return WithDoc(doc, 0, [&](Document& d) {
        Engine::BusyScope busy(&d);
        const std::uint32_t code = PasteFrames(d, TheFrameClipboard());
        if (code == kOk && d.view)
            d.view->Redraw();
        return Flag(d, code);
    });
}

int PCX_API PCX_Delete(PCXDOC doc, int index)
{
    return WithDoc(doc, 0, [&](Document& d) {
        Engine::BusyScope busy(&d);
        return Flag(d, DeleteSelected(d, index));
    });
}

// Takes one area by index, without the step from a negative index to the selection that PCX_Delete
// has; the third argument is ignored.
int PCX_API PCX_Delete2(PCXDOC doc, int index, int)
{
    return WithDoc(doc, 0, [&](Document& d) {
        Engine::BusyScope busy(&d);
        return Flag(d, d.DeleteArea(index, true));
    });
}

namespace {

// The shown picture of a picture frame; false (with the code stored) when the
// area is no picture frame or holds no readable picture.
bool ShownPicture(Document& d, Area& a, text::PictureView& view)
{
    // The type is tested first, so PictureViewOf runs for picture frames alone; view holds usable
    // values only when the result is true.
    const bool ok = a.Live().areaType == 5 && text::PictureViewOf(a, view);
    d.lastError = ok ? kOk : kInvalidArgument;
    return ok;
}

// The counterpart of Flag for calls that return the code itself: here 0 means success, while Flag
// returns 1 for it.
int Code(Document& d, std::uint32_t code)
{
    d.lastError = code;
    return static_cast<int>(code);
}

// Changes the shown picture and its frame through edit(view, frame), then
// lays the area out, which records the change as one undo step; a failed
// layout leaves the area as it was.
template <typename Edit>
int EditPicture(PCXDOC doc, int index, Edit&& edit)
{
    // The path is: read the shown picture into view, let edit change view and a copy of the frame,
    // write both into the area, lay it out, and restore on failure. An edit that returns a code
    // has touched only local copies, so nothing needs restoring then.
    return WithArea(doc, index, static_cast<int>(kInvalidArgument), [&](Document& d, Area& a) {
        text::PictureView view;
        if (!ShownPicture(d, a, view))
            return Code(d, kInvalidArgument);
        PcxRect frame = a.Live().rect;
        if (const std::uint32_t refused = edit(view, frame))
            return Code(d, refused);
        // Holding this pointer keeps the old picture alive after SetPicture replaces it, which is
        // what makes the restore below possible.
        const std::shared_ptr<const Picture> before = a.PictureData();
        const PcxRect beforeRect = a.Live().rect;
        // The stored picture is shared and const, so it is copied and the copy changed; other
        // holders of the old one see no difference.
        auto next = std::make_shared<Picture>(*before);
        next->rotation = view.rotation;
        next->mirror = view.mirror;
        std::copy(std::begin(view.viewport), std::end(view.viewport), next->viewport);
        a.SetPicture(std::move(next));
        a.Live().rect = frame;
        // Has to follow both writes, since it lays out and records what the area holds at that
        // moment.
        const std::uint32_t code = text::LayoutAndKeep(d, index, &TheEngine().Dictionary(), text::EngineMetrics());
        if (code) {
            a.SetPicture(before);
            a.Live().rect = beforeRect;
        }
        return Code(d, code);
    });
}

}  // namespace

int PCX_API PCX_GetPictureSize(PCXDOC doc, int area, PcxSize* out)
{
    return WithArea(doc, area, static_cast<int>(kInvalidArgument), [&](Document& d, Area& a) {
        text::PictureView view;
        if (!out || !ShownPicture(d, a, view))
            return Code(d, kInvalidArgument);
        *out = {view.width, view.height};
        return Code(d, kOk);
    });
}

// The viewport array holds the origin in its first two entries and the extent in the last two;
// PCX_SetPictureViewport writes them in the same order.
int PCX_API PCX_GetPictureViewport(PCXDOC doc, int area, PcxPoint* origin, PcxSize* extent)
{
    return WithArea(doc, area, static_cast<int>(kInvalidArgument), [&](Document& d, Area& a) {
        text::PictureView view;
        if (!origin || !extent || !ShownPicture(d, a, view))
            return Code(d, kInvalidArgument);
        *origin = {view.viewport[0], view.viewport[1]};
        *extent = {view.viewport[2], view.viewport[3]};
        return Code(d, kOk);
    });
}

int PCX_API PCX_SetPictureViewport(PCXDOC doc, int area, int x, int y, int w, int h)
{
    return EditPicture(doc, area, [&](text::PictureView& view, PcxRect&) {
        // The extent must be positive, while the origin is taken as given, negative values
        // included.
        if (w <= 0 || h <= 0)
            return kInvalidArgument;
        view.viewport[0] = x;
        view.viewport[1] = y;
        view.viewport[2] = w;
        view.viewport[3] = h;
        return kOk;
    });
}

int PCX_API PCX_GetPicturePress(PCXDOC doc, int area, PcxXYWH* a, PcxXYWH* b)
{
    return WithArea(doc, area, static_cast<int>(kInvalidArgument), [&](Document& d, Area& frame) {
        text::PictureView view;
        if (!a || !b || !ShownPicture(d, frame, view))
            return Code(d, kInvalidArgument);
        // The record keeps edges, and the answer is given as position and size, so width and
        // height are differences of the edges.
        const PcxRect& r = frame.Live().rect;
        *b = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        // The first result starts as zeros and stays so when PlacePicture places nothing, which
        // still counts as success. With a frame at 1000, 500 and a picture drawn from 1200, 600 to
        // 1800, 1000, it becomes 200, 100, 600, 400.
        ImageItem image;
        *a = {0, 0, 0, 0};
        // A: the visible part of the picture, relative to the frame.
        if (text::PlacePicture(view, r, image))
            *a = {image.dest.left - r.left, image.dest.top - r.top, image.dest.right - image.dest.left,
                  image.dest.bottom - image.dest.top};
        return Code(d, kOk);
    });
}

int PCX_API PCX_SetPictureZoomXY(PCXDOC doc, int area, const PcxXYWH* xywh, int)
{
    return EditPicture(doc, area, [&](text::PictureView&, PcxRect& frame) {
        // Position and size are turned into edges: 1000, 500, 3000, 2000 gives a frame from 1000,
        // 500 to 4000, 2500. The viewport is left as it was, so the same part of the picture is
        // kept for the new frame.
        if (!xywh || xywh->w <= 0 || xywh->h <= 0)
            return kInvalidArgument;
        frame = {xywh->x, xywh->y, xywh->x + xywh->w, xywh->y + xywh->h};
        return kOk;
    });
}

void PCX_API PCX_DoChangePicture(PCXDOC doc, int area, int begin)
{
    WithArea(doc, area, 0, [&](Document& d, Area& a) {
        // Exactly 1 sets the mark; every other value, not just 0, clears it.
        a.pictureChanging = begin == 1;
        return Flag(d, kOk);
    });
}

int PCX_API PCX_IsImageDataStoredFrame(PCXDOC doc, int area)
{
    return WithArea(doc, area, 0, [](Document& d, Area& a) {
        d.lastError = kOk;
        return a.PictureData() ? 1 : 0;
    });
}

int PCX_API PCX_GetServerFilename(PCXDOC doc, int area, PcxChar* buffer)
{
    return WithArea(doc, area, 0, [&](Document& d, Area& a) {
        // Set before the checks, so a picture without a server file gives 0 and an empty buffer
        // but no error.
        d.lastError = kOk;
        const auto& p = a.PictureData();
        if (!buffer || !p || p->serverFile.empty()) {
            if (buffer)
                buffer[0] = 0;
            return 0;
        }
        // The buffer has room for 260 characters, one of them the terminator. A name of 300
        // characters is cut to 259, and 259 is returned, so the result does not reveal the cut.
        const std::size_t n = std::min<std::size_t>(p->serverFile.size(), 259);
        std::memcpy(buffer, p->serverFile.data(), n * sizeof(PcxChar));
        buffer[n] = 0;
        return static_cast<int>(n);
    });
}

int PCX_API PCX_SetServerFilename(PCXDOC doc, int area, const PcxChar* path)
{
    return WithArea(doc, area, static_cast<int>(kInvalidArgument), [&](Document& d, Area& a) {
        if (!a.PictureData() || View(path).empty()) {
            d.lastError = kInvalidArgument;
            return static_cast<int>(kInvalidArgument);
        }
        // The picture is shared and const, so the new name goes into a copy that then replaces it.
        auto copy = std::make_shared<Picture>(*a.PictureData());
        copy->serverFile = std::u16string(View(path));
        a.SetPicture(std::move(copy));
        a.Commit();  // a binding to a work file is not an edit
        d.lastError = kOk;
        return 0;
    });
}

int PCX_API PCX_UpdateFromServer(PCXDOC doc, int area)
{
    return WithArea(doc, area, static_cast<int>(kInvalidArgument), [&](Document& d, Area& a) {
        if (!a.PictureData()) {
            d.lastError = kInvalidArgument;
            return static_cast<int>(kInvalidArgument);
        }
        // The file is read into a copy, so a failed read leaves the area with the picture it had.
        auto copy = std::make_shared<Picture>(*a.PictureData());
        if (const std::uint32_t code = ReadPictureFile(PathOf(copy->serverFile), copy->bytes)) {
            d.lastError = code;
            return static_cast<int>(code);
        }
        a.SetPicture(std::move(copy));
        d.lastError = d.Layout(d.IndexOfUid(a.Uid()));
        return static_cast<int>(d.lastError);
    });
}

void* PCX_API PCX_GetImageData(PCXDOC doc, int area)
{
    return WithArea<void*>(doc, area, nullptr, [](Document& d, Area& a) -> void* {
        const auto& p = a.PictureData();
        void* block = p && !p->bytes.empty() ? NewMemoryBlock(p->bytes, true) : nullptr;
        // Separates two causes of a null result: an area without a picture gives kInvalidArgument,
        // a picture for which no block was made gives kOutOfMemory.
        d.lastError = block ? kOk : p ? kOutOfMemory : kInvalidArgument;
        return block;
    });
}

namespace {

// The picture's pixels (mask false) or its mask, decoded anew on each call
// and kept with the area until the next call of the same kind (a caller
// holds both at once); null when the picture cannot be decoded here, and for
// the mask of an opaque picture.
const PcxBitmapRecord* BitmapOf(PCXDOC doc, int area, bool mask)
{
    return WithArea<const PcxBitmapRecord*>(doc, area, nullptr, [&](Document& d, Area& a) -> const PcxBitmapRecord* {
        const auto& p = a.PictureData();
        // Decoding yields pixels and mask together. The wanted one goes into the area's record,
        // which keeps the returned pointer valid after this call, and the other lands in this
        // local and is dropped.
        BitmapRecord other;
        BitmapRecord& record = mask ? a.maskRecord : a.bitmapRecord;
        // The order matters: the picture pointer is tested before its bytes are used, and nothing
        // is decoded for areas that are no picture frames.
        const bool decoded = a.Live().areaType == 5 && p &&
                             (mask ? DecodeBitmap(p->bytes, other, record) : DecodeBitmap(p->bytes, record, other));
        d.lastError = decoded && !record.Empty() ? kOk : kInvalidArgument;
        return d.lastError == kOk ? record.Record() : nullptr;
    });
}

}  // namespace

const PcxBitmapRecord* PCX_API PCX_GetBmdData(PCXDOC doc, int area) { return BitmapOf(doc, area, false); }
const PcxBitmapRecord* PCX_API PCX_GetMaskData(PCXDOC doc, int area) { return BitmapOf(doc, area, true); }

const PcxMetaData* PCX_API PCX_GetMetaData(PCXDOC doc, int area)
{
    return WithArea<const PcxMetaData*>(doc, area, nullptr, [](Document& d, Area& a) -> const PcxMetaData* {
        // The previous record is released before any check, so a pointer from an earlier call for
        // this area is dead even when this call fails.
        a.metaData.reset();
        PictureOutline outline;
        if (a.Live().areaType != 5 || !a.PictureData() || !ReadPictureOutline(a.PictureData()->bytes, outline)) {
            d.lastError = kInvalidArgument;
            return nullptr;
        }
        // The area owns the record and the caller gets a plain pointer into it, good until the
        // next call for the same area at the latest.
        a.metaData = std::make_unique<MetaDataRecord>(outline);
        d.lastError = kOk;
        return a.metaData->Record();
    });
}

// Gives degrees, while PCX_ResetRotatePicture takes quarter turns: 270 here corresponds to 3
// there. An area without a picture also answers 0, with kOk.
int PCX_API PCX_GetRotatePicture(PCXDOC doc, int area)
{
    return WithArea(doc, area, 0, [](Document& d, Area& a) {
        d.lastError = kOk;
        return a.PictureData() ? a.PictureData()->rotation : 0;
    });
}

// 0 means not mirrored, or no picture at all; 1 and 2 are the axes that PCX_MirrorPicture accepts.
int PCX_API PCX_GetMirrorPicture(PCXDOC doc, int area)
{
    return WithArea(doc, area, 0, [](Document& d, Area& a) {
        d.lastError = kOk;
        return a.PictureData() ? a.PictureData()->mirror : 0;
    });
}

// Turns by one quarter from the present position, where PCX_ResetRotatePicture goes to a given
// one. The frame is passed along because a quarter turn changes it together with the view.
int PCX_API PCX_RotatePicture(PCXDOC doc, int area, int direction)
{
    return EditPicture(doc, area, [&](text::PictureView& view, PcxRect& frame) {
        if (direction != 1 && direction != -1)
            return kInvalidArgument;
        text::RotateQuarter(view, direction, frame);
        return kOk;
    });
}

int PCX_API PCX_MirrorPicture(PCXDOC doc, int area, int axis)
{
    return EditPicture(doc, area, [&](text::PictureView& view, PcxRect&) {
        if (axis != 1 && axis != 2)
            return kInvalidArgument;
        text::Mirror(view, axis);
        return kOk;
    });
}

int PCX_API PCX_ResetRotatePicture(PCXDOC doc, int area, int quarterTurns)
{
    return EditPicture(doc, area, [&](text::PictureView& view, PcxRect& frame) {
        if (quarterTurns < 0 || quarterTurns > 3)
            return kInvalidArgument;
        // Turning step by step keeps the viewport and the frame with the
        // picture; the mirror is set apart meanwhile so that it stays as it is.
        const int mirror = view.mirror;
        // Applying the same mirror a second time cancels it, so this call takes it off and the
        // equal call after the turns puts it back.
        if (mirror)
            text::Mirror(view, mirror);
        // The number of forward quarter turns still needed. From 270 degrees to quarterTurns 1 the
        // difference is -180, or -2 quarters; the remainder keeps the minus sign in C++, so 4 is
        // added and the result is 2. From 90 degrees to 0 it is 3.
        const int steps = ((quarterTurns * 90 - view.rotation) / 90 % 4 + 4) % 4;
        for (int i = 0; i < steps; ++i)
            text::RotateQuarter(view, 1, frame);
        if (mirror)
            text::Mirror(view, mirror);
        return kOk;
    });
}

int PCX_API PCX_ResetMirrorPicture(PCXDOC doc, int area, int mirror)
{
    return EditPicture(doc, area, [&](text::PictureView& view, PcxRect&) {
        if (mirror < 0 || mirror > 2)
            return kInvalidArgument;
        // From 1 to 2 both steps run: the first takes mirror 1 off, the second applies 2. From 1
        // to 0 the first step already reaches the target and the second is skipped; when the
        // mirror is already right, neither runs.
        if (view.mirror != mirror && view.mirror != 0)
            text::Mirror(view, view.mirror);  // undo the current one first
        if (view.mirror != mirror)
            text::Mirror(view, mirror);
        return kOk;
    });
}

// Non-zero opens a group and 0 closes it, the same pair of calls MoveInZOrder makes so that
// several changes count as one step.
void PCX_API PCX_GroupUndoStorage(PCXDOC doc, int open)
{
    WithDocVoid(doc, [&](Document& d) { d.GroupUndo(open != 0); });
}

void PCX_API PCX_CancelUndoRecord(PCXDOC doc)
{
    WithDocVoid(doc, [](Document& d) { d.CancelUndo(); });
}

int PCX_API PCX_GetEnableUndoStorage(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) { return d.UndoEnabled() ? 1 : 0; });
}

void PCX_API PCX_SetEnableUndoStorage(PCXDOC doc, int on)
{
    WithDocVoid(doc, [&](Document& d) { d.SetUndoEnabled(on != 0); });
}

void PCX_API PCX_UndoStoreData(PCXDOC doc, int kind, const void* data)
{
    WithDocVoid(doc, [&](Document& d) {
        // Kind 10 reads data as an area record, and nothing checks that it is one, so the caller
        // must pass that type. Kind 6 ignores data, stores the document's state and leaves the
        // last error as it was.
        if (kind == 10)
            d.lastError = d.StoreAreaBefore(static_cast<const PcxAreaRecord*>(data));
        else if (kind == 6)
            d.StoreDocumentBefore();
        else
            d.lastError = kInvalidArgument;
    });
}

void PCX_API PCX_UndoStoreFlag(PCXDOC doc, int kind, int value, int)
{
    WithDocVoid(doc, [&](Document& d) {
        // kUndoFlag is the one kind taken here; other kinds store nothing and set
        // kInvalidArgument.
        if (kind == kUndoFlag)
            d.StoreFlag(value);
        else
            d.lastError = kInvalidArgument;
    });
}

void PCX_API PCX_UndoClear(PCXDOC doc)
{
    WithDocVoid(doc, [](Document& d) { d.ClearUndo(); });
}

int PCX_API PCX_GetUndoSteps(PCXDOC doc, int* undo, int* redo)
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (undo)
            *undo = d.UndoCount();
        if (redo)
            *redo = d.RedoCount();
        return 1;
    });
}

int PCX_API PCX_Undo(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) {
        Engine::BusyScope busy(&d);
        return Flag(d, d.Undo());
    });
}

int PCX_API PCX_Redo(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) {
        Engine::BusyScope busy(&d);
        return Flag(d, d.Redo());
    });
}

// Returns the code itself, 0 for success, unlike PCX_Undo and PCX_Redo, whose 1 means success.
int PCX_API PCX_OnUndoStart(PCXDOC doc)
{
    return WithDoc(doc, static_cast<int>(kInvalidArgument), [](Document& d) {
        d.lastError = d.OnUndoStart();
        return static_cast<int>(d.lastError);
    });
}

// Also answers with a code, 0 for success. The array is passed on as received and must have room
// for two values.
int PCX_API PCX_UndoRestore(PCXDOC doc, std::int32_t values[2])
{
    return WithDoc(doc, static_cast<int>(kInvalidArgument), [&](Document& d) {
        d.lastError = d.UndoRestore(values);
        return static_cast<int>(d.lastError);
    });
}
