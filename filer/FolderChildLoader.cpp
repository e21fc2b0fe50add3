#include "filer/FolderChildLoader.h"

#include "viewsupport/win/FolderListing.h"

namespace filer {

CFolderChildLoader::~CFolderChildLoader() { Stop(); }

void CFolderChildLoader::Request(int folder, std::wstring path)
{
    std::lock_guard lock(m_mutex);
    if (m_quit)
        return;
    m_jobs.emplace_back(folder, std::move(path));
    if (!m_worker.joinable())
        m_worker = std::thread(&CFolderChildLoader::WorkerLoop, this);
    m_wake.notify_one();
}

void CFolderChildLoader::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
    }
    m_wake.notify_one();
    if (m_worker.joinable())
        m_worker.join();
}

void CFolderChildLoader::Drain()
{
    MSG msg;
    while (PeekMessageW(&msg, m_target, m_message, m_message, PM_REMOVE))
        delete reinterpret_cast<FolderChildrenPayload*>(msg.lParam);
}

void CFolderChildLoader::WorkerLoop()
{
    qn::vda::FileTypeCache types;
    for (;;) {
        std::pair<int, std::wstring> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || !m_jobs.empty(); });
            if (m_quit)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        auto payload = std::make_unique<FolderChildrenPayload>();
        payload->folder = job.first;
        std::vector<qn::vda::FilerItemPtr> items;
        const auto result = qn::vda::ListFolder(job.second, [&] { return m_quit.load(); }, types, items);
        payload->missing = result == qn::vda::ListingResult::FolderMissing;
        if (result == qn::vda::ListingResult::Cancelled)
            return;
        for (const auto& item : items)
            if (item->IsFolder() && !item->IsUp()) {
                payload->names.push_back(item->name);
                payload->images.push_back(item->image);
            }
        if (PostMessageW(m_target, m_message, 0, reinterpret_cast<LPARAM>(payload.get())))
            payload.release();
    }
}

}  // namespace filer
