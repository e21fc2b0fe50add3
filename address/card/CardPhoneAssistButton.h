#pragma once
// The button beside the phone field (the address page with the phone, the
// contact page): the phone lookup for the address tab the card shows, what
// the user confirmed written into the shown record as one undo step.
#include <windows.h>

class CCardTmplJusyoBase;

inline constexpr int kPhoneAssistButton = 16444;

// True when id is the button (handled, whatever the notification).
bool HandlePhoneAssistButton(CCardTmplJusyoBase& page, int id, UINT code);
