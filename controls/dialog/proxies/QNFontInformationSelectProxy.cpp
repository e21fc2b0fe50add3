/*
 * Forwards a dialog's font list requests to the in-process control, converting names between code
 * page 932 and the control's wide strings on the way. Select() is asked afresh on each call, and a
 * null answer turns changes into no-ops.
 */
#include "controls/dialog/proxies/QNFontInformationSelectProxy.h"

#include "controls/dialog/buttons/ProxyTarget.h"
#include "controls/list/QNFontInformationSelect.h"
#include "uilib/text/WideString.h"

CQNFontInformationSelect* CQNFontInformationSelectProxy::Select() const {
    return QN_PROXY_TARGET(CQNFontInformationSelect, *this);
}

BOOL CQNFontInformationSelectProxy::AddFonts(const CQxFontList& fonts) {
    CQNFontInformationSelect* select = Select();
    return select && select->AddFonts(fonts) ? TRUE : FALSE;
}

BOOL CQNFontInformationSelectProxy::AddFontName(const char* name) {
    CQNFontInformationSelect* select = Select();
    // The null test comes before the conversion, so Cp932ToWide is not given a null name.
    return select && name && select->AddName(Cp932ToWide(name)) ? TRUE : FALSE;
}

void CQNFontInformationSelectProxy::ResetContent() {
    if (CQNFontInformationSelect* select = Select())
        select->Reset();
}

BOOL CQNFontInformationSelectProxy::GetSelectedText(CString& out) const {
    CQNFontInformationSelect* select = Select();
    // Written even without a control, so the caller's old text does not survive; the return value
    // tells that case from an empty selection.
    out = CString(select ? WideToCp932(select->SelectedText()).c_str() : "");
    return select ? TRUE : FALSE;
}

int CQNFontInformationSelectProxy::SelectString(const char* name) {
    CQNFontInformationSelect* select = Select();
    return select && name ? select->SelectText(Cp932ToWide(name)) : 0;
}

int CQNFontInformationSelectProxy::GetCount() const {
    CQNFontInformationSelect* select = Select();
    return select ? select->Count() : 0;
}
