#include "services/panes/PaneRefresh.h"

#include "services/records/RecordChange.h"
#include "services/panes/ScreenManager.h"

namespace {

void NotifyPanes(CScreenManager& panes, const CScreenPane* sender, int event, std::intptr_t data) {
    panes.NotifyAll(sender, event, data);
    CScreenPane* card = panes.GetPane(CScreenManager::kCardPane);
    if (card && card != sender && !panes.IsPaneShown(CScreenManager::kCardPane))
        card->OnScreenChange(event, data);
}

}  // namespace

void RefreshAllPanes(CScreenManager& panes, const CScreenPane* sender, int record) {
    NotifyPanes(panes, sender, kRecordMovedEvent, record);
    // The entry card hears of records as their writes are announced: it
    // shows the record again, with its place in the list as it is now.
    RefreshAllViews();
}

void RefreshSenderPanes(CScreenManager& panes) { NotifyPanes(panes, nullptr, kSenderChangedEvent, 0); }
