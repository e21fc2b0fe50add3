/*
 * Edits a record's contact items, with two fields whose meaning depends on a drop-down kind.
 * TakeKind moves a field's binding from one role to another. The chosen indexes are globals, so
 * LoadRecord first brings this page's lists in line with a choice made on another page. Waiting
 * text is committed before the user's new kind is taken and before a link is opened. The mail and
 * web buttons follow the text in their fields.
 */
#include "address/card/CardTmplTel.h"

#include "address/card/CardEntryHost.h"
#include "address/card/CardPhoneAssistButton.h"
#include "address/card/CardTmplBtnTel.h"
#include "address/card/FloatingCardWnd.h"
#include "address/card/ItemLink.h"
#include "uilib/dialog/QxMessageBox.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"

namespace {

constexpr int kRoleFax = 110;
constexpr int kRoleMobile = 111;
constexpr int kRoleWeb = 116;
// What the card tells its pages of a contact item: shown, written.
constexpr LPARAM kContactShown = 1;
constexpr LPARAM kContactWritten = 8;

// The combos are filled in the order of kinds, so a combo index is also an index into this vector.
struct KindList {
    int list;
    std::vector<std::pair<const wchar_t*, int>> kinds;  // text, role
};
const KindList kNumberKinds{CCardTmplTel::kNumberKindList, {{L"FAX", 110}, {L"Pベル", 112}, {L"PHS", 113}}};
const KindList kMailKinds{CCardTmplTel::kMailKindList, {{L"メール1", 114}, {L"メール2", 115}}};

// The kinds chosen last, for every record and card.
int g_numberKind = 0;
int g_mailKind = 0;

// An id other than kNumberKindList is taken as the mail list, so callers must pass one of the two
// list ids.
const KindList& ListOf(int id) { return id == CCardTmplTel::kNumberKindList ? kNumberKinds : kMailKinds; }
int& ChosenOf(int id) { return id == CCardTmplTel::kNumberKindList ? g_numberKind : g_mailKind; }

}  // namespace

// One role of each drop-down list is bound at the start; TakeKind later moves that binding to the
// list's other roles.
CCardTmplTel::CCardTmplTel()
    : CCardTmplJusyoBase(
          {{kRolePhone, 37}, {kRoleMobile, 39}, {kRoleFax, 38}, {kRoleMail1, 42}, {kRoleWeb, 44}}, kTabHome)
{
}

BOOL CCardTmplTel::OnInitDialog()
{
    CCardTmplJusyoBase::OnInitDialog();
    for (const KindList* kinds : {&kNumberKinds, &kMailKinds}) {
        HWND list = ::GetDlgItem(m_hWnd, kinds->list);
        for (const auto& [text, role] : kinds->kinds)
            ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Nothing is read yet: LoadRecord fills the fields once a record is known.
        TakeKind(kinds->list, ChosenOf(kinds->list), false);
    }
    return FALSE;
}

void CCardTmplTel::TakeKind(int listId, int index, bool read)
{
    const KindList& kinds = ListOf(listId);
    // CB_GETCURSEL returns -1 when nothing is selected. Such an index leaves the binding and the
    // stored choice as they were.
    if (index < 0 || index >= static_cast<int>(kinds.kinds.size()))
        return;
    ::SendDlgItemMessageW(m_hWnd, listId, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    const int role = kinds.kinds[static_cast<size_t>(index)].second;
    // Going from FAX to PHS finds role 110 bound and rebinds it to 113. Roles of the list that
    // have no item are passed over.
    for (const auto& [text, from] : kinds.kinds)
        if (from != role && Binder().ItemOf(from) > 0)
            Binder().RebindRole(m_hWnd, from, role);
    ChosenOf(listId) = index;
    // Callers that load the whole record afterwards pass false and skip this extra read.
    if (read && Container())
        ShowItems(Container()->RecordId(), {Binder().ItemOf(role)});
}

bool CCardTmplTel::LoadRecord(int rid)
{
    // Another page may have changed the shared index while this combo still shows the old kind.
    // The rebinding has to come before the base class loads, or the fields would be filled for the
    // old kind.
    for (int listId : {kNumberKindList, kMailKindList})
        if (::SendDlgItemMessageW(m_hWnd, listId, CB_GETCURSEL, 0, 0) != ChosenOf(listId))
            TakeKind(listId, ChosenOf(listId), false);
    const bool loaded = CCardTmplJusyoBase::LoadRecord(rid);
    ShowButtons();
    ShowLinkButtons();
    return loaded;
}

void CCardTmplTel::ShowButtons()
{
    CCardEntryHost* card = Container();
    if (!card)
        return;
    // The buttons stand here only when no joint-name page carries them.
    const bool company = ADL_GetAddrExistKaisya(card->AddressTab()) > 0;
    const bool shown = company || !card->JointNamesShown();
    for (int id : {CCardTmplBtnTel::kContactButton, CCardTmplBtnTel::kMenuButton})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), shown ? SW_SHOWNA : SW_HIDE);
    ::CheckDlgButton(m_hWnd, CCardTmplBtnTel::kContactButton, BST_CHECKED);
}

BOOL CCardTmplTel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kNumberKindList || id == kMailKindList) {
        // An accepted choice rebinds the field; a cancelled one sets the list back to the stored
        // index.
        if (HIWORD(wParam) == CBN_SELENDOK) {
            // What waits is written to the kind it was typed for.
            CommitPendingNow(PendingItem());
            TakeKind(id, static_cast<int>(::SendDlgItemMessageW(m_hWnd, id, CB_GETCURSEL, 0, 0)), true);
        } else if (HIWORD(wParam) == CBN_SELENDCANCEL) {
            ::SendDlgItemMessageW(m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(ChosenOf(id)), 0);
        }
        return TRUE;
    }
    if (id == kMailButton || id == kWebButton) {
        if (HIWORD(wParam) == BN_CLICKED)
            OpenLink(id);
        return TRUE;
    }
    // The handlers are tried in turn, and a command neither of them takes goes on to the base
    // class.
    if (HandlePageSetButton(*this, id, HIWORD(wParam)) || HandlePhoneAssistButton(*this, id, HIWORD(wParam)))
        return TRUE;
    return CCardTmplJusyoBase::OnCommand(wParam, lParam);
}

LRESULT CCardTmplTel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kMsgPagesRebuilt)
        ShowButtons();
    // A contact item was shown or written (also one of another tab or kind).
    if (msg == kMsgItemChanged && (lParam == kContactShown || lParam == kContactWritten)) {
        // The base class handles the message first, so that the buttons are judged by the field
        // text as it stands afterwards.
        const LRESULT result = CCardTmplJusyoBase::WindowProc(msg, wParam, lParam);
        ShowLinkButtons();
        return result;
    }
    return CCardTmplJusyoBase::WindowProc(msg, wParam, lParam);
}

// Follows the shared mail kind, so the button's state and the link it opens refer to the same
// item.
int CCardTmplTel::MailItem() { return Binder().ItemOf(kMailKinds.kinds[static_cast<size_t>(g_mailKind)].second); }

void CCardTmplTel::ShowLinkButtons()
{
    const auto hasText = [this](int item) {
        // A role without an item, or an item without a control here, counts as empty and leaves
        // its button disabled.
        HWND field = item > 0 ? ::GetDlgItem(m_hWnd, item) : nullptr;
        return field && ::GetWindowTextLengthW(field) > 0;
    };
    ::EnableWindow(::GetDlgItem(m_hWnd, kMailButton), hasText(MailItem()) && MailProgramAvailable());
    ::EnableWindow(::GetDlgItem(m_hWnd, kWebButton), hasText(Binder().ItemOf(kRoleWeb)));
}

void CCardTmplTel::OpenLink(int button)
{
    if (!Container())
        return;
    // What was just typed is in the record before the link reads it.
    FlushPendingCommit();
    const bool mail = button == kMailButton;
    const int result = OpenItemLink(Container()->RecordId(), mail ? MailItem() : Binder().ItemOf(kRoleWeb));
    // Text that is not a link ends quietly; results other than these two bring up the failure
    // message.
    if (result == kLinkOpened || result == kLinkNotALink)
        return;
    // Stays in force until the message box has closed, as it lives to the end of the function.
    CFloatingCardModalScope modal;
    ShowMessageCode(mail ? kMsgMailFailed : kMsgWebFailed);
}
