#pragma once
// What the three drop-down selects draw alike: the "?" face of an undefined
// selection, the highlight frame of a focused or open select, the text face
// and the popup geometry properties.
#include <windows.h>

#include <string>

class CQNSelectPopup;
class CFwPropExchange;

namespace qn::color {

// The accessible text of a colour: "赤=r,緑=g,青=b".
std::wstring ColourName(COLORREF colour);
// The accessible text of gradation number (1-based): "グラデーションn".
std::wstring GradationName(long number);
// The accessible text of a hatching pattern id: stock patterns 1..90 by their
// id, user patterns (91..) by their number among the user patterns.
std::wstring HatchingName(long id);
void DrawQuestionFace(HWND window, HDC dc, const RECT& rect);
void DrawTextFace(HWND window, HDC dc, const RECT& rect, const std::wstring& text);
// The COLOR_HIGHLIGHT frame when the select has the focus or is open.
void DrawFaceFrame(HWND window, HDC dc, const RECT& rect, bool open);
// Popup geometry by name: 0 rows, 1 columns, 2 cell width, 3 cell height.
long PopupGeometry(CQNSelectPopup& popup, int which);
// Ignored (false) for a value of 0 or less or while the popup is open.
bool SetPopupGeometry(CQNSelectPopup& popup, int which, long value);
// Reads "CellColumns", "CellLines", "CellWidth" and "CellHeight" into the popup.
void LoadPopupGeometry(CFwPropExchange* px, CQNSelectPopup& popup);
// True while loading control data of the expected version: only then do the
// pickers read their persisted properties (the stock ones included).
bool LoadingVersion(CFwPropExchange* px, unsigned long expected);

}  // namespace qn::color
