#pragma once
// The card window's tab strip: one tab per open sheet of the current side,
// each labelled with its place ("①", "②" ...) and the sheet's name.
#include <windows.h>

#include <string>

#include "services/panes/SheetTabSwitch.h"

class CCardDocument;

inline constexpr int kMaxTabLabel = 24;
// The tab strip is the child of the document's owner with this id.
inline constexpr UINT kSheetTabsId = 6002;

// The label of the n-th sheet of a side: its title or, untitled, the
// engine's file name (marked when it is an automatic backup), without the
// extension and cut to 24 characters with "...", in angle brackets when its
// file's document information does not mark it as an original.
std::wstring MakeCardDocumentTabLabel(const CCardDocument& document, int kind, int n);
// The text of the tab at a position (from 0): its circled number and the name.
std::wstring NumberedTabText(int position, const std::wstring& name);
// Fills the tab control with the side's sheets and selects the active one;
// the number of tabs. An active sheet that cannot be found shows 0x01010001.
int FillCardDocumentTabs(HWND tabs, const CCardDocument& document, int kind);
// Fills the owner's tab strip for the current side (after a switch, a load
// or a save changed what the tabs show).
void RefreshCardDocumentTabs(const CCardDocument& document);
