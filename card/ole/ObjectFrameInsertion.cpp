/*
 * Creates an area of kind 8, gives it its description and icon label, and lays it out, which is
 * when the object gets made. The undo group is opened before the first change and closed on every
 * path after that, before any cancelling. `index` stays -1 unless the frame is inserted.
 */
#include "card/ole/ObjectFrameInsertion.h"

namespace {

constexpr std::int32_t kObjectFrame = 8;

// Undoes what the open group did and takes the frame away again.
void Abandon(PCXDOC document, int index)
{
    PCX_CancelUndoRecord(document);
    PCX_DeleteArea(document, index);
}

}  // namespace

ObjectFrameResult InsertObjectFrame(PCXDOC document, const card::ole::ObjectDescription& description,
                                    const std::u16string& iconLabel, std::uint32_t& error, int& index)
{
    error = 0;
    index = -1;
    const PcxDocumentData* data = document ? PCX_GetDocumentData(document) : nullptr;
    if (!data)
        return ObjectFrameResult::kNoDocument;
    PCX_GroupUndoStorage(document, 1);
    PCX_ReleaseSelect(document);
    // The kind and how many of it exist: with two object frames on the card the pair is {8, 2}.
    const std::int32_t pair[2] = {kObjectFrame, data->areaCounts[kObjectFrame]};
    const int count = PCX_CreateNewArea(document, pair);
    if (count <= 0) {
        PCX_GroupUndoStorage(document, 0);
        PCX_CancelUndoRecord(document);
        return ObjectFrameResult::kNoDocument;
    }
    // The call returns a count and the new area is the last one: 5 means index 4.
    const int created = count - 1;
    PcxAreaRecord* area = PCX_GetAreaData(document, created);
    if (!area) {
        PCX_GroupUndoStorage(document, 0);
        Abandon(document, created);
        return ObjectFrameResult::kNotPrepared;
    }
    area->decorationOn = 0;
    const std::vector<std::uint16_t> words = card::ole::BuildObjectDescription(description);
    if (words.empty()) {
        PCX_GroupUndoStorage(document, 0);
        Abandon(document, created);
        return ObjectFrameResult::kNoDocument;
    }
    if (!PCX_SetObjectDescription(document, created, words.data(), static_cast<int>(words.size()))) {
        PCX_GroupUndoStorage(document, 0);
        Abandon(document, created);
        return ObjectFrameResult::kNotPrepared;
    }
    // The label has to be set before the layout, which makes the object that shows it.
    PCX_SetIconLabel(document, created, reinterpret_cast<const PcxChar*>(iconLabel.c_str()));
    const int laidOut = PCX_LayoutExecute(document, created);
    // Read at once, so that closing the group or abandoning the frame cannot replace the layout's
    // code.
    const std::uint32_t code = PCX_GetLastError(document);
    PCX_GroupUndoStorage(document, 0);
    if (laidOut != 1) {
        Abandon(document, created);
        error = code;
        return ObjectFrameResult::kLayoutFailed;
    }
    index = created;
    return ObjectFrameResult::kInserted;
}
