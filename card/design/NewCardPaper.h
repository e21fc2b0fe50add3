#pragma once
// The paper a new card starts on: the one the user last chose on the paper
// tabs. The tabs keep the family of that paper (1 reply postcards, 2
// envelopes, 3 label sheets, anything else postcards) and each family's page
// keeps its paper and buttons; a front card made from nothing takes them.
#include <cstdint>

#include "layout/Pcx.h"

// The family tab a new card starts on: 0 postcards ... 3 label sheets.
int StoredPaperTab();
// Keeps the family of a paper the user chose (0-3; other tabs are not kept).
void RememberPaperTab(int tab);
// Puts the stored paper on a new card, then the buttons its page keeps. A
// stored paper no longer offered leaves the card on its paper and buttons.
// 0, or the first code of a step that was refused (the others still run).
std::uint32_t StartOnStoredPaper(PCXDOC document);
// From now on the card document's new front cards start so.
void InstallNewCardPaper();
