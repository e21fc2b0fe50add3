/*
 * Collects condition changes by command id in hashed buckets and hands them to the command status
 * in one go. Recording touches only the batch; the status changes in Apply, which the destructor
 * calls too.
 */
#include "services/commands/CmdStateBatch.h"

#include <initializer_list>

#include "uilib/commands/QxCmdStatus.h"

namespace {
constexpr std::uint32_t kFramesNoCutCopy = 0x0F80004B;
constexpr std::uint32_t kFramesNoDelete = 0x0F80004C;
}  // namespace

CCmdStateBatch::~CCmdStateBatch() {
    try {
        Apply();
    } catch (...) {
        // A destructor may run while another exception unwinds.
    }
}

void CCmdStateBatch::Record(std::uint32_t id, bool set) {
    if (!id)
        return;
    // Sixteen consecutive ids share a bucket: 0x0F800040 to 0x0F80004F all land in bucket 14.
    std::vector<Entry>& bucket = m_buckets[(id / 16) % kBuckets];
    for (Entry& entry : bucket) {
        if (entry.id == id) {
            entry.set = set;
            return;
        }
    }
    bucket.insert(bucket.begin(), Entry{id, set});
}

void CCmdStateBatch::EnableMany(std::uint32_t id1, std::uint32_t id2, std::uint32_t id3, std::uint32_t id4,
                                std::uint32_t id5, std::uint32_t id6, std::uint32_t id7, std::uint32_t id8) {
    // Arguments left out arrive as 0, which Record skips.
    for (std::uint32_t id : {id1, id2, id3, id4, id5, id6, id7, id8})
        Record(id, false);
}

void CCmdStateBatch::DisableMany(std::uint32_t id1, std::uint32_t id2, std::uint32_t id3, std::uint32_t id4,
                                 std::uint32_t id5, std::uint32_t id6, std::uint32_t id7, std::uint32_t id8) {
    for (std::uint32_t id : {id1, id2, id3, id4, id5, id6, id7, id8})
        Record(id, true);
}

void CCmdStateBatch::Apply() {
    int changed = 0;
    if (m_pStatus) {
        const int main = m_pStatus->GetMainContext();
        for (const std::vector<Entry>& bucket : m_buckets) {
            // Both calls pass false to hold back the refresh, and |= still runs the call for each
            // entry after a change was seen.
            for (const Entry& entry : bucket)
                changed |= entry.set ? m_pStatus->SetConditionIn(main, entry.id, false)
                                     : m_pStatus->ClearConditionIn(main, entry.id, false);
        }
    }
    // Emptied before the refresh, so the destructor finds nothing to repeat after an explicit
    // Apply.
    for (std::vector<Entry>& bucket : m_buckets)
        bucket.clear();
    // changed can be nonzero only if m_pStatus was not null.
    if (changed)
        m_pStatus->RefreshCommandUI(CQxCmdStatus::kChanged);
}

// Both flags start false, so an untouched object disables both commands, replacing an enabling
// recorded earlier in the batch.
void CFrameEditFlags::AddTo(CCmdStateBatch& batch) const {
    if (!m_bMayCutOrCopy)
        batch.Disable(kFramesNoCutCopy);
    if (!m_bMayDelete)
        batch.Disable(kFramesNoDelete);
}
