/*
 * Pairs a Windows menu handle with an object and forwards menu work to the Win32 calls. Handles
 * come in through Attach, from the creating and loading methods or from a caller, and leave
 * through Detach. Methods that read or change items pass the held handle straight on, so they need
 * a menu attached first.
 */
#include "framework/FwMenu.h"

#include "framework/FwHandleBinding.h"
#include "framework/FwWnd.h"

FW_IMPLEMENT_DYNCREATE(CFwMenu, CFwObject)

using MenuBinding = FwHandleBinding<CFwMenu, HMENU, &CFwMenu::m_hMenu, FwHandleKind::Menu>;

CFwMenu::~CFwMenu() {
    DestroyMenu();
}

HMENU CFwMenu::GetSafeHmenu() const {
    // Reading the pointer through a volatile copy keeps the compiler from assuming it is non-null
    // and dropping the test.
    const CFwMenu* volatile self = this;
    return self ? self->m_hMenu : nullptr;
}

CFwMenu* CFwMenu::FromHandle(HMENU menu) {
    return MenuBinding::FromHandle(menu);
}

BOOL CFwMenu::Attach(HMENU menu) {
    return MenuBinding::Attach(this, menu);
}

HMENU CFwMenu::Detach() {
    return MenuBinding::Detach(this);
}

BOOL CFwMenu::CreateMenu() {
    return Attach(::CreateMenu());
}

BOOL CFwMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CFwMenu::LoadMenu(LPCSTR name) {
    // Both overloads end up here, so name may be a string or an integer id packed into a pointer.
    HINSTANCE module = FwFindResourceInstance(name, reinterpret_cast<LPCSTR>(RT_MENU));
    return module ? Attach(::LoadMenuA(module, name)) : FALSE;
}

BOOL CFwMenu::LoadMenu(UINT id) {
    return LoadMenu(MAKEINTRESOURCEA(id));
}

BOOL CFwMenu::DestroyMenu() {
    if (!m_hMenu) {
        return FALSE;
    }
    // Detach runs first so that the object has let go of the handle by the time Windows destroys
    // it.
    return ::DestroyMenu(Detach());
}

CFwMenu* CFwMenu::GetSubMenu(int position) const {
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

int CFwMenu::GetMenuItemCount() const {
    return ::GetMenuItemCount(m_hMenu);
}

UINT CFwMenu::GetMenuItemID(int position) const {
    return ::GetMenuItemID(m_hMenu, position);
}

UINT CFwMenu::GetMenuState(UINT idOrPosition, UINT flags) const {
    return ::GetMenuState(m_hMenu, idOrPosition, flags);
}

int CFwMenu::GetMenuString(UINT idOrPosition, CString& text, UINT flags) const {
    // The first call only measures: for "Open" it gives 4, and the second is told 5 to leave room
    // for the terminator. A length of 0 skips the second call.
    int length = ::GetMenuStringA(m_hMenu, idOrPosition, nullptr, 0, flags);
    char* buffer = text.GetBuffer(length > 0 ? length : 0);
    int got = length > 0 ? ::GetMenuStringA(m_hMenu, idOrPosition, buffer, length + 1, flags) : 0;
    text.ReleaseBuffer(got);
    return got;
}

BOOL CFwMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const char* text) {
    return ::AppendMenuA(m_hMenu, flags, idOrPopup, text);
}

BOOL CFwMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
    return ::InsertMenuA(m_hMenu, position, flags, idOrPopup, text);
}

BOOL CFwMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, const char* text) {
    return ::ModifyMenuA(m_hMenu, position, flags, idOrPopup, text);
}

BOOL CFwMenu::DeleteMenu(UINT position, UINT flags) {
    return ::DeleteMenu(m_hMenu, position, flags);
}

BOOL CFwMenu::RemoveMenu(UINT position, UINT flags) {
    // Unlike DeleteMenu, this leaves an item's submenu alive, so its handle can be used again and
    // must be destroyed by someone else.
    return ::RemoveMenu(m_hMenu, position, flags);
}

UINT CFwMenu::EnableMenuItem(UINT idOrPosition, UINT enable) {
    // Windows returns -1 for an item that does not exist, which the caller sees as 0xFFFFFFFF.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, idOrPosition, enable));
}

UINT CFwMenu::CheckMenuItem(UINT idOrPosition, UINT check) {
    return ::CheckMenuItem(m_hMenu, idOrPosition, check);
}

BOOL CFwMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
}

BOOL CFwMenu::SetDefaultItem(UINT item, BOOL byPosition) {
    return ::SetMenuDefaultItem(m_hMenu, item, byPosition);
}

BOOL CFwMenu::TrackPopupMenu(UINT flags, int x, int y, CFwWnd* owner, LPCRECT) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, FwHwndOf(owner), nullptr);
}
