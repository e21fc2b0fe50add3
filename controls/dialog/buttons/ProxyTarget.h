#pragma once
// The in-process control of class T behind a proxy's window, or null (a
// template may name a system control instead).
#include "uilib/controls/QxControlProxy.h"
#include "uilib/controls/QxCustomControl.h"

template <class T>
T* ProxyTarget(const CQxControlProxy& proxy, const CFwRuntimeClass* runtimeClass) {
    CQxCustomControl* control = proxy.Control();
    return control && control->IsKindOf(runtimeClass) ? static_cast<T*>(control) : nullptr;
}

#define QN_PROXY_TARGET(T, proxy) ProxyTarget<T>((proxy), FW_RUNTIME_CLASS(T))
