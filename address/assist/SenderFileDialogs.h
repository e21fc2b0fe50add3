#pragma once
// What the user reads before the senders go to a file ("差出人情報の出力",
// 2287) and before they are read from one ("差出人情報の取り込み", 2288):
// OK goes on, キャンセル ends the command.
#include <windows.h>

class CSenderFileNoticeDlg {
public:
    // IDOK to go on, IDCANCEL otherwise.
    INT_PTR DoModal(HWND owner);

protected:
    CSenderFileNoticeDlg(UINT templateId, DWORD helpTopic) : m_templateId(templateId), m_helpTopic(helpTopic) {}

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    DWORD m_helpTopic;
};

class CSenderExportDlg : public CSenderFileNoticeDlg {
public:
    static constexpr UINT kTemplateId = 2287;
    CSenderExportDlg() : CSenderFileNoticeDlg(kTemplateId, 11311) {}
};

class CSenderImportDlg : public CSenderFileNoticeDlg {
public:
    static constexpr UINT kTemplateId = 2288;
    static constexpr int kPicture = 6175;
    CSenderImportDlg() : CSenderFileNoticeDlg(kTemplateId, 11310) {}
};
