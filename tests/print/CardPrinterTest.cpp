// The card print loop over a real address book and the real engine,
// printing into a metafile per page: what prints, what gets marked, and
// what a resumed run prints after a stop or a failed job.
#include "print/CardPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LayoutFixtures.h"
#include "PrintTestSupport.h"
#include "layout/core/Engine.h"
#include "layout/core/PcxCodes.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/GdiFontMetrics.h"
#include "layout/win/MetafilePrintTarget.h"
#include "print/PrintJobChannel.h"
#include "win/NextRecordView.h"

namespace {

using printtest::ScriptedProgress;
using qn::pcx::kNoPrinter;
using qn::pcx::kPrintFailed;
using qn::pcx::MetafileJob;
using qn::pcx::MetafilePrintTarget;

std::u16string Item(int rid, int item)
{
    CSprData v;
    ADL_GetRecordItem(rid, 2, item, v);
    return v.ToText().Str();
}

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        reinterpret_cast<std::u16string*>(data)->append(
            reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(record) + text->emrtext.offString),
            text->emrtext.nChars);
    }
    return 1;
}

class CardPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        qn::pcx::text::InstallGdiMetrics();
        ids = printtest::AddToBook(printtest::SampleRecords());
        ASSERT_EQ(ids.size(), 5u);
        ASSERT_NE(ADL_JmpRecord(ids[4]), 0);  // the user was on the last record
        doc = printtest::OpenPostcard();
        qn::pcx::Engine::Instance().Find(doc)->view = &view;
        qn::pcx::SetPrintTargetProvider([this](const PcxDocumentData& r, std::uint32_t& failure) {
            if (noPrinter) {
                failure = kNoPrinter;
                return std::unique_ptr<qn::pcx::PrintTarget>();
            }
            return std::unique_ptr<qn::pcx::PrintTarget>(
                std::make_unique<MetafilePrintTarget>(job, r.paperRect.right, r.paperRect.bottom));
        });
    }
    void TearDown() override
    {
        qn::pcx::SetPrintTargetProvider(nullptr);
        PCX_Close(doc);
        qn::pcx::text::SetEngineMetrics(nullptr);
        ADL_AppTerm();
    }

    std::unique_ptr<CCardPrinter> MakePrinter(bool confirmEach)
    {
        auto printer = std::make_unique<CCardPrinter>(confirmEach, filler, progress,
                                                      [this](std::uint32_t code) { shown.push_back(code); });
        printer->printedMarks = 1;
        view.next = [p = printer.get()] { return p->OnEngineNextRecord(0); };
        return printer;
    }
    // Everything written on each printed page.
    std::vector<std::u16string> PageTexts() const
    {
        std::vector<std::u16string> texts;
        for (HENHMETAFILE page : job->pages) {
            std::u16string all;
            EnumEnhMetaFile(nullptr, page, &CollectText, &all, nullptr);
            texts.push_back(all);
        }
        return texts;
    }
    // The family name of the addressee on each printed page.
    std::vector<std::u16string> PagesNames() const
    {
        std::vector<std::u16string> names;
        for (HENHMETAFILE page : job->pages) {
            std::u16string all;
            EnumEnhMetaFile(nullptr, page, &CollectText, &all, nullptr);
            std::u16string found;
            for (const auto& r : printtest::SampleRecords()) {
                const std::u16string family = r.name.substr(0, 2);
                if (all.find(family) != std::u16string::npos)
                    found += family;
            }
            names.push_back(found);
        }
        return names;
    }
    std::vector<int> Marked() const
    {
        std::vector<int> marked;
        for (int id : ids) {
            if (Item(id, 10) == u"済")
                marked.push_back(id);
        }
        return marked;
    }

    std::vector<int> ids;
    PCXDOC doc = nullptr;
    pcxtest::NextRecordView view;
    printtest::BookFiller filler;
    ScriptedProgress progress;
    std::vector<std::uint32_t> shown;
    std::shared_ptr<MetafileJob> job = std::make_shared<MetafileJob>();
    bool noPrinter = false;
};

TEST_F(CardPrinterTest, ARunPrintsEachRecordMarksItAndPutsTheCurrentRecordBack)
{
    auto printer = MakePrinter(false);
    printer->sendRecord = 1;
    printer->sendYear = 2027;
    printer->sendKind = 1;
    const std::vector<int> run{ids[0], ids[1], ids[2]};
    ASSERT_EQ(printer->PrintOneSide(doc, run, 1, 1, nullptr, nullptr), 1) << std::hex << PCX_GetLastError(doc);
    EXPECT_EQ(PagesNames(), (std::vector<std::u16string>{u"山田", u"髙橋", u"山﨑"}));
    EXPECT_EQ(job->jobsStarted, 1);
    EXPECT_EQ(Marked(), run);
    for (int id : run) {
        ADLT_MIMAI_DATA cell{};
        ASSERT_NE(ADL_GetMimaiDataOne(id, 1, 2027, &cell), -1);
        EXPECT_EQ(cell.send, 1) << id;
    }
    EXPECT_EQ(printer->Printed(), run);
    EXPECT_TRUE(printer->Unprinted().empty());
    EXPECT_EQ(ADL_GetRidNow(1), ids[4]);
    EXPECT_TRUE(shown.empty());
    // The progress counts each step against the run's size.
    ASSERT_FALSE(progress.shown.empty());
    EXPECT_EQ(progress.shown.front(), L"1 / 3件目");
    EXPECT_EQ(progress.shown.back(), L"3 / 3件目");
    EXPECT_GE(progress.closed, 1);
}

// A card goes out as the person's card only with the person on it: a
// record without a name prints its address alone and is neither marked
// printed nor recorded as sent; a 喪 the user put in the send cell stays,
// whatever the run writes; a message side carries no addressee at all.
TEST_F(CardPrinterTest, OnlyCardsThatCarriedTheirAddresseeAreMarkedAndA喪Stays)
{
    struct Case {
        const char* name;
        const char16_t* person;      // item 14 of the record
        std::int32_t sendBefore;     // the 2027 年賀状 send cell before: 0 none, 1 ○, 2 喪
        bool sendMourning;           // the run writes 喪中 send records
        bool marked;                 // front printed mark afterwards
        std::int32_t sendAfter;
    };
    const Case cases[] = {
        {"named, nothing before", u"田中　陽子", 0, false, true, 1},
        {"named, ○ before", u"中村　大輔", 1, false, true, 1},
        {"named, 喪 before", u"小林　直美", 2, false, true, 2},
        {"named, 喪中 run over ○", u"加藤　翔太", 1, true, true, 2},
        {"no name: the address alone", u"", 0, false, false, 0},
        {"a blank for a name", u"　", 1, false, false, 1},
        {"no name, 喪 before", u"", 2, false, false, 2},
    };
    for (const Case& c : cases) {
        printtest::AddressRecord record = printtest::SampleRecords()[1];
        record.name = c.person;
        const std::vector<int> one = printtest::AddToBook({record});
        ASSERT_EQ(one.size(), 1u);
        const ADLT_MIMAI_DATA before{2027, c.sendBefore, 0};
        ASSERT_NE(ADL_SetMimaiDataOne(one[0], 1, &before), -1) << c.name;
        auto printer = MakePrinter(false);
        printer->sendRecord = 1;
        printer->sendYear = 2027;
        printer->sendKind = 1;
        printer->sendMourning = c.sendMourning ? 1 : 0;
        ASSERT_EQ(printer->PrintOneSide(doc, one, 1, 1, nullptr, nullptr), 1) << c.name;
        EXPECT_EQ(Item(one[0], 10) == u"済", c.marked) << c.name;
        ADLT_MIMAI_DATA after{};
        ASSERT_NE(ADL_GetMimaiDataOne(one[0], 1, 2027, &after), -1) << c.name;
        EXPECT_EQ(after.send, c.sendAfter) << c.name;
    }

    // The message side printed for a record: its back is printed, nobody was sent a card.
    PCXDOC back = printtest::OpenBackCard(u"謹んで新春のお慶びを申し上げます");
    auto printer = MakePrinter(false);
    printer->sendRecord = 1;
    printer->sendYear = 2027;
    printer->sendKind = 1;
    EXPECT_EQ(printer->PrintOneSide(back, {ids[3]}, 1, 1, nullptr, nullptr), 1);
    PCX_Close(back);
    EXPECT_EQ(Item(ids[3], 11), u"済");
    ADLT_MIMAI_DATA cell{};
    ASSERT_NE(ADL_GetMimaiDataOne(ids[3], 1, 2027, &cell), -1);
    EXPECT_EQ(cell.send, 0);
}

TEST_F(CardPrinterTest, SkippedRecordsAreNeitherPrintedNorMarked)
{
    struct Case {
        const char* name;
        std::vector<int> answers;
        int result;
        std::vector<std::u16string> pages;
    };
    const std::vector<Case> cases = {
        {"skip all", {3, 3, 3}, 1, {}},
        {"skip the second", {2, 3, 2}, 1, {u"山田", u"山﨑"}},
        {"print all after the first", {1}, 1, {u"山田", u"髙橋", u"山﨑"}},
    };
    for (const Case& c : cases) {
        job = std::make_shared<MetafileJob>();
        for (int id : ids)
            ADL_ChgRecordItem(id, 2, 10, CSprData());
        progress = ScriptedProgress();
        progress.answers.assign(c.answers.begin(), c.answers.end());
        auto printer = MakePrinter(true);
        EXPECT_EQ(printer->PrintOneSide(doc, {ids[0], ids[1], ids[2]}, 1, 1, nullptr, nullptr), c.result) << c.name;
        EXPECT_EQ(PagesNames(), c.pages) << c.name;
        EXPECT_EQ(Marked().size(), c.pages.size()) << c.name;
        EXPECT_TRUE(printer->Unprinted().empty()) << c.name;
    }
    // The question names the addressee, and "全て印刷" asks no more.
    EXPECT_EQ(progress.asked.size(), 1u);
    EXPECT_NE(progress.asked.front().find(L"山田　太郎 様"), std::wstring::npos);
}

// A company's own record, nobody named, is asked about by its company.
TEST_F(CardPrinterTest, TheQuestionNamesACompanysOwnRecordByTheCompany)
{
    auto text = [](const char16_t* t) {
        CSprData v;
        v.SetText(t);
        return v;
    };
    const int rid = ADL_ChgRecordItem(0, 2, 46, text(u"株式会社　髙島屋"));
    ASSERT_GT(rid, 0);
    ADL_ChgRecordItem(rid, 2, 100, text(u"○"));
    ADL_ChgRecordItem(rid, 2, 16, text(u"御中"));
    ADL_ChgRecordItem(rid, 2, 33, text(u"542-8510"));
    ADL_ChgRecordItem(rid, 2, 34, text(u"大阪府大阪市中央区難波5-1-5"));
    progress.answers = {2};
    auto printer = MakePrinter(true);
    EXPECT_EQ(printer->PrintOneSide(doc, {rid}, 1, 1, nullptr, nullptr), 1);
    ASSERT_EQ(progress.asked.size(), 1u);
    EXPECT_NE(progress.asked.front().find(L"株式会社　髙島屋 御中"), std::wstring::npos);
}

TEST_F(CardPrinterTest, AStopMarksWhatPrintedAndTheRestIsResumed)
{
    // 中止 in the progress window while the third record is being reached.
    progress.states = {1, 1, 4};
    auto printer = MakePrinter(false);
    const std::vector<int> run{ids[0], ids[1], ids[2], ids[3]};
    EXPECT_NE(printer->PrintOneSide(doc, run, 1, 1, nullptr, nullptr), 0);
    EXPECT_EQ(PagesNames(), (std::vector<std::u16string>{u"山田", u"髙橋"}));
    EXPECT_EQ(Marked(), (std::vector<int>{ids[0], ids[1]}));
    EXPECT_EQ(printer->Unprinted(), (std::vector<int>{ids[2], ids[3]}));
    EXPECT_EQ(ADL_GetRidNow(1), ids[4]);

    job = std::make_shared<MetafileJob>();
    auto resumed = MakePrinter(false);
    ASSERT_EQ(resumed->PrintOneSide(doc, printer->Unprinted(), 1, 1, nullptr, nullptr), 1);
    EXPECT_EQ(PagesNames(), (std::vector<std::u16string>{u"山﨑", u"佐藤"}));
    EXPECT_EQ(Marked(), run);
}

TEST_F(CardPrinterTest, AFailedJobMarksNothingAndSaysSo)
{
    // The printer goes away while the second page is sent.
    job->failingPage = 1;
    auto printer = MakePrinter(false);
    const std::vector<int> run{ids[0], ids[1], ids[2]};
    EXPECT_EQ(printer->PrintOneSide(doc, run, 1, 1, nullptr, nullptr), 0);
    EXPECT_EQ(shown, std::vector<std::uint32_t>{kPrintFailed});
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(printer->Unprinted(), run);
    EXPECT_EQ(ADL_GetRidNow(1), ids[4]);

    // No printer at all.
    shown.clear();
    noPrinter = true;
    EXPECT_EQ(printer->PrintOneSide(doc, run, 1, 1, nullptr, nullptr), 0);
    EXPECT_EQ(shown, std::vector<std::uint32_t>{kNoPrinter});
    EXPECT_EQ(printer->Unprinted(), run);

    // The printer is back: the resumed run prints all three.
    noPrinter = false;
    job = std::make_shared<MetafileJob>();
    ASSERT_EQ(printer->PrintOneSide(doc, printer->Unprinted(), 1, 1, nullptr, nullptr), 1);
    EXPECT_EQ(job->pages.size(), 3u);
    EXPECT_EQ(Marked(), run);
}

TEST_F(CardPrinterTest, AJobThatCannotBeFinishedMarksNothing)
{
    // Every page went out, but the job's end fails (the spool disk is full):
    // no card counts as printed and the whole run can be printed again.
    job->endFails = true;
    auto printer = MakePrinter(false);
    const std::vector<int> run{ids[0], ids[1], ids[2]};
    EXPECT_EQ(printer->PrintOneSide(doc, run, 1, 1, nullptr, nullptr), 0);
    EXPECT_EQ(job->pages.size(), 3u);
    EXPECT_EQ(shown, std::vector<std::uint32_t>{kPrintFailed});
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(printer->Unprinted(), run);
    EXPECT_EQ(ADL_GetRidNow(1), ids[4]);

    job = std::make_shared<MetafileJob>();
    auto resumed = MakePrinter(false);
    ASSERT_EQ(resumed->PrintOneSide(doc, printer->Unprinted(), 1, 1, nullptr, nullptr), 1);
    EXPECT_EQ(PagesNames(), (std::vector<std::u16string>{u"山田", u"髙橋", u"山﨑"}));
    EXPECT_EQ(Marked(), run);
}

TEST_F(CardPrinterTest, EmptyRunsAndForeignEventsDoNothing)
{
    auto printer = MakePrinter(false);
    EXPECT_EQ(printer->PrintOneSide(doc, {}, 1, 1, nullptr, nullptr), 0);
    EXPECT_TRUE(progress.shown.empty());
    EXPECT_EQ(job->jobsStarted, 0);
    EXPECT_TRUE(shown.empty());
    // A next-record event with a value is not the loop's.
    EXPECT_FALSE(printer->OnEngineNextRecord(1));
}

TEST_F(CardPrinterTest, ASpanCountsAgainstTheWholePrint)
{
    int counters[2] = {10, 13};
    int completed = 0;
    const PrintProgressSpan span{counters, &completed};
    auto printer = MakePrinter(false);
    ASSERT_EQ(printer->PrintOneSide(doc, {ids[0], ids[1], ids[2]}, 1, 1, &span, nullptr), 1);
    EXPECT_EQ(progress.shown.back(), L"13 / 13件目");
    EXPECT_EQ(completed, 1);
}

// The printer library's job as the two-sided run sees it; the engine prints
// into the test's metafiles.
class RecordingJobs final : public CPrintJobChannel {
public:
    int Open(const std::wstring& name, const DEVMODEW* mode, void** job) override
    {
        names.push_back(name);
        modes.push_back(mode);
        *job = nullptr;
        return openResult;
    }
    bool Close(void*, bool abort) override
    {
        aborts.push_back(abort);
        return closeResult;
    }
    int openResult = 0;
    bool closeResult = true;
    std::vector<std::wstring> names;
    std::vector<const DEVMODEW*> modes;
    std::vector<bool> aborts;
};

class TwoSidedTest : public CardPrinterTest {
protected:
    void SetUp() override
    {
        CardPrinterTest::SetUp();
        back = printtest::OpenBackCard(u"旧年中はお世話になりました");
        SetFileName(doc, u"C:\\はがき\\年賀状2027.pcd");
        SetFileName(back, u"C:\\はがき\\うら面.v2.pcd");
        frontMode.dmSize = backMode.dmSize = sizeof(DEVMODEW);
        frontMode.dmOrientation = DMORIENT_PORTRAIT;
        backMode.dmOrientation = DMORIENT_LANDSCAPE;
    }
    void TearDown() override
    {
        PCX_Close(back);
        CardPrinterTest::TearDown();
    }
    static void SetFileName(PCXDOC d, const std::u16string& path)
    {
        pcxtest::Assign(PCX_GetDocumentData(d)->fileName, path);
    }
    BothSidesDocuments Docs() const { return {doc, &frontMode, back, &backMode}; }
    std::vector<int> MarkedOn(int item) const
    {
        std::vector<int> marked;
        for (int id : ids)
            if (Item(id, item) == u"済")
                marked.push_back(id);
        return marked;
    }

    PCXDOC back = nullptr;
    DEVMODEW frontMode{}, backMode{};
    RecordingJobs jobs;
};

TEST_F(TwoSidedTest, EachRecordPrintsFrontAndBackInOneJob)
{
    struct Case {
        const char* name;
        int firstSide;
        const wchar_t* jobName;
        const DEVMODEW* leadMode;
    };
    const Case cases[] = {
        {"front first", 0, L"PostCard-年賀状2027/うら面.v2", &frontMode},
        {"back first", 1, L"PostCard-うら面.v2/年賀状2027", &backMode},
    };
    const std::vector<int> run{ids[0], ids[1], ids[2]};
    const std::u16string families[] = {u"山田", u"髙橋", u"山﨑"};
    for (const Case& c : cases) {
        job = std::make_shared<MetafileJob>();
        jobs = RecordingJobs();
        for (int id : ids)
            for (int item : {10, 11})
                ADL_ChgRecordItem(id, 2, item, CSprData());
        auto printer = MakePrinter(false);
        ASSERT_EQ(printer->PrintBothSides(Docs(), run, c.firstSide, jobs), 1) << c.name;
        const std::vector<std::u16string> pages = PageTexts();
        ASSERT_EQ(pages.size(), 6u) << c.name;
        for (std::size_t n = 0; n < 3; ++n) {
            const std::u16string& front = pages[2 * n + (c.firstSide ? 1 : 0)];
            const std::u16string& message = pages[2 * n + (c.firstSide ? 0 : 1)];
            EXPECT_NE(front.find(families[n]), std::u16string::npos) << c.name << " record " << n;
            EXPECT_EQ(front.find(u"旧年中"), std::u16string::npos) << c.name << " record " << n;
            EXPECT_NE(message.find(u"旧年中"), std::u16string::npos) << c.name << " record " << n;
            for (const std::u16string& family : families)
                EXPECT_EQ(message.find(family), std::u16string::npos) << c.name << " record " << n;
        }
        // One job of the leading side's device mode, ended normally.
        EXPECT_EQ(jobs.names, std::vector<std::wstring>{c.jobName}) << c.name;
        EXPECT_EQ(jobs.modes, std::vector<const DEVMODEW*>{c.leadMode}) << c.name;
        EXPECT_EQ(jobs.aborts, std::vector<bool>{false}) << c.name;
        EXPECT_EQ(job->jobsStarted, 0) << c.name;
        // Both sides are marked printed; the user's record is back.
        EXPECT_EQ(MarkedOn(10), run) << c.name;
        EXPECT_EQ(MarkedOn(11), run) << c.name;
        EXPECT_EQ(ADL_GetRidNow(1), ids[4]) << c.name;
        EXPECT_EQ(PCX_GetDocumentData(doc)->printParams.values[2], 1) << "one copy of each sheet";
    }
}

TEST_F(TwoSidedTest, AFailedOrStoppedRunMarksOnlyWhatPrinted)
{
    const std::vector<int> run{ids[0], ids[1], ids[2]};
    // The printer library cannot open the job.
    jobs.openResult = 1004;
    auto printer = MakePrinter(false);
    EXPECT_EQ(printer->PrintBothSides(Docs(), run, 0, jobs), 0);
    EXPECT_EQ(shown, std::vector<std::uint32_t>{0x0F8011EC});
    EXPECT_TRUE(job->pages.empty());
    EXPECT_TRUE(jobs.aborts.empty());
    EXPECT_EQ(printer->Unprinted(), run);

    // The printer goes away on the second record's back: the job is dropped
    // whole, so no sheet comes out unmarked.
    shown.clear();
    jobs = RecordingJobs();
    job->failingPage = 3;
    printer = MakePrinter(false);
    EXPECT_EQ(printer->PrintBothSides(Docs(), run, 0, jobs), 0);
    EXPECT_EQ(shown, std::vector<std::uint32_t>{kPrintFailed});
    EXPECT_EQ(jobs.aborts, std::vector<bool>{true});
    EXPECT_TRUE(MarkedOn(10).empty());
    EXPECT_TRUE(MarkedOn(11).empty());
    EXPECT_EQ(printer->Unprinted(), run);
    EXPECT_EQ(ADL_GetRidNow(1), ids[4]);

    // Every sheet went out but the job's end failed (a full spool disk):
    // nothing counts as printed, and the whole run is there to resume.
    shown.clear();
    job = std::make_shared<MetafileJob>();
    jobs = RecordingJobs();
    jobs.closeResult = false;
    printer = MakePrinter(false);
    EXPECT_EQ(printer->PrintBothSides(Docs(), run, 0, jobs), 0);
    EXPECT_EQ(job->pages.size(), 6u);
    EXPECT_EQ(jobs.aborts, std::vector<bool>{false});
    EXPECT_EQ(shown, std::vector<std::uint32_t>{kPrintFailed});
    EXPECT_TRUE(MarkedOn(10).empty());
    EXPECT_TRUE(MarkedOn(11).empty());
    EXPECT_EQ(printer->Unprinted(), run);
    EXPECT_EQ(ADL_GetRidNow(1), ids[4]);

    // 中止 while the third record is reached: two cards printed and marked.
    job = std::make_shared<MetafileJob>();
    jobs = RecordingJobs();
    progress = ScriptedProgress();
    progress.states = {1, 1, 4};
    printer = MakePrinter(false);
    EXPECT_NE(printer->PrintBothSides(Docs(), run, 0, jobs), 0);
    EXPECT_EQ(job->pages.size(), 4u);
    EXPECT_EQ(jobs.aborts, std::vector<bool>{false});
    EXPECT_EQ(MarkedOn(10), (std::vector<int>{ids[0], ids[1]}));
    EXPECT_EQ(MarkedOn(11), (std::vector<int>{ids[0], ids[1]}));
    EXPECT_EQ(printer->Unprinted(), std::vector<int>{ids[2]});
}

}  // namespace
