/*
 * Gives the book file routines their user interface in the main frame: it runs each dialog, turns
 * its result into a small answer code and copies the choices back only when the user confirmed.
 * The codes are 1 for OK, 2 for cancelled and -1 for a failure, with 3 added for the import
 * navigator. Other methods show messages, pass senders to and from the settings, and tell the
 * frame when the book was replaced or saved. OpenRecentAddressBook builds such an object itself to
 * open an entry of the recent list.
 */
#include "app/commands/FrameBookUi.h"

#include <filesystem>

#include "address/assist/SenderTransfer.h"
#include "address/dialogs/AddrBookSwitchDlg.h"
#include "address/dialogs/AddrFileSearchDlg.h"
#include "address/dialogs/AddrFileSearchResultDlg.h"
#include "address/dialogs/AddrSaveDetailDlg.h"
#include "filer/DocPasswordDialog.h"
#include "address/dialogs/FieldMappingDlg.h"
#include "address/dialogs/ImportNaviDlg.h"
#include "services/commands/StartFlags.h"
#include "address/dialogs/ImportNaviOtherDlg.h"
#include "address/importers/MailBookImportWizard.h"
#include "address/dialogs/ImportNaviStepDlg.h"
#include "address/dialogs/OldBookConversion.h"
#include "address/dialogs/SaveFieldsDlg.h"
#include "app/commands/AddressBookOpen.h"
#include "app/commands/AddressFileDialogs.h"
#include "app/commands/AddressFileSearch.h"
#include "app/commands/AddressSaveTarget.h"
#include "app/commands/AddressBookSave.h"
#include "app/commands/BookPasswordPrompt.h"
#include "app/commands/FrameBookCommandUi.h"
#include "app/commands/RecentBooks.h"
#include "app/commands/StartAddressBook.h"
#include "commands/CommandIds.h"
#include "services/content/FileHelpers.h"
#include "services/content/RecentFileList.h"
#include "app/frame/MainFrame.h"
#include "services/panes/PaneRefresh.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr DWORD kRecentMissing = 0x0F8011E4;
constexpr DWORD kAskAddSender = 0x0F801126;
// The key under which book paths are kept in the recent list. BookSaved writes with it and
// OpenRecentAddressBook selects it before reading, so both must use the same value.
constexpr int kAddressBookList = 2;

CRecentFileList* RecentList() { return GetRecentList(); }

// A modal dialog's answer as the file routines take it: 1 OK, 2 cancelled,
// -1 the dialog could not run.
int DialogResult(INT_PTR result) { return result == IDOK ? 1 : result == IDCANCEL ? 2 : -1; }

// The navigator's dialogs end with 3 when their lists cannot be used.
int NaviDialogResult(INT_PTR result) { return result == 3 ? 3 : DialogResult(result); }

constexpr UINT kOldAddressConversion = 34948;  // 旧住所一括変換

// The details of the save (詳細) and, for a new password, its second entry;
// 2 when the user backed out of either.
int ChooseSaveDetails(CMainFrame& frame, AddrSaveChoice& choice) {
    // Copied before the dialog runs, because the folder is needed again when the path is put back
    // together with a possibly new file name.
    const std::filesystem::path target(choice.path);
    CAddrSaveDetailDlg details(&frame);
    details.folder = target.parent_path().wstring();
    details.fileName = target.filename().wstring();
    details.title = choice.title;
    details.keyword = choice.keyword;
    details.keepPassword = choice.keepPassword;
    // The password box starts ticked both for a kept password and for one already entered in this
    // choice.
    details.passwordOn = choice.keepPassword || !choice.password.empty();
    details.readOnly = choice.compulsory;
    for (;;) {
        const int result = DialogResult(details.DoModal());
        // Backing out here leaves choice as it came, since nothing is written to it before the
        // loop ends.
        if (result != 1)
            return result;
        // Only a new password needs a second entry; no password, or keeping the present one, goes
        // straight on.
        if (!details.passwordOn || details.keepPassword)
            break;
        // Anything but OK in the second entry runs the details dialog again, on the same object
        // with its fields as they stand.
        filer::CDocPasswordDialog confirm(details.password, &frame);
        if (confirm.DoModal() == IDOK)
            break;
        // Back to the details, as the save dialog stays open on a refusal.
    }
    // Only the name can change, not the folder: D:\Books\a.x renamed to b.x gives D:\Books\b.x.
    choice.path = (target.parent_path() / details.fileName).wstring();
    choice.title = details.title;
    choice.keyword = details.keyword;
    choice.keepPassword = details.keepPassword;
    // Wiped first in every case, so choice.password ends up empty when the password is switched
    // off or the present one is kept.
    WipePassword(choice.password);
    if (details.passwordOn && !details.keepPassword)
        choice.password = details.password;
    choice.compulsory = details.readOnly;
    return 1;
}

// The texts of the n-th displayed record (1-based) for the items.
bool DisplayedRecordTexts(int n, const std::vector<int>& items, std::vector<std::wstring>& texts) {
    // Turns the position in the displayed list into a record id; a result of 0 or less makes the
    // whole call fail, with texts left untouched.
    const int rid = ADL_ChgRdno2Rid(n, -3, -3, -1);
    if (rid <= 0)
        return false;
    texts.clear();
    for (int item : items) {
        CSprData value;
        // An item that cannot be read adds an empty text instead of being skipped, so that
        // texts[i] still belongs to items[i].
        const bool read = ADL_GetRecordItem(rid, 2, item, value) != 0;
        const CSprString text = read ? value.ToText() : CSprString();
        texts.emplace_back(text.View().begin(), text.View().end());
    }
    return true;
}

}  // namespace

int CFrameBookUi::ChooseImportMapping(ImportMapping& mapping) {
    CFieldMappingDlg dialog(mapping.fileName, mapping.itemNames, mapping.records, &m_frame);
    // A column without a target goes in with part 0, whatever part the mapping held for it.
    for (const ImportColumnChoice& choice : mapping.columns)
        dialog.columns.push_back({choice.target, choice.target ? choice.part : 0});
    dialog.skipFirstRow = mapping.skipFirstRow;
    dialog.joinable = mapping.joinable;
    dialog.targetItems = mapping.items;
    const INT_PTR result = dialog.DoModal();
    // A record the dialog could not read gives -1, the same answer as a dialog that could not run.
    if (result == CFieldMappingDlg::kUnreadableRecord)
        return -1;
    if (result != IDOK)
        return DialogResult(result);
    // The columns are replaced only after OK; on the other ways out the caller's mapping is
    // unchanged.
    mapping.columns.clear();
    for (const CFieldMappingDlg::Assignment& assigned : dialog.columns)
        mapping.columns.push_back({assigned.target, assigned.slot, assigned.spaceAfter});
    mapping.skipFirstRow = dialog.skipFirstRow;
    return 1;
}

int CFrameBookUi::ChooseExportFields(const std::wstring& path, ExportFields& fields) {
    // The dialog's callback refers to this local copy, which is declared before the dialog and so
    // outlives it.
    const std::vector<int> items = fields.items;
    CSaveFieldsDlg dialog(path, fields.itemNames, ADL_GetRecordCount(-3, -3, -1),
                          [&items](int n, std::vector<std::wstring>& texts) {
                              return DisplayedRecordTexts(n, items, texts);
                          },
                          &m_frame);
    dialog.header = fields.header;
    const INT_PTR result = dialog.DoModal();
    if (result == CSaveFieldsDlg::kUnreadableRecord)
        return -1;
    if (result != IDOK)
        return DialogResult(result);
    fields.chosen.clear();
    // The dialog counts fields from 0 and ExportFields from 1: fields 0 and 2 are stored as 1 and
    // 3.
    for (int field : dialog.Chosen())
        fields.chosen.push_back(field + 1);
    fields.header = dialog.header;
    return 1;
}

int CFrameBookUi::AskPassword(const std::wstring& path, std::wstring& password) {
    return AskBookPassword(m_frame.m_hWnd, path, password);
}

// Offers the recent address books; choice and path are set only when the answer is 1.
int CFrameBookUi::ChooseBookSwitch(int& choice, std::wstring& path) {
    CAddrBookSwitchDlg dialog(RecentAddressBooks(), &m_frame);
    const int result = DialogResult(dialog.DoModal());
    if (result == 1) {
        choice = dialog.choice;
        path = dialog.path;
    }
    return result;
}

int CFrameBookUi::ChooseImportFormat(const std::wstring& folder, ImportNaviFormatChoice& choice) {
    CImportNaviDlg dialog(folder, &m_frame);
    // Result 3 is passed on as 3 here, where DialogResult alone would turn it into -1.
    const int result = NaviDialogResult(dialog.DoModal());
    if (result == 1)
        choice = {dialog.howto, dialog.section};
    return result;
}

int CFrameBookUi::ChooseImportVariant(const std::wstring& folder, const std::wstring& format,
                                      ImportNaviStepChoice& choice) {
    CImportNaviStepDlg dialog(folder, format, &m_frame);
    const int result = NaviDialogResult(dialog.DoModal());
    if (result == 1)
        choice = {dialog.type, dialog.append};
    return result;
}

int CFrameBookUi::ChooseOtherImportFormat(const std::vector<std::wstring>& labels, ImportNaviOtherChoice& choice) {
    CImportNaviOtherDlg dialog(labels, &m_frame);
    const int result = DialogResult(dialog.DoModal());
    if (result == 1)
        choice = {dialog.kind, dialog.position, dialog.append};
    return result;
}

// The records are taken out of the wizard before it is destroyed at the end of this call; import
// stays untouched unless the wizard ended with OK.
int CFrameBookUi::RunMailBookWizard(MailBookImport& import) {
    qn::importers::CMailBookImportWizard wizard(&m_frame);
    const int result = DialogResult(wizard.DoModal());
    if (result != 1)
        return result;
    import.records = wizard.TakeRecords();
    import.duplicateCheck = wizard.DuplicateCheckWanted();
    return 1;
}

int CFrameBookUi::RunAddrInfoConvert(int& code) {
    // The leading :: is needed: without it the name would find this member, which takes only the
    // code.
    return DialogResult(::RunAddrInfoConvert(code, &m_frame));
}

int CFrameBookUi::RunSendRecvInfoConvert(bool append, CSprData& oldItems) {
    return DialogResult(::RunSendRecvInfoConvert(append, oldItems, &m_frame));
}

void CFrameBookUi::CheckDuplicates() {
    // Sent, not posted, so the duplicate check has run by the time this method returns.
    if (m_frame.m_hWnd)
        ::SendMessageW(m_frame.m_hWnd, WM_COMMAND, ID_重複データのチェック, 0);
}

// The conversion's command is greyed while it cannot run (and it is not
// built yet); nor is it offered while the frame starts or closes, nor while
// the import or the deposit the start screen asked for runs.
bool CFrameBookUi::CanConvertOldAddresses() {
    CW2CmdStatus& status = m_frame.GetCmdStatus();
    // Either start flag is enough to refuse, before the window or the command status is looked at.
    if (m_frame.m_nStartFlags & (kStartFlagImport | kStartFlagDeposit))
        return false;
    return m_frame.m_hWnd && m_frame.m_nClosing == 0 && ::IsWindowVisible(m_frame.m_hWnd) && status.IsAttached() &&
           status.QueryCommand(kOldAddressConversion) == 1;
}

// Posted, so the caller carries on first and the command is handled later from the message queue.
void CFrameBookUi::ConvertOldAddresses() { m_frame.PostMessage(WM_COMMAND, kOldAddressConversion, 0); }

// Runs two dialogs in turn: the search, then the list of what it found. Backing out of either
// returns its code and leaves path alone.
int CFrameBookUi::ChooseSearchedBook(std::wstring& path) {
    CAddrFileSearchDlg search(
        [](const std::vector<std::wstring>& roots, IFileSearchProgress& progress) {
            return SearchAddressBookFiles(roots, progress).paths;
        },
        &m_frame);
    if (const int result = DialogResult(search.DoModal()); result != 1)
        return result;
    CAddrFileSearchResultDlg found(search.Found(), &m_frame);
    const int result = DialogResult(found.DoModal());
    if (result == 1)
        path = found.path;
    return result;
}

int CFrameBookUi::Ask(DWORD code, const std::wstring& place01) {
    // Every question names its subject under one insert name.
    const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(WideToCp932(place01).c_str())},
                                       {CString("FILE"), CString(WideToCp932(place01).c_str())}};
    // The same text is supplied as PLACE01 and as FILE, so a question may use either name.
    return AskMessageCode(code, inserts);
}

void CFrameBookUi::Show(DWORD code, const std::wstring& place01) {
    const QxMessageInsert insert{CString("PLACE01"), CString(WideToCp932(place01).c_str())};
    ShowMessageCode(code, std::span<const QxMessageInsert>(&insert, 1));
}

int CFrameBookUi::ChooseSaveFile(AddrSaveChoice& choice) {
    // The details follow the file dialog, once its questions about the name
    // are answered: they may still rename the file and ask for the password.
    OpenBookFile open;
    // The open book's path and editability are read before the dialog starts, because the check of
    // the chosen target compares against them.
    GetAddressFilePath(open.path);
    open.editable = ADL_GetFileEditable() != 0;
    // The callback runs inside the dialog call, so taking open by reference is sound; it must not
    // be kept for later use.
    const int chosen = RunAddrFileSaveDialog(m_frame.m_hWnd, choice, [this, &open](const std::wstring& path, int target) {
        return CheckAddressSaveTarget(*this, path, target, open);
    });
    // The details dialog follows only a chosen file; any other result goes back to the caller as
    // it is.
    return chosen == 1 ? ChooseSaveDetails(m_frame, choice) : chosen;
}

int CFrameBookUi::ChooseOpenFile(bool append, AddrOpenChoice& choice) {
    return RunAddrFileOpenDialog(m_frame.m_hWnd, append, choice);
}

int CFrameBookUi::ChooseExportFile(std::wstring& path, int& codePage) {
    return RunAddrExportDialog(m_frame.m_hWnd, path, codePage);
}

void CFrameBookUi::TakeSenders(const CSprData& senders) {
    CUserSettings* settings = m_frame.GetUserSettings();
    if (!settings)
        return;
    // The callback is asked about a person and decides whether that sender is added; the returned
    // list tells whether the sender panes need a refresh at all.
    const std::vector<std::u16string> added = AddSendersFromAddressRecords(
        *settings, senders, [this](const std::u16string& person) {
            // Only "no" keeps a sender out.
            return Ask(kAskAddSender, std::wstring(person.begin(), person.end())) != kAnswerNo;
        });
    // The sender screen lists the new ones; the sender in use stays.
    if (!added.empty())
        RefreshSenderPanes(m_frame.GetScreenManager());
}

bool CFrameBookUi::SenderForBookFile(CSprData& address) {
    CUserSettings* settings = m_frame.GetUserSettings();
    // Without user settings the answer is false and address is not touched.
    return settings && CurrentSenderAsAddressRecord(*settings, address);
}

bool CFrameBookUi::BookChanged() { return m_frame.AddressBookChanged(); }

void CFrameBookUi::BringToFront() {
    // A minimised window is restored first, since bringing it to the foreground alone would leave
    // it minimised.
    if (::IsIconic(m_frame.m_hWnd))
        ::ShowWindow(m_frame.m_hWnd, SW_RESTORE);
    ::SetForegroundWindow(m_frame.m_hWnd);
}

// Another book, or new records: the panes show the record the list stands
// on (the record id may be the old book's, so no move would tell them).
void CFrameBookUi::BookReplaced() {
    // The frame is told before the panes are refreshed, so they re-read their record after it has
    // dealt with the new book.
    m_frame.AddressBookReplaced();
    CFrameBookCommandUi(m_frame).RefreshAllPanes(1, 0);
}

// Records the path in two places, the recent list and the start book setting, and skips either one
// when it is not available. The panes are not refreshed here, unlike in BookReplaced.
void CFrameBookUi::BookSaved(const std::wstring& path) {
    if (CRecentFileList* list = RecentList())
        AddToRecentFiles(*list, path, kAddressBookList);
    // The next start opens the book last opened or saved.
    if (CUserSettings* settings = m_frame.GetUserSettings())
        KeepStartAddressBook(*settings, path);
    m_frame.AddressBookReplaced();
}

// Entry counts from 1, while the list counts from 0: entry 1 reads PathAt(0). An entry outside the
// list does nothing.
void OpenRecentAddressBook(CMainFrame& frame, int entry) {
    CRecentFileList* list = RecentList();
    if (!list || entry < 1 || entry > list->GetSize())
        return;
    // The list is switched to the address books and read again before the path is taken, so that
    // the index applies to book entries and not to another key's.
    list->SelectKey(kAddressBookList);
    list->ReadList();
    const std::wstring path = list->PathAt(entry - 1);
    if (path.empty())
        return;
    CFrameBookUi ui(frame);
    std::error_code error;
    // With the error code argument a failed check, such as an unreachable drive, gives false
    // instead of throwing and is handled like a missing file.
    if (std::filesystem::is_regular_file(std::filesystem::path(path), error)) {
        OpenAddressBookWithQuery(ui, path);
        return;
    }
    // Only answer 5 removes the entry; any other keeps it for a later try.
    if (ui.Ask(kRecentMissing, path) == 5) {
        list->Remove(entry - 1);
        // Writes the shortened list back; without this the removal would last only until the next
        // ReadList.
        list->WriteList();
    }
}
