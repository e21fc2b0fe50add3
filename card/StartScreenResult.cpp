#include "card/StartScreenResult.h"

#include "services/commands/StartFlags.h"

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
    case 14: return {kStartAddressBook, false, kStartFlagImport};
    case 15: return {kStartBack, false, kStartFlagB};
    case 16: return {kStartAddressBook, false, kStartFlagDeposit};
    case 17: return {kStartBack, false, kStartFlagD};
    default: return {kStartEnd, false};
    }
}
