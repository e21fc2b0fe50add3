#include "card/UndoGroupScope.h"

#include "card/CardDocument.h"
#include "card/CardPane.h"

CUndoGroupScope::CUndoGroupScope() : CUndoGroupScope(GetCardDocument()) {}

CUndoGroupScope::CUndoGroupScope(const CCardDocument* cards)
    : CUndoGroupScope(cards ? cards->GetActiveDoc() : nullptr) {}

CUndoGroupScope::CUndoGroupScope(PCXDOC document) : m_document(document) {
    if (m_document)
        PCX_GroupUndoStorage(m_document, 1);
}

void CUndoGroupScope::Cancel() const {
    if (m_document)
        PCX_CancelUndoRecord(m_document);
}

CUndoGroupScope::~CUndoGroupScope() {
    if (m_document)
        PCX_GroupUndoStorage(m_document, 0);
}
