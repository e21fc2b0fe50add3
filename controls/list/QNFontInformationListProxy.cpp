/*
 * Forwards a dialog's calls to the font list control attached to its window. The accessors fetch
 * the control through List() at each call and keep no pointer of their own, so one that has gone
 * away is noticed.
 */
#include "controls/list/QNFontInformationListProxy.h"

#include "controls/list/QNFontInformationList.h"
#include "uilib/controls/QxControlAlias.h"

CQNFontInformationListProxy::~CQNFontInformationListProxy() { ReleaseControlOwner(*this); }

BOOL CQNFontInformationListProxy::Attach(HWND hwnd) {
    // The window test comes first, so a second Attach creates no control and returns FALSE.
    return !m_hWnd && AttachControlToOwner(new CQNFontInformationList, hwnd, *this) ? TRUE : FALSE;
}

CQNFontInformationList* CQNFontInformationListProxy::List() const {
    // The cast gives null both for no control and for one of another type.
    return dynamic_cast<CQNFontInformationList*>(Control());
}

long CQNFontInformationListProxy::GetCurrentIndex() const {
    // Stays 0 when there is no list; VT_I4 matches the long that is written.
    long index = 0;
    if (List())
        GetProperty(CQNFontInformationBase::kDispCurrentIndex, VT_I4, &index);
    return index;
}

BOOL CQNFontInformationListProxy::AddFonts(const CQxFontList& fonts) {
    CQNFontInformationList* list = List();
    return list && list->AddFonts(fonts) ? TRUE : FALSE;
}

BOOL CQNFontInformationListProxy::AddText(const std::wstring& text) {
    CQNFontInformationList* list = List();
    return list && list->AddName(text) ? TRUE : FALSE;
}

void CQNFontInformationListProxy::Reset() {
    if (CQNFontInformationList* list = List())
        list->Reset();
}

std::wstring CQNFontInformationListProxy::GetSelectedText() const {
    CQNFontInformationList* list = List();
    return list ? list->SelectedText() : std::wstring();
}

int CQNFontInformationListProxy::Select(const std::wstring& text) {
    CQNFontInformationList* list = List();
    return list ? list->SelectText(text) : 0;
}

int CQNFontInformationListProxy::GetCount() const {
    CQNFontInformationList* list = List();
    return list ? list->Count() : 0;
}
