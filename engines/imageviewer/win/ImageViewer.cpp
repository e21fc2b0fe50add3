#include "imageviewer/ImageViewer.h"

#include <shlobj.h>

#include "imageviewer/win/FolderViewerWnd.h"
#include "imageviewer/win/PhotoBoxViewerWnd.h"

namespace {

bool g_visualStyle = false;

std::wstring& PhotoBoxFileOverride()
{
    static std::wstring path;
    return path;
}

}  // namespace

HWND QNiViewFolder(int, const QNIVIEW_FOLDERPARAM* param, DWORD style, const RECT* rect, HWND parent,
                   const wchar_t* profile)
{
    if (!rect || !parent)
        return nullptr;
    return qn::iview::CFolderViewerWnd::Create(param, style, *rect, parent, profile ? profile : L"");
}

HWND QNiViewWindow(DWORD style, const RECT* rect, HWND parent, int, const wchar_t* profile, const wchar_t* filter)
{
    if (!rect || !parent)
        return nullptr;
    return qn::iview::CPhotoBoxViewerWnd::Create(style, *rect, parent, profile ? profile : L"", filter ? filter : L"");
}

BOOL QNiView_IsVisualStyle() { return g_visualStyle; }

// The lists are system list views: they draw themed whenever the program
// runs with common controls 6, so the switch is only remembered.
void QNiView_SetVisualStyle(BOOL on) { g_visualStyle = on != FALSE; }

std::wstring QNiView_PhotoBoxFile()
{
    if (!PhotoBoxFileOverride().empty())
        return PhotoBoxFileOverride();
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {};
    return std::wstring(folder) + L"\\Corvanta\\PORTACD\\PhotoBoxes.dat";
}

void QNiView_SetPhotoBoxFile(const std::wstring& path) { PhotoBoxFileOverride() = path; }
