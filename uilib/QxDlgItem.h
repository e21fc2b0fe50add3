#pragma once
// CQxDlgItem: one item per control of a dialog template, in template order,
// through which the dialog reaches the control whether it has a window or
// not. CQxDlgItemWindow is the item backed by a child window.
#include <windows.h>

class CQxDlgItem {
public:
    CQxDlgItem() = default;
    CQxDlgItem(int id, HWND dialog);
    virtual ~CQxDlgItem() = default;
    CQxDlgItem(const CQxDlgItem&) = delete;
    CQxDlgItem& operator=(const CQxDlgItem&) = delete;

    // Finds the item's control once the dialog window exists; 0 when none.
    virtual BOOL Bind();
    virtual HWND GetSafeHwnd() const = 0;
    virtual BOOL HitTest(POINT point) const = 0;

    int GetId() const { return m_nId; }
    HWND GetDialog() const { return m_hDialog; }
    void SetDialog(HWND dialog) { m_hDialog = dialog; }
    bool IsBound() const { return (m_wFlags & 0x1) != 0; }

    WORD m_wImeMode = 0;  // 3: no input method for the item's window
    WORD m_wOptions = 1;

protected:
    int m_nId = 0;
    HWND m_hDialog = nullptr;
    WORD m_wFlags = 0;
};

// Ids of -1 are kept as 0xFFFF where the system reports itself as 9x.
int NormaliseDlgItemId(int id);
bool IsUnnamedDlgItemId(int id);

class CQxDlgItemWindow : public CQxDlgItem {
public:
    CQxDlgItemWindow() = default;
    CQxDlgItemWindow(int id, HWND dialog, DWORD templateStyle, DWORD templateExStyle);
    ~CQxDlgItemWindow() override;

    BOOL Bind() override;
    HWND GetSafeHwnd() const override { return m_hWnd; }
    // Invisible windows take no hits.
    BOOL HitTest(POINT point) const override;
    void AttachWindow(HWND window);
    void Detach();

    // The item bound to a window, or null.
    static CQxDlgItemWindow* FromHandle(HWND window);

    DWORD m_dwTemplateStyle = 0, m_dwTemplateExStyle = 0;

private:
    HWND m_hWnd = nullptr;
};
