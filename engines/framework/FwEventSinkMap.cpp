/*
 * Carries a control's event to a handler in its parent window and converts the VARIANT arguments
 * on the way. FwRouteControlEvent sends the record into the parent's command routing; OnEvent
 * searches the sink maps and calls the matching entry's thunk, which unpacks the arguments with
 * the fwevent functions. Converted strings and integers live in FwEventArgs until the handler has
 * returned.
 */
#include "framework/FwEventSinkMap.h"

#include "framework/FwException.h"
#include "framework/FwWnd.h"

// The root of every map chain: just the terminating entry and no base map, which ends the walk in
// OnEvent.
const FwEventSinkMap* CFwCmdTarget::GetThisEventSinkMap() {
    static const FwEventSinkEntry entries[] = {{0, 0, 0, nullptr, FALSE, nullptr}};
    static const FwEventSinkMap map = {nullptr, entries};
    return &map;
}

const FwEventSinkMap* CFwCmdTarget::GetEventSinkMap() const {
    return GetThisEventSinkMap();
}

BOOL CFwCmdTarget::OnEvent(UINT id, CFwControlEvent* event, FwHandlerInfo* info) {
    if (!event || event->m_eventKind != CFwControlEvent::event) {
        return FALSE;
    }
    // Goes from the most derived class towards the base, so a derived handler gets the event
    // first.
    for (const FwEventSinkMap* map = GetEventSinkMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const FwEventSinkEntry* e = map->lpEntries; e->pfnThunk; ++e) {
            if (e->dispid != event->m_dispid || id < e->nCtlIDFirst || id > e->nCtlIDLast) {
                continue;
            }
            // A query: it names the target without calling the handler, so TRUE means that an
            // entry matches, not that the handler would accept.
            if (info) {
                info->pTarget = this;
                return TRUE;
            }
            // A handler that answers FALSE lets the search go on.
            if (e->pfnThunk(this, id, event->m_pDispParams)) {
                event->m_result = TRUE;
                return TRUE;
            }
        }
    }
    return FALSE;
}

namespace fwevent {

long ToLong(VARIANT& v) {
    VARIANT& d = Deref(v);
    switch (d.vt) {
    case VT_BOOL:
        // VARIANT_TRUE is -1; handlers get 1.
        return d.boolVal != VARIANT_FALSE ? TRUE : FALSE;
    case VT_BYREF | VT_BOOL:
        return *d.pboolVal != VARIANT_FALSE ? TRUE : FALSE;
    case VT_I2:
        return d.iVal;
    case VT_BYREF | VT_I2:
        return *d.piVal;
    case VT_I4:
        return d.lVal;
    case VT_BYREF | VT_I4:
        return *d.plVal;
    default: {
        VARIANT copy;
        ::VariantInit(&copy);
        long value = 0;
        // Converts into a copy so the source's variant keeps its type. The text "12" gives 12; a
        // failed conversion gives 0.
        if (SUCCEEDED(::VariantChangeType(&copy, &d, 0, VT_I4))) {
            value = copy.lVal;
        }
        ::VariantClear(&copy);
        return value;
    }
    }
}

double ToDouble(VARIANT& v) {
    VARIANT& d = Deref(v);
    VARIANT copy;
    ::VariantInit(&copy);
    double value = 0;
    if (SUCCEEDED(::VariantChangeType(&copy, &d, 0, VT_R8))) {
        value = copy.dblVal;
    }
    ::VariantClear(&copy);
    return value;
}

const char* ToText(VARIANT& v, FwEventArgs& args) {
    VARIANT& d = Deref(v);
    BSTR text = nullptr;
    if (d.vt == VT_BSTR) {
        text = d.bstrVal;
    } else if (d.vt == (VT_BYREF | VT_BSTR) && d.pbstrVal) {
        text = *d.pbstrVal;
    }
    // Growing a deque at its end leaves existing elements in place, so pointers returned for
    // earlier arguments stay valid. A null or non-string argument becomes "".
    args.m_strings.emplace_back(text ? static_cast<const wchar_t*>(text) : L"");
    return args.m_strings.back().GetString();
}

short* ShortRef(VARIANT& v, FwEventArgs& args) {
    VARIANT& d = Deref(v);
    if (d.vt == (VT_BYREF | VT_I2)) {
        return d.piVal;
    }
    if (d.vt == (VT_BYREF | VT_BOOL)) {
        return d.pboolVal;
    }
    // boolVal and iVal share storage and are both 16 bits, so one address serves both types.
    if (d.vt == VT_I2 || d.vt == VT_BOOL) {
        return &d.iVal;
    }
    // Anything else: a copy the handler may change, seen by nobody.
    args.m_ints.push_back(ToLong(d));
    return reinterpret_cast<short*>(&args.m_ints.back());
}

// Returns the source's own storage when it is 32 bits wide. Otherwise the handler works on a
// widened copy, and just the by-reference boolean and short are copied back; changes to other
// types are dropped.
int* IntRef(VARIANT& v, FwEventArgs& args) {
    VARIANT& d = Deref(v);
    if (d.vt == (VT_BYREF | VT_I4) || d.vt == (VT_BYREF | VT_INT)) {
        return reinterpret_cast<int*>(d.plVal);
    }
    if (d.vt == VT_I4 || d.vt == VT_INT) {
        return reinterpret_cast<int*>(&d.lVal);
    }
    args.m_ints.push_back(ToLong(d));
    int* value = &args.m_ints.back();
    if (d.vt == (VT_BYREF | VT_BOOL)) {
        VARIANT_BOOL* target = d.pboolVal;
        // Runs in the FwEventArgs destructor, after the handler and while m_ints still exists. Any
        // nonzero value, such as 5, goes back as VARIANT_TRUE.
        args.m_writeBack.emplace_back([target, value]() { *target = *value ? VARIANT_TRUE : VARIANT_FALSE; });
    } else if (d.vt == (VT_BYREF | VT_I2)) {
        short* target = d.piVal;
        args.m_writeBack.emplace_back([target, value]() { *target = static_cast<short>(*value); });
    }
    return value;
}

}  // namespace fwevent

BOOL FwRouteControlEvent(HWND control, CFwControlEvent* event) {
    HWND parent = control ? ::GetParent(control) : nullptr;
    if (!parent || !event) {
        return FALSE;
    }
    CFwWnd* target = CFwWnd::FromHandle(parent);
    if (!target) {
        return FALSE;
    }
    // OnEvent sets the result on success but never clears it, so an answer left from an earlier
    // routing must go first.
    event->m_result = 0;
    return target->OnCmdMsg(static_cast<UINT>(::GetDlgCtrlID(control)), FW_CN_EVENT, event, nullptr);
}
