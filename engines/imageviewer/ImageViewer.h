#pragma once
// The image viewer library: two picture browsers made as child windows of a
// dialog page, talked to by requests and answering with notifications.
//   folder window: the picture files of one folder, with its subfolders and
//     its parent to move about; requests WM_USER+2 (QNIVIEW_FOLDER_REQUEST);
//   photo-box window: the pictures of the user's photo boxes, one box at a
//     time; requests WM_USER+1 (QNIVIEW_BOX_REQUEST).
// A request's code goes in wParam, its argument in lParam, its answer is the
// result. Notifications reach the parent as WM_NOTIFY with a QNIVIEW_NOTIFY.
// Paths are UTF-16 throughout, so a folder such as 𠮷田家の写真 is reported
// as it is named.
#include <windows.h>

#include <string>

constexpr UINT QNIVIEW_BOX_REQUEST = WM_USER + 1;
constexpr UINT QNIVIEW_FOLDER_REQUEST = WM_USER + 2;

// Style bits given at creation.
enum : DWORD {
    QNIVIEW_STYLE_THUMBNAILS = 0x02,
    QNIVIEW_STYLE_SINGLE_SELECT = 0x04,
    QNIVIEW_STYLE_NO_DRAG = 0x10,
    QNIVIEW_STYLE_CLIENT_EDGE = 0x40,
};

// View modes (requests folder 1/2, box 2).
enum : int { QNIVIEW_MODE_LIST = 1, QNIVIEW_MODE_DETAILS = 2 };

// Folder window requests and notifications.
enum : int {
    QNIVIEW_FOLDER_SET_MODE = 1,      // lParam mode; notification 5 follows
    QNIVIEW_FOLDER_GET_MODE = 2,
    QNIVIEW_FOLDER_SORT = 3,          // lParam sort code 1-4
    QNIVIEW_FOLDER_SELECTED_PATH = 7, // lParam 0: bytes needed with the NUL (0: none); else the wchar_t buffer to fill
    QNIVIEW_FOLDER_CURRENT = 8,       // lParam wchar_t[MAX_PATH]
    QNIVIEW_FOLDER_GO = 9,            // lParam const wchar_t* folder; TRUE when it was listed
    QNIVIEW_FOLDER_HAS_SELECTION = 10,
    QNIVIEW_FOLDER_START = 13,        // after creation: list the start folder
    QNIVIEW_FOLDER_COUNT = 32,
    QNIVIEW_FOLDER_NEXT = 35,         // select the next file (notification 10); 0 at the end
};
enum : int {
    QNIVIEW_FN_CLICKED = 1,        // a file became the selection
    QNIVIEW_FN_DOUBLE_CLICKED = 2, // a file was double-clicked
    QNIVIEW_FN_ENTER = 3,          // Enter on a file
    QNIVIEW_FN_COUNT = 4,          // the number of items changed (value)
    QNIVIEW_FN_MODE = 5,           // the view mode changed (value)
    QNIVIEW_FN_STEPPED = 10,       // request 35 selected a file (path)
    QNIVIEW_FN_FOLDER = 13,        // another folder is listed (path)
};

// Photo-box window requests and notifications.
enum : int {
    QNIVIEW_BOX_SORT = 1,         // lParam sort code 1-4
    QNIVIEW_BOX_SET_MODE = 2,     // lParam mode; notification 3 follows
    QNIVIEW_BOX_REPORT = 4,       // lParam 1: notification 4 with the selected path, at once
    QNIVIEW_BOX_RELAYOUT = 5,
    QNIVIEW_BOX_WIDTH_LIMIT = 6,  // lParam width
    QNIVIEW_BOX_START = 8,        // after creation: show the profile's box
    QNIVIEW_BOX_REGISTER = 11,    // lParam 1: the 写真を登録 dialog
    QNIVIEW_BOX_HAS_SELECTION = 25,
    QNIVIEW_BOX_COUNT = 41,
    QNIVIEW_BOX_NEXT = 44,        // select the next photo (notification 4 with its path); 0 at the end
};
enum : int {
    QNIVIEW_BN_MODE = 3,       // value: mode
    QNIVIEW_BN_PATH = 4,       // path: the selected photo (request 4 or 44, double-click or Enter)
    QNIVIEW_BN_WIDTH = 5,      // value: the width the window would like
    QNIVIEW_BN_SELECTION = 13, // value: 1 a photo is selected, 0 none
    QNIVIEW_BN_COUNT = 31,     // value: the number of photos
};

struct QNIVIEW_NOTIFY {
    NMHDR hdr;
    int value;
    wchar_t path[MAX_PATH];
};

// The folder window's parameter block.
struct QNIVIEW_FOLDERPARAM {
    UINT size;  // sizeof(QNIVIEW_FOLDERPARAM)
    UINT flags;
    UINT reserved1;
    UINT reserved2;
    const wchar_t* filter;       // "*.bmp;*.gif;..." (null: every file)
    const wchar_t* startFolder;  // null: the profile's folder
    UINT reserved3;
};

// The windows; null on failure. Each keeps its view mode, sort and place
// under the profile name (HKCU "Software\Corvanta\Common\QNiView\<profile>").
HWND QNiViewFolder(int reserved, const QNIVIEW_FOLDERPARAM* param, DWORD style, const RECT* rect, HWND parent,
                   const wchar_t* profile);
HWND QNiViewWindow(DWORD style, const RECT* rect, HWND parent, int reserved, const wchar_t* profile,
                   const wchar_t* filter);
BOOL QNiView_IsVisualStyle();
void QNiView_SetVisualStyle(BOOL on);

// Where the photo boxes are kept: in the user's application data,
// "Corvanta\PORTACD\PhotoBoxes.dat", unless a test moved it (empty: back).
std::wstring QNiView_PhotoBoxFile();
void QNiView_SetPhotoBoxFile(const std::wstring& path);
