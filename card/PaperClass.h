#pragma once
// The class of a card's paper, by its paper dictionary category, and the
// front-side tool bar commands that follow it.
#include <string>

#include "layout/Pcx.h"

// Items of a paper's dictionary entry.
enum : int {
    kPaperCategoryItem = 0, kPaperNameItem = 1, kPaperProductItem = 2, kPaperSizeItem = 5,
    kPaperFiveDigitBoxesItem = 6, kPaperUsageItem = 19, kPaperListedItem = 20, kPaperSelectItem = 21,
    kPaperRowsItem = 25, kPaperColumnsItem = 26, kPaperLeftItem = 27, kPaperTopItem = 28,
    kPaperRightItem = 29, kPaperBottomItem = 30, kPaperGapDownItem = 31, kPaperGapAcrossItem = 32,
    kPaperOrderItem = 35, kPaperSubstituteItem = 36,
};

class CQxCmdStatus;

// The paper's dictionary texts: item 0 its category, item 1 its name; empty
// for the user's own paper or when they cannot be read.
std::u16string PaperDictionaryText(PCXDOC document, int item);
// The same texts of a dictionary entry by its key.
std::u16string PaperEntryText(int key, int item);

// Whether the document's paper has the special layout of a reply card's
// half that carries the sender (its addressee frames are the sender's);
// false without a paper from the dictionary.
bool IsSpecialLayoutPaper(PCXDOC document);

// 1 postcard, 2 envelope, 3 label sheet, 4 reply postcard, 5 the user's own
// paper, -1 unknown.
int GetPaperKind(PCXDOC document);
// The paper tab of a kind: 0 postcards, 1 reply postcards, 2 envelopes,
// 3 label sheets, 4 the user's own paper; -1 for none.
int GetPaperTab(int paperKind);
// The paper as the summary describes it: 1 postcard, 2 envelope, 3 label
// sheet, 4 reply postcard, 6 "４面付はがき", 7 "市販はがき", 9 "市販往復はがき";
// the user's own paper is a label sheet when it has labels, else a postcard.
// -1 unknown.
int GetPaperType(PCXDOC document);
// The type of a dictionary entry (as above, without the user's own paper).
int PaperTypeOfEntry(int key);
// The kind (as GetPaperKind) of a paper type; -1 for none.
int PaperKindOfType(int paperType);

// 1 the postcard family ("はがき", "４面付はがき", "市販はがき"), 2 "封筒",
// 3 "タック"; -1 for any other paper or when it cannot be read.
int GetPaperClass(PCXDOC document);
// Enables the four front tool bar commands (0x0F80001A-0x0F80001D), then
// disables those the paper class has no use for.
void RefreshFrontPaperCommands(CQxCmdStatus& status, int paperClass);
// The sender's commands as a postcard page's あり (withSender) or なし makes
// them: the command pair that needs a sender and the one that needs none.
void SwapSenderCommands(CQxCmdStatus& status, bool withSender);
