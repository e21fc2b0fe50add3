#pragma once
// CToolBox: one tool box of the edit bar, a common-controls toolbar whose
// buttons are rebuilt from a table (ToolBoxTables.h) whenever the mode or
// the card's current frame changes.
#include <optional>

#include "services/commands/ToolBoxTables.h"
#include "framework/FwToolBarCtrl.h"

class CFwCmdTarget;

// The command of the first button (in button order) of a common-controls
// toolbar whose rectangle holds the screen point, also written into the tool
// information's id when one is given; -1 when no button does or there is no
// toolbar. Separators hold no command.
INT_PTR GetToolButtonCommandAt(POINT screen, TOOLINFOA* info, HWND toolbar);

class CToolBox : public CFwToolBarCtrl {
public:
    // bitmap: the strip's resource id (0: none); image and button sizes in pixels.
    CToolBox(UINT bitmap, SIZE image, SIZE button) : m_nBitmap(bitmap), m_sizeImage(image), m_sizeButton(button) {}

    BOOL CreateBox(CFwWnd* parent, UINT id, DWORD style, const RECT& rect);
    // Deletes every button, then adds the table's; false (left empty) without
    // a table. A box that holds the table's buttons already keeps them.
    bool Rebuild(const std::optional<ToolBoxButtons>& buttons);
    // Asks the target for the state of every button's command.
    void UpdateButtons(CFwCmdTarget* target, BOOL disableIfNoHandler);

protected:
    bool Holds(const ToolBoxButtons& buttons) const;

    UINT m_nBitmap;  // 0: a box without pictures
    SIZE m_sizeImage;
    SIZE m_sizeButton;
};
