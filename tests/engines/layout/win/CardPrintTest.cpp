// The engine's print runs drawn into a metafile per page: the next-record
// event loop, copies, offsets, the printer's border, a printer that fails
// mid-job, nothing printable, both sides into one job, the minimum margins
// and the card written as a picture.
#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "PaintTestSupport.h"
#include "PictureFixtures.h"
#include "layout/core/Engine.h"
#include "layout/core/FileBytes.h"
#include "layout/core/PageExtent.h"
#include "layout/core/PcxCodes.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/CardImage.h"
#include "layout/win/GdiFontMetrics.h"
#include "layout/win/MetafilePrintTarget.h"
#include "layout/win/ObjectFramePainter.h"
#include "layout/win/PictureCache.h"
#include "win/NextRecordView.h"
#include "EngineDocument.h"

namespace qn::pcx {
namespace {

using pcxtest::Assign;

using pcxtest::kPostal;
using pcxtest::kAddress;
using pcxtest::kName;

using pcxtest::DocOf;

struct Addressee {
    const char16_t* postal;
    const char16_t* address;
    const char16_t* name;
};

// The checks rely on the form of the names: two characters of surname, a full-width space, then
// the given name from index 3. The surnames all differ, so a surname alone tells which record a
// page shows.
constexpr Addressee kBook[] = {
    {u"1000001", u"東京都千代田区千代田１－１", u"山田　太郎"},
    {u"5300001", u"大阪府大阪市北区梅田３－１－１", u"佐藤　花子"},
    {u"9800811", u"宮城県仙台市青葉区一番町４－１０－８", u"髙橋　一郎"},
};

// What the program does when a record becomes current: the addressee
// frames take its texts and are laid out again.
void Fill(PCXDOC doc, const Addressee& a)
{
    // Overwrites element 0 of the three addressee areas and leaves the rest of the card as it is.
    // The layout has to follow the texts, since it is what turns them into the glyphs that get
    // printed.
    Assign(PCX_GetElementData(doc, kPostal, 0)->text, a.postal);
    Assign(PCX_GetElementData(doc, kAddress, 0)->text, a.address);
    Assign(PCX_GetElementData(doc, kName, 0)->text, a.name);
    // A failed ASSERT leaves only this function. The test is marked as failed, but the caller
    // carries on.
    for (int area : {kPostal, kAddress, kName})
        ASSERT_EQ(PCX_LayoutExecute(doc, area), 1);
}

// The texts a page drew, in order, with the reference point of each.
struct PageText {
    // The strings of successive text records are joined with nothing between them, so a search
    // also finds a word whose characters were drawn by separate calls.
    std::u16string all;
    // One point for each text record, not for each character, so its size can differ from the
    // length of the text.
    std::vector<POINTL> points;
};

// Metafile callback; data points to the PageText being filled. offString counts bytes from the
// start of the whole record, hence the cast to BYTE before adding it. The string is taken by
// nChars, not up to a terminator.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars = reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(record) + text->emrtext.offString);
        auto* page = reinterpret_cast<PageText*>(data);
        page->all.append(chars, text->emrtext.nChars);
        page->points.push_back(text->emrtext.ptlReference);
    }
    // A nonzero answer continues the enumeration; 0 would stop it at this record.
    return 1;
}

// The enumeration needs no device context or rectangle here, because the callback only reads the
// records and plays none of them.
PageText TextOfPage(HENHMETAFILE page)
{
    PageText out;
    EnumEnhMetaFile(nullptr, page, &CollectText, &out, nullptr);
    return out;
}

bool Contains(const std::u16string& all, std::u16string_view part) { return all.find(part) != std::u16string::npos; }

// Prints the fixture's card into metafiles kept in job. The print target provider, the engine
// metrics and the document's view are set outside this object, so they are put in place before
// each test and withdrawn after it.
class CardPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        text::InstallGdiMetrics();
        DocOf(card.doc).view = &view;
        UseMetafiles();
    }
    // Runs before the members are destroyed. The view is destroyed before the card, as it is
    // declared after it, so the document must drop its pointer first. The provider holds this
    // fixture's address and must not outlive it either.
    void TearDown() override
    {
        DocOf(card.doc).view = nullptr;
        SetPrintTargetProvider(nullptr);
        text::SetEngineMetrics(nullptr);
    }
    // Pages of the document's paper, with a pretended unprintable border.
    void UseMetafiles(int offsetX = 0, int offsetY = 0)
    {
        // The lambda reads job when a print asks for a target, not when it is installed. A test
        // can therefore replace job with a fresh one and keep the provider. The offsets are
        // copied, so changing them takes another call.
        SetPrintTargetProvider([this, offsetX, offsetY](const PcxDocumentData& r, std::uint32_t&) {
            return std::make_unique<MetafilePrintTarget>(job, r.paperRect.right, r.paperRect.bottom, offsetX,
                                                         offsetY);
        });
    }
    // The program's answer for a run over the book: the next record, filled.
    void AnswerFromBook(int records)
    {
        // The first record is filled here because a run prints the current card before it asks for
        // the next one.
        Fill(card.doc, kBook[0]);
        view.next = [this, records] {
            // With 3 records the answers are yes, yes, no, and current ends at 2. It is not set
            // back here, so a test that starts a second run over several records has to zero it
            // first. records may not exceed the size of kBook.
            if (current + 1 >= records)
                return false;
            Fill(card.doc, kBook[++current]);
            return true;
        };
    }
    PcxCardPrintParams Params(int copies = 1, int offsetX = 0, int offsetY = 0)
    {
        // Index 2 holds the copies, 4 and 5 the offsets in 0.01 mm, and 7 the label to start from.
        return {{1, 1, copies, 0, offsetX, offsetY, 0, 1, 0, 0}};
    }

    pcxtest::CardFixture card;
    pcxtest::NextRecordView view;
    // Collects the pages and the counts of jobs started, ended and aborted. Tests put a new one
    // here between runs so that both start from nothing.
    std::shared_ptr<MetafileJob> job = std::make_shared<MetafileJob>();
    // Index in kBook of the record the card shows now.
    int current = 0;
};

TEST_F(CardPrintTest, EachRecordTheProgramMakesCurrentGetsItsPageInOneJob)
{
    AnswerFromBook(3);
    Assign(PCX_GetDocumentData(card.doc)->title, u"年賀状2027");
    const PcxCardPrintParams params = Params();
    ASSERT_EQ(PCX_Print(card.doc, &params), 1) << std::hex << PCX_GetLastError(card.doc);
    // Cards 1 and 2 are followed by a yes and card 3 by a no, which makes three questions for
    // three pages.
    EXPECT_EQ(view.asked, 3);  // after each card; the third answer ends the run
    EXPECT_EQ(job->jobsStarted, 1);
    EXPECT_EQ(job->jobsEnded, 1);
    EXPECT_EQ(job->title, L"年賀状2027");
    ASSERT_EQ(job->pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const PageText page = TextOfPage(job->pages[i]);
        // Names are set one glyph a cell: look for each half of the name.
        const std::u16string name = kBook[i].name;
        EXPECT_TRUE(Contains(page.all, name.substr(0, 2))) << i;
        EXPECT_TRUE(Contains(page.all, name.substr(3))) << i;
        EXPECT_TRUE(Contains(page.all, u"謹賀新年")) << i;
        // A text left over from another record would show up by its surname. 謹賀新年 above is not
        // written by Fill; it belongs to the card and so stays on all three pages.
        for (int other = 0; other < 3; ++other) {
            if (other != i) {
                EXPECT_FALSE(Contains(page.all, std::u16string(kBook[other].name).substr(0, 2))) << i << other;
            }
        }
    }
}

TEST_F(CardPrintTest, RunsEndWhenTheProgramSaysNoAndCopiesRepeatEachCard)
{
    struct Case {
        int records, copies;
        size_t pages;
    };
    for (const Case c : {Case{1, 1, 1}, Case{2, 2, 4}, Case{3, 3, 9}}) {
        // Both resets matter. If current stayed at 1 after the two-record case, the next run would
        // go from record 0 straight to record 2 and give 6 pages instead of 9.
        job = std::make_shared<MetafileJob>();
        current = 0;
        AnswerFromBook(c.records);
        const PcxCardPrintParams params = Params(c.copies);
        ASSERT_EQ(PCX_Print(card.doc, &params), 1);
        ASSERT_EQ(job->pages.size(), c.pages) << c.records << " x " << c.copies;
        // Copies of a record follow each other.
        for (size_t p = 0; p < c.pages; ++p) {
            // With 2 copies, pages 0 and 1 belong to record 0 and pages 2 and 3 to record 1.
            const std::u16string name = kBook[p / c.copies].name;
            EXPECT_TRUE(Contains(TextOfPage(job->pages[p]).all, name.substr(0, 2))) << p;
        }
    }
}

TEST_F(CardPrintTest, OffsetsAndThePrintersBorderMoveEveryItem)
{
    AnswerFromBook(1);
    const PcxCardPrintParams plain = Params();
    ASSERT_EQ(PCX_Print(card.doc, &plain), 1);
    const PageText base = TextOfPage(job->pages.at(0));
    ASSERT_FALSE(base.points.empty());

    // The shifts are expected at the screen's resolution, which need not be 96 dpi, so it is asked
    // for.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // 10 mm right and 5 mm up, on a printer that cannot print the first 12 pixels.
    job = std::make_shared<MetafileJob>();
    UseMetafiles(12, 12);
    const PcxCardPrintParams moved = Params(1, 1000, -500);
    ASSERT_EQ(PCX_Print(card.doc, &moved), 1);
    const PageText shifted = TextOfPage(job->pages.at(0));
    // The same number of texts in both runs lets the points be compared index by index.
    ASSERT_EQ(shifted.points.size(), base.points.size());
    // Offsets are in 0.01 mm, 2540 to the inch. The border is subtracted because the printer's
    // origin is its first printable pixel. At 96 dpi dx is 37.8 - 12 = 25.8 and dy is -18.9 - 12 =
    // -30.9. Whole-pixel points account for the tolerance of 1.
    const double dx = 1000 * dpi / 2540.0 - 12, dy = -500 * dpi / 2540.0 - 12;
    for (size_t i = 0; i < base.points.size(); ++i) {
        EXPECT_NEAR(shifted.points[i].x - base.points[i].x, dx, 1.0) << i;
        EXPECT_NEAR(shifted.points[i].y - base.points[i].y, dy, 1.0) << i;
    }
}

// An envelope front with its flap opened out on the left: the page grows by
// the flap, every printed item moves 30 mm right with the card, and none
// lies beyond the page.
TEST_F(CardPrintTest, AnOpenedFlapMovesTheCardAndEverythingStaysOnThePage)
{
    AnswerFromBook(1);
    const PcxCardPrintParams plain = Params();
    ASSERT_EQ(PCX_Print(card.doc, &plain), 1);
    const PageText base = TextOfPage(job->pages.at(0));
    ASSERT_FALSE(base.points.empty());

    // Points into the live document. The settings below are read from it so that only the page
    // shift differs from the paper already printed.
    const PcxDocumentData* data = PCX_GetDocumentData(card.doc);
    PcxPaperSettings paper{};
    paper.paperId = data->paperId;  // the same paper, its postal boxes with it
    paper.width = data->paperRect.right;
    paper.height = data->paperRect.bottom;
    paper.documentDirection = data->documentDirection;
    // A count other than 5 is passed as 7.
    paper.postalBoxCount = data->postalBoxCount == 5 ? 5 : 7;
    paper.senderMode = data->senderMode;
    paper.pageShift = 3000;
    paper.pageShiftSide = 0;
    const PcxRect& m = data->paperMargins;
    // Copied out in the order left, top, right, bottom, so the call is not handed a reference into
    // the record it changes.
    const std::int32_t margins[4] = {m.left, m.top, m.right, m.bottom};
    ASSERT_NE(PCX_SetDocumentPaper(card.doc, &paper, margins), 0);
    job = std::make_shared<MetafileJob>();
    std::int32_t pageWidth = 0;
    // The fixture's provider sizes the page by paperRect alone. Here the page has to include the
    // flap, so it is sized by PageExtent, and the width is kept for the checks below.
    SetPrintTargetProvider([this, &pageWidth](const PcxDocumentData& r, std::uint32_t&) {
        pageWidth = PageExtent(r).width;
        return std::make_unique<MetafilePrintTarget>(job, PageExtent(r).width, PageExtent(r).height);
    });
    ASSERT_EQ(PCX_Print(card.doc, &plain), 1);
    EXPECT_EQ(pageWidth, paper.width + 3000) << "the page is the envelope and its flap";
    const PageText flapped = TextOfPage(job->pages.at(0));
    // Equal text in equal order is what makes comparing the points by index meaningful.
    EXPECT_EQ(flapped.all, base.all);
    ASSERT_EQ(flapped.points.size(), base.points.size());
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // 30 mm is 113.4 pixels at 96 dpi. The flap lies at the side, so only x may move and y has to
    // match exactly.
    const double dx = 3000 * dpi / 2540.0, right = pageWidth * dpi / 2540.0;
    for (size_t i = 0; i < base.points.size(); ++i) {
        EXPECT_NEAR(flapped.points[i].x - base.points[i].x, dx, 1.0) << i;
        EXPECT_EQ(flapped.points[i].y, base.points[i].y) << i;
        EXPECT_GE(flapped.points[i].x, 0) << i;
        EXPECT_LT(flapped.points[i].x, right) << i;
    }
}

TEST_F(CardPrintTest, LabelsFromTheTackSealStartShareASheet)
{
    // A 2 x 5 sheet of 86 x 50 mm labels; four records from label 3 fill
    // labels 3-6 of one sheet, the fifth from label 9 spills onto a second.
    PcxDocumentData* r = PCX_GetDocumentData(card.doc);
    // An A4 sheet. The 5 goes with the 50 mm side and the 2 with the 86 mm side: 250 mm of 297 and
    // 172 mm of 210. Five times 86 mm would fit neither way.
    r->paperRect = {0, 0, 21000, 29700};
    r->labelCounts[0] = 5;
    r->labelCounts[1] = 2;
    r->labelSize[0] = 8600;
    r->labelSize[1] = 5000;
    // The sheet has ten labels. Three records from label 3 take 3, 4 and 5 and need one sheet;
    // from label 9 they take 9, 10 and the first label of a second sheet.
    for (auto [start, records, pages] : {std::tuple{3, 3, 1u}, std::tuple{9, 3, 2u}}) {
        job = std::make_shared<MetafileJob>();
        current = 0;
        AnswerFromBook(records);
        PcxCardPrintParams params = Params();
        params.values[7] = start;
        ASSERT_EQ(PCX_Print(card.doc, &params), 1);
        EXPECT_EQ(job->pages.size(), pages) << start;
    }
}

TEST_F(CardPrintTest, FailuresAnswerZeroWithTheirCode)
{
    AnswerFromBook(3);
    // The printer goes away while the second page is sent: the job is
    // abandoned, so that no part of it prints.
    job->failingPage = 1;
    const PcxCardPrintParams params = Params();
    EXPECT_EQ(PCX_Print(card.doc, &params), 0);
    EXPECT_EQ(PCX_GetLastError(card.doc), kPrintFailed);
    // An abandoned job counts as aborted and not as ended; both are checked, because ending it
    // would let the first page print.
    EXPECT_EQ(job->jobsAborted, 1);
    EXPECT_EQ(job->jobsEnded, 0);

    // No printer at all.
    SetPrintTargetProvider([](const PcxDocumentData&, std::uint32_t& failure) {
        // The provider reports the reason through the reference and returns no target; the print
        // passes that code on as the document's last error.
        failure = kNoPrinter;
        return std::unique_ptr<PrintTarget>();
    });
    EXPECT_EQ(PCX_Print(card.doc, &params), 0);
    EXPECT_EQ(PCX_GetLastError(card.doc), kNoPrinter);

    // A card that shows nothing that prints: no job is started.
    UseMetafiles();
    // A fresh job, since the one above already counts a start and the check below needs 0.
    job = std::make_shared<MetafileJob>();
    PCXDOC empty = PCX_Open();
    // The document has a paper size but no areas, so the missing content is what stops the print,
    // not a missing page.
    PCX_GetDocumentData(empty)->paperRect = {0, 0, 10000, 14800};
    EXPECT_EQ(PCX_Print(empty, &params), 0);
    EXPECT_EQ(PCX_GetLastError(empty), kNothingPrintable);
    EXPECT_EQ(job->jobsStarted, 0);
    PCX_Close(empty);
}

TEST_F(CardPrintTest, BothSidesGoIntoTheCallersJobInTheSidesOrder)
{
    Fill(card.doc, kBook[1]);
    // A second card without a view, given a text of its own so that the two sides can be told
    // apart on the pages.
    pcxtest::CardFixture back;
    Assign(PCX_GetAreaData(back.doc, 4)->frameText, u"旧年中はお世話になりました");
    ASSERT_EQ(PCX_LayoutExecute(back.doc, 4), 1);
    const PcxCardPrintParams params = Params();
    for (int backFirst : {0, 1}) {
        job = std::make_shared<MetafileJob>();
        ASSERT_EQ(PCX_PrintBoth(nullptr, backFirst, card.doc, back.doc, &params, &params, nullptr, nullptr), 1)
            << std::hex << PCX_GetLastError(card.doc);
        ASSERT_EQ(job->pages.size(), 2u);
        EXPECT_EQ(job->jobsStarted, 0);  // the caller's job
        const PageText first = TextOfPage(job->pages[0]);
        // Comparing with the order checks presence and absence at once: the first page must show
        // its own side's text and not the other's.
        EXPECT_EQ(Contains(first.all, u"旧年中"), backFirst == 1);
        EXPECT_EQ(Contains(first.all, u"佐藤"), backFirst == 0);
    }
}

TEST_F(CardPrintTest, MinimumMarginsAreThePrintersBorder)
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    UseMetafiles(dpi / 4, dpi / 2);  // a quarter and half an inch
    // Starts at -1 so that a margin the call leaves unwritten is noticed.
    int m[4] = {-1, -1, -1, -1};
    ASSERT_EQ(PCX_GetMinMargin(card.doc, &m[0], &m[1], &m[2], &m[3]), 1);
    // A quarter inch is 2540 / 4 = 635 units and half an inch 1270. The order is left, top, right,
    // bottom, so the x offset is expected at 0 and 2. The slack of 15 is about half a pixel at 96
    // dpi.
    EXPECT_NEAR(m[0], 635, 15);
    EXPECT_NEAR(m[1], 1270, 15);
    EXPECT_NEAR(m[2], 635, 15);
    EXPECT_NEAR(m[3], 1270, 15);

    SetPrintTargetProvider([](const PcxDocumentData&, std::uint32_t& failure) {
        failure = kNoPrinter;
        return std::unique_ptr<PrintTarget>();
    });
    // A missing printer is no failure here: the answer is still 1, and the margins from the first
    // call must be overwritten with zeros.
    ASSERT_EQ(PCX_GetMinMargin(card.doc, &m[0], &m[1], &m[2], &m[3]), 1);
    EXPECT_EQ(m[0] | m[1] | m[2] | m[3], 0);
}

// A PNG of size x size pixels with the ARGB colour of each pixel, as a
// picture program writes one with transparency.
std::vector<std::uint8_t> PngWithAlpha(int size, const std::function<Gdiplus::ARGB(int, int)>& colour)
{
    std::vector<std::uint8_t> out;
    // GDI+ has to be running already. The format keeps alpha beside the plain colour, so a fully
    // clear pixel can still carry red.
    Gdiplus::Bitmap bitmap(size, size, PixelFormat32bppARGB);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(colour(x, y)));
    UINT count = 0, bytes = 0;
    // The encoder list is larger than count structures, because the strings they point to follow
    // in the same buffer. That is why the size in bytes is asked for first.
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    std::vector<BYTE> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, bytes, codecs);
    // Stays zero if no PNG encoder is found; saving then fails and the caller gets an empty
    // vector.
    CLSID png{};
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == L"image/png")
            png = codecs[i].Clsid;
    // The stream owns its memory and frees it on the last release, so the bytes are copied out
    // before Release.
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        return out;
    HGLOBAL memory = nullptr;
    if (bitmap.Save(stream, &png, nullptr) == Gdiplus::Ok && SUCCEEDED(GetHGlobalFromStream(stream, &memory))) {
        const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
        // GlobalSize is the size of the block, which can exceed what was written; the PNG's own
        // end chunk marks where the picture stops.
        out.assign(data, data + GlobalSize(memory));
        GlobalUnlock(memory);
    }
    stream->Release();
    return out;
}

// Counts into the int that data points to, and reads on through the whole page.
int CALLBACK CountAlphaBlends(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    if (record->iType == EMR_ALPHABLEND)
        ++*reinterpret_cast<int*>(data);
    return 1;
}

// A stamp with a clear surround printed over a pale blue paper: a printer
// driver that cannot blend drops a blended picture whole, so none reaches
// the page; the stamp's opaque pixels print, its half-clear rim over white,
// and the paper shows where it is clear.
TEST_F(CardPrintTest, PicturesWithTransparencyReachThePrinterWithoutBlending)
{
    // Needed before PngWithAlpha, which already works with GDI+ objects.
    ASSERT_TRUE(StartGdiPlus());
    // 40 x 40: a red disc, a half-clear rim, clear outside.
    const auto stamp = [](int x, int y) -> Gdiplus::ARGB {
        const int d = (x - 20) * (x - 20) + (y - 20) * (y - 20);
        // The clear pixels are red underneath, so a print that ignored their alpha would show red
        // corners instead of the paper.
        return d <= 10 * 10 ? 0xFFE00000u : d <= 16 * 16 ? 0xA0E00000u : 0x00E00000u;
    };
    const std::vector<std::uint8_t> png = PngWithAlpha(40, stamp);
    ASSERT_FALSE(png.empty());
    const PcxRect rect{2000, 3000, 6000, 7000};
    pcxtest::PictureCard stampCard(png, u"年賀切手風スタンプ.png", rect);
    PcxDocBackground paper{};
    paper.kind = 1;
    // A colour other than white, so that the paper showing through can be told from a white box
    // around the stamp.
    paper.color = RGB(200, 220, 255);
    ASSERT_EQ(PCX_SetDocumentBackground(stampCard.doc, &paper), 1);
    const PcxCardPrintParams params = Params();
    ASSERT_EQ(PCX_Print(stampCard.doc, &params), 1) << std::hex << PCX_GetLastError(stampCard.doc);
    ASSERT_EQ(job->pages.size(), 1u);

    int blends = 0;
    EnumEnhMetaFile(nullptr, job->pages[0], &CountAlphaBlends, &blends, nullptr);
    EXPECT_EQ(blends, 0) << "the page asks the printer to blend";

    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    const auto px = [dpi](int units) { return static_cast<int>(std::lround(units * dpi / 2540.0)); };
    painttest::Canvas page(px(10000), px(14800));
    // Playing the page into a rectangle of the paper's size keeps the card's positions, so px
    // finds the same spots on the canvas.
    const RECT whole{0, 0, page.width(), page.height()};
    PlayEnhMetaFile(page.dc(), job->pages[0], &whole);
    pctest::SaveScreenshot(page.ToCapture(), "print-transparent-stamp");
    const auto red = [](std::uint32_t c) { return (c >> 16) & 0xFF; };
    const auto green = [](std::uint32_t c) { return (c >> 8) & 0xFF; };
    const auto blue = [](std::uint32_t c) { return c & 0xFF; };
    struct Spot {
        const char* name;
        int x, y;  // 0.01 mm on the card
        int r, g, b;
    };
    // The rim: 0xA0 red over white, premultiplied back to its colour.
    const int rimGreen = 255 - 0xA0;
    // The stamp's 40 pixels cover 40 mm, 100 units each. The rim spot at 5300 is 13 pixels from
    // the centre, between the radii 10 and 16. Its red is 224 * 160 / 255 = 140 plus 95 of white,
    // 235; its green and blue are 95.
    for (const Spot& spot : {Spot{"disc", 4000, 5000, 0xE0, 0, 0}, Spot{"rim", 5300, 5000, 0xE0 * 0xA0 / 255 + rimGreen, rimGreen, rimGreen},
                             Spot{"clear corner", 2150, 3150, 200, 220, 255}, Spot{"clear corner", 5850, 6850, 200, 220, 255},
                             Spot{"paper", 8000, 12000, 200, 220, 255}}) {
        SCOPED_TRACE(spot.name);
        const std::uint32_t c = page.At(px(spot.x), px(spot.y));
        // The slack of 24 still separates the spots. White differs from the paper by 55 in red and
        // 35 in green, and the disc from the rim by 95 in green.
        EXPECT_NEAR(static_cast<int>(red(c)), spot.r, 24) << std::hex << c;
        EXPECT_NEAR(static_cast<int>(green(c)), spot.g, 24) << std::hex << c;
        EXPECT_NEAR(static_cast<int>(blue(c)), spot.b, 24) << std::hex << c;
    }
}

TEST_F(CardPrintTest, AnObjectFrameIsDrawnByItsHostWhereverTheCardIsDrawn)
{
    ASSERT_TRUE(StartGdiPlus());
    const std::int32_t pair[2] = {8, 1};
    // Answers the new number of areas, so the frame's index is one less.
    const int count = PCX_CreateNewArea(card.doc, pair);
    ASSERT_GT(count, 0);
    PCX_GetAreaData(card.doc, count - 1)->rect = {2000, 3000, 6000, 6000};
    const std::vector<std::uint8_t> storage = {0xd0, 0xcf, 0x11, 0xe0, 7, 7};
    qn::pcx::Engine::Instance().Find(card.doc)->AreaAt(count - 1)->objectStorage =
        std::make_shared<const std::vector<std::uint8_t>>(storage);
    std::vector<RECT> asked;
    // The painter is set for the whole process and refers to locals of this test. It fills green
    // only when the bytes match the storage, so the pixel read back later also shows that they
    // arrived unchanged.
    qn::pcx::SetObjectFramePainter([&](HDC dc, const RECT& frame, const std::vector<std::uint8_t>& bytes) {
        asked.push_back(frame);
        HBRUSH brush = CreateSolidBrush(bytes == storage ? RGB(10, 200, 30) : RGB(0, 0, 0));
        FillRect(dc, &frame, brush);
        DeleteObject(brush);
    });
    // Clears the painter when the test leaves, also through a failed ASSERT. Declared after asked
    // and storage, it is destroyed before them.
    struct Reset {
        ~Reset() { qn::pcx::SetObjectFramePainter({}); }
    } reset;

    const auto file = card.dir.path() / "object.bmp";
    const std::u16string name = PathText(file);
    ASSERT_EQ(PCX_SaveToImage(card.doc, kImageBmp, 100, pcxtest::P(name.c_str()), nullptr), 1)
        << std::hex << PCX_GetLastError(card.doc);
    ASSERT_EQ(asked.size(), 1u);
    // 0.01 mm to pixels at 96 dpi and 100 %.
    const auto px = [](int units) { return static_cast<int>(std::lround(units * 96.0 / 2540.0)); };
    // 2000 units are 75.6 and become 76; 3000 become 113 and 6000 become 227. The host gets the
    // frame in pixels of the picture, not in card units.
    EXPECT_EQ(asked[0].left, px(2000));
    EXPECT_EQ(asked[0].top, px(3000));
    EXPECT_EQ(asked[0].right, px(6000));
    EXPECT_EQ(asked[0].bottom, px(6000));
    Gdiplus::Bitmap read(file.c_str());
    ASSERT_EQ(read.GetLastStatus(), Gdiplus::Ok);
    Gdiplus::Color inside, outside;
    read.GetPixel(px(4000), px(4500), &inside);
    // 7000 lies right of the frame's edge at 6000, so the host's green may not reach it.
    read.GetPixel(px(7000), px(4500), &outside);
    EXPECT_EQ(RGB(inside.GetR(), inside.GetG(), inside.GetB()), RGB(10, 200, 30));
    EXPECT_NE(RGB(outside.GetR(), outside.GetG(), outside.GetB()), RGB(10, 200, 30));

    // Without storage the frame holds no object and nothing is asked.
    qn::pcx::Engine::Instance().Find(card.doc)->AreaAt(count - 1)->objectStorage.reset();
    // Forgets the call from the first picture; the painter is still set, so an entry now could
    // only come from the frame without storage.
    asked.clear();
    const std::u16string plain = PathText(card.dir.path() / "no-object.bmp");
    ASSERT_EQ(PCX_SaveToImage(card.doc, kImageBmp, 100, pcxtest::P(plain.c_str()), nullptr), 1)
        << std::hex << PCX_GetLastError(card.doc);
    EXPECT_TRUE(asked.empty());
}

TEST_F(CardPrintTest, TheCardAsAPictureInEachFormatAndSize)
{
    ASSERT_TRUE(StartGdiPlus());
    for (int format : {kImageBmp, kImageGif, kImageJpeg, kImagePng}) {
        // The sizes fit the 100 % picture in whole pixels, scaled and rounded up: 378 x 559 at 75
        // % is 283.5 x 419.25, giving 284 x 420. At 200 % the height is 1118, twice 559, not the
        // 1119 that 148 mm would round to directly.
        for (auto [percent, width, height] : {std::tuple{100, 378u, 559u}, std::tuple{200, 756u, 1118u},
                                                    std::tuple{75, 284u, 420u}, std::tuple{25, 95u, 140u}}) {
            // The name has no extension, so the format can only come from the argument. Format and
            // percentage in it keep the sixteen files apart.
            const auto file = card.dir.path() / ("card" + std::to_string(format) + "_" + std::to_string(percent));
            const std::u16string name = PathText(file);
            ASSERT_EQ(PCX_SaveToImage(card.doc, format, percent, pcxtest::P(name.c_str()), nullptr), 1)
                << format << " " << std::hex << PCX_GetLastError(card.doc);
            Gdiplus::Bitmap read(file.c_str());
            ASSERT_EQ(read.GetLastStatus(), Gdiplus::Ok) << format;
            EXPECT_EQ(read.GetWidth(), width) << format;
            EXPECT_EQ(read.GetHeight(), height) << format;
        }
    }
    const auto file = PathText(card.dir.path() / "bad.png");
    // An unaccepted format number and a size of 0 % are both refused. They share one path, so the
    // single check at the end shows that neither left a file behind.
    EXPECT_EQ(PCX_SaveToImage(card.doc, 2, 100, pcxtest::P(file.c_str()), nullptr), 0);
    EXPECT_EQ(PCX_SaveToImage(card.doc, kImagePng, 0, pcxtest::P(file.c_str()), nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(card.dir.path() / "bad.png"));
}

}  // namespace
}  // namespace qn::pcx
