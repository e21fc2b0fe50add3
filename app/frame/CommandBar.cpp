#include "app/frame/CommandBar.h"

#include <algorithm>
#include <string>

#include "app/commands/ExitSound.h"
#include "app/frame/ScreenDpi.h"
#include "services/content/OperationSounds.h"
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
    {ID_住所録編集, "ADDRESSBOOK", false},
    {ID_はがき新規作成, "NEWCARD", true},
    {ID_おもてレイアウト設定を表示, "FRONTLAYOUT", true},
    {ID_差出人設定を表示, "SENDER", false},
    {ID_宛先設定を表示, "ADDRESSEE", false},
    {ID_印刷確認を表示, "PRINTCHECK", true},
    {ID_はがき上書き保存, "SAVECARD", false},
    {ID_背景設定を表示, "BACKGROUND", true},
    {ID_イラスト設定を表示, "ILLUSTRATION", false},
    {ID_文章設定を表示, "TEXT", false},
    {ID_ひと言入力を表示, "MESSAGE", false},
    {ID_うら編集, "BACKMODE", true},
    {ID_困ったときは, "HELP", true},
    {ID_ポルタカードの終了, "EXIT", false},
};
constexpr CommandBarItem kBackItems[] = {
    {ID_住所録編集, "ADDRESSBOOK", false},
    {ID_おもて編集, "FRONTMODE", false},
    {ID_はがき新規作成, "NEWCARD", false},
    {ID_うらレイアウト設定を表示, "BACKLAYOUT", true},
    {ID_背景設定を表示, "BACKGROUND", false},
    {ID_イラスト設定を表示, "ILLUSTRATION", false},
    {ID_文章設定を表示, "TEXT", false},
    {ID_差出人設定を表示, "SENDER", false},
    {ID_ひと言入力を表示, "MESSAGE", false},
    {ID_印刷確認を表示, "PRINTCHECK", true},
    {ID_はがき上書き保存, "SAVECARD", false},
    {ID_メール画像送信, "MAILPICTURE", false},
    {ID_困ったときは, "HELP", true},
    {ID_ポルタカードの終了, "EXIT", false},
};
constexpr CommandBarItem kAddressItems[] = {
    {ID_おもて編集, "FRONTMODE", true},
    {ID_他形式の取り込み, "IMPORT", false},
    {ID_住所録ファイル切替, "SWITCHBOOK", true},
    {ID_住所録上書き保存, "SAVEBOOK", false},
    {ID_Sekuraバックアップ, "BACKUP", false},
    {ID_一覧印刷, "LISTPRINT", false},
    {ID_取り消し_取り消しを戻す, "UNDO", true},
    {ID_並べ替え, "SORT", true},
    {ID_条件を指定して絞り込み, "FILTER", false},
    {ID_絞り込み解除, "FILTEROFF", false},
    {ID_カード表示On_Off, "CARDVIEW", true},
    {ID_うら編集, "BACKMODE", true},
    {ID_困ったときは, "HELP", false},
    {ID_ポルタカードの終了, "EXIT", false},
};
constexpr CommandBarItem kListPrintItems[] = {
    {ID_一覧印刷モードの終了, "LISTMODEEND", true},
    {ID_一覧印刷_自宅, "LISTHOME", true},
    {ID_一覧印刷_勤務先, "LISTOFFICE", false},
    {ID_一覧印刷_連絡先, "LISTCONTACT", false},
    {ID_一覧印刷_ユーザー項目, "LISTUSER", false},
    {ID_一覧印刷_詳細設定, "LISTSETTINGS", true},
    {ID_困ったときは, "HELP", true},
    {ID_ポルタカードの終了, "EXIT", false},
};

// The pictures' side per resolution class; a button leaves a margin round it.
constexpr int kPictureSides[] = {32, 40, 48, 64};
constexpr int kButtonMargin = 8;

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

int CPtaCommandBar::ResolutionClass(int dpi) {
    if (dpi < 120)
        return 0;
    if (dpi < 144)
        return 1;
    return dpi < 192 ? 2 : 3;
}

int CPtaCommandBar::PictureSide(int dpi) { return kPictureSides[ResolutionClass(dpi)]; }

std::string CPtaCommandBar::PictureName(const CommandBarItem& item, int dpi) {
    return "TB" + std::to_string(PictureSide(dpi)) + item.image;
}

CCommandBarImages::Backdrop CPtaCommandBar::BackdropOf(const CommandBarItem& item) {
    if (item.command == ID_住所録編集)
        return CCommandBarImages::kFixedModeBackdrop;
    if (item.command == ID_おもて編集 || item.command == ID_うら編集)
        return CCommandBarImages::kModeBackdrop;
    return CCommandBarImages::kPlainBackdrop;
}

const CommandBarItem* CPtaCommandBar::FindItem(int kind, UINT command) {
    if (command == ID_はがきの書きかけ終了)
        command = ID_ポルタカードの終了;
    const std::span<const CommandBarItem> items = Items(kind);
    const auto found =
        std::find_if(items.begin(), items.end(), [command](const CommandBarItem& item) { return item.command == command; });
    return found == items.end() ? nullptr : &*found;
}

BOOL CPtaCommandBar::Setup() {
    const std::span<const CommandBarItem> items = Items(m_nKind);
    m_nDpi = ScreenDpi();
    const int side = PictureSide(m_nDpi) + kButtonMargin;
    if (items.empty() || !SetButtonSize(SIZE{side, side}))
        return FALSE;
    SetFlat(TRUE);
    m_pImages = std::make_unique<CCommandBarImages>(::GetModuleHandleA(nullptr), SIZE{side, side});
    for (const CommandBarItem& item : items) {
        const int index = InsertButton(item.command, item.groupStart ? kItemGroupStart : 0, kButtonImage, kButtonEnabled);
        // A missing picture fails the bar.
        if (index < 0 || !SetButtonImage(index, PictureName(item, m_nDpi).c_str()) ||
            !m_pImages->Get(PictureName(item, m_nDpi), BackdropOf(item), CCommandBarImages::kNormal))
            return FALSE;
        SendToolbarMessage(TWM_SETOWNERDRAW, static_cast<WPARAM>(index), 1);
    }
    m_bSetUp = true;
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
    StretchFiller(RECT{before.right, helpRect.top, helpAt.x, helpRect.bottom});
}

CPtaCommandBar::~CPtaCommandBar() {
    if (m_hFiller && ::IsWindow(m_hFiller))
        ::DestroyWindow(m_hFiller);
    if (m_hFillerPicture)
        ::DeleteObject(m_hFillerPicture);
}

void CPtaCommandBar::StretchFiller(const RECT& area) {
    const SIZE size{area.right - area.left, area.bottom - area.top};
    if (!m_pImages || !m_hWnd)
        return;
    if (!m_hFiller)
        m_hFiller = ::CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | SS_BITMAP, area.left, area.top, 0, 0, m_hWnd,
                                      nullptr, ::GetModuleHandleA(nullptr), nullptr);
    const std::string tile = "TBFILLER" + std::to_string(PictureSide(m_nDpi));
    HBITMAP picture = m_pImages->Tiled(tile.c_str(), size);
    if (!m_hFiller || !picture) {
        if (m_hFiller)
            ::ShowWindow(m_hFiller, SW_HIDE);
        if (picture)
            ::DeleteObject(picture);
        return;
    }
    ::SendMessageA(m_hFiller, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    if (m_hFillerPicture)
        ::DeleteObject(m_hFillerPicture);
    m_hFillerPicture = picture;
    ::SetWindowPos(m_hFiller, nullptr, area.left, area.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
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

BOOL CPtaCommandBar::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (msg != WM_NOTIFY || !header || header->hwndFrom != m_hWnd || header->code != TWN_PREPAINT || !m_pImages)
        return CQxToolBar::OnChildNotify(msg, wParam, lParam, result);
    const auto* paint = reinterpret_cast<const ToolPaintNotify*>(lParam);
    const ToolItemInfo info = UnpackToolItemInfo(paint->button, sizeof paint->button);
    const CommandBarItem* item = paint->kind == kItemKindButton ? FindItem(m_nKind, info.command) : nullptr;
    const CCommandBarImages::State state = CCommandBarImages::StateOf(info.state, paint->context.hot != 0);
    HBITMAP picture = item ? m_pImages->Get(PictureName(*item, m_nDpi), BackdropOf(*item), state) : nullptr;
    // A button of another command, or one whose picture is missing, is the
    // toolbar's to draw.
    if (!picture) {
        if (result)
            *result = 0;
        return TRUE;
    }
    HDC source = ::CreateCompatibleDC(paint->dc);
    HGDIOBJ old = ::SelectObject(source, picture);
    const RECT& r = paint->rect;
    ::BitBlt(paint->dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
    if (result)
        *result = 1;
    return TRUE;
}

void CPtaCommandBar::OnSize(UINT, int cx, int) {
    Default();
    MarkLayoutDirty();
    AlignRight(cx);
}

void CPtaCommandBar::SetExitCommand(bool unfinished) {
    const int exit = ExitIndex(m_nKind);
    if (exit < 0 || GetItemCount() <= exit)
        return;
    const UINT command = unfinished ? ID_はがきの書きかけ終了 : ID_ポルタカードの終了;
    SendToolbarMessage(TWM_SETCOMMANDID, static_cast<WPARAM>(exit), static_cast<LPARAM>(command));
}

UINT CPtaCommandBar::GetExitCommand() {
    const int exit = ExitIndex(m_nKind);
    std::uint8_t packed[kButtonInfoSize] = {};
    if (exit < 0 || !SendToolbarMessage(TWM_GETBUTTONINFO, static_cast<WPARAM>(exit), reinterpret_cast<LPARAM>(packed)))
        return 0;
    return UnpackToolItemInfo(packed, sizeof packed).command;
}

void CPtaCommandBar::OnLButtonUp(UINT, CFwPoint point) {
    POINT at{point.x, point.y};
    const LRESULT index = SendToolbarMessage(TWM_HITTEST, 0, reinterpret_cast<LPARAM>(&at));
    std::uint8_t packed[kButtonInfoSize] = {};
    if (index < 0 || SendToolbarMessage(TWM_GETITEMKIND, static_cast<WPARAM>(index)) != kItemKindButton ||
        !SendToolbarMessage(TWM_GETBUTTONINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(packed))) {
        Default();
        return;
    }
    const ToolItemInfo info = UnpackToolItemInfo(packed, sizeof packed);
    // The exit buttons click only when leaving stops at a question.
    const bool exit = info.command == ID_ポルタカードの終了 || info.command == ID_はがきの書きかけ終了;
    if (m_pSettings && (info.state & kButtonEnabled) && !(info.state & kButtonChecked) && (!exit || ExitSoundWanted()))
        PlayOperationSound(*m_pSettings, kClickSound);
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
