#pragma once
// The process-wide part of the card-layout engine: the table of live
// document handles, the last error of calls without a valid document, the
// program's callbacks, the paper dictionary and the folders the engine uses.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "layout/core/Document.h"
#include "layout/core/PaperDictionary.h"
#include "layout/core/PcxRecords.h"

namespace qn::pcx {

using DocumentInitFunction = int (*)(PcxDocumentData*);
using AreaInitFunction = int (*)(PcxAreaRecord*);
using FontFunction = int (*)(const char* face, int add, int filter);
// The program draws a document's thumbnail (PNG bytes) for its file; the
// first argument is the document's handle. False: the file gets none.
using ThumbnailFunction = bool (*)(const void* document, std::vector<std::uint8_t>& png);

class Engine {
public:
    static Engine& Instance();

    Document* Open();
    // Destroys the document; a document busy in a call further up the stack
    // (an event handler closing it) is destroyed when that call ends.
    void Close(Document* document);
    // The document of a handle, or null for anything that is not a live handle.
    Document* Find(const void* handle);

    // Marks a document busy for the length of a call that raises events.
    class BusyScope {
    public:
        explicit BusyScope(Document* document);
        ~BusyScope();

    private:
        Document* document_;
    };

    std::uint32_t processLastError = 0;
    DocumentInitFunction documentInit = nullptr;
    AreaInitFunction areaInit = nullptr;
    FontFunction fontFunction = nullptr;
    ThumbnailFunction thumbnailFunction = nullptr;

    // The dictionary, read on first use from the configured files.
    PaperDictionary& Dictionary();
    // Where the shipped dictionary, the user's corrections and automatic
    // backups live (the defaults follow the program's and user's folders).
    void ConfigureFiles(const std::filesystem::path& shippedDictionary,
                        const std::filesystem::path& dictionaryOverlay, const std::filesystem::path& backupFolder);
    const std::filesystem::path& BackupFolder();

private:
    Engine();
    void ResolveDefaults();

    struct Slot {
        std::unique_ptr<Document> document;
        int busy = 0;
        bool closePending = false;
    };
    std::unordered_map<const void*, Slot> documents_;
    PaperDictionary dictionary_;
    bool dictionaryTried_ = false;
    bool defaultsResolved_ = false;
    std::filesystem::path shippedDictionary_;
    std::filesystem::path dictionaryOverlay_;
    std::filesystem::path backupFolder_;
};

// The folder of the running program (shipped data lies next to it).
std::filesystem::path ProgramFolder();
// The per-user data folder of the program ("PORTACD").
std::filesystem::path UserDataFolder();

}  // namespace qn::pcx
