#include "imageviewer/win/FolderViewerWnd.h"

#include <commctrl.h>
#include <shlobj.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "misc/win/FileFunctions.h"
#include "misc/win/WideText.h"

namespace qn::iview {

namespace {

const wchar_t kFolderViewerClass[] = L"QNiViewFolder";
constexpr int kFolderListId = 100;
constexpr int kFolderPathId = 101;
constexpr int kPathDropHeight = 240;
// Posted to the window itself: what the path box typed asks for, and the
// path box showing the folder listed again once its list has closed.
constexpr UINT kGoTypedMessage = WM_APP + 1;
constexpr UINT kShowPathMessage = WM_APP + 2;
// A picture's thumbnail, made on the thumbnail thread.
constexpr UINT kThumbnailMessage = WM_APP + 3;
constexpr int kThumbnailWidth = 80, kThumbnailHeight = 60;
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

bool SameText(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// "D:", "D:\x" or "\\server\share": a path that does not hang off the folder listed.
bool IsAbsolutePath(const std::wstring& path)
{
    return (path.size() >= 2 && path[1] == L':') || (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\');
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
    viewer->thumbnails_ = (style & QNIVIEW_STYLE_THUMBNAILS) != 0;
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
    case WM_CREATE: {
        self->pathBox_ = CreateWindowExW(0, WC_COMBOBOXW, L"",
                                         WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                         0, 0, 10, kPathDropHeight, window,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFolderPathId)), nullptr, nullptr);
        if (!self->pathBox_)
            return -1;
        SendMessageW(self->pathBox_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        RECT box{};
        GetWindowRect(self->pathBox_, &box);
        self->pathHeight_ = static_cast<int>(box.bottom - box.top) + 2;
        COMBOBOXINFO parts{};
        parts.cbSize = sizeof parts;
        if (GetComboBoxInfo(self->pathBox_, &parts) && parts.hwndItem)
            SetWindowSubclass(parts.hwndItem, &CFolderViewerWnd::PathEditKeys, 1, reinterpret_cast<DWORD_PTR>(self));
        if (!self->list_.Create(window, kFolderListId, self->pathHeight_, self->clientEdge_))
            return -1;
        self->list_.SetMode(self->profile_.mode);
        if (self->thumbnails_) {
            self->list_.EnableThumbnails(kThumbnailWidth, kThumbnailHeight);
            self->thumbnailer_ =
                std::make_unique<CThumbnailWorker>(window, kThumbnailMessage, kThumbnailWidth, kThumbnailHeight);
        }
        self->Layout();
        return 0;
    }
    case kThumbnailMessage:
        if (self && self->thumbnailer_)
            if (std::unique_ptr<ThumbnailResult> result{self->thumbnailer_->Take(wParam, lParam)})
                self->list_.SetThumbnail(result->index, result->bitmap);
        return 0;
    case WM_COMMAND:
        if (self && reinterpret_cast<HWND>(lParam) == self->pathBox_ && self->pathBox_)
            self->OnPathBoxCommand(HIWORD(wParam));
        return 0;
    case kGoTypedMessage:
        if (self)
            self->GoTyped();
        return 0;
    case kShowPathMessage:
        if (self)
            self->ShowPathText();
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
            return self->OnListNotify(*reinterpret_cast<NMHDR*>(lParam));
        break;
    case QNIVIEW_FOLDER_REQUEST:
        return self ? self->Request(static_cast<int>(wParam), lParam) : 0;
    case WM_DESTROY:
        if (self) {
            if (self->thumbnailer_)
                self->thumbnailer_->Stop();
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
    MoveWindow(pathBox_, 0, 0, client.right, kPathDropHeight, TRUE);
    list_.Place(pathHeight_);
}

LRESULT CALLBACK CFolderViewerWnd::PathEditKeys(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR data)
{
    auto* self = reinterpret_cast<CFolderViewerWnd*>(data);
    switch (message) {
    case WM_GETDLGCODE:
        // Enter in the path box goes to the path typed, not to the dialog's OK.
        if (lParam && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
            reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN)
            return DefSubclassProc(edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
        break;
    case WM_KEYDOWN:
        if (wParam != VK_RETURN)
            break;
        // With the places dropped down, Enter takes the one marked.
        if (SendMessageW(self->pathBox_, CB_GETDROPPEDSTATE, 0, 0))
            SendMessageW(self->pathBox_, WM_KEYDOWN, VK_RETURN, lParam);
        else
            PostMessageW(self->window_, kGoTypedMessage, 0, 0);
        return 0;
    case WM_CHAR:
        if (wParam == L'\r')
            return 0;  // no beep
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(edit, &CFolderViewerWnd::PathEditKeys, 1);
        break;
    default:
        break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

void CFolderViewerWnd::OnPathBoxCommand(int code)
{
    switch (code) {
    case CBN_DROPDOWN:
        FillPlaces();
        break;
    case CBN_SELENDOK: {
        const int chosen = static_cast<int>(SendMessageW(pathBox_, CB_GETCURSEL, 0, 0));
        if (chosen >= 0 && chosen < static_cast<int>(places_.size())) {
            const std::wstring place = places_[static_cast<std::size_t>(chosen)];
            if (!SameText(place, folder_) && !Go(place))
                RefuseFolder(place);
        }
        PostMessageW(window_, kShowPathMessage, 0, 0);
        break;
    }
    case CBN_CLOSEUP:
        PostMessageW(window_, kShowPathMessage, 0, 0);
        break;
    default:
        break;
    }
}

void CFolderViewerWnd::FillPlaces()
{
    places_.clear();
    for (const std::wstring& root : misc::DriveRoots()) {
        places_.push_back(root);
        if (folder_.size() <= root.size() || !SameText(folder_.substr(0, root.size()), root))
            continue;
        // The folders from the drive down to the one listed.
        for (std::size_t cut = folder_.find(L'\\', root.size()); cut != std::wstring::npos;
             cut = folder_.find(L'\\', cut + 1))
            places_.push_back(folder_.substr(0, cut));
        places_.push_back(folder_);
    }
    SendMessageW(pathBox_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(pathBox_, CB_RESETCONTENT, 0, 0);
    int current = -1;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        SendMessageW(pathBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(places_[i].c_str()));
        if (SameText(places_[i], folder_))
            current = static_cast<int>(i);
    }
    SendMessageW(pathBox_, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
    SendMessageW(pathBox_, WM_SETREDRAW, TRUE, 0);
}

void CFolderViewerWnd::ShowPathText()
{
    if (!SendMessageW(pathBox_, CB_GETDROPPEDSTATE, 0, 0))
        SetWindowTextW(pathBox_, folder_.c_str());
}

void CFolderViewerWnd::GoTyped()
{
    const int length = GetWindowTextLengthW(pathBox_);
    std::wstring typed(static_cast<std::size_t>(length) + 1, L'\0');
    typed.resize(static_cast<std::size_t>(GetWindowTextW(pathBox_, typed.data(), length + 1)));
    // A path copied from elsewhere may come in quotes or with blanks around it.
    const std::size_t first = typed.find_first_not_of(L" \t\"　");
    const std::size_t last = typed.find_last_not_of(L" \t\"　");
    typed = first == std::wstring::npos ? std::wstring() : typed.substr(first, last - first + 1);
    if (typed.empty()) {
        ShowPathText();
        return;
    }
    for (wchar_t& c : typed)
        c = c == L'/' ? L'\\' : c;
    std::wstring path = IsAbsolutePath(typed) ? typed : JoinPath(folder_, typed);
    if (path.size() == 2 && path[1] == L':')
        path += L'\\';
    if (IsFolder(path) && Go(path)) {
        ShowPathText();
        return;
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const std::wstring parent = ParentFolder(WithoutTrailingSeparator(path));
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) && !parent.empty() &&
        Go(parent)) {
        ShowPathText();
        for (std::size_t i = 0; i < list_.Items().size(); ++i)
            if (!list_.Items()[i].folder && SameText(misc::ToWide(list_.Items()[i].path), path)) {
                list_.Select(static_cast<int>(i));
                SetFocus(list_.Window());
            }
        return;
    }
    RefuseFolder(typed);
}

void CFolderViewerWnd::RefuseFolder(const std::wstring& path)
{
    const std::wstring text = L"「" + path + L"」を開けません。\nフォルダの名前を確かめてください。" +
                              L"メモリーカードの場合は、差し込まれているか確かめてください。";
    MessageBoxW(GetAncestor(window_, GA_ROOT), text.c_str(), L"フォルダ", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(pathBox_);
    SendMessageW(pathBox_, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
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
    SetWindowTextW(pathBox_, folder_.c_str());
    list_.Fill(std::move(items));
    if (thumbnailer_) {
        std::vector<std::pair<int, std::wstring>> pictures;
        for (std::size_t i = 0; i < list_.Items().size(); ++i)
            if (!list_.Items()[i].folder)
                pictures.emplace_back(static_cast<int>(i), misc::ToWide(list_.Items()[i].path));
        thumbnailer_->Request(std::move(pictures));
    }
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

LRESULT CFolderViewerWnd::OnListNotify(NMHDR& header)
{
    switch (header.code) {
    case LVN_GETDISPINFOW:
        list_.OnGetDispInfo(reinterpret_cast<NMLVDISPINFOW&>(header));
        return 0;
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
