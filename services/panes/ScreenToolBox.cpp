/*
 * Creates the corner tool box at the parent's right edge and moves it there again when given a new
 * client width.
 */
#include "services/panes/ScreenToolBox.h"

#include <commctrl.h>

#include "commands/CommandIds.h"

ToolBoxButtons ScreenToolBoxButtons() {
    return {{0, ID_設定画面を最大表示}, {1, ID_直前の設定画面を表示}, {2, ID_設定画面を閉じる}};
}

BOOL CScreenToolBox::CreateInCorner(CFwWnd* parent, UINT id, HWND commandTarget) {
    RECT client{};
    if (parent)
        ::GetClientRect(parent->GetSafeHwnd(), &client);
    const RECT rect{client.right - kWidth, 0, client.right, kHeight};
    if (!CreateBox(parent, id, WS_CHILD | WS_VISIBLE | TBSTYLE_WRAPABLE | CCS_TOP, rect))
        return FALSE;
    Rebuild(ScreenToolBoxButtons());
    // A toolbar notifies the window it was created under, so the commands are redirected here;
    // with null they stay with parent.
    if (commandTarget)
        SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(commandTarget), 0);
    return TRUE;
}

void CScreenToolBox::PlaceInCorner(int clientWidth) {
    if (m_hWnd)
        MoveWindow(clientWidth - kWidth, 2, kWidth, kHeight, TRUE);
}
