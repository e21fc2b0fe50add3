/*
 * Runs a page that shows the user's photo boxes in a viewer window, for the same three kinds of
 * host as the folder page. Requests go to the viewer as QNIVIEW_BOX_REQUEST messages and its
 * answers come back through OnViewerNotify. The selected path arrives only as such a notification,
 * so GetSelectedPath and OnViewerNotify share capturing_ and captured_ to tell a path that was
 * asked for from one the user chose. The view mode is kept in mode_ and updated from both
 * directions.
 */
#include "card/design/UnderlayPhotoBoxBrowser.h"

#include "imageviewer/ImageViewer.h"

namespace {

const wchar_t kUnderlayBoxProfile[] = L"PORTACD1.0Sitae";
const wchar_t kChooserBoxProfile[] = L"PORTACD1.0Dialog";
const wchar_t kBackgroundBoxProfile[] = L"PORTACD1.0Haikei";

}  // namespace

// Template, button and profile number are chosen by the same test, with the chooser as the
// fallback, so a new host needs a branch in each of the three.
CUnderlayPhotoBoxBrowser::CUnderlayPhotoBoxBrowser(PictureDialog host)
    : CUnderlayBrowserPage(host == PictureDialog::Underlay     ? kTemplate
                           : host == PictureDialog::Background ? kBackgroundTemplate
                                                               : kChooserTemplate,
                           host == PictureDialog::Underlay     ? kRegisterButton
                           : host == PictureDialog::Background ? kBackgroundRegisterButton
                                                               : kChooserRegisterButton,
                           host == PictureDialog::Underlay ? 94 : host == PictureDialog::Background ? 60 : 72),
      host_(host)
{
}

HWND CUnderlayPhotoBoxBrowser::CreateViewer(const RECT& rect)
{
    const bool underlay = host_ == PictureDialog::Underlay;
    const wchar_t* settings = underlay                               ? kUnderlayBoxProfile
                              : host_ == PictureDialog::Background ? kBackgroundBoxProfile
                                                                   : kChooserBoxProfile;
    HWND viewer = QNiViewWindow(70, &rect, page_, 0, settings,
                                PictureFileFilter(host_));
    if (viewer)
        SendMessageW(viewer, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_START, 0);
    return viewer;
}

void CUnderlayPhotoBoxBrowser::SetViewMode(int mode)
{
    // ViewMode answers from this copy without asking the viewer, so it must change with every mode
    // sent or reported.
    mode_ = mode;
    SendMessageW(viewer_, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_SET_MODE, mode);
}

bool CUnderlayPhotoBoxBrowser::GetSelectedPath(std::wstring& path)
{
    // Without a viewer or a selection the caller's path is left as it was.
    if (!viewer_ || !SendMessageW(viewer_, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_HAS_SELECTION, 0))
        return false;
    // The browser answers request 4 with its notification at once: caught
    // here, it closes nothing.
    capturing_ = true;
    // Emptied before the request, so that a request that brings no path yields false and not the
    // path of an earlier call.
    captured_.clear();
    SendMessageW(viewer_, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_REPORT, 1);
    capturing_ = false;
    path = captured_;
    return !path.empty();
}

void CUnderlayPhotoBoxBrowser::OnViewerNotify(int code, int value, const std::wstring& path)
{
    switch (code) {
    case QNIVIEW_BN_MODE:
        mode_ = value;
        ShowViewMode(value);
        break;
    case QNIVIEW_BN_PATH:
        // While GetSelectedPath is waiting, the path is only stored; at other times the same
        // notification means a choice and runs accept.
        if (capturing_)
            captured_ = path;
        else
            RunAccept();
        break;
    case QNIVIEW_BN_WIDTH: {
        RECT rect{};
        GetClientRect(viewer_, &rect);
        // A reported width may take the client width less 2 at most: in a client area 300 wide, a
        // value of 310 sends back 298, while 298 passes unchanged.
        if (value > rect.right - 2)
            SendMessageW(viewer_, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_WIDTH_LIMIT, rect.right - 2);
        break;
    }
    case QNIVIEW_BN_SELECTION:
        hasSelection_ = value != 0;
        break;
    default:
        break;
    }
}

void CUnderlayPhotoBoxBrowser::OnTopButton()
{
    if (viewer_)
        SendMessageW(viewer_, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_REGISTER, 1);
}

void CUnderlayPhotoBoxBrowser::SortViewer(int viewerCode)
{
    SendMessageW(viewer_, QNIVIEW_BOX_REQUEST, QNIVIEW_BOX_SORT, viewerCode);
}
