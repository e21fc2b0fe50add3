#pragma once
// The automation object of a frame (PCX_GetIDispatch): its position and size
// in millimetres, applied at once or, while "AutoUpdateGuideLine" is false,
// together when it turns true; "ZoomXY"; "BehindOfBG"; and, for text frames,
// "CharacterEdit" and "ClearAttribute". It names its frame by document handle
// and frame id, so that a frame deleted or a document closed meanwhile makes
// its calls fail instead of reaching freed memory.
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <optional>

#include "layout/Pcx.h"

#include "layout/win/AutomationObject.h"
#include "layout/win/ObjectFrameMembers.h"

namespace qn::pcx {

class FrameAutomation final : public AutomationObject {
public:
    FrameAutomation(PCXDOC document, std::int32_t frameId);

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT* argError) override;

private:
    ~FrameAutomation() override = default;
    HRESULT Apply(const PcxRect& rect);

    PCXDOC document_;
    std::int32_t frameId_;
    bool autoUpdate_ = true;
    bool characterEdit_ = false;
    std::optional<PcxRect> pending_;
    PendingIcon pendingIcon_;
};

}  // namespace qn::pcx
