#pragma once
// CGroupFilterDlg (グループ絞り込み): a modeless, resizable window in which
// the user ticks groups and narrows the list to the records in all of them
// (AND) or in any (OR). The ticks are the groups' own filter marks, so they
// outlive the window; the caption carries the record counts and follows
// them while the window is open (the engine's count notice calls
// UpdateCaption).
#include <functional>
#include <string>

#include "services/settings/DialogProfile.h"
#include "uilib/dialog/QxDialog.h"

// Dialog profile 23: the method, then where the window was last.
class CGroupFilterProfile : public CDialogProfile {
public:
    CGroupFilterProfile();
    void ExchangeItem(int item, int kind, int mode) override;
    int method = 0;  // 0 AND, 1 OR
    int left = 0, top = 0, width = 0, height = 0;
};

class CGroupFilterDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 2511;
    static constexpr int kGroupList = 10171, kMethodBox = 10172, kAnd = 10173, kOr = 10174;
    static constexpr int kRun = 10414, kClear = 10415;
    static constexpr DWORD kNoGroupTicked = 0x0F8010DA;
    static constexpr UINT kClearCommand = 32876;  // グループ絞り込み解除, run by the main window

    // refreshPanes: the panes show the filtered list; closeRequest: the
    // owner destroys the window (it keeps the one instance).
    CGroupFilterDlg(std::function<void()> refreshPanes, std::function<void()> closeRequest);

    // Refills the list from the groups' marks (after groups change).
    void FillGroups();
    // "グループ絞り込み (n件)" or "(shown/all件)".
    void UpdateCaption();
    void UpdateButtons();
    bool ExecuteGroupFilter();

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnCancel() override;
    void OnClose();
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);

private:
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    bool AnyTicked() const;
    void PlaceWindow();

    std::function<void()> m_refreshPanes;
    std::function<void()> m_closeRequest;
    CGroupFilterProfile m_profile;
    HWND m_grip = nullptr;
    SIZE m_minimum{};
    SIZE m_client{};
    bool m_filling = false;
    std::wstring m_caption;
};
