#pragma once
// CRedrawOffScope: the engine's automatic redraw off while the scope lives,
// so that a change of many steps is drawn once, when it is done.
#include "layout/Pcx.h"

class CRedrawOffScope {
public:
    explicit CRedrawOffScope(PCXDOC document) : m_document(document) { PCX_SetAutoRedraw(m_document, 0); }
    ~CRedrawOffScope() { PCX_SetAutoRedraw(m_document, 1); }
    CRedrawOffScope(const CRedrawOffScope&) = delete;
    CRedrawOffScope& operator=(const CRedrawOffScope&) = delete;

private:
    PCXDOC m_document;
};
