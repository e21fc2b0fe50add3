#pragma once
// CMailBookImportWizard (メールアドレス帳取り込み, 2531): a mail program's
// address book read through its module in three pages shown in turn in the
// same frame (the programs, their users and accounts, the groups with a
// preview). Ends with 1 and the records to import, or 2.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "address/importers/MailBookModule.h"
#include "address/importers/core/MailBookComposition.h"
#include "address/importers/core/MailBookFieldTable.h"
#include "address/importers/core/MailRecordTable.h"
#include "uilib/dialog/QxDialog.h"

namespace qn::importers {

class CMailBookImportWizard : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2531;
    static constexpr int kBack = 10441, kModuleList = 10442, kAccountTree = 10443, kGroupList = 10444,
                         kPreview = 10445, kUncheckAll = 10446, kNameBlank = 10447, kDuplicateCheck = 10448;
    static constexpr int kPageCount = 3;

    // modulePath: the file of the module at an index (the installed ones by default).
    explicit CMailBookImportWizard(CFwWnd* parent = nullptr,
                                   std::function<std::wstring(int)> modulePath = nullptr);
    ~CMailBookImportWizard() override;

    // After OK.
    // Per address taken, the item texts in the order of MailBookFieldTable.
    const CMailRecordTable& Records() const { return m_records; }
    CMailRecordTable TakeRecords() { return std::move(m_records); }
    bool DuplicateCheckWanted() const { return m_duplicateCheck; }
    // The page shown (0-2), and its window.
    int Page() const { return m_page; }
    HWND PageWindow(int page) const { return m_pages[static_cast<std::size_t>(page)]; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:

    bool ShowPage(int page);
    void UpdateFrameButtons();
    void FillModuleList();
    void RefreshListNext();
    bool LoadChosenModule();
    bool HasSomethingToChoose();
    void FillTree();
    void EmptyTree();
    void UpdateTreeNext();
    void TakeTreeSelection();
    bool PasswordPasses();
    void EnterGroupPage();
    void TellReadNotes();
    void FillGroupList();
    void AddGroup(MailBookHandle object, HWND list, int& width);
    void FillPreview();
    MailBookHandle LineGroup(int line) const;
    void TakeAddresses(MailBookHandle group, std::set<int>& taken, const MailBookRecordOptions& options);
    bool CollectRecords(int& taken);
    void Next();
    void Back();
    void UnloadModule();
    // The options of the composition as the page and the book stand.
    MailBookRecordOptions RecordOptions() const;
    std::u16string Compose(std::size_t row, MailBookHandle address, const MailBookRecordOptions& options);
    int Module() const { return m_moduleIndex; }

    std::function<std::wstring(int)> m_modulePath;
    CMailBookModule m_module;
    int m_moduleIndex = -1;
    MailBookHandle m_user = 0, m_account = 0, m_book = 0;
    int m_page = 0;
    std::array<HWND, kPageCount> m_pages{};
    bool m_accountPageShown = false;
    std::vector<MailBookHandle> m_groups;  // line n >= 1 of the group list
    int m_nameStyle = 0;
    CMailRecordTable m_records;
    bool m_duplicateCheck = false;
};

}  // namespace qn::importers
