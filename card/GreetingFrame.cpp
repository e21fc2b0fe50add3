#include "card/GreetingFrame.h"

#include <string>

#include "services/content/OperationSounds.h"
#include "services/panes/PaneHost.h"
#include "services/panes/ScreenManager.h"
#include "card/AreaElementList.h"
#include "card/AreaSelection.h"
#include "card/CardDocument.h"
#include "card/CardPane.h"
#include "card/CardSheetView.h"
#include "card/InsertedItemText.h"
#include "card/LayoutDataHelpers.h"
#include "card/UndoGroupScope.h"
#include "card/UndoStorageLock.h"

namespace {

constexpr std::uint32_t kGreetingFrameFailed = 0x0F80000A;
constexpr int kAddressBookSource = -1;
// Told to every pane after the card's frames changed.
constexpr int kFramesChangedEvent = 106;

std::uint32_t EngineError(PCXDOC document)
{
    const std::uint32_t code = PCX_GetLastError(document);
    return code ? code : kGreetingFrameFailed;
}

// The frame's element names the kind's greeting of the year; its text and
// layout follow.
std::uint32_t PointAt(PCXDOC document, int index, int kind, int year, IItemTextSource& source)
{
    PcxAreaRecord* record = PCX_GetAreaData(document, index);
    if (!record)
        return EngineError(document);
    CAreaElementList list;
    list.Attach(record);
    list.Clear();
    if (!list.AddElement(kAddressBookSource, kind + kGreetingItemBase, year, u"", u""))
        return kGreetingFrameFailed;
    // A record without a greeting shows an empty frame.
    const std::uint32_t code = ShowInsertedItemArea(document, index, source);
    return code == kItemNotComposed ? EngineError(document) : code;
}

}  // namespace

int FindGreetingFrame(PCXDOC document)
{
    for (int i = 0, n = document ? PCX_GetAreaCount(document) : 0; i < n; ++i) {
        const PcxAreaRecord* record = PCX_GetAreaData(document, i);
        if (record && record->areaType == kGreetingFrameType && record->frameId != -1)
            return i;
    }
    return -1;
}

bool ReadGreetingFrame(PCXDOC document, GreetingFrameState& state)
{
    state = {};
    if (!document)
        return false;
    const int index = FindGreetingFrame(document);
    const PcxAreaRecord* record = index >= 0 ? PCX_GetAreaData(document, index) : nullptr;
    if (!record)
        return true;
    state.exists = true;
    state.direction = record->writingDirection;
    state.selected = PCX_IsSelected(document, index) != 0;
    const PcxElementList& list = record->elementList;
    if (list.elementCount > 0 && list.elements) {
        state.kind = list.elements[0].item - kGreetingItemBase;
        state.year = list.elements[0].format;
    }
    return true;
}

std::uint32_t InsertGreetingFrame(PCXDOC document, int kind, int year, int direction, IItemTextSource& source)
{
    if (!document)
        return kGreetingFrameFailed;
    int index = -1;
    {
        CUndoGroupScope group(document);
        std::uint32_t code = MakeAreaOfKind(document, kGreetingFrameType, index);
        if (code == 0) {
            if (PcxAreaRecord* record = PCX_GetAreaData(document, index))
                record->writingDirection = direction == 1 ? 1 : 2;
            code = PointAt(document, index, kind, year, source);
        }
        if (code != 0) {
            group.Cancel();
            if (index >= 0 && index < PCX_GetAreaCount(document))
                PCX_DeleteArea(document, index);
            return code;
        }
    }
    SetNewTextDirection(document, direction == 1 ? 1 : 2);
    return 0;
}

std::uint32_t RemoveGreetingFrame(PCXDOC document)
{
    const int index = FindGreetingFrame(document);
    if (index < 0)
        return 0;
    CUndoGroupScope group(document);
    if (PCX_Delete2(document, index, 1))
        return 0;
    group.Cancel();
    return EngineError(document);
}

std::uint32_t TurnGreetingFrame(PCXDOC document, int direction)
{
    const int index = FindGreetingFrame(document);
    PcxAreaRecord* record = index >= 0 ? PCX_GetAreaData(document, index) : nullptr;
    if (!record)
        return kGreetingFrameFailed;
    const int before = record->writingDirection;
    CUndoGroupScope group(document);
    record->writingDirection = direction;
    if (!CCardDocument::LayoutArea(document, index)) {
        const std::uint32_t code = EngineError(document);
        group.Cancel();
        if (PcxAreaRecord* again = PCX_GetAreaData(document, index))
            again->writingDirection = before;
        return code;
    }
    SetNewTextDirection(document, direction);
    return 0;
}

std::uint32_t RetargetGreetingFrame(PCXDOC document, int kind, int year, IItemTextSource& source)
{
    const int index = FindGreetingFrame(document);
    if (index < 0)
        return 0;
    const CKeepModifiedState keep(document);
    const CUndoStorageLock lock(document);
    return PointAt(document, index, kind, year, source);
}

namespace {

class CCardGreetingFrame final : public IGreetingFrame {
public:
    bool Read(GreetingFrameState& state) const override { return ReadGreetingFrame(Document(), state); }
    int NewTextDirection() const override
    {
        PCXDOC document = Document();
        return document ? GetNewTextDirection(document) : 2;
    }
    std::uint32_t Insert(int kind, int year, int direction) override
    {
        CAddressBookItemSource source;
        return Changed(InsertGreetingFrame(Document(), kind, year, direction, source), 8);
    }
    std::uint32_t Remove() override { return Changed(RemoveGreetingFrame(Document()), 9); }
    std::uint32_t ChangeDirection(int direction) override
    {
        return Changed(TurnGreetingFrame(Document(), direction), 0);
    }
    std::uint32_t Follow(int kind, int year) override
    {
        CAddressBookItemSource source;
        const std::uint32_t code = RetargetGreetingFrame(Document(), kind, year, source);
        RedrawCard();
        return code;
    }

private:
    static PCXDOC Document()
    {
        CCardDocument* cards = GetCardDocument();
        return cards ? cards->GetActiveDoc() : nullptr;
    }
    static void RedrawCard()
    {
        if (CCardDocument* cards = GetCardDocument())
            RefreshCardSheetView(cards->GetCurrentSheetView());
    }
    // After a change: the card redrawn, its sound, the panes told.
    static std::uint32_t Changed(std::uint32_t code, int sound)
    {
        if (code)
            return code;
        RedrawCard();
        IPaneHost* host = GetPaneHost();
        if (CUserSettings* settings = host && sound ? host->GetUserSettings() : nullptr)
            PlayOperationSound(*settings, sound);
        if (host)
            host->GetScreenManager().NotifyAll(nullptr, kFramesChangedEvent, 0);
        return 0;
    }
};

}  // namespace

void InstallCardGreetingFrame()
{
    static CCardGreetingFrame frame;
    SetGreetingFrame(&frame);
}
