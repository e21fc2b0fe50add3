#pragma once
// Control events and event-sink maps. A control (an in-process control or
// an OLE control through its site) delivers an event to its parent as
// OnCmdMsg(control id, FW_CN_EVENT, &event, null); the parent's event-sink
// map, walked along the class chain, finds the handler by control id (or id
// range) and dispatch id and unpacks the arguments into the handler's
// parameters. By-reference parameters point into the source's variants, so
// what the handler writes there goes back to the source.
#include <deque>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>
#include <windows.h>
#include <oleauto.h>

#include "framework/FwCmdTarget.h"
#include "framework/String.h"

// Stock event ids.
#define FW_DISPID_CLICK     (-600)
#define FW_DISPID_DBLCLICK  (-601)
#define FW_DISPID_KEYDOWN   (-602)
#define FW_DISPID_KEYPRESS  (-603)
#define FW_DISPID_KEYUP     (-604)
#define FW_DISPID_MOUSEDOWN (-605)
#define FW_DISPID_MOUSEMOVE (-606)
#define FW_DISPID_MOUSEUP   (-607)

// The record a control routes with code FW_CN_EVENT.
struct CFwControlEvent {
    enum { event = 0 };
    int m_eventKind = event;
    DISPID m_dispid = 0;
    DISPPARAMS* m_pDispParams = nullptr;   // one variant per parameter, last first
    EXCEPINFO* m_pExcepInfo = nullptr;
    UINT* m_puArgError = nullptr;
    LONG m_result = 0;                     // the handler's BOOL: 0 = not handled
};

// Arguments of one event call, kept alive for the handler's duration.
class FwEventArgs {
public:
    explicit FwEventArgs(DISPPARAMS* params) : m_params(params) {}
    ~FwEventArgs() {
        for (auto& back : m_writeBack) {
            back();
        }
    }
    UINT Count() const { return m_params ? m_params->cArgs : 0; }
    // Parameter i in call order.
    VARIANT& At(UINT i) { return m_params->rgvarg[m_params->cArgs - 1 - i]; }

    std::deque<CString> m_strings;
    std::deque<int> m_ints;
    std::vector<std::function<void()>> m_writeBack;

private:
    DISPPARAMS* m_params;
};

namespace fwevent {

// The variant behind a by-reference VARIANT, else v itself.
inline VARIANT& Deref(VARIANT& v) {
    return (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal) ? *v.pvarVal : v;
}

long ToLong(VARIANT& v);
double ToDouble(VARIANT& v);
const char* ToText(VARIANT& v, FwEventArgs& args);

template <class T>
struct Arg;

template <>
struct Arg<short> {
    static short Get(VARIANT& v, FwEventArgs&) { return static_cast<short>(ToLong(v)); }
};
template <>
struct Arg<unsigned short> {
    static unsigned short Get(VARIANT& v, FwEventArgs&) { return static_cast<unsigned short>(ToLong(v)); }
};
template <>
struct Arg<int> {
    static int Get(VARIANT& v, FwEventArgs&) { return static_cast<int>(ToLong(v)); }
};
template <>
struct Arg<long> {
    static long Get(VARIANT& v, FwEventArgs&) { return ToLong(v); }
};
template <>
struct Arg<unsigned long> {
    static unsigned long Get(VARIANT& v, FwEventArgs&) { return static_cast<unsigned long>(ToLong(v)); }
};
template <>
struct Arg<unsigned int> {
    static unsigned int Get(VARIANT& v, FwEventArgs&) { return static_cast<unsigned int>(ToLong(v)); }
};
template <>
struct Arg<double> {
    static double Get(VARIANT& v, FwEventArgs&) { return ToDouble(v); }
};
template <>
struct Arg<float> {
    static float Get(VARIANT& v, FwEventArgs&) { return static_cast<float>(ToDouble(v)); }
};
template <>
struct Arg<const char*> {
    static const char* Get(VARIANT& v, FwEventArgs& args) { return ToText(v, args); }
};
template <>
struct Arg<VARIANT*> {
    static VARIANT* Get(VARIANT& v, FwEventArgs&) { return &Deref(v); }
};
template <>
struct Arg<const VARIANT*> {
    static const VARIANT* Get(VARIANT& v, FwEventArgs&) { return &Deref(v); }
};
template <>
struct Arg<IDispatch*> {
    static IDispatch* Get(VARIANT& v, FwEventArgs&) {
        VARIANT& d = Deref(v);
        return d.vt == VT_DISPATCH ? d.pdispVal : nullptr;
    }
};
// 16-bit by reference: the key code of KeyDown, the character of KeyPress,
// or a VARIANT_BOOL.
short* ShortRef(VARIANT& v, FwEventArgs& args);
template <>
struct Arg<short*> {
    static short* Get(VARIANT& v, FwEventArgs& args) { return ShortRef(v, args); }
};
// 32-bit by reference; a by-reference boolean arrives as TRUE/FALSE and is
// written back as VARIANT_TRUE/VARIANT_FALSE.
int* IntRef(VARIANT& v, FwEventArgs& args);
template <>
struct Arg<int*> {
    static int* Get(VARIANT& v, FwEventArgs& args) { return IntRef(v, args); }
};
template <>
struct Arg<long*> {
    static long* Get(VARIANT& v, FwEventArgs& args) { return reinterpret_cast<long*>(IntRef(v, args)); }
};

template <class C, class R, class... A, std::size_t... I>
BOOL CallHandler(C* target, R (C::*pmf)(A...), FwEventArgs& args, UINT first, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (target->*pmf)(Arg<A>::Get(args.At(first + I), args)...);
        return TRUE;
    } else {
        return (target->*pmf)(Arg<A>::Get(args.At(first + I), args)...) ? TRUE : FALSE;
    }
}

template <class C, class R, class... A, std::size_t... I>
BOOL CallRangeHandler(C* target, R (C::*pmf)(UINT, A...), UINT id, FwEventArgs& args, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        (target->*pmf)(id, Arg<A>::Get(args.At(I), args)...);
        return TRUE;
    } else {
        return (target->*pmf)(id, Arg<A>::Get(args.At(I), args)...) ? TRUE : FALSE;
    }
}

template <class C, class R, class... A>
BOOL Invoke(CFwCmdTarget* target, R (C::*pmf)(A...), UINT, DISPPARAMS* params) {
    FwEventArgs args(params);
    if (args.Count() < sizeof...(A)) {
        return FALSE;
    }
    return CallHandler(static_cast<C*>(target), pmf, args, 0, std::index_sequence_for<A...>{});
}

template <class C, class R, class... A>
BOOL InvokeRange(CFwCmdTarget* target, R (C::*pmf)(UINT, A...), UINT id, DISPPARAMS* params) {
    FwEventArgs args(params);
    if (args.Count() < sizeof...(A)) {
        return FALSE;
    }
    return CallRangeHandler(static_cast<C*>(target), pmf, id, args, std::index_sequence_for<A...>{});
}

template <auto Pmf>
BOOL Thunk(CFwCmdTarget* target, UINT id, DISPPARAMS* params) {
    return Invoke(target, Pmf, id, params);
}

template <auto Pmf>
BOOL RangeThunk(CFwCmdTarget* target, UINT id, DISPPARAMS* params) {
    return InvokeRange(target, Pmf, id, params);
}

}  // namespace fwevent

struct FwEventSinkEntry {
    UINT nCtlIDFirst;
    UINT nCtlIDLast;
    DISPID dispid;
    const BYTE* pbParamTypes;   // as the control declares them (documentation and checks)
    BOOL bRange;                // the handler takes the control id first
    BOOL (*pfnThunk)(CFwCmdTarget* target, UINT id, DISPPARAMS* params);
};

struct FwEventSinkMap {
    const FwEventSinkMap* (*pfnGetBaseMap)();
    const FwEventSinkEntry* lpEntries;
};

#define FW_DECLARE_EVENTSINK_MAP()                            \
protected:                                                    \
    static const FwEventSinkMap* GetThisEventSinkMap();       \
    const FwEventSinkMap* GetEventSinkMap() const override;

#define FW_BEGIN_EVENTSINK_MAP(theClass, baseClass)                                             \
    const FwEventSinkMap* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); }   \
    const FwEventSinkMap* theClass::GetThisEventSinkMap() {                                     \
        typedef theClass ThisClass;                                                             \
        typedef baseClass TheBaseClass;                                                         \
        (void)sizeof(ThisClass*);                                                               \
        static const FwEventSinkEntry entries_[] = {

#define FW_END_EVENTSINK_MAP()                                                                 \
            {0, 0, 0, nullptr, FALSE, nullptr}};                                               \
        static const FwEventSinkMap map_ = {&TheBaseClass::GetThisEventSinkMap, entries_};     \
        return &map_;                                                                          \
    }

// Handler: BOOL f(args...) (or void); parameter types: a VTS string of the
// control's VARTYPE bytes, e.g. (const BYTE*)"\x42\x02" for KeyDown.
#define FW_ON_EVENT(theClass, id, dispid, pfn, vtsParams) \
    {static_cast<UINT>(id), static_cast<UINT>(id), (dispid), (vtsParams), FALSE, &fwevent::Thunk<&theClass::pfn>},
// Handler: BOOL f(UINT id, args...).
#define FW_ON_EVENT_RANGE(theClass, idFirst, idLast, dispid, pfn, vtsParams)                      \
    {static_cast<UINT>(idFirst), static_cast<UINT>(idLast), (dispid), (vtsParams), TRUE,            \
     &fwevent::RangeThunk<&theClass::pfn>},

// Routes an event of the control window to its parent's command routing
// (a temporary object when the parent has none). TRUE when a handler
// answered TRUE; the answer is also in event->m_result.
BOOL FwRouteControlEvent(HWND control, CFwControlEvent* event);
