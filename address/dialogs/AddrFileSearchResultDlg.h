#pragma once
// CAddrFileSearchResultDlg: the address-book files a search found; 読込
// hands back the selected one. It can be made larger than it opens, not
// smaller, and opens again at the size it was closed at.
#include <string>
#include <vector>

#include "address/dialogs/WindowRectProfile.h"
#include "uilib/dialog/QxDialog.h"

class CAddrFileSearchResultDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3064;
    static constexpr int kResultList = 11155;
    static constexpr WORD kProfileId = 117;

    CAddrFileSearchResultDlg(std::vector<std::wstring> found, CFwWnd* parent = nullptr)
        : CQxDialog(kTemplateId, parent), m_found(std::move(found)),
          m_profile(kProfileId, CWindowRectProfile::Order::LeftTopRightBottom) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
    }

    // After OK: the chosen file.
    std::wstring path;

protected:
    FW_DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();

private:
    std::vector<std::wstring> m_found;
    CWindowRectProfile m_profile;
    SIZE m_minimum{};
    SIZE m_client{};
};
