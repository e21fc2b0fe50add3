// The PCXP_* calls over PartsList. A handle is checked against the lists
// made and not yet closed, so a stale or made-up handle fails instead of
// reaching freed memory.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "parts/Pcxp.h"
#include "parts/core/PartsList.h"
#include "parts/core/PcxpLists.h"

using qn::parts::PartsList;
using qn::parts::PartsNode;

namespace {

// Made on first use and the owner of each open list. The vector holds pointers, so a list keeps
// its address, which is its handle, when the vector grows.
std::vector<std::unique_ptr<PartsList>>& PcxpOpenLists() {
    static std::vector<std::unique_ptr<PartsList>> lists;
    return lists;
}

// Only addresses are compared; the handle itself is never followed. 0 matches no list, since no
// null is ever stored.
PartsList* PcxpListOf(PCXP_HANDLE handle) {
    for (const auto& list : PcxpOpenLists()) {
        if (reinterpret_cast<PCXP_HANDLE>(list.get()) == handle)
            return list.get();
    }
    return nullptr;
}

// Pairs with the delete[] in PCXP_FreeItemData. An empty text becomes a lone terminator, not null,
// so a filled record has three readable texts.
char16_t* PcxpOwnedCopy(const std::u16string& text) {
    auto* copy = new char16_t[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = u'\0';
    return copy;
}

std::u16string PcxpText(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// Copies the texts, so the record and its strings stay the caller's. Any type but item or category
// is refused before the node is touched.
bool PcxpNodeFrom(const PCXP_ITEMDATA* record, PartsNode& node) {
    if (!record || (record->type != kPcxpItem && record->type != kPcxpCategory))
        return false;
    node.type = record->type;
    node.name = PcxpText(record->name);
    node.data = PcxpText(record->data);
    node.thumb = PcxpText(record->thumb);
    node.flags = record->flags;
    // A record that names no orientation is seen in every view.
    node.attr = record->attr ? record->attr : 7;
    return true;
}

}  // namespace

// The list takes over the storage and keeps it until PCXP_CloseList; without a storage there is no
// list and the handle is 0.
PCXP_HANDLE qn::parts::OpenPartsList(std::unique_ptr<IPartsStorage> storage) {
    if (!storage)
        return 0;
    PcxpOpenLists().push_back(std::make_unique<PartsList>(std::move(storage)));
    return reinterpret_cast<PCXP_HANDLE>(PcxpOpenLists().back().get());
}

// Destroys the list with its trees and its storage. A handle that matches nothing removes nothing.
void PCXP_CloseList(PCXP_HANDLE list) {
    auto& lists = PcxpOpenLists();
    lists.erase(std::remove_if(lists.begin(), lists.end(),
                               [list](const auto& l) { return reinterpret_cast<PCXP_HANDLE>(l.get()) == list; }),
                lists.end());
}

int PCXP_AddClass(PCXP_HANDLE list) {
    PartsList* l = PcxpListOf(list);
    return l ? l->AddClass() : 0;
}

int PCXP_Open2(PCXP_HANDLE list, int classNumber, const char16_t* path) {
    PartsList* l = PcxpListOf(list);
    // The null check has to come before Open, whose parameter builds a string from the path.
    return l && path && l->Open(classNumber, path) ? 1 : 0;
}

void PCXP_Close2(PCXP_HANDLE list, int classNumber) {
    if (PartsList* l = PcxpListOf(list))
        l->Close(classNumber);
}

void PCXP_Close3(PCXP_HANDLE list, int classNumber, const char16_t*) {
    // Every edit is on disc already (or was undone): nothing is left to write.
    PCXP_Close2(list, classNumber);
}

int PCXP_GetEditFlag(PCXP_HANDLE list) {
    PartsList* l = PcxpListOf(list);
    return l && l->EditFlag() ? 1 : 0;
}

void PCXP_ClearEditFlag(PCXP_HANDLE list) {
    if (PartsList* l = PcxpListOf(list))
        l->ClearEditFlag();
}

void PCXP_SetAttribute(PCXP_HANDLE list, std::uint32_t value) {
    if (PartsList* l = PcxpListOf(list))
        l->SetAttribute(value);
}

// A new list answers 7, all three orientation bits; 0 comes back for an unknown handle, but also
// after 0 was set.
std::uint32_t PCXP_GetAttribute(PCXP_HANDLE list) {
    PartsList* l = PcxpListOf(list);
    return l ? l->Attribute() : 0;
}

// Counts direct children only: level 1 gives the visible top nodes of the slot. A missing node and
// an empty category both give 0.
int PCXP_GetCount(PCXP_HANDLE list, int level, const std::int32_t* path) {
    PartsList* l = PcxpListOf(list);
    const PartsNode* node = l ? l->Find(level, path) : nullptr;
    return node ? l->CountVisible(*node) : 0;
}

int PCXP_GetItemData(PCXP_HANDLE list, int depth, const std::int32_t* path, PCXP_ITEMDATA* out) {
    PartsList* l = PcxpListOf(list);
    // A depth of 1 would name the slot's root, which is no entry of the library, so the shortest
    // path here has two entries.
    if (!l || !out || depth < 2)
        return 0;
    const PartsNode* node = l->Find(depth, path);
    if (!node)
        return 0;
    // Frees the texts of an earlier answer, so one record can be used for call after call. Its
    // pointers must therefore be null or come from this engine on entry. The lookup is done by
    // now, so a failed call leaves the record as it was.
    PCXP_FreeItemData(out);
    out->type = node->type;
    out->name = PcxpOwnedCopy(node->name);
    // A category carries no data or thumbnail.
    out->data = PcxpOwnedCopy(node->IsItem() ? node->data : std::u16string());
    out->thumb = PcxpOwnedCopy(node->IsItem() ? node->thumb : std::u16string());
    out->flags = node->flags;
    out->attr = node->attr;
    return 1;
}

void PCXP_FreeItemData(PCXP_ITEMDATA* record) {
    if (!record)
        return;
    for (char16_t** text : {&record->name, &record->data, &record->thumb}) {
        // The pointer is cleared after the delete, so freeing the record twice only deletes null,
        // which does nothing.
        delete[] *text;
        *text = nullptr;
    }
}

// The mode is ignored. Level 1 asks about the slot's root, which answers like any category.
int PCXP_GetItemKind(PCXP_HANDLE list, int level, const std::int32_t* path, int) {
    PartsList* l = PcxpListOf(list);
    const PartsNode* node = l ? l->Find(level, path) : nullptr;
    return node ? l->KindOf(*node) : 0;
}

// The path names the category that receives the node, which goes last among its children; a path
// of one entry adds at the top level.
int PCXP_AddItem(PCXP_HANDLE list, int depth, const std::int32_t* path, const PCXP_ITEMDATA* record) {
    PartsList* l = PcxpListOf(list);
    PartsNode node;
    return l && PcxpNodeFrom(record, node) && l->Add(depth, path, std::move(node)) ? 1 : 0;
}

// Here the path names the visible sibling the node goes in front of, not the parent, so an empty
// category can only be filled with PCXP_AddItem.
int PCXP_InsertItemData(PCXP_HANDLE list, int depth, const std::int32_t* path, const PCXP_ITEMDATA* record) {
    PartsList* l = PcxpListOf(list);
    PartsNode node;
    return l && PcxpNodeFrom(record, node) && l->InsertBefore(depth, path, std::move(node)) ? 1 : 0;
}

int PCXP_SetItemData(PCXP_HANDLE list, int depth, const std::int32_t* path, const PCXP_ITEMDATA* record) {
    PartsList* l = PcxpListOf(list);
    PartsNode values;
    // The record needs a valid type to pass, though the node keeps its own. An attr of 0 is stored
    // as 7 here too.
    return l && PcxpNodeFrom(record, values) && l->Replace(depth, path, values) ? 1 : 0;
}

int PCXP_Delete(PCXP_HANDLE list, int depth, const std::int32_t* path) {
    PartsList* l = PcxpListOf(list);
    // A path that names only the slot fails, so the root cannot be deleted.
    return l && l->Remove(depth, path) ? 1 : 0;
}
