// ﾘﾝｸの設定 over a document of the test's own: the linked objects listed
// (embedded ones left out), the buttons each selection allows, and what
// each button does to the objects.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "common/WindowTestKit.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/ole/OleLinksDialog.h"
#include "uilib/ole/QxOleUIItem.h"
#include "uilib/text/WideString.h"

namespace {

// One object of the document; it records what the dialog asks of it.
class FakeItem : public CQxOleUIItem {
public:
    // The type decides whether the dialog lists the object: the tests use 1 for a link and 2 for
    // an embedded object.
    FakeItem(int type, std::wstring file, std::wstring item, std::wstring name, bool automatic, bool locked)
        : type_(type), file_(std::move(file)), item_(std::move(item)), name_(std::move(name)), automatic_(automatic),
          locked_(locked) {}
    int GetOleType() override { return type_; }
    HRESULT GetUserTypeName(std::wstring& out) override {
        out = name_;
        return S_OK;
    }
    HRESULT GetLinkSource(std::wstring* file, std::wstring* item) override {
        *file = file_;
        *item = item_;
        return S_OK;
    }
    BOOL GetAutoUpdate() override { return automatic_; }
    BOOL GetLinkLock() override { return locked_; }
    // Only records the call; automatic_ keeps its first value. A row that turns to 手動 afterwards
    // therefore shows the mode the dialog noted itself, not a new answer from GetAutoUpdate.
    // SetLinkLock works the same way.
    HRESULT SetAutoUpdate(BOOL on) override { return Record(on ? L"auto" : L"manual"); }
    HRESULT SetLinkLock(BOOL on) override { return Record(on ? L"lock" : L"unlock"); }
    // Also changes the type name, so a row reading 地図帳 proves that the dialog asked for the name
    // again after the change. The fields change whatever answer is set.
    HRESULT SetLinkSource(const wchar_t* file, const wchar_t* item) override {
        file_ = file;
        item_ = item;
        name_ = L"地図帳";
        return Record(L"source");
    }
    HRESULT UpdateNow() override { return Record(L"update"); }
    HRESULT BreakLink() override { return Record(L"break"); }
    HRESULT DoVerb(int) override { return Record(L"open"); }

    std::vector<std::wstring> calls;
    // The result of each recorded call. Tests set a failure here to see how the dialog takes it;
    // the call is still noted.
    HRESULT answer = S_OK;

private:
    HRESULT Record(const wchar_t* call) {
        calls.push_back(call);
        return answer;
    }
    int type_;
    std::wstring file_, item_, name_;
    bool automatic_, locked_;
};

// The texts of the message boxes shown so far, one entry per box. Global because the observer is a
// plain function with no fixture to reach; SetUp resets it along with the answer.
std::vector<std::wstring> g_boxes;
int g_answer = IDC_QX_MSG_BUTTON1;

// Stands in for the user at a message box: notes the text, with its lines joined without a
// separator, and presses the button in g_answer. The press is posted rather than sent, so it is
// handled by the box's own message loop after this function has returned.
void AnswerBox(HWND box, const MessageBoxData& data) {
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_boxes.push_back(text);
    ::PostMessageW(box, WM_COMMAND, g_answer, 0);
}

std::string Utf8(const std::wstring& text) {
    // One UTF-16 unit needs at most 3 bytes in UTF-8. For an empty text the conversion returns 0
    // and the result is empty.
    std::string out(text.size() * 3 + 1, '\0');
    out.resize(static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                                         out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

std::wstring ItemText(HWND window, int id) {
    wchar_t text[512] = {};
    ::GetDlgItemTextW(window, id, text, 512);
    return text;
}

// LB_GETTEXT is not told the size of the buffer, so rows must stay under 512 characters. For a row
// that does not exist the buffer stays zeroed and the result is empty.
std::wstring Row(HWND list, int at) {
    wchar_t text[512] = {};
    ::SendMessageW(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text));
    return text;
}

class OleLinksDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops tables left by other tests, so the box texts come from the one loaded next.
        FreeMessageTables();
        ASSERT_GE(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_QNCDLGJ_TABLE")).c_str()), 0);
        SetMessageBoxObserver(&AnswerBox);
        g_boxes.clear();
        g_answer = IDC_QX_MSG_BUTTON1;
        // An embedded picture, then three links: automatic, locked, manual.
        list_.Add(embedded_ = new FakeItem(2, L"", L"", L"絵", true, false));
        // Links 0 and 2 share file and type but differ in update mode, and link 1 is locked and
        // has an item text. The expected results in the tests below rest on these differences.
        list_.Add(links_[0] = new FakeItem(1, L"C:\\年賀状\\家族写真.bmp", L"", L"Bitmap Image", true, false));
        list_.Add(links_[1] = new FakeItem(1, L"C:\\年賀状\\地図.pcu", L"1!2", L"Map", false, true));
        list_.Add(links_[2] = new FakeItem(1, L"C:\\年賀状\\家族写真.bmp", L"", L"Bitmap Image", false, false));
    }
    void TearDown() override {
        // The window goes first, while the item list, the observer and the message texts it may
        // use are still there.
        if (dialog_.m_hWnd)
            dialog_.DestroyWindow();
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
    }

    // Hands the dialog its items, the refused program id and the source chooser before creating
    // it. The dialog is modeless, so a test can go on sending it messages. The chooser opens no
    // window: it notes the request and returns chosen_, which is empty until a test sets it.
    HWND Open() {
        dialog_.SetItemList(&list_);
        dialog_.SetRefusedProgId(L"QZV.Document");
        dialog_.SetSourceChooser([this](HWND, const QxLinkSourceRequest& request) {
            requests_.push_back(request);
            return chosen_;
        });
        EXPECT_TRUE(dialog_.Create(COleLinksDialog::kTemplateId));
        return dialog_.m_hWnd;
    }
    HWND List() const { return ::GetDlgItem(dialog_.m_hWnd, COleLinksDialog::kList); }
    // Clears the selection (row -1 means every row) and then chooses the given rows. LB_SETSEL
    // sends no notification to the parent, so LBN_SELCHANGE is sent by hand; without it the
    // details and buttons would stay as they were.
    void Select(std::initializer_list<int> rows) {
        ::SendMessageW(List(), LB_SETSEL, FALSE, -1);
        for (int row : rows)
            ::SendMessageW(List(), LB_SETSEL, TRUE, row);
        ::SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(COleLinksDialog::kList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(List()));
    }
    bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(dialog_.m_hWnd, id)) != FALSE; }
    // Sends the click notification straight to the dialog, so everything the button does, message
    // boxes included, is over on return. It also reaches the handler of a disabled button and does
    // not toggle a check box; tests of the lock set the check mark first.
    void Press(int id) {
        HWND button = ::GetDlgItem(dialog_.m_hWnd, id);
        ::SendMessageW(dialog_.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }

    // Declared before dialog_ and so destroyed after it, since the dialog is given a pointer to
    // this list.
    CQxOleUIItemList list_;
    FakeItem* embedded_ = nullptr;
    FakeItem* links_[3] = {};
    COleLinksDialog dialog_;
    std::vector<QxLinkSourceRequest> requests_;
    std::optional<std::wstring> chosen_;
};

TEST_F(OleLinksDialogTest, ListsTheLinksAloneWithTheirUpdateModes) {
    HWND dialog = Open();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(::SendMessageW(List(), LB_GETCOUNT, 0, 0), 3) << "the embedded picture is not a link";
    // A type too wide for its column loses its end.
    const std::wstring first = Row(List(), 0);
    // The columns are file, item, type and update mode, parted by tabs. This link has no item,
    // hence two tabs in a row before the type, which is shown in capitals.
    EXPECT_NE(first.find(L"\t\tBITMAP"), std::wstring::npos) << Utf8(first);
    EXPECT_TRUE(first.ends_with(L"...\t自動")) << Utf8(first);
    EXPECT_NE(Row(List(), 1).find(L"\t1!2\tMAP\tロック中"), std::wstring::npos);
    EXPECT_NE(Row(List(), 2).find(L"\t手動"), std::wstring::npos);
    EXPECT_NE(Row(List(), 1).find(L"地図.PCU"), std::wstring::npos) << "the file name ends the shortened path";
    for (int id : {COleLinksDialog::kUpdate, COleLinksDialog::kOpen, COleLinksDialog::kChangeSource,
                   COleLinksDialog::kBreak, COleLinksDialog::kSelectNone, COleLinksDialog::kLock,
                   COleLinksDialog::kAutomatic, COleLinksDialog::kManual})
        EXPECT_FALSE(Enabled(id)) << id << " with nothing chosen";
    EXPECT_TRUE(Enabled(COleLinksDialog::kSelectAll));
    Select({0});
    ::ShowWindow(dialog, SW_SHOW);
    pctest::Capture shot;
    // A window just shown may not be painted yet, so the capture is repeated until a pixel near
    // the bottom edge is no longer black. If that never happens, the last capture is saved and no
    // check fails.
    pctest::PumpUntil(
        [&] {
            shot = pctest::CaptureClient(dialog);
            return !shot.pixels.empty() && shot.At(shot.width / 2, shot.height - 4) != RGB(0, 0, 0);
        },
        5000);
    pctest::SaveScreenshot(shot, "ole-links-dialog-window");
}

TEST_F(OleLinksDialogTest, AnEmbeddedOnlyDocumentListsNothingAndAllowsNothing) {
    CQxOleUIItemList embeddedOnly;
    embeddedOnly.Add(new FakeItem(2, L"", L"", L"絵", true, false));
    dialog_.SetItemList(&embeddedOnly);
    ASSERT_TRUE(dialog_.Create(COleLinksDialog::kTemplateId));
    EXPECT_EQ(::SendMessageW(List(), LB_GETCOUNT, 0, 0), 0);
    for (int id : {COleLinksDialog::kUpdate, COleLinksDialog::kOpen, COleLinksDialog::kChangeSource,
                   COleLinksDialog::kBreak, COleLinksDialog::kSelectAll, COleLinksDialog::kSelectNone,
                   COleLinksDialog::kLock})
        EXPECT_FALSE(Enabled(id)) << id;
    // The list is local and dies before the fixture's dialog, so the window that uses it is closed
    // here and not in TearDown.
    dialog_.DestroyWindow();
}

// What each selection shows and allows.
TEST_F(OleLinksDialogTest, TheSelectionDecidesTheDetailsAndTheButtons) {
    ASSERT_TRUE(Open());
    struct Case {
        const char* what;
        std::initializer_list<int> rows;
        const wchar_t* file;  // the file static holds this text (empty: shows nothing)
        const wchar_t* type;
        // Each flag but radios and selectAll is about the whole selection's rights or state:
        // change covers opening and changing the source, breakLink covers breaking and updating.
        bool change, breakLink, radios, lockChecked, selectAll;
        int radio;  // the checked radio button, 0 for none
    };
    // Rows 0 and 2 agree on file and type, so both are shown, but one is automatic and the other
    // manual, so neither radio is checked. A single locked link in the selection turns off the
    // other actions and leaves the lock box. Select all is off only once every row is chosen.
    const Case cases[] = {
        {"one automatic link", {0}, L"家族写真.BMP", L"BITMAP IMAGE", true, true, true, false, true,
         COleLinksDialog::kAutomatic},
        {"one locked link", {1}, L"地図.PCU", L"MAP", false, false, false, true, true, 0},
        {"two links of one file, modes differ", {0, 2}, L"家族写真.BMP", L"BITMAP IMAGE", true, true, true, false,
         true, 0},
        {"links of two files, one locked", {0, 1}, L"", L"", false, false, false, true, true, 0},
        {"every link", {0, 1, 2}, L"", L"", false, false, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::CheckRadioButton(dialog_.m_hWnd, COleLinksDialog::kAutomatic, COleLinksDialog::kManual, 0);
        // With both radios cleared just before, a checked one can only come from this selection.
        Select(c.rows);
        const std::wstring file = ItemText(dialog_.m_hWnd, COleLinksDialog::kFile);
        // An empty text needs its own check, because searching for an empty string succeeds in any
        // text. Otherwise only the file name is looked for, as the path may be shortened.
        if (*c.file)
            EXPECT_NE(file.find(c.file), std::wstring::npos) << Utf8(file);
        else
            EXPECT_EQ(file, L"");
        EXPECT_EQ(ItemText(dialog_.m_hWnd, COleLinksDialog::kType), c.type);
        EXPECT_EQ(Enabled(COleLinksDialog::kOpen), c.change);
        EXPECT_EQ(Enabled(COleLinksDialog::kChangeSource), c.change);
        EXPECT_EQ(Enabled(COleLinksDialog::kBreak), c.breakLink);
        EXPECT_EQ(Enabled(COleLinksDialog::kUpdate), c.breakLink);
        EXPECT_EQ(Enabled(COleLinksDialog::kAutomatic), c.radios);
        EXPECT_TRUE(Enabled(COleLinksDialog::kLock));
        EXPECT_TRUE(Enabled(COleLinksDialog::kSelectNone));
        EXPECT_EQ(::IsDlgButtonChecked(dialog_.m_hWnd, COleLinksDialog::kLock) == BST_CHECKED, c.lockChecked);
        EXPECT_EQ(Enabled(COleLinksDialog::kSelectAll), c.selectAll);
        const int radio = ::IsDlgButtonChecked(dialog_.m_hWnd, COleLinksDialog::kAutomatic) ? COleLinksDialog::kAutomatic
                          : ::IsDlgButtonChecked(dialog_.m_hWnd, COleLinksDialog::kManual) ? COleLinksDialog::kManual
                                                                                             : 0;
        EXPECT_EQ(radio, c.radio);
    }
    // Two links of one file and one update mode show that mode.
    links_[2]->calls.clear();
    Select({2});
    // Row 2 turns automatic like row 0, so the pair now has one mode to show.
    Press(COleLinksDialog::kAutomatic);
    Select({0, 2});
    EXPECT_EQ(::IsDlgButtonChecked(dialog_.m_hWnd, COleLinksDialog::kAutomatic), BST_CHECKED);
}

TEST_F(OleLinksDialogTest, ButtonsActOnTheChosenLinksOnly) {
    ASSERT_TRUE(Open());
    Select({0, 2});
    Press(COleLinksDialog::kUpdate);
    EXPECT_EQ(links_[0]->calls, std::vector<std::wstring>{L"update"});
    EXPECT_TRUE(links_[1]->calls.empty());
    EXPECT_EQ(links_[2]->calls, std::vector<std::wstring>{L"update"});

    // 手動 turns both chosen links to manual updating; the rows say so.
    Press(COleLinksDialog::kManual);
    EXPECT_EQ(links_[0]->calls.back(), L"manual");
    EXPECT_NE(Row(List(), 0).find(L"\t手動"), std::wstring::npos);

    // ロック: the row reads ロック中 and its mode can no longer be changed.
    Select({2});
    ::CheckDlgButton(dialog_.m_hWnd, COleLinksDialog::kLock, BST_CHECKED);
    // The check mark is set before the press because Press sends only the notification, and the
    // handler goes by the state of the box.
    Press(COleLinksDialog::kLock);
    EXPECT_EQ(links_[2]->calls.back(), L"lock");
    EXPECT_NE(Row(List(), 2).find(L"\tロック中"), std::wstring::npos);
    EXPECT_FALSE(Enabled(COleLinksDialog::kAutomatic));
    EXPECT_FALSE(Enabled(COleLinksDialog::kBreak));
    EXPECT_TRUE(embedded_->calls.empty());
}

TEST_F(OleLinksDialogTest, TheUpdateModeWalkStopsAtTheFirstLockedLink) {
    ASSERT_TRUE(Open());
    Select({0, 1, 2});
    // The radios are disabled for this selection, but Press reaches the handler all the same. The
    // rows are taken in order: link 0 is changed, link 1 is locked and ends the walk, so link 2 is
    // not reached.
    Press(COleLinksDialog::kManual);
    EXPECT_EQ(links_[0]->calls, std::vector<std::wstring>{L"manual"});
    EXPECT_TRUE(links_[1]->calls.empty());
    EXPECT_TRUE(links_[2]->calls.empty()) << "a link after the locked one was changed";
}

TEST_F(OleLinksDialogTest, AFailedModeChangeLeavesTheRowAsItWas) {
    ASSERT_TRUE(Open());
    // The call is made and refused; the row must keep 自動, since the dialog may take over a mode
    // only when the object accepted it.
    links_[0]->answer = E_FAIL;
    Select({0});
    Press(COleLinksDialog::kManual);
    EXPECT_NE(Row(List(), 0).find(L"\t自動"), std::wstring::npos);
}

TEST_F(OleLinksDialogTest, BreakingAsksFirstAndRemovesTheBrokenRows) {
    ASSERT_TRUE(Open());
    Select({0});
    // The id after the first button's is the second button, the one that declines.
    g_answer = IDC_QX_MSG_BUTTON1 + 1;  // いいえ
    Press(COleLinksDialog::kBreak);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(g_boxes[0].find(L"リンクを解除しますか"), std::wstring::npos);
    EXPECT_TRUE(links_[0]->calls.empty());
    EXPECT_EQ(::SendMessageW(List(), LB_GETCOUNT, 0, 0), 3);

    g_answer = IDC_QX_MSG_BUTTON1;  // はい
    // Row 0 is still chosen, because declining changed neither the list nor the selection.
    Press(COleLinksDialog::kBreak);
    EXPECT_EQ(links_[0]->calls, std::vector<std::wstring>{L"break"});
    ASSERT_EQ(::SendMessageW(List(), LB_GETCOUNT, 0, 0), 2);
    // The rows have moved up: row 0 is now the locked link 1 and row 1 is link 2, which is why row
    // 1 is chosen next to reach links_[2].
    EXPECT_NE(Row(List(), 0).find(L"MAP"), std::wstring::npos);
    EXPECT_FALSE(Enabled(COleLinksDialog::kBreak));

    // A link that cannot be broken stays; breaking the rest empties the list.
    links_[2]->answer = E_FAIL;
    Select({1});
    Press(COleLinksDialog::kBreak);
    EXPECT_EQ(::SendMessageW(List(), LB_GETCOUNT, 0, 0), 2);
    links_[2]->answer = S_OK;
    Press(COleLinksDialog::kSelectAll);
    EXPECT_FALSE(Enabled(COleLinksDialog::kBreak)) << "a locked link is chosen";
    // Unlocked first, the links can be broken.
    ::CheckDlgButton(dialog_.m_hWnd, COleLinksDialog::kLock, BST_UNCHECKED);
    Press(COleLinksDialog::kLock);
    // The unlock must come before the break is tried, as a locked link keeps the button disabled.
    EXPECT_EQ(links_[1]->calls.back(), L"unlock");
    ASSERT_TRUE(Enabled(COleLinksDialog::kBreak));
    Press(COleLinksDialog::kBreak);
    EXPECT_EQ(::SendMessageW(List(), LB_GETCOUNT, 0, 0), 0);
    EXPECT_FALSE(Enabled(COleLinksDialog::kSelectAll));
    // With its last row gone the list box itself is disabled, too.
    EXPECT_FALSE(Enabled(COleLinksDialog::kList));
}

// A compound file whose class is `classId`, as a program of that class writes it.
std::filesystem::path WriteClassFile(const std::filesystem::path& path, REFCLSID classId) {
    IStorage* storage = nullptr;
    if (FAILED(::StgCreateDocfile(path.wstring().c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                  &storage)))
        return {};
    ::WriteClassStg(storage, classId);
    // The file was opened for exclusive use, so it must be closed before the dialog can read its
    // class. An empty path returned above tells the caller that creation failed.
    storage->Release();
    return path;
}

TEST_F(OleLinksDialogTest, ANewSourceMustBeAFileAProgramCanServe) {
    // Creating the storages and looking up their classes need OLE on this thread; the matching
    // call ends the test.
    ASSERT_HRESULT_SUCCEEDED(::OleInitialize(nullptr));
    pctest::TempDir dir;
    // The standard font object: its class is served by a library of the system.
    const CLSID stdFont = {0x0BE35203, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
    // The test relies on this id not being registered, so no program is found for it.
    const CLSID unserved = {0x5EA1C0DE, 0x1234, 0x4321, {0x86, 0x86, 0x86, 0x86, 0x86, 0x86, 0x86, 0x86}};
    const std::filesystem::path served = WriteClassFile(dir.path() / L"新しい地図.stg", stdFont);
    const std::filesystem::path orphan = WriteClassFile(dir.path() / L"読めない地図.stg", unserved);
    const std::filesystem::path plain = dir.path() / L"メモ.txt";
    pctest::WriteFileBytes(plain, "年賀状の下書き");
    ASSERT_FALSE(served.empty());
    ASSERT_FALSE(orphan.empty());
    ASSERT_TRUE(Open());
    // Both links point to the same file, which is what allows one change of source for the two.
    Select({0, 2});

    struct Case {
        const char* what;
        std::filesystem::path file;
        const wchar_t* refused;
        bool taken;
    };
    // Only the last case is accepted, and it must stay last because it changes the links the later
    // checks look at. StdFo is just the start of the font class's program id, StdFont, so a
    // partial match is enough to refuse.
    const Case cases[] = {
        {"a plain file of no class", plain, L"QZV.Document", false},
        {"a class no program serves", orphan, L"QZV.Document", false},
        {"a class the caller refuses", served, L"StdFo", false},
        {"a served class", served, L"QZV.Document", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_boxes.clear();
        links_[0]->calls.clear();
        dialog_.SetRefusedProgId(c.refused);
        chosen_ = c.file.wstring();
        Press(COleLinksDialog::kChangeSource);
        // A refusal shows one box and leaves the object alone; an accepted file shows none and
        // sets the source once.
        EXPECT_EQ(g_boxes.size(), c.taken ? 0u : 1u);
        EXPECT_EQ(links_[0]->calls.size(), c.taken ? 1u : 0u);
    }
    // The dialog asked for a file of the source's kind first, starting at the source.
    ASSERT_FALSE(requests_.empty());
    EXPECT_EQ(requests_[0].title, L"ﾘﾝｸの変更");
    // Checked before the first filter is read, since an index past the end would crash the test.
    ASSERT_EQ(requests_[0].filters.size(), 2u);
    EXPECT_EQ(requests_[0].filters[0].first, L"BMPﾌｧｲﾙ(*.bmp)");
    EXPECT_EQ(requests_[0].filters[0].second, L"*.bmp");
    // The item gave the extension in small letters; the dialog starts from the path in the
    // capitals its rows show.
    EXPECT_EQ(requests_[0].current, L"C:\\年賀状\\家族写真.BMP");
    // Both chosen rows follow the new file, with an empty item and the new type.
    EXPECT_NE(Row(List(), 0).find(L"新しい地図.stg\t\t地図帳"), std::wstring::npos) << Utf8(Row(List(), 0));
    // A newly chosen path keeps its small letters, unlike those listed when the dialog opened.
    EXPECT_NE(Row(List(), 2).find(L"新しい地図.stg"), std::wstring::npos);
    EXPECT_EQ(ItemText(dialog_.m_hWnd, COleLinksDialog::kType), L"地図帳");
    // The window is closed here, not in TearDown, so that it is gone before OLE is shut down.
    dialog_.DestroyWindow();
    ::OleUninitialize();
}

TEST_F(OleLinksDialogTest, AnOpenThatFailsSaysWhy) {
    ASSERT_TRUE(Open());
    // The two known failures each have a message of their own, while a general E_FAIL stays silent
    // just like success.
    const struct {
        HRESULT result;
        const wchar_t* told;  // null: nothing is shown
    } cases[] = {
        {MK_E_CANTOPENFILE, L"リンク元ファイルが見つからない"},
        {CO_E_APPNOTFOUND, L"プログラムが見つかりません"},
        {E_FAIL, nullptr},
        {S_OK, nullptr},
    };
    // Chosen once for all cases: opening leaves the row selected, whether or not it succeeds.
    Select({0});
    for (const auto& c : cases) {
        g_boxes.clear();
        links_[0]->answer = c.result;
        Press(COleLinksDialog::kOpen);
        // The object is asked to open in each case, so a missing box does not mean a missing
        // attempt.
        EXPECT_EQ(links_[0]->calls.back(), L"open");
        if (!c.told) {
            EXPECT_TRUE(g_boxes.empty());
            continue;
        }
        ASSERT_EQ(g_boxes.size(), 1u);
        EXPECT_NE(g_boxes[0].find(c.told), std::wstring::npos);
    }
}

}  // namespace
