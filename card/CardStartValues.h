#pragma once
// A new card starts with the user's last choices of the layout and display
// dialogs, read from their dialog profiles: screen display (14), grid (18)
// the honorifics of the addressee layout (17), the number conversion (15)
// and the print position correction (45).
#include <cstdint>

#include "layout/Pcx.h"

class CQxCmdStatus;

// Each copies its profile into the record and returns 0.
int ApplyScreenDisplayProfile(PcxDocumentData& record, const CQxCmdStatus* status);
int ApplyGridProfile(PcxDocumentData& record);
int ApplyHonorificProfile(PcxDocumentData& record);

// Puts the paper the user last chose on a new front card made from nothing;
// the paper tabs' library installs it at start-up (it lives above this
// one). 0, or the code of why the card keeps its paper.
using NewCardPaperStarter = std::uint32_t (*)(PCXDOC document);
void SetNewCardPaperStarter(NewCardPaperStarter starter);
NewCardPaperStarter GetNewCardPaperStarter();

// The document-init callback of new and loaded cards: the view's start words
// and the profiles above. Loads apply the file's own words over these.
int InitCardDocumentRecord(PcxDocumentData* record);
// The command status the screen-display start values ask (null: none).
void SetStartValueCmdStatus(const CQxCmdStatus* status);
// Frame lines stay drawn while the paper-dependent commands are off.
bool AreFrameLinesForced(const CQxCmdStatus* status);
// The display dialogs open with these next time (-1 keeps a value).
void RememberDisplayGuides(int frameLines, int centreLines, int grid);
