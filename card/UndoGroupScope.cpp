#include "card/UndoGroupScope.h"

#include "card/CardDocument.h"
#include "card/CardPane.h"

CUndoGroupScope::CUndoGroupScope() : CUndoGroupScope(GetCardDocument()) {}

CUndoGroupScope::CUndoGroupScope(const CCardDocument* cards) : m_document(cards ? cards->GetActiveDoc() : nullptr) {
    if (m_document)
        PCX_GroupUndoStorage(m_document, 1);
}

CUndoGroupScope::~CUndoGroupScope() {
    if (m_document)
        PCX_GroupUndoStorage(m_document, 0);
}
