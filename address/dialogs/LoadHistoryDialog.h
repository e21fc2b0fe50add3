#pragma once
// CLoadHistoryDialog (履歴詳細): the recent files with check boxes, to open
// the checked ones, or to delete them or every entry from the history.
#include <array>
#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

// The recent-file list the dialog shows and changes.
class IRecentEntries {
public:
    virtual ~IRecentEntries() = default;
    // The entries shown, up to the first empty one.
    virtual std::vector<std::wstring> Entries() = 0;
    virtual void Remove(int index) = 0;
    virtual void RemoveAll() = 0;
};

class CLoadHistoryDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 31005;
    static constexpr int kList = 4028, kOpen = 4029, kDelete = 4030, kDeleteAll = 4031, kClose = 4032;
    static constexpr DWORD kNothingChecked = 0x040102D1;
    static constexpr DWORD kDeleteQuestion = 0x040102D0;
    static constexpr int kMaxEntries = 16;

    CLoadHistoryDialog(IRecentEntries& entries, CFwWnd* parent = nullptr)
        : CQxDialog(kTemplateId, parent), m_entries(entries) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
    }

    void SetMultiOpen(BOOL on) { m_multiOpen = on != FALSE; }

    // After the dialog: whether Open chose anything, and which rows.
    bool selected = false;
    std::array<bool, kMaxEntries> selection{};
    // The entries as the dialog showed them when Open was pressed.
    std::vector<std::wstring> shown;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    HWND List() const { return ::GetDlgItem(m_hWnd, kList); }
    int RowCount() const;
    bool IsChecked(int row) const;
    int CheckedCount() const;
    void UpdateButtons();
    void OnOpen();
    void OnDelete();
    void OnDeleteAll();

    IRecentEntries& m_entries;
    bool m_multiOpen = true;
};
