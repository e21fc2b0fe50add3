/*
 * Keeps the library trees in their slots and finds nodes by paths that count visible children
 * only. Lookups and edits go through FindMutable or FindParent, which turn such a path into a real
 * position under the current view, so a path may name another node once the view changes. An edit
 * copies the slot's whole tree, changes the live one and leaves the outcome to Commit. A class
 * must have been handed out by AddClass before Open accepts it.
 */
#include "parts/core/PartsList.h"

#include <utility>

#include "parts/core/PartsFile.h"

namespace qn::parts {

namespace {

// Path lengths in entries: the slot, then up to kMaxNodeDepth + 1 levels.
constexpr int kMaxPartsPathEntries = kMaxNodeDepth + 2;

bool IsValidPartsPathLength(int n) { return n >= 1 && n <= kMaxPartsPathEntries; }

}  // namespace

PartsList::PartsList(std::unique_ptr<IPartsStorage> storage) : m_storage(std::move(storage)) {}

int PartsList::AddClass() {
    if (m_classes >= kSlots)
        return 0;
    return ++m_classes;
}

bool PartsList::Open(int classNumber, const std::u16string& path) {
    if (classNumber < 1 || classNumber > m_classes || !m_storage)
        return false;
    // The old library goes before the new one is read, so a failed read or parse leaves the class
    // closed.
    Close(classNumber);
    std::string bytes;
    if (!m_storage->Read(path, bytes))
        return false;
    PartsNode root;
    if (!ParsePartsFile(bytes, root))
        return false;
    // Classes count from 1 and slots from 0: class 4 is slot 3, the example sentences.
    Slot& slot = m_slots[static_cast<std::size_t>(classNumber - 1)];
    slot.root = std::move(root);
    slot.path = path;
    slot.open = true;
    return true;
}

void PartsList::Close(int classNumber) {
    if (classNumber < 1 || classNumber > kSlots)
        return;
    m_slots[static_cast<std::size_t>(classNumber - 1)] = Slot{};
}

bool PartsList::IsOpen(int slot) const {
    return slot >= 0 && slot < kSlots && m_slots[static_cast<std::size_t>(slot)].open;
}

bool PartsList::IsVisible(const PartsNode& node) const { return !node.IsItem() || (node.attr & m_view) != 0; }

int PartsList::CountVisible(const PartsNode& node) const {
    int count = 0;
    for (const PartsNode& child : node.children)
        count += IsVisible(child) ? 1 : 0;
    return count;
}

// Hidden items do not matter here, and a category with nothing below it answers 1.
int PartsList::KindOf(const PartsNode& node) const {
    if (node.IsItem())
        return 1;
    for (const PartsNode& child : node.children) {
        if (IsVisible(child) && !child.IsItem())
            return 2;
    }
    return 1;
}

// A path of one entry names the root, which has no parent, so n starts at 2. Example: under view 1
// the children are an item with attr 2, a category and an item with attr 1. Entry 1 skips the
// hidden item, counts the category as 0 and the last item as 1, so index becomes 2.
PartsNode* PartsList::FindParent(int n, const std::int32_t* path, std::size_t& index) {
    if (!path || !IsValidPartsPathLength(n) || n < 2 || !IsOpen(path[0]))
        return nullptr;
    PartsNode* node = &m_slots[static_cast<std::size_t>(path[0])].root;
    for (int d = 1; d < n; ++d) {
        const std::int32_t wanted = path[d];
        if (wanted < 0 || node->IsItem())
            return nullptr;
        std::int32_t visible = -1;
        std::size_t i = 0;
        for (; i < node->children.size(); ++i) {
            if (IsVisible(node->children[i]) && ++visible == wanted)
                break;
        }
        if (i == node->children.size())
            return nullptr;
        if (d == n - 1) {
            index = i;
            return node;
        }
        node = &node->children[i];
    }
    return nullptr;
}

PartsNode* PartsList::FindMutable(int n, const std::int32_t* path) {
    if (!path || !IsValidPartsPathLength(n))
        return nullptr;
    if (n == 1)
        return IsOpen(path[0]) ? &m_slots[static_cast<std::size_t>(path[0])].root : nullptr;
    std::size_t index = 0;
    PartsNode* parent = FindParent(n, path, index);
    return parent ? &parent->children[index] : nullptr;
}

// The search changes nothing, so the const is only lifted to share it, and the result is const
// again.
const PartsNode* PartsList::Find(int n, const std::int32_t* path) const {
    return const_cast<PartsList*>(this)->FindMutable(n, path);
}

// Putting the old tree back ends all pointers into the slot's nodes, so callers must not use
// theirs afterwards. The edit flag stays as it was when the write fails.
bool PartsList::Commit(int slot, PartsNode before) {
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    if (slot == kSentenceSlot && (!m_storage || !m_storage->Write(s.path, WritePartsFile(s.root)))) {
        s.root = std::move(before);
        return false;
    }
    m_editFlag = true;
    return true;
}

bool PartsList::Add(int n, const std::int32_t* path, PartsNode node) {
    PartsNode* parent = FindMutable(n, path);
    // The child needs one entry more than its parent. A parent named by 14 entries still takes
    // one, at 15 entries and 13 tabs in the file; a parent named by 15 does not.
    if (!parent || parent->IsItem() || n > kMaxPartsPathEntries - 1)
        return false;
    const int slot = path[0];
    // Copied before the tree is touched, as Commit needs the state without the edit.
    PartsNode before = m_slots[static_cast<std::size_t>(slot)].root;
    parent->children.push_back(std::move(node));
    return Commit(slot, std::move(before));
}

bool PartsList::InsertBefore(int n, const std::int32_t* path, PartsNode node) {
    std::size_t index = 0;
    PartsNode* parent = FindParent(n, path, index);
    if (!parent)
        return false;
    const int slot = path[0];
    PartsNode before = m_slots[static_cast<std::size_t>(slot)].root;
    // The index counts hidden children too, so hidden items just ahead of the named node stay
    // ahead of the new one.
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(index), std::move(node));
    return Commit(slot, std::move(before));
}

bool PartsList::Replace(int n, const std::int32_t* path, const PartsNode& values) {
    if (n < 2)
        return false;
    PartsNode* node = FindMutable(n, path);
    if (!node)
        return false;
    const int slot = path[0];
    PartsNode before = m_slots[static_cast<std::size_t>(slot)].root;
    // The node's type, thumb, extra fields and children are kept, so renaming a category does not
    // empty it.
    node->name = values.name;
    node->data = values.data;
    node->flags = values.flags;
    node->attr = values.attr;
    return Commit(slot, std::move(before));
}

bool PartsList::Remove(int n, const std::int32_t* path) {
    std::size_t index = 0;
    PartsNode* parent = FindParent(n, path, index);
    if (!parent)
        return false;
    const int slot = path[0];
    PartsNode before = m_slots[static_cast<std::size_t>(slot)].root;
    // A category goes with everything below it, including items the current view hides.
    parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(index));
    return Commit(slot, std::move(before));
}

}  // namespace qn::parts
