/*
 * Finds the active pane for the program's splitters and limits how far left the tracker bar can be
 * dragged. DrawTracker asks CurrentMode on each call, so a change of screen mode takes effect in
 * the next drawing.
 */
#include "app/documents/ViewExSplitWnd.h"

#include "app/frame/MainFrame.h"
#include "framework/FwFrameWnd.h"
#include "framework/FwView.h"

FW_IMPLEMENT_DYNAMIC(CViewExSplitWnd, CFwSplitterWnd)

CFwWnd* SplitterActivePane(const CFwWnd* splitter) {
    if (CFwFrameWnd* frame = FwGetParentFrame(splitter); frame && frame->GetActiveView())
        return frame->GetActiveView();
    // GetFocus sees only windows of the calling thread, so it is null while another program has
    // the focus.
    HWND focus = ::GetFocus();
    return focus ? CFwWnd::FromHandle(focus) : nullptr;
}

int CViewExSplitWnd::CurrentMode() const {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetMode() : kModeNone;
}

void CViewExSplitWnd::DrawTracker(const CFwRect& rect) {
    if (CurrentMode() == kModeAddressBook || rect.left >= kMinCardColumn) {
        CFwSplitterWnd::DrawTracker(rect);
        return;
    }
    // The drawn bar and the position the drag ends at move together.
    CFwRect limited = rect;
    // With rect.left 150 the shift is 44: the bar is drawn from 194 and m_rectTracker moves 44
    // pixels to the right.
    const int shift = kMinCardColumn - static_cast<int>(rect.left);
    limited.left = kMinCardColumn;
    limited.right = kMinCardColumn + rect.Width();
    m_rectTracker.OffsetRect(shift, 0);
    CFwSplitterWnd::DrawTracker(limited);
}

CFwWnd* CViewExSplitWnd::GetActivePane(int*, int*) { return SplitterActivePane(this); }
