#pragma once
// Rewrites a dialog template's font and style before the window is made:
// templates without a font, or with the old 8-point faces on a double-byte
// system, get the system's dialog font.
#include <windows.h>

#include <string>
#include <vector>

// Template parts start on 4-byte boundaries.
inline size_t AlignTemplate4(size_t offset) { return (offset + 3) & ~static_cast<size_t>(3); }

struct QxTemplateFont {
    std::wstring face;
    WORD size = 0;
};

struct QxStyleMasks {
    DWORD add = 0, remove = 0, exAdd = 0, exRemove = 0;
};

// The font the template names (empty face: none). False when the template
// is malformed within size bytes.
bool ReadTemplateFont(const BYTE* data, size_t size, QxTemplateFont& font);

// Builds the template to create from, into out; false when the original can
// be used as it is. sizeOverride is the dialog's font-size override (0 none).
bool RewriteDialogTemplate(const BYTE* data, size_t size, const QxTemplateFont& systemFont, bool doubleByteSystem,
                           WORD sizeOverride, const QxStyleMasks& masks, std::vector<BYTE>& out);

// The size in bytes of a template with its items; 0 when it does not fit in limit.
size_t DialogTemplateSize(const BYTE* data, size_t limit);

struct QxTemplateHeader {
    bool extended = false;
    DWORD style = 0, exStyle = 0;
    int itemCount = 0;
    size_t itemsOffset = 0;  // first item, DWORD aligned
    size_t headerEnd = 0;    // behind the face name, before alignment
};
bool ReadTemplateHeader(const BYTE* data, size_t size, QxTemplateHeader& header);
// Offset behind a name or ordinal field of a template; 0 when it runs past size.
size_t SkipTemplateNameOrOrdinal(const BYTE* data, size_t size, size_t offset);

// The system's message font as a template font (face and points).
QxTemplateFont SystemDialogFont();
