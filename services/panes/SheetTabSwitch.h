#pragma once
// The next and previous sheet-tab commands of the card window (ID_次のはがき and
// ID_前のはがき): the tab after the last is the first, the tab before the first is
// the last. The tabs are the card view's; it is reached through
// ISheetTabHost, which the card view implements.
#include <cstdint>
#include "commands/CommandIds.h"

class ISheetTabHost {
public:
    virtual ~ISheetTabHost() = default;
    virtual int GetSheetTabCount() const = 0;
    // -1 when no tab is selected.
    virtual int GetCurrentSheetTab() const = 0;
    // Selects the sheet of the tab; 0 or the card engine's error.
    virtual std::uint32_t SelectSheetTab(int index) = 0;
};

// The event the panes are told of when the card window's tabs were filled
// again (another sheet may be active).
inline constexpr int kSheetTabsFilledEvent = 109;

constexpr unsigned kCmdNextSheetTab = ID_次のはがき;
constexpr unsigned kCmdPreviousSheetTab = ID_前のはがき;

// The tab a step of +1 or -1 goes to, wrapping; -1 with one tab or none.
int StepSheetTab(int current, int count, int step);

// Selects the tab one step away; 0 when done or when there is nothing to
// switch (no host, one tab or none), else the error of the selection.
std::uint32_t SwitchSheetTab(ISheetTabHost* host, int step);

class CScreenManager;
// The commands' work on the addressee view (pane 1): a failed selection
// shows the engine's error.
void SwitchCardSheetTab(CScreenManager& screen, int step);
