#include "app/commands/FrameBookUi.h"

#include <filesystem>

#include "app/commands/AddressBookOpen.h"
#include "app/commands/AddressFileDialogs.h"
#include "app/content/FileHelpers.h"
#include "app/content/RecentFileList.h"
#include "app/frame/MainFrame.h"
#include "framework/FwWinApp.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/text/WideString.h"

namespace {

constexpr DWORD kRecentMissing = 0x0F8011E4;
constexpr int kAddressBookList = 2;

CRecentFileList* RecentList() {
    CFwWinApp* app = FwGetApp();
    return app ? dynamic_cast<CRecentFileList*>(app->m_pRecentFileList) : nullptr;
}

}  // namespace

int CFrameBookUi::Ask(DWORD code, const std::wstring& place01) {
    // Every question names its subject under one insert name.
    const QxMessageInsert inserts[] = {{CString("PLACE01"), CString(WideToCp932(place01).c_str())},
                                       {CString("FILE"), CString(WideToCp932(place01).c_str())}};
    return AskMessageCode(code, inserts);
}

void CFrameBookUi::Show(DWORD code, const std::wstring& place01) {
    const QxMessageInsert insert{CString("PLACE01"), CString(WideToCp932(place01).c_str())};
    ShowMessageCode(code, std::span<const QxMessageInsert>(&insert, 1));
}

int CFrameBookUi::ChooseSaveFile(AddrSaveChoice& choice) { return RunAddrFileSaveDialog(m_frame.m_hWnd, choice); }

int CFrameBookUi::ChooseOpenFile(bool append, AddrOpenChoice& choice) {
    return RunAddrFileOpenDialog(m_frame.m_hWnd, append, choice);
}

int CFrameBookUi::ChooseImportFile(std::wstring& path) { return RunAddrImportDialog(m_frame.m_hWnd, path); }

int CFrameBookUi::ChooseExportFile(std::wstring& path, int& codePage) {
    return RunAddrExportDialog(m_frame.m_hWnd, path, codePage);
}

bool CFrameBookUi::BookChanged() { return m_frame.AddressBookChanged(); }

void CFrameBookUi::BringToFront() {
    if (::IsIconic(m_frame.m_hWnd))
        ::ShowWindow(m_frame.m_hWnd, SW_RESTORE);
    ::SetForegroundWindow(m_frame.m_hWnd);
}

void CFrameBookUi::BookReplaced() { m_frame.AddressBookReplaced(); }

void CFrameBookUi::BookSaved(const std::wstring& path) {
    if (CRecentFileList* list = RecentList())
        AddToRecentFiles(*list, WideToCp932(path).c_str(), kAddressBookList);
    m_frame.AddressBookReplaced();
}

void OpenRecentAddressBook(CMainFrame& frame, int entry) {
    CRecentFileList* list = RecentList();
    if (!list || entry < 1 || entry > list->GetSize())
        return;
    list->SelectKey(kAddressBookList);
    list->ReadList();
    const std::wstring path = Cp932ToWide((*list)[entry - 1].GetString());
    if (path.empty())
        return;
    CFrameBookUi ui(frame);
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::path(path), error)) {
        OpenAddressBookWithQuery(ui, path);
        return;
    }
    if (ui.Ask(kRecentMissing, path) == 5) {
        list->Remove(entry - 1);
        list->WriteList();
    }
}
