#pragma once
// While the list prints per addressee, the records' document marks number
// the cards of each side ("①" the first). Closing a card moves the marks
// behind it down by one and clears those naming the closed card, when the
// user agrees.
#include <cstdint>

struct DocumentMarkSlide {
    int item = 0;       // 174 front, 175 back
    int position = 0;   // the closed card's mark position ("設定なし" is 1, "①" 2)
    int markCount = 0;  // positions the marks take
    int records = 0;    // records whose mark names the card or one behind it
};

// What closing the side's card at ordinal (0-based among the side's cards)
// does to the marks; records 0 when nothing moves or the book cannot say.
DocumentMarkSlide PlanDocumentMarkSlide(int side, int ordinal);
// 1 slide, 0 close without sliding, -1 keep the card open. Asks 0x0F801193
// only when records would move; ask returns the answer to it.
int ConfirmDocumentMarkSlide(const DocumentMarkSlide& slide, int side, int (*ask)(int side));
// Moves the marks; false (0x0F80000A shown by the caller) on an engine failure.
bool ApplyDocumentMarkSlide(const DocumentMarkSlide& slide);
