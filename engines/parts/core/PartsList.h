#pragma once
// PartsList: the engine's list of ten classes (slots), each holding one
// library tree read from its file, with the view attribute that decides
// which items are seen and the flag that any edit sets. The PCXP_* calls
// are a thin C face over this class.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "parts/core/PartsNode.h"
#include "parts/core/PartsStorage.h"

namespace qn::parts {

class PartsList {
public:
    static constexpr int kSlots = 10;
    // The example sentences: the one library edited and written back.
    static constexpr int kSentenceSlot = 3;

    explicit PartsList(std::unique_ptr<IPartsStorage> storage);

    int AddClass();
    bool Open(int classNumber, const std::u16string& path);
    void Close(int classNumber);
    bool IsOpen(int slot) const;

    bool EditFlag() const { return m_editFlag; }
    void ClearEditFlag() { m_editFlag = false; }
    void SetAttribute(std::uint32_t value) { m_view = value; }
    std::uint32_t Attribute() const { return m_view; }

    // The node named by the first n entries of path (n >= 1; entry 0 is the
    // slot, which names the slot's root); null for none.
    const PartsNode* Find(int n, const std::int32_t* path) const;
    int CountVisible(const PartsNode& node) const;
    // 1 or 2 as PCXP_GetItemKind answers.
    int KindOf(const PartsNode& node) const;

    bool Add(int n, const std::int32_t* path, PartsNode node);
    bool InsertBefore(int n, const std::int32_t* path, PartsNode node);
    bool Replace(int n, const std::int32_t* path, const PartsNode& values);
    bool Remove(int n, const std::int32_t* path);

private:
    struct Slot {
        bool open = false;
        std::u16string path;
        PartsNode root;
    };
    bool IsVisible(const PartsNode& node) const;
    // The parent of the node named by the first n entries and the node's
    // index among all its children.
    PartsNode* FindParent(int n, const std::int32_t* path, std::size_t& index);
    PartsNode* FindMutable(int n, const std::int32_t* path);
    // After an edit: the sentence library is written at once; when that
    // fails the slot goes back to before and the edit fails.
    bool Commit(int slot, PartsNode before);

    std::unique_ptr<IPartsStorage> m_storage;
    std::array<Slot, kSlots> m_slots;
    int m_classes = 0;
    std::uint32_t m_view = 7;
    bool m_editFlag = false;
};

}  // namespace qn::parts
