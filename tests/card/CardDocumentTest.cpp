#include "card/CardDocument.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "LayoutFixtures.h"
#include "app/commands/CardConditionAnswers.h"
#include "card/CardSheet.h"
#include "WindowTestKit.h"
#include "app/SettingsTestRoot.h"
#include "services/settings/DialogProfile.h"
#include "card/CardSheetView.h"
#include "layout/win/CardViewControl.h"
#include "card/AddresseeSide.h"
#include "card/CardStartValues.h"
#include "card/PaperPositionProfile.h"
#include "card/NumberConversionProfile.h"
#include "card/SenderLayoutSwitch.h"

namespace {

// Counts the switch notices and remembers the last one.
class CountingListener : public ICardSheetListener {
public:
    void OnBeforeSheetSwitch(CardSwitchNotice&) override { ++before; }
    void OnAfterSheetSwitch(CardSwitchNotice& notice) override {
        ++after;
        last = notice;
    }
    int before = 0;
    int after = 0;
    CardSwitchNotice last;
};

class CardDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        qn::pcx::RegisterCardViewControl();
        pcxtest::UseFixtureDictionary(dir);
        owner = ::CreateWindowExW(0, L"STATIC", L"card owner", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr,
                                  nullptr);
        ASSERT_NE(owner, nullptr);
        document = std::make_unique<CCardDocument>(owner, &listener, &CreateCardSheetView);
    }
    void TearDown() override {
        document.reset();
        ::DestroyWindow(owner);
    }
    // Opens sheets of the given sides in order; each must succeed.
    void Open(std::initializer_list<int> kinds) {
        for (int kind : kinds) {
            std::uint32_t code = 0;
            ASSERT_GT(document->OpenNewSheet(kind, true, &code, false, true), 0) << std::hex << code;
        }
    }

    SettingsTestRoot settings;
    pctest::TempDir dir;
    HWND owner = nullptr;
    CountingListener listener;
    std::unique_ptr<CCardDocument> document;
};

TEST_F(CardDocumentTest, ThirtyThirdSheetIsRefusedAndNumbersAreReused) {
    for (int i = 0; i < CCardDocument::kMaxSheets; ++i)
        ASSERT_EQ(document->AddSheet(PCX_Open()), i + 1);
    PCXDOC extra = PCX_Open();
    EXPECT_EQ(document->AddSheet(extra), -1);
    EXPECT_EQ(document->GetLastError(), 0x01010001u);
    PCX_Close(extra);
    std::uint32_t code = 0;
    EXPECT_EQ(document->OpenNewSheet(1, true, &code, false, true), -1);
    EXPECT_EQ(code, 0x0101000Au);
    EXPECT_EQ(document->GetCount(), 32);

    // Closing the sheet numbered 1 frees its number for the next sheet.
    document->SelectIndex(1);
    document->CloseSheet(1);
    EXPECT_EQ(document->GetNextNumber(), 1);
    ASSERT_EQ(document->AddSheet(PCX_Open()), 32);
    EXPECT_EQ(document->GetSheet(31)->GetNumber(), 1);
    EXPECT_EQ(document->GetNextNumber(), 32);
}

TEST_F(CardDocumentTest, SheetsGetViewsWithTheirSideInTheControlId) {
    Open({0, 1});
    const HWND front = document->GetSheet(0)->GetView();
    const HWND back = document->GetSheet(1)->GetView();
    ASSERT_TRUE(front && back);
    // 100 + the number, bit 0x20 cleared for the front and set for the back.
    EXPECT_EQ(::GetDlgCtrlID(front), (100 + 0) & ~0x20);
    EXPECT_EQ(::GetDlgCtrlID(back), (100 + 1) | 0x20);
    EXPECT_EQ(CardSheetViewDocument(back), document->GetDoc(1));
    EXPECT_EQ(document->GetCurrentKind(), 1);
    EXPECT_EQ(document->GetCurrentSheetView(), back);
}

TEST_F(CardDocumentTest, ClosingTheOnlySheetOfASideKeepsTheOtherSidesActiveSheet) {
    Open({1, 0, 1});  // back 0, front 1, back 2
    document->SelectIndex(2);
    CCardSheet* activeBack = document->GetSheet(2);
    document->SelectIndex(1);
    ASSERT_EQ(document->GetCurrentKind(), 0);
    ::SetFocus(document->GetCurrentSheetView());

    EXPECT_EQ(document->CloseSheet(1), 2);
    EXPECT_EQ(document->GetActiveIndex(), -1);  // no front sheet left
    EXPECT_EQ(document->CountSheetsOfKind(0), 0);
    EXPECT_EQ(document->SwitchToKind(1), 1);    // the same back sheet, one place earlier
    EXPECT_EQ(document->GetSheet(1), activeBack);
    EXPECT_EQ(document->SwitchToKind(0), -1);
}

TEST_F(CardDocumentTest, RemovedActiveSheetPassesToTheSheetInItsPlace) {
    Open({1, 1, 1});
    CCardSheet* last = document->GetSheet(2);
    document->SelectIndex(1);
    document->CloseSheet(1);
    EXPECT_EQ(document->GetActiveIndex(), 1);
    EXPECT_EQ(document->GetSheet(1), last);
    document->CloseSheet(1);  // the last of its kind: the one before it
    EXPECT_EQ(document->GetActiveIndex(), 0);
}

TEST_F(CardDocumentTest, SwitchingNeverChangesTheModifiedState) {
    Open({0, 1});
    struct Case {
        int edit, backedUp;
    } const cases[] = {{1, 0}, {0, 0}, {1, 1}};
    for (const Case& c : cases) {
        for (int i = 0; i < 2; ++i) {
            PCX_SetEditFlag(document->GetDoc(i), c.edit);
            PCX_SetBackuped(document->GetDoc(i), c.backedUp);
        }
        document->SwitchToKind(0);
        document->SelectIndex(1);
        document->SelectSheet(0, 0, true);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(PCX_GetEditFlag(document->GetDoc(i)), c.edit);
            EXPECT_EQ(PCX_GetBackuped(document->GetDoc(i)), c.backedUp);
        }
    }
}

TEST_F(CardDocumentTest, SelectingTheActiveSheetSendsNoNotice) {
    Open({0, 0});
    const int after = listener.after;
    EXPECT_EQ(document->SelectSheet(0, 1, false), 0);  // already active
    EXPECT_EQ(listener.after, after);
    EXPECT_EQ(document->SelectSheet(0, 0, false), 1);
    EXPECT_EQ(listener.after, after + 1);
    EXPECT_EQ(listener.last.kind, 0);
    EXPECT_EQ(document->SelectSheet(0, 5, false), 0);  // no such sheet

    // While suspended the notice waits, and is sent once.
    document->SuspendSwitchNotices(true);
    document->SelectIndex(1);
    EXPECT_EQ(listener.after, after + 1);
    document->SuspendSwitchNotices(false);
    EXPECT_EQ(listener.after, after + 2);
    document->SuspendSwitchNotices(false);
    EXPECT_EQ(listener.after, after + 2);
}

TEST_F(CardDocumentTest, OrdinalsTitlesAndLookups) {
    Open({1, 0, 1});
    int kind = -1;
    EXPECT_EQ(document->GetSheetOrdinal(2, &kind), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(document->GetSheetOrdinal(-1, &kind), -1);
    EXPECT_EQ(document->FindSheet(1, 1), 2);
    EXPECT_EQ(document->FindSheet(0, 1), 3);  // none: the count
    EXPECT_EQ(document->GetDoc(3), nullptr);
    std::wstring title;
    EXPECT_FALSE(document->GetSheetTitle(2, title));
    EXPECT_EQ(title, L"無題");  // the engine's name of an unsaved card
}

TEST_F(CardDocumentTest, NewCardStartsWithTheProfilesDefaults) {
    Open({1});
    const PcxDocumentData& r = *PCX_GetDocumentData(document->GetActiveDoc());
    EXPECT_EQ(r.side, 1);
    EXPECT_EQ(r.senderMode, 2);
    EXPECT_EQ(r.frameLinesShown, 1);
    EXPECT_EQ(r.frameLinesInEffect, 1);
    EXPECT_EQ(r.horizontalScrollBar, 1);
    EXPECT_EQ(r.verticalScrollBar, 1);
    EXPECT_EQ(r.horizontalRuler, 0);
    EXPECT_EQ(r.verticalRuler, 0);
    EXPECT_EQ(r.centreLineShown, 0);
    EXPECT_EQ(r.gridShown, 0);
    EXPECT_EQ(r.gridPattern, 2);
    EXPECT_EQ(r.gridInterval, 1000);
    EXPECT_EQ(r.gridColor, 0x00FF0000);
    EXPECT_EQ(r.gridOrigin, 0);  // the dialog's 1, exchanged
    EXPECT_EQ(pcxtest::Text(r.titleHonorific), u"様");
    EXPECT_EQ(pcxtest::Text(r.companyHonorific), u"御中");
    EXPECT_EQ(PCX_GetEditFlag(document->GetActiveDoc()), 0);
    EXPECT_TRUE(document->GetActiveSheet()->m_ready);
}

TEST_F(CardDocumentTest, UsersGridChoicesReachANewCard) {
    struct GridChoice : CDialogProfile {
        GridChoice() : CDialogProfile(18) {}
        std::int32_t values[7] = {0, 3, 1, 500, 0x0000FF, 1, 0};
        void ExchangeItem(int item, int kind, int mode) override { ExchangeInt(item, values[item], kind, mode); }
    } choice;
    choice.Load(kExchangeSave);
    Open({0});
    const PcxDocumentData& r = *PCX_GetDocumentData(document->GetActiveDoc());
    EXPECT_EQ(r.gridPattern, 3);
    EXPECT_EQ(r.gridSnap, 1);
    EXPECT_EQ(r.gridInterval, 500);
    EXPECT_EQ(r.gridColor, 0x0000FF);
    EXPECT_EQ(r.gridShown, 1);
    EXPECT_EQ(r.gridOrigin, 1);  // the dialog's 0, exchanged
}

// The correction last set reaches a new card of either side as its print
// shift: down and right are negative in the profile (tenths of a mm) and
// positive in the engine's words (hundredths).
TEST_F(CardDocumentTest, TheStoredPrintPositionReachesANewCard) {
    const struct {
        std::int32_t vertical, horizontal;  // profile 45
        std::int32_t shiftY, shiftX;        // the card's print shift
    } cases[] = {
        {-15, -20, 150, 200},  // 下へ 1.5 mm, 右へ 2.0 mm
        {7, 200, -70, -2000},  // 上へ 0.7 mm, 左へ 20.0 mm
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CPaperPositionProfile stored;
        stored.vertical = c.vertical;
        stored.horizontal = c.horizontal;
        ASSERT_TRUE(stored.Save());
        for (int side : {0, 1}) {
            const int index = document->OpenNewSheet(side, true, nullptr, false, false);
            ASSERT_GT(index, 0);
            const PcxDocumentData& r = *PCX_GetDocumentData(document->GetSheet(index - 1)->GetDocument());
            EXPECT_EQ(r.printParams.values[5], c.shiftY) << c.vertical << " side " << side;
            EXPECT_EQ(r.printParams.values[4], c.shiftX) << c.horizontal << " side " << side;
        }
        // And back: the shift kept in the profile's form reads the same.
        CPaperPositionProfile again;
        StorePrintShift(again, PrintShift{c.shiftX, c.shiftY});
        EXPECT_EQ(again.vertical, c.vertical);
        EXPECT_EQ(again.horizontal, c.horizontal);
    }
}

TEST_F(CardDocumentTest, LayoutOfADocumentWithoutAreasLeavesRedrawAlone) {
    Open({1});
    PCXDOC doc = document->GetActiveDoc();
    ASSERT_EQ(PCX_GetAreaCount(doc), 0);
    EXPECT_TRUE(CCardDocument::LayoutAllAreas(doc, true));
}

// Stands for the address record on the addressee side: each showing writes
// the record into the active card's document, as the real side would.
class RecordingAddresseeSide : public IAddresseeSide {
public:
    explicit RecordingAddresseeSide(CCardDocument& cards) : m_cards(cards) {}
    void OnUpdate(int, const CUpdateHint*) override {}
    int ShowRecord(int record, int documentIndex) override {
        shown.push_back(record);
        if (PCXDOC doc = documentIndex == -1 ? m_cards.GetActiveDoc() : m_cards.GetDoc(documentIndex))
            PCX_GetDocumentData(doc)->jointNamesWithCompany = 1;  // a change only the showing makes
        return 0;
    }
    std::uint32_t RefreshItemLabels(bool relayout, bool makeFrames) override {
        labelRefreshes.emplace_back(relayout, makeFrames);
        return 0;
    }
    bool OnCommand(UINT, HWND) override { return false; }
    // Each label refresh: whether it lays out again, whether it makes frames.
    using Refresh = std::pair<bool, bool>;
    std::vector<int> shown;
    std::vector<Refresh> labelRefreshes;

private:
    CCardDocument& m_cards;
};

TEST_F(CardDocumentTest, NewAndRestartedCardsShowTheCurrentRecordOnceWithoutBecomingModified) {
    RecordingAddresseeSide side(*document);
    document->SetAddresseeSide(&side);
    Open({0});
    EXPECT_EQ(side.shown, std::vector<int>{-1});
    PCXDOC doc = document->GetActiveDoc();
    EXPECT_EQ(PCX_GetDocumentData(doc)->jointNamesWithCompany, 1);
    EXPECT_EQ(PCX_GetEditFlag(doc), 0);
    // A second preview of the same sheet does nothing.
    EXPECT_TRUE(document->FillAddresseePreview(doc));
    EXPECT_EQ(side.shown.size(), 1u);
    // Starting over makes a new sheet, which shows the record again.
    ASSERT_GT(document->RestartSheet(document->GetActiveIndex()), 0);
    EXPECT_EQ(side.shown.size(), 2u);
    EXPECT_EQ(PCX_GetEditFlag(document->GetActiveDoc()), 0);

    // A card saved with another record shows the current one once it is
    // opened again, into a sheet of its own, and is not modified by that.
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"三重の叔母へ.pco");
    PCX_GetDocumentData(document->GetActiveDoc())->jointNamesWithCompany = 0;
    {
        pcxtest::Request request(file);
        ASSERT_NE(PCX_SaveAs(document->GetActiveDoc(), request.get(), 0), 0);
    }
    PCX_SetEditFlag(document->GetActiveDoc(), 1);  // so that the open does not reuse the sheet
    CardFileRequest open;
    open.path = file.wstring();
    std::uint32_t code = 0;
    // A new front card and the one started over show the current sender in
    // the frames it needs.
    using Refresh = RecordingAddresseeSide::Refresh;
    EXPECT_EQ(side.labelRefreshes, (std::vector<Refresh>{{true, true}, {true, true}}));
    side.labelRefreshes.clear();
    ASSERT_EQ(document->LoadFile(open, code), 2) << std::hex << code;
    EXPECT_EQ(side.shown.size(), 3u);
    // The opened card's labels follow the current sender once, laid out with
    // them, in its own frames only: the load lays out only the text and item
    // frames itself.
    EXPECT_EQ(side.labelRefreshes, (std::vector<Refresh>{{true, false}}));
    PCXDOC loaded = document->GetActiveDoc();
    EXPECT_EQ(PCX_GetDocumentData(loaded)->jointNamesWithCompany, 1);
    EXPECT_EQ(PCX_GetEditFlag(loaded), 0);
    EXPECT_TRUE(document->FillAddresseePreview(loaded));
    EXPECT_EQ(side.shown.size(), 3u);
    document->SetAddresseeSide(nullptr);
}

// What the program's paper starter did to each card it was handed: the card
// goes on 長形3号 (5) and prints a sender only when the user chose one.
std::vector<PCXDOC> g_cardsGivenStoredPaper;
std::int32_t g_storedSenderWord = 1;

std::uint32_t PutStoredPaperOnCard(PCXDOC document) {
    g_cardsGivenStoredPaper.push_back(document);
    PcxDocumentData* record = PCX_GetDocumentData(document);
    record->paperId = 5;
    record->senderMode = g_storedSenderWord;
    return 0;
}

// The starter above installed while the scope lives.
class StoredPaperStarterScope {
public:
    StoredPaperStarterScope() { SetNewCardPaperStarter(&PutStoredPaperOnCard); }
    ~StoredPaperStarterScope() { SetNewCardPaperStarter(nullptr); }
    StoredPaperStarterScope(const StoredPaperStarterScope&) = delete;
    StoredPaperStarterScope& operator=(const StoredPaperStarterScope&) = delete;
};

// Only a front card made from nothing starts on the stored paper; a card
// started over keeps its own, a back card and a loaded card have theirs.
// A new front card that prints a sender shows it, its frames made.
TEST_F(CardDocumentTest, ANewFrontCardStartsOnTheStoredPaperAndShowsItsSender) {
    using Refresh = RecordingAddresseeSide::Refresh;
    const struct {
        const char* what;
        int side;
        std::int32_t storedSenderWord;
        bool restart;
        bool starterCalled;
        std::vector<Refresh> refreshes;
    } cases[] = {
        {"new front card", 0, 1, false, true, {{true, true}}},
        {"new front card on a paper chosen without a sender", 0, 2, false, true, {}},
        {"front card started over", 0, 1, true, false, {{true, true}}},
        {"new back card", 1, 1, false, false, {}},
    };
    const StoredPaperStarterScope starter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto cards = std::make_unique<CCardDocument>(owner, &listener, &CreateCardSheetView);
        RecordingAddresseeSide side(*cards);
        cards->SetAddresseeSide(&side);
        g_storedSenderWord = c.storedSenderWord;
        std::uint32_t code = 0;
        ASSERT_GT(cards->OpenNewSheet(c.side, true, &code, false, true), 0) << std::hex << code;
        g_cardsGivenStoredPaper.clear();
        side.labelRefreshes.clear();
        if (c.restart) {
            PCX_GetDocumentData(cards->GetActiveDoc())->paperId = 1;
            ASSERT_GT(cards->RestartSheet(cards->GetActiveIndex()), 0);
        } else {
            ASSERT_GT(cards->OpenNewSheet(c.side, true, &code, false, true), 0) << std::hex << code;
        }
        PCXDOC doc = cards->GetActiveDoc();
        EXPECT_EQ(g_cardsGivenStoredPaper, c.starterCalled ? std::vector<PCXDOC>{doc} : std::vector<PCXDOC>{});
        EXPECT_EQ(PCX_GetDocumentData(doc)->paperId, c.starterCalled ? 5 : c.restart ? 1 : 0);
        EXPECT_EQ(side.labelRefreshes, c.refreshes);
        EXPECT_EQ(PCX_GetEditFlag(doc), 0) << "a new card is not modified";
        cards->SetAddresseeSide(nullptr);
    }

    // A card opened from a file keeps the paper it was saved with.
    const std::filesystem::path file = dir.path() / std::filesystem::path(L"四日市の祖母へ.pco");
    {
        Open({0});
        PCX_GetDocumentData(document->GetActiveDoc())->paperId = 1;
        pcxtest::Request request(file);
        ASSERT_NE(PCX_SaveAs(document->GetActiveDoc(), request.get(), 0), 0);
    }
    g_cardsGivenStoredPaper.clear();
    PCX_SetEditFlag(document->GetActiveDoc(), 1);
    CardFileRequest open;
    open.path = file.wstring();
    std::uint32_t code = 0;
    ASSERT_GT(document->LoadFile(open, code), 0) << std::hex << code;
    EXPECT_TRUE(g_cardsGivenStoredPaper.empty());
    EXPECT_EQ(PCX_GetDocumentData(document->GetActiveDoc())->paperId, 1);
}

TEST_F(CardDocumentTest, NewCardTakesTheConfirmedNumberConversion) {
    CNumberConversionProfile confirmed;
    confirmed.numeralWord = 0x17024;
    confirmed.kumimojiWord = 0x02;
    ASSERT_TRUE(confirmed.Save());
    Open({0});
    const PcxDocumentData& r = *PCX_GetDocumentData(document->GetActiveDoc());
    EXPECT_EQ(r.numeralWord, 0x17024);
    EXPECT_EQ(r.kumimojiWord & 0x02, 0x02);
}

TEST_F(CardDocumentTest, NewCardIsOnItsPaperWithThePrintableAreaSet) {
    Open({0});
    PCXDOC doc = document->GetActiveDoc();
    const PcxDocumentData& r = *PCX_GetDocumentData(doc);
    EXPECT_EQ(r.paperId, 0);
    EXPECT_GT(r.paperRect.right, 0);
    EXPECT_GT(r.paperRect.bottom, r.paperRect.right) << "a postcard stands upright";
    EXPECT_GT(r.printRect.right - r.printRect.left, 0);
    EXPECT_GT(r.printRect.bottom - r.printRect.top, 0);
}

TEST_F(CardDocumentTest, ReappliedSettingsFollowTheUnderlayAndKeepTheView) {
    Open({0});
    PCXDOC doc = document->GetActiveDoc();
    PcxDocumentData& r = *PCX_GetDocumentData(doc);
    r.zoomByPercent = 1;
    r.zoomPercent = 150;
    r.gridShown = 1;
    EXPECT_TRUE(document->ReapplyDocumentSettings(doc, true));
    EXPECT_EQ(r.paperId, 0);
    EXPECT_EQ(r.zoomPercent, 150);
    EXPECT_EQ(r.gridShown, 1);
    // A paper that follows the underlay picture is no dictionary paper.
    r.underlayPaper = 1;
    EXPECT_TRUE(document->ReapplyDocumentSettings(doc, false));
    EXPECT_EQ(r.paperId, -1);
    // A zoom the engine refuses stops the pass and says so.
    r.zoomPercent = 5;
    EXPECT_FALSE(document->ReapplyDocumentSettings(doc, false));
}

TEST_F(CardDocumentTest, MarginsOfMinusOneMakeTheEngineMinimumTheActiveCardsMargins) {
    Open({0, 0});
    PCXDOC active = document->GetActiveDoc();
    PCXDOC other = document->GetDoc(0);
    ASSERT_NE(active, other);
    int minimum[4] = {};
    ASSERT_NE(PCX_GetMinMargin(other, &minimum[0], &minimum[1], &minimum[2], &minimum[3]), 0);
    const PcxDocumentData& a = *PCX_GetDocumentData(active);
    PcxPaperSettings paper{0, 10000, 14800, 1, 7, 1, 0, 0, 0, 0, 0, {}};

    ASSERT_NE(PCX_SetDocumentMargin(active, 700, 600, 500, 400), 0);
    const std::int32_t given[4] = {300, 300, 300, 300};
    EXPECT_TRUE(document->SetPaper(other, paper, given));
    EXPECT_EQ(a.paperMargins.left, 700) << "other margins leave the active card alone";

    const std::int32_t none[4] = {-1, -1, -1, -1};
    EXPECT_TRUE(document->SetPaper(other, paper, none));
    EXPECT_EQ(a.paperMargins.left, minimum[0]);
    EXPECT_EQ(a.paperMargins.top, minimum[1]);
    EXPECT_EQ(a.paperMargins.right, minimum[2]);
    EXPECT_EQ(a.paperMargins.bottom, minimum[3]);

    paper.width = 0;
    paper.paperId = -1;
    EXPECT_FALSE(document->SetPaper(other, paper, given)) << "a paper without a size";
}

TEST_F(CardDocumentTest, OrientationIsKeptOnlyForFrontCardsOnPapersOfClassTwo) {
    // The fixture dictionary: paper 0 is of class 1, paper 1 (a reply card) of class 2.
    struct Case {
        int side, paperId, mode, result, storedDirection;
    } const cases[] = {
        {0, 1, 3, 3, 2},   // 3 is stored as 2
        {0, 1, 1, 1, 1},
        {0, 0, 3, 0, 1},   // class 1: nothing changes
        {1, 1, 3, 1, 1},   // back cards answer their paper number
        {0, -1, 3, 1, 1},  // the user's own size keeps its orientation
    };
    for (const Case& c : cases) {
        Open({c.side});
        PCXDOC doc = document->GetActiveDoc();
        PcxDocumentData& r = *PCX_GetDocumentData(doc);
        r.paperId = c.paperId;
        r.documentDirection = 1;
        EXPECT_EQ(CCardDocument::ReapplyOrientation(doc, c.mode), c.result) << c.side << "/" << c.paperId;
        EXPECT_EQ(r.documentDirection, c.storedDirection) << c.side << "/" << c.paperId;
    }
}

// A sender frame (type 3) writing in direction; its index.
int AddSenderFrame(PCXDOC doc, std::int32_t direction) {
    const std::int32_t type[2] = {CCardDocument::kSenderFrameArea, 0};
    const int index = PCX_CreateNewArea(doc, type) - 1;
    if (index >= 0)
        PCX_GetAreaData(doc, index)->writingDirection = direction;
    return index;
}

TEST_F(CardDocumentTest, ALoadedSheetsSenderIsPreparedAsItsSideWantsWithoutAnEdit) {
    const struct {
        const char* what;
        int side;
        std::int32_t senderWord;
        std::int32_t cardDirection;
        std::int32_t senderFrame;  // its direction; 0 none
        bool prepared;             // NeedsAddresseeSide
        std::int32_t senderWordAfter;
        std::int32_t frameAfter;
    } cases[] = {
        {"back card without a sender frame", 1, 1, 1, 0, false, 2, 0},
        {"front card that prints a sender", 0, 1, 2, 1, true, 1, 1},  // the frame keeps its own direction
        {"front card whose sender was switched off", 0, 2, 1, 2, true, 2, 2},  // stays off
        {"front card without a sender", 0, 2, 1, 0, false, 2, 0},
        {"front card of an earlier word", 0, 0, 3, 0, true, 1, 0},
        {"envelope's sender side", 0, 4, 2, 2, true, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCardDocument> cards = std::make_unique<CCardDocument>(owner, &listener, &CreateCardSheetView);
        RecordingAddresseeSide side(*cards);
        std::uint32_t code = 0;
        ASSERT_GT(cards->OpenNewSheet(c.side, true, &code, false, true), 0) << std::hex << code;
        PCXDOC doc = cards->GetActiveDoc();
        PcxDocumentData* record = PCX_GetDocumentData(doc);
        record->senderMode = c.senderWord;
        record->documentDirection = c.cardDirection;
        const int frame = c.senderFrame ? AddSenderFrame(doc, c.senderFrame) : -1;
        EXPECT_EQ(cards->NeedsAddresseeSide(doc), c.prepared);
        // Without an addressee side there is nothing to prepare it with.
        EXPECT_FALSE(cards->PrepareAddresseeSide(doc));
        cards->SetAddresseeSide(&side);
        for (const int edited : {1, 0}) {
            PCX_SetEditFlag(doc, edited);
            side.labelRefreshes.clear();
            EXPECT_TRUE(cards->PrepareAddresseeSide(doc));
            EXPECT_EQ(PCX_GetEditFlag(doc), edited) << "preparing is no edit of the card";
            EXPECT_EQ(record->senderMode, c.senderWordAfter);
            if (frame >= 0) {
                EXPECT_EQ(PCX_GetAreaData(doc, frame)->writingDirection, c.frameAfter);
            }
            // The current sender's labels, laid out again, in the card's own frames.
            EXPECT_EQ(side.labelRefreshes, (std::vector<RecordingAddresseeSide::Refresh>{{true, false}}));
        }
        cards->SetAddresseeSide(nullptr);
    }
}

TEST_F(CardDocumentTest, TheSenderLayoutSwitchesTheSenderAndTurnsItsFrames) {
    Open({0});
    PCXDOC doc = document->GetActiveDoc();
    PcxDocumentData* record = PCX_GetDocumentData(doc);
    record->documentDirection = 3;
    EXPECT_EQ(GetDocumentSenderDirection(doc), 2) << "a sideways card writes its sender across";
    record->documentDirection = 1;
    EXPECT_EQ(GetDocumentSenderDirection(doc), 1);
    const int frame = AddSenderFrame(doc, 1);
    ASSERT_GE(frame, 0);
    EXPECT_EQ(SetSenderLayout(doc, 2, false), 0u);
    EXPECT_EQ(PCX_GetAreaData(doc, frame)->writingDirection, 2);
    EXPECT_EQ(record->senderMode, 1);
    EXPECT_EQ(SetSenderLayout(doc, -1, false), 0u);
    EXPECT_EQ(record->senderMode, 2);
    EXPECT_EQ(GetDocumentSenderDirection(doc), -1) << "no sender, no direction";
    EXPECT_EQ(PCX_GetAreaData(doc, frame)->writingDirection, 2) << "switching off leaves the frame";
    for (const int refused : {0, 3, -2})
        EXPECT_EQ(SetSenderLayout(doc, refused, false), 0x01010001u) << refused;
    EXPECT_EQ(record->senderMode, 2);
    // An envelope's sender side is its paper's choice: neither switch changes it.
    record->senderMode = 4;
    EXPECT_EQ(SetSenderLayout(doc, 1, true), 0u);
    EXPECT_EQ(SetSenderLayout(doc, -1, true), 0u);
    EXPECT_EQ(record->senderMode, 4);
    EXPECT_EQ(PCX_GetAreaData(doc, frame)->writingDirection, 2);
}

// The status bits the card answers for its current side: 0x0F800008/09 set
// while the side's only sheet is an untouched new one, 0x0F80000A/0B set
// when the side holds its most sheets; the other side's bits stay clear.
TEST_F(CardDocumentTest, SheetStatusBitsFollowTheCurrentSide) {
    constexpr std::uint32_t kUntouchedFront = 0x0F800008, kUntouchedBack = 0x0F800009;
    constexpr std::uint32_t kFullFront = 0x0F80000A, kFullBack = 0x0F80000B;
    const auto bits = [&] {
        std::vector<int> out;
        for (std::uint32_t id : {kUntouchedFront, kUntouchedBack, kFullFront, kFullBack})
            out.push_back(EvalSheetStatusBit(document.get(), id));
        return out;
    };
    EXPECT_EQ(bits(), (std::vector<int>{-1, -1, -1, -1})) << "no sheet";
    EXPECT_EQ(EvalSheetStatusBit(nullptr, kUntouchedFront), -1);

    Open({0});
    EXPECT_EQ(bits(), (std::vector<int>{1, 0, 0, 0})) << "a new front";
    PCX_SetEditFlag(document->GetActiveDoc(), 1);
    EXPECT_EQ(bits(), (std::vector<int>{0, 0, 0, 0})) << "an edited front";
    PCX_SetEditFlag(document->GetActiveDoc(), 0);
    document->GetActiveSheet()->m_fromSample = true;
    EXPECT_EQ(bits(), (std::vector<int>{0, 0, 0, 0})) << "a sample put in";
    document->GetActiveSheet()->m_fromSample = false;

    Open({1});
    EXPECT_EQ(bits(), (std::vector<int>{0, 1, 0, 0})) << "a new back beside the front";
    Open({1});
    EXPECT_EQ(bits(), (std::vector<int>{0, 0, 0, 0})) << "two backs";
    for (int n = 2; n < CCardDocument::GetMaxSheetsPerKind(); ++n)
        Open({1});
    EXPECT_EQ(bits(), (std::vector<int>{0, 0, 0, 1})) << "sixteen backs";
    Open({0});
    EXPECT_EQ(bits(), (std::vector<int>{0, 0, 0, 0})) << "the front again, two of them";
}

}  // namespace
