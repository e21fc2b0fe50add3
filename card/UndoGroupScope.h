#pragma once
// CUndoGroupScope: every engine change a card command makes while the scope
// lives is one undo step of the active sheet. A command that was cancelled
// calls PCX_CancelUndoRecord on Document() before the scope ends.
#include <cstddef>

#include "layout/Pcx.h"

class CCardDocument;

class CUndoGroupScope {
public:
    // The active sheet of the card window's document (none: nothing is grouped).
    CUndoGroupScope();
    explicit CUndoGroupScope(const CCardDocument* cards);
    explicit CUndoGroupScope(PCXDOC document);
    explicit CUndoGroupScope(std::nullptr_t) : CUndoGroupScope(static_cast<PCXDOC>(nullptr)) {}
    virtual ~CUndoGroupScope();
    CUndoGroupScope(const CUndoGroupScope&) = delete;
    CUndoGroupScope& operator=(const CUndoGroupScope&) = delete;

    PCXDOC Document() const { return m_document; }
    // Takes back what the group recorded so far.
    void Cancel() const;

private:
    PCXDOC m_document;
};
