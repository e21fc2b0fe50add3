#pragma once
// CBarcodeOutsideDlg: "印刷" (template 2242), the refusal shown when a
// card's customer barcode lies outside the area Japan Post reads it in.
#include <windows.h>

class CBarcodeOutsideDlg {
public:
    static constexpr UINT kTemplate = 2242;
    enum : int { kIcon = 9264, kConfirm = 9635, kHelp = 9 };
    // What 確認 ends the dialog with.
    static constexpr INT_PTR kConfirmed = 3;

    explicit CBarcodeOutsideDlg(HWND parent) : parent_(parent) {}
    INT_PTR Run();

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND parent_;
};
