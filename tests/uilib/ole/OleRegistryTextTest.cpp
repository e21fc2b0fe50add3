/*
 * Table-driven checks of the text rules behind the registry lookups: splitting an icon entry into
 * path and index, finding a name in a comma-separated format list, and recognising short extension
 * keys. They work on plain strings and need no registry. Several rows use double-byte text, where
 * a trail byte can look like ordinary punctuation.
 */
#include "uilib/ole/core/OleRegistryText.h"

#include <gtest/gtest.h>

namespace {

TEST(IconSpec, PathAndIndex)
{
    // The path ends at the comma and loses leading blanks but not trailing ones. The index is read
    // up to the first character that is not a digit, so 12x gives 12 and -154 gives 0. A missing
    // index gives 0, and a blank entry is refused.
    const struct {
        std::string spec;
        bool ok;
        std::string path;
        int index;
    } rows[] = {
        {"  file , 3", true, "file ", 3},
        {"C:\\Windows\\system32\\shell32.dll,-154", true, "C:\\Windows\\system32\\shell32.dll", 0},
        {"C:\\Program Files\\Paint\\paint.exe,12x", true, "C:\\Program Files\\Paint\\paint.exe", 12},
        {"\tpackager.exe", true, "packager.exe", 0},
        {"ole2.dll,", true, "ole2.dll", 0},
        {",5", true, "", 5},
        {"   ", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& row : rows) {
        std::string path = "unchanged";
        int index = -7;
        EXPECT_EQ(qx::ole::ParseIconSpec(row.spec, path, index), row.ok) << row.spec;
        // For a refused entry the outputs are not compared; the path and index in those rows are
        // fillers.
        if (row.ok) {
            EXPECT_EQ(path, row.path) << row.spec;
            EXPECT_EQ(index, row.index) << row.spec;
        }
    }
}

TEST(FormatList, EntriesMatchIgnoringCase)
{
    // An entry must match as a whole, so QNSnapShot does not answer for QNSnapShot32. A trailing
    // comma leaves an empty last entry, which the empty name matches.
    const struct {
        std::string list, name;
        bool has;
    } rows[] = {
        {"CF_DIB,QNSnapShot", "qnsnapshot", true},
        {"CF_DIB,QNSnapShot", "CF_DIB", true},
        {"CF_DIB,QNSnapShot", "QNSnapShot32", false},
        {"CF_DIB, QNSnapShot", "QNSnapShot", false},  // entries are not trimmed
        {"", "CF_DIB", false},
        {"CF_DIB,", "", true},
        // A double-byte entry ("表示", whose first trail byte is a backslash) before the comma.
        {"\x95\x5C\x8E\xA6,Embed Source", "Embed Source", true},
        {"\x82\x60\x82\x61", "\x82\x60\x82\x61", true},
        {"\x82\x60\x82\x61", "\x82\x60", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(qx::ole::FormatListHas(row.list, row.name), row.has) << row.list << " / " << row.name;
}

TEST(FormatList, TrailByteThatLooksLikeACommaDoesNotSplit)
{
    // 0x81 0x2C is not valid Shift-JIS, but a lead byte is stepped over whole
    // whatever follows it, as the registry reader does.
    const std::string list("A\x81,B", 4);
    // The bytes are 41 81 2C 42. Splitting at 2C would yield exactly these two entries; stepping
    // over 81 2C as a pair leaves one entry of four bytes.
    EXPECT_FALSE(qx::ole::FormatListHas(list, "A\x81"));
    EXPECT_FALSE(qx::ole::FormatListHas(list, "B"));
    EXPECT_TRUE(qx::ole::FormatListHas(list, list));
}

TEST(ExtensionKeys, ShortExtensionsAreSkipped)
{
    // Short means a dot followed by at most three characters: .bmp has three and counts, .jpeg has
    // four and does not. Without the leading dot the length is irrelevant.
    EXPECT_TRUE(qx::ole::IsShortExtensionKey(".bmp"));
    EXPECT_TRUE(qx::ole::IsShortExtensionKey(".c"));
    EXPECT_TRUE(qx::ole::IsShortExtensionKey("."));
    EXPECT_FALSE(qx::ole::IsShortExtensionKey(".jpeg"));
    EXPECT_FALSE(qx::ole::IsShortExtensionKey("Paint.Picture"));
    EXPECT_FALSE(qx::ole::IsShortExtensionKey("bmp"));
    EXPECT_FALSE(qx::ole::IsShortExtensionKey(""));
}

}  // namespace
