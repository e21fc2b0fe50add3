#pragma once
// CFwMenu: a menu handle with its object. The object owns the menu it
// holds (the destructor destroys it); Detach lets it go.
#include <windows.h>

#include "framework/FwObject.h"
#include "framework/String.h"

class CFwWnd;

class CFwMenu : public CFwObject {
    FW_DECLARE_DYNCREATE(CFwMenu)
public:
    CFwMenu() = default;
    ~CFwMenu() override;
    CFwMenu(const CFwMenu&) = delete;
    CFwMenu& operator=(const CFwMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const;
    operator HMENU() const { return m_hMenu; }

    // Permanent object, else a temporary one until the next idle pass.
    static CFwMenu* FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // From the resource module chain (resource module, then instance).
    BOOL LoadMenu(UINT id);
    BOOL LoadMenu(LPCSTR name);
    BOOL DestroyMenu();

    CFwMenu* GetSubMenu(int position) const;
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    UINT GetMenuState(UINT idOrPosition, UINT flags) const;
    int GetMenuString(UINT idOrPosition, CString& text, UINT flags) const;
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL RemoveMenu(UINT position, UINT flags);
    UINT EnableMenuItem(UINT idOrPosition, UINT enable);
    UINT CheckMenuItem(UINT idOrPosition, UINT check);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    // Shows the popup; with TPM_RETURNCMD the chosen id, else non-zero on success.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CFwWnd* owner, LPCRECT ignored = nullptr);
};
