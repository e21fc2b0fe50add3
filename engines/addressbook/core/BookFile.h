#pragma once
// Address-book files: the whole book (records, items, tabs, kinds, display
// slots, groups, sort, registration order) as the payload of a document
// container, and the container around it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "viewsupport/core/AtomicFile.h"

namespace qn::adl {

class Book;

inline constexpr char16_t kBookClass[] = u"AddressV4.0";
// The exchange kind: the same container under its own class.
inline constexpr char16_t kExchangeClass[] = u"UnifiedAddressbookV1.0";

struct BookSaveOptions {
    std::u16string documentClass = kBookClass;
    std::u16string title;
    std::u16string keyword;
    std::u16string password;  // empty: none
    bool compulsory = false;  // reference-only attribute
    qn::vda::SaveFaultHook hook;  // tests stop a save part way
};

struct BookFileInfo {
    std::u16string documentClass;
    std::u16string title;
    std::u16string keyword;
    bool hasPassword = false;
    bool compulsory = false;
};

class BookFile {
public:
    // The book's bytes; empty only if the records could not be written.
    static std::vector<std::uint8_t> Encode(const Book& book);
    // Replaces the book's content; false (book untouched) when the bytes are
    // not a complete book.
    static bool Decode(std::span<const std::uint8_t> bytes, Book& book);

    // 0 or an engine error code. A failed save leaves the old file as it was.
    static std::uint32_t Save(const Book& book, const std::u16string& path, const BookSaveOptions& options);
    // Reads only the file's description (no password needed).
    static std::uint32_t Probe(const std::u16string& path, BookFileInfo& info);
    // 0 or an engine error code; on failure the book is untouched.
    static std::uint32_t Load(const std::u16string& path, const std::u16string& password, Book& book,
                              BookFileInfo& info);

    // Appends the records of another book: values by item id, groups and
    // send/receive kinds by name (missing groups are made, unknown kinds
    // dropped). 0, or -1 with the book's error and nothing changed when the
    // records or the groups would pass their limits.
    static int Append(Book& into, const Book& from);

    // Records of an export range: -3 the displayed records in display order,
    // -2 every record in registration order.
    static std::vector<std::int32_t> RangeRecords(const Book& book, int range);
};

}  // namespace qn::adl
