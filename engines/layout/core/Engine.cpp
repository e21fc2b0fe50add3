/*
 * Owns the open documents in a table keyed by their own addresses, so a handle is checked by
 * lookup before it is used. Closing a document inside a BusyScope only marks its slot, and the
 * last scope to end erases it. The dictionary and backup paths are settled on first use unless
 * ConfigureFiles came earlier.
 */
#include "layout/core/Engine.h"

#include <cstdlib>

namespace qn::pcx {

Engine& Engine::Instance()
{
    static Engine engine;
    return engine;
}

Engine::Engine() = default;

Document* Engine::Open()
{
    auto document = std::make_unique<Document>();
    Document* raw = document.get();
    documents_[raw].document = std::move(document);
    return raw;
}

void Engine::Close(Document* document)
{
    const auto it = documents_.find(document);
    if (it == documents_.end())
        return;
    if (it->second.busy > 0) {
        it->second.closePending = true;
        return;
    }
    documents_.erase(it);
}

Document* Engine::Find(const void* handle)
{
    if (!handle)
        return nullptr;
    const auto it = documents_.find(handle);
    // A document waiting to close is already gone for callers, though the object lives until its
    // last scope ends.
    if (it == documents_.end() || it->second.closePending)
        return nullptr;
    return it->second.document.get();
}

Engine::BusyScope::BusyScope(Document* document) : document_(document)
{
    auto& slots = Instance().documents_;
    const auto it = slots.find(document_);
    if (it != slots.end())
        ++it->second.busy;
}

Engine::BusyScope::~BusyScope()
{
    auto& slots = Instance().documents_;
    // Looked up afresh, since documents opened meanwhile may have rehashed the table and made a
    // kept iterator stale.
    const auto it = slots.find(document_);
    if (it == slots.end())
        return;
    // Two nested scopes make busy 2; after a Close in the inner one, its end leaves 1, and the
    // outer end reaches 0 and erases the slot.
    if (--it->second.busy == 0 && it->second.closePending)
        slots.erase(it);
}

void Engine::ConfigureFiles(const std::filesystem::path& shippedDictionary,
                            const std::filesystem::path& dictionaryOverlay, const std::filesystem::path& backupFolder)
{
    shippedDictionary_ = shippedDictionary;
    dictionaryOverlay_ = dictionaryOverlay;
    backupFolder_ = backupFolder;
    defaultsResolved_ = true;
    // Makes the next Dictionary call load from the new paths, even after an earlier load.
    dictionaryTried_ = false;
}

void Engine::ResolveDefaults()
{
    if (defaultsResolved_)
        return;
    defaultsResolved_ = true;
    shippedDictionary_ = ProgramFolder() / "paper.dic";
    const auto user = UserDataFolder();
    dictionaryOverlay_ = user / "PaperDic.txt";
    backupFolder_ = user / "BACKUP";
}

PaperDictionary& Engine::Dictionary()
{
    ResolveDefaults();
    if (!dictionaryTried_) {
        // Set before the load, so a failed one is not repeated on every call.
        dictionaryTried_ = true;
        dictionary_.Load(shippedDictionary_, dictionaryOverlay_);
    }
    return dictionary_;
}

const std::filesystem::path& Engine::BackupFolder()
{
    ResolveDefaults();
    return backupFolder_;
}

std::filesystem::path UserDataFolder()
{
#ifdef _WIN32
    if (const wchar_t* appData = _wgetenv(L"APPDATA"))
        return std::filesystem::path(appData) / L"PORTACD";
    return std::filesystem::temp_directory_path() / L"PORTACD";
#else
    // An empty variable counts as unset.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "PORTACD";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/PORTACD";
    return std::filesystem::temp_directory_path() / "PORTACD";
#endif
}

}  // namespace qn::pcx
