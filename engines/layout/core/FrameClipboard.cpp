/*
 * Copies frames to a store as bytes and pastes them back as new areas. CopyFrames captures the
 * chosen areas and serializes them; PasteFrames parses the bytes, drops what the target cannot
 * take, finds a free offset and then creates and fills one area per frame inside a single undo
 * group. Both work on the store they are given, while TheFrameClipboard picks the installed store
 * or the process's own.
 */
#include "layout/core/FrameClipboard.h"

#include <algorithm>

#include "layout/core/CardFile.h"
#include "layout/core/CardLimits.h"
#include "layout/core/PcxCodes.h"
#include "layout/core/RecordText.h"

namespace qn::pcx {
namespace {

// Not owned: the installer must keep the store alive until it installs another or null.
FrameClipboard* g_installed = nullptr;

bool SameRect(const PcxRect& a, const PcxRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Occupied(const Document& document, const PcxRect& rect)
{
    for (int i = 0; i < document.AreaCount(); ++i) {
        if (SameRect(document.AreaAt(i)->Live().rect, rect))
            return true;
    }
    return false;
}

}  // namespace

bool MemoryFrameClipboard::Put(std::vector<std::uint8_t> frames, const std::u16string&)
{
    // The memory store keeps the frames only and ignores the text.
    frames_ = std::move(frames);
    return true;
}

bool MemoryFrameClipboard::Get(std::vector<std::uint8_t>& frames)
{
    // Hands out a copy, so the same frames can be pasted again.
    frames = frames_;
    return !frames.empty();
}

FrameClipboard& TheFrameClipboard()
{
    static MemoryFrameClipboard own;
    return g_installed ? *g_installed : own;
}

void SetFrameClipboard(FrameClipboard* clipboard) { g_installed = clipboard; }

std::uint32_t CopyFrames(Document& document, int index, FrameClipboard& clipboard)
{
    std::vector<AreaState> areas;
    std::u16string text;
    for (int i = 0; i < document.AreaCount(); ++i) {
        // A negative index means the selection; otherwise only the area at that index passes.
        if (index >= 0 ? i != index : !document.IsSelected(i))
            continue;
        areas.push_back(document.AreaAt(i)->Capture());
        const PcxAreaRecord& r = areas.back().record;
        if (r.areaType == 6) {
            if (!text.empty())
                text += u"\r\n";
            text += TextOf(r.frameText);
        }
    }
    if (areas.empty())
        return kInvalidArgument;
    return clipboard.Put(SerializeFrames(areas, document.Record().side), text) ? kOk : kInvalidArgument;
}

std::uint32_t PasteFrames(Document& document, FrameClipboard& clipboard)
{
    std::vector<std::uint8_t> bytes;
    if (!clipboard.Get(bytes))
        return kInvalidArgument;
    std::vector<AreaState> areas;
    std::int32_t side = 0;
    if (const std::uint32_t bad = ParseFrames(bytes, areas, side))
        return bad;
    // Area types up to 4 are dropped when the target's side is not 0; the limit check below then
    // counts only what is left.
    std::erase_if(areas, [&](const AreaState& a) { return a.record.areaType <= 4 && document.Record().side != 0; });
    if (areas.empty())
        return kInvalidArgument;
    if (document.AreaCount() + static_cast<int>(areas.size()) > static_cast<int>(kMaxCardAreas))
        return kCardLimitExceeded;
    std::int32_t shift = 0;
    // One shift serves all frames, so they keep their places relative to each other. With frames
    // already at 1000 and 1500, a copy from 1000 tries 0 and 500 and lands at 2000 with a shift of
    // 1000.
    while (std::any_of(areas.begin(), areas.end(), [&](const AreaState& a) {
        const PcxRect& r = a.record.rect;
        return Occupied(document, {r.left + shift, r.top + shift, r.right + shift, r.bottom + shift});
    }))
        shift += kPasteOffset;

    std::vector<int> pasted;
    document.GroupUndo(true);
    std::uint32_t result = kOk;
    for (AreaState& state : areas) {
        const std::int32_t type = state.record.areaType;
        // Read again for each frame rather than once before the loop, as CreateArea runs in
        // between; types above 10 have no count and take 0.
        const std::int32_t number = type <= 10 ? document.Record().areaCounts[type] : 0;
        int count = 0;
        result = document.CreateArea(type, number, count);
        if (result != kOk)
            break;
        // The number and id that came with the bytes belong to the source frame, so they are
        // replaced before Restore puts the state into the new area.
        state.record.areaNumber = number;
        state.record.frameId = document.NewFrameId();
        PcxRect& r = state.record.rect;
        r = {r.left + shift, r.top + shift, r.right + shift, r.bottom + shift};
        Area* area = document.AreaAt(count - 1);
        if (!area->Restore(state)) {
            result = kOutOfMemory;
            break;
        }
        pasted.push_back(count - 1);
    }
    document.GroupUndo(false);
    // The group is closed on failure too, before CancelUndo, and the selection is then left alone.
    if (result != kOk) {
        document.CancelUndo();
        return result;
    }
    document.SelectOnly(pasted);
    return kOk;
}

}  // namespace qn::pcx
