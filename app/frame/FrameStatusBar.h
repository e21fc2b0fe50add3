#pragma once
// The panes of the main frame's status bar: the message pane, three filter
// indicators hidden until the address book filters, and the record count
// last; and what the address-book engine reports into them.
#include "addressbook/Adl.h"
#include "uilib/bars/QxStatusBar.h"

inline constexpr int kRecordCountPaneId = 1;

void SetUpFrameStatusBar(CQxStatusBar& bar);

// Kind 1 shows or hides the group indicator, 2 the condition indicator, 3
// the kana indicator with its row's name (shown while value is nonzero); 4
// sets the record count ("12/345件"). Other kinds answer kind - 4.
int ShowEngineStatus(CQxStatusBar& bar, int kind, int value, const wchar_t* text);

// Handed to the address-book engine: the running main frame's status bar.
int ADL_API StatusBarCallback(int kind, int value, const AdlChar* text);
