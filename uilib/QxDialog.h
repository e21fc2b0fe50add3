#pragma once
// CQxDialog: the base of the program's dialogs, constructed with a template
// id and run modal (DoModal) or modeless (Create). Templates come from the
// resource-module chain first.
#include <windows.h>

#include <vector>

#include "framework/FwDialog.h"

// Library option word (process-wide, initially 0x73); every dialog copies it
// at construction.
enum : DWORD {
    kQxOptionClassic = 0x001,
    kQxOptionFactories = 0x002,
    kQxOptionFrameworkTemplates = 0x004,
    kQxOptionRightClickHelp = 0x010,
    kQxOptionF1Help = 0x020,
    kQxOptionHelpButton = 0x040,
    kQxOptionAlternateClasses = 0x100,
};
DWORD GetLibraryOptions();
void SetLibraryOptions(DWORD options);
// Sets or clears the classic-mode bit (0x1).
void SetVisualStyleDisabled(BOOL on);

class CQxDialog : public CFwDialog {
    FW_DECLARE_DYNAMIC(CQxDialog)
public:
    CQxDialog();  // modeless panes and tab pages
    explicit CQxDialog(UINT templateId, CFwWnd* parent = nullptr);
    ~CQxDialog() override;

    INT_PTR DoModal() override;
    // Modeless creation from the RT_DIALOG resource found through the chain.
    BOOL Create(LPCSTR templateName, CFwWnd* parent = nullptr);
    BOOL Create(UINT templateId, CFwWnd* parent = nullptr) { return Create(MAKEINTRESOURCEA(templateId), parent); }
    virtual BOOL CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent, HINSTANCE instance);
    BOOL DestroyWindow() override;
    void BeginModalState() override;
    void EndModalState() override;
    // Derived dialogs take keys first through it.
    virtual BOOL PreTranslateKey(MSG* msg);
    BOOL PreTranslateMessage(MSG* msg) override;

    // A modeless dialog disables its owner while locked. 0 inside the modal
    // loop or without an owner, else 1.
    BOOL SetModalLock(BOOL lock);
    BOOL IsModalLocked() const { return (m_dwLockBits & 0x1) != 0; }

    // The template of a name: the chain's copy first unless option 0x4.
    // size (optional) gets the resource's size.
    const DLGTEMPLATE* FindTemplate(LPCSTR name, HINSTANCE* instance, DWORD* size = nullptr) const;

    // Masks applied to the template and again to the live window.
    void SetStyleMasks(DWORD add, DWORD remove, DWORD exAdd = 0, DWORD exRemove = 0);
    // Point size that replaces a 9-point template font (0: none).
    void SetFontSizeOverride(WORD size) { m_wFontSizeOverride = size; }
    // Moves or stretches a window with the dialog's right and bottom edges
    // by the item option bits 0x2-0x10; 1 when it moved.
    static BOOL MoveWindowByDelta(HWND item, WORD itemOptions, int dx, int dy);

    DWORD m_dwOptions;        // copy of the library option word
    WORD m_wDialogOptions = 0;  // 0x1 size grip
    int m_nDefaultId = 1;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnDisableModal(WPARAM wParam, LPARAM lParam);
    FW_DECLARE_MESSAGE_MAP()

private:
    void ApplyStyleMasks();
    // The template to create from: rebuilt into storage for the font and the
    // style masks, else the one given.
    const DLGTEMPLATE* PrepareTemplate(const DLGTEMPLATE* dialogTemplate, DWORD size, std::vector<BYTE>& storage) const;
    LRESULT RouteWheel(WPARAM wParam, LPARAM lParam);

    UINT m_uWheelMessage = 0;  // "MSWHEEL_ROLLMSG" on systems without WM_MOUSEWHEEL
    DWORD m_dwStyleAdd = 0, m_dwStyleRemove = 0, m_dwExStyleAdd = 0, m_dwExStyleRemove = 0;
    HFONT m_hDialogFont = nullptr;
    WORD m_wFontSizeOverride = 0;
    DWORD m_dwLockBits = 0;   // 0x1 owner disabled by this dialog, 0x10000 disabling now
    BOOL m_bOwnerWasEnabled = FALSE;
    HWND m_hLockedOwner = nullptr;
};
