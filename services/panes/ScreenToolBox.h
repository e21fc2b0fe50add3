#pragma once
// CScreenToolBox: the three small buttons at the top right corner of the
// card window beside a setting screen: show the setting screen wide (35023),
// show it as before (34769) and close it (32966). The buttons' commands go
// to the main window, which keeps the setting screens.
#include "services/panes/ToolBox.h"

class CScreenToolBox : public CToolBox {
public:
    static constexpr UINT kBitmap = 672;
    static constexpr SIZE kImageSize{7, 15};
    static constexpr SIZE kButtonSize{14, 21};
    // Width and height of the box in its corner.
    static constexpr int kWidth = 42;
    static constexpr int kHeight = 21;

    CScreenToolBox() : CToolBox(kBitmap, kImageSize, kButtonSize) {}
    // Made visible in parent's top right corner; commandTarget (the main
    // window, may be null) receives the buttons' commands and tool tips.
    BOOL CreateInCorner(CFwWnd* parent, UINT id, HWND commandTarget);
    // Moves the box to the top right corner of a client area that wide.
    void PlaceInCorner(int clientWidth);
};

// The box's buttons in order: the images of the strip with their commands.
ToolBoxButtons ScreenToolBoxButtons();
