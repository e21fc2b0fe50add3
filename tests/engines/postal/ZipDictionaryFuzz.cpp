// Dictionary bytes from the fuzzer: the reader must refuse or answer, never
// read outside the buffer. The checksum is skipped so that the structure is reached.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "postal/core/AddressSplitter.h"
#include "postal/core/ZipDictionary.h"
#include "postal/core/ZipLookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qn::postal;
    CZipDictionary d;
    if (d.OpenBytes(data, size & ~std::size_t{3}, false) != OpenStatus::Ok) {
        return 0;
    }
    const CZipLookup z(d);
    for (std::uint32_t i = 0; i < d.CodeCount() && i < 8; ++i) {
        z.AddressOfCode(FormatPostalCode(d.Code(i).code % 10000000), true);
        z.CorpOfCode(FormatPostalCode(d.Code(i).code % 10000000), false, true);
    }
    std::vector<PlaceEntry> out;
    for (std::uint32_t i = 0; i < d.PlaceCount() && i < 8; ++i) {
        z.Children(d.Place(i).key, out);
        z.CodeOfAddress(z.PlaceAddress(i, true) + u"1-2", true, true);
    }
    z.Prefectures();
    z.CodeOfAddress(u"東京都千代田区千代田1-1", false, true);
    z.CodeOfCorp(u"株式会社テスト", true);
    SplitAddress(&z, u"千葉市稲毛区緑町3丁目30-8 郵便ビル403号");
    return 0;
}
