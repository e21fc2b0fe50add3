#pragma once
// One embedded object of another program in a card frame: made new from a
// class or from a file (embedded or linked), its verbs run, saved into and
// read back from its own storage, drawn from its cached picture.
#include <windows.h>
#include <ole2.h>

#include <functional>
#include <memory>
#include <string>

class CObjectClientSite;

class CEmbeddedObject {
public:
    // How much of a stored object could be read back.
    enum class State {
        kLive,        // the object's program answers: verbs and editing work
        kCachedOnly,  // the program is missing, the cached picture is drawn
        kPlaceholder, // nothing readable: a placeholder is drawn
    };

    ~CEmbeddedObject();
    CEmbeddedObject(const CEmbeddedObject&) = delete;
    CEmbeddedObject& operator=(const CEmbeddedObject&) = delete;

    // Creation into `storage` (kept by the object). The result is null and
    // `error` the failure when the class or file cannot make an object.
    static std::unique_ptr<CEmbeddedObject> CreateFromClass(const std::wstring& progId, IStorage* storage, HRESULT& error);
    static std::unique_ptr<CEmbeddedObject> CreateFromFile(const std::wstring& path, bool link, IStorage* storage,
                                                           HRESULT& error);
    // Reading a stored object never fails: a missing program or damaged
    // storage gives the cached picture or the placeholder.
    static std::unique_ptr<CEmbeddedObject> Load(IStorage* storage);

    State GetState() const { return state_; }
    const CLSID& ClassId() const { return classId_; }
    // The reason the object is not live (S_OK when it is).
    HRESULT LoadError() const { return loadError_; }

    // Runs verb n (0 = primary); E_UNEXPECTED when the object is not live.
    HRESULT DoVerb(LONG verb, HWND parent, const RECT& frame);
    // Writes the object and its cached picture into `storage`.
    HRESULT Save(IStorage* storage);
    // Shows the object as the icon at `index` of `iconFile` (the class's own
    // icon when the file has none) with `label` under it.
    HRESULT ShowAsIcon(const std::wstring& iconFile, int index, const std::wstring& label);
    bool ShownAsIcon() const { return aspect_ == DVASPECT_ICON; }
    // Shows the object's content again in place of its icon.
    HRESULT ShowContent();
    // The icon file, index and label the object was last shown as; false
    // when it never was.
    bool IconSource(std::wstring& file, int& index, std::wstring& label) const;
    // The clipboard format of the data the object wrote; 0 when unknown.
    CLIPFORMAT DataFormat() const;
    // Marks a stored object to be read by class `to` and converted to it the
    // next time it is loaded.
    static HRESULT MarkForConversion(IStorage* storage, REFCLSID to);
    // Draws the cached picture (or the placeholder) into `frame`.
    void Draw(HDC dc, const RECT& frame) const;
    // The natural size in HIMETRIC units; {0, 0} when unknown.
    SIZEL Extent() const;
    // The live object, for the object dialogs (null when not live).
    IOleObject* Object() const { return object_; }
    // Called when the object tells that its picture changed.
    void SetChangeHandler(std::function<void()> handler);

private:
    CEmbeddedObject() = default;
    // Takes over the object and the site's reference.
    static std::unique_ptr<CEmbeddedObject> Adopt(IOleObject* object, IStorage* storage, CObjectClientSite* site);
    bool LoadCachedPicture(IStorage* storage);

    // Content, or the icon when the storage caches one.
    static DWORD CachedAspect(IUnknown* object);

    State state_ = State::kPlaceholder;
    DWORD aspect_ = DVASPECT_CONTENT;
    HRESULT loadError_ = S_OK;
    CLSID classId_ = CLSID_NULL;
    IOleObject* object_ = nullptr;
    IViewObject* view_ = nullptr;     // live object's or the bare cache's view
    IPersistStorage* cache_ = nullptr; // the bare cache when the program is missing
    IStorage* storage_ = nullptr;
    CObjectClientSite* site_ = nullptr;
};
