#pragma once
// CImportNaviDlg (他形式の取り込みナビ): the formats the navigator offers, as
// pictures with their labels, from the navigator's format list. Ends with 1
// (a format chosen), 2 (cancelled) or 3 (the list is unusable; the message
// has been shown).
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CImportNaviDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3108;
    static constexpr int kFormatList = 11161;
    static constexpr UINT kBookPicture = 3117, kDocumentPicture = 3118;
    static constexpr DWORD kNaviUnusable = 0x0F8011FB, kNothingChosen = 0x0F8011FC;

    explicit CImportNaviDlg(std::filesystem::path folder, CFwWnd* parent = nullptr);
    ~CImportNaviDlg() override;

    // After OK: the chosen format's "howto" and its section name.
    int howto = 0;
    std::wstring section;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::filesystem::path m_folder;
    std::vector<std::wstring> m_sections;
    HIMAGELIST m_pictures = nullptr;
};
