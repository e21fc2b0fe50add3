/*
 * Registers each sheet's view with the command status, so that the status can call the view back
 * and follow the sheet in front. A link object per window holds the control and the context
 * handle, and a map keyed by window owns the links. Linking creates the context, activating
 * reports the window to the status, and unlinking destroys the context and then the link. If the
 * main window has taken the status away meanwhile, only the link is dropped.
 */
#include "card/CardViewStatusLink.h"

#include <map>
#include <memory>

#include "layout/win/CardViewControl.h"
#include "services/commands/CommandHost.h"
#include "uilib/commands/QxCmdInfo.h"

namespace {

class CCardViewStatusLink : public IQxStatusCallback {
public:
    explicit CCardViewStatusLink(qn::pcx::CardViewControl* control) : m_control(control) {
        // The reference keeps the control alive as long as the status may call back through this
        // link.
        if (m_control)
            m_control->AddRef();
    }
    ~CCardViewStatusLink() {
        if (m_control)
            m_control->Release();
    }
    CCardViewStatusLink(const CCardViewStatusLink&) = delete;
    CCardViewStatusLink& operator=(const CCardViewStatusLink&) = delete;

    long Invoke(int code, const void* in, void* out) override {
        // The view's own answer is passed on unchanged; -1 stands for no control.
        return m_control ? m_control->View().StatusCallback(code, in, out) : -1;
    }

    int m_handle = 0;
    CQxCmdStatus* m_status = nullptr;

private:
    qn::pcx::CardViewControl* m_control;
};

std::map<HWND, std::unique_ptr<CCardViewStatusLink>>& Links() {
    static std::map<HWND, std::unique_ptr<CCardViewStatusLink>> links;
    return links;
}

CQxCmdStatus* AttachedStatus() {
    ICommandHost* host = GetCommandHost();
    CQxCmdStatus* status = host ? &host->GetCmdStatus() : nullptr;
    return status && status->IsAttached() ? status : nullptr;
}

}  // namespace

void LinkCardViewToStatus(HWND window, qn::pcx::CardViewControl* control) {
    CQxCmdStatus* status = AttachedStatus();
    if (!window || !control || !status)
        return;
    // A window linked before loses its old context first, so that there is one link per window.
    UnlinkCardViewFromStatus(window);
    static std::uint32_t serial = 0;
    // The link must exist before the request, which carries its address as the callback.
    auto link = std::make_unique<CCardViewStatusLink>(control);
    QxContextRequest request;
    request.owner = status->GetCmdInfo()->GetLibraryGroup();
    request.kind = 3;
    request.windowKey = window;
    // One view per sheet document: the view and its document share a key.
    request.viewKey = request.documentKey = ++serial;
    request.callback = link.get();
    // Read before the new context is made, since making it may change the active one; 0 means
    // there is none to return to.
    const int shown = status->GetActiveViewContext();
    // On failure the link is destroyed on return, which releases the control again; the map is
    // untouched.
    if (status->FindOrCreateContext(request) <= 0)
        return;
    // A sheet made out of sight does not take the status from the one shown.
    if (shown)
        status->ActivateContext(shown, true);
    link->m_handle = request.handle;
    link->m_status = status;
    // Moving the pointer into the map leaves the object where it is, so the callback address given
    // to the status stays valid.
    Links()[window] = std::move(link);
}

void ActivateCardViewStatus(HWND window) {
    const auto found = Links().find(window);
    CQxCmdStatus* status = AttachedStatus();
    // A link made with another status is ignored, as its context is unknown to this one.
    if (found != Links().end() && status == found->second->m_status)
        status->OnViewEvent(1, 1, window);
}

void UnlinkCardViewFromStatus(HWND window) {
    const auto found = Links().find(window);
    if (found == Links().end())
        return;
    // The status may have gone with the main window before the sheets.
    if (CQxCmdStatus* status = AttachedStatus(); status && status == found->second->m_status)
        status->DestroyContext(found->second->m_handle);
    // Erased last: the context holding the callback must be gone before the link is deleted.
    Links().erase(found);
}
