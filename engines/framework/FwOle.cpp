/*
 * Starts and stops OLE for a thread and keeps the application's message filter in step with it.
 * The per-thread flag makes a second start, or a stop without a start, do nothing.
 */
#include "framework/FwOle.h"

#include <ole2.h>

#include "framework/FwOleMessageFilter.h"
#include "framework/FwWinApp.h"

namespace {
thread_local int t_oleStarted = 0;
}

BOOL FwStartOle() {
    if (t_oleStarted) {
        return TRUE;
    }
    HRESULT hr = ::OleInitialize(nullptr);
    if (FAILED(hr)) {
        return FALSE;
    }
    t_oleStarted = 1;
    if (!FwGetMessageFilter()) {
        auto* filter = new CFwOleMessageFilter;
        if (!filter->Register()) {
            // A filter that cannot be registered undoes the whole start, so a later call begins
            // again from nothing.
            filter->ComRelease();
            ::OleUninitialize();
            t_oleStarted = 0;
            return FALSE;
        }
        FwSetAppMessageFilter(filter);
        if (CFwWinApp* app = FwGetApp()) {
            app->m_pMessageFilter = filter->GetMessageFilter();
        }
    }
    return TRUE;
}

void FwStopOle() {
    if (!t_oleStarted) {
        return;
    }
    if (CFwOleMessageFilter* filter = FwGetMessageFilter()) {
        // The application's pointer is cleared before the filter is released, and only if it still
        // refers to this filter.
        if (CFwWinApp* app = FwGetApp(); app && app->m_pMessageFilter == filter->GetMessageFilter()) {
            app->m_pMessageFilter = nullptr;
        }
        filter->Revoke();
        FwSetAppMessageFilter(nullptr);
        filter->ComRelease();
    }
    ::OleFlushClipboard();
    ::OleUninitialize();
    t_oleStarted = 0;
}

BOOL FwIsOleStarted() {
    return t_oleStarted != 0;
}
