#pragma once
// CFwDialog: dialogs from a template (resource id or name, or in memory),
// modal through DoModal or modeless through Create; data exchange with
// DDX_Check and DDX_Radio.
#include <windows.h>

#include "framework/FwWnd.h"

class CFwDataExchange;
struct FwOccDialogInfo;

class CFwDialog : public CFwWnd {
    FW_DECLARE_DYNAMIC(CFwDialog)
public:
    CFwDialog() = default;
    explicit CFwDialog(UINT templateId, CFwWnd* parent = nullptr);
    explicit CFwDialog(LPCSTR templateName, CFwWnd* parent = nullptr);
    ~CFwDialog() override;

    // Modeless creation from the resource module chain.
    BOOL Create(LPCSTR templateName, CFwWnd* parent = nullptr);
    BOOL Create(UINT templateId, CFwWnd* parent = nullptr) { return Create(MAKEINTRESOURCEA(templateId), parent); }
    // Modeless creation from a template in memory (instance: the resource
    // module when null).
    BOOL CreateIndirect(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent = nullptr, HINSTANCE instance = nullptr);
    // A modal run from a template in memory (DoModal uses it).
    BOOL InitModalIndirect(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent = nullptr);

    // Runs the dialog: the modal result, or -1 when there is no template,
    // the window cannot be made or an exception ends it.
    virtual INT_PTR DoModal();
    // The owner to disable: FwModalOwner of the parent.
    virtual HWND PreModal();
    virtual void PostModal();
    // Creates the window under the create hook with the framework's dialog
    // procedure; the modal result becomes -1 and the continue-modal flag is set.
    // When EndDialog ran during WM_INITDIALOG the window is destroyed again.
    BOOL CreateDlgIndirect(const DLGTEMPLATE* dialogTemplate, HWND owner, HINSTANCE instance);
    // Runs while the continue-modal flag is set; returns the modal result.
    virtual int RunModalLoop(DWORD flags = 0);
    virtual BOOL ContinueModal() { return (m_nFlags & FW_WNDF_CONTINUEMODAL) != 0; }
    // Modal: keeps the result and ends the loop. Modeless: hides the dialog.
    virtual void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void PreInitDialog() {}
    virtual void OnOK();
    virtual void OnCancel();
    // Data exchange: save TRUE reads the controls into the members.
    BOOL UpdateData(BOOL save = TRUE);
    BOOL ExchangeData(BOOL save) { return UpdateData(save); }
    virtual void DoDataExchange(CFwDataExchange* dx);

    BOOL PreTranslateMessage(MSG* msg) override;
    void GotoDlgCtrl(CFwWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;

    LPCSTR m_lpszTemplateName = nullptr;        // id (MAKEINTRESOURCE) or name
    HGLOBAL m_hDialogTemplate = nullptr;
    const DLGTEMPLATE* m_lpDialogTemplate = nullptr;
    CFwWnd* m_pParentWnd = nullptr;
    int m_nModalResult = -1;
    UINT m_nIDHelp = 0;
    // Dialog-init data (resource type 240) for controls named by CLSID; found
    // with the template when it is loaded by name.
    const void* m_lpDialogInit = nullptr;
    FwOccDialogInfo* m_pOccDialogInfo = nullptr;

protected:
    FW_DECLARE_MESSAGE_MAP()

private:
    BOOL PumpModalMessage();
    BOOL m_bInDoModal = FALSE;
};

// The window that owns a new modal window asked for over wanted: wanted's
// top-level window; without one, the main window's last active popup (the
// dialog the user works in, a modeless one too); and, while the top-level
// window is disabled or hidden, the enabled popup last active over it.
HWND FwModalOwner(HWND wanted);

// Where a dialog opens: one that its WM_INITDIALOG neither moved nor showed,
// whose template places it nowhere itself (DS_CENTER, DS_CENTERMOUSE,
// DS_ABSALIGN), opens centred on its owner; the template's x and y would put
// it at the owner's top-left corner. A modeless dialog beside an enabled
// owner stays where the template puts it. Made on WM_INITDIALOG before the
// dialog's own initialisation, it places the dialog when it goes out of
// scope; the framework's dialogs and those with a procedure of their own
// share it.
class CFwDialogPlacement {
public:
    explicit CFwDialogPlacement(HWND dialog);
    ~CFwDialogPlacement();
    CFwDialogPlacement(const CFwDialogPlacement&) = delete;
    CFwDialogPlacement& operator=(const CFwDialogPlacement&) = delete;

private:
    HWND m_hWnd;
    RECT m_before{};
    DWORD m_style = 0;
};

// The framework's dialog procedure: WM_INITDIALOG calls PreInitDialog and
// OnInitDialog of the object the create hook attached; everything else goes
// through the window procedure.
INT_PTR CALLBACK FwDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------

class CFwDataExchange {
public:
    CFwDataExchange(CFwWnd* dialog, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(dialog) {}

    // The control window for id; a missing control raises not-supported.
    HWND PrepareControl(int id);
    // Ends the exchange: raises an exception that UpdateData catches.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CFwWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
};

// Binds control (once) to the dialog's control id by subclassing it; a
// failure raises not-supported.
void DDX_Control(CFwDataExchange* dx, int id, CFwWnd& control);
// Check box: 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CFwDataExchange* dx, int id, int& value);
// Radio group starting at id (WS_GROUP): the index of the checked button,
// -1 when none.
void DDX_Radio(CFwDataExchange* dx, int id, int& value);
