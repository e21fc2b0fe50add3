#pragma once
// Command targets: message maps chained to the base class's map, command
// routing (OnCmdMsg), update-command-UI objects, the wait cursor and
// interface maps with external reference counting.
#include <cstddef>
#include <windows.h>
#include <unknwn.h>

#include "framework/FwDefs.h"
#include "framework/FwObject.h"
#include "framework/FwState.h"

class CFwCmdTarget;
class CFwCmdUI;
struct CFwControlEvent;
struct FwEventSinkMap;
class CFwWnd;
class CFwMenu;

// One handler pointer type for every entry; the entry's signature says how
// to call it. Single inheritance below CFwCmdTarget keeps this one pointer.
typedef void (CFwCmdTarget::*FW_PMSG)();

// Routing codes of OnCmdMsg besides control notification codes. A WM_NOTIFY
// notification routes with MAKELONG(code, WM_NOTIFY).
#define FW_CN_COMMAND           0
#define FW_CN_UPDATE_COMMAND_UI (-1)
#define FW_CN_NOTIFY(code)      static_cast<int>(MAKELONG(static_cast<WORD>(code), WM_NOTIFY))

// Handler signatures. 12 and 13 keep their numbers: the dialog base walks
// the maps itself for messages 0x3FE/0x3FF and calls these two kinds.
enum FwSig : UINT {
    FwSig_end = 0,
    FwSig_vv = 12,          // void f()
    FwSig_vw = 13,          // void f(WPARAM)
    FwSig_lwl = 20,         // LRESULT f(WPARAM, LPARAM)
    FwSig_vid,              // void f(UINT id)                      command/control id range
    FwSig_bid,              // BOOL f(UINT id)                      command with "handled" result
    FwSig_cmdui,            // void f(CFwCmdUI*)                    update-command-UI
    FwSig_notify,           // void f(NMHDR*, LRESULT*)
    FwSig_notify_id,        // void f(UINT id, NMHDR*, LRESULT*)
    FwSig_notify_bid,       // BOOL f(UINT id, NMHDR*, LRESULT*)   "handled" result
    FwSig_bnotify,          // BOOL f(NMHDR*, LRESULT*)            reflected, "handled" result
    FwSig_bv,               // BOOL f()                              reflected command, "handled" result
    // Typed crackers of standard messages.
    FwSig_is,               // int f(LPCREATESTRUCT)                 WM_CREATE (-1 refuses)
    FwSig_bs,               // BOOL f(LPCREATESTRUCT)                WM_NCCREATE
    FwSig_b_hdc,            // BOOL f(HDC)                           WM_ERASEBKGND
    FwSig_v_uii,            // void f(UINT, int, int)                WM_SIZE
    FwSig_v_ii,             // void f(int, int)                      WM_MOVE
    FwSig_v_uptr,           // void f(UINT_PTR)                      WM_TIMER
    FwSig_v_hwnd,           // void f(HWND)                          WM_SETFOCUS, WM_KILLFOCUS
    FwSig_v_bu,             // void f(BOOL, UINT)                    WM_SHOWWINDOW
    FwSig_v_b,              // void f(BOOL)                          WM_ENABLE
    FwSig_v_upt,            // void f(UINT flags, CFwPoint)          mouse messages
    FwSig_b_ust,            // BOOL f(UINT flags, short delta, CFwPoint)  WM_MOUSEWHEEL
    FwSig_v_uuu,            // void f(UINT ch, UINT repeat, UINT flags)   key messages
    FwSig_v_uuhwnd,         // void f(UINT code, UINT pos, HWND bar)      WM_HSCROLL, WM_VSCROLL
    FwSig_b_hwnduu,         // BOOL f(HWND, UINT hit, UINT msg)     WM_SETCURSOR
    FwSig_v_hwndpt,         // void f(HWND, CFwPoint)               WM_CONTEXTMENU
    FwSig_u_pt,             // LRESULT f(CFwPoint)                   WM_NCHITTEST
    FwSig_v_hmenuub,        // void f(HMENU, UINT index, BOOL sys)  WM_INITMENUPOPUP
    FwSig_v_idraw,          // void f(int id, LPDRAWITEMSTRUCT)     WM_DRAWITEM
    FwSig_v_imeasure,       // void f(int id, LPMEASUREITEMSTRUCT)  WM_MEASUREITEM
    FwSig_v_uhwndb,         // void f(UINT state, HWND other, BOOL minimized)  WM_ACTIVATE
    FwSig_v_ul,             // void f(UINT, LPARAM)                 WM_SYSCOMMAND
    FwSig_u_v,              // UINT f()                              WM_GETDLGCODE
    FwSig_hbr_ctl,          // HBRUSH f(HDC, HWND, UINT ctlType)    WM_CTLCOLOR (parent)
    FwSig_hbr_rctl,         // HBRUSH f(HDC, UINT ctlType)          reflected WM_CTLCOLOR (child)
    FwSig_v_hdrop,          // void f(HDROP)                         WM_DROPFILES
    FwSig_v_mmi,            // void f(MINMAXINFO*)                   WM_GETMINMAXINFO
    FwSig_v_wpos,           // void f(WINDOWPOS*)                    WM_WINDOWPOSCHANGED/-ING
    FwSig_b_help,           // BOOL f(HELPINFO*)                     WM_HELP
    FwSig_v_uul,            // void f(UINT, UINT, LPARAM)           WM_PARENTNOTIFY (event, id, lParam)
};

struct FwMsgMapEntry {
    UINT nMessage;          // window message, WM_COMMAND or WM_NOTIFY; 0xC000 for registered
    UINT nCode;             // notification or routing code
    UINT nID;               // first control/command id
    UINT nLastID;           // last id (== nID for single ids)
    UINT nSig;              // FwSig
    const UINT* pnRegMsg;   // registered message number (nMessage == FW_REGISTERED_MESSAGE)
    FW_PMSG pfn;
};
#define FW_REGISTERED_MESSAGE 0xC000u

struct FwMsgMap {
    const FwMsgMap* (*pfnGetBaseMap)();
    const FwMsgMapEntry* lpEntries;
};

// What OnCmdMsg reports instead of calling when asked for a handler.
struct FwHandlerInfo {
    CFwCmdTarget* pTarget = nullptr;
    FW_PMSG pmf = nullptr;
};

// Extra data of a WM_NOTIFY routed through OnCmdMsg.
struct FwNotify {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// ---------------------------------------------------------------------------
// Interface maps: IID -> offset of an embedded interface object.
struct FwInterfaceMapEntry {
    const IID* piid;        // null ends the table
    std::size_t nOffset;
};
struct FwInterfaceMap {
    const FwInterfaceMap* (*pfnGetBaseMap)();
    const FwInterfaceMapEntry* pEntry;
};

class CFwCmdTarget : public CFwObject {
    FW_DECLARE_DYNAMIC(CFwCmdTarget)
public:
    CFwCmdTarget() = default;
    ~CFwCmdTarget() override = default;

    // Routes a command, an update request (extra = CFwCmdUI*), a control
    // notification or a WM_NOTIFY (extra = FwNotify*) through this target's
    // map. With info it only reports the handler it would call.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info);

    // Calls every entry of the class chain for msg with code 0 and an id
    // range holding id (signatures 12 and 13). Returns the number called.
    int DispatchIdMessage(UINT msg, UINT id, WPARAM wParam);

    // Wait cursor, counted on the application.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // External reference counting and interface lookup.
    DWORD ComAddRef();
    DWORD ComRelease();
    HRESULT ComQueryInterface(REFIID iid, void** ppv);
    // The embedded interface for iid (not AddRef'ed), or null.
    IUnknown* FindInterface(REFIID iid);
    // Called when the reference count falls to 0; the default deletes the object.
    virtual void OnLastRelease();
    LONG GetRefCount() const { return m_dwRef; }

    // Entry lookup along the class chain, first match wins.
    static const FwMsgMapEntry* FindMessageEntry(const FwMsgMap* map, UINT msg, UINT code, UINT id);
    // Calls a command-style entry (signatures of commands and notifications).
    static BOOL DispatchCmdMsg(CFwCmdTarget* target, UINT id, int code, const FwMsgMapEntry* entry,
                               void* extra);

protected:
    static const FwMsgMap* GetThisMessageMap();
    virtual const FwMsgMap* GetMessageMap() const;
    static const FwInterfaceMap* GetThisInterfaceMap();
    virtual const FwInterfaceMap* GetInterfaceMap() const;
    // Event-sink maps (framework/FwEventSinkMap.h): control events routed with code FW_CN_EVENT.
    static const FwEventSinkMap* GetThisEventSinkMap();
    virtual const FwEventSinkMap* GetEventSinkMap() const;
    BOOL OnEvent(UINT id, CFwControlEvent* event, FwHandlerInfo* info);

    LONG m_dwRef = 1;

    friend class CFwWnd;
    friend class CFwCmdUI;

private:
    static const FwMsgMapEntry messageEntries_[];
    static const FwInterfaceMapEntry interfaceEntries_[];
};

// ---------------------------------------------------------------------------
// Update-command-UI object: one command id, shown by a menu item or a window.
class CFwCmdUI {
public:
    CFwCmdUI() = default;
    virtual ~CFwCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);   // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);
    // Lets the next target in the route see the request as well.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the request to target; when nobody answered and asked to,
    // disables the item unless someone handles the command itself.
    BOOL DoUpdate(CFwCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;          // menu item index
    UINT m_nIndexMax = 0;       // number of items in the menu
    CFwMenu* m_pMenu = nullptr;
    CFwMenu* m_pSubMenu = nullptr;  // the popup when the item opens one
    CFwWnd* m_pOther = nullptr;     // the window that shows the command (no menu)
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// ---------------------------------------------------------------------------
// Message-map macros.
#define FW_DECLARE_MESSAGE_MAP()                              \
protected:                                                    \
    static const FwMsgMap* GetThisMessageMap();               \
    const FwMsgMap* GetMessageMap() const override;

#define FW_BEGIN_MESSAGE_MAP(theClass, baseClass)                                \
    const FwMsgMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const FwMsgMap* theClass::GetThisMessageMap() {                              \
        typedef theClass ThisClass;                                              \
        typedef baseClass TheBaseClass;                                          \
        (void)sizeof(ThisClass*);                                                \
        static const FwMsgMapEntry entries_[] = {

#define FW_END_MESSAGE_MAP()                                                     \
            {0, 0, 0, 0, FwSig_end, nullptr, nullptr}};                          \
        static const FwMsgMap map_ = {&TheBaseClass::GetThisMessageMap, entries_}; \
        return &map_;                                                            \
    }

// Casts a member of ThisClass with the given type to the common pointer; the
// static_cast checks the handler's type.
template <class F>
using FwMemberFn = F CFwCmdTarget::*;
#define FW_PMSG_CAST(type, member) \
    reinterpret_cast<FW_PMSG>(static_cast<FwMemberFn<type>>(&ThisClass::member))
#define FW_MSG_ENTRY_(msg, code, id, last, sig, type, member) \
    {(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(last), (sig), nullptr, FW_PMSG_CAST(type, member)},

// Commands and control notifications (WM_COMMAND).
#define FW_ON_COMMAND(id, f)                 FW_MSG_ENTRY_(WM_COMMAND, FW_CN_COMMAND, id, id, FwSig_vv, void(), f)
#define FW_ON_COMMAND_EX(id, f)              FW_MSG_ENTRY_(WM_COMMAND, FW_CN_COMMAND, id, id, FwSig_bid, BOOL(UINT), f)
#define FW_ON_COMMAND_RANGE(id, last, f)     FW_MSG_ENTRY_(WM_COMMAND, FW_CN_COMMAND, id, last, FwSig_vid, void(UINT), f)
#define FW_ON_COMMAND_EX_RANGE(id, last, f)  FW_MSG_ENTRY_(WM_COMMAND, FW_CN_COMMAND, id, last, FwSig_bid, BOOL(UINT), f)
#define FW_ON_UPDATE_COMMAND_UI(id, f)       FW_MSG_ENTRY_(WM_COMMAND, FW_CN_UPDATE_COMMAND_UI, id, id, FwSig_cmdui, void(CFwCmdUI*), f)
#define FW_ON_UPDATE_COMMAND_UI_RANGE(id, last, f) \
    FW_MSG_ENTRY_(WM_COMMAND, FW_CN_UPDATE_COMMAND_UI, id, last, FwSig_cmdui, void(CFwCmdUI*), f)
#define FW_ON_CONTROL(code, id, f)           FW_MSG_ENTRY_(WM_COMMAND, code, id, id, FwSig_vv, void(), f)
#define FW_ON_CONTROL_RANGE(code, id, last, f) FW_MSG_ENTRY_(WM_COMMAND, code, id, last, FwSig_vid, void(UINT), f)
#define FW_ON_BN_CLICKED(id, f)              FW_ON_CONTROL(BN_CLICKED, id, f)
#define FW_ON_EN_CHANGE(id, f)               FW_ON_CONTROL(EN_CHANGE, id, f)
#define FW_ON_CBN_SELCHANGE(id, f)           FW_ON_CONTROL(CBN_SELCHANGE, id, f)
#define FW_ON_LBN_SELCHANGE(id, f)           FW_ON_CONTROL(LBN_SELCHANGE, id, f)
#define FW_ON_LBN_DBLCLK(id, f)              FW_ON_CONTROL(LBN_DBLCLK, id, f)

// WM_NOTIFY from controls.
#define FW_ON_NOTIFY(code, id, f) \
    FW_MSG_ENTRY_(WM_NOTIFY, static_cast<WORD>(code), id, id, FwSig_notify, void(NMHDR*, LRESULT*), f)
#define FW_ON_NOTIFY_RANGE(code, id, last, f) \
    FW_MSG_ENTRY_(WM_NOTIFY, static_cast<WORD>(code), id, last, FwSig_notify_id, void(UINT, NMHDR*, LRESULT*), f)
#define FW_ON_NOTIFY_EX(code, id, f) \
    FW_MSG_ENTRY_(WM_NOTIFY, static_cast<WORD>(code), id, id, FwSig_notify_bid, BOOL(UINT, NMHDR*, LRESULT*), f)
#define FW_ON_NOTIFY_EX_RANGE(code, id, last, f) \
    FW_MSG_ENTRY_(WM_NOTIFY, static_cast<WORD>(code), id, last, FwSig_notify_bid, BOOL(UINT, NMHDR*, LRESULT*), f)

// Reflected notifications, handled by the child control's own map.
#define FW_ON_CONTROL_REFLECT(code, f) \
    FW_MSG_ENTRY_(WM_FW_REFLECT_BASE + WM_COMMAND, code, 0, 0, FwSig_vv, void(), f)
#define FW_ON_CONTROL_REFLECT_EX(code, f) \
    FW_MSG_ENTRY_(WM_FW_REFLECT_BASE + WM_COMMAND, code, 0, 0, FwSig_bv, BOOL(), f)
#define FW_ON_NOTIFY_REFLECT(code, f) \
    FW_MSG_ENTRY_(WM_FW_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0, FwSig_notify, void(NMHDR*, LRESULT*), f)
#define FW_ON_NOTIFY_REFLECT_EX(code, f) \
    FW_MSG_ENTRY_(WM_FW_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0, FwSig_bnotify, BOOL(NMHDR*, LRESULT*), f)
#define FW_ON_WM_CTLCOLOR_REFLECT(f) \
    FW_MSG_ENTRY_(WM_FW_REFLECT_BASE + 0x0019, 0, 0, 0, FwSig_hbr_rctl, HBRUSH(HDC, UINT), f)

// Any window message, registered messages and private id-range messages.
#define FW_ON_MESSAGE(msg, f)                FW_MSG_ENTRY_(msg, 0, 0, 0, FwSig_lwl, LRESULT(WPARAM, LPARAM), f)
#define FW_ON_REGISTERED_MESSAGE(pnMsg, f) \
    {FW_REGISTERED_MESSAGE, 0, 0, 0, FwSig_lwl, &(pnMsg), FW_PMSG_CAST(LRESULT(WPARAM, LPARAM), f)},
#define FW_ON_ID_MESSAGE_RANGE(msg, id, last, f)      FW_MSG_ENTRY_(msg, 0, id, last, FwSig_vw, void(WPARAM), f)
#define FW_ON_ID_MESSAGE_RANGE_VOID(msg, id, last, f) FW_MSG_ENTRY_(msg, 0, id, last, FwSig_vv, void(), f)

// Typed standard messages (handler names are fixed, as the macro says).
#define FW_ON_WM_CREATE()        FW_MSG_ENTRY_(WM_CREATE, 0, 0, 0, FwSig_is, int(LPCREATESTRUCT), OnCreate)
#define FW_ON_WM_NCCREATE()      FW_MSG_ENTRY_(WM_NCCREATE, 0, 0, 0, FwSig_bs, BOOL(LPCREATESTRUCT), OnNcCreate)
#define FW_ON_WM_DESTROY()       FW_MSG_ENTRY_(WM_DESTROY, 0, 0, 0, FwSig_vv, void(), OnDestroy)
#define FW_ON_WM_NCDESTROY()     FW_MSG_ENTRY_(WM_NCDESTROY, 0, 0, 0, FwSig_vv, void(), OnNcDestroy)
#define FW_ON_WM_CLOSE()         FW_MSG_ENTRY_(WM_CLOSE, 0, 0, 0, FwSig_vv, void(), OnClose)
#define FW_ON_WM_PAINT()         FW_MSG_ENTRY_(WM_PAINT, 0, 0, 0, FwSig_vv, void(), OnPaint)
#define FW_ON_WM_ERASEBKGND()    FW_MSG_ENTRY_(WM_ERASEBKGND, 0, 0, 0, FwSig_b_hdc, BOOL(HDC), OnEraseBkgnd)
#define FW_ON_WM_SIZE()          FW_MSG_ENTRY_(WM_SIZE, 0, 0, 0, FwSig_v_uii, void(UINT, int, int), OnSize)
#define FW_ON_WM_MOVE()          FW_MSG_ENTRY_(WM_MOVE, 0, 0, 0, FwSig_v_ii, void(int, int), OnMove)
#define FW_ON_WM_TIMER()         FW_MSG_ENTRY_(WM_TIMER, 0, 0, 0, FwSig_v_uptr, void(UINT_PTR), OnTimer)
#define FW_ON_WM_SETFOCUS()      FW_MSG_ENTRY_(WM_SETFOCUS, 0, 0, 0, FwSig_v_hwnd, void(HWND), OnSetFocus)
#define FW_ON_WM_KILLFOCUS()     FW_MSG_ENTRY_(WM_KILLFOCUS, 0, 0, 0, FwSig_v_hwnd, void(HWND), OnKillFocus)
#define FW_ON_WM_SHOWWINDOW()    FW_MSG_ENTRY_(WM_SHOWWINDOW, 0, 0, 0, FwSig_v_bu, void(BOOL, UINT), OnShowWindow)
#define FW_ON_WM_ENABLE()        FW_MSG_ENTRY_(WM_ENABLE, 0, 0, 0, FwSig_v_b, void(BOOL), OnEnable)
#define FW_ON_WM_LBUTTONDOWN()   FW_MSG_ENTRY_(WM_LBUTTONDOWN, 0, 0, 0, FwSig_v_upt, void(UINT, CFwPoint), OnLButtonDown)
#define FW_ON_WM_LBUTTONUP()     FW_MSG_ENTRY_(WM_LBUTTONUP, 0, 0, 0, FwSig_v_upt, void(UINT, CFwPoint), OnLButtonUp)
#define FW_ON_WM_LBUTTONDBLCLK() FW_MSG_ENTRY_(WM_LBUTTONDBLCLK, 0, 0, 0, FwSig_v_upt, void(UINT, CFwPoint), OnLButtonDblClk)
#define FW_ON_WM_RBUTTONDOWN()   FW_MSG_ENTRY_(WM_RBUTTONDOWN, 0, 0, 0, FwSig_v_upt, void(UINT, CFwPoint), OnRButtonDown)
#define FW_ON_WM_RBUTTONUP()     FW_MSG_ENTRY_(WM_RBUTTONUP, 0, 0, 0, FwSig_v_upt, void(UINT, CFwPoint), OnRButtonUp)
#define FW_ON_WM_MOUSEMOVE()     FW_MSG_ENTRY_(WM_MOUSEMOVE, 0, 0, 0, FwSig_v_upt, void(UINT, CFwPoint), OnMouseMove)
#define FW_ON_WM_MOUSEWHEEL()    FW_MSG_ENTRY_(WM_MOUSEWHEEL, 0, 0, 0, FwSig_b_ust, BOOL(UINT, short, CFwPoint), OnMouseWheel)
#define FW_ON_WM_KEYDOWN()       FW_MSG_ENTRY_(WM_KEYDOWN, 0, 0, 0, FwSig_v_uuu, void(UINT, UINT, UINT), OnKeyDown)
#define FW_ON_WM_KEYUP()         FW_MSG_ENTRY_(WM_KEYUP, 0, 0, 0, FwSig_v_uuu, void(UINT, UINT, UINT), OnKeyUp)
#define FW_ON_WM_CHAR()          FW_MSG_ENTRY_(WM_CHAR, 0, 0, 0, FwSig_v_uuu, void(UINT, UINT, UINT), OnChar)
#define FW_ON_WM_SYSKEYDOWN()    FW_MSG_ENTRY_(WM_SYSKEYDOWN, 0, 0, 0, FwSig_v_uuu, void(UINT, UINT, UINT), OnSysKeyDown)
#define FW_ON_WM_HSCROLL()       FW_MSG_ENTRY_(WM_HSCROLL, 0, 0, 0, FwSig_v_uuhwnd, void(UINT, UINT, HWND), OnHScroll)
#define FW_ON_WM_VSCROLL()       FW_MSG_ENTRY_(WM_VSCROLL, 0, 0, 0, FwSig_v_uuhwnd, void(UINT, UINT, HWND), OnVScroll)
#define FW_ON_WM_SETCURSOR()     FW_MSG_ENTRY_(WM_SETCURSOR, 0, 0, 0, FwSig_b_hwnduu, BOOL(HWND, UINT, UINT), OnSetCursor)
#define FW_ON_WM_CONTEXTMENU()   FW_MSG_ENTRY_(WM_CONTEXTMENU, 0, 0, 0, FwSig_v_hwndpt, void(HWND, CFwPoint), OnContextMenu)
#define FW_ON_WM_NCHITTEST()     FW_MSG_ENTRY_(WM_NCHITTEST, 0, 0, 0, FwSig_u_pt, LRESULT(CFwPoint), OnNcHitTest)
#define FW_ON_WM_INITMENUPOPUP() FW_MSG_ENTRY_(WM_INITMENUPOPUP, 0, 0, 0, FwSig_v_hmenuub, void(HMENU, UINT, BOOL), OnInitMenuPopup)
#define FW_ON_WM_DRAWITEM()      FW_MSG_ENTRY_(WM_DRAWITEM, 0, 0, 0, FwSig_v_idraw, void(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define FW_ON_WM_MEASUREITEM()   FW_MSG_ENTRY_(WM_MEASUREITEM, 0, 0, 0, FwSig_v_imeasure, void(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define FW_ON_WM_ACTIVATE()      FW_MSG_ENTRY_(WM_ACTIVATE, 0, 0, 0, FwSig_v_uhwndb, void(UINT, HWND, BOOL), OnActivate)
#define FW_ON_WM_SYSCOMMAND()    FW_MSG_ENTRY_(WM_SYSCOMMAND, 0, 0, 0, FwSig_v_ul, void(UINT, LPARAM), OnSysCommand)
#define FW_ON_WM_GETDLGCODE()    FW_MSG_ENTRY_(WM_GETDLGCODE, 0, 0, 0, FwSig_u_v, UINT(), OnGetDlgCode)
#define FW_ON_WM_CTLCOLOR()      FW_MSG_ENTRY_(0x0019, 0, 0, 0, FwSig_hbr_ctl, HBRUSH(HDC, HWND, UINT), OnCtlColor)
#define FW_ON_WM_SYSCOLORCHANGE() FW_MSG_ENTRY_(WM_SYSCOLORCHANGE, 0, 0, 0, FwSig_vv, void(), OnSysColorChange)
#define FW_ON_WM_DROPFILES()     FW_MSG_ENTRY_(WM_DROPFILES, 0, 0, 0, FwSig_v_hdrop, void(HDROP), OnDropFiles)
#define FW_ON_WM_GETMINMAXINFO() FW_MSG_ENTRY_(WM_GETMINMAXINFO, 0, 0, 0, FwSig_v_mmi, void(MINMAXINFO*), OnGetMinMaxInfo)
#define FW_ON_WM_WINDOWPOSCHANGED() \
    FW_MSG_ENTRY_(WM_WINDOWPOSCHANGED, 0, 0, 0, FwSig_v_wpos, void(WINDOWPOS*), OnWindowPosChanged)
#define FW_ON_WM_WINDOWPOSCHANGING() \
    FW_MSG_ENTRY_(WM_WINDOWPOSCHANGING, 0, 0, 0, FwSig_v_wpos, void(WINDOWPOS*), OnWindowPosChanging)
#define FW_ON_WM_HELPINFO()      FW_MSG_ENTRY_(WM_HELP, 0, 0, 0, FwSig_b_help, BOOL(HELPINFO*), OnHelpInfo)
#define FW_ON_WM_PARENTNOTIFY()  FW_MSG_ENTRY_(WM_PARENTNOTIFY, 0, 0, 0, FwSig_v_uul, void(UINT, UINT, LPARAM), OnParentNotify)
#define FW_ON_WM_CANCELMODE()    FW_MSG_ENTRY_(WM_CANCELMODE, 0, 0, 0, FwSig_vv, void(), OnCancelMode)
#define FW_ON_WM_CAPTURECHANGED() \
    FW_MSG_ENTRY_(WM_CAPTURECHANGED, 0, 0, 0, FwSig_v_hwnd, void(HWND), OnCaptureChanged)

// ---------------------------------------------------------------------------
// Interface-map macros. A class embeds one object per interface:
//   FW_BEGIN_INTERFACE_PART(Thing, IThing) ...methods... FW_END_INTERFACE_PART(Thing)
// and lists it:
//   FW_BEGIN_INTERFACE_MAP(CMine, CFwCmdTarget) FW_INTERFACE_PART(CMine, IID_IThing, Thing) FW_END_INTERFACE_MAP()
#define FW_DECLARE_INTERFACE_MAP()                                  \
protected:                                                          \
    static const FwInterfaceMap* GetThisInterfaceMap();             \
    const FwInterfaceMap* GetInterfaceMap() const override;

#define FW_BEGIN_INTERFACE_MAP(theClass, baseClass)                                          \
    const FwInterfaceMap* theClass::GetInterfaceMap() const { return GetThisInterfaceMap(); } \
    const FwInterfaceMap* theClass::GetThisInterfaceMap() {                                  \
        typedef theClass ThisClass;                                                          \
        typedef baseClass TheBaseClass;                                                      \
        static const FwInterfaceMapEntry entries_[] = {

// Offsets of embedded members; the framework's classes use single
// inheritance without virtual bases, where offsetof is well defined in practice.
#define FW_OFFSETOF_MEMBER(theClass, member)                                  \
    ([]() {                                                                   \
        _Pragma("GCC diagnostic push")                                        \
        _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")              \
        return offsetof(theClass, member);                                    \
        _Pragma("GCC diagnostic pop")                                         \
    }())

#define FW_INTERFACE_PART(theClass, iid, localClass) \
    {&(iid), FW_OFFSETOF_MEMBER(theClass, m_x##localClass)},

#define FW_END_INTERFACE_MAP()                                                    \
            {nullptr, 0}};                                                        \
        (void)sizeof(ThisClass*);                                                 \
        static const FwInterfaceMap map_ = {&TheBaseClass::GetThisInterfaceMap, entries_}; \
        return &map_;                                                             \
    }

#define FW_BEGIN_INTERFACE_PART(localClass, baseInterface)                      \
    class X##localClass : public baseInterface {                               \
    public:                                                                     \
        STDMETHOD_(ULONG, AddRef)() override;                                   \
        STDMETHOD_(ULONG, Release)() override;                                  \
        STDMETHOD(QueryInterface)(REFIID iid, void** ppvObj) override;

#define FW_END_INTERFACE_PART(localClass)                                       \
    } m_x##localClass;                                                          \
    friend class X##localClass;

// Inside a method of the embedded object: pThis is the owning object.
#define FW_METHOD_PROLOGUE(theClass, localClass)                                              \
    theClass* pThis = reinterpret_cast<theClass*>(reinterpret_cast<BYTE*>(this) -             \
                                                  FW_OFFSETOF_MEMBER(theClass, m_x##localClass)); \
    (void)pThis

// COM methods run with the application's module state in force.
#define FW_MANAGE_STATE() CFwModuleStateScope fwModuleStateScope_(FwAppModuleState())

// The three IUnknown methods of an embedded object, forwarding to the owner.
#define FW_IMPLEMENT_IUNKNOWN(theClass, localClass)                                        \
    ULONG theClass::X##localClass::AddRef() {                                             \
        FW_MANAGE_STATE();                                                                \
        FW_METHOD_PROLOGUE(theClass, localClass);                                         \
        return pThis->ComAddRef();                                                        \
    }                                                                                     \
    ULONG theClass::X##localClass::Release() {                                            \
        FW_MANAGE_STATE();                                                                \
        FW_METHOD_PROLOGUE(theClass, localClass);                                         \
        return pThis->ComRelease();                                                       \
    }                                                                                     \
    HRESULT theClass::X##localClass::QueryInterface(REFIID iid, void** ppvObj) {          \
        FW_MANAGE_STATE();                                                                \
        FW_METHOD_PROLOGUE(theClass, localClass);                                         \
        return pThis->ComQueryInterface(iid, ppvObj);                                     \
    }
