#pragma once
// CImportNaviStepDlg (他形式の取り込みナビ - <format>): the variants of one
// format with the steps to follow for each, and whether the file makes a new
// book or goes to the end of the open one. Ends with 1, 2 or 3 (the step
// file is unusable; the caller says so).
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "uilib/dialog/QxDialog.h"

class CImportNaviStepDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 3112;
    static constexpr int kNewBook = 11160, kAppend = 11161;
    static constexpr int kVariantList = 11190, kSteps = 11191, kLead = 11192;

    CImportNaviStepDlg(std::filesystem::path folder, std::wstring format, CFwWnd* parent = nullptr);
    ~CImportNaviStepDlg() override;

    // After OK: the chosen variant's file type (0 none) and the append choice.
    int type = 0;
    bool append = true;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool ShowSteps(int line);

    std::filesystem::path m_folder;
    std::wstring m_format;
    // By list line (the list shows the file's variants last first).
    std::vector<std::wstring> m_sections;
    std::vector<int> m_types;
    HBRUSH m_stepsBack = nullptr;
    HFONT m_stepsFont = nullptr;
};
