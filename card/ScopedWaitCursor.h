#pragma once
// The wait cursor from here to the end of the scope.
#include <windows.h>

class ScopedWaitCursor {
public:
    ScopedWaitCursor() : m_old(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~ScopedWaitCursor() { ::SetCursor(m_old); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    HCURSOR m_old;
};
