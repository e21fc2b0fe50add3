#pragma once
// CAddrFileSearchDlg (住所録ファイル検索): where to look for address-book
// files, all drives or one; 検索開始 runs the search under the progress
// window and closes the dialog when something was found.
#include <functional>
#include <string>
#include <vector>

#include "address/dialogs/FileSearchProgress.h"
#include "uilib/dialog/QxDialog.h"

class CAddrFileSearchDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3062;
    static constexpr int kPlaceCombo = 11133;
    static constexpr DWORD kDriveNotReady = 0x0F8011B9;
    static constexpr DWORD kNothingFound = 0x0F8011BA;
    // The search over the roots ("C:\" ...); what it found.
    using Searcher = std::function<std::vector<std::wstring>(const std::vector<std::wstring>&, IFileSearchProgress&)>;

    explicit CAddrFileSearchDlg(Searcher searcher, CFwWnd* parent = nullptr)
        : CQxDialog(kTemplateId, parent), m_searcher(std::move(searcher)) {
        m_wDialogOptions |= kDialogNoWindowless;  // items stay windows, worked by id
    }

    const std::vector<std::wstring>& Found() const { return m_found; }

    // The combo's text of a drive ("C: [ ラベル ]"); empty for a drive that is
    // not offered (network and unknown kinds).
    static std::wstring DriveEntry(int drive);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The drives of the mask worth searching; a chosen drive that is not
    // ready is offered again.
    DWORD UsableDrives(DWORD mask, bool chosenAlone);

    Searcher m_searcher;
    std::vector<std::wstring> m_found;
};
