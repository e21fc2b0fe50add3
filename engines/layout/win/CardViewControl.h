#pragma once
// The card view control "PORTACD.PostCardCtrl.1": the card view window with
// its automation object. It is made in-process by the control container
// (registered with RegisterCardViewControl) and raises its events through
// one connection point to the container's event sink.
#include <windows.h>

#include "framework/FwInProcControl.h"
#include "layout/win/CardView.h"

namespace qn::pcx {

extern const CLSID kCardViewClsid;      // {6C1E7A20-5B0D-4F3A-9C41-2D8E6B7A1C01}
extern const IID kCardViewEventsIid;    // {6C1E7A21-5B0D-4F3A-9C41-2D8E6B7A1C01}
inline constexpr wchar_t kCardViewProgId[] = L"PORTACD.PostCardCtrl.1";

class CardViewControl final : public CFwInProcControl, private CardViewEvents {
public:
    // The control with its window; null when the window cannot be made.
    static CardViewControl* Create(HWND parent, const RECT& rect, UINT id, DWORD style);
    // The control behind an interface the container holds, or null.
    static CardViewControl* From(IUnknown* unknown);

    CardView& View() { return view_; }

    // IDispatch: the method ResetMode(long) (1), which cancels any drag.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

private:
    CardViewControl();
    ~CardViewControl() override = default;
    long Fire(DISPID id, std::span<VARIANT> args) override { return FireEvent(id, args); }
    void ViewDestroyed() override;

    CardView view_;
};

// Makes the control available to the control containers of this process,
// and the frame clipboard the system's.
void RegisterCardViewControl();

}  // namespace qn::pcx
