#pragma once
// The card view control "PORTACD.PostCardCtrl.1": the card view window with
// its automation object. It is made in-process by the control container
// (registered with RegisterCardViewControl) and raises its events through
// one connection point to the container's event sink.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <vector>

#include "layout/win/AutomationObject.h"
#include "layout/win/CardView.h"

namespace qn::pcx {

extern const CLSID kCardViewClsid;      // {6C1E7A20-5B0D-4F3A-9C41-2D8E6B7A1C01}
extern const IID kCardViewEventsIid;    // {6C1E7A21-5B0D-4F3A-9C41-2D8E6B7A1C01}
inline constexpr wchar_t kCardViewProgId[] = L"PORTACD.PostCardCtrl.1";

class CardViewControl final : public AutomationObject,
                              public IConnectionPointContainer,
                              public IConnectionPoint,
                              public IProvideClassInfo2,
                              private CardViewEvents {
public:
    // The control with its window; null when the window cannot be made.
    static CardViewControl* Create(HWND parent, const RECT& rect, UINT id, DWORD style);
    // The control behind an interface the container holds, or null.
    static CardViewControl* From(IUnknown* unknown);

    CardView& View() { return view_; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AutomationObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return AutomationObject::Release(); }
    // IDispatch: the method ResetMode(long) (1), which cancels any drag.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;
    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;
    // IConnectionPoint: the events' sinks.
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override;
    // IProvideClassInfo2: names the event interface.
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

private:
    CardViewControl();
    ~CardViewControl() override;
    long Fire(DISPID id, std::span<VARIANT> args) override;
    void ViewDestroyed() override;

    CardView view_;
    struct Sink {
        DWORD cookie;
        IDispatch* dispatch;
    };
    std::vector<Sink> sinks_;
    DWORD nextCookie_ = 1;
};

// Makes the control available to the control containers of this process,
// and the frame clipboard the system's.
void RegisterCardViewControl();

}  // namespace qn::pcx
