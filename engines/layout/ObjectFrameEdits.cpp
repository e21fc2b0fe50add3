/*
 * Swaps the stored bytes of an object frame and lays the frame out again, or reads facts from
 * those bytes. The work on the bytes themselves is left to callbacks of the object frame host,
 * either of which may be unset. A change runs from the stored bytes through the host into a new
 * buffer, and only KeepObjectStorage puts that into the document.
 */
#include "layout/ObjectFrameEdits.h"

#include "layout/PcxApiSupport.h"
#include "layout/core/PcxCodes.h"
#include "layout/text/AreaTypesetting.h"

namespace qn::pcx {

namespace {

// The stored object of frame `index`; null when it is no object frame.
const std::vector<std::uint8_t>* StoredObject(Document& document, int index)
{
    Area* area = document.AreaAt(index);
    if (!area || area->Live().areaType != kObjectFrameType || !area->objectStorage)
        return nullptr;
    return area->objectStorage.get();
}

}  // namespace

std::uint32_t KeepObjectStorage(Document& d, int index, std::vector<std::uint8_t> after)
{
    Area* a = d.AreaAt(index);
    if (!a)
        return kInvalidArgument;
    // Empty or identical bytes count as success, with no new layout, undo step or redraw.
    if (after.empty() || (a->objectStorage && after == *a->objectStorage))
        return kOk;
    // Holding the old pointer keeps the old bytes alive, so a failed layout can put them back
    // without a copy.
    const auto before = a->objectStorage;
    a->objectStorage = std::make_shared<const std::vector<std::uint8_t>>(std::move(after));
    d.GroupUndo(true);
    const std::uint32_t code = text::LayoutAndKeep(d, index, &api::TheEngine().Dictionary(), text::EngineMetrics());
    // The undo group is closed before the code is tested, so a failure does not leave it open.
    d.GroupUndo(false);
    if (code) {
        a->objectStorage = before;
        return code;
    }
    if (d.view && d.modes.autoRedrawOff == 0)
        d.view->Redraw();
    return kOk;
}

std::uint32_t ChangeStoredObject(Document& d, int index, const ObjectChange& change)
{
    const std::vector<std::uint8_t>* stored = StoredObject(d, index);
    if (!stored)
        return kInvalidArgument;
    const ObjectFrameHost& host = GetObjectFrameHost();
    if (!host.change)
        return kObjectProgramMissing;
    std::vector<std::uint8_t> after;
    // The host writes to a separate buffer, so its failure leaves the document as it was.
    if (const std::uint32_t code = host.change(*stored, change, after))
        return code;
    return KeepObjectStorage(d, index, std::move(after));
}

bool ReadObjectFacts(Document& d, int index, ObjectFacts& facts)
{
    const std::vector<std::uint8_t>* stored = StoredObject(d, index);
    const ObjectFrameHost& host = GetObjectFrameHost();
    return stored && host.facts && host.facts(*stored, facts);
}

}  // namespace qn::pcx
