#pragma once
// Whether the command bar's exit buttons (32768, 34781) click: only when
// leaving will stop at something unsaved, so that the sound is not cut off
// by the program ending at once.
#include <string>

struct ExitSoundState {
    bool bookChanged = false;    // the address book has unsaved changes
    bool autoSave = true;        // the "AutoSave" option
    int pathResult = 1;          // the open book's path fetch: 1, or -2 when the engine failed
    std::wstring path;           // the open book's own file, empty when it has none
    std::wstring defaultPath;    // the file written while the book has none of its own
    bool fileEditable = true;    // the engine's answer for the open file
    bool cardsChanged = false;   // a card sheet is modified or holds unsaved content
};

// Non-zero when the click is to sound: 1, or 255 when the book's path could
// not be read.
int ExitSoundAnswer(const ExitSoundState& state);

// The same for the running program (engine, settings, card window).
int ExitSoundWanted();
