// The sender screen: the list of senders as the user adds, renames, deletes
// and switches them, the panel's fields kept in the settings, and the card's
// sender frame switched on and off.
#include <gtest/gtest.h>
#include <windows.h>
#include <imm.h>

#include <algorithm>
#include <memory>
#include <string>
#include <atomic>
#include <thread>
#include <vector>

#include "AddresseeSideFixture.h"
#include "SettingsTestRoot.h"
#include "WindowTestKit.h"
#include "address/assist/CandidatePopup.h"
#include "address/assist/EntryHelper.h"
#include "address/assist/KanaKeyboard.h"
#include "address/assist/core/AlphaKeyLayout.h"
#include "address/assist/core/KanaKeyLayout.h"
#include "address/assist/core/KanaKeys.h"
#include "address/assist/NameSpacingTipDialog.h"
#include "card/design/PaperPanelProfile.h"
#include "card/design/PaperSettingCode.h"
#include "card/design/SenderCards.h"
#include "card/design/SenderFrame.h"
#include "address/assist/SenderList.h"
#include "address/assist/SenderPanel.h"
#include "address/assist/SenderStore.h"
#include "address/assist/SenderTransfer.h"
#include "services/senders/core/SenderFields.h"
#include "address/card/ItemLink.h"
#include "card/design/SenderLayoutSync.h"
#include "misc/core/Cp932.h"
#include "misc/win/WideText.h"
#include "services/settings/CurrentSenderLayout.h"
#include "services/settings/SettingsForwarders.h"
#include "services/settings/UserSettings.h"

namespace {

using addresseetest::Utf8;

// Tests sender handling at three levels: the list over its store, the panel window with its entry
// help and on-screen keyboard, and the sender frame on a card. Senders are records whose numbered
// items are the panel's fields, and the one in use lives in a layout shared by the whole process.
// Edits reach that layout first and the store when a field is kept, a sender is switched or the
// panel closes, so tests compare both places. Panel tests send window messages and pump the queue
// where a timer or popup has to run. The shared layout is released around the tests so that no
// sender leaks from one into the next.
CSprData SenderNamed(std::u16string_view name, std::u16string_view address) {
    CSprData record;
    ResetSenderRecord(record);
    record.At(10).SetText(name);
    record.At(13).SetText(address);
    return record;
}

// Settings of the test's own, the process holding no current sender.
class SenderListTest : public ::testing::Test {
protected:
    // The layout is global to the process, so it is emptied once the settings are open. Without
    // this, a sender left by an earlier test would look like the one in use. A failed Open ends
    // the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
        CurrentSenderLayout().Release();
    }
    void TearDown() override { CurrentSenderLayout().Release(); }
    // Reads the record back through the store instead of the shared layout, which proves that a
    // value was really saved. A missing sender is reported as a failure, but the test goes on with
    // whatever read holds.
    CSprData Stored(std::u16string_view name) {
        CSprData read;
        EXPECT_TRUE(store.Load(name, read)) << Utf8(std::u16string(name));
        return read;
    }

    // The order of these members matters: the store is built on the settings and the list on the
    // store. Destruction runs backwards, so root goes last, after everything that was set up under
    // it.
    SettingsTestRoot root;
    CUserSettings settings;
    CSenderStore store{settings};
    CSenderList list{store};
};

TEST_F(SenderListTest, TheStoredCurrentSenderIsInUseAndAnEmptyStoreGetsTheFirst) {
    // Nothing is stored yet, so Reload has to create the first sender, fill in its default labels
    // and make it current.
    list.Reload();
    ASSERT_EQ(list.Names(), std::vector<std::u16string>{u"差出人1"});
    EXPECT_EQ(SenderFieldText(CurrentSenderLayout(), 18), u"TEL");
    EXPECT_EQ(store.CurrentName(), u"差出人1");

    ASSERT_TRUE(store.Save(u"実家", SenderNamed(u"𠮷田　太郎", u"三重県津市広明町13番地")));
    ASSERT_TRUE(store.Save(u"ｼﾞｯｶ", SenderNamed(u"髙橋　花子", u"三重県四日市市諏訪町1番5号")));
    // The name is written straight into the settings without telling the list, so Reload must find
    // it there and match it to the UTF-16 name in the store.
    ASSERT_TRUE(settings.SetCurrentSenderViewName("\x8E\xC0\x89\xC6"));  // 実家 in code page 932
    list.Reload();
    EXPECT_EQ(list.CurrentName(), u"実家");
    // 𠮷 lies outside code page 932 and takes two UTF-16 units, so this also shows that field text
    // survives storing, unlike a sender's name, which has to fit the code page.
    EXPECT_EQ(Utf8(SenderFieldText(CurrentSenderLayout(), 10)), Utf8(u"𠮷田　太郎"));
    EXPECT_EQ(Utf8(SenderFieldText(CurrentSenderLayout(), 13)), Utf8(u"三重県津市広明町13番地"));
}

// Senders an address-book file carried become new senders named after the
// free numbers, each one only when the user agrees; the sender in use stays,
// and none is added past the most the settings keep.
TEST_F(SenderListTest, SendersFromABookFileAreAddedOneByOneWhenTheUserAgrees) {
    // Numbers 1 and 3 are taken, which leaves a gap at 2. New senders must fill that gap before
    // they go on to 4.
    ASSERT_TRUE(store.Save(u"差出人1", SenderNamed(u"髙橋　花子", u"")));
    ASSERT_TRUE(store.Save(u"差出人3", SenderNamed(u"", u"")));
    ASSERT_TRUE(store.MakeCurrent(u"差出人1"));
    // Builds a record with the item numbers of an address book, which differ from a sender's. The
    // checks below show the mapping: 14 becomes 10, 33 becomes 12, 34 becomes 13 and 37 becomes
    // 15.
    const auto address = [](std::u16string_view name, std::u16string_view line1) {
        CSprData record;
        record.At(14).SetText(name);
        record.At(33).SetText(u"510-0822");
        record.At(34).SetText(line1);
        record.At(37).SetText(u"059-123-4567");
        return record;
    };
    CSprData carried;
    carried.At(1) = address(u"𠮷田　三郎", u"三重県四日市市芝田1丁目2番3号");
    carried.At(2) = address(u"", u"四日市の家");
    carried.At(3).At(99).SetText(u"no sender item");  // nothing a sender takes: not offered
    carried.At(4) = address(u"ｶﾞｲﾄﾞ 太郎", u"");
    std::vector<std::u16string> asked;
    // Makes the callback that plays the user. It logs whom it was asked about and, when yes is
    // false, declines just ｶﾞｲﾄﾞ 太郎. The inner lambda copies yes because that parameter is gone
    // once answers returns.
    const auto answers = [&](bool yes) {
        return [&asked, yes](const std::u16string& person) {
            asked.push_back(person);
            return yes || person != u"ｶﾞｲﾄﾞ 太郎";
        };
    };
    const std::vector<std::u16string> added = AddSendersFromAddressRecords(settings, carried, answers(false));
    // The first record takes the free number 2. The second has no name, so the question uses its
    // coming name: 3 is stored already, which makes it 差出人4. Record 3 raises no question at all.
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"𠮷田　三郎", u"差出人4", u"ｶﾞｲﾄﾞ 太郎"}))
        << "a record that names nobody is asked about by its new name";
    EXPECT_EQ(added, (std::vector<std::u16string>{u"差出人2", u"差出人4"}));
    const CSprData yoshida = Stored(u"差出人2");
    EXPECT_EQ(Utf8(SenderFieldText(yoshida, 10)), Utf8(u"𠮷田　三郎"));
    EXPECT_EQ(Utf8(SenderFieldText(yoshida, 12)), Utf8(u"510-0822"));
    EXPECT_EQ(Utf8(SenderFieldText(yoshida, 13)), Utf8(u"三重県四日市市芝田1丁目2番3号"));
    EXPECT_EQ(Utf8(SenderFieldText(yoshida, 18)), Utf8(u"TEL"));
    EXPECT_EQ(Utf8(SenderFieldText(yoshida, 15)), Utf8(u"059-123-4567"));
    EXPECT_EQ(store.CurrentName(), u"差出人1") << "the sender in use stays";

    // A single record (not a list) is one sender.
    asked.clear();
    // The declined sender used up no number. With 1 to 4 stored, the next free name is 差出人5.
    EXPECT_EQ(AddSendersFromAddressRecords(settings, address(u"髙橋　一郎", u""), answers(true)),
              std::vector<std::u16string>{u"差出人5"});

    // Thirty stored: nothing is asked, nothing added.
    for (int n = 6; n <= kMaxSenders; ++n) {
        const std::string digits = std::to_string(n);
        ASSERT_TRUE(store.Save(u"差出人" + std::u16string(digits.begin(), digits.end()), SenderNamed(u"", u"")));
    }
    ASSERT_EQ(store.Names().size(), static_cast<std::size_t>(kMaxSenders));
    asked.clear();
    EXPECT_TRUE(AddSendersFromAddressRecords(settings, carried, answers(true)).empty());
    EXPECT_TRUE(asked.empty());

    // The sender in use written with a book: its address lines twice, as the book keeps them.
    CSprData written;
    // The sender in use is still 差出人1, saved with a name and an empty address. The address lines
    // must therefore be present as empty items, which is why Find is checked for null before the
    // text is compared.
    ASSERT_TRUE(CurrentSenderAsAddressRecord(settings, written));
    for (const auto& [item, text] : std::vector<std::pair<int, std::u16string>>{{14, u"髙橋　花子"}, {34, u""}, {50, u""}}) {
        const CSprData* value = written.Find(item);
        ASSERT_TRUE(value) << item;
        EXPECT_EQ(Utf8(value->ToText().Str()), Utf8(text)) << item;
    }
}

TEST_F(SenderListTest, SwitchingKeepsTheEditsOfTheSenderLeftAndLoadsTheOther) {
    ASSERT_TRUE(store.Save(u"自宅", SenderNamed(u"佐藤　一郎", u"三重県津市栄町1-2-3")));
    ASSERT_TRUE(store.Save(u"会社", SenderNamed(u"佐藤　一郎", u"東京都千代田区丸の内1-1-1")));
    list.Reload(u"自宅");
    // The order of the list is not assumed. With two senders the one not in use has the other
    // index, 0 or 1, and 1 - office later leads back to 自宅.
    const int office = list.Index() == 0 ? 1 : 0;
    // Changed in the shared layout alone and not saved here, so the value can reach the stored 自宅
    // only through Switch.
    CurrentSenderLayout().At(14).SetText(u"グランドメゾン津 305号");
    ASSERT_TRUE(list.Switch(office));
    EXPECT_EQ(list.CurrentName(), u"会社");
    EXPECT_EQ(Utf8(SenderFieldText(CurrentSenderLayout(), 13)), Utf8(u"東京都千代田区丸の内1-1-1"));
    EXPECT_EQ(store.CurrentName(), u"会社");
    EXPECT_EQ(Utf8(SenderFieldText(Stored(u"自宅"), 14)), Utf8(u"グランドメゾン津 305号"));

    // A sender whose record is gone cannot be switched to: the one in use stays.
    ASSERT_TRUE(store.Remove(u"自宅"));
    EXPECT_FALSE(list.Switch(1 - office));
    EXPECT_EQ(list.CurrentName(), u"会社");
    EXPECT_EQ(Utf8(SenderFieldText(CurrentSenderLayout(), 13)), Utf8(u"東京都千代田区丸の内1-1-1"));
}

TEST_F(SenderListTest, AddRenameAndDelete) {
    list.Reload();
    // This edit is in the layout alone. Adding a sender must save it to 差出人1 before the layout is
    // taken over by the new one.
    CurrentSenderLayout().At(10).SetText(u"𠮷田　太郎");
    // 𠮷 has no code in code page 932, so the name is refused and the sender in use must stay as it
    // was.
    ASSERT_TRUE(list.Add(u"𠮷田家の控え", false) == false) << "a name code page 932 cannot hold";
    // The second argument chooses the start contents: true copies the sender in use, false begins
    // with empty fields and the default labels.
    ASSERT_TRUE(list.Add(u"控え", true));
    EXPECT_EQ(list.CurrentName(), u"控え");
    EXPECT_EQ(Utf8(SenderFieldText(CurrentSenderLayout(), 10)), Utf8(u"𠮷田　太郎")) << "a copy";
    EXPECT_EQ(Utf8(SenderFieldText(Stored(u"差出人1"), 10)), Utf8(u"𠮷田　太郎")) << "the old one kept first";
    ASSERT_TRUE(list.Add(u"新しい人", false));
    EXPECT_EQ(SenderFieldText(CurrentSenderLayout(), 10), u"") << "a fresh sender";
    EXPECT_EQ(SenderFieldText(CurrentSenderLayout(), 20), u"e-mail");
    EXPECT_FALSE(list.Add(u"控え", false)) << "names are unique";

    // Another unsaved edit, this time before a rename. The renamed record must carry it, and the
    // record under the old name must disappear.
    CurrentSenderLayout().At(13).SetText(u"三重県津市広明町13番地");
    // In code page 932 the second bytes of ソ and 表 are both 0x5C, the code of a backslash. A name
    // split or escaped byte by byte would not come back whole.
    ASSERT_TRUE(list.Rename(u"ソ表の家"));
    EXPECT_EQ(store.CurrentName(), u"ソ表の家");
    EXPECT_EQ(Utf8(SenderFieldText(Stored(u"ソ表の家"), 13)), Utf8(u"三重県津市広明町13番地"));
    std::vector<std::u16string> names = store.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), u"新しい人"), 0);
    EXPECT_FALSE(list.Rename(u"控え")) << "another sender's name";

    // The list is 差出人1, 控え, ソ表の家 and the last is in use. Removing index 2 leaves nothing after it,
    // so the selection moves back to 控え at index 1.
    ASSERT_TRUE(list.Remove());
    EXPECT_EQ(list.Names(), (std::vector<std::u16string>{u"差出人1", u"控え"}));
    EXPECT_EQ(list.CurrentName(), u"控え") << "the last one when the deleted one was last";
    ASSERT_TRUE(list.Remove());
    ASSERT_TRUE(list.Remove());
    EXPECT_EQ(list.Names(), std::vector<std::u16string>{u"差出人1"}) << "never none";
    EXPECT_EQ(SenderFieldText(CurrentSenderLayout(), 10), u"");
    EXPECT_EQ(SenderFieldText(CurrentSenderLayout(), 19), u"FAX");
    EXPECT_EQ(store.Names(), std::vector<std::u16string>{u"差出人1"});
}

TEST_F(SenderListTest, ThirtySendersAreTheMost) {
    // Saves go directly to the store, which brings it to the limit without passing through the
    // list's own check.
    for (int i = 1; i <= kMaxSenders; ++i) {
        const std::string name = "sender" + std::to_string(i);
        ASSERT_TRUE(store.Save(std::u16string(name.begin(), name.end()), SenderNamed(u"佐藤", u"")));
    }
    list.Reload();
    EXPECT_FALSE(list.CanAdd());
    EXPECT_FALSE(list.Add(u"三十一人目", false));
    // One removal takes the count to one below the limit, which allows exactly one more Add. The
    // store then holds kMaxSenders again.
    ASSERT_TRUE(list.Remove());
    EXPECT_TRUE(list.CanAdd());
    EXPECT_TRUE(list.Add(u"三十人目", false));
    EXPECT_EQ(store.Names().size(), static_cast<std::size_t>(kMaxSenders));
}

// Receives what the panel reports to its surroundings and keeps it, so tests can check how often
// and with which index the panel spoke up.
class RecordingHost final : public ISenderPanelHost {
public:
    // The panel reaches the card's sender frame as in the program.
    RecordingHost() { InstallSenderCards(); }
    std::vector<int> senderChanges;
    int frameChanges = 0;
    // Null means that there is no active card. Frame tests point it at the document of an
    // AddresseeSide, which has to live for as long as the panel may ask for it.
    PCXDOC card = nullptr;
    void SenderChanged(int index) override { senderChanges.push_back(index); }
    void SenderFrameChanged() override { ++frameChanges; }
    PCXDOC ActiveCard() override { return card; }
};

LRESULT CALLBACK PanelHostProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
}

// Makes a visible popup window to hold the panel. The class is registered through a static, once
// per process, since registering the same name again would fail. The caller checks for null and
// destroys the window.
HWND MakePanelParent() {
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &PanelHostProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = L"SenderPanelHost";
        return RegisterClassW(&wc);
    }();
    // The atom takes the place of the class name, with the value in the low word of the pointer as
    // CreateWindowExW expects.
    return CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)), L"差出人", WS_POPUP | WS_VISIBLE,
                           0, 0, 300, 560, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// Reads a control's text by its id. The buffer holds 127 characters and the closing zero, so
// longer text would come back cut.
std::wstring PanelText(HWND panel, int id) {
    wchar_t text[128] = {};
    GetDlgItemTextW(panel, id, text, 128);
    return text;
}

// The panel shown over its parent window, with マウスで入力 opened on one field.
class PanelWithKeyboard {
public:
    // Opens the panel and then the keyboard. When a step fails, the members after it stay null, so
    // a test checks window and keyboard before it uses them.
    PanelWithKeyboard(CUserSettings& settings, ISenderPanelHost& host, int field)
        : parent(MakePanelParent()), panel_(std::make_unique<CSenderPanel>(settings, host)) {
        window = parent ? panel_->Create(parent) : nullptr;
        if (!window)
            return;
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(parent);
        // The field must have the focus before マウスで入力 is pressed, because the keyboard types into
        // the field that had it.
        SetFocus(GetDlgItem(window, field));
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kMouseInput, BN_CLICKED), 0);
        if (panel_->Keyboard().IsOpen()) {
            keyboard = panel_->Keyboard().Frame();
            frame = keyboard->Window();
        }
    }
    // The panel goes first, while its parent window still exists. Destroying the parent first
    // would take the child windows away before the panel could finish with them.
    ~PanelWithKeyboard() {
        panel_.reset();
        if (parent)
            DestroyWindow(parent);
    }
    CSenderPanel& Panel() { return *panel_; }
    // Sends the frame the notification a button gives when pressed, without a real mouse. The call
    // returns after the key has been handled, so the field's text can be checked on the next line.
    void Click(int id) const {
        SendMessageW(frame, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(frame, id)));
    }

    HWND parent = nullptr;
    HWND window = nullptr;
    CFloatingKanaKeyboardDlg* keyboard = nullptr;
    HWND frame = nullptr;

private:
    std::unique_ptr<CSenderPanel> panel_;
};

TEST_F(SenderListTest, ThePanelKeepsTypedFieldsAndSwitchesGroupsAndSenders) {
    ASSERT_TRUE(store.Save(u"実家", SenderNamed(u"髙橋　花子", u"三重県四日市市諏訪町1番5号")));
    RecordingHost host;
    HWND parent = MakePanelParent();
    ASSERT_TRUE(parent);
    {
        // The panel lives in a block of its own so that its destructor runs before the last check
        // of the store, which is about closing the screen.
        CSenderPanel panel(settings, host);
        HWND window = panel.Create(parent);
        ASSERT_TRUE(window);
        ShowWindow(window, SW_SHOW);
        EXPECT_EQ(PanelText(window, 10), L"髙橋　花子");
        EXPECT_EQ(PanelText(window, 18), L"TEL");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, 29))) << "the joint names show first";

        // Typing: kept 500 ms after the last change, not before; typing in
        // another field keeps the earlier one first.
        SetDlgItemTextW(window, 10, L"𠮷田　太郎");
        // No messages have been pumped since the change, so the timer cannot have fired and the
        // layout must still hold the old name.
        EXPECT_EQ(Utf8(SenderFieldText(CurrentSenderLayout(), 10)), Utf8(u"髙橋　花子"));
        SetDlgItemTextW(window, 12, L"514-0006");
        // The postal code has just been typed, which makes the panel save the waiting name at
        // once. The store has it although still no message was pumped.
        EXPECT_EQ(Utf8(SenderFieldText(Stored(u"実家"), 10)), Utf8(u"𠮷田　太郎"));
        SetDlgItemTextW(window, 13, L"三重県津市広明町13番地");
        EXPECT_EQ(Utf8(SenderFieldText(CurrentSenderLayout(), 13)), Utf8(u"三重県四日市市諏訪町1番5号"));
        // Both conditions are awaited together: the address has reached the layout and the host
        // has been told. The limit of 3000 ms leaves ample room over the 500 ms delay.
        ASSERT_TRUE(pctest::PumpUntil([&] { return !host.senderChanges.empty()
                                                 && SenderFieldText(CurrentSenderLayout(), 13) == u"三重県津市広明町13番地"; },
                                      3000));
        EXPECT_EQ(Utf8(SenderFieldText(Stored(u"実家"), 10)), Utf8(u"𠮷田　太郎"));
        EXPECT_EQ(SenderFieldText(Stored(u"実家"), 12), u"514-0006");
        EXPECT_EQ(Utf8(SenderFieldText(Stored(u"実家"), 13)), Utf8(u"三重県津市広明町13番地"));

        // A label chosen from the list is kept at once.
        HWND label = GetDlgItem(window, 19);
        // CB_SETCURSEL changes the selection without notifying the parent, so the next line sends
        // the CBN_SELCHANGE that a user's choice would cause.
        SendMessageW(label, CB_SETCURSEL, 3, 0);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(19, CBN_SELCHANGE), reinterpret_cast<LPARAM>(label));
        EXPECT_EQ(Utf8(SenderFieldText(Stored(u"実家"), 19)), Utf8(u"携帯"));

        // Earlier reports are dropped so that the count below belongs to the change of group
        // alone.
        host.senderChanges.clear();
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kCompanyGroup, BN_CLICKED), 0);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, 29)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, 21)));
        EXPECT_TRUE(IsCompanySender(CurrentSenderLayout()));
        EXPECT_EQ(host.senderChanges.size(), 1u) << "the printed fields changed";
        // Left waiting on purpose. The 50 ms of pumping below are for painting and stay well under
        // the 500 ms delay, so AddSender has to save this field itself.
        SetDlgItemTextW(window, 29, L"株式会社ソフト表現");
        pctest::PumpFor(50);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(parent), "sender-panel-company"));

        ASSERT_TRUE(panel.AddSender(u"会社", false));
        EXPECT_EQ(Utf8(SenderFieldText(Stored(u"実家"), 29)), Utf8(u"株式会社ソフト表現"))
            << "the pending field is kept before another sender comes";
        EXPECT_EQ(PanelText(window, 10), L"");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, 29))) << "a fresh sender shows its joint names";
        EXPECT_EQ(SendDlgItemMessageW(window, CSenderPanel::kNames, CB_GETCOUNT, 0, 0), 2);

        // The position is looked up by name instead of assumed. The same number is later expected
        // from the host, so the combo box and the sender list must share one order.
        const int home = static_cast<int>(SendDlgItemMessageW(window, CSenderPanel::kNames, CB_FINDSTRINGEXACT,
                                                              static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"実家")));
        SendDlgItemMessageW(window, CSenderPanel::kNames, CB_SETCURSEL, static_cast<WPARAM>(home), 0);
        // As with the label, the selection set by message gives no notice of its own, and
        // CBN_SELENDOK is what makes the panel switch.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kNames, CBN_SELENDOK), 0);
        EXPECT_EQ(PanelText(window, 10), L"𠮷田　太郎");
        EXPECT_EQ(PanelText(window, 29), L"株式会社ソフト表現");
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, 29)));
        EXPECT_EQ(host.senderChanges.back(), home);
        EXPECT_EQ(store.CurrentName(), u"実家");

        // Typed and left at once: closing the screen keeps it.
        SetDlgItemTextW(window, 31, L"課長");
    }
    // Read after the panel is gone and without pumping since the title was typed, so the save can
    // only come from the panel's closing.
    EXPECT_EQ(Utf8(SenderFieldText(Stored(u"実家"), 31)), Utf8(u"課長"));
    DestroyWindow(parent);
}

// The sender's address and name fields have the card's entry help: the
// place popup under 住所1, its switch, and 郵便番号検索 from the dictionary
// beside the program.
TEST_F(SenderListTest, TheSenderFieldsHaveTheEntryHelp) {
    ASSERT_TRUE(store.Save(u"実家", SenderNamed(u"髙橋　花子", u"")));
    RecordingHost host;
    HWND parent = MakePanelParent();
    ASSERT_TRUE(parent);
    // The helper is one object for the whole process. Its switch is turned on here whatever ran
    // before, and again at the end so that later tests find it on.
    CEntryHelper& helper = CEntryHelper::Instance();
    helper.SetKindEnabled(kEntrySenderAddress, true);
    {
        CSenderPanel panel(settings, host);
        HWND window = panel.Create(parent);
        ASSERT_TRUE(window);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(parent);
        EXPECT_EQ(IsDlgButtonChecked(window, CSenderPanel::kPlaceSwitch), BST_CHECKED);

        // The switch turns the place popup off and on, and is kept.
        HWND placeSwitch = GetDlgItem(window, CSenderPanel::kPlaceSwitch);
        // BM_CLICK acts like a user's click: the box toggles and the panel is notified. The result
        // is read from the helper and through GetAddressHelper, so the two must agree after each
        // change.
        SendMessageW(placeSwitch, BM_CLICK, 0, 0);
        EXPECT_FALSE(helper.IsKindEnabled(kEntrySenderAddress));
        EXPECT_EQ(GetAddressHelper(2), 0);
        SendMessageW(placeSwitch, BM_CLICK, 0, 0);
        EXPECT_TRUE(helper.IsKindEnabled(kEntrySenderAddress));
        EXPECT_EQ(GetAddressHelper(2), 1);

        HWND line1 = GetDlgItem(window, 13);
        // The helper has to learn of the new field before text arrives, so the focus is set and
        // messages are pumped first.
        SetFocus(line1);
        pctest::PumpFor(50);
        EXPECT_EQ(helper.CurrentField(), line1);
        // Inserts the text at the caret of the focused edit, much as typing would. The popup comes
        // after a delay, hence the wait that follows.
        SendMessageW(line1, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"三重県"));
        ASSERT_TRUE(pctest::PumpUntil([&] { return helper.IsPlacePopupVisible(); }, 3000));
        std::vector<std::u16string> places;
        for (const auto& row : helper.Popup(kEntrySenderAddress)->Rows())
            places.push_back(row.first);
        EXPECT_NE(std::find(places.begin(), places.end(), u"四日市市"), places.end()) << places.size();
        EXPECT_TRUE(pctest::SaveScreenshot(
            pctest::CaptureWithPopups(parent, {helper.Popup(kEntrySenderAddress)->m_hWnd}), "sender-place-popup"));
        // Leaving the field hides the popup and keeps the line.
        SetFocus(GetDlgItem(window, 14));
        // The line is awaited in the store first. By then the focus change has been worked
        // through, and the popup must be hidden.
        ASSERT_TRUE(pctest::PumpUntil([&] { return SenderFieldText(Stored(u"実家"), 13) == u"三重県"; }, 3000));
        EXPECT_FALSE(helper.IsPlacePopupVisible());

        // 郵便番号検索 with a code and no address: the address comes, and is kept.
        SetDlgItemTextW(window, 13, L"");
        // Neither change has been saved when the button is pressed, so the search must work from
        // what the fields show and not from the stored record.
        SetDlgItemTextW(window, 12, L"514-0006");
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kPostalSearch, BN_CLICKED), 0);
        EXPECT_EQ(PanelText(window, 13), L"三重県津市広明町");
        EXPECT_EQ(Utf8(SenderFieldText(Stored(u"実家"), 13)), Utf8(u"三重県津市広明町"));
        EXPECT_EQ(SenderFieldText(Stored(u"実家"), 12), u"514-0006");
        // An address and no code: the code comes, the house number stays.
        SetDlgItemTextW(window, 12, L"");
        SetDlgItemTextW(window, 13, L"三重県四日市市芝田1丁目2-3");
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kPostalSearch, BN_CLICKED), 0);
        // The code is found although the address goes on with 1丁目2-3, and the address itself is
        // not rewritten to the dictionary's form.
        EXPECT_EQ(PanelText(window, 12), L"510-0822");
        EXPECT_EQ(PanelText(window, 13), L"三重県四日市市芝田1丁目2-3");
        EXPECT_EQ(SenderFieldText(Stored(u"実家"), 12), u"510-0822");
    }
    helper.SetKindEnabled(kEntrySenderAddress, true);
    DestroyWindow(parent);
}

// A global, because the link opener is a plain function pointer and cannot carry captured
// variables.
std::wstring g_senderMapLink;
// Keeps the link and reports success, so the panel goes on as if the map had opened while no
// browser starts.
bool RecordSenderMapLink(const std::wstring& link) {
    g_senderMapLink = link;
    return true;
}

// Typing one of postal code and address fills the other where it is missing,
// as soon as the typed field is kept; what the user typed stays. 地図 opens
// the map of address line 1.
TEST_F(SenderListTest, ThePostalCodeAndTheAddressFillEachOtherAfterTyping) {
    struct Case {
        const char* why;
        const char16_t *code, *line1;  // stored before
        int typed;
        const wchar_t* text;
        const wchar_t *codeAfter, *line1After;
    } cases[] = {
        {"a code, no address", u"", u"", 12, L"510-0001", L"510-0001", L"三重県四日市市八田"},
        {"an address, no code", u"", u"", 13, L"三重県四日市市芝田1丁目2-3", L"510-0822", L"三重県四日市市芝田1丁目2-3"},
        {"a code of three places", u"", u"", 12, L"510-0000", L"510-0000", L""},
        {"a code not yet whole", u"", u"", 12, L"510-00", L"510-00", L""},
        {"both there", u"510-0001", u"三重県四日市市八田", 13, L"三重県津市広明町13番地", L"510-0001", L"三重県津市広明町13番地"},
    };
    RecordingHost host;
    HWND parent = MakePanelParent();
    ASSERT_TRUE(parent);
    // The record is saved anew and a new panel made for each row. The previous panel is already
    // destroyed at that point, so nothing it writes on closing can overwrite the next row's start
    // values.
    for (const Case& c : cases) {
        CSprData sender = SenderNamed(u"𠮷田　太郎", c.line1);
        sender.At(12).SetText(c.code);
        ASSERT_TRUE(store.Save(u"実家", sender));
        CSenderPanel panel(settings, host);
        HWND window = panel.Create(parent);
        ASSERT_TRUE(window);
        ShowWindow(window, SW_SHOW);
        SetDlgItemTextW(window, c.typed, c.text);
        const std::u16string codeAfter = qn::misc::ToU16(c.codeAfter), line1After = qn::misc::ToU16(c.line1After);
        // The typed field is awaited on its own first. A failure then tells whether the typing was
        // never saved or the other field was not filled as expected.
        EXPECT_TRUE(pctest::PumpUntil([&] { return SenderFieldText(Stored(u"実家"), c.typed) == qn::misc::ToU16(c.text); }, 3000))
            << c.why;
        EXPECT_TRUE(pctest::PumpUntil([&] { return SenderFieldText(Stored(u"実家"), 12) == codeAfter &&
                                                    SenderFieldText(Stored(u"実家"), 13) == line1After; },
                                      3000))
            << c.why << ": " << Utf8(SenderFieldText(Stored(u"実家"), 12)) << " / "
            << Utf8(SenderFieldText(Stored(u"実家"), 13));
        EXPECT_EQ(PanelText(window, 12), c.codeAfter) << c.why;
        EXPECT_EQ(PanelText(window, 13), c.line1After) << c.why;
        // Of the five rows this applies to the first alone: a code was typed and an address came.
        // The focus moves on so that the house number can be added to 三重県四日市市八田.
        if (c.typed == 12 && !line1After.empty()) {
            EXPECT_EQ(GetFocus(), GetDlgItem(window, 13)) << c.why << ": the user goes on with the address";
        }
        if (std::string(c.why) == "a code, no address") {
            EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(parent), "sender-postal-filled"));
        }
    }
    {
        // 地図: the map of address line 1 opens through the fixed search page.
        CSenderPanel panel(settings, host);
        HWND window = panel.Create(parent);
        ASSERT_TRUE(window);
        // The opener is replaced just around the click and put back with nullptr, so later tests
        // do not record into this variable.
        SetLinkOpener(&RecordSenderMapLink);
        g_senderMapLink.clear();
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kMapSearch, BN_CLICKED), 0);
        SetLinkOpener(nullptr);
        EXPECT_NE(g_senderMapLink.find(L"%E4%B8%89%E9%87%8D%E7%9C%8C"), std::wstring::npos) << "三重県 in UTF-8";
        // A search that may start at position 0 only, so the result is 0 exactly when the link
        // begins with the prefix.
        EXPECT_EQ(g_senderMapLink.rfind(L"https://", 0), 0u);
    }
    DestroyWindow(parent);
}

// マウスで入力: the keyboard types into the field that had the focus, by
// clicks alone, in the kind chosen; voiced marks join their kana.
TEST_F(SenderListTest, TheKanaKeyboardTypesIntoTheFieldByClicks) {
    ASSERT_TRUE(store.Save(u"実家", SenderNamed(u"", u"")));
    RecordingHost host;
    {
        PanelWithKeyboard opened(settings, host, 10);
        ASSERT_TRUE(opened.window);
        ASSERT_TRUE(opened.keyboard);
        CSenderPanel& panel = opened.Panel();
        HWND parent = opened.parent, window = opened.window, frame = opened.frame;
        CFloatingKanaKeyboardDlg& keyboard = *opened.keyboard;
        HWND name = GetDlgItem(window, 10);
        EXPECT_TRUE(IsWindowVisible(frame));
        EXPECT_EQ(IsDlgButtonChecked(window, CSenderPanel::kMouseInput), BST_CHECKED);
        wchar_t caption[64] = {};
        GetWindowTextW(frame, caption, 64);
        EXPECT_EQ(std::wstring(caption), L"マウスで入力－差出人");
        EXPECT_EQ(keyboard.Target(), name);

        const auto click = [&](int id) { opened.Click(id); };
        // Looks a key up by its hiragana whatever kind the keys show, then presses it through its
        // control id. The assertion leaves just this lambda when a key is missing.
        const auto key = [&](std::u16string_view kana) {
            HWND button = keyboard.KeyOf(kana);
            ASSERT_TRUE(button) << Utf8(std::u16string(kana));
            click(GetDlgCtrlID(button));
        };
        // The name field's keys start as unconfirmed text; typed straight in as hiragana here.
        EXPECT_EQ(keyboard.Kind(), qn::assist::kKanaUnconfirmed);
        click(CFloatingKanaKeyboardDlg::kHiragana);
        for (const char16_t* kana : {u"た", u"な", u"か"})
            key(kana);
        // SPACE with the name's input method open for kana is the full-width blank.
        click(CFloatingKanaKeyboardDlg::kSpace);
        click(CFloatingKanaKeyboardDlg::kFullKatakana);
        key(u"は");
        key(u"゛");  // joins: バ
        EXPECT_EQ(PanelText(window, 10), L"たなか　バ");
        // Removes バ in one step, since the full-width voiced kana is a single character. The blank
        // before it stays for the half-width kana that follow.
        click(CFloatingKanaKeyboardDlg::kBackspace);
        click(CFloatingKanaKeyboardDlg::kHalfKatakana);
        wchar_t shown[8] = {};
        GetWindowTextW(keyboard.KeyOf(u"が"), shown, 8);
        EXPECT_EQ(std::wstring(shown), L"ｶﾞ");
        GetWindowTextW(keyboard.KeyOf(u"ゐ"), shown, 8);
        EXPECT_EQ(std::wstring(shown), L"ヰ") << "no half-width form";
        // Half-width kana have no joined form, so ｻ and its mark stay two characters and the field
        // ends in the three units ｻ, ﾞ, ｷ.
        key(u"さ");
        key(u"゛");
        key(u"き");
        EXPECT_EQ(GetFocus(), name) << "the field keeps the focus";
        ASSERT_TRUE(pctest::PumpUntil([&] { return SenderFieldText(Stored(u"実家"), 10) == u"たなか　ｻﾞｷ"; }, 3000))
            << Utf8(qn::misc::ToU16(PanelText(window, 10)));
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(parent, {frame}), "sender-kana-keyboard"));
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(frame), "sender-kana-keyboard-keys"));

        // The caret moves and DEL takes the character after it.
        click(CFloatingKanaKeyboardDlg::kLeft);
        click(CFloatingKanaKeyboardDlg::kLeft);
        click(CFloatingKanaKeyboardDlg::kDelete);
        EXPECT_EQ(PanelText(window, 10), L"たなか　ｻｷ");

        // Back to hiragana; the arrangement chosen is kept for the next time.
        click(CFloatingKanaKeyboardDlg::kHiragana);
        GetWindowTextW(keyboard.KeyOf(u"ゐ"), shown, 8);
        EXPECT_EQ(std::wstring(shown), L"ゐ");
        keyboard.SetArrangement(qn::assist::kKanaColumnsRight);
        click(CFloatingKanaKeyboardDlg::kClose);
        // The close button's effect is awaited with the message loop running, since the keyboard
        // need not be gone when the click returns.
        ASSERT_TRUE(pctest::PumpUntil([&] { return !panel.Keyboard().IsOpen(); }, 3000));
        EXPECT_EQ(IsDlgButtonChecked(window, CSenderPanel::kMouseInput), BST_UNCHECKED);
        // The same button opens and closes the keyboard, so this press opens a new one and the
        // press further down closes it. The new frame has to take up the arrangement chosen in the
        // old one.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kMouseInput, BN_CLICKED), 0);
        ASSERT_TRUE(panel.Keyboard().IsOpen());
        EXPECT_EQ(panel.Keyboard().Frame()->Arrangement(), qn::assist::kKanaColumnsRight);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kMouseInput, BN_CLICKED), 0);
        EXPECT_FALSE(panel.Keyboard().IsOpen());
    }
}

// 未確定文字で入力: the kana go to the field's input method as unconfirmed
// text, 確定 puts it in, 取消 takes it back, and SPACE adds the full-width
// blank to it. What the input method converted (𠮷田, 〜) stays whole when
// more kana follow.
TEST_F(SenderListTest, UnconfirmedKanaGoToTheInputMethodUntilCommitted) {
    ASSERT_TRUE(store.Save(u"実家", SenderNamed(u"", u"")));
    RecordingHost host;
    {
        PanelWithKeyboard opened(settings, host, 10);
        ASSERT_TRUE(opened.window);
        ASSERT_TRUE(opened.keyboard);
        HWND parent = opened.parent, window = opened.window, frame = opened.frame;
        CFloatingKanaKeyboardDlg& keyboard = *opened.keyboard;
        HWND name = GetDlgItem(window, 10);
        const auto click = [&](int id) { opened.Click(id); };
        const auto keys = [&](std::u16string_view kana) {
            for (char16_t ch : kana) {
                HWND button = keyboard.KeyOf(std::u16string(1, ch));
                ASSERT_TRUE(button) << Utf8(std::u16string(1, ch));
                click(GetDlgCtrlID(button));
            }
        };
        // Reads the unconfirmed text from the field's input context. ImmGetCompositionStringW
        // answers in bytes, and with a negative number on an error, so the result is halved into
        // characters and errors count as empty text.
        const auto composing = [&] {
            HIMC context = ImmGetContext(name);
            std::wstring text(64, L'\0');
            const LONG bytes = context ? ImmGetCompositionStringW(context, GCS_COMPSTR, text.data(), 64 * sizeof(wchar_t)) : 0;
            ImmReleaseContext(name, context);
            text.resize(bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(wchar_t) : 0);
            return text;
        };
        // Returns a marker while text is unconfirmed, so a comparison fails visibly instead of
        // matching text that has not been put in yet.
        const auto fieldText = [&] {
            // An edit shows the unconfirmed text among its own: only what is in counts.
            return composing().empty() ? PanelText(window, 10) : std::wstring(L"(composing)");
        };

        // A name field's kana keys start in the fourth kind, its input method opened for hiragana.
        EXPECT_EQ(keyboard.Kind(), qn::assist::kKanaUnconfirmed);
        EXPECT_EQ(IsDlgButtonChecked(frame, CFloatingKanaKeyboardDlg::kUnconfirmed), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(frame, CFloatingKanaKeyboardDlg::kHiragana), BST_UNCHECKED);
        {
            HIMC context = ImmGetContext(name);
            // Without an input context nothing here can be composed, so the test stops at this
            // point instead of failing in each later step.
            ASSERT_TRUE(context) << "no input method: nothing to compose with";
            EXPECT_TRUE(ImmGetOpenStatus(context));
            ImmReleaseContext(name, context);
        }
        wchar_t shown[8] = {};
        GetWindowTextW(keyboard.KeyOf(u"が"), shown, 8);
        EXPECT_EQ(std::wstring(shown), L"が") << "the keys read as hiragana";

        keys(u"たかはし");
        EXPECT_EQ(composing(), L"たかはし");
        EXPECT_EQ(GetFocus(), name);
        for (HWND shown : {parent, frame})
            RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureWithPopups(parent, {frame}), "sender-keyboard-unconfirmed"));
        click(CFloatingKanaKeyboardDlg::kCommit);
        EXPECT_EQ(composing(), L"");
        EXPECT_EQ(PanelText(window, 10), L"たかはし");

        // SPACE with nothing unconfirmed types the full-width blank; while
        // composing it joins the unconfirmed text.
        click(CFloatingKanaKeyboardDlg::kSpace);
        EXPECT_EQ(fieldText(), L"たかはし　");
        // The mark comes as a key of its own after と and has to change the last unconfirmed kana,
        // giving three characters and not four.
        keys(u"がいと゛");
        EXPECT_EQ(composing(), L"がいど") << "と then ゛ is ど; the voicing is kept";
        click(CFloatingKanaKeyboardDlg::kSpace);
        EXPECT_EQ(composing(), L"がいど　");
        click(CFloatingKanaKeyboardDlg::kCancelComposition);
        EXPECT_EQ(composing(), L"");
        EXPECT_EQ(PanelText(window, 10), L"たかはし　") << "取消 takes the unconfirmed text back";

        // 変換 asks the input method to convert; whatever it makes of よしだ
        // (𠮷田 is in no dictionary) nothing is lost.
        keys(u"よしだ");
        // The result depends on the input method and its dictionary, so the check asks merely that
        // some unconfirmed text is left.
        click(CFloatingKanaKeyboardDlg::kConvert);
        EXPECT_FALSE(composing().empty());
        // As after a conversion: the input method holds 𠮷田〜; a key adds to it.
        {
            // Puts a fixed conversion result into the context to make the next step repeatable.
            // The length is in bytes: 𠮷田〜 has four UTF-16 units, so 8 is passed.
            HIMC context = ImmGetContext(name);
            const std::wstring converted = L"𠮷田〜";
            ASSERT_TRUE(ImmSetCompositionStringW(context, SCS_SETSTR, const_cast<wchar_t*>(converted.c_str()),
                                                 static_cast<DWORD>(converted.size() * sizeof(wchar_t)), nullptr, 0));
            ImmReleaseContext(name, context);
        }
        keys(u"さ");
        // Adding さ means handing the input method the whole text again. A detour through code page
        // 932 would lose 𠮷, which has no code there.
        EXPECT_EQ(composing(), L"𠮷田〜さ") << "U+20BB7 and the wave dash U+301C stay as they are";
        click(CFloatingKanaKeyboardDlg::kCommit);
        EXPECT_EQ(PanelText(window, 10), L"たかはし　𠮷田〜さ");

        // A key of another kind puts the unconfirmed text in first, then its own.
        keys(u"ろ");
        // ろ is still unconfirmed when the kind changes. Both characters must end up in the field
        // in the order typed, ろ as hiragana and う as the katakana ウ.
        click(CFloatingKanaKeyboardDlg::kFullKatakana);
        keys(u"う");
        EXPECT_EQ(PanelText(window, 10), L"たかはし　𠮷田〜さろウ");
        ASSERT_TRUE(pctest::PumpUntil([&] { return SenderFieldText(Stored(u"実家"), 10) == u"たかはし　𠮷田〜さろウ"; }, 3000));

        // 確定 with nothing unconfirmed is an Enter for the field.
        click(CFloatingKanaKeyboardDlg::kUnconfirmed);
        EXPECT_EQ(keyboard.Kind(), qn::assist::kKanaUnconfirmed);
        MSG pending{};
        // Empties the queue of key messages for the field, so that the Enter found below can come
        // only from the click that follows.
        while (PeekMessageW(&pending, name, WM_KEYDOWN, WM_KEYUP, PM_REMOVE)) {
        }
        click(CFloatingKanaKeyboardDlg::kCommit);
        // The key is expected in the queue and taken out by hand, which works because it is
        // posted, and because no messages are pumped between the click and this call.
        ASSERT_TRUE(PeekMessageW(&pending, name, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
        EXPECT_EQ(pending.wParam, static_cast<WPARAM>(VK_RETURN));
    }
}

// The keyboard follows the field: the postal code gets the alphanumeric keys
// with the address symbols, an address line the kana keys (and the same
// symbols on 英数), a mail field the mail and web symbols.
TEST_F(SenderListTest, TheKeyboardOffersEachFieldItsKeys) {
    ASSERT_TRUE(store.Save(u"実家", SenderNamed(u"", u"")));
    RecordingHost host;
    {
        PanelWithKeyboard opened(settings, host, 12);
        ASSERT_TRUE(opened.window);
        ASSERT_TRUE(opened.keyboard);
        CSenderPanel& panel = opened.Panel();
        HWND window = opened.window, frame = opened.frame;
        CFloatingKanaKeyboardDlg& keyboard = *opened.keyboard;
        HWND postal = GetDlgItem(window, 12);
        const auto click = [&](int id) { opened.Click(id); };
        // Reads what a key shows at the moment. Keys keep their control id while the text changes
        // with the panel, width and letter case.
        const auto keyText = [&](int id) {
            wchar_t text[16] = {};
            GetWindowTextW(GetDlgItem(frame, id), text, 16);
            return std::wstring(text);
        };
        const auto keyWidth = [&](int id) {
            RECT r{};
            GetWindowRect(GetDlgItem(frame, id), &r);
            return r.right - r.left;
        };
        // The digit block reads 1 2 3 / 4 5 6 / 7 8 9 / 0 - /.
        const auto digitKey = [](int index) { return CFloatingKanaKeyboardDlg::kFirstDigitKey + index; };
        // Symbol keys have consecutive ids, one per cell. A wide symbol covers the cells after it,
        // whose keys are hidden, so 丁目 at sym is followed by the next visible key at sym + 2.
        const int sym = CFloatingKanaKeyboardDlg::kFirstSymbolKey;

        EXPECT_EQ(keyboard.Panel(), qn::assist::kAlphaPanel);
        EXPECT_EQ(keyboard.Kind(), qn::assist::kAlphaHalfWidth);
        EXPECT_FALSE(IsWindowVisible(keyboard.KeyOf(u"あ")));
        EXPECT_EQ(keyText(sym), L"丁目");
        // Dialog units round to pixels cell by cell: a pixel either way.
        EXPECT_NEAR(keyWidth(sym), 2 * keyWidth(sym + 2), 2) << "丁目 is two cells wide";
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame, sym + 1))) << "covered by 丁目";
        EXPECT_EQ(keyText(sym + 9), L"Ｆ");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame, sym + 10))) << "beyond the set";
        for (int index : {4, 0, 9, 10, 9, 7, 1, 1})  // 5 1 0 - 0 8 2 2
            click(digitKey(index));
        EXPECT_EQ(PanelText(window, 12), L"510-0822");
        EXPECT_EQ(GetFocus(), postal);
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(frame), "sender-keyboard-postal-keys"));

        // The item line names the field; ＜前 and 次＞ go to the sender field before and after.
        const auto itemName = [&] { return keyText(CFloatingKanaKeyboardDlg::kItemName); };
        EXPECT_EQ(itemName(), L"〒");
        // Moving on changes the focus, and the keyboard must follow it with its target, item name
        // and key panel. Going back has to restore all three.
        click(CFloatingKanaKeyboardDlg::kNextItem);
        EXPECT_EQ(GetFocus(), GetDlgItem(window, 13));
        EXPECT_EQ(keyboard.Target(), GetDlgItem(window, 13));
        EXPECT_EQ(itemName(), L"住所1");
        EXPECT_EQ(keyboard.Panel(), qn::assist::kKanaPanel);
        click(CFloatingKanaKeyboardDlg::kPreviousItem);
        EXPECT_EQ(GetFocus(), postal);
        EXPECT_EQ(itemName(), L"〒");
        EXPECT_EQ(keyboard.Panel(), qn::assist::kAlphaPanel);

        // Full width and kanji digits change what the digit keys show.
        click(CFloatingKanaKeyboardDlg::kFullWidth);
        EXPECT_EQ(keyText(digitKey(4)), L"５");
        click(CFloatingKanaKeyboardDlg::kKanjiDigits);
        EXPECT_EQ(keyText(digitKey(4)), L"五");
        // Pressed a second time this button switches kanji digits off again. With half width
        // chosen after it, the address below gets 2 and not 二 or ２.
        click(CFloatingKanaKeyboardDlg::kKanjiDigits);
        click(CFloatingKanaKeyboardDlg::kHalfWidth);

        // An address line: kana; on 英数 the address symbols, 丁目 typed whole.
        HWND line1 = GetDlgItem(window, 13);
        SetFocus(line1);
        EXPECT_EQ(keyboard.Target(), line1);
        EXPECT_EQ(keyboard.Panel(), qn::assist::kKanaPanel);
        EXPECT_TRUE(IsWindowVisible(keyboard.KeyOf(u"あ")));
        SetWindowTextW(line1, L"三重県四日市市芝田1");
        // Setting the text puts the caret at the start. The text 三重県四日市市芝田1 has ten characters, so
        // position 10 is its end and 丁目, 2 and 番 are added there in turn.
        SendMessageW(line1, EM_SETSEL, 10, 10);
        click(CFloatingKanaKeyboardDlg::kAlphaPanelButton);
        click(sym);
        click(digitKey(1));
        click(sym + 2);
        EXPECT_EQ(PanelText(window, 13), L"三重県四日市市芝田1丁目2番");

        // A mail field: the mail and web symbols, lower-case letters.
        SetFocus(GetDlgItem(window, 15));
        // The field takes the keyboard back to the letter and digit keys with another symbol set,
        // in which the cell at sym + 8 holds a symbol three cells wide.
        EXPECT_EQ(keyboard.Panel(), qn::assist::kAlphaPanel);
        EXPECT_EQ(keyText(sym + 8), L"http://");
        EXPECT_NEAR(keyWidth(sym + 8), 3 * keyWidth(sym), 3) << "http:// is three cells wide";
        EXPECT_EQ(keyText(CFloatingKanaKeyboardDlg::kFirstLetterKey), L"a");
        click(CFloatingKanaKeyboardDlg::kUpperCase);
        EXPECT_EQ(keyText(CFloatingKanaKeyboardDlg::kFirstLetterKey), L"A");
        EXPECT_EQ(IsDlgButtonChecked(frame, CFloatingKanaKeyboardDlg::kLowerCase), BST_UNCHECKED);
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(pctest::SaveScreenshot(pctest::CaptureClient(frame), "sender-keyboard-mail-keys"));
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kMouseInput, BN_CLICKED), 0);
        EXPECT_FALSE(panel.Keyboard().IsOpen());
    }
}

// A sender's name typed without a blank between family and given name gets
// the tip when the user moves on; the tip's box keeps it away for the run.
TEST_F(SenderListTest, ANameWithoutABlankGetsTheSpacingTip) {
    // The choice not to show the tip lasts for the whole process, so it is cleared before the test
    // and once more at the end for the tests that follow.
    CNameSpacingTipDialog::ResetForTests();
    struct Case {
        const char16_t* name;
        bool skip;
    } cases[] = {
        {u"髙橋花子", false}, {u"𠮷田太郎", false}, {u"ﾀｶﾊｼﾊﾅｺ", false},
        {u"髙橋　花子", true}, {u"𠮷田 太郎", true},  {u"", true},
    };
    // A name is skipped when it has a blank, full-width or half-width, or is empty. Half-width
    // kana and a name that begins with a surrogate pair are still checked.
    for (const Case& c : cases)
        EXPECT_EQ(CNameSpacingTipDialog::ShouldSkip(c.name), c.skip) << Utf8(c.name);

    ASSERT_TRUE(store.Save(u"実家", SenderNamed(u"", u"")));
    RecordingHost host;
    HWND parent = MakePanelParent();
    ASSERT_TRUE(parent);
    {
        CSenderPanel panel(settings, host);
        HWND window = panel.Create(parent);
        ASSERT_TRUE(window);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(parent);
        int tips = 0;
        std::wstring tipText;
        // Set by the test thread and read by the thread that answers the box, hence atomic.
        std::atomic<bool> tick{false};
        // Types the name, moves on to 備考 and answers a tip that comes.
        const auto typeAndLeave = [&](const wchar_t* name, bool tickTheBox) {
            SetFocus(GetDlgItem(window, 10));
            SetDlgItemTextW(window, 10, name);
            tick = tickTheBox;
            std::thread user([&] {
                HWND box = pctest::WaitForProcessWindow(GetCurrentProcessId(), "#32770", 1500);
                // No box within 1500 ms is a normal outcome for names that need no tip. The
                // control is checked as well, so another dialog of the same class is not counted
                // or answered.
                if (!box || GetDlgItem(box, CNameSpacingTipDialog::kDoNotShow) == nullptr)
                    return;
                ++tips;
                wchar_t text[256] = {};
                GetDlgItemTextW(box, CNameSpacingTipDialog::kText, text, 256);
                tipText = text;
                if (tips == 1)
                    pctest::SaveScreenshot(pctest::CaptureClient(box), "sender-name-spacing-tip");
                if (tick)
                    SendMessageW(GetDlgItem(box, CNameSpacingTipDialog::kDoNotShow), BM_CLICK, 0, 0);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            });
            SetFocus(GetDlgItem(window, 11));
            // Longer than the 1500 ms the other thread waits, so a late tip still gets its
            // messages and, when none comes, that thread has given up before the join.
            pctest::PumpFor(1800);
            user.join();
        };
        typeAndLeave(L"髙橋　花子", false);
        EXPECT_EQ(tips, 0) << "a name with a full-width blank";
        typeAndLeave(L"髙橋花子", false);
        EXPECT_EQ(tips, 1);
        EXPECT_NE(tipText.find(L"スペース"), std::wstring::npos);
        typeAndLeave(L"𠮷田太郎", true);
        EXPECT_EQ(tips, 2);
        // This name has no blank and would normally bring the tip. The count stays at 2 because
        // the box was ticked in the call before.
        typeAndLeave(L"山田一郎", false);
        EXPECT_EQ(tips, 2) << "switched off until the next start";
    }
    CNameSpacingTipDialog::ResetForTests();
    DestroyWindow(parent);
}

TEST(SenderFrame, TheFrameIsShownTurnedAndHiddenOneUndoStepEach) {
    addresseetest::AddresseeSide side;
    PCXDOC card = side.Doc();
    ASSERT_TRUE(card);
    SenderFrameState state;
    ASSERT_TRUE(GetSenderFrameMode(card, state));
    // With no document there is no frame to read, so the call reports failure instead of filling
    // in a default.
    EXPECT_FALSE(GetSenderFrameMode(nullptr, state));

    // The second pair is the point of the table: toggling a horizontal frame hides it, and
    // toggling again brings back horizontal, so the direction outlives the hiding.
    const struct {
        int request;
        int mode;
    } steps[] = {
        {kSenderFrameHidden, kSenderFrameHidden},   {kSenderFrameHorizontal, kSenderFrameHorizontal},
        {kSenderFrameToggle, kSenderFrameHidden},   {kSenderFrameToggle, kSenderFrameHorizontal},
        {kSenderFrameVertical, kSenderFrameVertical},
    };
    for (const auto& step : steps) {
        const int undoBefore = side.UndoCount();
        ASSERT_EQ(ApplySenderFrameMode(card, step.request), 0u) << step.request;
        ASSERT_TRUE(GetSenderFrameMode(card, state));
        EXPECT_EQ(state.mode, step.mode) << step.request;
        // For a hidden frame mode and direction differ by design, so they are compared just while
        // the frame is shown.
        if (state.mode != kSenderFrameHidden) {
            EXPECT_EQ(state.direction, state.mode);
        }
        EXPECT_EQ(side.UndoCount(), undoBefore + 1) << step.request;
        // The postcard page's 差出人 choice follows: a new card starts so.
        EXPECT_EQ(CPaperPanelProfile(0).GroupIndex(kPaperPostcardSender), state.mode == kSenderFrameHidden ? 1 : 0)
            << step.request;
    }
    // Success is 0, so a mode outside the known ones and a null card must both give another value.
    EXPECT_NE(ApplySenderFrameMode(card, 3), 0u) << "no such mode";
    EXPECT_NE(ApplySenderFrameMode(nullptr, kSenderFrameVertical), 0u);
}

// The screen shows the sender the active card was made with, switching as
// the user would: the sender left keeps what was typed into it. A card that
// names no sender, or one no longer kept, leaves the sender in use.
TEST(SenderFrame, TheScreenFollowsTheSenderTheCardWasMadeWith) {
    addresseetest::AddresseeSide side;  // first: the card keeps settings of its own
    SettingsTestRoot root;
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    CurrentSenderLayout().Release();
    CSenderStore store(settings);
    ASSERT_TRUE(store.Save(u"自宅", SenderNamed(u"𠮷田　三郎", u"三重県四日市市芝田1丁目2番3号")));
    ASSERT_TRUE(store.Save(u"四日市の家", SenderNamed(u"髙橋　花子", u"三重県四日市市諏訪町1番5号")));
    ASSERT_TRUE(store.MakeCurrent(u"自宅"));
    RecordingHost host;
    host.card = side.Doc();
    HWND parent = MakePanelParent();
    {
        CSenderPanel panel(settings, host);
        HWND window = panel.Create(parent);
        ASSERT_TRUE(window);
        EXPECT_EQ(panel.List().CurrentName(), u"自宅") << "a new card names its sender only once one is chosen";
        // Not saved yet when the first step switches away. Since no messages are pumped before
        // that, the switch itself must save the line to 自宅.
        SetDlgItemTextW(window, 14, L"グランドメゾン四日市 305号");
        const struct {
            const char16_t* cardNames;
            const char16_t* shown;
        } steps[] = {
            {u"四日市の家", u"四日市の家"},
            {u"もう無い差出人", u"四日市の家"},  // not kept any more
            {u"自宅", u"自宅"},
        };
        for (const auto& step : steps) {
            // The card keeps the sender's name as code page 932 bytes, so the UTF-16 name is
            // converted before it is set.
            const std::string name = qn::misc::Utf16ToCp932(step.cardNames);
            SetDocumentSenderLayoutName(host.card, name.c_str());
            // This call makes the panel look at the active card again, and with the frame buttons
            // it brings the shown sender into line with the card's.
            panel.RefreshFrameButtons();
            EXPECT_EQ(Utf8(panel.List().CurrentName()), Utf8(step.shown)) << Utf8(step.cardNames);
            EXPECT_EQ(Utf8(store.CurrentName()), Utf8(step.shown));
            wchar_t listed[32] = {};
            GetDlgItemTextW(window, CSenderPanel::kNames, listed, 32);
            EXPECT_EQ(Utf8(qn::misc::ToU16(listed)), Utf8(step.shown)) << "seen in the names list";
        }
        EXPECT_EQ(Utf8(SenderFieldText(CurrentSenderLayout(), 10)), Utf8(u"𠮷田　三郎"));
        // The first step left 自宅 and the third came back to it, so the line has been saved and
        // loaded again on the way.
        EXPECT_EQ(Utf8(SenderFieldText(CurrentSenderLayout(), 14)), Utf8(u"グランドメゾン四日市 305号"))
            << "typed before the switch, kept with its sender";
        // Steps one and three each switch the sender, which makes at least two reports. The name
        // no longer kept in step two calls for none.
        EXPECT_GE(host.senderChanges.size(), 2u) << "the other panes are told";
        DestroyWindow(window);
    }
    DestroyWindow(parent);
    CurrentSenderLayout().Release();
}

TEST(SenderFrame, ThePanelButtonsFollowTheCardsFrame) {
    SettingsTestRoot root;
    CUserSettings settings;
    ASSERT_TRUE(settings.Open("PORTACD", "1.0"));
    CurrentSenderLayout().Release();
    addresseetest::AddresseeSide side;
    RecordingHost host;
    host.card = side.Doc();
    // The frame is hidden before the panel is made, so the panel has to read the card's state at
    // creation to show the right one of the two buttons.
    ASSERT_EQ(ApplySenderFrameMode(host.card, kSenderFrameHidden), 0u);
    HWND parent = MakePanelParent();
    CSenderPanel panel(settings, host);
    HWND window = panel.Create(parent);
    ASSERT_TRUE(window);
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, CSenderPanel::kAddFrame)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, CSenderPanel::kRemoveFrame)));
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kHorizontal, BN_CLICKED), 0);
    // The direction is still remembered: the frame added next appears horizontal, although this
    // click left the card alone.
    EXPECT_EQ(host.frameChanges, 0) << "turning a hidden frame changes nothing yet";
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kAddFrame, BN_CLICKED), 0);
    SenderFrameState state;
    ASSERT_TRUE(GetSenderFrameMode(host.card, state));
    EXPECT_EQ(state.mode, kSenderFrameHorizontal);
    EXPECT_EQ(host.frameChanges, 1);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, CSenderPanel::kAddFrame)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, CSenderPanel::kRemoveFrame)));
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kVertical, BN_CLICKED), 0);
    ASSERT_TRUE(GetSenderFrameMode(host.card, state));
    EXPECT_EQ(state.mode, kSenderFrameVertical) << "a shown frame turns with the button";
    EXPECT_EQ(IsDlgButtonChecked(window, CSenderPanel::kHorizontal), BST_UNCHECKED);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(CSenderPanel::kRemoveFrame, BN_CLICKED), 0);
    ASSERT_TRUE(GetSenderFrameMode(host.card, state));
    EXPECT_EQ(state.mode, kSenderFrameHidden);
    // Adding, turning to vertical and removing make three reports. The first click on horizontal,
    // with the frame hidden, is not among them.
    EXPECT_EQ(host.frameChanges, 3);
    // The panel object is still alive here, so its window is destroyed explicitly before the
    // parent. This test has no fixture, so it also releases the shared layout itself.
    DestroyWindow(window);
    DestroyWindow(parent);
    CurrentSenderLayout().Release();
}

}  // namespace
