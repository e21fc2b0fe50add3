/*
 * Finds handlers in static tables chained from the most derived class to its bases, and calls them
 * through one generic member pointer cast back to the type that the entry's signature names.
 * OnCmdMsg turns an id and a routing code into a table lookup, then either reports the match or
 * calls it; DoUpdate relies on both ways to set the state of a menu item or control. Interface
 * lookup walks its own tables in the same order, and there an entry gives the offset of an object
 * embedded in the target.
 */
#include "framework/FwCmdTarget.h"

#include "framework/FwMenu.h"
#include "framework/FwWinApp.h"
#include "framework/FwWnd.h"

FW_IMPLEMENT_DYNAMIC(CFwCmdTarget, CFwObject)

// The root maps: no base, no entries.
const FwMsgMapEntry CFwCmdTarget::messageEntries_[] = {{0, 0, 0, 0, FwSig_end, nullptr, nullptr}};
const FwInterfaceMapEntry CFwCmdTarget::interfaceEntries_[] = {{nullptr, 0}};

const FwMsgMap* CFwCmdTarget::GetThisMessageMap() {
    static const FwMsgMap map = {nullptr, messageEntries_};
    return &map;
}

const FwMsgMap* CFwCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const FwInterfaceMap* CFwCmdTarget::GetThisInterfaceMap() {
    static const FwInterfaceMap map = {nullptr, interfaceEntries_};
    return &map;
}

const FwInterfaceMap* CFwCmdTarget::GetInterfaceMap() const {
    return GetThisInterfaceMap();
}

// ---------------------------------------------------------------------------

const FwMsgMapEntry* CFwCmdTarget::FindMessageEntry(const FwMsgMap* map, UINT msg, UINT code, UINT id) {
    // A null base getter marks the root map and ends the walk. Order within a table matters: a
    // range listed ahead of a single id inside it hides that id.
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const FwMsgMapEntry* e = map->lpEntries; e->nSig != FwSig_end; ++e) {
            if (e->nMessage == msg && e->nCode == code && id >= e->nID && id <= e->nLastID) {
                return e;
            }
        }
    }
    return nullptr;
}

BOOL CFwCmdTarget::DispatchCmdMsg(CFwCmdTarget* target, UINT id, int code, const FwMsgMapEntry* entry,
                                  void* extra) {
    FW_PMSG pfn = entry->pfn;
    // Handlers returning void count as having handled the command; those returning BOOL decide for
    // themselves, and FALSE lets the caller try elsewhere.
    switch (entry->nSig) {
    case FwSig_vv:
        (target->*pfn)();
        return TRUE;
    case FwSig_bv:
        return (target->*reinterpret_cast<FwMemberFn<BOOL()>>(pfn))();
    case FwSig_vid:
        (target->*reinterpret_cast<FwMemberFn<void(UINT)>>(pfn))(id);
        return TRUE;
    case FwSig_bid:
        return (target->*reinterpret_cast<FwMemberFn<BOOL(UINT)>>(pfn))(id);
    case FwSig_cmdui: {
        auto* cmdUI = static_cast<CFwCmdUI*>(extra);
        // Cleared first so that only this handler's own ContinueRouting call counts, and cleared
        // again afterwards so the request does not reach the next target with the flag set.
        cmdUI->m_bContinueRouting = FALSE;
        (target->*reinterpret_cast<FwMemberFn<void(CFwCmdUI*)>>(pfn))(cmdUI);
        BOOL handled = !cmdUI->m_bContinueRouting;
        cmdUI->m_bContinueRouting = FALSE;
        return handled;
    }
    case FwSig_notify:
    case FwSig_notify_id:
    case FwSig_notify_bid:
    case FwSig_bnotify: {
        auto* notify = static_cast<FwNotify*>(extra);
        // Without the extra data there is no NMHDR to pass on, so the notification counts as
        // unhandled.
        if (!notify) {
            return FALSE;
        }
        if (entry->nSig == FwSig_notify) {
            (target->*reinterpret_cast<FwMemberFn<void(NMHDR*, LRESULT*)>>(pfn))(notify->pNMHDR, notify->pResult);
            return TRUE;
        }
        if (entry->nSig == FwSig_bnotify) {
            return (target->*reinterpret_cast<FwMemberFn<BOOL(NMHDR*, LRESULT*)>>(pfn))(notify->pNMHDR,
                                                                                      notify->pResult);
        }
        if (entry->nSig == FwSig_notify_id) {
            (target->*reinterpret_cast<FwMemberFn<void(UINT, NMHDR*, LRESULT*)>>(pfn))(id, notify->pNMHDR,
                                                                                     notify->pResult);
            return TRUE;
        }
        return (target->*reinterpret_cast<FwMemberFn<BOOL(UINT, NMHDR*, LRESULT*)>>(pfn))(id, notify->pNMHDR,
                                                                                       notify->pResult);
    }
    default:
        (void)code;
        return FALSE;
    }
}

BOOL CFwCmdTarget::OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) {
    if (code == FW_CN_EVENT) {
        return OnEvent(id, static_cast<CFwControlEvent*>(extra), info);
    }
    UINT msg = WM_COMMAND;
    UINT entryCode = static_cast<UINT>(code);
    // The high word tells the two kinds apart. 0x004EFFFE is WM_NOTIFY with code 0xFFFE
    // (NM_CLICK), while the update code -1 has 0xFFFF there and stays a WM_COMMAND lookup with the
    // full value 0xFFFFFFFF, as the map macros store it.
    if (HIWORD(static_cast<DWORD>(code)) == WM_NOTIFY) {
        msg = WM_NOTIFY;
        entryCode = LOWORD(static_cast<DWORD>(code));
    }
    const FwMsgMapEntry* entry = FindMessageEntry(GetMessageMap(), msg, entryCode, id);
    if (!entry) {
        return FALSE;
    }
    if (info) {
        info->pTarget = this;
        info->pmf = entry->pfn;
        return TRUE;
    }
    return DispatchCmdMsg(this, id, code, entry, extra);
}

int CFwCmdTarget::DispatchIdMessage(UINT msg, UINT id, WPARAM wParam) {
    int called = 0;
    // Does not stop at the first match, so handlers of derived classes run before those of their
    // bases. Matching entries with other signatures are skipped and not counted.
    for (const FwMsgMap* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const FwMsgMapEntry* e = map->lpEntries; e->nSig != FwSig_end; ++e) {
            if (e->nMessage != msg || e->nCode != 0 || id < e->nID || id > e->nLastID) {
                continue;
            }
            if (e->nSig == FwSig_vv) {
                (this->*e->pfn)();
                ++called;
            } else if (e->nSig == FwSig_vw) {
                (this->*reinterpret_cast<FwMemberFn<void(WPARAM)>>(e->pfn))(wParam);
                ++called;
            }
        }
    }
    return called;
}

// ---------------------------------------------------------------------------

void CFwCmdTarget::BeginWaitCursor() {
    // Passes 1 where EndWaitCursor passes -1, so the two calls must be paired. Without an
    // application object nothing happens.
    if (CFwWinApp* app = FwGetApp()) {
        app->DoWaitCursor(1);
    }
}

void CFwCmdTarget::EndWaitCursor() {
    if (CFwWinApp* app = FwGetApp()) {
        app->DoWaitCursor(-1);
    }
}

void CFwCmdTarget::RestoreWaitCursor() {
    if (CFwWinApp* app = FwGetApp()) {
        app->DoWaitCursor(0);
    }
}

// ---------------------------------------------------------------------------

DWORD CFwCmdTarget::ComAddRef() {
    return static_cast<DWORD>(::InterlockedIncrement(&m_dwRef));
}

DWORD CFwCmdTarget::ComRelease() {
    // The count is taken into a local because OnLastRelease may delete this object.
    LONG left = ::InterlockedDecrement(&m_dwRef);
    if (left == 0) {
        OnLastRelease();
    }
    return static_cast<DWORD>(left);
}

void CFwCmdTarget::OnLastRelease() {
    // Requires an object made with new; a class with another kind of lifetime must override this.
    delete this;
}

IUnknown* CFwCmdTarget::FindInterface(REFIID iid) {
    // The table offsets are measured from the start of the derived class. Adding them to this
    // pointer works because single inheritance puts both at the same address.
    auto* base = reinterpret_cast<BYTE*>(this);
    const FwInterfaceMapEntry* first = nullptr;
    for (const FwInterfaceMap* map = GetInterfaceMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const FwInterfaceMapEntry* e = map->pEntry; e->piid; ++e) {
            // Remembers the first entry of the most derived table that has one. COM requires
            // IUnknown queries to give the same pointer each time, and this entry provides it when
            // no table lists IUnknown itself.
            if (!first) {
                first = e;
            }
            if (::IsEqualIID(*e->piid, iid)) {
                return reinterpret_cast<IUnknown*>(base + e->nOffset);
            }
        }
    }
    // IUnknown is the first interface the class lists.
    if (first && ::IsEqualIID(iid, IID_IUnknown)) {
        return reinterpret_cast<IUnknown*>(base + first->nOffset);
    }
    return nullptr;
}

HRESULT CFwCmdTarget::ComQueryInterface(REFIID iid, void** ppv) {
    if (!ppv) {
        return E_POINTER;
    }
    IUnknown* found = FindInterface(iid);
    *ppv = found;
    if (!found) {
        return E_NOINTERFACE;
    }
    // The reference is taken on the owner, since the embedded objects forward their counting to
    // it.
    ComAddRef();
    return S_OK;
}

// ---------------------------------------------------------------------------

void CFwCmdUI::Enable(BOOL on) {
    if (m_pMenu) {
        // An item that opens a popup is left unchanged, yet the call still counts as an answer
        // below.
        if (!m_pSubMenu) {
            ::EnableMenuItem(m_pMenu->GetSafeHmenu(), m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
        }
    } else if (m_pOther && FwHwndOf(m_pOther)) {
        HWND hwnd = FwHwndOf(m_pOther);
        // Never leave the focus on a window that becomes disabled.
        if (!on && ::GetFocus() == hwnd) {
            // WM_NEXTDLGCTL with 0 and FALSE moves the focus to the next control. It goes out
            // before the window is disabled, while the focus can still be handed on normally.
            HWND parent = ::GetParent(hwnd);
            if (parent) {
                ::SendMessageW(parent, WM_NEXTDLGCTL, 0, FALSE);
            }
        }
        ::EnableWindow(hwnd, on);
    }
    // Set even when the state stays the same: it tells DoUpdate that a decision was made, so the
    // item is not disabled automatically.
    m_bEnableChanged = TRUE;
}

// A menu item knows only checked and unchecked, so 2 shows as checked there; a button receives the
// value as it is.
void CFwCmdUI::SetCheck(int check) {
    if (m_pMenu) {
        if (!m_pSubMenu) {
            ::CheckMenuItem(m_pMenu->GetSafeHmenu(), m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
        }
    } else if (m_pOther && FwHwndOf(m_pOther)) {
        HWND hwnd = FwHwndOf(m_pOther);
        // Windows that do not report themselves as buttons are skipped, because BM_SETCHECK has
        // meaning only for buttons.
        if (::SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) {
            ::SendMessageW(hwnd, BM_SETCHECK, static_cast<WPARAM>(check), 0);
        }
    }
}

void CFwCmdUI::SetRadio(BOOL on) {
    if (m_pMenu) {
        if (!m_pSubMenu) {
            MENUITEMINFOA info{};
            info.cbSize = sizeof(info);
            // Type and state are read first so that the write below changes just the radio mark
            // and the check bit and keeps the other flags.
            info.fMask = MIIM_FTYPE | MIIM_STATE;
            HMENU menu = m_pMenu->GetSafeHmenu();
            if (::GetMenuItemInfoA(menu, m_nIndex, TRUE, &info)) {
                info.fType |= MFT_RADIOCHECK;
                info.fState = on ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
                ::SetMenuItemInfoA(menu, m_nIndex, TRUE, &info);
            }
        }
        return;
    }
    SetCheck(on ? 1 : 0);
}

void CFwCmdUI::SetText(const char* text) {
    if (!text) {
        text = "";
    }
    if (m_pMenu) {
        if (!m_pSubMenu) {
            HMENU menu = m_pMenu->GetSafeHmenu();
            UINT state = ::GetMenuState(menu, m_nIndex, MF_BYPOSITION);
            // Keeps flags such as grayed and checked but drops those that would stop the item from
            // being a string, as MF_STRING is 0 and cannot override them. For example 0x0109,
            // owner-drawn, checked and grayed, becomes 0x0009.
            state &= ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP | 0xFF00u);
            ::ModifyMenuA(menu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
        }
    } else if (m_pOther && FwHwndOf(m_pOther)) {
        m_pOther->SetWindowText(text);
    }
}

BOOL CFwCmdUI::DoUpdate(CFwCmdTarget* target, BOOL disableIfNoHandler) {
    // An id of 0, as separators have, names no command, so there is nothing to route.
    if (!target || m_nID == 0) {
        return TRUE;
    }
    // Reset for each request, or an Enable call made for an earlier item would count for this one.
    m_bEnableChanged = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, FW_CN_UPDATE_COMMAND_UI, this, nullptr);
    // System commands have no handlers in the maps and stay as they are.
    if (!handled && disableIfNoHandler && !m_bEnableChanged && m_nID < 0xF000) {
        // Passing info makes OnCmdMsg look for a command handler without running it. The item is
        // grayed only when none is found, and the result returned stays that of the update
        // request.
        FwHandlerInfo info;
        if (!target->OnCmdMsg(m_nID, FW_CN_COMMAND, this, &info)) {
            Enable(FALSE);
        }
    }
    return handled;
}
