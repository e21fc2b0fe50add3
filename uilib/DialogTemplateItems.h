#pragma once
// The items of a dialog template read into one form for both layouts, and
// the rewrites made on them before the window exists.
#include <windows.h>

#include <string>
#include <vector>

#include "uilib/DialogTemplateFont.h"

struct QxTemplateItem {
    WORD id = 0;
    DWORD style = 0, exStyle = 0, helpId = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD classAtom = 0;  // 0 when the class is a name
    std::wstring className;
    size_t offset = 0;  // start in the template, DWORD aligned
    size_t length = 0;  // through the creation data, without padding
    bool IsGroupBox() const { return classAtom == 0x0080 && (style & BS_TYPEMASK) == BS_GROUPBOX; }
};

// False when the template is malformed within size bytes.
bool ReadTemplateItems(const BYTE* data, size_t size, QxTemplateHeader& header, std::vector<QxTemplateItem>& items);

// Moves each group box ahead of the run of items just before it that lie in
// it, so the box is under them in z-order. Fills out and the ids of the
// boxes that moved; false when nothing moved.
bool ReorderGroupBoxes(const BYTE* data, size_t size, std::vector<BYTE>& out, std::vector<WORD>* movedIds = nullptr);

// The title-bar help button follows library option 0x40: removed when clear,
// kept (forced) when set and the template asks for it.
void AddHelpButtonMask(DWORD libraryOptions, DWORD templateExStyle, QxStyleMasks& masks);
