// The sender file command of the running program: the file menu's
// "差出人情報ファイル" > "出力" asks for a file and writes every sender to it.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <string>

#include "AddresseeSideFixture.h"
#include "LayoutFixtures.h"
#include "TestSupport.h"
#include "WindowTestKit.h"
#include "address/KanaKeyboardProgramKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"
#include "services/senders/core/SenderCsv.h"
#include "services/senders/core/SenderFields.h"
#include "layout/Pcx.h"

namespace {

HWND SenderWindowTitled(const running::Program& program, const std::wstring& title, HWND other) {
    HWND found = nullptr;
    pctest::WaitUntil(
        [&] {
            for (HWND window : running::OtherWindows(program)) {
                wchar_t text[64] = {};
                ::GetWindowTextW(window, text, 64);
                if (window != other && ::IsWindow(window) && std::wstring(text) == title)
                    found = window;
            }
            return found != nullptr;
        },
        10000);
    return found;
}

TEST(SenderProgram, ExportWritesTheSenderFileWhereTheUserSaysSo) {
    const pctest::TempDir dir;
    const std::filesystem::path file = dir.path() / "senders.csv";
    running::Program program = running::Start();
    ASSERT_TRUE(program.frame);
    ::PostMessageW(program.frame, WM_COMMAND, ID_差出人情報のエクスポート, 0);
    // First what the export does, then where to.
    HWND notice = running::WaitForOtherWindow(program, L"CSV形式のファイルに出力します");
    ASSERT_TRUE(notice) << "the export's notice";
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(notice), "sender-export-notice"));
    ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 10000));
    HWND dialog = SenderWindowTitled(program, L"差出人情報の出力", notice);
    ASSERT_TRUE(dialog) << "the save dialog";
    pctest::PumpFor(300);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(dialog), "sender-export-dialog"));
    const std::string path = pctest::WindowsPath(file.string());
    const std::wstring widePath(path.begin(), path.end());
    ASSERT_TRUE(running::AnswerFileDialog(dialog, widePath));
    ASSERT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    const std::string bytes = pctest::ReadFileBytes(file);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.front(), '"');
    EXPECT_EQ(bytes.substr(bytes.size() - 3), ",\r\n") << "every row ends with a comma";
    running::Close(program);
}

// The import says what it does first; キャンセル there ends it with nothing asked.
TEST(SenderProgram, TheImportCancelledAtItsNoticeAsksNothing) {
    running::Program program = running::Start();
    ASSERT_TRUE(program.frame);
    ::PostMessageW(program.frame, WM_COMMAND, ID_差出人情報のインポート, 0);
    HWND notice = running::WaitForOtherWindow(program, L"置き換わります");
    ASSERT_TRUE(notice) << "the import's notice";
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(notice), "sender-import-notice"));
    ::PostMessageW(notice, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 10000));
    pctest::PumpFor(500);  // time for a question that must not come
    EXPECT_TRUE(running::OtherWindows(program).empty()) << running::OtherWindowTexts(program).size();
    running::Close(program);
}

// ヘルプ on the export's and the import's notice: a new user's program has
// no help file, so it says so, naming the file; the notice stays, and
// キャンセル there ends the command.
TEST(SenderProgram, TheNoticesHelpSaysTheHelpFileIsMissing) {
    constexpr int kHelpButton = 9;
    struct Notice {
        const char* shot;
        UINT command;
        const wchar_t* text;
    };
    const Notice notices[] = {
        {"sender-export-notice-help", ID_差出人情報のエクスポート, L"CSV形式のファイルに出力します"},
        {"sender-import-notice-help", ID_差出人情報のインポート, L"置き換わります"},
    };
    running::Program program = running::Start();
    ASSERT_TRUE(program.frame);
    for (const Notice& n : notices) {
        ::PostMessageW(program.frame, WM_COMMAND, n.command, 0);
        HWND notice = running::WaitForOtherWindow(program, n.text);
        ASSERT_TRUE(notice) << n.shot;
        EXPECT_TRUE(running::HelpSaysTheHelpFileIsMissing(program, notice, ::GetDlgItem(notice, kHelpButton), false,
                                                          n.shot))
            << n.shot;
        ::PostMessageW(notice, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 10000)) << n.shot;
    }
    running::Close(program);
}

// The sender screen in the running program: a sender added there, typed,
// chosen and printed on the addressee side; the saved card keeps it and opens again.
constexpr int kNamesCombo = 100, kNewButton = 201, kAddFrameButton = 6263, kRemoveFrameButton = 6264;
constexpr int kNameField = 10, kPostalField = 12, kAddressField = 13, kNameBox = 13091;

std::wstring ItemText(HWND window) {
    wchar_t text[128] = {};
    ::SendMessageW(window, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
    return text;
}

// Typed into a field as the keyboard delivers it, after clicking into it.
void TypeInto(HWND panel, int id, const std::wstring& text) {
    HWND field = ::GetDlgItem(panel, id);
    ::SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    running::PostTypedText(field, text);
}

// A new card and the sender screen beside it; the sender panel, or null.
HWND OpenSenderScreen(const running::Program& program) {
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_差出人設定を表示, 0);
    // The card view has an id of 100 too: the panel is found by its frame button.
    HWND panel = nullptr;
    pctest::WaitUntil(
        [&] {
            HWND button = pctest::FindDescendantById(program.frame, kAddFrameButton);
            panel = button ? ::GetParent(button) : nullptr;
            return panel && ::IsWindowVisible(panel);
        },
        10000);
    return panel && ::IsWindowVisible(panel) ? panel : nullptr;
}

struct SavedSender {
    bool loaded = false;
    std::u16string name, address, postal, layoutName;
};
SavedSender SaveCardAndRead(running::Program& program, const std::filesystem::path& file) {
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがき名前を付けて保存, 0);
    EXPECT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    EXPECT_TRUE(pctest::WaitUntil([&] { return std::filesystem::exists(file); }, 10000));
    pctest::PumpFor(300);
    SavedSender seen;
    PCXDOC doc = PCX_Open();
    pcxtest::Request request(file);
    seen.loaded = doc && PCX_Load(doc, request.get(), nullptr) != 0;
    if (seen.loaded) {
        seen.name = addresseetest::LaidOutText(doc, 3, 5, 0);
        seen.address = addresseetest::LaidOutText(doc, 3, 1, 0);
        seen.postal = addresseetest::LaidOutText(doc, 4, 0, 0);
        const PcxDocumentData* data = PCX_GetDocumentData(doc);
        seen.layoutName = data ? std::u16string(reinterpret_cast<const char16_t*>(data->senderLayoutName)) : u"";
    }
    PCX_Close(doc);
    return seen;
}

TEST(SenderProgram, ASenderAddedInTheSenderScreenIsPrintedAndKeptWithTheCard) {
    const pctest::TempDir dir;
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\SENDERVIEWMANAGE");
    pcxtest::UseFixtureDictionary(dir);
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_TRUE(program.frame);
    HWND panel = OpenSenderScreen(program);
    const bool shown = panel != nullptr;
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "sender-view-opened");
    ASSERT_TRUE(shown) << "the sender screen";
    HWND combo = ::GetDlgItem(panel, kNamesCombo);
    EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 1) << "the first sender is made";

    ::PostMessageW(panel, WM_COMMAND, MAKEWPARAM(kNewButton, BN_CLICKED), 0);
    HWND named = running::WaitForOtherWindow(program, L"", 10000, kNameBox);
    ASSERT_TRUE(named) << "差出人の新規作成";
    ::SendMessageW(::GetDlgItem(named, kNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"津の家"));
    ::PostMessageW(named, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(named); }, 10000));
    ASSERT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(combo, CB_GETCOUNT, 0, 0) == 2; }, 5000));
    EXPECT_EQ(ItemText(combo), L"津の家");

    TypeInto(panel, kNameField, L"𠮷田 太郎");
    TypeInto(panel, kPostalField, L"514-0006");
    TypeInto(panel, kAddressField, L"三重県津市広明町13番地");
    pctest::WaitUntil([&] { return ItemText(::GetDlgItem(panel, kAddressField)) == L"三重県津市広明町13番地"; }, 5000);
    EXPECT_EQ(ItemText(::GetDlgItem(panel, kNameField)), L"𠮷田 太郎");

    // Away to the first sender and back: the typed sender was kept and comes back.
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(kNamesCombo, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(ItemText(::GetDlgItem(panel, kNameField)), L"");
    ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
    ::SendMessageW(panel, WM_COMMAND, MAKEWPARAM(kNamesCombo, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(ItemText(::GetDlgItem(panel, kNameField)), L"𠮷田 太郎");
    pctest::PumpFor(500);
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "sender-view"));
    // The card prints its sender: the frame buttons offer to take it away.
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(panel, kRemoveFrameButton)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(panel, kAddFrameButton)));

    const std::filesystem::path file = dir.path() / L"津の家から.pco";
    const SavedSender saved = SaveCardAndRead(program, file);
    ASSERT_TRUE(saved.loaded);
    EXPECT_NE(saved.name.find(u"𠮷田"), std::u16string::npos) << addresseetest::Utf8(saved.name);
    EXPECT_NE(saved.name.find(u"太郎"), std::u16string::npos) << addresseetest::Utf8(saved.name);
    EXPECT_NE(saved.address.find(u"三重県津市広明町"), std::u16string::npos) << addresseetest::Utf8(saved.address);
    EXPECT_EQ(saved.postal, u"5140006");
    EXPECT_EQ(saved.layoutName, u"津の家");

    // The saved card opened again shows the same sender.
    ::PostMessageW(program.frame, WM_COMMAND, ID_はがきファイル開く, 0);
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));
    pctest::PumpFor(1000);
    EXPECT_EQ(ItemText(combo), L"津の家");
    EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "sender-view-reopened"));
    running::Close(program);
}

// Senders brought in from a file while the sender screen is closed: the open
// card names the file's current sender all the same.
TEST(SenderProgram, ImportedSendersNameTheCardWithoutTheSenderScreen) {
    const pctest::TempDir dir;
    constexpr wchar_t kStoredSenders[] = L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\SENDERVIEWMANAGE";
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStoredSenders);
    pcxtest::UseFixtureDictionary(dir);
    SenderEntry yokkaichi{u"四日市の家", {}};
    ResetSenderRecord(yokkaichi.record);
    yokkaichi.record.At(kNameField).SetText(u"𠮷田 三郎");
    yokkaichi.record.At(kPostalField).SetText(u"510-0822");
    yokkaichi.record.At(kAddressField).SetText(u"三重県四日市市芝田1丁目2番3号");
    yokkaichi.record.At(kSenderKindKey).SetLong(1);
    const std::filesystem::path file = dir.path() / L"差出人.csv";
    pctest::WriteFileBytes(file, WriteSenderCsv(u"四日市の家", {yokkaichi}).bytes);

    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_TRUE(program.frame);
    ::SendMessageW(program.frame, WM_COMMAND, ID_おもて編集, 0);
    ::SendMessageW(program.frame, WM_COMMAND, ID_はがき新規作成, 0);
    HWND frameButton = pctest::FindDescendantById(program.frame, kAddFrameButton);
    EXPECT_FALSE(frameButton && ::IsWindowVisible(frameButton)) << "the sender screen is closed";

    ::PostMessageW(program.frame, WM_COMMAND, ID_差出人情報のインポート, 0);
    HWND notice = running::WaitForOtherWindow(program, L"置き換わります");
    ASSERT_TRUE(notice) << "the import's notice";
    ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(notice); }, 10000));
    HWND question = running::WaitForOtherWindow(program, L"取り込みますか");
    ASSERT_TRUE(question) << running::OtherWindowTexts(program).size();
    ::PostMessageW(question, WM_COMMAND, 1008, 0);  // はい
    ASSERT_TRUE(running::AnswerFileDialog(program, file.wstring()));

    const SavedSender saved = SaveCardAndRead(program, dir.path() / L"取り込み後.pco");
    ASSERT_TRUE(saved.loaded);
    EXPECT_EQ(addresseetest::Utf8(saved.layoutName), addresseetest::Utf8(u"四日市の家"));
    running::Close(program);
    // The senders brought in are this test's own.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kStoredSenders);
}

struct SenderPopupSearch {
    DWORD pid;
    HWND found = nullptr;
};
BOOL CALLBACK FindSenderPlacePopup(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<SenderPopupSearch*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid != search->pid || !::IsWindowVisible(window) || !::GetDlgItem(window, 12008))
        return TRUE;
    search->found = window;
    return FALSE;
}

// The sender screen's entry help in the running program: 郵便番号検索 fills
// the address of the code typed, and typing a prefecture into 住所1 lists
// its places under the field.
TEST(SenderProgram, TheSenderScreenLooksUpThePostalCodeAndOffersPlaces) {
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_TRUE(program.frame);
    HWND panel = OpenSenderScreen(program);
    ASSERT_TRUE(panel);
    constexpr int kPostalSearch = 200, kPlaceSwitch = 6066;
    HWND address = ::GetDlgItem(panel, kAddressField);

    ::SendMessageW(address, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    TypeInto(panel, kPostalField, L"514-0006");
    pctest::WaitUntil([&] { return ItemText(::GetDlgItem(panel, kPostalField)) == L"514-0006"; }, 5000);
    ::PostMessageW(::GetDlgItem(panel, kPostalSearch), BM_CLICK, 0, 0);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(address) == L"三重県津市広明町"; }, 5000))
        << ItemText(address).size();

    if (::SendMessageW(::GetDlgItem(panel, kPlaceSwitch), BM_GETCHECK, 0, 0) != BST_CHECKED)
        ::PostMessageW(::GetDlgItem(panel, kPlaceSwitch), BM_CLICK, 0, 0);
    pctest::WaitUntil([&] { return ::SendMessageW(::GetDlgItem(panel, kPlaceSwitch), BM_GETCHECK, 0, 0) == BST_CHECKED; },
                      3000);
    ::SendMessageW(address, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    // The candidates follow the field that has the focus: the program is
    // brought to the front (other tests' windows may have taken it) first.
    ::SetForegroundWindow(program.frame);
    pctest::SendClick(address, 4, 4);
    const auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(address, nullptr), &info) && info.hwndFocus == address;
    };
    EXPECT_TRUE(pctest::WaitUntil(focused, 5000)) << "住所1 has the focus";
    pctest::WaitUntil([] { return false; }, 300);
    running::PostTypedText(address, L"三重県");
    SenderPopupSearch search{program.process.Id()};
    EXPECT_TRUE(pctest::WaitUntil(
        [&] {
            search.found = nullptr;
            ::EnumWindows(&FindSenderPlacePopup, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        5000));
    if (search.found) {
        EXPECT_GT(::SendMessageW(::GetDlgItem(search.found, 12008), LVM_GETITEMCOUNT, 0, 0), 10);
        pctest::WaitUntil([] { return false; }, 500);  // the field's paint
        pctest::SaveScreenshot(pctest::CaptureWithPopups(program.frame, {search.found}), "sender-view-place-popup");
    }
    ::PostMessageW(address, WM_KEYDOWN, VK_ESCAPE, 1);
    pctest::WaitUntil([] { return false; }, 500);

    ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"保存しますか", 3000))
        ::PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

// The front mode's setting column at a width earlier runs leave behind
// (562): kept for the case, given back afterwards.
class SettingColumnWidth {
public:
    explicit SettingColumnWidth(DWORD width) {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                          nullptr);
        DWORD size = sizeof before_;
        had_ = ::RegQueryValueExW(key_, L"ColumnWidth0", nullptr, nullptr, reinterpret_cast<BYTE*>(&before_), &size) ==
               ERROR_SUCCESS;
        ::RegSetValueExW(key_, L"ColumnWidth0", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&width), sizeof width);
    }
    ~SettingColumnWidth() {
        if (had_)
            ::RegSetValueExW(key_, L"ColumnWidth0", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before_), sizeof before_);
        else
            ::RegDeleteValueW(key_, L"ColumnWidth0");
        ::RegCloseKey(key_);
    }
    SettingColumnWidth(const SettingColumnWidth&) = delete;
    SettingColumnWidth& operator=(const SettingColumnWidth&) = delete;

private:
    static constexpr const wchar_t* kKey = L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\State";
    HKEY key_ = nullptr;
    DWORD before_ = 0;
    bool had_ = false;
};

// An address typed into 住所1 of the sender screen while the place popup
// follows it: every character stays, and the postal code filled in is the
// whole address's (三重県四日市市 alone is 510-0000, the town's own code),
// not taken from the part typed when the popup moved on.
TEST(SenderProgram, ATypedAddressStaysWholeAndGivesItsOwnPostalCode) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Corvanta\\PORTACD\\1.0\\USER\\System\\SENDERVIEWMANAGE");
    const SettingColumnWidth column(562);
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_TRUE(program.frame);
    HWND panel = OpenSenderScreen(program);
    ASSERT_TRUE(panel);
    constexpr int kPlaceSwitch = 6066, kAddressLine2 = 14;
    if (::SendMessageW(::GetDlgItem(panel, kPlaceSwitch), BM_GETCHECK, 0, 0) != BST_CHECKED)
        ::PostMessageW(::GetDlgItem(panel, kPlaceSwitch), BM_CLICK, 0, 0);
    ASSERT_TRUE(pctest::WaitUntil(
        [&] { return ::SendMessageW(::GetDlgItem(panel, kPlaceSwitch), BM_GETCHECK, 0, 0) == BST_CHECKED; }, 3000));
    HWND postal = ::GetDlgItem(panel, kPostalField);
    HWND address = ::GetDlgItem(panel, kAddressField);
    HWND line2 = ::GetDlgItem(panel, kAddressLine2);
    for (HWND field : {postal, address, line2})
        ::SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));

    ::SetForegroundWindow(program.frame);
    pctest::SendClick(address, 4, 4);
    const auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(address, nullptr), &info) && info.hwndFocus == address;
    };
    ASSERT_TRUE(pctest::WaitUntil(focused, 5000)) << "住所1 has the focus";
    const std::wstring typed = L"三重県四日市市芝田1丁目2番3号";
    running::PostTypedText(address, typed);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(address) == typed; }, 30000))
        << addresseetest::Utf8(std::u16string(ItemText(address).begin(), ItemText(address).end()));
    // The line is kept after the typing stops: then the code comes.
    EXPECT_TRUE(pctest::WaitUntil([&] { return !ItemText(postal).empty(); }, 10000));
    pctest::PumpFor(1500);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "sender-address-typed-whole");
    EXPECT_EQ(ItemText(postal), L"510-0822");
    EXPECT_EQ(ItemText(address), typed);
    EXPECT_EQ(ItemText(line2), L"");

    ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"保存しますか", 3000))
        ::PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);

    // Kept with the sender: the next start shows it as typed.
    running::Program again = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_TRUE(again.frame);
    panel = OpenSenderScreen(again);
    ASSERT_TRUE(panel);
    EXPECT_EQ(ItemText(::GetDlgItem(panel, kAddressField)), typed);
    EXPECT_EQ(ItemText(::GetDlgItem(panel, kPostalField)), L"510-0822");
    ::PostMessageA(again.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(again, L"保存しますか", 3000))
        ::PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(again.process.WaitForExit(30000), 0u);
}

BOOL CALLBACK FindShownCardView(HWND window, LPARAM data) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    if (std::wstring(name) == L"PORTACD.PostCardView" && ::IsWindowVisible(window))
        *reinterpret_cast<HWND*>(data) = window;
    return TRUE;
}

// Keys on the sender screen of the running program: once the user clicked
// into it, Enter goes on to the next field and F3 (うら編集 elsewhere) stays
// with the field; Esc leaves the screen as it is.
TEST(SenderProgram, KeysOnTheSenderScreenStayWithItsFields) {
    running::Program program = running::Launch(L"", SW_SHOWMAXIMIZED);
    ASSERT_TRUE(program.frame);
    HWND panel = OpenSenderScreen(program);
    ASSERT_TRUE(panel);
    constexpr int kNoteField = 11;
    HWND name = ::GetDlgItem(panel, kNameField);
    HWND note = ::GetDlgItem(panel, kNoteField);
    ::SendMessageW(note, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    ::SetForegroundWindow(program.frame);
    // What a click brings: the screen becomes the active view, the field gets the focus.
    ::SendMessageW(name, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(program.frame), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    pctest::SendClick(name, 4, 4);
    const auto focusIs = [&](HWND field) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(field, nullptr), &info) && info.hwndFocus == field;
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return focusIs(name); }, 5000)) << "氏名 has the focus";

    ::PostMessageW(name, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(pctest::WaitUntil([&] { return focusIs(note); }, 5000)) << "Enter goes on to 備考";
    for (const WPARAM key : {WPARAM{VK_F3}, WPARAM{VK_ESCAPE}})
        ::PostMessageW(note, WM_KEYDOWN, key, 1);
    // Typed after the keys: once it is in, the keys were handled.
    running::PostTypedText(note, L"髙橋方");
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(note) == L"髙橋方"; }, 10000));
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "sender-keys-kept");
    EXPECT_TRUE(::IsWindowVisible(panel)) << "the sender screen is still shown";
    EXPECT_TRUE(focusIs(note));

    // Back on the card, F3 is うら編集 again.
    HWND card = nullptr;
    ::EnumChildWindows(program.frame, &FindShownCardView, reinterpret_cast<LPARAM>(&card));
    ASSERT_TRUE(card);
    ::SendMessageW(card, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(program.frame), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    ::PostMessageW(card, WM_KEYDOWN, VK_F3, 1);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindowVisible(panel); }, 10000)) << "F3 on the card";

    ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"保存しますか", 3000))
        ::PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

}  // namespace

namespace {

// In a low window the sender screen keeps its size and scrolls: a field
// reached with Enter below the pane's edge comes into sight.
TEST(SenderProgram, ALowWindowScrollsTheSenderScreenToTheFieldReached) {
    running::Program program = running::Launch(L"", SW_SHOWNORMAL);
    ASSERT_TRUE(program.frame);
    ::SetWindowPos(program.frame, nullptr, 0, 0, 900, 420, SWP_NOZORDER);
    HWND panel = OpenSenderScreen(program);
    ASSERT_TRUE(panel);
    HWND view = ::GetParent(panel);
    const auto top = [&] {
        RECT panelRect{}, viewRect{};
        ::GetWindowRect(panel, &panelRect);
        ::GetClientRect(view, &viewRect);
        POINT origin{0, 0};
        ::ClientToScreen(view, &origin);
        return panelRect.top - origin.y;
    };
    const auto focused = [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(panel, nullptr), &info) ? info.hwndFocus : nullptr;
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return (::GetWindowLongPtrW(view, GWL_STYLE) & WS_VSCROLL) != 0; }, 5000))
        << "the pane is lower than the screen";
    RECT panelRect{}, viewClient{};
    ::GetWindowRect(panel, &panelRect);
    ::GetClientRect(view, &viewClient);
    EXPECT_GT(panelRect.bottom - panelRect.top, viewClient.bottom) << "the screen is not squeezed";
    EXPECT_EQ(top(), 0);

    HWND name = ::GetDlgItem(panel, kNameField);
    ::SetForegroundWindow(program.frame);
    ::SendMessageW(name, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(program.frame), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    pctest::SendClick(name, 4, 4);
    ASSERT_TRUE(pctest::WaitUntil([&] { return focused() == name; }, 5000));
    ::WaitForInputIdle(program.process.Handle(), 5000);  // the low window laid out
    // On with Enter until the field reached lies below the first view.
    HWND reached = name;
    for (int step = 0; step < 14 && top() == 0; ++step) {
        ::PostMessageW(reached, WM_KEYDOWN, VK_RETURN, 1);
        HWND before = reached;
        pctest::WaitUntil([&] { return focused() != before; }, 3000);
        reached = focused();
    }
    EXPECT_LT(top(), 0) << "scrolled";
    const auto inSight = [&] {
        RECT field{}, shown{};
        ::GetWindowRect(reached, &field);
        ::GetClientRect(view, &shown);
        ::MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&shown), 2);
        return field.top >= shown.top && field.bottom <= shown.bottom;
    };
    EXPECT_TRUE(pctest::WaitUntil(inSight, 3000)) << "the field reached is in sight";
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "sender-view-scrolled");

    ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"保存しますか", 3000))
        ::PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

// マウスで入力 on the sender screen of the running program, at the window's
// first size: the keyboard docks under the screen with every key in sight,
// its clicks type into 住所1, and 表示型切替 takes it into a window of its own
// and back.
TEST(SenderProgram, TheKanaKeyboardTypesIntoTheSenderScreen) {
    running::Program program = running::Launch(L"", SW_SHOWNORMAL);
    ASSERT_TRUE(program.frame);
    HWND panel = OpenSenderScreen(program);
    ASSERT_TRUE(panel);
    constexpr int kMouseInput = 6201, kDisplaySwitch = 7230, kCommit = 7205, kClose = 7202;
    HWND view = ::GetParent(::GetParent(panel));  // the pane: the screen's scroll host and the strip
    HWND address = ::GetDlgItem(panel, kAddressField);
    ::SendMessageW(address, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    ::SetForegroundWindow(program.frame);
    pctest::SendClick(address, 4, 4);
    ::PostMessageW(::GetDlgItem(panel, kMouseInput), BM_CLICK, 0, 0);
    const auto dockedKeyboard = [&] {
        HWND button = pctest::FindDescendantById(view, kDisplaySwitch);
        HWND keyboard = button ? ::GetParent(button) : nullptr;
        return keyboard && ::IsWindowVisible(keyboard) ? keyboard : nullptr;
    };
    ASSERT_TRUE(pctest::WaitUntil([&] { return dockedKeyboard() != nullptr; }, 10000)) << "docked under the screen";
    HWND keyboard = dockedKeyboard();
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(::GetDlgItem(panel, kMouseInput), BM_GETCHECK, 0, 0) ==
                                               BST_CHECKED; }, 5000));
    RECT screen{}, keys{};
    ::GetWindowRect(::GetParent(panel), &screen);
    ::GetWindowRect(keyboard, &keys);
    EXPECT_LE(screen.bottom, keys.top) << "the screen makes room above the keyboard";
    EXPECT_TRUE(kanakeyboard::KeysInPane(keyboard, view)) << "every key in sight at the window's first size";

    // よ っ か い ち, clicked, in the rows arrangement (row * 18 + column after 7001).
    const auto click = [&](HWND window, int id) {
        HWND key = ::GetDlgItem(window, id);
        pctest::PostMouse(key, WM_LBUTTONDOWN, {4, 4}, MK_LBUTTON);
        pctest::PostMouse(key, WM_LBUTTONUP, {4, 4});
    };
    for (int key : {7001 + 2 * 18 + 9, 7001 + 2 * 18 + 17, 7001 + 1 * 18 + 0, 7001 + 0 * 18 + 1, 7001 + 3 * 18 + 1})
        click(keyboard, key);
    // An address line's kana are unconfirmed text until 確定 (the field shows them as they are typed).
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(address) == L"よっかいち"; }, 5000)) << ItemText(address).size();
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "sender-keyboard-docked");
    click(keyboard, kCommit);
    const auto focusIs = [&](HWND field) {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return ::GetGUIThreadInfo(::GetWindowThreadProcessId(field, nullptr), &info) && info.hwndFocus == field;
    };
    EXPECT_TRUE(pctest::WaitUntil([&] { return focusIs(address); }, 5000)) << "the clicks leave the focus in 住所1";

    // 表示型切替: a window of its own, the strip gone; the field keeps its text.
    click(keyboard, kDisplaySwitch);
    HWND floating = SenderWindowTitled(program, L"マウスで入力－差出人", nullptr);
    ASSERT_TRUE(floating) << "floating";
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(keyboard); }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] {
        RECT host{}, pane{};
        ::GetWindowRect(::GetParent(panel), &host);
        ::GetWindowRect(view, &pane);
        return host.bottom == pane.bottom;
    }, 5000)) << "the screen has the whole pane again";
    EXPECT_EQ(ItemText(address), L"よっかいち");
    // The floating window does not come out in a capture from another process
    // under Wine (it stays black); the pane without the strip does.
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "sender-keyboard-floating");

    // And back into the strip, typing on where it left off.
    click(floating, kDisplaySwitch);
    ASSERT_TRUE(pctest::WaitUntil([&] { return dockedKeyboard() != nullptr; }, 10000)) << "docked again";
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(floating); }, 5000));
    keyboard = dockedKeyboard();
    EXPECT_TRUE(kanakeyboard::KeysInPane(keyboard, view));
    click(keyboard, 7001 + 0 * 18 + 2);  // う, unconfirmed until 確定
    click(keyboard, kCommit);
    EXPECT_TRUE(pctest::WaitUntil([&] { return ItemText(address) == L"よっかいちう"; }, 5000)) << ItemText(address).size();
    ::RedrawWindow(program.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pctest::SaveScreenshot(pctest::CaptureClient(program.frame), "sender-keyboard-docked-again");
    // 閉じる closes it; the button follows.
    click(keyboard, kClose);
    EXPECT_TRUE(pctest::WaitUntil([&] { return !::IsWindow(keyboard); }, 5000));
    EXPECT_TRUE(pctest::WaitUntil([&] { return ::SendMessageW(::GetDlgItem(panel, kMouseInput), BM_GETCHECK, 0, 0) ==
                                               BST_UNCHECKED; }, 5000));

    ::PostMessageA(program.frame, WM_CLOSE, 0, 0);
    if (HWND question = running::WaitForOtherWindow(program, L"保存しますか", 3000))
        ::PostMessageW(question, WM_COMMAND, 1009, 0);
    EXPECT_EQ(program.process.WaitForExit(30000), 0u);
}

}  // namespace
