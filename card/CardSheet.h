#pragma once
// CCardSheet: one card of the card window: its layout-engine document (owned,
// closed with the sheet) and the view window that shows it.
#include <windows.h>

#include <cstdint>

#include "layout/Pcx.h"

class CCardSheet {
public:
    CCardSheet(PCXDOC document, int number);
    virtual ~CCardSheet();
    CCardSheet(const CCardSheet&) = delete;
    CCardSheet& operator=(const CCardSheet&) = delete;

    PCXDOC GetDocument() const { return m_document; }
    // The sheet's side, kept in the engine's document record: 0 front, 1 back.
    int GetKind() const;
    int GetNumber() const { return m_number; }
    HWND GetView() const { return m_view; }
    // The sheet owns the window from here on and destroys it with itself.
    void SetView(HWND view) { m_view = view; }

    bool m_ready = false;           // initialised or loaded
    bool m_fromSample = false;      // a sample or package was loaded into it
    std::uint32_t m_pendingMessage = 0;
    bool m_addresseePreview = false;
    bool m_fresh = true;            // no file has been opened into it
    bool m_readOnly = false;        // opened for reference: kept only under a new name
    bool m_margin = true;

private:
    PCXDOC m_document;
    HWND m_view = nullptr;
    int m_number;
};
