// A thumbnail pack found beside a library's thumbnails may be anything: any
// bytes either are refused or give entries that lie inside the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "controls/list/core/ThumbnailPack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const std::size_t head = ThumbnailPackIndex::HeadSize(bytes);
    if (head == 0 || head > size)
        return 0;
    const std::optional<ThumbnailPackIndex> index = ThumbnailPackIndex::Read(bytes.first(head), size);
    if (!index)
        return 0;
    for (const char16_t* name : {u"nenga-01.bmp", u"SAMPLE.BMP", u"a"})
        if (const ThumbnailPackIndex::Entry* entry = index->Find(name))
            if (entry->offset < head || std::size_t{entry->offset} + entry->size > size)
                std::abort();
    return 0;
}
