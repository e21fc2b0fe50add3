/*
 * Wraps one OLE object that lives in a storage of the card. Creating and loading both end in
 * Adopt, which ties the object to its client site and its view. When loading cannot get the
 * object, a bare data cache over the same storage supplies the view instead, and without that a
 * placeholder is drawn. The member aspect_ decides whether content or icon is drawn and measured;
 * ShowAsIcon and ShowContent change it along with the cached pictures. The storage stays
 * referenced for the wrapper's life, because saving and the icon record go through it.
 */
#include "card/ole/EmbeddedObject.h"

#include "card/ole/ObjectClientSite.h"

#include <shellapi.h>

#include <vector>

namespace {

// The picture every frame keeps, so that a card draws and prints its objects
// without their programs.
FORMATETC PictureFormat()
{
    // The index -1 asks for the whole picture; ShowContent caches the same format again, so both
    // must describe the same content entry.
    return {CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
}

// Clearing the pointer makes a second call harmless, and lets the other methods test the member
// for null to see what is still held.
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
    // The null brush keeps Rectangle from painting over the grey fill, so it draws only the
    // outline.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
    MoveToEx(dc, frame.left, frame.top, nullptr);
    LineTo(dc, frame.right, frame.bottom);
    MoveToEx(dc, frame.right, frame.top, nullptr);
    LineTo(dc, frame.left, frame.bottom);
    // The old brush and pen go back first, because a pen still selected into a device context must
    // not be deleted.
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
    // Either kind of server is enough, one loaded into this process or one running as its own;
    // only the presence of the key is tested, and no program is started.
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

// The icon an object is shown as, kept by the card beside the object in a
// stream of the container's own ("\3" names belong to the container).
constexpr wchar_t kIconStream[] = L"\x0003IconSource";

// Writes the length in UTF-16 units and then the characters without a terminator: "abc" takes 4 +
// 6 = 10 bytes. ReadText depends on this layout.
bool WriteText(IStream* stream, const std::wstring& text)
{
    const ULONG length = static_cast<ULONG>(text.size());
    return SUCCEEDED(stream->Write(&length, sizeof length, nullptr)) &&
           SUCCEEDED(stream->Write(text.data(), length * sizeof(wchar_t), nullptr));
}

bool ReadText(IStream* stream, std::wstring& text)
{
    ULONG length = 0, read = 0;
    // The limit is checked before the string is sized, so a damaged length cannot ask for a huge
    // buffer. A short read counts as a failure too, since a stream reports its end through the
    // byte count.
    if (FAILED(stream->Read(&length, sizeof length, &read)) || read != sizeof length || length > 32768)
        return false;
    text.assign(length, L'\0');
    return SUCCEEDED(stream->Read(text.data(), length * sizeof(wchar_t), &read)) && read == length * sizeof(wchar_t);
}

// Records file, label and index in that order, which IconSource must read back in the same order.
// STGM_CREATE replaces an earlier record. A failure is not reported: a record cut short simply
// makes IconSource return false.
void KeepIconSource(IStorage* storage, const std::wstring& file, int index, const std::wstring& label)
{
    IStream* stream = nullptr;
    if (!storage ||
        FAILED(storage->CreateStream(kIconStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)))
        return;
    const LONG value = index;
    if (WriteText(stream, file) && WriteText(stream, label))
        stream->Write(&value, sizeof value, nullptr);
    stream->Release();
}

} // namespace

CEmbeddedObject::~CEmbeddedObject()
{
    // The view's notifications are cut before the object closes, so that closing does not report
    // picture changes to a site whose owner is going away.
    if (view_)
        view_->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
    if (object_) {
        // The card file holds what the user saved; closing keeps it as it is.
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
    }
    // The references go only after Close and SetClientSite have used them; the site is let go
    // last, as the object may refer to it until then.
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
    // Asking for the metafile picture at creation puts it in the object's cache, from which later
    // drawing is served.
    FORMATETC format = PictureFormat();
    IOleObject* object = nullptr;
    error = OleCreate(id, IID_IOleObject, OLERENDER_DRAW, &format, nullptr, storage, reinterpret_cast<void**>(&object));
    if (FAILED(error))
        return nullptr;
    // The site is attached in Adopt, which is why OleCreate gets none. The new site's first
    // reference passes to the wrapper.
    return Adopt(object, storage, new CObjectClientSite);
}

std::unique_ptr<CEmbeddedObject> CEmbeddedObject::CreateFromFile(const std::wstring& path, bool link,
                                                                 IStorage* storage, HRESULT& error)
{
    FORMATETC format = PictureFormat();
    IOleObject* object = nullptr;
    // The class id of OleCreateFromFile is ignored by the system: the file itself decides the
    // class. A link stores the reference to the file, an embedding stores its data.
    error = link ? OleCreateLinkToFile(path.c_str(), IID_IOleObject, OLERENDER_DRAW, &format, nullptr, storage,
                                       reinterpret_cast<void**>(&object))
                 : OleCreateFromFile(CLSID_NULL, path.c_str(), IID_IOleObject, OLERENDER_DRAW, &format, nullptr,
                                     storage, reinterpret_cast<void**>(&object));
    if (FAILED(error))
        return nullptr;
    return Adopt(object, storage, new CObjectClientSite);
}

// The common end of creating and loading. The references to object and site are taken over without
// AddRef, while the storage is shared with the caller and gets its own. None of the three may be
// null here.
std::unique_ptr<CEmbeddedObject> CEmbeddedObject::Adopt(IOleObject* object, IStorage* storage, CObjectClientSite* site)
{
    std::unique_ptr<CEmbeddedObject> result(new CEmbeddedObject);
    result->object_ = object;
    result->storage_ = storage;
    storage->AddRef();
    result->site_ = site;
    result->state_ = State::kLive;
    object->GetUserClassID(&result->classId_);
    // The cache tells whether the object was stored as an icon, so a reloaded object keeps the
    // look it was saved with.
    result->aspect_ = CachedAspect(object);
    object->SetClientSite(result->site_);
    // Marks the object as embedded in a container, so that links made to it by others are counted
    // properly and do not keep it running by themselves.
    OleSetContainedObject(object, TRUE);
    DWORD connection = 0;
    // There are two separate channels to the same site: this one tells of saving, renaming and
    // closing, the view's SetAdvise of changes to the picture.
    object->Advise(result->site_, &connection);
    // An object without a view is still accepted; view_ then stays null and Draw falls back to the
    // placeholder.
    if (SUCCEEDED(object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&result->view_))))
        result->view_->SetAdvise(DVASPECT_CONTENT, 0, result->site_);
    return result;
}

// Tries the live object first, then the cached picture, and otherwise leaves the state at
// kPlaceholder. The result is not null even for a null storage, so callers look at GetState rather
// than at the pointer.
std::unique_ptr<CEmbeddedObject> CEmbeddedObject::Load(IStorage* storage)
{
    std::unique_ptr<CEmbeddedObject> result(new CEmbeddedObject);
    result->storage_ = storage;
    if (!storage)
        return result;
    storage->AddRef();
    HRESULT hr = ReadClassStg(storage, &result->classId_);
    // Without this test OleLoad could succeed with the default handler, and the object would be
    // called live although its verbs cannot work.
    if (SUCCEEDED(hr) && !ClassHasProgram(result->classId_))
        hr = REGDB_E_CLASSNOTREG;
    if (SUCCEEDED(hr)) {
        CObjectClientSite* site = new CObjectClientSite;
        IOleObject* object = nullptr;
        hr = OleLoad(storage, IID_IOleObject, site, reinterpret_cast<void**>(&object));
        // Adopt builds a wrapper of its own with its own storage reference; the one begun above
        // gives its reference back as it is destroyed.
        if (SUCCEEDED(hr) && object)
            return Adopt(object, storage, site);
        // Adopt did not take the site over, so its first reference is dropped here.
        site->Release();
    }
    // OleLoad may report success and yet give no object; E_FAIL then keeps LoadError from claiming
    // that the object is live.
    result->loadError_ = FAILED(hr) ? hr : E_FAIL;
    if (result->LoadCachedPicture(storage))
        result->state_ = State::kCachedOnly;
    return result;
}

// Opens the stored pictures without the object's program. On success cache_ and view_ are both
// set; on failure both are null again, which is what sends Draw to the placeholder.
bool CEmbeddedObject::LoadCachedPicture(IStorage* storage)
{
    if (FAILED(CreateDataCache(nullptr, classId_, IID_IPersistStorage, reinterpret_cast<void**>(&cache_))))
        return false;
    if (FAILED(cache_->Load(storage)) ||
        FAILED(cache_->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view_)))) {
        ReleaseAndClear(cache_);
        return false;
    }
    // The aspect must be known before the extent is asked for: a cache that holds only an icon has
    // no content picture to measure.
    aspect_ = CachedAspect(cache_);
    // A cache without a picture in it cannot draw the frame.
    IViewObject2* view2 = nullptr;
    SIZEL size = {};
    bool drawable = false;
    if (SUCCEEDED(view_->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&view2)))) {
        drawable = SUCCEEDED(view2->GetExtent(aspect_, -1, nullptr, &size));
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
    // site_ is passed as the active site, through which the object reaches its container while the
    // verb runs.
    return object_->DoVerb(verb, nullptr, site_, 0, parent, &frame);
}

// Saves in place or into another storage; in the second case a live object moves over, and
// storage_ follows it.
HRESULT CEmbeddedObject::Save(IStorage* storage)
{
    if (!storage)
        return E_POINTER;
    const bool same = storage == storage_;
    if (!object_) {
        // Without its program the object is kept as it was read.
        if (same || !storage_)
            return S_OK;
        // The whole storage is copied, the icon record included, and storage_ goes on naming the
        // source.
        return storage_->CopyTo(0, nullptr, nullptr, storage);
    }
    IPersistStorage* persist = nullptr;
    HRESULT hr = object_->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&persist));
    if (FAILED(hr))
        return hr;
    hr = OleSave(persist, storage, same ? TRUE : FALSE);
    // After a save the object may not write to its storage until this call. Null tells it to go on
    // with the storage it has, another pointer to change over to the new one.
    persist->SaveCompleted(same ? nullptr : storage);
    persist->Release();
    if (SUCCEEDED(hr) && !same) {
        // The new storage is referenced before the old one is released, and only after a
        // successful save, so storage_ does not point at a failed copy.
        storage->AddRef();
        ReleaseAndClear(storage_);
        storage_ = storage;
    }
    return hr;
}

// The view draws from the cache, so the object's program need not run. A missing view and a failed
// drawing, such as one without a picture for aspect_, both end in the placeholder.
void CEmbeddedObject::Draw(HDC dc, const RECT& frame) const
{
    RECTL bounds = {frame.left, frame.top, frame.right, frame.bottom};
    if (view_ && SUCCEEDED(view_->Draw(aspect_, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr,
                                       nullptr, 0)))
        return;
    DrawPlaceholder(dc, frame);
}

SIZEL CEmbeddedObject::Extent() const
{
    SIZEL size = {};
    // The live object is asked first; the view answers when there is no object or the object
    // cannot tell its size.
    if (object_ && SUCCEEDED(object_->GetExtent(aspect_, &size)))
        return size;
    IViewObject2* view2 = nullptr;
    if (view_ && SUCCEEDED(view_->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&view2)))) {
        // A failed call may leave something in size, so it is cleared to keep {0, 0} as the sign
        // for unknown.
        if (FAILED(view2->GetExtent(aspect_, -1, nullptr, &size)))
            size = {};
        view2->Release();
    }
    return size;
}

DWORD CEmbeddedObject::CachedAspect(IUnknown* object)
{
    IOleCache* cache = nullptr;
    if (!object || FAILED(object->QueryInterface(IID_IOleCache, reinterpret_cast<void**>(&cache))))
        return DVASPECT_CONTENT;
    DWORD aspect = DVASPECT_CONTENT;
    IEnumSTATDATA* nodes = nullptr;
    if (cache->EnumCache(&nodes) == S_OK && nodes) {
        STATDATA node = {};
        // One icon entry is enough: a cache holding both content and icon gives the icon. Each
        // entry's target device and sink belong to the receiver and are freed on every round.
        while (nodes->Next(1, &node, nullptr) == S_OK) {
            if (node.formatetc.dwAspect == DVASPECT_ICON)
                aspect = DVASPECT_ICON;
            if (node.formatetc.ptd)
                CoTaskMemFree(node.formatetc.ptd);
            if (node.pAdvSink)
                node.pAdvSink->Release();
        }
        nodes->Release();
    }
    cache->Release();
    return aspect;
}

HRESULT CEmbeddedObject::ShowAsIcon(const std::wstring& iconFile, int index, const std::wstring& label)
{
    if (!object_)
        return E_UNEXPECTED;
    HICON icon = iconFile.empty() ? nullptr : ExtractIconW(GetModuleHandleW(nullptr), iconFile.c_str(), index);
    // ExtractIconW returns 1 for a file that cannot hold icons and null for one without an icon at
    // that index; both lead to the class's own icon.
    if (icon == reinterpret_cast<HICON>(1))
        icon = nullptr;
    // The OLE functions take writable text, so they get copies and the arguments stay intact for
    // the record kept below.
    std::wstring source = iconFile, caption = label;
    HGLOBAL picture = icon ? OleMetafilePictFromIconAndLabel(icon, caption.data(), source.data(), index)
                           : OleGetIconOfClass(classId_, caption.empty() ? nullptr : caption.data(), FALSE);
    if (icon)
        DestroyIcon(icon);
    // A class without an icon of its own still shows as an icon: the system's.
    if (!picture)
        picture = OleMetafilePictFromIconAndLabel(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)), caption.data(), nullptr, 0);
    if (!picture)
        return E_FAIL;
    IOleCache* cache = nullptr;
    HRESULT hr = object_->QueryInterface(IID_IOleCache, reinterpret_cast<void**>(&cache));
    // Only the aspect differs from PictureFormat, so the icon gets a cache entry of its own beside
    // the content's.
    FORMATETC format = {CF_METAFILEPICT, nullptr, DVASPECT_ICON, -1, TYMED_MFPICT};
    STGMEDIUM medium = {};
    medium.tymed = TYMED_MFPICT;
    medium.hMetaFilePict = picture;
    DWORD connection = 0;
    // ADVF_NODATA keeps the cache from asking the object for this picture, since it is supplied by
    // SetData. An entry that already exists also counts as success, so a second icon replaces the
    // first.
    if (SUCCEEDED(hr))
        hr = cache->Cache(&format, ADVF_NODATA, &connection);
    if (SUCCEEDED(hr))
        hr = cache->SetData(&format, &medium, TRUE);
    // With TRUE, SetData takes the picture over when it succeeds; after any failure it still
    // belongs to this method and is freed here.
    if (FAILED(hr))
        ReleaseStgMedium(&medium);
    if (cache)
        cache->Release();
    if (SUCCEEDED(hr)) {
        // The aspect and the record change only once the picture is in the cache, so a failure
        // leaves the object shown as before.
        aspect_ = DVASPECT_ICON;
        KeepIconSource(storage_, iconFile, index, label);
    }
    return hr;
}

// Drops the icon entries, caches the content again and has the object refill it. The icon record
// stays in the storage, so IconSource can still offer the last choice.
HRESULT CEmbeddedObject::ShowContent()
{
    if (!object_)
        return E_UNEXPECTED;
    IOleCache* cache = nullptr;
    HRESULT hr = object_->QueryInterface(IID_IOleCache, reinterpret_cast<void**>(&cache));
    if (FAILED(hr))
        return hr;
    IEnumSTATDATA* nodes = nullptr;
    if (cache->EnumCache(&nodes) == S_OK && nodes) {
        STATDATA node = {};
        // The connections are collected first and removed after the enumeration, so that the list
        // is not changed while it is being walked.
        std::vector<DWORD> icons;
        while (nodes->Next(1, &node, nullptr) == S_OK) {
            if (node.formatetc.dwAspect == DVASPECT_ICON)
                icons.push_back(node.dwConnection);
            if (node.formatetc.ptd)
                CoTaskMemFree(node.formatetc.ptd);
            if (node.pAdvSink)
                node.pAdvSink->Release();
        }
        nodes->Release();
        for (DWORD connection : icons)
            cache->Uncache(connection);
    }
    // The content's picture is drawn afresh by the object's program.
    FORMATETC format = PictureFormat();
    DWORD connection = 0;
    cache->Cache(&format, ADVF_PRIMEFIRST, &connection);
    IRunnableObject* runnable = nullptr;
    if (SUCCEEDED(object_->QueryInterface(IID_IRunnableObject, reinterpret_cast<void**>(&runnable)))) {
        // The object has to run before it can supply a new picture; UpdateCache below then takes
        // it from the object's data.
        runnable->Run(nullptr);
        runnable->Release();
    }
    IOleCache2* cache2 = nullptr;
    IDataObject* data = nullptr;
    if (SUCCEEDED(object_->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data))) &&
        SUCCEEDED(cache->QueryInterface(IID_IOleCache2, reinterpret_cast<void**>(&cache2)))) {
        cache2->UpdateCache(data, UPDFCACHE_ALL, nullptr);
        cache2->Release();
    }
    if (data)
        data->Release();
    cache->Release();
    aspect_ = DVASPECT_CONTENT;
    return S_OK;
}

bool CEmbeddedObject::IconSource(std::wstring& file, int& index, std::wstring& label) const
{
    IStream* stream = nullptr;
    if (!storage_ || FAILED(storage_->OpenStream(kIconStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
        return false;
    LONG value = 0;
    ULONG read = 0;
    const bool ok = ReadText(stream, file) && ReadText(stream, label) &&
                    SUCCEEDED(stream->Read(&value, sizeof value, &read)) && read == sizeof value;
    stream->Release();
    // index is set on failure as well, and file and label may be partly filled, so callers may use
    // the three only when the result is true.
    index = value;
    return ok;
}

CLIPFORMAT CEmbeddedObject::DataFormat() const
{
    CLIPFORMAT format = 0;
    LPOLESTR userType = nullptr;
    if (!storage_ || FAILED(ReadFmtUserTypeStg(storage_, &format, &userType)))
        return 0;
    // The call hands over the type name together with the format; only the format is wanted, but
    // the name has to be freed.
    CoTaskMemFree(userType);
    return format;
}

HRESULT CEmbeddedObject::MarkForConversion(IStorage* storage, REFCLSID to)
{
    if (!storage)
        return E_POINTER;
    // The old format is read before anything is written and goes back unchanged below, so the new
    // class can tell in which format the data was left. It stays 0 when none is recorded.
    CLIPFORMAT format = 0;
    LPOLESTR oldType = nullptr;
    if (SUCCEEDED(ReadFmtUserTypeStg(storage, &format, &oldType)))
        CoTaskMemFree(oldType);
    LPOLESTR userType = nullptr;
    OleRegGetUserType(to, USERCLASSTYPE_FULL, &userType);
    HRESULT hr = WriteClassStg(storage, to);
    // Class, type name and conversion mark are written in turn, each only if the one before
    // succeeded, and the commit comes last, so a transacted storage does not publish a half-made
    // change.
    if (SUCCEEDED(hr))
        hr = WriteFmtUserTypeStg(storage, format, userType ? userType : const_cast<LPOLESTR>(L""));
    if (SUCCEEDED(hr))
        hr = SetConvertStg(storage, TRUE);
    if (userType)
        CoTaskMemFree(userType);
    return FAILED(hr) ? hr : storage->Commit(STGC_DEFAULT);
}

void CEmbeddedObject::SetChangeHandler(std::function<void()> handler)
{
    // The handler is kept by the site, which receives the notifications. An object that is not
    // live has no site, and the call does nothing.
    if (site_)
        site_->SetChangeHandler(std::move(handler));
}
