// The notice that a phone number was brought up to date.
#include <gtest/gtest.h>

#include <thread>

#include "WindowTestKit.h"
#include "address/assist/CodeChangeNoticeDialog.h"

namespace {

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

TEST(CodeChangeNotice, ShowsBothNumbersUntilTheUserAsksNotTo) {
    CCodeChangeNoticeDlg::ResetForTests();
    // The same number was not changed: no notice.
    EXPECT_EQ(CCodeChangeNoticeDlg::Show(nullptr, L"03-3501-1234", L"03-3501-1234"), 0);

    std::wstring caption, message, numbers;
    bool ticked = false;
    std::thread user([&] {
        HWND box = pctest::WaitForProcessWindow(::GetCurrentProcessId(), "#32770", 10000);
        if (!box)
            return;
        caption = TextOf(box);
        message = TextOf(::GetDlgItem(box, 10435));
        numbers = TextOf(::GetDlgItem(box, CCodeChangeNoticeDlg::kNumbers));
        ticked = ::IsDlgButtonChecked(box, CCodeChangeNoticeDlg::kDoNotShow) == BST_CHECKED;
        pctest::SaveScreenshot(pctest::CaptureClient(box), "code-change-notice");
        ::SendMessageW(::GetDlgItem(box, CCodeChangeNoticeDlg::kDoNotShow), BM_CLICK, 0, 0);
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(CCodeChangeNoticeDlg::Show(nullptr, L"03-501-1234", L"03-3501-1234"), IDOK);
    user.join();
    EXPECT_EQ(caption, L"ポルタカード");
    EXPECT_EQ(message, L"電話局番を最新のものに変更しました。");
    EXPECT_EQ(numbers, L"「03-501-1234」\u3000→\u3000「03-3501-1234」");
    EXPECT_FALSE(ticked);

    // Ticked: not again in this run.
    EXPECT_EQ(CCodeChangeNoticeDlg::Show(nullptr, L"06-941-0351", L"06-6941-0351"), 0);
    CCodeChangeNoticeDlg::ResetForTests();
}

}  // namespace
