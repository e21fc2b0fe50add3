/*
 * Turns stored bytes into a live object, acts on it and turns it back into bytes, so that no
 * object stays loaded between calls. An entry point opens or creates a CObjectStorage, has a
 * CEmbeddedObject work on it and, where it changes something, ends in SaveInto, which takes out
 * the new bytes. The bytes passed in are not modified. Failures become engine codes that tell a
 * missing program from other failures. InstallObjectFrameHost registers the entry points with the
 * engine.
 */
#include "card/ole/ObjectFrameHosting.h"

#include "card/ole/EmbeddedObject.h"
#include "card/ole/ObjectStorage.h"
#include "card/ole/core/ObjectDescription.h"
#include "layout/core/ObjectFrameHost.h"
#include "layout/core/PcxCodes.h"

namespace {

// Failures that mean the object's program is not on this machine.
bool ProgramMissing(HRESULT hr)
{
    // A missing module can surface as a Win32 error wrapped in an HRESULT, so that form is tested
    // beside the COM codes.
    return hr == REGDB_E_CLASSNOTREG || hr == CO_E_CLASSSTRING || hr == CO_E_APPNOTFOUND ||
           hr == CO_E_DLLNOTFOUND || hr == CO_E_ERRORINDLL || hr == REGDB_E_KEYMISSING ||
           hr == HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
}

// The object must be saved before the bytes are taken, since Bytes() copies only what the storage
// holds by then. Bytes() reports failure as an empty vector, hence the check. `out` stays as it
// was when the save fails, but is empty when Bytes() fails.
std::uint32_t SaveInto(CEmbeddedObject& object, const CObjectStorage& storage, std::vector<std::uint8_t>& out)
{
    if (FAILED(object.Save(storage.Storage())))
        return qn::pcx::kObjectFailed;
    out = storage.Bytes();
    return out.empty() ? qn::pcx::kObjectFailed : qn::pcx::kOk;
}

}  // namespace

std::uint32_t MakeObjectStorage(std::span<const std::uint16_t> description, const std::u16string& iconLabel,
                                std::vector<std::uint8_t>& storage)
{
    const auto parsed = card::ole::ParseObjectDescription(description);
    if (!parsed)
        return qn::pcx::kInvalidArgument;
    auto target = CObjectStorage::Create();
    if (!target)
        return qn::pcx::kOutOfMemory;
    const std::wstring first(parsed->first.begin(), parsed->first.end());
    HRESULT error = S_OK;
    // `first` is the class for kFromClass and the file otherwise; `link` matters only for a file.
    auto object = parsed->source == card::ole::kFromClass
                      ? CEmbeddedObject::CreateFromClass(first, target->Storage(), error)
                      : CEmbeddedObject::CreateFromFile(first, parsed->link, target->Storage(), error);
    if (!object)
        return ProgramMissing(error) ? qn::pcx::kObjectProgramMissing : qn::pcx::kObjectFailed;
    // `icon` is one-based, with 0 or less meaning shown as content: 1 takes the icon at index 0 of
    // the source in `second`, 4 the one at index 3.
    if (parsed->icon > 0 &&
        FAILED(object->ShowAsIcon(std::wstring(parsed->second.begin(), parsed->second.end()), parsed->icon - 1,
                                  std::wstring(iconLabel.begin(), iconLabel.end()))))
        return qn::pcx::kObjectFailed;
    return SaveInto(*object, *target, storage);
}

std::uint32_t RunStoredObjectVerb(const std::vector<std::uint8_t>& storage, int verb, HWND parent,
                                  std::vector<std::uint8_t>& after)
{
    auto opened = CObjectStorage::Open(storage);
    if (!opened)
        return qn::pcx::kObjectFailed;
    auto object = CEmbeddedObject::Load(opened->Storage());
    // Load reports failure through the object's state and LoadError(), not through a missing
    // object.
    if (object->GetState() != CEmbeddedObject::State::kLive)
        return ProgramMissing(object->LoadError()) ? qn::pcx::kObjectProgramMissing : qn::pcx::kObjectFailed;
    const SIZEL extent = object->Extent();
    // An extent of 5000 by 3000 gives a rectangle of 500 by 300 at the origin. Each axis falls
    // back on its own, to 200 or 150, when its extent is not positive.
    const RECT frame = {0, 0, extent.cx > 0 ? extent.cx / 10 : 200, extent.cy > 0 ? extent.cy / 10 : 150};
    // OLEIVERB_PRIMARY is 0, so 0 and 1 both run verb 0, while 3 runs verb 2.
    if (FAILED(object->DoVerb(verb <= 0 ? OLEIVERB_PRIMARY : verb - 1, parent, frame)))
        return qn::pcx::kObjectFailed;
    return SaveInto(*object, *opened, after);
}

bool IsStoredObjectReadable(const std::vector<std::uint8_t>& storage)
{
    auto opened = CObjectStorage::Open(storage);
    // The loaded object is a temporary, destroyed at the end of this expression and so before
    // `opened`, the storage it was loaded from.
    return opened && CEmbeddedObject::Load(opened->Storage())->GetState() == CEmbeddedObject::State::kLive;
}

namespace {

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }
std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// The live object of a stored one, or null with the engine's code.
std::unique_ptr<CEmbeddedObject> LiveObject(const CObjectStorage& storage, std::uint32_t& code)
{
    // The object works on the caller's storage, so callers hold the CObjectStorage from before
    // this call and let it outlive the result. `code` is written only on failure.
    auto object = CEmbeddedObject::Load(storage.Storage());
    if (object->GetState() == CEmbeddedObject::State::kLive)
        return object;
    code = ProgramMissing(object->LoadError()) ? qn::pcx::kObjectProgramMissing : qn::pcx::kObjectFailed;
    return nullptr;
}

// Takes over the opened storage. The class change has to be in place before LiveObject loads the
// object, because the load is what picks the program that answers.
std::uint32_t Convert(std::unique_ptr<CObjectStorage> opened, const std::wstring& progId, bool activateAs,
                      std::vector<std::uint8_t>& after)
{
    std::uint32_t code = qn::pcx::kOk;
    CLSID from = CLSID_NULL, to = CLSID_NULL;
    // A ProgID that does not resolve counts as the target's program missing; a storage whose class
    // cannot be read is a plain failure.
    if (FAILED(CLSIDFromProgID(progId.c_str(), &to)))
        return qn::pcx::kObjectProgramMissing;
    if (FAILED(ReadClassStg(opened->Storage(), &from)))
        return qn::pcx::kObjectFailed;
    // Activating as another class opens every object of this class with it;
    // converting rewrites this object as the other class.
    const HRESULT hr = activateAs ? CoTreatAsClass(from, to) : CEmbeddedObject::MarkForConversion(opened->Storage(), to);
    if (FAILED(hr))
        return qn::pcx::kObjectFailed;
    auto object = LiveObject(*opened, code);
    if (!object)
        return code;
    return SaveInto(*object, *opened, after);
}

}  // namespace

bool ReadStoredObjectFacts(const std::vector<std::uint8_t>& storage, qn::pcx::ObjectFacts& facts)
{
    auto opened = CObjectStorage::Open(storage);
    std::uint32_t code = 0;
    auto object = opened ? LiveObject(*opened, code) : nullptr;
    if (!object)
        return false;
    // The calls below hand over task memory, so each string is copied and then freed. A call that
    // fails leaves its field of `facts` as the caller passed it.
    LPOLESTR text = nullptr;
    if (SUCCEEDED(ProgIDFromCLSID(object->ClassId(), &text)) && text) {
        facts.progId = U16(text);
        CoTaskMemFree(text);
    }
    text = nullptr;
    if (SUCCEEDED(object->Object()->GetUserType(USERCLASSTYPE_FULL, &text)) && text) {
        facts.userTypeName = U16(text);
        CoTaskMemFree(text);
    }
    facts.asIcon = object->ShownAsIcon();
    std::wstring file, label;
    int index = -1;
    if (object->IconSource(file, index, label)) {
        facts.iconFile = U16(file);
        facts.iconLabel = U16(label);
        facts.iconIndex = index;
    }
    facts.docFormat = object->DataFormat();
    // Whether the object is a link is found by asking for IOleLink; without that interface the
    // link fields are left alone.
    IOleLink* link = nullptr;
    if (SUCCEEDED(object->Object()->QueryInterface(IID_IOleLink, reinterpret_cast<void**>(&link)))) {
        facts.linked = true;
        text = nullptr;
        if (SUCCEEDED(link->GetSourceDisplayName(&text)) && text) {
            facts.linkFile = U16(text);
            CoTaskMemFree(text);
        }
        // Preset so that a link whose options cannot be read is reported as updating
        // automatically.
        DWORD options = OLEUPDATE_ALWAYS;
        link->GetUpdateOptions(&options);
        facts.autoUpdate = options == OLEUPDATE_ALWAYS;
        link->Release();
    }
    return true;
}

std::uint32_t ApplyStoredObjectChange(const std::vector<std::uint8_t>& storage, const qn::pcx::ObjectChange& change,
                                      std::vector<std::uint8_t>& after)
{
    using Kind = qn::pcx::ObjectChange::Kind;
    auto opened = CObjectStorage::Open(storage);
    if (!opened)
        return qn::pcx::kObjectFailed;
    // These two kinds leave before LiveObject, since they must change the class before anything is
    // loaded.
    if (change.kind == Kind::kConvert || change.kind == Kind::kActivateAs)
        return Convert(std::move(opened), Wide(change.text), change.kind == Kind::kActivateAs, after);
    std::uint32_t code = qn::pcx::kOk;
    auto object = LiveObject(*opened, code);
    if (!object)
        return code;
    // A kind without a case below keeps this failure, so an unchanged object is not saved as if it
    // had been changed.
    HRESULT hr = E_NOTIMPL;
    IOleLink* link = nullptr;
    // Asked once for every kind and released after the switch, which is why the cases break and do
    // not return.
    const bool linked = SUCCEEDED(object->Object()->QueryInterface(IID_IOleLink, reinterpret_cast<void**>(&link)));
    switch (change.kind) {
    case Kind::kShowContent: hr = object->ShowContent(); break;
    case Kind::kShowIcon: hr = object->ShowAsIcon(Wide(change.text), change.index, Wide(change.label)); break;
    case Kind::kUpdateLink: hr = linked ? link->Update(nullptr) : E_NOINTERFACE; break;
    case Kind::kLinkSource:
        // An unlinked object yields a failing code, which also keeps the null `link` from being
        // used in the next step. For a link, the new source is only named here; Update then
        // fetches from it, and its failure fails the whole change.
        hr = linked ? link->SetSourceDisplayName(Wide(change.text).c_str()) : E_NOINTERFACE;
        if (SUCCEEDED(hr))
            hr = link->Update(nullptr);
        break;
    case Kind::kAutoUpdate:
        // `index` serves as a flag here: nonzero updates automatically, 0 only on request.
        hr = linked ? link->SetUpdateOptions(change.index ? OLEUPDATE_ALWAYS : OLEUPDATE_ONCALL) : E_NOINTERFACE;
        break;
    default: break;
    }
    if (link)
        link->Release();
    // Returning before SaveInto leaves `after` untouched when the change fails.
    if (FAILED(hr))
        return qn::pcx::kObjectFailed;
    return SaveInto(*object, *opened, after);
}

void InstallObjectFrameHost()
{
    // The functions are matched by position: make, run a verb, test, read facts, change. The
    // engine passes the parent window as void*, so the second one casts it back to HWND.
    qn::pcx::SetObjectFrameHost(
        {[](std::span<const std::uint16_t> description, const std::u16string& label, std::vector<std::uint8_t>& storage) {
             return MakeObjectStorage(description, label, storage);
         },
         [](const std::vector<std::uint8_t>& storage, int verb, void* parent, std::vector<std::uint8_t>& after) {
             return RunStoredObjectVerb(storage, verb, static_cast<HWND>(parent), after);
         },
         IsStoredObjectReadable, ReadStoredObjectFacts, ApplyStoredObjectChange});
}
