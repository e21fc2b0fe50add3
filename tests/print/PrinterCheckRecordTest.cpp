// The paper record for the printer's check before a two-sided print: each
// kind of paper a user picks gives its size in the printer's orientation,
// its margins and its label layout.
#include "print/PrinterCheckRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Turns each table row into document data, runs FillPrinterCheckRecord on it and compares the
// record with the row's inputs and its expected kind, width and height. DocumentOn is the one path
// from a row to the code under test, so a new input has to be added to the row, to DocumentOn and
// to the checks. Sizes and margins pass through unscaled. The last test covers the call that takes
// a document number and finds nothing behind it.
struct Paper {
    const char* what;
    std::int32_t width, height;            // 0.01 mm, portrait
    std::int32_t left, top, right, bottom; // margins
    std::int32_t orientation;
    std::int32_t labelCounts[2];
    std::int32_t labelSize[2], labelGaps[2];
    // Expected.
    std::int16_t kind;
    std::int32_t recordWidth, recordHeight;
};

// Only the second row has orientation 1: its 20000 x 14800 rectangle must come out as 14800 x
// 20000, with kind 12 where the others give 7. Only the label row has unequal counts, sizes and
// gaps, so it alone would show two of them exchanged.
const Paper kPapers[] = {
    {"官製はがき 縦", 10000, 14800, 0, 0, 0, 0, 0, {1, 1}, {0, 0}, {0, 0}, 7, 10000, 14800},
    {"往復はがき 横置き", 20000, 14800, 300, 500, 300, 500, 1, {1, 1}, {0, 0}, {0, 0}, 12, 14800, 20000},
    {"A4 ラベル 12面", 21000, 29700, 850, 1070, 850, 1070, 0, {2, 6}, {8640, 4230}, {250, 0}, 7, 21000, 29700},
    {"長形3号封筒", 12000, 23500, 1000, 1500, 1000, 1000, 0, {1, 1}, {0, 0}, {0, 0}, 7, 12000, 23500},
};

PcxDocumentData DocumentOn(const Paper& p)
{
    PcxDocumentData data{};
    data.paperRect = {0, 0, p.width, p.height};
    data.paperMargins = {p.left, p.top, p.right, p.bottom};
    data.paperOrientation = p.orientation;
    data.labelCounts[0] = p.labelCounts[0];
    data.labelCounts[1] = p.labelCounts[1];
    data.labelSize[0] = p.labelSize[0];
    data.labelSize[1] = p.labelSize[1];
    data.labelGaps[0] = p.labelGaps[0];
    data.labelGaps[1] = p.labelGaps[1];
    data.labelWord = 3;
    data.paperWord520 = 0x10005;  // only its low half goes into the record
    return data;
}

TEST(PrinterCheckRecord, EachPaperGivesItsSizeMarginsAndLabels)
{
    for (const Paper& p : kPapers) {
        PrinterCheckRecord record;
        std::memset(&record, 0xCD, sizeof record);  // whatever was there before goes
        FillPrinterCheckRecord(DocumentOn(p), record);
        EXPECT_TRUE(std::all_of(std::begin(record.reserved), std::end(record.reserved), [](auto b) { return b == 0; }))
            << p.what;
        EXPECT_EQ(record.kind, p.kind) << p.what;
        EXPECT_EQ(record.version, 2) << p.what;
        EXPECT_EQ(record.orientation, p.orientation) << p.what;
        EXPECT_EQ(record.labelWord, 3) << p.what;
        EXPECT_EQ(record.paperWord, 5) << p.what;
        EXPECT_EQ(record.padding, 0) << p.what;
        EXPECT_EQ(record.width, p.recordWidth) << p.what;
        EXPECT_EQ(record.height, p.recordHeight) << p.what;
        EXPECT_EQ(record.topMargin, p.top) << p.what;
        EXPECT_EQ(record.leftMargin, p.left) << p.what;
        EXPECT_EQ(record.bottomMargin, p.bottom) << p.what;
        EXPECT_EQ(record.rightMargin, p.right) << p.what;
        // The record names its counts by the document's index: the label row gives labelCount1 = 6
        // and labelCount0 = 2.
        EXPECT_EQ(record.labelCount1, p.labelCounts[1]) << p.what;
        EXPECT_EQ(record.labelCount0, p.labelCounts[0]) << p.what;
        // The layout is the two sizes, the two gaps, then two zeros: 8640, 4230, 250, 0, 0, 0 for
        // the label row.
        EXPECT_EQ(record.labelLayout[0], p.labelSize[0]) << p.what;
        EXPECT_EQ(record.labelLayout[1], p.labelSize[1]) << p.what;
        EXPECT_EQ(record.labelLayout[2], p.labelGaps[0]) << p.what;
        EXPECT_EQ(record.labelLayout[3], p.labelGaps[1]) << p.what;
        EXPECT_EQ(record.labelLayout[4], 0) << p.what;
        EXPECT_EQ(record.labelLayout[5], 0) << p.what;
    }
}

TEST(PrinterCheckRecord, NoDocumentLeavesTheRecordAsItWas)
{
    PrinterCheckRecord record;
    // Two 0x5A bytes make the 16-bit kind 0x5A5A, so a failed call that wrote to it would show.
    std::memset(&record, 0x5A, sizeof record);
    EXPECT_FALSE(FillPrinterCheckRecord(999, record));
    EXPECT_EQ(record.kind, 0x5A5A);
}

}  // namespace
