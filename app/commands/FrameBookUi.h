#pragma once
// CFrameBookUi: the address-book file routines' questions, dialogs and
// follow-up in the running main frame: message boxes by code, the file
// dialogs, the unsaved-changes condition, the caption and the recent books.
#include "app/commands/AddressBookUi.h"

class CMainFrame;

class CFrameBookUi : public IAddressBookUi {
public:
    explicit CFrameBookUi(CMainFrame& frame) : m_frame(frame) {}

    int Ask(DWORD code, const std::wstring& place01) override;
    void Show(DWORD code, const std::wstring& place01) override;
    int ChooseSaveFile(AddrSaveChoice& choice) override;
    int ChooseOpenFile(bool append, AddrOpenChoice& choice) override;
    int ChooseExportFile(std::wstring& path, int& codePage) override;
    int ChooseImportMapping(ImportMapping& mapping) override;
    int ChooseExportFields(const std::wstring& path, ExportFields& fields) override;
    int AskPassword(const std::wstring& path, std::wstring& password) override;
    int ChooseBookSwitch(int& choice, std::wstring& path) override;
    int ChooseSearchedBook(std::wstring& path) override;
    int ChooseImportFormat(const std::wstring& folder, ImportNaviFormatChoice& choice) override;
    int ChooseImportVariant(const std::wstring& folder, const std::wstring& format,
                            ImportNaviStepChoice& choice) override;
    int ChooseOtherImportFormat(const std::vector<std::wstring>& labels, ImportNaviOtherChoice& choice) override;
    int RunMailBookWizard(MailBookImport& import) override;
    int RunAddrInfoConvert(int& code) override;
    int RunSendRecvInfoConvert(bool append, CSprData& oldItems) override;
    void CheckDuplicates() override;
    bool CanConvertOldAddresses() override;
    void ConvertOldAddresses() override;
    void TakeSenders(const CSprData& senders) override;
    bool SenderForBookFile(CSprData& address) override;
    bool BookChanged() override;
    void BringToFront() override;
    void BookReplaced() override;
    void BookSaved(const std::wstring& path) override;

private:
    CMainFrame& m_frame;
};

// Entry n (1-9) of the recent address books: opened after the save
// question; a missing file is offered for removal from the list.
void OpenRecentAddressBook(CMainFrame& frame, int entry);
