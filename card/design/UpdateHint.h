#pragma once
// What a pane tells the addressee side about a change: the record, the item
// (or a sender element's kind and index) and the new texts. A null text is
// no text.
#include <cstdint>

struct CUpdateHint {
    int recordId = -1;
    int itemId = 0;
    int index = 0;                   // a sender element's index; a print-panel side
    const wchar_t* text = nullptr;
    const wchar_t* secondText = nullptr;  // the partner's text (hints 103-105)
};

// The hints the addressee side acts on.
enum AddresseeHint : int {
    kHintItemChanged = 1,
    kHintRecordChanged = 2,
    kHintDestinationChanged = 8,
    kHintSenderFieldChanged = 100,
    kHintSenderChanged = 101,
    kHintOneItemChanged = 102,
    kHintItemPairChanged = 103,
    kHintItemPairChanged2 = 104,
    kHintPersonChanged = 105,
    kHintRefreshAll = 106,
    kHintHeadPersonChanged = 107,
    kHintSendReceiveChanged = 108,
    kHintPrintPanelChanged = 112,
    kHintPrintPanelSideChosen = 113,
};
