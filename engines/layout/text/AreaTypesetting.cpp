/*
 * Builds the display list of each card area and keeps it with the area until it goes stale.
 * LayoutArea is the core: it branches on the area type and fills a list from the live record,
 * changing nothing in the document. LayoutAndKeep has the document commit the area first and then
 * stores the new list; MoveFrameTo and EditFrameText both end in it. CardDisplay refills just the
 * lists whose displayCurrent flag is off. The metrics and the prefecture lookup are shared by the
 * whole process through two plain pointers.
 */
#include "layout/text/AreaTypesetting.h"

#include <algorithm>
#include <utility>

#include "layout/core/Area.h"
#include "layout/core/Engine.h"
#include "layout/core/PaperDictionary.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/PictureHeader.h"
#include "layout/core/PrintPlan.h"
#include "layout/core/RecordText.h"
#include "layout/text/BarcodeFrameLayout.h"
#include "layout/text/StampFrameLayout.h"
#include "layout/text/FrameBackdrop.h"
#include "layout/text/FrameDecoration.h"
#include "layout/text/PhotoFrameLayout.h"
#include "layout/text/SidewaysCard.h"
#include "layout/text/TextLayout.h"

namespace qn::pcx::text {
namespace {

// Any value other than a list of exactly nine words counts as no layout. The last check runs after
// out has been written, so callers may use out only when the result is true.
bool DictionaryBoxes(const PaperDictionary* dictionary, std::int32_t paperId, int item, PostalBoxFrame& out)
{
    if (!dictionary || paperId < 0)
        return false;
    const PaperDictionary::Value* value = dictionary->Find(paperId, item, false);
    const auto* words = value ? std::get_if<std::vector<std::int32_t>>(value) : nullptr;
    // A single -1 means the paper has no such layout.
    if (!words || words->size() != 9)
        return false;
    out = PostalBoxFrame::FromWords(words->data());
    return out.height > 0 && out.firstWidth > 0;
}

// Only the right and bottom edges grow, which relies on the first box being the leftmost and
// topmost. There must be at least one box, since front() of an empty vector is undefined.
PcxRect BoxesRect(const PostalBoxFrame& boxes, int boxCount)
{
    const std::vector<PcxRect> rects = PostalBoxRects(boxes, boxCount);
    PcxRect r = rects.front();
    for (const PcxRect& b : rects) {
        r.right = std::max(r.right, b.right);
        r.bottom = std::max(r.bottom, b.bottom);
    }
    return r;
}

// Frames are laid out on one card: a single label of a label sheet.
void CardSize(const PcxDocumentData& d, std::int32_t& w, std::int32_t& h)
{
    const PrintSheet sheet(d);
    w = sheet.CardWidth();
    h = sheet.CardHeight();
}

std::int32_t CardWidth(const PcxDocumentData& d) { return PrintSheet(d).CardWidth(); }

bool IsTextFrame(std::int32_t type) { return type == 6 || type == 9 || type == 10; }

// Ruling pitch of an empty frame without a size of its own: 5 mm lines.
constexpr std::int32_t kDefaultRulingSize = 500;


// Both pointers are kept as given and never deleted here, so whatever is installed has to outlive
// its use.
const FontMetrics* g_metrics = nullptr;
const PrefectureLookup* g_prefectures = nullptr;

// An area of the right type without such an element is passed over and the search goes on; an
// element with empty text ends it.
std::u16string FirstElementText(Document& document, std::int32_t areaType, std::int32_t kind)
{
    for (int i = 0; i < document.AreaCount(); ++i) {
        Area* area = document.AreaAt(i);
        if (area->Live().areaType != areaType)
            continue;
        const int number = area->FindElement(kind, 0);
        if (const PcxElementRecord* e = area->ElementAt(number))
            return TextOf(e->text);
    }
    return {};
}

}  // namespace

AddressContext CardContext(Document& doc, const PaperDictionary* dictionary)
{
    const PcxDocumentData& document = doc.Record();
    AddressContext c = ContextFromDocument(document);
    c.addresseePostalCode = FirstElementText(doc, 0, 0);
    c.senderAddress = FirstElementText(doc, 3, 1);
    c.prefectures = g_prefectures;
    // The postcard's own boxes, as a drawing aid: the screen shows them, the
    // printer never gets them (the stock has them printed).
    c.guides = true;
    // Five-box cards read items 6 and 8, all others 7 and 9. Where the dictionary has no usable
    // item, the boxes already in the context stay.
    const bool five = c.postalBoxCount == 5;
    PostalBoxFrame boxes;
    if (DictionaryBoxes(dictionary, document.paperId, five ? 6 : 7, boxes))
        c.addresseeBoxes = boxes;
    if (DictionaryBoxes(dictionary, document.paperId, five ? 8 : 9, boxes))
        c.senderBoxes = boxes;
    return c;
}

bool PictureViewOf(const Area& area, PictureView& out)
{
    const auto& picture = area.PictureData();
    PictureHeader header;
    if (!picture || !ReadPictureHeader(picture->bytes, header))
        return false;
    std::int32_t w = PictureUnits(header.width, header.dpiX), h = PictureUnits(header.height, header.dpiY);
    // The remainder of a negative angle is negative in C++, hence the second step: -90 becomes
    // 270, and 450 becomes 90.
    const std::int32_t turn = ((picture->rotation % 360) + 360) % 360;
    // A quarter turn exchanges the sides, so the view gets the size of the picture as shown.
    if (turn == 90 || turn == 270)
        std::swap(w, h);
    out = WholePicture(w, h);
    out.rotation = turn;
    out.mirror = picture->mirror;
    // Without a positive third and fourth value the stored viewport is ignored and the whole
    // picture stays in view.
    if (picture->viewport[2] > 0 && picture->viewport[3] > 0)
        std::copy(std::begin(picture->viewport), std::end(picture->viewport), out.viewport);
    return true;
}

// Types 0 to 4 are address-side frames, 6, 9 and 10 text, 5 pictures, 8 barcodes or stamps. Any
// other type gets its background alone and still returns kOk.
std::uint32_t LayoutArea(Document& document, int index, const AddressContext& context, const FontMetrics& metrics,
                         DisplayList& out)
{
    out.Clear();
    Area* area = document.AreaAt(index);
    if (!area)
        return kInvalidArgument;
    const PcxAreaRecord& r = area->Live();
    AddFrameBackground(r, area->background, index, out);
    if (r.areaType >= 0 && r.areaType <= 4) {
        if (document.Record().documentDirection == kSidewaysDirection) {
            const std::int32_t w = CardWidth(document.Record());
            // Works on a copy, so that the live record keeps its page rectangle while the frame is
            // laid out as on an upright card.
            PcxAreaRecord upright = r;
            upright.rect = SidewaysToUpright(r.rect, w);
            // The whole list turns onto the page, the background with it.
            out.Clear();
            // Made again from the upright rectangle: the background added at the top was already
            // in page coordinates, and the turn below would have moved it to the wrong place.
            AddFrameBackground(upright, area->background, index, out);
            LayoutAddressSideArea(upright, ElementsOf(*area), context, metrics, out);
            TurnOntoSidewaysPage(out, w);
        } else {
            LayoutAddressSideArea(r, ElementsOf(*area), context, metrics, out);
        }
    } else if (IsTextFrame(r.areaType)) {
        const std::u16string text = TextOf(r.frameText);
        AddFrameDecoration(r, text.empty(), out);
        TextFrameStyle style = StyleFromRecord(r);
        // Stands only while the frame is empty. With text, the size LayoutTextFrame reports
        // replaces it, so the ruling of the letter paper follows the size the text was set at.
        std::int32_t size = style.charSize > 0 ? style.charSize : kDefaultRulingSize;
        if (!text.empty()) {
            // Stored runs and paragraph formats take effect only while characterFormat is on;
            // otherwise the frame's own style governs all of the text.
            const std::span<const FormatRun> runs =
                area->characterFormat ? std::span<const FormatRun>(area->formatRuns) : std::span<const FormatRun>();
            const std::span<const ParagraphFormat> paragraphs =
                area->characterFormat ? std::span<const ParagraphFormat>(area->paragraphFormats)
                                      : std::span<const ParagraphFormat>();
            // The text rectangle already lies inside the margins or the shape.
            style.margins = {0, 0, 0, 0};
            style.shape = TextShapeOf(r);
            size = LayoutTextFrame(TextRectOf(r), text, style, metrics, out, runs, paragraphs).size;
        }
        AddLetterPaper(r, area->letterPaper, {style.vertical, size, style.lineSpacing}, index, out);
    } else if (r.areaType == 5) {
        PictureView view;
        AddFrameDecoration(r, !area->PictureData(), out);
        ImageItem image;
        const bool hasView = PictureViewOf(*area, view);
        if (hasView && PlacePicture(view, r.rect, image)) {
            image.areaIndex = index;
            out.images.push_back(image);
        }
        AddPhotoFrame(r, area->photoFrame, area->PictureData().get(), hasView ? &view : nullptr, index, out);
    } else if (r.areaType == 8) {
        // A barcode whose code gives no bars still returns true, so a stamp is never drawn in its
        // place.
        if (!AddCustomerBarcode(r, out))
            AddStampFrame(r, metrics, out);
    }
    return kOk;
}

// The postal boxes are known in upright coordinates and must be turned for a sideways card. A
// picture frame without a readable picture returns false, like the types that have no default.
bool ContentPlacement::DefaultRect(const Document& document, const Area& area, PcxRect& out) const
{
    const PcxAreaRecord& r = area.Live();
    if (r.areaType == 0 || r.areaType == 4) {
        out = BoxesRect(r.areaType == 0 ? context_.addresseeBoxes : context_.senderBoxes, context_.postalBoxCount);
        if (document.Record().documentDirection == kSidewaysDirection)
            out = UprightToSideways(out, CardWidth(document.Record()));
        return true;
    }
    PictureView view;
    if (r.areaType == 5 && PictureViewOf(area, view)) {
        std::int32_t w = 0, h = 0;
        CardSize(document.Record(), w, h);
        out = DefaultPictureFrame(view, w, h, document.modes.insertX, document.modes.insertY);
        return true;
    }
    return false;
}

std::uint32_t LayoutAndKeep(Document& document, int index, const PaperDictionary* dictionary,
                            const FontMetrics& metrics)
{
    const AddressContext context = CardContext(document, dictionary);
    // The placement holds a reference to the context, so the context must be declared before it
    // and outlive it.
    const ContentPlacement placement(context);
    // Has to come before LayoutArea, which reads the live record: placing may give the area a new
    // rectangle. A nonzero code ends the call.
    if (const std::uint32_t code = document.Layout(index, &placement))
        return code;
    Area* area = document.AreaAt(index);
    // Filled apart from the area, so a failed layout leaves the kept list and its flag untouched.
    DisplayList list;
    if (const std::uint32_t code = LayoutArea(document, index, context, metrics, list))
        return code;
    // The area cannot be null here, because LayoutArea would have returned kInvalidArgument.
    area->display = std::move(list);
    area->displayCurrent = true;
    return kOk;
}

std::uint32_t MoveFrameTo(Document& document, int index, const PcxRect& rect, const PaperDictionary* dictionary,
                          const FontMetrics& metrics)
{
    Area* area = document.AreaAt(index);
    if (!area)
        return kInvalidArgument;
    // Groups the stored record and whatever the layout records into one undo step. No return may
    // come between this and the closing call.
    document.GroupUndo(true);
    // Must precede the new rectangle, or undo would bring back the moved frame.
    std::uint32_t code = document.StoreAreaBefore(&area->Live());
    if (code == kOk) {
        area->Live().rect = rect;
        code = LayoutAndKeep(document, index, dictionary, metrics);
    }
    document.GroupUndo(false);
    return code;
}

std::uint32_t EditFrameText(Document& document, int index,
                            const std::function<std::uint32_t(Area&, std::u16string&)>& edit)
{
    Area* a = document.AreaAt(index);
    if (!a)
        return kInvalidArgument;
    const std::u16string before = TextOf(a->Live().frameText);
    // Formats and selection are copied because edit changes them in the area itself; the text is
    // edited in a separate string and written back only once edit succeeds.
    const FormatRuns runs = a->formatRuns;
    const ParagraphFormats paragraphs = a->paragraphFormats;
    const TextSelection selection = a->textSelection;
    std::u16string text = before;
    std::uint32_t code = edit(*a, text);
    // An edit that changes only formats skips the assignment but is still laid out.
    if (code == kOk && text != before && !AssignText(a->Live().frameText, text))
        code = kOutOfMemory;
    if (code == kOk)
        code = LayoutAndKeep(document, index, &Engine::Instance().Dictionary(), EngineMetrics());
    if (code != kOk) {
        AssignText(a->Live().frameText, before);
        a->formatRuns = runs;
        a->paragraphFormats = paragraphs;
        a->textSelection = selection;
    }
    return code;
}

std::vector<AreaDisplay> CardDisplay(Document& document, const PaperDictionary* dictionary,
                                     const FontMetrics& metrics)
{
    const AddressContext context = CardContext(document, dictionary);
    std::vector<AreaDisplay> shown;
    for (int i = 0; i < document.AreaCount(); ++i) {
        if (!document.IsShown(i))
            continue;
        Area* area = document.AreaAt(i);
        if (!area->displayCurrent) {
            // Calls LayoutArea directly and not LayoutAndKeep, so showing the card commits no
            // area.
            LayoutArea(document, i, context, metrics, area->display);
            area->displayCurrent = true;
        }
        // Points into the area itself, so the entry is good only while the area exists, and its
        // content changes with the next layout.
        shown.push_back({i, &area->display});
    }
    return shown;
}

const FontMetrics& EngineMetrics()
{
    // Static, so that the returned reference stays valid after the call.
    static const FixedPitchMetrics fixed;
    return g_metrics ? *g_metrics : fixed;
}

void SetEngineMetrics(const FontMetrics* metrics) { g_metrics = metrics; }

const PrefectureLookup* EnginePrefectureLookup() { return g_prefectures; }
void SetEnginePrefectureLookup(const PrefectureLookup* lookup) { g_prefectures = lookup; }

}  // namespace qn::pcx::text
