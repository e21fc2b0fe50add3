/*
 * Shows the card at 150 % and back again by keeping its three zoom values on the way in.
 */
#include "card/format/FormatZoom.h"

bool CFormatZoom::Allowed() const {
    const PcxDocumentData* data = m_document ? PCX_GetDocumentData(m_document) : nullptr;
    return data && data->zoomPercent <= kPercent;
}

void CFormatZoom::Set(bool in) {
    const PcxDocumentData* data = m_document ? PCX_GetDocumentData(m_document) : nullptr;
    // A second Set(true) has to stop here, or the 150 % values would replace the saved ones.
    if (!data || in == m_in)
        return;
    if (in) {
        m_saved[0] = data->zoomByPercent;
        m_saved[1] = data->fitMode;
        m_saved[2] = data->zoomPercent;
        const std::int32_t zoom[3] = {1, data->fitMode, kPercent};
        PCX_SetZoomMode(m_document, 1);
        PCX_SetDocumentZoom(m_document, zoom);
        PCX_SetZoomMode(m_document, 0);
    } else {
        PCX_SetDocumentZoom(m_document, m_saved);
    }
    m_in = in;
}
