#pragma once
// CUnderlayFolderBrowser: the "フォルダから選択" page of the underlay dialog
// (template 1556, starting in the program's "用紙の下絵" folder, "デジカメ"
// 8178) and of the image file chooser (template 1542, 6321): the picture
// files of a folder; the button goes to a camera's pictures.
#include "card/design/UnderlayBrowserPage.h"

class CUnderlayFolderBrowser : public CUnderlayBrowserPage {
public:
    static constexpr UINT kTemplate = 1556;
    static constexpr int kCameraButton = 8178;
    static constexpr UINT kChooserTemplate = 1542;
    static constexpr int kChooserCameraButton = 6321;
    static constexpr UINT kBackgroundTemplate = 627;
    static constexpr int kBackgroundCameraButton = 6320;
    static constexpr DWORD kNoCameraFolder = 0x0F8011D4;
    explicit CUnderlayFolderBrowser(PictureDialog host = PictureDialog::Underlay);
    bool GetSelectedPath(std::wstring& path) override;

    // The folder the page starts in: "<program folder>\用紙の下絵"; empty
    // when the program's folder is unknown.
    static std::wstring StartFolder();

protected:
    HWND CreateViewer(const RECT& rect) override;
    void OnViewerNotify(int code, int value, const std::wstring& path) override;
    void OnTopButton() override;
    int ViewMode() override;
    void SetViewMode(int mode) override;
    void SortViewer(int viewerCode) override;
    bool StartsInProfileMode() const override { return false; }

private:
    PictureDialog host_;
};
