#pragma once
// The tip to put a blank between family and given name (4009), shown when a
// name was typed without one; its box keeps it away until the next start.
#include <windows.h>

#include <string_view>

class CNameSpacingTipDialog {
public:
    static constexpr UINT kTemplateId = 4009;
    static constexpr int kIcon = 13187, kText = 13101, kDoNotShow = 13094;

    // True when the tip is not wanted: switched off, an empty name, or one
    // that holds a blank (U+0020 or U+3000).
    static bool ShouldSkip(std::u16string_view name);
    // The dialog's result; 0 when it was switched off.
    static INT_PTR Show(HWND owner);
    // For tests: the run starts with the tip wanted.
    static void ResetForTests() { s_doNotShow = false; }

private:
    static bool s_doNotShow;
};
