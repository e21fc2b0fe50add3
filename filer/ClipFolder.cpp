#include "filer/ClipFolder.h"

#include <objbase.h>
#include <shlobj.h>

#include "filer/HomeFolder.h"

namespace filer {
namespace {

// The name a shortcut to target gets: its last part ("C" for a drive).
std::wstring LinkBaseName(std::wstring target)
{
    while (target.size() > 3 && (target.back() == L'\\' || target.back() == L'/'))
        target.pop_back();
    const std::size_t slash = target.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos || slash + 1 >= target.size() ? target : target.substr(slash + 1);
    for (wchar_t& c : name)
        if (c == L':' || c == L'\\' || c == L'/')
            c = L' ';
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    return name.empty() ? L"ショートカット" : name;
}

std::wstring UnusedLinkPath(const std::wstring& folder, const std::wstring& base)
{
    for (int n = 1;; ++n) {
        const std::wstring path = folder + base + (n == 1 ? L"" : L" (" + std::to_wstring(n) + L")") + L".lnk";
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            return path;
    }
}

}  // namespace

std::wstring ClipFolderPath()
{
    const std::wstring home = HomeFolderPath(HomeLocation::Current);
    if (home.empty())
        return {};
    const std::wstring folder = home + L"クリップ\\";
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return {};
    return folder;
}

std::wstring HistoryFilesPath()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_RECENT | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return WithFinalSeparator(path);
}

HRESULT RegisterInClipFolder(const std::wstring& target)
{
    const std::wstring folder = ClipFolderPath();
    if (folder.empty())
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    IShellLinkW* link = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link));
    if (FAILED(hr))
        return hr;
    hr = link->SetPath(target.c_str());
    IPersistFile* file = nullptr;
    if (SUCCEEDED(hr))
        hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(hr)) {
        hr = file->Save(UnusedLinkPath(folder, LinkBaseName(target)).c_str(), TRUE);
        file->Release();
    }
    link->Release();
    return hr;
}

}  // namespace filer
