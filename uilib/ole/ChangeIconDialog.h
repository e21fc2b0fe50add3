#pragma once
// CChangeIconDialog: "ｱｲｺﾝの変更", the icon and label an object is shown
// under: its current icon, its class's default icon, or one of the icons of
// a file. The caller applies the result.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "uilib/dialog/QxDialog.h"

class CQNDispIconProxy;

// Asks the user for a file that holds icons, starting at `current`; nullopt
// when cancelled.
using QxIconFileChooser = std::function<std::optional<std::wstring>(HWND owner, const std::wstring& current)>;

class CChangeIconDialog : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 30997;
    enum : int {
        kCurrent = 3000, kDefault = 3001, kFromFile = 3002, kFile = 3003, kIconList = 3004, kLabel = 3005,
        kBrowse = 3007, kCurrentIcon = 3008, kDefaultIcon = 3009, kPreview = 3010
    };

    // The current icon is the source display's; `classId` gives the default.
    CChangeIconDialog(const CQNDispIconProxy& source, REFCLSID classId, CFwWnd* parent = nullptr);
    void SetFileChooser(QxIconFileChooser chooser) { m_chooser = std::move(chooser); }

    const std::wstring& GetIconFile() const { return m_file; }
    int GetIconIndex() const { return m_index; }
    const std::wstring& GetIconLabel() const { return m_label; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, FwHandlerInfo* info) override;

private:
    void ShowChoice();
    void OnBrowse();

    CLSID m_classId;
    std::wstring m_currentFile, m_currentLabel;
    int m_currentIndex = 0;
    std::wstring m_defaultFile;
    int m_defaultIndex = 0;
    QxIconFileChooser m_chooser;
    std::wstring m_file, m_label;
    int m_index = 0;
};
