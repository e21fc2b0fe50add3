#pragma once
// CPaperUnderlayDlg: "用紙下絵の設定" (template 1554), a resizable dialog
// that chooses the paper underlay of the active card: the paper's standard
// underlay, or a picture from the photo boxes (tab 0) or from a folder
// (tab 1). The underlay is a drawing aid on screen; printing leaves it out.
// Size, place and tab are remembered in profile 93.
#include <windows.h>

#include <string>

#include "card/design/PhotoBrowserTabs.h"
#include "layout/Pcx.h"

class CPaperUnderlayDlg {
public:
    static constexpr UINT kTemplate = 1554;
    static constexpr int kStandard = 8147;
    static constexpr int kOwnPicture = 8148;
    static constexpr int kTabs = 8149;
    static constexpr int kShowUnderlay = 8150;
    static constexpr int kStandardPicture = 6201;
    static constexpr int kHelp = 9;
    static constexpr UINT kStandardBitmap = 1557;
    static constexpr DWORD kNoPictureChosen = 0x0F801151;

    CPaperUnderlayDlg(HWND parent, PCXDOC doc);
    ~CPaperUnderlayDlg();
    // IDOK after setting the underlay, IDCANCEL without change.
    INT_PTR Run();

    // The dialog's window while it runs (tests).
    HWND Window() const { return dialog_; }
    // The page of a tab, made on first use; null when it could not be made.
    CUnderlayBrowserPage* Page(int tab);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void ShowForChoice();
    void OnOk();
    void SaveProfile();

    HWND parent_;
    HWND dialog_ = nullptr;
    PCXDOC doc_;
    CPhotoBrowserTabs tabs_{PictureDialog::Underlay, kTabs, kHelp};
    HBITMAP standardBitmap_ = nullptr;
};
