// Printing per addressee: each record on the card document its document
// mark names, consecutive records of one document in one engine print; the
// questions about marks naming missing documents and about frames outside
// the printable area; and the checks of the named documents before a run.
// Real address book, real card documents, pages into metafiles.
#include "print/CardPrintJob.h"
#include "print/RecordPrintDocument.h"
#include "print/BothSidesCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LayoutFixtures.h"
#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "card/CardDocument.h"
#include "card/PrintPanelSheets.h"
#include "layout/core/Engine.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/win/GdiFontMetrics.h"
#include "layout/win/MetafilePrintTarget.h"
#include "win/NextRecordView.h"

// Named: the test sources of this program are compiled together.
namespace per_record_print {
namespace {

using qn::pcx::MetafileJob;
using qn::pcx::MetafilePrintTarget;

constexpr int kFrontMarkItem = 174, kFrontPrintedItem = 10, kRelationItem = 17;
constexpr std::uint32_t kMissingDocumentQuestion = 0x0F80117D;
constexpr std::uint32_t kOutsideQuestion = 0x0F8011A9;
constexpr std::uint32_t kNoRecordToPrint = 0x0F80108B;
constexpr std::uint32_t kRunStopped = 0x01010A2B;
constexpr int kYes = 5, kNo = 6, kPrintAnyway = 50, kSkipGroup = 51, kCancel = 4;

std::u16string RecordItem(int rid, int item)
{
    CSprData v;
    ADL_GetRecordItem(rid, 2, item, v);
    return v.ToText().Str();
}

void WriteRecordItem(int rid, int item, const std::u16string& text)
{
    CSprData v;
    v.SetText(text);
    ASSERT_NE(ADL_ChgRecordItem(rid, 2, item, v), -1);
}

int CALLBACK CollectPageText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
{
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        reinterpret_cast<std::u16string*>(data)->append(
            reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(record) + text->emrtext.offString),
            text->emrtext.nChars);
    }
    return 1;
}

// A front card whose greeting frame says which design it is.
PCXDOC DesignCard(const std::u16string& greeting)
{
    PCXDOC doc = printtest::OpenPostcard();
    for (int i = 0, n = PCX_GetAreaCount(doc); i < n; ++i) {
        PcxAreaRecord* area = PCX_GetAreaData(doc, i);
        if (area->areaType == 6) {
            pcxtest::Assign(area->frameText, greeting);
            PCX_LayoutExecute(doc, i);
        }
    }
    PCX_UndoClear(doc);
    PCX_SetEditFlag(doc, 0);
    return doc;
}

const std::u16string kDesigns[] = {u"謹賀新年", u"寒中お見舞い申し上げます", u"暑中お見舞い申し上げます"};

class PerRecordPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ADL_AppInit(), 0);
        qn::pcx::text::InstallGdiMetrics();
        // 山田, 髙橋, 山﨑, 佐藤, 比嘉 in list order.
        ids = printtest::AddToBook(printtest::SampleRecords());
        ASSERT_EQ(ids.size(), 5u);
        host = CreateWindowExW(0, L"STATIC", L"cards", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        cards = std::make_unique<CCardDocument>(host, nullptr);
        for (const std::u16string& design : kDesigns) {
            PCXDOC doc = DesignCard(design);
            qn::pcx::Engine::Instance().Find(doc)->view = &view;
            ASSERT_GT(cards->AddSheet(doc), 0);
        }
        ASSERT_EQ(cards->CountSheetsOfKind(0), 3);
        ASSERT_EQ(cards->SelectIndex(0), 0);
        qn::pcx::SetPrintTargetProvider([this](const PcxDocumentData& r, std::uint32_t&) {
            ++enginePrints;
            return std::unique_ptr<qn::pcx::PrintTarget>(
                std::make_unique<MetafilePrintTarget>(pages, r.paperRect.right, r.paperRect.bottom));
        });
        PrintableAreaWarning() = true;
    }
    void TearDown() override
    {
        qn::pcx::SetPrintTargetProvider(nullptr);
        cards.reset();
        if (host)
            DestroyWindow(host);
        qn::pcx::text::SetEngineMetrics(nullptr);
        PrintableAreaWarning() = true;
        ADL_AppTerm();
    }

    void Mark(std::initializer_list<const char16_t*> marks)
    {
        std::size_t i = 0;
        for (const char16_t* mark : marks)
            WriteRecordItem(ids[i++], kFrontMarkItem, mark);
    }

    // The job of one run with the dialog's choices of a per-addressee print.
    std::unique_ptr<CCardPrintJob> MakeJob(const PrintFilterOptions& filter = {})
    {
        CardPrintChoice choice;
        choice.range = CardPrintChoice::kAllShown;
        choice.filter = filter;
        auto job = std::make_unique<CCardPrintJob>(
            choice, filler, progress, [this](std::uint32_t code) { shown.push_back(code); },
            [this](CCardPrinter* printer) {
                view.next = printer ? std::function<bool()>([printer] { return printer->OnEngineNextRecord(0); })
                                    : std::function<bool()>();
            });
        job->SetAsk([this](std::uint32_t code, const std::u16string& insert) {
            asked.push_back({code, insert});
            if (answers.empty())
                return kCancel;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
        return job;
    }

    // The greeting of the design each printed page was made from.
    std::vector<std::u16string> PageDesigns() const
    {
        std::vector<std::u16string> out;
        for (HENHMETAFILE page : pages->pages) {
            std::u16string all;
            EnumEnhMetaFile(nullptr, page, &CollectPageText, &all, nullptr);
            std::u16string design;
            for (const std::u16string& d : kDesigns)
                if (all.find(d) != std::u16string::npos)
                    design = d;
            out.push_back(design);
        }
        return out;
    }
    std::vector<int> MarkedPrinted() const
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (RecordItem(ids[i], kFrontPrintedItem) == u"済")
                out.push_back(static_cast<int>(i));
        return out;
    }
    // A frame of the document reaching past its printable area.
    void PushFrameOutside(int document)
    {
        PCXDOC doc = cards->GetDoc(cards->FindSheet(0, document));
        PCX_GetDocumentData(doc)->paperMargins = {1000, 1000, 1000, 1000};
    }

    std::vector<int> ids;
    HWND host = nullptr;
    std::unique_ptr<CCardDocument> cards;
    pcxtest::NextRecordView view;
    printtest::BookFiller filler;
    printtest::ScriptedProgress progress;
    std::shared_ptr<MetafileJob> pages = std::make_shared<MetafileJob>();
    int enginePrints = 0;
    std::vector<std::uint32_t> shown;
    std::vector<std::pair<std::uint32_t, std::u16string>> asked;
    std::vector<int> answers;
};

TEST_F(PerRecordPrintTest, ConsecutiveRecordsOfOneDocumentPrintTogether)
{
    // ①, ①, ②, ① and one without a document: three engine prints.
    Mark({u"①", u"①", u"②", u"①", u"設定なし"});
    auto job = MakeJob();
    EXPECT_TRUE(job->PrintRecordRange(*cards, 1, -1));
    EXPECT_EQ(job->PrintedGroups(), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(enginePrints, 3);
    EXPECT_EQ(PageDesigns(), (std::vector<std::u16string>{kDesigns[0], kDesigns[0], kDesigns[1], kDesigns[0]}));
    // 比嘉 has no document: neither printed nor marked.
    EXPECT_EQ(MarkedPrinted(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(asked.empty());
    // The card window is left on the last group's document.
    EXPECT_EQ(cards->GetActiveIndex(), cards->FindSheet(0, 0));
}

TEST_F(PerRecordPrintTest, RangesAndSelectionKeepListOrder)
{
    Mark({u"②", u"③", u"③", u"①", u"②"});
    for (int i : {4, 1, 2})
        ASSERT_EQ(ADL_SelRecord(ids[static_cast<std::size_t>(i)], 0), 0);
    struct Case {
        const char* name;
        int first, last;  // -1, -1: the selection
        std::vector<int> groups;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"positions 2-4", 2, 4, {2, 0}, {1, 2, 3}},
        {"last beyond the list runs to its end", 4, 99, {0, 1}, {3, 4}},
        {"the selection, in list order", -1, -1, {2, 1}, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        for (int id : ids)
            WriteRecordItem(id, kFrontPrintedItem, u"");
        auto job = MakeJob();
        const bool printed = c.first == -1 ? job->PrintSelectedRecords(*cards)
                                           : job->PrintRecordRange(*cards, c.first, c.last);
        EXPECT_TRUE(printed) << c.name;
        EXPECT_EQ(job->PrintedGroups(), c.groups) << c.name;
        EXPECT_EQ(MarkedPrinted(), c.marked) << c.name;
    }
}

TEST_F(PerRecordPrintTest, TheFilterLeavesRecordsOutBeforeTheirDocument)
{
    Mark({u"①", u"①", u"②", u"②", u"①"});
    WriteRecordItem(ids[1], kRelationItem, u"(故)祖父");  // 髙橋: deceased
    WriteRecordItem(ids[2], kFrontPrintedItem, u"×");    // 山﨑: never printed
    struct Case {
        const char* name;
        bool skipPrinted;
        std::vector<int> groups;
        int pages;
    };
    const Case cases[] = {
        {"printed ones print again", false, {0, 1, 0}, 3},
        {"printed ones skipped: ② has nobody left", true, {0}, 2},
    };
    for (const Case& c : cases) {
        for (int i : {0, 1, 4})
            WriteRecordItem(ids[static_cast<std::size_t>(i)], kFrontPrintedItem, u"");
        WriteRecordItem(ids[3], kFrontPrintedItem, u"済");  // 佐藤: printed already
        pages = std::make_shared<MetafileJob>();
        auto job = MakeJob({c.skipPrinted, false, 0});
        EXPECT_TRUE(job->PrintRecordRange(*cards, 1, -1)) << c.name;
        EXPECT_EQ(job->PrintedGroups(), c.groups) << c.name;
        EXPECT_EQ(static_cast<int>(pages->pages.size()), c.pages) << c.name;
        EXPECT_NE(RecordItem(ids[1], kFrontPrintedItem), u"済") << c.name;
        EXPECT_EQ(RecordItem(ids[2], kFrontPrintedItem), u"×") << c.name;
    }
}

TEST_F(PerRecordPrintTest, NoRecordWithADocumentSaysSo)
{
    Mark({u"設定なし", u"設定なし", u"設定なし", u"設定なし", u"設定なし"});
    auto job = MakeJob();
    EXPECT_FALSE(job->PrintRecordRange(*cards, 1, -1));
    EXPECT_EQ(shown, std::vector<std::uint32_t>{kNoRecordToPrint});
    EXPECT_EQ(enginePrints, 0);
}

TEST_F(PerRecordPrintTest, AMarkNamingAMissingDocumentIsAskedOncePerMark)
{
    // Three documents: ⑤ asks once, yes skips every ⑤; ⑥ asks again.
    Mark({u"⑤", u"①", u"⑤", u"⑥", u"②"});
    answers = {kYes, kYes};
    auto job = MakeJob();
    EXPECT_TRUE(job->PrintRecordRange(*cards, 1, -1));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_pair(kMissingDocumentQuestion, std::u16string(u"⑤")));
    EXPECT_EQ(asked[1], std::make_pair(kMissingDocumentQuestion, std::u16string(u"⑥")));
    EXPECT_EQ(job->PrintedGroups(), (std::vector<int>{0, 1}));
    EXPECT_EQ(MarkedPrinted(), (std::vector<int>{1, 4}));

    // No cancels the run before anything prints, without another message.
    for (int id : ids)
        WriteRecordItem(id, kFrontPrintedItem, u"");
    asked.clear();
    shown.clear();
    enginePrints = 0;
    answers = {kNo};
    auto stopped = MakeJob();
    EXPECT_FALSE(stopped->PrintRecordRange(*cards, 1, -1));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(enginePrints, 0);
    EXPECT_TRUE(MarkedPrinted().empty());
}

TEST_F(PerRecordPrintTest, FramesOutsideThePrintableAreaAreAskedAboutPerDocument)
{
    // ② has a frame past its margins; its records come in two groups.
    Mark({u"②", u"①", u"②", u"③", u"①"});
    PushFrameOutside(1);
    struct Case {
        const char* name;
        bool warn;
        std::vector<int> answers;
        bool result;
        std::vector<int> groups;
        std::vector<int> marked;
        std::size_t questions;
        std::vector<std::uint32_t> shown;
    };
    const Case cases[] = {
        {"print: asked once for both of ②'s groups", true, {kPrintAnyway}, true, {1, 0, 1, 2, 0},
         {0, 1, 2, 3, 4}, 1, {}},
        {"skip: ②'s groups left out, the rest prints", true, {kSkipGroup, kSkipGroup}, true, {0, 2, 0},
         {1, 3, 4}, 2, {}},
        {"cancel at once: nothing prints, the run says it stopped", true, {kCancel}, false, {}, {}, 1,
         {kRunStopped}},
        {"warning switched off: no question", false, {}, true, {1, 0, 1, 2, 0}, {0, 1, 2, 3, 4}, 0, {}},
    };
    for (const Case& c : cases) {
        for (int id : ids)
            WriteRecordItem(id, kFrontPrintedItem, u"");
        PrintableAreaWarning() = c.warn;
        answers = c.answers;
        asked.clear();
        shown.clear();
        auto job = MakeJob();
        EXPECT_EQ(job->PrintRecordRange(*cards, 1, -1), c.result) << c.name;
        EXPECT_EQ(job->PrintedGroups(), c.groups) << c.name;
        EXPECT_EQ(MarkedPrinted(), c.marked) << c.name;
        EXPECT_EQ(asked.size(), c.questions) << c.name;
        for (const auto& question : asked)
            EXPECT_EQ(question.first, kOutsideQuestion) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

TEST_F(PerRecordPrintTest, AStopAfterAGroupKeepsWhatPrinted)
{
    // ① prints, then ② (outside) is stopped: 山田 stays printed.
    Mark({u"①", u"②", u"①", u"①", u"①"});
    PushFrameOutside(1);
    answers = {kCancel};
    auto job = MakeJob();
    EXPECT_FALSE(job->PrintRecordRange(*cards, 1, -1));
    EXPECT_EQ(job->PrintedGroups(), std::vector<int>{0});
    EXPECT_EQ(MarkedPrinted(), std::vector<int>{0});
    EXPECT_EQ(shown, std::vector<std::uint32_t>{kRunStopped});
}

// Per addressee the card window shows the document the current record
// names; records naming none (or one that is not open) leave it alone, and
// with one document for every record nothing follows at all.
TEST_F(PerRecordPrintTest, TheCardWindowFollowsTheCurrentRecordsDocument)
{
    Mark({u"②", u"設定なし", u"⑤", u"③", u"①"});
    struct Case {
        bool perRecord;
        int record;  // index into the book
        int activeBefore;
        int activeAfter;
        bool switched;
    };
    const Case cases[] = {
        {true, 0, 0, 1, true},    // 山田 ②
        {true, 0, 1, 1, false},   // already shown
        {true, 1, 2, 2, false},   // 髙橋 設定なし: stays on ③
        {true, 2, 0, 0, false},   // 山﨑 ⑤: not open
        {true, 3, 0, 2, true},    // 佐藤 ③
        {true, 4, 2, 0, true},    // 比嘉 ①
        {false, 0, 0, 0, false},  // one document for everyone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        CurrentPrintPanelMode() = {};
        CurrentPrintPanelMode().perRecord = c.perRecord;
        ASSERT_TRUE(SelectSideDocument(*cards, 0, c.activeBefore));
        ASSERT_NE(ADL_JmpRecord(ids[static_cast<std::size_t>(c.record)]), -1);
        EXPECT_EQ(FollowRecordDocument(*cards), c.switched);
        EXPECT_EQ(cards->GetActiveIndex(), cards->FindSheet(0, c.activeAfter));
    }
    // Two sides print their own pair: nothing follows the marks then.
    CurrentPrintPanelMode() = {true, true};
    ASSERT_NE(ADL_JmpRecord(ids[0]), -1);
    EXPECT_FALSE(FollowRecordDocument(*cards));
    CurrentPrintPanelMode() = {};
}

class RecordDocumentCheckTest : public PerRecordPrintTest {
protected:
    PcxDocumentData& Data(int document) { return *PCX_GetDocumentData(cards->GetDoc(cards->FindSheet(0, document))); }
};

TEST_F(RecordDocumentCheckTest, TheDocumentsTheRecordsNameMustAgree)
{
    pctest::TempDir dir;
    printtest::UseShippedPaperDictionary(dir.path());
    Mark({u"①", u"②", u"①", u"設定なし", u"②"});
    struct Case {
        const char* name;
        void (*change)(PcxDocumentData& second);
        bool passes;
        bool rectDiffers, orientationDiffers, multiUp, paperDiffers;
    };
    const Case cases[] = {
        {"the same postcards", [](PcxDocumentData&) {}, true, false, false, false, false},
        {"another paper size", [](PcxDocumentData& d) { d.paperRect = {0, 0, 14800, 20000}; }, false, true, false,
         false, false},
        // Sideways: the same sheet turned, reported only (front design refuses it).
        {"turned sideways", [](PcxDocumentData& d) {
             d.paperRect = {0, 0, 14800, 10000};
             d.documentDirection = 3;
         }, true, false, true, false, false},
        {"another paper of the same size", [](PcxDocumentData& d) { d.paperId = 9; }, true, false, false, false,
         true},
        {"four cards to a sheet", [](PcxDocumentData& d) { d.paperId = 8; }, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        PcxDocumentData& second = Data(1);
        const PcxDocumentData kept = second;
        Data(0).paperId = 2;
        second.paperId = 2;
        c.change(second);
        PrintCheckResult result;
        const RecordDocumentQuery query = CurrentSideQuery(*cards, {});
        EXPECT_EQ(CheckRecordDocuments(*cards, 1, -1, query, result), c.passes) << c.name;
        EXPECT_EQ(result.paperRectDiffers, c.rectDiffers) << c.name;
        EXPECT_EQ(result.orientationDiffers, c.orientationDiffers) << c.name;
        EXPECT_EQ(result.multiUpPaper, c.multiUp) << c.name;
        EXPECT_EQ(result.paperDiffers, c.paperDiffers) << c.name;
        EXPECT_FALSE(result.missingDocument) << c.name;
        second = kept;
    }
}

TEST_F(RecordDocumentCheckTest, OnlyTheDocumentsOfTheChosenRecordsAreChecked)
{
    Mark({u"①", u"①", u"③", u"⑨", u"①"});
    Data(2).paperRect = {0, 0, 21000, 29700};  // ③ on A4
    const RecordDocumentQuery query = CurrentSideQuery(*cards, {});
    PrintCheckResult first;
    EXPECT_TRUE(CheckRecordDocuments(*cards, 1, 2, query, first));
    EXPECT_FALSE(first.missingDocument);

    PrintCheckResult all;
    EXPECT_FALSE(CheckRecordDocuments(*cards, 1, -1, query, all));
    EXPECT_TRUE(all.paperRectDiffers);
    EXPECT_TRUE(all.missingDocument);  // ⑨: three documents only

    // The selection: 山田 and 佐藤.
    for (int i : {0, 3})
        ASSERT_EQ(ADL_SelRecord(ids[static_cast<std::size_t>(i)], 0), 0);
    PrintCheckResult selected;
    EXPECT_TRUE(CheckRecordDocuments(*cards, -1, -1, query, selected));
    EXPECT_TRUE(selected.missingDocument);
    EXPECT_FALSE(selected.paperRectDiffers);
}

TEST_F(RecordDocumentCheckTest, ADocumentWithNothingToPrintFails)
{
    Mark({u"②", u"②", u"②", u"②", u"②"});
    PCXDOC empty = cards->GetDoc(cards->FindSheet(0, 1));
    while (PCX_GetAreaCount(empty) > 0)
        ASSERT_NE(PCX_DeleteArea(empty, 0), 0);
    PCX_GetDocumentData(empty)->hasPrintedContent = 0;
    PrintCheckResult result;
    EXPECT_FALSE(CheckRecordDocuments(*cards, 1, -1, CurrentSideQuery(*cards, {}), result));
    EXPECT_TRUE(result.nothingToPrint);
}

// The two-sided check of one card: frames past the margins are noted while
// the warning is on and never stop the print; a card on a paper that is not
// for its side, or with a customer barcode, still fails first.
TEST_F(RecordDocumentCheckTest, TheTwoSidedCheckNotesFramesOutsideThePrintableArea)
{
    pctest::TempDir dir;
    printtest::UseShippedPaperDictionary(dir.path());
    struct Case {
        const char* name;
        int side;
        int paperId;
        PcxRect margins;
        bool warn;
        bool passes;
        bool framesOutside, paperUnsuitable;
    };
    const Case cases[] = {
        {"front, no margins", 0, 2, {0, 0, 0, 0}, true, true, false, false},
        {"front, 10 mm margins", 0, 2, {1000, 1000, 1000, 1000}, true, true, true, false},
        {"back, a wide left margin only", 1, 2, {4000, 0, 0, 0}, true, true, true, false},
        {"front, 10 mm margins, warning off", 0, 2, {1000, 1000, 1000, 1000}, false, true, false, false},
        {"back on the reply-card paper", 1, 134, {1000, 1000, 1000, 1000}, true, false, false, true},
    };
    for (const Case& c : cases) {
        PcxDocumentData& data = Data(0);
        const PcxDocumentData kept = data;
        data.paperId = c.paperId;
        data.paperMargins = c.margins;
        PrintableAreaWarning() = c.warn;
        PrintCheckResult result;
        EXPECT_EQ(CheckBothSidesDocument(c.side, cards->GetDoc(cards->FindSheet(0, 0)), result), c.passes)
            << c.name;
        EXPECT_EQ(result.framesOutside, c.framesOutside) << c.name;
        EXPECT_EQ(result.paperUnsuitable, c.paperUnsuitable) << c.name;
        EXPECT_FALSE(result.nothingToPrint) << c.name;
        data = kept;
    }
}

}  // namespace
}  // namespace per_record_print
