/*
 * Collects the font faces of the printer, or of the screen without one, and offers them in a
 * combo. The enumeration merges its reports into a map keyed by name, which gives single entries
 * in name order. The combo's item data carries the Japanese and fixed-pitch flags, so a later
 * selection can rebuild the faces from the combo without enumerating again.
 */
#include "print/ListPrintFontList.h"

#include <algorithm>
#include <map>

#include "print/PrinterInfoCache.h"
#include "uilib/text/WideString.h"

namespace {

using FaceMap = std::map<std::u16string, ListPrintFace>;

// Windows may report a face several times, once per character set. The flags are or-ed together,
// so a face seen first as ANSI and then as Shift-JIS ends as one Japanese entry. Returning 1 keeps
// the enumeration going.
int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces)
{
    if (font->lfFaceName[0] != L'@') {
        ListPrintFace& face = (*reinterpret_cast<FaceMap*>(faces))[U16Of(font->lfFaceName)];
        face.name = U16Of(font->lfFaceName);
        face.japanese = face.japanese || font->lfCharSet == SHIFTJIS_CHARSET;
        face.fixedPitch = face.fixedPitch || (font->lfPitchAndFamily & 3) == FIXED_PITCH;
    }
    return 1;
}

// Item data of a face in the combo: bit 0 Japanese, bit 1 fixed pitch.
LPARAM FaceData(const ListPrintFace& face) { return (face.japanese ? 1 : 0) | (face.fixedPitch ? 2 : 0); }

std::u16string ItemText(HWND combo, LRESULT at)
{
    const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0);
    if (length <= 0)
        return {};
    // CB_GETLBTEXT also writes a terminating null, which the resize below cuts off again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return U16Of(text);
}

}  // namespace

std::vector<ListPrintFace> PrinterFaces()
{
    HDC dc = nullptr;
    // Remembers where the DC came from: a created one needs DeleteDC, the screen's needs
    // ReleaseDC.
    const bool printerDc = ProgramPrinterCache().CreatePrinterDC(&dc, 0, true) == 0 && dc;
    if (!printerDc)
        dc = GetDC(nullptr);
    FaceMap faces;
    LOGFONTW filter{};
    // With this character set and an empty face name, Windows lists the faces of all character
    // sets.
    filter.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &filter, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    if (printerDc)
        DeleteDC(dc);
    else
        ReleaseDC(nullptr, dc);
    std::vector<ListPrintFace> offered;
    for (const auto& entry : faces)
        offered.push_back(entry.second);
    return offered;
}

std::u16string ChoosePrinterFace(const std::u16string& wanted) { return ChooseListPrintFace(PrinterFaces(), wanted); }

void FillListPrintFaces(HWND combo)
{
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const ListPrintFace& face : PrinterFaces()) {
        const LRESULT at = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideOf(face.name).c_str()));
        // The returned index is where the string landed, which in a sorted combo need not be the
        // end; a negative one is an error.
        if (at >= 0)
            ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), FaceData(face));
    }
}

std::u16string SelectListPrintFace(HWND combo, const std::u16string& wanted)
{
    // In the combo's own order: its first face is the last fallback.
    std::vector<ListPrintFace> offered;
    const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT at = 0; at < count; ++at) {
        const LRESULT data = ::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
        offered.push_back({ItemText(combo, at), (data & 1) != 0, (data & 2) != 0});
    }
    const std::u16string chosen = ChooseListPrintFace(offered, wanted);
    const auto found = std::find_if(offered.begin(), offered.end(), [&](const ListPrintFace& f) { return f.name == chosen; });
    // The vector was read in combo order, so its position is also the combo index.
    if (found != offered.end())
        ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(found - offered.begin()), 0);
    return chosen;
}
