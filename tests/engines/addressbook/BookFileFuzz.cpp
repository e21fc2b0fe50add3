// Any bytes given to the book reader: as a whole container file and as a bare
// payload. Nothing may crash, hang or leave a half-read book.
#include <cstddef>
#include <cstdint>
#include <span>

#include "addressbook/core/Book.h"
#include "addressbook/core/BookFile.h"
#include "viewsupport/core/DocContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qn::adl;
    const std::span<const std::uint8_t> bytes(data, size);
    Book book([] { return Date{2026, 12, 14}; });
    if (BookFile::Decode(bytes, book)) BookFile::Encode(book);

    qn::vda::ContainerReader reader;
    if (reader.OpenMemory(bytes) != qn::vda::ContainerError::Ok) return 0;
    std::vector<std::uint8_t> payload;
    if (reader.CheckPassword(u"") != qn::vda::ContainerError::Ok) return 0;
    if (reader.ReadStream(qn::vda::kDataStream, payload) != qn::vda::ContainerError::Ok) return 0;
    Book fromFile([] { return Date{2026, 12, 14}; });
    const int before = fromFile.recordCount(2);
    if (!BookFile::Decode(payload, fromFile) && fromFile.recordCount(2) != before) __builtin_trap();
    return 0;
}
