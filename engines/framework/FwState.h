#pragma once
// Module state (one per module: instance, resources, application, class list)
// and thread state (main window, current message, handle maps, tool tips).
#include <unordered_map>
#include <windows.h>

class CFwObject;
class CFwWnd;
class CFwWinApp;
class CFwUiThread;
struct CFwRuntimeClass;

// ---------------------------------------------------------------------------
// Handle maps: handle -> framework object. Permanent entries are made by
// create/attach/subclass and removed at destruction/detach; a lookup of a
// handle without one gives a temporary object, made by the caller's factory,
// that lives until the next idle clean-up (unless the temporary maps are held).

struct FwHandleMapTraits {
    // Makes a temporary object that wraps the handle.
    CFwObject* (*createTemporary)(HANDLE handle);
    // Lets go of the handle (without destroying it) and deletes the object.
    void (*deleteTemporary)(CFwObject* object);
};

enum class FwHandleKind { Window, Menu, DC, GdiObject, ImageList, Count };

class CFwHandleMap {
public:
    CFwHandleMap() = default;
    ~CFwHandleMap();
    CFwHandleMap(const CFwHandleMap&) = delete;
    CFwHandleMap& operator=(const CFwHandleMap&) = delete;

    // Permanent object, else temporary object (made with traits when new).
    // Null for a null handle or when the factory gives none.
    CFwObject* FromHandle(HANDLE handle, const FwHandleMapTraits& traits);
    CFwObject* LookupPermanent(HANDLE handle) const;
    CFwObject* LookupTemporary(HANDLE handle) const;

    void SetPermanent(HANDLE handle, CFwObject* object);
    void RemoveHandle(HANDLE handle);  // the permanent entry

    // Deletes every temporary object (through its traits).
    void DeleteTemporaries();
    size_t TemporaryCount() const { return m_temporary.size(); }
    size_t PermanentCount() const { return m_permanent.size(); }

private:
    struct Temporary {
        CFwObject* object;
        void (*deleteTemporary)(CFwObject*);
    };
    std::unordered_map<HANDLE, CFwObject*> m_permanent;
    std::unordered_map<HANDLE, Temporary> m_temporary;
};

// ---------------------------------------------------------------------------

struct FwModuleState {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CFwWinApp* m_pCurrentWinApp = nullptr;
    const char* m_lpszCurrentAppName = nullptr;
    CFwRuntimeClass* m_pClassList = nullptr;   // linked through m_pNextClass
    DWORD m_fRegisteredClasses = 0;             // window classes registered so far (bits)
    DWORD m_fDeferredRegistration = 0;          // classes registered on first need (bits)
    BYTE m_bFlagByte = 0;                       // set by the program at load; not read
    WORD m_wFlagWord = 0;                       // set by the program at load; not read
};

struct FwThreadState {
    FwModuleState* m_pModuleState = nullptr;   // current module state (null = the application's)
    CFwUiThread* m_pCurrentThread = nullptr;
    CFwWnd* m_pMainWnd = nullptr;               // the thread's main window
    MSG m_msgCur{};                             // message being dispatched by the loop
    MSG m_lastSentMsg{};                        // message in the window procedure (for Default)

    // Window creation hook.
    CFwWnd* m_pWndInit = nullptr;
    HHOOK m_hHookOldCbtFilter = nullptr;
    HHOOK m_hHookOldMsgFilter = nullptr;

    // Command routing context.
    CFwWnd* m_pRoutingFrame = nullptr;
    CFwWnd* m_pRoutingView = nullptr;

    // Tool tips and fly-by status.
    CFwWnd* m_pToolTip = nullptr;
    CFwWnd* m_pLastHit = nullptr;
    INT_PTR m_nLastHit = -1;
    UINT m_nLastStatus = 0;          // last fly-by status command
    CFwWnd* m_pLastStatus = nullptr; // its owner bar or view

    int m_nTempMapLock = 0;

    CFwHandleMap& HandleMap(FwHandleKind kind);
    // Deletes the temporary objects of every map unless they are held.
    void DeleteTemporaryObjects();

    ~FwThreadState();

private:
    CFwHandleMap* m_maps[static_cast<int>(FwHandleKind::Count)] = {};
};

FwModuleState* FwAppModuleState();       // the application's module state
FwModuleState* FwGetModuleState();       // the current one of this thread
FwThreadState* FwGetThreadState();

HINSTANCE FwGetInstanceHandle();         // the program module when never set
HINSTANCE FwGetResourceHandle();         // falls back to the instance handle
void FwSetResourceHandle(HINSTANCE resources);
CFwWinApp* FwGetApp();
const char* FwGetAppName();
BOOL FwRunsInDll();                      // FALSE: the framework is linked into a program

// The module (resource module, then instance) that holds the resource, or null.
HINSTANCE FwFindResourceInstance(LPCSTR name, LPCSTR type);

// Temporary objects stay valid while held (counted).
void FwHoldTemporaryObjects();
void FwReleaseTemporaryObjects();

// Makes a module state current for the scope and restores the previous one
// on every exit path.
class CFwModuleStateScope {
public:
    explicit CFwModuleStateScope(FwModuleState* state);
    ~CFwModuleStateScope();
    CFwModuleStateScope(const CFwModuleStateScope&) = delete;
    CFwModuleStateScope& operator=(const CFwModuleStateScope&) = delete;

private:
    FwThreadState* m_pThreadState;
    FwModuleState* m_pPrevious;
};
