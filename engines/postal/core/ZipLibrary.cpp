/*
 * Lets callers share one loaded dictionary: the first Open loads it, later ones add to the count,
 * and the last Close frees it. mutex_ guards the count and both pointers together.
 */
#include "postal/core/ZipLibrary.h"

#include <new>

namespace qn::postal {

CZipLibrary& CZipLibrary::Instance()
{
    static CZipLibrary library;
    return library;
}

int CZipLibrary::Open(const std::filesystem::path& folder)
{
    std::lock_guard lock(mutex_);
    // The folder is not looked at here: while data are loaded, an open with another folder keeps
    // them.
    if (count_ > 0) {
        ++count_;
        return 0;
    }
    if (folder.empty()) {
        return kOpenFailedSilently;
    }
    try {
        auto dictionary = std::make_unique<CZipDictionary>();
        switch (dictionary->OpenFile(folder / kDictionaryFileName)) {
        case OpenStatus::Ok:
            break;
        case OpenStatus::OutOfMemory:
            return kMessageOutOfMemory;
        case OpenStatus::Missing:
        case OpenStatus::Damaged:
            return kMessageDictionaryDamaged;
        }
        // Members are set once both objects exist, so a failed load leaves the count at 0.
        lookup_ = std::make_unique<CZipLookup>(*dictionary);
        dictionary_ = std::move(dictionary);
        count_ = 1;
        return 0;
    } catch (const std::bad_alloc&) {
        lookup_.reset();
        dictionary_.reset();
        return kMessageOutOfMemory;
    }
}

void CZipLibrary::Close()
{
    std::lock_guard lock(mutex_);
    if (count_ == 0) {
        return;
    }
    if (--count_ == 0) {
        // The lookup goes before the dictionary it was built on.
        lookup_.reset();
        dictionary_.reset();
    }
}

int CZipLibrary::OpenCount() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

const CZipLookup* CZipLibrary::Lookup() const
{
    std::lock_guard lock(mutex_);
    return lookup_.get();
}

}  // namespace qn::postal
