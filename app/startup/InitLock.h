#pragma once
// CInitLock: holds the start-up mutex while this instance starts or closes,
// so that a second start waits for the first one's start. The wait is
// bounded: an earlier instance that hangs while holding the mutex cannot
// block a start forever, and a mutex whose owner died is taken over.
#include <windows.h>

#include "misc/win/ScopedHandle.h"

constexpr char kInitMutexName[] = "PTAPTA5_hInitInstance";
constexpr DWORD kInitLockTimeoutMs = 20000;

class CInitLock {
public:
    explicit CInitLock(const char* name = kInitMutexName, DWORD timeoutMs = kInitLockTimeoutMs);
    ~CInitLock();
    CInitLock(const CInitLock&) = delete;
    CInitLock& operator=(const CInitLock&) = delete;

    bool Owned() const { return m_owned; }
    // The previous owner ended without releasing it.
    bool TookOverAbandoned() const { return m_abandoned; }

private:
    qn::misc::UniqueHandle m_mutex;
    bool m_owned = false;
    bool m_abandoned = false;
};
