#include "card/StartScreenResult.h"

StartChoice StartChoiceForResult(int result) {
    switch (result) {
    case 0:
    case 1:
    case 2:
    case 3: return {kStartFront, false};
    case 4: return {kStartBack, false};
    case 5: return {kStartEnd, true};
    case 6: return {kStartAddressBook, false};
    case 7: return {kStartNewCard, false};
    case 8: return {kStartWorkFile, false};
    // The import navigator and the deposit variants; the screen offers neither.
    case 14:
    case 16: return {kStartAddressBook, false};
    case 15:
    case 17: return {kStartBack, false};
    default: return {kStartEnd, false};
    }
}
