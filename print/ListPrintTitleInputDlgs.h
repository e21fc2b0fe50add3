#pragma once
// The two small dialogs of the title page for its long texts: the title
// (4037, at most 255 characters) and the header or footer (4039, at most
// 100 characters, with a menu of the codes the print replaces).
#include <windows.h>

#include <string>

#include "uilib/dialog/QxDialog.h"

class CTitleInputDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 4037;
    static constexpr int kText = 13288;
    static constexpr int kMaxChars = 255;

    CTitleInputDlg(std::wstring text, CFwWnd* parent);
    const std::wstring& Text() const { return m_text; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::wstring m_text;
};

class CHeaderInputDlg : public CQxDialog {
public:
    static constexpr UINT kTemplateId = 4039;
    static constexpr int kLabel = 13290, kText = 13291, kCodes = 13292;
    static constexpr int kMaxChars = 100;
    static constexpr DWORD kHeaderHelp = 11317, kFooterHelp = 11316;

    CHeaderInputDlg(std::wstring text, bool footer, CFwWnd* parent);
    const std::wstring& Text() const { return m_text; }
    DWORD HelpId() const { return m_footer ? kFooterHelp : kHeaderHelp; }
    // Appends the code of menu item 0 to 3 (%D, %T, %F, %M) to the text,
    // when it still fits.
    void AppendCode(int item);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    std::wstring m_text;
    bool m_footer;
};
