/*
 * Runs dialogs modally or modelessly from templates that are adjusted in memory before the window
 * exists. Both DoModal and Create find a template and pass it through PrepareTemplate, whose
 * result may point into a buffer held by the caller, so that buffer has to last through creation.
 * Style masks and options must be set before that; OnCreate then applies the masks again to the
 * live window. A separate lock lets a modeless dialog disable its owner, and hiding or destroying
 * the dialog releases it.
 */
#include "uilib/QxDialog.h"

#include <vector>

#include "framework/FwException.h"
#include "framework/FwOleMessageFilter.h"
#include "framework/FwWinApp.h"
#include "uilib/DialogTemplateFont.h"
#include "uilib/DialogTemplateItems.h"
#include "uilib/ResourceChain.h"
#include "uilib/SystemHelpers.h"

namespace {

// 0x73 is 0x40 + 0x20 + 0x10 + 0x02 + 0x01: everything in the header's list except framework
// templates and alternate classes. A later change reaches only dialogs constructed after it.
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
    FW_ON_WM_CREATE()
    FW_ON_MESSAGE(WM_SETFONT, OnSetFont)
    FW_ON_MESSAGE(WM_GETFONT, OnGetFont)
    FW_ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
    FW_ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
    FW_ON_WM_SHOWWINDOW()
    FW_ON_MESSAGE(WM_DISABLEMODAL, OnDisableModal)
FW_END_MESSAGE_MAP()

CQxDialog::CQxDialog() : m_dwOptions(g_libraryOptions) {}

CQxDialog::CQxDialog(UINT templateId, CFwWnd* parent)
    : CFwDialog(templateId, parent), m_dwOptions(g_libraryOptions) {}

CQxDialog::~CQxDialog() = default;

// Type 5 is RT_DIALOG. The module found is handed back through instance, and Create passes it on
// as the instance to create with.
const DLGTEMPLATE* CQxDialog::FindTemplate(LPCSTR name, HINSTANCE* instance, DWORD* size) const {
    HMODULE module = (m_dwOptions & kQxOptionFrameworkTemplates)
                         ? FwFindResourceInstance(name, MAKEINTRESOURCEA(5))
                         : FindResourceModule(name, MAKEINTRESOURCEA(5));
    *instance = module;
    return static_cast<const DLGTEMPLATE*>(LockResourceData(module, name, MAKEINTRESOURCEA(5), size));
}

void CQxDialog::SetStyleMasks(DWORD add, DWORD remove, DWORD exAdd, DWORD exRemove) {
    m_dwStyleAdd = add;
    m_dwStyleRemove = remove;
    m_dwExStyleAdd = exAdd;
    m_dwExStyleRemove = exRemove;
}

// The test looks only at the bits named by either mask and wants exactly the added ones set. With
// add 0x4 and remove 0x2, a style holding 0x6 gives 0x6, not 0x4, and is modified; one holding 0x4
// is left alone.
void CQxDialog::ApplyStyleMasks() {
    if (!m_hWnd)
        return;
    DWORD style = GetStyle();
    if ((style & (m_dwStyleAdd | m_dwStyleRemove)) != m_dwStyleAdd)
        ModifyStyle(m_dwStyleRemove, m_dwStyleAdd);
    DWORD exStyle = GetExStyle();
    if ((exStyle & (m_dwExStyleAdd | m_dwExStyleRemove)) != m_dwExStyleAdd)
        ModifyStyleEx(m_dwExStyleRemove, m_dwExStyleAdd);
}

// The result is either the template given or a pointer into storage, so storage must outlive its
// use. Box order is changed first, so that the font and mask rewrite works on the reordered bytes.
const DLGTEMPLATE* CQxDialog::PrepareTemplate(const DLGTEMPLATE* dialogTemplate, DWORD size,
                                              std::vector<BYTE>& storage) const {
    // Templates handed in by pointer carry no size; a well-formed one ends
    // long before this.
    constexpr size_t kTemplateLimit = 0x10000;
    const BYTE* data = reinterpret_cast<const BYTE*>(dialogTemplate);
    size_t limit = size ? size : kTemplateLimit;
    // Boxes that stay windows must be created before the items inside them.
    std::vector<BYTE> reordered;
    bool windowless = (m_dwOptions & kQxOptionClassic) && !(m_wDialogOptions & 0x2);
    if (!windowless && ReorderGroupBoxes(data, limit, reordered)) {
        data = reordered.data();
        limit = reordered.size();
    }
    QxTemplateHeader header;
    if (!ReadTemplateHeader(data, limit, header))
        return dialogTemplate;
    QxStyleMasks masks{m_dwStyleAdd, m_dwStyleRemove, m_dwExStyleAdd, m_dwExStyleRemove};
    AddHelpButtonMask(m_dwOptions, header.exStyle, masks);
    if (RewriteDialogTemplate(data, limit, SystemDialogFont(), ::GetSystemMetrics(SM_DBCSENABLED) != 0,
                              m_wFontSizeOverride, masks, storage))
        return reinterpret_cast<const DLGTEMPLATE*>(storage.data());
    // No rewrite was made but the boxes did move: the local buffer would die on return, so its
    // bytes pass to the caller's storage.
    if (!reordered.empty()) {
        storage = std::move(reordered);
        return reinterpret_cast<const DLGTEMPLATE*>(storage.data());
    }
    return dialogTemplate;
}

// Swaps the prepared template into the members that the base class runs from, then puts the old
// values back, since the prepared one dies with storage on return. Returns -1 when there is no
// template to run.
INT_PTR CQxDialog::DoModal() {
    LPCSTR name = m_lpszTemplateName;
    const DLGTEMPLATE* saved = m_lpDialogTemplate;
    HGLOBAL savedHandle = m_hDialogTemplate;
    const DLGTEMPLATE* dialogTemplate = saved;
    DWORD size = 0;
    if (name) {
        HINSTANCE instance = nullptr;
        dialogTemplate = FindTemplate(name, &instance, &size);
    } else if (m_hDialogTemplate) {
        dialogTemplate = static_cast<const DLGTEMPLATE*>(::LockResource(m_hDialogTemplate));
    }
    if (!dialogTemplate)
        return -1;
    // Incoming OLE calls get the busy reply while the dialog runs.
    struct BusyScope {
        // Looked up once, so the end call goes to the same filter as the begin call.
        CFwOleMessageFilter* filter = FwGetMessageFilter();
        BusyScope() {
            if (filter)
                filter->BeginBusyState();
        }
        ~BusyScope() {
            if (filter)
                filter->EndBusyState();
        }
    } busy;
    std::vector<BYTE> storage;
    m_lpDialogTemplate = PrepareTemplate(dialogTemplate, size, storage);
    m_lpszTemplateName = nullptr;
    m_hDialogTemplate = nullptr;
    INT_PTR result = CFwDialog::DoModal();
    m_lpszTemplateName = name;
    m_lpDialogTemplate = saved;
    m_hDialogTemplate = savedHandle;
    return result;
}

BOOL CQxDialog::Create(LPCSTR templateName, CFwWnd* parent) {
    m_lpszTemplateName = templateName;
    m_pParentWnd = parent;
    HINSTANCE instance = nullptr;
    DWORD size = 0;
    const DLGTEMPLATE* dialogTemplate = FindTemplate(templateName, &instance, &size);
    if (!dialogTemplate)
        return FALSE;
    std::vector<BYTE> storage;
    return CreateFromTemplate(PrepareTemplate(dialogTemplate, size, storage), parent, instance);
}

// An exception during creation becomes a FALSE return with the modal result set to -1. The handle
// is checked as well, so success means that a window is still there.
BOOL CQxDialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, CFwWnd* parent, HINSTANCE instance) {
    if (!dialogTemplate)
        return FALSE;
    if (!instance)
        instance = FwGetResourceHandle();
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    BOOL created = FALSE;
    try {
        created = CreateDlgIndirect(dialogTemplate, owner, instance);
    } catch (CFwException* e) {
        e->Delete();
        m_nModalResult = -1;
    }
    return created && m_hWnd != nullptr;
}

int CQxDialog::OnCreate(LPCREATESTRUCT) {
    if (Default() == -1)
        return -1;
    // Systems without WM_MOUSEWHEEL send the wheel through a registered message.
    if (GetOsVersionCode() == 0)
        m_uWheelMessage = ::RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    // Comes before the masks, so a remove mask that names WS_CLIPCHILDREN still wins.
    ModifyStyle(0, WS_CLIPCHILDREN);
    ApplyStyleMasks();
    return 0;
}

// Keeps the handle for OnGetFont without taking ownership; the font is not deleted here.
LRESULT CQxDialog::OnSetFont(WPARAM wParam, LPARAM) {
    m_hDialogFont = reinterpret_cast<HFONT>(wParam);
    return Default();
}

LRESULT CQxDialog::OnGetFont(WPARAM, LPARAM) {
    return m_hDialogFont ? reinterpret_cast<LRESULT>(m_hDialogFont) : Default();
}

LRESULT CQxDialog::OnPaletteChanged(WPARAM wParam, LPARAM lParam) {
    LRESULT result = Default();
    SendToDescendants(WM_PALETTECHANGED, wParam, lParam, TRUE);
    return result;
}

// Turns the registered message into WM_MOUSEWHEEL, which wants the distance in the high word and
// the key flags in the low one: 120 with Ctrl held becomes 0x00780008. It is offered to the focus
// window and then its parents until one returns nonzero, stopping short of the dialog itself.
LRESULT CQxDialog::RouteWheel(WPARAM wParam, LPARAM lParam) {
    WORD keys = 0;
    const struct {
        int key;
        WORD flag;
    } keyFlags[] = {{VK_CONTROL, MK_CONTROL}, {VK_SHIFT, MK_SHIFT}, {VK_LBUTTON, MK_LBUTTON},
                    {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON}};
    for (const auto& k : keyFlags)
        if (::GetAsyncKeyState(k.key) & 0x8000)
            keys |= k.flag;
    WPARAM wheel = MAKEWPARAM(keys, LOWORD(wParam));
    for (HWND hwnd = ::GetFocus(); hwnd && hwnd != m_hWnd; hwnd = ::GetParent(hwnd))
        if (::SendMessageA(hwnd, WM_MOUSEWHEEL, wheel, lParam))
            break;
    return 0;
}

LRESULT CQxDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The zero check matters because WM_NULL is 0 and would otherwise be routed as a wheel
    // message.
    if (m_uWheelMessage && msg == m_uWheelMessage)
        return RouteWheel(wParam, lParam);
    return CFwDialog::WindowProc(msg, wParam, lParam);
}

BOOL CQxDialog::MoveWindowByDelta(HWND item, WORD itemOptions, int dx, int dy) {
    constexpr WORD kAnchors = 0x02 | 0x04 | 0x08 | 0x10;
    if (!(itemOptions & kAnchors) || (dx == 0 && dy == 0) || !::IsWindow(item))
        return FALSE;
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    if (!::GetWindowPlacement(item, &placement))
        return FALSE;
    RECT& rc = placement.rcNormalPosition;
    // 0x02 shifts both sides, while 0x04 moves only the right one. For 10 to 50 and dx 5, the
    // first gives 15 to 55 and the second 10 to 55; with both bits set, shifting wins. 0x08 and
    // 0x10 do the same vertically.
    if (itemOptions & (0x02 | 0x04)) {
        rc.right += dx;
        if (itemOptions & 0x02)
            rc.left += dx;
    }
    if (itemOptions & (0x08 | 0x10)) {
        rc.bottom += dy;
        if (itemOptions & 0x08)
            rc.top += dy;
    }
    // Setting a placement also sets the show state, so a hidden item is kept hidden and a visible
    // one is not activated.
    placement.showCmd = ::IsWindowVisible(item) ? SW_SHOWNOACTIVATE : SW_HIDE;
    ::SetWindowPlacement(item, &placement);
    ::InvalidateRect(item, nullptr, TRUE);
    return TRUE;
}

BOOL CQxDialog::DestroyWindow() {
    // The owner has to be enabled before the dialog goes, or Windows could activate another
    // program's window instead.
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
        // A repeated lock must not reach the code below: it would record the owner as already
        // disabled, and unlocking would then leave it so.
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
            // EnableWindow sends messages to the owner before it returns. The bit is set just for
            // that time, so a WM_DISABLEMODAL query arriving meanwhile gets a nonzero answer from
            // OnDisableModal.
            m_dwLockBits |= 0x10000;
            ::EnableWindow(owner, FALSE);
            m_dwLockBits &= ~0x10000u;
        }
        m_hLockedOwner = owner;
        m_dwLockBits |= 0x1;
        return TRUE;
    }
    // Unlocking without a lock does nothing and returns TRUE, so callers need not check first. An
    // owner that was disabled before the lock stays disabled.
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
        // Screen coordinates are signed and can be negative on a monitor left of or above the
        // primary one, hence the casts to short.
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ::ScreenToClient(m_hWnd, &pt);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        // The grip is a 17-pixel square: in a client area of 200 by 100 it covers x 183 to 199 and
        // y 83 to 99.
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
