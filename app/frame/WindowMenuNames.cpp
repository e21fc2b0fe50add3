#include "app/frame/WindowMenuNames.h"

#include "framework/FwMDIFrameWnd.h"

namespace {

// An ampersand in a name is shown, not taken as an access key.
std::wstring MenuSafe(const std::wstring& name) {
    std::wstring out;
    for (wchar_t c : name) {
        if (c == L'&')
            out += L'&';
        out += c;
    }
    return out;
}

}  // namespace

void NameWindowMenuItems(HMENU popup, HWND mdiClient, const std::function<std::wstring(HWND child)>& nameOf) {
    if (!popup || !mdiClient || !nameOf)
        return;
    // The client numbers its list from the first child id, at most nine items.
    constexpr UINT kFirst = FW_IDM_FIRST_MDICHILD, kLast = FW_IDM_FIRST_MDICHILD + 8;
    for (int i = 0, n = ::GetMenuItemCount(popup); i < n; ++i) {
        const UINT id = ::GetMenuItemID(popup, i);
        if (id < kFirst || id > kLast)
            continue;
        HWND child = ::GetDlgItem(mdiClient, static_cast<int>(id));
        const std::wstring name = child ? nameOf(child) : std::wstring();
        if (name.empty())
            continue;
        std::wstring text = L"&" + std::to_wstring(id - kFirst + 1) + L" " + MenuSafe(name);
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_STRING;
        item.dwTypeData = text.data();
        ::SetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &item);
    }
}
