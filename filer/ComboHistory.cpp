#include "filer/ComboHistory.h"

#include <algorithm>

#include "filer/core/NameHistory.h"
#include "misc/win/WideText.h"

namespace filer {

using qn::misc::ToU16;
using qn::misc::ToWide;

std::vector<std::u16string> ComboHistory(HWND combo)
{
    std::vector<std::u16string> history;
    const int count = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring text(std::size_t(std::max<LRESULT>(0, SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(i), 0))), L'\0');
        SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        history.push_back(ToU16(text.c_str()));
    }
    return history;
}

void SetComboHistory(HWND combo, const std::vector<std::u16string>& history)
{
    const int length = GetWindowTextLengthW(combo);
    std::wstring typed(std::size_t(std::max(length, 0)) + 1, L'\0');
    typed.resize(std::size_t(std::max(GetWindowTextW(combo, typed.data(), length + 1), 0)));
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < history.size() && i < kNameHistoryLimit && !history[i].empty(); ++i)
        SendMessageW(combo, CB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(ToWide(history[i]).c_str()));
    SetWindowTextW(combo, typed.c_str());
}

void PushComboHistory(HWND combo, std::u16string_view text)
{
    std::vector<std::u16string> history = ComboHistory(combo);
    PushNameHistory(history, text);
    SetComboHistory(combo, history);
}

}  // namespace filer
