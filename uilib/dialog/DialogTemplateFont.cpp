/*
 * Reads dialog templates in the classic and the extended format and rebuilds them with another
 * font or other styles. ParseHeader is the shared step: it walks the variable-length header under
 * bounds checks and notes offsets in a Layout for the header, font and rewrite functions.
 * RewriteDialogTemplate first finds the template's true size, then copies the parts around the
 * font fields into a new buffer. SystemDialogFont yields a font in the form that the rewrite
 * takes.
 */
#include "uilib/dialog/DialogTemplateFont.h"

#include <cstring>
#include <cwchar>

#include "uilib/dialog/DialogTemplateItems.h"
#include "misc/core/ByteStream.h"

using qn::misc::ByteWriter;
using qn::misc::ReadLe16;
using qn::misc::ReadLe32;
using qn::misc::WriteLe32;

namespace {


// Skips a zero-terminated UTF-16 string; 0 when it runs past size.
size_t SkipString(const BYTE* data, size_t size, size_t offset) {
    while (offset + 2 <= size) {
        WORD c = ReadLe16(data + offset);
        offset += 2;
        if (c == 0)
            return offset;
    }
    return 0;
}

// A name or an ordinal (0xFFFF, then the number).
size_t SkipNameOrOrdinal(const BYTE* data, size_t size, size_t offset) {
    if (offset + 2 > size)
        return 0;
    if (ReadLe16(data + offset) == 0xFFFF)
        return offset + 4 <= size ? offset + 4 : 0;
    return SkipString(data, size, offset);
}

struct Layout {
    bool extended = false;
    size_t styleOffset = 0, exStyleOffset = 0;
    DWORD style = 0;
    int itemCount = 0;
    size_t fontOffset = 0;  // where the font fields start (or would start)
    size_t fontEnd = 0;     // after the face name
    WORD pointSize = 0;
    // These defaults stay when the template sets no font, and a rewrite of an extended template
    // then writes them out.
    WORD weight = FW_NORMAL;
    BYTE italic = 0, charset = DEFAULT_CHARSET;
    std::wstring face;
    size_t itemsOffset = 0;
};

bool ParseHeader(const BYTE* data, size_t size, Layout& layout) {
    if (!data || size < 18)
        return false;
    size_t offset;
    // An extended template starts with version 1 and signature 0xFFFF, puts the extended style
    // before the style and has 26 fixed bytes instead of 18.
    if (size >= 26 && ReadLe16(data) == 1 && ReadLe16(data + 2) == 0xFFFF) {
        layout.extended = true;
        layout.exStyleOffset = 8;
        layout.styleOffset = 12;
        layout.itemCount = ReadLe16(data + 16);
        offset = 26;
    } else {
        layout.styleOffset = 0;
        layout.exStyleOffset = 4;
        layout.itemCount = ReadLe16(data + 8);
        offset = 18;
    }
    layout.style = ReadLe32(data + layout.styleOffset);
    if (!(offset = SkipNameOrOrdinal(data, size, offset)) || !(offset = SkipNameOrOrdinal(data, size, offset)) ||
        !(offset = SkipString(data, size, offset)))
        return false;
    layout.fontOffset = offset;
    if (layout.style & DS_SETFONT) {
        size_t fixed = layout.extended ? 6 : 2;
        if (offset + fixed > size)
            return false;
        layout.pointSize = ReadLe16(data + offset);
        if (layout.extended) {
            layout.weight = ReadLe16(data + offset + 2);
            layout.italic = data[offset + 4];
            layout.charset = data[offset + 5];
        }
        size_t faceStart = offset + fixed;
        if (!(offset = SkipString(data, size, faceStart)))
            return false;
        // offset is already past the terminator, so the loop stops short of it: a two-letter face
        // at 100 leaves offset at 106, and the units at 100 and 102 are taken.
        for (size_t p = faceStart; p + 2 < offset; p += 2)
            layout.face.push_back(static_cast<wchar_t>(ReadLe16(data + p)));
    }
    layout.fontEnd = offset;
    layout.itemsOffset = AlignTemplate4(offset);
    return true;
}

bool IsOldFace(const std::wstring& face) {
    return _wcsicmp(face.c_str(), L"MS Sans Serif") == 0 || _wcsicmp(face.c_str(), L"Helv") == 0;
}

}  // namespace

size_t SkipTemplateNameOrOrdinal(const BYTE* data, size_t size, size_t offset) {
    return SkipNameOrOrdinal(data, size, offset);
}

bool ReadTemplateHeader(const BYTE* data, size_t size, QxTemplateHeader& header) {
    Layout layout;
    if (!ParseHeader(data, size, layout))
        return false;
    header.extended = layout.extended;
    header.style = layout.style;
    header.exStyle = ReadLe32(data + layout.exStyleOffset);
    header.itemCount = layout.itemCount;
    header.itemsOffset = layout.itemsOffset;
    header.headerEnd = layout.fontEnd;
    return true;
}

size_t DialogTemplateSize(const BYTE* data, size_t limit) {
    QxTemplateHeader header;
    std::vector<QxTemplateItem> items;
    if (!ReadTemplateItems(data, limit, header, items))
        return 0;
    // Without items the template ends right after its header, with no alignment padding counted.
    return items.empty() ? header.headerEnd : items.back().offset + items.back().length;
}

// Succeeds with an empty face and size 0 when the template sets no font; a malformed header leaves
// font untouched.
bool ReadTemplateFont(const BYTE* data, size_t size, QxTemplateFont& font) {
    Layout layout;
    if (!ParseHeader(data, size, layout))
        return false;
    font.face = layout.face;
    font.size = layout.pointSize;
    return true;
}

bool RewriteDialogTemplate(const BYTE* data, size_t size, const QxTemplateFont& systemFont, bool doubleByteSystem,
                           WORD sizeOverride, const QxStyleMasks& masks, std::vector<BYTE>& out) {
    Layout layout;
    size_t total = DialogTemplateSize(data, size);
    if (!total || !ParseHeader(data, total, layout))
        return false;
    QxTemplateFont font{layout.face, layout.pointSize};
    bool rebuild = false;
    // The first matching case wins. On a double-byte system an 8 point Helv gets the system face
    // and size, while another face at 8 points keeps its face and changes size. A 9 point font
    // that reaches the last case with an override of 10 becomes 10 points in the system face.
    if (!(layout.style & DS_SETFONT) || layout.face.empty()) {
        font = systemFont;
        rebuild = true;
    } else if (doubleByteSystem && (IsOldFace(layout.face) || layout.pointSize == 8)) {
        if (IsOldFace(layout.face))
            font.face = systemFont.face;
        if (layout.pointSize == 8)
            font.size = systemFont.size;
        rebuild = true;
    } else if (sizeOverride && layout.pointSize == 9 && sizeOverride != 9) {
        font = {systemFont.face, sizeOverride};
        rebuild = true;
    }
    DWORD oldExStyle = ReadLe32(data + layout.exStyleOffset);
    // True when an add bit is missing or a remove bit is set. With add 0x40 and remove 0x80, style
    // 0x40 needs no change but 0xC0 does.
    bool masked = (layout.style & (masks.add | masks.remove)) != masks.add ||
                  (oldExStyle & (masks.exAdd | masks.exRemove)) != masks.exAdd;
    // False therefore also means that nothing needs changing; out is untouched and the caller
    // keeps using the old template.
    if (!rebuild && !masked)
        return false;

    // The copy stops before the old font fields, which are written anew even when just the styles
    // change. DS_SETFONT is forced on to match, or a reader would take those fields for items.
    // data must not point into out.
    out.assign(data, data + layout.fontOffset);
    DWORD style = ((layout.style & ~masks.remove) | masks.add) | DS_SETFONT;
    DWORD exStyle = (oldExStyle & ~masks.exRemove) | masks.exAdd;
    WriteLe32(out.data() + layout.styleOffset, style);
    WriteLe32(out.data() + layout.exStyleOffset, exStyle);
    ByteWriter(out).U16(font.size);
    if (layout.extended) {
        ByteWriter(out).U16(layout.weight);
        out.push_back(layout.italic);
        out.push_back(layout.charset);
    }
    for (wchar_t c : font.face)
        ByteWriter(out).U16(static_cast<WORD>(c));
    ByteWriter(out).U16(0);
    // Items must start on a DWORD boundary, and a face name of another length moves them.
    out.resize(AlignTemplate4(out.size()), 0);
    if (total > layout.itemsOffset)
        out.insert(out.end(), data + layout.itemsOffset, data + total);
    return true;
}

QxTemplateFont SystemDialogFont() {
    QxTemplateFont font{L"MS UI Gothic", 9};
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) && metrics.lfMessageFont.lfFaceName[0]) {
        font.face = metrics.lfMessageFont.lfFaceName;
        HDC dc = ::GetDC(nullptr);
        int dpi = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 96;
        if (dc)
            ::ReleaseDC(nullptr, dc);
        LONG height = metrics.lfMessageFont.lfHeight < 0 ? -metrics.lfMessageFont.lfHeight : metrics.lfMessageFont.lfHeight;
        // Converts pixels to points, rounded to the nearest: 13 pixels at 96 dpi are 9.75 points
        // and give 10. Otherwise the size stays 9.
        if (height > 0 && dpi > 0)
            font.size = static_cast<WORD>((height * 72 + dpi / 2) / dpi);
    }
    return font;
}
