#include "card/UndoStorageLock.h"

CUndoStorageLock::CUndoStorageLock(PCXDOC document) : m_document(document) {
    if (m_document && PCX_GetEnableUndoStorage(m_document)) {
        PCX_SetEnableUndoStorage(m_document, 0);
        m_switchedOff = true;
    }
}

void CUndoStorageLock::Release() {
    if (!m_switchedOff)
        return;
    PCX_SetEnableUndoStorage(m_document, 1);
    m_switchedOff = false;
}
