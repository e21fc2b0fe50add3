#pragma once
// CPaperTabHost: the paper tabs of the address side's settings screen. It
// shows the tab of the active card's paper family ("ユーザー" only while the
// card is on the user's own paper) with the summary of that paper.
//
// The paper lists of each family are not built yet: the summary stands in
// on every tab, and a tab other than the paper's cannot be chosen.
#include <windows.h>

#include "card/design/PaperSummaryPanel.h"
#include "layout/Pcx.h"

class CPaperTabHost {
public:
    static constexpr int kTab = 6002;
    static constexpr int kUserTab = 4;

    bool Create(HWND parent);
    HWND Tabs() const { return m_tabs; }
    int CurrentTab() const { return m_current; }
    CPaperSummaryPanel& Summary() { return m_summary; }
    // The tab of the card's paper and its summary; false when the paper is
    // unknown (the screen then stays as it was).
    bool ShowPaper(PCXDOC document);
    // Puts the tabs and the page into the rectangle.
    void Place(const RECT& area);
    // A tab the user clicked: the paper's own tab is chosen again.
    void OnSelChange();

private:
    HWND m_tabs = nullptr;
    CPaperSummaryPanel m_summary;
    int m_current = -1;
};
