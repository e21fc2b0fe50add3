#include "address/ListContextMenu.h"
#include "services/records/RecordItems.h"

#include <algorithm>

#include "address/EngineValues.h"
#include "addressbook/Adl.h"
#include "addressbook/core/ItemTable.h"

namespace {

constexpr int kMaxDocumentMarks = 17;

// Menus of mark columns by role: selected record, other records.
struct MarkMenus {
    int role, selected, other;
};
constexpr MarkMenus kMarkMenus[] = {
    {qn::adl::kRoleAddresseeTab, 290, 260}, {qn::adl::kRolePrintToggle, 291, 262},
    {qn::adl::kRolePrinted, 292, 264},      {qn::adl::kRoleUserCheck, 300, 298},
    {qn::adl::kRoleHeadPerson, 317, 319},   {qn::adl::kRoleDocumentMark, 326, 327},
};

int MimaiMenu(const ListMenuClick& c)
{
    if (c.mimaiFirst < 0)
        return 0;
    const bool send = c.role == qn::adl::kRoleSendColumn;
    if (c.mimaiFirst == 1)
        return c.selected ? (send ? 302 : 303) : (send ? 311 : 309);
    return c.selected ? (send ? 305 : 307) : (send ? 315 : 313);
}

// Deletes entries [first, last] of the popup that lie at or beyond keep.
void RemoveFrom(HMENU popup, int keep, int first, int last)
{
    for (int at = last; at >= std::max(first, keep); --at)
        ::DeleteMenu(popup, static_cast<UINT>(at), MF_BYPOSITION);
}

}  // namespace

int ListContextMenuId(const ListMenuClick& c)
{
    switch (c.where) {
    case 2: return 256;
    case 3: return 258;
    case 1: break;
    default: return 0;
    }
    if (c.item == kItemLastUpdate)
        return 0;
    if (c.kind == kKindMark) {
        for (const MarkMenus& m : kMarkMenus)
            if (m.role == c.role)
                return c.selected ? m.selected : m.other;
        return 0;
    }
    if (c.kind == kKindMimaiMark)
        return MimaiMenu(c);
    if (c.role == qn::adl::kRolePostal || c.role == qn::adl::kRoleLine1 || c.role == qn::adl::kRoleLine2)
        return c.selected ? 288 : 287;
    return c.selected ? 289 : 255;
}

void TrimListContextMenu(HMENU popup, int role, int addressTabs, int documentMarks)
{
    const int count = ::GetMenuItemCount(popup);
    if (role == qn::adl::kRoleAddresseeTab)
        RemoveFrom(popup, addressTabs, 2, std::min(4, count - 1));
    else if (role == qn::adl::kRoleDocumentMark)
        RemoveFrom(popup, std::min(documentMarks, kMaxDocumentMarks), 0, count - 1);
}

bool ShowListContextMenu(ListMenuClick click, int rid, POINT at, HWND owner)
{
    click.selected = rid > 0 && ADL_ChkSelRecord(rid) > 0;
    CSprData attributes;
    if (click.where == 1 && ADL_GetMandataCol(2, click.item, attributes) == 0)
        click.role = IntOf(attributes, 3);
    CSprData info;
    if (click.kind == kKindMimaiMark && ADL_GetMimaiInfoFromCid(2, click.item, info) == 0)
        click.mimaiFirst = IntOf(info, 1);
    const int id = ListContextMenuId(click);
    if (id == 0)
        return false;
    HMENU bar = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    if (!bar)
        return false;
    HMENU popup = ::GetSubMenu(bar, 0);
    if (popup && click.kind == kKindMark) {
        CSprData tabs;
        const int tabCount = std::max(0, ADL_GetAddrTabArray(tabs));
        TrimListContextMenu(popup, click.role, tabCount, ADL_GetDocMarkCount(2, click.item));
    }
    const bool shown = popup && ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
    ::DestroyMenu(bar);
    return shown;
}
