#pragma once
// The items of a dialog template read into one form for both layouts, and
// the rewrites made on them before the window exists.
#include <windows.h>

#include <string>
#include <vector>

#include "uilib/dialog/DialogTemplateFont.h"

struct QxTemplateItem {
    WORD id = 0;
    DWORD style = 0, exStyle = 0, helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD classAtom = 0;  // 0 when the class is a name
    std::wstring className;
    size_t offset = 0;  // start in the template, DWORD aligned
    size_t length = 0;  // through the creation data, without padding
    // The title field and the creation data as the template holds them.
    std::vector<BYTE> titleField;
    std::vector<BYTE> creationData;
    bool changed = false;  // rewritten from the fields below when rebuilt
    bool dropped = false;  // leaves the template (a windowless item)
    bool IsGroupBox() const { return classAtom == 0x0080 && (style & BS_TYPEMASK) == BS_GROUPBOX; }
};

// False when the template is malformed within size bytes.
bool ReadTemplateItems(const BYTE* data, size_t size, QxTemplateHeader& header, std::vector<QxTemplateItem>& items);

// Moves each group box ahead of the run of items just before it that lie in
// it, so the box is under them in z-order. Fills out, the ids of the boxes
// that moved and their positions in the new order; false when nothing moved.
bool ReorderGroupBoxes(const BYTE* data, size_t size, std::vector<BYTE>& out, std::vector<WORD>* movedIds = nullptr,
                       std::vector<size_t>* movedAt = nullptr);

// The template again with items in the given order: a dropped item leaves
// it, a changed one is written from its fields, the others are copied.
// data must be the template the items were read from.
void WriteTemplateItems(const BYTE* data, const QxTemplateHeader& header, const std::vector<QxTemplateItem>& items,
                        std::vector<BYTE>& out);

// The title-bar help button follows library option 0x40: removed when clear,
// kept (forced) when set and the template asks for it.
void AddHelpButtonMask(DWORD libraryOptions, DWORD templateExStyle, QxStyleMasks& masks);
