/*
 * Runs dialogs from templates, modal or modeless, and moves data between members and controls.
 * Both kinds of creation go through CreateDlgIndirect, whose create hook ties the object to the
 * window so that FwDlgProc can find it on WM_INITDIALOG. DoModal disables the owner, creates the
 * window and pumps messages until EndDialog clears FW_WNDF_CONTINUEMODAL; m_nModalResult carries
 * the answer out. UpdateData hands one CFwDataExchange to DoDataExchange, where the DDX functions
 * read or write the controls according to m_bSaveAndValidate and report failure by throwing.
 */
#include "framework/FwDialog.h"

#include "framework/FwException.h"
#include "framework/FwOleControlManager.h"
#include "framework/FwState.h"
#include "framework/FwWinApp.h"

FW_IMPLEMENT_DYNAMIC(CFwDialog, CFwWnd)

FW_BEGIN_MESSAGE_MAP(CFwDialog, CFwWnd)
    FW_ON_COMMAND(IDOK, OnOK)
    FW_ON_COMMAND(IDCANCEL, OnCancel)
FW_END_MESSAGE_MAP()

CFwDialog::CFwDialog(UINT templateId, CFwWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent), m_nIDHelp(templateId) {}

// The pointer is kept, not the text, so a string name must stay valid until DoModal has loaded the
// template.
CFwDialog::CFwDialog(LPCSTR templateName, CFwWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {
    // An integer id packed into the pointer doubles as the help id; a real string leaves m_nIDHelp
    // at 0.
    if (IS_INTRESOURCE(templateName)) {
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(templateName));
    }
}

CFwDialog::~CFwDialog() {
    delete m_pOccDialogInfo;
}

namespace {

// The template resource and the module that holds it.
const DLGTEMPLATE* LoadTemplate(LPCSTR name, HINSTANCE* instance) {
    HINSTANCE module = FwFindResourceInstance(name, reinterpret_cast<LPCSTR>(RT_DIALOG));
    HRSRC resource = module ? ::FindResourceA(module, name, reinterpret_cast<LPCSTR>(RT_DIALOG)) : nullptr;
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    *instance = module;
    return loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Placement

CFwDialogPlacement::CFwDialogPlacement(HWND dialog) : m_hWnd(dialog) {
    ::GetWindowRect(dialog, &m_before);
    m_style = static_cast<DWORD>(::GetWindowLongW(dialog, GWL_STYLE));
}

CFwDialogPlacement::~CFwDialogPlacement() {
    if (m_style & (WS_VISIBLE | WS_CHILD | DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) {
        return;
    }
    // The style is read again because the initialisation may have destroyed, shown or reparented
    // the window since the constructor ran.
    if (!::IsWindow(m_hWnd) || (::GetWindowLongW(m_hWnd, GWL_STYLE) & (WS_VISIBLE | WS_CHILD))) {
        return;
    }
    RECT after;
    ::GetWindowRect(m_hWnd, &after);
    // Only the top-left corner is compared, so a dialog that OnInitDialog merely resized is still
    // centred, with its new size.
    if (after.left != m_before.left || after.top != m_before.top) {
        return;
    }
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // DoModal disables the owner before it creates the window, so an enabled owner here marks a
    // modeless dialog.
    if (owner && ::IsWindowEnabled(owner)) {
        return;
    }
    FwCenterWindow(m_hWnd);
}

// ---------------------------------------------------------------------------
// Creation

INT_PTR CALLBACK FwDlgProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) {
        return FALSE;
    }
    CFwWnd* wnd = CFwWnd::FromHandlePermanent(hwnd);
    if (!wnd || !wnd->IsKindOf(FW_RUNTIME_CLASS(CFwDialog))) {
        return TRUE;
    }
    auto* dialog = static_cast<CFwDialog*>(wnd);
    // Declared outside the try block so that it is destroyed after OnInitDialog has returned and
    // sees the final position and size.
    CFwDialogPlacement placement(hwnd);
    // Nothing may leave through the system's dialog code.
    try {
        dialog->PreInitDialog();
        // Controls named by CLSID come before OnInitDialog sees the dialog.
        if (CFwOleControlManager* occ = FwGetControlManager(); occ && !occ->OnInitDialog(dialog)) {
            dialog->EndDialog(-1);
            return FALSE;
        }
        // TRUE lets the dialog manager set the focus to the default control; FALSE keeps the focus
        // that OnInitDialog chose.
        return dialog->OnInitDialog();
    } catch (CFwException* e) {
        e->Delete();
    } catch (...) {
    }
    // Reached only after an exception. EndDialog clears the continue flag, which makes
    // CreateDlgIndirect destroy the half-initialised window.
    dialog->EndDialog(-1);
    return FALSE;
}

BOOL CFwDialog::CreateDlgIndirect(const DLGTEMPLATE* dialogTemplate, HWND owner, HINSTANCE instance) {
    if (!dialogTemplate) {
        return FALSE;
    }
    if (!instance) {
        instance = FwGetResourceHandle();
    }
    FwEnsureClassesRegistered(FW_CLASS_COMMONCONTROLS);
    // The control manager may put another template in place of the caller's; null from it ends the
    // creation.
    if (CFwOleControlManager* occ = FwGetControlManager()) {
        dialogTemplate = occ->PreCreateDialog(this, dialogTemplate, instance);
        if (!dialogTemplate) {
            m_nModalResult = -1;
            return FALSE;
        }
    }
    // Both are set before the window exists, because WM_INITDIALOG runs inside the create call: an
    // EndDialog there needs the flag to clear and must not have its result overwritten afterwards.
    m_nModalResult = -1;
    m_nFlags |= FW_WNDF_CONTINUEMODAL;
    HWND hwnd = nullptr;
    FwBeginCreateHook(this);
    try {
        hwnd = ::CreateDialogIndirectParamW(instance, dialogTemplate, owner, &FwDlgProc, 0);
    } catch (CFwException* e) {
        e->Delete();
        m_nModalResult = -1;
    }
    if (!FwEndCreateHook()) {
        PostNcDestroy();
        return FALSE;
    }
    // EndDialog during WM_INITDIALOG: the window is not kept.
    if (hwnd && !(m_nFlags & FW_WNDF_CONTINUEMODAL)) {
        ::DestroyWindow(hwnd);
        // The result that EndDialog stored survives: after EndDialog(5) in OnInitDialog this
        // returns FALSE, yet DoModal returns 5.
        hwnd = nullptr;
    }
    return hwnd != nullptr;
}

BOOL CFwDialog::Create(LPCSTR templateName, CFwWnd* parent) {
    m_lpszTemplateName = templateName;
    m_pParentWnd = parent;
    HINSTANCE instance = nullptr;
    const DLGTEMPLATE* dialogTemplate = LoadTemplate(templateName, &instance);
    return CreateDlgIndirect(dialogTemplate, FwHwndOf(parent), instance);
}

BOOL CFwDialog::CreateIndirect(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent, HINSTANCE instance) {
    m_pParentWnd = parent;
    return CreateDlgIndirect(dialogTemplate, FwHwndOf(parent), instance);
}

BOOL CFwDialog::InitModalIndirect(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent) {
    // DoModal prefers a name, then a handle, then the pointer, so the first two must be null for
    // this template to be used. The memory is not copied and has to outlive the creation of the
    // window.
    m_lpszTemplateName = nullptr;
    m_hDialogTemplate = nullptr;
    m_lpDialogTemplate = dialogTemplate;
    m_pParentWnd = parent;
    return dialogTemplate != nullptr;
}

// ---------------------------------------------------------------------------
// Modal run

HWND FwModalOwner(HWND wanted) {
    HWND owner = nullptr;
    if (wanted) {
        // The wanted window may be a child control; only a top-level window can own a dialog.
        owner = ::GetAncestor(wanted, GA_ROOT);
    } else if (CFwWinApp* app = FwGetApp(); app && app->m_pMainWnd) {
        owner = FwHwndOf(app->m_pMainWnd);
    }
    // An enabled, visible top-level window is taken as it is. With no wanted window the main
    // window always goes on to the popup lookup, even when it is enabled.
    if (!owner || (wanted && ::IsWindowEnabled(owner) && ::IsWindowVisible(owner))) {
        return owner;
    }
    // A window owned by one that a dialog over it keeps disabled would hand
    // the activation back to that one when it closes: the dialog would fall
    // behind it and the program would seem to hang. The popup last active
    // over it (the dialog the user works in) owns the new window instead.
    HWND popup = ::GetLastActivePopup(owner);
    // GetLastActivePopup returns the owner itself when it has no popup, hence the comparison.
    if (popup && popup != owner && ::IsWindowVisible(popup) && ::IsWindowEnabled(popup)) {
        return popup;
    }
    return owner;
}

HWND CFwDialog::PreModal() { return FwModalOwner(FwHwndOf(m_pParentWnd)); }

void CFwDialog::PostModal() {
    m_nFlags &= ~(FW_WNDF_MODALLOOP | FW_WNDF_CONTINUEMODAL);
}

INT_PTR CFwDialog::DoModal() {
    HINSTANCE instance = FwGetResourceHandle();
    const DLGTEMPLATE* dialogTemplate = m_lpDialogTemplate;
    if (m_lpszTemplateName) {
        dialogTemplate = LoadTemplate(m_lpszTemplateName, &instance);
    } else if (m_hDialogTemplate) {
        dialogTemplate = static_cast<const DLGTEMPLATE*>(::LockResource(m_hDialogTemplate));
    }
    if (!dialogTemplate) {
        return -1;
    }

    // The owner is chosen before anything is disabled, since FwModalOwner judges windows by their
    // enabled state.
    HWND owner = PreModal();
    CFwWinApp* app = FwGetApp();
    if (app) {
        app->EnableModeless(FALSE);
    }
    BOOL ownerDisabled = FALSE;
    // Remembers whether this call did the disabling. An owner that was already disabled, by an
    // outer dialog for instance, must stay so when this one closes.
    if (owner && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        ownerDisabled = TRUE;
    }
    m_bInDoModal = TRUE;
    try {
        if (CreateDlgIndirect(dialogTemplate, owner, instance)) {
            if (m_nFlags & FW_WNDF_CONTINUEMODAL) {
                DWORD flags = FW_MLF_SHOWONIDLE;
                if (GetStyle() & DS_NOIDLEMSG) {
                    flags |= FW_MLF_NOIDLEMSG;
                }
                RunModalLoop(flags);
            }
            // The dialog is hidden, not yet destroyed, before the owner is enabled. The handle is
            // tested because the window may already be gone by now.
            if (m_hWnd) {
                ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                               SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
            }
        }
    } catch (CFwException* e) {
        e->Delete();
        m_nModalResult = -1;
    }
    m_bInDoModal = FALSE;
    // The owner must be enabled before the dialog is destroyed; otherwise Windows finds no enabled
    // owner to activate and may bring another program to the front.
    if (ownerDisabled) {
        ::EnableWindow(owner, TRUE);
    }
    if (owner && ::GetActiveWindow() == m_hWnd) {
        ::SetActiveWindow(owner);
    }
    DestroyWindow();
    PostModal();
    if (app) {
        app->EnableModeless(TRUE);
    }
    return m_nModalResult;
}

BOOL CFwDialog::PumpModalMessage() {
    FwThreadState* ts = FwGetThreadState();
    if (CFwUiThread* thread = ts->m_pCurrentThread) {
        // A false return means WM_QUIT was taken from the queue. It is posted again, since this
        // loop has consumed the message that the enclosing one waits for.
        if (!thread->PumpMessage()) {
            ::PostQuitMessage(thread->GetExitCode());  // the outer loop ends too
            return FALSE;
        }
        return TRUE;
    }
    MSG& msg = ts->m_msgCur;
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return FALSE;
    }
    if (msg.message != WM_KICKIDLE && !CFwWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

int CFwDialog::RunModalLoop(DWORD flags) {
    // Starting idle lets the first pass over an empty queue show the dialog before the loop blocks
    // for input.
    BOOL idle = TRUE;
    LONG idleCount = 0;
    // Showing is put off until the queue is empty, and dropped if the window is already visible.
    BOOL showIdle = (flags & FW_MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    m_nFlags |= FW_WNDF_MODALLOOP | FW_WNDF_CONTINUEMODAL;
    FwThreadState* ts = FwGetThreadState();
    MSG peek;
    while (ContinueModal()) {
        while (idle && !::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showIdle) {
                ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
                ::UpdateWindow(m_hWnd);
                showIdle = FALSE;
            }
            // The count is 0 only on the first pass of an idle period, so the owner gets
            // WM_ENTERIDLE once per period.
            if (!(flags & FW_MLF_NOIDLEMSG) && owner && idleCount == 0) {
                ::SendMessageW(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            }
            // The kicks carry 0, 1, 2 and so on until the dialog answers 0. If it answers nonzero
            // to 0 and 1 and zero to 2, three are sent; then idle is off and the pump may block.
            if ((flags & FW_MLF_NOKICKIDLE) ||
                !::SendMessageW(m_hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++)) {
                idle = FALSE;
            }
            if (!ContinueModal()) {
                break;
            }
        }
        if (!ContinueModal()) {
            break;
        }
        do {
            // This blocks while the queue is empty. On WM_QUIT the loop ends with m_nModalResult
            // as it stands, -1 if nobody called EndDialog.
            if (!PumpModalMessage()) {
                m_nFlags &= ~FW_WNDF_CONTINUEMODAL;
                break;
            }
            if (!ContinueModal()) {
                break;
            }
            CFwUiThread* thread = ts->m_pCurrentThread;
            // Without a framework thread any message starts a new idle period; otherwise the
            // thread decides which ones do.
            if (!thread || thread->IsIdleMessage(&ts->m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (ContinueModal() && ::PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
    m_nFlags &= ~(FW_WNDF_MODALLOOP | FW_WNDF_CONTINUEMODAL);
    return m_nModalResult;
}

void CFwDialog::EndDialog(int result) {
    // Inside the loop FW_WNDF_MODALLOOP stays set after the first call, so a second call before
    // the loop exits replaces the result. During WM_INITDIALOG of a modal run only the continue
    // flag is set, so there the first call wins.
    if (m_nFlags & (FW_WNDF_MODALLOOP | FW_WNDF_CONTINUEMODAL)) {
        m_nModalResult = result;
        if (m_nFlags & FW_WNDF_CONTINUEMODAL) {
            m_nFlags &= ~FW_WNDF_CONTINUEMODAL;
            if (m_hWnd) {
                ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wakes the loop
            }
        }
    }
    // A modeless dialog still carries the continue flag from CreateDlgIndirect, so it passes
    // through the branch above as well as this one.
    if (!m_bInDoModal && m_hWnd) {
        ::EndDialog(m_hWnd, result);  // modeless: hides the window
    }
}

// ---------------------------------------------------------------------------

BOOL CFwDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CFwDialog::OnOK() {
    // A failed exchange keeps the dialog open so that the user can correct the entry.
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CFwDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CFwDialog::UpdateData(BOOL save) {
    CFwDataExchange dx(this, save);
    try {
        // Members read before a failing control keep their new values; nothing is rolled back.
        // Exceptions of other types pass through to the caller.
        DoDataExchange(&dx);
        return TRUE;
    } catch (CFwException* e) {
        e->Delete();
        return FALSE;
    }
}

void CFwDialog::DoDataExchange(CFwDataExchange*) {}

BOOL CFwDialog::PreTranslateMessage(MSG* msg) {
    if (CFwOleControlManager* occ = FwGetControlManager(); occ && occ->IsDialogMessage(this, msg)) {
        return TRUE;
    }
    // Only keys meant for this dialog or its children go on. IsDialogMessageW handles Tab, arrows,
    // Enter and Esc and dispatches what it accepts, so a true result must stop the caller from
    // dispatching the message again.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        return ::IsDialogMessageW(m_hWnd, msg);
    }
    return FALSE;
}

void CFwDialog::GotoDlgCtrl(CFwWnd* control) {
    // WM_NEXTDLGCTL is used rather than SetFocus because it also updates the default button; TRUE
    // says that wParam is a window handle.
    if (control && FwHwndOf(control)) {
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), TRUE);
    }
}

void CFwDialog::NextDlgCtrl() const {
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, FALSE);
}

void CFwDialog::PrevDlgCtrl() const {
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, FALSE);
}

// ---------------------------------------------------------------------------
// Data exchange

HWND CFwDataExchange::PrepareControl(int id) {
    HWND control = ::GetDlgItem(FwHwndOf(m_pDlgWnd), id);
    if (!control) {
        FwThrowNotSupportedException();
    }
    // Remembered so that Fail can return the focus to the control whose value was refused.
    m_hWndLastControl = control;
    return control;
}

void CFwDataExchange::Fail() {
    // Focus moves only while saving, when there is user input to correct.
    if (m_hWndLastControl && m_bSaveAndValidate) {
        ::SetFocus(m_hWndLastControl);
    }
    throw new CFwException();
}

void DDX_Control(CFwDataExchange* dx, int id, CFwWnd& control) {
    // DoDataExchange runs on every UpdateData, so from the second time on the control is already
    // bound.
    if (control.GetSafeHwnd()) {
        return;
    }
    HWND hwnd = dx->PrepareControl(id);
    if (!control.SubclassWindow(hwnd)) {
        FwThrowNotSupportedException();
    }
}

void DDX_Check(CFwDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareControl(id);
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    } else {
        // Values outside 0 to 2 are shown as clear: 5 becomes 0, and the member itself is not
        // changed.
        int check = value >= 0 && value <= 2 ? value : 0;
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(check), 0);
    }
}

void DDX_Radio(CFwDataExchange* dx, int id, int& value) {
    HWND first = dx->PrepareControl(id);
    if (dx->m_bSaveAndValidate) {
        value = -1;
    }
    int index = 0;
    for (HWND control = first; control; control = ::GetWindow(control, GW_HWNDNEXT)) {
        // WS_GROUP on a later control starts the next group and ends the walk; the first button
        // carries that style itself and is exempt.
        if (control != first && (::GetWindowLongW(control, GWL_STYLE) & WS_GROUP)) {
            break;
        }
        // Other controls inside the group take no index: radio, static, radio gives the buttons 0
        // and 1.
        if (!(::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) {
            continue;
        }
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageW(control, BM_GETCHECK, 0, 0) != BST_UNCHECKED && value == -1) {
                value = index;
            }
        } else {
            ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}
