#include "address/card/CardChild.h"

#include "address/assist/EntryHelper.h"
#include "address/card/core/NameReading.h"
#include "address/card/CardEntryHost.h"
#include "address/card/CardTab.h"
#include "services/records/RecordItems.h"
#include "address/card/core/RecordOperations.h"
#include "addressbook/Adl.h"
#include "services/commands/CommandHost.h"

namespace {

struct PendingCommit {
    bool pending = false;
    int item = 0;
    CCardChild* page = nullptr;
};
PendingCommit g_pending;

// The entry helper's kind for an item: place names for address line 1,
// personal names for the names; 0 for the others.
int EntryKindOf(int item)
{
    switch (GetItemRole(item)) {
    case kRoleAddress1: return kEntryAddress;
    case kRolePersonName: return kEntryName;
    default: return 0;
    }
}

// The items each page shows when it loads a record.
const std::vector<int>& RefreshList(int templateId)
{
    static const std::vector<int> none;
    static const std::vector<std::pair<int, std::vector<int>>> lists{
        {1018, {14, 15, 16, 17, 97}},
        {1019, {23, 21, 22, 26, 24, 25, 29, 27, 28}},
        {1021, {98, 99, 12}},
        {1023, {18, 19, 21, 22, 24, 25, 27, 28, 20, 23, 26, 29, 100, 101, 102, 98, 99}},
        {1024, {100, 101, 102}},
        {1029, {20, 18, 19}},
        {1030, {112, 113, 114, 115, 116}},
        {1121, {112, 113, 114, 115, 116}},
        {1058, {18, 21, 24, 27}},
        {1129, {64, 71, 78, 85, 92}},
        {7000, {14}},
    };
    for (const auto& [id, items] : lists)
        if (id == templateId)
            return items;
    return none;
}

// Choice items get the length limit of their definition.
const std::vector<int>& ChoiceItems(int templateId)
{
    static const std::vector<int> none;
    static const std::vector<std::pair<int, std::vector<int>>> lists{
        {1018, {16, 17}}, {1019, {22, 25, 28}}, {1023, {19, 22, 25, 28, 46, 47, 178, 48}},
        {1024, {46, 47, 178, 48}}, {1029, {19}}, {1042, {62, 63}},
    };
    for (const auto& [id, items] : lists)
        if (id == templateId)
            return items;
    return none;
}

bool IsClass(HWND control, const wchar_t* className)
{
    wchar_t name[32] = {};
    ::GetClassNameW(control, name, 32);
    return lstrcmpiW(name, className) == 0;
}
bool IsComboBox(HWND control) { return IsClass(control, L"ComboBox"); }

}  // namespace

bool IsItemId(int id) { return id >= 12 && id <= 240; }

void LimitItemLength(HWND control, int item)
{
    int length = 0;
    if (!control || !GetItemDefInt(item, kDefMaxLength, length) || length <= 0)
        return;
    ::SendMessageW(control, IsComboBox(control) ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

void RenumberItemControl(HWND control, int item)
{
    if (!control || item <= 0)
        return;
    ::SetWindowLongPtrW(control, GWLP_ID, item);
    LimitItemLength(control, item);
}

std::u16string ItemControlText(HWND control)
{
    // The length may count bytes of an 8-bit control; the copy says.
    const int length = ::GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return std::u16string(text.begin(), text.end());
}

void SetItemControlText(HWND control, const std::u16string& text)
{
    // The same text again leaves the field alone: setting it would put the
    // caret at the start of a field the user is typing in.
    if (ItemControlText(control) == text)
        return;
    const std::wstring wide(text.begin(), text.end());
    ::SetWindowTextW(control, wide.c_str());
}

bool CCardChild::CreatePage(int templateId, CCardEntryHost* container)
{
    m_templateId = templateId;
    m_container = container;
    if (m_fontSize != 9)
        SetFontSizeOverride(static_cast<WORD>(m_fontSize));
    CFwWnd* parent = m_parent ? m_parent : container;
    return Create(static_cast<UINT>(templateId), parent) != FALSE;
}

BOOL CCardChild::OnInitDialog()
{
    CQxDialog::OnInitDialog();
    for (int item : ChoiceItems(m_templateId))
        if (GetItemKind(item) == kKindChoice)
            LimitItemLength(::GetDlgItem(m_hWnd, item), item);
    // Text items are held to their stored length, so nothing typed is cut.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int item = ::GetDlgCtrlID(child);
        if (IsItemId(item) && IsClass(child, L"Edit"))
            LimitItemLength(child, item);
    }
    m_initialised = true;
    return FALSE;  // a page made or replaced does not take the focus
}

bool CCardChild::LoadRecord(int rid)
{
    if (!m_container)
        return false;
    for (int item : RefreshList(m_templateId))
        m_container->ShowItemText(item, GetRecordItemText(rid, item));
    return true;
}

void CCardChild::ShowItems(int rid, const std::vector<int>& items)
{
    if (!m_container)
        return;
    for (int item : items)
        if (::GetDlgItem(m_hWnd, item))
            m_container->ShowItemText(item, GetRecordItemText(rid, item));
}

void CCardChild::OnPrintToggle(int item, bool checked)
{
    std::u16string value;
    if (!m_container || !m_container->IsReady() || !MarkValueText(item, checked ? 1 : 2, value))
        return;
    m_container->WriteItem(item, value);
}

void CCardChild::StartCommitTimer(int item)
{
    // A commit waiting for another item is written first, so none is lost
    // (a text set into the next field before the pause ended).
    if (g_pending.pending && (g_pending.page != this || g_pending.item != item))
        FlushPendingCommit();
    g_pending = {true, item, this};
    ::SetTimer(m_hWnd, kCommitTimer, kCommitDelayMs, nullptr);
}

void CCardChild::CommitPendingNow(int item)
{
    if (!g_pending.pending || g_pending.page != this || g_pending.item != item)
        return;
    g_pending = {};
    ::KillTimer(m_hWnd, kCommitTimer);
    CommitItem(item);
}

bool CCardChild::IsCommitPending() { return g_pending.pending; }
int CCardChild::PendingItem() { return g_pending.pending ? g_pending.item : 0; }

void CCardChild::FlushPendingCommit()
{
    if (g_pending.pending && g_pending.page)
        g_pending.page->CommitPendingNow(g_pending.item);
}

void CCardChild::CommitItem(int item)
{
    HWND control = ::GetDlgItem(m_hWnd, item);
    if (!control || !m_container || GetItemKind(item) == 0)
        return;
    const std::u16string text = ItemControlText(control);
    m_container->WriteItem(item, text);
    m_container->OnItemCommitted(item);
}

void CCardChild::OnTextChanged(int item, int expectedKind)
{
    if (!m_container || !m_container->IsReady())
        return;
    const int kind = GetItemKind(item);
    if (kind == expectedKind || (expectedKind == kKindText && kind == kKindChoice))
        StartCommitTimer(item);
}

void CCardChild::FillChoiceControl(int item, HWND combo)
{
    const std::u16string text = ItemControlText(combo);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& entry : ::GetItemList(item)) {
        const std::wstring wide(entry.begin(), entry.end());
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    SetItemControlText(combo, text);
}

BOOL CCardChild::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (lParam && IsItemId(id) && m_initialised && !m_destroyed) {
        HWND control = reinterpret_cast<HWND>(lParam);
        if (IsClass(control, L"Button")) {
            if (code == BN_CLICKED && IsPrintToggleItem(id))
                OnPrintToggle(id, ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
            return TRUE;
        }
        if (IsComboBox(control)) {
            switch (code) {
            case CBN_SETFOCUS: ::PostMessageW(m_hWnd, kMsgFocusArrived, static_cast<WPARAM>(id), 0); return TRUE;
            case CBN_KILLFOCUS: ::PostMessageW(m_hWnd, kMsgFocusLeft, static_cast<WPARAM>(id), 0); return TRUE;
            case CBN_EDITCHANGE: OnTextChanged(id, kKindChoice); return TRUE;
            case CBN_SELCHANGE:
                // The list's choice is in the edit only after this message.
                ::PostMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), lParam);
                return TRUE;
            case CBN_DROPDOWN:
                if (m_container && m_container->IsReady() && GetItemKind(id) == kKindChoice)
                    FillChoiceControl(id, control);
                return TRUE;
            default: break;
            }
        } else {
            switch (code) {
            case EN_SETFOCUS: ::PostMessageW(m_hWnd, kMsgFocusArrived, static_cast<WPARAM>(id), 0); return TRUE;
            case EN_KILLFOCUS: ::PostMessageW(m_hWnd, kMsgFocusLeft, static_cast<WPARAM>(id), 0); return TRUE;
            case EN_CHANGE:
                if (EntryKindOf(id) != 0)
                    CEntryHelper::Instance().OnFieldTextChanged(control);
                OnTextChanged(id, kKindText);
                return TRUE;
            default: break;
            }
        }
    }
    return CQxDialog::OnCommand(wParam, lParam);
}

void CCardChild::OnItemFocus(int item)
{
    HWND control = ::GetDlgItem(m_hWnd, item);
    if (const int kind = EntryKindOf(item); kind != 0 && control && ::GetFocus() == control)
        CEntryHelper::Instance().ActivateField(control, kind, kind == kEntryName ? (item == 14 ? 1 : 0) : 1);
    if (control && m_container && m_container->m_hWnd)
        ::SendMessageW(::GetParent(m_container->m_hWnd), CCardEntryHost::kMsgShowControl, 0,
                       reinterpret_cast<LPARAM>(control));
    if (m_container && m_container->IsReady())
        m_container->RememberFocusItem(item, false);
    // An open keyboard types into the field the user went to.
    if (HWND focus = ::GetFocus(); m_container && control && (focus == control || ::IsChild(control, focus)))
        m_container->KeyboardFollowFocus(control, item);
}

void CCardChild::OnItemFocusLost(int item)
{
    if (EntryKindOf(item) != 0)
        CEntryHelper::Instance().DeactivateField(::GetDlgItem(m_hWnd, item));
    if (!m_container || !m_container->IsReady())
        return;
    CommitPendingNow(item);
    m_container->CommitOnLeave(item);
}

void CCardChild::SendMainFrameCommand(UINT command) const
{
    if (HWND frame = ::GetAncestor(m_hWnd, GA_ROOTOWNER))
        ::SendMessageW(frame, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

BOOL CCardChild::PreTranslateMessage(MSG* msg)
{
    // A key the candidate popup used does not reach the field, nor the
    // page's own Enter and Esc.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST &&
        !CEntryHelper::Instance().ShouldPassMessage(m_hWnd, msg))
        return TRUE;
    return CQxDialog::PreTranslateMessage(msg);
}

BOOL CCardChild::PreTranslateKey(MSG* msg)
{
    if (m_owningTab && IsCtrlTab(*msg)) {
        m_owningTab->Cycle(::GetKeyState(VK_SHIFT) >= 0);
        return TRUE;
    }
    return CQxDialog::PreTranslateKey(msg);
}

void CCardChild::OnOK()
{
    if (m_container)
        m_container->OnEnter();
}

void CCardChild::OnCancel()
{
    if (m_container)
        m_container->OnCancelKey();
}

LRESULT CCardChild::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER && wParam == kCommitTimer) {
        ::KillTimer(m_hWnd, kCommitTimer);
        if (g_pending.pending && g_pending.page == this) {
            const int item = g_pending.item;
            g_pending = {};
            CommitItem(item);
        }
        return 0;
    }
    if (msg == kMsgFocusLeft || msg == kMsgFocusArrived) {
        if (m_initialised && !m_destroyed) {
            if (msg == kMsgFocusLeft)
                OnItemFocusLost(static_cast<int>(wParam));
            else
                OnItemFocus(static_cast<int>(wParam));
        }
        return 0;
    }
    if (msg == kMsgEntryHelper && m_initialised && !m_destroyed) {
        OnEntryHelperNotice(static_cast<int>(wParam), lParam);
        return 0;
    }
    if (msg == WM_DESTROY) {
        CEntryHelper::Instance().ForgetFieldsOf(m_hWnd);
        // What was typed last is written before the page goes.
        if (g_pending.pending && g_pending.page == this)
            CommitPendingNow(g_pending.item);
        m_destroyed = true;
    }
    return CQxDialog::WindowProc(msg, wParam, lParam);
}

void CCardChild::OnEntryHelperNotice(int code, LPARAM lParam)
{
    if (code == kEntryReactivate) {
        HWND field = reinterpret_cast<HWND>(lParam);
        const int item = field ? ::GetDlgCtrlID(field) : 0;
        if (const int kind = EntryKindOf(item); kind != 0)
            CEntryHelper::Instance().ActivateAndRefresh(field, kind, kind == kEntryName ? (item == 14 ? 1 : 0) : 1);
        return;
    }
    if (code == kEntryClosed) {
        // The popup closed on a choice it was still narrowing down: what it
        // left in the field is written now, as one step.
        const int item = static_cast<int>(lParam);
        if (m_container && m_container->IsCommitDeferred() && ::GetDlgItem(m_hWnd, item)) {
            m_container->SetCommitDeferred(false);
            if (g_pending.pending && g_pending.page == this && g_pending.item == item)
                CommitPendingNow(item);
            else
                CommitItem(item);
        }
        return;
    }
    if (code != kEntryInserted || !lParam || !m_container)
        return;
    const auto& choice = *reinterpret_cast<const CandidateChoice*>(lParam);
    if (!choice.flag && EntryKindOf(choice.controlId) == kEntryAddress) {
        // A prefecture or town on the way to the full address: not written
        // until the popup is done.
        m_container->SetCommitDeferred(true);
        if (g_pending.pending && g_pending.page == this && g_pending.item == choice.controlId) {
            g_pending = {};
            ::KillTimer(m_hWnd, kCommitTimer);
        }
        return;
    }
    m_container->SetCommitDeferred(false);
    HWND field = ::GetDlgItem(m_hWnd, choice.controlId);
    // The chosen name's reading goes into the reading field and is written
    // with the name, where the book fills readings in.
    if (choice.controlId == 14 && !choice.reading.empty()) {
        HWND readingField = m_container->FindItemWindow(15);
        const std::u16string before = readingField ? ItemControlText(readingField) : std::u16string();
        if (const std::optional<std::u16string> whole = PendNameReading(before, choice.reading.c_str()))
            m_container->ShowItemText(15, *whole);
    }
    if (field && ::GetFocus() == field) {
        DWORD start = 0, end = 0;
        ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        ::SendMessageW(field, EM_SETSEL, end, end);
    }
    StartCommitTimer(choice.controlId);
}
