// Process-wide services (fonts, the paper dictionary), and the families that
// come with the view, the character-format editor and embedded objects.
#include <string>

#include "layout/PcxApiSupport.h"
#include "layout/text/AreaTypesetting.h"
#include "misc/core/Cp932.h"
#include "runtime/core/SprString.h"

using namespace qn::pcx;
using namespace qn::pcx::api;

namespace {

bool FaceAvailable(std::u16string_view face)
{
    const FontFunction f = TheEngine().fontFunction;
    if (!f || face.empty())
        return false;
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
        if (!items || count < 1 || count > 64 || key < 0 || key >= dic.Count()) {
            TheEngine().processLastError = kInvalidArgument;
            return 0;
        }
        std::size_t offset = 0;
        for (int i = 0; i < count; ++i) {
            if (!each(dic, items[i], offset)) {
                TheEngine().processLastError = kInvalidArgument;
                return 0;
            }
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

void PCX_API PCX_SetFontFunction(PCX_FONTFUNC isFontAvailable) { TheEngine().fontFunction = isFontAvailable; }

int PCX_API PCX_IsExistFont(const PcxChar* face) { return FaceAvailable(View(face)) ? 1 : 0; }

int PCX_API PCX_IsLenmentai(const PcxChar* face)
{
    return View(face).find(u"連綿") != std::u16string_view::npos ? 1 : 0;
}

int PCX_API PCX_GetUseFontName(PCXDOC doc, const PcxChar* face, int western, CSprString* outFace)
{
    return WithDoc(doc, 0, [&](Document& d) {
        if (!outFace)
            return Flag(d, kInvalidArgument);
        const std::u16string_view wanted = View(face);
        outFace->Assign(FaceAvailable(wanted) ? wanted : western ? u"Arial" : u"ＭＳ 明朝");
        return Flag(d, kOk);
    });
}

int PCX_API CheckFaceSearchFileName(const PcxChar* sourceName, int* outFlag)
{
    std::u16string name(View(sourceName));
    const std::size_t dot = name.find_last_of(u'.');
    std::u16string ext = dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
    for (char16_t& c : ext)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    const bool photo = ext == u"JPG" || ext == u"JPE" || ext == u"JPEG" || name.find(u"写真") != std::u16string::npos;
    if (outFlag)
        *outFlag = photo ? 1 : 0;
    return photo ? 1 : 0;
}

int PCX_API PCX_DicGetCount(void)
{
    return Guarded(-1, [] { return TheEngine().Dictionary().Count(); });
}

int PCX_API PCX_DicGetData(int key, const std::int32_t* items, int count, void* out)
{
    return ForEachItem(key, items, count, [&](PaperDictionary& dic, int item, std::size_t offset) {
        return out && dic.Get(key, item, static_cast<unsigned char*>(out) + offset, false);
    });
}

int PCX_API PCX_DicGetDefaultData(int key, const std::int32_t* items, int count, void* out)
{
    return ForEachItem(key, items, count, [&](PaperDictionary& dic, int item, std::size_t offset) {
        return out && dic.Get(key, item, static_cast<unsigned char*>(out) + offset, true);
    });
}

int PCX_API PCX_DicSetData(int key, const std::int32_t* items, int count, const void* value)
{
    return ForEachItem(key, items, count, [&](PaperDictionary& dic, int item, std::size_t offset) {
        return value && dic.Set(key, item, static_cast<const unsigned char*>(value) + offset);
    });
}

int PCX_API PCX_GetPaperBehavior(int key, int what)
{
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
        if (on && (!textFrame || r.fitToFrame || r.useRenmentai)) {
            d.lastError = kInvalidArgument;
            return;
        }
        const bool wasOn = a->characterFormat;
        FormatRuns runs = a->formatRuns;
        a->characterFormat = on != 0;
        if (!on)
            a->formatRuns.clear();
        d.lastError = text::LayoutAndKeep(d, area, &TheEngine().Dictionary(), text::EngineMetrics());
        if (d.lastError != kOk) {
            a->characterFormat = wasOn;
            a->formatRuns = std::move(runs);
        }
    });
}

int PCX_API PCX_SetCharacterFormatCommand(PCXDOC doc, int, PcxFormatValue)
{
    return NotAvailable(doc, static_cast<int>(kInvalidArgument));
}
int PCX_API PCX_CancelCharacterFormatCommand(PCXDOC doc, int)
{
    return NotAvailable(doc, static_cast<int>(kInvalidArgument));
}
int PCX_API PCX_GetCharacterFormatAttribute(PCXDOC doc, PcxCharFormatAttr*) { return NotAvailable(doc, 0); }
int PCX_API PCX_InsertStringCharacterFormat(PCXDOC doc, const char*, int) { return NotAvailable(doc, 0); }
void PCX_API PCX_SetNormalCharCode(PCXDOC doc, int) { NotAvailable(doc, 0); }
int PCX_API PCX_GetPlainText(PCXDOC doc, int, PcxChar**) { return NotAvailable(doc, 0); }

void* PCX_API PCX_GetBGImageData(PCXDOC doc, int) { return NotAvailable<void*>(doc, nullptr); }
void* PCX_API PCX_GetRSImageData(PCXDOC doc) { return NotAvailable<void*>(doc, nullptr); }
void* PCX_API PCX_GetVincenImageData(PCXDOC doc, int) { return NotAvailable<void*>(doc, nullptr); }
void* PCX_API PCX_GetPFImageData(PCXDOC doc, int) { return NotAvailable<void*>(doc, nullptr); }

IDispatch* PCX_API PCX_GetIDispatch(PCXDOC doc, int) { return NotAvailable<IDispatch*>(doc, nullptr); }
IUnknown* PCX_API PCX_GetOleObjects(PCXDOC doc) { return NotAvailable<IUnknown*>(doc, nullptr); }
int PCX_API PCX_DoVerb(PCXDOC doc, int, int) { return NotAvailable(doc, 0); }
int PCX_API PCX_SetIconLabel(PCXDOC doc, int, const PcxChar*) { return NotAvailable(doc, 0); }
int PCX_API PCX_CanFileLink(PCXDOC doc, const PcxChar*) { return NotAvailable(doc, 0); }

int PCX_API PCX_AttachZuri(PCXDOC doc, IUnknown*) { return NotAvailable(doc, 0); }
int PCX_API PCX_EstablishSession(PCXDOC doc, IUnknown*) { return NotAvailable(doc, 0); }
void PCX_API PCX_OnSize(PCXDOC doc) { NotAvailable(doc, 0); }
void PCX_API PCX_ScrollUp(PCXDOC doc) { NotAvailable(doc, 0); }
void PCX_API PCX_ScrollDown(PCXDOC doc) { NotAvailable(doc, 0); }
void PCX_API PCX_ScrollRight(PCXDOC doc) { NotAvailable(doc, 0); }
void PCX_API PCX_ScrollLeft(PCXDOC doc) { NotAvailable(doc, 0); }
void PCX_API PCX_SetInquireInstructionResult(PCXDOC doc, int) { NotAvailable(doc, 0); }
