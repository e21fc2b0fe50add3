#pragma once
// A list box made to refuse new lines as one does when it is full or out of
// memory: LB_INSERTSTRING and LB_ADDSTRING answer the chosen refusal while
// the object lives; the box's own procedure comes back afterwards.
#include <windows.h>

#include <string>

#include "uilib/base/MessageTable.h"
#include "uilib/text/WideString.h"

namespace dialogtest {

class RefusingListBox {
public:
    RefusingListBox(HWND list, LRESULT refusal) : list_(list)
    {
        refusal_ = refusal;
        own_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Refuse)));
    }
    ~RefusingListBox() { ::SetWindowLongPtrW(list_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own_)); }
    RefusingListBox(const RefusingListBox&) = delete;
    RefusingListBox& operator=(const RefusingListBox&) = delete;

private:
    static LRESULT CALLBACK Refuse(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == LB_INSERTSTRING || message == LB_ADDSTRING)
            return refusal_;
        return ::CallWindowProcW(own_, window, message, wParam, lParam);
    }
    HWND list_;
    static inline WNDPROC own_ = nullptr;
    static inline LRESULT refusal_ = LB_ERR;
};

// The first line of a message as its box shows it.
inline std::wstring MessageFirstLine(DWORD code)
{
    QxMessage message;
    if (!LoadMessage(code, nullptr, 0, message) || message.lines.empty())
        return L"<no message>";
    return Cp932ToWide(message.lines[0].GetString());
}

}  // namespace dialogtest
