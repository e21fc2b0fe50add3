// The postal-code box correction (dialog 2003 with its two pages) on a card
// filled from 髙橋 一郎's record: the lengths shown, what OK refuses and what
// the command writes into the paper and the card.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AddresseeSideFixture.h"
#include "WindowTestKit.h"
#include "card/format/ZipFramePosDlg.h"
#include "layout/core/Engine.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"

using addresseetest::AddresseeSide;

namespace {

// Postcards with both sides' boxes (as the shipped dictionary has them),
// envelopes with the addressee's only (flap at position 0 and 2), and a
// label sheet with none.
constexpr char kPapers[] =
    "[0]\n0 = \"はがき\"\n1 = \"通常はがき\"\n5 = 10000 14800\n6 = -1\n"
    "7 = 4430 1200 800 130 570 190 570 110 800\n8 = -1\n9 = 550 12275 650 0 400 100 400 0 650\n"
    "20 = 1\n21 = 1\n35 = 10\nbehavior31 = 1\n"
    "[5]\n0 = \"封筒\"\n1 = \"長形3号\"\n5 = 12000 23500\n"
    "7 = 6360 1200 800 130 570 290 540 140 800\n20 = 1\n21 = 0\n24 = 0\n35 = 30\nbehavior31 = 4\n"
    "[6]\n0 = \"封筒\"\n1 = \"洋形2号\"\n5 = 11400 16200\n"
    "7 = 6360 1200 800 130 570 290 540 140 800\n20 = 1\n21 = 0\n24 = 2\n35 = 35\nbehavior31 = 4\n"
    "[7]\n0 = \"タック\"\n1 = \"A4 12面\"\n5 = 21000 29700\n20 = 1\n21 = 0\n35 = 40\n";

// The boxes' lines, as the message table holds them (code page 932).
std::vector<std::string> g_shown;

// The message table's text is in code page 932, so expected phrases are turned into the same bytes
// before searching. A kanji or kana takes two bytes there, so はみ出します becomes twelve. If the
// conversion fails or needs more than 255 bytes, n is 0 and the result is empty.
std::string Cp932(const std::wstring& text) {
    char bytes[256] = {};
    const int n = ::WideCharToMultiByte(932, 0, text.c_str(), static_cast<int>(text.size()), bytes, 255, nullptr, nullptr);
    return std::string(bytes, static_cast<std::size_t>(n > 0 ? n : 0));
}

// Called for each message box while it is open. It joins the lines without breaks, so a phrase is
// found even when it runs over a line end, and posts the OK instead of sending it, so the box
// handles it in its own loop after this returns.
void Close(HWND box, const MessageBoxData& data) {
    std::string text;
    for (int i = 0; i < data.lineCount; ++i)
        text += data.lines[i].GetString();
    g_shown.push_back(text);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Answers the modal dialog from a timer on the test's thread: the addressee
// boxes 40 mm from the left, OK.
bool g_answered = false;
void CALLBACK MoveTheAddresseeBoxes(HWND, UINT, UINT_PTR, DWORD) {
    // The timer may tick before the dialog is there, and ticks again after it was answered. Both
    // cases return without doing anything, so the answer is given once.
    HWND dialogWindow = ::FindWindowW(nullptr, L"郵便番号枠の位置補正");
    if (!dialogWindow || g_answered)
        return;
    // Set before the text and the OK go out, so a tick that comes while the dialog is closing does
    // not answer it again.
    g_answered = true;
    ::SetWindowTextW(pctest::FindDescendantById(dialogWindow, 9032), L"40.0");
    ::PostMessageW(dialogWindow, WM_COMMAND, IDOK, 0);
}

class ZipFrameCorrection : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's own papers are put in place before the record is filled in, so the expected
        // numbers come from kPapers. A negative area index would mean that the card got no
        // postal-code frame.
        side.UsePapers(kPapers);
        side.Fill(side.AddRecord({{14, u"髙橋　一郎"}, {16, u"様"}, {33, u"514-0006"},
                                  {34, u"三重県津市広明町13番地"}}));
        ASSERT_GE(side.AreaOf(0), 0);
        // Tables left from elsewhere are freed first, so the messages come from the one loaded
        // here. AddMessageTable returns 0 on success. The observer is set last, when the texts it
        // will collect are available.
        FreeMessageTables();
        ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
        g_shown.clear();
        SetMessageBoxObserver(&Close);
    }
    void TearDown() override {
        // Without this the observer would go on closing message boxes in later tests.
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
    }
    void Open() {
        dialog = std::make_unique<CZipFramePosDlg>(side.Doc());
        ASSERT_TRUE(dialog->Create(nullptr));
    }
    // Side 0 is the addressee's page and side 1 the sender's. The window is null when the paper
    // has no boxes for that side.
    HWND Page(int pageSide) { return dialog->Page(pageSide).Window(); }
    static std::wstring Text(HWND page, int id) {
        wchar_t text[64] = {};
        ::GetDlgItemTextW(page, id, text, 64);
        return text;
    }
    static void Type(HWND page, int id, const wchar_t* text) { ::SetDlgItemTextW(page, id, text); }
    // Sends the click notice alone and does not change the tick of a check box. A test that ticks
    // one therefore calls CheckDlgButton first and Click after it.
    static void Click(HWND window, int id) {
        ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
    }
    std::vector<std::wstring> Shown(HWND page) {
        std::vector<std::wstring> texts;
        for (int id : CBoxPositionPage::kFields)
            texts.push_back(Text(page, id));
        return texts;
    }
    // Changes the paper in the document record without filling the card again. It has to be called
    // before the dialog is built to have an effect on what the dialog offers.
    void SetPaper(int paperId) { PCX_GetDocumentData(side.Doc())->paperId = paperId; }

    AddresseeSide side;
    std::unique_ptr<CZipFramePosDlg> dialog;
};

TEST(BoxLengths, AreShownAndReadWithoutRounding) {
    struct Case {
        const wchar_t* typed;
        bool ok;
        std::int32_t value;
    };
    // Lengths are in millimetres with up to two decimals, stored in hundredths, and full-width
    // digits count as ordinary ones. 1.234 is refused because it could not be kept without
    // rounding; a unit, a second point, an empty field and a number too large are refused as well.
    const Case cases[] = {
        {L"44.3", true, 4430},  {L"18.75", true, 1875}, {L"12", true, 1200},   {L"４４．３", true, 4430},
        {L"0.05", true, 5},     {L"-1.5", true, -150},  {L"", false, 0},       {L"1.2.3", false, 0},
        {L"12mm", false, 0},    {L"1.234", false, 0},   {L"999999", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = 0;
        ASSERT_EQ(ParseBoxLength(c.typed, value), c.ok) << testing::PrintToString(std::wstring(c.typed));
        // The number is compared only when the text was accepted; for refused text the test asks
        // nothing of it.
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
    // Whatever the dialog shows must be read back as the same number, or pressing OK on an
    // untouched field would shift the boxes. 1875 and 5 need the second decimal, and -150 the
    // sign.
    for (std::int32_t value : {4430, 1875, 5, 0, 12275, -150}) {
        std::int32_t back = 0;
        ASSERT_TRUE(ParseBoxLength(FormatBoxLength(value), back));
        EXPECT_EQ(back, value) << "shown as " << testing::PrintToString(FormatBoxLength(value));
    }
}

TEST(BoxLengths, FitOnTheCardOrNot) {
    const RECT postcard{0, 0, 10000, 14800};
    const BoxPositions standard{{4430, 1200, 800, 130, 570, 190, 570, 110, 800}};
    EXPECT_TRUE(CheckZipFrameFits(standard, 7, postcard));
    BoxPositions right = standard;
    // The boxes take 3 * 570 + 2 * 130 + 190 + 4 * 570 + 3 * 110 = 4770, so the left edge may be
    // at most 10000 - 4770 = 5230. That still fits, and one hundredth more does not.
    right.values[0] = 10000 - (3 * 570 + 2 * 130 + 190 + 4 * 570 + 3 * 110);
    EXPECT_TRUE(CheckZipFrameFits(right, 7, postcard)) << "the last box on the right edge";
    right.values[0] += 1;
    EXPECT_FALSE(CheckZipFrameFits(right, 7, postcard));
    // Two boxes and their gaps less save 2 * 570 + 2 * 110 = 1360, so the position just refused
    // for seven digits has room again for five.
    EXPECT_TRUE(CheckZipFrameFits(right, 5, postcard)) << "five digits have two boxes fewer";
    BoxPositions low = standard;
    // 14000 + 800 is exactly the card's height of 14800 and still fits. Making the second group's
    // boxes one hundredth taller, in values[8], puts them over the edge although the first group
    // still fits.
    low.values[1] = 14000;
    EXPECT_TRUE(CheckZipFrameFits(low, 7, postcard));
    low.values[8] = 801;
    EXPECT_FALSE(CheckZipFrameFits(low, 7, postcard)) << "the taller group counts";
    BoxPositions left = standard;
    // The right end is well inside the card here, so this refusal comes from the left edge alone.
    left.values[0] = -10;
    EXPECT_FALSE(CheckZipFrameFits(left, 7, postcard));
}

// The addressee page starts where the frame is on the card, the sender page
// shows the boxes' distance from the bottom edge.
TEST_F(ZipFrameCorrection, PagesShowThePapersBoxesInMillimetres) {
    Open();
    EXPECT_EQ(Text(dialog->Window(), CZipFramePosDlg::kPaperName), L"通常はがき");
    const PcxRect frame = PCX_GetAreaData(side.Doc(), side.AreaOf(0))->rect;
    EXPECT_EQ(Text(Page(0), 9032), FormatBoxLength(frame.left));
    EXPECT_EQ(Text(Page(0), 9033), FormatBoxLength(frame.top));
    EXPECT_EQ(Text(Page(0), 9036), L"8.0");
    // 148.0 - 122.75 - 6.5 mm
    EXPECT_EQ(Text(Page(1), 9033), L"18.75");
    // The distance from the left edge is shown as it is stored, 550 as 5.5; on the sender page it
    // is the vertical position that is turned round.
    EXPECT_EQ(Text(Page(1), 9032), L"5.5");
}

TEST_F(ZipFrameCorrection, UntickingTheDetailsHidesSevenLengthsAndKeepsThem) {
    Open();
    HWND page = Page(0);
    ::CheckDlgButton(page, CBoxPositionPage::kDetailed, BST_CHECKED);
    Click(page, CBoxPositionPage::kDetailed);
    Type(page, 9037, L"6.0");
    ::CheckDlgButton(page, CBoxPositionPage::kDetailed, BST_UNCHECKED);
    Click(page, CBoxPositionPage::kDetailed);
    // Reads the control's own style bit. IsWindowVisible would also be false when a parent window
    // is hidden, which would tell nothing about the tick box.
    const auto shown = [page](int id) { return (::GetWindowLongW(::GetDlgItem(page, id), GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_TRUE(shown(9032));
    EXPECT_TRUE(shown(9033));
    // The first two fields, left and top, stay in view. The other seven of the nine are hidden.
    for (int i = 2; i < BoxPositions::kCount; ++i)
        EXPECT_FALSE(shown(CBoxPositionPage::kFields[i])) << i;
    BoxPositions read;
    ASSERT_TRUE(dialog->Page(0).ReadValues(read));
    // Field 9037 is values[4], and the 6.0 typed before hiding is still there as 600. Hiding a
    // field must not bring back the paper's length.
    EXPECT_EQ(read.values[4], 600) << "a hidden length is still read";
    // The choice is kept for the next time on OK.
    ::CheckDlgButton(page, CBoxPositionPage::kDetailed, BST_CHECKED);
    Click(page, CBoxPositionPage::kDetailed);
    // The box is ticked again but the stored choice is still 0: it is written by OK and not by the
    // click. Each check builds a new profile object, which reads the store.
    EXPECT_EQ(CBoxPositionProfile(19).detailed, 0);
    Click(dialog->Window(), IDOK);
    EXPECT_EQ(dialog->Result(), IDOK);
    EXPECT_EQ(CBoxPositionProfile(19).detailed, 1);
    EXPECT_EQ(dialog->Positions(kAddresseeBoxes).values[4], 600);
}

// 標準に戻す on the sender page and OK give the paper's own record back.
TEST_F(ZipFrameCorrection, StandardValuesComeBackExactlyOnTheSenderPage) {
    Open();
    HWND page = Page(1);
    Type(page, 9033, L"20");
    Click(page, CBoxPositionPage::kStandard);
    // The paper's own position is back in the field, still counted from the bottom edge.
    EXPECT_EQ(Text(page, 9033), L"18.75");
    Click(dialog->Window(), IDOK);
    ASSERT_EQ(dialog->Result(), IDOK);
    // The values equal the paper's again, yet the page counts as changed because it was worked on,
    // so its boxes are written.
    ASSERT_TRUE(dialog->Changed(kSenderBoxes));
    EXPECT_FALSE(dialog->Changed(kAddresseeBoxes)) << "the untouched page is not written";
    const BoxPositions& r = dialog->Positions(kSenderBoxes);
    const std::vector<std::int32_t> got(r.values, r.values + 9);
    // The 18.75 mm from the bottom is turned back into the stored position: 14800 - 650 - 1875 =
    // 12275. All nine numbers must come out exactly, the zeros included.
    EXPECT_EQ(got, (std::vector<std::int32_t>{550, 12275, 650, 0, 400, 100, 400, 0, 650}));
}

// A box past the card's edge keeps the dialog open on that page with the
// message; a field that is not a length is refused the same way.
TEST_F(ZipFrameCorrection, OkRefusesBoxesOffTheCard) {
    Open();
    // The first text is no length at all. The second is one, but 9500 + 4770 = 14270 lies past the
    // card's width of 10000. Both go through the same open dialog, so the second round also shows
    // that a refusal leaves it usable.
    for (const wchar_t* typed : {L"abc", L"95.0"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(typed)));
        g_shown.clear();
        Type(Page(0), 9032, typed);
        // The click is sent, not posted, so it returns after the message box has come up and been
        // closed by the observer. Result and g_shown can be checked at once.
        Click(dialog->Window(), IDOK);
        EXPECT_EQ(dialog->Result(), 0) << "still open";
        ASSERT_EQ(g_shown.size(), 1u);
        EXPECT_NE(g_shown[0].find(Cp932(L"はみ出します")), std::string::npos);
        EXPECT_EQ(dialog->ShownPage(), 0);
    }
}

TEST_F(ZipFrameCorrection, PapersWithoutBoxesDoNotOpenAndEnvelopesHaveNoSenderPage) {
    SetPaper(7);
    // Built here and not through Open, which would fail the test if Create gave nothing back. The
    // label sheet has no boxes, and the dialog says so with its own error code.
    CZipFramePosDlg labels(side.Doc());
    labels.Create(nullptr);
    EXPECT_EQ(labels.Result(), CFormatDialog::kPendingError);
    EXPECT_EQ(labels.PendingError(), CZipFramePosDlg::kNoPostalBoxes);

    SetPaper(5);
    Open();
    EXPECT_NE(Page(0), nullptr);
    EXPECT_EQ(Page(1), nullptr);
    // Acts as if the second tab had been chosen although this envelope has no sender page. The
    // dialog must stay on page 0 and not turn to a missing one.
    NMHDR notice{::GetDlgItem(dialog->Window(), CZipFramePosDlg::kTab), CZipFramePosDlg::kTab,
                 static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(::GetDlgItem(dialog->Window(), CZipFramePosDlg::kTab), TCM_SETCURSEL, 1, 0);
    ::SendMessageW(dialog->Window(), WM_NOTIFY, CZipFramePosDlg::kTab, reinterpret_cast<LPARAM>(&notice));
    EXPECT_EQ(dialog->ShownPage(), 0);
}

// The command writes the correction into the paper and places the card's
// frame on the new boxes as one undo step; the digits move with it.
TEST_F(ZipFrameCorrection, TheCommandMovesTheFrameAndKeepsTheCorrection) {
    const int before = side.UndoCount();
    const std::u16string digits = side.Shown(0, 0, 0);
    ASSERT_FALSE(digits.empty());
    // The flag is global, so it is cleared before the timer starts; left set, the dialog would
    // wait for an answer that never comes.
    g_answered = false;
    // The command runs a modal dialog and does not return until it is closed, so the answer has to
    // come from inside its message loop. A timer without a window is served by that loop on this
    // same thread, and the returned id is needed to stop it.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &MoveTheAddresseeBoxes);
    std::vector<std::uint32_t> reported;
    // The callback collects the error codes the command reports; an empty list afterwards means
    // that it reported none.
    RunZipFrameCorrection(side.Doc(), side.owner, [&](std::uint32_t code) { reported.push_back(code); });
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(reported.empty());

    BoxPositions kept;
    ASSERT_TRUE(GetBoxPositions(side.Doc(), kAddresseeBoxes, kept));
    EXPECT_EQ(kept.values[0], 4000);
    BoxPositions standard;
    ASSERT_TRUE(GetDefaultBoxPositions(side.Doc(), kAddresseeBoxes, standard));
    EXPECT_EQ(standard.values[0], 4430) << "the paper's own values stay as defaults";
    // Correcting the paper is not enough: the frame already on the card must have moved to the new
    // 40 mm as well.
    EXPECT_EQ(PCX_GetAreaData(side.Doc(), side.AreaOf(0))->rect.left, 4000);
    EXPECT_EQ(side.Shown(0, 0, 0), digits) << "the digits are unchanged";
    // The change of the paper and the move of the frame count as one step, so a single undo is
    // enough for the user.
    EXPECT_EQ(side.UndoCount(), before + 1);
}

// A sideways envelope whose flap lies on the boxes' side is refused before
// the dialog opens, naming the sides; other cards open it.
TEST_F(ZipFrameCorrection, SidewaysEnvelopesWithTheFlapInTheWayAreRefused) {
    struct Case {
        const char* what;
        int paperId, direction, senderMode;
        const wchar_t* refusal;  // PLACE01, or null when the dialog may open
    };
    // Paper 5 has its flap at 0 and paper 6 at 2; direction 3 is sideways and 1 upright. The same
    // flap is refused on one side of the envelope and allowed on the other, so paper, direction
    // and side have to be looked at together.
    const Case cases[] = {
        {"addressee side, flap at 0", 5, 3, 2, L"左"},
        {"sender side, flap at 2", 6, 3, 4, L"右"},
        {"sender side, flap at 0", 5, 3, 4, nullptr},
        {"addressee side, flap at 2", 6, 3, 2, nullptr},
        {"upright envelope", 5, 1, 2, nullptr},
        {"sideways postcard", 0, 3, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one document, so all three fields are set in each round and nothing
        // carries over from the row before.
        PcxDocumentData& record = *PCX_GetDocumentData(side.Doc());
        record.paperId = c.paperId;
        record.documentDirection = c.direction;
        record.senderMode = c.senderMode;
        const wchar_t* const* sides = EnvelopeCorrectionRefusal(side.Doc());
        if (!c.refusal) {
            EXPECT_EQ(sides, nullptr);
            // The command is not run for these cards: it would open the modal dialog, and no timer
            // is running here to answer it.
            continue;
        }
        ASSERT_NE(sides, nullptr);
        // The three words fill the places in the message. The first and the third name the refused
        // side and the one between them the other side.
        EXPECT_STREQ(sides[0], c.refusal);
        EXPECT_STRNE(sides[1], c.refusal);
        EXPECT_STREQ(sides[2], c.refusal);
        g_shown.clear();
        // Comes back by itself because the refusal is a message box, which the observer closes.
        // Exactly one box shows that the dialog was not reached.
        RunZipFrameCorrection(side.Doc(), side.owner, [](std::uint32_t) {});
        ASSERT_EQ(g_shown.size(), 1u) << "the refusal, and no dialog";
        EXPECT_NE(g_shown[0].find(Cp932(L"横置きの封筒")), std::string::npos);
        EXPECT_NE(g_shown[0].find(Cp932(std::wstring(L"郵便番号枠が") + c.refusal + L"側")), std::string::npos);
    }
}

}  // namespace
