/*
 * Stores condition bits per context and decides whether a command is available by testing its mask
 * against the combined words of the active contexts. Attach has to succeed first, since it takes
 * the word layout from the command table and creates the main context. A change by id goes through
 * ChangeBit, which asks Route for the context that holds the bit and then updates the combined
 * words. RefreshCommandUI recomputes conditions and brings the menu bar and key guide up to date;
 * while it runs, m_bInUpdate keeps changes made by the program's hooks from starting another
 * refresh. Dynamic conditions are worked out on demand and remembered in m_queried until the
 * update ends.
 */
#include "uilib/commands/QxCmdStatus.h"

#include <initializer_list>

#include "misc/win/Settings.h"
#include "uilib/commands/QxCmdInfo.h"
#include "uilib/commands/QxKeyTable.h"

namespace {
// Holds nothing but the terminator, so a loop over a base-class condition list ends at once.
constexpr std::uint32_t kEmptyList[] = {0};
// Each dynamic condition owns one bit of a 32-bit word (m_queried, dynamicBits), which sets this
// limit.
constexpr int kMaxDynamic = 32;
bool IsCommandId(UINT id) { return id >= 0x8000 && id <= 0x9FFF; }
}  // namespace

CQxCmdStatus::~CQxCmdStatus() { Detach(); }

// Null becomes an empty string. Attach is where these strings are read, so set them before it.
void CQxCmdStatus::SetSetupKey(const char* store, const char* keyPath) {
    m_setupStore = store ? store : "";
    m_setupKeyPath = keyPath ? keyPath : "";
}

// Refuses a null or unloaded table and a second attach. The order below matters: layout first,
// then the main context, then the setup conditions, which are stored as bits in that context.
bool CQxCmdStatus::Attach(CQxCmdInfo* info, CQxKeyTable* keyTable) {
    if (!info || !info->IsLoaded() || IsAttached()) return false;
    try {
        std::vector<std::uint32_t> keys, kinds;
        for (int j = 0; j < info->GetWordCount(); ++j) {
            std::uint32_t key = 0, kind = 0;
            info->GetWordDescriptor(j, key, kind);
            keys.push_back(key);
            kinds.push_back(kind);
        }
        m_descriptorKeys.swap(keys);
        m_descriptorKinds.swap(kinds);
        // Descriptors, combined words, the words of each context and the mask words share the same
        // index, so the sizes have to agree.
        m_combined.assign(m_descriptorKeys.size(), 0);
        m_libraryGroup = info->GetLibraryGroup();
        m_dynamic.clear();
        // The position in this list becomes the bit number: the first id is bit 0, the second bit
        // 1. Ids after the 32nd are dropped.
        for (const std::uint32_t* p = GetDynamicConditionList(); p && *p && m_dynamic.size() < kMaxDynamic; ++p)
            m_dynamic.push_back(*p);
        m_pInfo = info;
        m_pKeyTable = keyTable;
        QxContextRequest main;
        main.owner = info->GetProgramGroup();
        main.kind = 1;
        int handle = CreateRecord(main);
        // Has to be set before the activation below. RefreshCommandUI returns early without a main
        // context, and IsAttached would still be false for hooks that change conditions.
        m_nMainContext = handle;
        ActivateContext(handle, true);
    } catch (...) {
        m_pInfo = nullptr;
        m_nMainContext = 0;
        return false;
    }
    // The installed features are read once, without refresh.
    bool batch = SetBatch(true);
    // The key is open just for the ReadSetupState call. If the store or key can't be opened,
    // m_setupKey is 0 and ReadSetupValue treats its values as 0, which sets their conditions.
    std::uint32_t store = qn::misc::OpenUserStore(m_setupStore.c_str(), 0);
    m_setupKey = store ? qn::misc::OpenUserKey(store, m_setupKeyPath.c_str()) : 0;
    ReadSetupState();
    if (m_setupKey) qn::misc::CloseUser(m_setupKey);
    if (store) qn::misc::CloseUser(store);
    // Cleared so that a later ReadSetupValue doesn't use the closed handle.
    m_setupKey = 0;
    // Puts back the former value instead of false, so a batch begun by the caller goes on.
    SetBatch(batch);
    m_setupExcluded.clear();
    // Takes a snapshot: conditions of the list that change later don't alter what
    // IsInstalledCommand answers.
    for (const std::uint32_t* p = GetSetupConditionList(); p && *p; ++p)
        if (IsConditionSet(*p)) m_setupExcluded.push_back(*p);
    m_setupExcluded.push_back(0);
    return true;
}

// Dropping m_pInfo and the main context makes IsAttached false, so condition changes and refreshes
// do nothing until the next Attach. The key table, main window and suppression slots are kept.
void CQxCmdStatus::Detach() {
    m_contexts.clear();
    m_nLive = 0;
    m_nMainContext = 0;
    m_nActiveView = 0;
    m_pInfo = nullptr;
    m_combined.clear();
}

// The returned value lets callers nest batches by restoring it. Ending a batch doesn't refresh by
// itself; call RefreshCommandUI afterwards if something changed.
bool CQxCmdStatus::SetBatch(bool batch) {
    bool previous = m_bBatch;
    m_bBatch = batch;
    return previous;
}

// A handle is the slot position plus one, so handle 3 is m_contexts[2] and 0 can mean none. A
// freed slot has handle 0 and gives null. The pointer is good until m_contexts grows.
CQxCmdStatus::Context* CQxCmdStatus::Get(int handle) {
    if (handle <= 0 || handle > static_cast<int>(m_contexts.size())) return nullptr;
    Context& c = m_contexts[handle - 1];
    return c.handle ? &c : nullptr;
}

const CQxCmdStatus::Context* CQxCmdStatus::Get(int handle) const {
    return const_cast<CQxCmdStatus*>(this)->Get(handle);
}

// Finds the index of the word that holds a condition, or -1. For 0x00030021 the bit number is 33,
// (33 - 1) >> 5 is 1, and the key searched is 0x00030001, the second word of group 3. A low half
// of 0 is refused because bit numbers start at 1.
int CQxCmdStatus::Descriptor(std::uint32_t id) const {
    std::uint32_t bit = id & 0xFFFF;
    if (!id || !bit) return -1;
    std::uint32_t key = (id & 0xFFFF0000u) | ((bit - 1) >> 5);
    for (std::size_t j = 0; j < m_descriptorKeys.size(); ++j)
        if (m_descriptorKeys[j] == key) return static_cast<int>(j);
    return -1;
}

// Finds the context that stores a condition, starting from handle. If that context belongs to
// another group, the first active context of the id's group takes its place and the second pass
// decides by kind. Null means there is no place for the bit, and callers then treat it as unset or
// unchanged.
CQxCmdStatus::Context* CQxCmdStatus::Route(int handle, std::uint32_t id, int& word) const {
    auto* self = const_cast<CQxCmdStatus*>(this);
    word = Descriptor(id);
    if (word < 0) return nullptr;
    std::uint32_t group = id >> 16;
    int kind = static_cast<int>(m_descriptorKinds[word]);
    Context* current = self->Get(handle);
    for (int pass = 0; pass < 2 && current; ++pass) {
        if (current->owner == group) {
            if (kind == current->kind) return current;
            // A view's document conditions live in its parent. This comes before the search for an
            // active context, so that a change made through an inactive view reaches its own
            // document and not the active one.
            if (current->kind == 3 && kind == 2) return self->Get(current->parent);
            if (kind == 1) return self->Get(m_nMainContext);
            for (Context& c : self->m_contexts)
                if (c.handle && c.active && c.kind == kind) return &c;
            return nullptr;
        }
        Context* owner = nullptr;
        for (Context& c : self->m_contexts)
            if (c.handle && c.active && c.owner == group) { owner = &c; break; }
        current = owner;
    }
    // Without a usable context of the group, main-kind conditions still go to the main context.
    return kind == 1 ? self->Get(m_nMainContext) : nullptr;
}

// Changes the bit in its context and, if that context is active, in the combined words. Returns 15
// only if the combined state changed, whether or not a refresh followed.
int CQxCmdStatus::ChangeBit(int handle, std::uint32_t id, bool set, bool refresh) {
    if (!IsAttached()) return 0;
    int word = 0;
    Context* target = Route(handle, id, word);
    if (!target) return 0;
    // Bit numbers start at 1, so number 33 gives (33 - 1) & 31 = 0, the lowest bit of the group's
    // second word.
    std::uint32_t mask = 1u << (((id & 0xFFFF) - 1) & 31);
    if (set) target->words[word] |= mask; else target->words[word] &= ~mask;
    // An inactive context keeps the bit for itself; it reaches the combined words when
    // RebuildCombined runs after activation.
    if (!target->active) return 0;
    bool isSet = (m_combined[word] & mask) != 0;
    if (isSet == set) return 0;
    if (set) m_combined[word] |= mask; else m_combined[word] &= ~mask;
    if (refresh && !m_bBatch) RefreshCommandUI(kChanged);
    return kChanged;
}

int CQxCmdStatus::SetCondition(std::uint32_t id) { return ChangeBit(m_nMainContext, id, true, true); }
int CQxCmdStatus::ClearCondition(std::uint32_t id) { return ChangeBit(m_nMainContext, id, false, true); }
int CQxCmdStatus::SetConditionIn(int handle, std::uint32_t id, bool refresh) { return ChangeBit(handle, id, true, refresh); }
int CQxCmdStatus::ClearConditionIn(int handle, std::uint32_t id, bool refresh) { return ChangeBit(handle, id, false, refresh); }

namespace {
// The nonzero ids of the eight arguments, zero-terminated.
struct IdList {
    IdList(std::initializer_list<std::uint32_t> given) {
        for (std::uint32_t id : given) if (id) ids[n++] = id;
    }
    // Eight ids and a terminator. The array is zeroed before the constructor body runs, so
    // whatever follows the last stored id is 0. Zero arguments are skipped, so 5, 0, 7 is stored
    // as 5, 7 and the gap doesn't end the list early.
    std::uint32_t ids[9] = {};
    int n = 0;
};
}  // namespace

int CQxCmdStatus::SetConditions(std::uint32_t id1, std::uint32_t id2, std::uint32_t id3, std::uint32_t id4,
                                std::uint32_t id5, std::uint32_t id6, std::uint32_t id7, std::uint32_t id8) {
    IdList list{id1, id2, id3, id4, id5, id6, id7, id8};
    return ChangeConditions(m_nMainContext, list.ids, nullptr);
}

int CQxCmdStatus::ClearConditions(std::uint32_t id1, std::uint32_t id2, std::uint32_t id3, std::uint32_t id4,
                                  std::uint32_t id5, std::uint32_t id6, std::uint32_t id7, std::uint32_t id8) {
    IdList list{id1, id2, id3, id4, id5, id6, id7, id8};
    return ChangeConditions(m_nMainContext, nullptr, list.ids);
}

// Either list may be null. Setting comes first, so an id in both lists ends up cleared. The single
// changes don't refresh; one refresh follows at the end unless a batch is on.
int CQxCmdStatus::ChangeConditions(int handle, const std::uint32_t* set, const std::uint32_t* clear) {
    int changed = 0;
    for (const std::uint32_t* p = set; p && *p; ++p) changed |= ChangeBit(handle, *p, true, false);
    for (const std::uint32_t* p = clear; p && *p; ++p) changed |= ChangeBit(handle, *p, false, false);
    if (changed && !m_bBatch) RefreshCommandUI(changed);
    return changed;
}

int CQxCmdStatus::IsConditionSet(std::uint32_t id) const { return TestConditionIn(m_nMainContext, id); }

// Reads the context's own word, not the combined one, so it also answers for an inactive context.
// Returns 0 when detached or when Route finds no place for the id.
int CQxCmdStatus::TestConditionIn(int handle, std::uint32_t id) const {
    if (!IsAttached()) return 0;
    int word = 0;
    const Context* target = Route(handle, id, word);
    if (!target) return 0;
    return (target->words[word] >> (((id & 0xFFFF) - 1) & 31)) & 1;
}

bool CQxCmdStatus::IsCombinedSet(std::uint32_t id) const {
    int word = Descriptor(id);
    return word >= 0 && (m_combined[word] >> (((id & 0xFFFF) - 1) & 31)) & 1;
}

// Reuses the first free slot or grows the array by 16. Growing can move the contexts, so pointers
// obtained earlier from Get must be fetched again. The new context is inactive until
// ActivateContext is called.
int CQxCmdStatus::CreateRecord(const QxContextRequest& request) {
    std::size_t slot = 0;
    while (slot < m_contexts.size() && m_contexts[slot].handle) ++slot;
    if (slot == m_contexts.size()) m_contexts.resize(m_contexts.size() + 16);
    Context& c = m_contexts[slot];
    c = Context();
    c.words.assign(m_descriptorKeys.size(), 0);
    c.handle = static_cast<int>(slot) + 1;
    c.owner = request.owner;
    c.kind = request.kind;
    c.windowKey = request.windowKey;
    c.viewKey = request.viewKey;
    c.documentKey = request.documentKey;
    c.callback = request.callback;
    // Documents are shared and counted; the creator holds the first reference. Other kinds stay at
    // 0.
    c.refCount = request.kind == 2 ? 1 : 0;
    ++m_nLive;
    return c.handle;
}

// Matches on kind and group, then on documentKey for a document or viewKey for a view. A main
// context is returned only to a caller who already passes its handle. Returns 0 on a bad kind,
// when detached or on an exception.
int CQxCmdStatus::FindOrCreateContext(QxContextRequest& request) {
    if (!IsAttached() || request.kind < 1 || request.kind > 3) return 0;
    try {
        int found = 0;
        for (Context& c : m_contexts) {
            if (!c.handle || c.kind != request.kind || c.owner != request.owner) continue;
            if (c.kind == 1) {
                // A group has one main context.
                if (request.handle != c.handle) { request.handle = 0; return 0; }
                found = c.handle;
            } else if (c.kind == 2 && c.documentKey == request.documentKey) {
                // Each successful lookup of a document takes a reference that a DestroyContext
                // call has to give back. Views aren't counted, so one destroy removes a view
                // however often it was found.
                ++c.refCount;
                found = c.handle;
            } else if (c.kind == 3 && c.viewKey == request.viewKey) {
                found = c.handle;
            }
            if (found) break;
        }
        if (!found) {
            found = CreateRecord(request);
            if (request.kind == 3) {
                // A new view needs a parent document: an existing one with the same group and key
                // gains a reference, otherwise one is created holding its first.
                QxContextRequest document;
                document.owner = request.owner;
                document.kind = 2;
                document.documentKey = request.documentKey;
                int parent = 0;
                for (Context& c : m_contexts)
                    if (c.handle && c.kind == 2 && c.owner == request.owner && c.documentKey == request.documentKey) {
                        parent = c.handle;
                        ++c.refCount;
                        break;
                    }
                if (!parent) parent = CreateRecord(document);
                // Looked up by handle again because creating the document may have moved the
                // contexts.
                Get(found)->parent = parent;
            }
        }
        request.handle = found;
        Context* context = Get(found);
        // Preset word i belongs to word i of the requesting group: for group 3 and i = 1 the key
        // is 0x00030001. Words the table doesn't describe are skipped.
        for (int i = 0; i < request.presetCount && request.presetWords; ++i) {
            int j = -1;
            for (std::size_t d = 0; d < m_descriptorKeys.size(); ++d)
                if (m_descriptorKeys[d] == ((request.owner << 16) | static_cast<std::uint32_t>(i))) j = static_cast<int>(d);
            if (j < 0) continue;
            Context* target = context;
            // Puts each word where Route would look for it: main, the parent document or the view
            // itself.
            if (request.kind == 3) {
                int kind = static_cast<int>(m_descriptorKinds[j]);
                target = kind == 1 ? Get(m_nMainContext) : kind == 2 ? Get(context->parent) : context;
            }
            // Presets add bits; those already set in a found context stay.
            if (target) target->words[j] |= request.presetWords[i];
        }
        // Must follow the presets, which don't touch m_combined; the rebuild during activation
        // brings them in.
        ActivateContext(found, true);
        return found;
    } catch (...) {
        return 0;
    }
}

// Activating a context switches off the others of the same group and kind. A view takes its parent
// document with it. The combined words are rebuilt and a refresh is requested, even during a
// batch.
void CQxCmdStatus::ActivateContext(int handle, bool on) {
    Context* c = Get(handle);
    if (!c) return;
    c->active = on;
    if (on) {
        if (c->kind == 3 && c->owner == m_libraryGroup) m_nActiveView = handle;
        for (Context& other : m_contexts)
            if (other.handle && other.handle != handle && other.owner == c->owner && other.kind == c->kind)
                other.active = false;
    } else if (c->owner == m_libraryGroup) {
        if (c->kind == 3 && m_nActiveView == handle) {
            m_nActiveView = 0;
            for (Context& other : m_contexts)
                if (other.handle && other.handle != handle && other.active && other.kind == 3 && other.owner == c->owner) {
                    m_nActiveView = other.handle;
                    break;
                }
        } else if (c->kind == 2) {
            // A document can't be switched off while an active view still shows it, so the flag is
            // set again.
            for (Context& other : m_contexts)
                if (other.handle && other.active && other.kind == 3 && other.owner == c->owner &&
                    other.documentKey == c->documentKey)
                    c->active = true;
        }
    }
    // One level deep, as documents have no parent. It comes before the rebuild so that the
    // combined words include the parent's new state.
    if (c->kind == 3 && c->parent) {
        Context* parent = Get(c->parent);
        if (parent && parent->active != c->active) ActivateContext(c->parent, c->active);
    }
    RebuildCombined();
    RefreshCommandUI(kChanged);
}

// The combined words are the OR of the active contexts: 0x1 in one and 0x4 in another give 0x5.
// m_queried is reset because dynamic answers may differ with other contexts active.
void CQxCmdStatus::RebuildCombined() {
    std::fill(m_combined.begin(), m_combined.end(), 0u);
    m_queried = 0;
    for (const Context& c : m_contexts)
        if (c.handle && c.active)
            for (std::size_t j = 0; j < m_combined.size(); ++j) m_combined[j] |= c.words[j];
}

// Removes a view or main context at once, a document when its last reference goes. A view also
// releases its parent: with two views on one document the count falls from 2 to 1, then to 0 with
// the second view.
void CQxCmdStatus::DestroyContext(int handle) {
    Context* c = Get(handle);
    if (!c || !IsAttached()) return;
    // A document is left active here because others may still refer to it.
    if (handle != m_nMainContext && c->active && c->kind != 2) ActivateContext(handle, false);
    // Fetched again, since the refresh above runs program hooks that may add contexts and move the
    // array.
    c = Get(handle);
    int parent = c->kind == 3 ? c->parent : 0;
    if (c->kind == 2 && --c->refCount > 0) return;
    if (c->kind == 2 && c->active) {
        c->active = false;
        RebuildCombined();
    }
    *c = Context();
    --m_nLive;
    if (m_nActiveView == handle) m_nActiveView = 0;
    if (parent) DestroyContext(parent);
}

// A non-null owner holds back one part of the refresh. The previous owner is returned so the
// caller can restore it. Freeing a slot other than kSlotA refreshes, to catch up on what was
// skipped.
void* CQxCmdStatus::SetSuppression(Slot slot, void* owner) {
    void* previous = m_slots[slot];
    m_slots[slot] = owner;
    if (!owner && previous && slot != kSlotA) RefreshCommandUI(kChanged);
    return previous;
}

// Clearing m_queried at both ends makes each update ask for dynamic conditions anew.
void CQxCmdStatus::SetInUpdate(bool on) {
    m_bInUpdate = on;
    m_queried = 0;
}

std::uint32_t CQxCmdStatus::DynamicBit(std::uint32_t id) const {
    for (std::size_t i = 0; i < m_dynamic.size(); ++i)
        if (m_dynamic[i] == id) return 1u << i;
    return 0;
}

// Asks for the requested dynamic conditions not yet answered; does nothing without an active view.
// If bits 0 and 1 are wanted and the query for bit 0 reports both, bit 1 isn't asked separately.
void CQxCmdStatus::ComputeDynamic(std::uint32_t requested) {
    if (!m_nActiveView) return;
    std::uint32_t wanted = requested & ~m_queried;
    // Marked before the queries run, so a nested evaluation from the hook doesn't ask for the same
    // conditions again.
    m_queried |= wanted;
    for (std::size_t i = 0; i < m_dynamic.size() && wanted; ++i) {
        if (!(wanted & (1u << i))) continue;
        std::uint32_t reported = 0;
        QueryDynamicCondition(m_dynamic[i], reported);
        reported |= 1u << i;
        m_queried |= reported;
        wanted &= ~reported;
    }
}

// Outside an update the conditions are recomputed first, with the update flag on so the hook's
// changes don't refresh. Inside one that step is skipped, so a pass over a whole menu doesn't
// repeat it for each item. A mask without words means available.
int CQxCmdStatus::EvaluateMask(const QxMaskRecord& mask) {
    if (!m_bInUpdate) {
        SetInUpdate(true);
        RecomputeConditions();
        SetInUpdate(false);
    }
    ComputeDynamic(mask.dynamicBits);
    if (!mask.words) return 1;
    // One common bit is enough to refuse: combined 0x5 and mask 0x4 give 0. The mask must have as
    // many words as m_combined.
    for (std::size_t j = 0; j < m_combined.size(); ++j)
        if (m_combined[j] & mask.words[j]) return 0;
    return 1;
}

int CQxCmdStatus::QueryCommand(UINT id) {
    if (!IsCommandId(id)) return 2;
    if (!m_pInfo) return 4;
    int index = m_pInfo->IndexOfCommand(id);
    if (index < 0) return 4;
    QxMaskRecord mask;
    m_pInfo->GetMaskRecord(index, mask);
    return EvaluateMask(mask);
}

// Tests only the conditions recorded at attach time, not the current state as EvaluateMask does.
int CQxCmdStatus::IsInstalledCommand(const std::uint32_t* maskWords) const {
    if (!maskWords) return 1;
    for (std::uint32_t id : m_setupExcluded) {
        if (!id) break;
        int word = Descriptor(id);
        if (word >= 0 && (maskWords[word] >> (((id & 0xFFFF) - 1) & 31)) & 1) return 0;
    }
    return 1;
}

// Returns changed as given when it is skipped, and 0 once the refresh is done. The order counts:
// conditions first, then the dynamic ones, then the menus and guide that query them.
int CQxCmdStatus::RefreshCommandUI(int changed) {
    if (!m_nMainContext || m_bInUpdate || !changed) return changed;
    SetInUpdate(true);
    RecomputeConditions();
    ++m_nRefreshes;
    ComputeDynamic(~0u);
    UpdateMenuBar();
    if (!m_slots[kSlotKeyGuide] && m_pKeyTable) m_pKeyTable->UpdateGuideState();
    AfterRefresh();
    SetInUpdate(false);
    return 0;
}

IQxStatusCallback* CQxCmdStatus::ActiveViewCallback() const {
    const Context* view = Get(m_nActiveView);
    return view ? view->callback : nullptr;
}

// Answers both conditions from one callback call, so both are reported. Answer 1 clears both, 2
// clears the first and sets the second; any other answer, a failure or a missing callback sets
// both. The changes don't refresh because this runs in the middle of an evaluation.
void CQxCmdStatus::QueryDynamicCondition(std::uint32_t id, std::uint32_t& reported) {
    std::uint32_t first = GetStateId(3), second = GetStateId(4);
    if (!id || (id != first && id != second)) return;
    IQxStatusCallback* callback = ActiveViewCallback();
    long answer = 0;
    bool ok = callback && callback->Invoke(1, nullptr, &answer) == 0;
    bool setFirst = !(ok && (answer == 1 || answer == 2));
    bool setSecond = !(ok && answer == 1);
    ChangeBit(m_nMainContext, first, setFirst, false);
    ChangeBit(m_nMainContext, second, setSecond, false);
    reported |= DynamicBit(first) | DynamicBit(second);
}

const std::uint32_t* CQxCmdStatus::GetSetupConditionList() { return kEmptyList; }
const std::uint32_t* CQxCmdStatus::GetDynamicConditionList() { return kEmptyList; }

// The first state found set decides, so the order of the tests is a priority. A state whose id is
// 0 counts as unset; with the base GetStateId an active view therefore gives 1.
int CQxCmdStatus::GetViewState() {
    if (!m_nActiveView) return 0;
    auto test = [this](int state) { std::uint32_t id = GetStateId(state); return id && IsConditionSet(id); };
    if (test(6)) return 4;
    if (test(9)) return 2;
    if (test(10)) return 6;
    if (test(11)) return 7;
    if (test(12)) return 8;
    if (test(8)) return 3;
    if (test(7)) return 5;
    return test(5) ? 0 : 1;
}

// Value 1 marks this view and sets the second condition if each library view is now marked. Values
// 0, 2, 3 and 4 clear both; others change nothing. This view has to be marked before the loop, or
// it would make the result false itself.
void CQxCmdStatus::ApplyViewState(Context& context, int value) {
    std::uint32_t one = GetStateId(1), all = GetStateId(2);
    int handle = context.handle;
    bool refresh = !m_bBatch;
    if (value == 0 || value == 2 || value == 3 || value == 4) {
        ChangeBit(handle, one, false, refresh);
        ChangeBit(handle, all, false, refresh);
    } else if (value == 1) {
        ChangeBit(handle, one, true, refresh);
        bool every = true;
        for (const Context& c : m_contexts)
            if (c.handle && c.kind == 3 && c.owner == m_libraryGroup && !TestConditionIn(c.handle, one)) every = false;
        ChangeBit(handle, all, every, refresh);
    }
}

// Type 0 refreshes, type 1 stores the flag and activates on nonzero, type 2 passes the flag on as
// a view state. A zero flag of type 1 doesn't deactivate. The first context with this window is
// the one used, and the loop ends there because the calls may change the context array.
void CQxCmdStatus::OnViewEvent(int type, int flag, const void* window) {
    if (!IsAttached()) return;
    if (type == 0) {
        RefreshCommandUI(kChanged);
        return;
    }
    for (Context& c : m_contexts) {
        if (!c.handle || c.windowKey != window) continue;
        if (type == 1) {
            c.viewFlag = flag;
            if (flag) ActivateContext(c.handle, true);
        } else if (type == 2) {
            ApplyViewState(c, flag);
        }
        return;
    }
}

// Sets the condition when the stored value is 0 or can't be read, after trying the fallback name.
// With the first name absent and the fallback at 1, the condition is cleared. Meant to be called
// from ReadSetupState, while Attach holds the key open.
void CQxCmdStatus::ReadSetupValue(const char* name, const char* fallback, std::uint32_t condition) {
    std::int32_t value = 0;
    if (m_setupKey && name && qn::misc::GetUserInt(m_setupKey, nullptr, name, &value) != 0) value = 0;
    if (m_setupKey && fallback && value == 0 && qn::misc::GetUserInt(m_setupKey, nullptr, fallback, &value) != 0)
        value = 0;
    ChangeBit(m_nMainContext, condition, value == 0, false);
}

std::wstring CQxCmdStatus::GetVariantText(unsigned number) const {
    const wchar_t* text = m_pInfo ? m_pInfo->GetVariantText(number) : nullptr;
    return text ? text : L"";
}

bool CQxCmdStatus::UpdateWindowSubmenu(HMENU submenu) { return AnyItemEnabled(submenu); }

// Returns 1 for enabled and 0 for greyed. Ids outside the command range keep their present state;
// unknown commands (answer 4) are greyed. With computeOnly the menu isn't touched.
int CQxCmdStatus::UpdateMenuItem(HMENU menu, int position, bool computeOnly) {
    UINT id = GetMenuItemID(menu, position);
    UINT state = GetMenuState(menu, position, MF_BYPOSITION);
    bool greyed = (state & MF_GRAYED) != 0;
    int result = greyed ? 0 : 1;
    if (id != static_cast<UINT>(-1) && IsCommandId(id & 0xFFFF)) {
        int answer = QueryCommand(id & 0xFFFF);
        result = answer == 2 ? result : answer == 1 ? 1 : 0;
    }
    if (!computeOnly && greyed != (result == 0))
        EnableMenuItem(menu, position, MF_BYPOSITION | (result ? MF_ENABLED : MF_GRAYED));
    return result;
}

// Stops at the first enabled item, searching submenus too, and changes nothing in the menu. An
// empty popup counts as disabled.
bool CQxCmdStatus::AnyItemEnabled(HMENU popup) {
    int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        if (GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR) continue;
        if (HMENU sub = GetSubMenu(popup, i)) {
            if (AnyItemEnabled(sub)) return true;
        } else if (UpdateMenuItem(popup, i, true)) {
            return true;
        }
    }
    return false;
}

// Cuts the old text at the tab and appends the current keys, so names don't pile up with repeated
// calls. Returns true only if the text differs, which spares the caller a needless ModifyMenuW.
bool CQxCmdStatus::GetMenuItemText(HMENU menu, int position, std::wstring& text) {
    UINT id = GetMenuItemID(menu, position) & 0xFFFF;
    if (!m_pKeyTable || !IsCommandId(id)) return false;
    wchar_t buffer[257] = {};
    GetMenuStringW(menu, position, buffer, 256, MF_BYPOSITION);
    std::wstring old = buffer;
    std::wstring label = old.substr(0, old.find(L'\t'));
    std::wstring keys;
    m_pKeyTable->GetKeyNames(GetKeyCommand(id), keys, 15, -1);
    text = keys.empty() ? label : label + L"\t" + keys;
    return text != old;
}

void CQxCmdStatus::UpdateMenu(HMENU popup) {
    if (!popup) return;
    bool wasInUpdate = m_bInUpdate;
    // Keeps RecomputeConditions from running for each item; the popup shows the conditions as they
    // stand. An update already under way is left for its starter to end.
    if (!wasInUpdate) SetInUpdate(true);
    int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        UINT state = GetMenuState(popup, i, MF_BYPOSITION);
        if (state & MF_SEPARATOR) continue;
        if (HMENU sub = GetSubMenu(popup, i)) {
            EnableMenuItem(popup, i, MF_BYPOSITION | (AnyItemEnabled(sub) ? MF_ENABLED : MF_GRAYED));
            continue;
        }
        UpdateMenuItem(popup, i, false);
        std::wstring text;
        if (GetMenuItemText(popup, i, text)) {
            UINT id = GetMenuItemID(popup, i);
            // Read again because UpdateMenuItem may have changed the greying. ModifyMenuW replaces
            // the flags, so a check mark would be lost if it weren't passed along.
            UINT flags = GetMenuState(popup, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            ModifyMenuW(popup, i, MF_BYPOSITION | MF_STRING | flags, id, text.c_str());
        }
    }
    if (!wasInUpdate) SetInUpdate(false);
}

// Leaves the bar alone in view state 5, without a main window or while kSlotMenuBar is held.
// Popups are greyed when nothing in them is enabled; their own items are updated in UpdateMenu.
void CQxCmdStatus::UpdateMenuBar() {
    if (GetViewState() == 5 || !m_hMainWindow || m_slots[kSlotMenuBar]) return;
    HMENU bar = GetMenu(m_hMainWindow);
    if (!bar) return;
    bool changed = false;
    int count = GetMenuItemCount(bar);
    HMENU windowMenu = GetWindowSubmenu(bar);
    for (int i = 0; i < count; ++i) {
        UINT state = GetMenuState(bar, i, MF_BYPOSITION);
        if (HMENU sub = GetSubMenu(bar, i)) {
            bool enable = sub == windowMenu ? UpdateWindowSubmenu(sub) : AnyItemEnabled(sub);
            // Equality means a mismatch here: the popup should be enabled but is greyed, or the
            // reverse.
            if (enable == ((state & MF_GRAYED) != 0)) {
                EnableMenuItem(bar, i, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
                changed = true;
            }
        } else if (!(state & MF_SEPARATOR) && !m_slots[kSlotMenuItems]) {
            bool before = (state & MF_GRAYED) != 0;
            UpdateMenuItem(bar, i, false);
            changed |= before != ((GetMenuState(bar, i, MF_BYPOSITION) & MF_GRAYED) != 0);
        }
    }
    // Windows doesn't repaint a changed menu bar by itself, and redrawing it only on a change
    // avoids flicker.
    if (changed) DrawMenuBar(m_hMainWindow);
}
