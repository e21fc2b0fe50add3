#include "card/FontFaces.h"

#include <algorithm>

#include "card/LayoutDataHelpers.h"
#include "card/TextFrameFormat.h"
#include "runtime/core/SprString.h"
#include "uilib/text/FontLists.h"

namespace fontfaces {

namespace {

constexpr int kNoRequester = 0;
int g_requester = kNoRequester;

bool IsWesternRequester(int kind) { return kind >= 6 && kind <= 9; }

// The cached list of installed faces a requester kind reads.
int ListOfRequester(int kind) {
    if (kind >= 1 && kind <= 4)
        return 0;
    return IsWesternRequester(kind) ? 2 : 4;
}

std::vector<std::wstring> FacesOfList(int list, bool western) {
    std::vector<std::wstring> faces;
    if (western)
        faces.emplace_back(textformat::kJapaneseFaceEntry);
    // Asked for with its extra option on, as the Western list of the dialogs.
    // The faces that scale come first: a raster face (FixedSys) is no face
    // to start a card's text in.
    if (CQxFontList* fonts = GetFontList(list, western ? TRUE : FALSE, 0)) {
        for (bool scalable : {true, false})
            for (int i = 1; i <= fonts->GetCount(); ++i) {
                if (((fonts->GetValue(i) & TRUETYPE_FONTTYPE) != 0) != scalable)
                    continue;
                std::wstring name;
                fonts->GetName(i, name);
                faces.push_back(std::move(name));
            }
    }
    return faces;
}

std::wstring InstalledSpec(PCXDOC document, const std::wstring& spec, bool western) {
    const textformat::FontSpecParts parts = textformat::SplitFontSpec(spec);
    if (parts.face.empty() || (western && parts.face == textformat::kJapaneseFaceEntry))
        return spec;
    const std::wstring face = InstalledFace(document, parts.face, FacesOfList(western ? 2 : 0, western), western);
    if (face.empty() || face == parts.face)
        return spec;
    return textformat::ComposeFontSpec(face, parts.bold, parts.italic);
}

}  // namespace

bool SetRequester(int kind) {
    if (kind == g_requester)
        return false;
    g_requester = kind;
    FreeFontLists();
    return true;
}

std::vector<std::wstring> FacesForRequester(int kind) {
    SetRequester(kind);
    return FacesOfList(ListOfRequester(kind), IsWesternRequester(kind));
}

std::wstring InstalledFace(PCXDOC document, std::wstring_view face, const std::vector<std::wstring>& faces,
                           bool western) {
    const auto listed = [&](std::wstring_view name) {
        return !name.empty() && std::find(faces.begin(), faces.end(), name) != faces.end();
    };
    if (listed(face))
        return std::wstring(face);
    if (document) {
        CSprString used;
        const std::u16string wanted(face.begin(), face.end());
        if (PCX_GetUseFontName(document, reinterpret_cast<const PcxChar*>(wanted.c_str()), western ? 1 : 0, &used)) {
            const std::u16string_view name = used.View();
            const std::wstring substitute(name.begin(), name.end());
            if (listed(substitute))
                return substitute;
        }
    }
    return faces.empty() ? std::wstring() : faces.front();
}

void UseInstalledFaces(PCXDOC document, PcxAreaRecord& record) {
    const std::wstring japanese = WideBufferText(record.japaneseFontSpec);
    if (const std::wstring installed = InstalledSpec(document, japanese, false); installed != japanese)
        AssignWideBuffer(record.japaneseFontSpec, installed);
    const std::wstring western = WideBufferText(record.westernFontSpec);
    if (const std::wstring installed = InstalledSpec(document, western, true); installed != western)
        AssignWideBuffer(record.westernFontSpec, installed);
}

}  // namespace fontfaces
