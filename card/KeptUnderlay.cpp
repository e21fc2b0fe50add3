#include "card/KeptUnderlay.h"

#include <windows.h>

#include "card/CardDocument.h"
#include "card/FrameEditing.h"
#include "card/FrameImageExtractors.h"
#include "card/LayoutDataHelpers.h"

CKeptUnderlay::~CKeptUnderlay() {
    // The copy has served once the card took it; a copy that cannot be
    // deleted is left in the work folder.
    if (!m_file.empty())
        ::DeleteFileW(m_file.c_str());
}

bool CKeptUnderlay::Take(PCXDOC document) {
    const PcxDocumentData* record = PCX_GetDocumentData(document);
    if (!record)
        return false;
    m_file = ExtractUnderlay(document);
    if (m_file.empty())
        return false;
    m_paper = PaperOf(*record);
    m_margins = record->paperMargins;
    m_underlayPaper = record->underlayPaper;
    return true;
}

bool CKeptUnderlay::PutBack(PCXDOC document) {
    if (m_file.empty() || !PCX_SetSitae(document, reinterpret_cast<const PcxChar*>(m_file.c_str())))
        return false;
    PcxDocumentData* record = PCX_GetDocumentData(document);
    if (!record)
        return false;
    const SIZE read = GetDocPaperSize(*record);
    PutPaper(*record, m_paper);
    record->paperMargins = m_margins;
    record->underlayPaper = m_underlayPaper;
    const SIZE kept = GetDocPaperSize(*record);
    ScaleFramesToPaper(document, kept.cx, kept.cy, read.cx, read.cy);
    return true;
}
