#pragma once
// "Homenestの変更": moves the file dialogs' home folder. The folder is typed,
// browsed for, reset to its default or taken from the folder the file
// dialog shows; OK checks that it can hold files (offering to make a folder
// that does not exist) before it is kept.
#include <string>

#include "uilib/dialog/QxDialog.h"

namespace filer {

class CFilerEnumWnd;

class CMoveHomenestDialog : public CQxDialog {
public:
    static constexpr UINT kTemplate = 31052;
    enum : int {
        kIdCaption = 2094, kIdPlace = 2096, kIdBrowse = 2097, kIdDefault = 2098, kIdCurrent = 2099,
    };
    enum : DWORD {
        kMsgCannotHold = 0x040102C1, kMsgAskCreate = 0x04010622, kMsgAskNotWritable = 0x04010623,
    };

    // listing: the file dialog's folder listing, or null.
    explicit CMoveHomenestDialog(CFilerEnumWnd* listing, CFwWnd* parent = nullptr);
    // DoModal answers 1 when the home folder was moved (or confirmed).
    const std::wstring& Place() const { return m_place; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Offer(const std::wstring& folder);
    bool CheckFolder(const std::wstring& folder);
    void StayOnEdit();

    CFilerEnumWnd* m_listing = nullptr;
    std::wstring m_place;
};

}  // namespace filer
