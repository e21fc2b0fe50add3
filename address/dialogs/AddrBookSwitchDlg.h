#pragma once
// CAddrBookSwitchDlg (住所録切替): a new address book, one of the recent
// books, the open dialog or the file search. With no recent book the
// history choice and its list are off.
#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CAddrBookSwitchDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3055;
    static constexpr int kHistoryList = 11155;
    static constexpr int kNew = 11160, kHistory = 11161, kFolder = 11162, kSearch = 11163;
    enum Choice { kChoiceNew = 0, kChoiceHistory = 1, kChoiceFolder = 2, kChoiceSearch = 3 };

    CAddrBookSwitchDlg(std::vector<std::wstring> recent, CFwWnd* parent = nullptr)
        : CQxDialog(kTemplateId, parent), m_recent(std::move(recent)) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
    }

    // After OK: the selected choice and, for the history, its path.
    int choice = kChoiceNew;
    std::wstring path;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::vector<std::wstring> m_recent;
};
