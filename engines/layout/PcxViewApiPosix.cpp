// The calls that hand the engine COM objects of the card view need Windows;
// elsewhere they answer failure.
#include "layout/PcxApiSupport.h"

using namespace qn::pcx::api;

int PCX_API PCX_AttachZuri(PCXDOC doc, IUnknown*) { return NotAvailable(doc, 0); }
int PCX_API PCX_EstablishSession(PCXDOC doc, IUnknown*) { return NotAvailable(doc, 0); }
IDispatch* PCX_API PCX_GetIDispatch(PCXDOC doc, int) { return NotAvailable<IDispatch*>(doc, nullptr); }
IUnknown* PCX_API PCX_GetOleObjects(PCXDOC doc) { return NotAvailable<IUnknown*>(doc, nullptr); }
int PCX_API PCX_CanFileLink(PCXDOC doc, const PcxChar*) { return NotAvailable(doc, 0); }
