// The program side of the card view: which popup menu an engine event asks
// for, the sheet tabs' labels, and the undo helpers around engine changes.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "EngineDocument.h"
#include "LayoutFixtures.h"
#include "WindowTestKit.h"
#include "app/SettingsTestRoot.h"
#include "uilib/commands/QxCmdInfo.h"
#include "uilib/commands/W2CmdStatus.h"
#include "services/commands/CmdStateBatch.h"
#include "card/CardDocument.h"
#include "card/CardEngineEvents.h"
#include "card/CardPane.h"
#include "card/CardSheetTabs.h"
#include "card/FrameTipText.h"
#include "card/LayoutDataHelpers.h"
#include "card/PaperClass.h"
#include "card/StampFrame.h"
#include "card/UndoGroupScope.h"
#include "card/UndoStorageLock.h"
#include "docinfo/core/DocInfo.h"
#include "framework/FwOleControlContainer.h"
#include "framework/FwOleControlSite.h"
#include "layout/core/EditedText.h"
#include "layout/win/CardViewControl.h"
#include "layout/text/AreaTypesetting.h"
#include "layout/text/StampFrameLayout.h"

namespace {

struct MenuCase {
    int kind;
    bool frontDesign;
    bool characterFormat;
    int selectedType;
    bool stampOrBarcode;
    UINT menu;
    bool answer;
};

TEST(ContextMenuChoice, FollowsTheClickedPartAndTheSelectedFrame) {
    const MenuCase cases[] = {
        {1, true, false, -1, false, 242, true},   // paper in the front design
        {1, false, false, -1, false, 293, true},  // paper otherwise
        {3, false, false, -1, false, 0, false},   // text part outside character formatting
        {3, false, true, -1, false, 323, true},
        {16, false, false, -1, false, 0, false},  // a frame event with nothing selected
        {16, false, false, 2, false, 244, true},
        {16, false, false, 4, false, 245, true},
        {16, false, false, 6, false, 246, true},
        {16, false, false, 5, false, 0, false},
        {16, false, false, 10, false, 296, true},
        {18, false, false, -1, false, 243, true},  // inside with nothing selected
        {18, false, false, 5, false, 241, true},
        {18, false, false, 8, false, 243, false},  // object frames: shown, yet left to the engine
        {18, false, false, 8, true, 321, false},
        {18, false, false, 6, false, 0, false},
        {7, false, false, 6, false, 0, false},
    };
    for (const MenuCase& c : cases) {
        const ContextMenuChoice choice =
            ChooseContextMenu(c.kind, c.frontDesign, c.characterFormat, c.selectedType, c.stampOrBarcode);
        EXPECT_EQ(choice.menu, c.menu) << "kind " << c.kind << " type " << c.selectedType;
        EXPECT_EQ(choice.answer, c.answer) << "kind " << c.kind << " type " << c.selectedType;
    }
    EXPECT_STREQ(DragStatusHint(24), L"Shift:縦横 Ctrl:複写");
    // Dropped files: pictures by their extension in any case; no dot, no picture.
    const std::pair<const wchar_t*, bool> files[] = {
        {L"Z:\\写真\\初日の出.PNG", true}, {L"C:\\はがき\\年賀.jpeg", true}, {L"a.Tiff", true},
        {L"Z:\\住所録\\親戚.csv", false}, {L"Z:\\写真.jpg\\README", false}, {L"花", false},
        {L"年賀状.pcu", false}, {L"x.jp", false},
    };
    for (const auto& [path, picture] : files)
        EXPECT_EQ(IsPictureFileName(path), picture) << static_cast<int>(std::wstring(path).size());
    EXPECT_STREQ(DragStatusHint(3), L"Shift:サイズのみ Ctrl:縦横自由");
    EXPECT_EQ(DragStatusHint(6), nullptr);
}

class CardSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        pcxtest::UseFixtureDictionary(dir);
        document = std::make_unique<CCardDocument>(nullptr, nullptr);
    }
    void Open(int kind) {
        std::uint32_t code = 0;
        ASSERT_GT(document->OpenNewSheet(kind, true, &code, false, true), 0) << std::hex << code;
    }
    void SetTitle(int index, const std::u16string& title) {
        titles.push_back(title);
        PcxDocumentData* record = PCX_GetDocumentData(document->GetDoc(index));
        record->title.text = const_cast<PcxChar*>(reinterpret_cast<const PcxChar*>(titles.back().c_str()));
        record->title.length = static_cast<std::int32_t>(titles.back().size());
    }
    void TearDown() override {
        // The titles were lent to the records.
        for (int i = 0; i < document->GetCount(); ++i)
            PCX_GetDocumentData(document->GetDoc(i))->title = {};
    }

    SettingsTestRoot settings;
    pctest::TempDir dir;
    std::unique_ptr<CCardDocument> document;
    std::list<std::u16string> titles;
};

TEST_F(CardSideTest, TabLabelsNameEachSheetOfTheSide) {
    Open(0);
    Open(1);
    Open(0);
    Open(0);
    SetTitle(0, u"年賀状2027.pcu");
    SetTitle(2, u"三重県津市の叔母への寒中見舞いはがき下書き第二版です");  // 27 characters
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 0, 0), L"年賀状2027");
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 0, 1), L"三重県津市の叔母への寒中見舞いはがき下書き...");
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 0, 2), L"無題");  // the engine's name of an unsaved card
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 1, 0), L"無題");
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 1, 1), L"");  // no such sheet
    EXPECT_EQ(NumberedTabText(0, L"年賀状2027"), L"①年賀状2027");
    EXPECT_EQ(NumberedTabText(15, L"無題"), L"⑯無題");

    // The strip shows the current side's sheets and selects the active one.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    HWND tabs = ::CreateWindowExW(0, L"SysTabControl32", L"", WS_CHILD, 0, 0, 400, 25, owner, nullptr, nullptr, nullptr);
    document->SelectSheet(0, 1, false);
    EXPECT_EQ(FillCardDocumentTabs(tabs, *document, 0), 3);
    EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    ::SendMessageW(tabs, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, L"①年賀状2027");
    EXPECT_EQ(FillCardDocumentTabs(tabs, *document, 1), 1);
    ::DestroyWindow(owner);
}

// A card that is not an original of this program (its document information
// says so, as on a card passed on by someone) is named in angle brackets,
// which count toward the 24 characters of a tab.
TEST_F(CardSideTest, TabLabelsBracketCardsThatAreNoOriginals) {
    const std::filesystem::path original = dir.path() / std::filesystem::path(L"寒中見舞い.pcu");
    const std::filesystem::path passedOn = dir.path() / std::filesystem::path(L"頂いた年賀状（𠮷田 三郎 様）.pcu");
    {
        pcxtest::CardFixture card;
        pcxtest::Request request(original);
        ASSERT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
    }
    {
        // The same card with its information flag cleared.
        namespace vda = qn::vda;
        vda::ContainerReader reader;
        ASSERT_EQ(reader.OpenFile(original), vda::ContainerError::Ok);
        ASSERT_EQ(reader.CheckPassword(u""), vda::ContainerError::Ok);
        vda::ContainerWriter writer(reader.DocumentClass());
        for (const auto& [tag, value] : reader.Properties())
            writer.SetProperty(tag, value);
        writer.SetText(vda::PropTag::Title, u"頂いた年賀状（𠮷田 三郎 様）");
        for (const std::u16string& name : reader.StreamNames()) {
            std::vector<std::uint8_t> bytes;
            if (name == u" " || reader.ReadStream(name, bytes) != vda::ContainerError::Ok)
                continue;
            if (name == vda::kDocInfoStream) {
                qn::doc::DocInfoRecord info;
                ASSERT_TRUE(qn::doc::ParseDocInfo(bytes, info));
                info.flags = 0;
                bytes = qn::doc::SerializeDocInfo(info);
            }
            ASSERT_EQ(writer.AddStream(name, std::move(bytes)), vda::ContainerError::Ok);
        }
        ASSERT_EQ(writer.Save(passedOn), vda::ContainerError::Ok);
    }
    ASSERT_EQ(qn::doc::GetInfoFlag(passedOn), 0);
    for (const auto& path : {original, passedOn}) {
        std::uint32_t code = 0;
        ASSERT_GT(document->LoadFile(CardFileRequest{path.wstring(), L"", 0, 4}, code), 0) << std::hex << code;
    }
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 0, 0), L"寒中見舞い");
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 0, 1), L"<頂いた年賀状（𠮷田 三郎 様）>");
    // 31 characters: 19 of them, "..." and the brackets make 24 (𠮷 is
    // one character in two UTF-16 units).
    SetTitle(1, u"三重県四日市市芝田の𠮷田三郎様から頂いた二〇二七年の年賀状です");
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 0, 1), L"<三重県四日市市芝田の𠮷田三郎様から頂い...>");
    // A cut right after 𠮷 keeps both its halves.
    SetTitle(0, u"あいうえおかきくけこさしすせそたちつてと𠮷田三郎様へ");
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 0, 0), L"あいうえおかきくけこさしすせそたちつてと𠮷...");
    SetTitle(0, u"あいうえおかきくけこさしすせそたちつてと𠮷田三郎");  // 24 characters stay whole
    EXPECT_EQ(MakeCardDocumentTabLabel(*document, 0, 0), L"あいうえおかきくけこさしすせそたちつてと𠮷田三郎");
}

TEST_F(CardSideTest, UndoLocksNestAndAGroupIsOneStep) {
    Open(1);
    PCXDOC doc = document->GetActiveDoc();
    ASSERT_NE(PCX_GetEnableUndoStorage(doc), 0);
    {
        CUndoStorageLock outer(doc);
        {
            CUndoStorageLock inner(doc);
            EXPECT_EQ(PCX_GetEnableUndoStorage(doc), 0);
        }
        EXPECT_EQ(PCX_GetEnableUndoStorage(doc), 0) << "the inner lock gave back what it did not take";
        outer.Release();
        EXPECT_NE(PCX_GetEnableUndoStorage(doc), 0);
        PCX_SetEnableUndoStorage(doc, 0);
        outer.Release();  // a second release changes nothing
        EXPECT_EQ(PCX_GetEnableUndoStorage(doc), 0);
        PCX_SetEnableUndoStorage(doc, 1);
    }

    // Two frames made inside one scope go with one undo.
    {
        CUndoGroupScope scope(document.get());
        ASSERT_EQ(scope.Document(), doc);
        const std::int32_t text[2] = {6, 0};
        ASSERT_GT(PCX_CreateNewArea(doc, text), 0);
        ASSERT_GT(PCX_CreateNewArea(doc, text), 0);
    }
    ASSERT_EQ(PCX_GetAreaCount(doc), 2);
    EXPECT_EQ(PCX_Undo(doc), 1);
    EXPECT_EQ(PCX_GetAreaCount(doc), 0);
    // Without a card document a scope groups nothing.
    CUndoGroupScope none(nullptr);
    EXPECT_EQ(none.Document(), nullptr);
}

}  // namespace

namespace {

// The card pane in a plain framework window, with a card of frames opened
// into it: the sheet view's events reach the pane's handlers.
class CardPaneEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qn::pcx::RegisterCardViewControl();
        const std::filesystem::path file = dir.path() / std::filesystem::path(L"寒中見舞い.pcu");
        {
            pcxtest::CardFixture card;
            pcxtest::Request request(file);
            ASSERT_NE(PCX_SaveAs(card.doc, request.get(), 0), 0);
        }
        pcxtest::UseFixtureDictionary(dir);
        ASSERT_TRUE(host.CreateEx(0, "STATIC", "card host", WS_POPUP, 0, 0, 560, 760, nullptr, nullptr));
        pane = new CCardPane;
        ASSERT_TRUE(pane->Create(nullptr, "card", WS_CHILD | WS_VISIBLE, CFwRect(0, 0, 540, 740), &host, 1));
        ASSERT_TRUE(pane->OpenCardFileByPath(file.wstring()));
        doc = pane->GetCardDocument()->GetActiveDoc();
        view = pane->GetCardDocument()->GetCurrentSheetView();
        ASSERT_TRUE(doc && view);
        PcxDocumentData* data = PCX_GetDocumentData(doc);
        data->zoomByPercent = 1;
        data->zoomPercent = 100;
        host.ShowWindow(SW_SHOWNOACTIVATE);
        pctest::PumpPending();
        CFwOleControlSite* site = pane->m_pCtrlCont->FindSiteFromWindow(view);
        ASSERT_TRUE(site);
        control = qn::pcx::CardViewControl::From(site->GetDispatch());
        ASSERT_TRUE(control);
    }
    void TearDown() override { host.DestroyWindow(); }
    POINT Centre(int index) const {
        const PcxRect& r = PCX_GetAreaData(doc, index)->rect;
        const qn::pcx::PaintScale s = control->View().Scale();
        return {s.X((r.left + r.right) / 2), s.Y((r.top + r.bottom) / 2)};
    }

    static constexpr int kPicture = 3;
    static constexpr int kText = 4;
    SettingsTestRoot settings;
    pctest::TempDir dir;
    CFwWnd host;
    CCardPane* pane = nullptr;  // deletes itself with its window
    PCXDOC doc = nullptr;
    HWND view = nullptr;
    qn::pcx::CardViewControl* control = nullptr;
};

// Selecting every frame handles the selection once, not once per frame; a
// frame selected alone is handled as always.
TEST_F(CardPaneEventsTest, SelectingAllFramesHandlesTheSelectionOnce) {
    CCardEngineEvents* events = pane->GetEngineEvents();
    ASSERT_NE(events, nullptr);
    ASSERT_GE(PCX_GetAreaCount(doc), 3);
    PCX_ReleaseSelect(doc);
    int handled = events->GetSelectionsHandled();
    PCX_SelectArea(doc, kText, 1);
    EXPECT_EQ(events->GetSelectionsHandled(), handled + 1);
    PCX_ReleaseSelect(doc);
    handled = events->GetSelectionsHandled();
    pane->SelectAllFrames();
    EXPECT_EQ(events->GetSelectionsHandled(), handled + 1);
    for (int i = 0; i < PCX_GetAreaCount(doc); ++i)
        EXPECT_TRUE(PCX_IsSelected(doc, i)) << i;
    EXPECT_FALSE(pane->GetCardDocument()->HasFlag(CCardDocument::kSelectingAllFlag));
}

TEST_F(CardPaneEventsTest, TextEditingStartsAndEndsInThePane) {
    // A move first, so that the start of editing has an undo history to drop.
    const POINT from = Centre(kPicture);
    pctest::PostMouse(view, WM_LBUTTONDOWN, from, MK_LBUTTON);
    pctest::PostMouse(view, WM_MOUSEMOVE, POINT{from.x + 15, from.y + 10}, MK_LBUTTON);
    pctest::PostMouse(view, WM_MOUSEMOVE, POINT{from.x + 30, from.y + 20}, MK_LBUTTON);
    pctest::PostMouse(view, WM_LBUTTONUP, POINT{from.x + 30, from.y + 20});
    pctest::PumpPending();
    const PcxRect moved = PCX_GetAreaData(doc, kPicture)->rect;
    EXPECT_EQ(moved.left - 1000, control->View().Scale().Units(30));
    ASSERT_EQ(PCX_Undo(doc), 1);  // the pane recorded the move as one step
    EXPECT_EQ(PCX_GetAreaData(doc, kPicture)->rect.left, 1000);
    ASSERT_EQ(PCX_Redo(doc), 1);
    EXPECT_EQ(PCX_GetAreaData(doc, kPicture)->rect.left, moved.left);

    PCX_ReleaseSelect(doc);
    PCX_SelectArea(doc, kText, 1);
    const std::int32_t frameId = PCX_GetAreaData(doc, kText)->frameId;
    for (wchar_t ch : std::wstring(L"賀正"))
        ::PostMessageW(view, WM_CHAR, ch, 1);
    pctest::PumpPending();
    const CTextEditState* state = pane->GetEngineEvents()->GetTextEditState();
    ASSERT_TRUE(state) << "the start of editing reached the pane";
    EXPECT_EQ(state->frameId, frameId);
    EXPECT_EQ(state->direction, PCX_GetAreaData(doc, kText)->writingDirection);
    // Editing started with no history: undoing everything keeps the move.
    for (int i = 0; i < 10 && PCX_Undo(doc) == 1; ++i) {
    }
    EXPECT_EQ(PCX_GetAreaData(doc, kPicture)->rect.left, moved.left);
    ::PostMessageW(view, WM_CHAR, 0x1B, 1);
    pctest::PumpPending();
    EXPECT_EQ(pane->GetEngineEvents()->GetTextEditState(), nullptr);
}

TEST_F(CardPaneEventsTest, ThePaletteFollowsTheCaretOfCharacterFormattedText) {
    CCardEngineEvents* events = pane->GetEngineEvents();
    PcxAreaRecord* text = PCX_GetAreaData(doc, kText);
    AssignWideBuffer(text->frameText, L"謹賀新年");
    text->writingDirection = 2;
    ASSERT_TRUE(PCX_LayoutExecute(doc, kText));
    PCX_ReleaseSelect(doc);
    PCX_SelectArea(doc, kText, 1);

    // Plain text being typed has no palette: its commands would be refused.
    ::PostMessageW(view, WM_CHAR, L'賀', 1);
    pctest::PumpPending();
    ASSERT_TRUE(events->GetTextEditState());
    EXPECT_FALSE(events->GetTextEditState()->palette);
    EXPECT_FALSE(events->ShowCharFormatPalette());
    ::PostMessageW(view, WM_CHAR, 0x1B, 1);
    pctest::PumpPending();

    PCX_SetCharacterFormatFrame(doc, kText, 1);
    PCX_SetCharacterFormatMode(doc, 1);
    ASSERT_TRUE(PCX_GetCharacterFormatMode(doc));
    ::PostMessageW(view, WM_CHAR, L'正', 1);
    pctest::PumpPending();
    const CTextEditState* state = events->GetTextEditState();
    ASSERT_TRUE(state && state->palette && state->palette->IsOpen()) << "editing formatted text opens the palette";
    const std::size_t length = WideBufferText(PCX_GetAreaData(doc, kText)->frameText).size();
    ASSERT_GE(length, 2u);

    // A format given to the typed character reaches the palette through the
    // view's format event.
    ASSERT_EQ(qn::pcx::SetEditedTextSelection(pcxtest::DocOf(doc), kText, length - 1, length), 0u);
    PcxFormatValue italic{};
    italic.i = 1;
    ASSERT_EQ(PCX_SetCharacterFormatCommand(doc, 3, italic), 0);
    EXPECT_TRUE(state->palette->Shown().italic);
    // The caret moved before it: the character there is upright again.
    ::PostMessageW(view, WM_KEYDOWN, VK_LEFT, 1);
    ::PostMessageW(view, WM_KEYDOWN, VK_LEFT, 1);
    pctest::PumpPending();
    EXPECT_FALSE(state->palette->Shown().italic) << "the caret event refreshed the palette";

    // Closed, the mode goes on and the menu command opens it again.
    ::SendMessageW(state->palette->GetHwnd(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(state->palette->IsOpen());
    EXPECT_TRUE(PCX_GetCharacterFormatMode(doc));
    EXPECT_TRUE(events->ShowCharFormatPalette());
    EXPECT_TRUE(state->palette->IsOpen());
    const HWND palette = state->palette->GetHwnd();
    ::PostMessageW(view, WM_CHAR, 0x1B, 1);
    pctest::PumpPending();
    EXPECT_EQ(events->GetTextEditState(), nullptr);
    EXPECT_FALSE(::IsWindow(palette)) << "the palette goes with the editing";
}

}  // namespace

namespace {

TEST_F(CardSideTest, RestartedSheetIsEmptyWithTheSamePaperInTheSamePlace) {
    Open(1);
    Open(0);
    Open(1);
    document->SelectIndex(0);
    PCXDOC old = document->GetDoc(0);
    PcxDocumentData* record = PCX_GetDocumentData(old);
    record->paperId = 1;  // the reply card of the fixture dictionary
    record->documentDirection = 3;
    const std::int32_t text[2] = {6, 0};
    ASSERT_GT(PCX_CreateNewArea(old, text), 0);
    const int number = document->GetSheet(0)->GetNumber();

    std::uint32_t code = 0;
    ASSERT_EQ(document->RestartSheet(0, &code), 3) << std::hex << code;
    PCXDOC fresh = document->GetDoc(0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(PCX_GetAreaCount(fresh), 0);
    const PcxDocumentData& now = *PCX_GetDocumentData(fresh);
    EXPECT_EQ(now.side, 1);
    EXPECT_EQ(now.paperId, 1);
    EXPECT_EQ(now.documentDirection, 3);
    EXPECT_EQ(now.senderMode, 2);
    EXPECT_EQ(PCX_GetEditFlag(fresh), 0);
    EXPECT_EQ(document->GetActiveIndex(), 0);
    EXPECT_EQ(document->GetSheet(0)->GetNumber(), number);
    EXPECT_TRUE(document->GetSheet(0)->m_ready);
    EXPECT_EQ(PCX_Undo(fresh), 0) << "nothing of the start-up is undoable";
    EXPECT_EQ(document->RestartSheet(7), -1);
}

}  // namespace

namespace {

TEST_F(CardSideTest, PaperClassDecidesTheFrontToolBarCommands) {
    Open(0);
    PcxDocumentData* record = PCX_GetDocumentData(document->GetActiveDoc());
    struct Case {
        std::int32_t paperId;
        int paperClass;
        std::uint32_t disabled;  // of 0x0F80001A-D, bit 0 for A
    };
    // The fixture dictionary: 0 and 1 postcards, 5 an envelope; 3 is unused.
    const Case cases[] = {{0, 1, 0b1100}, {1, 1, 0b1100}, {5, 2, 0b0010}, {3, -1, 0}, {-1, -1, 0}};
    CQxCmdInfo info;
    CW2CmdStatus status;
    ASSERT_EQ(info.LoadDefaultTable(108), 0);
    ASSERT_TRUE(info.AttachStatus(&status));
    for (const Case& c : cases) {
        record->paperId = c.paperId;
        EXPECT_EQ(GetPaperClass(document->GetActiveDoc()), c.paperClass) << c.paperId;
        RefreshFrontPaperCommands(status, c.paperClass);
        for (std::uint32_t bit = 0; bit < 4; ++bit)
            EXPECT_EQ(status.IsConditionSet(0x0F80001A + bit), (c.disabled >> bit) & 1) << c.paperId << " " << bit;
    }
    RefreshFrontPaperCommands(status, 3);
    EXPECT_EQ(status.IsConditionSet(0x0F80001A), 1);
    EXPECT_EQ(status.IsConditionSet(0x0F80001B), 0);
    info.DetachStatus();
    EXPECT_EQ(GetPaperClass(nullptr), -1);
}

// The command states that follow the selection: the current frame's type,
// whether any selected frame may be copied or has the common settings, the
// decoration whose shape the text follows, the frame of the record's own
// item 45, the stamp told from other object frames, and whether the
// selection holds an object (a picture among the selected frames counts).
TEST(SelectionStates, FollowTheSelectedFramesAndTheCurrentOne) {
    constexpr std::uint32_t kTextType = 0x0F80000C, kPictureType = 0x0F80000D, kObjectType = 0x0F80000F,
                            kNameType = 0x0F800011, kItemType = 0x0F800015, kNoneSelected = 0x0F800017,
                            kNothingCopyable = 0x0F80004B, kNoCommonSettings = 0x0F80004C, kStampType = 0x0F80005C,
                            kPlainText = 0x0F80005E, kItem45 = 0x0F800060, kTextFollowsShape = 0x0F800061,
                            kHoldsObject = 0x01010011;
    pctest::TempDir dir;
    pcxtest::UseFixtureDictionary(dir);
    pcxtest::CardFixture card;
    PCXDOC doc = card.doc;
    constexpr int kName = 2, kPicture = 3, kText = 4, kItem = 5;
    // A text frame whose balloon's shape its text follows, and a frame of the record's own item 45.
    const int balloon = card.AddArea(6, {1000, 4800, 5200, 7400});
    PcxAreaRecord* r = PCX_GetAreaData(doc, balloon);
    pcxtest::Assign(r->frameText, u"謹賀新年");
    r->decorationOn = 1;
    r->decorationShape = 5;
    r->flags |= 0x4;
    const int own = card.AddArea(9, {1000, 9000, 9000, 9800});
    PcxElementList& list = PCX_GetAreaData(doc, own)->elementList;
    list.elementCount = 1;
    list.elements = static_cast<PcxListElement*>(std::calloc(1, sizeof(PcxListElement)));
    list.elements[0] = {-1, 45, 0, nullptr, nullptr};
    int stamp = -1;
    ASSERT_EQ(InsertStampControl(doc, DefaultStampSettings(), stamp), 0u);

    struct Case {
        const char* name;
        std::vector<int> selected;  // the last one carries the selection
        std::vector<std::uint32_t> set, clear;
        int type;
        bool personal;
    };
    const Case cases[] = {
        {"nothing", {}, {kNoneSelected, kNothingCopyable, kNoCommonSettings}, {kTextType, kNameType, kHoldsObject}, -1, false},
        {"picture", {kPicture}, {kPictureType, kHoldsObject}, {kNothingCopyable, kNoCommonSettings, kNoneSelected}, 5, false},
        {"addressee name", {kName}, {kNameType, kNothingCopyable}, {kNoCommonSettings, kPictureType}, 2, false},
        {"name and picture", {kName, kPicture}, {kPictureType, kHoldsObject}, {kNothingCopyable, kNameType}, 5, false},
        {"picture and name", {kPicture, kName}, {kNameType, kHoldsObject}, {kNothingCopyable}, 2, false},
        {"plain text", {kText}, {kTextType, kPlainText}, {kTextFollowsShape, kNothingCopyable, kHoldsObject}, 6, false},
        {"balloon", {balloon}, {kTextType, kTextFollowsShape}, {kItem45}, 6, false},
        {"inserted item", {kItem}, {kItemType}, {kItem45, kNothingCopyable}, 9, true},
        {"own item 45", {own}, {kItemType, kItem45}, {kTextFollowsShape}, 9, true},
        {"stamp", {stamp}, {kStampType}, {kObjectType, kNoneSelected, kHoldsObject}, 8, false},
    };
    CQxCmdInfo info;
    CW2CmdStatus status;
    ASSERT_EQ(info.LoadDefaultTable(108), 0);
    ASSERT_TRUE(info.AttachStatus(&status));
    // The card's view context, where the library's selection states are kept.
    QxContextRequest view;
    view.owner = info.GetLibraryGroup();
    view.kind = 3;
    view.viewKey = view.documentKey = 1;
    ASSERT_GT(status.FindOrCreateContext(view), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PCX_ReleaseSelect(doc);
        for (int index : c.selected)
            PCX_SelectArea(doc, index, 1);
        CurrentFrameKind current;
        {
            CCmdStateBatch batch(&status);
            current = RecordSelectionStates(doc, batch);
        }
        EXPECT_EQ(current.type, c.type);
        EXPECT_EQ(current.personal, c.personal);
        EXPECT_EQ(current.noneSelected, c.selected.empty());
        for (std::uint32_t id : c.set)
            EXPECT_EQ(status.IsConditionSet(id), 1) << std::hex << id;
        for (std::uint32_t id : c.clear)
            EXPECT_EQ(status.IsConditionSet(id), 0) << std::hex << id;
    }
    info.DetachStatus();
}

// The postcard page's あり/なし: the commands that need a sender and those
// that need none change places, and again back.
TEST(SenderCommands, TheSenderChoiceSwapsTheSenderCommandPair) {
    constexpr std::uint32_t kNeedsNoSender = 0x0F800016, kNeedsSender = 0x0F800019;
    CQxCmdInfo info;
    CW2CmdStatus status;
    ASSERT_EQ(info.LoadDefaultTable(108), 0);
    ASSERT_TRUE(info.AttachStatus(&status));
    for (const bool withSender : {false, true, false}) {
        const int before = status.GetRefreshCount();
        SwapSenderCommands(status, withSender);
        EXPECT_EQ(status.IsConditionSet(kNeedsSender), withSender ? 0 : 1) << withSender;
        EXPECT_EQ(status.IsConditionSet(kNeedsNoSender), withSender ? 1 : 0) << withSender;
        EXPECT_EQ(status.GetRefreshCount(), before + 1) << "one refresh for the pair";
    }
    info.DetachStatus();
}

}  // namespace

namespace {

TEST(CardStripLayout, TheTextAndTheThirdBarMakeRoomByWidthAndMode) {
    struct Case {
        int width;
        bool wide;  // the back-design mode
        bool printPanel;
        int thirdLeft;
        int thirdWidth;
        bool textShown;
    };
    const Case cases[] = {
        {400, false, false, 375, 23, true},  {277, false, false, 252, 23, true}, {276, false, false, 251, 23, false},
        {217, false, false, 192, 23, false}, {150, false, false, 192, 23, false}, {323, true, false, 252, 69, true},
        {322, true, false, 251, 69, false},  {263, true, false, 192, 69, false}, {400, false, true, 375, 23, false},
    };
    for (const Case& c : cases) {
        const CCardStrip::Placement placed = CCardStrip::Layout(c.width, 26, c.wide, c.printPanel);
        EXPECT_EQ(placed.bars[2].left, c.thirdLeft) << c.width << (c.wide ? " wide" : "");
        EXPECT_EQ(placed.bars[2].right - placed.bars[2].left, c.thirdWidth) << c.width;
        EXPECT_EQ(placed.textShown, c.textShown) << c.width << (c.wide ? " wide" : "");
        EXPECT_EQ(placed.bars[0].top, 2);  // (26 - 22) / 2
        EXPECT_EQ(placed.bars[1].left, 61);
    }
    const CCardStrip::Placement placed = CCardStrip::Layout(400, 26, false, false);
    EXPECT_EQ(placed.textLeft, 192);
    EXPECT_EQ(placed.textWidth, 375 - 192);
}

TEST_F(CardPaneEventsTest, CtrlDragCopiesTheFrameWithItsTextAndPicture) {
    struct Case {
        const char* name;
        int source;
    };
    for (const Case c : {Case{"text", kText}, Case{"picture", kPicture}}) {
        SCOPED_TRACE(c.name);
        const int count = PCX_GetAreaCount(doc);
        const PcxAreaRecord before = *PCX_GetAreaData(doc, c.source);
        const std::wstring sourceText(reinterpret_cast<const wchar_t*>(before.frameText.text),
                                      static_cast<std::size_t>(before.frameText.length));
        PCX_ReleaseSelect(doc);
        const POINT from = Centre(c.source);
        pctest::PostMouse(view, WM_LBUTTONDOWN, from, MK_LBUTTON | MK_CONTROL);
        pctest::PostMouse(view, WM_MOUSEMOVE, POINT{from.x + 20, from.y + 15}, MK_LBUTTON | MK_CONTROL);
        pctest::PostMouse(view, WM_MOUSEMOVE, POINT{from.x + 40, from.y + 30}, MK_LBUTTON | MK_CONTROL);
        pctest::PostMouse(view, WM_LBUTTONUP, POINT{from.x + 40, from.y + 30}, MK_CONTROL);
        pctest::PumpPending();
        ASSERT_EQ(PCX_GetAreaCount(doc), count + 1);
        const PcxAreaRecord* copy = PCX_GetAreaData(doc, count);
        EXPECT_EQ(copy->areaType, before.areaType);
        EXPECT_NE(copy->frameId, before.frameId);
        EXPECT_EQ(copy->areaNumber, PCX_GetDocumentData(doc)->areaCounts[before.areaType] - 1);
        const std::int32_t dx = control->View().Scale().Units(40), dy = control->View().Scale().Units(30);
        EXPECT_EQ(copy->rect.left, before.rect.left + dx);
        EXPECT_EQ(copy->rect.top, before.rect.top + dy);
        EXPECT_EQ(copy->rect.right - copy->rect.left, before.rect.right - before.rect.left);
        // Its own copy of the text: the same words in another buffer.
        EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(copy->frameText.text),
                               static_cast<std::size_t>(copy->frameText.length)),
                  sourceText);
        EXPECT_NE(copy->frameText.text, PCX_GetAreaData(doc, c.source)->frameText.text);
        EXPECT_EQ(copy->writingDirection, before.writingDirection);
        if (c.source == kPicture) {
            PcxSize original{}, copied{};
            ASSERT_EQ(PCX_GetPictureSize(doc, c.source, &original), 0);
            ASSERT_EQ(PCX_GetPictureSize(doc, count, &copied), 0);
            EXPECT_EQ(copied.cx, original.cx);
            EXPECT_EQ(copied.cy, original.cy);
        }
        // The source stays where it was; one undo takes the copy away.
        EXPECT_EQ(PCX_GetAreaData(doc, c.source)->rect.left, before.rect.left);
        EXPECT_EQ(PCX_IsSelected(doc, count), 1);
        ASSERT_EQ(PCX_Undo(doc), 1);
        EXPECT_EQ(PCX_GetAreaCount(doc), count);
    }
}

TEST_F(CardPaneEventsTest, EachFrameTellsWhatItIsInItsTip) {
    // Points on each frame clear of the frames above it; the last one is bare paper.
    struct Case {
        std::int32_t x, y;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {9100, 1600, L"宛先郵便番号"}, {8000, 8000, L"宛先住所"}, {5000, 6000, L"宛先氏名"},
        {3000, 10500, L"絵や写真"}, {2000, 2000, L"文章"}, {9800, 14600, L""},
    };
    const qn::pcx::PaintScale s = control->View().Scale();
    for (const Case& c : cases)
        EXPECT_EQ(control->View().TipTextAt(POINT{s.X(c.x), s.Y(c.y)}), c.tip) << c.x << "," << c.y;
}

TEST_F(CardPaneEventsTest, AnObjectTakenInByTheViewBecomesAnObjectFrame) {
    CCardEngineEvents* events = pane->GetEngineEvents();
    const int count = PCX_GetAreaCount(doc);
    // The view names the rectangle top, left, bottom, right.
    ASSERT_TRUE(events->OnCreateObjectFrameEvent(100, 9001, 2000, 1500, 6000, 7500));
    ASSERT_EQ(PCX_GetAreaCount(doc), count + 1);
    const PcxAreaRecord* area = PCX_GetAreaData(doc, count);
    EXPECT_EQ(area->areaType, 8);
    EXPECT_EQ(area->frameId, 9001);
    EXPECT_EQ(area->decorationOn, 0);
    const auto expectPlace = [](const PcxRect& r) {
        EXPECT_EQ(r.left, 1500);
        EXPECT_EQ(r.top, 2000);
        EXPECT_EQ(r.right, 7500);
        EXPECT_EQ(r.bottom, 6000);
    };
    expectPlace(area->rect);
    // Backed up: the rectangle holds where the view asks for it.
    PcxRect shown{};
    ASSERT_EQ(PCX_GetFrameRectZuri(doc, count, &shown), 1);
    expectPlace(shown);

    // A tip for a frame id that no area has: none, and the text stays empty.
    BSTR text = nullptr;
    VARIANT out;
    ::VariantInit(&out);
    out.vt = VT_BYREF | VT_BSTR;
    out.pbstrVal = &text;
    EXPECT_FALSE(events->OnFrameTipTextEvent(100, 424242, &out));
    EXPECT_EQ(text, nullptr);
    // The object frame has no tip of its own either.
    EXPECT_FALSE(events->OnFrameTipTextEvent(100, 9001, &out));
    EXPECT_TRUE(events->OnFrameTipTextEvent(100, PCX_GetAreaData(doc, 2)->frameId, &out));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, L"宛先氏名");
    ::SysFreeString(text);
}

TEST(FrameTips, InsertedItemFramesNameTheirItems) {
    const auto names = [](int item) -> std::wstring {
        switch (item) {
        case 14: return L"氏名";
        case 34: return L"住所1";
        case 46: return L"会社名";
        default: return L"";
        }
    };
    PcxListElement address[] = {{-1, 14, 0, nullptr, nullptr}, {-1, 46, 0, nullptr, nullptr},
                                {-1, 34, 2, nullptr, nullptr}};
    PcxChar self[] = L"本人", company[] = L"勤務先（髙橋商店）";
    PcxListElement sender[] = {{0, 1, 0, nullptr, self}, {1, 3, 0, nullptr, company}};
    struct Case {
        PcxListElement* elements;
        int count;
        const wchar_t* tip;
    };
    const Case cases[] = {
        {address, 3, L"住所録項目：氏名＋会社名＋住所1"},
        {address, 1, L"住所録項目：氏名"},
        {sender, 2, L"差出人項目：本人＋勤務先（髙橋商店）"},
        {address, 0, L""},
    };
    for (const Case& c : cases) {
        PcxAreaRecord area{};
        area.areaType = 9;
        area.elementList.elements = c.elements;
        area.elementList.elementCount = c.count;
        EXPECT_EQ(FrameTipText(area, names), c.tip) << c.count;
    }
    // Embedded objects have none.
    PcxAreaRecord object{};
    object.areaType = 8;
    EXPECT_EQ(FrameTipText(object, names), L"");
}

// A small picture file: an 8 x 6 pixel 24-bit bitmap of one colour.
void WritePictureFile(const std::filesystem::path& path) {
    constexpr int kWidth = 8, kHeight = 6, kRow = kWidth * 3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = kWidth;
    info.biHeight = kHeight;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + kRow * kHeight;
    std::string pixels(kRow * kHeight, '\0');
    for (int i = 0; i < kRow * kHeight; i += 3)
        pixels[static_cast<std::size_t>(i)] = static_cast<char>(0xC0);  // blue
    FILE* out = _wfopen(path.c_str(), L"wb");
    ASSERT_TRUE(out);
    fwrite(&file, sizeof(file), 1, out);
    fwrite(&info, sizeof(info), 1, out);
    fwrite(pixels.data(), 1, pixels.size(), out);
    fclose(out);
}

// Files dropped on the sheet view at a point in engine units, as the shell
// drops them (WM_DROPFILES with a DROPFILES block).
void DropFiles(HWND view, const qn::pcx::PaintScale& scale, const std::vector<std::filesystem::path>& files,
               int x, int y) {
    std::wstring list;
    for (const auto& f : files)
        list += f.wstring() + L'\0';
    list += L'\0';
    HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = POINT{scale.X(x), scale.Y(y)};
    drop->fWide = TRUE;
    std::memcpy(drop + 1, list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    PostMessageW(view, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
    pctest::PumpPending();
}

// Picture files dropped on the card: each becomes a picture frame at the
// drop point, the next 500 units right and down; one dropped on a selected
// picture frame replaces its picture instead, and beside it adds a frame.
TEST_F(CardPaneEventsTest, DroppedPictureFilesAddOrReplacePictureFrames) {
    const std::filesystem::path pictures[] = {dir.path() / L"初日の出.bmp", dir.path() / L"門松.BMP",
                                              dir.path() / L"鏡餅 2027.bmp"};
    for (const auto& p : pictures)
        WritePictureFile(p);
    const qn::pcx::PaintScale scale = control->View().Scale();
    auto pictureFrames = [&] {
        std::vector<int> found;
        for (int i = 0, n = PCX_GetAreaCount(doc); i < n; ++i)
            if (PCX_GetAreaData(doc, i)->areaType == 5)
                found.push_back(i);
        return found;
    };
    const std::vector<int> before = pictureFrames();
    ASSERT_FALSE(before.empty());

    // Three at once with nothing selected: three new frames, stepped.
    PCX_ReleaseSelect(doc);
    DropFiles(view, scale, {pictures[0], pictures[1], pictures[2]}, 2000, 6000);
    std::vector<int> after = pictureFrames();
    ASSERT_EQ(after.size(), before.size() + 3);
    const PcxAreaRecord* added[3];
    for (int i = 0; i < 3; ++i) {
        added[i] = PCX_GetAreaData(doc, after[before.size() + static_cast<std::size_t>(i)]);
        EXPECT_EQ(WideBufferText(added[i]->frameText), pictures[i].wstring()) << i;
    }
    EXPECT_NEAR(added[0]->rect.left, 2000, 30);
    EXPECT_NEAR(added[0]->rect.top, 6000, 30);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(added[i]->rect.left - added[i - 1]->rect.left, 500) << i;
        EXPECT_EQ(added[i]->rect.top - added[i - 1]->rect.top, 500) << i;
    }

    // One onto the selected picture frame: its picture changes, no frame added.
    const int target = kPicture;
    ASSERT_EQ(PCX_GetAreaData(doc, target)->areaType, 5);
    PCX_ReleaseSelect(doc);
    PCX_SelectArea(doc, target, 1);
    const PcxRect r = PCX_GetAreaData(doc, target)->rect;
    const std::size_t frames = pictureFrames().size();
    DropFiles(view, scale, {pictures[1]}, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(pictureFrames().size(), frames);
    EXPECT_EQ(WideBufferText(PCX_GetAreaData(doc, target)->frameText), pictures[1].wstring());

    // Beside the selected frame: a new frame, the selected one kept.
    PCX_ReleaseSelect(doc);
    PCX_SelectArea(doc, target, 1);
    DropFiles(view, scale, {pictures[2]}, r.right + 800, r.bottom + 800);
    EXPECT_EQ(pictureFrames().size(), frames + 1);
    EXPECT_EQ(WideBufferText(PCX_GetAreaData(doc, target)->frameText), pictures[1].wstring());
    pctest::SaveScreenshot(pctest::CaptureClient(view), "frames-dropped-pictures");
}

TEST_F(CardPaneEventsTest, TheViewSitsBetweenTheTabsAndTheCardStrip) {
    CCardStrip* strip = pane->GetCardStrip();
    ASSERT_TRUE(strip);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(::GetDlgCtrlID(strip->GetBar(n)), static_cast<int>(CCardStrip::kFirstBarId) + n);
    pane->MoveWindow(0, 0, 500, 700);
    RECT viewRect{}, stripRect{};
    ::GetWindowRect(view, &viewRect);
    ::GetWindowRect(strip->m_hWnd, &stripRect);
    ::MapWindowPoints(nullptr, pane->m_hWnd, reinterpret_cast<POINT*>(&viewRect), 2);
    ::MapWindowPoints(nullptr, pane->m_hWnd, reinterpret_cast<POINT*>(&stripRect), 2);
    EXPECT_EQ(viewRect.top, CCardPane::kTabStripHeight);
    EXPECT_EQ(viewRect.bottom, stripRect.top);
    EXPECT_EQ(stripRect.bottom, 700);
    EXPECT_EQ(stripRect.right, 500);
    // The strip moves its text box as a window, so it must stay one in the
    // program's classic mode (where a plain label is drawn by the dialog).
    HWND text = ::GetDlgItem(strip->m_hWnd, CCardStrip::kTextId);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(::IsWindowVisible(text));
    RECT textRect{};
    ::GetWindowRect(text, &textRect);
    ::MapWindowPoints(nullptr, strip->m_hWnd, reinterpret_cast<POINT*>(&textRect), 2);
    EXPECT_EQ(textRect.left, 192);
    EXPECT_EQ(textRect.right, 500 - 25);
}

}  // namespace

namespace {

// A stamp frame resized by its corner in the view: the texts grow with the
// frame, and the frame takes the grown stamp's own size at the same place.
TEST_F(CardPaneEventsTest, AStampResizedByItsCornerScalesItsTexts) {
    qn::ctl::StampSettings settings = DefaultStampSettings();
    settings.slots[1].text = u"三重県四日市市芝田1丁目2番3号";
    settings.slots[3].text = u"𠮷田 三郎";
    int stamp = -1;
    ASSERT_EQ(InsertStampControl(doc, settings, stamp), 0u);
    const PcxRect before = PCX_GetAreaData(doc, stamp)->rect;
    const qn::pcx::PaintScale s = control->View().Scale();
    const POINT centre{s.X((before.left + before.right) / 2), s.Y((before.top + before.bottom) / 2)};
    pctest::PostMouse(view, WM_LBUTTONDOWN, centre, MK_LBUTTON);
    pctest::PostMouse(view, WM_LBUTTONUP, centre);
    pctest::PumpPending();
    ASSERT_TRUE(PCX_IsSelected(doc, stamp));

    // The bottom-right handle pulled out by the stamp's width: the corner keeps the proportions.
    const POINT corner{s.X(before.right), s.Y(before.bottom)};
    const int grow = s.X(before.right) - s.X(before.left);
    pctest::PostMouse(view, WM_LBUTTONDOWN, corner, MK_LBUTTON);
    pctest::PostMouse(view, WM_MOUSEMOVE, POINT{corner.x + grow / 2, corner.y + grow}, MK_LBUTTON);
    pctest::PostMouse(view, WM_MOUSEMOVE, POINT{corner.x + grow, corner.y + 2 * grow}, MK_LBUTTON);
    pctest::PostMouse(view, WM_LBUTTONUP, POINT{corner.x + grow, corner.y + 2 * grow});
    pctest::PumpPending();

    const auto after = StampSettingsOf(doc, stamp);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->slots[3].text, u"𠮷田 三郎");
    // About twice the size: the drag is whole pixels.
    for (std::size_t i = 0; i < qn::ctl::kStampSlots; ++i)
        EXPECT_NEAR(after->slots[i].charSize, 2 * settings.slots[i].charSize, settings.slots[i].charSize / 10) << i;
    const PcxRect& r = PCX_GetAreaData(doc, stamp)->rect;
    EXPECT_EQ(r.left, before.left);
    EXPECT_EQ(r.top, before.top);
    const qn::pcx::text::StampSize natural = qn::pcx::text::StampNaturalSize(*after, qn::pcx::text::EngineMetrics());
    EXPECT_EQ(r.right - r.left, natural.width);
    EXPECT_EQ(r.bottom - r.top, natural.height);
}

}  // namespace
