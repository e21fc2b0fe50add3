#pragma once
// CQxDialog: the base of the program's dialogs, constructed with a template
// id and run modal (DoModal) or modeless (Create). Templates come from the
// resource-module chain first.
#include <windows.h>

#include <memory>
#include <vector>

#include "framework/FwDialog.h"
#include "uilib/dialog/CompanionResource.h"
#include "uilib/dialog/DialogTemplateItems.h"
#include "uilib/dialog/QxDlgItemList.h"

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
// Bits of a dialog's own option word (m_wDialogOptions).
enum : WORD { kDialogSizeGrip = 0x1, kDialogNoWindowless = 0x2, kDialogNoFactories = 0x4 };
DWORD GetLibraryOptions();
void SetLibraryOptions(DWORD options);
// Sets or clears the classic-mode bit (0x1).
void SetVisualStyleDisabled(BOOL on);

class CQxDialogAccessible;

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

    // Keyboard handling over the dialog's own items (QxDialogKeyboard).
    BOOL HandleDialogKey(MSG* msg);
    BOOL DoDialogKey(MSG* msg);
    BOOL MoveFocusByArrow(MSG* msg);
    BOOL IsDialogMessage(MSG* msg);
    LRESULT OnNextDlgCtl(WPARAM wParam, LPARAM lParam);
    // The default button: the system's dialog manager does not see windowless
    // buttons, so with them the dialog answers and moves the look itself.
    LRESULT OnGetDefId(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDefId(WPARAM wParam, LPARAM lParam);
    // Classic mode and not switched off for this dialog.
    bool UsesWindowlessItems() const;
    // Focus rectangles and access-key underlines: on NT 6, and on NT 5 with
    // the cues hidden, only once Alt was pressed.
    BOOL IsFocusCueVisible() const;
    // The input-method mode of the item with that id; the previous mode, 0
    // when there is no such item.
    WORD SetItemInputMethodMode(int id, WORD mode);

    // Help topics by context id; the command is not used.
    void WinHelp(DWORD_PTR context, UINT command = HELP_CONTEXT) override;
    // F1, WM_COMMANDHELP and ID_HELP: the topic of the item under the pointer
    // (help mode) or of the focused item.
    BOOL ShowContextHelp();
    bool IsInHelpMode() const { return m_bHelpMode; }

    // The dialog's tooltip, made on first use; null when it cannot be made.
    HWND GetToolTip();
    // Adds a tool for an item window with its tip text.
    BOOL AddItemTool(HWND item, LPCSTR text, BOOL centred);

    // The item that gets the focus back at the next WM_SETFOCUS: kept when
    // the focus leaves for another top-level window or another dialog's
    // item, forgotten once the focus is back. SkipFocusRestoreOnce lets the
    // next WM_SETFOCUS change nothing.
    void RememberItem(CQxDlgItem* item);
    void SkipFocusRestoreOnce() {
        m_pRememberedItem = nullptr;
        m_bSkipFocusRestore = true;
    }
    // Null when there is none or the item has gone.
    CQxDlgItem* GetRememberedItem() const;
    // Colours of an item, kind CTLCOLOR_*: an item window gets the framework's
    // reflected WM_CTLCOLOR* (null when it colours nothing itself), anything
    // else the dialog's own WM_CTLCOLOR* answer for the dialog window.
    virtual HBRUSH SendCtlColor(HDC dc, const CQxDlgItem* control, UINT kind);

    // The dialog's accessible object (its children are the items), made on
    // first use.
    CQxDialogAccessible& GetAccessible();
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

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

    // The first visible, enabled tab stop among the items takes the focus.
    BOOL FocusFirstTabItem();
    // The dialog's items, one per template item in template order.
    CQxDlgItemList& GetItemList() { return m_items; }
    // The first item with that id; null for id 0 or once the window is gone.
    CQxDlgItem* FindDlgItem(int id) const;
    // The item under a client point; flags 1 visible, 2 enabled, 4 not
    // transparent. Items that yield hit tests only when nothing else is hit.
    CQxDlgItem* HitTestItem(int x, int y, UINT flags) const;
    // Id 0xFFFF (-1) sets the dialog's own help id, else the item's; 0 when
    // there is no such item.
    virtual BOOL SetContextHelpId(int id, DWORD helpId);
    // An anchored item follows the change of client size; 1 when it moved.
    virtual BOOL MoveItemByDelta(CQxDlgItem* item, SIZE delta);
    // Turns a template item into the dialog's item object (windowless, from
    // a control factory, or a window item); TRUE when the template item was
    // changed or dropped. data and size: the template the item was read from.
    virtual BOOL AddTemplateItem(QxTemplateItem& item, const BYTE* data, size_t size, HINSTANCE instance);
    // One record of the companion resource; a tabbed dialog takes its own
    // records (id 0x7C00, code 0xC00A) and passes the rest on.
    virtual void ApplyCompanionRecord(const QxCompanionRecord& record);
    // Dialog-init data: the library's own controls load their records, the
    // rest is for the framework's control manager. FALSE ends the dialog with -1.
    BOOL ApplyDlgInit(const void* initData);
    BOOL OnInitDialog() override;
    // The input context the dialog window had before WM_INITDIALOG took it
    // away (process-wide, the last dialog's).
    static HIMC GetSavedInputContext();

    DWORD m_dwOptions;        // copy of the library option word
    WORD m_wDialogOptions = 0;  // kDialogSizeGrip, kDialogNoWindowless, kDialogNoFactories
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
    void OnSize(UINT type, int cx, int cy);
    void OnParentNotify(UINT message, UINT id, LPARAM lParam);
    void OnNcDestroy();
    // Paints the windowless items in classic mode.
    void OnPaint();
    void OnContextMenu(HWND window, CFwPoint point);
    BOOL OnHelpInfo(HELPINFO* info);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    void OnHelpCommand();
    void OnHelpButton();
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnSetFocus(HWND previous);
    // The remembered item, not the system's last focused window, gets the
    // focus back when the dialog is activated again.
    void OnActivate(UINT state, HWND other, BOOL minimized);
    void OnKillFocus(HWND next);
    void OnEnable(BOOL enable);
    FW_DECLARE_MESSAGE_MAP()

private:
    void ApplyStyleMasks();
    // The template to create from, with the dialog's items made: rebuilt
    // into storage for the items, the font and the style masks, else the one
    // given. size 0: unknown.
    const DLGTEMPLATE* PrepareTemplate(const DLGTEMPLATE* dialogTemplate, DWORD size, HINSTANCE instance,
                                       std::vector<BYTE>& storage);
    // A resource with the template's name (companion, dialog-init data):
    // 1 found, 0 none, -1 found but not loadable.
    int FindItemResource(LPCSTR type, const BYTE** data, DWORD* size) const;
    // The dialog-init data of the template's name, unless some was given.
    void LoadDlgInit();
    void ApplyCompanionResource();
    BOOL PostsOkOnDoubleClick(HWND control, WORD code) const;
    LRESULT RouteWheel(WPARAM wParam, LPARAM lParam);
    // 0x3FF (an item got the focus) and 0x3FE (it lost it) reach every entry
    // of the class chain's maps whose id range holds the id.
    void DispatchItemFocusNotice(UINT notice, WPARAM id);
    // CBN_SETFOCUS and CBN_KILLFOCUS stand for a combo box's focus messages,
    // which its item does not see; false for other notifications.
    bool OnComboFocus(HWND control, WORD code);
    // Before a key goes to the current windowless item of another dialog:
    // the remembered item takes the focus back, or the item stops being current.
    void SettleForeignCurrentItem();
    // Focuses the remembered item and forgets it; false when there is none.
    bool RestoreRememberedItem();

    UINT m_uWheelMessage = 0;  // "MSWHEEL_ROLLMSG" on systems without WM_MOUSEWHEEL
    DWORD m_dwStyleAdd = 0, m_dwStyleRemove = 0, m_dwExStyleAdd = 0, m_dwExStyleRemove = 0;
    HFONT m_hDialogFont = nullptr;
    CQxDlgItemList m_items;
    LPCSTR m_lpszItemResource = nullptr;  // the template's name while the window exists
    bool m_bTemplateRebuilt = false;
    bool m_bDlgInitBroken = false;  // found but not loadable
    DWORD m_dwTemplateSize = 0;     // of the template Create hands on, 0 unknown
    bool m_bSizeKnown = false;
    int m_nLastWidth = 0, m_nLastHeight = 0;
    WORD m_wFontSizeOverride = 0;
    DWORD m_dwLockBits = 0;   // 0x1 owner disabled by this dialog, 0x10000 disabling now
    BOOL m_bOwnerWasEnabled = FALSE;
    HWND m_hLockedOwner = nullptr;
    HWND m_hToolTip = nullptr;
    bool m_bHelpMode = false;
    bool m_bAltSeen = false;
    CQxDlgItem* m_pRememberedItem = nullptr;
    bool m_bSkipFocusRestore = false;
    std::unique_ptr<CQxDialogAccessible> m_pAccessible;
};
