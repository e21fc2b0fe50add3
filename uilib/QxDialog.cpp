#include "uilib/QxDialog.h"

#include "framework/FwWinApp.h"
#include "uilib/ResourceChain.h"

namespace {

DWORD g_libraryOptions = 0x73;

}  // namespace

DWORD GetLibraryOptions() { return g_libraryOptions; }
void SetLibraryOptions(DWORD options) { g_libraryOptions = options; }

void SetVisualStyleDisabled(BOOL on) {
    if (on)
        g_libraryOptions |= kQxOptionClassic;
    else
        g_libraryOptions &= ~static_cast<DWORD>(kQxOptionClassic);
}

FW_IMPLEMENT_DYNAMIC(CQxDialog, CFwDialog)

FW_BEGIN_MESSAGE_MAP(CQxDialog, CFwDialog)
    FW_ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
    FW_ON_WM_SHOWWINDOW()
    FW_ON_MESSAGE(WM_DISABLEMODAL, OnDisableModal)
FW_END_MESSAGE_MAP()

CQxDialog::CQxDialog() : m_dwOptions(g_libraryOptions) {}

CQxDialog::CQxDialog(UINT templateId, CFwWnd* parent)
    : CFwDialog(templateId, parent), m_dwOptions(g_libraryOptions) {}

CQxDialog::~CQxDialog() = default;

const DLGTEMPLATE* CQxDialog::FindTemplate(LPCSTR name, HINSTANCE* instance) const {
    HMODULE module = (m_dwOptions & kQxOptionFrameworkTemplates)
                         ? FwFindResourceInstance(name, MAKEINTRESOURCEA(5))
                         : FindResourceModule(name, MAKEINTRESOURCEA(5));
    *instance = module;
    return static_cast<const DLGTEMPLATE*>(LockResourceData(module, name, MAKEINTRESOURCEA(5)));
}

INT_PTR CQxDialog::DoModal() {
    LPCSTR name = m_lpszTemplateName;
    const DLGTEMPLATE* saved = m_lpDialogTemplate;
    if (name) {
        HINSTANCE instance = nullptr;
        const DLGTEMPLATE* found = FindTemplate(name, &instance);
        if (!found)
            return -1;
        m_lpszTemplateName = nullptr;
        m_lpDialogTemplate = found;
    }
    INT_PTR result = CFwDialog::DoModal();
    m_lpszTemplateName = name;
    m_lpDialogTemplate = saved;
    return result;
}

BOOL CQxDialog::Create(LPCSTR templateName, CFwWnd* parent) {
    m_lpszTemplateName = templateName;
    m_pParentWnd = parent;
    HINSTANCE instance = nullptr;
    const DLGTEMPLATE* dialogTemplate = FindTemplate(templateName, &instance);
    if (!dialogTemplate)
        return FALSE;
    return CreateFromTemplate(dialogTemplate, parent, instance);
}

BOOL CQxDialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent, HINSTANCE instance) {
    if (!instance)
        instance = FwGetResourceHandle();
    HWND owner = parent->GetSafeHwnd();
    return CreateDlgIndirect(dialogTemplate, owner, instance) && m_hWnd != nullptr;
}

BOOL CQxDialog::DestroyWindow() {
    SetModalLock(FALSE);
    return CFwDialog::DestroyWindow();
}

void CQxDialog::BeginModalState() { ::EnableWindow(m_hWnd, FALSE); }
void CQxDialog::EndModalState() { ::EnableWindow(m_hWnd, TRUE); }

BOOL CQxDialog::PreTranslateKey(MSG*) { return FALSE; }

BOOL CQxDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && PreTranslateKey(msg))
        return TRUE;
    return CFwDialog::PreTranslateMessage(msg);
}

BOOL CQxDialog::SetModalLock(BOOL lock) {
    if (lock) {
        if (m_nFlags & FW_WNDF_MODALLOOP)
            return FALSE;
        if (m_dwLockBits & 0x1)
            return TRUE;
        HWND owner = ::GetParent(m_hWnd);
        if (!owner) {
            CFwWinApp* app = FwGetApp();
            owner = app ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
        }
        if (!owner)
            return FALSE;
        if (CFwWinApp* app = FwGetApp())
            app->EnableModeless(FALSE);
        m_bOwnerWasEnabled = ::IsWindowEnabled(owner);
        if (m_bOwnerWasEnabled) {
            m_dwLockBits |= 0x10000;
            ::EnableWindow(owner, FALSE);
            m_dwLockBits &= ~0x10000u;
        }
        m_hLockedOwner = owner;
        m_dwLockBits |= 0x1;
        return TRUE;
    }
    if (m_dwLockBits & 0x1) {
        if (m_hLockedOwner)
            ::EnableWindow(m_hLockedOwner, m_bOwnerWasEnabled);
        if (CFwWinApp* app = FwGetApp())
            app->EnableModeless(TRUE);
        m_dwLockBits &= ~0x1u;
        m_hLockedOwner = nullptr;
    }
    return TRUE;
}

LRESULT CQxDialog::OnNcHitTest(WPARAM, LPARAM lParam) {
    if (m_wDialogOptions & 0x1) {
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(m_hWnd, &pt);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        if (pt.x >= rc.right - 17 && pt.y >= rc.bottom - 17 && pt.x < rc.right && pt.y < rc.bottom)
            return HTBOTTOMRIGHT;
    }
    return Default();
}

void CQxDialog::OnShowWindow(BOOL show, UINT) {
    if (!show)
        SetModalLock(FALSE);
    Default();
}

LRESULT CQxDialog::OnDisableModal(WPARAM, LPARAM) { return m_dwLockBits & 0x10000; }
