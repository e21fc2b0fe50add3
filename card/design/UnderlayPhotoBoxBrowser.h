#pragma once
// CUnderlayPhotoBoxBrowser: the "フォリアントの画像" page of the underlay
// dialog (template 1555, "写真を登録..." 8151) and of the image file chooser
// (template 1541, 8002): the user's photo boxes, the button adding pictures
// to the box shown.
#include "card/design/UnderlayBrowserPage.h"

class CUnderlayPhotoBoxBrowser : public CUnderlayBrowserPage {
public:
    static constexpr UINT kTemplate = 1555;
    static constexpr int kRegisterButton = 8151;
    static constexpr UINT kChooserTemplate = 1541;
    static constexpr int kChooserRegisterButton = 8002;
    static constexpr UINT kBackgroundTemplate = 602;
    static constexpr int kBackgroundRegisterButton = 6236;
    explicit CUnderlayPhotoBoxBrowser(PictureDialog host = PictureDialog::Underlay);
    // Asks the browser for its selection without closing anything.
    bool GetSelectedPath(std::wstring& path) override;

protected:
    HWND CreateViewer(const RECT& rect) override;
    void OnViewerNotify(int code, int value, const std::wstring& path) override;
    void OnTopButton() override;
    int ViewMode() override { return mode_; }
    void SetViewMode(int mode) override;
    void SortViewer(int viewerCode) override;
    bool StartsInProfileMode() const override { return true; }

private:
    PictureDialog host_;
    bool capturing_ = false;
    std::wstring captured_;
    bool hasSelection_ = false;
    int mode_ = 1;
};
