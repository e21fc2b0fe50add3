/*
 * Reads a folder of shortcuts, by default the user's SendTo folder, into a list of entries and
 * sends files to a chosen one. The constructors fill the list through Init, and the indexes taken
 * by the getters and by Send are positions in it. Send goes one of three ways: it prints for the
 * default printer's entry, copies for a target that is a folder, and otherwise launches the
 * shortcut with the files as parameters. SendFile sits on top of Send and first makes a renamed
 * temporary copy when a folder is to receive the file under another name.
 */
#include "filer/ShellFileHelper.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "filer/core/PathTexts.h"
#include "uilib/base/TempFileList.h"
#include "viewsupport/core/DocPath.h"
#include "viewsupport/win/FileOperations.h"

namespace filer {
namespace {

// The comparison is ordinal and ignores case, so the locale has no influence. The length test
// comes first because the comparison reads n characters of the text.
bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    const int n = lstrlenW(prefix);
    return int(text.size()) >= n && CompareStringOrdinal(text.c_str(), n, prefix, n, TRUE) == CSTR_EQUAL;
}

struct ShortcutInfo {
    std::wstring target;       // a path; empty when it names none
    std::wstring idListName;   // the desktop's parsing name of what it names
};

// COM must be initialised on the calling thread. Any failure leaves the fields empty, which Init
// treats like a file that is no shortcut.
ShortcutInfo ReadShortcut(const std::wstring& shortcut)
{
    ShortcutInfo info;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return info;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ))) {
            // GetPath returns S_FALSE, which SUCCEEDED would let through, when the link has no
            // path; hence the exact test for S_OK.
            if (link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK)
                info.target = path;
            PIDLIST_ABSOLUTE ids = nullptr;
            // Items such as printers have no file path, so their ID list is turned into a name to
            // compare. The list and the name belong to the caller and are both freed with
            // CoTaskMemFree.
            if (info.target.empty() && SUCCEEDED(link->GetIDList(&ids)) && ids) {
                PWSTR name = nullptr;
                if (SUCCEEDED(SHGetNameFromIDList(ids, SIGDN_DESKTOPABSOLUTEPARSING, &name)) && name) {
                    info.idListName = name;
                    CoTaskMemFree(name);
                }
                CoTaskMemFree(ids);
            }
        }
        file->Release();
    }
    link->Release();
    return info;
}

bool SameNoCase(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// Copying unit by unit loses nothing, because wchar_t is 16 bits wide on Windows.
std::u16string U(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }
std::wstring W(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(qn::vda::Extended(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

}  // namespace

// The name is only free at the moment of asking; nothing is created here to reserve it.
std::wstring MakeUniqueFileName(const std::wstring& folder, const std::wstring& name)
{
    return W(UniqueFileName(U(folder), U(name), [](const std::u16string& path) { return Exists(W(path)); }));
}

// Splits at the first comma only: "Laser,winspool,Ne00:" gives the name "Laser" and the port
// "winspool,Ne00:". Init's fallback ",,," gives an empty name, which stands for no default
// printer.
DefaultPrinterValue ParseDefaultPrinter(const std::wstring& device)
{
    const std::size_t comma = device.find(L',');
    if (comma == std::wstring::npos)
        return {device, {}};
    return {device.substr(0, comma), device.substr(comma + 1)};
}

// With the prefix "/p " the files a.txt and b c.txt give /p "a.txt" "b c.txt". No space is added
// after the prefix, so it must bring its own. For the two entry names tested below, the caller's
// prefix is replaced by a fixed one.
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
        Init(folder, nullptr);
}

CShellFileHelper::CShellFileHelper(std::wstring folder, const wchar_t* device) { Init(folder, device); }

// The image lists from GetImageList are owned here, so callers must neither destroy them nor use
// them after this object is gone.
CShellFileHelper::~CShellFileHelper()
{
    for (HIMAGELIST images : m_images)
        if (images)
            ImageList_Destroy(images);
}

// A null device means that the user's default printer is looked up; any other text is taken in its
// place, in the same comma-separated form.
void CShellFileHelper::Init(const std::wstring& folder, const wchar_t* device)
{
    wchar_t profile[512] = {};
    if (!device) {
        GetProfileStringW(L"windows", L"device", L",,,", profile, DWORD(std::size(profile)));
        device = profile;
    }
    const DefaultPrinterValue printer = ParseDefaultPrinter(device);
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(qn::vda::JoinName(folder, L"*").c_str(), &data);
    // Set before the search result is tested, so a folder that cannot be listed still counts as
    // valid, with no entries.
    m_valid = true;
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        Entry entry;
        entry.shortcut = qn::vda::JoinName(folder, data.cFileName);
        const ShortcutInfo shortcut = ReadShortcut(entry.shortcut);
        entry.target = shortcut.target;
        if (entry.target.empty()) {
            // Not a shortcut, or one that names nothing, unless it is the
            // default printer's.
            if (printer.name.empty() || m_printerEntry >= 0 || !SameNoCase(shortcut.idListName, printer.name))
                continue;
            entry.printer = true;
            // The entry is pushed further down and nothing in between skips it, so the present
            // count is the index it will get.
            m_printerEntry = GetCount();
            m_printerPort = printer.port;
        }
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

// The printer's entry has an empty target, so its port is given instead. A negative m_printerEntry
// means that no printer was found, and the test for index >= 0 keeps a negative index from
// matching it.
std::wstring CShellFileHelper::GetTarget(int index) const
{
    if (index == m_printerEntry && index >= 0)
        return m_printerPort;
    return index >= 0 && index < GetCount() ? m_entries[std::size_t(index)].target : std::wstring();
}

std::vector<std::wstring> CShellFileHelper::GetNames() const
{
    std::vector<std::wstring> names;
    for (const Entry& entry : m_entries)
        names.push_back(entry.name);
    return names;
}

// The caller owns the icon and must release it with DestroyIcon. A bad index or a failed lookup
// gives null.
HICON CShellFileHelper::GetIcon(int index, bool small) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    SHFILEINFOW info{};
    SHGetFileInfoW(m_entries[std::size_t(index)].shortcut.c_str(), 0, &info, sizeof info,
                   SHGFI_ICON | (small ? SHGFI_SMALLICON : 0));
    return info.hIcon;
}

// Built on the first request for each size and then kept: slot 1 holds the 16 pixel images, slot 0
// the 32 pixel ones. The reference makes the assignment below store the new list in the member.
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
        // The image list keeps its own copy of the picture, so the icon is released at once.
        if (icon)
            DestroyIcon(icon);
    }
    return images;
}

// Asked at each send, so the answer follows the disk. A target that no longer exists is not a
// folder, and Send then launches the shortcut.
bool CShellFileHelper::TargetIsFolder(const Entry& entry) const
{
    if (entry.printer)
        return false;
    const DWORD attributes = GetFileAttributesW(qn::vda::Extended(entry.target).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Stops at the first failure or refusal without undoing earlier files: if the second of three
// copies is declined, the first stays in the folder and the third is not tried.
CShellFileHelper::SendResult CShellFileHelper::Send(int index, const std::vector<std::wstring>& files,
                                                    const std::wstring& prefix, const AskReplace& askReplace)
{
    if (index < 0 || index >= GetCount() || files.empty())
        return SendResult::Failed;
    const Entry& entry = m_entries[std::size_t(index)];
    if (entry.printer) {
        // The shell prints one file a call.
        for (const std::wstring& file : files) {
            SHELLEXECUTEINFOW info{};
            info.cbSize = sizeof info;
            // Makes the call finish its work before it returns, so it does not depend on this
            // thread pumping messages afterwards.
            info.fMask = SEE_MASK_NOASYNC;
            info.lpVerb = L"print";
            info.lpFile = file.c_str();
            info.nShow = SW_SHOWNORMAL;
            if (!ShellExecuteExW(&info))
                return SendResult::Failed;
        }
        return SendResult::Sent;
    }
    if (TargetIsFolder(entry)) {
        for (const std::wstring& file : files) {
            const std::wstring name = qn::vda::NameOf(file);
            const std::wstring target = qn::vda::JoinName(entry.target, name);
            const bool exists = GetFileAttributesW(qn::vda::Extended(target).c_str()) != INVALID_FILE_ATTRIBUTES;
            // A file in the way is replaced only when the user says so; a
            // refusal is reported as such, not as a send.
            if (exists && !(askReplace && askReplace(name)))
                return SendResult::Declined;
            // FALSE permits overwriting, because a file found in the way has been agreed to above.
            // Without askReplace, an existing file counts as declined.
            if (!CopyFileW(qn::vda::Extended(file).c_str(), qn::vda::Extended(target).c_str(), FALSE))
                return SendResult::Failed;
        }
        return SendResult::Sent;
    }
    // The shortcut's file name decides the parameters, not the display name shown to the user.
    const std::wstring parameters = BuildSendParameters(qn::vda::NameOf(entry.shortcut), files, prefix);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC;
    info.lpFile = entry.shortcut.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) ? SendResult::Sent : SendResult::Failed;
}

CShellFileHelper::SendResult CShellFileHelper::SendFile(int index, const std::wstring& file, const std::wstring& prefix,
                                                        const std::wstring& newName, const AskReplace& askReplace)
{
    if (index < 0 || index >= GetCount())
        return SendResult::Failed;
    // A new name is given to what lands in a folder; the file itself stays.
    if (newName.empty() || newName == qn::vda::NameOf(file) || !TargetIsFolder(m_entries[std::size_t(index)]))
        return Send(index, {file}, prefix, askReplace);
    const std::wstring copy = CopyUnderName(file, newName);
    if (copy.empty())
        return SendResult::Failed;
    // Listed before sending, so the copy is on the list even when Send fails or is declined.
    AddTempFile(copy);
    return Send(index, {copy}, prefix, askReplace);
}

void CShellFileHelper::AddTempFile(const std::wstring& path) { AddTempFileToList(path); }

// Returns an empty string on failure; otherwise the copy lies in a new folder under the temp
// directory.
std::wstring CShellFileHelper::CopyUnderName(const std::wstring& file, const std::wstring& newName)
{
    if (!qn::vda::IsPlainChildName(U(newName)))
        return {};
    wchar_t temp[MAX_PATH + 1] = {};
    if (!GetTempPathW(DWORD(std::size(temp)), temp))
        return {};
    const std::wstring root = qn::vda::JoinName(temp, L"PORTACD");
    // The result is ignored because the folder may exist already; if it could not be made,
    // creating the folder below it fails and ends the copy.
    CreateDirectoryW(qn::vda::Extended(root).c_str(), nullptr);
    // A folder of its own for each copy, so the name is exactly the one given.
    const std::wstring folder = MakeUniqueFileName(root, L"送付");
    if (folder.empty() || !CreateDirectoryW(qn::vda::Extended(folder).c_str(), nullptr))
        return {};
    const std::wstring copy = qn::vda::JoinName(folder, newName);
    if (!CopyFileW(qn::vda::Extended(file).c_str(), qn::vda::Extended(copy).c_str(), TRUE)) {
        // Only the folder made for this copy is removed; the shared root stays.
        RemoveDirectoryW(qn::vda::Extended(folder).c_str());
        return {};
    }
    return copy;
}

}  // namespace filer
