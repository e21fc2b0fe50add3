#include "app/frame/FrameStatusBar.h"

#include "app/commands/GroupFilterWindow.h"
#include "app/frame/MainFrame.h"

namespace {

constexpr int kRelayoutAndRedraw = 6;  // a wider count moves the panes beside it

// The indicator at that position shown (with the text, when given) or hidden.
void SetStatusIndicator(CQxStatusBar& bar, int position, bool shown, const wchar_t* text) {
    DWORD state = 0, style = 0;
    if (!bar.GetPaneStyle(0, position, &state, &style))
        return;
    if (shown && text)
        bar.SetPaneText(0, position, text, kRelayoutAndRedraw);
    const DWORD wanted = shown ? style & ~kPaneHidden : style | kPaneHidden;
    if (wanted != style)
        bar.SetPaneStyle(0, position, -1, static_cast<long>(wanted), kRelayoutAndRedraw);
}

}  // namespace

void SetUpFrameStatusBar(CQxStatusBar& bar) {
    const int line = bar.AddLine(-1, CQxStatusBar::kMessagePaneId, kLineFitPanes, FALSE);
    bar.AddPane(line, -1, {-1, -1}, L"", CQxStatusBar::kMessagePaneId, 0, kPaneStateSpare, 0x2809, FALSE);
    bar.AddPane(line, -1, {-1, -1}, L"1/1件", kRecordCountPaneId, 0, 0, 0x381D, FALSE);
    const wchar_t* indicators[] = {L"グループ", L"条件", L"50音"};
    for (int i = 0; i < 3; ++i)
        bar.AddPane(line, 1 + i, {-1, -1}, indicators[i], 2 + i, 0, 0, 0x280D | kPaneHidden, FALSE);
    bar.SetLineMargins(line, 0, 0, 4);
}

int ShowEngineStatus(CQxStatusBar& bar, int kind, int value, const wchar_t* text) {
    switch (kind) {
    case 1:
    case 2: SetStatusIndicator(bar, kind, value != 0, nullptr); return 0;
    case 3: SetStatusIndicator(bar, 3, value != 0, text); return 0;
    case 4:
        if (const int pane = bar.FindPane(0, kRecordCountPaneId); pane >= 0)
            bar.SetPaneText(0, pane, text ? text : L"", kRelayoutAndRedraw);
        return 0;
    default: return kind - 4;
    }
}

int ADL_API StatusBarCallback(int kind, int value, const AdlChar* text) {
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return kind - 4;
    const int shown = ShowEngineStatus(frame->GetBars().GetStatusBar(), kind, value, text);
    // The counts changed: the group filter window's caption carries them too.
    if (kind == 4)
        UpdateGroupFilterCaption();
    return shown;
}
