#pragma once
// CUnderlayBrowserPage: what the picture pages of the paper underlay dialog
// and of the image file chooser share: a child dialog with a label and a top button, the toolbar
// of view and sort beside the button, and the image viewer's browser
// filling the rest; whether the details view was pressed is remembered in
// the page's profile. The host learns of a chosen picture
// (double-click or Enter) through its accept call and then asks the page
// for the selection.
#include <windows.h>

#include <functional>
#include <string>

#include "card/design/ViewerToolbar.h"

// The dialog a picture page serves: its pages differ in template, top
// button, profile, the browser's settings name and the files listed.
enum class PictureDialog { Underlay, ImageChooser, Background };

class CUnderlayBrowserPage {
public:
    virtual ~CUnderlayBrowserPage();
    CUnderlayBrowserPage(const CUnderlayBrowserPage&) = delete;
    CUnderlayBrowserPage& operator=(const CUnderlayBrowserPage&) = delete;

    // The page as a child of the host; false (and no window) when the
    // template or the browser could not be made.
    bool Create(HWND host);
    HWND Window() const { return page_; }
    HWND Viewer() const { return viewer_; }
    // The host's OK, run when the browser reports a chosen picture.
    void SetAccept(std::function<void()> accept) { accept_ = std::move(accept); }
    // The host's answer to a command of the page's own controls (id, code);
    // true when it took it.
    void SetCommandHandler(std::function<bool(int, int)> handler) { command_ = std::move(handler); }
    // Told of each notice of the browser (code, value) before the page acts on it.
    void SetViewerListener(std::function<void(int, int)> listener) { listener_ = std::move(listener); }
    // The full path of the selected picture; false when none is selected.
    virtual bool GetSelectedPath(std::wstring& path) = 0;

protected:
    CUnderlayBrowserPage(UINT templateId, int topButton, WORD profileId);
    // Makes the browser in the rectangle; null on failure.
    virtual HWND CreateViewer(const RECT& rect) = 0;
    virtual void OnViewerNotify(int code, int value, const std::wstring& path) = 0;
    virtual void OnTopButton() = 0;
    // The browser's view mode (1 list, 2 details) and setting it.
    virtual int ViewMode() = 0;
    virtual void SetViewMode(int mode) = 0;
    // The browser sorts by its sort code.
    virtual void SortViewer(int viewerCode) = 0;
    // Whether the page's profile gives the browser its view mode at the
    // start (the photo boxes); otherwise the browser keeps its own.
    virtual bool StartsInProfileMode() const = 0;
    void RunAccept();
    // The browser told of its view mode: the toolbar follows.
    void ShowViewMode(int mode) { toolbar_.PressMode(mode); }
    HWND page_ = nullptr;
    HWND viewer_ = nullptr;

private:
    static INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnInit();
    RECT ViewerRect() const;
    void Layout();
    bool OnToolbarCommand(int id);
    // The toolbar's drop-down and tips; true when handled (result set).
    bool OnToolbarNotify(const NMHDR& header, LRESULT& result);

    UINT templateId_;
    int topButton_;
    WORD profileId_;
    LONG rightGap_ = 0;
    std::function<void()> accept_;
    std::function<bool(int, int)> command_;
    std::function<void(int, int)> listener_;
    CViewerToolbar toolbar_;
    std::wstring tip_;
};

// The files a page lists: the underlay takes the common picture kinds, the
// chooser every kind the card reads.
const wchar_t* PictureFileFilter(PictureDialog host);

// The first folder of pictures on a removable drive (a camera's card:
// "<drive>\DCIM"); empty when there is none.
std::wstring FindCameraPictureFolder();
