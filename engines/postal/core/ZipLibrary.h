#pragma once
// The process's open dictionary, counted: every open adds one, every close
// takes one, and the data stay loaded while the count is above 0 (the program
// opens around each lookup, the place popup holds it while shown).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include "postal/core/ZipDictionary.h"
#include "postal/core/ZipLookup.h"

namespace qn::postal {

// Results of Open besides 0: -1 (nothing to show) or a message code.
inline constexpr int kOpenFailedSilently = -1;
inline constexpr int kMessageOutOfMemory = 0x0101000A;
inline constexpr int kMessageDictionaryDamaged = 0x01010A10;

class CZipLibrary {
public:
    static CZipLibrary& Instance();

    // Opens <folder>/zipdic.bin, or counts one more open when already open.
    int Open(const std::filesystem::path& folder);
    // One open less; the data go at 0. Extra closes are ignored.
    void Close();
    int OpenCount() const;
    // Null while closed. Valid until the count reaches 0.
    const CZipLookup* Lookup() const;

private:
    mutable std::mutex mutex_;
    int count_ = 0;
    std::unique_ptr<CZipDictionary> dictionary_;
    std::unique_ptr<CZipLookup> lookup_;
};

}  // namespace qn::postal
