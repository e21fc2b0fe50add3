#include "imageviewer/win/PhotoBoxViewerWnd.h"

#include <commctrl.h>
#include <commdlg.h>

#include <ctime>
#include <memory>
#include <vector>

#include "imageviewer/win/BoxNameDialog.h"
#include "imageviewer/win/PhotoBoxFile.h"
#include "misc/win/CommonDialogs.h"
#include "misc/win/WideText.h"

namespace qn::iview {

namespace {

const wchar_t kPhotoBoxViewerClass[] = L"QNiViewWindow";
constexpr int kBoxListId = 100;
constexpr int kBoxComboId = 101;
constexpr int kBoxComboHeight = 24;
enum : UINT { kMenuRename = 1, kMenuDeleteBox, kMenuNewBox, kMenuDeletePhoto };
const wchar_t kBoxCaption[] = L"分類箱";

// Why the store refused a change, as the user reads it.
std::wstring BoxChangeText(BoxChange change, const std::u16string& name)
{
    switch (change) {
    case BoxChange::kEmptyName: return L"分類箱の名前を入力してください。";
    case BoxChange::kBadName: return L"分類箱の名前が長すぎるか、使えない文字が含まれています。";
    case BoxChange::kNameTaken:
        return L"「" + misc::ToWide(name) + L"」という分類箱はすでにあります。別の名前を入力してください。";
    case BoxChange::kDefaultBox: return L"「未分類」の分類箱は名前の変更も削除もできません。";
    case BoxChange::kNoSuchBox: return L"この分類箱はほかの画面で削除されています。";
    case BoxChange::kDone: break;
    }
    return {};
}

std::u16string FileNameOf(const std::u16string& path)
{
    const std::size_t cut = path.find_last_of(u"\\/");
    return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

ViewerItem PhotoItem(const PhotoEntry& photo)
{
    ViewerItem item;
    item.path = photo.path;
    item.name = FileNameOf(photo.path);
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
    case WM_CONTEXTMENU:
        if (self)
            self->ShowContextMenu(reinterpret_cast<HWND>(wParam),
                                  POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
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
    if (!qn::misc::dialogs::GetOpenFileName(&open))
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
    const std::u16string shown = ShownBoxName();
    ChangeStore(
        [&](CPhotoBoxStore& store) {
            const int box = store.AddBox(shown);
            for (const std::wstring& path : paths)
                added += store.AddPhoto(box, misc::AsU16(path), static_cast<std::int64_t>(std::time(nullptr))) ? 1 : 0;
            return BoxChange::kDone;
        },
        shown);
    return added;
}

std::u16string CPhotoBoxViewerWnd::ShownBoxName() const
{
    if (box_ < 0 || box_ >= static_cast<int>(store_.Boxes().size()))
        return CPhotoBoxStore::kDefaultBox;
    return store_.Boxes()[static_cast<std::size_t>(box_)].name;
}

int CPhotoBoxViewerWnd::Ask(const std::wstring& text, const wchar_t* caption, UINT style) const
{
    return MessageBoxW(GetAncestor(window_, GA_ROOT), text.c_str(), caption, style);
}

bool CPhotoBoxViewerWnd::ChangeStore(const std::function<BoxChange(CPhotoBoxStore&)>& change,
                                     const std::u16string& showAfter)
{
    const std::wstring file = QNiView_PhotoBoxFile();
    bool damaged = false;
    CPhotoBoxStore fresh = ReadPhotoBoxes(file, &damaged);
    if (damaged) {
        // Writing now would put a near-empty store in the place of boxes the
        // user may still get back.
        Ask(L"分類箱のファイルを読めないため、分類箱を変更できません。", kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (const BoxChange result = change(fresh); result != BoxChange::kDone) {
        Ask(BoxChangeText(result, showAfter), kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
        store_ = ReadPhotoBoxes(file);
        FillBoxList();
        ShowBox(store_.FindBox(ShownBoxName()));
        return false;
    }
    if (!WritePhotoBoxes(file, fresh)) {
        Ask(L"分類箱を保存できませんでした。", kBoxCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    store_ = std::move(fresh);
    FillBoxList();
    ShowBox(store_.FindBox(showAfter));
    return true;
}

void CPhotoBoxViewerWnd::RenameShownBox()
{
    const std::u16string old = ShownBoxName();
    if (old == CPhotoBoxStore::kDefaultBox)
        return;
    CBoxNameDialog dialog(L"名前の変更", misc::ToWide(old), [&](const std::wstring& entered) {
        const std::u16string name = CPhotoBoxStore::TrimBoxName(misc::AsU16(entered));
        return BoxChangeText(store_.CheckBoxName(name, box_), name);
    });
    const auto entered = dialog.Run(GetAncestor(window_, GA_ROOT));
    if (!entered)
        return;
    const std::u16string name = CPhotoBoxStore::TrimBoxName(misc::AsU16(*entered));
    ChangeStore([&](CPhotoBoxStore& store) { return store.RenameBox(store.FindBox(old), name); }, name);
}

void CPhotoBoxViewerWnd::DeleteShownBox()
{
    const std::u16string name = ShownBoxName();
    if (name == CPhotoBoxStore::kDefaultBox)
        return;
    const std::size_t photos = store_.Boxes()[static_cast<std::size_t>(box_)].photos.size();
    std::wstring question = L"分類箱「" + misc::ToWide(name) + L"」を削除しますか？";
    if (photos)
        question += L"\n\n中の写真 " + std::to_wstring(photos) +
                    L" 枚は「未分類」に移ります。写真のファイルは削除されません。";
    if (Ask(question, L"分類箱の削除", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    ChangeStore([&](CPhotoBoxStore& store) { return store.RemoveBox(store.FindBox(name)); },
                CPhotoBoxStore::kDefaultBox);
}

void CPhotoBoxViewerWnd::MakeNewBox()
{
    CBoxNameDialog dialog(L"新しい分類箱", misc::ToWide(store_.UnusedBoxName()), [&](const std::wstring& entered) {
        const std::u16string name = CPhotoBoxStore::TrimBoxName(misc::AsU16(entered));
        return BoxChangeText(store_.CheckBoxName(name), name);
    });
    const auto entered = dialog.Run(GetAncestor(window_, GA_ROOT));
    if (!entered)
        return;
    const std::u16string name = CPhotoBoxStore::TrimBoxName(misc::AsU16(*entered));
    ChangeStore([&](CPhotoBoxStore& store) { return store.MakeBox(name); }, name);
}

void CPhotoBoxViewerWnd::RemoveSelectedPhoto()
{
    const int selected = list_.Selected();
    if (selected < 0)
        return;
    const std::u16string path = list_.Items()[static_cast<std::size_t>(selected)].path;
    const std::u16string box = ShownBoxName();
    const std::wstring question = L"「" + misc::ToWide(FileNameOf(path)) + L"」を分類箱「" + misc::ToWide(box) +
                                  L"」から削除しますか？\n\n写真のファイルは削除されません。";
    if (Ask(question, L"写真の削除", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    ChangeStore(
        [&](CPhotoBoxStore& store) {
            const int at = store.FindBox(box);
            if (at < 0)
                return BoxChange::kNoSuchBox;
            store.RemovePhoto(at, path);
            return BoxChange::kDone;
        },
        box);
}

void CPhotoBoxViewerWnd::ShowContextMenu(HWND from, POINT at)
{
    const bool onPictures = from == list_.Window();
    if (at.x == -1 && at.y == -1) {
        RECT rect{};
        GetWindowRect(from ? from : window_, &rect);
        at = POINT{rect.left, rect.bottom};
        if (onPictures) {
            at.y = rect.top;
            if (const int selected = list_.Selected(); selected >= 0) {
                RECT item{LVIR_BOUNDS, 0, 0, 0};
                if (SendMessageW(list_.Window(), LVM_GETITEMRECT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(&item)))
                    at = POINT{rect.left + item.left, rect.top + item.bottom};
            }
        }
    }
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    if (onPictures) {
        AppendMenuW(menu, MF_STRING | (list_.Selected() >= 0 ? 0 : MF_GRAYED), kMenuDeletePhoto, L"削除(&D)");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kMenuNewBox, L"新しい分類箱(&N)...");
    } else {
        const UINT fixed = ShownBoxName() == CPhotoBoxStore::kDefaultBox ? MF_GRAYED : 0;
        AppendMenuW(menu, MF_STRING | fixed, kMenuRename, L"名前の変更(&M)...");
        AppendMenuW(menu, MF_STRING | fixed, kMenuDeleteBox, L"削除(&D)");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, kMenuNewBox, L"新しい分類箱(&N)...");
    }
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window_, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
    case kMenuRename: RenameShownBox(); break;
    case kMenuDeleteBox: DeleteShownBox(); break;
    case kMenuNewBox: MakeNewBox(); break;
    case kMenuDeletePhoto: RemoveSelectedPhoto(); break;
    default: break;
    }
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
        else if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_DELETE)
            RemoveSelectedPhoto();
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
    case QNIVIEW_BOX_NEXT: {
        const int next = NextFileIndex(list_.Items(), list_.Selected());
        if (next < 0)
            return 0;
        list_.Select(next);
        ReportSelected(next);
        return 1;
    }
    default:
        return 0;
    }
}

}  // namespace qn::iview
