// The entry helper on a real edit field under Wine's input method: what is
// composed narrows the candidate popups, keys go to a shown popup and not to
// the field, and a chosen candidate goes in at the caret with its reading.
#include <gtest/gtest.h>
#include <windows.h>
#include <imm.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SettingsTestRoot.h"
#include "WindowTestKit.h"
#include "address/assist/CandidatePopup.h"
#include "address/assist/EntryHelper.h"
#include "address/assist/PersonNamePopup.h"
#include "address/assist/PersonNamePopupProfile.h"
#include "address/assist/PlaceHistoryProfile.h"
#include "services/settings/SettingsForwarders.h"

namespace {

struct PageState {
    int inserted = 0;
    CandidateChoice last;
    int closed = 0;
};
PageState g_page;

LRESULT CALLBACK PageProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        CEntryHelper::Instance().OnFieldTextChanged(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    if (msg == kMsgEntryHelper) {
        if (wParam == kEntryInserted) {
            ++g_page.inserted;
            g_page.last = *reinterpret_cast<const CandidateChoice*>(lParam);
        } else if (wParam == kEntryClosed) {
            ++g_page.closed;
        }
        return 0;
    }
    return ::DefWindowProcW(window, msg, wParam, lParam);
}

class EntryHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_page = {};
        WNDCLASSW wc{};
        wc.lpfnWndProc = PageProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"EntryHelperTestPage";
        ::RegisterClassW(&wc);
        page = ::CreateWindowExW(0, wc.lpszClassName, L"カード", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 120,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(page, nullptr);
        field = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 360, 24,
                                  page, reinterpret_cast<HMENU>(14), wc.hInstance, nullptr);
        ASSERT_NE(field, nullptr);
        ::SetForegroundWindow(page);
        ::SetFocus(field);
        oldAddress = GetAddressHelper(1);
        oldName = GetSeimeiHelper(1);
    }
    void TearDown() override {
        if (HIMC context = ::ImmGetContext(field)) {
            ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
            ::ImmReleaseContext(field, context);
        }
        CEntryHelper::Instance().ForgetFieldsOf(page);
        ::DestroyWindow(page);
        CEntryHelper::Instance().SetKindEnabled(kEntryAddress, oldAddress != 0);
        CEntryHelper::Instance().SetKindEnabled(kEntryName, oldName != 0);
    }

    // Runs the thread's messages as a page that holds the field does: a key
    // the popup took is dropped.
    void Pump(DWORD ms = 150) {
        const DWORD until = ::GetTickCount() + ms;
        do {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST &&
                    !CEntryHelper::Instance().ShouldPassMessage(page, &msg))
                    continue;
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            ::Sleep(10);
        } while (static_cast<LONG>(::GetTickCount() - until) < 0);
    }
    void Key(WPARAM vk) {
        ::PostMessageW(field, WM_KEYDOWN, vk, 1);
        ::PostMessageW(field, WM_KEYUP, vk, 0xC0000001);
        Pump();
    }
    bool Compose(const std::wstring& text) {
        HIMC context = ::ImmGetContext(field);
        if (!context)
            return false;
        ::ImmSetOpenStatus(context, TRUE);
        std::wstring copy = text;
        const BOOL ok = ::ImmSetCompositionStringW(context, SCS_SETSTR, copy.data(),
                                                   static_cast<DWORD>(copy.size() * sizeof(wchar_t)), nullptr, 0);
        ::ImmReleaseContext(field, context);
        Pump();
        return ok != FALSE;
    }
    // The field's text replaced, the caret after it.
    void Refill(const wchar_t* text) {
        ::SetWindowTextW(field, text);
        ::SendMessageW(field, EM_SETSEL, 100, 100);
        Pump();
    }
    void Type(const std::wstring& text) {
        ::SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        Pump();
    }
    std::wstring FieldText() const {
        wchar_t buffer[256] = {};
        ::GetWindowTextW(field, buffer, 256);
        return buffer;
    }
    CCandidatePopup* Popup(int kind) const { return CEntryHelper::Instance().Popup(kind); }
    std::vector<std::u16string> Names(int kind) const {
        std::vector<std::u16string> names;
        if (CCandidatePopup* popup = Popup(kind))
            for (const auto& row : popup->Rows())
                names.push_back(row.first);
        return names;
    }
    static bool Has(const std::vector<std::u16string>& names, const std::u16string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    void Activate(int kind, int value) {
        CEntryHelper::Instance().SetKindEnabled(kind, true);
        ASSERT_EQ(CEntryHelper::Instance().ActivateField(field, kind, value), 1);
        Pump();
    }

    HWND page = nullptr;
    HWND field = nullptr;
    int oldAddress = 1, oldName = 0;
};

TEST_F(EntryHelperTest, ASwitchedOffKindWatchesNothing) {
    // The switch is kept in the settings whether or not its popup was made.
    CEntryHelper::Instance().SetKindEnabled(kEntryName, true);
    EXPECT_EQ(GetSeimeiHelper(1), 1);
    CEntryHelper::Instance().SetKindEnabled(kEntryName, false);
    EXPECT_EQ(GetSeimeiHelper(1), 0);
    EXPECT_EQ(CEntryHelper::Instance().ActivateField(field, kEntryName, 1), 1);
    EXPECT_EQ(CEntryHelper::Instance().CurrentField(), nullptr);
    ASSERT_TRUE(Compose(L"たなか"));
    EXPECT_FALSE(CEntryHelper::Instance().IsNamePopupVisible());
}

// The reading typed offers surnames while nothing stands before the caret,
// given names after the surname; Enter puts the name in place of the
// composition and the page hears the reading.
TEST_F(EntryHelperTest, ATypedReadingOffersNamesAndEnterPutsTheChosenOneIn) {
    Activate(kEntryName, 1);
    struct Case {
        const wchar_t* before;
        const wchar_t* composed;
        const char16_t* offered;
        const char16_t* reading;
    };
    const Case cases[] = {
        {L"", L"たなか", u"田中", u"ﾀﾅｶ"},
        {L"", L"やまざき", u"山崎", u"ﾔﾏｻﾞｷ"},
        {L"髙橋　", L"たろう", u"太郎", u"ﾀﾛｳ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        Refill(c.before);
        ASSERT_TRUE(Compose(c.composed));
        ASSERT_TRUE(pctest::PumpUntil([&] { return CEntryHelper::Instance().IsNamePopupVisible(); }, 2000));
        const std::vector<std::u16string> names = Names(kEntryName);
        ASSERT_TRUE(Has(names, c.offered)) << names.size();
        // Walk to the name wanted; the field's text does not move meanwhile.
        CCandidatePopup* popup = Popup(kEntryName);
        const auto rows = popup->Rows();
        std::size_t at = 0;
        while (at < rows.size() && rows[at].first != c.offered)
            ++at;
        for (std::size_t i = 0; i < at; ++i)
            Key(VK_DOWN);
        EXPECT_EQ(popup->SelectedRow(), static_cast<int>(at));
        const int before = g_page.inserted;
        Key(VK_RETURN);
        EXPECT_EQ(g_page.inserted, before + 1);
        EXPECT_EQ(g_page.last.text, c.offered);
        EXPECT_EQ(g_page.last.reading, c.reading);
        EXPECT_EQ(g_page.last.controlId, 14);
        const std::wstring offered(reinterpret_cast<const wchar_t*>(c.offered));
        EXPECT_EQ(FieldText(), std::wstring(c.before) + offered);
        EXPECT_FALSE(CEntryHelper::Instance().IsNamePopupVisible());
    }
}

// A joint name (field value 0) is always a given name, also with nothing
// before the caret.
TEST_F(EntryHelperTest, AJointNameOffersGivenNamesOnly) {
    Activate(kEntryName, 0);
    ASSERT_TRUE(Compose(L"たろう"));
    ASSERT_TRUE(pctest::PumpUntil([&] { return CEntryHelper::Instance().IsNamePopupVisible(); }, 2000));
    EXPECT_TRUE(Has(Names(kEntryName), u"太郎"));
    ASSERT_TRUE(Compose(L"さとう"));
    EXPECT_FALSE(Has(Names(kEntryName), u"佐藤"));
}

// Down, Enter and Esc go to a shown popup; other keys and every key without
// one reach the field.
TEST_F(EntryHelperTest, OnlyTheNavigationKeysOfAShownPopupAreKeptFromTheField) {
    Activate(kEntryName, 1);
    MSG down{field, WM_KEYDOWN, VK_DOWN, 1, 0, {}};
    EXPECT_TRUE(CEntryHelper::Instance().ShouldPassMessage(page, &down));
    ASSERT_TRUE(Compose(L"すずき"));
    ASSERT_TRUE(CEntryHelper::Instance().IsNamePopupVisible());
    for (WPARAM vk : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END, VK_LEFT, VK_RIGHT}) {
        MSG key{field, WM_KEYDOWN, vk, 1, 0, {}};
        EXPECT_FALSE(CEntryHelper::Instance().ShouldPassMessage(page, &key)) << vk;
    }
    MSG letter{field, WM_KEYDOWN, 'A', 1, 0, {}};
    EXPECT_TRUE(CEntryHelper::Instance().ShouldPassMessage(page, &letter));
    Key(VK_ESCAPE);
    EXPECT_FALSE(CEntryHelper::Instance().IsNamePopupVisible());
    EXPECT_GE(g_page.closed, 1);
    EXPECT_EQ(g_page.inserted, 0);
}

// An address: the places below what was typed, narrowed by the reading;
// Enter puts the place after the prefecture and the next level shows.
TEST_F(EntryHelperTest, TheAddressPopupListsThePlacesBelowWhatWasTyped) {
    Activate(kEntryAddress, 1);
    Type(L"三重県");
    ASSERT_TRUE(pctest::PumpUntil([&] { return CEntryHelper::Instance().IsPlacePopupVisible(); }, 2000));
    std::vector<std::u16string> names = Names(kEntryAddress);
    EXPECT_TRUE(Has(names, u"四日市市")) << names.size();
    EXPECT_TRUE(Has(names, u"津市")) << names.size();
    ASSERT_TRUE(Compose(L"よっか"));
    names = Names(kEntryAddress);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), u"四日市市");
    pctest::SaveScreenshot(pctest::CaptureWithPopups(page, {Popup(kEntryAddress)->m_hWnd}), "entry-helper-place-popup");
    Key(VK_RETURN);
    EXPECT_EQ(FieldText(), L"三重県四日市市");
    EXPECT_EQ(g_page.last.reading, u"ﾖｯｶｲﾁｼ");
    ASSERT_TRUE(pctest::PumpUntil([&] { return CEntryHelper::Instance().IsPlacePopupVisible(); }, 2000));
    EXPECT_TRUE(Has(Names(kEntryAddress), u"芝田")) << Names(kEntryAddress).size();
}

// A word confirmed in the input method while the places open, and the
// characters typed at once after it, as a fast typist does: every character
// reaches the field, in order, whether the popup is already shown, opens on
// the word or moves along with each key.
TEST_F(EntryHelperTest, AConfirmedWordAndTheKeysTypedRightAfterItAllReachTheField) {
    struct Case {
        const wchar_t* before;    // in the field already
        const wchar_t* word;      // composed, then confirmed
        const wchar_t* typed;     // posted right after, a WM_CHAR each
        DWORD pauseMs;            // between the typed characters (0: all queued at once)
    };
    const Case cases[] = {
        {L"北海道", L"札幌市", L"中央区北1条西2丁目", 0},
        {L"", L"三重県", L"四日市市諏訪町1-5", 0},
        {L"沖縄県那覇市", L"おもろまち", L"4-1-1", 30},
        {L"東京都", L"千代田区", L"千代田１－１", 30},
        {L"福岡県北九州市門司区", L"二タ松町", L"7-8", 0},
    };
    Activate(kEntryAddress, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        Refill(c.before);
        ASSERT_TRUE(Compose(c.word));
        HIMC context = ::ImmGetContext(field);
        ASSERT_NE(context, nullptr);
        ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        ::ImmReleaseContext(field, context);
        for (const wchar_t* at = c.typed; *at; ++at) {
            ::PostMessageW(field, WM_CHAR, *at, 1);
            if (c.pauseMs)
                Pump(c.pauseMs);
        }
        const std::wstring expected = std::wstring(c.before) + c.word + c.typed;
        for (int i = 0; i < 60 && FieldText() != expected; ++i)
            Pump(50);  // as the page does: a key the popup took is dropped
        EXPECT_EQ(FieldText(), expected);
        Key(VK_ESCAPE);
    }
}

// Each key moves the place popup once, to where the text before the caret
// ends (12 pixels a character, as the field measures it), and only there:
// no extra moves, hides or re-shows in between that would leave frames behind.
TEST_F(EntryHelperTest, ThePlacePopupMovesOnceAKeyToTheEndOfTheText) {
    struct Moves {
        std::vector<POINT> at;
        int shows = 0, hides = 0;
    } moves;
    const auto watch = [](HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) -> LRESULT {
        auto* seen = reinterpret_cast<Moves*>(data);
        if (msg == WM_WINDOWPOSCHANGED) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (!(pos->flags & SWP_NOMOVE) && (seen->at.empty() || seen->at.back().x != pos->x || seen->at.back().y != pos->y))
                seen->at.push_back({pos->x, pos->y});
            if (pos->flags & SWP_SHOWWINDOW) ++seen->shows;
            if (pos->flags & SWP_HIDEWINDOW) ++seen->hides;
        }
        return ::DefSubclassProc(window, msg, wParam, lParam);
    };
    Activate(kEntryAddress, 1);
    Type(L"北海道");
    ASSERT_TRUE(pctest::PumpUntil([&] { return CEntryHelper::Instance().IsPlacePopupVisible(); }, 2000));
    HWND popup = Popup(kEntryAddress)->m_hWnd;
    ASSERT_TRUE(::SetWindowSubclass(popup, watch, 1, reinterpret_cast<DWORD_PTR>(&moves)));
    RECT box{};
    ::GetWindowRect(field, &box);
    const std::wstring typed = L"札幌市中央区";
    for (wchar_t c : typed)
        Type(std::wstring(1, c));
    ::RemoveWindowSubclass(popup, watch, 1);
    std::vector<POINT> expected;
    for (std::size_t n = 4; n <= 3 + typed.size(); ++n)
        expected.push_back({box.left + 12 * static_cast<LONG>(n) + 12, 0});
    ASSERT_FALSE(moves.at.empty());
    std::vector<LONG> xs, expectedXs;
    for (const POINT& p : moves.at) xs.push_back(p.x);
    for (const POINT& p : expected) expectedXs.push_back(p.x);
    EXPECT_EQ(xs, expectedXs);
    EXPECT_EQ(moves.hides, 0);
    EXPECT_EQ(moves.shows, 0) << "shown already: not shown again per key";
}

// A prefecture chosen in the popup is offered again in an empty address
// field by a popup made afterwards, as after a restart.
TEST_F(EntryHelperTest, ThePrefecturesChosenBeforeComeBackInANewPopup) {
    SettingsTestRoot root;
    Activate(kEntryAddress, 1);
    ASSERT_TRUE(Compose(L"みえ"));
    ASSERT_TRUE(pctest::PumpUntil([&] { return CEntryHelper::Instance().IsPlacePopupVisible(); }, 2000));
    ASSERT_FALSE(Names(kEntryAddress).empty());
    ASSERT_EQ(Names(kEntryAddress).front(), u"三重県");
    Key(VK_RETURN);
    ASSERT_EQ(FieldText(), L"三重県");
    const std::vector<qn::assist::PlaceRow> stored = CPlaceHistoryProfile().Rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, u"三重県");
    EXPECT_EQ(stored[0].reading, u"ﾐｴｹﾝ");

    // A new popup (the old one goes with a change of font size) on an empty field.
    CEntryHelper::Instance().ForgetFieldsOf(page);
    CEntryHelper::Instance().SetPopupFontSize(10);
    ::SetWindowTextW(field, L"");
    Pump();
    Activate(kEntryAddress, 1);
    EXPECT_TRUE(pctest::PumpUntil([&] { return CEntryHelper::Instance().IsPlacePopupVisible(); }, 2000));
    EXPECT_EQ(Names(kEntryAddress), std::vector<std::u16string>{u"三重県"});
    CEntryHelper::Instance().ForgetFieldsOf(page);
    CEntryHelper::Instance().SetPopupFontSize(9);
}

// The stored history: most recent first, at most nine, and a pair the store
// cannot hold as it is left out rather than kept damaged.
TEST(PlaceHistoryProfile, KeepsNinePairsThatComeBackAsTheyWere) {
    SettingsTestRoot root;
    EXPECT_TRUE(CPlaceHistoryProfile().Rows().empty());
    std::vector<qn::assist::PlaceRow> rows = {
        {u"𠮷野県", u"ﾖｼﾉｹﾝ", 0},  // outside the store's code page
        {u"三重県", u"ﾐｴｹﾝ", 0},   {u"北海道", u"ﾎｯｶｲﾄﾞｳ", 0}, {u"大阪府", u"ｵｵｻｶﾌ", 0},
        {u"京都府", u"ｷｮｳﾄﾌ", 0},  {u"東京都", u"ﾄｳｷｮｳﾄ", 0}, {u"岐阜県", u"ｷﾞﾌｹﾝ", 0},
        {u"佐賀県", u"ｻｶﾞｹﾝ", 0},  {u"鹿児島県", u"ｶｺﾞｼﾏｹﾝ", 0}, {u"長崎県", u"ﾅｶﾞｻｷｹﾝ", 0},
        {u"沖縄県", u"ｵｷﾅﾜｹﾝ", 0},
    };
    CPlaceHistoryProfile().Store(rows);
    const std::vector<qn::assist::PlaceRow> read = CPlaceHistoryProfile().Rows();
    ASSERT_EQ(read.size(), 9u);
    EXPECT_EQ(read.front().name, u"三重県");
    EXPECT_EQ(read[1].reading, u"ﾎｯｶｲﾄﾞｳ") << "the voicing mark stays";
    EXPECT_EQ(read.back().name, u"長崎県");
    EXPECT_EQ(read.back().reading, u"ﾅｶﾞｻｷｹﾝ");
}

// The name popup's 全一致 and size switches are kept by the popup made next.
TEST_F(EntryHelperTest, TheNamePopupKeepsItsSwitches) {
    SettingsTestRoot root;
    Activate(kEntryName, 1);
    CCandidatePopup* popup = Popup(kEntryName);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(::IsDlgButtonChecked(popup->m_hWnd, CPersonNamePopup::kExactMatch), BST_CHECKED) << "the default";
    ::SendMessageW(::GetDlgItem(popup->m_hWnd, CPersonNamePopup::kExactMatch), BM_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(CPersonNamePopupProfile().Settings().prefixMatching);
    EXPECT_FALSE(CPersonNamePopupProfile().Settings().enlarged);

    CEntryHelper::Instance().ForgetFieldsOf(page);
    CEntryHelper::Instance().SetPopupFontSize(10);
    PersonNameSettings() = {};  // as in a new run: only the store remembers
    Activate(kEntryName, 1);
    popup = Popup(kEntryName);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(::IsDlgButtonChecked(popup->m_hWnd, CPersonNamePopup::kExactMatch), BST_UNCHECKED);
    EXPECT_TRUE(PersonNameSettings().prefixMatching);
    CEntryHelper::Instance().ForgetFieldsOf(page);
    CEntryHelper::Instance().SetPopupFontSize(9);
    PersonNameSettings() = {};
}

TEST_F(EntryHelperTest, APageThatGoesTakesItsFieldAlong) {
    Activate(kEntryAddress, 1);
    ASSERT_EQ(CEntryHelper::Instance().CurrentField(), field);
    CEntryHelper::Instance().ForgetFieldsOf(page);
    EXPECT_EQ(CEntryHelper::Instance().CurrentField(), nullptr);
    MSG down{field, WM_KEYDOWN, VK_DOWN, 1, 0, {}};
    EXPECT_TRUE(CEntryHelper::Instance().ShouldPassMessage(page, &down));
}

}  // namespace
