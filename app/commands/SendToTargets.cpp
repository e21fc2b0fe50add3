#include "app/commands/SendToTargets.h"

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>

namespace {

// The shell object of path, asked for interface id.
bool ShellObjectOf(const std::wstring& path, REFIID id, void** out) {
    PIDLIST_ABSOLUTE item = ::ILCreateFromPathW(path.c_str());
    if (!item)
        return false;
    IShellFolder* parent = nullptr;
    PCUITEMID_CHILD child = nullptr;
    bool found = false;
    if (SUCCEEDED(::SHBindToParent(item, IID_IShellFolder, reinterpret_cast<void**>(&parent), &child))) {
        found = SUCCEEDED(parent->GetUIObjectOf(nullptr, 1, &child, id, nullptr, out));
        parent->Release();
    }
    ::ILFree(item);
    return found;
}

// Drops data on the target as a left-button drag would.
bool DropOn(IDropTarget& drop, IDataObject& data) {
    const POINTL at{0, 0};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    if (FAILED(drop.DragEnter(&data, MK_LBUTTON, at, &effect)) || effect == DROPEFFECT_NONE) {
        drop.DragLeave();
        return false;
    }
    return SUCCEEDED(drop.Drop(&data, MK_LBUTTON, at, &effect)) && effect != DROPEFFECT_NONE;
}

}  // namespace

std::wstring SendToFolder() {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_SendTo, 0, nullptr, &path)) && path)
        folder = path;
    ::CoTaskMemFree(path);
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error) ? folder : std::wstring();
}

std::vector<SendTarget> ListSendTargets(const std::wstring& folder) {
    std::vector<SendTarget> targets;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::wstring path = entry.path().wstring();
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            continue;
        SHFILEINFOW info{};
        std::wstring name;
        if (::SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME))
            name = info.szDisplayName;
        if (name.empty())
            name = entry.path().stem().wstring();
        targets.push_back({name, path});
    }
    std::sort(targets.begin(), targets.end(), [](const SendTarget& a, const SendTarget& b) {
        return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.name.c_str(), -1, b.name.c_str(), -1) ==
               CSTR_LESS_THAN;
    });
    return targets;
}

HIMAGELIST MakeSendTargetIcons(const std::vector<SendTarget>& targets) {
    HIMAGELIST icons = ::ImageList_Create(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                          ILC_COLOR32 | ILC_MASK, static_cast<int>(targets.size()), 4);
    if (!icons)
        return nullptr;
    for (const SendTarget& target : targets) {
        SHFILEINFOW info{};
        int added = -1;
        if (::SHGetFileInfoW(target.path.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON) && info.hIcon) {
            added = ::ImageList_AddIcon(icons, info.hIcon);
            ::DestroyIcon(info.hIcon);
        }
        // Icons stay in the destinations' order: a missing one leaves a blank.
        if (added < 0) {
            HICON blank = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
            ::ImageList_AddIcon(icons, blank);
        }
    }
    return icons;
}

int FindSendTarget(const std::vector<SendTarget>& targets, const std::wstring& name) {
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool HandFileToSendTarget(const std::wstring& target, const std::wstring& file) {
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IDropTarget* drop = nullptr;
    IDataObject* data = nullptr;
    const bool handed = ShellObjectOf(target, IID_IDropTarget, reinterpret_cast<void**>(&drop)) &&
                        ShellObjectOf(file, IID_IDataObject, reinterpret_cast<void**>(&data)) && DropOn(*drop, *data);
    if (data)
        data->Release();
    if (drop)
        drop->Release();
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return handed;
}
