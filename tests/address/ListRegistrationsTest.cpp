// Registered list column settings: the 488-byte record, a registration
// matched against a later book, the 30-byte name entry (cut in sight on a
// character, never inside a kanji or between ｶ and ﾞ; names code page 932
// cannot hold refused), and the columns dialog registering, loading and
// deleting them over a settings root of the test's own.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ListBoxLines.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/AddrListPane.h"
#include "address/dialogs/LimitEditToChars.h"
#include "address/dialogs/ListColumnsDlg.h"
#include "address/dialogs/ListViewRegistrations.h"
#include "address/dialogs/ListViewSetting.h"
#include "address/dialogs/NameEntryDlg.h"
#include "address/dialogs/ScriptedNameEntry.h"
#include "addressbook/Adl.h"
#include "addressbook/win/AdlGrid.h"
#include "addressbook/win/AdlGridControl.h"
#include "app/SettingsTestRoot.h"
#include "services/settings/UserSettings.h"
#include "engines/addressbook/SampleBook.h"
#include "framework/FwOleControlManager.h"
#include "uilib/base/MessageTable.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"

namespace registrations {

constexpr int kYes = IDC_QX_MSG_BUTTON1, kNo = IDC_QX_MSG_BUTTON1 + 1;

// The first line of each box, answered with g_answer.
std::vector<std::wstring> g_lines;
int g_answer = kYes;

void AnswerBox(HWND dialog, const MessageBoxData&)
{
    wchar_t line[256] = {};
    ::GetDlgItemTextW(dialog, IDC_QX_MSG_LINE1, line, 256);
    g_lines.push_back(line);
    ::PostMessageW(dialog, WM_COMMAND, g_answer, 0);
}

void LoadMessages()
{
    FreeMessageTables();
    ASSERT_EQ(AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str()), 0);
    SetMessageBoxObserver(&AnswerBox);
    g_lines.clear();
    g_answer = kYes;
}

CListColumnLayout Layout(std::vector<ListColumn> columns, int fixed)
{
    CListColumnLayout layout(std::move(columns), 0);
    layout.SetFixedCount(fixed);
    return layout;
}

TEST(ListViewSettingRecord, PacksTheColumnsByteForByteAndReadsThemBack)
{
    const CListColumnLayout layout =
        Layout({{14, u"氏名", 1}, {15, u"フリガナ", 0}, {103, u"年賀状", -1}, {174, u"おもて文書", 1}}, 1);
    const std::optional<ListViewSettingBytes> bytes = PackListViewSetting(layout);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((std::vector<int>{(*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3], (*bytes)[4]}),
              (std::vector<int>{14, 15, 103, 174, 0}));
    EXPECT_EQ((std::vector<int>{(*bytes)[240], (*bytes)[241], (*bytes)[242], (*bytes)[243]}),
              (std::vector<int>{1, 0, 0xFF, 1}));
    EXPECT_EQ((*bytes)[480], 4) << "columns";
    EXPECT_EQ((*bytes)[481], 1) << "fixed";
    EXPECT_EQ((std::vector<int>{(*bytes)[482], (*bytes)[483], (*bytes)[484], (*bytes)[485], (*bytes)[486], (*bytes)[487]}),
              (std::vector<int>{0, 0, 1, 0, 0, 0}))
        << "reserved, then format 1 little-endian";

    const std::optional<ListViewSetting> back = UnpackListViewSetting(bytes->data(), bytes->size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ids, (std::vector<int>{14, 15, 103, 174}));
    EXPECT_EQ(back->states, (std::vector<int>{1, 0, 0xFF, 1}));
    EXPECT_EQ(back->fixedCount, 1);
}

TEST(ListViewSettingRecord, RefusesWhatABytePerColumnCannotHoldAndDamagedRecords)
{
    EXPECT_FALSE(PackListViewSetting(Layout({{14, u"氏名", 1}, {300, u"未来の項目", 1}}, 0))) << "an id above 255";
    std::vector<ListColumn> many;
    for (int i = 0; i < 241; ++i) many.push_back({i % 200, u"項目", 0});
    EXPECT_FALSE(PackListViewSetting(Layout(many, 0))) << "241 columns";

    ListViewSettingBytes good = *PackListViewSetting(Layout({{14, u"氏名", 1}}, 0));
    const struct {
        const char* what;
        std::size_t size;
        std::size_t at;  // byte changed, or none
        std::uint8_t value;
    } cases[] = {
        {"one byte short", 487, 0, 14},
        {"format 2", 488, 484, 2},
        {"241 columns", 488, 480, 241},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> record(good.begin(), good.end());
        record.resize(c.size);
        record[c.at] = c.value;
        EXPECT_FALSE(UnpackListViewSetting(record.data(), record.size())) << c.what;
    }
    std::vector<std::uint8_t> longer(good.begin(), good.end());
    longer.push_back(0);
    EXPECT_FALSE(UnpackListViewSetting(longer.data(), longer.size())) << "one byte long";
}

TEST(ListViewSettingRecord, ALaterBookDropsColumnsItLacksAndAddsItsNewOnesHidden)
{
    ListViewSetting saved;
    saved.ids = {14, 99, 15, 17, 14};  // 99: an item this book no longer has; 14 twice: a damaged record
    saved.states = {1, 1, 0, 1, 1};
    saved.fixedCount = 3;
    const std::vector<ListColumn> book{{14, u"氏名", 1}, {15, u"フリガナ", 1}, {17, u"関係", 0}, {33, u"郵便番号", 1}};
    std::vector<int> removed{42};
    const CListColumnLayout layout = LayoutFromSetting(saved, book, removed);
    EXPECT_EQ(layout.Columns(), (std::vector<ListColumn>{
                                    {14, u"氏名", 1}, {15, u"フリガナ", 0}, {17, u"関係", 1}, {33, u"郵便番号", 0}}));
    EXPECT_EQ(removed, std::vector<int>{99});
    EXPECT_EQ(layout.FixedCount(), 1) << "all shown columns but one at most";
}

TEST(ListSettingName, CutsToThirtyBytesOnACharacterBoundary)
{
    const struct {
        const char* what;
        std::wstring name;
        std::wstring kept;
    } cases[] = {
        {"fifteen kanji fit", L"三重県四日市市の親戚と友人の皆", L"三重県四日市市の親戚と友人の皆"},
        {"the sixteenth goes whole", L"三重県四日市市の親戚と友人の皆さま", L"三重県四日市市の親戚と友人の皆"},
        {"an odd byte left: never half a kanji", L"A髙橋家と𠮷田家の年賀状一覧二〇二七", L"A髙橋家と𠮷田家の年賀状一覧二"},
        {"ｶﾞ fits as two bytes", std::wstring(28, L'x') + L"ｶﾞ", std::wstring(28, L'x') + L"ｶﾞ"},
        {"ｶ never without its ﾞ", std::wstring(29, L'x') + L"ｶﾞ", std::wstring(29, L'x')},
        {"short names stay", L"年賀&暑中", L"年賀&暑中"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name.substr(0, NameCutLengthCp932(c.name, 30)), c.kept) << c.what;
}

TEST(ListSettingName, TheEntryRefusesReservedEmptyAndForeignNamesAndShortensInSight)
{
    LoadMessages();
    const struct {
        const char* what;
        std::wstring typed;
        int answer;
        std::wstring name;   // empty: the entry stays open
        std::wstring field;  // what the field shows afterwards
        std::wstring box;    // what the first line of the box shown holds, if any
    } cases[] = {
        {"current", L"(現在の設定)", kYes, L"", L"(現在の設定)", L"「(現在の設定)」は登録できない名前です。"},
        {"initial", L"(初期設定)", kYes, L"", L"(初期設定)", L"「(初期設定)」は登録できない名前です。"},
        {"empty", L"", kYes, L"", L"", L"登録名が入力されていません。"},
        {"outside the code page", L"𠮷田家の一覧", kYes, L"", L"𠮷田家の一覧", L"には登録名に使えない文字が含まれています。"},
        {"too long", L"三重県四日市市の親戚と友人の皆さま一覧", kYes, L"", L"三重県四日市市の親戚と友人の皆",
         L"登録名が長すぎるため、半角30文字（全角15文字）までに縮めました。"},
        {"existing, kept", L"年賀状&暑中見舞", kNo, L"", L"年賀状&暑中見舞", L"「年賀状&暑中見舞」はすでに登録されています。"},
        {"existing, replaced", L"年賀状&暑中見舞", kYes, L"年賀状&暑中見舞", L"年賀状&暑中見舞",
         L"「年賀状&暑中見舞」はすでに登録されています。"},
        {"a wave dash the code page only holds as ～", L"年賀〜寒中", kYes, L"", L"年賀〜寒中",
         L"には登録名に使えない文字が含まれています。"},
        {"new", L"髙橋家～ｶﾞｰﾃﾞﾝ", kYes, L"髙橋家～ｶﾞｰﾃﾞﾝ", L"髙橋家～ｶﾞｰﾃﾞﾝ", L""},
    };
    for (const auto& c : cases) {
        g_lines.clear();
        g_answer = c.answer;
        CNameEntryDlg entry(CListColumnsDlg::kNameEntryTemplate, L"", {L"住所だけ", L"年賀状&暑中見舞"},
                            ListSettingNameRules());
        ASSERT_TRUE(entry.Create(CListColumnsDlg::kNameEntryTemplate));
        SetDlgItemTextW(entry.m_hWnd, CNameEntryDlg::kNameEdit, c.typed.c_str());
        SendMessageW(entry.m_hWnd, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(entry.Name(), c.name) << c.what;
        wchar_t field[64] = {};
        GetDlgItemTextW(entry.m_hWnd, CNameEntryDlg::kNameEdit, field, 64);
        EXPECT_EQ(field, c.field) << c.what;
        if (c.box.empty())
            EXPECT_TRUE(g_lines.empty()) << c.what;
        else
            EXPECT_TRUE(!g_lines.empty() && g_lines[0].find(c.box) != std::wstring::npos) << c.what;
        entry.DestroyWindow();
    }
    SetMessageBoxObserver(nullptr);
}

std::vector<std::wstring> ComboLines(HWND combo)
{
    std::vector<std::wstring> lines;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.emplace_back(text);
    }
    return lines;
}

std::vector<int> ShownGridItems()
{
    std::vector<int> items;
    for (const qn::adl::GridColumn& c : qn::adl::AttachedGrid()->Layout().columns()) items.push_back(c.item);
    return items;
}

// The list pane on a sample book and a settings root of the test's own.
class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings_.Open("PORTACD", "1.0"));
        ASSERT_EQ(ADL_AppInit(), 0);
        ASSERT_EQ(adltest::FillSampleBook(3), 3);
        LoadMessages();
        FwSetControlContainerSupport(TRUE);
        qn::adl::RegisterAddressListControl();
        ASSERT_TRUE(host_.CreateEx(0, nullptr, "list", WS_POPUP | WS_VISIBLE, 0, 0, 900, 300, nullptr, 0));
        ASSERT_TRUE(pane_.Create(&host_, RECT{0, 0, 900, 300}));
        pctest::PumpPending();
    }
    void TearDown() override
    {
        if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
        host_.DestroyWindow();
        FwSetControlContainerSupport(FALSE);
        SetMessageBoxObserver(nullptr);
        ADL_AppTerm();
    }
    void Open()
    {
        if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
        dialog_ = std::make_unique<Scripted<CListColumnsDlg>>(&settings_);
        ASSERT_TRUE(dialog_->Create(CListColumnsDlg::kTemplateId));
    }
    HWND Item(int id) const { return GetDlgItem(dialog_->m_hWnd, id); }
    void Click(int id) { SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // A choice from the dropped list, as the combo reports it.
    void Choose(int entry)
    {
        const auto notify = [&](WORD code) {
            SendMessageW(dialog_->m_hWnd, WM_COMMAND, MAKEWPARAM(CListColumnsDlg::kSettingNames, code),
                         reinterpret_cast<LPARAM>(Item(CListColumnsDlg::kSettingNames)));
        };
        notify(CBN_DROPDOWN);
        SendMessageW(Item(CListColumnsDlg::kSettingNames), CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
        notify(CBN_SELENDOK);
        notify(CBN_CLOSEUP);
    }
    std::vector<std::u16string> Shown() const { return listtest::ListLines(Item(CListColumnsDlg::kShownList)); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }

    SettingsTestRoot root_;
    CUserSettings settings_;
    CFwWnd host_;
    CAddrListPane pane_;
    std::unique_ptr<Scripted<CListColumnsDlg>> dialog_;
};

TEST_F(RegistrationTest, ARegisteredSettingComesBackInTheDialogAndInTheGrid)
{
    Open();
    EXPECT_EQ(ComboLines(Item(CListColumnsDlg::kSettingNames)), std::vector<std::wstring>{L"(現在の設定)"});
    EXPECT_FALSE(Enabled(CListColumnsDlg::kDeleteSetting));
    const std::vector<std::u16string> bookLines = Shown();
    // Only the first two columns, the first fixed, registered as 年賀状&暑中見舞.
    while (Shown().size() > 3) {
        SendMessageW(Item(CListColumnsDlg::kShownList), LB_SETCURSEL, 2, 0);
        Click(CListColumnsDlg::kHide);
    }
    SetDlgItemTextW(dialog_->m_hWnd, CListColumnsDlg::kFixedCount, L"1");
    const std::vector<std::u16string> narrow = Shown();
    dialog_->script.push_back({L"年賀状&暑中見舞"});
    Click(CListColumnsDlg::kRegister);
    EXPECT_EQ(dialog_->lastCaption, L"一覧登録");
    EXPECT_EQ(ComboLines(Item(CListColumnsDlg::kSettingNames)),
              (std::vector<std::wstring>{L"(現在の設定)", L"年賀状&暑中見舞"}));
    EXPECT_EQ(SendMessageW(Item(CListColumnsDlg::kSettingNames), CB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(Enabled(CListColumnsDlg::kDeleteSetting));

    // A new run of the dialog offers it; choosing it shows its columns,
    // choosing the current setting the book's again.
    Open();
    EXPECT_EQ(Shown(), bookLines);
    Choose(1);
    EXPECT_EQ(Shown(), narrow);
    Choose(0);
    EXPECT_EQ(Shown(), bookLines);

    // Applied by its number, as the list toolbar's column menu does.
    dialog_->DestroyWindow();
    ASSERT_TRUE(ApplyListViewSettingByIndex(settings_, 0));
    EXPECT_EQ(ShownGridItems().size(), 2u);
    EXPECT_EQ(qn::adl::AttachedGrid()->Layout().fixedCount(), 1);
    EXPECT_FALSE(ApplyListViewSettingByIndex(settings_, 1)) << "no second registration";
    EXPECT_FALSE(ApplyListViewSettingByIndex(settings_, -1));
    RedrawWindow(host_.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(host_.m_hWnd), "list-columns-registration-applied");
}

TEST_F(RegistrationTest, DeletingAsksWithTheNameAsWrittenAndShowsTheNextEntry)
{
    Open();
    for (const wchar_t* name : {L"髙橋家&友人", L"三重県の親戚"}) {
        dialog_->script.push_back({name});
        Click(CListColumnsDlg::kRegister);
    }
    Choose(1);
    g_answer = kNo;
    Click(CListColumnsDlg::kDeleteSetting);
    ASSERT_EQ(g_lines.size(), 1u);
    // Doubled in the line, which then shows one "&" rather than a mnemonic.
    EXPECT_EQ(g_lines[0], L"「髙橋家&&友人」を削除します。よろしいですか？");
    EXPECT_EQ(ComboLines(Item(CListColumnsDlg::kSettingNames)).size(), 3u) << "declined";
    g_answer = kYes;
    Click(CListColumnsDlg::kDeleteSetting);
    EXPECT_EQ(ComboLines(Item(CListColumnsDlg::kSettingNames)),
              (std::vector<std::wstring>{L"(現在の設定)", L"三重県の親戚"}));
    EXPECT_EQ(SendMessageW(Item(CListColumnsDlg::kSettingNames), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(CListViewRegistrations(settings_).Names(), std::vector<std::wstring>{L"三重県の親戚"});
    // The last one deleted: back on the current setting.
    Click(CListColumnsDlg::kDeleteSetting);
    EXPECT_EQ(SendMessageW(Item(CListColumnsDlg::kSettingNames), CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(Enabled(CListColumnsDlg::kDeleteSetting));
    ShowWindow(dialog_->m_hWnd, SW_SHOW);
    pctest::PumpPending();
    pctest::SaveScreenshot(pctest::CaptureClient(dialog_->m_hWnd), "list-columns-registrations");
}

TEST_F(RegistrationTest, TwentyNineRegistrationsFillTheCombo)
{
    CListViewRegistrations store(settings_);
    Open();
    const ListViewSettingBytes record = *PackListViewSetting(dialog_->Layout());
    for (int i = 1; i <= 28; ++i) ASSERT_TRUE(store.Store(L"設定" + std::to_wstring(i), record));
    Open();
    EXPECT_TRUE(Enabled(CListColumnsDlg::kRegister)) << "29 entries";
    dialog_->script.push_back({L"四日市の友人"});
    Click(CListColumnsDlg::kRegister);
    EXPECT_EQ(ComboLines(Item(CListColumnsDlg::kSettingNames)).size(), 30u);
    EXPECT_FALSE(Enabled(CListColumnsDlg::kRegister));
}

}  // namespace registrations
