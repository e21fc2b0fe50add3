#pragma once
// The parts engine: trees of categories and items (material libraries and
// the example-sentence collection), one library open per class (slot).
// Paths are arrays of 32-bit indexes ended by -1: entry 0 is the slot
// (0-9, class = slot + 1), entry d the visible child at depth d. "level n"
// and "depth n" name the node of the first n entries. Indexes count only
// the children visible under the list's view attribute.
// Portable: no windows.h. Results: counts >= 0; the rest 1 (or non-zero)
// on success, 0 on failure.
#include <cstdint>

using PCXP_HANDLE = std::intptr_t;

// Node types.
constexpr std::uint32_t kPcxpItem = 1;
constexpr std::uint32_t kPcxpCategory = 2;
// Flag bits.
constexpr std::uint32_t kPcxpTile = 0x1;
constexpr std::uint32_t kPcxpOwnPlacement = 0x2;
constexpr std::uint32_t kPcxpDataIsFullPath = 0x40000000;
constexpr std::uint32_t kPcxpThumbIsFullPath = 0x80000000;
// View attribute bits; an item shows when item.attr & view != 0.
constexpr std::uint32_t kPcxpPortrait = 1;
constexpr std::uint32_t kPcxpLandscape = 2;
constexpr std::uint32_t kPcxpNeutral = 4;
constexpr int kPcxpClassCount = 10;
constexpr int kPcxpMaxPath = 16;

// An item as the engine hands it out: the three texts are owned by the
// record (PCXP_FreeItemData frees them).
struct PCXP_ITEMDATA {
    std::uint32_t type = 0;
    char16_t* name = nullptr;
    char16_t* data = nullptr;   // data file name, or the sentence text
    char16_t* thumb = nullptr;  // thumbnail file name
    std::uint32_t flags = 0;
    std::uint32_t attr = 0;
    std::uint32_t reserved[2] = {0, 0};
};

// One list per program run; 0 when it could not be made.
PCXP_HANDLE PCXP_OpenList();
void PCXP_CloseList(PCXP_HANDLE list);
// The next class number (1, 2, ... 10), 0 past the last.
int PCXP_AddClass(PCXP_HANDLE list);

// Opens a library file into a class (closing what it held); the view
// attribute is kept. Non-zero when the file was read whole.
int PCXP_Open2(PCXP_HANDLE list, int classNumber, const char16_t* path);
// Closes a class without writing.
void PCXP_Close2(PCXP_HANDLE list, int classNumber);
// Closes a class; an edit not yet on disc is written to path first.
void PCXP_Close3(PCXP_HANDLE list, int classNumber, const char16_t* path);

int PCXP_GetEditFlag(PCXP_HANDLE list);
void PCXP_ClearEditFlag(PCXP_HANDLE list);
void PCXP_SetAttribute(PCXP_HANDLE list, std::uint32_t value);
std::uint32_t PCXP_GetAttribute(PCXP_HANDLE list);

int PCXP_GetCount(PCXP_HANDLE list, int level, const std::int32_t* path);
int PCXP_GetItemData(PCXP_HANDLE list, int depth, const std::int32_t* path, PCXP_ITEMDATA* out);
void PCXP_FreeItemData(PCXP_ITEMDATA* record);
// 1 for an item or a category whose visible children are all items; 2 for a
// category with categories below; 0 for no such node.
int PCXP_GetItemKind(PCXP_HANDLE list, int level, const std::int32_t* path, int mode);

// Edits. The example-sentence class (slot 3) is written back at once; an
// edit that cannot be written is undone and fails.
int PCXP_AddItem(PCXP_HANDLE list, int depth, const std::int32_t* path, const PCXP_ITEMDATA* record);
int PCXP_InsertItemData(PCXP_HANDLE list, int depth, const std::int32_t* path, const PCXP_ITEMDATA* record);
int PCXP_SetItemData(PCXP_HANDLE list, int depth, const std::int32_t* path, const PCXP_ITEMDATA* record);
int PCXP_Delete(PCXP_HANDLE list, int depth, const std::int32_t* path);
