#pragma once
// The folder view: lists a folder on a worker thread and reports the items in
// batches through IFilerViewEvents, so that its owner's window never waits
// for a slow or large folder; runs the file operations on the same thread.
// A new browse ends the listing under way. At most two batches are on their
// way at once: the owner says when it has taken one (BatchConsumed), so a
// large folder never floods the owner's message queue.
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "viewsupport/win/FilerViewEvents.h"

namespace qn::vda {

class FilerView {
public:
    static constexpr std::size_t kBatchSize = 128;

    FilerView() = default;
    ~FilerView();
    FilerView(const FilerView&) = delete;
    FilerView& operator=(const FilerView&) = delete;

    // Events flow from Advise to Unadvise; Unadvise waits for the worker.
    void Advise(IFilerViewEvents* events);
    void Unadvise();

    // Lists folder (an absolute path). False without events.
    bool Browse(const std::wstring& folder);
    bool BrowseUp();
    bool Refresh();
    // Lists the entries of folder (and with subfolders, of every folder below
    // it, links to other folders not followed) that match. Stop ends the walk
    // and the entries found so far are reported; a new browse or search drops them.
    using SearchMatch = std::function<bool(const FilerItem&)>;
    bool Search(const std::wstring& folder, SearchMatch match, bool subfolders);
    void Stop();
    // Lists the given files (full paths) in place of a folder: a finder's
    // answer. Paths that no longer name a file or folder are left out; the
    // current folder stays.
    bool ShowFound(std::vector<std::wstring> paths);
    std::wstring CurrentFolder() const;
    // The listing whose reports count; reports of other generations are stale.
    std::uint32_t Generation() const { return m_generation.load(); }
    void BatchConsumed();

    // File operations: reported by OperationDone, then the folder is listed again.
    void Rename(const std::wstring& path, const std::wstring& newName);
    void Delete(std::vector<std::wstring> paths);
    void CopyTo(std::vector<std::wstring> paths, std::wstring folder);
    void MoveTo(std::vector<std::wstring> paths, std::wstring folder);
    void NewFolder();
    // The temporary store of cut and copy; Paste copies or moves its paths into folder.
    void Store(std::vector<std::wstring> paths, bool cut);
    bool Paste(const std::wstring& folder);
    bool StoreEmpty() const;

    // How the owner shows the listing: a mode (1 list, 2 details, 3 list
    // beside a viewer, 4 list beside the document information), or
    // kTreeHidden / kTreeShown for the folder tree. Reported back through
    // ViewMode with both; false for any other code or without events.
    bool SetViewMode(std::uint32_t code);
    std::uint32_t ViewModeBits() const;

private:
    struct Job {
        std::function<HRESULT()> operation;  // empty for a listing
        FilerOperation kind{};
        std::uint32_t generation = 0;
        std::wstring folder;
        SearchMatch match;  // a search when set
        bool subfolders = false;
        std::vector<std::wstring> found;  // a found list when not empty
    };

    void Queue(Job job);
    void QueueOperation(FilerOperation kind, std::function<HRESULT()> operation);
    void WorkerLoop();
    void RunListing(const Job& job);
    bool Stale(std::uint32_t generation) const;
    // Waits until a batch may go; false when the listing is no longer wanted.
    bool WaitForRoom(std::uint32_t generation);
    std::uint32_t StateBits(const std::wstring& folder) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::thread m_worker;
    IFilerViewEvents* m_events = nullptr;
    bool m_quit = false;
    int m_inFlight = 0;
    std::atomic<std::uint32_t> m_generation{0};
    std::atomic<bool> m_searching{false};
    std::atomic<bool> m_searchStopped{false};
    std::wstring m_folder;
    std::vector<std::wstring> m_store;
    bool m_storeCut = false;
    bool m_imagesReported = false;
    std::uint32_t m_viewMode = kViewList;
    std::uint32_t m_treeBits = kTreeHidden;
};

}  // namespace qn::vda
