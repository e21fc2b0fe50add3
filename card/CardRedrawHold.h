#pragma once
// CCardRedrawHold: while sheets are switched, saved and opened one after
// another, the window that holds the card's sheet views does not paint, so
// the user sees the end state and not every card on the way. A hidden window
// is left alone (turning its drawing on again would show it).
#include <windows.h>

class CCardDocument;

class CCardRedrawHold {
public:
    explicit CCardRedrawHold(const CCardDocument& document);
    ~CCardRedrawHold() { Release(true); }
    CCardRedrawHold(const CCardRedrawHold&) = delete;
    CCardRedrawHold& operator=(const CCardRedrawHold&) = delete;

    // Drawing on again (before a message box, and at the end); with redraw
    // the window and the active card are painted anew. Nothing when not held.
    void Release(bool redraw);
    bool IsHeld() const { return m_window != nullptr; }

private:
    const CCardDocument& m_document;
    HWND m_window = nullptr;
};
