#include "filer/FilerEnumWnd.h"

#include "filer/BodyTextSearch.h"

#include <algorithm>

#include "filer/FilerEnumSink.h"
#include "filer/FilerFileList.h"
#include "filer/FilerFolderCombo.h"
#include "filer/FilerFolderTree.h"
#include "filer/FilerMessages.h"
#include "filer/FilerWindowClass.h"
#include "filer/PaneWindow.h"
#include "filer/core/NamePattern.h"
#include "viewsupport/core/DocPath.h"
#include "viewsupport/core/FileSizeText.h"
#include "misc/win/WideText.h"
#include "viewsupport/win/FolderListing.h"

namespace filer {
namespace {

using qn::misc::ToWide;
using qn::misc::ToU16;

constexpr wchar_t kEnumClassName[] = L"PortacdFilerEnumWnd";

// target is path or lies below it (case ignored, separators at the boundary).
bool IsSameOrBelow(const std::wstring& target, const std::wstring& path)
{
    const std::wstring t = ToWide(qn::vda::NormalizePath(ToU16(target))), p = ToWide(qn::vda::NormalizePath(ToU16(path)));
    if (t.size() < p.size() ||
        CompareStringOrdinal(t.c_str(), int(p.size()), p.c_str(), int(p.size()), TRUE) != CSTR_EQUAL)
        return false;
    return t.size() == p.size() || t[p.size()] == L'\\' || (!p.empty() && p.back() == L'\\');
}

std::wstring CountText(const wchar_t* withSize, const wchar_t* withoutSize, std::size_t count, std::uint64_t bytes)
{
    wchar_t text[128];
    if (bytes != 0)
        swprintf(text, 128, withSize, int(count), ToWide(qn::vda::FormatFileSize(bytes)).c_str());
    else
        swprintf(text, 128, withoutSize, int(count));
    return text;
}

}  // namespace

CFilerEnumWnd* CFilerEnumWnd::Create(DWORD /*flags*/, const wchar_t* initialFolder)
{
    if (!RegisterFilerWindowClass(kEnumClassName))
        return nullptr;
    auto* self = new CFilerEnumWnd;
    if (initialFolder)
        self->m_initialFolder = initialFolder;
    // A message-only window: it is never shown, only posted to.
    self->m_hwnd = CreateWindowExW(0, kEnumClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    if (!self->m_hwnd) {
        delete self;
        return nullptr;
    }
    SetWindowLongPtrW(self->m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    SetWindowLongPtrW(self->m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
    self->m_sink = std::make_unique<CFilerEnumSink>(self->m_hwnd);
    return self;
}

CFilerEnumWnd::~CFilerEnumWnd()
{
    m_view.Unadvise();
    if (m_hwnd) {
        HWND hwnd = m_hwnd;
        DestroyWindow(hwnd);
    }
}

void CFilerEnumWnd::ReleasePaneRef()
{
    if (--m_paneRefs <= 0)
        delete this;
}

void CFilerEnumWnd::AttachPane(PaneType type, CFilerFileList* pane)
{
    if (type == kPaneList)
        m_list = pane;
}

void CFilerEnumWnd::AttachPane(PaneType type, CFilerFolderTree* pane)
{
    if (type == kPaneTree)
        m_tree = pane;
}

void CFilerEnumWnd::AttachPane(PaneType type, CFilerFolderCombo* pane)
{
    if (type == kPaneCombo)
        m_combo = pane;
}

void CFilerEnumWnd::SetOwner(HWND dialog)
{
    if (!m_owner)
        m_owner = dialog;
}

bool CFilerEnumWnd::Advise()
{
    m_view.Advise(m_sink.get());
    return m_initialFolder.empty() || m_view.Browse(m_initialFolder);
}

LRESULT CFilerEnumWnd::NotifyOwner(FilerNotify& record, int code)
{
    if (!m_owner || !m_list || !m_list->GetSafeHwnd())
        return 0;
    record.hdr.hwndFrom = m_list->GetSafeHwnd();
    record.hdr.idFrom = static_cast<UINT_PTR>(m_list->ControlId());
    record.hdr.code = static_cast<UINT>(code);
    return SendMessageW(m_owner, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

LRESULT CALLBACK CFilerEnumWnd::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CFilerEnumWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT CFilerEnumWnd::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kMsgClearItems:
        OnClearItems(wParam);
        return 0;
    case kMsgItemBatch:
        OnItemBatch(wParam, std::unique_ptr<ItemBatchPayload>(reinterpret_cast<ItemBatchPayload*>(lParam)));
        return 0;
    case kMsgStatus:
        OnStatus(wParam, std::unique_ptr<StatusPayload>(reinterpret_cast<StatusPayload*>(lParam)));
        return 0;
    case kMsgImageList:
        OnImageList(reinterpret_cast<HIMAGELIST>(lParam));
        return 0;
    case kMsgOperationDone:
        OnOperationDone(wParam, static_cast<HRESULT>(lParam));
        return 0;
    case kMsgViewMode:
        OnViewMode(static_cast<std::uint32_t>(lParam));
        return 0;
    case WM_DESTROY:
        DrainPending();
        break;
    case WM_NCDESTROY:
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        m_hwnd = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void CFilerEnumWnd::DrainPending()
{
    m_view.Unadvise();  // no report comes after this
    MSG msg;
    while (PeekMessageW(&msg, m_hwnd, kMsgFirstEvent, kMsgLastEvent, PM_REMOVE)) {
        if (msg.message == kMsgItemBatch)
            delete reinterpret_cast<ItemBatchPayload*>(msg.lParam);
        else if (msg.message == kMsgStatus)
            delete reinterpret_cast<StatusPayload*>(msg.lParam);
    }
}

void CFilerEnumWnd::OnClearItems(WPARAM generation)
{
    if (!Current(generation))
        return;
    if (m_list)
        m_list->DeleteAllItems();
    m_items.clear();
}

void CFilerEnumWnd::OnItemBatch(WPARAM generation, std::unique_ptr<ItemBatchPayload> batch)
{
    m_view.BatchConsumed();
    if (!Current(generation) || !m_list || !m_list->GetSafeHwnd())
        return;
    if (!m_filter.empty() || SortedOwnWay()) {
        // Filtered items take the next places rather than the listing's own;
        // so do items put in an order of the user's, sorted when all are in.
        std::erase_if(batch->items, [&](const qn::vda::FilerItemPtr& item) {
            return item && !item->IsFolder() && !item->IsUp() && !MatchesAnyPattern(ToU16(item->name), m_filter);
        });
        batch->start = m_items.size();
    }
    const std::size_t end = batch->start + batch->items.size();
    if (m_items.size() < end)
        m_items.resize(end);
    std::copy(batch->items.begin(), batch->items.end(), m_items.begin() + static_cast<std::ptrdiff_t>(batch->start));
    const int before = ListView_GetItemCount(m_list->GetSafeHwnd());
    m_list->InsertItems(before, ItemCount());
    if (end < m_items.size() || static_cast<int>(batch->start) < before)
        ListView_RedrawItems(m_list->GetSafeHwnd(), int(batch->start), int(end) - 1);
    SendStatusText(1, FormatTotalText());
}

void CFilerEnumWnd::OnStatus(WPARAM generation, std::unique_ptr<StatusPayload> payload)
{
    if (!Current(generation) || !m_owner)
        return;
    const qn::vda::FilerStatus& status = payload->status;
    if ((status.valid & qn::vda::kStatusBusy) && !status.busy && SortedOwnWay())
        ApplySort();
    FilerNotify record;
    if (status.valid & qn::vda::kStatusBusy)
        NotifyOwner(record, status.busy ? kNotifyBusy : kNotifyIdle);
    if (status.valid & qn::vda::kStatusFolderName) {
        record = {};
        record.v4 = reinterpret_cast<LONG_PTR>(status.folderName.c_str());
        NotifyOwner(record, kNotifyFolderName);
        const std::wstring folder = CurrentFolder();
        if (m_tree)
            m_tree->ShowFolder(folder);
        if (m_combo)
            m_combo->SetCurrent(folder);
        record = {};
        NotifyOwner(record, kNotifyFolderListed);
    }
    if (status.valid & qn::vda::kStatusText) {
        m_statusText = status.text;
        SendStatusText(2, m_statusText);
    }
    if (status.valid & qn::vda::kStatusState) {
        m_state = status.state;
        if (!(status.valid & qn::vda::kStatusText) && !m_statusText.empty()) {
            m_statusText.clear();
            SendStatusText(2, m_statusText);
        }
        record = {};
        NotifyOwner(record, kNotifyStateChanged);
    }
}

void CFilerEnumWnd::OnImageList(HIMAGELIST images)
{
    if (m_images || !images)
        return;  // the first list stays
    m_images = images;
    if (m_list)
        m_list->SetImageList(images);
}

ListOperation CFilerEnumWnd::ReportedOperationKind(qn::vda::FilerOperation kind)
{
    switch (kind) {
    case qn::vda::FilerOperation::Rename: return ListOperation::Rename;
    case qn::vda::FilerOperation::Copy: return ListOperation::Copy;
    case qn::vda::FilerOperation::Move: return ListOperation::Move;
    case qn::vda::FilerOperation::Delete: return ListOperation::Delete;
    case qn::vda::FilerOperation::NewFolder: return ListOperation::NewFolder;
    }
    return ListOperation::Other;
}

void CFilerEnumWnd::OnOperationDone(WPARAM kind, HRESULT result)
{
    if (GetCapture() == (m_list ? m_list->GetSafeHwnd() : nullptr))
        ReleaseCapture();
    std::vector<std::wstring> reload;
    reload.swap(m_reloadAfterOperation);
    reload.push_back(CurrentFolder());
    if (m_tree)
        for (const std::wstring& folder : reload)
            m_tree->ReloadFolder(folder);
    std::wstring next;
    next.swap(m_browseAfterOperation);
    if (!next.empty() && SUCCEEDED(result))
        BrowsePath(next);
    FilerNotify record;
    record.v1 = result;
    record.v2 = static_cast<LONG_PTR>(ReportedOperationKind(static_cast<qn::vda::FilerOperation>(kind)));
    NotifyOwner(record, kNotifyOperationDone);
}

void CFilerEnumWnd::OnViewMode(std::uint32_t bits)
{
    const std::uint32_t mode = bits & qn::vda::kViewModeMask;
    if (mode < qn::vda::kViewList || mode > qn::vda::kViewDocInfoList)
        return;
    HWND list = m_list ? m_list->GetSafeHwnd() : nullptr;
    const int type = mode == qn::vda::kViewDetails ? CFilerFileList::kViewDetails : CFilerFileList::kViewList;
    if (list && m_list->GetViewType() != type) {
        const bool hadFocus = GetFocus() == list;
        const bool visible = IsWindowVisible(list) != FALSE;
        // Hidden while its style changes, so that no half-switched list is drawn.
        if (visible)
            ShowWindow(list, SW_HIDE);
        m_list->SetViewType(type);
        const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
        if (focused >= 0)
            ListView_EnsureVisible(list, focused, FALSE);
        if (visible) {
            ShowWindow(list, SW_SHOW);
            UpdateWindow(list);
        }
        if (hadFocus)
            SetFocus(list);
    }
    m_viewMode = static_cast<int>(mode);
    FilerNotify record;
    record.v3 = mode;
    record.v5 = static_cast<LONG_PTR>(bits & qn::vda::kTreeMask);
    NotifyOwner(record, kNotifyViewChanged);
}

void CFilerEnumWnd::SetFollowFocus(bool on)
{
    m_followFocus = on;
    if (on)
        ShowFocusedItem();
}

void CFilerEnumWnd::ShowFocusedItem()
{
    if (!m_followFocus)
        return;
    qn::vda::FilerItemPtr focused = GetFocusedItem();
    if (!focused)
        return;
    FilerNotify record;
    // The up entry is no item to show.
    record.v1 = focused->IsUp() ? 0 : reinterpret_cast<LONG_PTR>(&focused);
    record.v2 = 1;
    NotifyOwner(record, kNotifyItemReady);
}

void CFilerEnumWnd::SendStatusText(int kind, const std::wstring& text)
{
    FilerNotify record;
    record.v3 = kind;
    record.v4 = reinterpret_cast<LONG_PTR>(text.c_str());
    NotifyOwner(record, kNotifyStatusText);
}

bool CFilerEnumWnd::BrowsePath(const std::wstring& folder) { return m_view.Browse(folder); }
bool CFilerEnumWnd::BrowseUp() { return m_view.BrowseUp(); }
bool CFilerEnumWnd::Refresh() { return m_view.Refresh(); }
void CFilerEnumWnd::Stop() { m_view.Stop(); }

bool CFilerEnumWnd::Search(const SearchSpec& spec)
{
    const std::wstring folder = CurrentFolder();
    if (folder.empty())
        return false;
    return m_view.Search(folder, [spec](const qn::vda::FilerItem& item) {
        if (item.IsUp())
            return false;
        // Dates are compared as the user sees them: the local day.
        FILETIME utc{static_cast<DWORD>(item.lastWrite), static_cast<DWORD>(item.lastWrite >> 32)};
        FILETIME local{};
        SYSTEMTIME day{};
        qn::misc::CalendarDate written;
        if (FileTimeToLocalFileTime(&utc, &local) && FileTimeToSystemTime(&local, &day))
            written = {day.wYear, day.wMonth, day.wDay};
        return SearchMatches(spec, ToU16(item.name), written,
                             [&item, &spec] { return !item.IsFolder() && FileHoldsText(item.Path(), spec.text); });
    }, (spec.flags & kSearchSubfolders) != 0);
}

const qn::vda::FilerItem* CFilerEnumWnd::Item(int index) const
{
    return index >= 0 && index < ItemCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

bool CFilerEnumWnd::OpenItem(int index)
{
    const qn::vda::FilerItem* item = Item(index);
    if (!item)
        return false;
    if (item->IsUp())
        return BrowseUp();
    if (item->IsFolder())
        return BrowsePath(item->Path());
    qn::vda::FilerItemPtr chosen = m_items[static_cast<std::size_t>(index)];
    FilerNotify record;
    record.v1 = reinterpret_cast<LONG_PTR>(&chosen);
    record.v2 = 1;
    NotifyOwner(record, kNotifyAccept);
    return true;
}

bool CFilerEnumWnd::OpenItems()
{
    std::vector<qn::vda::FilerItemPtr> chosen = GetSelectedItems(0);
    if (chosen.empty())
        return false;
    // One folder (or the up entry) is entered; files are handed on together.
    if (chosen.size() == 1 && (chosen[0]->IsFolder() || chosen[0]->IsUp()))
        return chosen[0]->IsUp() ? BrowseUp() : BrowsePath(chosen[0]->Path());
    std::erase_if(chosen, [](const qn::vda::FilerItemPtr& i) { return i->IsFolder() || i->IsUp(); });
    if (chosen.empty())
        return false;
    FilerNotify record;
    record.v1 = reinterpret_cast<LONG_PTR>(chosen.data());
    record.v2 = static_cast<LONG_PTR>(chosen.size());
    NotifyOwner(record, kNotifyAccept);
    return true;
}

std::vector<qn::vda::FilerItemPtr> CFilerEnumWnd::GetSelectedItems(int flags) const
{
    std::vector<qn::vda::FilerItemPtr> selected;
    if (!m_list || !m_list->GetSafeHwnd())
        return selected;
    for (int i = ListView_GetNextItem(m_list->GetSafeHwnd(), -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(m_list->GetSafeHwnd(), i, LVNI_SELECTED)) {
        const qn::vda::FilerItem* item = Item(i);
        if (item && !((flags & 1) && item->IsUp()))
            selected.push_back(m_items[static_cast<std::size_t>(i)]);
    }
    return selected;
}

qn::vda::FilerItemPtr CFilerEnumWnd::GetFocusedItem() const
{
    if (!m_list || !m_list->GetSafeHwnd())
        return nullptr;
    const int i = ListView_GetNextItem(m_list->GetSafeHwnd(), -1, LVNI_FOCUSED);
    return Item(i) ? m_items[static_cast<std::size_t>(i)] : nullptr;
}

std::vector<std::wstring> CFilerEnumWnd::Paths(const std::vector<qn::vda::FilerItemPtr>& items) const
{
    std::vector<std::wstring> paths;
    for (const auto& item : items)
        if (!item->IsUp())
            paths.push_back(item->Path());
    return paths;
}

bool CFilerEnumWnd::IsOperationAllowed(int operation)
{
    FilerNotify record;
    record.v2 = operation;
    NotifyOwner(record, kNotifyMayRun);
    return record.v1 != 0;
}

bool CFilerEnumWnd::ListFocused() const { return m_list && GetFocus() == m_list->GetSafeHwnd(); }

bool CFilerEnumWnd::CopySelection()
{
    if ((GetDisabledOps() & kNoCopy) || !IsOperationAllowed(kAskCopy) || !ListFocused())
        return false;
    ClearCutMarks();
    m_view.Store(Paths(GetSelectedItems()), false);
    return true;
}

bool CFilerEnumWnd::CutSelection()
{
    if ((GetDisabledOps() & kNoCut) || !IsOperationAllowed(kAskCut) || !ListFocused())
        return false;
    m_list->MarkSelectionCut();
    m_view.Store(Paths(GetSelectedItems()), true);
    return true;
}

bool CFilerEnumWnd::Paste(bool into)
{
    if (m_view.StoreEmpty() || !IsOperationAllowed(kAskPaste) || !ListFocused())
        return false;
    if (into && (GetDisabledOps() & kNoPasteInto))
        return false;
    ClearCutMarks();
    // Into the selected and focused folder when asked, else into the current folder.
    const qn::vda::FilerItemPtr focused = GetFocusedItem();
    const bool intoItem = into && focused && focused->IsFolder() && !focused->IsUp() &&
                          (ListView_GetItemState(m_list->GetSafeHwnd(),
                                                 ListView_GetNextItem(m_list->GetSafeHwnd(), -1, LVNI_FOCUSED),
                                                 LVIS_SELECTED) & LVIS_SELECTED);
    return m_view.Paste(intoItem ? focused->Path() : m_view.CurrentFolder());
}

bool CFilerEnumWnd::DeleteSelection()
{
    if ((GetDisabledOps() & kNoDelete) || !IsOperationAllowed(kAskDelete))
        return false;
    const auto paths = Paths(GetSelectedItems());
    if (paths.empty())
        return false;
    m_view.Delete(paths);
    return true;
}

bool CFilerEnumWnd::NewFolder()
{
    if ((m_state & qn::vda::kStateNoNewFolder) || !IsOperationAllowed(kAskNewFolder))
        return false;
    m_view.NewFolder();
    return true;
}

bool CFilerEnumWnd::BeginRename()
{
    return !(GetDisabledOps() & kNoRename) && IsOperationAllowed(kAskRename) && m_list && m_list->BeginLabelEdit();
}

bool CFilerEnumWnd::RenameItem(int index, const std::wstring& newName)
{
    const qn::vda::FilerItem* item = Item(index);
    if (!item || item->IsUp() || !(item->capabilities & qn::vda::kCanRename))
        return false;
    m_renamedName = item->name;
    m_view.Rename(item->Path(), newName);
    return true;
}

bool CFilerEnumWnd::DropOnFolder(const std::vector<qn::vda::FilerItemPtr>& items, int folderIndex, bool copy)
{
    const qn::vda::FilerItem* folder = Item(folderIndex);
    // The up entry's record names the parent folder.
    return folder && folder->IsFolder() && DropPaths(Paths(items), folder->Path(), copy);
}

bool CFilerEnumWnd::DropPaths(std::vector<std::wstring> paths, const std::wstring& target, bool copy)
{
    if (target.empty() || !IsOperationAllowed(copy ? kAskCopy : kAskCut))
        return false;
    // Never into itself or below; what is already there stays as it is.
    std::erase_if(paths, [&](const std::wstring& p) {
        const std::wstring parent = ToWide(qn::vda::ParentPath(ToU16(p)));
        return IsSameOrBelow(target, p) || (IsSameOrBelow(target, parent) && IsSameOrBelow(parent, target));
    });
    if (paths.empty())
        return false;
    m_reloadAfterOperation.push_back(target);
    for (const std::wstring& p : paths)
        m_reloadAfterOperation.push_back(ToWide(qn::vda::ParentPath(ToU16(p))));
    copy ? m_view.CopyTo(std::move(paths), target) : m_view.MoveTo(std::move(paths), target);
    return true;
}

std::wstring CFilerEnumWnd::ListFolderAt(POINT screen) const
{
    if (!m_list || !m_list->GetSafeHwnd() || WindowFromPoint(screen) != m_list->GetSafeHwnd())
        return {};
    LVHITTESTINFO hit{};
    hit.pt = screen;
    ScreenToClient(m_list->GetSafeHwnd(), &hit.pt);
    const qn::vda::FilerItem* item = Item(ListView_HitTest(m_list->GetSafeHwnd(), &hit));
    if (!item)
        return CurrentFolder();
    return item->IsFolder() || item->IsUp() ? item->Path() : std::wstring();
}

std::wstring CFilerEnumWnd::TreeFolderAt(POINT screen) const
{
    return m_tree ? m_tree->FolderPath(m_tree->FolderAt(screen)) : std::wstring();
}

void CFilerEnumWnd::HighlightTreeDrop(POINT screen, bool on)
{
    if (m_tree)
        m_tree->HighlightDrop(on ? m_tree->FolderAt(screen) : -1);
}

bool CFilerEnumWnd::RenameFolderPath(const std::wstring& path, const std::wstring& newName)
{
    if (path.empty() || qn::vda::IsTopLevel(ToU16(path)) || !IsOperationAllowed(kAskRename))
        return false;
    const std::wstring parent = ToWide(qn::vda::ParentPath(ToU16(path)));
    const std::wstring current = CurrentFolder();
    // Renaming the folder listed (or one above it) follows it to its new name.
    if (IsSameOrBelow(current, path) && qn::vda::IsPlainChildName(ToU16(newName)))
        m_browseAfterOperation = ToWide(qn::vda::JoinPath(ToU16(ToWide(qn::vda::JoinPath(ToU16(parent), ToU16(newName)))),
                                                     ToU16(current.substr(std::min(current.size(), path.size() + 1)))));
    m_reloadAfterOperation.push_back(parent);
    m_renamedName = ToWide(qn::vda::SplitPath(ToU16(path)).fileName);
    m_view.Rename(path, newName);
    return true;
}

void CFilerEnumWnd::ClearCutMarks()
{
    if (m_list)
        m_list->ClearCutMarks();
}

int CFilerEnumWnd::GetDisabledOps() const
{
    if (!m_list || !m_list->GetSafeHwnd())
        return -1;
    HWND list = m_list->GetSafeHwnd();
    int d = 0;
    const int selectedCount = ListView_GetSelectedCount(list);
    if (selectedCount == 0)
        d |= kNoCopy | kNoCut | kNoDelete | kNoSendTo;
    int counted = 0;
    const qn::vda::FilerItem* only = nullptr;
    for (int i = ListView_GetNextItem(list, -1, LVNI_SELECTED); i >= 0; i = ListView_GetNextItem(list, i, LVNI_SELECTED)) {
        const qn::vda::FilerItem* item = Item(i);
        if (!item)
            return -1;
        if (item->IsUp()) {
            if (selectedCount == 1)
                return -1;
            continue;
        }
        ++counted;
        only = item;
        if (!(item->capabilities & qn::vda::kCanCopy))
            d |= kNoCopy;
        if (!(item->capabilities & qn::vda::kCanCut))
            d |= kNoCut;
        if (!(item->capabilities & qn::vda::kCanDelete))
            d |= kNoDelete;
        if (!(item->capabilities & qn::vda::kCanSendTo))
            d |= kNoSendTo;
    }
    if (counted != 1 || !(only->capabilities & qn::vda::kCanOpen))
        d |= kNotOneOpenable;
    const int focusedIndex = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    const qn::vda::FilerItem* focused = Item(focusedIndex);
    if (!focused)
        d |= kNoPasteInto | kNoRename;
    else if (!(focused->capabilities & qn::vda::kCanRename))
        d |= kNoRename;
    const bool focusedSelected = focused && (ListView_GetItemState(list, focusedIndex, LVIS_SELECTED) & LVIS_SELECTED);
    if (!focusedSelected || !(focused->capabilities & qn::vda::kIsPasteTarget) || m_view.StoreEmpty())
        d |= kNoPasteInto;
    const bool empty = ItemCount() == 0 || (ItemCount() == 1 && m_items[0]->IsUp());
    d = empty ? d | kListEmpty : d & ~kListEmpty;
    const bool nothing = selectedCount == 0 || (selectedCount == 1 && ListView_GetNextItem(list, -1, LVNI_SELECTED) == 0);
    d = nothing ? d | kNothingSelected : d & ~kNothingSelected;
    return d;
}

int CFilerEnumWnd::GetCommandState(DWORD& word) const
{
    const int d = GetDisabledOps();
    const DWORD s = m_state;
    const bool idle = true;  // no preview download in this pane set
    auto put = [&](int bit, bool on) { word = on ? word | (1u << bit) : word & ~(1u << bit); };
    put(0, (s & 1) && idle);
    for (int b = 1; b <= 4; ++b)
        put(b, s & (1u << b));
    put(5, s & (1u << 9));
    for (int b = 6; b <= 9; ++b)
        put(b, s & (1u << (b - 1)));
    put(10, s & (1u << 10));
    for (int b = 11; b <= 16; ++b)
        put(b, s & (1u << b));
    put(17, d & kNoSendTo);
    put(18, d & kNoCopy);
    put(19, (d & kNoCut) || !idle);
    put(20, d & kNoPasteInto);
    put(21, (d & kNoRename) || !idle);
    put(22, (d & kNoDelete) || !idle);
    put(23, d & kNotOneOpenable);
    put(24, d & kNothingSelected);
    put(25, d & kListEmpty);
    put(26, s & (1u << 17));
    put(27, s & (1u << 18));
    return d & kNoSendTo;
}

std::wstring CFilerEnumWnd::FormatTotalText() const
{
    std::size_t count = 0;
    std::uint64_t bytes = 0;
    for (const auto& item : m_items) {
        if (!item)
            return {};
        if (item->IsUp())
            continue;
        ++count;
        bytes += item->size;
    }
    return count == 0 ? std::wstring() : CountText(L"合計%d個(%ls)", L"合計%d個", count, bytes);
}

std::wstring CFilerEnumWnd::FormatSelectionText() const
{
    const auto selected = GetSelectedItems();
    std::uint64_t bytes = 0;
    for (const auto& item : selected)
        bytes += item->size;
    return selected.empty() ? std::wstring() : CountText(L"%d個(%ls)選択", L"%d個選択", selected.size(), bytes);
}

void CFilerEnumWnd::SendSelectionText() { SendStatusText(0, FormatSelectionText()); }

int CFilerEnumWnd::RowHeight() const
{
    if (!m_list || !m_list->GetSafeHwnd())
        return 0;
    const int height = FontHeight(m_list->GetSafeHwnd());
    return height < 17 ? 17 : height + 1;
}

void CFilerEnumWnd::SortByColumn(int columnId)
{
    if (columnId < qn::vda::kColumnName || columnId > qn::vda::kColumnModified)
        return;
    m_sortDescending = columnId == m_sortColumn ? !m_sortDescending : false;
    m_sortColumn = columnId;
    ApplySort();
}

void CFilerEnumWnd::SortBy(int columnId)
{
    if (columnId != m_sortColumn)
        SortByColumn(columnId);
}

void CFilerEnumWnd::ReverseSort()
{
    m_sortDescending = !m_sortDescending;
    ApplySort();
}

void CFilerEnumWnd::SetFoldersByName(bool on)
{
    m_foldersByName = on;
    ApplySort();
}

void CFilerEnumWnd::ApplySort()
{
    HWND list = m_list ? m_list->GetSafeHwnd() : nullptr;
    if (!list)
        return;
    std::vector<const qn::vda::FilerItem*> selected;
    const qn::vda::FilerItem* focused = nullptr;
    for (int i = 0; i < ItemCount(); ++i) {
        const UINT state = ListView_GetItemState(list, i, LVIS_SELECTED | LVIS_FOCUSED);
        if (state & LVIS_SELECTED)
            selected.push_back(m_items[std::size_t(i)].get());
        if (state & LVIS_FOCUSED)
            focused = m_items[std::size_t(i)].get();
    }
    qn::vda::SortItems(m_items, m_sortColumn, m_sortDescending, m_foldersByName);
    for (int i = 0; i < ItemCount(); ++i) {
        const qn::vda::FilerItem* item = m_items[std::size_t(i)].get();
        const bool isSelected = std::find(selected.begin(), selected.end(), item) != selected.end();
        ListView_SetItemState(list, i, (isSelected ? LVIS_SELECTED : 0) | (item && item == focused ? LVIS_FOCUSED : 0),
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
    if (ItemCount() > 0)
        ListView_RedrawItems(list, 0, ItemCount() - 1);
}

}  // namespace filer
