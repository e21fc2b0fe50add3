#pragma once
// CBackgroundTargetDialog: "背景の選択" (template 3046) asks whether a
// background is meant for the postcard (0) or for the selected frame (1,
// the answer offered).
#include <windows.h>

class CBackgroundTargetDialog {
public:
    static constexpr UINT kTemplate = 3046;
    static constexpr int kPostcard = 11143, kSelectedFrame = 11144;

    explicit CBackgroundTargetDialog(HWND parent) : parent_(parent) {}
    // IDOK with the choice taken, or IDCANCEL.
    INT_PTR Run();
    int Choice() const { return choice_; }
    HWND Window() const { return dialog_; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND parent_;
    HWND dialog_ = nullptr;
    int choice_ = 1;
};
