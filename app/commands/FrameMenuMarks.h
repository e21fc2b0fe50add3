#pragma once
// The main frame's own marks on its menus: check marks by mode, setting
// screen, bars and settings; the close-setting-screen item swapped by the
// column count; texts that follow a setting. The command status decides
// enabling afterwards.
#include <windows.h>

#include <string>
#include <vector>

#include "commands/CommandIds.h"

class CQxCmdInfo;

// The list's current cell as the mark commands see it: the role and kind of
// its item, the marks the item takes (by position, from 1) and what the cell
// holds; role and kind 0 without a cell of a marked item.
struct CellMarkState {
    int role = 0;
    int kind = 0;
    std::vector<std::u16string> marks;
    std::u16string value;
};

// What the frame knows when one of its menus opens.
struct FrameMenuState {
    int mode = 3;
    UINT frontScreen = ID_おもてレイアウト設定を表示;
    UINT backScreen = ID_うらレイアウト設定を表示;
    int columnCount = 0;
    bool toolBar = false;
    bool wideToolBar = false;
    bool kanaIndexBar = false;
    bool statusBar = false;
    bool indexTabs = false;
    bool toolBox = false;
    bool sound = false;
    bool addressIcon = true;
    bool limitMargin = false;
    bool cardPopup = false;  // the address card floats beside the list
    bool itemFrameSelected = false;  // an inserted-item frame is selected
    int destinationTab = 0;  // the current record's address tab (11 自宅 …), 0 without a record
    CellMarkState cell;      // the marks commands write into this cell
    int textDirection = 0;   // the selected frame's writing direction (1 vertical), 0 without one
    int decorationKind = 0;  // what 枠飾り decorates: 2 a photo frame, 1 the letter paper, 0 frames
    bool printImage = false; // the card is shown as it prints
    bool perRecordDocuments = false;  // the list's bulk entry sets each record's document
};

// What the menus show of the active card, as the card commands give it once
// installed (nothing before): the selected frame's writing direction and
// whether the card is shown as it prints.
struct CardMenuFacts {
    int textDirection = 0;
    bool printImage = false;
};
void SetCardMenuFactsSource(CardMenuFacts (*source)());
CardMenuFacts ReadCardMenuFacts();

// The list's current cell, read from the engine.
CellMarkState ReadCurrentCellMarks();

// The setting screen of the current card mode: the front one in mode 0, the
// back one in modes 1 and 2.
bool IsCurrentSettingScreen(UINT command, const FrameMenuState& state);
// 1 checked, 0 not, -1 when the frame puts no check mark on the command.
int FrameMenuCheck(UINT id, const FrameMenuState& state);
// Marks every item of the popup; フォント・書式 becomes a 書式 popup that
// also offers 住所録・差出人項目の変更 while an item frame is selected (not its sub-popups, which get their own
// WM_INITMENUPOPUP).
void ApplyFrameMenuMarks(HMENU popup, const FrameMenuState& state);
// Items whose text comes from the command table with the status's text of
// the moment (new card, undo, design selection); an access key that the
// table does not give is kept from the item's own text.
void SetMenuTextsFromCommandTable(HMENU popup, const CQxCmdInfo& info);
