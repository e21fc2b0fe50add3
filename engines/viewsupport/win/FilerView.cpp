/*
 * Runs folder listings, searches and file operations on one worker thread and reports them through
 * IFilerViewEvents. Public calls pack their request into a Job and Queue it; WorkerLoop takes the
 * jobs in order, runs an operation or hands a listing to RunListing, and lists the current folder
 * again after an operation. m_generation ties the two sides together: raising it makes the listing
 * under way stale, and the worker tests for that between entries and batches. m_mutex guards the
 * queue, folder, store and view mode, and m_wake signals new jobs, room for a batch and the end.
 */
#include "viewsupport/win/FilerView.h"

#include <objbase.h>
#include <shellapi.h>

#include "viewsupport/core/DocPath.h"
#include "viewsupport/win/FileOperations.h"
#include "viewsupport/win/FolderListing.h"
#include "misc/win/WideText.h"

namespace qn::vda {
namespace {

using qn::misc::ToWide;
using qn::misc::AsU16;

// With SHGFI_USEFILEATTRIBUTES the name "folder" need not exist on disk. The list belongs to the
// system, so a receiver must not destroy it; the items' image numbers are indexes into it.
HIMAGELIST SystemSmallImages()
{
    SHFILEINFOW info{};
    return reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                                                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

}  // namespace

// The worker must be joined first: destroying a joinable std::thread ends the process.
FilerView::~FilerView() { Unadvise(); }

// Ends an earlier worker before setting up the next. The new thread may start at once but waits on
// m_mutex until this function returns, so it sees the fields as set here. Null events start no
// worker, and browsing then returns false.
void FilerView::Advise(IFilerViewEvents* events)
{
    Unadvise();
    std::lock_guard lock(m_mutex);
    m_events = events;
    m_quit = false;
    m_inFlight = 0;
    if (events)
        m_worker = std::thread([this] { WorkerLoop(); });
}

// Must not be called from an event handler on the worker thread, which would then join itself.
// Waiting jobs are dropped, while an operation already running is waited for.
void FilerView::Unadvise()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
    }
    ++m_generation;  // a listing under way stops at its next entry
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    // Cleared only after the join: the worker reads m_events without the lock and relies on it
    // staying set as long as it runs.
    std::lock_guard lock(m_mutex);
    m_events = nullptr;
}

// Mode and tree are kept apart and reported together: details (2) with the tree shown (0x20) gives
// 0x22. A valid code is stored even when there are no events and the answer is false.
bool FilerView::SetViewMode(std::uint32_t code)
{
    std::uint32_t bits = 0;
    IFilerViewEvents* events = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (code >= kViewList && code <= kViewDocInfoList)
            m_viewMode = code;
        else if (code == kTreeHidden || code == kTreeShown)
            m_treeBits = code;
        else
            return false;
        bits = m_viewMode | m_treeBits;
        events = m_events;
    }
    if (!events)
        return false;
    // Called on the caller's thread with the lock released, so that a handler may ask the view for
    // its state without a deadlock.
    events->ViewMode(bits);
    return true;
}

std::uint32_t FilerView::ViewModeBits() const
{
    std::lock_guard lock(m_mutex);
    return m_viewMode | m_treeBits;
}

bool FilerView::Browse(const std::wstring& folder)
{
    const std::wstring normal = ToWide(NormalizePath(AsU16(folder)));
    if (!IsAbsolutePath(AsU16(normal)) || IsUrl(AsU16(normal)))
        return false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_events)
            return false;
        // Set before the listing runs, so that Refresh, BrowseUp and NewFolder already work from
        // the new folder.
        m_folder = normal;
    }
    Queue({{}, {}, ++m_generation, normal, {}, false, {}});
    return true;
}

bool FilerView::Search(const std::wstring& folder, SearchMatch match, bool subfolders)
{
    const std::wstring normal = ToWide(NormalizePath(AsU16(folder)));
    if (!match || !IsAbsolutePath(AsU16(normal)) || IsUrl(AsU16(normal)))
        return false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_events)
            return false;
        m_folder = normal;
    }
    Queue({{}, {}, ++m_generation, normal, std::move(match), subfolders, {}});
    return true;
}

// An empty list is refused because a Job with an empty found means an ordinary listing.
bool FilerView::ShowFound(std::vector<std::wstring> paths)
{
    std::wstring folder;
    {
        std::lock_guard lock(m_mutex);
        if (!m_events || paths.empty())
            return false;
        folder = m_folder;
    }
    Job job{{}, {}, ++m_generation, folder, {}, false, {}};
    job.found = std::move(paths);
    Queue(std::move(job));
    return true;
}

bool FilerView::BrowseUp()
{
    const std::wstring folder = CurrentFolder();
    return !folder.empty() && !IsTopLevel(AsU16(folder)) && Browse(ParentOf(folder));
}

bool FilerView::Refresh()
{
    const std::wstring folder = CurrentFolder();
    return !folder.empty() && Browse(folder);
}

// m_searching is set only while SearchFolders runs, so a search still waiting in the queue is
// dropped like a listing.
void FilerView::Stop()
{
    // A search stopped keeps what it found; a listing stopped is dropped.
    if (m_searching)
        m_searchStopped = true;
    else
        ++m_generation;
}

std::wstring FilerView::CurrentFolder() const
{
    std::lock_guard lock(m_mutex);
    return m_folder;
}

// Needed for batches of stale generations too: m_inFlight counts across listings, and a batch not
// acknowledged keeps its place. The test keeps a late call, after Advise has reset the count, from
// taking it below 0.
void FilerView::BatchConsumed()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_inFlight > 0)
            --m_inFlight;
    }
    m_wake.notify_all();
}

// Operations keep their order and are not displaced. With listing A and a deletion waiting, a new
// listing B leaves the deletion, then B.
void FilerView::Queue(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (!job.operation)  // a listing replaces the listings still waiting
            std::erase_if(m_jobs, [](const Job& j) { return !j.operation; });
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_all();
}

// The generation 0 is not looked at: WorkerLoop tests staleness for listings only, so browsing on
// does not cancel an operation.
void FilerView::QueueOperation(FilerOperation kind, std::function<HRESULT()> operation)
{
    Queue({std::move(operation), kind, 0, {}, {}, false, {}});
}

void FilerView::Rename(const std::wstring& path, const std::wstring& newName)
{
    QueueOperation(FilerOperation::Rename, [path, newName] { return RenameItem(path, newName); });
}

void FilerView::Delete(std::vector<std::wstring> paths)
{
    QueueOperation(FilerOperation::Delete, [paths = std::move(paths)] { return DeleteItems(paths); });
}

void FilerView::CopyTo(std::vector<std::wstring> paths, std::wstring folder)
{
    QueueOperation(FilerOperation::Copy, [paths = std::move(paths), folder = std::move(folder)] {
        return CopyItems(paths, folder);
    });
}

void FilerView::MoveTo(std::vector<std::wstring> paths, std::wstring folder)
{
    QueueOperation(FilerOperation::Move, [paths = std::move(paths), folder = std::move(folder)] {
        return MoveItems(paths, folder);
    });
}

void FilerView::NewFolder()
{
    // The folder is fixed now, not when the job runs, so a browse in between does not redirect the
    // new folder.
    QueueOperation(FilerOperation::NewFolder, [folder = CurrentFolder()] {
        std::wstring created;
        return CreateNewFolder(folder, created);
    });
}

void FilerView::Store(std::vector<std::wstring> paths, bool cut)
{
    std::lock_guard lock(m_mutex);
    m_store = std::move(paths);
    m_storeCut = cut;
}

bool FilerView::StoreEmpty() const
{
    std::lock_guard lock(m_mutex);
    return m_store.empty();
}

// Read and cleared under one lock, so that two pastes cannot queue the same cut twice. Copied
// paths stay in the store and can be pasted again.
bool FilerView::Paste(const std::wstring& folder)
{
    std::vector<std::wstring> paths;
    bool cut = false;
    {
        std::lock_guard lock(m_mutex);
        paths = m_store;
        cut = m_storeCut;
        if (cut)
            m_store.clear();  // what was cut is gone from its place once moved
    }
    if (paths.empty())
        return false;
    cut ? MoveTo(std::move(paths), folder) : CopyTo(std::move(paths), folder);
    return true;
}

bool FilerView::Stale(std::uint32_t generation) const { return generation != m_generation.load(); }

// Takes the place before the batch is sent, so that a quick BatchConsumed finds it counted. Of 300
// items, 0-127 and 128-255 go out at once and 256-299 waits for an acknowledgement.
bool FilerView::WaitForRoom(std::uint32_t generation)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return m_quit || Stale(generation) || m_inFlight < 2; });
    if (m_quit || Stale(generation))
        return false;
    ++m_inFlight;
    return true;
}

// StoreEmpty takes m_mutex, so this must not be called with the lock held. Below the top level
// with an empty store the result is 0x1 + 0x8 + 0x200 + 0x2000 = 0x2209.
std::uint32_t FilerView::StateBits(const std::wstring& folder) const
{
    std::uint32_t s = kStateIdle | kStateWritable;
    if (!IsTopLevel(AsU16(folder)))
        s |= kStateCanGoUp;
    s |= StoreEmpty() ? kStateStoreEmpty : kStateCanPaste;
    return s;
}

void FilerView::WorkerLoop()
{
    // The shell's file information wants COM on the calling thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || !m_jobs.empty(); });
            if (m_quit)
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Sent ahead of the first job's items, whose image numbers refer to this list.
        if (!m_imagesReported) {
            m_imagesReported = true;
            m_events->ImageList(SystemSmallImages());
        }
        if (!job.operation) {
            if (!Stale(job.generation))
                RunListing(job);
            continue;
        }
        // Runs without the lock, so that the owner's calls do not wait for a long copy.
        const HRESULT result = job.operation();
        m_events->OperationDone(job.kind, result);
        // Read after the operation, so the folder shown by then is listed, after a failure too.
        // The job carries no match, so a search result gives way to the plain folder.
        const std::wstring folder = CurrentFolder();
        if (!folder.empty())
            Queue({{}, {}, ++m_generation, folder, {}, false, {}});
    }
    if (SUCCEEDED(com))
        CoUninitialize();
}

// The owner sees ClearItems, a busy Status, the batches and a closing Status, all with the job's
// generation. A listing found stale on the way returns without the closing Status.
void FilerView::RunListing(const Job& job)
{
    const std::wstring& folder = job.folder;
    const std::uint32_t generation = job.generation;
    m_events->ClearItems(generation);
    FilerStatus busy;
    busy.valid = kStatusBusy | kStatusFolderName;
    busy.busy = true;
    busy.folderName = folder;
    m_events->Status(generation, busy);

    std::vector<FilerItemPtr> items;
    const bool found = !job.found.empty();
    if (!job.match && !found && !IsTopLevel(AsU16(folder)))  // found entries are not the folder: no up entry
        items.push_back(MakeUpItem(ParentOf(folder)));
    FileTypeCache types;
    ListingResult result = ListingResult::Done;
    if (found) {
        for (const std::wstring& path : job.found) {
            if (Stale(generation))
                return;
            WIN32_FIND_DATAW data{};
            // Looks up the one entry by its full path, which yields the same record as a listing,
            // so that MakeItem serves both.
            const HANDLE find = FindFirstFileW(Extended(path).c_str(), &data);
            if (find == INVALID_HANDLE_VALUE)
                continue;
            FindClose(find);
            const auto parent = std::make_shared<const std::wstring>(ParentOf(path));
            items.push_back(MakeItem(parent, data, types));
        }
        SortItems(items);
    } else if (job.match) {
        // Reset before m_searching is set, so that a Stop meant for an earlier search does not end
        // this one.
        m_searchStopped = false;
        m_searching = true;
        result = SearchFolders(folder, job.subfolders, job.match,
                               [&] { return Stale(generation) || m_searchStopped; }, types, items);
        m_searching = false;
        if (Stale(generation))
            return;
        // Not stale, so Stop ended the walk: as Done, the matches found so far go out below.
        if (result == ListingResult::Cancelled)
            result = ListingResult::Done;
    } else {
        result = ListFolder(folder, [&] { return Stale(generation); }, types, items);
    }
    if (result == ListingResult::Cancelled)
        return;
    std::size_t start = 0;
    while (result == ListingResult::Done && start < items.size()) {
        if (!WaitForRoom(generation))
            return;
        const std::size_t end = std::min(items.size(), start + kBatchSize);
        m_events->ItemBatch(generation, start, {items.begin() + start, items.begin() + end});
        start = end;
    }
    // A folder removed while it was listed leaves an empty list and says so.
    const DWORD attributes = GetFileAttributesW(Extended(folder).c_str());
    if (!found && (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)))
        result = ListingResult::FolderMissing;
    FilerStatus done;
    done.valid = kStatusBusy | kStatusState;
    done.state = StateBits(folder);
    if (result == ListingResult::FolderMissing) {
        // Batches of this generation may already be with the owner, so they are cleared again. The
        // state 0x2209 becomes 0x82409: writable goes, folder missing (0x80000) and no new folder
        // (0x400) come in.
        m_events->ClearItems(generation);
        done.valid |= kStatusText;
        done.state = (done.state & ~(kStateWritable | kStateCanPaste)) | kStateFolderMissing | kStateNoNewFolder;
        done.text = L"フォルダー「" + folder + L"」が見つかりません。削除されたか、名前が変わった可能性があります。";
    }
    m_events->Status(generation, done);
}

}  // namespace qn::vda
