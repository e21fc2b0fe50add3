/*
 * Runs a list view of folders and pictures with list, details and thumbnail views, keeps a
 * viewer's settings in the registry and passes notifications and request texts between a viewer
 * and its parent. Create comes first, then EnableThumbnails if wanted, then Fill. A row's index is
 * the key to everything: items_, shellIcons_ and, with thumbnails on, pictures_ run parallel to
 * the rows. Thumbnails arrive later through SetThumbnail, and OnGetDispInfo picks the image for a
 * row when the list draws it.
 */
#include "imageviewer/win/ViewerList.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <utility>

#include "imageviewer/core/PictureFilter.h"
#include "misc/win/WideText.h"

namespace qn::iview {

namespace {

const wchar_t kViewerProfileRoot[] = L"Software\\Corvanta\\Common\\QNiView\\";

std::wstring ProfileKey(const std::wstring& profile) { return kViewerProfileRoot + profile; }

std::wstring ViewerSizeText(const ViewerItem& item)
{
    if (item.folder || item.missing)
        return {};
    wchar_t text[32];
    // Rounded up, so a file of 1 byte shows 1 KB and one of 1025 bytes shows 2 KB; only an empty
    // file shows 0 KB.
    std::swprintf(text, 32, L"%llu KB", static_cast<unsigned long long>((item.size + 1023) / 1024));
    return text;
}

std::wstring ViewerTypeText(const ViewerItem& item)
{
    if (item.folder)
        return L"フォルダ";
    std::wstring extension = misc::ToWide(LowerExtension(item.name));
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towupper(c));
    return extension.empty() ? L"ファイル" : extension + L" ファイル";
}

std::wstring ViewerDateText(const ViewerItem& item)
{
    if (item.missing)
        return L"(ファイルがありません)";
    // modified holds a FILETIME as one number: the low 32 bits, then the high 32, in UTC. Zero
    // means no time is known and leaves the column empty.
    FILETIME utc{static_cast<DWORD>(item.modified), static_cast<DWORD>(static_cast<std::uint64_t>(item.modified) >> 32)};
    FILETIME local{};
    SYSTEMTIME time{};
    if (!item.modified || !FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &time))
        return {};
    wchar_t text[32];
    std::swprintf(text, 32, L"%04u/%02u/%02u %02u:%02u", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute);
    return text;
}

int ShellIconOf(const ViewerItem& item)
{
    SHFILEINFOW info{};
    const DWORD attributes = item.folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    const std::wstring name = misc::ToWide(item.name);
    // SHGFI_USEFILEATTRIBUTES makes the shell go by the name and the attributes alone, without
    // looking at the disk, so a missing file still gets the icon of its kind. The index refers to
    // the system image list that Create attaches.
    if (!SHGetFileInfoW(name.c_str(), attributes, &info, sizeof info,
                        SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
        return -1;
    return info.iIcon;
}

// Enter belongs to the list, not to the dialog it sits in: it opens a
// folder or chooses a picture rather than pressing the dialog's OK.
LRESULT CALLBACK ViewerListKeys(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // lParam carries the key message being asked about and is null for a general query. All keys
    // are claimed for Enter alone, so Tab, Escape and the rest keep their dialog meaning.
    if (message == WM_GETDLGCODE && lParam) {
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
            return DefSubclassProc(list, message, wParam, lParam) | DLGC_WANTALLKEYS;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(list, ViewerListKeys, 1);
    return DefSubclassProc(list, message, wParam, lParam);
}

// A shell icon of a kind of file, drawn in the middle of a picture of the
// thumbnail's size.
HBITMAP IconPicture(const wchar_t* name, DWORD attributes, SIZE size)
{
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(name, attributes, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON | SHGFI_USEFILEATTRIBUTES))
        info.hIcon = nullptr;
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    // Without an icon the plain background is still returned, so the picture keeps its place in
    // the image list. A 32-pixel icon in 160 x 120 is drawn at (64, 44).
    if (info.hIcon) {
        const int side = GetSystemMetrics(SM_CXICON);
        DrawIconEx(dc, (size.cx - side) / 2, (size.cy - side) / 2, info.hIcon, side, side, 0, nullptr, DI_NORMAL);
        DestroyIcon(info.hIcon);
    }
    // The bitmap has to leave the DC before ImageList_Add may use it; the caller deletes it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

}  // namespace

CViewerList::~CViewerList()
{
    // The list shares its image lists: they are ours to free.
    if (thumbnailImages_)
        ImageList_Destroy(thumbnailImages_);
}

// Does nothing before Create or when thumbnails are already on. Call it before Fill: rows inserted
// earlier carry a fixed shell icon index and would not ask OnGetDispInfo for their image.
void CViewerList::EnableThumbnails(int width, int height)
{
    if (thumbnails_ || !list_)
        return;
    thumbnailSize_ = SIZE{width, height};
    thumbnailImages_ = ImageList_Create(width, height, ILC_COLOR32, 16, 16);
    if (!thumbnailImages_)
        return;
    thumbnails_ = true;
    ListView_SetImageList(list_, thumbnailImages_, LVSIL_NORMAL);
    ResetThumbnails();
    SetMode(mode_);
}

// Empties the image list and puts the folder icon in slot 0 and the file icon in slot 1;
// OnGetDispInfo counts on that order. Pictures added later start at slot 2, and -1 in pictures_
// marks a row whose picture has not come.
void CViewerList::ResetThumbnails()
{
    ImageList_RemoveAll(thumbnailImages_);
    for (const auto& [name, attributes] :
         {std::pair{L"folder", DWORD{FILE_ATTRIBUTE_DIRECTORY}}, std::pair{L"a.jpg", DWORD{FILE_ATTRIBUTE_NORMAL}}}) {
        HBITMAP icon = IconPicture(name, attributes, thumbnailSize_);
        ImageList_Add(thumbnailImages_, icon, nullptr);
        DeleteObject(icon);
    }
    pictures_.assign(items_.size(), -1);
}

bool CViewerList::SetThumbnail(int index, HBITMAP bitmap)
{
    const bool taken = thumbnails_ && index >= 0 && index < static_cast<int>(items_.size()) && bitmap;
    if (taken) {
        pictures_[static_cast<std::size_t>(index)] = ImageList_Add(thumbnailImages_, bitmap, nullptr);
        if (ShowsThumbnails())
            ListView_RedrawItems(list_, index, index);
    }
    if (bitmap)
        DeleteObject(bitmap);
    return taken;
}

bool CViewerList::OnGetDispInfo(NMLVDISPINFOW& info) const
{
    const int index = info.item.iItem;
    if (!thumbnails_ || !(info.item.mask & LVIF_IMAGE) || index < 0 || index >= static_cast<int>(items_.size()))
        return false;
    const auto at = static_cast<std::size_t>(index);
    // The two kinds of index belong to different image lists: shellIcons_ to the system's small
    // icons, pictures_ and the slots 0 and 1 to thumbnailImages_.
    if (!ShowsThumbnails())
        info.item.iImage = shellIcons_[at];
    else if (pictures_[at] >= 0)
        info.item.iImage = pictures_[at];
    else
        info.item.iImage = items_[at].folder ? 0 : 1;
    return true;
}

// A value that is absent, of another type or out of range leaves its field as it was, so the
// defaults survive a missing or damaged key.
void ViewerProfile::Load(const std::wstring& profile)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ProfileKey(profile).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    DWORD value = 0, size = sizeof value, type = 0;
    if (RegQueryValueExW(key, L"ViewMode", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
        type == REG_DWORD && (value == QNIVIEW_MODE_LIST || value == QNIVIEW_MODE_DETAILS))
        mode = static_cast<int>(value);
    // The query overwrites size with the length it found, so it is set again before each call.
    size = sizeof value;
    if (RegQueryValueExW(key, L"Sort", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
        type == REG_DWORD && value >= kSortName && value <= kSortSize)
        sort = static_cast<int>(value);
    wchar_t text[MAX_PATH + 1] = {};
    // One character less than the buffer is offered, because a registry string may be stored
    // without its terminator; the zeroed last character then ends it.
    size = sizeof text - sizeof(wchar_t);
    if (RegQueryValueExW(key, L"Place", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS &&
        type == REG_SZ)
        place.assign(text, wcsnlen(text, MAX_PATH));
    RegCloseKey(key);
}

void ViewerProfile::Save(const std::wstring& profile) const
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ProfileKey(profile).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    const DWORD values[2] = {static_cast<DWORD>(mode), static_cast<DWORD>(sort)};
    RegSetValueExW(key, L"ViewMode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&values[0]), sizeof(DWORD));
    RegSetValueExW(key, L"Sort", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&values[1]), sizeof(DWORD));
    // The size counts bytes and includes the terminator: a place of 3 characters is written as 8
    // bytes.
    RegSetValueExW(key, L"Place", 0, REG_SZ, reinterpret_cast<const BYTE*>(place.c_str()),
                   static_cast<DWORD>((place.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

bool CViewerList::Create(HWND owner, int id, int top, bool clientEdge)
{
    // The list view's class, whether or not the program asked for it already.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    // LVS_SHAREIMAGELISTS keeps the control from destroying its image lists when it goes; the
    // small one belongs to the system.
    list_ = CreateWindowExW(clientEdge ? WS_EX_CLIENTEDGE : 0, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_LIST | LVS_AUTOARRANGE | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                LVS_SHAREIMAGELISTS,
                            0, top, 10, 10, owner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    if (!list_)
        return false;
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT);
    SetWindowSubclass(list_, ViewerListKeys, 1, 0);
    SHFILEINFOW info{};
    auto icons = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoW(L"a.jpg", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
    if (icons)
        ListView_SetImageList(list_, icons, LVSIL_SMALL);
    const struct {
        const wchar_t* title;
        int width;
        int format;
    } columns[] = {{L"名前", 220, LVCFMT_LEFT}, {L"サイズ", 80, LVCFMT_RIGHT}, {L"種類", 90, LVCFMT_LEFT},
                   {L"更新日時", 120, LVCFMT_LEFT}};
    // The order of the titles must match the texts Fill sets: column 0 is the item's own text, 1
    // to 3 are size, type and date.
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = const_cast<wchar_t*>(columns[i].title);
        column.cx = columns[i].width;
        column.fmt = columns[i].format;
        SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    Place(top);
    return true;
}

void CViewerList::Place(int top)
{
    RECT client{};
    GetClientRect(GetParent(list_), &client);
    // With top below the client area's bottom edge the height becomes 0 instead of negative.
    MoveWindow(list_, 0, top, client.right, client.bottom > top ? client.bottom - top : 0, TRUE);
}

void CViewerList::SetMode(int mode)
{
    mode_ = mode == QNIVIEW_MODE_DETAILS ? QNIVIEW_MODE_DETAILS : QNIVIEW_MODE_LIST;
    // The view types are values, not separate flags, so the old one is cleared first: LVS_REPORT
    // (1) set over LVS_LIST (3) would still read as LVS_LIST.
    const LONG_PTR style = GetWindowLongPtrW(list_, GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_TYPEMASK);
    const LONG_PTR type = mode_ == QNIVIEW_MODE_DETAILS ? LVS_REPORT : ShowsThumbnails() ? LVS_ICON : LVS_LIST;
    SetWindowLongPtrW(list_, GWL_STYLE, style | type);
    // Rows with a callback image take it from another image list after a change of mode, so all
    // are drawn again.
    if (thumbnails_)
        InvalidateRect(list_, nullptr, TRUE);
}

void CViewerList::Fill(std::vector<ViewerItem> items)
{
    items_ = std::move(items);
    // Painting is held back while the rows change; the list is switched on again and invalidated
    // at the end, or it would stay unpainted.
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list_);
    shellIcons_.clear();
    if (thumbnails_)
        ResetThumbnails();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const ViewerItem& item = items_[i];
        std::wstring name = misc::ToWide(item.name);
        LVITEMW row{};
        row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        row.iItem = static_cast<int>(i);
        row.pszText = name.data();
        // Stored before the row is inserted, so shellIcons_ already has its entry should the list
        // ask for the image at once.
        shellIcons_.push_back(ShellIconOf(item));
        // With thumbnails the picture depends on the mode: asked for when drawn.
        row.iImage = thumbnails_ ? I_IMAGECALLBACK : shellIcons_.back();
        row.lParam = static_cast<LPARAM>(i);
        SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
        std::wstring size = ViewerSizeText(item), type = ViewerTypeText(item), date = ViewerDateText(item);
        std::wstring* columns[3] = {&size, &type, &date};
        for (int column = 1; column <= 3; ++column) {
            LVITEMW cell{};
            cell.iSubItem = column;
            cell.pszText = columns[column - 1]->data();
            SendMessageW(list_, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&cell));
        }
    }
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

int CViewerList::Selected() const { return ListView_GetNextItem(list_, -1, LVNI_SELECTED); }

void CViewerList::Select(int index)
{
    // Index -1 addresses all items, so an index out of range, such as -1, just clears the
    // selection.
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (index >= 0 && index < static_cast<int>(items_.size())) {
        ListView_SetItemState(list_, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list_, index, FALSE);
    }
}

void SendViewerNotify(HWND viewer, int code, int value, const std::wstring& path)
{
    QNIVIEW_NOTIFY notify{};
    notify.hdr.hwndFrom = viewer;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(viewer));
    notify.hdr.code = static_cast<UINT>(code);
    notify.value = value;
    // A path too long for the field is cut to fit. The structure lives on this stack: SendMessageW
    // returns after the parent has handled it, so the parent must copy what it wants to keep.
    wcsncpy_s(notify.path, path.c_str(), _TRUNCATE);
    SendMessageW(GetParent(viewer), WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

std::wstring RequestText(LPARAM lParam)
{
    if (!lParam)
        return {};
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    // Reads at most 32767 characters, so a longer text is cut there; a null lParam counts as empty
    // text.
    return std::wstring(text, wcsnlen(text, 32767));
}

}  // namespace qn::iview
