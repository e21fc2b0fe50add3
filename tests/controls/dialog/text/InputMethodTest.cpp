#include <gtest/gtest.h>

#include <windows.h>
#include <imm.h>

#include "TextControlTestSupport.h"
#include "controls/dialog/text/QNEditText.h"
#include "controls/dialog/text/TextControlProxies.h"
#include "ime/win/ImeLibrary.h"
#include "uilib/dialog/QxInputMethod.h"

// Wine has no Japanese input method: compositions are made with
// ImmSetCompositionStringW and completed with ImmNotifyIME, which sends the
// real message sequence; Wine never gives a reading, so a stand-in source
// supplies one where a test needs the input method's own reading.

namespace {

const wchar_t* g_standInReading = nullptr;
bool StandInReading(HIMC, DWORD kind, std::wstring* reading) {
    if (kind != GCS_RESULTREADSTR || !g_standInReading)
        return false;
    *reading = g_standInReading;
    return true;
}

class InputMethodTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CreateTextParent(parent));
        edit = CreateTextControl(parent.m_hWnd, "QNEditText10", 100, 10, 10, 200, 24);
        other = CreateTextControl(parent.m_hWnd, "QNEditText10", 101, 10, 50, 200, 24);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(other, nullptr);
        proxy.m_hWnd = edit;
        ::SetFocus(edit);
    }
    void TearDown() override {
        SetImeReadingSource(nullptr);
        g_standInReading = nullptr;
        proxy.m_hWnd = nullptr;
        parent.DestroyWindow();
    }
    // Composes each text in turn and completes the last, as a user converting does.
    bool Compose(std::initializer_list<const wchar_t*> steps) {
        HIMC context = ::ImmGetContext(edit);
        if (!context)
            return false;
        ::ImmSetOpenStatus(context, TRUE);
        for (const wchar_t* step : steps) {
            std::wstring text = step;
            if (!::ImmSetCompositionStringW(context, SCS_SETSTR, text.data(), static_cast<DWORD>(text.size() * 2),
                                            nullptr, 0))
                return false;
        }
        ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
        ::ImmReleaseContext(edit, context);
        pctest_pump();
        return true;
    }
    static void pctest_pump() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }

    TextEventParent parent;
    HWND edit = nullptr, other = nullptr;
    CQNEditTextProxy proxy;
};

TEST_F(InputMethodTest, AResultIsInsertedOnceAndItsReadingReachesTheParent) {
    proxy.SetEnabledKana(TRUE);
    if (!Compose({L"たなか", L"田中"}))
        GTEST_SKIP() << "no input context in this prefix";
    EXPECT_EQ(Utf8(proxy.GetTextString()), "田中");
    // Wine gives no reading: the kana seen before conversion is the reading.
    EXPECT_EQ(parent.readings, (std::vector<std::wstring>{L"ﾀﾅｶ"}));

    // The input method's own reading wins when there is one.
    SetImeReadingSource(StandInReading);
    g_standInReading = L"ﾔﾏﾀﾞ";
    parent.readings.clear();
    ASSERT_TRUE(Compose({L"山田"}));
    EXPECT_EQ(Utf8(proxy.GetTextString()), "田中山田");
    EXPECT_EQ(parent.readings, (std::vector<std::wstring>{L"ﾔﾏﾀﾞ"}));
}

TEST_F(InputMethodTest, ReplacingTheWholeTextVoidsTheOldReadingFirst) {
    proxy.SetEnabledKana(TRUE);
    proxy.SetText(L"鈴木");
    ::SetFocus(other);
    ::SetFocus(edit);  // by keyboard: all selected
    ASSERT_TRUE(proxy.GetSelectedText() == L"鈴木");
    parent.readings.clear();
    if (!Compose({L"さとう", L"佐藤"}))
        GTEST_SKIP() << "no input context in this prefix";
    EXPECT_EQ(Utf8(proxy.GetTextString()), "佐藤");
    EXPECT_EQ(parent.readings, (std::vector<std::wstring>{L"(null)", L"ｻﾄｳ"}));

    // Without EnabledKana nothing is reported.
    proxy.SetEnabledKana(FALSE);
    parent.readings.clear();
    ASSERT_TRUE(Compose({L"かとう", L"加藤"}));
    EXPECT_TRUE(parent.readings.empty());
}

TEST_F(InputMethodTest, EachFieldKeepsItsOwnMode) {
    using namespace qn::ime;
    ASSERT_TRUE(ImeSetInputMode(edit, kImeModeHiragana));
    ASSERT_TRUE(ImeSetInputMode(other, kImeModeHalfKatakana));
    EXPECT_FALSE(ImeSetInputMode(other, 0x70002));
    ::SetFocus(edit);
    EXPECT_EQ(ImeGetInputMode(edit), kImeModeHiragana);
    ::SetFocus(other);
    EXPECT_EQ(ImeGetInputMode(other), kImeModeHalfKatakana);
    EXPECT_EQ(ImeGetInputMode(edit), kImeModeHiragana);  // the other field's mode did not leak
    ASSERT_TRUE(ImeSetInputMode(other, kImeModeClosed));
    EXPECT_EQ(ImeGetInputMode(other), kImeModeClosed);
    ASSERT_TRUE(ImeSetInputMode(other, kImeModeLatin));
    EXPECT_EQ(ImeGetInputMode(other), kImeModeLatin);
    // A dialog item's mode number reaches the input method as its bits.
    ApplyInputMethodMode(other, 5);
    EXPECT_EQ(ImeGetInputMode(other), kImeModeKatakana);
    ASSERT_TRUE(ImeSetInputMode(other, kImeModeNone));
    EXPECT_EQ(::ImmGetContext(other), nullptr);
    // The numeric edit takes no input method at all.
    HWND number = CreateTextControl(parent.m_hWnd, "QNEditValue10", 102, 10, 90, 100, 24);
    EXPECT_EQ(::ImmGetContext(number), nullptr);
}

}  // namespace
