// The two small questions around pictures: whether a background goes on
// the postcard or on the selected frame, and the wait while a companion
// program edits a picture, which only its end closes when the user may
// not release it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "card/message/ModalDialogSteps.h"
#include "card/design/ImageEditWaitDialog.h"
#include "card/message/background/BackgroundTargetDialog.h"

namespace {

using modalsteps::WhenUp;
const auto Text = modalsteps::TextOf;

TEST(PictureQuestionDialogs, TheBackgroundQuestionOffersTheSelectedFrameAndTellsTheChoice) {
    const struct {
        const char* name;
        int press;      // radio pressed before the answer, 0 none
        int answer;     // IDOK or IDCANCEL
        int choice;
    } cases[] = {
        {"offered answer", 0, IDOK, 1},
        {"the postcard", CBackgroundTargetDialog::kPostcard, IDOK, 0},
        {"the frame again", CBackgroundTargetDialog::kSelectedFrame, IDOK, 1},
        {"cancelled", CBackgroundTargetDialog::kPostcard, IDCANCEL, 1},
    };
    for (const auto& c : cases) {
        CBackgroundTargetDialog dialog(nullptr);
        bool frameOffered = false;
        WhenUp([&] {
            HWND window = dialog.Window();
            ASSERT_NE(window, nullptr);
            frameOffered = ::IsDlgButtonChecked(window, CBackgroundTargetDialog::kSelectedFrame) == BST_CHECKED;
            if (c.name == std::string("offered answer"))
                pctest::SaveScreenshot(pctest::CaptureClient(window), "background-target-question");
            if (c.press)
                pctest::SendClick(::GetDlgItem(window, c.press), 4, 4);
            ::PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(c.answer), 0);
        });
        EXPECT_EQ(dialog.Run(), c.answer) << c.name;
        EXPECT_TRUE(frameOffered) << c.name;
        EXPECT_EQ(dialog.Choice(), c.choice) << c.name;
    }
}

TEST(PictureQuestionDialogs, TheWaitEndsWithTheProgramOrWhenTheUserMayReleaseIt) {
    const struct {
        const char* name;
        bool releasable;
        int key;            // what the user does first: IDCANCEL (Escape), IDOK (解除) or 0
        INT_PTR result;
        bool finished;
    } cases[] = {
        {"released with 解除", true, IDOK, 1, false},
        {"released with Escape", true, IDCANCEL, IDCANCEL, false},
        {"the program ends", true, 0, 1, true},
        {"Escape does nothing; the program ends", false, IDCANCEL, 1, true},
    };
    for (const auto& c : cases) {
        CImageEditWaitDialog wait(nullptr);
        wait.SetReleaseAllowed(c.releasable);
        wait.SetCaption(L"年賀状の写真を編集");
        wait.SetMessage(L"フォトレタッチで「初日の出.jpg」を編集しています。");
        std::wstring caption, message;
        bool releaseShown = true, stillUp = false;
        WhenUp([&] {
            HWND window = wait.Window();
            ASSERT_NE(window, nullptr);
            caption = Text(window);
            message = Text(::GetDlgItem(window, CImageEditWaitDialog::kMessage));
            // The button's own style: under load the timer can come before
            // the modal loop has shown the dialog, and then no child is visible.
            releaseShown = (::GetWindowLongW(::GetDlgItem(window, CImageEditWaitDialog::kRelease), GWL_STYLE) &
                            WS_VISIBLE) != 0;
            if (!c.releasable)
                pctest::SaveScreenshot(pctest::CaptureClient(window), "background-image-edit-wait");
            if (c.key)
                ::SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(c.key), 0);
            stillUp = wait.Window() != nullptr && ::IsWindowEnabled(window);
            if (!c.key || !c.releasable)
                wait.ProgramEnded();
        });
        EXPECT_EQ(wait.Run(), c.result) << c.name;
        EXPECT_EQ(wait.ProgramFinished(), c.finished) << c.name;
        EXPECT_EQ(caption, L"年賀状の写真を編集") << c.name;
        EXPECT_EQ(message, L"フォトレタッチで「初日の出.jpg」を編集しています。") << c.name;
        EXPECT_EQ(releaseShown, c.releasable) << c.name;
        if (!c.releasable) {
            EXPECT_TRUE(stillUp) << "Escape left the wait up";
        }
    }
}

}  // namespace
