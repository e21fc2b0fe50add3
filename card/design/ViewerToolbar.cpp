/*
 * Builds and drives a small toolbar with two view buttons that exclude each other and a sort
 * button with a drop-down menu. Create must succeed before the other methods that use the window
 * or the current order; it loads the images, sets the first sort order and adds the buttons.
 * DropSortMenu only returns the chosen command: the caller looks it up with OrderOf and hands the
 * entry to ShowOrder, which changes the button's picture. TipOf then follows, because it reads the
 * same current_ entry.
 */
#include "card/design/ViewerToolbar.h"

#include <string>

namespace {

constexpr int kViewerFirstBitmap = 589, kViewerListBitmap = 589, kViewerDetailsBitmap = 590;
// Bitmaps 589 to 594 are loaded as one unbroken run, and a picture is found by its number less
// 589. The count must equal the size of imageOf_ in the class.
constexpr int kToolbarBitmapCount = 6;
constexpr int kToolbarImageSide = 19;
constexpr int kToolbarButtonWidth = 24, kToolbarButtonHeight = 23;

// In the order of the sort menu; name first, the order a page starts with.
const CViewerToolbar::SortOrder kViewerSortOrders[] = {
    {CViewerToolbar::kByName, 1, 592, 1},
    {CViewerToolbar::kByDate, 2, 591, 4},
    {CViewerToolbar::kByKind, 3, 593, 2},
    {CViewerToolbar::kBySize, 4, 594, 3},
};

}  // namespace

// The result points into a static table, so it stays valid for as long as the program runs;
// ShowOrder relies on this when it keeps the address.
const CViewerToolbar::SortOrder* CViewerToolbar::OrderOf(int command)
{
    for (const SortOrder& order : kViewerSortOrders)
        if (order.command == command)
            return &order;
    return nullptr;
}

CViewerToolbar::~CViewerToolbar()
{
    // A child window is destroyed with its parent, so the handle may already be dead when the
    // object goes.
    if (toolbar_ && IsWindow(toolbar_))
        DestroyWindow(toolbar_);
    // A toolbar does not free the image list set on it, so the list is destroyed here, after the
    // window that uses it.
    if (images_)
        ImageList_Destroy(images_);
}

bool CViewerToolbar::Create(HWND page)
{
    toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                               WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_WRAPABLE | TBSTYLE_TOOLTIPS |
                                   CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                               0, 0, 0, 0, page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)),
                               GetModuleHandleW(nullptr), nullptr);
    if (!toolbar_)
        return false;
    // The structure size has to be told before any button is added; the control uses it to know
    // which version of TBBUTTON it gets.
    SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolbar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    SendMessageW(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(kToolbarImageSide, kToolbarImageSide));
    // The pictures' black, greys and white become the button colours of the
    // user's scheme.
    images_ = ImageList_Create(kToolbarImageSide, kToolbarImageSide, ILC_COLOR24, kToolbarBitmapCount, 0);
    for (int i = 0; i < kToolbarBitmapCount; ++i) {
        // A bitmap that fails to load leaves -1 in its own slot, so the later ones still match
        // their numbers.
        imageOf_[i] = -1;
        if (HBITMAP bitmap = CreateMappedBitmap(GetModuleHandleW(nullptr), kViewerFirstBitmap + i, 0, nullptr, 0)) {
            // ImageList_Add copies the pixels, which is why the bitmap can be deleted straight
            // away.
            imageOf_[i] = ImageList_Add(images_, bitmap, nullptr);
            DeleteObject(bitmap);
        }
    }
    SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
    // Must be set before the button array below, which takes the sort button's picture from it:
    // 592 - 589 gives slot 3.
    current_ = &kViewerSortOrders[0];
    const TBBUTTON buttons[] = {
        {imageOf_[kViewerListBitmap - kViewerFirstBitmap], kList, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, 0},
        {imageOf_[kViewerDetailsBitmap - kViewerFirstBitmap], kDetails, TBSTATE_ENABLED, BTNS_CHECKGROUP, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0},
        {imageOf_[current_->bitmap - kViewerFirstBitmap], kSort, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 0, 0},
    };
    SendMessageW(toolbar_, TB_ADDBUTTONSW, static_cast<WPARAM>(std::size(buttons)), reinterpret_cast<LPARAM>(buttons));
    SendMessageW(toolbar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(kToolbarButtonWidth, kToolbarButtonHeight));
    return true;
}

void CViewerToolbar::PlaceBeside(HWND button, int gap)
{
    if (!toolbar_ || !button)
        return;
    RECT anchor{};
    GetWindowRect(button, &anchor);
    // The button's rectangle is in screen coordinates, but a child window is placed in its
    // parent's.
    MapWindowPoints(nullptr, GetParent(toolbar_), reinterpret_cast<POINT*>(&anchor), 2);
    // The buttons' own widths: while the bar is narrow it wraps them into
    // rows, so the last one's right edge says nothing.
    int width = 0;
    const int count = static_cast<int>(SendMessageW(toolbar_, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT item{};
        SendMessageW(toolbar_, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        width += item.right - item.left;
    }
    const DWORD size = static_cast<DWORD>(SendMessageW(toolbar_, TB_GETBUTTONSIZE, 0, 0));
    const int height = HIWORD(size);
    // For a button from 10 to 40 and a bar 23 high, the top is 10 + (30 - 23) / 2 = 13.
    const int top = anchor.top + (anchor.bottom - anchor.top - height) / 2;
    SetWindowPos(toolbar_, nullptr, anchor.left - gap - width, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewerToolbar::PressMode(int mode)
{
    // Both view buttons are in one check group, so pressing one releases the other.
    SendMessageW(toolbar_, TB_CHECKBUTTON, mode == 1 ? kList : kDetails, MAKELPARAM(TRUE, 0));
}

bool CViewerToolbar::DetailsPressed() const
{
    return toolbar_ && SendMessageW(toolbar_, TB_ISBUTTONCHECKED, kDetails, 0) != 0;
}

void CViewerToolbar::ShowOrder(const SortOrder& order)
{
    if (current_->bitmap != order.bitmap)
        SendMessageW(toolbar_, TB_CHANGEBITMAP, kSort, imageOf_[order.bitmap - kViewerFirstBitmap]);
    // Only the address is kept, so the order must outlive the toolbar, as the table entries from
    // OrderOf do.
    current_ = &order;
}

int CViewerToolbar::DropSortMenu()
{
    HMENU loaded = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kSortMenu));
    if (!loaded)
        return 0;
    RECT button{};
    SendMessageW(toolbar_, TB_GETRECT, kSort, reinterpret_cast<LPARAM>(&button));
    MapWindowPoints(toolbar_, nullptr, reinterpret_cast<POINT*>(&button), 2);
    // TPM_RETURNCMD makes the call return the command instead of sending it to the page, and 0
    // when the menu is dismissed. The popup is submenu 0, because a loaded menu resource is a bar.
    const int chosen = static_cast<int>(TrackPopupMenu(GetSubMenu(loaded, 0), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                       button.left, button.bottom, 0, GetParent(toolbar_), nullptr));
    DestroyMenu(loaded);
    return chosen;
}

std::wstring CViewerToolbar::TipOf(int command) const
{
    // The sort button's string number moves with the order: by date, page code 4, gives 42002 + 4
    // = 42006, the same number as the command kByDate.
    const int id = command == kSort ? kSort + current_->pageCode : command;
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself. That text
    // need not end in a zero, so it is copied by its length.
    const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return {};
    const std::wstring entry(text, static_cast<std::size_t>(length));
    const std::size_t cut = entry.find(L'\n');
    return cut == std::wstring::npos ? std::wstring() : entry.substr(0, cut);
}
