// The calls that hand the engine the card view control and give out COM
// objects of frames.
#include <windows.h>
#include <ole2.h>

#include "layout/PcxApiSupport.h"
#include "layout/win/CardViewControl.h"
#include "layout/win/FrameAutomation.h"

using namespace qn::pcx;
using namespace qn::pcx::api;

int PCX_API PCX_AttachZuri(PCXDOC doc, IUnknown* control)
{
    return WithDoc(doc, 0, [&](Document& d) {
        CardViewControl* view = CardViewControl::From(control);
        return Flag(d, view && view->View().Attach(doc) ? kOk : kInvalidArgument);
    });
}

int PCX_API PCX_EstablishSession(PCXDOC doc, IUnknown* commandStatus)
{
    // No session: the view sets no conditions. The command-status protocol
    // itself is not built yet, so a status object is refused.
    return WithDoc(doc, 0, [&](Document& d) { return Flag(d, commandStatus ? kInvalidArgument : kOk); });
}

IDispatch* PCX_API PCX_GetIDispatch(PCXDOC doc, int index)
{
    return WithDoc<IDispatch*>(doc, nullptr, [&](Document& d) -> IDispatch* {
        const Area* area = d.AreaAt(index);
        // Picture, text and object frames have one; the address side's do not.
        if (!area || area->Live().areaType < 5 || area->Live().areaType > 8 || area->Live().frameId < 0) {
            d.lastError = kInvalidArgument;
            return nullptr;
        }
        d.lastError = kOk;
        return new FrameAutomation(doc, area->Live().frameId);
    });
}

IUnknown* PCX_API PCX_GetOleObjects(PCXDOC doc)
{
    // Embedded objects are not hosted yet: a document has none to list.
    return WithDoc<IUnknown*>(doc, nullptr, [](Document& d) -> IUnknown* {
        d.lastError = kOk;
        return nullptr;
    });
}

int PCX_API PCX_CanFileLink(PCXDOC doc, const PcxChar* path)
{
    return WithDoc(doc, 0, [&](Document& d) {
        // A registered server for the file's type can link to it; the
        // engine's own card files cannot be linked.
        if (!path || !*path)
            return Flag(d, kInvalidArgument);
        CLSID clsid{};
        const bool linkable = SUCCEEDED(GetClassFile(path, &clsid));
        d.lastError = kOk;
        return linkable ? 1 : 0;
    });
}
