#pragma once
// Pictures from files put into a card: a new picture frame, the picture of
// an existing frame, and the paper background. Each is one undo step of the
// document, and a file the engine cannot take leaves the card as it was.
#include <cstdint>
#include <string>

#include "layout/Pcx.h"

// The frame shows the picture of path; with fit, its viewport is fitted to
// the frame afterwards. 0, or the engine's code (kPictureDamaged,
// kPictureTooLarge, kFileNotFound...); on failure the frame keeps its old
// picture and file name.
std::uint32_t SetAreaPictureFromFile(PCXDOC document, int area, const std::wstring& path, bool fit);

// A new picture frame holding the file at (x, y) on the paper, or where the
// engine places it for (-1, -1); 0 with *index the new frame's, or the code
// to show (nothing is left behind). Selects the new frame.
std::uint32_t InsertPictureFrameFromFile(PCXDOC document, const std::wstring& path, int x, int y,
                                         int* index = nullptr);

// The picture a new frame shows until the user chooses one: PCARD\default.jpg
// in programFolder; empty when the folder is unknown (an empty text).
std::wstring DefaultPicturePath(const std::wstring& programFolder);

// A picture file dropped on the card at (x, y): with one file dropped, each
// selected picture frame under the point shows it; when none does, a new
// picture frame holds it there. 0 or the engine's code.
std::uint32_t DropPictureFile(PCXDOC document, const std::wstring& path, int x, int y, int count);

// The paper's background becomes the picture of path (kind 3), one picture
// or tiled by option as the background record's single-picture word takes
// it; the edit flag is set. 0 or the engine's code.
std::uint32_t SetBackgroundPicture(PCXDOC document, const std::wstring& path, int option);

// A card whose background picture cannot be drawn (damaged, too large or
// missing from the file) is told so once it is open; the card keeps it and
// prints without it. True when the user was told.
bool ReportUnusableBackground(PCXDOC document);
