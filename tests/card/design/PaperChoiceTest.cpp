// Choosing a paper on the address side's paper tabs: the families' lists
// from the paper dictionary, and a chosen paper put on a card filled from
// 𠮷田 三郎's record (size, labels, the frames moved onto the new paper, the
// names kept, one undo step).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AddresseeSideFixture.h"
#include "uilib/dialog/QxMessageBox.h"
#include "card/CardStartValues.h"
#include "card/LongDialogProfile.h"
#include "card/PaperClass.h"
#include "card/design/CardPaperPanel.h"
#include "card/design/EnvelopePaperPanel.h"
#include "card/design/LabelPaperPanel.h"
#include "card/design/NewCardPaper.h"
#include "card/design/PaperChoice.h"
#include "card/design/PaperListFills.h"
#include "card/design/PaperPanelProfile.h"
#include "card/design/PaperSettingCode.h"
#include "card/design/PaperTabHost.h"
#include "layout/core/Engine.h"
#include "layout/core/PrintPlan.h"

using addresseetest::AddresseeSide;
using addresseetest::Utf8;

namespace {

// The shipped dictionary's kinds of entry; keys out of display order, and
// one entry the panels do not offer (item 20 = 0).
constexpr char kFamilyPapers[] =
    "[0]\n0 = \"はがき\"\n1 = \"通常はがき\"\n5 = 10000 14800\n6 = -1\n"
    "7 = 4430 1200 800 130 570 190 570 110 800\n20 = 1\n21 = 1\n35 = 10\nbehavior31 = 1\n"
    "[2]\n0 = \"はがき\"\n1 = \"年賀はがき\"\n5 = 10000 14800\n6 = -1\n"
    "7 = 4430 1200 800 130 570 190 570 110 800\n20 = 1\n21 = 1\n35 = 30\nbehavior31 = 1\n"
    "[6]\n0 = \"はがき\"\n1 = \"往復はがき（往信）\"\n5 = 20000 14800\n20 = 1\n21 = 1\n35 = 60\nbehavior31 = 2\n"
    "[8]\n0 = \"４面付はがき\"\n1 = \"A4 ４面付はがき\"\n5 = 21000 29700\n20 = 1\n21 = 1\n25 = 2\n26 = 2\n"
    "27 = 500\n28 = 50\n29 = 500\n30 = 50\n31 = 0\n32 = 0\n35 = 90\nbehavior31 = 1\nbehavior64 = 1\n"
    "[9]\n0 = \"市販はがき\"\n1 = \"汎用\"\n2 = \"全面印刷用はがき\"\n5 = 10000 14800\n19 = \"全面はがき\"\n20 = 1\n"
    "21 = 1\n35 = 100\n"
    "[11]\n0 = \"市販はがき\"\n1 = \"四日市紙業\"\n2 = \"インクジェット用\"\n5 = 10000 14800\n19 = \"全面はがき\"\n"
    "20 = 1\n21 = 1\n35 = 105\n"
    "[10]\n0 = \"市販往復はがき\"\n1 = \"汎用\"\n2 = \"往復はがき用紙\"\n5 = 20000 14800\n20 = 1\n21 = 1\n35 = 110\n"
    "[20]\n0 = \"封筒\"\n1 = \"長形3号\"\n5 = 12000 23500\n7 = 6360 1200 800 130 570 290 540 140 800\n"
    "20 = 1\n21 = 0\n22 = 3200\n24 = 0\n35 = 120\n37 = 0\nbehavior31 = 4\n"
    "[23]\n0 = \"封筒\"\n1 = \"洋形2号\"\n5 = 11400 16200\n20 = 1\n21 = 0\n22 = 3000\n24 = 0\n35 = 115\n37 = 0\n"
    "behavior31 = 4\n"
    "[30]\n0 = \"タック\"\n1 = \"汎用\"\n2 = \"A4 12面\"\n5 = 21000 29700\n20 = 1\n21 = 0\n25 = 6\n26 = 2\n"
    "27 = 840\n28 = 2160\n29 = 840\n30 = 2160\n31 = 0\n32 = 0\n35 = 170\nbehavior64 = 1\n"
    "[32]\n0 = \"タック\"\n1 = \"汎用\"\n2 = \"A4 10面\"\n5 = 21000 29700\n20 = 1\n21 = 0\n25 = 5\n26 = 2\n"
    "27 = 1400\n28 = 2150\n29 = 1400\n30 = 2150\n31 = 0\n32 = 0\n35 = 165\nbehavior64 = 1\n"
    "[34]\n0 = \"タック\"\n1 = \"三重紙工\"\n2 = \"A4 18面\"\n5 = 21000 29700\n20 = 1\n21 = 0\n25 = 6\n26 = 3\n"
    "27 = 700\n28 = 1000\n29 = 700\n30 = 1000\n31 = 0\n32 = 0\n35 = 180\nbehavior64 = 1\n"
    "[31]\n0 = \"タック\"\n1 = \"汎用\"\n2 = \"旧形式ラベル\"\n5 = 21000 29700\n20 = 0\n21 = 0\n25 = 6\n26 = 2\n"
    "35 = 200\n";

// Area types, not indexes. AreaOf turns a type into the area's index on the card, negative when
// the card has no such area, while the fixture's Shown takes the type itself.
enum { kBoxesArea = 0, kAddressArea = 1, kNameArea = 2 };

// Every test starts with a newly filled card on paper 0, so tests can change paper, frames and
// sender mode without affecting one another's card.
class PaperChoice : public ::testing::Test {
protected:
    void SetUp() override {
        side.UsePapers(kFamilyPapers);
        // Paper 0 is written straight into the record instead of through ApplyPaperChoice. The
        // rectangle must match item 5 of entry [0], 10000 x 14800 in hundredths of a millimetre,
        // or the card would claim a paper whose size it does not have.
        PcxDocumentData& record = *PCX_GetDocumentData(side.Doc());
        record.paperId = 0;
        record.paperRect = {0, 0, 10000, 14800};
        // The data is chosen for its edge cases: 𠮷 takes two UTF-16 units, 髙子 is a second name in
        // the same area, and the postal code has a hyphen that must not reach the digit boxes.
        side.Fill(side.AddRecord({{14, u"𠮷田　三郎"}, {16, u"様"}, {18, u"髙子"}, {19, u"様"},
                                  {33, u"514-0006"}, {34, u"三重県津市広明町13番地"}}));
        // Frame passes AreaOf's result on unchecked, so a missing area has to stop here. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_GE(side.AreaOf(kNameArea), 0);
        ASSERT_GE(side.AreaOf(kAddressArea), 0);
    }
    // Returns a copy of the rectangle, so a frame taken before a paper change can still be
    // compared with the one after it. The index is looked up again on each call.
    PcxRect Frame(int type) const { return PCX_GetAreaData(side.Doc(), side.AreaOf(type))->rect; }

    AddresseeSide side;
};

TEST_F(PaperChoice, EachPageListsItsOfferedPapersInDisplayOrder) {
    using Texts = std::vector<std::u16string>;
    // One list feeds all the lookups below. It is ordered by item 35, not by key: [23] has 115 and
    // [20] has 120, so 洋形2号 comes before 長形3号, and [32] with 165 comes before [30] with 170.
    const std::vector<OfferedPaper> papers = OfferedPapers();
    // Plain postcards are listed by their own name (item 1), the other two by their kind (item 0).
    // Entries [9] and [11] share the kind 市販はがき and give one line between them.
    EXPECT_EQ(PostcardKinds(papers, false), (Texts{u"通常はがき", u"年賀はがき", u"４面付はがき", u"市販はがき"}));
    EXPECT_EQ(PostcardKinds(papers, true), (Texts{u"往復はがき（往信）", u"市販はがき"}))
        << "commercial reply cards stand under 市販はがき";
    EXPECT_EQ(PaperMakers(papers, u"市販はがき"), (Texts{u"汎用", u"四日市紙業"}));
    EXPECT_EQ(PaperProducts(papers, u"市販はがき", u"四日市紙業"), Texts{u"インクジェット用"});
    // The last argument is compared with item 19. Both commercial cards carry 全面はがき there, so
    // asking for ４面付はがき leaves the list empty although the maker matches.
    EXPECT_EQ(PaperProducts(papers, u"市販はがき", u"汎用", u"４面付はがき"), Texts{}) << "a usage filter";
    // The lookup needs the dictionary's own kind, 市販往復はがき, although the list of reply cards shows
    // this paper as 市販はがき.
    EXPECT_EQ(PaperProducts(papers, u"市販往復はがき", u"汎用"), Texts{u"往復はがき用紙"});
    EXPECT_EQ(PaperProducts(papers, u"４面付はがき", u""), Texts{u"A4 ４面付はがき"}) << "no product name: its name";
    EXPECT_EQ(PaperNames(papers, u"封筒"), (Texts{u"洋形2号", u"長形3号"}));
    EXPECT_EQ(PaperMakers(papers, u"タック"), (Texts{u"汎用", u"三重紙工"}));
    EXPECT_EQ(PaperProducts(papers, u"タック", u"汎用"), (Texts{u"A4 10面", u"A4 12面"})) << "旧形式ラベル not offered";
    const std::u16string mie = u"三重紙工", sheet = u"A4 18面", old = u"旧形式ラベル", general = u"汎用";
    // Kind, maker and product must all match the same offered entry. The second lookup names entry
    // [31] correctly, yet gives -1 because its item 20 is 0; the third fails on the kind alone.
    EXPECT_EQ(FindOfferedPaper(papers, u"タック", &mie, &sheet), 34);
    EXPECT_EQ(FindOfferedPaper(papers, u"タック", &general, &old), -1);
    EXPECT_EQ(FindOfferedPaper(papers, u"市販はがき", &mie, &sheet), -1) << "a label sheet is no card";
    // The family comes from the dictionary, not from the offered papers, so a card already on a
    // withdrawn paper still finds its tab. Key 99 has no entry at all and gives -1.
    EXPECT_EQ(FamilyTabOfPaper(31), 3) << "a paper not offered still belongs to its family";
    EXPECT_EQ(FamilyTabOfPaper(99), -1);
}

// Each paper as it goes on the card: its size, its labels and the card's
// sender; the addressee's frames land on the card (on one label of a
// sheet), the names are laid out as before, and it is one undo step.
TEST_F(PaperChoice, AChosenPaperGoesOnTheCardWithItsFramesAndNames) {
    // The cases run one after another on the same card, so each paper replaces the one before it.
    // Their order matters: envelope to labels, labels to a four-up sheet, and finally back to a
    // postcard, which must clear the label counts and sizes.
    struct Case {
        int key;
        std::int32_t width, height;
        std::int32_t rows, columns, labelWidth, labelHeight;
        std::int32_t senderMode;
    };
    // Label sizes follow from the sheet less its margins, divided by the counts. For paper 30:
    // (21000 - 840 - 840) / 2 = 9660 wide and (29700 - 2160 - 2160) / 6 = 4230 high. For paper 8:
    // (21000 - 500 - 500) / 2 = 10000 and (29700 - 50 - 50) / 2 = 14800, a postcard's size.
    const Case cases[] = {
        {20, 12000, 23500, 0, 0, 0, 0, 2},      // envelope: its addressee side
        {30, 21000, 29700, 6, 2, 9660, 4230, 2},  // 12 labels of 96.6 x 42.3 mm
        {8, 21000, 29700, 2, 2, 10000, 14800, 1}, // four postcards on A4, with the sender
        {32, 21000, 29700, 5, 2, 9100, 5080, 2},  // 10 labels of 91.0 x 50.8 mm
        {2, 10000, 14800, 0, 0, 0, 0, 1},       // back to a postcard
    };
    // Taken once, before the loop, so each paper is compared with the first layout. Text lost a
    // little at a time over several papers would otherwise go unnoticed.
    const std::u16string name = side.Shown(kNameArea, 5, 0), address = side.Shown(kAddressArea, 1, 0);
    // Without this check an empty name would equal another empty name in the loop, and the
    // comparison would prove nothing.
    ASSERT_NE(name.find(u"𠮷田"), std::u16string::npos) << Utf8(name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Read anew for each case, because the steps of the earlier papers stay on the undo stack.
        const int undo = side.UndoCount();
        ASSERT_EQ(ApplyPaperChoice(side.Doc(), c.key), 0u);
        const PcxDocumentData& record = *PCX_GetDocumentData(side.Doc());
        EXPECT_EQ(record.paperId, c.key);
        EXPECT_EQ(record.paperRect.right, c.width);
        EXPECT_EQ(record.paperRect.bottom, c.height);
        EXPECT_EQ(record.labelCounts[0], c.rows);
        EXPECT_EQ(record.labelCounts[1], c.columns);
        EXPECT_EQ(record.labelSize[0], c.labelWidth);
        EXPECT_EQ(record.labelSize[1], c.labelHeight);
        EXPECT_EQ(record.senderMode, c.senderMode);
        // The seven digit boxes must survive each change of paper, including those to envelopes
        // and label sheets.
        EXPECT_EQ(record.postalBoxCount, 7);
        EXPECT_EQ(side.UndoCount(), undo + 1);

        // On a label sheet the frames are measured against one card of the sheet, not the whole
        // 21000 x 29700 page. A frame that fits the page but runs past its label must fail.
        const qn::pcx::PrintSheet sheet(record);
        const std::int32_t cardWidth = sheet.IsLabelSheet() ? sheet.CardWidth() : c.width;
        const std::int32_t cardHeight = sheet.IsLabelSheet() ? sheet.CardHeight() : c.height;
        for (int type : {kAddressArea, kNameArea}) {
            const PcxRect frame = Frame(type);
            EXPECT_GE(frame.left, 0) << type;
            EXPECT_GE(frame.top, 0) << type;
            EXPECT_LE(frame.right, cardWidth) << type;
            EXPECT_LE(frame.bottom, cardHeight) << type;
            // A frame collapsed to nothing at the corner would pass the four bounds above, so its
            // width is checked as well.
            EXPECT_LT(frame.left, frame.right) << type;
        }
        EXPECT_EQ(Utf8(side.Shown(kNameArea, 5, 0)), Utf8(name));
        // The last argument picks the name within the element: 0 is the addressee, 1 the second
        // name from field 18. Both must stay in place when the name frame is narrowed to a label.
        EXPECT_EQ(Utf8(side.Shown(kNameArea, 5, 1)), Utf8(u"髙子"));
        EXPECT_EQ(Utf8(side.Shown(kAddressArea, 1, 0)), Utf8(address));
        EXPECT_EQ(Utf8(side.Shown(kBoxesArea, 0, 0)), "5140006");
    }
}

TEST_F(PaperChoice, OneUndoTakesThePaperAndTheFramesBack) {
    const PcxRect name = Frame(kNameArea);
    const int undo = side.UndoCount();
    ASSERT_EQ(ApplyPaperChoice(side.Doc(), 30), 0u);
    // Shows that the paper change really moved the frame. If it had not, the comparison after the
    // undo would hold without the undo restoring anything.
    EXPECT_NE(Frame(kNameArea).right, name.right);
    ASSERT_TRUE(PCX_Undo(side.Doc()));
    // The count returns to its starting value, so the paper, the label counts and the frames were
    // all recorded in a single step.
    EXPECT_EQ(side.UndoCount(), undo);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 0);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->labelCounts[0], 0);
    EXPECT_EQ(Frame(kNameArea).right, name.right);
    EXPECT_EQ(Frame(kNameArea).top, name.top);
}

// A return of 0 means no error, not that something changed: choosing paper 0 again succeeds
// without adding an undo step. An unknown key returns an error code and leaves the card on its
// paper.
TEST_F(PaperChoice, TheSamePaperOrAnUnknownOneChangesNothing) {
    const int undo = side.UndoCount();
    EXPECT_EQ(ApplyPaperChoice(side.Doc(), 0), 0u);
    EXPECT_EQ(ApplyPaperChoice(side.Doc(), 99), 0x0F800001u);
    EXPECT_EQ(side.UndoCount(), undo);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 0);
}

// A sender kept off a postcard stays off within the family; the envelope's
// sender side stays while another envelope is chosen.
TEST_F(PaperChoice, TheSenderChoiceStaysWithinAFamily) {
    // The mode is set directly in the record, as a choice already made. Papers 0 and 2 are both
    // postcards, so 2 survives. The envelope then starts at 2, is set to 4 and keeps it from 20 to
    // 23, and the return to a postcard resets 4 to 1.
    PCX_GetDocumentData(side.Doc())->senderMode = 2;
    ASSERT_EQ(ApplyPaperChoice(side.Doc(), 2), 0u);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->senderMode, 2);
    ASSERT_EQ(ApplyPaperChoice(side.Doc(), 20), 0u);
    PCX_GetDocumentData(side.Doc())->senderMode = 4;
    ASSERT_EQ(ApplyPaperChoice(side.Doc(), 23), 0u);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->senderMode, 4);
    ASSERT_EQ(ApplyPaperChoice(side.Doc(), 0), 0u);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->senderMode, 1) << "a postcard carries the sender again";
}

// The tabs on the card: a family's tab puts its selected paper on, a list
// click another; leaving "ユーザー" asks first, and いいえ keeps it; Ctrl+Tab
// goes round the four families.
TEST_F(PaperChoice, TabsAndListsPutTheirPaperOnTheCard) {
    // The parent is created without WS_VISIBLE, so the test opens nothing on the screen.
    // IsWindowVisible is therefore false for its children as well, whatever their own style says.
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"paper tabs", WS_POPUP, 0, 0, 400, 600, nullptr, nullptr,
                                    nullptr, nullptr);
    CPaperTabHost host;
    ASSERT_TRUE(host.Create(parent));
    std::vector<std::uint32_t> asked, reported;
    // The ask callback captures this by reference, so changing it later changes the next answer
    // without setting the callbacks again.
    int answer = kAnswerNo;
    CPaperTabHost::Callbacks callbacks;
    callbacks.document = [&] { return side.Doc(); };
    callbacks.report = [&](std::uint32_t code) { reported.push_back(code); };
    callbacks.ask = [&](std::uint32_t code) {
        asked.push_back(code);
        return answer;
    };
    host.SetCallbacks(callbacks);
    host.Place({0, 0, 400, 600});
    ASSERT_TRUE(host.ShowPaper(side.Doc()));
    EXPECT_EQ(::SendMessageW(host.Family(0).Item(CCardPaperPanel::kKindList), LB_GETCURSEL, 0, 0), 0) << "通常はがき selected";

    // TCM_SETCURSEL moves the tab without sending TCN_SELCHANGE, so the host has to be told by
    // hand, as its parent would do on a real click.
    const auto choose = [&](int tab) {
        ::SendMessageW(host.Tabs(), TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
        host.OnSelChange();
    };
    choose(2);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 23) << "the envelope list's first paper";
    EXPECT_EQ(host.CurrentTab(), 2);
    EXPECT_TRUE(::IsWindowVisible(host.Family(2).Window()) || !::IsWindowVisible(parent));

    ::SendMessageW(host.Family(3).Item(CLabelPaperPanel::kProductList), LB_SETCURSEL, 1, 0);
    // The product was selected above without a notification, so the card is still on the envelope
    // until the tab comes. The tab then puts on the list's current line, index 1, which is A4 12面,
    // and not its first.
    choose(3);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 30) << "the label list's selected paper";
    ::SendMessageW(host.Family(3).Item(CLabelPaperPanel::kProductList), LB_SETCURSEL, 0, 0);
    ::SendMessageW(host.Family(3).Window(), WM_COMMAND, MAKEWPARAM(CLabelPaperPanel::kProductList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(host.Family(3).Item(CLabelPaperPanel::kProductList)));
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 32) << "a click in the list";

    // A label sheet by maker, then product: the maker's first product goes on.
    CPaperPanel& labels = host.Family(3);
    // Setting a selection by message sends no notification, so the WM_COMMAND a user's click would
    // cause is sent to the page here. Lists and combo boxes need different messages and codes;
    // combo chooses between them.
    const auto notify = [](CPaperPanel& page, int id, int index, bool combo = false) {
        ::SendMessageW(page.Item(id), combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(page.Window(), WM_COMMAND, MAKEWPARAM(id, combo ? CBN_SELCHANGE : LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(page.Item(id)));
    };
    notify(labels, CLabelPaperPanel::kMakerList, 1);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 34) << "三重紙工 A4 18面";
    EXPECT_EQ(::SendMessageW(labels.Item(CLabelPaperPanel::kProductList), LB_GETCOUNT, 0, 0), 1);
    // Columns come first: entry [34] has 6 rows (item 25) and 3 columns (item 26).
    EXPECT_EQ(labels.Text(CLabelPaperPanel::kCountText), L"3 x 6 枚");
    EXPECT_EQ(labels.Text(CPaperPanel::kSizeText), L"210.0 x 297.0 mm");
    notify(labels, CLabelPaperPanel::kMakerList, 0);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 32) << "汎用's first product, A4 10面";

    // The postcard page: a four-up sheet by its product, a commercial card
    // by maker and product; their lists show only for their kind.
    choose(0);
    CPaperPanel& cards = host.Family(0);
    // Reads the control's own WS_VISIBLE style, because IsWindowVisible would report false for
    // everything under the hidden parent.
    const auto lineShown = [&](int id) { return (::GetWindowLongW(cards.Item(id), GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_FALSE(lineShown(CCardPaperPanel::kFourUpList));
    EXPECT_FALSE(lineShown(CCardPaperPanel::kMakerCombo));
    notify(cards, CCardPaperPanel::kKindList, 2);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 8) << "４面付はがき";
    EXPECT_TRUE(lineShown(CCardPaperPanel::kFourUpList));
    // One click settles three levels: the kind 市販はがき, its first maker 汎用 and that maker's first
    // product, paper 9. Changing the maker below picks the first product again, paper 11.
    notify(cards, CCardPaperPanel::kKindList, 3);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 9) << "市販はがき: 汎用 全面印刷用はがき";
    EXPECT_FALSE(lineShown(CCardPaperPanel::kFourUpList));
    EXPECT_TRUE(lineShown(CCardPaperPanel::kMakerCombo));
    notify(cards, CCardPaperPanel::kMakerCombo, 1, true);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 11) << "四日市紙業 インクジェット用";
    notify(cards, CCardPaperPanel::kKindList, 0);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 0);
    choose(3);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 32) << "the label page kept its choice";

    // false goes forward and true goes back, wrapping at both ends. Cycling works like choosing
    // the tab: the page's paper goes on the card too.
    host.CycleTab(false);
    EXPECT_EQ(host.CurrentTab(), 0) << "from the last family to the first";
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 0);
    host.CycleTab(true);
    EXPECT_EQ(host.CurrentTab(), 3);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 32);

    // The user's own paper: its tab comes; leaving it asks.
    PcxDocumentData& record = *PCX_GetDocumentData(side.Doc());
    // Made a user's paper directly in the record. The label counts left by paper 32, 5 x 2, are
    // cleared so that the card no longer counts as a label sheet. The host learns of it at the
    // ShowPaper call.
    record.paperId = -1;
    record.labelCounts[0] = record.labelCounts[1] = 0;
    ASSERT_TRUE(host.ShowPaper(side.Doc()));
    EXPECT_EQ(host.CurrentTab(), CPaperTabHost::kUserTab);
    choose(1);
    EXPECT_EQ(asked, std::vector<std::uint32_t>{CPaperTabHost::kAskLeaveUserPaper});
    // The tab control had already moved to 1 before the question was asked, so a refusal must set
    // it back as well as leave the card alone.
    EXPECT_EQ(::SendMessageW(host.Tabs(), TCM_GETCURSEL, 0, 0), CPaperTabHost::kUserTab) << "いいえ keeps it";
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, -1);
    // An answer other than kAnswerNo lets the change through. The reply card page then puts on its
    // first paper, 6, whose item 35 of 60 comes before the 110 of paper 10.
    answer = 5;
    choose(1);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 6);
    EXPECT_EQ(::SendMessageW(host.Tabs(), TCM_GETITEMCOUNT, 0, 0), 4) << "the user tab is gone";
    EXPECT_EQ(reported, std::vector<std::uint32_t>{});
    ::DestroyWindow(parent);
}

// The paper pages' kept choices of the test's settings forgotten: the tab
// (8) and each family's page (9, 54, 10, 11).
void ForgetKeptPaperChoices(const AddresseeSide& side) {
    // The key paths are asked of the profile classes, so this stays right if a page's key is
    // changed there. They are relative and still need the test's own registry root in front.
    std::vector<std::string> paths{CLongDialogProfile<1>(8).GetKeyPath().GetString()};
    for (int tab = 0; tab < 4; ++tab)
        paths.emplace_back(CPaperPanelProfile(tab).GetKeyPath().GetString());
    // Widening character by character is enough for plain ASCII key paths. The result is ignored
    // because a key that was never saved is as good as a deleted one.
    for (const std::string& path : paths)
        ::RegDeleteTreeW(HKEY_CURRENT_USER, (side.settings.UserRoot() + L"\\" + std::wstring(path.begin(), path.end())).c_str());
}

// A new front card with the paper starter of the program installed.
PCXDOC NewFrontCardOnKeptPaper(AddresseeSide& side) {
    // The starter is set for the whole program, so it is installed just for this one card and
    // removed before the result is checked. A failure here is non-fatal, since the function
    // returns a value, and callers must check for null.
    InstallNewCardPaper();
    std::uint32_t code = 0;
    const int count = side.cards->OpenNewSheet(0, true, &code, false, true);
    SetNewCardPaperStarter(nullptr);
    EXPECT_GT(count, 0) << std::hex << code;
    return count > 0 ? side.Doc() : nullptr;
}

// What the user chose last, as the tabs keep it, and the new card made
// next: its paper, direction, sender word and digits.
TEST_F(PaperChoice, ANewCardStartsOnThePaperLastChosen) {
    struct Case {
        const char* what;
        int keptTab;  // -1: none kept
        int family;
        int key;      // -1: no paper kept
        std::vector<std::pair<int, int>> buttons;
        int paper;
        std::int32_t direction, senderMode, rows, columns;
    };
    // Button indexes become record values: direction 1 gives documentDirection 2, postcard sender
    // 1 gives senderMode 2, and envelope side 1 gives senderMode 4. Where the kept paper is no
    // longer offered, as with 31, its kept button is dropped too and the card starts as a plain
    // postcard.
    const Case cases[] = {
        {"nothing kept: the standard postcard", -1, 0, -1, {}, 0, 1, 1, 0, 0},
        {"年賀はがき across without a sender (5 digits not offered)", 0, 0, 2,
         {{kPaperPostcardDirection, 1}, {kPaperPostcardSender, 1}, {kPaperPostcardDigits, 0}}, 2, 2, 2, 0, 0},
        {"a commercial card by maker and product", 0, 0, 11, {}, 11, 1, 1, 0, 0},
        {"four postcards on A4", 0, 0, 8, {}, 8, 1, 1, 2, 2},
        {"a reply card", 1, 1, 6, {}, 6, 1, 1, 0, 0},
        {"長形3号 on its sender side", 2, 2, 20, {{kPaperEnvelopeSide, 1}}, 20, 1, 4, 0, 0},
        {"三重紙工 A4 18面", 3, 3, 34, {}, 34, 1, 2, 6, 3},
        {"a label sheet no longer offered: the postcard, as it starts", 3, 3, 31, {{kPaperLabelSide, 1}}, 0, 1, 1, 0, 0},
        {"a family out of range is the postcards'", 7, 0, 2, {}, 2, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kept buttons belong to the family, not the paper. Without this the direction and sender
        // kept by the 年賀はがき case would carry over to the later postcard cases, which expect 1 for
        // both.
        ForgetKeptPaperChoices(side);
        if (c.keptTab >= 0) {
            // The tab and the page are kept under separate keys, so they can disagree. The last
            // case stores tab 7 while the paper is kept for family 0.
            CLongDialogProfile<1> tab(8);
            tab.item[1] = c.keptTab;
            tab.Save();
        }
        if (c.key >= 0) {
            CPaperPanelProfile page(c.family);
            page.SetPaper(c.key);
            for (const auto& [code, index] : c.buttons)
                page.SetGroupIndex(code, index);
            ASSERT_TRUE(page.Save());
        }
        PCXDOC card = NewFrontCardOnKeptPaper(side);
        ASSERT_NE(card, nullptr);
        const PcxDocumentData& record = *PCX_GetDocumentData(card);
        EXPECT_EQ(record.side, 0);
        EXPECT_EQ(record.paperId, c.paper);
        EXPECT_EQ(record.documentDirection, c.direction);
        EXPECT_EQ(record.senderMode, c.senderMode);
        EXPECT_EQ(record.postalBoxCount, 7);
        EXPECT_EQ(record.labelCounts[0], c.rows);
        EXPECT_EQ(record.labelCounts[1], c.columns);
        // Choosing a paper on an open card adds an undo step, but the starter's paper is part of
        // making the card. Otherwise closing an untouched new card could ask to save it.
        EXPECT_EQ(PCX_GetEditFlag(card), 0) << "a new card is not modified";
        EXPECT_EQ(side.UndoCount(), 0) << "nor has it anything to undo";
    }
    ForgetKeptPaperChoices(side);
}

// The paper and the buttons the user chooses on the tabs are what the next
// new card starts on, and a card opened again or a back card keeps its own.
TEST_F(PaperChoice, WhatTheTabsChooseIsWhereTheNextNewCardStarts) {
    ForgetKeptPaperChoices(side);
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"paper tabs", WS_POPUP, 0, 0, 400, 700, nullptr, nullptr,
                                    nullptr, nullptr);
    CPaperTabHost host;
    ASSERT_TRUE(host.Create(parent));
    CPaperTabHost::Callbacks callbacks;
    // Held apart from side.Doc(), which moves on to each newly opened card. The tabs must keep
    // working on the card they were shown for, or the later choices would land on the new one.
    PCXDOC chosenOn = side.Doc();
    callbacks.document = [&] { return chosenOn; };
    host.SetCallbacks(callbacks);
    host.Place({0, 0, 400, 700});
    ASSERT_TRUE(host.ShowPaper(chosenOn));
    const auto notify = [](CPaperPanel& page, int id, int index) {
        ::SendMessageW(page.Item(id), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(page.Window(), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(page.Item(id)));
    };
    // BM_CLICK makes the button notify its parent itself, so unlike notify this needs no
    // WM_COMMAND of its own.
    const auto click = [](CPaperPanel& page, int code, int index) {
        ::SendMessageW(::GetDlgItem(page.Window(), page.ButtonId(code, index)), BM_CLICK, 0, 0);
    };

    // 封筒: 長形3号 from the list, its sender side.
    ::SendMessageW(host.Tabs(), TCM_SETCURSEL, 2, 0);
    host.OnSelChange();
    notify(host.Family(2), CEnvelopePaperPanel::kNameList, 1);
    ASSERT_EQ(PCX_GetDocumentData(chosenOn)->paperId, 20);
    click(host.Family(2), kPaperEnvelopeSide, 1);
    ASSERT_EQ(PCX_GetDocumentData(chosenOn)->senderMode, 4);
    // Read from the settings while the host is still alive, so the choice cannot depend on the
    // tabs being closed first.
    EXPECT_EQ(StoredPaperTab(), 2) << "kept as it is chosen, the screen still open";
    PCXDOC card = NewFrontCardOnKeptPaper(side);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(PCX_GetDocumentData(card)->paperId, 20) << "長形3号";
    EXPECT_EQ(PCX_GetDocumentData(card)->senderMode, 4);
    EXPECT_EQ(PCX_GetDocumentData(card)->paperRect.bottom, 23500);

    // はがき: 年賀はがき written across.
    ::SendMessageW(host.Tabs(), TCM_SETCURSEL, 0, 0);
    host.OnSelChange();
    notify(host.Family(0), CCardPaperPanel::kKindList, 1);
    ASSERT_EQ(PCX_GetDocumentData(chosenOn)->paperId, 2);
    click(host.Family(0), kPaperPostcardDirection, 1);
    ASSERT_EQ(PCX_GetDocumentData(chosenOn)->documentDirection, 2);
    card = NewFrontCardOnKeptPaper(side);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(PCX_GetDocumentData(card)->paperId, 2) << "年賀はがき";
    EXPECT_EQ(PCX_GetDocumentData(card)->documentDirection, 2);
    // The sender side kept for envelopes, 4, must not reach the postcard, although it was chosen
    // last on the other page.
    EXPECT_EQ(PCX_GetDocumentData(card)->senderMode, 1);

    // A back card is on its own paper.
    InstallNewCardPaper();
    std::uint32_t code = 0;
    // The first argument is the side: 1 opens a back card. The starter is installed and 年賀はがき is
    // still kept, so staying on paper 0 shows that the starter leaves back cards alone.
    ASSERT_GT(side.cards->OpenNewSheet(1, true, &code, false, true), 0) << std::hex << code;
    SetNewCardPaperStarter(nullptr);
    EXPECT_EQ(PCX_GetDocumentData(side.Doc())->paperId, 0);
    ::DestroyWindow(parent);
    ForgetKeptPaperChoices(side);
}

}  // namespace
