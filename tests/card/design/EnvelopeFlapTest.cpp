// The envelope's flap on its page: where it sits as the card lies and on
// which side, the longest flap the envelope takes, the flap written to the
// envelope's dictionary entry from the page's check box, length and position
// buttons, and kept for the next run. The card is filled from 𠮷田 三郎's
// record and must read the same afterwards.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "AddresseeSideFixture.h"
#include "card/design/EnvelopeFlap.h"
#include "card/design/EnvelopePaperPanel.h"
#include "card/design/PaperChoice.h"
#include "card/design/PaperPanelProfile.h"
#include "card/design/PaperSettingCode.h"
#include "card/design/PaperSummaryPanel.h"
#include "card/design/PaperTabHost.h"

using addresseetest::AddresseeSide;
using addresseetest::Utf8;

namespace {

constexpr char kEnvelopes[] =
    "[0]\n0 = \"はがき\"\n1 = \"通常はがき\"\n5 = 10000 14800\n6 = -1\n20 = 1\n21 = 1\n35 = 10\nbehavior31 = 1\n"
    "[20]\n0 = \"封筒\"\n1 = \"長形3号\"\n5 = 12000 23500\n6 = 6360 1200 800 130 570 290 540 140 800\n20 = 1\n21 = 0\n22 = 3200\n24 = 1\n35 = 120\n"
    "37 = 0\nbehavior31 = 4\n"
    "[23]\n0 = \"封筒\"\n1 = \"洋形2号\"\n5 = 11400 16200\n20 = 1\n21 = 0\n22 = 3000\n24 = 0\n35 = 130\n37 = 1\n"
    "behavior31 = 4\n";

enum { kFlapName = 2, kFlapAddress = 1 };

TEST(EnvelopeFlapPlaces, ButtonsAndPositionsFollowTheWayTheCardLies) {
    struct Case {
        bool sideways, senderSide;
        int index, position;
        const wchar_t* caption;  // of the button at that index
    };
    const Case cases[] = {
        {false, false, 0, 0, L"左(&W)"}, {false, false, 1, 1, L"上(&U)"}, {false, true, 0, 2, L"右(&W)"},
        {false, true, 1, 1, L"上(&U)"},  {true, false, 0, 1, L"上(&W)"},  {true, false, 1, 2, L"右(&U)"},
        {true, false, 2, 0, L"左(&B)"},  {true, true, 1, 0, L"左(&U)"},   {true, true, 2, 2, L"右(&B)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sideways << c.senderSide << c.index);
        EXPECT_EQ(FlapPositionOfIndex(c.index, c.sideways, c.senderSide), c.position);
        EXPECT_EQ(FlapIndexOfPosition(c.position, c.sideways, c.senderSide), c.index);
        const FlapCaptions captions = FlapButtonCaptions(c.sideways, c.senderSide);
        const wchar_t* inOrder[] = {captions.second, captions.first, captions.third};  // 6013, 6012, 6014
        EXPECT_STREQ(inOrder[c.index], c.caption);
    }
    EXPECT_EQ(FlapIndexOfPosition(2, false, false), 0) << "upright: both sides share one button";
    EXPECT_EQ(FlapButtonCaptions(false, false).third, nullptr) << "upright: no third button";
}

// The card's paper data keeps the flap as its page shift: the length while
// the flap is on, and the side of the page the flap lies on, as its button
// is captioned, whichever way the card lies and on either side.
TEST(EnvelopeFlapPlaces, TheCardsPaperDataCarriesTheFlap) {
    struct Case {
        bool sideways, senderSide;
        int position;
        std::int32_t word;  // the side word of the paper data
    };
    const Case cases[] = {
        {false, false, 0, 0}, {false, false, 1, 1}, {false, true, 2, 2}, {false, true, 1, 1},
        {true, false, 1, 1},  {true, false, 2, 2},  {true, false, 0, 0}, {true, true, 0, 0},
        {true, true, 2, 2},   {true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sideways << c.senderSide << c.position);
        const FlapPaperWords words = FlapPaperWordsOf(EnvelopeFlap{3200, c.position, true}, c.sideways, c.senderSide);
        EXPECT_EQ(words.length, 3200);
        EXPECT_EQ(words.side, c.word);
    }
    EXPECT_EQ(FlapPaperWordsOf(EnvelopeFlap{3200, 1, false}, false, false).length, 0) << "a flap that is off";
    EXPECT_EQ(FlapPaperWordsOf(EnvelopeFlap{-40, 1, true}, false, false).length, 0);
}

TEST(EnvelopeFlapPlaces, TheLongestFlapFollowsPositionAndDirection) {
    // 長形3号: 120 x 235 mm.
    EXPECT_EQ(FlapLengthLimit(12000, 23500, 0, false), 12000) << "upright, at the side";
    EXPECT_EQ(FlapLengthLimit(12000, 23500, 1, false), 23500) << "upright, at the top";
    EXPECT_EQ(FlapLengthLimit(12000, 23500, 0, true), 23500) << "sideways, at the top";
    EXPECT_EQ(FlapLengthLimit(12000, 23500, 2, true), 12000) << "sideways, at a side";
    EXPECT_EQ(FlapLimitText(23500), L"最大 235.0 mm");
    EXPECT_EQ(FlapLimitText(11450), L"最大 114.5 mm");
    EXPECT_EQ(FlapLimitText(11459), L"最大 114.5 mm") << "hundredths dropped, not rounded up past the limit";
}

class EnvelopeFlapPage : public ::testing::Test {
protected:
    void SetUp() override {
        side.UsePapers(kEnvelopes);
        PcxDocumentData& record = *PCX_GetDocumentData(side.Doc());
        record.paperId = 0;
        record.paperRect = {0, 0, 10000, 14800};
        side.Fill(side.AddRecord({{14, u"𠮷田　三郎"}, {16, u"様"}, {33, u"〒５１０－０８２２"},
                                  {34, u"三重県四日市市芝田1丁目2番3号"}, {35, u"グランドメゾン三〇一号"}}));
        ASSERT_GE(side.AreaOf(kFlapName), 0);
        parent = ::CreateWindowExW(0, L"STATIC", L"paper tabs", WS_POPUP, 0, 0, 400, 800, nullptr, nullptr, nullptr,
                                   nullptr);
    }
    void TearDown() override { ::DestroyWindow(parent); }
    void Open(CPaperTabHost& host) {
        CPaperTabHost::Callbacks callbacks;
        callbacks.document = [this] { return side.Doc(); };
        callbacks.report = [this](std::uint32_t code) { reported.push_back(code); };
        host.SetCallbacks(callbacks);
        ASSERT_TRUE(host.Create(parent));
        host.Place({0, 0, 400, 800});
        ASSERT_TRUE(host.ShowPaper(side.Doc()));
    }
    static void Choose(CPaperTabHost& host, int tab) {
        ::SendMessageW(host.Tabs(), TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        host.OnSelChange();
    }
    static void Click(CPaperPanel& page, int id) { ::SendMessageW(page.Item(id), BM_CLICK, 0, 0); }
    // The flap as the card's paper data holds it: length and side word.
    std::pair<std::int32_t, std::int32_t> PageShift() const {
        const PcxDocumentData* data = PCX_GetDocumentData(side.Doc());
        return {data->pageShift, data->pageShiftSide};
    }
    static EnvelopeFlap FlapOf(int key) {
        EnvelopeFlap flap;
        EXPECT_TRUE(ReadEnvelopeFlap(key, flap));
        return flap;
    }
    void ExpectRecordIntact() const {
        EXPECT_EQ(Utf8(side.ElementText(kFlapName, 5, 0)), Utf8(u"𠮷田　三郎"));
        EXPECT_EQ(Utf8(side.ElementText(kFlapAddress, 1, 0)), Utf8(u"三重県四日市市芝田1丁目2番3号"));
    }

    AddresseeSide side;
    HWND parent = nullptr;
    std::vector<std::uint32_t> reported;
};

// The page's flap controls write the envelope's entry: the check box, the
// position buttons, and a typed length once the typing rests (cut to the
// envelope's side); the summary reads the flap as it is.
TEST_F(EnvelopeFlapPage, TheFlapControlsWriteTheEnvelope) {
    CPaperTabHost host;
    Open(host);
    Choose(host, 2);
    ASSERT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 20);
    auto& page = static_cast<CEnvelopePaperPanel&>(host.Family(2));
    // The first visit puts on what the page keeps: by default a 15 mm flap at the top.
    EXPECT_TRUE(FlapOf(20).on);
    EXPECT_EQ(FlapOf(20).length, 1500);
    EXPECT_EQ(FlapOf(20).position, 1);
    EXPECT_EQ(page.Text(CEnvelopePaperPanel::kFlapLength), L"15.0");
    EXPECT_EQ(page.Text(CEnvelopePaperPanel::kFlapFirst), L"上(&U)");
    EXPECT_EQ(page.Text(CEnvelopePaperPanel::kFlapSecond), L"左(&W)");
    EXPECT_FALSE(::IsWindowVisible(page.Item(CEnvelopePaperPanel::kFlapThird)) &&
                 ::IsWindowEnabled(page.Item(CEnvelopePaperPanel::kFlapThird)));
    EXPECT_EQ(page.Text(CEnvelopePaperPanel::kLimitText), L"最大 235.0 mm");
    // The card carries it: 15 mm at the top.
    EXPECT_EQ(PageShift(), (std::pair<std::int32_t, std::int32_t>{1500, 1}));

    // At the side the flap may be as long as the envelope is wide.
    const int undoBefore = side.UndoCount();
    Click(page, CEnvelopePaperPanel::kFlapSecond);
    EXPECT_EQ(FlapOf(20).position, 0);
    EXPECT_EQ(PageShift(), (std::pair<std::int32_t, std::int32_t>{1500, 0})) << "the left side";
    EXPECT_EQ(side.UndoCount(), undoBefore + 1) << "one undo step";
    ASSERT_TRUE(PCX_Undo(side.Doc()));
    EXPECT_EQ(PageShift(), (std::pair<std::int32_t, std::int32_t>{1500, 1})) << "undo puts the flap back on top";
    ASSERT_TRUE(PCX_Redo(side.Doc()));
    EXPECT_EQ(PageShift(), (std::pair<std::int32_t, std::int32_t>{1500, 0}));
    EXPECT_EQ(page.Text(CEnvelopePaperPanel::kLimitText), L"最大 120.0 mm");
    ::SetDlgItemTextW(page.Window(), CEnvelopePaperPanel::kFlapLength, L"１３０．５");
    EXPECT_EQ(FlapOf(20).length, 1500) << "not before the typing rests";
    ::SendMessageW(page.Window(), WM_TIMER, CEnvelopePaperPanel::kFlapTimer, 0);
    EXPECT_EQ(FlapOf(20).length, 12000) << "cut to the envelope's width";
    EXPECT_EQ(PageShift().first, 12000);
    EXPECT_EQ(page.Text(CEnvelopePaperPanel::kFlapLength), L"120.0");
    ::SetDlgItemTextW(page.Window(), CEnvelopePaperPanel::kFlapLength, L"32.25");
    ::SendMessageW(page.Window(), WM_TIMER, CEnvelopePaperPanel::kFlapTimer, 0);
    EXPECT_EQ(FlapOf(20).length, 3225);

    Click(page, CEnvelopePaperPanel::kFlapCheck);
    EXPECT_FALSE(FlapOf(20).on);
    EXPECT_EQ(PageShift().first, 0) << "a flap that is off leaves the card";
    EXPECT_FALSE(::IsWindowEnabled(page.Item(CEnvelopePaperPanel::kFlapLength)));
    EXPECT_TRUE(::IsWindowEnabled(page.Item(CEnvelopePaperPanel::kFlapFirst))) << "the position stays to choose";
    CPaperSummaryPanel summary;
    ASSERT_TRUE(summary.Create(parent));
    ASSERT_TRUE(summary.Load(side.Doc()));
    EXPECT_EQ(summary.RowValue(3), L"なし");
    Click(page, CEnvelopePaperPanel::kFlapCheck);
    ASSERT_TRUE(summary.Load(side.Doc()));
    EXPECT_EQ(summary.RowValue(3), L"長さ ： 32.25 mm　位置 ： 左");

    // Sideways there are three places; the sender side turns the captions.
    ::SendMessageW(page.Item(page.ButtonId(kPaperEnvelopeDirection, 2)), BM_CLICK, 0, 0);
    ASSERT_EQ(PCX_GetDocumentData(side.Doc())->documentDirection, 3);
    EXPECT_TRUE(::IsWindowEnabled(page.Item(CEnvelopePaperPanel::kFlapThird)));
    EXPECT_EQ(page.Text(CEnvelopePaperPanel::kFlapThird), L"左(&B)");
    EXPECT_EQ(page.FlapIndex(), 2) << "the left side, now the third button";
    ::SendMessageW(page.Item(page.ButtonId(kPaperEnvelopeSide, 1)), BM_CLICK, 0, 0);
    ASSERT_EQ(PCX_GetDocumentData(side.Doc())->senderMode, 4);
    EXPECT_EQ(page.Text(CEnvelopePaperPanel::kFlapFirst), L"左(&U)");
    EXPECT_EQ(page.FlapIndex(), 1);

    // Another envelope shows its own flap.
    ::SendMessageW(page.Item(CEnvelopePaperPanel::kNameList), LB_SETCURSEL, 1, 0);
    ::SendMessageW(page.Window(), WM_COMMAND, MAKEWPARAM(CEnvelopePaperPanel::kNameList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(page.Item(CEnvelopePaperPanel::kNameList)));
    ASSERT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 23);
    EXPECT_EQ(page.Text(CEnvelopePaperPanel::kFlapLength), L"30.0");
    EXPECT_EQ(PageShift().first, 3000) << "洋形2号's own flap on the card";
    EXPECT_EQ(::SendMessageW(page.Item(CEnvelopePaperPanel::kFlapCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(FlapOf(20).length, 3225) << "長形3号 keeps its own";
    EXPECT_EQ(reported, std::vector<std::uint32_t>{});
    ExpectRecordIntact();
}

// A user who types the length slowly: whenever the typing rests, what stands
// is applied, without a notice and without touching what is being typed, so
// the keystrokes that follow still make ４５．５ (45.5 mm at the side). A
// half-typed length that is no length yet ("．", or the old one rubbed out)
// is left to grow.
TEST_F(EnvelopeFlapPage, ALengthTypedSlowlyGrowsIntoTheFlap) {
    struct Case {
        const wchar_t* first;  // typed over the old length before the rest
        const wchar_t* shown;  // at the rest
        std::int32_t applied;
        const wchar_t* then;
    };
    const Case cases[] = {
        {L"４", L"４", 400, L"５．５"},        {L"４５", L"４５", 4500, L"．５"}, {L"４５．", L"４５．", 4500, L"５"},
        {L"．", L"．", 1500, L"\b４５．５"}, {L"\b", L"", 1500, L"４５．５"},   {L"１２５", L"120.0", 12000, L""},
    };
    CPaperTabHost host;
    Open(host);
    Choose(host, 2);
    auto& page = static_cast<CEnvelopePaperPanel&>(host.Family(2));
    Click(page, CEnvelopePaperPanel::kFlapSecond);  // at the side: up to 120 mm
    HWND length = page.Item(CEnvelopePaperPanel::kFlapLength);
    const auto type = [&](const wchar_t* keys) {
        for (const wchar_t* key = keys; *key; ++key)
            ::SendMessageW(length, WM_CHAR, *key, 1);
    };
    const auto rest = [&] { ::SendMessageW(page.Window(), WM_TIMER, CEnvelopePaperPanel::kFlapTimer, 0); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed first: " << Utf8(std::u16string(c.first, c.first + wcslen(c.first))));
        ::SetDlgItemTextW(page.Window(), CEnvelopePaperPanel::kFlapLength, L"15.0");
        rest();
        ASSERT_EQ(FlapOf(20).length, 1500);
        ::SendMessageW(length, EM_SETSEL, 0, -1);
        type(c.first);
        rest();
        EXPECT_EQ(FlapOf(20).length, c.applied);
        EXPECT_EQ(page.Text(CEnvelopePaperPanel::kFlapLength), c.shown);
        type(c.then);
        rest();
        const std::int32_t whole = *c.then ? 4550 : 12000;
        EXPECT_EQ(FlapOf(20).length, whole);
        EXPECT_EQ(PageShift().first, whole);
    }
    EXPECT_EQ(reported, std::vector<std::uint32_t>{});
    ExpectRecordIntact();
}

// The flap the page showed comes back on the next run's first visit, and
// is written to the envelope then.
TEST_F(EnvelopeFlapPage, TheFlapIsKeptForTheNextRun) {
    {
        CPaperTabHost host;
        Open(host);
        Choose(host, 2);
        auto& page = static_cast<CEnvelopePaperPanel&>(host.Family(2));
        ::SetDlgItemTextW(page.Window(), CEnvelopePaperPanel::kFlapLength, L"40");
        ::SendMessageW(page.Window(), WM_TIMER, CEnvelopePaperPanel::kFlapTimer, 0);
        Click(page, CEnvelopePaperPanel::kFlapSecond);
        ASSERT_EQ(FlapOf(20).length, 4000);
    }
    {
        const CPaperPanelProfile stored(2);
        EXPECT_EQ(stored.Value(5), 1);
        EXPECT_EQ(stored.Value(6), 4000);
        EXPECT_EQ(stored.Value(7), 0);
    }
    // Someone else's change of the envelope's flap in between.
    EnvelopeFlap other{2000, 1, false};
    ASSERT_TRUE(WriteEnvelopeFlap(20, other));
    ASSERT_EQ(ApplyPaperChoice(side.Doc(), 0), 0u);
    EXPECT_EQ(PageShift().first, 0) << "a postcard has no flap";
    CPaperTabHost host;
    Open(host);
    Choose(host, 2);
    EXPECT_TRUE(FlapOf(20).on);
    EXPECT_EQ(FlapOf(20).length, 4000);
    EXPECT_EQ(FlapOf(20).position, 0);
    ExpectRecordIntact();
}

// Not an envelope: nothing is written.
TEST_F(EnvelopeFlapPage, OnlyAnEnvelopeTakesAFlap) {
    EnvelopeFlap flap{1000, 1, true};
    EXPECT_EQ(ApplyEnvelopeFlap(side.Doc(), flap), 0x0F800001u);
    EXPECT_EQ(ApplyEnvelopeFlap(nullptr, flap), 0x0F800001u);
    EnvelopeFlap none;
    EXPECT_FALSE(ReadEnvelopeFlap(0, none)) << "a postcard has no flap";
}

}  // namespace
