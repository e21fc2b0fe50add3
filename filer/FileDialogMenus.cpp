#include "filer/FileDialogMenus.h"

#include "filer/core/FileDialogKeys.h"
#include "filer/core/ListMenuItems.h"

#include <string>
#include <vector>

namespace filer {
namespace {

// Placeholders in the item menus: the open dialog puts its open commands there.
constexpr UINT kPlaceholderReadOnly = 60237;
constexpr UINT kPlaceholderOpen = 60238;
constexpr wchar_t kOpenText[] = L"開く(&O)";
constexpr wchar_t kOpenReadOnlyText[] = L"参照用として開く(&R)";

bool IsSeparator(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    return GetMenuItemInfoW(menu, UINT(position), TRUE, &info) && (info.fType & MFT_SEPARATOR);
}

// An item goes with the separator next to it, so that no group is left
// with a separator at an end or two in a row.
void RemoveItem(HMENU menu, int position)
{
    DeleteMenu(menu, UINT(position), MF_BYPOSITION);
    const int count = GetMenuItemCount(menu);
    if (position < count && IsSeparator(menu, position) && (position == 0 || IsSeparator(menu, position - 1)))
        DeleteMenu(menu, UINT(position), MF_BYPOSITION);
    else if (position > 0 && IsSeparator(menu, position - 1) && (position == count || IsSeparator(menu, position)))
        DeleteMenu(menu, UINT(position - 1), MF_BYPOSITION);
}

void ReplacePlaceholders(HMENU menu, bool openDialog)
{
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(menu, i);
        if (id != kPlaceholderOpen && id != kPlaceholderReadOnly)
            continue;
        if (!openDialog) {
            RemoveItem(menu, i);
            continue;
        }
        DeleteMenu(menu, UINT(i), MF_BYPOSITION);
        InsertMenuW(menu, UINT(i), MF_BYPOSITION | MF_STRING, kCmdOpenReadOnly, kOpenReadOnlyText);
        if (id == kPlaceholderOpen)
            InsertMenuW(menu, UINT(i), MF_BYPOSITION | MF_STRING, kCmdOpen, kOpenText);
    }
}

int PositionOf(HMENU menu, UINT command)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        if (GetMenuItemID(menu, i) == command)
            return i;
    return -1;
}

// The items built for this opening go before the item anchor, followed by a
// separator; those of an earlier opening go first, with their separator.
void RebuildBefore(HMENU menu, UINT anchor, int firstId, int count, const std::vector<BuiltMenuItem>& items)
{
    int at = PositionOf(menu, anchor);
    if (at < 0)
        return;
    const auto built = [&](int position) {
        const int id = int(GetMenuItemID(menu, position));
        return id >= firstId && id < firstId + count;
    };
    if (at >= 2 && IsSeparator(menu, at - 1) && built(at - 2))
        DeleteMenu(menu, UINT(--at), MF_BYPOSITION);
    while (at >= 1 && built(at - 1))
        DeleteMenu(menu, UINT(--at), MF_BYPOSITION);
    if (items.empty())
        return;
    for (const BuiltMenuItem& item : items) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
        info.fType = MFT_STRING | (item.radio ? MFT_RADIOCHECK : 0);
        info.wID = UINT(item.command);
        std::wstring text(item.text.begin(), item.text.end());
        info.dwTypeData = text.data();
        InsertMenuItemW(menu, UINT(at++), TRUE, &info);
    }
    InsertMenuW(menu, UINT(at), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void RebuildListItems(HMENU popup, const MenuContext& context)
{
    RebuildBefore(popup, kCmdClipFolder, kCmdFirstPlace, kMaxPlaceItems, PlaceMenuItems(context.placeNames));
    if (PositionOf(popup, kCmdReverseSort) < 0)
        return;
    RebuildBefore(popup, kCmdReverseSort, kCmdFirstSortColumn, kMaxSortItems,
                  SortMenuItems(context.columnNames, context.sortColumn));
    const std::u16string text = ReverseSortText(context.sortDescending);
    ModifyMenuW(popup, kCmdReverseSort, MF_BYCOMMAND | MF_STRING, kCmdReverseSort,
                reinterpret_cast<const wchar_t*>(text.c_str()));
}

}  // namespace

HMENU BuildPaneMenu(UINT menuId, const MenuContext& context)
{
    HMENU bar = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(menuId));
    if (!bar)
        return nullptr;
    HMENU popup = GetSubMenu(bar, 0);
    RemoveMenu(bar, 0, MF_BYPOSITION);  // the popup outlives the bar
    DestroyMenu(bar);
    if (!popup)
        return nullptr;
    ReplacePlaceholders(popup, context.openDialog);
    ApplyMenuRules(popup, context);
    return popup;
}

void ApplyMenuRules(HMENU popup, const MenuContext& context)
{
    RebuildListItems(popup, context);
    for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i) {
        const UINT id = GetMenuItemID(popup, i);
        if (id == 0 || id == UINT(-1))
            continue;  // separators and submenus
        const MenuItemRule rule = RuleForMenuItem(int(id), context);
        if (rule.shown == MenuItemShown::Removed) {
            RemoveItem(popup, i);
            continue;
        }
        if (id == kCmdRegisterSelection) {
            const std::u16string text = RegisterSelectionText(context.selectedName);
            ModifyMenuW(popup, id, MF_BYCOMMAND | MF_STRING, id, reinterpret_cast<const wchar_t*>(text.c_str()));
        }
        EnableMenuItem(popup, id, MF_BYCOMMAND | (rule.shown == MenuItemShown::Greyed ? MF_GRAYED : MF_ENABLED));
        CheckMenuItem(popup, id, MF_BYCOMMAND | (rule.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

int TrackPaneMenu(HWND owner, UINT menuId, POINT screen, const MenuContext& context)
{
    HMENU popup = BuildPaneMenu(menuId, context);
    if (!popup)
        return 0;
    const int command = int(TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                           screen.x, screen.y, 0, owner, nullptr));
    DestroyMenu(popup);
    return command;
}

}  // namespace filer
