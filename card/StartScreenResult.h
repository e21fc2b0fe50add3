#pragma once
// What the program does with the start screen's result: the first screen's
// state, or the screen shown again.

enum StartState : int {
    kStartEnd = 0,          // the program ends
    kStartFront = 1,        // front design mode
    kStartBack = 2,         // back design mode
    kStartWorkFile = 3,     // the unfinished card chosen on the screen
    kStartNewCard = 4,      // a new card
    kStartAddressBook = 5,  // address-book mode
};

struct StartChoice {
    StartState state = kStartEnd;
    bool showAgain = false;
    unsigned flags = 0;  // StartFlag bits (services/commands/StartFlags.h)
};

// Results 0-3 front, 4 back, 5 again, 6 address book, 7 a new card, 8 the
// unfinished card; 14 the address book with the import navigator (flag A),
// 15 back with flag B, 16 the address book with the deposit (flag C), 17
// back with flag D; anything else (a cancel) ends.
StartChoice StartChoiceForResult(int result);
