// Process-wide services (fonts, the paper dictionary), and the families that
// come with the view, the character-format editor and embedded objects.
#include <cstring>
#include <string>

#include "layout/PcxApiSupport.h"
#include "layout/PcxCharFormatAttr.h"
#include "layout/core/CharFormatEditor.h"
#include "layout/core/EditedText.h"
#include "layout/core/MemoryBlock.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/CharFormatAttributes.h"
#include "misc/core/Cp932.h"
#include "runtime/core/SprString.h"

using namespace qn::pcx;
using namespace qn::pcx::api;

namespace {

// Asks the callback registered through PCX_SetFontFunction. With no callback, or an empty name,
// each face counts as missing, so PCX_GetUseFontName then hands out a substitute.
bool FaceAvailable(std::u16string_view face)
{
    const FontFunction f = TheEngine().fontFunction;
    if (!f || face.empty())
        return false;
    // The callback takes a narrow string, so the name goes through CP932 first. The converted
    // string lives only until this function returns, so the callback must not keep the pointer.
    const std::string ansi = qn::misc::Utf16ToCp932(face);
    return f(ansi.c_str(), 0x1000, 0) != 0;
}

// Items are passed as a pointer to count item numbers; each value is written
// after the previous one (texts take 101 units).
template <typename F>
int ForEachItem(int key, const std::int32_t* items, int count, F&& each)
{
    return Guarded(0, [&] {
        PaperDictionary& dic = TheEngine().Dictionary();
        // Everything is checked before the first item is touched: 1 to 64 items, and a key from 0
        // to Count() - 1. There is no document here, so the code goes to the process-wide last
        // error.
        if (!items || count < 1 || count > 64 || key < 0 || key >= dic.Count()) {
            TheEngine().processLastError = kInvalidArgument;
            return 0;
        }
        // Byte offset of the current value in the caller's buffer, which is packed without
        // padding. For a one-integer item, a text and another integer the values start at 0, 4 and
        // 206, as a text takes 101 * 2 = 202 bytes.
        std::size_t offset = 0;
        for (int i = 0; i < count; ++i) {
            // The first item that fails ends the loop. Nothing is rolled back here: values already
            // read stay in the buffer, and values already set stay in the dictionary.
            if (!each(dic, items[i], offset)) {
                TheEngine().processLastError = kInvalidArgument;
                return 0;
            }
            // The step follows the kind of value the dictionary holds for the item. When none is
            // found the item's integer count decides, so the offset still moves on.
            const auto* value = dic.Find(key, items[i], false);
            offset += value && std::holds_alternative<std::u16string>(*value)
                          ? (PaperDictionary::kMaxTextUnits + 1) * sizeof(char16_t)
                          : PaperDictionary::IntCountOfItem(items[i]) * sizeof(std::int32_t);
        }
        TheEngine().processLastError = kOk;
        return 1;
    });
}

}  // namespace

// The callback is shared by the whole process, not kept per document. Passing null removes it, and
// FaceAvailable then answers false for each name.
void PCX_API PCX_SetFontFunction(PCX_FONTFUNC isFontAvailable) { TheEngine().fontFunction = isFontAvailable; }

int PCX_API PCX_IsExistFont(const PcxChar* face) { return FaceAvailable(View(face)) ? 1 : 0; }

int PCX_API PCX_IsLenmentai(const PcxChar* face)
{
    // Goes by the name alone: the two characters may stand anywhere in it, and the font need not
    // be installed.
    return View(face).find(u"連綿") != std::u16string_view::npos ? 1 : 0;
}

int PCX_API PCX_GetUseFontName(PCXDOC doc, const PcxChar* face, int western, CSprString* outFace)
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!outFace)
            return Flag(d, kInvalidArgument);
        const std::u16string_view wanted = View(face);
        // The wanted face wins if it is available; otherwise a nonzero western picks Arial and
        // zero picks the Japanese face. The substitute is handed out without asking the font
        // callback about it.
        outFace->Assign(FaceAvailable(wanted) ? wanted : western ? u"Arial" : u"ＭＳ 明朝");
        return Flag(d, kOk);
    });
}

int PCX_API CheckFaceSearchFileName(const PcxChar* sourceName, int* outFlag)
{
    // Judges by the name only; the file is never opened. The answer is both returned and, if
    // outFlag is given, stored there.
    std::u16string name(View(sourceName));
    // Only what follows the last dot counts, so "a.b.jpg" gives "JPG" after the upper-casing
    // below. A name without a dot gets an empty extension, which matches none of those listed.
    const std::size_t dot = name.find_last_of(u'.');
    std::u16string ext = dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
    for (char16_t& c : ext)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    // The word in the name is enough by itself, so such a file counts as a photo whatever its
    // extension is.
    const bool photo = ext == u"JPG" || ext == u"JPE" || ext == u"JPEG" || name.find(u"写真") != std::u16string::npos;
    if (outFlag)
        *outFlag = photo ? 1 : 0;
    return photo ? 1 : 0;
}

// The count is also the bound for the key of the item calls: ForEachItem takes 0 to count - 1.
int PCX_API PCX_DicGetCount(void)
{
    return Guarded(-1, [] { return TheEngine().Dictionary().Count(); });
}

int PCX_API PCX_DicGetData(int key, const std::int32_t* items, int count, void* out)
{
    // The caller must make out large enough for all the values together, since no buffer size is
    // passed. A null out fails at the first item with kInvalidArgument.
    return ForEachItem(key, items, count, [&](PaperDictionary& dic, int item, std::size_t offset) {
        return out && dic.Get(key, item, static_cast<unsigned char*>(out) + offset, false);
    });
}

int PCX_API PCX_DicGetDefaultData(int key, const std::int32_t* items, int count, void* out)
{
    // Differs from PCX_DicGetData only in the last argument of Get. The offsets still come from
    // the value Find returns with false, so both calls lay out the buffer alike.
    return ForEachItem(key, items, count, [&](PaperDictionary& dic, int item, std::size_t offset) {
        return out && dic.Get(key, item, static_cast<unsigned char*>(out) + offset, true);
    });
}

int PCX_API PCX_DicSetData(int key, const std::int32_t* items, int count, const void* value)
{
    // The values are read in the same packed form in which PCX_DicGetData writes them, so a buffer
    // filled there for the same items can be passed back. If a later item is refused, the earlier
    // ones stay set.
    return ForEachItem(key, items, count, [&](PaperDictionary& dic, int item, std::size_t offset) {
        return value && dic.Set(key, item, static_cast<const unsigned char*>(value) + offset);
    });
}

int PCX_API PCX_GetPaperBehavior(int key, int what)
{
    // A negative key answers 0 without asking the dictionary, and the last error is left as it
    // was.
    return Guarded(0, [&] { return key < 0 ? 0 : TheEngine().Dictionary().Behavior(key, what); });
}

// Character formats live with the text frames; the editing of runs comes
// with the view's in-place editor, so the mode is on only while some frame
// carries character formats.
int PCX_API PCX_GetCharacterFormatMode(PCXDOC doc)
{
    return WithDoc(doc, 0, [](Document& d) { return d.modes.characterFormatMode ? 1 : 0; });
}

void PCX_API PCX_SetCharacterFormatMode(PCXDOC doc, int on)
{
    WithDocVoid(doc, [&](Document& d) {
        // Switching on needs at least one frame with character formats; otherwise the mode ends up
        // off and the call fails, even if it was on before. Switching off succeeds with or without
        // such a frame.
        bool anyFrame = false;
        for (int i = 0; i < d.AreaCount(); ++i)
            anyFrame = anyFrame || d.AreaAt(i)->characterFormat;
        d.modes.characterFormatMode = on && anyFrame;
        d.lastError = on && !anyFrame ? kInvalidArgument : kOk;
    });
}

int PCX_API PCX_GetCharacterFormatFrame(PCXDOC doc, int area)
{
    return WithDoc(doc, 0, [&](Document& d) {
        const Area* a = d.AreaAt(area);
        // A 0 result has two meanings, and the last error tells them apart: kOk for a frame
        // without character formats, kInvalidArgument for no such frame.
        d.lastError = a ? kOk : kInvalidArgument;
        return a && a->characterFormat ? 1 : 0;
    });
}

// Only text frames of a fixed size in an ordinary face take character
// formats; leaving drops the runs, and both are undone like a layout.
void PCX_API PCX_SetCharacterFormatFrame(PCXDOC doc, int area, int on)
{
    WithDocVoid(doc, [&](Document& d) {
        Area* a = d.AreaAt(area);
        if (!a) {
            d.lastError = kInvalidArgument;
            return;
        }
        const PcxAreaRecord& r = a->Live();
        const bool textFrame = r.areaType == 6 || r.areaType == 9 || r.areaType == 10;
        // These limits apply only to switching on. Switching off is accepted for any existing
        // frame, so a frame that no longer qualifies can still leave the mode.
        if (on && (!textFrame || r.fitToFrame || r.useRenmentai)) {
            d.lastError = kInvalidArgument;
            return;
        }
        // The old state is copied before anything changes, because the new one has to be in place
        // for the layout and may have to be taken back if that fails.
        const bool wasOn = a->characterFormat;
        FormatRuns runs = a->formatRuns;
        ParagraphFormats paragraphs = a->paragraphFormats;
        a->characterFormat = on != 0;
        if (!on) {
            a->formatRuns.clear();
            a->paragraphFormats.clear();
            // The selection refers to the formatted text being edited, so it is reset together
            // with the runs.
            a->textSelection = {};
        }
        // The layout decides whether the change stands. Any code but kOk puts back the flag, the
        // runs and the paragraph formats, and stays as the last error.
        d.lastError = text::LayoutAndKeep(d, area, &TheEngine().Dictionary(), text::EngineMetrics());
        if (d.lastError != kOk) {
            a->characterFormat = wasOn;
            a->formatRuns = std::move(runs);
            a->paragraphFormats = std::move(paragraphs);
        }
    });
}

namespace {

// The same three area types that PCX_SetCharacterFormatFrame accepts; a new text type has to be
// added in both places.
bool IsTextFrame(const Area& a)
{
    const std::int32_t type = a.Live().areaType;
    return type == 6 || type == 9 || type == 10;
}

// Edits a frame's text (see text::EditFrameText); the code is also kept as
// the last error.
template <typename Edit>
std::uint32_t EditFrame(Document& d, int index, Edit&& edit)
{
    return d.lastError = text::EditFrameText(d, index, edit);
}

// The same through the character-format commands of the frame being edited.
template <typename Command>
std::uint32_t EditEditedFrame(Document& d, Command&& command)
{
    // -1 stands both for the mode being off and for no frame being edited, so the two cases fail
    // with the same code and no text is touched.
    const int index = d.modes.characterFormatMode ? EditedTextArea(d) : -1;
    if (index < 0)
        return d.lastError = kInvalidArgument;
    const std::uint32_t code = EditFrame(d, index, [&](Area& a, std::u16string& text) {
        // The editor gets the frame's own runs, paragraph formats and selection, along with the
        // text EditFrameText passes in, so a command changes text and formats in one edit.
        CharFormatEditor editor(text, a.formatRuns, a.paragraphFormats, a.textSelection,
                                text::FrameStandardOf(a.Live()));
        return command(editor);
    });
    // The view hears of the change only after the edit has succeeded, and a document may have no
    // view bound.
    if (code == kOk && d.view)
        d.view->CharFormatChanged();
    return code;
}

}  // namespace

int PCX_API PCX_SetCharacterFormatCommand(PCXDOC doc, int command, PcxFormatValue value)
{
    // This call and PCX_CancelCharacterFormatCommand return the error code itself, which is why
    // the fallback is an error code and not 0.
    return WithDoc(doc, static_cast<int>(kInvalidArgument), [&](Document& d) {
        FormatValue v;
        // The value holds one payload whose type depends on the command: a face name pointer for
        // 1, a real number for 4, a plain number otherwise. Copying the bytes reads it in the type
        // wanted without a conversion.
        std::memcpy(&v.number, &value, sizeof v.number);
        if (command == 4)
            std::memcpy(&v.real, &value, sizeof v.real);
        if (command == 1) {
            // A missing face name is refused before the frame is edited, so neither its text nor
            // its formats change.
            if (!value.face)
                return static_cast<int>(d.lastError = kInvalidArgument);
            v.face = std::u16string(View(value.face));
        }
        return static_cast<int>(EditEditedFrame(d, [&](CharFormatEditor& e) { return e.Apply(command, v); }));
    });
}

int PCX_API PCX_CancelCharacterFormatCommand(PCXDOC doc, int command)
{
    return WithDoc(doc, static_cast<int>(kInvalidArgument), [&](Document& d) {
        return static_cast<int>(EditEditedFrame(d, [&](CharFormatEditor& e) { return e.Cancel(command); }));
    });
}

int PCX_API PCX_GetCharacterFormatAttribute(PCXDOC doc, PcxCharFormatAttr* out)
{
    return WithDoc(doc, 0, [&](Document& d) {
        const int index = d.modes.characterFormatMode ? EditedTextArea(d) : -1;
        if (!out || index < 0)
            return Flag(d, kInvalidArgument);
        Area& a = *d.AreaAt(index);
        // The editor works on copies here, unlike in EditEditedFrame, so asking for the attributes
        // leaves the frame as it is.
        std::u16string text = TextOf(a.Live().frameText);
        FormatRuns runs = a.formatRuns;
        ParagraphFormats paragraphs = a.paragraphFormats;
        TextSelection selection = a.textSelection;
        const CharFormatEditor editor(text, runs, paragraphs, selection, text::FrameStandardOf(a.Live()));
        // The selection's format is resolved against the frame's record, which yields a complete
        // set of attributes for the caller's structure.
        const text::CharFormatAttributes f = text::ResolveCharFormat(a.Live(), editor.SelectionFormat());
        out->fontName.SetText(f.face);
        out->bold = f.bold ? 1 : 0;
        out->italic = f.italic ? 1 : 0;
        out->shadow = f.shadow ? 1 : 0;
        // Sizes are kept in hundredths: 1050 becomes 10.5. The divisor is a floating-point number
        // so that the fraction survives.
        out->size = f.size / 100.0;
        out->ratioA = f.scaleAcross;
        out->ratioB = f.scaleAlong;
        out->underline = f.underline;
        out->fill = f.fill;
        out->rotation = f.rotation;
        // Cleared so that the caller does not read leftover values from its own buffer.
        out->unused[0] = out->unused[1] = 0;
        out->color = f.color;
        out->shadowColor = f.shadowColor;
        out->fillColor = f.fillColor;
        out->fontIsStandard = f.standardFace ? 1 : 0;
        out->sizeIsStandard = f.standardSize ? 1 : 0;
        return Flag(d, kOk);
    });
}

int PCX_API PCX_InsertStringCharacterFormat(PCXDOC doc, const char* ansiText, int replace)
{
    return WithDoc(doc, 0, [&](Document& d) {
        bool valid = false;
        // Text that does not convert cleanly from CP932 is refused as a whole, before the frame is
        // touched, so no partial text is inserted.
        const std::u16string inserted = ansiText ? qn::misc::Cp932ToUtf16(ansiText, &valid) : std::u16string();
        if (!ansiText || !valid)
            return Flag(d, kInvalidArgument);
        return Flag(d, EditEditedFrame(d, [&](CharFormatEditor& e) {
                        e.Insert(inserted, replace != 0);
                        return kOk;
                    }));
    });
}

int PCX_API PCX_InsertStringCharacterFormatW(PCXDOC doc, const char16_t* text, int replace)
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!text)
            return Flag(d, kInvalidArgument);
        // Already UTF-16, so it is only copied, up to its terminating zero. The command below
        // reports kOk by itself; a failure comes from the edit around it.
        const std::u16string inserted(text);
        return Flag(d, EditEditedFrame(d, [&](CharFormatEditor& e) {
                        e.Insert(inserted, replace != 0);
                        return kOk;
                    }));
    });
}

void PCX_API PCX_SetNormalCharCode(PCXDOC doc, int area)
{
    WithDocVoid(doc, [&](Document& d) {
        // Both the area and a bound view are required, as the input mode belongs to the view.
        if (!d.AreaAt(area) || !d.view) {
            d.lastError = kInvalidArgument;
            return;
        }
        d.view->ResetInputMode(area);
        d.lastError = kOk;
    });
}

// Writes the frame's text back with "\r\n" line breaks (its formats move with
// their characters) and hands out the record's text, valid until the text
// changes; an empty text is "".
int PCX_API PCX_GetPlainText(PCXDOC doc, int area, PcxChar** outText)
{
    return WithDoc(doc, 0, [&](Document& d) {
        const Area* a = d.AreaAt(area);
        if (!outText || !a || !IsTextFrame(*a))
            return Flag(d, kInvalidArgument);
        const std::uint32_t code = EditFrame(d, area, [](Area& frame, std::u16string& text) {
            // Each "\r" added shifts the characters after it by one, so the runs and the selection
            // are passed along with the text to stay in step with it.
            text = PlainTextWithCrLf(text, frame.formatRuns, frame.textSelection);
            return kOk;
        });
        // Static, because the caller keeps the pointer after the call returns. It is shared by all
        // documents and has room for the terminator only, so it must not be written to.
        static PcxChar empty[1] = {0};
        // Read only after the edit, since the edit may replace the record's text buffer and an
        // earlier pointer would then be stale.
        PcxChar* text = d.AreaAt(area)->Live().frameText.text;
        *outText = code == kOk ? (text ? text : empty) : nullptr;
        return Flag(d, code);
    });
}

namespace {

// A new block of exactly the stored picture's bytes, which the caller frees;
// null (and a code) when there is no such picture.
void* PictureBlock(Document& d, const Picture* picture)
{
    void* block = picture && !picture->bytes.empty() ? NewMemoryBlock(picture->bytes, false) : nullptr;
    // A null block has two causes: a picture with bytes means the allocation failed, while no
    // picture or an empty one means there was nothing to hand out.
    d.lastError = block ? kOk : picture && !picture->bytes.empty() ? kOutOfMemory : kInvalidArgument;
    return block;
}

// Pick chooses the picture and may return null. It runs only for an existing area; a bad index
// goes the same way as a missing picture and ends in kInvalidArgument.
template <typename Pick>
void* AreaPictureBlock(PCXDOC doc, int index, Pick pick)
{
    return WithDoc<void*>(doc, nullptr, [&](Document& d) {
        const Area* area = d.AreaAt(index);
        return PictureBlock(d, area ? pick(*area) : nullptr);
    });
}

}  // namespace

void* PCX_API PCX_GetBGImageData(PCXDOC doc, int area)
{
    // Area -1 asks for the document's own background instead of a frame's.
    if (area == -1)
        return WithDoc<void*>(doc, nullptr, [](Document& d) {
            // The stored picture counts only while the background is of kind 3 or 4; for other
            // kinds the call fails even if a picture is still held.
            const std::int32_t kind = d.Record().documentBackground.kind;
            return PictureBlock(d, kind == 3 || kind == 4 ? d.Pictures().background.get() : nullptr);
        });
    return AreaPictureBlock(doc, area, [](const Area& a) {
        return a.background.IsPicture() ? a.background.picture.get() : nullptr;
    });
}

void* PCX_API PCX_GetRSImageData(PCXDOC doc)
{
    return WithDoc<void*>(doc, nullptr, [](Document& d) { return PictureBlock(d, d.Pictures().underlay.get()); });
}

void* PCX_API PCX_GetVincenImageData(PCXDOC doc, int area)
{
    return AreaPictureBlock(doc, area, [](const Area& a) {
        // A picture kept with letter paper of another type is not handed out.
        return a.letterPaper.type == LetterPaper::PictureLine ? a.letterPaper.picture.get() : nullptr;
    });
}

void* PCX_API PCX_GetPFImageData(PCXDOC doc, int area)
{
    return WithDoc<void*>(doc, nullptr, [&](Document& d) -> void* {
        Area* a = d.AreaAt(area);
        // The frame picture counts only while the photo frame is switched on in the live record.
        // On failure the block handed out earlier is left alone.
        const Picture* frame = a && PhotoFrameOn(a->Live().photoFrameCutout) ? a->photoFrame.frame.get() : nullptr;
        if (!frame || frame->bytes.empty()) {
            d.lastError = kInvalidArgument;
            return nullptr;
        }
        // Kept by the engine: the previous block of the area goes now.
        a->photoFrameBlock.Reset(NewMemoryBlock(frame->bytes, true));
        // The area owns the block by now, so the caller must not free it, unlike those from
        // PictureBlock. A null here means the allocation failed.
        d.lastError = a->photoFrameBlock.Get() ? kOk : kOutOfMemory;
        return a->photoFrameBlock.Get();
    });
}

namespace {

// Calls that act on the bound view fail while none is bound.
template <typename F>
void WithView(PCXDOC doc, F&& body)
{
    // The scroll and size calls below go through here, so their bodies can rely on a view. As kOk
    // is set after the body, it replaces any code the view left in this document meanwhile.
    WithDocVoid(doc, [&](Document& d) {
        if (!d.view) {
            d.lastError = kInvalidArgument;
            return;
        }
        body(*d.view);
        d.lastError = kOk;
    });
}

}  // namespace

void PCX_API PCX_OnSize(PCXDOC doc)
{
    WithView(doc, [](DocumentView& v) { v.OnSize(); });
}

void PCX_API PCX_ScrollUp(PCXDOC doc)
{
    // The first argument moves across and the second down, so up and left are negative. How far
    // one step goes is up to the view.
    WithView(doc, [](DocumentView& v) { v.Scroll(0, -1); });
}

void PCX_API PCX_ScrollDown(PCXDOC doc)
{
    WithView(doc, [](DocumentView& v) { v.Scroll(0, 1); });
}

void PCX_API PCX_ScrollRight(PCXDOC doc)
{
    WithView(doc, [](DocumentView& v) { v.Scroll(1, 0); });
}

void PCX_API PCX_ScrollLeft(PCXDOC doc)
{
    WithView(doc, [](DocumentView& v) { v.Scroll(-1, 0); });
}

void PCX_API PCX_SetInquireInstructionResult(PCXDOC doc, int answer)
{
    WithDocVoid(doc, [&](Document& d) {
        // The answer is only stored in the document, so no view is needed, and a later answer
        // replaces an earlier one.
        d.inquiryAnswer = answer;
        d.lastError = kOk;
    });
}
