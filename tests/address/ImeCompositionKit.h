#pragma once
// Typing through the input method in-process. Wine has no Japanese input
// method: compositions are set and completed through the input context,
// which sends the real message sequence to the field.
#include <windows.h>

#include <imm.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace imetest {

// Composes each text in turn in the focused field and completes the last;
// false when the field has no input context.
inline bool ComposeInFocus(const std::vector<const wchar_t*>& steps)
{
    HWND field = GetFocus();
    HIMC context = ImmGetContext(field);
    if (!context)
        return false;
    ImmSetOpenStatus(context, TRUE);
    for (const wchar_t* step : steps) {
        std::wstring text = step;
        if (!ImmSetCompositionStringW(context, SCS_SETSTR, text.data(), static_cast<DWORD>(text.size() * 2), nullptr,
                                      0)) {
            ImmReleaseContext(field, context);
            return false;
        }
    }
    ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ImmReleaseContext(field, context);
    pctest::PumpPending();
    return true;
}

}  // namespace imetest
