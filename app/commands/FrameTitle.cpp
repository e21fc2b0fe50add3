#include "app/commands/FrameTitle.h"

#include "addressbook/Adl.h"
#include "app/commands/AddressBookSave.h"
#include "runtime/core/SprString.h"

namespace {

std::wstring NameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::wstring FormatFrameTitle(const FrameTitleParts& parts) {
    const std::wstring book = parts.book + (parts.bookChanged ? L" *" : L"");
    switch (parts.mode) {
    case 0:
    case 1: return L"ポルタカード - [" + parts.card + (parts.cardEdited ? L" *" : L"") + L" / " + book + L"]";
    case 2: return L"ポルタカード - [" + book + L"]";
    default: return {};
    }
}

std::wstring AddressBookTitle(const std::wstring& path, const std::wstring& defaultPath, bool editable,
                              bool restoredFromBackup) {
    std::wstring title;
    if (!path.empty())
        title = editable ? NameOf(path) : L"<" + NameOf(path) + L">";
    else if (!defaultPath.empty())
        title = NameOf(defaultPath);
    else
        title = L"新規住所録";
    if (restoredFromBackup)
        title += L"(自動バックアップされたファイル)";
    return title;
}

std::wstring EngineAddressBookTitle(bool withBackupMark) {
    CSprString path;
    std::wstring file;
    if (ADL_GetFileFullName(path) == 0 && path.Text())
        file.assign(reinterpret_cast<const wchar_t*>(path.Text()));
    const OpenBookState& state = GetOpenBookState();
    return AddressBookTitle(file, state.defaultPath, ADL_GetFileEditable() != 0, withBackupMark && state.fromBackup);
}
