#include "card/CardDocument.h"

#include <gtest/gtest.h>

#include "LayoutFixtures.h"
#include "WindowTestKit.h"
#include "app/SettingsTestRoot.h"
#include "app/settings/DialogProfile.h"
#include "card/CardSheetView.h"
#include "layout/win/CardViewControl.h"
#include "card/CardStartValues.h"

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

TEST_F(CardDocumentTest, LayoutOfADocumentWithoutAreasLeavesRedrawAlone) {
    Open({1});
    PCXDOC doc = document->GetActiveDoc();
    ASSERT_EQ(PCX_GetAreaCount(doc), 0);
    EXPECT_TRUE(CCardDocument::LayoutAllAreas(doc, true));
}

}  // namespace
