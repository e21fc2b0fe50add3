#include "app/startup/InitLock.h"

CInitLock::CInitLock(const char* name, DWORD timeoutMs) {
    m_mutex = ::CreateMutexA(nullptr, FALSE, name);
    if (!m_mutex)
        return;
    switch (::WaitForSingleObject(m_mutex, timeoutMs)) {
    case WAIT_OBJECT_0:
        m_owned = true;
        break;
    case WAIT_ABANDONED:
        // The wait hands us ownership; whatever the dead owner guarded is
        // only start-up order, so going on is safe.
        m_owned = true;
        m_abandoned = true;
        break;
    default:
        // Time-out or failure: start without the lock rather than never.
        ::CloseHandle(m_mutex);
        m_mutex = nullptr;
        break;
    }
}

CInitLock::~CInitLock() {
    if (m_mutex) {
        if (m_owned)
            ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
}
