#pragma once
// The main frame's work modes: the card's front, its back, the address book,
// and none before the first mode is chosen.

enum ScreenMode : int { kModeFront = 0, kModeBack = 1, kModeAddressBook = 2, kModeNone = 3 };
