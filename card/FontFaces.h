#pragma once
// The faces the text-format dialogs list, by the kind of list a dialog asks
// for, and the installed face that stands for a face a card names: what the
// dialog selects for it and what a new text frame is given.
#include <string>
#include <string_view>
#include <vector>

#include "layout/Pcx.h"

namespace fontfaces {

// Kinds of list: 1-4 the Japanese faces, 6-9 the Western faces after
// "和文ﾌｫﾝﾄ", any other every face. Asking for another kind than the one
// asked for last drops the cached lists, so that they are enumerated anew;
// true when the kind changed.
bool SetRequester(int kind);
std::vector<std::wstring> FacesForRequester(int kind);

// The entry of faces that stands for face: the face itself, else the one the
// engine draws in its place, else the list's first entry; empty for an
// empty list.
std::wstring InstalledFace(PCXDOC document, std::wstring_view face, const std::vector<std::wstring>& faces,
                           bool western);

// A new text frame's Japanese and Western faces as installed ones (a face
// a new frame starts with may be one this machine lacks), with their style.
void UseInstalledFaces(PCXDOC document, PcxAreaRecord& record);

}  // namespace fontfaces
