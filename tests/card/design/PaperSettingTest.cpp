// The paper tabs' buttons on a card filled from 髙島 花子's record with
// 𠮷田 三郎 as the sender: direction, digits, sender and where its postal
// code goes, an envelope's or label sheet's side; what the card shows
// afterwards, the undo step each leaves, and which buttons are enabled.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddresseeSideFixture.h"
#include "card/design/CardPaperPanel.h"
#include "card/design/PaperPanelProfile.h"
#include "card/design/PaperChoice.h"
#include "card/design/PaperSettingCode.h"
#include "card/design/PaperSummaryPanel.h"
#include "card/design/PaperTabHost.h"

using addresseetest::AddresseeSide;
using addresseetest::Utf8;

namespace {

// A postcard without a 5-digit layout (item 6 = -1), one with it, a reply
// card whose reply half carries the sender, an envelope and a label sheet.
constexpr char kSettingPapers[] =
    "[0]\n0 = \"はがき\"\n1 = \"通常はがき\"\n5 = 10000 14800\n6 = -1\n20 = 1\n21 = 1\n35 = 10\nbehavior31 = 1\n"
    "[3]\n0 = \"はがき\"\n1 = \"旧郵便番号はがき\"\n5 = 10000 14800\n6 = 1\n20 = 1\n21 = 1\n35 = 20\n"
    "behavior31 = 1\n"
    "[6]\n0 = \"はがき\"\n1 = \"往復はがき（返信）\"\n5 = 10000 14800\n20 = 1\n21 = 1\n35 = 60\nbehavior31 = 2\n"
    "behavior32 = 1\n"
    "[20]\n0 = \"封筒\"\n1 = \"長形3号\"\n5 = 12000 23500\n6 = 1\n20 = 1\n21 = 0\n22 = 3200\n24 = 0\n35 = 120\n37 = 0\n"
    "behavior31 = 4\n"
    "[30]\n0 = \"タック\"\n1 = \"汎用\"\n2 = \"A4 12面\"\n5 = 21000 29700\n20 = 1\n21 = 0\n25 = 6\n26 = 2\n"
    "27 = 840\n28 = 2160\n29 = 840\n30 = 2160\n31 = 0\n32 = 0\n35 = 170\nbehavior64 = 1\n";

enum { kSetBoxes = 0, kSetAddress = 1, kSetName = 2, kSetSender = 3, kSetSenderBoxes = 4 };

class PaperSetting : public ::testing::Test {
protected:
    void SetUp() override {
        side.UsePapers(kSettingPapers);
        PcxDocumentData& record = *PCX_GetDocumentData(side.Doc());
        record.paperId = 0;
        record.paperRect = {0, 0, 10000, 14800};
        record.paperMargins = {300, 300, 300, 300};
        side.sender.fields[{0, 0}] = L"5140006";
        side.sender.fields[{1, 0}] = L"三重県津市広明町13番地";
        side.sender.fields[{5, 0}] = L"𠮷田　三郎";
        side.Fill(side.AddRecord({{14, u"髙島　花子"}, {16, u"様"}, {33, u"〒５１０－０８２２"},
                                  {34, u"三重県四日市市芝田1丁目2番3号"}, {35, u"グランドメゾン三〇一号"}}));
        side.binding->OnUpdate(kHintSenderChanged, nullptr);
        ASSERT_GE(side.AreaOf(kSetName), 0);
        ASSERT_GE(side.AreaOf(kSetSender), 0);
        PCX_UndoClear(side.Doc());
    }
    const PcxDocumentData& Data() const { return *PCX_GetDocumentData(side.Doc()); }
    const PcxAreaRecord& Frame(int type) const { return *PCX_GetAreaData(side.Doc(), side.AreaOf(type)); }
    // Every name, address and postal code still reads as the record has it.
    void ExpectRecordIntact() const {
        EXPECT_EQ(Utf8(side.ElementText(kSetName, 5, 0)), Utf8(u"髙島　花子"));
        EXPECT_EQ(Utf8(side.ElementText(kSetAddress, 1, 0)), Utf8(u"三重県四日市市芝田1丁目2番3号"));
        EXPECT_EQ(Utf8(side.ElementText(kSetAddress, 1, 1)), Utf8(u"グランドメゾン三〇一号"));
        // The book keeps "〒５１０－０８２２" in its short form, every digit there.
        EXPECT_EQ(Utf8(side.ElementText(kSetBoxes, 0, 0)), "510-0822");
        // Seven boxes show all seven digits, the leading 5 and the 0s included.
        if (Data().postalBoxCount == 7) {
            EXPECT_EQ(Utf8(side.Shown(kSetBoxes, 0, 0)), "5100822");
        }
        EXPECT_EQ(Utf8(side.ElementText(kSetSender, 5, 0)), Utf8(u"𠮷田　三郎"));
    }

    AddresseeSide side;
};

// The values a button changes, one undo step each; the same button again
// changes nothing and leaves no step.
TEST_F(PaperSetting, EachButtonChangesItsValueAsOneUndoStep) {
    struct Case {
        int code, index;
        std::int32_t PcxDocumentData::*field;
        std::int32_t before, after;
    };
    const Case cases[] = {
        {kPaperPostcardDigits, 0, &PcxDocumentData::postalBoxCount, 7, 5},
        {kPaperPostcardSender, 1, &PcxDocumentData::senderMode, 1, 2},
        {kPaperPostcardPlace, 2, &PcxDocumentData::senderPostalPlacement, 5, 4},
        {kPaperPostcardPlace, 1, &PcxDocumentData::senderPostalPlacement, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.index);
        ASSERT_EQ(Data().*c.field, c.before);
        ASSERT_EQ(ApplyPaperSetting(side.Doc(), c.code, c.index), 0u);
        EXPECT_EQ(Data().*c.field, c.after);
        EXPECT_EQ(side.UndoCount(), 1);
        ExpectRecordIntact();
        EXPECT_EQ(ApplyPaperSetting(side.Doc(), c.code, c.index), kPaperValueUnchanged);
        EXPECT_EQ(side.UndoCount(), 1) << "nothing changed, no step";
        ASSERT_TRUE(PCX_Undo(side.Doc()));
        EXPECT_EQ(Data().*c.field, c.before) << "undone";
        PCX_UndoClear(side.Doc());
    }
    EXPECT_EQ(ApplyPaperSetting(side.Doc(), kPaperPostcardDirection, 3), 0x0F800001u) << "no fourth button";
    EXPECT_EQ(ApplyPaperSetting(side.Doc(), 999, 0), 0x0F800001u);
    EXPECT_EQ(Data().documentDirection, 1);
}

// Where the sender's postal code goes: its own boxes, or the sender frame
// on a line of its own before the address or at the head of its line.
TEST_F(PaperSetting, TheSendersPostalCodeMovesIntoTheSenderFrame) {
    struct Case {
        int index;
        bool boxesShown;
        std::int32_t position;
    };
    // The sender frame keeps the line as the sender layout dialog shows it:
    // 1 at the head of the address's line, 2 on a line before it.
    const Case cases[] = {{2, false, 1}, {1, false, 2}, {0, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ASSERT_EQ(ApplyPaperSetting(side.Doc(), kPaperPostcardPlace, c.index), 0u);
        // The screen then refills the card, which moves the sender's code.
        side.binding->OnUpdate(kHintRefreshAll, nullptr);
        EXPECT_EQ(PCX_IsVisibleAreaType(side.Doc(), kSetSenderBoxes) != 0, c.boxesShown);
        if (!c.boxesShown) {
            EXPECT_EQ(Frame(kSetSender).postalPosition, c.position);
            const std::u16string postal = side.Shown(kSetSender, 0, 0);
            EXPECT_NE(postal.find(u"〒"), std::u16string::npos) << Utf8(postal);
        }
        ExpectRecordIntact();
    }
}

// 縦書き to 横書き turns the address frames across and keeps the margins;
// to 横置き the margins go to the engine's minimum. Neither can be undone.
TEST_F(PaperSetting, DirectionTurnsTheAddressFrames) {
    ASSERT_EQ(ApplyPaperSetting(side.Doc(), kPaperPostcardDirection, 1), 0u);
    EXPECT_EQ(Data().documentDirection, 2);
    for (int type : {kSetAddress, kSetName, kSetSender}) {
        const PcxAreaRecord& frame = Frame(type);
        EXPECT_EQ(frame.writingDirection, 2) << type;
        EXPECT_GT(frame.rect.right - frame.rect.left, frame.rect.bottom - frame.rect.top) << "a wide frame " << type;
        EXPECT_LE(frame.rect.right, 10000) << type;
        EXPECT_LE(frame.rect.bottom, 14800) << type;
    }
    EXPECT_EQ(Data().paperMargins.left, 300);
    EXPECT_EQ(side.UndoCount(), 0);
    ExpectRecordIntact();

    int left = 0, top = 0, right = 0, bottom = 0;
    PCX_GetMinMargin(side.Doc(), &left, &top, &right, &bottom);
    ASSERT_EQ(ApplyPaperSetting(side.Doc(), kPaperPostcardDirection, 2), 0u);
    EXPECT_EQ(Data().documentDirection, 3);
    EXPECT_EQ(Data().paperMargins.left, left);
    EXPECT_EQ(Data().paperMargins.top, top);
    ExpectRecordIntact();

    ASSERT_EQ(ApplyPaperSetting(side.Doc(), kPaperPostcardDirection, 0), 0u);
    EXPECT_EQ(Frame(kSetName).writingDirection, 1);
    EXPECT_LT(Frame(kSetName).rect.right - Frame(kSetName).rect.left, Frame(kSetName).rect.bottom - Frame(kSetName).rect.top);
    ExpectRecordIntact();
}

// The envelope's and the label sheet's side buttons; on the sender side the
// addressee's frames stay as they were.
TEST_F(PaperSetting, EnvelopeAndLabelSides) {
    struct Case {
        int paper, code, index;
        std::int32_t senderMode;
    };
    const Case cases[] = {{20, kPaperEnvelopeSide, 1, 4}, {20, kPaperEnvelopeSide, 0, 2},
                          {30, kPaperLabelSide, 1, 4},    {30, kPaperLabelDirection, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.index);
        PcxDocumentData& record = *PCX_GetDocumentData(side.Doc());
        record.paperId = c.paper;
        ASSERT_EQ(ApplyPaperSetting(side.Doc(), c.code, c.index), 0u);
        EXPECT_EQ(Data().senderMode, c.senderMode);
        EXPECT_EQ(Data().paperId, c.paper);
    }
    EXPECT_EQ(Data().documentDirection, 2) << "the label sheet's second direction is 横書き";
}

// The buttons on the tabs: checked as the card is, greyed where the paper
// leaves no choice, and a click changes the card.
TEST_F(PaperSetting, TheTabsButtonsFollowTheCard) {
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"paper tabs", WS_POPUP, 0, 0, 400, 700, nullptr, nullptr,
                                    nullptr, nullptr);
    CPaperTabHost host;
    ASSERT_TRUE(host.Create(parent));
    std::vector<std::uint32_t> reported;
    CPaperTabHost::Callbacks callbacks;
    callbacks.document = [&] { return side.Doc(); };
    callbacks.report = [&](std::uint32_t code) { reported.push_back(code); };
    host.SetCallbacks(callbacks);
    host.Place({0, 0, 400, 700});
    ASSERT_TRUE(host.ShowPaper(side.Doc()));
    CPaperPanel& postcards = host.Family(0);
    const auto enabled = [&](CPaperPanel& panel, int code, int index) {
        return ::IsWindowEnabled(::GetDlgItem(panel.Window(), panel.ButtonId(code, index))) != 0;
    };
    const auto click = [&](CPaperPanel& panel, int code, int index) {
        HWND button = ::GetDlgItem(panel.Window(), panel.ButtonId(code, index));
        ::SendMessageW(button, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(postcards.ButtonId(kPaperPostcardDirection, 0), 6005);
    EXPECT_EQ(postcards.ButtonId(kPaperPostcardPlace, 2), 6017);
    EXPECT_EQ(postcards.CheckedIndex(kPaperPostcardDirection), 0);
    EXPECT_EQ(postcards.CheckedIndex(kPaperPostcardSender), 0);
    EXPECT_EQ(postcards.CheckedIndex(kPaperPostcardPlace), 0);
    EXPECT_EQ(postcards.CheckedIndex(kPaperPostcardDigits), 1);
    EXPECT_FALSE(enabled(postcards, kPaperPostcardDigits, 0)) << "通常はがき has 7 digits only";
    EXPECT_TRUE(enabled(postcards, kPaperPostcardPlace, 1));

    click(postcards, kPaperPostcardSender, 1);
    EXPECT_EQ(Data().senderMode, 2);
    EXPECT_EQ(postcards.CheckedIndex(kPaperPostcardSender), 1);
    EXPECT_FALSE(enabled(postcards, kPaperPostcardPlace, 0)) << "no sender, no place for its postal code";
    click(postcards, kPaperPostcardSender, 0);
    EXPECT_TRUE(enabled(postcards, kPaperPostcardPlace, 0));
    click(postcards, kPaperPostcardPlace, 2);
    EXPECT_EQ(Data().senderPostalPlacement, 4);
    EXPECT_EQ(Frame(kSetSender).postalPosition, 1);
    EXPECT_EQ(host.Summary().RowTitle(2), L"差出人の郵便番号");
    EXPECT_EQ(host.Summary().RowValue(2), L"差出人枠内（住所と同じ行）");
    click(postcards, kPaperPostcardPlace, 1);
    EXPECT_EQ(Frame(kSetSender).postalPosition, 2) << "as 差出人のレイアウト shows a line before the address";
    EXPECT_EQ(host.Summary().RowValue(2), L"差出人枠内（住所の前の行）");

    // A paper with a 5-digit layout offers both.
    ::SendMessageW(postcards.Item(CCardPaperPanel::kKindList), LB_SETCURSEL, 1, 0);
    ::SendMessageW(postcards.Window(), WM_COMMAND, MAKEWPARAM(CCardPaperPanel::kKindList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(postcards.Item(CCardPaperPanel::kKindList)));
    ASSERT_EQ(Data().paperId, 3);
    EXPECT_TRUE(enabled(postcards, kPaperPostcardDigits, 0));
    click(postcards, kPaperPostcardDigits, 0);
    EXPECT_EQ(Data().postalBoxCount, 5);

    // The reply half of a reply card carries the sender in the addressee's place.
    PCX_GetDocumentData(side.Doc())->paperId = 6;
    ASSERT_TRUE(host.ShowPaper(side.Doc()));
    EXPECT_EQ(host.CurrentTab(), 1);
    EXPECT_FALSE(enabled(host.Family(1), kPaperPostcardSender, 0));

    // An envelope's sender side has no postal-code boxes to choose.
    PCX_GetDocumentData(side.Doc())->paperId = 20;
    ASSERT_TRUE(host.ShowPaper(side.Doc()));
    CPaperPanel& envelopes = host.Family(2);
    EXPECT_TRUE(enabled(envelopes, kPaperEnvelopeDigits, 0));
    click(envelopes, kPaperEnvelopeSide, 1);
    EXPECT_EQ(Data().senderMode, 4);
    EXPECT_FALSE(enabled(envelopes, kPaperEnvelopeDigits, 0));
    EXPECT_TRUE(reported.empty());
    ExpectRecordIntact();
    ::DestroyWindow(parent);
}

// A page remembers its buttons and its paper: the next run's first visit to
// the tab puts them on the card again.
TEST_F(PaperSetting, APageRemembersItsChoiceForTheNextRun) {
    const auto makeHost = [&](CPaperTabHost& host, HWND parent) {
        CPaperTabHost::Callbacks callbacks;
        callbacks.document = [&] { return side.Doc(); };
        host.SetCallbacks(callbacks);
        EXPECT_TRUE(host.Create(parent));
        host.Place({0, 0, 400, 700});
    };
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"paper tabs", WS_POPUP, 0, 0, 400, 700, nullptr, nullptr,
                                    nullptr, nullptr);
    {
        CPaperTabHost host;
        makeHost(host, parent);
        ASSERT_TRUE(host.ShowPaper(side.Doc()));
        CPaperPanel& postcards = host.Family(0);
        ::SendMessageW(postcards.Item(CCardPaperPanel::kKindList), LB_SETCURSEL, 1, 0);
        ::SendMessageW(postcards.Window(), WM_COMMAND, MAKEWPARAM(CCardPaperPanel::kKindList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(postcards.Item(CCardPaperPanel::kKindList)));
        ASSERT_EQ(Data().paperId, 3);
        for (auto [code, index] : {std::pair{kPaperPostcardDirection, 1}, std::pair{kPaperPostcardSender, 1}})
            ::SendMessageW(::GetDlgItem(postcards.Window(), postcards.ButtonId(code, index)), BM_CLICK, 0, 0);
        ASSERT_EQ(Data().documentDirection, 2);
        ASSERT_EQ(Data().senderMode, 2);
    }  // the pages keep their choices as they go
    {
        const CPaperPanelProfile stored(0);
        EXPECT_EQ(stored.GroupIndex(kPaperPostcardDirection), 1);
        EXPECT_EQ(stored.GroupIndex(kPaperPostcardSender), 1);
        EXPECT_EQ(stored.GroupIndex(kPaperPostcardDigits), 1);
        EXPECT_EQ(stored.FindPaper({0, 3}), 3) << "旧郵便番号はがき by its name";
        EXPECT_EQ(stored.GroupIndex(kPaperEnvelopeSide), -1) << "not a group of the postcards' page";
    }

    // The next run: the card is an envelope written downwards with a sender side.
    PcxDocumentData& record = *PCX_GetDocumentData(side.Doc());
    ASSERT_EQ(ApplyPaperSetting(side.Doc(), kPaperPostcardDirection, 0), 0u);
    record.paperId = 20;
    record.senderMode = 2;
    CPaperTabHost host;
    makeHost(host, parent);
    ASSERT_TRUE(host.ShowPaper(side.Doc()));
    ASSERT_EQ(host.CurrentTab(), 2);
    ::SendMessageW(host.Tabs(), TCM_SETCURSEL, 0, 0);
    host.OnSelChange();
    EXPECT_EQ(Data().paperId, 3);
    EXPECT_EQ(Data().documentDirection, 2);
    EXPECT_EQ(Data().senderMode, 2);
    EXPECT_EQ(host.Family(0).CheckedIndex(kPaperPostcardSender), 1);
    ExpectRecordIntact();

    // The screen's window goes first, as when the program ends: the page
    // still keeps what it showed.
    ::SendMessageW(::GetDlgItem(host.Family(0).Window(), host.Family(0).ButtonId(kPaperPostcardDirection, 0)),
                   BM_CLICK, 0, 0);
    ASSERT_EQ(Data().documentDirection, 1);
    ::DestroyWindow(parent);
    const CPaperPanelProfile stored(0);
    EXPECT_EQ(stored.GroupIndex(kPaperPostcardDirection), 0);
    EXPECT_EQ(stored.FindPaper({0, 3}), 3);
}

// The user tab's summary puts the paper it was loaded from back on the
// card: the envelope turned sideways on its sender side, or the postcard
// whose sender's postal code stands on the address's line; the user's own
// size, which the dictionary does not hold, is refused.
TEST_F(PaperSetting, TheSummaryPutsItsPaperBackOnTheCard) {
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"summary", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr,
                                    nullptr);
    CPaperSummaryPanel summary;
    ASSERT_TRUE(summary.Create(parent));

    ASSERT_EQ(ApplyPaperSetting(side.Doc(), kPaperPostcardPlace, 2), 0u);
    ASSERT_TRUE(summary.Load(side.Doc()));
    ASSERT_EQ(ApplyPaperSetting(side.Doc(), kPaperPostcardPlace, 0), 0u);
    ASSERT_EQ(Data().senderPostalPlacement, 5);
    EXPECT_EQ(summary.Apply(side.Doc()), 0u);
    EXPECT_EQ(Data().senderPostalPlacement, 4);
    EXPECT_EQ(Frame(kSetSender).postalPosition, 1) << "on the address's line again";

    ASSERT_EQ(ApplyPaperChoice(side.Doc(), 20), 0u);
    ASSERT_EQ(ApplyPaperSetting(side.Doc(), kPaperEnvelopeDirection, 2), 0u);
    ASSERT_EQ(ApplyPaperSetting(side.Doc(), kPaperEnvelopeSide, 1), 0u);
    ASSERT_TRUE(summary.Load(side.Doc()));
    ASSERT_EQ(ApplyPaperChoice(side.Doc(), 0), 0u);
    const int undo = side.UndoCount();
    EXPECT_EQ(summary.Apply(side.Doc()), 0u);
    EXPECT_EQ(Data().paperId, 20);
    EXPECT_EQ(Data().paperRect.right, 12000);
    EXPECT_EQ(Data().documentDirection, 3);
    EXPECT_EQ(Data().senderMode, 4);
    EXPECT_EQ(Data().senderPostalPlacement, 4);
    EXPECT_EQ(side.UndoCount(), undo + 1) << "one step";
    ExpectRecordIntact();

    PcxDocumentData& record = *PCX_GetDocumentData(side.Doc());
    record.paperId = -1;
    ASSERT_TRUE(summary.Load(side.Doc()));
    record.paperId = 20;
    EXPECT_EQ(summary.Apply(side.Doc()), 0x0F800001u);
    EXPECT_EQ(Data().paperId, 20) << "nothing changed";
    ::DestroyWindow(parent);
}

}  // namespace
