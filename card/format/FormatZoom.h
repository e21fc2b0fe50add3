#pragma once
// The ズーム box of the format dialogs: the card shown at 150 % while the
// dialog is open, and at its own zoom again afterwards. A card already shown
// larger keeps its zoom and the box is off.
#include <cstdint>

#include "layout/Pcx.h"

class CFormatZoom {
public:
    static constexpr std::int32_t kPercent = 150;
    explicit CFormatZoom(PCXDOC document) : m_document(document) {}
    CFormatZoom(const CFormatZoom&) = delete;
    CFormatZoom& operator=(const CFormatZoom&) = delete;

    // The card is not shown above 150 %.
    bool Allowed() const;
    void Set(bool in);
    bool In() const { return m_in; }

private:
    PCXDOC m_document;
    std::int32_t m_saved[3] = {};
    bool m_in = false;
};
