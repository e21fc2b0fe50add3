#pragma once
// CImageEditWaitDialog: "イメージ編集" (template 1516), shown while a
// companion program edits a picture. It closes when the program ends (result
// 1, the program marked finished) or, where the caller allows it, when the
// user releases the wait with "解除" (also 1, not finished) or Escape
// (IDCANCEL).
#include <windows.h>

#include <string>

class CImageEditWaitDialog {
public:
    static constexpr UINT kTemplate = 1516;
    static constexpr int kRelease = IDOK, kMessage = 8182, kExplanation = 8094, kExplanationMore = 8181;

    explicit CImageEditWaitDialog(HWND parent) : parent_(parent) {}
    // Before Run: a title and a text in place of the template's, when not empty.
    void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
    void SetMessage(std::wstring message) { message_ = std::move(message); }
    // Cleared when the user may not stop waiting.
    void SetReleaseAllowed(bool allowed) { releaseAllowed_ = allowed; }
    INT_PTR Run();
    // The program's end, told from the user-interface thread (a posted
    // message of the launcher's notifier): the wait ends with 1.
    void ProgramEnded();
    // Whether the wait ended because the program did.
    bool ProgramFinished() const { return finished_; }
    HWND Window() const { return dialog_; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();

    HWND parent_;
    HWND dialog_ = nullptr;
    std::wstring caption_, message_;
    bool releaseAllowed_ = true;
    bool finished_ = false;
};
