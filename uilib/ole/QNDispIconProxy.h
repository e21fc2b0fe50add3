#pragma once
// CQNDispIconProxy: a dialog's icon display ("QNDispIcon10") reached through
// its properties: 2 the label, 3 the icon file, 4 the icon index, 6 shown.
// It borrows the item's window for the length of a call.
#include <windows.h>

#include <string>

#include "uilib/controls/QxControlProxy.h"

class CQNDispIconProxy : public CQxControlProxy {
public:
    CQNDispIconProxy(HWND dialog, int id) { m_hWnd = ::GetDlgItem(dialog, id); }
    ~CQNDispIconProxy() override { m_hWnd = nullptr; }
    CQNDispIconProxy(const CQNDispIconProxy&) = delete;
    CQNDispIconProxy& operator=(const CQNDispIconProxy&) = delete;

    std::wstring GetLabel() const { return GetText(2); }
    void SetLabel(const std::wstring& label) { SetText(2, label); }
    std::wstring GetFile() const { return GetText(3); }
    void SetFile(const std::wstring& file) { SetText(3, file); }
    long GetIndex() const;
    void SetIndex(long index) { SetLongProp4(index); }
    BOOL GetShow() const;
    void SetShow(BOOL show) { SetLongProp6(show ? 1 : 0); }
    // All four at once; an icon that is not shown is cleared.
    void Set(BOOL show, const std::wstring& file, long index, const std::wstring& label);

private:
    std::wstring GetText(DISPID id) const;
    void SetText(DISPID id, const std::wstring& text);
};
