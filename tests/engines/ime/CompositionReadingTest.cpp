#include <gtest/gtest.h>

#include <windows.h>
#include <imm.h>

#include <string>

#include "WindowTestKit.h"
#include "ime/win/ImeLibrary.h"

// The reading of a composition while it is typed, with the system's input
// method. Wine composes through ImmSetCompositionStringW but never gives a
// reading (GCS_COMPREADSTR is empty), so the kana typed are the reading; a
// stand-in source shows that an input method's own reading wins.

namespace {

const wchar_t* g_standIn = nullptr;
bool StandInReading(HIMC, DWORD kind, std::wstring* reading) {
    if (kind != GCS_COMPREADSTR || !g_standIn)
        return false;
    *reading = g_standIn;
    return true;
}

class CompositionReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        field = ::CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 40, nullptr, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(field, nullptr);
        ::SetFocus(field);
    }
    void TearDown() override {
        SetImeReadingSource(nullptr);
        g_standIn = nullptr;
        if (HIMC context = ::ImmGetContext(field)) {
            ::ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
            ::ImmReleaseContext(field, context);
        }
        ::DestroyWindow(field);
    }
    // Puts text into the composition without completing it.
    bool Compose(const std::wstring& text) {
        HIMC context = ::ImmGetContext(field);
        if (!context)
            return false;
        ::ImmSetOpenStatus(context, TRUE);
        std::wstring copy = text;
        BOOL ok = ::ImmSetCompositionStringW(context, SCS_SETSTR, copy.data(), static_cast<DWORD>(copy.size() * 2),
                                             nullptr, 0);
        ::ImmReleaseContext(field, context);
        pctest::PumpPending();
        return ok != FALSE;
    }

    HWND field = nullptr;
};

TEST_F(CompositionReadingTest, TheKanaTypedAreTheReadingUntilConverted) {
    if (!Compose(L"たなか"))
        GTEST_SKIP() << "no input context in this prefix";
    struct Step {
        const wchar_t* composition;
        const wchar_t* reading;  // null: none
    } steps[] = {
        {L"た", L"ﾀ"},
        {L"たn", L"ﾀ"},  // a romaji letter still being typed
        {L"たな", L"ﾀﾅ"},
        {L"たなか", L"ﾀﾅｶ"},
        {L"田中", nullptr},  // converted: Wine has no reading to give
        {L"ざき", L"ｻﾞｷ"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(step.composition)));
        ASSERT_TRUE(Compose(step.composition));
        std::wstring reading;
        EXPECT_EQ(ImeGetCompositionReading(field, &reading) != FALSE, step.reading != nullptr);
        EXPECT_EQ(reading, step.reading ? step.reading : L"");
    }
}

TEST_F(CompositionReadingTest, AnInputMethodsOwnReadingWins) {
    SetImeReadingSource(StandInReading);
    g_standIn = L"ヤマダ";
    if (!Compose(L"山田"))
        GTEST_SKIP() << "no input context in this prefix";
    std::wstring reading;
    EXPECT_TRUE(ImeGetCompositionReading(field, &reading));
    EXPECT_EQ(reading, L"ﾔﾏﾀﾞ");
}

TEST_F(CompositionReadingTest, AFieldWithoutInputMethodHasNoReading) {
    ASSERT_TRUE(ImeSetInputMode(field, qn::ime::kImeModeNone));
    std::wstring reading = L"old";
    EXPECT_FALSE(ImeGetCompositionReading(field, &reading));
    EXPECT_TRUE(reading.empty());
    EXPECT_FALSE(ImeGetCompositionReading(nullptr, &reading));
}

}  // namespace
