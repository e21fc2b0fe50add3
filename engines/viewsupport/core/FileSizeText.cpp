#include "viewsupport/core/FileSizeText.h"

namespace qn::vda {
namespace {

std::u16string Grouped(std::uint64_t n)
{
    std::u16string digits;
    int count = 0;
    do {
        if (count > 0 && count % 3 == 0)
            digits.insert(digits.begin(), u',');
        digits.insert(digits.begin(), char16_t(u'0' + n % 10));
        n /= 10;
        ++count;
    } while (n != 0);
    return digits;
}

}  // namespace

std::u16string FormatFileSize(std::uint64_t bytes)
{
    if (bytes < 1024)
        return Grouped(bytes) + u" バイト";
    // Rounded up, so that a file of 1,025 bytes never reads as "1 KB" of 1,024.
    return Grouped(bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0)) + u" KB";
}

}  // namespace qn::vda
