#pragma once
// The address-and-name stamp (住所氏名印): a frame of an embedded control
// (type 8) that carries the stamp's settings. A new stamp takes the sender's
// postal code, address, names and contacts, and its frame is the stamp's
// natural size.
#include <cstdint>
#include <optional>
#include <vector>

#include "cardcontrols/core/StampSettings.h"
#include "layout/Pcx.h"

class ISenderSource;

// The stamp frames of the card in index order.
std::vector<int> FindStampAreas(PCXDOC document);
// The settings a stamp frame carries; nothing for any other frame.
std::optional<qn::ctl::StampSettings> StampSettingsOf(PCXDOC document, int area);

// A vertical stamp in red with the line between rows, in the default face,
// without texts.
qn::ctl::StampSettings DefaultStampSettings();
// The seven slot texts from the sender's fields: 〒, the two address lines,
// name and first joint name, the first two contacts. A missing sender or
// field leaves the slot empty.
void LoadStampDefaultTexts(qn::ctl::StampSettings& settings, const ISenderSource* sender);
// Each slot's face this machine lacks becomes the one the engine draws
// with in its place (stored settings may name faces not installed here).
void UseInstalledStampFaces(PCXDOC document, qn::ctl::StampSettings& settings);

// A new stamp frame with these settings, at the bottom left of the printable
// area; the undo list is cleared as for every control frame. 0 and the
// frame's index, or the error code (no frame is left behind).
std::uint32_t InsertStampControl(PCXDOC document, const qn::ctl::StampSettings& settings, int& index);

// Gives a stamp frame new settings; the frame takes the stamp's natural size,
// its top-left corner kept. 0, or the error code (the frame is unchanged).
std::uint32_t ApplyStampToFrame(PCXDOC document, int area, const qn::ctl::StampSettings& settings);
// The same as one change of the card's undo history (the history is kept).
std::uint32_t WriteStampToFrame(PCXDOC document, int area, const qn::ctl::StampSettings& settings);

// After the user resized a stamp frame to `rect`: the texts are scaled by the
// larger of the two factors and the frame takes the stamp's new natural size.
std::uint32_t SyncStampToFrame(PCXDOC document, int area, const PcxRect& rect);
