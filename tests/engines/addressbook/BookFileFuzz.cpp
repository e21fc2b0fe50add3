// Any bytes given to the book reader: as a whole container file and as a bare
// payload. Nothing may crash, hang or leave a half-read book, and a book that
// reads must work: every cell reads, the list sorts and it saves and reads again.
// Both kinds of book (native and exchange) are this one container; each has
// its seed.
#include <cstddef>
#include <cstdint>
#include <span>

#include "addressbook/core/Book.h"
#include "addressbook/core/BookFile.h"
#include "addressbook/core/BookView.h"
#include "viewsupport/core/DocContainer.h"

namespace {

using namespace qn::adl;

Date Today() { return Date{2026, 12, 14}; }

void Use(Book& book)
{
    int rows = 0;
    for (int32_t rid = book.firstRid(-2); rid > 0 && rows < 64; rid = book.nextRid(rid), ++rows) {
        ItemValues values;
        book.readRecord(rid, 1, values);
        std::vector<int> groups;
        book.recordGroups(rid, groups);
    }
    ItemValues row;
    book.itemRow(1, kAttrName, row);
    BookView view(book);
    view.sort({SortKey{kItemReading, 1, 0}, SortKey{kItemUpdated, 2, 1}});
    view.filterKana(1);
    view.clearFilters(false, false, false);
    Book again(Today);
    if (!BookFile::Decode(BookFile::Encode(book), again)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    Book book(Today);
    if (BookFile::Decode(bytes, book)) Use(book);

    qn::vda::ContainerReader reader;
    if (reader.OpenMemory(bytes) != qn::vda::ContainerError::Ok) return 0;
    std::vector<std::uint8_t> payload;
    if (reader.CheckPassword(u"") != qn::vda::ContainerError::Ok) return 0;
    if (reader.ReadStream(qn::vda::kDataStream, payload) != qn::vda::ContainerError::Ok) return 0;
    Book fromFile(Today);
    const int before = fromFile.recordCount(-2);
    if (!BookFile::Decode(payload, fromFile) && fromFile.recordCount(-2) != before) __builtin_trap();
    return 0;
}
