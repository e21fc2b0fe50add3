#pragma once
// What the engine knows about the file an open book came from (or was last
// saved to). A new or closed book has the default state: unnamed, editable.
#include <cstdint>
#include <memory>
#include <string>

namespace qn::adl {

class BookLock;

struct BookFileState {
    std::u16string path;  // empty: an unnamed book
    std::u16string title;
    std::u16string keyword;
    std::u16string convertType;  // document class it came from; "" when unnamed or imported
    // Kept only in memory so that overwrites and backups stay protected;
    // the file holds a salted hash.
    std::u16string password;
    bool compulsory = false;     // the file carries the reference-only attribute
    bool readOnly = false;       // opened without write access on request
    bool editable = true;        // may be written back to its own file
    bool referenceSave = false;  // opened as a reference copy
    std::uint64_t backedUpSerial = 0;  // change count at the last backup or save
    std::shared_ptr<BookLock> lock;    // held while the book is open editable
};

}  // namespace qn::adl
