#pragma once
// The sender name dialogs: "差出人の新規作成" (4007) and "差出人名変更" (4008).
// A name is 1 to 12 characters without a backslash (it is a key of the
// settings) and differs from every other sender's name in either letter case.
#include <windows.h>

#include <string>
#include <vector>

// The names the sender panel lists, and the one selected there.
class ISenderNames {
public:
    virtual ~ISenderNames() = default;
    virtual std::vector<std::wstring> ListedNames() const = 0;
    virtual int SelectedName() const = 0;  // -1 for none
};

class CSenderNameDlg {
public:
    static constexpr int kNameEdit = 13091;
    static constexpr int kMaxChars = 12;
    static constexpr DWORD kNameUsed = 0x0F801115;
    static constexpr DWORD kNameEmpty = 0x0F801116;

    CSenderNameDlg(UINT templateId, const ISenderNames& names) : m_templateId(templateId), m_names(names) {}
    virtual ~CSenderNameDlg() = default;
    CSenderNameDlg(const CSenderNameDlg&) = delete;
    CSenderNameDlg& operator=(const CSenderNameDlg&) = delete;

    // IDOK with the accepted name in `name`, IDCANCEL otherwise.
    INT_PTR DoModal(HWND owner);
    // The entry cleaned (backslashes gone, cut to 12 characters) and checked:
    // 0 when it may be taken, else the message to show.
    DWORD Accept(std::wstring& entry) const;

    std::wstring name;    // given before, accepted after
    bool rename = true;   // the panel's selected name is the sender's own

protected:
    virtual void OnInit(HWND dialog);
    virtual void OnCommand(HWND dialog, int id, int code);
    virtual void OnDestroy(HWND) {}

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnOk(HWND dialog);

    UINT m_templateId;
    const ISenderNames& m_names;
};

class CRenameSenderDlg : public CSenderNameDlg {
public:
    static constexpr UINT kTemplateId = 4008;
    explicit CRenameSenderDlg(const ISenderNames& names) : CSenderNameDlg(kTemplateId, names) {}
};

class CNewSenderDlg : public CSenderNameDlg {
public:
    static constexpr UINT kTemplateId = 4007;
    static constexpr int kCopyCheck = 13092;
    explicit CNewSenderDlg(const ISenderNames& names);

    bool copy = false;  // the new sender starts as a copy of the current one

protected:
    void OnInit(HWND dialog) override;
    void OnCommand(HWND dialog, int id, int code) override;
    void OnDestroy(HWND dialog) override;
};
