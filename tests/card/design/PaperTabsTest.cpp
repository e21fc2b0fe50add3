// The paper tabs of the front side's settings screen: which tab a card's
// paper belongs to, the "ユーザー" tab coming and going with the user's own
// paper, and the summary rows a user reads for each kind of paper.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "LayoutFixtures.h"
#include "TestSupport.h"
#include "card/PaperClass.h"
#include "card/design/PaperSummaryPanel.h"
#include "card/design/PaperTabHost.h"
#include "layout/core/Engine.h"

namespace {

// One paper of each category the program knows, as the shipped dictionary
// names them.
constexpr char kPapers[] =
    "[0]\n0 = \"はがき\"\n1 = \"通常はがき\"\n5 = 10000 14800\n20 = 1\n21 = 1\n35 = 10\n"
    "[1]\n0 = \"はがき\"\n1 = \"往復はがき（往信）\"\n5 = 10000 14800\n20 = 1\n21 = 1\n35 = 20\n"
    "[2]\n0 = \"封筒\"\n1 = \"長形3号\"\n5 = 12000 23500\n22 = 3200\n24 = 0\n20 = 1\n21 = 0\n35 = 30\n"
    "[3]\n0 = \"タック\"\n1 = \"A4 12面\"\n5 = 21000 29700\n20 = 1\n21 = 0\n35 = 40\n"
    "[4]\n0 = \"４面付はがき\"\n1 = \"A4 4面\"\n5 = 21000 29700\n20 = 1\n21 = 1\n35 = 50\n"
    "[5]\n0 = \"市販はがき\"\n1 = \"インクジェットはがき\"\n5 = 10000 14800\n20 = 1\n21 = 1\n35 = 60\n"
    "[6]\n0 = \"市販往復はがき\"\n1 = \"往復はがき用紙\"\n5 = 10000 14800\n20 = 1\n21 = 1\n35 = 70\n"
    "[7]\n0 = \"定型\"\n1 = \"A4\"\n5 = 21000 29700\n20 = 0\n21 = 1\n35 = 80\n";

// Every test gets its own dictionary, document and parent window, but the engine is reached
// through one shared instance, so SetUp points it at the new folder each time. Tests build a paper
// by rewriting the open document's record through Paper, then have the code under test read it.
class PaperTabs : public ::testing::Test {
protected:
    void SetUp() override {
        {
            // The inner block closes the stream, so the dictionary is complete on disk before the
            // engine is given its path.
            std::ofstream out(dir / "papers.dic", std::ios::binary);
            out << kPapers;
        }
        qn::pcx::Engine::Instance().ConfigureFiles(dir / "papers.dic", dir / "user" / "PaperDic.txt", dir / "backup");
        doc = PCX_Open();
        ASSERT_NE(doc, nullptr);
        // The parent is never shown, so IsWindowVisible would be false for every child. The tests
        // therefore read the WS_VISIBLE style bit, which tells what the child itself was set to.
        parent = ::CreateWindowExW(0, L"STATIC", L"paper tabs", WS_POPUP, 0, 0, 400, 500, nullptr, nullptr, nullptr,
                                   nullptr);
    }
    // A host or panel local to a test is already destructed here, since the test body has
    // returned. Destroying the parent takes any child windows left with it, and the document
    // closes last.
    void TearDown() override {
        ::DestroyWindow(parent);
        PCX_Close(doc);
    }
    // Resets these fields to an upright postcard and returns the live record, so a change through
    // the reference is seen by the next Load or ShowPaper. Lengths are hundredths of a millimetre:
    // 10000 x 14800 reads as 100.0 x 148.0 mm. The rectangle does not follow paperId, so a case
    // that checks another size sets it itself.
    PcxDocumentData& Paper(int paperId) {
        PcxDocumentData& record = *PCX_GetDocumentData(doc);
        record.paperId = paperId;
        record.paperRect = {0, 0, 10000, 14800};
        record.documentDirection = 1;
        record.postalBoxCount = 7;
        record.senderMode = 1;
        record.senderPostalPlacement = 5;
        record.labelCounts[0] = record.labelCounts[1] = 0;
        record.paperOrientation = 0;
        return record;
    }
    pctest::TempDir dir;
    PCXDOC doc = nullptr;
    HWND parent = nullptr;
};

TEST_F(PaperTabs, EachPaperHasItsKindAndTab) {
    struct Case {
        int paperId;
        int kind, tab, type;
    };
    // Ids 0 to 7 are the sections of kPapers, -1 is the user's own paper and 99 has no section.
    // Papers can share a tab while their types stay apart: 0, 4 and 5 are all kind 1 on tab 0,
    // with types 1, 6 and 7. Paper 7 is in the dictionary and still has no kind, tab or type here.
    const Case cases[] = {
        {0, 1, 0, 1}, {1, 4, 1, 4},  {2, 2, 2, 2}, {3, 3, 3, 3},    {4, 1, 0, 6},
        {5, 1, 0, 7}, {6, 4, 1, 9},  {7, -1, -1, -1}, {-1, 5, 4, 1}, {99, -1, -1, -1},
    };
    for (const Case& c : cases) {
        Paper(c.paperId);
        EXPECT_EQ(GetPaperKind(doc), c.kind) << c.paperId;
        // The tab is worked out from the kind alone, so papers 7 and 99 also check that kind -1
        // maps to tab -1.
        EXPECT_EQ(GetPaperTab(GetPaperKind(doc)), c.tab) << c.paperId;
        EXPECT_EQ(GetPaperType(doc), c.type) << c.paperId;
    }
    EXPECT_EQ(GetPaperKind(nullptr), -1);
}

TEST_F(PaperTabs, TheUserTabComesWithTheUsersPaperAndGoesAgain) {
    CPaperTabHost host;
    ASSERT_TRUE(host.Create(parent));
    const auto tabCount = [&] { return ::SendMessageW(host.Tabs(), TCM_GETITEMCOUNT, 0, 0); };
    EXPECT_EQ(tabCount(), 4);
    Paper(-1);
    ASSERT_TRUE(host.ShowPaper(doc));
    EXPECT_EQ(tabCount(), 5);
    EXPECT_EQ(::SendMessageW(host.Tabs(), TCM_GETCURSEL, 0, 0), 4);
    // Going back to an envelope drops the fifth tab, so the selection has to move off index 4 in
    // the same call.
    Paper(2);
    ASSERT_TRUE(host.ShowPaper(doc));
    EXPECT_EQ(tabCount(), 4);
    EXPECT_EQ(host.CurrentTab(), 2);
    // Another family's tab puts its paper on the card.
    ::SendMessageW(host.Tabs(), TCM_SETCURSEL, 0, 0);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the handler is called by hand. It writes to the
    // record: paperId goes from 2 to 0, the postcard.
    host.OnSelChange();
    EXPECT_EQ(::SendMessageW(host.Tabs(), TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(PCX_GetDocumentData(doc)->paperId, 0);
    // A paper the program does not know leaves the screen as it was.
    Paper(7);
    EXPECT_FALSE(host.ShowPaper(doc));
    EXPECT_EQ(host.CurrentTab(), 0);
}

// The families' pages and the summary are made as they are first needed:
// one shows at a time, and a start should not pay for the rest.
TEST_F(PaperTabs, APageIsMadeWhenItsTabIsFirstShownOrAskedFor) {
    CPaperTabHost host;
    ASSERT_TRUE(host.Create(parent));
    host.Place({0, 0, 400, 500});
    // The summary is the page with the paper's kind.
    const auto isSummary = [](HWND child) { return ::GetDlgItem(child, CPaperSummaryPanel::kKindValue) != nullptr; };
    // Counts the parent's direct children other than the tab control, hidden ones included:
    // summaries when the argument is true, family pages when it is false.
    const auto pages = [&](bool summaries) {
        int count = 0;
        for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            count += child != host.Tabs() && isSummary(child) == summaries;
        return count;
    };
    const auto shown = [](HWND window) { return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_EQ(pages(false), 0) << "no page before a card is shown";
    EXPECT_EQ(pages(true), 0);
    Paper(2);
    ASSERT_TRUE(host.ShowPaper(doc));
    EXPECT_EQ(pages(false), 1);
    EXPECT_EQ(pages(true), 0) << "no summary while a family's page shows";
    HWND envelopes = host.Family(2).Window();
    ASSERT_NE(envelopes, nullptr);
    EXPECT_TRUE(shown(envelopes));
    // The user's own paper: the summary shows, the envelope page goes.
    Paper(-1);
    ASSERT_TRUE(host.ShowPaper(doc));
    // Still one: the envelope page is hidden, not destroyed, so its handle stays good for the
    // checks below.
    EXPECT_EQ(pages(false), 1);
    EXPECT_EQ(pages(true), 1);
    EXPECT_FALSE(shown(envelopes));
    EXPECT_TRUE(shown(host.Summary().Window()));
    // A page asked for while another shows is made out of sight, in the
    // place of the others.
    HWND labels = host.Family(3).Window();
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(pages(false), 2);
    EXPECT_FALSE(shown(labels));
    RECT labelsRect{}, envelopesRect{};
    ::GetWindowRect(labels, &labelsRect);
    ::GetWindowRect(envelopes, &envelopesRect);
    EXPECT_TRUE(::EqualRect(&labelsRect, &envelopesRect));
    // Two pages that were never laid out could also have equal rectangles, so the width is checked
    // against the 400 given to Place.
    EXPECT_GT(labelsRect.right - labelsRect.left, 300);
    // Choosing its tab shows it.
    Paper(3);
    ASSERT_TRUE(host.ShowPaper(doc));
    EXPECT_EQ(pages(false), 2);
    EXPECT_TRUE(shown(labels));
    EXPECT_FALSE(shown(host.Summary().Window()));
}

// A summary asked for while a family's page shows is made hidden and
// already describes the card (the page's buttons read from it in tests).
TEST_F(PaperTabs, ASummaryAskedForLateDescribesTheCardOutOfSight) {
    CPaperTabHost host;
    ASSERT_TRUE(host.Create(parent));
    host.Place({0, 0, 400, 500});
    Paper(2);
    ASSERT_TRUE(host.ShowPaper(doc));
    // Asking for the summary makes it with no new ShowPaper call, so it has to pick up the
    // document last shown by itself.
    HWND summary = host.Summary().Window();
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(::GetWindowLongW(summary, GWL_STYLE) & WS_VISIBLE);
    wchar_t kind[128] = {};
    ::GetDlgItemTextW(summary, CPaperSummaryPanel::kKindValue, kind, 128);
    EXPECT_EQ(std::wstring(kind).rfind(L"封筒", 0), 0u) << kind;
    EXPECT_EQ(host.Summary().Window(), summary) << "made once";
}

TEST_F(PaperTabs, TheSummaryDescribesEachKindOfPaper) {
    CPaperSummaryPanel panel;
    ASSERT_NE(panel.Create(parent), nullptr);
    // One paper state and the summary expected for it. adjust runs on the record after Paper has
    // reset it; a plain function pointer is enough because the lambdas capture nothing. Rows past
    // the end of the list must be hidden.
    struct Case {
        const char* what;
        int paperId;
        void (*adjust)(PcxDocumentData&);
        std::vector<std::pair<std::wstring, std::wstring>> rows;  // shown rows, in order
        const wchar_t* kind;
    };
    // The four-card sheet leaves labelCounts at zero, and its 一片サイズ is then the whole sheet: 21000
    // x 29700 gives 210.0 x 297.0 mm.
    const Case cases[] = {
        {"postcard", 0, [](PcxDocumentData&) {},
         {{L"方向", L"縦書き"}, {L"差出人", L"あり"}, {L"差出人の郵便番号", L"郵便番号枠内"}, {L"郵便番号記入枠", L"７桁"}},
         L"はがき：通常はがき"},
        {"reply card, sender postal code in the sender frame, sideways", 1,
         [](PcxDocumentData& r) {
             r.documentDirection = 3;
             r.senderPostalPlacement = 4;
         },
         {{L"方向", L"横置き"},
          {L"差出人", L"あり"},
          // No sender frame puts the code on the address's line: it goes on a line of its own.
          {L"差出人の郵便番号", L"差出人枠内（住所の前の行）"},
          {L"郵便番号記入枠", L"７桁"}},
         L"はがき：往復はがき（往信）"},
        {"envelope, addressee side", 2,
         [](PcxDocumentData& r) {
             // On an envelope mode 2 reads as 種別 宛先 and there are no sender rows; on a postcard
             // the same mode gives 差出人 なし, checked at the end. The 32.0 mm flap matches the 3200
             // under key 22 in the dictionary.
             r.senderMode = 2;
             r.postalBoxCount = 5;
             r.paperRect = {0, 0, 12000, 23500};
         },
         {{L"方向", L"縦書き"}, {L"種別", L"宛先"}, {L"郵便番号記入枠", L"５桁"}, {L"フラップ", L"長さ ： 32.0 mm　位置 ： 左"}},
         L"封筒：長形3号"},
        {"label sheet", 3,
         [](PcxDocumentData& r) {
             // The text puts labelCounts[1] before labelCounts[0], so 6 and 2 read 2 x 6 枚. The
             // size keeps its stored order: 8640 is 86.4 and 4234 is 42.34.
             r.labelCounts[0] = 6;
             r.labelCounts[1] = 2;
             r.labelSize[0] = 8640;
             r.labelSize[1] = 4234;
             r.paperRect = {0, 0, 21000, 29700};
             r.senderMode = 2;
         },
         {{L"タック枚数", L"2 x 6 枚"}, {L"一片サイズ", L"86.4 x 42.34 mm"}, {L"種別", L"宛先"}},
         L"タック：A4 12面"},
        {"label sheet turned sideways", 3,
         [](PcxDocumentData& r) {
             r.labelCounts[0] = 6;
             r.labelCounts[1] = 2;
             r.labelSize[0] = 8640;
             r.labelSize[1] = 4234;
             r.paperRect = {0, 0, 21000, 29700};
             // Turning the sheet swaps both pairs in the text while the stored values stay the
             // same: 2 x 6 becomes 6 x 2, and 86.4 x 42.34 becomes 42.34 x 86.4.
             r.paperOrientation = 1;
             r.senderMode = 4;
         },
         {{L"タック枚数", L"6 x 2 枚"}, {L"一片サイズ", L"42.34 x 86.4 mm"}, {L"種別", L"差出人"}},
         L"タック：A4 12面"},
        {"four cards on A4", 4, [](PcxDocumentData& r) { r.paperRect = {0, 0, 21000, 29700}; },
         {{L"一片サイズ", L"210.0 x 297.0 mm"},
          {L"方向", L"縦書き"},
          {L"差出人", L"あり"},
          {L"差出人の郵便番号", L"郵便番号枠内"},
          {L"郵便番号記入枠", L"７桁"}},
         L"４面付はがき：A4 4面"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.adjust(Paper(c.paperId));
        // One panel serves all the cases, so each Load must also undo the one before: the label
        // sheet's three rows follow the envelope's four.
        ASSERT_TRUE(panel.Load(doc));
        int row = 0;
        for (const auto& [title, value] : c.rows) {
            EXPECT_EQ(panel.RowTitle(row), title) << row;
            EXPECT_EQ(panel.RowValue(row), value) << row;
            EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(panel.Window(), CPaperSummaryPanel::Value(row)), GWL_STYLE) &
                        WS_VISIBLE)
                << row;
            ++row;
        }
        // row carries on from the loop above, so this covers just the rows the case did not list.
        for (; row < CPaperSummaryPanel::kRowCount; ++row)
            EXPECT_FALSE(::GetWindowLongW(::GetDlgItem(panel.Window(), CPaperSummaryPanel::Value(row)), GWL_STYLE) &
                         WS_VISIBLE)
                << "row " << row << " hidden";
        wchar_t kind[128] = {};
        ::GetDlgItemTextW(panel.Window(), CPaperSummaryPanel::kKindValue, kind, 128);
        EXPECT_EQ(std::wstring(kind), c.kind);
    }
    // Without a sender there is no sender postal code to speak of.
    PcxDocumentData& none = Paper(0);
    none.senderMode = 2;
    ASSERT_TRUE(panel.Load(doc));
    EXPECT_EQ(panel.RowValue(1), L"なし");
    EXPECT_EQ(panel.RowValue(2), L"");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(panel.Window(), CPaperSummaryPanel::Value(2))));
    Paper(7);
    EXPECT_FALSE(panel.Load(doc));
}

TEST_F(PaperTabs, TheSummaryShowsTheSizeAsTheSheetLiesAndNeverRounded) {
    CPaperSummaryPanel panel;
    ASSERT_NE(panel.Create(parent), nullptr);
    struct Case {
        std::int32_t width, height;
        int turned;
        const wchar_t* text;
    };
    // 14825 must stay 148.25, while 21000 still shows one decimal, 210.0. A turned sheet swaps the
    // two numbers, so 12050 x 23505 reads 235.05 x 120.5.
    const Case cases[] = {
        {10000, 14800, 0, L"100.0 x 148.0 mm"},
        {10000, 14800, 1, L"148.0 x 100.0 mm"},
        {14825, 21000, 0, L"148.25 x 210.0 mm"},
        {12050, 23505, 1, L"235.05 x 120.5 mm"},
    };
    for (const Case& c : cases) {
        // The user's paper has no section in kPapers, so the size shown has to come from the
        // record's own rectangle.
        PcxDocumentData& paper = Paper(-1);
        paper.paperRect = {0, 0, c.width, c.height};
        paper.paperOrientation = c.turned;
        ASSERT_TRUE(panel.Load(doc));
        wchar_t size[64] = {};
        ::GetDlgItemTextW(panel.Window(), CPaperSummaryPanel::kSizeValue, size, 64);
        EXPECT_EQ(std::wstring(size), c.text) << c.width << " x " << c.height << " turned " << c.turned;
    }
}

}  // namespace
