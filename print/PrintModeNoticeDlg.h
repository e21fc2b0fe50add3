#pragma once
// CPrintModeNoticeDlg: the notice (template 3514) shown the first time the
// print panel enters printing with a document set per addressee: what the
// mode does and which records it leaves out.
#include <windows.h>

class CPrintModeNoticeDlg {
public:
    static constexpr UINT kTemplate = 3514;
    enum : int { kIcon = 12071, kConfirm = 1 };

    explicit CPrintModeNoticeDlg(HWND parent) : parent_(parent) {}
    // IDOK once read (確認, Enter, Escape or closing all just close it).
    INT_PTR Run();

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND parent_;
};
