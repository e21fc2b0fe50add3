#pragma once
// CUnderlayPhotoBoxBrowser: the underlay dialog's "フォリアントの画像" page
// (template 1555): the user's photo boxes, "写真を登録..." (8151) adding
// pictures to the box shown.
#include "card/design/UnderlayBrowserPage.h"

class CUnderlayPhotoBoxBrowser : public CUnderlayBrowserPage {
public:
    static constexpr UINT kTemplate = 1555;
    static constexpr int kRegisterButton = 8151;
    CUnderlayPhotoBoxBrowser() : CUnderlayBrowserPage(kTemplate, kRegisterButton, 94) {}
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
    bool capturing_ = false;
    std::wstring captured_;
    bool hasSelection_ = false;
    int mode_ = 1;
};
