// A small in-process object server for the tests: an editable picture (a
// coloured ellipse) whose verb 0 repaints it in the next colour, and a
// sketch (a rectangle in colours of its own) that reads the picture's data,
// so that either converts to the other. The data cache of the system is
// aggregated, so the picture it last drew is kept in the object's storage
// and drawn without the server.
#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <string>

namespace {

// Holds what differs between the two classes, so that one object class and one factory class serve
// both. Objects and factories keep references to these entries, which therefore have to stay alive
// as long as the library does.
struct ClassInfo {
    CLSID id;
    const wchar_t* progId;
    const wchar_t* typeName;
    COLORREF colours[4];
    bool ellipse;
};
// The order matters: DllGetClassObject pairs kClasses[i] with g_factories[i] and counts to 2. A
// further class needs an entry in both arrays and a higher bound there.
const ClassInfo kClasses[] = {
    // {6A1F0C01-2B3C-4D5E-8011-223344556610}
    {{0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x10}}, L"PortacdTest.Picture.1",
     L"テスト用の絵", {RGB(220, 30, 30), RGB(30, 160, 40), RGB(30, 60, 220), RGB(230, 180, 0)}, true},
    // {6A1F0C01-2B3C-4D5E-8011-223344556611}
    {{0x6a1f0c01, 0x2b3c, 0x4d5e, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x11}}, L"PortacdTest.Sketch.1",
     L"テスト用のスケッチ", {RGB(150, 40, 200), RGB(0, 170, 170), RGB(120, 80, 20), RGB(250, 120, 180)}, false},
};
// Both classes use this same stream name, and that is what lets one load what the other saved. The
// stream holds only the colour's index, not the colour, so each class looks it up in its own
// table.
const wchar_t kStreamName[] = L"PictureColour";
// The data both classes read and write.
const wchar_t kDataFormat[] = L"PortacdTest Picture Data";
// Must equal the length of ClassInfo::colours: DoVerb wraps at it and Load rejects anything
// outside 0 to 3.
const int kColourCount = 4;
const SIZEL kExtent = {2000, 1500}; // HIMETRIC: 20 x 15 mm

HMODULE g_module = nullptr;
LONG g_locks = 0;

// One embedded object. Its own saved state is the colour index; the cache saves the drawn picture
// beside it in the same storage. A change runs from DoVerb, InitNew or a converting Load into
// UpdateCache, which takes a new metafile from GetData and hands it to the cache. Init has to
// succeed before any other use, since the storage methods and UpdateCache work through cache_.
class PictureObject final : public IOleObject, public IDataObject, public IPersistStorage {
public:
    explicit PictureObject(const ClassInfo& info) : info_(info) {}
    HRESULT Init()
    {
        // Passing this object as the outer unknown aggregates the cache: interfaces obtained from
        // it count references on this object. Aggregation requires asking for IID_IUnknown, and
        // cache_ receives the cache's own inner unknown, which this object alone owns.
        return CreateDataCache(static_cast<IOleObject*>(this), info_.id, IID_IUnknown,
                               reinterpret_cast<void**>(&cache_));
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // COM identity demands the same IUnknown pointer on each query. Three bases carry an
        // IUnknown, so the IOleObject one is used here, as it is in Init.
        if (iid == IID_IUnknown || iid == IID_IOleObject)
            *out = static_cast<IOleObject*>(this);
        else if (iid == IID_IDataObject)
            *out = static_cast<IDataObject*>(this);
        else if (iid == IID_IPersistStorage || iid == IID_IPersist)
            *out = static_cast<IPersistStorage*>(this);
        else if (cache_ && (iid == IID_IViewObject || iid == IID_IViewObject2 || iid == IID_IOleCache ||
                            iid == IID_IOleCache2 || iid == IID_IOleCacheControl))
            return cache_->QueryInterface(iid, out);
        else
            return E_NOINTERFACE;
        // Only this object's own interfaces get here. The cache branch returns earlier because the
        // cache's QueryInterface has already counted its reference.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&refs_); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) {
            // With the count left at 0, a nested AddRef and Release pair would bring it back to 0
            // and run Destroy a second time.
            refs_ = 1; // the inner cache's release may call back through us
            Destroy();
            delete this;
        }
        // Uses the local copy, since refs_ is gone once the object has been deleted.
        return left;
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override
    {
        if (site_)
            site_->Release();
        // A null site detaches the host; DoVerb then skips SaveObject.
        site_ = site;
        if (site_)
            site_->AddRef();
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override
    {
        *site = site_;
        // The caller gets a reference of its own to release. Without a site the call still
        // succeeds and hands back null.
        if (site_)
            site_->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override
    {
        if (adviseHolder_)
            adviseHolder_->SendOnClose();
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override
    {
        // Verb 0 (the primary verb and "show") edits: the next colour.
        if (verb != 0 && verb != OLEIVERB_PRIMARY && verb != OLEIVERB_SHOW && verb != OLEIVERB_OPEN)
            return verb < 0 ? S_OK : OLEOBJ_S_INVALIDVERB;
        // Wraps from the last colour to the first: index 3 becomes (3 + 1) % 4 = 0. Other negative
        // verbs have returned S_OK without an effect, and unknown positive ones
        // OLEOBJ_S_INVALIDVERB.
        colour_ = (colour_ + 1) % kColourCount;
        dirty_ = true;
        // The cache is refreshed before the site is asked to save, because Save writes the cache
        // as well; the other order would store the new index beside the old picture.
        UpdateCache();
        if (site_)
            site_->SaveObject();
        if (adviseHolder_)
            adviseHolder_->SendOnSave();
        return S_OK;
    }
    // Like the user type, misc status and format list below, the verbs are read from the registry
    // keys that DllRegisterServer writes, so these answers depend on the class being registered.
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override { return OleRegEnumVerbs(info_.id, verbs); }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* id) override
    {
        *id = info_.id;
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override { return OleRegGetUserType(info_.id, form, type); }
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override
    {
        if (aspect != DVASPECT_CONTENT || !size)
            return E_INVALIDARG;
        // The new size goes into the next metafile that MakePicture builds.
        extent_ = *size;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override
    {
        if (aspect != DVASPECT_CONTENT || !size)
            return E_INVALIDARG;
        *size = extent_;
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* connection) override
    {
        // The holder is made on the first Advise. Until then it is null, which is why every other
        // use of it checks first.
        if (!adviseHolder_ && FAILED(CreateOleAdviseHolder(&adviseHolder_)))
            return E_OUTOFMEMORY;
        return adviseHolder_->Advise(sink, connection);
    }
    STDMETHODIMP Unadvise(DWORD connection) override
    {
        return adviseHolder_ ? adviseHolder_->Unadvise(connection) : OLE_E_NOCONNECTION;
    }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** e) override
    {
        return adviseHolder_ ? adviseHolder_->EnumAdvise(e) : E_FAIL;
    }
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override { return OleRegGetMiscStatus(info_.id, aspect, status); }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IDataObject
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        medium->tymed = TYMED_MFPICT;
        medium->hMetaFilePict = MakePicture();
        // Null means the receiver owns the metafile and frees it with ReleaseStgMedium.
        medium->pUnkForRelease = nullptr;
        return medium->hMetaFilePict ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        // tymed is a set of flags, so a caller offering several media is accepted as long as
        // TYMED_MFPICT is among them.
        if (!format || format->cfFormat != CF_METAFILEPICT || !(format->tymed & TYMED_MFPICT) ||
            format->dwAspect != DVASPECT_CONTENT)
            return DV_E_FORMATETC;
        return S_OK;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        out->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** e) override
    {
        return OleRegEnumFormatEtc(info_.id, direction, e);
    }
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override
    {
        if (!dataAdviseHolder_ && FAILED(CreateDataAdviseHolder(&dataAdviseHolder_)))
            return E_OUTOFMEMORY;
        return dataAdviseHolder_->Advise(static_cast<IDataObject*>(this), format, flags, sink, connection);
    }
    STDMETHODIMP DUnadvise(DWORD connection) override
    {
        return dataAdviseHolder_ ? dataAdviseHolder_->Unadvise(connection) : OLE_E_NOCONNECTION;
    }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** e) override
    {
        return dataAdviseHolder_ ? dataAdviseHolder_->EnumAdvise(e) : OLE_E_ADVISENOTSUPPORTED;
    }

    // IPersistStorage
    STDMETHODIMP GetClassID(CLSID* id) override
    {
        *id = info_.id;
        return S_OK;
    }
    STDMETHODIMP IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
    STDMETHODIMP InitNew(IStorage* storage) override
    {
        // The cache has to be tied to the storage before UpdateCache puts the first picture into
        // it.
        HRESULT hr = WithCacheStorage([&](IPersistStorage* p) { return p->InitNew(storage); });
        if (FAILED(hr))
            return hr;
        colour_ = 0;
        dirty_ = true;
        return UpdateCache();
    }
    STDMETHODIMP Load(IStorage* storage) override
    {
        IStream* stream = nullptr;
        HRESULT hr = storage->OpenStream(kStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
        if (FAILED(hr))
            return STG_E_FILENOTFOUND;
        LONG value = 0;
        ULONG read = 0;
        hr = stream->Read(&value, sizeof value, &read);
        stream->Release();
        // The index comes from a file and is later used unchecked in MakePicture, so it is checked
        // here: 3 is accepted, while 4, -1 or a short read gives STG_E_READFAULT.
        if (FAILED(hr) || read != sizeof value || value < 0 || value >= kColourCount)
            return STG_E_READFAULT;
        colour_ = value;
        hr = WithCacheStorage([&](IPersistStorage* p) { return p->Load(storage); });
        if (FAILED(hr))
            return hr;
        dirty_ = false;
        // Data of the other class, to be converted: drawn as ours from now on.
        if (GetConvertStg(storage) == S_OK) {
            // Clearing the mark keeps the next Load from converting again. The cache just loaded
            // still shows the other class's drawing, so it is redrawn, and dirty_ tells the host
            // to save. A picture saved with index 1, a green ellipse, becomes a sketch with RGB(0,
            // 170, 170).
            SetConvertStg(storage, FALSE);
            dirty_ = true;
            return UpdateCache();
        }
        return S_OK;
    }
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override
    {
        IStream* stream = nullptr;
        // STGM_CREATE replaces an existing stream, so saving again into the same storage works.
        HRESULT hr = storage->CreateStream(kStreamName, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
        if (FAILED(hr))
            return hr;
        // Written as a LONG because Load reads exactly that many bytes.
        const LONG value = colour_;
        hr = stream->Write(&value, sizeof value, nullptr);
        stream->Release();
        if (FAILED(hr))
            return hr;
        // Records the data format and type name in the storage. DllRegisterServer lists the same
        // format name as readable for both classes, which is how a conversion finds the other
        // class.
        hr = WriteFmtUserTypeStg(storage, static_cast<CLIPFORMAT>(RegisterClipboardFormatW(kDataFormat)),
                                 const_cast<LPOLESTR>(info_.typeName));
        if (FAILED(hr))
            return hr;
        return WithCacheStorage([&](IPersistStorage* p) { return p->Save(storage, sameAsLoad); });
    }
    STDMETHODIMP SaveCompleted(IStorage* storage) override
    {
        // The dirty mark falls only here, not in Save, as the host confirms a finished save with
        // this call.
        dirty_ = false;
        return WithCacheStorage([&](IPersistStorage* p) { return p->SaveCompleted(storage); });
    }
    STDMETHODIMP HandsOffStorage() override
    {
        // This object keeps no storage or stream pointer between calls, so only the cache may have
        // something to let go.
        return WithCacheStorage([&](IPersistStorage* p) { return p->HandsOffStorage(); });
    }

private:
    // Runs a call on the cache's own IPersistStorage. It must be asked for through cache_: this
    // object's QueryInterface would return the object itself, and Save would call Save without
    // end. Without a cache the result is E_UNEXPECTED and the call is not made.
    template <typename F> HRESULT WithCacheStorage(F call)
    {
        IPersistStorage* inner = nullptr;
        HRESULT hr = cache_ ? cache_->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&inner)) : E_UNEXPECTED;
        if (FAILED(hr))
            return hr;
        hr = call(inner);
        inner->Release();
        return hr;
    }

    // Builds the picture as a metafile inside a global block; the caller owns both. Returns null
    // on failure with nothing left allocated.
    HMETAFILEPICT MakePicture() const
    {
        HDC dc = CreateMetaFileW(nullptr);
        if (!dc)
            return nullptr;
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        // Drawing units are independent of the real size. At the default extent one unit is 10
        // HIMETRIC, as 2000 / 200 = 1500 / 150 = 10.
        SetWindowExtEx(dc, 200, 150, nullptr);
        HBRUSH brush = CreateSolidBrush(info_.colours[colour_]);
        HGDIOBJ old = SelectObject(dc, brush);
        // The ellipse fills the window, while the rectangle leaves a tenth free on each side: 20
        // of 200 across and 15 of 150 down.
        if (info_.ellipse)
            Ellipse(dc, 0, 0, 200, 150);
        else
            Rectangle(dc, 20, 15, 180, 135);
        // The brush has to be out of the device context before it is deleted.
        SelectObject(dc, old);
        DeleteObject(brush);
        HMETAFILE mf = CloseMetaFile(dc);
        HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
        // Either of the two may have failed alone, so the other one is freed.
        if (!mf || !global) {
            if (mf)
                DeleteMetaFile(mf);
            if (global)
                GlobalFree(global);
            return nullptr;
        }
        auto* pict = static_cast<METAFILEPICT*>(GlobalLock(global));
        // In this mapping mode xExt and yExt give the picture's size in HIMETRIC, the unit extent_
        // is kept in.
        pict->mm = MM_ANISOTROPIC;
        pict->xExt = extent_.cx;
        pict->yExt = extent_.cy;
        pict->hMF = mf;
        GlobalUnlock(global);
        return global;
    }

    // The cache keeps the last picture, for hosts that draw without us.
    HRESULT UpdateCache()
    {
        IOleCache* cache = nullptr;
        HRESULT hr = cache_->QueryInterface(IID_IOleCache, reinterpret_cast<void**>(&cache));
        if (FAILED(hr))
            return hr;
        // Has to satisfy QueryGetData, since the GetData call below is made with this same format.
        FORMATETC format = {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
        DWORD connection = 0;
        // Asking again for a format already cached returns a success code and keeps the entry, so
        // this can run at every change.
        hr = cache->Cache(&format, ADVF_PRIMEFIRST, &connection);
        if (SUCCEEDED(hr)) {
            STGMEDIUM medium = {};
            hr = GetData(&format, &medium);
            if (SUCCEEDED(hr)) {
                // TRUE passes the medium to the cache, but only if the call succeeds; after a
                // failure it is still ours to free.
                hr = cache->SetData(&format, &medium, TRUE);
                if (FAILED(hr))
                    ReleaseStgMedium(&medium);
            }
        }
        cache->Release();
        if (SUCCEEDED(hr) && dataAdviseHolder_)
            dataAdviseHolder_->SendOnDataChange(static_cast<IDataObject*>(this), 0, 0);
        // Cache can succeed with codes other than S_OK; callers such as InitNew pass this result
        // on to the host, so it is flattened.
        return SUCCEEDED(hr) ? S_OK : hr;
    }

    void Destroy()
    {
        if (site_)
            site_->Release();
        if (adviseHolder_)
            adviseHolder_->Release();
        if (dataAdviseHolder_)
            dataAdviseHolder_->Release();
        if (cache_)
            cache_->Release();
        site_ = nullptr;
        adviseHolder_ = nullptr;
        dataAdviseHolder_ = nullptr;
        cache_ = nullptr;
    }

    const ClassInfo& info_;
    // Starts at the creator's reference, which CreateInstance releases at its end.
    LONG refs_ = 1;
    IUnknown* cache_ = nullptr;
    IOleClientSite* site_ = nullptr;
    IOleAdviseHolder* adviseHolder_ = nullptr;
    IDataAdviseHolder* dataAdviseHolder_ = nullptr;
    int colour_ = 0;
    bool dirty_ = false;
    SIZEL extent_ = kExtent;
};

// Both factories are static objects, so they are not counted: AddRef and Release return fixed
// numbers, and QueryInterface hands out the pointer without an AddRef.
class PictureFactory final : public IClassFactory {
public:
    explicit PictureFactory(const ClassInfo& info) : info_(info) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* object = new (std::nothrow) PictureObject(info_);
        if (!object)
            return E_OUTOFMEMORY;
        HRESULT hr = object->Init();
        if (SUCCEEDED(hr))
            hr = object->QueryInterface(iid, out);
        // Drops the creation reference. After a successful query the caller's reference keeps the
        // object alive; after a failure the count reaches 0 and the object is deleted.
        object->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override
    {
        if (lock)
            InterlockedIncrement(&g_locks);
        else
            InterlockedDecrement(&g_locks);
        return S_OK;
    }

private:
    const ClassInfo& info_;
};

// Same order as kClasses, on which DllGetClassObject relies.
PictureFactory g_factories[] = {PictureFactory(kClasses[0]), PictureFactory(kClasses[1])};

std::wstring ClassKey(const ClassInfo& info)
{
    // A GUID in braces takes 38 characters and a terminator, so 40 is enough.
    wchar_t guid[40] = {};
    StringFromGUID2(info.id, guid, 40);
    return std::wstring(L"CLSID\\") + guid;
}

bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value)
{
    HKEY h = nullptr;
    // Creates missing parent keys too, so a path such as a class key with "\\Verb\\0" needs one
    // call. A null name sets the key's default value.
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) != ERROR_SUCCESS)
        return false;
    // The size is in bytes and includes the terminator: "Apartment" gives (9 + 1) * 2 = 20.
    const LONG rc = RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    // DllRegisterServer needs this handle to find the library's own path; a null handle would give
    // the path of the host program.
    if (reason == DLL_PROCESS_ATTACH)
        g_module = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID id, REFIID iid, void** out)
{
    for (int i = 0; i < 2; ++i)
        if (id == kClasses[i].id)
            return g_factories[i].QueryInterface(iid, out);
    *out = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return g_locks == 0 ? S_OK : S_FALSE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(g_module, path, MAX_PATH);
    bool ok = true;
    for (const ClassInfo& info : kClasses) {
        wchar_t guid[40] = {};
        StringFromGUID2(info.id, guid, 40);
        const std::wstring key = ClassKey(info);
        const std::wstring prog = info.progId;
        // The chain stops at the first failed write, and ok then skips the next class as well.
        // Keys already written stay until DllUnregisterServer removes them. The GetSet entry
        // describes the one format QueryGetData accepts: 3 is CF_METAFILEPICT, 1 is
        // DVASPECT_CONTENT and 32 is TYMED_MFPICT.
        ok = ok && SetValue(key, nullptr, info.typeName) && SetValue(key + L"\\ProgID", nullptr, prog) &&
             SetValue(key + L"\\InprocServer32", nullptr, path) &&
             SetValue(key + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
             SetValue(key + L"\\Insertable", nullptr, L"") &&
             SetValue(key + L"\\DefaultIcon", nullptr, std::wstring(path) + L",0") &&
             SetValue(key + L"\\AuxUserType\\2", nullptr, L"絵") &&
             SetValue(key + L"\\MiscStatus", nullptr, L"0") &&
             SetValue(key + L"\\Verb\\0", nullptr, L"編集(&E),0,2") &&
             SetValue(key + L"\\DataFormats\\GetSet\\0", nullptr, L"3,1,32,1") &&
             SetValue(key + L"\\Conversion\\Readable\\Main", nullptr, kDataFormat) &&
             SetValue(prog, nullptr, info.typeName) && SetValue(prog + L"\\CLSID", nullptr, guid) &&
             SetValue(prog + L"\\Insertable", nullptr, L"");
    }
    return ok ? S_OK : SELFREG_E_CLASS;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    for (const ClassInfo& info : kClasses) {
        // With the class key goes an "activate as" that pointed it elsewhere.
        RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(info).c_str());
        // Results are ignored, so keys that are already gone do not count as a failure and a
        // second call does no harm.
        RegDeleteTreeW(HKEY_CLASSES_ROOT, info.progId);
    }
    return S_OK;
}
