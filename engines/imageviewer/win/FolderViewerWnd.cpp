#include "imageviewer/win/FolderViewerWnd.h"

#include <commctrl.h>
#include <shlobj.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "misc/win/WideText.h"

namespace qn::iview {

namespace {

const wchar_t kFolderViewerClass[] = L"QNiViewFolder";
constexpr int kFolderListId = 100;
constexpr int kFolderPathId = 101;
constexpr int kPathHeight = 20;
const char16_t kParentName[] = u"..";

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring WithoutTrailingSeparator(std::wstring path)
{
    // "C:\" keeps its separator: it names the root.
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

std::wstring ParentFolder(const std::wstring& folder)
{
    const std::size_t cut = folder.find_last_of(L"\\/");
    if (cut == std::wstring::npos)
        return {};
    std::wstring parent = folder.substr(0, cut);
    if (parent.size() == 2 && parent[1] == L':')
        parent += L'\\';
    return parent == folder ? std::wstring() : parent;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/'))
        return folder + name;
    return folder + L'\\' + name;
}

std::wstring KnownFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    return SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : L"";
}

std::vector<ViewerItem> ListFolder(const std::wstring& folder, const CPictureFilter& filter)
{
    std::vector<ViewerItem> items;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW(JoinPath(folder, L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                     nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return items;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L".." || (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            continue;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!isFolder && !filter.Matches(misc::AsU16(name)))
            continue;
        ViewerItem item;
        item.name = misc::ToU16(name);
        item.path = misc::ToU16(JoinPath(folder, name));
        item.folder = isFolder;
        item.modified = static_cast<std::int64_t>((static_cast<std::uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                                                  found.ftLastWriteTime.dwLowDateTime);
        item.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        items.push_back(std::move(item));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return items;
}

}  // namespace

CFolderViewerWnd::CFolderViewerWnd(std::wstring filter, std::wstring start, std::wstring profile)
    : filter_(misc::AsU16(filter)), start_(std::move(start)), profileName_(std::move(profile))
{
    profile_.Load(profileName_);
}

HWND CFolderViewerWnd::Create(const QNIVIEW_FOLDERPARAM* param, DWORD style, const RECT& rect, HWND parent,
                              const std::wstring& profile)
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &CFolderViewerWnd::Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kFolderViewerClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered || (param && param->size != sizeof(QNIVIEW_FOLDERPARAM)))
        return nullptr;
    auto viewer = std::unique_ptr<CFolderViewerWnd>(new CFolderViewerWnd(
        param && param->filter ? param->filter : L"", param && param->startFolder ? param->startFolder : L"", profile));
    viewer->clientEdge_ = (style & QNIVIEW_STYLE_CLIENT_EDGE) != 0;
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kFolderViewerClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                  GetModuleHandleW(nullptr), viewer.get());
    if (window)
        viewer.release();  // the window owns it now
    return window;
}

LRESULT CALLBACK CFolderViewerWnd::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CFolderViewerWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE: {
        self = static_cast<CFolderViewerWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        break;
    }
    case WM_CREATE:
        self->pathLabel_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_PATHELLIPSIS | SS_CENTERIMAGE, 0,
                                           0, 10, kPathHeight, window,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFolderPathId)), nullptr,
                                           nullptr);
        SendMessageW(self->pathLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        if (!self->list_.Create(window, kFolderListId, kPathHeight, self->clientEdge_))
            return -1;
        self->list_.SetMode(self->profile_.mode);
        self->Layout();
        return 0;
    case WM_SIZE:
        if (self)
            self->Layout();
        return 0;
    case WM_SETFOCUS:
        if (self)
            SetFocus(self->list_.Window());
        return 0;
    case WM_NOTIFY:
        if (self && reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == self->list_.Window())
            return self->OnListNotify(*reinterpret_cast<const NMHDR*>(lParam));
        break;
    case QNIVIEW_FOLDER_REQUEST:
        return self ? self->Request(static_cast<int>(wParam), lParam) : 0;
    case WM_DESTROY:
        if (self) {
            self->profile_.mode = self->list_.Mode();
            if (!self->folder_.empty())
                self->profile_.place = self->folder_;
            self->profile_.Save(self->profileName_);
        }
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete self;
        return DefWindowProcW(window, message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void CFolderViewerWnd::Layout()
{
    RECT client{};
    GetClientRect(window_, &client);
    MoveWindow(pathLabel_, 2, 0, client.right > 4 ? client.right - 4 : 0, kPathHeight, TRUE);
    list_.Place(kPathHeight);
}

std::wstring CFolderViewerWnd::FirstFolder() const
{
    for (const std::wstring& candidate :
         {start_, profile_.place, KnownFolder(CSIDL_MYPICTURES), KnownFolder(CSIDL_PERSONAL)})
        if (!candidate.empty() && IsFolder(candidate))
            return WithoutTrailingSeparator(candidate);
    return L"C:\\";
}

bool CFolderViewerWnd::Go(const std::wstring& wanted)
{
    const std::wstring folder = WithoutTrailingSeparator(wanted);
    if (folder.empty() || !IsFolder(folder))
        return false;
    std::vector<ViewerItem> items = ListFolder(folder, filter_);
    SortViewerItems(items, profile_.sort);
    if (const std::wstring parent = ParentFolder(folder); !parent.empty()) {
        ViewerItem up;
        up.name = kParentName;
        up.path = misc::ToU16(parent);
        up.folder = true;
        items.insert(items.begin(), std::move(up));
    }
    folder_ = folder;
    SetWindowTextW(pathLabel_, folder_.c_str());
    list_.Fill(std::move(items));
    SendViewerNotify(window_, QNIVIEW_FN_COUNT, static_cast<int>(list_.Items().size()), L"");
    SendViewerNotify(window_, QNIVIEW_FN_FOLDER, 0, folder_);
    return true;
}

void CFolderViewerWnd::Activate(int index, int how)
{
    if (index < 0 || index >= static_cast<int>(list_.Items().size()))
        return;
    const ViewerItem item = list_.Items()[static_cast<std::size_t>(index)];
    if (item.folder) {
        const std::wstring from = folder_;
        if (Go(misc::ToWide(item.path)) && item.name == kParentName) {
            // Coming up, the folder we left is the selection.
            for (std::size_t i = 0; i < list_.Items().size(); ++i)
                if (misc::ToWide(list_.Items()[i].path) == from)
                    list_.Select(static_cast<int>(i));
        }
        return;
    }
    SendViewerNotify(window_, how, 0, misc::ToWide(item.path));
}

LRESULT CFolderViewerWnd::OnListNotify(const NMHDR& header)
{
    switch (header.code) {
    case NM_DBLCLK:
        Activate(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem, QNIVIEW_FN_DOUBLE_CLICKED);
        return 0;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_RETURN)
            Activate(list_.Selected(), QNIVIEW_FN_ENTER);
        else if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_BACK)
            Activate(list_.Items().empty() || list_.Items()[0].name != kParentName ? -1 : 0, 0);
        return 0;
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        if (!stepping_ && (change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED) && change.iItem >= 0 &&
            change.iItem < static_cast<int>(list_.Items().size()) &&
            !list_.Items()[static_cast<std::size_t>(change.iItem)].folder)
            SendViewerNotify(window_, QNIVIEW_FN_CLICKED, 0,
                             misc::ToWide(list_.Items()[static_cast<std::size_t>(change.iItem)].path));
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT CFolderViewerWnd::Request(int code, LPARAM lParam)
{
    switch (code) {
    case QNIVIEW_FOLDER_SET_MODE:
        list_.SetMode(static_cast<int>(lParam));
        SendViewerNotify(window_, QNIVIEW_FN_MODE, list_.Mode(), L"");
        return 1;
    case QNIVIEW_FOLDER_GET_MODE:
        return list_.Mode();
    case QNIVIEW_FOLDER_SORT:
        if (lParam < kSortName || lParam > kSortSize)
            return 0;
        profile_.sort = static_cast<int>(lParam);
        return Go(folder_);
    case QNIVIEW_FOLDER_SELECTED_PATH: {
        const int index = list_.Selected();
        std::wstring path;
        if (index >= 0 && !list_.Items()[static_cast<std::size_t>(index)].folder)
            path = misc::ToWide(list_.Items()[static_cast<std::size_t>(index)].path);
        const LRESULT bytes = path.empty() ? 0 : static_cast<LRESULT>((path.size() + 1) * sizeof(wchar_t));
        if (lParam && bytes)
            std::copy(path.c_str(), path.c_str() + path.size() + 1, reinterpret_cast<wchar_t*>(lParam));
        return bytes;
    }
    case QNIVIEW_FOLDER_CURRENT:
        if (!lParam)
            return 0;
        wcsncpy_s(reinterpret_cast<wchar_t*>(lParam), MAX_PATH, folder_.c_str(), _TRUNCATE);
        return static_cast<LRESULT>(folder_.size());
    case QNIVIEW_FOLDER_GO:
        return Go(RequestText(lParam));
    case QNIVIEW_FOLDER_HAS_SELECTION: {
        const int index = list_.Selected();
        return index >= 0 && !list_.Items()[static_cast<std::size_t>(index)].folder;
    }
    case QNIVIEW_FOLDER_START:
        return Go(FirstFolder());
    case QNIVIEW_FOLDER_COUNT:
        return static_cast<LRESULT>(list_.Items().size());
    case QNIVIEW_FOLDER_NEXT: {
        const int next = NextFileIndex(list_.Items(), list_.Selected());
        if (next < 0)
            return 0;
        // The step reports itself as a step, not as a click on the file.
        stepping_ = true;
        list_.Select(next);
        stepping_ = false;
        SendViewerNotify(window_, QNIVIEW_FN_STEPPED, 0, misc::ToWide(list_.Items()[static_cast<std::size_t>(next)].path));
        return 1;
    }
    default:
        return 0;
    }
}

}  // namespace qn::iview
