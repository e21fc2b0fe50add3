// The relations wizard in-process on the sample book: each page edits its
// items and OK writes them back as one undo step (a marriage with the
// maiden name, a child as a joint name with honorific and birthday, a
// death, a memo); a birthday that is no date is put back with one message;
// edits survive tab changes and Cancel drops them; the name page's button
// runs the wizard and the card shows what it wrote.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CardTestFixture.h"
#include "address/card/CardTmplName.h"
#include "address/card/RelationsDlg.h"
#include "address/card/RelationsPage.h"
#include "services/records/RecordItems.h"

namespace {

using namespace cardtest;

// Drives a modal wizard from inside its own message loop. RunRelations leaves the dialog and a
// test's steps in these globals, starts a timer and calls Run, which blocks; DriveRelations,
// called by the timer, waits until the wizard and a page are up and then runs the steps once. The
// steps reach the current page's controls by item number through the Rel helpers, and the tests
// then read the record back from the engine. The last test starts the wizard from the card
// instead, has no dialog object to hold, and so finds the window by its class.
CRelationsDlg* g_relations = nullptr;
std::function<void(CRelationsDlg&)> g_relationsSteps;

void CALLBACK DriveRelations(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Until the wizard is on screen the timer is left running, so the next tick simply tries
    // again.
    if (!g_relations || !g_relations->Window() || !g_relations->PageWindow() ||
        !IsWindowVisible(g_relations->Window()))
        return;
    // Stopped before the steps run: they pump messages, and another tick would enter this
    // procedure again in the middle of them.
    KillTimer(nullptr, timer);
    auto steps = std::move(g_relationsSteps);
    g_relationsSteps = nullptr;
    CRelationsDlg& dialog = *g_relations;
    if (steps)
        steps(dialog);
    // Whatever the steps left open ends without writing.
    if (dialog.Window() && IsWindowVisible(dialog.Window()))
        SendMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
}

HWND RelField(CRelationsDlg& dialog, int id) { return GetDlgItem(dialog.PageWindow(), id); }

std::wstring RelText(CRelationsDlg& dialog, int id)
{
    wchar_t text[512] = {};
    GetWindowTextW(RelField(dialog, id), text, 512);
    return text;
}

// Typed into a field that has the focus, then the focus moves on.
void RelType(CRelationsDlg& dialog, int id, const std::wstring& text)
{
    HWND field = RelField(dialog, id);
    ASSERT_NE(field, nullptr) << id;
    wchar_t name[32] = {};
    GetClassNameW(field, name, 32);
    // A combo box holds its typed text in a child edit, which is also what takes the focus; a
    // plain field is its own edit.
    HWND edit = lstrcmpiW(name, L"ComboBox") == 0 ? GetWindow(field, GW_CHILD) : field;
    SetFocus(edit);
    SetWindowTextW(edit, text.c_str());
    if (edit != field)  // a combo's edit tells its box
        SendMessageW(GetParent(field), WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(field));
    // Moving the focus to OK makes the page do whatever it does when a field is left, before the
    // caller reads the text back.
    SetFocus(GetDlgItem(dialog.Window(), IDOK));
    pctest::PumpPending();
}

void RelClick(CRelationsDlg& dialog, int id)
{
    ASSERT_NE(RelField(dialog, id), nullptr) << id;
    SendMessageW(RelField(dialog, id), BM_CLICK, 0, 0);
    pctest::PumpPending();
}

// Reads one line of the head person's list, item 61. For an index past the end the buffer stays
// empty and so does the result.
std::wstring HeadLine(CRelationsDlg& dialog, int index)
{
    wchar_t text[256] = {};
    SendMessageW(RelField(dialog, 61), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

class RelationsDlgTest : public CardTest {
protected:
    // Gives the items these tests rely on known texts, so that nothing in the sample book's own
    // record decides a result.
    void SetUp() override
    {
        CardTest::SetUp();
        const std::pair<int, const char16_t*> items[] = {
            {14, u"髙橋　花子"}, {17, u"父"}, {18, u""}, {19, u""}, {20, u""}, {21, u""}, {61, u""}, {65, u""},
            {71, u""},           {112, u""}, {117, u""}};
        for (const auto& [item, text] : items)
            ASSERT_EQ(ADL_ChgRecordItem(first_, 2, item, adltest::Text(text)), first_) << item;
    }
    INT_PTR RunRelations(std::function<void(CRelationsDlg&)> steps)
    {
        CRelationsDlg dialog(owner_.m_hWnd);
        g_relations = &dialog;
        g_relationsSteps = std::move(steps);
        // Without a window the system picks the timer's id and passes it to the callback. The
        // message loop inside Run delivers the ticks, so the timer has to be set first.
        SetTimer(nullptr, 0, 50, DriveRelations);
        const INT_PTR result = dialog.Run();
        // The dialog dies with this call, so a late tick must find no pointer to it.
        g_relations = nullptr;
        return result;
    }
};

struct RelationsRow {
    const char* name;
    int tab;
    // All typing is done before the clicks; stored is what the record must hold after OK, which
    // may differ from what was typed.
    std::vector<std::pair<int, std::wstring>> typed;
    std::vector<int> clicked;
    std::vector<std::pair<int, std::u16string>> stored;
};

TEST_F(RelationsDlgTest, EachPageWritesItsItemsAsOneUndoStep)
{
    // The page may change or add to the input: 2015/4/5 is stored as 2015/04/05, and the single
    // click on the deceased page turns 父 into (故)父 and puts × in items 10 and 11.
    const RelationsRow rows[] = {
        {"marriage", 0, {{14, L"𠮷田　花子"}, {65, L"髙橋"}}, {}, {{14, u"𠮷田　花子"}, {65, u"髙橋"}}},
        {"children",
         1,
         {{18, L"𠮷田　翔太"}, {19, L"くん"}, {71, L"2015/4/5"}},
         {20},
         {{18, u"𠮷田　翔太"}, {19, u"くん"}, {71, u"2015/04/05"}, {20, u"○"}}},
        {"deceased", 2, {}, {CRelationsPage::kDeceased}, {{17, u"(故)父"}, {10, u"×"}, {11, u"×"}}},
        {"memo", 3, {{112, L"〜お歳暮は三重県四日市市の実家へ〜"}}, {117},
         {{112, u"〜お歳暮は三重県四日市市の実家へ〜"}, {117, u"○"}}},
    };
    for (const RelationsRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::u16string> before;
        // Read before the wizard runs, in the order of row.stored, so the check after the undo can
        // compare by index.
        for (const auto& [item, text] : row.stored) before.push_back(GetRecordItemText(first_, item));
        const INT_PTR result = RunRelations([&](CRelationsDlg& dialog) {
            dialog.ShowTab(row.tab);
            for (const auto& [id, text] : row.typed) RelType(dialog, id, text);
            for (int id : row.clicked) RelClick(dialog, id);
            SendMessageW(dialog.Window(), WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(result, IDOK);
        for (const auto& [item, text] : row.stored) EXPECT_EQ(GetRecordItemText(first_, item), text) << item;
        // One undo has to bring back every stored item. Had OK written them as separate steps,
        // some would still hold the new text. It also gives the next row its starting record.
        ASSERT_EQ(ADL_ExeUndo(), 0);
        for (std::size_t i = 0; i < row.stored.size(); ++i)
            EXPECT_EQ(GetRecordItemText(first_, row.stored[i].first), before[i]) << row.stored[i].first;
    }
    EXPECT_TRUE(g_shown.empty());
}

TEST_F(RelationsDlgTest, ABirthdayThatIsNoDateGoesBackWithOneMessage)
{
    RunRelations([&](CRelationsDlg& dialog) {
        dialog.ShowTab(1);
        EXPECT_EQ(RelText(dialog, CRelationsPage::kFirstAge), L"　歳");
        RelType(dialog, 71, L"2001/4/5");
        EXPECT_EQ(RelText(dialog, 71), L"2001/04/05");
        const std::wstring age = RelText(dialog, CRelationsPage::kFirstAge);
        // The age depends on today's date, so only its form is checked: at least two digits' room
        // before 歳, and no leading zero or blank.
        EXPECT_TRUE(age.size() >= 3 && age.back() == L'歳' && age[0] >= L'1' && age[0] <= L'9') << age;
        // The field returns to the last accepted date, not to the empty text it opened with, and
        // the age stays with it.
        RelType(dialog, 71, L"たんじょうび");
        EXPECT_EQ(RelText(dialog, 71), L"2001/04/05");
        EXPECT_EQ(RelText(dialog, CRelationsPage::kFirstAge), age);
    });
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_NE(g_shown[0].find(L"日付"), std::wstring::npos) << g_shown[0];
    // The steps never press OK, so DriveRelations cancels the wizard and the accepted date is not
    // stored either.
    EXPECT_EQ(GetRecordItemText(first_, 71), u"");
}

TEST_F(RelationsDlgTest, EditsSurviveTabChangesAndCancelDropsThem)
{
    // 連名2 becomes the head person while its name is empty, a line that a list of filled names
    // alone would lack.
    ASSERT_EQ(ADL_ChgRecordItem(first_, 2, 61, adltest::Text(u"連名2")), first_);
    RunRelations([&](CRelationsDlg& dialog) {
        // The head person named by an empty joint name keeps its line.
        EXPECT_EQ(SendMessageW(RelField(dialog, 61), CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(HeadLine(dialog, 2), L"連名2 ：");
        RelType(dialog, 14, L"𠮷田　花子");
        RelType(dialog, 18, L"𠮷田　一郎");
        EXPECT_EQ(HeadLine(dialog, 0), L"氏名 ：𠮷田　花子");
        dialog.ShowTab(2);
        EXPECT_EQ(RelText(dialog, CRelationsPage::kShownName), L"𠮷田　花子");
        EXPECT_EQ(RelText(dialog, 18), L"𠮷田　一郎");
        EXPECT_EQ(IsDlgButtonChecked(dialog.PageWindow(), CRelationsPage::kCarryOn), BST_CHECKED);
        dialog.ShowTab(1);
        EXPECT_EQ(HeadLine(dialog, 1), L"連名1 ：𠮷田　一郎");
        dialog.ShowTab(0);
        EXPECT_EQ(RelText(dialog, 14), L"𠮷田　花子");
        // The wizard is closed from within the steps, so DriveRelations finds no visible window
        // left to cancel.
        SendMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(GetRecordItemText(first_, 14), u"髙橋　花子");
    EXPECT_EQ(GetRecordItemText(first_, 18), u"");
}

// The name page's button runs the wizard over the card; the card then
// shows the record as the wizard left it.
void CALLBACK AnswerCardsWizard(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND wizard = pctest::FindProcessWindow(GetCurrentProcessId(), "#32770");
    // Other dialogs share this window class; the tab control tells the wizard apart, and until it
    // is there the timer keeps trying.
    if (!wizard || !GetDlgItem(wizard, CRelationsDlg::kTabs))
        return;
    KillTimer(nullptr, timer);
    // GetDlgItem looks only at direct children, and the fields belong to a page inside the wizard,
    // so each child is asked for item 65.
    for (HWND child = GetWindow(wizard, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, 65)) {
            SetDlgItemTextW(child, 14, L"𠮷田　花子");
            SetDlgItemTextW(child, 65, L"髙橋");
        }
    SendMessageW(wizard, WM_COMMAND, IDOK, 0);
}

TEST_F(RelationsDlgTest, TheNamePageButtonRunsTheWizardAndTheCardFollows)
{
    MakeCard();
    HWND button = pctest::FindDescendantById(card_->m_hWnd, CCardTmplName::kRelations);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(IsWindowVisible(button));
    // Set before the click, because the sent click does not return until the button's handler has,
    // and that handler runs the wizard.
    SetTimer(nullptr, 0, 50, &AnswerCardsWizard);
    SendMessageW(button, BM_CLICK, 0, 0);
    pctest::PumpPending();
    EXPECT_EQ(GetRecordItemText(first_, 14), u"𠮷田　花子");
    EXPECT_EQ(GetRecordItemText(first_, 65), u"髙橋");
    // The record alone could be right while the card still showed the old name, so the card's own
    // field is read too.
    EXPECT_EQ(Shown(card_->FindItemWindow(14)), u"𠮷田　花子");
}

}  // namespace
