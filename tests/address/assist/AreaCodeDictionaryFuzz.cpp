// The area-code dictionary is a file beside the program: any bytes must open
// or be refused without a fault, and an opened one must search and split
// numbers safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "address/assist/core/AreaCodeDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qn::assist::CAreaCodeDictionary codes;
    if (codes.OpenText(std::string_view(reinterpret_cast<const char*>(data), size)) ==
        qn::assist::CAreaCodeDictionary::OpenStatus::Ok) {
        for (std::string_view key : {"0", "059", "059-345", "0593451234", "09012345678", "0120123456"}) {
            codes.Search(key);
            codes.FormatNumber(qn::assist::PhoneDigits(key));
        }
    }
    return 0;
}
