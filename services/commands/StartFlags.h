#pragma once
// What the start screen asked for beyond the first mode. The import
// navigator (A) and the address-book deposit (C) run once the first mode is
// on, and their commands clear them; B and D only record the choice.
enum StartFlag : unsigned {
    kStartFlagImport = 0x1,   // A: 他形式の取り込み after the address-book mode
    kStartFlagB = 0x2,        // B: the back side, second variant
    kStartFlagDeposit = 0x4,  // C: 住所録お預かり after the address-book mode
    kStartFlagD = 0x8,        // D: the back side, fourth variant
};
