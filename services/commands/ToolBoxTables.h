#pragma once
// The buttons of the edit bar's tool boxes: what each box offers for the
// screen mode (edit box) or for the tool-set code that the mode and the
// card's current frame give (the others), and the widths the frame lays
// the boxes out with.
#include <windows.h>

#include <optional>
#include <vector>

struct ToolBoxButton {
    int image;     // index in the box's strip; -1 for a separator
    UINT command;  // 0 for a separator or a button without a command
};
using ToolBoxButtons = std::vector<ToolBoxButton>;

// The tool-set code of a mode without a current frame: 0 front, 1 back, 2 address book.
int ToolSetCodeForMode(int mode);

// What an embedded control (frame type 8) is, for the code and the picture.
enum class EmbeddedKind { kOther, kStamp, kBarcode };
// The card's current frame as the edit bar needs it.
struct CurrentFrameKind {
    int type = -1;  // area type, -1: none
    EmbeddedKind embedded = EmbeddedKind::kOther;
    bool personal = false;  // an inserted item showing the record's own message
    bool noneSelected = true;
    bool behindBackground = false;  // a picture frame under the card's background
};

// The code of the mode and the card's current frame type (-1: none).
int ToolSetCode(int mode, int frameType, EmbeddedKind embedded = EmbeddedKind::kOther);

// The bitmap naming the kind of the current frame (-1: none). For an inserted
// item (type 9) personal says its first element takes the record's own
// message (source -1).
UINT FrameKindPicture(int frameType, EmbeddedKind embedded = EmbeddedKind::kOther, bool personal = false);

// The edit box by mode; the selection button selects all frames while none is selected.
ToolBoxButtons EditBoxButtons(int mode, bool noFrameSelected);
// The other boxes by code; nullopt for a code without a table (the box
// stays empty and its rebuild fails). mapMissing: the map program is not
// installed.
std::optional<ToolBoxButtons> FormatBoxButtons(int code);
std::optional<ToolBoxButtons> SenderBoxButtons(int code);
std::optional<ToolBoxButtons> DecorBoxButtons(int code, bool mapMissing);
std::optional<ToolBoxButtons> InsertBoxButtons(int code, bool mapMissing);
std::optional<ToolBoxButtons> EffectBoxButtons(int code);
int FormatBoxWidth(int code);
int DecorBoxWidth(int code, bool mapMissing);
int InsertBoxWidth(int code);
