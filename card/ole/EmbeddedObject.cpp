#include "card/ole/EmbeddedObject.h"

#include "card/ole/ObjectClientSite.h"

namespace {

// The picture every frame keeps, so that a card draws and prints its objects
// without their programs.
FORMATETC PictureFormat()
{
    return {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
}

template <typename T> void ReleaseAndClear(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

void DrawPlaceholder(HDC dc, const RECT& frame)
{
    HBRUSH fill = CreateSolidBrush(RGB(235, 235, 235));
    FillRect(dc, &frame, fill);
    DeleteObject(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    MoveToEx(dc, frame.left, frame.top, nullptr);
    LineTo(dc, frame.right, frame.bottom);
    MoveToEx(dc, frame.right, frame.top, nullptr);
    LineTo(dc, frame.left, frame.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// The system's loader stands in a default handler for a class without a
// program, which draws but cannot edit: such an object is read as its cache.
bool ClassHasProgram(REFCLSID id)
{
    if (IsEqualCLSID(id, CLSID_NULL))
        return false;
    wchar_t guid[40] = {};
    StringFromGUID2(id, guid, 40);
    for (const wchar_t* server : {L"InprocServer32", L"LocalServer32"}) {
        const std::wstring key = std::wstring(L"CLSID\\") + guid + L"\\" + server;
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) == ERROR_SUCCESS) {
            RegCloseKey(h);
            return true;
        }
    }
    return false;
}

} // namespace

CEmbeddedObject::~CEmbeddedObject()
{
    if (view_)
        view_->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
    if (object_) {
        // The card file holds what the user saved; closing keeps it as it is.
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
    }
    ReleaseAndClear(view_);
    ReleaseAndClear(object_);
    ReleaseAndClear(cache_);
    ReleaseAndClear(storage_);
    ReleaseAndClear(site_);
}

std::unique_ptr<CEmbeddedObject> CEmbeddedObject::CreateFromClass(const std::wstring& progId, IStorage* storage,
                                                                  HRESULT& error)
{
    CLSID id = CLSID_NULL;
    error = CLSIDFromProgID(progId.c_str(), &id);
    if (FAILED(error))
        return nullptr;
    FORMATETC format = PictureFormat();
    IOleObject* object = nullptr;
    error = OleCreate(id, IID_IOleObject, OLERENDER_DRAW, &format, nullptr, storage, reinterpret_cast<void**>(&object));
    if (FAILED(error))
        return nullptr;
    return Adopt(object, storage, new CObjectClientSite);
}

std::unique_ptr<CEmbeddedObject> CEmbeddedObject::CreateFromFile(const std::wstring& path, bool link,
                                                                 IStorage* storage, HRESULT& error)
{
    FORMATETC format = PictureFormat();
    IOleObject* object = nullptr;
    error = link ? OleCreateLinkToFile(path.c_str(), IID_IOleObject, OLERENDER_DRAW, &format, nullptr, storage,
                                       reinterpret_cast<void**>(&object))
                 : OleCreateFromFile(CLSID_NULL, path.c_str(), IID_IOleObject, OLERENDER_DRAW, &format, nullptr,
                                     storage, reinterpret_cast<void**>(&object));
    if (FAILED(error))
        return nullptr;
    return Adopt(object, storage, new CObjectClientSite);
}

std::unique_ptr<CEmbeddedObject> CEmbeddedObject::Adopt(IOleObject* object, IStorage* storage, CObjectClientSite* site)
{
    std::unique_ptr<CEmbeddedObject> result(new CEmbeddedObject);
    result->object_ = object;
    result->storage_ = storage;
    storage->AddRef();
    result->site_ = site;
    result->state_ = State::kLive;
    object->GetUserClassID(&result->classId_);
    object->SetClientSite(result->site_);
    OleSetContainedObject(object, TRUE);
    DWORD connection = 0;
    object->Advise(result->site_, &connection);
    if (SUCCEEDED(object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&result->view_))))
        result->view_->SetAdvise(DVASPECT_CONTENT, 0, result->site_);
    return result;
}

std::unique_ptr<CEmbeddedObject> CEmbeddedObject::Load(IStorage* storage)
{
    std::unique_ptr<CEmbeddedObject> result(new CEmbeddedObject);
    result->storage_ = storage;
    if (!storage)
        return result;
    storage->AddRef();
    HRESULT hr = ReadClassStg(storage, &result->classId_);
    if (SUCCEEDED(hr) && !ClassHasProgram(result->classId_))
        hr = REGDB_E_CLASSNOTREG;
    if (SUCCEEDED(hr)) {
        CObjectClientSite* site = new CObjectClientSite;
        IOleObject* object = nullptr;
        hr = OleLoad(storage, IID_IOleObject, site, reinterpret_cast<void**>(&object));
        if (SUCCEEDED(hr) && object)
            return Adopt(object, storage, site);
        site->Release();
    }
    result->loadError_ = FAILED(hr) ? hr : E_FAIL;
    if (result->LoadCachedPicture(storage))
        result->state_ = State::kCachedOnly;
    return result;
}

bool CEmbeddedObject::LoadCachedPicture(IStorage* storage)
{
    if (FAILED(CreateDataCache(nullptr, classId_, IID_IPersistStorage, reinterpret_cast<void**>(&cache_))))
        return false;
    if (FAILED(cache_->Load(storage)) ||
        FAILED(cache_->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view_)))) {
        ReleaseAndClear(cache_);
        return false;
    }
    // A cache without a picture in it cannot draw the frame.
    IViewObject2* view2 = nullptr;
    SIZEL size = {};
    bool drawable = false;
    if (SUCCEEDED(view_->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&view2)))) {
        drawable = SUCCEEDED(view2->GetExtent(DVASPECT_CONTENT, -1, nullptr, &size));
        view2->Release();
    }
    if (!drawable) {
        ReleaseAndClear(view_);
        ReleaseAndClear(cache_);
    }
    return drawable;
}

HRESULT CEmbeddedObject::DoVerb(LONG verb, HWND parent, const RECT& frame)
{
    if (!object_)
        return E_UNEXPECTED;
    return object_->DoVerb(verb, nullptr, site_, 0, parent, &frame);
}

HRESULT CEmbeddedObject::Save(IStorage* storage)
{
    if (!storage)
        return E_POINTER;
    const bool same = storage == storage_;
    if (!object_) {
        // Without its program the object is kept as it was read.
        if (same || !storage_)
            return S_OK;
        return storage_->CopyTo(0, nullptr, nullptr, storage);
    }
    IPersistStorage* persist = nullptr;
    HRESULT hr = object_->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist));
    if (FAILED(hr))
        return hr;
    hr = OleSave(persist, storage, same ? TRUE : FALSE);
    persist->SaveCompleted(same ? nullptr : storage);
    persist->Release();
    if (SUCCEEDED(hr) && !same) {
        storage->AddRef();
        ReleaseAndClear(storage_);
        storage_ = storage;
    }
    return hr;
}

void CEmbeddedObject::Draw(HDC dc, const RECT& frame) const
{
    RECTL bounds = {frame.left, frame.top, frame.right, frame.bottom};
    if (view_ && SUCCEEDED(view_->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr,
                                       nullptr, 0)))
        return;
    DrawPlaceholder(dc, frame);
}

SIZEL CEmbeddedObject::Extent() const
{
    SIZEL size = {};
    if (object_ && SUCCEEDED(object_->GetExtent(DVASPECT_CONTENT, &size)))
        return size;
    IViewObject2* view2 = nullptr;
    if (view_ && SUCCEEDED(view_->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&view2)))) {
        if (FAILED(view2->GetExtent(DVASPECT_CONTENT, -1, nullptr, &size)))
            size = {};
        view2->Release();
    }
    return size;
}

void CEmbeddedObject::SetChangeHandler(std::function<void()> handler)
{
    if (site_)
        site_->SetChangeHandler(std::move(handler));
}
