// Sizes in the file panes: bytes below 1 KB, whole KB rounded up above.
#include <gtest/gtest.h>

#include "viewsupport/core/FileSizeText.h"

TEST(FileSizeText, BytesAndRoundedUpKilobytes)
{
    const struct {
        std::uint64_t bytes;
        const char16_t* text;
    } cases[] = {
        {0, u"0 バイト"},       {1023, u"1,023 バイト"}, {1024, u"1 KB"},
        {1025, u"2 KB"},       {1048576, u"1,024 KB"},  {5'000'000'000ull, u"4,882,813 KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qn::vda::FormatFileSize(c.bytes), c.text) << c.bytes;
}
