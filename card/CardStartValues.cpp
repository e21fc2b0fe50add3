/*
 * Fills the record of a card from the saved dialog profiles, and writes the guide choices back for
 * the next time. InitCardDocumentRecord sets the fixed view values and then runs the profile steps
 * one after another, each filling its own fields. The command status and the paper starter are
 * plain pointers held for the whole program; neither is owned here. The status should be set
 * before cards are made, because it decides whether frame lines are forced on.
 */
#include "card/CardStartValues.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "services/settings/DialogProfile.h"
#include "card/CardZoom.h"
#include "card/LongDialogProfile.h"
#include "card/LayoutDataHelpers.h"
#include "card/NumberConversionProfile.h"
#include "card/PaperPositionProfile.h"
#include "uilib/commands/QxCmdStatus.h"

namespace {

const CQxCmdStatus* g_status = nullptr;
NewCardPaperStarter g_paperStarter = nullptr;

class CAddresseeLayoutProfile : public CDialogProfile {
public:
    // Load runs in this constructor's body, not in the base's: only by then do the strings exist
    // and do virtual calls reach the ExchangeItem below.
    CAddresseeLayoutProfile() : CDialogProfile(17) { Load(kExchangeLoad); }
    std::wstring honorific[3];
    void ExchangeItem(int i, int kind, int mode) override {
        // Items 7, 8 and 9 go to honorific 0, 1 and 2; other items of the profile are passed over.
        if (i >= 7 && i <= 9 && kind == kItemWideString)
            ExchangeWideString(i, honorific[i - 7], kind, mode);
    }
};

}  // namespace

void SetStartValueCmdStatus(const CQxCmdStatus* status) { g_status = status; }

void SetNewCardPaperStarter(NewCardPaperStarter starter) { g_paperStarter = starter; }

NewCardPaperStarter GetNewCardPaperStarter() { return g_paperStarter; }

// One of the three conditions is enough. Without an attached status nothing is forced and the
// user's choice stands.
bool AreFrameLinesForced(const CQxCmdStatus* status) {
    // While these commands are off the frames must stay visible.
    bool forced = false;
    if (status && status->IsAttached())
        for (std::uint32_t id : {0x0F80004Fu, 0x0F800067u, 0x0F80004Eu})
            forced = forced || status->IsConditionSet(id) != 0;
    return forced;
}

void RememberDisplayGuides(int frameLines, int centreLines, int grid) {
    if (frameLines != -1 || centreLines != -1) {
        // The profile is read when constructed, so saving it writes the untouched items back as
        // they were. With -1 for both values it is not opened at all.
        CLongDialogProfile<9> display(14);
        if (centreLines != -1)
            display.item[8] = centreLines;
        if (frameLines != -1)
            display.item[9] = frameLines;
        display.Save();
    }
    if (grid != -1) {
        CLongDialogProfile<6> gridProfile(18);
        gridProfile.item[5] = grid;
        gridProfile.Save();
    }
}

int ApplyScreenDisplayProfile(PcxDocumentData& record, const CQxCmdStatus* status) {
    const CLongDialogProfile<9> p(14);
    record.centreLineShown = p.item[8];
    record.frameLinesShown = p.item[9];
    // The choice and its effect are kept apart: with item 9 at 0 and a command off,
    // frameLinesShown stays 0 while frameLinesInEffect is 1. The user's choice thus survives the
    // forcing.
    record.frameLinesInEffect = AreFrameLinesForced(status) ? 1 : p.item[9];
    record.horizontalScrollBar = p.item[6];
    record.verticalScrollBar = p.item[7];
    record.horizontalRuler = p.item[4];
    record.verticalRuler = p.item[5];
    return 0;
}

int ApplyGridProfile(PcxDocumentData& record) {
    const CLongDialogProfile<6> p(18);
    record.gridShown = p.item[5];
    record.gridPattern = p.item[1];
    record.gridSnap = p.item[2];
    record.gridInterval = p.item[3];
    record.gridColor = p.item[4];
    record.gridOrigin = GridOriginCode(p.item[6]);
    return 0;
}

int ApplyHonorificProfile(PcxDocumentData& record) {
    const CAddresseeLayoutProfile p;
    AssignWideBuffer(record.companyHonorific, p.honorific[0]);
    AssignWideBuffer(record.departmentHonorific, p.honorific[1]);
    AssignWideBuffer(record.titleHonorific, p.honorific[2]);
    return 0;
}

int InitCardDocumentRecord(PcxDocumentData* record) {
    // A null record is answered with an error code before anything is written.
    if (!record)
        return 0x0F800001;
    record->viewKind = 1;
    record->zoomByPercent = 0;
    record->fitMode = 5;
    ApplyScreenDisplayProfile(*record, g_status);
    ApplyGridProfile(*record);
    ApplyHonorificProfile(*record);
    ApplyNumberConversionProfile(*record);
    ApplyPaperPositionProfile(*record);
    return 0;
}
