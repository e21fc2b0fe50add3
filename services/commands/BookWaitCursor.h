#pragma once
// The application's wait cursor for the length of a scope (counted, so
// scopes nest); nothing without an application object.
#include "framework/FwState.h"
#include "framework/FwWinApp.h"

class CBookWaitCursor {
public:
    CBookWaitCursor()
    {
        if (CFwWinApp* app = FwGetApp())
            app->DoWaitCursor(1);
    }
    ~CBookWaitCursor()
    {
        if (CFwWinApp* app = FwGetApp())
            app->DoWaitCursor(-1);
    }
    CBookWaitCursor(const CBookWaitCursor&) = delete;
    CBookWaitCursor& operator=(const CBookWaitCursor&) = delete;
};
