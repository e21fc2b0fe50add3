/*
 * Checks the text dump of values, both as a returned string and as lines handed to a debug sink.
 * Expected Japanese words go through `Sjis`, because the dump is written in CP932 while these
 * sources hold UTF-8.
 */
#include "runtime/win/SprDump.h"

#include <gtest/gtest.h>

#include "misc/core/Cp932.h"
#include "runtime/core/SprArray.h"
#include "runtime/core/SprException.h"

namespace {

std::string Sjis(const char* utf8) { return qn::misc::Utf8ToCp932(utf8); }

std::string g_captured;
// Lines are appended, so each use has to clear the string first.
void Capture(const char* line) { g_captured += line; }

}  // namespace

TEST(DumpSprData, NullValueWritesNullPointer) {
    g_captured.clear();
    qn::spr::SetDebugSink(&Capture);
    DumpSprData(nullptr, nullptr, 0, nullptr);
    // The sink stays installed until it is replaced, so it is reset here to keep later output out
    // of the captured text.
    qn::spr::SetDebugSink(nullptr);
    EXPECT_EQ(g_captured, "NULL pointer\n");
}

TEST(DumpSprData, ScalarsAndNestedRecords) {
    CSprData target;
    target.SetShort(-1);
    CSprData v;
    // The dump follows insertion order, so the named element appears between 1 and 2. Hexadecimal
    // widths follow the type: 8 digits for a long, 4 for a short and 2 for a char.
    v.At(1).SetLong(255);
    v.At(u"名前").SetText(u"山田");
    v.At(2).SetBool(false);
    v.At(3).SetObjectRef(&target);
    v.At(4).SetChar(7);
    const std::string expected = "rec : " + Sjis("連想配列") + " \n" +
                                 "  [1] : long 255 (0x000000FF)\n" +
                                 "  [\"" + Sjis("名前") + "\"] : CSprString \"" + Sjis("山田") + "\"\n" +
                                 "  [2] : BOOL FALSE\n" +
                                 "  [3] : " + Sjis("参照") + " \n" +
                                 "    " + Sjis("実体") + " : short -1 (0xFFFF)\n" +
                                 "  [4] : char 07\n";
    EXPECT_EQ(FormatSprDump(&v, "rec", 0, nullptr), expected);
}

TEST(DumpSprData, LongTextsAreCutAt128BytesOnACharacterBoundary) {
    CSprData v;
    v.SetText(std::u16string(100, u'あ'));   // 200 bytes in CP932
    const std::string line = FormatSprDump(&v, nullptr, 1, "> ");
    const std::string prefix = "  > CSprString \"";
    ASSERT_EQ(line.compare(0, prefix.size(), prefix), 0);
    // The 2 removed at the end are the closing quote and the line break. What remains is 128
    // bytes, exactly 64 of the 100 two-byte characters.
    const std::string text = line.substr(prefix.size(), line.size() - prefix.size() - 2);
    EXPECT_EQ(text.size(), 128u);
    EXPECT_EQ(line.substr(line.size() - 2), "\"\n");
}

TEST(DumpSprData, TypeNames) {
    EXPECT_STREQ(SprTypeName(5), "long");
    EXPECT_EQ(std::string(SprTypeName(20)), Sjis("未登録"));
    EXPECT_EQ(std::string(SprTypeName(22)), Sjis("参照"));
    EXPECT_STREQ(SprTypeName(23), "IUnknown");
}
