#pragma once
// The user's Send To entries: the usable shortcuts of the shell's Send To
// folder, with their names, icons and targets for a menu, and sending files
// to one of them. A shortcut to a folder copies the files there (asking
// before a file of the same name is replaced); a shortcut to a program
// starts it with the files, each quoted, on its command line; the shortcut
// to the default printer prints them.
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
    // Another folder of shortcuts (tests); device stands for the default
    // printer's profile value, read from the system when not given.
    explicit CShellFileHelper(std::wstring folder, const wchar_t* device = nullptr);
    ~CShellFileHelper();
    CShellFileHelper(const CShellFileHelper&) = delete;
    CShellFileHelper& operator=(const CShellFileHelper&) = delete;

    bool IsValid() const { return m_valid; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Empty for a bad index.
    std::wstring GetName(int index) const;
    std::wstring GetPath(int index) const;    // the shortcut file
    // What it points at; for the default printer its port ("winspool,LPT1:").
    std::wstring GetTarget(int index) const;
    int PrinterEntry() const { return m_printerEntry; }
    std::vector<std::wstring> GetNames() const;
    HICON GetIcon(int index, bool small) const;  // the caller destroys it
    HIMAGELIST GetImageList(bool small);          // made once, owned here

    SendResult Send(int index, const std::vector<std::wstring>& files, const std::wstring& prefix,
                    const AskReplace& askReplace);
    // One file; with a new name a copy of it under that name is sent (made
    // in a folder of the program's temporary files and deleted when the
    // program ends). The file itself is never renamed, moved or deleted.
    SendResult SendFile(int index, const std::wstring& file, const std::wstring& prefix, const std::wstring& newName,
                        const AskReplace& askReplace);
    // A file made to be handed on, deleted when the program ends.
    static void AddTempFile(const std::wstring& path);

private:
    struct Entry {
        std::wstring shortcut;
        std::wstring target;
        std::wstring name;
        bool printer = false;
    };
    void Init(const std::wstring& folder, const wchar_t* device);
    bool TargetIsFolder(const Entry& entry) const;

    // A copy of file named newName in a new folder of the program's
    // temporary files; empty when it cannot be made.
    static std::wstring CopyUnderName(const std::wstring& file, const std::wstring& newName);

    bool m_valid = false;
    int m_printerEntry = -1;
    std::wstring m_printerPort;
    std::vector<Entry> m_entries;
    HIMAGELIST m_images[2] = {nullptr, nullptr};  // large, small
};

// folder\name, or base_1.ext, base_2.ext, ... when that exists; empty for a
// name that would leave the folder or when no number is free.
std::wstring MakeUniqueFileName(const std::wstring& folder, const std::wstring& name);

// The default printer's name and port from the "device" value of the
// "windows" profile section ("name,driver,port"): the text before the first
// "," and the text after it.
struct DefaultPrinterValue {
    std::wstring name;
    std::wstring port;
};
DefaultPrinterValue ParseDefaultPrinter(const std::wstring& device);

// The command-line parameters for sending files to a program entry: the
// files quoted and joined with blanks; the companion mail sender (an entry
// whose file name starts with "XR_SEND" or "QNSEND") gets "/AXRSENDE/3 "
// before them, any other program the caller's prefix.
std::wstring BuildSendParameters(const std::wstring& entryFileName, const std::vector<std::wstring>& files,
                                 const std::wstring& prefix);

}  // namespace filer
