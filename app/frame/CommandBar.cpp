/*
 * Fills a toolbar from fixed tables chosen by m_nKind, paints its buttons from cached pictures and
 * keeps help and exit at the right end. SetKind has to come before Setup, which inserts the
 * buttons and makes the image cache and the windows of the divider pictures. After a layout or a
 * size change, AlignRight moves the last two buttons and then puts the dividers, the filler and
 * the band around the new places. Painting comes in through OnChildNotify, which turns a button's
 * command and state into a cached bitmap. Clicks pass through OnLButtonUp, which shares m_nClicks
 * with OnTimer to drop quick repeats.
 */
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
    {ID_うら編集, "BACKMODE", false},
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
    {ID_困ったときは, "HELP", true},
    {ID_ポルタカードの終了, "EXIT", false},
};
// Each kind's table ends with help and then exit. ExitIndex and AlignRight find these two by
// position, so a new button has to go in before them.
constexpr CommandBarItem kBackItems[] = {
    {ID_住所録編集, "ADDRESSBOOK", false},
    {ID_おもて編集, "FRONTMODE", false},
    {ID_はがき新規作成, "NEWCARD", true},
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
    {ID_うら編集, "BACKMODE", false},
    {ID_他形式の取り込み, "IMPORT", true},
    {ID_住所録ファイル切替, "SWITCHBOOK", true},
    {ID_住所録上書き保存, "SAVEBOOK", false},
    {ID_Sekuraバックアップ, "BACKUP", false},
    {ID_一覧印刷, "LISTPRINT", false},
    {ID_取り消し_取り消しを戻す, "UNDO", true},
    {ID_並べ替え, "SORT", true},
    {ID_条件を指定して絞り込み, "FILTER", false},
    {ID_絞り込み解除, "FILTEROFF", false},
    {ID_カード表示On_Off, "CARDVIEW", true},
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

// The pictures between the groups. The mode buttons stand together at the
// left and a picture in the modes' tone closes them.
constexpr CommandBarPicture kFrontPictures[] = {
    {127, "DIVMODE", ID_うら編集},
    {130, "DIVIDER", ID_はがき新規作成},
    {132, "DIVIDER", ID_宛先設定を表示},
    {126, "DIVBAND", ID_はがき上書き保存},
};
// The button named last in an entry must be in the same kind's item table, or PlacePictures keeps
// that picture hidden.
constexpr CommandBarPicture kBackPictures[] = {
    {128, "DIVMODE", ID_おもて編集},
    {133, "DIVIDER", ID_はがき新規作成},
    {135, "DIVIDER", ID_ひと言入力を表示},
};
constexpr CommandBarPicture kAddressPictures[] = {
    {129, "DIVMODE", ID_うら編集},
    {136, "DIVIDER", ID_他形式の取り込み},
    {137, "DIVIDER", ID_一覧印刷},
    {138, "DIVIDER", ID_取り消し_取り消しを戻す},
    {139, "DIVIDER", ID_絞り込み解除},
};
// Id 137 is also used in the address book's table. A bar makes the pictures of one kind only, so
// the two never share a parent.
constexpr CommandBarPicture kListPrintPictures[] = {
    {196, "DIVMODE", ID_一覧印刷モードの終了},
    {137, "DIVIDER", ID_一覧印刷_ユーザー項目},
};
// The front bar's band begins after this picture, over the card screens.
constexpr UINT kBandAfterPicture = 126;

// The pictures' side per resolution class; a button leaves a margin round it.
constexpr int kPictureSides[] = {32, 40, 48, 64};
// The margin counts both sides together: a side of 32 gives a button of 40, with 4 pixels left on
// each side of a picture that size.
constexpr int kButtonMargin = 8;

}  // namespace

// The spans point into constant tables that last as long as the program, so pointers to their
// items can be kept. A kind without a table, such as the initial -1, gives an empty span, and
// Setup then fails.
std::span<const CommandBarItem> CPtaCommandBar::Items(int kind) {
    switch (kind) {
    case 0: return kFrontItems;
    case 1: return kBackItems;
    case 2: return kAddressItems;
    case 3: return kListPrintItems;
    default: return {};
    }
}

std::span<const CommandBarPicture> CPtaCommandBar::Pictures(int kind) {
    switch (kind) {
    case 0: return kFrontPictures;
    case 1: return kBackPictures;
    case 2: return kAddressPictures;
    case 3: return kListPrintPictures;
    default: return {};
    }
}

// Gives -1 for a kind without a table, so callers test the result before using it as an index. The
// front table has 14 items, which puts exit at 13 and help at 12.
int CPtaCommandBar::ExitIndex(int kind) { return static_cast<int>(Items(kind).size()) - 1; }

int CPtaCommandBar::ResolutionClass(int dpi) {
    if (dpi < 120)
        return 0;
    if (dpi < 144)
        return 1;
    return dpi < 192 ? 2 : 3;
}

// The class is 0 to 3 and indexes the four sides directly, so another class needs another side
// too. At 144 dpi the class is 2 and the side 48.
int CPtaCommandBar::PictureSide(int dpi) { return kPictureSides[ResolutionClass(dpi)]; }

// Multiplying before dividing loses less than a pixel: at 96 dpi 2 * 40 / 5 is 16, at 120 dpi 2 *
// 48 / 5 is cut from 19.2 to 19.
int CPtaCommandBar::GroupGap(int dpi) { return 2 * (PictureSide(dpi) + kButtonMargin) / 5; }

namespace {
// A picture's resource name: its side at the resolution, then its name.
std::string SizedPictureName(const char* image, int dpi) {
    // At 96 dpi the image "HELP" becomes "TB32HELP". A new image therefore needs one bitmap
    // resource for each of the four sides.
    return "TB" + std::to_string(CPtaCommandBar::PictureSide(dpi)) + image;
}
}  // namespace

std::string CPtaCommandBar::PictureName(const CommandBarItem& item, int dpi) { return SizedPictureName(item.image, dpi); }

std::string CPtaCommandBar::PictureName(const CommandBarPicture& picture, int dpi) {
    return SizedPictureName(picture.image, dpi);
}

// The choice goes by command and not by position, so a mode button gets the same backdrop on
// whichever bar it stands.
CCommandBarImages::Backdrop CPtaCommandBar::BackdropOf(const CommandBarItem& item) {
    if (item.command == ID_住所録編集)
        return CCommandBarImages::kFixedModeBackdrop;
    if (item.command == ID_おもて編集 || item.command == ID_うら編集)
        return CCommandBarImages::kModeBackdrop;
    return CCommandBarImages::kPlainBackdrop;
}

// The unfinished exit is in no table, because SetExitCommand changes only the command of the
// button already there. Mapping it back here lets OnChildNotify still find the exit picture.
const CommandBarItem* CPtaCommandBar::FindItem(int kind, UINT command) {
    if (command == ID_はがきの書きかけ終了)
        command = ID_ポルタカードの終了;
    const std::span<const CommandBarItem> items = Items(kind);
    const auto found =
        std::find_if(items.begin(), items.end(), [command](const CommandBarItem& item) { return item.command == command; });
    return found == items.end() ? nullptr : &*found;
}

// Returns FALSE at the first step that fails and leaves m_bSetUp false. The resolution is read
// once here, and later picture names and sizes use m_nDpi, so they match the buttons made now.
BOOL CPtaCommandBar::Setup() {
    const std::span<const CommandBarItem> items = Items(m_nKind);
    m_nDpi = ScreenDpi();
    const int side = PictureSide(m_nDpi) + kButtonMargin;
    // The groups stand as far apart as the pictures between them are wide.
    SIZE gap{GroupGap(m_nDpi), GroupGap(m_nDpi)};
    if (items.empty() || !SetButtonSize(SIZE{side, side}) ||
        !SendToolbarMessage(TWM_SETGROUPGAP, 0, reinterpret_cast<LPARAM>(&gap)))
        return FALSE;
    SetFlat(TRUE);
    // The cache composes pictures at the full button size, background included, so that painting
    // is a plain copy.
    m_pImages = std::make_unique<CCommandBarImages>(::GetModuleHandleA(nullptr), SIZE{side, side});
    // Later code takes an item's place in the table as its index on the bar, so the buttons must
    // go in in table order and without extra items between them.
    for (const CommandBarItem& item : items) {
        const int index = InsertButton(item.command, item.groupStart ? kItemGroupStart : 0, kButtonImage, kButtonEnabled);
        // A missing picture fails the bar.
        if (index < 0 || !SetButtonImage(index, PictureName(item, m_nDpi).c_str()) ||
            !m_pImages->Get(PictureName(item, m_nDpi), BackdropOf(item), CCommandBarImages::kNormal))
            return FALSE;
        SendToolbarMessage(TWM_SETOWNERDRAW, static_cast<WPARAM>(index), 1);
    }
    // The pictures over the buttons (the band) are not painted over when a
    // button changes its look.
    ::SetWindowLongA(m_hWnd, GWL_STYLE, ::GetWindowLongA(m_hWnd, GWL_STYLE) | WS_CLIPCHILDREN);
    if (!CreatePictures())
        return FALSE;
    m_bSetUp = true;
    return TRUE;
}

// Window i belongs to entry i of Pictures(m_nKind), which PlacePictures and AlignRight rely on. On
// a failure the windows made so far stay in m_pictures, and the destructor removes them.
bool CPtaCommandBar::CreatePictures() {
    for (const CommandBarPicture& picture : Pictures(m_nKind)) {
        // With kOwnWidth the picture keeps its width and gets the height of a button. The window
        // starts at 0 by 0 because a static control with SS_BITMAP takes the size of the bitmap it
        // is given.
        HBITMAP bitmap = m_pImages->Get(PictureName(picture, m_nDpi), CCommandBarImages::kPlainBackdrop,
                                        CCommandBarImages::kNormal, CCommandBarImages::kOwnWidth);
        HWND window = bitmap ? ::CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | SS_BITMAP, 0, 0, 0, 0, m_hWnd,
                                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(picture.controlId)),
                                                 ::GetModuleHandleA(nullptr), nullptr)
                             : nullptr;
        if (!window)
            return false;
        // The cache keeps the picture; the window only shows it.
        ::SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        m_pictures.push_back(window);
    }
    return true;
}

RECT CPtaCommandBar::ItemRect(int index) {
    RECT rect{};
    SendToolbarMessage(TWM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// Reads the buttons' present rectangles, so it has to run after AlignRight has moved help and
// exit. With shown false it hides all the pictures.
void CPtaCommandBar::PlacePictures(bool shown) {
    const std::span<const CommandBarPicture> pictures = Pictures(m_nKind);
    const std::span<const CommandBarItem> items = Items(m_nKind);
    for (size_t i = 0; i < m_pictures.size() && i < pictures.size(); ++i) {
        const auto after = std::find_if(items.begin(), items.end(),
                                        [&](const CommandBarItem& item) { return item.command == pictures[i].after; });
        const int index = static_cast<int>(after - items.begin());
        // A picture needs a button on both sides. It is hidden when its button is not in the table
        // or has no neighbour to the right on the bar.
        if (!shown || after == items.end() || index + 1 >= GetItemCount()) {
            ::ShowWindow(m_pictures[i], SW_HIDE);
            continue;
        }
        const RECT left = ItemRect(index), right = ItemRect(index + 1);
        BITMAP size{};
        ::GetObjectA(reinterpret_cast<HBITMAP>(::SendMessageA(m_pictures[i], STM_GETIMAGE, IMAGE_BITMAP, 0)), sizeof size,
                     &size);
        // No room between the buttons (another row, a narrower gap): no picture over them.
        if (right.left - left.right < size.bmWidth || right.top != left.top) {
            ::ShowWindow(m_pictures[i], SW_HIDE);
            continue;
        }
        // Centred in the gap between the two buttons.
        const int x = left.right + (right.left - left.right - size.bmWidth) / 2;
        const int y = left.top + (left.bottom - left.top - size.bmHeight) / 2;
        ::SetWindowPos(m_pictures[i], nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

// The windows and their bitmaps are kept, so Stretch can show them again without making new ones.
// Both handles are null until Stretch first creates the windows.
void CPtaCommandBar::HideStretches() {
    for (HWND window : {m_hFiller, m_hBand})
        if (window)
            ::ShowWindow(window, SW_HIDE);
}

// With a width of 800 and buttons 40 wide, exit goes to 760 and help to 720, and the filler covers
// the stretch from the button before help up to 720.
void CPtaCommandBar::AlignRight(int width) {
    const int exit = ExitIndex(m_nKind);
    if (IsFloating() || !(m_dwStyle & CBRS_ORIENT_HORZ)) {
        // Upright or floating the gaps run the other way: no pictures.
        PlacePictures(false);
        HideStretches();
        return;
    }
    // Without a width, or before all the buttons are on the bar, everything stays where it is. The
    // test on the count also keeps the three indexes below within the bar.
    if (width < 1 || exit < 1 || GetItemCount() <= exit)
        return;
    // All three rectangles are read before anything moves, since help's old place is still needed
    // for the narrow case and its top and bottom for the filler.
    const RECT exitRect = ItemRect(exit), helpRect = ItemRect(exit - 1), before = ItemRect(exit - 2);
    POINT exitAt{width - (exitRect.right - exitRect.left), exitRect.top};
    POINT helpAt{exitAt.x - (helpRect.right - helpRect.left), helpRect.top};
    // Never over the buttons before them when the bar is narrow.
    if (helpAt.x < helpRect.left) {
        // If help stands at 600 and the width is only 620, it would have to go to 540. Both
        // buttons then keep their present places.
        exitAt.x = exitRect.left;
        helpAt.x = helpRect.left;
    }
    SendToolbarMessage(TWM_MOVEITEM, static_cast<WPARAM>(exit), reinterpret_cast<LPARAM>(&exitAt));
    SendToolbarMessage(TWM_MOVEITEM, static_cast<WPARAM>(exit - 1), reinterpret_cast<LPARAM>(&helpAt));
    PlacePictures(true);
    // When help directly follows the button before it, this area has no width and Stretch hides
    // the filler.
    const RECT filler{before.right, helpRect.top, helpAt.x, helpRect.bottom};
    Stretch(m_hFiller, m_hFillerPicture, kFillerId, ("TBFILLER" + std::to_string(PictureSide(m_nDpi))).c_str(), filler);
    if (m_nKind != 0)
        return;
    // The band runs over the card screens' buttons, from the picture before
    // them to the filler.
    const std::span<const CommandBarPicture> pictures = Pictures(m_nKind);
    const auto start = std::find_if(pictures.begin(), pictures.end(),
                                    [](const CommandBarPicture& p) { return p.controlId == kBandAfterPicture; });
    // Stays empty when the picture before the band is not in the table or has no window, and
    // Stretch then hides the band.
    RECT band{};
    if (start != pictures.end() && static_cast<size_t>(start - pictures.begin()) < m_pictures.size()) {
        // The band starts where this picture ends, so PlacePictures must already have put it in
        // place. The window's rectangle comes in screen coordinates and has to be mapped to the
        // bar's.
        RECT picture{};
        ::GetWindowRect(m_pictures[static_cast<size_t>(start - pictures.begin())], &picture);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&picture), 2);
        band = RECT{picture.right, helpRect.top, filler.left, helpRect.top + kBandHeight};
    }
    Stretch(m_hBand, m_hBandPicture, kBandId, "TBBAND", band);
}

// Child windows may already have gone with the bar's own window, hence the IsWindow tests. The two
// stretch bitmaps are the bar's to delete; those shown by m_pictures belong to m_pImages, which is
// destroyed after this body, when their windows are gone.
CPtaCommandBar::~CPtaCommandBar() {
    for (HWND window : m_pictures)
        if (::IsWindow(window))
            ::DestroyWindow(window);
    for (HWND window : {m_hFiller, m_hBand})
        if (window && ::IsWindow(window))
            ::DestroyWindow(window);
    for (HBITMAP picture : {m_hFillerPicture, m_hBandPicture})
        if (picture)
            ::DeleteObject(picture);
}

// Window and picture are the caller's members, filled on first use and replaced here. Before Setup
// there is no image cache, and the call does nothing.
void CPtaCommandBar::Stretch(HWND& window, HBITMAP& picture, UINT id, const char* tile, const RECT& area) {
    const SIZE size{area.right - area.left, area.bottom - area.top};
    if (!m_pImages || !m_hWnd)
        return;
    if (!window)
        window = ::CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | SS_BITMAP, area.left, area.top, 0, 0, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                                   nullptr);
    // A layout that leaves the stretch's size (the bar laid out on its
    // showing and again as it paints) keeps the picture made for it.
    BITMAP kept{};
    const bool same = picture && ::GetObjectA(picture, sizeof kept, &kept) && kept.bmWidth == size.cx &&
                      kept.bmHeight == size.cy;
    // Tiled gives null for an empty area or a missing tile. The window is then hidden, but the old
    // picture stays and is used again if its size comes back.
    HBITMAP fresh = same ? nullptr : m_pImages->Tiled(tile, size);
    if (!window || (!same && !fresh)) {
        if (window)
            ::ShowWindow(window, SW_HIDE);
        if (fresh)
            ::DeleteObject(fresh);
        return;
    }
    // The window gets the new bitmap before the old one is deleted, so that it does not go on
    // showing a deleted bitmap.
    if (fresh) {
        ::SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(fresh));
        if (picture)
            ::DeleteObject(picture);
        picture = fresh;
    }
    ::SetWindowPos(window, nullptr, area.left, area.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

CFwSize CPtaCommandBar::CalcDynamicLayout(int length, DWORD mode) {
    CFwSize size = CQxToolBar::CalcDynamicLayout(length, mode);
    if ((mode & LM_HORZDOCK) && m_pDockSite && m_pDockSite->m_hWnd) {
        RECT client{};
        ::GetClientRect(m_pDockSite->m_hWnd, &client);
        // Only ever widens the toolbar's own size: a bar that needs more than the dock site's
        // client width keeps its larger value.
        size.cx = std::max<LONG>(size.cx, client.right);
    }
    return size;
}

// Without a window the width stays 0, and AlignRight then moves no button.
void CPtaCommandBar::OnItemsPlaced() {
    RECT client{};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    AlignRight(client.right);
}

BOOL CPtaCommandBar::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // For messages other than WM_NOTIFY lParam need not be a pointer. The test below checks the
    // message first, so the header is not read for those.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (msg != WM_NOTIFY || !header || header->hwndFrom != m_hWnd || header->code != TWN_PREPAINT || !m_pImages)
        return CQxToolBar::OnChildNotify(msg, wParam, lParam, result);
    const auto* paint = reinterpret_cast<const ToolPaintNotify*>(lParam);
    const ToolItemInfo info = UnpackToolItemInfo(paint->button, sizeof paint->button);
    // Items that are not buttons, and commands outside this kind's table, give no item and so no
    // picture.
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
    // The bitmap belongs to the cache and can be selected into only one device context at a time,
    // so it is taken out again before this one is deleted.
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
    // The toolbar handles the new size first, and the buttons are moved after that.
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

// Asks the button itself, so the answer follows what SetExitCommand last stored there. The result
// is 0 when the kind has no exit or the toolbar gives no button data.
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
    // A release outside the buttons goes to the toolbar unchanged and does not count as a click.
    if (index < 0 || SendToolbarMessage(TWM_GETITEMKIND, static_cast<WPARAM>(index)) != kItemKindButton ||
        !SendToolbarMessage(TWM_GETBUTTONINFO, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(packed))) {
        Default();
        return;
    }
    // Command and state are taken before Default runs, as the click may change both. The sound
    // comes before the repeat test, so a dropped click can sound too.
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
    // Setting the timer again restarts its 300 ms. Of clicks at 0, 200 and 400 ms only the first
    // goes out, and the next one counts from about 700 ms.
    SetTimer(kClickTimer, kRepeatMs);
}

void CPtaCommandBar::OnTimer(UINT_PTR id) {
    if (id != kClickTimer) {
        CQxToolBar::OnTimer(id);
        return;
    }
    // A window timer repeats until it is killed; one tick is enough to end the series of clicks.
    KillTimer(kClickTimer);
    m_nClicks = 0;
}
