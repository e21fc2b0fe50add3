#pragma once
// The papers of one family as the address side's paper tabs list them, and a
// chosen paper put on the card: its size and label layout from the paper
// dictionary, the addressee and sender frames moved to their places on the
// new paper, all as one undo step.
#include <cstdint>
#include <string>
#include <vector>

#include "card/design/PaperListFills.h"
#include "layout/Pcx.h"

// The tab a dictionary entry is listed on (0 postcards, 1 reply postcards,
// 2 envelopes, 3 label sheets); -1 for none.
int FamilyTabOfPaper(int key);
// The keys of the offered papers listed on a tab, in display order.
std::vector<int> FamilyPaperKeys(const std::vector<OfferedPaper>& papers, int tab);

// The paper settings of entry key for the card described by current: the
// label layout from the dictionary, and the direction, digits and sender
// kept where the new family has them. False when the entry cannot be read.
bool PaperSettingsFor(const PcxDocumentData& current, int key, PcxPaperSettings& out);

// Puts entry key on the card. 0 when done or already chosen, else the
// engine's code (the card is then as the engine left it).
std::uint32_t ApplyPaperChoice(PCXDOC document, int key);
