#pragma once
// What the in-place editor of a list cell needs from the item's definition:
// which editor, how many characters, and the input method's mode.
#include <windows.h>

enum class ListEditorKind { None, Text, Choice };

struct ListEditorSetup {
    ListEditorKind editor = ListEditorKind::None;
    int maxLength = 0;
    // The input-method mode word to set (0: leave the input method alone).
    DWORD imeMode = 0;
    bool twoLines = false;  // an item that keeps line breaks
};

// Reads the item's kind, input mode, length and line-break attribute from the
// engine; editor None for items not edited in place (marks, send/receive
// marks, pictures, numbers, kinds, the update date).
ListEditorSetup ReadListEditorSetup(int item);

// The input-method mode of an item's input mode (0 and 2 close the input
// method; 4-8 open it in hiragana, katakana, wide Latin, half-width
// katakana, Latin); 0 for the modes that leave it as it is.
DWORD ListEditorImeMode(int inputMode);
