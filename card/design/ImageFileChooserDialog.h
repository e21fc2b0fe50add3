#pragma once
// CImageFileChooserDialog: "画像ファイルを選択してください" (template 1540),
// a resizable dialog that picks one picture file from the photo boxes
// (tab 0) or from a folder (tab 1) and gives its full path. A caller may
// give it a title of its own. Place, size and tab come back from profile 71.
#include <windows.h>

#include <string>

#include "card/design/PhotoBrowserTabs.h"

class CImageFileChooserDialog {
public:
    static constexpr UINT kTemplate = 1540;
    static constexpr int kTabs = 8121;
    static constexpr int kHelp = 9;
    static constexpr DWORD kNoPictureChosen = 0x0F801151;
    static constexpr DWORD kHelpPhotoBoxes = 11005;
    static constexpr DWORD kHelpFolder = 11103;

    explicit CImageFileChooserDialog(HWND parent);
    // Replaces the caption when not empty; set before Run.
    void SetTitle(std::wstring title) { title_ = std::move(title); }
    // IDOK with Result() the chosen picture, IDCANCEL with it empty.
    INT_PTR Run();
    const std::wstring& Result() const { return result_; }

    // While it runs (tests).
    HWND Window() const { return dialog_; }
    CUnderlayBrowserPage* Page(int tab) { return tabs_.Page(tab); }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    void ShowTab(int tab);
    void OnOk();
    void SaveProfile();

    HWND parent_;
    HWND dialog_ = nullptr;
    std::wstring title_;
    std::wstring result_;
    CPhotoBrowserTabs tabs_{PictureDialog::ImageChooser, kTabs, kHelp};
};
