#include "card/FrameImageExtractors.h"

#include "card/LayoutDataHelpers.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

namespace {

PCXDOC DocumentOf(void* source) {
    return static_cast<PCXDOC>(source);
}

// A bag's value by key whatever the key's case: the engine writes "type"
// where readers ask for "Type".
const CSprData* BagValueAnyCase(const CSprData& bag, std::u16string_view key) {
    if (bag.Tag() != qn::spr::kTagAssoc || !bag.u.assoc)
        return nullptr;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    for (std::size_t i = 0; i < bag.u.assoc->Size(); ++i) {
        const qn::spr::Key& name = bag.u.assoc->KeyAt(i);
        if (!name.isName || name.name.size() != key.size())
            continue;
        bool same = true;
        for (std::size_t c = 0; c < key.size() && same; ++c)
            same = lower(name.name[c]) == lower(key[c]);
        if (same)
            return &bag.u.assoc->ValueAt(i).Deref();
    }
    return nullptr;
}

// "ImageFileName" of a frame's bag whose "Type" is one of the kinds given.
std::wstring BagPictureName(const CSprData& bag, std::initializer_list<std::int32_t> kinds) {
    const CSprData* type = BagValueAnyCase(bag, u"Type");
    const CSprData* name = BagValueAnyCase(bag, u"ImageFileName");
    if (!type || !name)
        return {};
    try {
        const std::int32_t kind = type->ToInt32();
        for (std::int32_t wanted : kinds)
            if (kind == wanted) {
                const CSprString text = name->ToText();
                const std::u16string_view view = text.View();
                return std::wstring(view.begin(), view.end());
            }
    } catch (const CSprException&) {
        // A value of another kind names no file.
    }
    return {};
}

}  // namespace

HGLOBAL CBackgroundExtractor::GetData(void* source, LPARAM area) {
    return static_cast<HGLOBAL>(PCX_GetBGImageData(DocumentOf(source), static_cast<int>(area)));
}

std::wstring CBackgroundExtractor::GetExtension(void* source, LPARAM area) {
    PCXDOC document = DocumentOf(source);
    if (area == -1) {
        const PcxDocumentData* record = PCX_GetDocumentData(document);
        if (!record)
            return {};
        const PcxDocBackground& background = record->documentBackground;
        if (background.kind != 3 && background.kind != 4)
            return {};
        return WideBufferText(background.picturePath);
    }
    CSprData bag;
    if (!PCX_GetFrameBackground(document, static_cast<int>(area), &bag))
        return {};
    return BagPictureName(bag, {3, 4});
}

HGLOBAL CUnderlayExtractor::GetData(void* source, LPARAM) {
    return static_cast<HGLOBAL>(PCX_GetRSImageData(DocumentOf(source)));
}

std::wstring CUnderlayExtractor::GetExtension(void* source, LPARAM) {
    PcxSitaeRecord underlay{};
    if (!PCX_GetSitae(DocumentOf(source), &underlay))
        return {};
    underlay.fileName[std::size(underlay.fileName) - 1] = 0;
    return reinterpret_cast<const wchar_t*>(underlay.fileName);
}

bool CPhotoFrameExtractor::WriteBytes(const std::wstring& path, const void* data, std::size_t size) {
    return WriteGlobalBlockToFile(path, data, -1, size) > 0;
}

HGLOBAL CPhotoFrameExtractor::GetData(void* source, LPARAM area) {
    return static_cast<HGLOBAL>(PCX_GetPFImageData(DocumentOf(source), static_cast<int>(area)));
}

std::wstring CPhotoFrameExtractor::GetExtension(void* source, LPARAM area) {
    const PcxAreaRecord* record = PCX_GetAreaData(DocumentOf(source), static_cast<int>(area));
    if (!record || record->photoFrameCutout < 3)
        return {};
    return WideBufferText(record->photoFrameFile);
}

HGLOBAL CLetterPaperExtractor::GetData(void* source, LPARAM area) {
    return static_cast<HGLOBAL>(PCX_GetVincenImageData(DocumentOf(source), static_cast<int>(area)));
}

std::wstring CLetterPaperExtractor::GetExtension(void* source, LPARAM area) {
    CSprData bag;
    if (!PCX_GetFrameVincen(DocumentOf(source), static_cast<int>(area), &bag))
        return {};
    return BagPictureName(bag, {2});
}

std::wstring ExtractUnderlay(PCXDOC document) {
    CUnderlayExtractor extractor;
    return ExportToTempFile(extractor, document, 0);
}
