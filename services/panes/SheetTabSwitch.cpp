/*
 * Turns a step into a wrapped tab index, has the host select it and shows any error.
 */
#include "services/panes/SheetTabSwitch.h"

#include "services/panes/ScreenManager.h"
#include "uilib/dialog/QxMessageBox.h"

int StepSheetTab(int current, int count, int step) {
    if (count <= 1)
        return -1;
    // No selected tab: the step starts from outside the row.
    if (current < 0 || current >= count)
        return step > 0 ? 0 : count - 1;
    // The remainder can be negative: tab 0 of 3 with step -1 gives -1, then 2.
    return ((current + step) % count + count) % count;
}

std::uint32_t SwitchSheetTab(ISheetTabHost* host, int step) {
    if (!host)
        return 0;
    const int next = StepSheetTab(host->GetCurrentSheetTab(), host->GetSheetTabCount(), step);
    return next < 0 ? 0 : host->SelectSheetTab(next);
}

void SwitchCardSheetTab(CScreenManager& screen, int step) {
    // Null for an empty slot or another pane type, which SwitchSheetTab treats as nothing to do.
    auto* host = dynamic_cast<ISheetTabHost*>(screen.GetPane(CScreenManager::kCardPane));
    if (const std::uint32_t error = SwitchSheetTab(host, step))
        ShowErrorCode(error);
}
