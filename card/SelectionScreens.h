#pragma once
// The picture and text setting screens (panes 6 and 7) follow the card's
// selection: the text screen shows the text frame just selected, and both
// refresh from the document after every selection change.
#include <windows.h>

#include "layout/Pcx.h"

class CScreenManager;

// What a setting screen implements to follow the selection.
class ISelectionScreen {
public:
    virtual ~ISelectionScreen() = default;
    // The text screen: the selected text frame (area index) to show, or -1
    // when no text frame was selected; focus puts the keyboard on its text.
    virtual int LoadTextArea(PCXDOC document, int area, bool focus) = 0;
    // The selection changed: show again what the document gives.
    virtual void RefreshFromDocument(PCXDOC document) = 0;
};

// The screen registered under that pane id when it is made and follows the
// selection; null otherwise.
ISelectionScreen* FindSelectionScreen(const CScreenManager& panes, int id);

// The selection of the document changed while currentScreen (its show
// command) is the setting screen of the side: the text screen is handed the
// current text frame (or told none is selected) when it is that screen,
// then the picture and text screens refresh. Returns the area handed to the
// text screen, -1 for none.
int TellSelectionScreens(const CScreenManager& panes, PCXDOC document, UINT currentScreen);
