#pragma once
// The notice that the maker's input method is not the one in use (3515),
// shown before the on-screen keyboard opens where the caller asks for the
// check; its box keeps it away until the next start.
#include <windows.h>

class CImeNoticeDialog {
public:
    static constexpr UINT kTemplateId = 3515;
    static constexpr int kIcon = 12071, kText = 12074, kDoNotShow = 12070;

    // The dialog's result; 0 when it was switched off. The maker's input
    // method is never installed here, so nothing else keeps it away.
    static INT_PTR Show(HWND owner);

private:
    static bool s_doNotShow;
};
