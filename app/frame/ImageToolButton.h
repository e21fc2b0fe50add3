#pragma once
// CImageToolButton: a tool box of the edit bar with one button whose image
// is a whole picture (the picture tools: trimming, cut-out, effects ...).
#include "services/panes/ToolBox.h"

class CImageToolButton : public CToolBox {
public:
    CImageToolButton() : CToolBox(0, {0, 0}, {0, 0}) {}
    // The sizes, picture and command the button is made with (each button
    // here is its own alternative, so only the one command is kept).
    void Init(SIZE button, SIZE image, UINT bitmap, UINT command);
    // Made hidden; the frame places it.
    BOOL CreateButton(CFwWnd* parent, UINT id);
    UINT GetCommand() const { return m_nCommand; }

private:
    UINT m_nCommand = 0;
};

// CToolBoxSpacer: a narrow gap between the picture tools, a tool box holding
// one separator.
class CToolBoxSpacer : public CToolBox {
public:
    static constexpr SIZE kSize{2, 26};
    CToolBoxSpacer() : CToolBox(0, {0, 0}, kSize) {}
    BOOL CreateSpacer(CFwWnd* parent);
};
