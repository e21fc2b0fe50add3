#pragma once
// The automation side of a control made in-process for the control
// container (FwRegisterInProcControl): its IDispatch, one connection point
// for its events, and IProvideClassInfo2 naming the event interface so that
// the container's site connects its sink. The control answers its own
// members through GetIDsOfNames and Invoke and raises events with Fire.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <span>
#include <vector>

#include "framework/FwAutomationObject.h"

class CFwInProcControl : public CFwAutomationObject,
                         public IConnectionPointContainer,
                         public IConnectionPoint,
                         public IProvideClassInfo2 {
public:
    // IUnknown: self answers the control's own identity interface.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return CFwAutomationObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CFwAutomationObject::Release(); }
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

    // The control behind an interface that answers self, or null.
    static CFwInProcControl* FromUnknown(IUnknown* unknown, const IID& self);

protected:
    // events: the event interface; self: an interface id that answers this
    // object, so that its maker can find it behind an interface.
    CFwInProcControl(const IID& events, const IID& self) : events_(events), self_(self) {}
    ~CFwInProcControl() override;

    // Calls every sink with the arguments in call order; answers the last
    // non-zero result.
    long FireEvent(DISPID id, std::span<VARIANT> args);

private:
    struct Sink {
        DWORD cookie;
        IDispatch* dispatch;
    };
    IID events_;
    IID self_;
    std::vector<Sink> sinks_;
    DWORD nextCookie_ = 1;
};

// The end of a control factory: gives the container one reference to the
// control's dispatch (when it asks) and leaves the control to its window,
// which holds it from then on. Answers the window.
HWND FwHandOutInProcControl(CFwInProcControl* control, HWND window, IDispatch** dispatch);
