#include "app/frame/CommandBar.h"

#include <algorithm>

#include "commands/CommandIds.h"
#include "framework/FwFrameWnd.h"

FW_IMPLEMENT_DYNCREATE(CPtaCommandBar, CQxToolBar)

FW_BEGIN_MESSAGE_MAP(CPtaCommandBar, CQxToolBar)
    FW_ON_WM_LBUTTONUP()
    FW_ON_WM_TIMER()
    FW_ON_WM_SIZE()
FW_END_MESSAGE_MAP()

namespace {

// The buttons of each kind in table order; a picture between two buttons
// leaves a group gap before the second.
constexpr CommandBarItem kFrontItems[] = {
    {ID_住所録編集, "TB24_ADDRESS_BOOK", false},
    {ID_はがき新規作成, "TB24_NEW_CARD", true},
    {ID_おもてレイアウト設定を表示, "TB24_FRONT_LAYOUT", true},
    {ID_差出人設定を表示, "TB24_SENDER", false},
    {ID_宛先設定を表示, "TB24_ADDRESSEE", false},
    {ID_印刷確認を表示, "TB24_PRINT_CHECK", true},
    {ID_はがき上書き保存, "TB24_SAVE_CARD", false},
    {ID_背景設定を表示, "TB24_BACKGROUND", true},
    {ID_イラスト設定を表示, "TB24_ILLUSTRATION", false},
    {ID_文章設定を表示, "TB24_TEXT", false},
    {ID_ひと言入力を表示, "TB24_MESSAGE", false},
    {ID_うら編集, "TB24_BACK_MODE", true},
    {ID_困ったときは, "TB24_HELP", true},
    {ID_ポルタカードの終了, "TB24_EXIT", false},
};
constexpr CommandBarItem kBackItems[] = {
    {ID_住所録編集, "TB24_ADDRESS_BOOK", false},
    {ID_おもて編集, "TB24_FRONT_MODE", false},
    {ID_はがき新規作成, "TB24_NEW_CARD", false},
    {ID_うらレイアウト設定を表示, "TB24_BACK_LAYOUT", true},
    {ID_背景設定を表示, "TB24_BACKGROUND", false},
    {ID_イラスト設定を表示, "TB24_ILLUSTRATION", false},
    {ID_文章設定を表示, "TB24_TEXT", false},
    {ID_差出人設定を表示, "TB24_SENDER", false},
    {ID_ひと言入力を表示, "TB24_MESSAGE", false},
    {ID_印刷確認を表示, "TB24_PRINT_CHECK", true},
    {ID_はがき上書き保存, "TB24_SAVE_CARD", false},
    {ID_メール画像送信, "TB24_MAIL_PICTURE", false},
    {ID_困ったときは, "TB24_HELP", true},
    {ID_ポルタカードの終了, "TB24_EXIT", false},
};
constexpr CommandBarItem kAddressItems[] = {
    {ID_おもて編集, "TB24_FRONT_MODE", true},
    {ID_他形式の取り込み, "TB24_IMPORT", false},
    {ID_住所録ファイル切替, "TB24_SWITCH_BOOK", true},
    {ID_住所録上書き保存, "TB24_SAVE_BOOK", false},
    {ID_Sekuraバックアップ, "TB24_BACKUP", false},
    {ID_一覧印刷, "TB24_LIST_PRINT", false},
    {ID_取り消し_取り消しを戻す, "TB24_UNDO", true},
    {ID_並べ替え, "TB24_SORT", true},
    {ID_条件を指定して絞り込み, "TB24_FILTER", false},
    {ID_絞り込み解除, "TB24_FILTER_OFF", false},
    {ID_カード表示On_Off, "TB24_CARD_VIEW", true},
    {ID_うら編集, "TB24_BACK_MODE", true},
    {ID_困ったときは, "TB24_HELP", false},
    {ID_ポルタカードの終了, "TB24_EXIT", false},
};
constexpr CommandBarItem kListPrintItems[] = {
    {ID_一覧印刷モードの終了, "TB24_LIST_MODE_END", true},
    {ID_一覧印刷_自宅, "TB24_LIST_HOME", true},
    {ID_一覧印刷_勤務先, "TB24_LIST_OFFICE", false},
    {ID_一覧印刷_連絡先, "TB24_LIST_CONTACT", false},
    {ID_一覧印刷_ユーザー項目, "TB24_LIST_USER", false},
    {ID_一覧印刷_詳細設定, "TB24_LIST_SETTINGS", true},
    {ID_困ったときは, "TB24_HELP", true},
    {ID_ポルタカードの終了, "TB24_EXIT", false},
};

constexpr SIZE kButtonSize{34, 32};

}  // namespace

std::span<const CommandBarItem> CPtaCommandBar::Items(int kind) {
    switch (kind) {
    case 0: return kFrontItems;
    case 1: return kBackItems;
    case 2: return kAddressItems;
    case 3: return kListPrintItems;
    default: return {};
    }
}

int CPtaCommandBar::ExitIndex(int kind) { return static_cast<int>(Items(kind).size()) - 1; }

BOOL CPtaCommandBar::Setup() {
    const std::span<const CommandBarItem> items = Items(m_nKind);
    if (items.empty() || !SetButtonSize(kButtonSize))
        return FALSE;
    SetFlat(TRUE);
    for (const CommandBarItem& item : items) {
        const int index = InsertButton(item.command, item.groupStart ? kItemGroupStart : 0, kButtonImage, kButtonEnabled);
        // A missing picture fails the bar.
        if (index < 0 || !SetButtonImage(index, item.image))
            return FALSE;
    }
    return TRUE;
}

void CPtaCommandBar::AlignRight(int width) {
    const int exit = ExitIndex(m_nKind);
    if (width < 1 || exit < 1 || GetItemCount() <= exit || IsFloating() || !(m_dwStyle & CBRS_ORIENT_HORZ))
        return;
    RECT exitRect{}, helpRect{}, before{};
    SendToolbarMessage(TWM_GETITEMRECT, static_cast<WPARAM>(exit), reinterpret_cast<LPARAM>(&exitRect));
    SendToolbarMessage(TWM_GETITEMRECT, static_cast<WPARAM>(exit - 1), reinterpret_cast<LPARAM>(&helpRect));
    SendToolbarMessage(TWM_GETITEMRECT, static_cast<WPARAM>(exit - 2), reinterpret_cast<LPARAM>(&before));
    POINT exitAt{width - (exitRect.right - exitRect.left), exitRect.top};
    POINT helpAt{exitAt.x - (helpRect.right - helpRect.left), helpRect.top};
    // Never over the buttons before them when the bar is narrow.
    if (helpAt.x < helpRect.left) {
        exitAt.x = exitRect.left;
        helpAt.x = helpRect.left;
    }
    SendToolbarMessage(TWM_MOVEITEM, static_cast<WPARAM>(exit), reinterpret_cast<LPARAM>(&exitAt));
    SendToolbarMessage(TWM_MOVEITEM, static_cast<WPARAM>(exit - 1), reinterpret_cast<LPARAM>(&helpAt));
}

CFwSize CPtaCommandBar::CalcDynamicLayout(int length, DWORD mode) {
    CFwSize size = CQxToolBar::CalcDynamicLayout(length, mode);
    if ((mode & LM_HORZDOCK) && m_pDockSite && m_pDockSite->m_hWnd) {
        RECT client{};
        ::GetClientRect(m_pDockSite->m_hWnd, &client);
        size.cx = std::max<LONG>(size.cx, client.right);
    }
    return size;
}

void CPtaCommandBar::OnItemsPlaced() {
    RECT client{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    AlignRight(client.right);
}

void CPtaCommandBar::OnSize(UINT, int cx, int) {
    Default();
    MarkLayoutDirty();
    AlignRight(cx);
}

void CPtaCommandBar::OnLButtonUp(UINT, CFwPoint) {
    // A quick second click is taken as the same click: the press is dropped
    // and no command goes out.
    if (m_nClicks > 0)
        SendToolbarMessage(TWM_CLOSEPOPUP);
    else
        Default();
    ++m_nClicks;
    SetTimer(kClickTimer, kRepeatMs);
}

void CPtaCommandBar::OnTimer(UINT_PTR id) {
    if (id != kClickTimer) {
        CQxToolBar::OnTimer(id);
        return;
    }
    KillTimer(kClickTimer);
    m_nClicks = 0;
}
