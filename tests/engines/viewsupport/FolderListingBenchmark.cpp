// Listing a folder of 20,000 files: the folder view's listing (records,
// sorting, batches handed to a sink) and ListFolder alone, against a bare
// FindFirstFile / FindNextFile loop over the same folder in the same run.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "viewsupport/win/FileOperations.h"
#include "viewsupport/win/FilerView.h"
#include "viewsupport/win/FolderListing.h"

namespace {

constexpr int kFiles = 20000;

// The folder, made once for the run and removed at exit.
class Folder {
public:
    // The process id in the folder name keeps two runs at the same time apart. The files stay
    // empty, as a listing reads only their directory entries.
    Folder()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        path = std::wstring(temp) + L"filer-bench-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(path.c_str(), nullptr);
        for (int i = 0; i < kFiles; ++i) {
            wchar_t name[64];
            // Extensions take turns by the remainder of i: 0 gives pco, 1 csv, 2 qnr, 3 pco again.
            // Five digits hold every number up to 19999 at equal width.
            swprintf(name, 64, L"\\宛名%05d.%ls", i, i % 3 == 0 ? L"pco" : i % 3 == 1 ? L"csv" : L"qnr");
            HANDLE file = CreateFileW((path + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            CloseHandle(file);
        }
    }
    ~Folder() { qn::vda::DeleteItems({path}, false); }
    std::wstring path;
};

const Folder& TheFolder()
{
    // Built on the first call and destroyed after main returns, so the benchmarks share one folder
    // and the files are made once.
    static Folder folder;
    return folder;
}

void BM_FindFirstFile(benchmark::State& state)
{
    // Asking for the folder here, ahead of the loop, keeps its creation out of the measured time.
    const std::wstring pattern = TheFolder().path + L"\\*";
    for (auto _ : state) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data{};
        HANDLE find = FindFirstFileW(pattern.c_str(), &data);
        // FindFirstFileW has already delivered one entry, so it is stored before the next is asked
        // for.
        do
            names.emplace_back(data.cFileName);
        while (FindNextFileW(find, &data));
        FindClose(find);
        benchmark::DoNotOptimize(names.data());
        // Windows also reports "." and "..", so this count is 20,002 where the folder holds 20,000
        // files.
        state.counters["entries"] = double(names.size());
    }
}
BENCHMARK(BM_FindFirstFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListFolder(benchmark::State& state)
{
    // Made outside the loop, so passes after the first get a cache that has already been used.
    qn::vda::FileTypeCache types;
    for (auto _ : state) {
        std::vector<qn::vda::FilerItemPtr> items;
        qn::vda::ListFolder(TheFolder().path, [] { return false; }, types, items);
        state.counters["entries"] = double(items.size());
    }
}
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// A sink that takes each batch at once and says when the listing is idle.
class Sink final : public qn::vda::IFilerViewEvents {
public:
    explicit Sink(qn::vda::FilerView& view) : m_view(view) {}
    void ClearItems(std::uint32_t) override {}
    void ItemBatch(std::uint32_t, std::size_t, std::vector<qn::vda::FilerItemPtr> items) override
    {
        // The count is updated without the lock. The benchmark reads it only after WaitIdle has
        // taken the mutex under which Status set the flag.
        count += items.size();
        m_view.BatchConsumed();
    }
    void Status(std::uint32_t, qn::vda::FilerStatus status) override
    {
        // The busy field means something only when its bit is set in the valid mask; a status
        // about other fields must not end the wait.
        if ((status.valid & qn::vda::kStatusBusy) && !status.busy) {
            std::lock_guard lock(m_mutex);
            m_idle = true;
            m_done.notify_all();
        }
    }
    void ImageList(HIMAGELIST) override {}
    void OperationDone(qn::vda::FilerOperation, HRESULT) override {}
    void WaitIdle()
    {
        std::unique_lock lock(m_mutex);
        // The flag is tested under the lock, so an idle status that came before this call is not
        // missed and the wait returns at once.
        m_done.wait(lock, [&] { return m_idle; });
        // Cleared for the next iteration, which would otherwise return before its own listing had
        // ended.
        m_idle = false;
    }
    std::size_t count = 0;

private:
    qn::vda::FilerView& m_view;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_idle = false;
};

void BM_FilerViewListing(benchmark::State& state)
{
    qn::vda::FilerView view;
    Sink sink(view);
    view.Advise(&sink);
    for (auto _ : state) {
        // Reset before Browse, since batches may begin to arrive as soon as it is called.
        sink.count = 0;
        view.Browse(TheFolder().path);
        sink.WaitIdle();
        state.counters["entries"] = double(sink.count);
    }
    // The sink is destroyed before the view, being declared after it, so it has to be detached
    // first.
    view.Unadvise();
}
// Wall-clock time is what counts here: the calling thread sleeps in WaitIdle, and its CPU time
// would leave that out.
BENCHMARK(BM_FilerViewListing)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
