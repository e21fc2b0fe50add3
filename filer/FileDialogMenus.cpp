#include "filer/FileDialogMenus.h"

#include "filer/core/FileDialogKeys.h"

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
