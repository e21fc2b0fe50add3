/*
 * Runs the sender panel as a modeless dialog and keeps its fields in step with the current
 * sender's record. Typed text waits on a timer in StartCommit, CommitPending moves it into the
 * record through StoreField, and each stored change is saved and reported to the host. Methods
 * that switch, add, rename or delete a sender commit first, because a commit writes to whatever
 * record is current at that moment. m_loading mutes OnCommand while the code itself writes into
 * controls, and m_addressPending holds back the first address line while the place popup is in
 * use. The frame buttons follow the active card, which can also decide the sender shown.
 */
#include "address/assist/SenderPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "address/assist/EntryHelper.h"
#include "address/assist/NameSpacingTipDialog.h"
#include "address/assist/PostalEntrySource.h"
#include "address/assist/core/PostalButtonFill.h"
#include "address/card/ItemLink.h"
#include "services/panes/CardPostalFill.h"
#include "services/senders/core/SenderFields.h"
#include "services/settings/CurrentSenderLayout.h"
#include "services/panes/SenderCards.h"
#include "commands/CommandIds.h"
#include "misc/core/Cp932.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {
// The edits and label combos that LoadFields fills from the record. The ids double as record keys,
// so a control's id is passed straight to Find and At.
constexpr int kFieldEdits[] = {10, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
constexpr int kLabelCombos[] = {18, 19, 20};
// ShowGroup swaps this set with kCompanyControls, so one of the two is visible at a time.
constexpr int kJointControls[] = {21, 22, 23, 24, 25, 26, 27, 28, 251, 252, 253, 254, 255, 256, 257, 258};
constexpr int kCompanyControls[] = {29, 30, 31, 32, 261, 262, 263, 264};
// Offered as list entries in each label combo. A label may also be typed freely, up to kLabelLimit
// characters.
constexpr std::array<const wchar_t*, 8> kBuiltInLabels{L"TEL", L"FAX", L"TEL&FAX", L"携帯", L"Pﾍﾞﾙ", L"PHS", L"e-mail",
                                                        L"ﾎｰﾑﾍﾟｰｼﾞ"};
constexpr int kLabelLimit = 12;
constexpr int kJointNames = 1;
constexpr int kCompany = 2;

// Copies code unit by code unit, which loses nothing because wchar_t is 16 bits on Windows;
// surrogate pairs pass through as two units.
std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string Narrow16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

bool IsLabelCombo(int id) { return id >= 18 && id <= 20; }

// The entry helper's kind for a sender field, and the value it is watched
// with (1: the name or the first address line, 0: a joint name); kind 0 for
// the fields it does not watch.
constexpr int kSenderPostalField = 12;
constexpr int kSenderAddressLine = 13;
constexpr int kSenderAddressLine2 = 14;
constexpr int kSenderCompanyField = 29;
constexpr int kSenderNameField = 10;
// Posted when the name was left without a blank in it: the tip shows after
// the focus has moved.
constexpr UINT kMsgNameSpacingTip = WM_APP + 47;
// For example, 13 gives {kEntrySenderAddress, 1}, 22 gives {kEntrySenderName, 0}, and 14 gives {0,
// 0}, so the second address line is not watched. Callers test the first number before they use the
// second.
std::pair<int, int> SenderHelperKind(int id) {
    if (id == kSenderAddressLine)
        return {kEntrySenderAddress, 1};
    if (id == 10)
        return {kEntrySenderName, 1};
    if (id >= 21 && id <= 24)
        return {kEntrySenderName, 0};
    return {0, 0};
}

// The keyboard's keys for a field: the postal code on the alphanumeric
// panel with the address symbols, the address lines on the kana panel with
// them, mail and web on the alphanumeric panel with their symbols.
struct SenderKeyboardKeys {
    int panel, style, keyFlags;
};
// Fields without a case of their own, such as the names and the label combos, get the last set of
// keys.
SenderKeyboardKeys SenderKeyboardKeysOf(int id) {
    if (id == kSenderPostalField)
        return {2, 2, 32};
    if (id == kSenderAddressLine || id == kSenderAddressLine2)
        return {1, 4, 32};
    if (id >= 15 && id <= 17)
        return {2, 2, 18};
    return {1, 4, 0};
}

int SenderGroup(const CSprData& record) { return GetSenderAddressKind(record); }

// A record without the key counts as not printing both.
bool PrintsBoth(const CSprData& record) {
    const CSprData* value = record.Find(kSenderAllLabelsKey);
    return value && value->ToBool();
}

void SetCheck(HWND dialog, int id, bool on) { ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool IsChecked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// Disabled as well as hidden, so that neither the tab order nor a shortcut reaches a control of
// the group not shown.
void ShowItem(HWND dialog, int id, bool shown) {
    HWND item = ::GetDlgItem(dialog, id);
    ::ShowWindow(item, shown ? SW_SHOW : SW_HIDE);
    ::EnableWindow(item, shown);
}
}  // namespace

// The host and the settings must outlive the panel: destroying the window commits pending text,
// which saves the sender and may call the host.
CSenderPanel::CSenderPanel(CUserSettings& settings, ISenderPanelHost& host)
    : CCardContainer(L"差出人"), m_store(settings), m_list(m_store), m_host(host) {
    SetKeyboardStrip(&host);
}

// DestroyWindow delivers WM_DESTROY before it returns, so the last commit and save run here while
// the members still exist. If the window went earlier, m_hWnd is already null and nothing is done
// twice.
CSenderPanel::~CSenderPanel() {
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
}

HWND CSenderPanel::Create(HWND parent) {
    HINSTANCE module = ::GetModuleHandleW(nullptr);
    m_hWnd = ::CreateDialogParamW(module, MAKEINTRESOURCEW(kTemplateId), parent, &DialogProc,
                                  reinterpret_cast<LPARAM>(this));
    return m_hWnd;
}

// Messages that arrive before WM_INITDIALOG find no panel in DWLP_USER and get the default
// handling, as do those after WM_DESTROY has cleared it.
INT_PTR CALLBACK CSenderPanel::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto* panel = reinterpret_cast<CSenderPanel*>(lParam);
        // CreateDialogParamW has not returned yet, so Create has not set the handle; OnInit needs
        // it now.
        panel->m_hWnd = dialog;
        panel->OnInit();
        // FALSE keeps the dialog manager from moving the focus into the panel.
        return FALSE;
    }
    auto* panel = reinterpret_cast<CSenderPanel*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    return panel ? panel->OnMessage(message, wParam, lParam) : FALSE;
}

INT_PTR CSenderPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_TIMER:
        if (wParam == kCommitTimer)
            OnCommitTimer();
        return TRUE;
    case kMsgEntryHelper:
        OnEntryHelperNotice(static_cast<int>(wParam), lParam);
        return TRUE;
    case kMsgKanaKeyboard:
        return OnCardCommand(wParam, lParam) ? TRUE : FALSE;
    case kMsgNameSpacingTip:
        CNameSpacingTipDialog::Show(::GetAncestor(m_hWnd, GA_ROOT));
        return TRUE;
    // A parent gets WM_DESTROY before its children are destroyed, so CommitPending can still read
    // the field texts. It has to run before m_hWnd is cleared, since it does nothing without a
    // window.
    case WM_DESTROY:
        m_keyboard.Close();
        CEntryHelper::Instance().ForgetFieldsOf(m_hWnd);
        // The last keystrokes and the sender in use are kept when the screen closes.
        CommitPending();
        SaveCurrent();
        ::SetWindowLongPtrW(m_hWnd, DWLP_USER, 0);
        m_hWnd = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

// The order matters: the list is read before its names and fields are shown, and the frame buttons
// come last because RefreshFrameButtons may switch to the sender named by the active card.
void CSenderPanel::OnInit() {
    for (int id : kLabelCombos) {
        HWND combo = ::GetDlgItem(m_hWnd, id);
        ::SendMessageW(combo, CB_LIMITTEXT, kLabelLimit, 0);
        for (const wchar_t* label : kBuiltInLabels)
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label));
    }
    m_list.Reload();
    FillNames();
    ShowFields();
    RefreshFrameButtons();
    SetCheck(m_hWnd, kPlaceSwitch, CEntryHelper::Instance().IsKindEnabled(kEntrySenderAddress));
    SetCheck(m_hWnd, kNameSwitch, CEntryHelper::Instance().IsKindEnabled(kEntrySenderName));
}

// Entries are added in list order and must stay in it: SwitchSender takes the combo's selection as
// an index into m_list. A sorting combo would select the wrong sender.
void CSenderPanel::FillNames() {
    HWND combo = ::GetDlgItem(m_hWnd, kNames);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::u16string& name : m_list.Names())
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(m_list.Index()), 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kNew), m_list.CanAdd());
}

// Setting the text of an edit raises EN_CHANGE; with m_loading set, OnCommand drops it, so showing
// a sender neither starts a commit nor marks the name as modified.
void CSenderPanel::LoadFields() {
    m_loading = true;
    const CSprData& sender = CurrentSenderLayout();
    for (int id : kFieldEdits)
        if (sender.Find(id))
            ::SetDlgItemTextW(m_hWnd, id, Wide(SenderFieldText(sender, id)).c_str());
    for (int id : kLabelCombos)
        if (sender.Find(id))
            ::SetDlgItemTextW(m_hWnd, id, Wide(SenderFieldText(sender, id)).c_str());
    m_loading = false;
}

// The two checks are set on each call, but the controls are touched just when the shown group
// differs from the record's. Any kind other than kCompany shows the joint names. The host is told
// when the group really flipped, the caller asked for it and the record does not print both.
void CSenderPanel::ShowGroup(bool notify) {
    const int group = SenderGroup(CurrentSenderLayout());
    SetCheck(m_hWnd, kJointGroup, group == kJointNames);
    SetCheck(m_hWnd, kCompanyGroup, group == kCompany);
    const bool company = group == kCompany;
    if (company == m_companyShown)
        return;
    for (int id : kJointControls)
        ShowItem(m_hWnd, id, !company);
    for (int id : kCompanyControls)
        ShowItem(m_hWnd, id, company);
    m_companyShown = company;
    if (notify && !PrintsBoth(CurrentSenderLayout()))
        TellSenderInUse();
}

void CSenderPanel::ShowPrintBoth(bool notify) {
    SetCheck(m_hWnd, kPrintBoth, PrintsBoth(CurrentSenderLayout()));
    if (notify)
        TellSenderInUse();
}

void CSenderPanel::TellSenderInUse() { m_host.SenderChanged(m_list.Index()); }

// The buffer has one extra place for the terminating null, and the count GetWindowTextW returns
// leaves it out. "TEL" has length 3, is read into 4 characters and is cut back to 3. An empty
// control gives an empty string.
std::u16string CSenderPanel::ControlText(int id) const {
    HWND control = ::GetDlgItem(m_hWnd, id);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow16(text);
}

bool CSenderPanel::IsFieldControl(int id) const { return id >= kFirstSenderField && id <= kLastSenderField; }

// Setting a timer with the same id restarts it, so the delay counts from the last keystroke. Only
// the field's id is remembered; its text is read at commit time.
void CSenderPanel::StartCommit(int field) {
    // One field waits at a time: a keystroke in another keeps the earlier one first.
    if (m_pendingField && m_pendingField != field)
        CommitPending();
    m_pendingField = field;
    ::SetTimer(m_hWnd, kCommitTimer, kCommitDelay, nullptr);
}

void CSenderPanel::OnCommitTimer() {
    // The line is kept once the user is done with the place popup: a part of
    // an address (三重県四日市市 of 三重県四日市市芝田…) would fill in the
    // postal code of the whole town.
    if (m_pendingField == kSenderAddressLine && CEntryHelper::Instance().IsPlacePopupVisible()) {
        ::KillTimer(m_hWnd, kCommitTimer);
        m_pendingField = 0;
        m_addressPending = true;
        return;
    }
    CommitPending();
}

// Stores at once whatever is waiting, and is called before anything that reads or replaces the
// current record. With field 10 waiting and the address line held back, it commits 10 first and 13
// after it. With nothing waiting it does nothing.
void CSenderPanel::CommitPending() {
    if (!m_hWnd)
        return;
    // A line waiting for the popup is kept too when the sender is needed now.
    bool address = m_addressPending;
    m_addressPending = false;
    if (m_pendingField) {
        ::KillTimer(m_hWnd, kCommitTimer);
        const int field = m_pendingField;
        // Cleared before the commit: filling in an address can move the focus, and the resulting
        // EN_KILLFOCUS would otherwise find the field still pending and commit it again.
        m_pendingField = 0;
        // If the waiting field is the address line itself, the commit below covers it, and a
        // second one is not needed.
        address = address && field != kSenderAddressLine;
        CommitField(field);
    }
    if (address)
        CommitField(kSenderAddressLine);
}

void CSenderPanel::CommitField(int field) { StoreField(field, ControlText(field), true); }

// Writes a field the record already has and whose text differs, so leaving a field unchanged costs
// no save and no notice to the host. followUp is false when the text comes from a postal lookup,
// which keeps one fill from starting another.
void CSenderPanel::StoreField(int field, const std::u16string& text, bool followUp) {
    CSprData& sender = CurrentSenderLayout();
    if (sender.Find(field) && SenderFieldText(sender, field) != text) {
        sender.At(field).SetText(text);
        // Kept at once, so that a stop of the program loses no typed field.
        SaveCurrent();
        TellSenderInUse();
    }
    if (followUp)
        FillPostalAfterTyping(field);
}

// Works on the texts in the controls, not on the record. A code of seven characters with both
// address lines empty looks up the address; with six characters nothing happens yet. An address
// line typed while the code is empty looks up the code, provided the search button is enabled.
void CSenderPanel::FillPostalAfterTyping(int field) {
    if (field != kSenderPostalField && field != kSenderAddressLine && field != kSenderAddressLine2)
        return;
    qn::assist::PostalButtonFields fields{ControlText(kSenderPostalField), ControlText(kSenderAddressLine),
                                          ControlText(kSenderAddressLine2)};
    const bool noAddress = fields.line1.empty() && fields.line2.empty();
    // A whole code with no address yet gives the address; an address with no
    // code yet gives the code. Nothing typed is overwritten.
    if (field == kSenderPostalField ? !(fields.postalCode.size() > 6 && noAddress)
                                    : !(fields.postalCode.empty() && !noAddress &&
                                        ::IsWindowEnabled(::GetDlgItem(m_hWnd, kPostalSearch))))
        return;
    std::u16string company = ControlText(kSenderCompanyField);
    // The lookup gets a place for a company name just when the company fields are shown and the
    // name is empty, so a typed company name is never replaced.
    if (m_companyShown && company.empty())
        fields.company = &company;
    if (qn::assist::FillPostalButtonFields(ProgramPostalEntry(), fields) != qn::assist::PostalButtonResult::Filled)
        return;
    ::HideCaret(nullptr);
    // The writes below would come back as EN_CHANGE and start commits of their own. StoreField is
    // called directly instead.
    m_loading = true;
    for (const auto& [id, text] : {std::pair<int, const std::u16string*>{kSenderPostalField, &fields.postalCode},
                                   {kSenderAddressLine, &fields.line1},
                                   {kSenderAddressLine2, &fields.line2},
                                   {kSenderCompanyField, &company}}) {
        // Fields the lookup left alone are skipped. That includes the company when it was not
        // handed over, since its text was read from the control.
        if (ControlText(id) == *text)
            continue;
        ::SetDlgItemTextW(m_hWnd, id, Wide(*text).c_str());
        StoreField(id, *text, false);
    }
    m_loading = false;
    // After a typed code the caret goes to the end of the last part that was filled: the company
    // if shown and not empty, else the second line, else the first. After a typed address the
    // focus stays where the user is.
    if (field == kSenderPostalField) {
        const int next = !company.empty() && m_companyShown ? kSenderCompanyField
                         : !fields.line2.empty()           ? kSenderAddressLine2
                                                           : kSenderAddressLine;
        HWND focus = ::GetDlgItem(m_hWnd, next);
        ::SetFocus(focus);
        const int length = ::GetWindowTextLengthW(focus);
        ::SendMessageW(focus, EM_SETSEL, static_cast<WPARAM>(length), length);
    }
    ::ShowCaret(nullptr);
}

// The keyboard's own buttons may have taken the focus, so the last field used is preferred.
// Without one, or when its window is gone, the name field is taken.
void CSenderPanel::PlaceKeyboardForFocus() {
    HWND field = m_lastField && ::IsWindow(m_lastField) ? m_lastField : ::GetDlgItem(m_hWnd, kSenderNameField);
    PlaceKeyboard(field);
    ::SetFocus(field);
    // The strip took room from the screen: the field stays in sight.
    m_host.FieldFocused();
}

// Sets the keyboard up for one field: the panel and keys come from the control id, the caption
// from the field's type and index in the layout.
void CSenderPanel::PlaceKeyboard(HWND field) {
    const int id = ::GetDlgCtrlID(field);
    const SenderKeyboardKeys keys = SenderKeyboardKeysOf(id);
    int type = 0, index = 0;
    SenderFieldToLayout(id, type, index);
    std::u16string name;
    SenderFieldName(type, index, name);
    m_keyboard.Place(field, keys.panel, keys.style, keys.keyFlags, std::wstring(name.begin(), name.end()));
}

// Moves between fields without stopping at the names list, unlike the Enter key, and leaves the
// focus alone when no other field is found.
void CSenderPanel::MoveToField(bool previous) {
    HWND from = m_lastField && ::IsWindow(m_lastField) ? m_lastField : ::GetFocus();
    if (HWND next = NextSenderField(from, previous, false))
        ::SetFocus(next);
}

// Hidden and disabled controls are passed over by GetNextDlgTabItem, so the group not shown is
// never a target. The search ends when it comes back to its start, and the limit of 64 steps ends
// it if the start is never met again.
HWND CSenderPanel::NextSenderField(HWND from, bool previous, bool orNames) const {
    // Along the tab order, the buttons passed over.
    HWND at = from;
    for (int steps = 0; steps < 64; ++steps) {
        at = ::GetNextDlgTabItem(m_hWnd, at, previous);
        if (!at || at == from)
            return nullptr;
        const int id = ::GetDlgCtrlID(at);
        if (IsFieldControl(id) || (orNames && id == kNames))
            return at;
    }
    return nullptr;
}

// The address is read after the commit, because committing a postal code can fill in the address
// line.
void CSenderPanel::ShowMap() {
    CommitPending();
    if (!OpenMapSearch(ControlText(kSenderAddressLine)))
        ShowMessageCode(kMapFailed);
}

bool CSenderPanel::SaveCurrent() { return m_list.SaveCurrent(); }

void CSenderPanel::OnCommand(int id, int code, HWND) {
    // Drops every notice caused by the code's own writes; see LoadFields and the postal fills.
    if (m_loading)
        return;
    if (IsFieldControl(id)) {
        if (IsLabelCombo(id)) {
            if (code == CBN_EDITCHANGE) {
                StartCommit(id);
            } else if (code == CBN_SELCHANGE) {
                // The edit part takes the chosen text only after this notice.
                HWND combo = ::GetDlgItem(m_hWnd, id);
                // With nothing selected CB_GETCURSEL gives CB_ERR, which is negative, and the
                // label stays as it is.
                const LRESULT sel = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
                if (sel >= 0) {
                    std::wstring text(static_cast<std::size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, sel, 0)) + 1, L'\0');
                    text.resize(static_cast<std::size_t>(
                        ::SendMessageW(combo, CB_GETLBTEXT, sel, reinterpret_cast<LPARAM>(text.data()))));
                    // The chosen text replaces what was typed before, so an edit still waiting for
                    // this combo is dropped.
                    if (m_pendingField == id)
                        m_pendingField = 0;
                    StoreField(id, Narrow16(text), true);
                }
            } else if (code == CBN_SETFOCUS) {
                OnFieldFocus(id, true);
            } else if (code == CBN_KILLFOCUS && m_pendingField == id) {
                CommitPending();
            }
        } else if (code == EN_CHANGE) {
            if (id == kSenderNameField)
                m_nameModified = true;
            // Every keystroke waits its 500 ms again, the address line too:
            // the popup following the typing is not the user closing it.
            if (id == kSenderAddressLine)
                m_addressPending = false;
            if (SenderHelperKind(id).first != 0)
                CEntryHelper::Instance().OnFieldTextChanged(::GetDlgItem(m_hWnd, id));
            StartCommit(id);
        } else if (code == EN_SETFOCUS) {
            OnFieldFocus(id, true);
        } else if (code == EN_KILLFOCUS) {
            // Must come before the check below: OnFieldFocus may turn a held-back address line
            // into the pending field, which is then committed here at once instead of after the
            // delay.
            OnFieldFocus(id, false);
            if (m_pendingField == id)
                CommitPending();
        }
        return;
    }
    switch (id) {
    case kNames:
        // The selection can move while the list is open without being accepted. The sender changes
        // on CBN_SELENDOK, and on opening or cancelling the combo is put back on the sender in
        // use.
        if (code == CBN_SELENDOK) {
            const int sel = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kNames, CB_GETCURSEL, 0, 0));
            SwitchSender(sel);
        } else if (code == CBN_DROPDOWN || code == CBN_SELENDCANCEL) {
            ::SendDlgItemMessageW(m_hWnd, kNames, CB_SETCURSEL, static_cast<WPARAM>(m_list.Index()), 0);
        }
        break;
    case kNew:
        if (code == BN_CLICKED && m_list.CanAdd()) {
            CNewSenderDlg dialog(*this);
            if (dialog.DoModal(m_hWnd) == IDOK)
                AddSender(Narrow16(dialog.name), dialog.copy);
        }
        break;
    case kRename:
        if (code == BN_CLICKED) {
            CRenameSenderDlg dialog(*this);
            dialog.name = Wide(m_list.CurrentName());
            if (dialog.DoModal(m_hWnd) == IDOK)
                RenameSender(Narrow16(dialog.name));
        }
        break;
    case kDelete:
        if (code == BN_CLICKED)
            DeleteSender(true);
        break;
    case kJointGroup:
    case kCompanyGroup:
        // The commit comes first so that text typed in the group about to be hidden is stored
        // before the controls change.
        if (code == BN_CLICKED) {
            CommitPending();
            CurrentSenderLayout().At(kSenderKindKey).SetLong(id == kJointGroup ? kJointNames : kCompany);
            SaveCurrent();
            ShowGroup(true);
        }
        break;
    case kPrintBoth:
        if (code == BN_CLICKED) {
            CommitPending();
            CurrentSenderLayout().At(kSenderAllLabelsKey).SetBool(IsChecked(m_hWnd, kPrintBoth));
            SaveCurrent();
            ShowPrintBoth(true);
        }
        break;
    case kAddFrame:
        // On success RefreshFrameButtons has just hidden the pressed button, so the focus moves to
        // the one that took its place. kRemoveFrame does the same the other way round.
        if (code == BN_CLICKED && ApplyFrameMode(IsChecked(m_hWnd, kVertical) ? kSenderFrameVertical
                                                                              : kSenderFrameHorizontal))
            ::SetFocus(::GetDlgItem(m_hWnd, kRemoveFrame));
        break;
    case kRemoveFrame:
        if (code == BN_CLICKED && ApplyFrameMode(kSenderFrameHidden))
            ::SetFocus(::GetDlgItem(m_hWnd, kAddFrame));
        break;
    // While the frame is hidden or its state is unknown, this changes just the checks; the
    // direction is read from them when kAddFrame is pressed.
    case kVertical:
    case kHorizontal:
        if (code == BN_CLICKED) {
            const int mode = id == kVertical ? kSenderFrameVertical : kSenderFrameHorizontal;
            // One of the two stays down; a shown frame turns with it.
            if (m_appliedMode == kSenderFrameVertical || m_appliedMode == kSenderFrameHorizontal)
                ApplyFrameMode(mode);
            SetCheck(m_hWnd, kVertical, mode == kSenderFrameVertical);
            SetCheck(m_hWnd, kHorizontal, mode == kSenderFrameHorizontal);
        }
        break;
    case kPlaceSwitch:
    case kNameSwitch:
        if (code == BN_CLICKED)
            OnHelperSwitch(id);
        break;
    case kPostalSearch:
        if (code == BN_CLICKED)
            SearchPostalCode();
        break;
    case kMapSearch:
        if (code == BN_CLICKED)
            ShowMap();
        break;
    case kMouseInput:
        if (code == BN_CLICKED)
            ToggleKeyboard();
        break;
    // Posted rather than sent, so this handler has returned before the screen is closed.
    case kCloseScreen:
        if (code == BN_CLICKED)
            ::PostMessageW(::GetAncestor(m_hWnd, GA_ROOT), WM_COMMAND, MAKEWPARAM(ID_設定画面を閉じる, 0), 0);
        break;
    default: break;
    }
}

// Choosing the sender already in use succeeds without a reload. Otherwise the combo is set from
// m_list whether the switch worked or not, so it shows the sender really in use.
bool CSenderPanel::SwitchSender(int index) {
    CommitPending();
    if (index == m_list.Index())
        return true;
    const bool switched = m_list.Switch(index);
    ::SendDlgItemMessageW(m_hWnd, kNames, CB_SETCURSEL, static_cast<WPARAM>(m_list.Index()), 0);
    if (!switched)
        return false;
    ShowSenderInUse();
    return true;
}

// A copy is made from the current record, so the pending text has to be in it first. False means
// the list refused the name, and the screen stays as it was.
bool CSenderPanel::AddSender(std::u16string_view name, bool copyCurrent) {
    CommitPending();
    if (!m_list.Add(name, copyCurrent))
        return false;
    FillNames();
    ShowSenderInUse();
    return true;
}

// The fields are not reloaded, since the name is all that changes; the card is updated because it
// refers to its sender by name.
bool CSenderPanel::RenameSender(std::u16string_view name) {
    CommitPending();
    if (!m_list.Rename(name))
        return false;
    FillNames();
    NameSenderInCard();
    return true;
}

// Any answer but yes keeps the sender, though text that was pending is already stored by then.
// With ask false no question is shown.
bool CSenderPanel::DeleteSender(bool ask) {
    CommitPending();
    if (ask) {
        const std::string place = qn::misc::Utf16ToCp932(m_list.CurrentName());
        const QxMessageInsert insert{CString("PLACE01"), CString(place.c_str())};
        if (AskMessageCode(kAskDelete, std::span<const QxMessageInsert>(&insert, 1)) != kAnswerYes)
            return false;
    }
    if (!m_list.Remove())
        return false;
    FillNames();
    ShowSenderInUse();
    return true;
}

// Unlike a switch made by the user, this neither renames the sender in the card nor tells the
// host.
void CSenderPanel::ReloadList(std::u16string_view name) {
    CommitPending();
    m_list.Reload(name);
    FillNames();
    ShowFields();
}

void CSenderPanel::ShowFields() {
    LoadFields();
    ShowPrintBoth(false);
    ShowGroup(false);
}

// The card remembers the sender it was made with.
void CSenderPanel::NameSenderInCard() {
    ISenderCards* cards = GetSenderCards();
    if (PCXDOC card = cards ? m_host.ActiveCard() : nullptr)
        cards->SetSenderLayoutName(card, qn::misc::Utf16ToCp932(m_list.CurrentName()).c_str());
}

// The common end of switching, adding and deleting: fields first, then the card's stored name,
// then the host.
void CSenderPanel::ShowSenderInUse() {
    ShowFields();
    NameSenderInCard();
    TellSenderInUse();
}

// Reads the frame state from the active card and sets the four buttons to match. When the state
// cannot be read they are disabled and m_appliedMode becomes -1, so a later ApplyFrameMode cannot
// take the mode as already applied.
void CSenderPanel::RefreshFrameButtons() {
    PCXDOC card = m_host.ActiveCard();
    SenderFrameState state;
    ISenderCards* cards = GetSenderCards();
    const bool known = cards && cards->GetSenderFrameMode(card, state);
    m_appliedMode = known ? state.mode : -1;
    for (int id : {kAddFrame, kRemoveFrame, kVertical, kHorizontal})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), known);
    // A hidden frame still has a direction, kept apart from its mode. Hidden with a vertical
    // direction checks kVertical, so kAddFrame brings the frame back upright; a shown frame's mode
    // is its direction.
    const int direction = state.mode == kSenderFrameHidden ? state.direction : state.mode;
    SetCheck(m_hWnd, kVertical, direction == kSenderFrameVertical);
    SetCheck(m_hWnd, kHorizontal, direction == kSenderFrameHorizontal);
    ::ShowWindow(::GetDlgItem(m_hWnd, kAddFrame), state.mode == kSenderFrameHidden ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, kRemoveFrame), state.mode == kSenderFrameHidden ? SW_HIDE : SW_SHOW);
    ShowCardsSender(card);
}

void CSenderPanel::ShowCardsSender(PCXDOC card) {
    // A card keeps the name of the sender it was made with: the screen shows
    // that one, switching as the user would, so the sender left is kept first
    // and the change is seen in the names list. A card naming no sender, or
    // one no longer kept, leaves the sender in use.
    ISenderCards* cards = GetSenderCards();
    const std::u16string named = cards ? cards->SenderLayoutName(card) : std::u16string();
    const std::vector<std::u16string>& names = m_list.Names();
    const auto found = std::find(names.begin(), names.end(), named);
    if (!named.empty() && found != names.end() && found - names.begin() != m_list.Index())
        SwitchSender(static_cast<int>(found - names.begin()));
}

// Returns true when the card already has the mode, without applying it again. A nonzero code from
// the card is an error: it is shown, and the buttons are read anew so that they match the card.
bool CSenderPanel::ApplyFrameMode(int mode) {
    PCXDOC card = m_host.ActiveCard();
    ISenderCards* cards = GetSenderCards();
    if (!card || !cards)
        return false;
    if (mode != m_appliedMode) {
        if (const std::uint32_t code = cards->ApplySenderFrameMode(card, mode)) {
            ShowErrorCode(code);
            RefreshFrameButtons();
            return false;
        }
        m_host.SenderFrameChanged();
    }
    RefreshFrameButtons();
    return true;
}

std::vector<std::wstring> CSenderPanel::ListedNames() const {
    std::vector<std::wstring> names;
    for (const std::u16string& name : m_list.Names())
        names.push_back(Wide(name));
    return names;
}

int CSenderPanel::SelectedName() const { return m_list.Index(); }

// False means the key is used up, either by the entry helper or by an Enter that moved the focus.
// The helper is asked first, so an Enter it takes does not also move to the next field.
bool CSenderPanel::PassesKey(const MSG* msg) {
    if (!CEntryHelper::Instance().ShouldPassMessage(m_hWnd, msg))
        return false;
    return !(msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && MoveOnEnter(msg->hwnd));
}

// A combo's edit part is a child of the combo, so the walk goes up until it reaches a direct child
// of the panel. From there Enter may also land on the names list.
bool CSenderPanel::MoveOnEnter(HWND from) {
    // The key may come from the edit part of a label combo.
    while (from && ::GetParent(from) != m_hWnd)
        from = ::GetParent(from);
    if (!from || !IsFieldControl(::GetDlgCtrlID(from)))
        return false;
    HWND next = NextSenderField(from, false, true);
    if (next)
        ::SetFocus(next);
    return next != nullptr;
}

void CSenderPanel::OnFieldFocus(int id, bool arrived) {
    if (arrived) {
        m_lastField = ::GetDlgItem(m_hWnd, id);
        // Skipped when the keyboard already types into this field, as after PlaceKeyboardForFocus.
        if (!KeyboardTypesInto(m_lastField))
            PlaceKeyboard(m_lastField);
        m_host.FieldFocused();
    }
    const auto [kind, value] = SenderHelperKind(id);
    if (!kind)
        return;
    HWND field = ::GetDlgItem(m_hWnd, id);
    if (arrived) {
        CEntryHelper::Instance().ActivateField(field, kind, value);
        return;
    }
    CEntryHelper::Instance().DeactivateField(field);
    if (id == kSenderNameField) {
        // Only when the user moved on within the screen, not when it closes.
        HWND focus = ::GetFocus();
        if (m_nameModified && focus && ::IsChild(m_hWnd, focus) &&
            !CNameSpacingTipDialog::ShouldSkip(ControlText(kSenderNameField)))
            ::PostMessageW(m_hWnd, kMsgNameSpacingTip, 0, 0);
        // Cleared on each departure, so the tip needs a new edit of the name before it can come
        // again.
        m_nameModified = false;
    }
    // StartCommit makes the line the pending field again; OnCommand commits it right after this
    // call.
    if (id == kSenderAddressLine && m_addressPending) {
        m_addressPending = false;
        StartCommit(id);
    }
}

// Handles three notices: watch a field again, a candidate was inserted, and the popup was closed.
// For an insertion lParam points to the choice, for a closing it holds the control id.
void CSenderPanel::OnEntryHelperNotice(int code, LPARAM lParam) {
    if (code == kEntryReactivate) {
        HWND field = reinterpret_cast<HWND>(lParam);
        const auto [kind, value] = SenderHelperKind(field ? ::GetDlgCtrlID(field) : 0);
        if (kind)
            CEntryHelper::Instance().ActivateAndRefresh(field, kind, value);
    } else if (code == kEntryInserted && lParam) {
        const auto& choice = *reinterpret_cast<const CandidateChoice*>(lParam);
        // With the flag set, the caret goes behind the inserted text and the normal delay starts.
        // Without it the line is held back until the popup closes or the field is left.
        if (choice.flag) {
            HWND field = ::GetDlgItem(m_hWnd, choice.controlId);
            if (field && ::GetFocus() == field) {
                DWORD start = 0, end = 0;
                ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                ::SendMessageW(field, EM_SETSEL, end, end);
            }
            StartCommit(choice.controlId);
        } else {
            m_addressPending = true;
        }
    } else if (code == kEntryClosed && static_cast<int>(lParam) == kSenderAddressLine && m_addressPending) {
        // Cleared first, so that StartCommit, which may commit another waiting field, does not
        // store this line as well. CommitPending then stores it without the delay.
        m_addressPending = false;
        StartCommit(kSenderAddressLine);
        CommitPending();
    }
}

// Switching off needs nothing more here. Switching on starts the helper right away if the focused
// field belongs to this kind; otherwise the next focus change does it.
void CSenderPanel::OnHelperSwitch(int id) {
    const bool on = IsChecked(m_hWnd, id);
    const int kind = id == kPlaceSwitch ? kEntrySenderAddress : kEntrySenderName;
    CEntryHelper::Instance().SetKindEnabled(kind, on);
    if (!on)
        return;
    // The field being typed in is watched at once.
    HWND focus = ::GetFocus();
    const auto [focusKind, value] = SenderHelperKind(focus && ::GetParent(focus) == m_hWnd ? ::GetDlgCtrlID(focus) : 0);
    if (focusKind == kind)
        CEntryHelper::Instance().ActivateAndRefresh(focus, kind, value);
}

// Pending text is stored first, so a typed code or address is not lost if the search gives no
// result. In that case the fields and the focus stay as they are.
void CSenderPanel::SearchPostalCode() {
    CommitPending();
    CardPostalFill fill;
    fill.postalCode = ControlText(12);
    fill.line1 = ControlText(13);
    fill.line2 = ControlText(14);
    if (!SearchPostalFields(fill))
        return;
    // Written and kept as they are, without the follow-up of typing.
    m_loading = true;
    for (const auto& [id, text] : {std::pair<int, const std::u16string*>{12, &fill.postalCode}, {13, &fill.line1},
                                   {14, &fill.line2}}) {
        ::SetDlgItemTextW(m_hWnd, id, Wide(*text).c_str());
        StoreField(id, *text, false);
    }
    m_loading = false;
    HWND next = ::GetDlgItem(m_hWnd, fill.line2.empty() ? 13 : 14);
    ::SetFocus(next);
    const int length = ::GetWindowTextLengthW(next);
    ::SendMessageW(next, EM_SETSEL, static_cast<WPARAM>(length), length);
}
