#include "app/frame/ModePreparation.h"

namespace {
// Failed pieces are kept by one key: a bar by its mode, a pane by 100 + id.
constexpr int kPaneKey = 100;
}  // namespace

bool CModePreparation::Take(IModePreparationHost::Outcome outcome, int key) {
    if (outcome == IModePreparationHost::Outcome::kFailed)
        m_failed.insert(key);
    return outcome == IModePreparationHost::Outcome::kMade;
}

bool CModePreparation::RunNext(IModePreparationHost& host) {
    const int current = host.CurrentMode();
    if (current < 0)
        return false;
    // The card modes first: their switches make the most.
    for (const int mode : {0, 1, 2}) {
        if (mode == current)
            continue;
        if (!m_failed.contains(mode) && Take(host.PrepareModeBar(mode), mode))
            return true;
        for (const int pane : host.ModePanes(mode))
            if (!m_failed.contains(kPaneKey + pane) && Take(host.PreparePane(pane), kPaneKey + pane))
                return true;
    }
    return false;
}
