#pragma once
// 他形式の取り込みナビ > その他の形式, as a user walks it in the running
// program: the list of the other formats with its line chosen (counted from
// the end: 1 the mail programs' address books, 2 the ContactXML files), or
// null after a failure.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "TestSupport.h"
#include "WindowTestKit.h"
#include "app/frame/RunningProgram.h"
#include "commands/CommandIds.h"

// Painted now, before a screenshot.
inline void Redraw(HWND window) { ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }

inline HWND ChooseOtherImportFormat(const running::Program& program, int fromEnd, std::wstring& line)
{
    constexpr int kNaviPictures = 11161, kNaviOtherList = 11155;
    ::PostMessageW(program.frame, WM_COMMAND, ID_他形式の取り込み, 0);
    HWND formats = running::WaitForOtherWindow(program, L"取り込む住所録の形式を選んで");
    if (!formats) {
        ADD_FAILURE() << running::Utf8(running::OtherWindowTexts(program));
        return nullptr;
    }
    // その他の形式 is the last picture of the navigator's list.
    HWND pictures = ::GetDlgItem(formats, kNaviPictures);
    const int count = static_cast<int>(::SendMessageW(pictures, LVM_GETITEMCOUNT, 0, 0));
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    if (count < 2 || !pctest::SendWithBufferInProcess(pictures, LVM_SETITEMSTATE, static_cast<WPARAM>(count - 1),
                                                      &state, sizeof state, nullptr)) {
        ADD_FAILURE() << "the navigator's pictures: " << count;
        return nullptr;
    }
    ::PostMessageW(formats, WM_COMMAND, IDOK, 0);
    HWND others = running::WaitForOtherWindow(program, L"", 10000, kNaviOtherList);
    if (!others) {
        ADD_FAILURE() << running::Utf8(running::OtherWindowTexts(program));
        return nullptr;
    }
    HWND list = ::GetDlgItem(others, kNaviOtherList);
    const int chosen = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0)) - fromEnd;
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    // The system carries a list box's line across to this process.
    line.assign(static_cast<std::size_t>(std::max<LRESULT>(0, ::SendMessageW(list, LB_GETTEXTLEN, chosen, 0))) + 1, L'\0');
    line.resize(static_cast<std::size_t>(
        std::max<LRESULT>(0, ::SendMessageW(list, LB_GETTEXT, chosen, reinterpret_cast<LPARAM>(line.data())))));
    return others;
}
