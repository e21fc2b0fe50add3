#pragma once
// Every pane re-reads the current address record after the record moved.
#include <cstdint>

class CScreenPane;
class CScreenManager;

// The change event of a moved record; its data is the record id (-1 the
// current record).
inline constexpr int kRecordMovedEvent = 2;

// Tells the panes on screen but the sender, and the card window's pane also
// when it is not on screen, so that the card shows the record once it is;
// the address entry cards show the current record again.
void RefreshAllPanes(CScreenManager& panes, const CScreenPane* sender, int record);

// The sender list changed (an import, say): the addressee side fills its
// sender again. The card window's pane hears it even when hidden.
inline constexpr int kSenderChangedEvent = 101;
void RefreshSenderPanes(CScreenManager& panes);
