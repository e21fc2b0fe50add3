#pragma once
// CKanaKeyboardLink: the on-screen kana keyboard lent to the screens of the
// card side (IKanaKeyboard), floating, with the kana keys.
#include "address/assist/KanaKeyboardHost.h"
#include "services/panes/KanaKeyboardLink.h"

class CKanaKeyboardLink : public IKanaKeyboard {
public:
    void SetTarget(const std::wstring& title, HWND owner, HWND toggle) override { m_host.SetTarget(title, owner, toggle); }
    bool Open(HWND parent, int type, bool checkInputMethod = false) override {
        return m_host.Open(parent, type, checkInputMethod);
    }
    void Place(HWND field) override { m_host.Place(field); }
    void Show() override { m_host.Show(); }
    void Close() override { m_host.Close(); }
    bool IsOpen() const override { return m_host.IsOpen(); }
    void InsertKey(LPARAM notice) const override;

private:
    CKanaKeyboardHost m_host;
};

// Makes the keyboard available to the card side; once at start-up.
void InstallKanaKeyboardLink();
