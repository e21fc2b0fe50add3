/*
 * Sends the record-moved event through NotifyAll, then directly to the card pane if that exists,
 * is not shown and is not the sender.
 */
#include "app/frame/PaneRefresh.h"

#include "app/frame/ScreenManager.h"

void RefreshAllPanes(CScreenManager& panes, const CScreenPane* sender, int record) {
    panes.NotifyAll(sender, kRecordMovedEvent, record);
    CScreenPane* card = panes.GetPane(CScreenManager::kCardPane);
    if (card && card != sender && !panes.IsPaneShown(CScreenManager::kCardPane))
        card->OnScreenChange(kRecordMovedEvent, record);
}
