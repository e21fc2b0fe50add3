// The personal-name dictionary is a file beside the program: any bytes must
// open or be refused without a fault, and an opened one must search safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "address/assist/core/NameDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qn::assist::CNameDictionary names;
    if (names.OpenText(std::string_view(reinterpret_cast<const char*>(data), size)) ==
        qn::assist::CNameDictionary::OpenStatus::Ok) {
        names.Search(u"ﾀ*", qn::assist::NameKind::Surname);
        names.Search(u"ﾀﾅｶ", qn::assist::NameKind::GivenName);
    }
    return 0;
}
