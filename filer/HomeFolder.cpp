#include "filer/HomeFolder.h"

#include <windows.h>
#include <shlobj.h>

#include "filer/UserKeyStore.h"
#include "viewsupport/core/DocPath.h"

namespace filer {
namespace {

constexpr char16_t kKey[] = u"Common\\Filer";
constexpr char16_t kValue[] = u"Homenest";

qn::vda::PathKind DriveKind(char16_t drive)
{
    const wchar_t root[] = {wchar_t(drive), L':', L'\\', L'\0'};
    switch (GetDriveTypeW(root)) {
    case DRIVE_FIXED:
    case DRIVE_RAMDISK:
        return qn::vda::PathKind::LocalDisk;
    case DRIVE_REMOVABLE:
        return qn::vda::PathKind::Removable;
    case DRIVE_CDROM:
        return qn::vda::PathKind::CdRom;
    case DRIVE_REMOTE:
        return qn::vda::PathKind::Network;
    default:
        return qn::vda::PathKind::Unknown;
    }
}

}  // namespace

std::wstring WithFinalSeparator(std::wstring folder)
{
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder;
}

std::wstring HomeFolderPath(HomeLocation location)
{
    if (location == HomeLocation::Current) {
        const auto stored = UserKeyStore().GetValue(kKey, kValue);
        if (stored && stored->kind == qn::misc::ValueKind::String && !stored->text.empty())
            return WithFinalSeparator(std::wstring(stored->text.begin(), stored->text.end()));
    }
    // Never moved: the user's documents folder.
    wchar_t documents[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)))
        return {};
    return WithFinalSeparator(documents);
}

bool SetHomeFolder(const std::wstring& folder)
{
    const std::wstring kept = WithFinalSeparator(folder);
    const std::u16string text(kept.begin(), kept.end());
    return UserKeyStore().SetValue(kKey, kValue, qn::misc::KeyValue::String(text));
}

bool CanHoldHomeFolder(const std::wstring& folder)
{
    const std::u16string text(folder.begin(), folder.end());
    const qn::vda::PathKind kind = qn::vda::GetPathKind(text, &DriveKind);
    return kind == qn::vda::PathKind::LocalDisk || kind == qn::vda::PathKind::Removable;
}

}  // namespace filer
