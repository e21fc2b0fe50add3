#pragma once
// The container side an embedded object talks to: it asks to be saved and
// tells when its picture changed. Both go to the frame's handler.
#include <windows.h>
#include <ole2.h>

#include <functional>

class CObjectClientSite final : public IOleClientSite, public IAdviseSink {
public:
    CObjectClientSite() = default;

    void SetChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IOleClientSite
    STDMETHODIMP SaveObject() override;
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** out) override;
    STDMETHODIMP GetContainer(IOleContainer** out) override;
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }
    // IAdviseSink
    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override;
    STDMETHODIMP_(void) OnRename(IMoniker*) override {}
    STDMETHODIMP_(void) OnSave() override {}
    STDMETHODIMP_(void) OnClose() override;

private:
    void Changed();

    LONG refs_ = 1;
    std::function<void()> changed_;
};
