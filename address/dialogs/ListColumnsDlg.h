#pragma once
// CListColumnsDlg: which address items the list shows as columns, in which
// order, and how many stay fixed at the left ("一覧表示項目の設定"). The
// dialog edits a working copy; ApplyListColumns writes it to the book after
// OK. The send/receive button writes its choice at once.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "address/dialogs/ListColumnLayout.h"
#include "address/dialogs/NameEntryDlg.h"
#include "uilib/dialog/QxDialog.h"

class CListViewRegistrations;
class CUserSettings;

class CListColumnsDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2501;
    static constexpr int kSettingNames = 10026;
    static constexpr int kRegister = 10025;
    static constexpr int kDeleteSetting = 10027;
    static constexpr int kShownList = 10028;
    static constexpr int kHiddenList = 10029;
    static constexpr int kShow = 10030;
    static constexpr int kHide = 10031;
    static constexpr int kToTop = 10032;
    static constexpr int kUp = 10033;
    static constexpr int kDown = 10034;
    static constexpr int kFixedCount = 10036;
    static constexpr int kFixedSpin = 10473;
    static constexpr int kSendRecvColumns = 10383;
    static constexpr int kFixToSelection = 10384;
    static constexpr int kUnfix = 10385;
    static constexpr DWORD kNothingShown = 0x0F8010B9;
    static constexpr DWORD kAskDelete = 0x0F8010B8;
    static constexpr DWORD kNotRegistered = 0x0F80F4D2;
    static constexpr UINT kNameEntryTemplate = 2502;
    // The combo holds at most this many entries, "(現在の設定)" included.
    static constexpr int kMaxComboEntries = 30;

    // Without settings no registrations are offered.
    explicit CListColumnsDlg(CUserSettings* settings = nullptr, CFwWnd* parent = nullptr);
    ~CListColumnsDlg() override;

    // The setting OK confirmed (or the one the dialog shows while open).
    const CListColumnLayout& Layout() const { return m_layout; }
    // Columns a loaded registration names that the book no longer has.
    const std::vector<int>& RemovedIds() const { return m_removedIds; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Runs the registration's name entry (tests answer it in place).
    virtual INT_PTR RunNameEntry(CNameEntryDlg& entry) { return entry.DoModal(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillLists(int shownSelection, int hiddenSelection);
    void UpdateFixMarks();
    void UpdateButtons();
    int Selection(int list) const;
    void ShowSelected();
    void HideSelected();
    void Move(int (CListColumnLayout::*move)(int));
    void SetFixed(int count);
    void ChooseSendRecvColumns();
    void Enable(int id, bool enable);
    void ReadBookColumns();
    // The registration combo: its notifications, taking the chosen entry,
    // registering under a name and deleting the shown entry.
    void OnSettingNames(int code);
    void TakeChosenSetting();
    void RegisterSetting();
    void DeleteSetting();
    std::wstring ComboText(int entry) const;

    CListColumnLayout m_layout;
    std::vector<int> m_removedIds;
    std::unique_ptr<CListViewRegistrations> m_registrations;
    int m_currentIndex = 0;
    bool m_selectionConfirmed = false;
    bool m_droppedDown = false;
    bool m_filling = false;
};

// The book's columns in list order (send/receive record items left out);
// nothing when the engine cannot tell.
std::optional<std::vector<ListColumn>> ReadListColumns();
// Writes the columns' order, display states and fixed columns to the book
// with the list's drawing held; not undoable. False when nothing was written.
bool ApplyListColumns(const CListColumnLayout& layout, const std::vector<int>& removedIds = {});
