#pragma once
// CUndoStorageLock: undo recording of one document off while a change is
// made that must not be undoable. It gives recording back only when it was
// the one to switch it off, so locks nest.
#include "layout/Pcx.h"

class CUndoStorageLock {
public:
    explicit CUndoStorageLock(PCXDOC document);
    virtual ~CUndoStorageLock() { Release(); }
    CUndoStorageLock(const CUndoStorageLock&) = delete;
    CUndoStorageLock& operator=(const CUndoStorageLock&) = delete;

    // Recording back on, once; callers may release early.
    void Release();

private:
    PCXDOC m_document;
    bool m_switchedOff = false;
};
