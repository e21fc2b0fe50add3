#include <gtest/gtest.h>

#include <algorithm>

#include "TextControlTestSupport.h"
#include "WindowTestKit.h"
#include "controls/dialog/text/QNEditText.h"
#include "controls/dialog/text/TextControlProxies.h"

namespace {

class EditTextTest : public OneControlTest<CQNEditText> {
protected:
    void SetUp() override {
        Create("QNEditText10", 100, 200, 24);
        proxy.m_hWnd = window;
    }
    void TearDown() override {
        proxy.m_hWnd = nullptr;
        OneControlTest::TearDown();
    }
    std::string Text() const { return Utf8(control->GetText()); }
    int Changes() const {
        int n = 0;
        for (const ControlEvent& e : parent.events)
            n += e.dispid == 1;
        return n;
    }

    HWND& edit = window;
    CQNEditTextProxy proxy;
};

TEST_F(EditTextTest, TypingFollowsTheTextRules) {
    struct Case {
        const char* label;
        bool multiLine;
        int maxLength;
        const wchar_t* permit;
        const wchar_t* typed;
        const char* expected;
    } cases[] = {
        {"plain Japanese", false, 1024, L"", L"山田太郎", "山田太郎"},
        {"half-width kana", false, 1024, L"", L"ﾔﾏﾀﾞ ﾀﾛｳ", "ﾔﾏﾀﾞ ﾀﾛｳ"},
        {"digits only", false, 1024, L"0123456789", L"1a2", "12"},
        {"full-width digits refused by an ASCII list", false, 1024, L"0123456789-", L"１２3-4", "3-4"},
        {"limit by characters: a double-byte counts one", false, 3, L"", L"三重県四日市", "三重県"},
        {"wave dash and 髙 typed", false, 1024, L"", L"髙橋～", "髙橋～"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        proxy.SetText(L"");
        proxy.SetMultiLine(c.multiLine);
        proxy.SetLimitText(c.maxLength);
        proxy.SetPermitString(c.permit);
        parent.events.clear();
        TypeText(edit, c.typed);
        EXPECT_EQ(Text(), c.expected);
        EXPECT_EQ(Changes(), static_cast<int>(proxy.GetTextLength()));  // one event per character that went in
        EXPECT_TRUE(proxy.GetModify());
        proxy.SetLimitText(1024);
    }
}

TEST_F(EditTextTest, SetTextAndPasteKeepWhatTheRulesAllow) {
    proxy.SetText(L"a\r\nb");
    EXPECT_EQ(Text(), "ab");
    proxy.SetMultiLine(TRUE);
    proxy.SetText(L"〒100-0001\r\n東京都千代田区");
    EXPECT_EQ(proxy.GetLineCount(), 2);
    EXPECT_EQ(Utf8(proxy.GetLineText(0)), "〒100-0001\r\n");
    EXPECT_EQ(proxy.GetLineEndPosition(0), 11);
    EXPECT_EQ(proxy.GetLineLength(1), 7);

    // Paste through the clipboard's UTF-16 form: 〜 (U+301C) stays 〜.
    proxy.SetMultiLine(FALSE);
    proxy.SetText(L"〜髙𠮷");
    control->Engine().SelectAll();
    ::SendMessageA(edit, WM_CHAR, 3, 1);  // Ctrl+C
    EXPECT_EQ(Utf8(ClipboardUnicode()), "〜髙𠮷");
    proxy.SetText(L"");
    proxy.SetLimitText(3);
    ::SendMessageA(edit, WM_CHAR, 22, 1);  // Ctrl+V: the pair does not fit whole
    EXPECT_EQ(Text(), "〜髙");
    proxy.SetLimitText(1024);
    proxy.SetText(L"");
    ::SendMessageA(edit, WM_CHAR, 22, 1);
    EXPECT_EQ(Text(), "〜髙𠮷");

    // MaxLength 3 and abcdef pasted: abc.
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    const wchar_t abc[] = L"abcdef";
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof abc);
    memcpy(::GlobalLock(block), abc, sizeof abc);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
    proxy.SetText(L"");
    proxy.SetLimitText(3);
    ::SendMessageA(edit, WM_CHAR, 22, 1);
    EXPECT_EQ(Text(), "abc");
}

TEST_F(EditTextTest, SelectionUndoCutCopyPaste) {
    proxy.SetText(L"東京都千代田区");
    proxy.SetSel(3, 5);  // characters 3 through 5
    EXPECT_EQ(Utf8(proxy.GetSelectedText()), "千代田");
    parent.events.clear();
    ::SendMessageA(edit, WM_CHAR, 24, 1);  // Ctrl+X
    EXPECT_EQ(Text(), "東京都区");
    EXPECT_EQ(Utf8(ClipboardUnicode()), "千代田");
    EXPECT_EQ(ClipboardAnsi(), "\x90\xe7\x91\xe3\x93\x63");  // the same in code page 932
    EXPECT_EQ(Changes(), 1);
    ::SendMessageA(edit, WM_CHAR, 26, 1);  // Ctrl+Z
    EXPECT_EQ(Text(), "東京都千代田区");
    EXPECT_EQ(Utf8(proxy.GetSelectedText()), "千代田");
    ::SendMessageA(edit, WM_CHAR, 26, 1);  // a second undo redoes
    EXPECT_EQ(Text(), "東京都区");

    // Typed characters undo as one step; a caret move starts a new one.
    proxy.SetText(L"");
    TypeText(edit, L"すずき");
    PressKey(edit, VK_LEFT);
    TypeText(edit, L"ー");
    EXPECT_EQ(Text(), "すずーき");
    ::SendMessageA(edit, WM_CHAR, 26, 1);
    EXPECT_EQ(Text(), "すずき");
    control->SetText(L"abc");
    ::SendMessageA(edit, WM_CHAR, 26, 1);  // a new text leaves nothing to undo
    EXPECT_EQ(Text(), "abc");

    // Delete, Backspace and the Delete key on a selection.
    proxy.SetText(L"大阪府");
    proxy.SetSel(0, 0);
    PressKey(edit, VK_DELETE);
    EXPECT_EQ(Text(), "阪府");
    PressKey(edit, VK_END);
    ::SendMessageA(edit, WM_CHAR, 8, 1);
    EXPECT_EQ(Text(), "阪");

    // Read-only: copy works, nothing changes the text.
    proxy.SetText(L"読み取り専用");
    proxy.SetReadOnly(TRUE);
    proxy.SetText(L"x");
    TypeText(edit, L"y");
    ::SendMessageA(edit, WM_CHAR, 22, 1);
    EXPECT_EQ(Text(), "読み取り専用");
}

TEST_F(EditTextTest, WindowTextCountsBytesAndNeverSplitsACharacter) {
    struct Case {
        const wchar_t* text;
        int size;
        const char* expected;
        LRESULT result;
    } cases[] = {
        {L"abcdef", 4, "abc", 3},
        {L"田中太郎", 4, "\x93\x63", 2},       // 田 fits, 中 would need 2 more than the 1 left
        {L"田中", 5, "\x93\x63\x92\x86", 4},
        {L"a田", 3, "a", 1},
        {L"abc", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        proxy.SetText(c.text);
        char buffer[16] = {'#', '#', '#', '#', '#', '#', 0};
        EXPECT_EQ(::SendMessageA(edit, WM_GETTEXT, static_cast<WPARAM>(c.size), reinterpret_cast<LPARAM>(buffer)),
                  c.result);
        if (c.size > 0) {
            EXPECT_STREQ(buffer, c.expected);
        }
    }
    proxy.SetText(L"田中a");
    EXPECT_EQ(::SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 5);
    ::SetWindowTextA(edit, "\x81\x60\xfb\xfc");  // 〜 and 髙 as code page 932 bytes
    EXPECT_EQ(Utf8(control->GetText()), "～髙");
}

// The selection messages of an edit box, as the entry helper uses them: the
// selection in UTF-16 units, a candidate put in over it as if typed.
TEST_F(EditTextTest, SelectionMessagesWorkInUnitsAndReplaceAsTyped) {
    struct Case {
        const char* label;
        int start, end;
        const wchar_t* insert;
        DWORD selStart, selEnd;  // what EM_GETSEL reads after EM_SETSEL
        const char* after;
    } cases[] = {
        {"caret after 𠮷田", 3, 3, L"　三郎", 3, 3, "𠮷田　三郎"},
        {"over the reading", 0, 3, L"髙橋", 0, 3, "髙橋"},
        {"to the end", 2, -1, L"ｶﾞｲﾄﾞ", 2, 3, "𠮷ｶﾞｲﾄﾞ"},
        {"inside the pair: after it", 1, 1, L"x", 2, 2, "𠮷x田"},
        {"no selection", -1, 0, L"!", 3, 3, "𠮷田!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        proxy.SetText(L"𠮷田");
        control->Engine().Core().MoveCaret(3, false);
        ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        DWORD start = 99, end = 99;
        ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, c.selStart);
        EXPECT_EQ(end, c.selEnd);
        const int changes = Changes();
        ::SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.insert));
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(Changes(), changes + 1) << "a replacement is an edit";
    }
}

TEST_F(EditTextTest, TextSetBeforeTheWindowIsKept) {
    CQNEditText early;
    early.SetText(L"ご住所");
    EXPECT_EQ(Utf8(early.GetText()), "ご住所");
    early.SetText(nullptr);
    EXPECT_EQ(early.GetText(), L"");
}

TEST_F(EditTextTest, ClickPlacesTheCaretAndTabSelectsAll) {
    proxy.SetText(L"鈴木一郎");
    HWND other = CreateTextControl(parent.m_hWnd, "QNEditText10", 101, 10, 50, 200, 24);
    ::SetFocus(other);
    ::SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
    ::SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 8));
    EXPECT_EQ(::GetFocus(), edit);
    EXPECT_EQ(proxy.GetSelectedText(), L"");
    EXPECT_EQ(proxy.GetCaretColumn(), 0);
    ::SetFocus(other);
    ::SetFocus(edit);  // as the dialog does for Tab
    EXPECT_EQ(Utf8(proxy.GetSelectedText()), "鈴木一郎");
    ::SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 8));
    ::SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 8));
    // Selection on and off reach the parent as event 3.
    bool on = false, off = false;
    for (const ControlEvent& e : parent.events) {
        on = on || (e.dispid == 3 && e.a == 1);
        off = off || (e.dispid == 3 && e.a == 0);
    }
    EXPECT_TRUE(on);
    EXPECT_TRUE(off);
}

TEST_F(EditTextTest, EnterInsertsALineOnlyInAMultiLineBox) {
    MSG enter{edit, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    MSG down{edit, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    LRESULT single = ::SendMessageA(edit, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
    EXPECT_EQ(single & DLGC_WANTMESSAGE, 0);  // the dialog's default button gets it
    EXPECT_EQ(::SendMessageA(edit, WM_GETDLGCODE, VK_DOWN, reinterpret_cast<LPARAM>(&down)) & DLGC_WANTARROWS, 0);
    ::SendMessageA(edit, WM_CHAR, 13, 1);
    EXPECT_EQ(proxy.GetLineCount(), 1);

    proxy.SetMultiLine(TRUE);
    proxy.SetText(L"一行目");
    PressKey(edit, VK_END);
    EXPECT_NE(::SendMessageA(edit, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE, 0);
    EXPECT_NE(::SendMessageA(edit, WM_GETDLGCODE, VK_DOWN, reinterpret_cast<LPARAM>(&down)) & DLGC_WANTARROWS, 0);
    parent.events.clear();
    ::SendMessageA(edit, WM_CHAR, 13, 1);
    TypeText(edit, L"二行目");
    EXPECT_EQ(Text(), "一行目\r\n二行目");
    ASSERT_FALSE(parent.events.empty());
    EXPECT_EQ(parent.events[0], (ControlEvent{100, -602, VK_RETURN, 0}));
    EXPECT_EQ(parent.events[1].dispid, 1);
}

TEST_F(EditTextTest, LongJapaneseTextWrapsInAMultiLineBox) {
    proxy.SetMultiLine(TRUE);
    ::MoveWindow(edit, 10, 10, 120, 120, TRUE);
    std::wstring text = L"拝啓　新春の候、皆様にはますますご清祥のこととお慶び申し上げます。";
    proxy.SetText(text.c_str());
    EXPECT_GT(proxy.GetLineCount(), 2);
    for (int line = 1; line < proxy.GetLineCount(); ++line) {
        std::wstring start = proxy.GetLineText(line);
        ASSERT_FALSE(start.empty());
        EXPECT_EQ(std::wstring(L"、。").find(start[0]), std::wstring::npos) << Utf8(start);
    }
    EXPECT_EQ(control->GetText(), text);  // wrapping adds no breaks
}

// Characters marked underlined (text being composed) get a line under them
// and only them: 髙田 in 三重県髙田様.
TEST_F(EditTextTest, MarkedCharactersAreDrawnUnderlined) {
    CQxEditCore& core = control->Engine().Core();
    // The longest run of text-coloured pixels in any row of the box.
    auto LongestRun = [&](const char* shot) {
        ::InvalidateRect(edit, nullptr, TRUE);
        pctest::PumpFor(100);
        pctest::Capture capture = pctest::CaptureClient(edit);
        pctest::SaveScreenshot(capture, shot);
        const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
        int longest = 0;
        for (int y = 0; y < capture.height; ++y)
            for (int x = 0, run = 0; x < capture.width; ++x) {
                run = capture.At(x, y) == ink ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        return longest;
    };
    control->SetText(L"三重県髙田様");
    ::SetFocus(parent.m_hWnd);  // no caret in the picture
    const int span = core.XOf(5) - core.XOf(3);
    ASSERT_GT(span, 10);
    EXPECT_LT(LongestRun("controls-text-plain"), span - 1);
    core.SetAttribute(3, CQxEditCore::kUnderlined);
    core.SetAttribute(4, CQxEditCore::kUnderlined);
    const int underlined = LongestRun("controls-text-underlined");
    EXPECT_GE(underlined, span - 1);
    EXPECT_LE(underlined, span + 1);  // not under 三重県 or 様
}

// A view that zooms sets its fields' font from outside: the text is drawn in
// it at once and keeps it once the field takes the focus.
TEST_F(EditTextTest, AFontSetFromOutsideIsDrawnAtOnceAndKeptOnFocus) {
    ::MoveWindow(edit, 10, 10, 260, 60, TRUE);
    control->SetText(L"三重県四日市市");
    auto inkHeight = [&] {
        ::InvalidateRect(edit, nullptr, TRUE);
        pctest::PumpFor(100);
        pctest::Capture capture = pctest::CaptureClient(edit);
        RECT all = {0, 0, capture.width, capture.height};
        RECT ink = capture.Find(all, ::GetSysColor(COLOR_WINDOWTEXT));
        return ink.bottom - ink.top;
    };
    ::SetFocus(parent.m_hWnd);
    int small = inkHeight();
    HFONT big = ::CreateFontW(-30, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS UI Gothic");
    ASSERT_NE(big, nullptr);
    ASSERT_TRUE(SetEditFont(edit, big));
    EXPECT_GE(control->Engine().Core().LineHeight(), 30);
    int large = inkHeight();
    EXPECT_GT(large, small + 8);
    ::SetFocus(edit);
    EXPECT_EQ(control->Engine().Font(), big);
    ::SetFocus(parent.m_hWnd);  // no caret, no selection over the text
    EXPECT_EQ(inkHeight(), large);
    // Not a text control: nothing happens.
    EXPECT_FALSE(SetEditFont(parent.m_hWnd, big));
    EXPECT_FALSE(SetEditFont(nullptr, big));
    SetEditFont(edit, static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    ::DeleteObject(big);
}

// How a field looks in each state, with its first two characters selected:
// writable on the window colour, read-only on the button face in the text
// colour, disabled greyed on the face with no selection shown.
TEST_F(EditTextTest, EachStateDrawsInItsOwnColours) {
    struct Case {
        const char* label;
        bool readOnly, enabled;
        int face, ink;
        bool highlight;
    } cases[] = {
        {"writable", false, true, COLOR_WINDOW, COLOR_WINDOWTEXT, true},
        {"read-only", true, true, COLOR_BTNFACE, COLOR_WINDOWTEXT, true},
        {"disabled", false, false, COLOR_BTNFACE, COLOR_GRAYTEXT, false},
    };
    ::MoveWindow(edit, 10, 10, 260, 24, TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        control->SetReadOnly(c.readOnly);
        ::EnableWindow(edit, c.enabled);
        control->SetText(L"三重県四日市市");
        control->Engine().SetSel(0, 2);
        ::InvalidateRect(edit, nullptr, TRUE);
        pctest::PumpFor(100);
        pctest::Capture capture = pctest::CaptureClient(edit);
        RECT all = {0, 0, capture.width, capture.height};
        EXPECT_EQ(capture.At(capture.width - 6, capture.height / 2), ::GetSysColor(c.face));
        RECT ink = capture.Find(all, ::GetSysColor(c.ink));
        EXPECT_FALSE(::IsRectEmpty(&ink));
        RECT selected = capture.Find(all, ::GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(!::IsRectEmpty(&selected), c.highlight);
    }
    ::EnableWindow(edit, TRUE);
    control->SetReadOnly(false);
}

// Typed as a Unicode window gets keys: a character beyond code page 932
// comes as its two halves and is kept whole (𠮷田, not ??田).
TEST_F(EditTextTest, CharactersBeyondTheCodePageSurviveTyping) {
    for (wchar_t unit : std::wstring(L"𠮷田 髙橋〜"))
        ::SendMessageW(edit, WM_CHAR, unit, 1);
    EXPECT_EQ(control->GetText(), L"𠮷田 髙橋〜");
    EXPECT_EQ(Changes(), 6);  // one change per character, none per half
}

}  // namespace
