#include "card/CardSheet.h"

#include "card/CardSheetView.h"

CCardSheet::CCardSheet(PCXDOC document, int number) : m_document(document), m_number(number) {}

CCardSheet::~CCardSheet() {
    DestroyCardSheetView(m_view);
    if (m_document)
        PCX_Close(m_document);
}

int CCardSheet::GetKind() const {
    const PcxDocumentData* record = m_document ? PCX_GetDocumentData(m_document) : nullptr;
    return record ? record->side : -1;
}
