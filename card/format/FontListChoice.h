#pragma once
// A face list of a format page with its bold and italic boxes: the face a
// stored font text names shown in it, and the text the user's choice makes.
#include <windows.h>

#include <string>
#include <vector>

#include "layout/Pcx.h"

struct FontListControls {
    int list, bold, italic;
};

// Shows spec in the list with its style boxes; a face that is not there
// shows the one the engine draws in its place (or the list's first) and spec
// becomes that face, plain.
void SelectFontFromSpec(HWND page, PCXDOC document, const FontListControls& controls,
                        const std::vector<std::wstring>& faces, bool western, std::wstring& spec);
// The list's chosen face, empty for none.
std::wstring SelectedFace(HWND page, int list);
// The chosen face with the boxes' style, empty for no choice.
std::wstring ChosenFontSpec(HWND page, const FontListControls& controls);
