/*
 * Shows the speed menu under the button and turns the picked command into seconds, by its position
 * in kReviewSpeedCommands.
 */
#include "card/message/samples/ReviewSpeedMenu.h"

int ChooseReviewSpeed(HWND owner, HWND button, int currentSeconds) {
    static const wchar_t* const kNames[5] = {L"速く", L"やや速く", L"ふつう", L"やや遅く", L"遅く"};
    HMENU menu = ::CreatePopupMenu();
    // The command ids are not in order, so only the index counts: 3 seconds checks 43010, and
    // picking 43010 gives 3.
    for (int i = 0; i < 5; ++i)
        ::AppendMenuW(menu, MF_STRING | (currentSeconds == i + 1 ? MF_CHECKED : 0), kReviewSpeedCommands[i], kNames[i]);
    RECT place{};
    ::GetWindowRect(button, &place);
    const UINT chosen =
        ::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, place.left, place.bottom, 0, owner, nullptr);
    ::DestroyMenu(menu);
    for (int i = 0; i < 5; ++i)
        if (chosen == kReviewSpeedCommands[i])
            return i + 1;
    return 0;
}
