#pragma once
// ITextScreen: what the main window asks of the text setting screen (pane 7)
// without knowing it. The screen implements it; the window finds it in the
// pane table.

class CScreenManager;

class ITextScreen {
public:
    virtual ~ITextScreen() = default;
    // Adds a text frame as the screen's own button does; the new frame's
    // index, -1 when none was made.
    virtual int AddTextFrame() = 0;
    // A command changed text frames: the first selected one is shown, with
    // the keyboard in its text.
    virtual void ReloadSelectedText() = 0;
    // What was typed into the screen's box and not yet written goes into
    // its frames now, before a command works on the card.
    virtual void WritePendingText() = 0;
};

// The text screen when it has been made; null otherwise.
ITextScreen* FindTextScreen(const CScreenManager& panes);
