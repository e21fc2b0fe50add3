/*
 * Runs a page that shows a folder's picture files in a viewer window and turns the viewer's
 * reports into actions of the dialog. One class serves three kinds of host: the value given to the
 * constructor picks the template, top button and profile number, and later the starting folder,
 * file filter and settings name. CreateViewer makes the window; the other methods talk to it with
 * QNIVIEW_FOLDER_REQUEST messages, the request in wParam and its argument in lParam. A choosing
 * click or key leads through OnViewerNotify to GetSelectedPath, and RunAccept follows only when a
 * file is selected.
 */
#include "card/design/UnderlayFolderBrowser.h"

#include <cwctype>
#include <vector>

#include "imageviewer/ImageViewer.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/dialog/QxMessageBox.h"

namespace {

// One settings name for each kind of host, handed to QNiViewFolder. They differ from the names the
// photo box page passes, so the two viewers do not share one.
const wchar_t kUnderlayFolderProfile[] = L"PORTACD1.0SitaeFiler";
const wchar_t kChooserFolderProfile[] = L"PORTACD1.0DialogFiler";
const wchar_t kBackgroundFolderProfile[] = L"PORTACD1.0HaikeiFiler";

// A host that is neither Underlay nor Background counts as the chooser here and in the two
// switches below; the three must agree, so that template, button and profile number belong
// together.
UINT TemplateOf(PictureDialog host)
{
    switch (host) {
    case PictureDialog::Underlay: return CUnderlayFolderBrowser::kTemplate;
    case PictureDialog::Background: return CUnderlayFolderBrowser::kBackgroundTemplate;
    default: return CUnderlayFolderBrowser::kChooserTemplate;
    }
}

int ButtonOf(PictureDialog host)
{
    switch (host) {
    case PictureDialog::Underlay: return CUnderlayFolderBrowser::kCameraButton;
    case PictureDialog::Background: return CUnderlayFolderBrowser::kBackgroundCameraButton;
    default: return CUnderlayFolderBrowser::kChooserCameraButton;
    }
}

WORD ProfileOf(PictureDialog host)
{
    switch (host) {
    case PictureDialog::Underlay: return 95;
    case PictureDialog::Background: return 70;
    default: return 73;
    }
}

}  // namespace

// The base is built before host_ is set, so the helpers work on the parameter and not on the
// member.
CUnderlayFolderBrowser::CUnderlayFolderBrowser(PictureDialog host)
    : CUnderlayBrowserPage(TemplateOf(host), ButtonOf(host), ProfileOf(host)),
      host_(host)
{
}

std::wstring CUnderlayFolderBrowser::StartFolder()
{
    const std::wstring program = GetProgramFolderPath();
    // An unknown program folder must stay empty: adding the subfolder to it would give a path from
    // the root of the current drive.
    return program.empty() ? std::wstring() : program + L"\\用紙の下絵";
}

HWND CUnderlayFolderBrowser::CreateViewer(const RECT& rect)
{
    // Only the underlay's pictures have a folder of their own to start in.
    const bool underlay = host_ == PictureDialog::Underlay;
    // param.startFolder points into this string, so it has to live until QNiViewFolder has
    // returned.
    const std::wstring start = underlay ? StartFolder() : std::wstring();
    QNIVIEW_FOLDERPARAM param{};
    param.size = sizeof param;
    param.filter = PictureFileFilter(host_);
    // A host without a starting folder, or an unknown program folder, is passed as null and not as
    // an empty string.
    param.startFolder = start.empty() ? nullptr : start.c_str();
    const wchar_t* settings = underlay                               ? kUnderlayFolderProfile
                              : host_ == PictureDialog::Background ? kBackgroundFolderProfile
                                                                   : kChooserFolderProfile;
    HWND viewer = QNiViewFolder(0, &param, 70, &rect, page_, settings);
    if (viewer)
        SendMessageW(viewer, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_START, 0);
    return viewer;
}

int CUnderlayFolderBrowser::ViewMode()
{
    return static_cast<int>(SendMessageW(viewer_, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GET_MODE, 0));
}

void CUnderlayFolderBrowser::SetViewMode(int mode)
{
    SendMessageW(viewer_, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SET_MODE, mode);
}

bool CUnderlayFolderBrowser::GetSelectedPath(std::wstring& path)
{
    path.clear();
    // The first request passes no buffer and gets the size in bytes; less than two characters, 4
    // bytes, cannot hold a path and its terminator.
    const auto bytes = static_cast<std::size_t>(SendMessageW(viewer_, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SELECTED_PATH, 0));
    if (bytes < 2 * sizeof(wchar_t))
        return false;
    // A reply of 18 bytes gives 18 / 2 + 1 = 10 characters; the extra one stays zero and ends the
    // text even if the viewer writes 9 without a terminator.
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    SendMessageW(viewer_, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SELECTED_PATH, reinterpret_cast<LPARAM>(buffer.data()));
    path = buffer.data();
    return !path.empty();
}

void CUnderlayFolderBrowser::OnViewerNotify(int code, int value, const std::wstring&)
{
    if (code == QNIVIEW_FN_MODE) {
        ShowViewMode(value);
        return;
    }
    // A click only selects; a double-click or Enter chooses (1 and 13 are
    // left alone here).
    // A background takes a picture as soon as it is clicked.
    const bool chosen = code == QNIVIEW_FN_DOUBLE_CLICKED || code == QNIVIEW_FN_ENTER ||
                        (code == QNIVIEW_FN_CLICKED && host_ == PictureDialog::Background);
    if (chosen) {
        // The path only tests that something is selected; RunAccept is not given it.
        std::wstring path;
        if (GetSelectedPath(path))
            RunAccept();
    }
}

void CUnderlayFolderBrowser::OnTopButton()
{
    const std::wstring camera = FindCameraPictureFolder();
    if (camera.empty()) {
        ShowErrorCode(kNoCameraFolder);
        return;
    }
    // Zeroed first, so if the viewer fills in nothing, current[0] is 0 and the jump below still
    // takes place.
    wchar_t current[MAX_PATH] = {};
    SendMessageW(viewer_, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_CURRENT, reinterpret_cast<LPARAM>(current));
    // Already on the camera's drive: the user is there.
    if (current[0] && std::towupper(current[0]) == std::towupper(camera[0]))
        return;
    SendMessageW(viewer_, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_GO, reinterpret_cast<LPARAM>(camera.c_str()));
}

void CUnderlayFolderBrowser::SortViewer(int viewerCode)
{
    SendMessageW(viewer_, QNIVIEW_FOLDER_REQUEST, QNIVIEW_FOLDER_SORT, viewerCode);
}
