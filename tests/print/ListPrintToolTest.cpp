// The print panel over the address list: one side or both; for both, the
// front and the back document chosen among those whose paper suits the
// side; the choice is the print command's only while both sides are shown,
// and it outlives the panel. 印刷実行 sends the print command.
#include "print/ListPrintTool.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LayoutFixtures.h"
#include "PrintTestSupport.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/CardDocument.h"
#include "card/design/UpdateHint.h"
#include "address/card/CardChild.h"
#include "address/card/CardEntryHost.h"
#include "address/card/CardTmplSelectDoc.h"
#include "services/records/RecordItems.h"
#include "addressbook/Adl.h"
#include "services/panes/PaneRefresh.h"
#include "commands/CommandIds.h"

namespace {

PCXDOC Titled(PCXDOC doc, std::u16string_view title, int paperId)
{
    PcxDocumentData* data = PCX_GetDocumentData(doc);
    pcxtest::Assign(data->title, title);
    data->paperId = paperId;
    return doc;
}

std::vector<std::wstring> ComboTexts(HWND combo)
{
    std::vector<std::wstring> texts;
    for (LRESULT i = 0, n = SendMessageW(combo, CB_GETCOUNT, 0, 0); i < n; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        texts.push_back(text);
    }
    return texts;
}

bool Shown(HWND panel, int id) { return IsWindowVisible(GetDlgItem(panel, id)) != FALSE; }

std::wstring ItemText(HWND item)
{
    wchar_t text[128] = {};
    GetWindowTextW(item, text, 128);
    return text;
}

class ListPrintToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printtest::UseShippedPaperDictionary(dir_.path());
        host_ = CreateWindowExW(0, L"STATIC", L"list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 300, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host_, nullptr);
        cards_ = std::make_unique<CCardDocument>(host_, nullptr);
        // Fronts: a postcard, one on the back's paper, another postcard;
        // backs: the picture postcard, a reply card's and a new back card's
        // paper (the ordinary postcard).
        cards_->AddSheet(Titled(printtest::OpenPostcard(), u"年賀状（三重県の親戚）", 0));
        cards_->AddSheet(Titled(printtest::OpenPostcard(), u"往復はがき", 135));
        cards_->AddSheet(Titled(printtest::OpenPostcard(), u"喪中はがき", 0));
        cards_->AddSheet(Titled(printtest::OpenBackCard(u"謹賀新年"), u"裏面　干支", 135));
        cards_->AddSheet(Titled(printtest::OpenBackCard(u"暑中お見舞い"), u"往復はがき", 6));
        cards_->AddSheet(Titled(printtest::OpenBackCard(u"謹んで新春のお慶びを申し上げます"), u"年賀状うら2027", 0));
        CurrentPrintPanelMode() = {};
        // The record card under the panel needs an address book: only the
        // tests that open one show it.
        CListPrintToolProfile profile;
        profile.cardArea = 0;
        profile.Save();
    }
    void TearDown() override
    {
        cards_.reset();
        if (host_)
            DestroyWindow(host_);
        CurrentPrintPanelMode() = {};
    }

    std::unique_ptr<CListPrintTool> MakePanel()
    {
        CListPrintTool::Links links;
        links.cards = [this] { return cards_.get(); };
        links.command = [this](UINT command) { commands_.push_back(command); };
        links.notify = [this](int hint, std::intptr_t data) { hints_.push_back({hint, static_cast<int>(data)}); };
        links.postalFrames = [this] { return addresseeShown_; };
        links.markColumns = [this](bool show) { markColumns_.push_back(show); };
        links.perAddresseeNotice = notice_;
        auto panel = std::make_unique<CListPrintTool>(host_, std::move(links));
        if (panel->Window()) {
            SetWindowPos(panel->Window(), nullptr, 0, 0, 620, 130, SWP_NOZORDER | SWP_SHOWWINDOW);
            pctest::PumpPending();
        }
        return panel;
    }
    static void Click(HWND panel, int id) { SendMessageW(GetDlgItem(panel, id), BM_CLICK, 0, 0); }

    pctest::TempDir dir_;
    HWND host_ = nullptr;
    std::unique_ptr<CCardDocument> cards_;
    std::vector<UINT> commands_;
    std::vector<std::pair<int, int>> hints_;  // hint, data
    bool addresseeShown_ = true;
    std::vector<bool> markColumns_;
    std::function<bool()> notice_;
};

TEST_F(ListPrintToolTest, PerAddresseeModeShowsTheMarksAndGivesWayToTwoSides)
{
    auto tool = MakePanel();
    HWND panel = tool->Window();
    ASSERT_NE(panel, nullptr);
    HWND box = GetDlgItem(panel, CListPrintTool::kPerRecord);
    EXPECT_TRUE(IsWindowEnabled(box));
    EXPECT_FALSE(IsPerRecordDocumentMode());
    ASSERT_FALSE(markColumns_.empty());
    EXPECT_FALSE(markColumns_.back()) << "one document: no mark columns";

    Click(panel, CListPrintTool::kPerRecord);
    EXPECT_TRUE(IsPerRecordDocumentMode());
    EXPECT_TRUE(markColumns_.back());
    EXPECT_FALSE(tool->IsTwoSidedActive());

    // Two sides print no document per addressee; back to one side, the
    // check box and the mode come back as they were.
    Click(panel, CListPrintTool::kBothSides);
    EXPECT_FALSE(IsPerRecordDocumentMode());
    EXPECT_FALSE(markColumns_.back());
    EXPECT_FALSE(Shown(panel, CListPrintTool::kPerRecord));
    Click(panel, CListPrintTool::kOneSide);
    EXPECT_TRUE(IsPerRecordDocumentMode());
    EXPECT_EQ(IsDlgButtonChecked(panel, CListPrintTool::kPerRecord), BST_CHECKED);

    // The mode outlives the panel; the list hides the marks without it.
    tool.reset();
    EXPECT_FALSE(markColumns_.back());
    auto again = MakePanel();
    EXPECT_EQ(IsDlgButtonChecked(again->Window(), CListPrintTool::kPerRecord), BST_CHECKED);
    EXPECT_TRUE(markColumns_.back());
    Click(again->Window(), CListPrintTool::kPerRecord);
    EXPECT_FALSE(IsPerRecordDocumentMode());
    EXPECT_FALSE(markColumns_.back());
}

TEST_F(ListPrintToolTest, PostalFramesAreOfferedForTheAddresseeSideOnOneSideOnly)
{
    struct Case {
        bool addresseeShown;
        bool twoSided;
        bool offered;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "addressee side " << c.addresseeShown << ", two sides " << c.twoSided);
        addresseeShown_ = c.addresseeShown;
        auto tool = MakePanel();
        ASSERT_NE(tool->Window(), nullptr);
        Click(tool->Window(), c.twoSided ? CListPrintTool::kBothSides : CListPrintTool::kOneSide);
        EXPECT_EQ(tool->PostalFramesOffered(), c.offered);
    }
}

TEST_F(ListPrintToolTest, BothSidesOfferTheDocumentsThatSuitEachSide)
{
    auto tool = MakePanel();
    HWND panel = tool->Window();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(GetPrintPanelSheets(), tool.get());

    // One side: no document lists, and the command prints the active card.
    EXPECT_FALSE(Shown(panel, CListPrintTool::kFrontCombo));
    EXPECT_TRUE(Shown(panel, CListPrintTool::kPerRecord));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(panel, CListPrintTool::kPosition)));
    EXPECT_FALSE(tool->IsTwoSidedActive());

    Click(panel, CListPrintTool::kBothSides);
    ASSERT_TRUE(tool->IsTwoSidedActive());
    EXPECT_TRUE(Shown(panel, CListPrintTool::kFrontCombo));
    EXPECT_TRUE(Shown(panel, CListPrintTool::kBackCombo));
    EXPECT_FALSE(Shown(panel, CListPrintTool::kPerRecord));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(panel, CListPrintTool::kPosition)));
    // The front on the back's paper and the back on a reply card's are left
    // out; the others keep their sheets' numbers.
    EXPECT_EQ(ComboTexts(GetDlgItem(panel, CListPrintTool::kFrontCombo)),
              (std::vector<std::wstring>{L"①年賀状（三重県の親戚）", L"③喪中はがき"}));
    EXPECT_EQ(ComboTexts(GetDlgItem(panel, CListPrintTool::kBackCombo)),
              (std::vector<std::wstring>{L"①裏面　干支", L"③年賀状うら2027"}));
    EXPECT_EQ(tool->GetPrintPanelSelection(0), 0);
    EXPECT_EQ(tool->GetPrintPanelSelection(1), 0);

    // Choosing the second entry chooses the third front sheet.
    HWND front = GetDlgItem(panel, CListPrintTool::kFrontCombo);
    SendMessageW(front, CB_SETCURSEL, 1, 0);
    SendMessageW(panel, WM_COMMAND, MAKEWPARAM(CListPrintTool::kFrontCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(front));
    EXPECT_EQ(tool->GetPrintPanelSelection(0), 2);
    RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::PumpFor(300);
    pctest::SaveScreenshot(pctest::CaptureClient(host_), "print-panel-two-sided");

    Click(panel, CListPrintTool::kPrint);
    EXPECT_EQ(commands_, std::vector<UINT>{ID_印刷設定});

    // Back to one side: the lists still hold a choice, but nothing is chosen.
    Click(panel, CListPrintTool::kOneSide);
    EXPECT_FALSE(tool->IsTwoSidedActive());
    EXPECT_EQ(tool->GetPrintPanelSelection(0), -1);
    EXPECT_EQ(tool->GetPrintPanelSelection(1), -1);
    EXPECT_FALSE(Shown(panel, CListPrintTool::kFrontCombo));
    EXPECT_NE(SendMessageW(front, CB_GETCURSEL, 0, 0), CB_ERR);

    tool.reset();
    EXPECT_EQ(GetPrintPanelSheets(), nullptr) << "a closed panel chooses nothing";
}

TEST_F(ListPrintToolTest, TheChoiceOutlivesThePanelAndFollowsClosedSheets)
{
    {
        auto tool = MakePanel();
        ASSERT_NE(tool->Window(), nullptr);
        Click(tool->Window(), CListPrintTool::kBothSides);
        HWND front = GetDlgItem(tool->Window(), CListPrintTool::kFrontCombo);
        SendMessageW(front, CB_SETCURSEL, 1, 0);
        SendMessageW(tool->Window(), WM_COMMAND, MAKEWPARAM(CListPrintTool::kFrontCombo, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(front));
    }
    auto again = MakePanel();
    ASSERT_NE(again->Window(), nullptr);
    EXPECT_TRUE(again->IsTwoSidedActive());
    EXPECT_EQ(again->GetPrintPanelSelection(0), 2);

    // The chosen sheet closed: the list is made again on opening and the
    // first entry takes its place.
    cards_->CloseSheet(cards_->FindSheet(0, 2));
    HWND front = GetDlgItem(again->Window(), CListPrintTool::kFrontCombo);
    SendMessageW(again->Window(), WM_COMMAND, MAKEWPARAM(CListPrintTool::kFrontCombo, CBN_DROPDOWN),
                 reinterpret_cast<LPARAM>(front));
    EXPECT_EQ(ComboTexts(front), std::vector<std::wstring>{L"①年賀状（三重県の親戚）"});
    EXPECT_EQ(again->GetPrintPanelSelection(0), 0);

    // A hidden panel (another setting screen) chooses nothing.
    ShowWindow(again->Window(), SW_HIDE);
    EXPECT_EQ(again->GetPrintPanelSelection(0), -1);
}

// The panes hear of every choice (112 for both lists, 113 for one side) and
// learn the chosen documents as the card window's indexes, which is what the
// addressee side fills; the label refresh after a fill tells nobody, or the
// fill would run again.
TEST_F(ListPrintToolTest, ThePanesHearOfEachChoiceAndLearnTheChosenDocuments)
{
    auto tool = MakePanel();
    HWND panel = tool->Window();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(tool->IsPrintPanelActive());
    EXPECT_EQ(tool->ChosenDocument(0), -1) << "one side chooses no documents";

    hints_.clear();
    Click(panel, CListPrintTool::kBothSides);
    EXPECT_EQ(hints_, (std::vector<std::pair<int, int>>{{kHintPrintPanelChanged, 0}}));
    EXPECT_EQ(tool->ChosenDocument(0), 0);
    EXPECT_EQ(tool->ChosenDocument(1), 3) << "the first back sheet is the fourth document";

    hints_.clear();
    const struct {
        int combo;
        int entry;
        int side;
        int document;
    } choices[] = {
        {CListPrintTool::kFrontCombo, 1, 0, 2},  // 喪中はがき, the third front sheet
        {CListPrintTool::kBackCombo, 1, 1, 5},  // 年賀状うら2027, the third back sheet
        {CListPrintTool::kBackCombo, 0, 1, 3},
        {CListPrintTool::kFrontCombo, 0, 0, 0},
    };
    std::vector<std::pair<int, int>> expected;
    for (const auto& choice : choices) {
        HWND combo = GetDlgItem(panel, choice.combo);
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(choice.entry), 0);
        SendMessageW(panel, WM_COMMAND, MAKEWPARAM(choice.combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        expected.emplace_back(kHintPrintPanelSideChosen, choice.side);
        EXPECT_EQ(tool->ChosenDocument(choice.side), choice.document) << "side " << choice.side;
    }
    EXPECT_EQ(hints_, expected);

    hints_.clear();
    tool->SideFilled(0);
    tool->SideFilled(1);
    EXPECT_TRUE(hints_.empty());
    EXPECT_EQ(ComboTexts(GetDlgItem(panel, CListPrintTool::kFrontCombo)),
              (std::vector<std::wstring>{L"①年賀状（三重県の親戚）", L"③喪中はがき"}));
    EXPECT_EQ(tool->ChosenDocument(0), 0) << "the label refresh keeps the choice";

    Click(panel, CListPrintTool::kOneSide);
    EXPECT_EQ(hints_, (std::vector<std::pair<int, int>>{{kHintPrintPanelChanged, 0}}));
    EXPECT_EQ(tool->ChosenDocument(0), -1);
    ShowWindow(panel, SW_HIDE);
    EXPECT_FALSE(tool->IsPrintPanelActive());
}

// Per addressee: the first switch for the book tells what the mode does
// and folds the record card away; 7008 brings the card under the panel,
// whose tabs choose the record's document, and the card window follows.
class PerAddresseeCardTest : public ListPrintToolTest {
protected:
    void SetUp() override
    {
        ListPrintToolTest::SetUp();
        ASSERT_EQ(ADL_AppInit(), 0);
        ids_ = printtest::AddToBook(printtest::SampleRecords());
        ASSERT_EQ(ids_.size(), 5u);
        ASSERT_NE(ADL_JmpRecord(ids_[1]), -1);  // 髙橋　美和子
        notice_ = [this] {
            if (noticeShown_)
                return false;
            noticeShown_ = true;
            ++notices_;
            return true;
        };
    }
    void TearDown() override
    {
        ADL_AppTerm();
        ListPrintToolTest::TearDown();
    }
    static int Height(HWND window)
    {
        RECT r{};
        GetWindowRect(window, &r);
        return r.bottom - r.top;
    }
    static HWND DocumentPage(CCardEntryHost* card)
    {
        CCardChild* page = card ? card->PageOf(CCardTmplSelectDoc::kTemplateId) : nullptr;
        return page ? page->m_hWnd : nullptr;
    }
    static std::vector<std::wstring> TabTexts(HWND tabs)
    {
        std::vector<std::wstring> texts;
        for (int i = 0, n = TabCtrl_GetItemCount(tabs); i < n; ++i) {
            wchar_t text[128] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 128;
            SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            texts.emplace_back(text);
        }
        return texts;
    }
    static void ChooseTab(HWND page, int tab)
    {
        HWND tabs = GetDlgItem(page, CCardTmplSelectDoc::kTabs);
        TabCtrl_SetCurSel(tabs, tab);
        NMHDR header{tabs, static_cast<UINT_PTR>(CCardTmplSelectDoc::kTabs), static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageW(page, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }

    std::vector<int> ids_;
    bool noticeShown_ = false;
    int notices_ = 0;
};

TEST_F(PerAddresseeCardTest, TheFirstSwitchTellsOnceAndTheCardChoosesTheRecordsDocument)
{
    auto tool = MakePanel();
    HWND panel = tool->Window();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown(panel, CListPrintTool::kCardArea)) << "one document: no record card";

    Click(panel, CListPrintTool::kPerRecord);
    const int rows = Height(panel);
    EXPECT_EQ(notices_, 1);
    EXPECT_TRUE(Shown(panel, CListPrintTool::kCardArea));
    EXPECT_EQ(IsDlgButtonChecked(panel, CListPrintTool::kCardArea), BST_UNCHECKED) << "folded after the notice";
    EXPECT_EQ(tool->CardArea(), nullptr);
    // Off and on again: told once per book.
    Click(panel, CListPrintTool::kPerRecord);
    EXPECT_FALSE(Shown(panel, CListPrintTool::kCardArea));
    Click(panel, CListPrintTool::kPerRecord);
    EXPECT_EQ(notices_, 1);

    Click(panel, CListPrintTool::kCardArea);
    pctest::PumpPending();
    CCardEntryHost* card = tool->CardArea();
    ASSERT_NE(card, nullptr);
    EXPECT_GT(Height(panel), rows + 20) << "the panel takes the card's height";
    HWND page = DocumentPage(card);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ItemText(GetDlgItem(page, CCardTmplSelectDoc::kSideBox)), L"おもて文書");
    EXPECT_EQ(ItemText(GetDlgItem(page, CCardTmplSelectDoc::kName)), L"髙橋　美和子");
    HWND tabs = GetDlgItem(page, CCardTmplSelectDoc::kTabs);
    EXPECT_EQ(TabTexts(tabs), (std::vector<std::wstring>{L"設定なし", L"①年賀状（三重県の親戚）", L"②往復はがき",
                                                          L"③喪中はがき"}));
    EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0) << "no mark yet";

    // ③ written into the record, and the card window shows ③ now.
    hints_.clear();
    ChooseTab(page, 3);
    EXPECT_EQ(GetRecordItemText(ids_[1], CCardTmplSelectDoc::kFrontMark), u"③");
    EXPECT_EQ(cards_->GetActiveIndex(), cards_->FindSheet(0, 2));
    EXPECT_NE(std::find(hints_.begin(), hints_.end(), std::pair<int, int>{kRecordMovedEvent, ids_[1]}), hints_.end())
        << "the document now shown fills with the record";
    // 設定なし takes the mark away; the card window stays where it is.
    ChooseTab(page, 0);
    EXPECT_EQ(GetRecordItemText(ids_[1], CCardTmplSelectDoc::kFrontMark), u"");
    EXPECT_EQ(cards_->GetActiveIndex(), cards_->FindSheet(0, 2));

    // Another record: its own mark shows, and the card window follows it.
    ASSERT_NE(ADL_JmpRecord(ids_[3]), -1);  // 佐藤　花子
    CCardEntryHost* pageCard = card;
    {
        CSprData v;
        v.SetText(u"②");
        ASSERT_NE(ADL_ChgRecordItem(ids_[3], 2, CCardTmplSelectDoc::kFrontMark, v), -1);
    }
    RefreshAllViews();
    EXPECT_EQ(ItemText(GetDlgItem(DocumentPage(pageCard), CCardTmplSelectDoc::kName)), L"佐藤　花子");
    EXPECT_EQ(TabCtrl_GetCurSel(GetDlgItem(DocumentPage(pageCard), CCardTmplSelectDoc::kTabs)), 2);
    EXPECT_EQ(cards_->GetActiveIndex(), cards_->FindSheet(0, 1));

    // The card's place is kept for the next panel; 7008 folds it again.
    tool.reset();
    auto again = MakePanel();
    EXPECT_EQ(IsDlgButtonChecked(again->Window(), CListPrintTool::kCardArea), BST_CHECKED);
    EXPECT_NE(again->CardArea(), nullptr);
    Click(again->Window(), CListPrintTool::kCardArea);
    EXPECT_EQ(again->CardArea(), nullptr);
    EXPECT_EQ(Height(again->Window()), rows);
}

}  // namespace
