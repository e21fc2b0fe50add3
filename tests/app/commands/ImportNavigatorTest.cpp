// The import navigator: its lists read from their files (gaps, labels,
// missing keys, names that could leave the folder), its three dialogs
// worked as a user would, and the walk from the chosen kind of book
// through the open dialog's type and the column mapping into the book;
// the dictionary check before an open and the sample book's notice.
#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BookFilesFixture.h"
#include "TestText.h"
#include "WindowTestKit.h"
#include "address/dialogs/ImportNaviDlg.h"
#include "address/dialogs/ImportNaviOtherDlg.h"
#include "address/dialogs/ImportNaviStepDlg.h"
#include "address/io/ImportNaviFiles.h"
#include "app/commands/AddressDictionaryCheck.h"
#include "app/commands/ImportNavigator.h"
#include "uilib/base/MessageTable.h"
#include "uilib/base/ProgramFolder.h"
#include "uilib/dialog/QxMessageBox.h"
#include "uilib/dialog/QxMessageDialog.h"
#include "uilib/text/WideString.h"

namespace {

using namespace bookfiles;

// An INI file as the program ships them: UTF-16 with its mark, CRLF.
void WriteNaviFile(const std::filesystem::path& file, const std::wstring& text) {
    // The listings below are typed with bare \n, so a \r goes in before each one. For example,
    // "a\nb" becomes the four units a, \r, \n, b, which are 8 bytes after the 2-byte mark.
    std::wstring crlf;
    for (wchar_t c : text) {
        if (c == L'\n')
            crlf += L'\r';
        crlf += c;
    }
    // Binary mode matters here: a text stream would put a 0D byte before each 0A byte and so shift
    // all the UTF-16 units after it.
    std::ofstream out(file, std::ios::binary);
    out.write("\xFF\xFE", 2);
    // wchar_t is a two-byte little-endian unit on Windows, so the memory can go out as it stands
    // and agrees with the FF FE mark.
    out.write(reinterpret_cast<const char*>(crlf.data()), static_cast<std::streamsize>(crlf.size() * sizeof(wchar_t)));
}

// Key 2 is missing on purpose. [LOST] is a complete section, so if it turns up in a result, the
// reader has gone past the gap rather than stopped at it.
const wchar_t kFormatList[] = LR"([TYPE]
0=CSV
1=BOOK
3=LOST

[CSV]
title=表計算ソフトの%CSV%(髙橋家)
image=1
howto=1

[BOOK]
title=その他の形式
image=0
howto=0

[LOST]
title=三番は抜けている
image=0
howto=1
)";

// The [TYPE] section holds the family's name under type= and the variants under 0, 1, 2. The
// variants' own types are 2, 5 and 3, unlike their positions, so a test can tell a type from a
// list line. B's title begins with a character outside the BMP, two wchar_t units long, which a
// reader going through CP932 would lose.
const wchar_t kCsvSteps[] = LR"([TYPE]
type=CSV形式
0=A
1=B
2=C

[A]
title=表計算ソフト
type=2
1=S1
2=S2

[B]
title=𠮷田さんの携帯
type=5
1=連絡先を書き出します。

[C]
title=三重県四日市市の名簿
type=3
1=名簿を開きます。
2=CSVで保存します。
)";

// The observer is a plain function with no place for a context pointer, so the texts are kept in a
// global. SetUp empties it, which lets a case count its own boxes from zero.
std::vector<std::wstring> g_naviBoxes;
// Notes the box's text, then answers with its first button. The lines are joined with nothing
// between them, so a search finds a phrase even when the box breaks it over two lines. The press
// is posted, not sent, so it is handled after this function has returned to the box.
void AnswerNaviBox(HWND box, const MessageBoxData& data) {
    std::wstring text;
    for (int i = 0; i < data.lineCount; ++i)
        text += Cp932ToWide(data.lines[i].GetString());
    g_naviBoxes.push_back(text);
    ::PostMessageW(box, WM_COMMAND, IDC_QX_MSG_BUTTON1, 0);
}

class ImportNaviFolder : public ::testing::Test {
protected:
    // Gives a case a good format list and a good CSV step file, the message texts, and boxes that
    // answer themselves. Without the observer, a message box would wait for a user and the run
    // would hang.
    void SetUp() override {
        WriteNaviFile(dir.path() / L"ADRCNV.INI", kFormatList);
        WriteNaviFile(dir.path() / L"ADRCNV_CSV.INI", kCsvSteps);
        FreeMessageTables();
        // The message texts come from a table file named by an environment variable, so the cases
        // that look for Japanese phrases in the boxes depend on PC_PO_JEM_TABLE being set.
        AddMessageTable(pctest::WindowsPath(pctest::PathFromEnvironment("PC_PO_JEM_TABLE")).c_str());
        SetMessageBoxObserver(&AnswerNaviBox);
        g_naviBoxes.clear();
    }
    void TearDown() override {
        SetMessageBoxObserver(nullptr);
        FreeMessageTables();
    }
    pctest::TempDir dir;
};

TEST_F(ImportNaviFolder, TheFormatListEndsAtItsFirstGap) {
    std::vector<ImportNaviFormat> formats;
    ASSERT_TRUE(ReadImportNaviFormats(dir.path(), formats));
    // Keys 0 and 1 are read, 2 is absent and ends the list, so 3=LOST is not reached: two formats.
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].section, L"CSV");
    EXPECT_EQ(formats[0].image, 1);
    EXPECT_EQ(formats[0].howto, 1);
    EXPECT_EQ(formats[1].section, L"BOOK");
    EXPECT_EQ(formats[1].howto, 0);
    // The title is 表計算ソフトの%CSV%(髙橋家). Its first % becomes the line break and the second stays as a
    // character of the label.
    EXPECT_EQ(ImportNaviLabel(formats[0].title), L"表計算ソフトの\nCSV%(髙橋家)") << "only the first % breaks";
}

TEST_F(ImportNaviFolder, AListThatCannotBeUsedSaysSo) {
    // The rows with a text break one rule at a time and are otherwise complete, so a refusal can
    // be put down to what the label names.
    const struct {
        const char* label;
        const wchar_t* text;  // null: no file
    } rows[] = {
        {"no file", nullptr},
        {"no picture", L"[TYPE]\n0=CSV\n[CSV]\ntitle=CSV\nhowto=1\n"},
        {"no howto", L"[TYPE]\n0=CSV\n[CSV]\ntitle=CSV\nimage=1\n"},
        {"a separator in a name", L"[TYPE]\n0=..\\x\n[..\\x]\ntitle=x\nimage=0\nhowto=1\n"},
        {"a drive in a name", L"[TYPE]\n0=C:x\n[C:x]\ntitle=x\nimage=0\nhowto=1\n"},
        {"a name of eight", L"[TYPE]\n0=ABCDEFGH\n[ABCDEFGH]\ntitle=x\nimage=0\nhowto=1\n"},
    };
    for (const auto& row : rows) {
        // The fixture's own folder already holds a good ADRCNV.INI, which would hide the missing
        // file of the first row, so each row gets an empty folder of its own.
        pctest::TempDir folder;
        if (row.text)
            WriteNaviFile(folder.path() / L"ADRCNV.INI", row.text);
        std::vector<ImportNaviFormat> formats;
        EXPECT_FALSE(ReadImportNaviFormats(folder.path(), formats)) << row.label;
        // A failed read must also leave the list empty, so that a caller does not show half a
        // list.
        EXPECT_TRUE(formats.empty()) << row.label;
    }
    // The name check by itself: kanji are allowed, while a dot or a slash is refused because the
    // name becomes part of a file name.
    EXPECT_TRUE(IsImportNaviSectionName(L"髙橋"));
    EXPECT_FALSE(IsImportNaviSectionName(L"."));
    EXPECT_FALSE(IsImportNaviSectionName(L"a/b"));
}

TEST_F(ImportNaviFolder, StepsAreParagraphsAndAVariantNeedsItsTitle) {
    std::wstring family, steps;
    std::vector<ImportNaviVariant> variants;
    // Variants come back in the file's order (A, B, C), so index 1 is B. The dialog turns this
    // order round for display.
    ASSERT_TRUE(ReadImportNaviVariants(dir.path(), L"CSV", family, variants));
    EXPECT_EQ(family, L"CSV形式");
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_EQ(variants[1].title, L"𠮷田さんの携帯");
    EXPECT_EQ(variants[1].type, 5);
    ASSERT_TRUE(ReadImportNaviSteps(dir.path(), L"CSV", L"A", steps));
    // A step ends with CRLF and a blank line stands between two steps. S1 and S2 thus give S1,
    // CRLF, CRLF, S2, CRLF, with no blank line after the last.
    EXPECT_EQ(steps, L"S1\r\n\r\nS2\r\n");
    EXPECT_FALSE(ReadImportNaviSteps(dir.path(), L"CSV", L"NONE", steps));
    EXPECT_FALSE(ReadImportNaviVariants(dir.path(), L"..\\CSV", family, variants)) << "a name leading out";
    // A is complete and B has a type but no title. The whole read fails; it does not hand back A
    // alone.
    WriteNaviFile(dir.path() / L"ADRCNV_BAD.INI", L"[TYPE]\n0=A\n1=B\n[A]\ntitle=A\n[B]\ntype=2\n");
    EXPECT_FALSE(ReadImportNaviVariants(dir.path(), L"BAD", family, variants)) << "B has no title";
}

// Opens the dialog modeless, so the test keeps control and can work its items between messages.
// The helper returns void because the ASSERT_ macros leave a function without a value.
template <typename Dialog>
void OpenNaviDialog(Dialog& dialog) {
    ASSERT_TRUE(dialog.Create(Dialog::kTemplateId));
    dialog.ShowWindow(SW_SHOW);
    pctest::PumpPending();
}

// Sends what a button sends to its parent when clicked. The send returns after the dialog has
// handled it, and the pump then takes whatever was posted meanwhile, so the dialog's result fields
// can be read straight after this call.
void PressNavi(CFwDialog& dialog, int id) {
    ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
    pctest::PumpPending();
}

std::wstring NaviItemText(HWND dialog, int id) {
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(dialog, id, text, 1024);
    return text;
}

std::vector<std::wstring> ListBoxLines(HWND list) {
    std::vector<std::wstring> lines;
    for (int i = 0; i < static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0)); ++i) {
        // LB_GETTEXT is told no buffer size, so the list lines used in these tests must stay under
        // 512 characters with their terminator.
        wchar_t line[512] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
        lines.push_back(line);
    }
    return lines;
}

// Works the dialog through its window messages: what the list shows, an OK with no line selected,
// then an OK on the second line.
TEST_F(ImportNaviFolder, TheFormatDialogHandsBackTheChosenFormat) {
    CImportNaviDlg dialog(dir.path());
    OpenNaviDialog(dialog);
    HWND list = ::GetDlgItem(dialog.m_hWnd, CImportNaviDlg::kFormatList);
    ASSERT_EQ(ListView_GetItemCount(list), 2);
    wchar_t label[128] = {};
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.pszText = label;
    item.cchTextMax = 128;
    ::SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(label), L"表計算ソフトの\nCSV%(髙橋家)");
    // The picture index is the image= value of [CSV], not the item's position, which is 0.
    EXPECT_EQ(item.iImage, 1);
    EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 0) << "the first is chosen";
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "import-navi-formats");

    // Nothing chosen: said, and the dialog stays.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    PressNavi(dialog, IDOK);
    // ASSERT rather than EXPECT, since the next line indexes the first box and there may be none.
    ASSERT_EQ(g_naviBoxes.size(), 1u);
    EXPECT_NE(g_naviBoxes[0].find(L"形式が選ばれていません"), std::wstring::npos);
    EXPECT_TRUE(::IsWindowVisible(dialog.m_hWnd));

    ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PressNavi(dialog, IDOK);
    EXPECT_EQ(dialog.howto, 0);
    EXPECT_EQ(dialog.section, L"BOOK");
    // A dialog opened with Create has no modal loop to take it down, so the window is destroyed
    // here before its object goes.
    dialog.DestroyWindow();
}

TEST_F(ImportNaviFolder, TheFormatDialogEndsWhenItsListIsUnusable) {
    pctest::TempDir empty;
    CImportNaviDlg dialog(empty.path());
    // Modal, as the command runs it: the message, then the end with 3.
    EXPECT_EQ(dialog.DoModal(), 3);
    ASSERT_EQ(g_naviBoxes.size(), 1u);
    EXPECT_NE(g_naviBoxes[0].find(L"設定ファイルを読み込めませんでした"), std::wstring::npos);
}

TEST_F(ImportNaviFolder, TheStepDialogListsTheVariantsLastFirst) {
    CImportNaviStepDlg dialog(dir.path(), L"CSV");
    OpenNaviDialog(dialog);
    HWND list = ::GetDlgItem(dialog.m_hWnd, CImportNaviStepDlg::kVariantList);
    // The file gives A, B, C and the box shows C, B, A. The steps checked next are C's, so the top
    // line is the one selected at the start.
    EXPECT_EQ(ListBoxLines(list),
              (std::vector<std::wstring>{L"三重県四日市市の名簿", L"𠮷田さんの携帯", L"表計算ソフト"}));
    EXPECT_EQ(NaviItemText(dialog.m_hWnd, CImportNaviStepDlg::kSteps), L"名簿を開きます。\r\n\r\nCSVで保存します。\r\n");
    // rfind with position 0 can match at the very beginning alone, so a result of 0 means the lead
    // text starts with this sentence.
    EXPECT_EQ(NaviItemText(dialog.m_hWnd, CImportNaviStepDlg::kLead).rfind(L"CSV形式の住所録を取り込みます。", 0), 0u);
    wchar_t caption[128] = {};
    ::GetWindowTextW(dialog.m_hWnd, caption, 128);
    EXPECT_EQ(std::wstring(caption), L"他形式の取り込みナビ - CSV形式");
    EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, CImportNaviStepDlg::kAppend), BST_CHECKED);
    pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "import-navi-steps");

    // The second line is B: its steps, and its type on OK; a new book.
    ::SendMessageW(list, LB_SETCURSEL, 1, 0);
    ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(CImportNaviStepDlg::kVariantList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
    // LB_SETCURSEL raises no LBN_SELCHANGE by itself, which is why the notification is sent by
    // hand before the steps are looked at.
    EXPECT_EQ(NaviItemText(dialog.m_hWnd, CImportNaviStepDlg::kSteps), L"連絡先を書き出します。\r\n");
    ::CheckRadioButton(dialog.m_hWnd, CImportNaviStepDlg::kNewBook, CImportNaviStepDlg::kAppend,
                       CImportNaviStepDlg::kNewBook);
    PressNavi(dialog, IDOK);
    // 5 is the type= value of [B]. The list line was 1, so a dialog handing back the position
    // would fail here.
    EXPECT_EQ(dialog.type, 5);
    EXPECT_FALSE(dialog.append);
    dialog.DestroyWindow();
}

TEST_F(ImportNaviFolder, AStepFileThatCannotBeUsedEndsTheStepDialog) {
    // The file can be read but has no key 0, so it offers no variant. NONE stands for the other
    // failure, a format with no step file.
    WriteNaviFile(dir.path() / L"ADRCNV_EMPTY.INI", L"[TYPE]\ntype=空\n");
    for (const wchar_t* format : {L"NONE", L"EMPTY"}) {
        CImportNaviStepDlg dialog(dir.path(), format);
        EXPECT_EQ(dialog.DoModal(), 3) << format;
    }
    EXPECT_TRUE(g_naviBoxes.empty()) << "the command says it";
}

TEST_F(ImportNaviFolder, TheOtherFormatsEndWithContactXmlAndTheMailBooks) {
    const struct {
        int line;
        int kind;
    } rows[] = {{0, CImportNaviOtherDlg::kListedFormat}, {2, CImportNaviOtherDlg::kListedFormat},
                {3, CImportNaviOtherDlg::kContactXml}, {4, CImportNaviOtherDlg::kMailBook}};
    for (const auto& row : rows) {
        // OK ends the dialog, so each row works a fresh one.
        CImportNaviOtherDlg dialog({L"テキストファイル", L"Unicodeテキストファイル", L"vCardファイル"});
        OpenNaviDialog(dialog);
        HWND list = ::GetDlgItem(dialog.m_hWnd, CImportNaviOtherDlg::kFormatList);
        EXPECT_EQ(ListBoxLines(list).back(), L"メールアドレス帳");
        EXPECT_EQ(ListBoxLines(list)[3], L"ContactXML ファイル");
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, IDHELP)));
        if (row.line == 4)
            pctest::SaveScreenshot(pctest::CaptureClient(dialog.m_hWnd), "import-navi-other");
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row.line), 0);
        PressNavi(dialog, IDOK);
        EXPECT_EQ(dialog.kind, row.kind) << row.line;
        EXPECT_EQ(dialog.position, row.line);
        // Nothing touched the radio buttons, so this is the dialog's starting choice: append to
        // the open book.
        EXPECT_TRUE(dialog.append);
        dialog.DestroyWindow();
    }
}

TEST(ImportNavigatorFormats, TheOtherFormatsLeaveOutWhatTheNavigatorCovers) {
    const std::vector<ImportNaviOtherFormat> formats = OtherImportFormats();
    std::vector<std::wstring> labels;
    std::vector<int> types;
    for (const ImportNaviOtherFormat& format : formats) {
        labels.push_back(format.label);
        types.push_back(format.typeIndex);
    }
    // The books (*.qnr), CSV (*.csv) and every file (*.*) are left out; the
    // types keep their places in the open dialog's list.
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"テキストファイル", L"Unicodeテキストファイル", L"vCardファイル"}));
    EXPECT_EQ(types, (std::vector<int>{3, 4, 5}));
}

// The user's walk through the navigator, with the dialogs scripted.
struct NaviScriptUi : ScriptUi {
    // The dialogs' results as the walk reads them: 1 goes on, 2 is a cancel and ends without a
    // message, and 3 from the variants means the step file could not be used.
    int formatResult = 1, variantResult = 1, otherResult = 1;
    ImportNaviFormatChoice format;
    ImportNaviStepChoice step;
    ImportNaviOtherChoice other;
    std::vector<std::wstring> otherLabels;
    // -2 stays when the open dialog was not reached, so a row can tell that from a dialog opened
    // with type 0.
    int openType = -2;
    bool openXml = false;

    int ChooseImportFormat(const std::wstring&, ImportNaviFormatChoice& choice) override {
        log.push_back(L"formats");
        choice = format;
        return formatResult;
    }
    int ChooseImportVariant(const std::wstring&, const std::wstring& section, ImportNaviStepChoice& choice) override {
        log.push_back(L"variants " + section);
        choice = step;
        return variantResult;
    }
    int ChooseOtherImportFormat(const std::vector<std::wstring>& labels, ImportNaviOtherChoice& choice) override {
        log.push_back(L"other formats");
        otherLabels = labels;
        choice = other;
        return otherResult;
    }
    int ChooseOpenFile(bool append, AddrOpenChoice& choice) override {
        // Notes the type and the XML flag the navigator set beforehand, before the base class
        // fills in the scripted file.
        openType = choice.typeIndex;
        openXml = choice.xml;
        return ScriptUi::ChooseOpenFile(append, choice);
    }
};

class ImportNavigatorWalk : public BookFiles {};

TEST_F(ImportNavigatorWalk, ACsvVariantLeadsThroughTheOpenDialogIntoANewBook) {
    const std::filesystem::path csv = dir.path() / L"名簿.csv";
    // One heading line and one record. The last field is quoted and holds a CRLF of its own, so a
    // reader that splits at line ends would see a further record.
    pctest::WriteFileBytes(csv, pctest::Cp932("氏名,フリガナ,郵便番号,住所1,住所2,電話,備考\r\n"
                                              "髙橋 一郎,ﾀｶﾊｼ ｲﾁﾛｳ,510-0001,三重県四日市市八田1-2-3,ｶﾞｸｴﾝﾊｲﾂ 201号,"
                                              "059-331-0000,\"年賀状は手書きで\r\n元旦に届くように\"\r\n"));
    NaviScriptUi ui;
    ui.format = {1, L"CSV"};
    // Type 2, and not appended: the record is to go into a new book.
    ui.step = {2, false};
    ui.chosenPath = csv.wstring();
    EXPECT_EQ(RunImportNavigator(ui, dir.path().wstring()), kOpenDone);
    EXPECT_EQ(ui.openType, 2) << "CSVファイル first";
    EXPECT_FALSE(ui.openXml);
    EXPECT_EQ(ui.log.front(), L"formats");
    EXPECT_EQ(ui.log[1], L"variants CSV");
    EXPECT_EQ(ui.log[2], L"open dialog");
    // The fixture's open book holds one record already, so appending would give 2 and counting the
    // heading line would give one more.
    ASSERT_EQ(RecordCount(), 1) << "a new book of the file's record (the headings skipped)";
    const int rid = Rids().front();
    // The items read back show the column mapping: 氏名 went to item 14, フリガナ to 15, 住所1 to 34, 住所2
    // to 35, 備考 to 36 and 電話 to 37.
    EXPECT_EQ(Item(rid, 14), u"髙橋 一郎");
    EXPECT_EQ(Item(rid, 34), u"三重県四日市市八田1-2-3");
    EXPECT_EQ(Item(rid, 15), u"ﾀｶﾊｼ ｲﾁﾛｳ");
    EXPECT_EQ(Item(rid, 35), u"ｶﾞｸｴﾝﾊｲﾂ 201号");
    EXPECT_EQ(Item(rid, 37), u"059-331-0000");
    EXPECT_EQ(Item(rid, 36), u"年賀状は手書きで\r\n元旦に届くように") << "the quoted line break stays";
}

TEST_F(ImportNavigatorWalk, EveryOtherEndOfTheWalk) {
    struct Row {
        const char* label;
        ImportNaviFormatChoice format;
        int variantResult;
        ImportNaviOtherChoice other;
        std::vector<std::wstring> messages;
        int openType;
        bool openXml;
    };
    const Row rows[] = {
        {"step file unusable", {1, L"CSV"}, 3, {}, {L"show 0F8011FB"}, -2, false},
        {"variants cancelled", {1, L"CSV"}, 2, {}, {}, -2, false},
        {"a variant without a type: ContactXML", {1, L"XML"}, 1, {}, {}, 0, true},
        {"a listed other format", {0, L"OTHER"}, 1, {1, 2, true}, {}, 5, false},
        {"the mail books' wizard cancelled", {0, L"OTHER"}, 1, {2, 4, false}, {}, -2, false},
        {"the other formats' ContactXML line", {0, L"OTHER"}, 1, {3, 3, false}, {}, 0, true},
    };
    for (const Row& row : rows) {
        NaviScriptUi ui;
        ui.format = row.format;
        ui.variantResult = row.variantResult;
        ui.step = {0, true};
        ui.other = row.other;
        ui.dialogResult = 2;  // the open dialog, when it comes, is cancelled
        RunImportNavigator(ui, dir.path().wstring());
        EXPECT_EQ(Messages(ui.log), row.messages) << row.label;
        EXPECT_EQ(ui.openType, row.openType) << row.label;
        EXPECT_EQ(ui.openXml, row.openXml) << row.label;
        // These rows alone pass through the other formats' dialog, which must be given the three
        // labels that OtherImportFormats leaves.
        if (row.format.howto == 0) {
            EXPECT_EQ(ui.otherLabels.size(), 3u) << row.label;
        }
    }
}

// The mail wizard's records: the engine must take them before the open book
// is replaced; one that cannot says so, and the book stays as it was.
struct MailScriptUi : ScriptUi {
    MailBookImport import;
    int wizardResult = 1;
    int duplicateChecks = 0;
    int RunMailBookWizard(MailBookImport& out) override {
        log.push_back(L"mail wizard");
        out = import;
        return wizardResult;
    }
    void CheckDuplicates() override { ++duplicateChecks; }
};

TEST_F(ImportNavigatorWalk, MailRecordsTheEngineCannotTakeLeaveTheBookAsItWas) {
    // The fields are name, reading, postal code and address. Three of them are read back below as
    // items 14, 15 and 34.
    const std::vector<std::u16string_view> record = {u"佐藤 花子", u"さとう はなこ", u"183-0002",
                                                     u"東京都府中市多磨町2-3-4"};
    const std::vector<std::u16string_view> blank;
    // Replacing is the harder case: the records must be refused before the open book is given up.
    // Appending must leave it alone as well.
    for (bool append : {false, true}) {
        // Only blank records: nothing to enter, and the open book stands.
        MailScriptUi refused;
        refused.import.records.Append(blank);
        refused.import.records.Append(blank);
        refused.import.duplicateCheck = true;
        refused.answers = {6};  // the book is not saved first
        EXPECT_EQ(ImportMailAddressBook(refused, append), kOpenEngineError) << append;
        EXPECT_EQ(ADL_GetLastError(), 0x01011507u) << append;
        ASSERT_EQ(RecordCount(), 1) << append;
        EXPECT_EQ(Item(Rids().front(), 14), u"髙橋 一郎") << append;
        // The wizard asked for a duplicate check, but with no record entered there is nothing to
        // compare, so it must not run.
        EXPECT_EQ(refused.duplicateChecks, 0) << append;
    }
    // The order of the two passes matters, as both work on the same open book. The first replaces
    // it and leaves 1 record; the second appends to that and makes 2. The blank record beside the
    // good one adds nothing to either count.
    for (bool append : {false, true}) {
        MailScriptUi ui;
        ui.import.records.Append(record);
        ui.import.records.Append(blank);
        ui.import.duplicateCheck = true;
        ui.answers = {6};
        EXPECT_EQ(ImportMailAddressBook(ui, append), kOpenDone) << append;
        EXPECT_EQ(RecordCount(), append ? 2 : 1) << append;
        // The record just entered is the last id in both passes, whether the book is new or was
        // added to.
        EXPECT_EQ(Item(Rids().back(), 14), u"佐藤 花子") << append;
        EXPECT_EQ(Item(Rids().back(), 15), u"さとう はなこ") << append;
        EXPECT_EQ(Item(Rids().back(), 34), u"東京都府中市多磨町2-3-4") << append;
        EXPECT_EQ(ui.duplicateChecks, 1) << append;
    }
    // A cancelled wizard ends the import before any question about the open book, so no answers
    // are scripted and no message may appear.
    MailScriptUi cancelled;
    cancelled.wizardResult = 2;
    EXPECT_EQ(ImportMailAddressBook(cancelled, true), kOpenCancelled);
    EXPECT_TRUE(Messages(cancelled.log).empty());
}

// The dictionary's stamp: a first look and a newer dictionary are news, the
// same dictionary again is not; the question comes once, and only where the
// conversion can run.
struct ConversionUi : ScriptUi {
    bool canConvert = true;
    int converted = 0;
    bool CanConvertOldAddresses() override { return canConvert; }
    void ConvertOldAddresses() override { ++converted; }
};

TEST_F(ImportNavigatorWalk, ADictionaryNewerThanItsStampIsToldOnceAfterAnOpen) {
    const std::filesystem::path dictionaryFolder = dir.path() / L"辞書";
    std::filesystem::create_directory(dictionaryFolder);
    const std::filesystem::path dictionary = dictionaryFolder / L"qnpmconv.dic";
    // The dictionary is looked for in the folder registered in the machine settings, so the test
    // points that value at its own folder. The value is stored as CP932 text, hence the
    // conversion.
    ASSERT_GE(settings.Store().WriteMakerString(qn::misc::Hive::Machine, "Common\\Setup\\Folder", "qndic",
                                                WideToCp932(dictionaryFolder.wstring()).c_str()),
              0);
    // The pending mark is shared state that lasts from one check to the next, so it is cleared
    // before a check whose result is read.
    ClearDictionaryUpdate();
    EXPECT_EQ(CheckAddressDictionaryUpdate((dir.path() / L"ない.qnr").wstring()), 0) << "no book file";
    // The return value tells whether there was a book to check, not whether there is news: it is 1
    // here although no dictionary exists.
    EXPECT_EQ(CheckAddressDictionaryUpdate(book.wstring()), 1);
    EXPECT_FALSE(IsDictionaryUpdatePending()) << "no dictionary yet";

    pctest::WriteFileBytes(dictionary, "dictionary");
    // Sets the dictionary's last-write time. The value counts 100-nanosecond ticks, which FILETIME
    // holds as a low and a high 32-bit half.
    const auto setWritten = [&](ULONGLONG ticks) {
        // Setting a time needs the right to write attributes and no access to the contents.
        HANDLE file = ::CreateFileW(dictionary.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        FILETIME when{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        ::SetFileTime(file, nullptr, nullptr, &when);
        ::CloseHandle(file);
    };
    setWritten(133500000000000000ULL);
    // The rows build on one another and must keep this order. The first look stamps 1335..., the
    // same time is then no news, 1336... is newer and moves the stamp on, and 1334... lies before
    // it.
    const struct {
        const char* label;
        ULONGLONG written;  // 0: as it is
        bool news;
    } rows[] = {{"first look", 0, true}, {"the same", 0, false}, {"newer", 133600000000000000ULL, true},
                {"older than the stamp", 133400000000000000ULL, false}};
    for (const auto& row : rows) {
        if (row.written)
            setWritten(row.written);
        ClearDictionaryUpdate();
        CheckAddressDictionaryUpdate(book.wstring());
        EXPECT_EQ(IsDictionaryUpdatePending(), row.news) << row.label;
    }

    // Opening a book asks once; no conversion to run: not asked, still news.
    setWritten(133700000000000000ULL);
    ConversionUi cannot;
    cannot.canConvert = false;
    ClearDictionaryUpdate();
    EXPECT_EQ(OpenAddressBookWithQuery(cannot, book.wstring()), kOpenDone);
    EXPECT_TRUE(Messages(cannot.log).empty());
    EXPECT_TRUE(IsDictionaryUpdatePending());
    // The mark is not cleared before this open: the news left over from the user who could not
    // convert is what leads to the question here.
    ConversionUi ui;
    ui.answers = {kYes};
    EXPECT_EQ(OpenAddressBookWithQuery(ui, other.wstring()), kOpenDone);
    EXPECT_EQ(Messages(ui.log), std::vector<std::wstring>{L"ask 0F8011E1"});
    EXPECT_EQ(ui.converted, 1);
    EXPECT_FALSE(IsDictionaryUpdatePending());
    ConversionUi again;
    // The dictionary has not changed since the question, so opening a book again must not ask,
    // although no answer is scripted.
    EXPECT_EQ(OpenAddressBookWithQuery(again, book.wstring()), kOpenDone);
    EXPECT_TRUE(Messages(again.log).empty()) << "told once";
}

// The sample book beside the program is opened after its notice; another
// book of the same name elsewhere is not.
TEST_F(ImportNavigatorWalk, TheSampleBookOpensAfterItsNotice) {
    const std::filesystem::path sampleFolder = std::filesystem::path(GetProgramFolderPath()) / L"SAMPLE";
    // False when the folder was there already; it is then left in place at the end.
    const bool made = std::filesystem::create_directory(sampleFolder);
    const std::filesystem::path sample = sampleFolder / L"サンプル住所録.qnr";
    std::filesystem::copy_file(other, sample, std::filesystem::copy_options::overwrite_existing);
    // The same file name and contents in another folder, so the place is all that differs between
    // the two opens.
    const std::filesystem::path lookalike = dir.path() / L"サンプル住所録.qnr";
    std::filesystem::copy_file(other, lookalike);
    ScriptUi ui;
    EXPECT_EQ(OpenAddressBookWithQuery(ui, sample.wstring()), kOpenDone);
    EXPECT_EQ(Messages(ui.log), std::vector<std::wstring>{L"show 0F800842"});
    ScriptUi elsewhere;
    EXPECT_EQ(OpenAddressBookWithQuery(elsewhere, lookalike.wstring()), kOpenDone);
    EXPECT_TRUE(Messages(elsewhere.log).empty());
    // Windows refuses to delete a file that is held open without delete sharing. The engine is
    // therefore ended to let go of its books before the sample is removed, and started again so
    // that it is running when the case ends.
    ADL_TermJyusyo();
    ADL_InitJyusyo();
    std::filesystem::remove(sample);
    if (made)
        std::filesystem::remove(sampleFolder);
}

}  // namespace
