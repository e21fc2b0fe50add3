/*
 * Hosts a dialog page as a child window of its tabbed dialog. The constructor settles the tab
 * caption before any window exists; SetOwner must follow, because EnsureCreated makes the window
 * only under an owner that already has one. From then on the page leaves Enter, Escape and Ctrl
 * keys to the owner, acting through the owner's buttons rather than closing itself. The accessible
 * object is made on demand and refers back to the page, so it is disconnected when the window or
 * the page goes.
 */
#include "uilib/dialog/QxTabbedPage.h"

#include "uilib/base/QxThemeLibrary.h"
#include "uilib/base/ResourceChain.h"
#include "uilib/base/SystemHelpers.h"
#include "uilib/dialog/QxDlgItem.h"
#include "uilib/dialog/QxTabbedDialog.h"
#include "uilib/dialog/QxTabbedPageAccessible.h"
#include "uilib/text/WideString.h"

FW_IMPLEMENT_DYNAMIC(CQxTabbedPage, CQxDialog)

namespace {

// A page is a child of the tabbed dialog whatever its template says.
constexpr DWORD kPageStyleAdd = 0x4C030000, kPageStyleRemove = 0x80CF0080;
constexpr DWORD kPageExStyleAdd = WS_EX_CONTROLPARENT, kPageExStyleRemove = WS_EX_WINDOWEDGE;

// The caption field of a dialog template.
std::wstring TemplateCaption(const DLGTEMPLATE* dialogTemplate, DWORD size) {
    const BYTE* data = reinterpret_cast<const BYTE*>(dialogTemplate);
    size_t limit = size ? size : 0x10000;
    QxTemplateHeader header;
    if (!data || !ReadTemplateHeader(data, limit, header))
        return {};
    // The fixed part is 26 bytes in an extended template and 18 in a plain one; the menu, class
    // and caption fields follow it. An offset of 0 from a skip means the field could not be
    // passed, and the caption is then empty.
    size_t offset = header.extended ? 26 : 18;
    offset = SkipTemplateNameOrOrdinal(data, limit, offset);  // menu
    if (offset)
        offset = SkipTemplateNameOrOrdinal(data, limit, offset);  // class
    if (!offset)
        return {};
    std::wstring caption;
    // Each character is two bytes, low byte first: 0x41 0x00 gives 0x0041, "A". A caption with no
    // terminator ends at the limit.
    for (; offset + 1 < limit; offset += 2) {
        wchar_t c = static_cast<wchar_t>(data[offset] | (data[offset + 1] << 8));
        if (!c)
            break;
        caption += c;
    }
    return caption;
}

}  // namespace

CQxTabbedPage::CQxTabbedPage(UINT templateId, UINT captionId) : CQxDialog(templateId), m_nTemplateId(templateId) {
    SetStyleMasks(kPageStyleAdd, kPageStyleRemove, kPageExStyleAdd, kPageExStyleRemove);
    if (captionId) {
        CWideString text;
        // If the string cannot be loaded the caption stays empty; the template's caption is not
        // used in its place.
        if (LoadChainStringWide(text, captionId))
            m_strCaption = text.GetText();
        return;
    }
    DWORD size = 0;
    HINSTANCE instance = nullptr;
    m_strCaption = TemplateCaption(FindTemplate(MAKEINTRESOURCEA(templateId), &instance, &size), size);
}

CQxTabbedPage::~CQxTabbedPage() {
    if (m_pPageAccessible)
        m_pPageAccessible->Disconnect();
}

CQxTabbedPageAccessible& CQxTabbedPage::GetPageAccessible() {
    if (!m_pPageAccessible)
        m_pPageAccessible = std::make_unique<CQxTabbedPageAccessible>(*this);
    return *m_pPageAccessible;
}

BOOL CQxTabbedPage::EnsureCreated() {
    if (!m_hWnd) {
        if (!m_pOwner || !m_pOwner->m_hWnd || !Create(m_nTemplateId, m_pOwner))
            return FALSE;
    }
    // Runs on each call, not only at creation, so returning to a page puts its help id back on the
    // owner. A page whose id is 0 leaves the owner's previous id in place.
    if (DWORD help = ::GetWindowContextHelpId(m_hWnd))
        ::SetWindowContextHelpId(m_pOwner->m_hWnd, help);
    return TRUE;
}

BOOL CQxTabbedPage::Validate() { return UpdateData(TRUE); }

BOOL CQxTabbedPage::CanCancel() { return TRUE; }

BOOL CQxTabbedPage::OnInitDialog() {
    BOOL result = CQxDialog::OnInitDialog();
    // Set only after the base has finished, so IsInitialized is still false while the base's
    // initialization runs.
    m_bInitialized = true;
    if (IsVisualStyleActiveFor(m_dwOptions))
        g_themeLibrary.EnableThemeDialogTexture(m_hWnd, ETDT_ENABLETAB);
    return result;
}

void CQxTabbedPage::OnOK() {
    if (!m_pOwner || !m_pOwner->m_hWnd)
        return;
    // Enter in a page presses the owner's default button. The answer holds DC_HASDEFID (0x534B) in
    // its high word and the id in its low word: 0x534B0005 clicks button 5. With no default
    // button, IDOK is used.
    LRESULT answer = ::SendMessageA(m_pOwner->m_hWnd, DM_GETDEFID, 0, 0);
    ClickOwnerButton(HIWORD(answer) == DC_HASDEFID && LOWORD(answer) ? LOWORD(answer) : IDOK);
}

void CQxTabbedPage::OnCancel() {
    if (m_pOwner && m_pOwner->m_hWnd)
        ClickOwnerButton(IDCANCEL);
}

void CQxTabbedPage::ClickOwnerButton(int id) {
    // The owner's item, not its window: in classic mode the button has none.
    CQxDlgItem* item = m_pOwner->FindDlgItem(id);
    // Only a disabled item stops the command. If the owner has no item with this id, WM_COMMAND is
    // still sent, with a null control handle.
    if (item && (item->GetStyle() & WS_DISABLED))
        return;
    HWND control = item ? item->GetSafeHwnd() : nullptr;
    ::SendMessageA(m_pOwner->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

BOOL CQxTabbedPage::PreTranslateKey(MSG* msg) {
    // The owner's answer is final: the page's own key handling does not run while Ctrl is down,
    // even if the owner returns FALSE.
    if (m_pOwner && (::GetKeyState(VK_CONTROL) & 0x8000))
        return m_pOwner->PreTranslateKey(msg);
    return CQxDialog::PreTranslateKey(msg);
}

BOOL CQxTabbedPage::PreTranslateMessage(MSG* msg) {
    // The walk up the parents reaches the tabbed dialog next, which runs the
    // page's own step first (PreTranslatePageMessage).
    if (m_pOwner && m_pOwner->m_hWnd)
        return FALSE;
    return CQxDialog::PreTranslateMessage(msg);
}

LRESULT CQxTabbedPage::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_GETOBJECT)
        return GetPageAccessible().OnGetObject(m_hWnd, wParam, lParam);
    if (msg == WM_NCDESTROY && m_pPageAccessible)
        m_pPageAccessible->Disconnect();
    // The tab texture set in OnInitDialog is requested again for the new theme.
    if (msg == WM_THEMECHANGED && IsVisualStyleActiveFor(m_dwOptions))
        g_themeLibrary.EnableThemeDialogTexture(m_hWnd, ETDT_ENABLETAB);
    return CQxDialog::WindowProc(msg, wParam, lParam);
}
