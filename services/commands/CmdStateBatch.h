#pragma once
// Command-state batches: many condition changes of the command status
// applied together with one refresh of menus and toolbars.
#include <array>
#include <cstdint>
#include <vector>

class CQxCmdStatus;

class CCmdStateBatch {
public:
    explicit CCmdStateBatch(CQxCmdStatus* status) : m_pStatus(status) {}
    // Applies what was recorded, also when the scope is left by an exception.
    ~CCmdStateBatch();
    CCmdStateBatch(const CCmdStateBatch&) = delete;
    CCmdStateBatch& operator=(const CCmdStateBatch&) = delete;

    // Records the condition cleared (command enabled) or set (disabled); id 0
    // is ignored and a later record of the same id replaces the earlier one.
    void Enable(std::uint32_t id) { Record(id, false); }
    void Disable(std::uint32_t id) { Record(id, true); }
    void EnableMany(std::uint32_t id1, std::uint32_t id2 = 0, std::uint32_t id3 = 0, std::uint32_t id4 = 0,
                    std::uint32_t id5 = 0, std::uint32_t id6 = 0, std::uint32_t id7 = 0, std::uint32_t id8 = 0);
    void DisableMany(std::uint32_t id1, std::uint32_t id2 = 0, std::uint32_t id3 = 0, std::uint32_t id4 = 0,
                     std::uint32_t id5 = 0, std::uint32_t id6 = 0, std::uint32_t id7 = 0, std::uint32_t id8 = 0);
    // Changes the main context's conditions without refreshing, then
    // refreshes once when any combined state changed; empties the batch.
    void Apply();

private:
    struct Entry {
        std::uint32_t id;
        bool set;
    };
    static constexpr std::size_t kBuckets = 17;
    void Record(std::uint32_t id, bool set);

    CQxCmdStatus* m_pStatus;
    // A new id goes to the front of its bucket; buckets are applied in order.
    std::array<std::vector<Entry>, kBuckets> m_buckets;
};

// Whether the selected frames may be cut or copied and deleted.
class CFrameEditFlags {
public:
    bool m_bMayCutOrCopy = false;
    bool m_bMayDelete = false;
    // Records the disabling of what the selection may not do; a permission
    // leaves its condition as it is.
    void AddTo(CCmdStateBatch& batch) const;
};
