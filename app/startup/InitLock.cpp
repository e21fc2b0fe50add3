#include "app/startup/InitLock.h"

CInitLock::CInitLock(const char* name, DWORD timeoutMs) {
    m_mutex.Reset(::CreateMutexA(nullptr, FALSE, name));
    if (!m_mutex)
        return;
    switch (::WaitForSingleObject(m_mutex.Get(), timeoutMs)) {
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
        m_mutex.Reset();
        break;
    }
}

CInitLock::~CInitLock() {
    if (m_owned)
        ::ReleaseMutex(m_mutex.Get());
}
