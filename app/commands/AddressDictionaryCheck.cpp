/*
 * Notices when the dictionary qnpmconv.dic is newer than the stamp in the profile store, and later
 * offers the old-address conversion. The check saves the new stamp and sets g_dictionaryUpdated;
 * AskAfterDictionaryUpdate uses that flag up, so the check has to run first. The flag lives only
 * in memory, while the stamp stays.
 */
#include "app/commands/AddressDictionaryCheck.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>

#include "services/content/FileHelpers.h"
#include "services/settings/ProfileStore.h"
#include "services/settings/UserSettings.h"
#include "uilib/text/WideString.h"

namespace {

constexpr DWORD kAskConvertOldAddresses = 0x0F8011E1;
constexpr char kStampKey[] = "QNPMConvDic";
constexpr int kConvertAnswerYes = 5;
constexpr std::uint32_t kStampStoreWritable = 1;

bool g_dictionaryUpdated = false;

bool FileOnDisk(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The dictionary's last write, 0 when it cannot be read.
std::uint64_t LastWriteOf(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    // Joined into one number, the halves compare in time order: high 1 and low 2 give 0x100000002.
    return (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
           data.ftLastWriteTime.dwLowDateTime;
}

}  // namespace

// 0 means only that bookPath is no file; 1 does not say that the dictionary is newer.
int CheckAddressDictionaryUpdate(const std::wstring& bookPath) {
    ::OutputDebugStringA("CheckTimeAddress()\n");
    if (!FileOnDisk(bookPath))
        return 0;
    CString folder;
    if (!GetSetupFolder("qndic", folder))
        return 1;
    const std::filesystem::path dictionary =
        std::filesystem::path(Cp932ToWide(static_cast<const char*>(folder))) / L"qnpmconv.dic";
    if (!FileOnDisk(dictionary))
        return 1;
    const std::uint64_t written = LastWriteOf(dictionary);
    CProfileStore store;
    const std::string root = ProductRootName() + "\\USER\\System";
    if (!store.Open(root.c_str(), kStampStoreWritable))
        return 1;
    int high = 0, low = 0;
    store.GetInt(kStampKey, "dwHighTime", &high, 0);
    store.GetInt(kStampKey, "dwLowTime", &low, 0);
    // The store holds signed values. Without the step through 32 unsigned bits, a low half of -1
    // would spread over the high half.
    const std::uint64_t stored =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | static_cast<std::uint32_t>(low);
    if (stored == 0 || stored < written) {
        store.SetInt(kStampKey, "dwHighTime", static_cast<int>(static_cast<std::uint32_t>(written >> 32)));
        store.SetInt(kStampKey, "dwLowTime", static_cast<int>(static_cast<std::uint32_t>(written)));
        g_dictionaryUpdated = true;
    }
    store.Close();
    return 1;
}

void AskAfterDictionaryUpdate(IAddressBookUi& ui) {
    // While the conversion cannot run, the flag stays set and a later call asks.
    if (!g_dictionaryUpdated || !ui.CanConvertOldAddresses())
        return;
    g_dictionaryUpdated = false;
    if (ui.Ask(kAskConvertOldAddresses) == kConvertAnswerYes)
        ui.ConvertOldAddresses();
}

bool IsDictionaryUpdatePending() { return g_dictionaryUpdated; }

void ClearDictionaryUpdate() { g_dictionaryUpdated = false; }
