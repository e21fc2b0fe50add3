#include "filer/ShellFileHelper.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "viewsupport/win/FileOperations.h"

namespace filer {
namespace {

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    const int n = lstrlenW(prefix);
    return int(text.size()) >= n && CompareStringOrdinal(text.c_str(), n, prefix, n, TRUE) == CSTR_EQUAL;
}

// The target of a shortcut file; empty when it is none or names nothing.
std::wstring ShortcutTarget(const std::wstring& shortcut)
{
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return {};
    std::wstring target;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)) &&
            link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK)
            target = path;
        file->Release();
    }
    link->Release();
    return target;
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace

std::wstring BuildSendParameters(const std::wstring& entryFileName, const std::vector<std::wstring>& files,
                                 const std::wstring& prefix)
{
    std::wstring joined;
    for (const std::wstring& file : files)
        joined += (joined.empty() ? L"" : L" ") + Quoted(file);
    if (StartsWithNoCase(entryFileName, L"XR_SEND") || StartsWithNoCase(entryFileName, L"QNSEND"))
        return L"/AXRSENDE/3 " + joined;
    return prefix + joined;
}

CShellFileHelper::CShellFileHelper()
{
    wchar_t folder[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_SENDTO, nullptr, SHGFP_TYPE_CURRENT, folder)))
        Init(folder);
}

CShellFileHelper::CShellFileHelper(std::wstring folder) { Init(folder); }

CShellFileHelper::~CShellFileHelper()
{
    for (HIMAGELIST images : m_images)
        if (images)
            ImageList_Destroy(images);
}

void CShellFileHelper::Init(const std::wstring& folder)
{
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(qn::vda::JoinName(folder, L"*").c_str(), &data);
    m_valid = true;
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        Entry entry;
        entry.shortcut = qn::vda::JoinName(folder, data.cFileName);
        entry.target = ShortcutTarget(entry.shortcut);
        if (entry.target.empty())
            continue;  // not a shortcut, or one that names nothing
        SHFILEINFOW info{};
        SHGetFileInfoW(entry.shortcut.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME);
        entry.name = info.szDisplayName[0] ? info.szDisplayName : data.cFileName;
        m_entries.push_back(std::move(entry));
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

std::wstring CShellFileHelper::GetName(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[std::size_t(index)].name : std::wstring();
}

std::wstring CShellFileHelper::GetPath(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[std::size_t(index)].shortcut : std::wstring();
}

std::wstring CShellFileHelper::GetTarget(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[std::size_t(index)].target : std::wstring();
}

std::vector<std::wstring> CShellFileHelper::GetNames() const
{
    std::vector<std::wstring> names;
    for (const Entry& entry : m_entries)
        names.push_back(entry.name);
    return names;
}

HICON CShellFileHelper::GetIcon(int index, bool small) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    SHFILEINFOW info{};
    SHGetFileInfoW(m_entries[std::size_t(index)].shortcut.c_str(), 0, &info, sizeof info,
                   SHGFI_ICON | (small ? SHGFI_SMALLICON : 0));
    return info.hIcon;
}

HIMAGELIST CShellFileHelper::GetImageList(bool small)
{
    HIMAGELIST& images = m_images[small ? 1 : 0];
    if (images)
        return images;
    const int size = small ? 16 : 32;
    images = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, GetCount(), 5);
    for (int i = 0; images && i < GetCount(); ++i) {
        HICON icon = GetIcon(i, small);
        ImageList_AddIcon(images, icon);
        if (icon)
            DestroyIcon(icon);
    }
    return images;
}

bool CShellFileHelper::TargetIsFolder(const Entry& entry) const
{
    const DWORD attributes = GetFileAttributesW(qn::vda::Extended(entry.target).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

CShellFileHelper::SendResult CShellFileHelper::Send(int index, const std::vector<std::wstring>& files,
                                                    const std::wstring& prefix, const AskReplace& askReplace)
{
    if (index < 0 || index >= GetCount() || files.empty())
        return SendResult::Failed;
    const Entry& entry = m_entries[std::size_t(index)];
    if (TargetIsFolder(entry)) {
        for (const std::wstring& file : files) {
            const std::wstring name = qn::vda::NameOf(file);
            const std::wstring target = qn::vda::JoinName(entry.target, name);
            const bool exists = GetFileAttributesW(qn::vda::Extended(target).c_str()) != INVALID_FILE_ATTRIBUTES;
            // A file in the way is replaced only when the user says so; a
            // refusal is reported as such, not as a send.
            if (exists && !(askReplace && askReplace(name)))
                return SendResult::Declined;
            if (!CopyFileW(qn::vda::Extended(file).c_str(), qn::vda::Extended(target).c_str(), FALSE))
                return SendResult::Failed;
        }
        return SendResult::Sent;
    }
    const std::wstring parameters = BuildSendParameters(qn::vda::NameOf(entry.shortcut), files, prefix);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC;
    info.lpFile = entry.shortcut.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) ? SendResult::Sent : SendResult::Failed;
}

}  // namespace filer
