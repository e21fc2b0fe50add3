/*
 * Finds the framework object for a Windows handle and keeps the state that belongs to a module or
 * to a thread. A lookup goes from the thread's state to a handle map created on first use, which
 * answers with a permanent object, then a cached temporary one, then a new one from the caller's
 * factory. Instance, resource and application queries go through the thread's current module
 * state, which CFwModuleStateScope swaps for a while and which falls back to the application's own
 * state.
 */
#include "framework/FwState.h"

#include "framework/FwObject.h"

// ---------------------------------------------------------------------------

CFwHandleMap::~CFwHandleMap() {
    // Objects in the permanent map are not owned here, so they are left alone.
    DeleteTemporaries();
}

CFwObject* CFwHandleMap::FromHandle(HANDLE handle, const FwHandleMapTraits& traits) {
    if (!handle) {
        return nullptr;
    }
    if (CFwObject* permanent = LookupPermanent(handle)) {
        return permanent;
    }
    if (CFwObject* temporary = LookupTemporary(handle)) {
        return temporary;
    }
    CFwObject* object = traits.createTemporary(handle);
    if (object) {
        // The deleter is stored beside the object, so a later clean-up needs no traits from the
        // caller.
        m_temporary[handle] = Temporary{object, traits.deleteTemporary};
    }
    return object;
}

CFwObject* CFwHandleMap::LookupPermanent(HANDLE handle) const {
    auto it = m_permanent.find(handle);
    return it == m_permanent.end() ? nullptr : it->second;
}

CFwObject* CFwHandleMap::LookupTemporary(HANDLE handle) const {
    auto it = m_temporary.find(handle);
    return it == m_temporary.end() ? nullptr : it->second.object;
}

// A second call for the same handle replaces the entry. A temporary object for it stays cached but
// hidden, because FromHandle asks the permanent map first.
void CFwHandleMap::SetPermanent(HANDLE handle, CFwObject* object) {
    if (handle) {
        m_permanent[handle] = object;
    }
}

void CFwHandleMap::RemoveHandle(HANDLE handle) {
    m_permanent.erase(handle);
}

void CFwHandleMap::DeleteTemporaries() {
    // Deleting an object may look handles up again; work on a detached list.
    auto doomed = std::move(m_temporary);
    // A moved-from map has unspecified contents; clearing it makes sure that lookups during the
    // deletions start from an empty map.
    m_temporary.clear();
    for (auto& entry : doomed) {
        entry.second.deleteTemporary(entry.second.object);
    }
}

// ---------------------------------------------------------------------------

CFwHandleMap& FwThreadState::HandleMap(FwHandleKind kind) {
    // A reference to the slot, so the new map is stored in m_maps itself.
    CFwHandleMap*& map = m_maps[static_cast<int>(kind)];
    if (!map) {
        map = new CFwHandleMap;
    }
    return *map;
}

void FwThreadState::DeleteTemporaryObjects() {
    if (m_nTempMapLock > 0) {
        return;
    }
    for (CFwHandleMap* map : m_maps) {
        if (map) {
            map->DeleteTemporaries();
        }
    }
}

FwThreadState::~FwThreadState() {
    for (CFwHandleMap*& map : m_maps) {
        delete map;
        map = nullptr;
    }
}

FwModuleState* FwAppModuleState() {
    // Built on the first call, so start-up code in other translation units may use it in any
    // order.
    static FwModuleState state;
    return &state;
}

FwThreadState* FwGetThreadState() {
    thread_local FwThreadState state;
    return &state;
}

FwModuleState* FwGetModuleState() {
    FwModuleState* current = FwGetThreadState()->m_pModuleState;
    return current ? current : FwAppModuleState();
}

HINSTANCE FwGetInstanceHandle() {
    FwModuleState* state = FwGetModuleState();
    if (!state->m_hCurrentInstanceHandle) {
        state->m_hCurrentInstanceHandle = ::GetModuleHandleW(nullptr);
    }
    return state->m_hCurrentInstanceHandle;
}

HINSTANCE FwGetResourceHandle() {
    FwModuleState* state = FwGetModuleState();
    return state->m_hCurrentResourceHandle ? state->m_hCurrentResourceHandle : FwGetInstanceHandle();
}

void FwSetResourceHandle(HINSTANCE resources) {
    FwGetModuleState()->m_hCurrentResourceHandle = resources;
}

CFwWinApp* FwGetApp() {
    return FwGetModuleState()->m_pCurrentWinApp;
}

const char* FwGetAppName() {
    return FwGetModuleState()->m_lpszCurrentAppName;
}

BOOL FwRunsInDll() {
    return FALSE;
}

HINSTANCE FwFindResourceInstance(LPCSTR name, LPCSTR type) {
    HINSTANCE resources = FwGetResourceHandle();
    if (::FindResourceA(resources, name, type)) {
        return resources;
    }
    // The second search is skipped when both handles name the same module.
    HINSTANCE instance = FwGetInstanceHandle();
    if (instance != resources && ::FindResourceA(instance, name, type)) {
        return instance;
    }
    return nullptr;
}

void FwHoldTemporaryObjects() {
    ++FwGetThreadState()->m_nTempMapLock;
}

void FwReleaseTemporaryObjects() {
    FwThreadState* state = FwGetThreadState();
    // A release without a matching hold is ignored, which keeps the count from going negative.
    if (state->m_nTempMapLock > 0) {
        --state->m_nTempMapLock;
    }
}

// m_pPrevious is read through m_pThreadState, so the declaration order of the two members matters.
// A null state selects the application's.
CFwModuleStateScope::CFwModuleStateScope(FwModuleState* state)
    : m_pThreadState(FwGetThreadState()), m_pPrevious(m_pThreadState->m_pModuleState) {
    m_pThreadState->m_pModuleState = state;
}

CFwModuleStateScope::~CFwModuleStateScope() {
    m_pThreadState->m_pModuleState = m_pPrevious;
}
