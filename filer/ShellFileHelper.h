#pragma once
// The user's Send To entries: the usable shortcuts of the shell's Send To
// folder, with their names, icons and targets for a menu, and sending files
// to one of them. A shortcut to a folder copies the files there (asking
// before a file of the same name is replaced); a shortcut to a program
// starts it with the files, each quoted, on its command line.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace filer {

class CShellFileHelper {
public:
    enum class SendResult { Failed, Sent, Declined };
    // Asked with the file name before a file of that name in the target
    // folder is replaced; true replaces it.
    using AskReplace = std::function<bool(const std::wstring& name)>;

    // The user's Send To folder.
    CShellFileHelper();
    // Another folder of shortcuts (tests).
    explicit CShellFileHelper(std::wstring folder);
    ~CShellFileHelper();
    CShellFileHelper(const CShellFileHelper&) = delete;
    CShellFileHelper& operator=(const CShellFileHelper&) = delete;

    bool IsValid() const { return m_valid; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Empty for a bad index.
    std::wstring GetName(int index) const;
    std::wstring GetPath(int index) const;    // the shortcut file
    std::wstring GetTarget(int index) const;  // what it points at
    std::vector<std::wstring> GetNames() const;
    HICON GetIcon(int index, bool small) const;  // the caller destroys it
    HIMAGELIST GetImageList(bool small);          // made once, owned here

    SendResult Send(int index, const std::vector<std::wstring>& files, const std::wstring& prefix,
                    const AskReplace& askReplace);

private:
    struct Entry {
        std::wstring shortcut;
        std::wstring target;
        std::wstring name;
    };
    void Init(const std::wstring& folder);
    bool TargetIsFolder(const Entry& entry) const;

    bool m_valid = false;
    std::vector<Entry> m_entries;
    HIMAGELIST m_images[2] = {nullptr, nullptr};  // large, small
};

// The command-line parameters for sending files to a program entry: the
// files quoted and joined with blanks; the companion mail sender (an entry
// whose file name starts with "XR_SEND" or "QNSEND") gets "/AXRSENDE/3 "
// before them, any other program the caller's prefix.
std::wstring BuildSendParameters(const std::wstring& entryFileName, const std::vector<std::wstring>& files,
                                 const std::wstring& prefix);

}  // namespace filer
