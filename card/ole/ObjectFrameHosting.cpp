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
    return hr == REGDB_E_CLASSNOTREG || hr == CO_E_CLASSSTRING || hr == CO_E_APPNOTFOUND ||
           hr == CO_E_DLLNOTFOUND || hr == CO_E_ERRORINDLL || hr == REGDB_E_KEYMISSING ||
           hr == HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
}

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
    auto object = parsed->source == card::ole::kFromClass
                      ? CEmbeddedObject::CreateFromClass(first, target->Storage(), error)
                      : CEmbeddedObject::CreateFromFile(first, parsed->link, target->Storage(), error);
    if (!object)
        return ProgramMissing(error) ? qn::pcx::kObjectProgramMissing : qn::pcx::kObjectFailed;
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
    if (object->GetState() != CEmbeddedObject::State::kLive)
        return ProgramMissing(object->LoadError()) ? qn::pcx::kObjectProgramMissing : qn::pcx::kObjectFailed;
    const SIZEL extent = object->Extent();
    const RECT frame = {0, 0, extent.cx > 0 ? extent.cx / 10 : 200, extent.cy > 0 ? extent.cy / 10 : 150};
    if (FAILED(object->DoVerb(verb <= 0 ? OLEIVERB_PRIMARY : verb - 1, parent, frame)))
        return qn::pcx::kObjectFailed;
    return SaveInto(*object, *opened, after);
}

bool IsStoredObjectReadable(const std::vector<std::uint8_t>& storage)
{
    auto opened = CObjectStorage::Open(storage);
    return opened && CEmbeddedObject::Load(opened->Storage())->GetState() == CEmbeddedObject::State::kLive;
}

void InstallObjectFrameHost()
{
    qn::pcx::SetObjectFrameHost(
        {[](std::span<const std::uint16_t> description, const std::u16string& label, std::vector<std::uint8_t>& storage) {
             return MakeObjectStorage(description, label, storage);
         },
         [](const std::vector<std::uint8_t>& storage, int verb, void* parent, std::vector<std::uint8_t>& after) {
             return RunStoredObjectVerb(storage, verb, static_cast<HWND>(parent), after);
         },
         IsStoredObjectReadable});
}
