#include "imageviewer/win/PhotoBoxViewerWnd.h"

#include <commctrl.h>
#include <commdlg.h>

#include <ctime>
#include <memory>
#include <vector>

#include "imageviewer/win/PhotoBoxFile.h"
#include "misc/win/WideText.h"

namespace qn::iview {

namespace {

const wchar_t kPhotoBoxViewerClass[] = L"QNiViewWindow";
constexpr int kBoxListId = 100;
constexpr int kBoxComboId = 101;
constexpr int kBoxComboHeight = 24;

ViewerItem PhotoItem(const PhotoEntry& photo)
{
    ViewerItem item;
    item.path = photo.path;
    const std::size_t cut = photo.path.find_last_of(u"\\/");
    item.name = cut == std::u16string::npos ? photo.path : photo.path.substr(cut + 1);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const std::wstring path = misc::ToWide(photo.path);
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
        !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        item.modified = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                                                  data.ftLastWriteTime.dwLowDateTime);
        item.size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    } else {
        item.missing = true;
    }
    return item;
}

// The file dialog's filter pairs: "画像ファイル\0<filter>\0\0".
std::wstring OpenFilter(const std::wstring& filter)
{
    std::wstring pairs = L"画像ファイル";
    pairs += L'\0';
    pairs += filter.empty() ? L"*.*" : filter;
    pairs += L'\0';
    pairs += L'\0';
    return pairs;
}

}  // namespace

CPhotoBoxViewerWnd::CPhotoBoxViewerWnd(std::wstring filter, std::wstring profile)
    : filterText_(std::move(filter)), filter_(misc::AsU16(filterText_)), profileName_(std::move(profile))
{
    profile_.Load(profileName_);
    store_ = ReadPhotoBoxes(QNiView_PhotoBoxFile());
}

HWND CPhotoBoxViewerWnd::Create(DWORD style, const RECT& rect, HWND parent, const std::wstring& profile,
                                const std::wstring& filter)
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &CPhotoBoxViewerWnd::Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kPhotoBoxViewerClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered)
        return nullptr;
    auto viewer = std::unique_ptr<CPhotoBoxViewerWnd>(new CPhotoBoxViewerWnd(filter, profile));
    viewer->clientEdge_ = (style & QNIVIEW_STYLE_CLIENT_EDGE) != 0;
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kPhotoBoxViewerClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                  GetModuleHandleW(nullptr), viewer.get());
    if (window)
        viewer.release();
    return window;
}

LRESULT CALLBACK CPhotoBoxViewerWnd::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CPhotoBoxViewerWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_NCCREATE:
        self = static_cast<CPhotoBoxViewerWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        break;
    case WM_CREATE:
        self->boxes_ = CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
                                       0, 0, 10, 200, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBoxComboId)),
                                       nullptr, nullptr);
        SendMessageW(self->boxes_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        if (!self->boxes_ || !self->list_.Create(window, kBoxListId, kBoxComboHeight, self->clientEdge_))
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
    case WM_COMMAND:
        if (self && LOWORD(wParam) == kBoxComboId && HIWORD(wParam) == CBN_SELCHANGE)
            self->ShowBox(static_cast<int>(SendMessageW(self->boxes_, CB_GETCURSEL, 0, 0)));
        return 0;
    case WM_NOTIFY:
        if (self && reinterpret_cast<const NMHDR*>(lParam)->hwndFrom == self->list_.Window())
            return self->OnListNotify(*reinterpret_cast<const NMHDR*>(lParam));
        break;
    case QNIVIEW_BOX_REQUEST:
        return self ? self->Request(static_cast<int>(wParam), lParam) : 0;
    case WM_DESTROY:
        if (self) {
            self->profile_.mode = self->list_.Mode();
            if (self->box_ >= 0 && self->box_ < static_cast<int>(self->store_.Boxes().size()))
                self->profile_.place = misc::ToWide(self->store_.Boxes()[static_cast<std::size_t>(self->box_)].name);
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

void CPhotoBoxViewerWnd::Layout()
{
    RECT client{};
    GetClientRect(window_, &client);
    MoveWindow(boxes_, 0, 0, client.right, 200, TRUE);
    list_.Place(kBoxComboHeight);
}

void CPhotoBoxViewerWnd::FillBoxList()
{
    SendMessageW(boxes_, CB_RESETCONTENT, 0, 0);
    for (const PhotoBox& box : store_.Boxes()) {
        const std::wstring name = misc::ToWide(box.name);
        SendMessageW(boxes_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
}

void CPhotoBoxViewerWnd::ShowBox(int box)
{
    if (box < 0 || box >= static_cast<int>(store_.Boxes().size()))
        box = 0;
    box_ = box;
    SendMessageW(boxes_, CB_SETCURSEL, static_cast<WPARAM>(box_), 0);
    std::vector<ViewerItem> items;
    for (const PhotoEntry& photo : store_.Boxes()[static_cast<std::size_t>(box_)].photos)
        if (filter_.Matches(photo.path))
            items.push_back(PhotoItem(photo));
    SortViewerItems(items, profile_.sort);
    list_.Fill(std::move(items));
    hadSelection_ = false;
    SendViewerNotify(window_, QNIVIEW_BN_SELECTION, 0, L"");
    SendViewerNotify(window_, QNIVIEW_BN_COUNT, static_cast<int>(list_.Items().size()), L"");
}

int CPhotoBoxViewerWnd::RegisterPhotos()
{
    std::vector<wchar_t> names(32768, L'\0');
    const std::wstring filter = OpenFilter(filterText_);
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = GetAncestor(window_, GA_ROOT);
    open.lpstrFilter = filter.c_str();
    open.lpstrFile = names.data();
    open.nMaxFile = static_cast<DWORD>(names.size());
    open.lpstrTitle = L"写真を登録";
    open.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&open))
        return 0;
    // One file: its full path; several: the folder, then each name.
    std::vector<std::wstring> parts;
    for (const wchar_t* at = names.data(); *at; at += wcslen(at) + 1)
        parts.emplace_back(at);
    std::vector<std::wstring> paths;
    if (parts.size() == 1)
        paths = parts;
    else
        for (std::size_t i = 1; i < parts.size(); ++i)
            paths.push_back(parts[0] + (parts[0].back() == L'\\' ? L"" : L"\\") + parts[i]);
    int added = 0;
    for (const std::wstring& path : paths)
        added += store_.AddPhoto(box_, misc::AsU16(path), static_cast<std::int64_t>(std::time(nullptr))) ? 1 : 0;
    if (added && WritePhotoBoxes(QNiView_PhotoBoxFile(), store_))
        ShowBox(box_);
    return added;
}

void CPhotoBoxViewerWnd::ReportSelected(int index)
{
    if (index < 0 || index >= static_cast<int>(list_.Items().size()))
        return;
    SendViewerNotify(window_, QNIVIEW_BN_PATH, 0, misc::ToWide(list_.Items()[static_cast<std::size_t>(index)].path));
}

LRESULT CPhotoBoxViewerWnd::OnListNotify(const NMHDR& header)
{
    switch (header.code) {
    case NM_DBLCLK:
        ReportSelected(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
        return 0;
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_RETURN)
            ReportSelected(list_.Selected());
        return 0;
    case LVN_ITEMCHANGED: {
        const bool selected = list_.Selected() >= 0;
        if (selected != hadSelection_) {
            hadSelection_ = selected;
            SendViewerNotify(window_, QNIVIEW_BN_SELECTION, selected ? 1 : 0, L"");
        }
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT CPhotoBoxViewerWnd::Request(int code, LPARAM lParam)
{
    switch (code) {
    case QNIVIEW_BOX_SORT:
        if (lParam < kSortName || lParam > kSortSize)
            return 0;
        profile_.sort = static_cast<int>(lParam);
        ShowBox(box_);
        return 1;
    case QNIVIEW_BOX_SET_MODE:
        list_.SetMode(static_cast<int>(lParam));
        SendViewerNotify(window_, QNIVIEW_BN_MODE, list_.Mode(), L"");
        return 1;
    case QNIVIEW_BOX_REPORT:
        if (lParam != 1 || list_.Selected() < 0)
            return 0;
        ReportSelected(list_.Selected());
        return 1;
    case QNIVIEW_BOX_RELAYOUT:
        Layout();
        return 1;
    case QNIVIEW_BOX_WIDTH_LIMIT:
        widthLimit_ = static_cast<int>(lParam);
        return 1;
    case QNIVIEW_BOX_START:
        FillBoxList();
        ShowBox(store_.FindBox(misc::AsU16(profile_.place)));
        return 1;
    case QNIVIEW_BOX_REGISTER:
        return lParam == 1 ? RegisterPhotos() : 0;
    case QNIVIEW_BOX_HAS_SELECTION:
        return list_.Selected() >= 0;
    case QNIVIEW_BOX_COUNT:
        return static_cast<LRESULT>(list_.Items().size());
    default:
        return 0;
    }
}

}  // namespace qn::iview
