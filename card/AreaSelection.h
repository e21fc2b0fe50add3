#pragma once
// The frames of a card as the editing commands find them: the selected
// frame, areas by type or frame id, the per-area visibility override, and a
// new area of a kind with its start values.
#include <cstdint>

#include "layout/Pcx.h"
#include "card/core/AreaFeatures.h"

inline constexpr std::uint32_t kNoSelectedFrame = 0x0F8010AF;
inline constexpr std::uint32_t kFrameNotCreated = 0x0F80000A;

// The selected area whose frame id is the current selection frame id:
// 0 and its index, or kNoSelectedFrame (an error counting the areas is
// returned as it is).
std::uint32_t FindSelectedArea(PCXDOC document, int& index);
// The same with the record; 0, the lookup's code, or the engine's error when
// the record cannot be read.
std::uint32_t GetSelectedAreaData(PCXDOC document, PcxAreaRecord*& record, int& index);
// Whether some selected area has the type.
bool IsAreaTypeSelected(PCXDOC document, int type);
// The first selected area of the type (-1: of any type), or null.
PcxAreaRecord* FindSelectedAreaOfType(PCXDOC document, int type);
// True with both outputs for the area carrying the frame id.
bool FindAreaByFrameId(PCXDOC document, std::int32_t frameId, PcxAreaRecord*& record, int& index);
// How many areas are selected.
int CountSelectedAreas(PCXDOC document);
// A screen of a frame type opens with such a frame selected: frames of
// other types lose the selection, and when no frame of the type is selected
// then, the last one of the type is.
void SelectAreaOfType(PCXDOC document, int type);

// An area by document and index; every call reads the record afresh.
class CAreaRef {
public:
    CAreaRef() = default;
    CAreaRef(PCXDOC document, int index) { Attach(document, index); }
    void Attach(PCXDOC document, int index) {
        m_document = document;
        m_index = index;
    }
    PcxAreaRecord* Record() const;
    int GetType() const;
    PcxRect GetRect() const;
    int GetDirection() const;
    void SetDirection(int direction);
    // The override when set, else whether the engine shows the type.
    bool IsVisible() const;
    // Stores 0 when the wish is the type's own default.
    void SetVisibility(bool visible);
    void SetVisibilityOverride(int value);
    bool Layout() const;

private:
    PCXDOC m_document = nullptr;
    int m_index = -1;
};


// Command bits of the frames: 0x1 the frame hosts an automation object,
// 0x2 its text has a writing direction, 0x4 it belongs to the front side's
// address layout (addressee or sender); 0x8 and 0x10 two further command groups.
enum : std::uint32_t { kAreaHostsObject = 0x1, kAreaHasDirection = 0x2, kAreaOfAddressLayout = 0x4 };
// The command bits a frame type allows (item45Frame: the inserted-item
// frame of the address book's item 45); 0 for an unknown type.
std::uint32_t AreaTypeCommands(int areaType, bool item45Frame = false);
// The asked bits the frame allows; 0 for a missing area.
std::uint32_t FilterAreaCommands(PCXDOC document, int index, std::uint32_t bits);

// Whether the frame (index, or the selected one for a negative index) lies
// under the card's background, as its automation object's "BehindOfBG"
// tells; false without such a frame or object.
bool IsFrameBehindBackground(PCXDOC document, int index);

// Whether the first area of the type exists and is shown.
bool IsAreaKeyVisible(PCXDOC document, int type);
// Shows or hides the first area of the type in one undo step (a missing one
// is made first); 0 or the engine's error.
std::uint32_t ToggleAreaOfType(PCXDOC document, int type);

// A new area of the kind with the document's numbering and start values;
// the new area count (the new area is the last), 0 when it could not be
// made (the message has been shown and no area is left behind).
int CreateAreaOfKind(PCXDOC document, int kind);
// The same without a message: 0 with the new area's index, or the code.
std::uint32_t MakeAreaOfKind(PCXDOC document, int kind, int& index);
// The start values of a new text, inserted-item or message frame; 0 or the
// engine's error.
std::uint32_t InitTextAreaDefaults(PCXDOC document, int index);

// The writing direction of the next new text frame (1 vertical, 2
// horizontal); the first ask takes it from the card's orientation.
int GetNewTextDirection(PCXDOC document);
void SetNewTextDirection(PCXDOC document, int direction);
