// Any bytes must decode without reading or writing out of bounds, and the
// measured length must equal the written one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "misc/core/Cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::size_t need = qn::misc::Cp932ToUtf16(bytes, size, nullptr, 0);
    std::u16string text(need, u'\0');
    if (qn::misc::Cp932ToUtf16(bytes, size, text.data(), text.size()) != need)
        __builtin_trap();
    // Every unit encodes to one or two bytes.
    const std::string back = qn::misc::Utf16ToCp932(text);
    if (back.size() < text.size() || back.size() > 2 * text.size())
        __builtin_trap();
    return 0;
}
