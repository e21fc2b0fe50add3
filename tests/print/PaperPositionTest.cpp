// The print position values: stored offsets as the dialog shows them, the
// arrows, the preview's millimetres, the postal-code frame check, and the
// test print at the dialog's offsets.
#include "print/PaperPosition.h"

#include <gtest/gtest.h>

#include <memory>

#include "PrintTestSupport.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/GdiFontMetrics.h"
#include "layout/win/MetafilePrintTarget.h"
#include "print/CardPrinter.h"

namespace {

TEST(PositionAxis, StoredValuesArrowsAndPreview)
{
    struct Case {
        std::int32_t stored;
        bool positive;
        int tenths, previewMm;
    };
    for (const Case c : {Case{-150, false, 15, -2}, Case{0, false, 0, 0}, Case{220, true, 22, 3},
                         Case{100, true, 10, 1}, Case{-5000, false, 200, -20}}) {
        const PositionAxis a = PositionAxis::FromStored(c.stored);
        EXPECT_EQ(a.positive, c.positive) << c.stored;
        EXPECT_EQ(a.tenths, c.tenths) << c.stored;
        EXPECT_EQ(a.PreviewMillimetres(), c.previewMm) << c.stored;
    }
    // 下へ 0, "up": 上へ 0.1 mm; then "down" twice: 下へ 0.1 mm.
    PositionAxis a{true, 0};
    a.Step(false);
    EXPECT_FALSE(a.positive);
    EXPECT_EQ(a.tenths, 1);
    EXPECT_EQ(a.Stored(), -10);
    a.Step(true);
    a.Step(true);
    EXPECT_TRUE(a.positive);
    EXPECT_EQ(a.tenths, 1);
    // Never past 20.0 mm.
    PositionAxis limit{true, PositionAxis::kMaxTenths};
    limit.Step(true);
    EXPECT_EQ(limit.tenths, PositionAxis::kMaxTenths);
    EXPECT_EQ((PositionAxis{true, 0}).Stored(), 0);
}

TEST(ZipFrame, FitsOnThePaperOrNot)
{
    const PcxRect postcard{0, 0, 10000, 14800};
    // Japan Post's addressee boxes: 44.3 mm from the left, 12 mm down.
    const std::int32_t standard[9] = {4430, 1200, 800, 130, 570, 190, 570, 110, 800};
    EXPECT_TRUE(ZipFrameFits(standard, 1, postcard));
    std::int32_t moved[9];
    std::copy(standard, standard + 9, moved);
    moved[0] = 5300;  // the last box would leave the card
    EXPECT_FALSE(ZipFrameFits(moved, 1, postcard));
    EXPECT_TRUE(ZipFrameFits(moved, 5, postcard));  // two boxes in the second group
    moved[0] = -1;
    EXPECT_FALSE(ZipFrameFits(moved, 5, postcard));
    std::copy(standard, standard + 9, moved);
    moved[1] = 14100;
    EXPECT_FALSE(ZipFrameFits(moved, 1, postcard));
}

int CALLBACK FirstText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    if (record->iType != EMR_EXTTEXTOUTW)
        return 1;
    *reinterpret_cast<POINTL*>(data) = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext.ptlReference;
    return 0;
}

TEST(PositionTest, PrintsOnceAtTheDialogsOffsetsAndPutsTheDocumentsBack)
{
    ASSERT_EQ(ADL_AppInit(), 0);
    qn::pcx::text::InstallGdiMetrics();
    const auto ids = printtest::AddToBook(printtest::SampleRecords());
    ASSERT_NE(ADL_JmpRecord(ids[1]), 0);
    PCXDOC doc = printtest::OpenPostcard();
    printtest::BookFiller filler;
    ASSERT_TRUE(filler.FillFromCurrentRecord(doc));
    auto job = std::make_shared<qn::pcx::MetafileJob>();
    qn::pcx::SetPrintTargetProvider([job](const PcxDocumentData& r, std::uint32_t&) {
        return std::unique_ptr<qn::pcx::PrintTarget>(
            std::make_unique<qn::pcx::MetafilePrintTarget>(job, r.paperRect.right, r.paperRect.bottom));
    });
    printtest::ScriptedProgress progress;
    CCardPrinter printer(false, filler, progress, [](std::uint32_t) {});
    PCX_GetDocumentData(doc)->printParams.values[4] = 70;
    PCX_GetDocumentData(doc)->printParams.values[5] = -30;

    ASSERT_EQ(PrintPositionTest(printer, doc, 0, 0), 1);
    ASSERT_EQ(PrintPositionTest(printer, doc, 1000, -500), 1);  // 10 mm down, 5 mm left
    ASSERT_EQ(job->pages.size(), 2u);
    POINTL plain{}, moved{};
    EnumEnhMetaFile(nullptr, job->pages[0], &FirstText, &plain, nullptr);
    EnumEnhMetaFile(nullptr, job->pages[1], &FirstText, &moved, nullptr);
    HDC screen = GetDC(nullptr);
    const double dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    EXPECT_NEAR(moved.x - plain.x, -500 * dpi / 2540, 1.0);
    EXPECT_NEAR(moved.y - plain.y, 1000 * dpi / 2540, 1.0);
    EXPECT_EQ(PCX_GetDocumentData(doc)->printParams.values[4], 70);
    EXPECT_EQ(PCX_GetDocumentData(doc)->printParams.values[5], -30);

    qn::pcx::SetPrintTargetProvider(nullptr);
    PCX_Close(doc);
    qn::pcx::text::SetEngineMetrics(nullptr);
    ADL_AppTerm();
}

}  // namespace
