#include "app/commands/StartAddressBook.h"

#include <windows.h>

#include <filesystem>

#include "app/commands/AddressBookOpen.h"
#include "services/settings/UserSettings.h"
#include "framework/FwPath.h"
#include "uilib/text/WideString.h"

namespace {

constexpr DWORD kKeptBookMissing = 0x0F801169;

// The settings keep 8-bit text: a name it cannot carry goes in its short form.
std::string SettingsText(const std::wstring& path) {
    std::string text = WideToCp932(path);
    if (Cp932ToWide(text) == path)
        return text;
    const DWORD size = ::GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0)
        return text;
    std::wstring shortPath(size, L'\0');
    shortPath.resize(::GetShortPathNameW(path.c_str(), shortPath.data(), size));
    // Only the parts that need it go short, so that the folder still reads as
    // the user named it.
    const std::wstring mixed =
        (std::filesystem::path(path).parent_path() / std::filesystem::path(shortPath).filename()).wstring();
    const std::string mixedText = WideToCp932(mixed);
    return Cp932ToWide(mixedText) == mixed ? mixedText : WideToCp932(shortPath);
}

}  // namespace

void KeepStartAddressBook(CUserSettings& settings, const std::wstring& path) {
    if (path.empty())
        return;
    settings.SetQnrFile(SettingsText(path).c_str(), 0, 0, 0);
}

std::wstring KeptStartAddressBook(const CUserSettings& settings) {
    CString kept;
    if (!settings.GetQnrFile(kept, nullptr, nullptr) || kept.IsEmpty())
        return {};
    return FwLongPathForm(Cp932ToWide(static_cast<const char*>(kept)));
}

StartBookResult OpenStartAddressBook(IAddressBookUi& ui, CUserSettings& settings) {
    const std::wstring path = KeptStartAddressBook(settings);
    if (path.empty())
        return StartBookResult::NoneKept;
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), error)) {
        // Said once: the next start begins as a first one, unless the user
        // opens or saves a book before then.
        settings.SetQnrFile("", 0, 0, 0);
        ui.Show(kKeptBookMissing, path);
        return StartBookResult::Missing;
    }
    return OpenAddressBookWithQuery(ui, path) == kOpenDone ? StartBookResult::Opened : StartBookResult::NotOpened;
}
